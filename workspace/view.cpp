#include "talvenor1.h"

#include "colordialog.h"
#include "fontdialog.h"
#include "ui_tfrmtal1.h"

void TFrmTal1::createViewDialogs()
{
    FontDialog1 = new TFontDialog(this, QStringLiteral("FontDialog1"));
    ColorDialog1 = new TColorDialog(this, QStringLiteral("ColorDialog1"));
}

void TFrmTal1::Wrap1Click(TObject *)
{
    // The text area's state decides, not the item's: a checkable item has toggled
    // its own mark already when a click reaches here, and a call from code has not.
    const bool on = !Memo1->WordWrap();
    ui->Wrap1->setChecked(on);
    Memo1->SetWordWrap(on);
}

void TFrmTal1::Font1Click(TObject *)
{
    FontDialog1->SetFont(Memo1->Font());
    if (FontDialog1->Execute())
        Memo1->SetFont(FontDialog1->Font());
}

void TFrmTal1::Color1Click(TObject *)
{
    ColorDialog1->SetColor(Memo1->FontColor());
    if (ColorDialog1->Execute())
        Memo1->SetFontColor(ColorDialog1->Color());
}

void TFrmTal1::BackColor1Click(TObject *)
{
    ColorDialog1->SetColor(Memo1->Color());
    if (ColorDialog1->Execute())
        Memo1->SetColor(ColorDialog1->Color());
}
