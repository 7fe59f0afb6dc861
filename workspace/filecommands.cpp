#include "talvenor1.h"

#include "convert.h"
#include "dialognames.h"
#include "filedialogs.h"
#include "tabcontrol.h"
#include "ui_tfrmtal1.h"

void TFrmTal1::createFileDialogs()
{
    OpenDialog1 = new TOpenDialog(this, QStringLiteral("OpenDialog1"));
    SaveDialog1 = new TSaveDialog(this, QStringLiteral("SaveDialog1"));
    SaveDialog1->Title = QStringLiteral("保存");
}

void TFrmTal1::New1Click(TObject *)
{
    if (DocumentCount() >= kDocumentLimit)
        return;
    AddNewText("New");
    Memo1->Clear();
}

void TFrmTal1::Open1Click(TObject *)
{
    if (DocumentCount() >= kDocumentLimit)
        return;
    if (!OpenDialog1->Execute())
        return;
    // The file the dialog names, spelt in the locale's bytes or in Qt's.
    const AnsiString name = DialogNameToPath(OpenDialog1->FileName);
    AddNewText(name);
    // A file that cannot be read leaves the new document empty under its name.
    LoadDocument(name);
}

void TFrmTal1::Save1Click(TObject *)
{
    SaveText();
}

void TFrmTal1::Saveas1Click(TObject *)
{
    SaveAsText();
}

void TFrmTal1::Close1Click(TObject *)
{
    if (modifiedList[currentIndex] == "1") {
        switch (AskSave(nameList[currentIndex])) {
        case smbYes:
            if (!SaveText())
                return;
            break;
        case smbCancel:
            return;
        default:
            break;
        }
    }
    textSlots[StrToInt(slotList[currentIndex])] = TTextSlot{};
    slotList.Delete(currentIndex);
    selStartList.Delete(currentIndex);
    selLengthList.Delete(currentIndex);
    modifiedList.Delete(currentIndex);
    nameList.Delete(currentIndex);
    TabControl1->DeleteTab(currentIndex);
    if (DocumentCount() == 0) {
        // The new document parks the text area's text as its own: empty it first.
        Memo1->Clear();
        AddNewText("New");
    }
    if (currentIndex == DocumentCount())
        --currentIndex;
    // Nothing is parked: the text area still holds the closed document's text.
    ChangeText(currentIndex, false);
}

void TFrmTal1::SelectAll1Click(TObject *)
{
    Memo1->SelectAll();
}

void TFrmTal1::PasteasNew1Click(TObject *)
{
    if (DocumentCount() >= kDocumentLimit)
        return;
    AddNewText("New");
    Memo1->PasteFromClipboard();
    Modify();
}

bool TFrmTal1::SaveAsText()
{
    const QString preset = PathToDialogName(nameList[currentIndex]);
    SaveDialog1->FileName = preset;
    if (!SaveDialog1->Execute())
        return false;
    // The preset taken as it stands is the document's own file, also when its name
    // is no text in Qt's file-name encoding and shows with stand-ins there.
    const AnsiString name = SaveDialog1->FileName == preset ? nameList[currentIndex]
                                                            : DialogNameToPath(SaveDialog1->FileName);
    // A failed write leaves here, before the document takes the new name.
    SaveDocument(name);
    nameList.Put(currentIndex, name);
    TabControl1->SetTabCaption(currentIndex, AnsiToWide(ExtractFileName(name)));
    markSaved();
    return true;
}

bool TFrmTal1::SaveText()
{
    if (IsUntitled())
        return SaveAsText();
    SaveDocument(nameList[currentIndex]);
    markSaved();
    return true;
}

void TFrmTal1::markSaved()
{
    modifiedList.Put(currentIndex, "0");
    ui->menuModify->setText(QString());
}

bool TFrmTal1::IsUntitled() const
{
    return nameList[currentIndex].compare(0, 3, "New") == 0;
}

TMessageButton TFrmTal1::AskSave(const AnsiString &name)
{
    return Application->MessageBox(QStringLiteral("Save ") + AnsiToWide(name) + QStringLiteral("?"),
                                   QStringLiteral("Confirm"), {smbCancel, smbYes, smbNo}, smsInformation, smbYes,
                                   smbCancel);
}
