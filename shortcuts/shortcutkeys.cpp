#include "talvenor1.h"

void TFrmTal1::Memo1KeyDown(TObject *, Word &, TShiftState) {}

void TFrmTal1::Memo1KeyUp(TObject *, Word &, TShiftState)
{
    SetMenuCol();
}

void TFrmTal1::InsertText(AnsiString) {}
