#include "talvenor1.h"

void TFrmTal1::createSearchDialogs() {}

bool TFrmTal1::FindText(const QString &, bool)
{
    return false;
}

void TFrmTal1::Find() {}

bool TFrmTal1::Replace()
{
    return false;
}

void TFrmTal1::GotoLine() {}

void TFrmTal1::Find1Click(TObject *) {}
void TFrmTal1::FindNext1Click(TObject *) {}
void TFrmTal1::Replace1Click(TObject *) {}
void TFrmTal1::Goto1Click(TObject *) {}
void TFrmTal1::FindDialog1Find(TObject *) {}
void TFrmTal1::ReplaceDialog1Find(TObject *) {}
void TFrmTal1::ReplaceDialog1Replace(TObject *) {}
