#include "talvenor1.h"

void TFrmTal1::createViewDialogs() {}

void TFrmTal1::Wrap1Click(TObject *) {}
void TFrmTal1::Font1Click(TObject *) {}
void TFrmTal1::Color1Click(TObject *) {}
void TFrmTal1::BackColor1Click(TObject *) {}
