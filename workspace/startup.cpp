#include "talvenor1.h"

#include "convert.h"
#include "tabcontrol.h"
#include "ui_tfrmtal1.h"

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

    // 2. The settings path; an unset HOME gives "/.talvenor".
    settingsPath = AnsiToWide(GetEnvironmentVariable("HOME")) + QStringLiteral("/.talvenor");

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
    for (int i = 1; i <= ParamCount(); ++i) {
        if (nameList.Count() >= kDocumentLimit)
            break;
        const AnsiString argument = ParamStr(i);
        // An absolute argument names its document itself, so that Save writes the
        // file whose text was read.
        const bool absolute = !argument.empty() && argument[0] == '/';
        AddNewText(absolute ? argument : GetEnvironmentVariable("PWD") + "/" + argument);
        try {
            LoadDocument(argument);
        } catch (const std::exception &) {
            // An unreadable file leaves its document empty, without a word.
        }
    }
}
