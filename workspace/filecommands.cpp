#include "talvenor1.h"

void TFrmTal1::createFileDialogs() {}

void TFrmTal1::New1Click(TObject *) {}
void TFrmTal1::Open1Click(TObject *) {}
void TFrmTal1::Save1Click(TObject *) {}
void TFrmTal1::Saveas1Click(TObject *) {}
void TFrmTal1::Close1Click(TObject *) {}
void TFrmTal1::SelectAll1Click(TObject *) {}
void TFrmTal1::PasteasNew1Click(TObject *) {}

bool TFrmTal1::SaveAsText()
{
    return false;
}

bool TFrmTal1::SaveText()
{
    return false;
}

bool TFrmTal1::IsUntitled() const
{
    return nameList[currentIndex].compare(0, 3, "New") == 0;
}

TMessageButton TFrmTal1::AskSave(const AnsiString &)
{
    return smbCancel;
}
