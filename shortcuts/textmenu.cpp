#include "talvenor1.h"

AnsiString TFrmTal1::GetMenuText(const AnsiString &)
{
    return AnsiString();
}

void TFrmTal1::RefreshTextMenu() {}

void TFrmTal1::mnCtrlxClick(TObject *) {}
