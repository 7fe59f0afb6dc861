#include "talvenor1.h"

void TFrmTal1::Setting1Click(TObject *) {}
