/*
 * A Qt Test suite that drives a window fixture through each way a document can reach the text
 * area, and each way text can enter one. It then checks the text, the selection, the modified
 * marker, vertical and horizontal scroll bar visibility, and word wrap. The helper arrive rebuilds
 * the caller's fixture and reports whether each step came about. The helper enter appends text to
 * the active document by paste, drop, Paste as New or a shortcut. Each data function feeds rows to
 * the test of the same name. Each test builds its own TestEnvironment and fixture, so no state
 * carries from one row to the next.
 */
#include "testsupport.h"

#include "convert.h"
#include "finddialog.h"
#include "memo.h"
#include "tabcontrol.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

// Each document's text lies in a page of its own, sized and laid out before its
// text arrives: documents loaded hidden, shown, shown by a close or opened while a
// dialog is up keep their text, selection and marker, show their scroll bars only
// when needed and wrap at the text area's width.
class TestPages : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each slot that has a _data twin once for every row the twin adds; the remaining
    // slots run once.
    void documentKeepsTextSelectionAndMarker_data();
    void documentKeepsTextSelectionAndMarker();
    void verticalBarOnlyWhenNeeded_data();
    void verticalBarOnlyWhenNeeded();
    void barShownExactlyWhenTheLinesDoNotFit_data();
    void barShownExactlyWhenTheLinesDoNotFit();
    void barGoesWhenTheTextNoLongerNeedsIt();
    void wrapOverAPageNeverShown_data();
    void wrapOverAPageNeverShown();
    void hiddenPageWrapsAtTheWidthItIsShownAt();
    void enteredTextShowsTheBarOnlyWhenNeeded_data();
    void enteredTextShowsTheBarOnlyWhenNeeded();
};

namespace {
// Each value has its own case in arrive. Only New leaves the target file unopened.
enum class Arrival { LoadedHidden, ShownAtStart, ShownByClose, OpenedWhileDialogUp, OpenedByF3, New };

QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + " of the document\n";
    return text;
}

// Types the name into the open dialog and confirms it.
std::function<void(QWidget *)> chooseFile(const QString &path)
{
    // The path is captured by value because the returned function is called later, after the
    // caller's reference may be gone.
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // The name field is found by its object name. It stays null when the modal is not a file
        // dialog.
        QLineEdit *field = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!field) {
            qWarning("expected the open dialog");
            // Closing the unexpected modal keeps the run from waiting on it.
            modal->close();
            return;
        }
        field->setText(path);
        // accept is virtual, so the file dialog's own accept still runs and takes the typed name.
        static_cast<QDialog *>(dialog)->accept();
    };
}

// The handler is set before the trigger because the dialog comes up during it. A true result only
// means a modal was answered; callers check the active document themselves.
bool openFile(const WindowFixture &f, const QString &path)
{
    ModalAnswer answer(chooseFile(path));
    f.trigger("Open1");
    return answer.answered();
}

// Brings the document with this text to the text area by the given way; false when
// a step did not come about.
bool arrive(TestEnvironment &env, std::unique_ptr<WindowFixture> &f, Arrival way, const QByteArray &text)
{
    // Both files are written on every call, whichever way is chosen, so each way has a second
    // document to sit beside or switch to.
    const QByteArray other = "another document\nwith two lines\n";
    const AnsiString target = WideToAnsi(env.writeFile(QStringLiteral("target.txt"), text));
    const AnsiString second = WideToAnsi(env.writeFile(QStringLiteral("other.txt"), other));
    switch (way) {
    case Arrival::LoadedHidden:
        // With target first and second active after showing, the target's page is loaded without
        // being shown until the tab switch below.
        f = std::make_unique<WindowFixture>(std::vector<AnsiString>{target, second});
        f->showAndActivate();
        f->tabs()->SetTabIndex(0);
        return f->window()->ActiveDocument() == 0;
    case Arrival::ShownAtStart:
        // Target is last here, so it is the document shown at start, at index 1.
        f = std::make_unique<WindowFixture>(std::vector<AnsiString>{second, target});
        f->showAndActivate();
        return f->window()->ActiveDocument() == 1;
    case Arrival::ShownByClose: {
        // The rightmost document, modified, is closed without saving: the box is
        // up while the document to its left waits, never shown, to be shown.
        f = std::make_unique<WindowFixture>(std::vector<AnsiString>{target, second});
        f->showAndActivate();
        // Typing into the active rightmost document modifies it, so closing it asks whether to
        // save; the answer is No.
        QTest::keyClick(f->memo()->Editor(), Qt::Key_X);
        ModalAnswer no(pressButton(smbNo));
        f->trigger("Close1");
        // A count of one proves the close went through and left only the target.
        return no.answered() && f->window()->DocumentCount() == 1;
    }
    case Arrival::OpenedWhileDialogUp: {
        f = std::make_unique<WindowFixture>(std::vector<AnsiString>{second});
        f->showAndActivate();
        // The find dialog must still be visible after the open, so the open happens with it up
        // rather than after it closed.
        f->trigger("Find1");
        auto *find = f->window()->findChild<TFindDialog *>();
        if (!find || !find->isVisible())
            return false;
        const bool opened = openFile(*f, AnsiToWide(target));
        return opened && find->isVisible() && f->window()->ActiveDocument() == 1;
    }
    case Arrival::OpenedByF3: {
        f = std::make_unique<WindowFixture>(std::vector<AnsiString>{second});
        f->showAndActivate();
        // F3 in the editor is expected to bring up the open dialog, so the handler is installed
        // before the key.
        ModalAnswer answer(chooseFile(AnsiToWide(target)));
        QTest::keyClick(f->memo()->Editor(), Qt::Key_F3);
        return answer.answered() && f->window()->ActiveDocument() == 1;
    }
    case Arrival::New:
        f = std::make_unique<WindowFixture>(std::vector<AnsiString>{second});
        f->showAndActivate();
        // The text argument plays no part here; the new empty document becomes index 1.
        f->trigger("New1");
        return f->window()->ActiveDocument() == 1;
    }
    // Reached only for a value outside the enum's named cases.
    return false;
}

// Counts the visual lines the first block is laid out in. More than one means that line is
// wrapped; the 600-character unbroken line in the wrap tests is such a block.
int displayLines(const QPlainTextEdit *editor)
{
    return editor->document()->firstBlock().layout()->lineCount();
}
} // namespace

// Registering the enum lets QTest::addColumn and QFETCH carry it.
Q_DECLARE_METATYPE(Arrival)

namespace {
// Each value is handled by one case in enter.
enum class Entering { CtrlV, Drop, PasteAsNew, ShortcutKey };

// Drops the text as another program's drag would, at the page's top left corner.
void dropText(QWidget *target, const QString &text)
{
    // The mime data lives on the stack, which is enough because sendEvent delivers each event
    // before returning.
    QMimeData data;
    data.setText(text);
    // Enter, move and drop are sent in the order a real drag delivers them, so the target sees an
    // entered drag before the drop.
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The text enters the active document at its end, or as a new document.
void enter(const WindowFixture &f, Entering way, const QString &text)
{
    // Putting the caret at the end makes a paste or shortcut append, which the expected
    // kept-plus-entering text relies on.
    QPlainTextEdit *editor = f.memo()->Editor();
    f.memo()->SetSelStart(f.memo()->TextLength());
    switch (way) {
    case Entering::CtrlV:
        QApplication::clipboard()->setText(text);
        // The event carries the control character a Ctrl+V press produces, as a real keyboard
        // would send.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        break;
    case Entering::Drop:
        dropText(editor->viewport(), text);
        break;
    case Entering::PasteAsNew:
        QApplication::clipboard()->setText(text);
        // The clipboard text becomes a document of its own, so the expected text is the entered
        // text alone.
        f.trigger("PasteasNew1");
        break;
    case Entering::ShortcutKey: {
        QString stored = text;
        // Newlines are stored as a backslash and an n, so "a\nb" is stored as the four characters
        // a, \, n, b.
        f.window()->Settings().SetValue("KeyAlt1", WideToAnsi(stored.replace(QLatin1Char('\n'), QStringLiteral("\\n"))));
        // Press and release are both sent with Alt held, so the editor sees Alt+1 throughout.
        QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_1, QStringLiteral("1"), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_1, QStringLiteral("1"), Qt::AltModifier);
        break;
    }
    }
}
} // namespace

Q_DECLARE_METATYPE(Entering)

void TestPages::documentKeepsTextSelectionAndMarker_data()
{
    // Each arrival is paired with 400 lines, which need the bar, and 3 lines, which fit.
    QTest::addColumn<Arrival>("way");
    QTest::addColumn<int>("lines");
    QTest::newRow("loaded hidden, long") << Arrival::LoadedHidden << 400;
    QTest::newRow("loaded hidden, short") << Arrival::LoadedHidden << 3;
    QTest::newRow("shown at start, long") << Arrival::ShownAtStart << 400;
    QTest::newRow("shown at start, short") << Arrival::ShownAtStart << 3;
    QTest::newRow("shown by a close, long") << Arrival::ShownByClose << 400;
    QTest::newRow("shown by a close, short") << Arrival::ShownByClose << 3;
    QTest::newRow("opened while the find dialog is up, long") << Arrival::OpenedWhileDialogUp << 400;
    QTest::newRow("opened while the find dialog is up, short") << Arrival::OpenedWhileDialogUp << 3;
}

void TestPages::documentKeepsTextSelectionAndMarker()
{
    QFETCH(Arrival, way);
    QFETCH(int, lines);
    TestEnvironment env;
    std::unique_ptr<WindowFixture> f;
    const QByteArray text = numberedLines(lines);
    // QVERIFY stops the row at once if the document never arrived, since later steps assume it is
    // active.
    QVERIFY(arrive(env, f, way, text));
    // The index is kept so the test can switch back to this document after leaving it.
    const int shown = f->window()->ActiveDocument();
    TMemo *memo = f->memo();
    QCOMPARE(memo->Text(), QString::fromUtf8(text));
    // An empty caption means unmodified; typing sets it to "@".
    QCOMPARE(f->caption("menuModify"), QString());

    // A selection set now is there after a switch away and back.
    memo->SetSelStart(7);
    memo->SetSelLength(20);
    // The same memo pointer is used after the switch, so the test relies on one TMemo showing
    // whichever page is active.
    f->trigger("New1");
    f->tabs()->SetTabIndex(shown);
    QCOMPARE(memo->SelStart(), 7);
    QCOMPARE(memo->SelLength(), 20);
    QCOMPARE(memo->Text(), QString::fromUtf8(text));

    // A key typed over it marks the document, and the mark follows it.
    memo->Editor()->setFocus();
    // The key replaces the 20 selected characters with "z", leaving the caret at 7 + 1 = 8 with
    // nothing selected.
    QTest::keyClick(memo->Editor(), Qt::Key_Z);
    QCOMPARE(f->caption("menuModify"), QStringLiteral("@"));
    // The other document shows no marker, so the marker belongs to each document and is not
    // shared.
    f->trigger("Next1");
    QCOMPARE(f->caption("menuModify"), QString());
    f->tabs()->SetTabIndex(shown);
    QCOMPARE(f->caption("menuModify"), QStringLiteral("@"));
    QString typed = QString::fromUtf8(text);
    typed.replace(7, 20, QStringLiteral("z"));
    QCOMPARE(memo->Text(), typed);
    QCOMPARE(memo->SelStart(), 8);
    QCOMPARE(memo->SelLength(), 0);
}

void TestPages::verticalBarOnlyWhenNeeded_data()
{
    QTest::addColumn<Arrival>("way");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    const QByteArray shortText = numberedLines(3), longText = numberedLines(400);
    // Few lines, but too wide for the page.
    const QByteArray wide = QByteArray(3000, 'w') + "\n" + QByteArray(2000, 'v') + "\n";
    // Short rows expect neither bar, long rows only the vertical one, and wide rows only the
    // horizontal one.
    QTest::newRow("loaded hidden, short") << Arrival::LoadedHidden << shortText << false << false;
    QTest::newRow("loaded hidden, long") << Arrival::LoadedHidden << longText << true << false;
    QTest::newRow("loaded hidden, few wide lines") << Arrival::LoadedHidden << wide << false << true;
    QTest::newRow("shown at start, short") << Arrival::ShownAtStart << shortText << false << false;
    QTest::newRow("shown at start, long") << Arrival::ShownAtStart << longText << true << false;
    QTest::newRow("shown at start, few wide lines") << Arrival::ShownAtStart << wide << false << true;
    QTest::newRow("shown by a close, short") << Arrival::ShownByClose << shortText << false << false;
    QTest::newRow("shown by a close, long") << Arrival::ShownByClose << longText << true << false;
    QTest::newRow("opened by F3, short") << Arrival::OpenedByF3 << shortText << false << false;
    QTest::newRow("opened by F3, long") << Arrival::OpenedByF3 << longText << true << false;
    QTest::newRow("opened by F3, few wide lines") << Arrival::OpenedByF3 << wide << false << true;
    QTest::newRow("opened while the find dialog is up, short")
        << Arrival::OpenedWhileDialogUp << shortText << false << false;
    // A new document is empty, so neither bar may show.
    QTest::newRow("new document") << Arrival::New << QByteArray() << false << false;
}

void TestPages::verticalBarOnlyWhenNeeded()
{
    QFETCH(Arrival, way);
    QFETCH(QByteArray, text);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    TestEnvironment env;
    std::unique_ptr<WindowFixture> f;
    QVERIFY(arrive(env, f, way, text));
    QPlainTextEdit *editor = f->memo()->Editor();
    // QTRY waits for layout events to settle. The plain compare after the pause then catches a bar
    // that turns on again later.
    QTRY_COMPARE(editor->verticalScrollBar()->isVisible(), vertical);
    QTRY_COMPARE(editor->horizontalScrollBar()->isVisible(), horizontal);
    // And it stays so once everything has settled.
    QTest::qWait(50);
    QCOMPARE(editor->verticalScrollBar()->isVisible(), vertical);
    // The page fills the text area, the bar's room included.
    QCOMPARE(editor->size(), f->memo()->size());
}

void TestPages::barShownExactlyWhenTheLinesDoNotFit_data()
{
    QTest::addColumn<Arrival>("way");
    QTest::addColumn<int>("lines");
    // Around the number of lines the page shows at once.
    for (int lines = 1; lines <= 24; ++lines) {
        // Both arrivals step one line at a time, so the row where the bar first appears is
        // covered.
        QTest::addRow("loaded hidden, %d lines", lines) << Arrival::LoadedHidden << lines;
        QTest::addRow("shown at start, %d lines", lines) << Arrival::ShownAtStart << lines;
    }
}

void TestPages::barShownExactlyWhenTheLinesDoNotFit()
{
    QFETCH(Arrival, way);
    QFETCH(int, lines);
    TestEnvironment env;
    std::unique_ptr<WindowFixture> f;
    QVERIFY(arrive(env, f, way, numberedLines(lines)));
    QScrollBar *bar = f->memo()->Editor()->verticalScrollBar();
    // The bar must be visible exactly when its range is non-empty. A 3-line text gives maximum
    // equal to minimum, so the bar must be hidden.
    QTest::qWait(20);
    QTRY_COMPARE(bar->isVisible(), bar->maximum() > bar->minimum());
}

void TestPages::barGoesWhenTheTextNoLongerNeedsIt()
{
    TestEnvironment env;
    std::unique_ptr<WindowFixture> f;
    QVERIFY(arrive(env, f, Arrival::LoadedHidden, numberedLines(400)));
    QPlainTextEdit *editor = f->memo()->Editor();
    QTRY_VERIFY(editor->verticalScrollBar()->isVisible());
    // Selecting all and deleting empties the text, and the bar must then disappear.
    f->trigger("SelectAll1");
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(f->memo()->Text(), QString());
    QTRY_VERIFY(!editor->verticalScrollBar()->isVisible());
}

void TestPages::wrapOverAPageNeverShown_data()
{
    // Each click toggles wrap, so an odd count leaves it on.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("on") << 1 << true;
    QTest::newRow("on and off") << 2 << false;
    QTest::newRow("on, off and on") << 3 << true;
}

void TestPages::wrapOverAPageNeverShown()
{
    QFETCH(int, clicks);
    QFETCH(bool, wrapped);
    TestEnvironment env;
    // No blank to break at, and enough lines below to need the vertical bar.
    const QByteArray text = QByteArray(600, 'x') + "\n" + numberedLines(400);
    const AnsiString hidden = WideToAnsi(env.writeFile(QStringLiteral("hidden.txt"), text));
    const AnsiString shown = WideToAnsi(env.writeFile(QStringLiteral("shown.txt"), text));
    // The second file is active after showing, so the first document's page is never shown before
    // the wrap clicks.
    WindowFixture f({hidden, shown});
    f.showAndActivate();

    for (int i = 0; i < clicks; ++i)
        f.trigger("Wrap1");
    QPlainTextEdit *shownPage = f.memo()->Editor();
    // The unbroken first line takes more than one visual line exactly when wrap is on.
    QTRY_VERIFY((displayLines(shownPage) > 1) == wrapped);
    const int shownLines = displayLines(shownPage);

    f.trigger("Back1");
    QPlainTextEdit *page = f.memo()->Editor();
    // A different editor proves each document has its own page.
    QVERIFY(page != shownPage);
    QCOMPARE(f.memo()->Text(), QString::fromUtf8(text));
    // The 600-character line plus the 400 numbered lines give 401; wrapping does not change this
    // count.
    QCOMPARE(f.memo()->LineCount(), 401);
    QCOMPARE(f.caption("menuModify"), QString());
    // Toggling wrap must not mark either document as modified.
    QCOMPARE(f.window()->DocumentModified(0), false);
    // Wrapped at the same width as the page that was shown all along.
    QTRY_COMPARE(displayLines(page), shownLines);
    // The hidden page must have been laid out at the shown page's viewport width, not at some
    // default.
    QCOMPARE(page->viewport()->width(), shownPage->viewport()->width());

    // Switched back off over the page shown now, the other one follows too.
    f.trigger("Wrap1");
    QTRY_VERIFY((displayLines(page) > 1) == !wrapped);
    f.trigger("Next1");
    QTRY_VERIFY((displayLines(f.memo()->Editor()) > 1) == !wrapped);
}

void TestPages::hiddenPageWrapsAtTheWidthItIsShownAt()
{
    TestEnvironment env;
    const QByteArray text = QByteArray(600, 'x') + "\n" + numberedLines(400);
    const AnsiString hidden = WideToAnsi(env.writeFile(QStringLiteral("hidden.txt"), text));
    const AnsiString shown = WideToAnsi(env.writeFile(QStringLiteral("shown.txt"), text));
    WindowFixture f({hidden, shown});
    // Wrap is turned on before the window is shown, so neither page has been laid out on screen
    // yet.
    f.trigger("Wrap1");
    f.showAndActivate();
    QPlainTextEdit *shownPage = f.memo()->Editor();
    QTRY_VERIFY(displayLines(shownPage) > 1);
    const int before = displayLines(shownPage);

    // The window narrows while the first document's page is not shown.
    f.window()->resize(f.window()->width() - 200, f.window()->height());
    QTRY_VERIFY(displayLines(shownPage) > before);
    const int narrow = displayLines(shownPage);

    f.trigger("Back1");
    // The first page, hidden during the resize, must wrap into the same number of lines as the
    // narrowed shown page.
    QTRY_COMPARE(displayLines(f.memo()->Editor()), narrow);
    QCOMPARE(f.memo()->Text(), QString::fromUtf8(text));
}

void TestPages::enteredTextShowsTheBarOnlyWhenNeeded_data()
{
    QTest::addColumn<Entering>("way");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<QByteArray>("entering");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("vertical");
    const QByteArray few = numberedLines(3), many = numberedLines(400);
    // Pairs a row-name prefix with its way of entering, for the rows added below.
    const struct {
        const char *name;
        Entering way;
    } ways[] = {{"Ctrl+V", Entering::CtrlV},
                {"Paste as New", Entering::PasteAsNew},
                {"shortcut text", Entering::ShortcutKey},
                {"drop", Entering::Drop}};
    for (const auto &w : ways) {
        // The empty-document rows cover both long and short text, with wrap on and off.
        QTest::addRow("%s, long into an empty document", w.name) << w.way << QByteArray() << many << false << true;
        QTest::addRow("%s, short into an empty document", w.name) << w.way << QByteArray() << few << false << false;
        QTest::addRow("%s, long, word wrap", w.name) << w.way << QByteArray() << many << true << true;
        QTest::addRow("%s, short, word wrap", w.name) << w.way << QByteArray() << few << true << false;
        // Drops only go into empty documents, where the drop point and the end of the text are the
        // same place.
        if (w.way == Entering::Drop)
            continue;
        // Paste as New leaves the document shown before as it is.
        const bool joins = w.way != Entering::PasteAsNew;
        // Neither alone needs the bar; together they do.
        QTest::addRow("%s, into a short document, together too long", w.name)
            << w.way << numberedLines(8) << numberedLines(8) << false << joins;
        // A joining way keeps the bar from the long kept text; Paste as New gets a short new
        // document without one.
        QTest::addRow("%s, short into a document that shows the bar", w.name)
            << w.way << many << few << false << joins;
        QTest::addRow("%s, long into a document that shows the bar", w.name)
            << w.way << many << many << false << true;
    }
}

// A paste, a drop, Paste as New and a shortcut text: the text is intact, and the
// vertical bar is shown exactly when the lines do not fit.
void TestPages::enteredTextShowsTheBarOnlyWhenNeeded()
{
    QFETCH(Entering, way);
    QFETCH(QByteArray, kept);
    QFETCH(QByteArray, entering);
    QFETCH(bool, wrap);
    QFETCH(bool, vertical);
    TestEnvironment env;
    WindowFixture f;
    f.showAndActivate();
    if (wrap)
        f.trigger("Wrap1");
    // The kept text is set before the bar and width are read, so they describe the page before
    // anything is entered.
    f.memo()->SetText(QString::fromUtf8(kept));
    QPlainTextEdit *before = f.memo()->Editor();
    // The bar is expected only when the kept text has more than 100 lines: the empty and 8-line
    // texts do not, the 400-line text does.
    QTRY_COMPARE(before->verticalScrollBar()->isVisible(), !kept.isEmpty() && kept.count('\n') > 100);
    const bool hadBar = before->verticalScrollBar()->isVisible();
    const int width = before->viewport()->width();

    enter(f, way, QString::fromUtf8(entering));
    // The expected text follows enter: appended for every way except Paste as New.
    const QString expected = QString::fromUtf8(way == Entering::PasteAsNew ? entering : kept + entering);
    QCOMPARE(f.memo()->Text(), expected);
    QPlainTextEdit *editor = f.memo()->Editor();
    QScrollBar *bar = editor->verticalScrollBar();
    QTRY_COMPARE(bar->isVisible(), vertical);
    // After a short pause the bar must still match, and must agree with whether the scroll range
    // is non-empty.
    QTest::qWait(20);
    QCOMPARE(bar->isVisible(), vertical);
    QCOMPARE(bar->isVisible(), bar->maximum() > bar->minimum());
    // A page that showed the bar already keeps its width.
    if (hadBar && editor == before)
        QCOMPARE(editor->viewport()->width(), width);
    QCOMPARE(editor->size(), f.memo()->size());
}

// QTEST_MAIN supplies main, creating the application object and running every test slot.
QTEST_MAIN(TestPages)
#include "test_pages.moc"
