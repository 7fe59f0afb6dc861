#pragma once
// The shortcut dialog, captioned "Text": the twenty digit texts, filled and read
// back by the main window's "Assign Text" command, and a letter row that stores
// its two texts by itself.

#include "application.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TFrmTal2;
}
class QLineEdit;

class TFrmTal2 : public QDialog {
public:
    TFrmTal2();
    ~TFrmTal2() override;

    // Shows the dialog modally: 1 after "&OK", 2 after "&Cancel", another
    // value when the window was closed any other way.
    int ShowModal();

    // The Alt+digit (or Shift+Alt+digit) edit of the digit 0 to 9.
    QString DigitText(bool shifted, int digit) const;
    void SetDigitText(bool shifted, int digit, const QString &text);

    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void ComboBox1Change(TObject *Sender);
    void Button3Click(TObject *Sender);

private:
    QLineEdit *digitEdit(bool shifted, int digit) const;

    std::unique_ptr<Ui::TFrmTal2> ui;
};

extern TFrmTal2 *FrmTal2;
