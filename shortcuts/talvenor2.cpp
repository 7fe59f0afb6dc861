#include "talvenor2.h"

#include "ui_tfrmtal2.h"

TFrmTal2 *FrmTal2 = nullptr;

TFrmTal2::TFrmTal2() : ui(std::make_unique<Ui::TFrmTal2>())
{
    FrmTal2 = this;
    ui->setupUi(this);
}

TFrmTal2::~TFrmTal2()
{
    if (FrmTal2 == this)
        FrmTal2 = nullptr;
}
