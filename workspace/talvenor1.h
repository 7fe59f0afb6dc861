#pragma once
// The main window: one text area shared by up to 64 documents behind a tab row.

#include "application.h"
#include "form.h"
#include "localelowercase.h"
#include "memo.h"
#include "stringlist.h"

#include <array>
#include <memory>
#include <vector>

namespace Ui {
class TFrmTal1;
}
class QAction;
class TTabControl;
class TOpenDialog;
class TSaveDialog;
class TFindDialog;
class TReplaceDialog;
class TFontDialog;
class TColorDialog;

constexpr int kDocumentLimit = 64;

// A text slot: free, or holding the parked text of the document that owns it.
struct TTextSlot {
    bool Free = true;
    TMemoText Text;
};

class TFrmTal1 : public TForm {
public:
    TFrmTal1();
    ~TFrmTal1() override;

    // What the window shows of its document table, for tests and tools.
    int DocumentCount() const { return nameList.Count(); }
    int ActiveDocument() const { return currentIndex; }
    AnsiString DocumentName(int index) const { return nameList[index]; }
    bool DocumentModified(int index) const { return modifiedList[index] == "1"; }
    const TStringList &Settings() const { return settings; }
    TStringList &Settings() { return settings; }

    // Event handlers, bound in bindEvents.
    void FormClose(TObject *Sender, TCloseAction &Action);
    void New1Click(TObject *Sender);
    void Open1Click(TObject *Sender);
    void Save1Click(TObject *Sender);
    void Saveas1Click(TObject *Sender);
    void Close1Click(TObject *Sender);
    void Exit1Click(TObject *Sender);
    void SelectAll1Click(TObject *Sender);
    void PasteasNew1Click(TObject *Sender);
    void Find1Click(TObject *Sender);
    void FindNext1Click(TObject *Sender);
    void Replace1Click(TObject *Sender);
    void Goto1Click(TObject *Sender);
    void Wrap1Click(TObject *Sender);
    void Next1Click(TObject *Sender);
    void Back1Click(TObject *Sender);
    void Font1Click(TObject *Sender);
    void Color1Click(TObject *Sender);
    void BackColor1Click(TObject *Sender);
    void TabControl1Change(TObject *Sender);
    void FindDialog1Find(TObject *Sender);
    void ReplaceDialog1Find(TObject *Sender);
    void ReplaceDialog1Replace(TObject *Sender);
    void Memo1KeyPress(TObject *Sender, char &Key);
    // Every change the user makes to the text marks the document.
    void Memo1Change(TObject *Sender);
    // The shortcut keys, the Text menu, the dialog and the command.
    void Memo1KeyDown(TObject *Sender, Word &Key, TShiftState Shift);
    void Memo1KeyUp(TObject *Sender, Word &Key, TShiftState Shift);
    void mnCtrlxClick(TObject *Sender);
    void Setting1Click(TObject *Sender);
    void Command1Click(TObject *Sender);

protected:
    // The errors of command-line files that could not be read wait for the window.
    void showEvent(QShowEvent *event) override;

private:
    // Document table.
    void AddNewText(AnsiString name);
    void ChangeText(int index, bool save);
    void Modify();
    void SetMenuCol();
    AnsiString NextUntitledName() const;
    int TakeFreeSlot();

    // File commands.
    bool SaveAsText();
    bool SaveText();
    bool IsUntitled() const;
    TMessageButton AskSave(const AnsiString &name);
    void markSaved();
    void LoadDocument(const AnsiString &path);
    void SaveDocument(const AnsiString &path);

    // Settings file.
    void LoadSettings();
    void SaveSettings();

    // Search, replace and go to line.
    bool FindText(const QString &text, bool matchCase);
    void Find();
    bool Replace();
    bool replaceNext();
    bool selectionSpansLines() const;
    void GotoLine();
    LocaleLowerCase &localeLowerCase();
    void showFindDialog(int mode, const QString &title);

    // Shortcut texts.
    // "KeyAlt" and the digit for tags 0 to 9, "KeyShiftAlt" and tag - 10 for 10 to 19.
    static AnsiString textKeyName(int tag);
    AnsiString GetMenuText(const AnsiString &keyName);
    void RefreshTextMenu();
    void InsertText(AnsiString text);
    // Types the text stored under keyName, if any, and swallows the stroke's character.
    void typeShortcut(const AnsiString &keyName);

    // Construction.
    void bindEvents();
    void createFileDialogs();
    void createSearchDialogs();
    void createViewDialogs();
    void openCommandLineDocuments();
    void showUnreadFileErrors();
    QAction *textItem(int tag) const;

    std::unique_ptr<Ui::TFrmTal1> ui;
    TMemo *Memo1 = nullptr;
    TTabControl *TabControl1 = nullptr;
    TOpenDialog *OpenDialog1 = nullptr;
    TSaveDialog *SaveDialog1 = nullptr;
    TFindDialog *FindDialog1 = nullptr;
    TReplaceDialog *ReplaceDialog1 = nullptr;
    TFontDialog *FontDialog1 = nullptr;
    TColorDialog *ColorDialog1 = nullptr;

    // HOME's bytes as they came, "/.talvenor" appended.
    AnsiString settingsPath;
    std::array<TTextSlot, kDocumentLimit> textSlots;
    TStringList settings;
    TStringList slotList;
    TStringList selStartList;
    TStringList selLengthList;
    TStringList modifiedList;
    TStringList nameList;
    int currentIndex = 0;
    bool swallowKeyPress = false;
    // Made again on a search without regard to case once the locale has changed.
    LocaleLowerCase lowerCase;
    // Files on the command line that are there but could not be read, shown once
    // the window is.
    std::vector<Exception> unreadFileErrors;
};

extern TFrmTal1 *FrmTal1;
