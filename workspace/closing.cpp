#include "talvenor1.h"

void TFrmTal1::Exit1Click(TObject *)
{
    Close();
}

void TFrmTal1::FormClose(TObject *, TCloseAction &) {}
