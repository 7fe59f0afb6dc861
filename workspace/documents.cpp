#include "talvenor1.h"

#include "convert.h"
#include "tabcontrol.h"
#include "ui_tfrmtal1.h"

AnsiString TFrmTal1::NextUntitledName() const
{
    // The untitled document that stands last in tab order decides, not the largest number.
    int n = -1;
    for (int i = 0; i < nameList.Count(); ++i)
        if (nameList[i].compare(0, 3, "New") == 0)
            n = StrToInt(nameList[i].substr(3));
    return "New" + IntToStr(static_cast<long long>(n) + 1);
}

int TFrmTal1::TakeFreeSlot()
{
    for (int i = 0; i < kDocumentLimit; ++i)
        if (textSlots[i].Free)
            return i;
    throw Exception("No free text slot");
}

void TFrmTal1::AddNewText(AnsiString name)
{
    if (name == "New")
        name = NextUntitledName();
    const int slot = TakeFreeSlot();
    textSlots[slot] = TTextSlot{false, TMemoText()};
    nameList.Add(name);
    slotList.Add(IntToStr(slot));
    selStartList.Add("0");
    selLengthList.Add("0");
    modifiedList.Add("0");
    TabControl1->AddTab(AnsiToWide(ExtractFileName(name)));
    ChangeText(nameList.Count() - 1, true);
}

void TFrmTal1::ChangeText(int index, bool save)
{
    if (save) {
        textSlots[StrToInt(slotList[currentIndex])].Text = Memo1->Park();
        selStartList.Put(currentIndex, IntToStr(Memo1->SelStart()));
        selLengthList.Put(currentIndex, IntToStr(Memo1->SelLength()));
    }
    // currentIndex changes only between the park and the restore: a click on a tab
    // has moved the tab row already, and the park must go to the document shown.
    currentIndex = index;
    Memo1->Show(textSlots[StrToInt(slotList[index])].Text);
    Memo1->SetSelStart(StrToInt(selStartList[index]));
    Memo1->SetSelLength(StrToInt(selLengthList[index]));
    ui->menuModify->setText(modifiedList[index] == "1" ? QStringLiteral("@") : QString());
    SetMenuCol();
    // Last: selecting the tab re-enters through TabControl1Change, which must find
    // the text and the selection in place already.
    TabControl1->SetTabIndex(currentIndex);
}

void TFrmTal1::Modify()
{
    modifiedList.Put(currentIndex, "1");
    ui->menuModify->setText(QStringLiteral("@"));
}

void TFrmTal1::SetMenuCol()
{
    const QPoint caret = Memo1->CaretPos();
    ui->menuCol->setText(AnsiToWide(IntToStr(caret.x() + 1) + ":" + IntToStr(caret.y() + 1)));
}

void TFrmTal1::TabControl1Change(TObject *)
{
    ChangeText(TabControl1->TabIndex(), true);
}

void TFrmTal1::Next1Click(TObject *)
{
    const int count = nameList.Count();
    ChangeText(currentIndex == count - 1 ? 0 : currentIndex + 1, true);
}

void TFrmTal1::Back1Click(TObject *)
{
    const int count = nameList.Count();
    ChangeText(currentIndex == 0 ? count - 1 : currentIndex - 1, true);
}

void TFrmTal1::Memo1KeyPress(TObject *, char &Key)
{
    if (swallowKeyPress) {
        swallowKeyPress = false;
        Key = 0;
        return;
    }
    Modify();
}

void TFrmTal1::Memo1Change(TObject *)
{
    Modify();
}
