/*
 * Connects the main form's menu actions and child-control events to its handler methods.
 * bindEvents pairs each menu action with its member handler through BindEvent, binds all twenty
 * text-item actions to mnCtrlxClick, and assigns lambdas to the event fields of the form, the tab
 * row, the text area and both search dialogs. It dereferences ui, TabControl1, Memo1 and the
 * dialogs, so all of them must exist before it runs.
 */
#include "talvenor1.h"

#include "finddialog.h"
#include "tabcontrol.h"
#include "ui_tfrmtal1.h"

void TFrmTal1::bindEvents()
{
    const std::pair<QAction *, void (TFrmTal1::*)(TObject *)> clicks[] = {
        {ui->New1, &TFrmTal1::New1Click},
        {ui->Open1, &TFrmTal1::Open1Click},
        {ui->Save1, &TFrmTal1::Save1Click},
        {ui->Saveas1, &TFrmTal1::Saveas1Click},
        {ui->Close1, &TFrmTal1::Close1Click},
        {ui->Exit1, &TFrmTal1::Exit1Click},
        {ui->SelectAll1, &TFrmTal1::SelectAll1Click},
        {ui->PasteasNew1, &TFrmTal1::PasteasNew1Click},
        {ui->Find1, &TFrmTal1::Find1Click},
        {ui->FindNext1, &TFrmTal1::FindNext1Click},
        {ui->Replace1, &TFrmTal1::Replace1Click},
        {ui->Goto1, &TFrmTal1::Goto1Click},
        {ui->Wrap1, &TFrmTal1::Wrap1Click},
        {ui->Setting1, &TFrmTal1::Setting1Click},
        {ui->Next1, &TFrmTal1::Next1Click},
        {ui->Back1, &TFrmTal1::Back1Click},
        {ui->Font1, &TFrmTal1::Font1Click},
        {ui->Color1, &TFrmTal1::Color1Click},
        {ui->BackColor1, &TFrmTal1::BackColor1Click},
        {ui->Command1, &TFrmTal1::Command1Click},
    };
    // Each action's triggered signal reaches its handler through BindEvent, with the handler's
    // TObject* sender form.
    for (const auto &[item, handler] : clicks)
        BindEvent(item, &QAction::triggered, this, handler);
    // The bound is the size of textItem's table, which takes tags 0 to 19 only.
    for (int tag = 0; tag < 20; ++tag)
        BindEvent(textItem(tag), &QAction::triggered, this, &TFrmTal1::mnCtrlxClick);

    // The event fields take callables, so each member handler is wrapped in a lambda that captures
    // the form.
    OnClose = [this](TObject *sender, TCloseAction &action) { FormClose(sender, action); };
    TabControl1->OnChange = [this](TObject *sender) { TabControl1Change(sender); };
    Memo1->OnKeyDown = [this](TObject *sender, Word &key, TShiftState shift) { Memo1KeyDown(sender, key, shift); };
    Memo1->OnKeyPress = [this](TObject *sender, char &key) { Memo1KeyPress(sender, key); };
    Memo1->OnKeyUp = [this](TObject *sender, Word &key, TShiftState shift) { Memo1KeyUp(sender, key, shift); };
    Memo1->OnChange = [this](TObject *sender) { Memo1Change(sender); };
    FindDialog1->OnFind = [this](TObject *sender) { FindDialog1Find(sender); };
    ReplaceDialog1->OnFind = [this](TObject *sender) { ReplaceDialog1Find(sender); };
    ReplaceDialog1->OnReplace = [this](TObject *sender) { ReplaceDialog1Replace(sender); };
}

QAction *TFrmTal1::textItem(int tag) const
{
    QAction *const items[] = {
        ui->mnCtrl0, ui->mnCtrl1, ui->mnCtrl2, ui->mnCtrl3, ui->mnCtrl4,
        ui->mnCtrl5, ui->mnCtrl6, ui->mnCtrl7, ui->mnCtrl8, ui->mnCtrl9,
        ui->mnShiftAlt0, ui->mnShiftAlt1, ui->mnShiftAlt2, ui->mnShiftAlt3, ui->mnShiftAlt4,
        ui->mnShiftAlt5, ui->mnShiftAlt6, ui->mnShiftAlt7, ui->mnShiftAlt8, ui->mnShiftAlt9,
    };
    // Tags 0 to 9 give the mnCtrl actions and 10 to 19 the mnShiftAlt ones, each in digit order;
    // the tag is not range-checked here.
    return items[tag];
}
