/*
 * The Text dialog: twenty digit edits that the main window fills and reads back, and a letter row
 * whose two texts go straight to the main window's settings store. Texts pass through
 * WideShortcutText on the way in and StoredShortcutText on the way out, so bytes the locale cannot
 * decode survive the round trip. ShowModal returns the code given to done by the OK or Cancel
 * button.
 */
#include "talvenor2.h"

#include "convert.h"
#include "form.h"
#include "shortcuttext.h"
#include "talvenor1.h"
#include "ui_tfrmtal2.h"

// Set by the constructor, and cleared by the destructor only while it still points at that dialog.
TFrmTal2 *FrmTal2 = nullptr;

namespace {
// The letter entries are spelled with a small k; the store matches names
// without regard to case, so they are the entries the keys read.
AnsiString letterKeyName(const char *prefix, const QString &letter)
{
    // Example: prefix keyAlt with the letter A gives keyAltA.
    return prefix + WideToAnsi(letter);
}

QString storedText(const AnsiString &name)
{
    return WideShortcutText(FrmTal1->Settings().GetValue(name));
}

void storeText(const AnsiString &name, const QString &text)
{
    FrmTal1->Settings().SetValue(name, StoredShortcutText(text));
}
} // namespace

TFrmTal2::TFrmTal2() : ui(std::make_unique<Ui::TFrmTal2>())
{
    FrmTal2 = this;
    ui->setupUi(this);
    CenterOnScreen(this);
    ui->EdtCtrl1->setFocus(Qt::OtherFocusReason);

    // Only a choice by the user shows a letter's texts; setting the list from
    // code would not.
    BindEvent(ui->ComboBox1, &QComboBox::activated, this, &TFrmTal2::ComboBox1Change);
    BindEvent(ui->Button1, &QPushButton::clicked, this, &TFrmTal2::Button1Click);
    BindEvent(ui->Button2, &QPushButton::clicked, this, &TFrmTal2::Button2Click);
    BindEvent(ui->Button3, &QPushButton::clicked, this, &TFrmTal2::Button3Click);
}

TFrmTal2::~TFrmTal2()
{
    // A pointer that already names another dialog is left in place.
    if (FrmTal2 == this)
        FrmTal2 = nullptr;
}

int TFrmTal2::ShowModal()
{
    // Clears any result left from an earlier showing before exec runs.
    setResult(0);
    return exec();
}

QLineEdit *TFrmTal2::digitEdit(bool shifted, int digit) const
{
    QLineEdit *const alt[] = {
        ui->EdtCtrl0, ui->EdtCtrl1, ui->EdtCtrl2, ui->EdtCtrl3, ui->EdtCtrl4,
        ui->EdtCtrl5, ui->EdtCtrl6, ui->EdtCtrl7, ui->EdtCtrl8, ui->EdtCtrl9,
    };
    QLineEdit *const shiftAlt[] = {
        ui->EdtSCtrl0, ui->EdtSCtrl1, ui->EdtSCtrl2, ui->EdtSCtrl3, ui->EdtSCtrl4,
        ui->EdtSCtrl5, ui->EdtSCtrl6, ui->EdtSCtrl7, ui->EdtSCtrl8, ui->EdtSCtrl9,
    };
    // digit indexes the arrays directly, so it must be 0 to 9; digit 0 is EdtCtrl0 or EdtSCtrl0.
    return shifted ? shiftAlt[digit] : alt[digit];
}

QString TFrmTal2::DigitText(bool shifted, int digit) const
{
    return digitEdit(shifted, digit)->text();
}

void TFrmTal2::SetDigitText(bool shifted, int digit, const QString &text)
{
    digitEdit(shifted, digit)->setText(text);
}

void TFrmTal2::Button1Click(TObject *)
{
    // Makes ShowModal return 1; Button2 gives 2.
    done(1);
}

void TFrmTal2::Button2Click(TObject *)
{
    done(2);
}

void TFrmTal2::ComboBox1Change(TObject *)
{
    const QString letter = ui->ComboBox1->currentText();
    // Both edits show the chosen letter's stored texts, empty when nothing is stored.
    ui->EdtAltX->setText(storedText(letterKeyName("keyAlt", letter)));
    ui->EdtShiftAltX->setText(storedText(letterKeyName("keyShiftAlt", letter)));
}

void TFrmTal2::Button3Click(TObject *)
{
    const QString letter = ui->ComboBox1->currentText();
    // With no letter chosen, nothing is stored and no message shows.
    if (letter.isEmpty())
        return;
    storeText(letterKeyName("keyAlt", letter), ui->EdtAltX->text());
    storeText(letterKeyName("keyShiftAlt", letter), ui->EdtShiftAltX->text());
    // Example: letter A with texts hi and nothing gives two lines, Alt+A=hi and Shift+Alt+A=.
    const QString text = QStringLiteral("Alt+") + letter + QLatin1Char('=') + ui->EdtAltX->text() + QLatin1Char('\n')
        + QStringLiteral("Shift+Alt+") + letter + QLatin1Char('=') + ui->EdtShiftAltX->text();
    Application->MessageBox(text, QStringLiteral("Assign"), {smbOK}, smsInformation, smbOK, smbCancel);
}
