#pragma once
// The shortcut dialog, captioned "Text".

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmTal2;
}

class TFrmTal2 : public QDialog {
public:
    TFrmTal2();
    ~TFrmTal2() override;

private:
    std::unique_ptr<Ui::TFrmTal2> ui;
};

extern TFrmTal2 *FrmTal2;
