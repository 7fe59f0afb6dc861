#include "talvenor1.h"

#include "tabcontrol.h"
#include "ui_tfrmtal1.h"

#include <QTimer>

TFrmTal1 *FrmTal1 = nullptr;

namespace {
// The tab row takes the window's font, which sets none of its own.
QFont windowFont()
{
    TFont font;
    font.Name = QStringLiteral("Helvetica");
    font.SetHeight(15);
    font.Pitch = fpVariable;
    return font.ToQFont();
}

// The folder that relative arguments are named from. PWD shows it as the user's
// shell does, through symbolic links, but only while it still names the folder
// the program runs in: a parent may have changed folder without updating it.
AnsiString argumentFolder()
{
    const AnsiString pwd = GetEnvironmentVariable("PWD");
    if (!pwd.empty() && pwd[0] == '/' && SameFile(pwd, "."))
        return pwd;
    const AnsiString cwd = GetCurrentDir();
    return cwd.empty() ? pwd : cwd;
}

AnsiString joinPath(const AnsiString &folder, const AnsiString &name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}
} // namespace

TFrmTal1::TFrmTal1() : ui(std::make_unique<Ui::TFrmTal1>())
{
    FrmTal1 = this;

    // 1. The form and its components.
    ui->setupUi(this);
    Memo1 = ui->Memo1;
    TabControl1 = ui->TabControl1;
    setFont(windowFont());
    createFileDialogs();
    createSearchDialogs();
    createViewDialogs();
    bindEvents();
    CenterOnScreen();
    Memo1->setFocus(Qt::OtherFocusReason);

    // 2. The settings path; an unset HOME gives "/.talvenor". HOME's own bytes: a
    // conversion could name another file, or none.
    settingsPath = GetEnvironmentVariable("HOME") + "/.talvenor";

    // 3. The store starts empty.
    settings.Clear();
    swallowKeyPress = false;

    // 4. Runs before the document table exists, so it may touch no document.
    LoadSettings();

    // 5. and 6.
    for (TTextSlot &slot : textSlots)
        slot = TTextSlot{};
    nameList.Clear();
    slotList.Clear();
    modifiedList.Clear();
    selStartList.Clear();
    selLengthList.Clear();

    // 7.
    ui->menuCol->setText(QStringLiteral("1:1"));

    // 8.
    openCommandLineDocuments();
}

TFrmTal1::~TFrmTal1()
{
    if (FrmTal1 == this)
        FrmTal1 = nullptr;
}

void TFrmTal1::openCommandLineDocuments()
{
    if (ParamCount() == 0) {
        AddNewText("New");
        return;
    }
    const AnsiString folder = argumentFolder();
    for (int i = 1; i <= ParamCount(); ++i) {
        if (nameList.Count() >= kDocumentLimit)
            break;
        const AnsiString argument = ParamStr(i);
        // Every document is named by the file whose text was read, so that Save
        // writes that file.
        const bool absolute = !argument.empty() && argument[0] == '/';
        AddNewText(absolute ? argument : joinPath(folder, argument));
        try {
            LoadDocument(argument);
        } catch (const std::exception &error) {
            // A missing file is a new one and passes without a word. One that is
            // there but cannot be read is told once the window is up, before an F2
            // on its empty document could truncate it unawares.
            if (FileExists(argument))
                unreadFileErrors.emplace_back(error.what());
        }
    }
}

void TFrmTal1::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Queued, so that the boxes come over a window that is on the screen.
    if (!unreadFileErrors.empty())
        QTimer::singleShot(0, this, &TFrmTal1::showUnreadFileErrors);
}

void TFrmTal1::showUnreadFileErrors()
{
    Application->Guard([this] {
        const std::vector<Exception> errors = std::move(unreadFileErrors);
        unreadFileErrors.clear();
        for (const Exception &error : errors)
            Application->ShowException(error);
    });
}
