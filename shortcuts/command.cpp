#include "talvenor1.h"

void TFrmTal1::Command1Click(TObject *) {}
