#include "talvenor1.h"

void TFrmTal1::LoadSettings() {}
void TFrmTal1::SaveSettings() {}
