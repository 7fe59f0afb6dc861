// The file commands driven through the window: New, Open, Save, Save as, Close,
// Select All and Paste as New, the text on disk, the file errors and the dialogs.

#include "modalsequence.h"

#include "convert.h"
#include "memo.h"
#include "tabcontrol.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Drives the editor's file commands through a window and checks the document list, tab captions,
// text area, modified marker and bytes on disk after each command. Each test builds a
// TestEnvironment and a WindowFixture, then arms a ModalSequence with one Answer per dialog it
// expects before triggering an action by its object name. The sequence records the titles and
// texts of the dialogs it answered, and tests require unexpected() to stay at zero. The helpers in
// the anonymous namespace build those answers and the expected error texts. Registering Answer as
// a metatype lets data-driven tests carry answers in a column, as closeConfirmation does.
Q_DECLARE_METATYPE(Answer)

namespace {
// Types the name into the dialog's name field, as a user does, and confirms it.
Answer chooseFile(const QString &path)
{
    // The returned answer runs later, while the dialog is modal; if it finds no file dialog or no
    // name field it only warns and returns, leaving the dialog unanswered.
    return [path](QWidget *modal) {
        QFileDialog *dialog = fileDialog(modal);
        // The lookup uses the object name of the name field inside Qt's widget-based file dialog;
        // with no dialog the field stays null.
        auto *field = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!field) {
            qWarning("the file dialog has no name field");
            return;
        }
        // Typed into the focused field: the dialog then drops the file that was
        // selected in its list.
        QApplication::setActiveWindow(dialog);
        field->setFocus(Qt::OtherFocusReason);
        // A missing focus is reported but not fatal: the text is still set and the dialog
        // accepted.
        if (!field->hasFocus())
            qWarning("the name field did not take the focus");
        field->setText(path);
        // The call reaches the dialog's own accept handling; when the typed name is a directory,
        // the dialog enters that folder instead of closing, which openDialogEntersDirectory relies
        // on.
        static_cast<QDialog *>(dialog)->accept();
    };
}

// Answer that rejects the file dialog, as its Cancel button would; a modal that is not a file
// dialog is left open.
Answer cancelDialog()
{
    return [](QWidget *modal) {
        if (QFileDialog *dialog = fileDialog(modal))
            dialog->reject();
    };
}

// Builds the text the window is expected to show when a file cannot be opened: the quoted path,
// then the C library's message for the errno value and a full stop, in the current locale.
QString cannotOpen(const QString &path, int error)
{
    return QStringLiteral("Cannot open file \"%1\". %2.").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Same form as cannotOpen, for a target that cannot be created; saveFailureKeepsDocument passes
// paths containing "@" and substitutes the working directory after formatting.
QString cannotCreate(const QString &path, int error)
{
    return QStringLiteral("Cannot create file \"%1\". %2.").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// DocumentName returns an AnsiString, so expected paths go through the same WideToAnsi conversion
// before they are compared.
AnsiString ansi(const QString &text)
{
    return WideToAnsi(text);
}

} // namespace

// QTest runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name, which reads them with QFETCH.
class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, restoring umask 022 so that a mask set by a
    // newFileModeFollowsUmask row does not reach files created by later tests.
    void init();

    void roundTrip_data();
    void roundTrip();
    void openFailureLeavesEmptyDocument_data();
    void openFailureLeavesEmptyDocument();
    void openDialogEntersDirectory();
    void commandLineDirectoryGivesEmptyDocument();
    void sameFileTwiceGivesTwoDocuments();
    void bigFileRoundTrip();

    void saveWritesUnmodifiedDocument();
    void saveKeepsFileAndPermissions();
    void newFileModeFollowsUmask_data();
    void newFileModeFollowsUmask();
    void saveFailureKeepsDocument_data();
    void saveFailureKeepsDocument();
    void saveAsRenamesDocument();
    void saveAsReplacesWithoutQuestion();
    void saveDialogIsPresetAndTitled();
    void saveOfUntitledAsksForName();

    void closePicksNeighbour_data();
    void closePicksNeighbour();
    void closeOnlyDocumentGivesNew0();
    void closeUnmodifiedAsksNothing();
    void closeConfirmation_data();
    void closeConfirmation();
    void closeYesWithCancelledSaveDialog();
    void textKeepsFocusAfterCloseQuestion();
    void closeYesWithFailedSave();
    void untitledNumberingAfterClose_data();
    void untitledNumberingAfterClose();

    void limitStopsNewOpenPaste_data();
    void limitStopsNewOpenPaste();
    void newKeepsModifiedDocument();
    void pasteAsNew_data();
    void pasteAsNew();
    void selectAllMarksNothing();
};

void TestFileCommands::init()
{
    umask(022);
}

// The text of the menuModify action serves as the modified marker: the tests expect "@" while the
// shown document is modified and an empty string otherwise.
static QString marker(const WindowFixture &f)
{
    return f.action("menuModify")->text();
}

// Sends key clicks to the editor widget, so the text changes as it does through typing and the
// document becomes modified; SetText, used elsewhere, leaves the flag clear, as
// selectAllMarksNothing checks.
static void typeInto(const WindowFixture &f, const QString &text)
{
    QTest::keyClicks(f.memo()->Editor(), text);
}

// Opens a path through the Open dialog and requires exactly one dialog, so an error box after the
// choice would make the calling test fail.
static void openThroughDialog(const WindowFixture &f, const QString &path)
{
    ModalSequence modals({chooseFile(path)});
    f.trigger("Open1");
    QCOMPARE(modals.answered(), 1);
    QCOMPARE(modals.unexpected(), 0);
}

// Each row gives the locale to run in (empty for the default), the file's bytes, the text expected
// in the text area and the bytes Save must write. The rows expect CR LF pairs to become LF, while
// lone CRs, NULs, separators and undecodable bytes survive both ways unchanged.
void TestFileCommands::roundTrip_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("CR LF becomes LF") << QByteArray() << QByteArray("a\r\nb") << "a\nb" << QByteArray("a\nb");
    QTest::newRow("CR LF at the end") << QByteArray() << QByteArray("a\r\nb\r\n") << "a\nb\n" << QByteArray("a\nb\n");
    QTest::newRow("lone CR stays") << QByteArray() << QByteArray("a\rb") << "a\rb" << QByteArray("a\rb");
    QTest::newRow("CR as last byte") << QByteArray() << QByteArray("a\r") << "a\r" << QByteArray("a\r");
    // The first CR has no LF after it and stays; the second pairs with the LF and is dropped, so
    // the text is a, CR, LF, b.
    QTest::newRow("CR before CR LF") << QByteArray() << QByteArray("a\r\r\nb") << "a\r\nb" << QByteArray("a\r\nb");
    QTest::newRow("one LF") << QByteArray() << QByteArray("\n") << "\n" << QByteArray("\n");
    QTest::newRow("two LF") << QByteArray() << QByteArray("\n\n") << "\n\n" << QByteArray("\n\n");
    QTest::newRow("final LF") << QByteArray() << QByteArray("a\nb\n") << "a\nb\n" << QByteArray("a\nb\n");
    QTest::newRow("no final LF") << QByteArray() << QByteArray("a\nb") << "a\nb" << QByteArray("a\nb");
    QTest::newRow("empty file") << QByteArray() << QByteArray() << QString() << QByteArray();
    // The explicit length 5 keeps the embedded NULs; without it the literal would end at the first
    // NUL.
    QTest::newRow("NUL bytes") << QByteArray() << QByteArray("a\0b\n\0", 5) << QString::fromUtf16(u"a\0b\n\0", 5)
                               << QByteArray("a\0b\n\0", 5);
    QTest::newRow("UTF-8") << QByteArray() << QByteArray("日本\n語") << QString::fromUtf8("日本\n語")
                           << QByteArray("日本\n語");
    // Characters that Qt's document would take for line or frame breaks.
    QTest::newRow("paragraph separator") << QByteArray() << QByteArray("a\xe2\x80\xa9" "b\n") << QString::fromUtf8("a\u2029b\n")
                                         << QByteArray("a\xe2\x80\xa9" "b\n");
    QTest::newRow("line separator") << QByteArray() << QByteArray("a\xe2\x80\xa8" "b") << QString::fromUtf8("a\u2028b")
                                    << QByteArray("a\xe2\x80\xa8" "b");
    QTest::newRow("frame marks") << QByteArray() << QByteArray("\xef\xb7\x90" "a\xef\xb7\x91")
                                 << QString::fromUtf16(u"\xFDD0" "a\xFDD1") << QByteArray("\xef\xb7\x90" "a\xef\xb7\x91");
    QTest::newRow("noncharacters beside a lone CR") << QByteArray() << QByteArray("\xef\xbf\xbf\xef\xb7\x92\r")
                                                    << QString::fromUtf16(u"\xFFFF\xFDD2\r") << QByteArray("\xef\xbf\xbf\xef\xb7\x92\r");
    // Bytes the set does not decode read as lone low surrogates and stay.
    QTest::newRow("invalid UTF-8 bytes") << QByteArray() << QByteArray("a\xff\xfe" "b\xe6\x97")
                                         << QString::fromUtf16(u"a\xDCFF\xDCFE" "b\xDCE6\xDC97")
                                         << QByteArray("a\xff\xfe" "b\xe6\x97");
    // EUC-JP rows need that locale installed; roundTrip skips them when the codeset does not come
    // out as EUC-JP.
    QTest::newRow("EUC-JP") << QByteArray("ja_JP.eucJP") << QByteArray("\xc6\xfc\xcb\xdc\n\xb8\xec\n")
                            << QString::fromUtf8("日本\n語\n") << QByteArray("\xc6\xfc\xcb\xdc\n\xb8\xec\n");
    // As in the UTF-8 row, a byte the codeset cannot decode is kept as a lone surrogate and
    // written back as the same byte.
    QTest::newRow("EUC-JP invalid byte") << QByteArray("ja_JP.eucJP") << QByteArray("\xc6\xfc\xff" "a")
                                         << QString::fromUtf16(u"\x65E5\xDCFF" "a") << QByteArray("\xc6\xfc\xff" "a");
}

// Open through the dialog, then Save: what the text area shows, and the bytes
// written back.
void TestFileCommands::roundTrip()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);

    // The scope object is created before the environment and window, so both are built under the
    // row's locale.
    ScopedLocale scope(locale);
    if (!locale.isEmpty() && LocaleCodeset() != "EUC-JP")
        QSKIP("the EUC-JP locale is not installed");
    TestEnvironment env;
    WindowFixture f;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), onDisk);

    openThroughDialog(f, path);
    // The window starts with one untitled document, so the opened file becomes a second document
    // at index 1, and it is the one shown.
    QCOMPARE(f.window()->DocumentCount(), 2);
    QCOMPARE(f.window()->DocumentName(1), ansi(path));
    QCOMPARE(f.memo()->Text(), shown);
    QVERIFY(!f.window()->DocumentModified(1));
    // Loading a file must not count as a change: the flag and the marker both stay clear.
    QCOMPARE(marker(f), QString());

    f.trigger("Save1");
    // Save writes even though nothing was edited, so the bytes compared are the loaded text turned
    // straight back into bytes.
    QCOMPARE(env.readFile(path), written);
}

void TestFileCommands::openFailureLeavesEmptyDocument_data()
{
    // Columns: the name relative to the working directory, whether to create the file without
    // permissions, and the errno expected in the message.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<int>("error");

    QTest::newRow("missing file") << "missing.txt" << false << ENOENT;
    QTest::newRow("inside a missing directory") << "nodir/missing.txt" << false << ENOENT;
    QTest::newRow("no read permission") << "secret.txt" << true << EACCES;
}

void TestFileCommands::openFailureLeavesEmptyDocument()
{
    QFETCH(QString, name);
    QFETCH(bool, unreadable);
    QFETCH(int, error);

    TestEnvironment env;
    WindowFixture f;
    const QString path = QDir(env.work()).filePath(name);
    openToAll(env.work());
    if (unreadable) {
        env.writeFile(name, "secret\n");
        // An empty permission set removes every read bit, so the open run under Unprivileged fails
        // with EACCES.
        QFile::setPermissions(path, QFileDevice::Permissions());
    }

    // Two answers: the file choice, then OK on the error box, whose text is the second one
    // recorded.
    ModalSequence modals({chooseFile(path), pressButton(smbOK)});
    {
        // The block limits the Unprivileged object to the Open command itself, so the checks below
        // run after it ends.
        Unprivileged asUser(unreadable);
        f.trigger("Open1");
    }
    QCOMPARE(modals.answered(), 2);
    QCOMPARE(modals.texts.value(1), cannotOpen(path, error));
    // Even a failed open adds a document named after the path, with empty, unmodified text and the
    // file name as its tab caption.
    QCOMPARE(f.window()->DocumentCount(), 2);
    QCOMPARE(f.window()->ActiveDocument(), 1);
    QCOMPARE(f.window()->DocumentName(1), ansi(path));
    QCOMPARE(f.tabs()->TabCaption(1), QFileInfo(path).fileName());
    QCOMPARE(f.memo()->Text(), QString());
    QVERIFY(!f.window()->DocumentModified(1));
    QCOMPARE(marker(f), QString());
}

// The dialog opens a folder that is typed in, rather than taking it as a file.
void TestFileCommands::openDialogEntersDirectory()
{
    TestEnvironment env;
    WindowFixture f;
    QDir(env.work()).mkdir(QStringLiteral("sub"));
    const QString sub = QDir(env.work()).filePath(QStringLiteral("sub"));
    QString shownFolder;

    // After the directory is typed and accepted, a file dialog is still up showing that directory;
    // the second answer records its folder and cancels, so no document is added.
    ModalSequence modals({chooseFile(sub), [&](QWidget *modal) {
                              shownFolder = fileDialog(modal)->directory().absolutePath();
                              cancelDialog()(modal);
                          }});
    f.trigger("Open1");
    QCOMPARE(modals.answered(), 2);
    QCOMPARE(shownFolder, sub);
    QCOMPARE(f.window()->DocumentCount(), 1);
}

void TestFileCommands::commandLineDirectoryGivesEmptyDocument()
{
    TestEnvironment env;
    QDir(env.work()).mkdir(QStringLiteral("sub"));
    // A directory given on the command line yields one document named with the directory's full
    // path and empty text.
    WindowFixture f({"sub"});
    QCOMPARE(f.window()->DocumentCount(), 1);
    QCOMPARE(f.window()->DocumentName(0), ansi(env.work() + QStringLiteral("/sub")));
    QCOMPARE(f.memo()->Text(), QString());
}

void TestFileCommands::sameFileTwiceGivesTwoDocuments()
{
    TestEnvironment env;
    WindowFixture f;
    const QString path = env.writeFile(QStringLiteral("a.txt"), "one\n");
    openThroughDialog(f, path);
    typeInto(f, QStringLiteral("x"));
    // Opening the same path again, after the first copy was edited, adds a separate document read
    // from disk instead of switching to the edited one.
    openThroughDialog(f, path);

    QCOMPARE(f.window()->DocumentCount(), 3);
    QCOMPARE(f.tabs()->TabCaption(1), QStringLiteral("a.txt"));
    QCOMPARE(f.tabs()->TabCaption(2), QStringLiteral("a.txt"));
    QCOMPARE(f.memo()->Text(), QStringLiteral("one\n"));
    QVERIFY(!f.window()->DocumentModified(2));
    // Back1 returns to the previous document, where the typed x and the modified flag are still
    // present.
    f.trigger("Back1");
    QCOMPARE(f.memo()->Text(), QStringLiteral("xone\n"));
    QVERIFY(f.window()->DocumentModified(1));
}

void TestFileCommands::bigFileRoundTrip()
{
    TestEnvironment env;
    QByteArray bytes;
    // Each line mixes ASCII with multi-byte UTF-8 and ends in its own number and an LF, so every
    // line differs and the file ends with LF.
    const QByteArray line = QByteArray("0123456789 abcdefghij 日本語のテキスト ") + QByteArray(40, 'x');
    // The loop stops once the size reaches 50 MiB, so the last append overshoots by at most one
    // line, its digits and an LF; the reserve covers that overshoot.
    bytes.reserve(50 * 1024 * 1024 + line.size() + 16);
    for (int i = 0; bytes.size() < 50 * 1024 * 1024; ++i)
        bytes += line + QByteArray::number(i) + '\n';
    const QString path = env.writeFile(QStringLiteral("big.txt"), bytes);
    WindowFixture f;

    openThroughDialog(f, path);
    // Every line ends in LF, so the number of LFs is the number of lines the editor must report.
    QCOMPARE(f.memo()->LineCount(), bytes.count('\n'));
    f.trigger("Save1");
    QVERIFY(env.readFile(path) == bytes);
}

void TestFileCommands::saveWritesUnmodifiedDocument()
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("a.txt"), "mine\n");
    WindowFixture f({"a.txt"});
    // The file changes on disk after loading; Save must still write the editor's text rather than
    // keep the newer file.
    env.writeFile(QStringLiteral("a.txt"), "changed elsewhere\n");
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), QByteArray("mine\n"));
}

// Save truncates and rewrites the file in place: same file, same permissions.
void TestFileCommands::saveKeepsFileAndPermissions()
{
    TestEnvironment env;
    // The old content is longer than the new, so any bytes left behind by a rewrite without
    // truncation would show in the comparison.
    const QString path = env.writeFile(QStringLiteral("a.txt"), "a much longer text than the new one\n");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    struct stat before;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
    WindowFixture f({"a.txt"});
    f.memo()->SetText(QStringLiteral("short\n"));
    f.trigger("Save1");

    struct stat after;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &after) == 0);
    // Equal inode numbers show that the file was rewritten in place rather than replaced by a new
    // file under the same name.
    QCOMPARE(after.st_ino, before.st_ino);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits of st_mode.
    QCOMPARE(after.st_mode & 07777, 0640u);
    QCOMPARE(env.readFile(path), QByteArray("short\n"));
    // Listing hidden files too shows that no temporary or backup file was left beside a.txt.
    QCOMPARE(QDir(env.work()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
}

void TestFileCommands::newFileModeFollowsUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    // Expected modes are 0666 with the umask bits cleared: 0666 & ~022 = 0644, 0666 & ~077 = 0600,
    // and a zero mask leaves 0666.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("000") << 0 << 0666;
}

void TestFileCommands::newFileModeFollowsUmask()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    TestEnvironment env;
    WindowFixture f;
    const QString path = QDir(env.work()).filePath(QStringLiteral("new.txt"));
    // The mask is set after the fixture is built and before Save as, so the file the command
    // creates is what it governs.
    umask(static_cast<mode_t>(mask));
    ModalSequence modals({chooseFile(path)});
    f.trigger("Saveas1");
    QCOMPARE(modals.answered(), 1);
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
}

void TestFileCommands::saveFailureKeepsDocument_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("unprivileged");
    QTest::addColumn<QString>("message");

    // "@" stands for the working directory.
    QTest::newRow("save to a read-only file") << "Save1" << "@ro.txt" << QString() << true
                                              << cannotCreate("@ro.txt", EACCES);
    QTest::newRow("save to a directory") << "Save1" << "@sub" << QString() << false
                                         << cannotCreate("@sub", EISDIR);
    QTest::newRow("save as into a missing directory") << "Saveas1" << "@a.txt" << "@nodir/b.txt" << false
                                                      << cannotCreate("@nodir/b.txt", ENOENT);
    QTest::newRow("save as into a read-only directory") << "Saveas1" << "@a.txt" << "@locked/b.txt" << true
                                                        << cannotCreate("@locked/b.txt", EACCES);
    // /dev/full can be opened but every write to it fails, so the expected message is a write
    // error with no errno text.
    QTest::newRow("save as to /dev/full") << "Saveas1" << "@a.txt" << "/dev/full" << false
                                          << "Stream write error.";
}

// A failed write shows the error and leaves the document's name, tab, flag,
// marker and text as they were.
void TestFileCommands::saveFailureKeepsDocument()
{
    QFETCH(QString, command);
    QFETCH(QString, document);
    QFETCH(QString, target);
    QFETCH(bool, unprivileged);
    QFETCH(QString, message);

    TestEnvironment env;
    // Replaces every "@" with the working directory and a slash, so "@nodir/b.txt" becomes
    // <work>/nodir/b.txt; it is applied to the message too, after cannotCreate placed the path in
    // it.
    auto inWork = [&](QString text) { return text.replace(QLatin1Char('@'), env.work() + QLatin1Char('/')); };
    document = inWork(document);
    target = inWork(target);
    message = inWork(message);
    QDir work(env.work());
    openToAll(env.work());
    work.mkdir(QStringLiteral("sub"));
    work.mkdir(QStringLiteral("locked"));
    // With owner read and execute but no write bit, the directory can be entered but not written
    // to, which the unprivileged row relies on.
    QFile::setPermissions(work.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    env.writeFile(QStringLiteral("ro.txt"), "old\n");
    env.writeFile(QStringLiteral("a.txt"), "old\n");
    // Only the owner read bit remains on ro.txt, so saving it in place is expected to fail with
    // EACCES.
    QFile::setPermissions(work.filePath(QStringLiteral("ro.txt")), QFileDevice::ReadOwner);

    WindowFixture f({ansi(document)});
    typeInto(f, QStringLiteral("new "));
    // The text and caption are captured after typing so the checks below can require that the
    // failed save leaves them unchanged.
    const QString text = f.memo()->Text();
    const QString caption = f.tabs()->TabCaption(0);

    std::vector<Answer> answers;
    // Only Save as rows open a file dialog first; every row ends with OK on the error box.
    if (!target.isEmpty())
        answers.push_back(chooseFile(target));
    answers.push_back(pressButton(smbOK));
    ModalSequence modals(answers);
    {
        Unprivileged asUser(unprivileged);
        f.trigger(command.toLatin1().constData());
    }
    QCOMPARE(modals.answered(), int(answers.size()));
    // The error box is the last dialog, so its text is compared whichever command ran.
    QCOMPARE(modals.texts.last(), message);
    QCOMPARE(f.window()->DocumentName(0), ansi(document));
    QCOMPARE(f.tabs()->TabCaption(0), caption);
    QVERIFY(f.window()->DocumentModified(0));
    QCOMPARE(marker(f), QStringLiteral("@"));
    QCOMPARE(f.memo()->Text(), text);
    // Only the .txt documents exist as files; their bytes on disk must still be the old ones,
    // while "@sub" is a directory and is skipped.
    if (document.endsWith(QStringLiteral(".txt")))
        QCOMPARE(env.readFile(document), QByteArray("old\n"));
}

void TestFileCommands::saveAsRenamesDocument()
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("a.txt"), "text\n");
    WindowFixture f({"a.txt"});
    typeInto(f, QStringLiteral("more "));
    QCOMPARE(marker(f), QStringLiteral("@"));
    const QString target = QDir(env.work()).filePath(QStringLiteral("b.txt"));

    ModalSequence modals({chooseFile(target)});
    f.trigger("Saveas1");
    QCOMPARE(modals.answered(), 1);
    // Save as renames the document and clears its flag and marker, while the old file keeps its
    // content.
    QCOMPARE(f.window()->DocumentName(0), ansi(target));
    QCOMPARE(f.tabs()->TabCaption(0), QStringLiteral("b.txt"));
    QVERIFY(!f.window()->DocumentModified(0));
    QCOMPARE(marker(f), QString());
    // The typed "more " lands before the loaded text, which gives "more text\n".
    QCOMPARE(env.readFile(target), QByteArray("more text\n"));
    QCOMPARE(env.readFile(QDir(env.work()).filePath(QStringLiteral("a.txt"))), QByteArray("text\n"));
}

void TestFileCommands::saveAsReplacesWithoutQuestion()
{
    TestEnvironment env;
    const QString target = env.writeFile(QStringLiteral("b.txt"), "old contents\n");
    WindowFixture f;
    f.memo()->SetText(QStringLiteral("new\n"));
    ModalSequence modals({chooseFile(target)});
    f.trigger("Saveas1");
    QCOMPARE(modals.answered(), 1);
    // An existing target is replaced without any confirmation, which would otherwise count as an
    // unexpected dialog.
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(env.readFile(target), QByteArray("new\n"));
}

void TestFileCommands::saveDialogIsPresetAndTitled()
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("a.txt"), "x");
    WindowFixture f({"a.txt"});
    QStringList presets;
    // Each answer records the file the dialog shows preselected, then cancels; the same lambda
    // serves both Save as dialogs.
    auto look = [&](QWidget *modal) {
        presets << fileDialog(modal)->selectedFiles().value(0);
        cancelDialog()(modal);
    };
    ModalSequence modals({look, look});
    f.trigger("Saveas1");
    // The New between the two Save as commands adds an untitled document and shows it, so the
    // second dialog is preset to New0 in the working directory.
    f.trigger("New1");
    f.trigger("Saveas1");

    QCOMPARE(modals.answered(), 2);
    // Both dialogs carry the same title, the one closeYesWithCancelledSaveDialog also expects from
    // the save dialog.
    QCOMPARE(modals.titles, (QStringList{QStringLiteral("保存"), QStringLiteral("保存")}));
    const QString work = env.work();
    QCOMPARE(presets, (QStringList{work + QStringLiteral("/a.txt"), work + QStringLiteral("/New0")}));
}

void TestFileCommands::saveOfUntitledAsksForName()
{
    TestEnvironment env;
    WindowFixture f;
    typeInto(f, QStringLiteral("draft"));

    {
        // The block ends the first sequence before the second is created, so each Save gets its
        // own answers.
        ModalSequence cancelled({cancelDialog()});
        f.trigger("Save1");
        QCOMPARE(cancelled.answered(), 1);
    }
    QCOMPARE(f.window()->DocumentName(0), AnsiString("New0"));
    QVERIFY(f.window()->DocumentModified(0));
    // Cancelling writes nothing: the working directory still has no files.
    QCOMPARE(QDir(env.work()).entryList(QDir::Files), QStringList());

    const QString target = QDir(env.work()).filePath(QStringLiteral("draft.txt"));
    ModalSequence chosen({chooseFile(target)});
    f.trigger("Save1");
    QCOMPARE(chosen.answered(), 1);
    QCOMPARE(f.window()->DocumentName(0), ansi(target));
    QVERIFY(!f.window()->DocumentModified(0));
    QCOMPARE(env.readFile(target), QByteArray("draft"));
}

void TestFileCommands::closePicksNeighbour_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<QString>("shownText");

    // Columns: documents created, index closed, index expected to be shown afterwards and its
    // text. Closing shows the follower, or the one before when the last is closed.
    QTest::newRow("first of three shows its follower") << 3 << 0 << 0 << "text 1";
    QTest::newRow("middle of three shows its follower") << 3 << 1 << 1 << "text 2";
    QTest::newRow("last of three shows the one before") << 3 << 2 << 1 << "text 1";
    QTest::newRow("last of two shows the first") << 2 << 1 << 0 << "text 0";
}

// Each document holds its own text; after Close the one shown has its own text,
// selection and marker.
void TestFileCommands::closePicksNeighbour()
{
    QFETCH(int, count);
    QFETCH(int, closed);
    QFETCH(int, shownIndex);
    QFETCH(QString, shownText);

    TestEnvironment env;
    WindowFixture f;
    // Document i holds "text i" with a selection starting at 2 and i + 1 characters long, so the
    // document shown after Close can be recognised by text and selection.
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            f.trigger("New1");
        f.memo()->SetText(QStringLiteral("text %1").arg(i));
        f.memo()->SetSelStart(2);
        f.memo()->SetSelLength(i + 1);
    }
    f.tabs()->SetTabIndex(closed);
    QCOMPARE(f.window()->ActiveDocument(), closed);
    // Typing makes the closed document modified, so Close asks; the answer No closes without
    // saving.
    typeInto(f, QStringLiteral("y"));
    ModalSequence modals({pressButton(smbNo)});
    f.trigger("Close1");

    QCOMPARE(modals.answered(), 1);
    QCOMPARE(f.window()->DocumentCount(), count - 1);
    QCOMPARE(f.tabs()->TabCount(), count - 1);
    QCOMPARE(f.window()->ActiveDocument(), shownIndex);
    QCOMPARE(f.tabs()->TabIndex(), shownIndex);
    QCOMPARE(f.memo()->Text(), shownText);
    // The digit ending the text is the shown document's number: "text 1" gives 1, so its selection
    // length must be 2.
    const int shownNumber = shownText.back().digitValue();
    QCOMPARE(f.memo()->SelStart(), 2);
    QCOMPARE(f.memo()->SelLength(), shownNumber + 1);
    QCOMPARE(marker(f), QString());
    // The closed untitled name must not remain on any document.
    for (int i = 0; i < count - 1; ++i)
        QVERIFY(f.window()->DocumentName(i) != "New" + IntToStr(closed));
}

void TestFileCommands::closeOnlyDocumentGivesNew0()
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("a.txt"), "text\n");
    WindowFixture f({"a.txt"});
    f.trigger("Close1");
    // Closing the only document leaves a fresh untitled one named New0, empty, unmarked, with the
    // position indicator at 1:1.
    QCOMPARE(f.window()->DocumentCount(), 1);
    QCOMPARE(f.window()->DocumentName(0), AnsiString("New0"));
    QCOMPARE(f.tabs()->TabCaption(0), QStringLiteral("New0"));
    QCOMPARE(f.memo()->Text(), QString());
    QCOMPARE(marker(f), QString());
    QCOMPARE(f.action("menuCol")->text(), QStringLiteral("1:1"));
}

void TestFileCommands::closeUnmodifiedAsksNothing()
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("a.txt"), "a\n");
    env.writeFile(QStringLiteral("b.txt"), "b\n");
    WindowFixture f({"a.txt", "b.txt"});
    // With an empty sequence, any dialog at all would be unexpected; b.txt, the one shown, closes
    // and a.txt is shown.
    ModalSequence modals({});
    f.trigger("Close1");
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(f.window()->DocumentCount(), 1);
    QCOMPARE(f.memo()->Text(), QStringLiteral("a\n"));
}

void TestFileCommands::closeConfirmation_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("onDisk");

    // Rows: Yes and Enter save and close, No closes without saving, Cancel and Escape keep the
    // document.
    QTest::newRow("Yes saves and closes") << pressButton(smbYes) << true << QByteArray("new old\n");
    QTest::newRow("Enter answers Yes") << pressKey(Qt::Key_Return) << true << QByteArray("new old\n");
    QTest::newRow("No closes without saving") << pressButton(smbNo) << true << QByteArray("old\n");
    QTest::newRow("Cancel keeps the document") << pressButton(smbCancel) << false << QByteArray("old\n");
    QTest::newRow("Escape answers Cancel") << pressKey(Qt::Key_Escape) << false << QByteArray("old\n");
}

void TestFileCommands::closeConfirmation()
{
    QFETCH(Answer, answer);
    QFETCH(bool, closes);
    QFETCH(QByteArray, onDisk);

    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("a.txt"), "old\n");
    env.writeFile(QStringLiteral("b.txt"), "other\n");
    // The last file on the command line is the one shown, so the typed "new " goes into a.txt at
    // index 1.
    WindowFixture f({"b.txt", "a.txt"});
    typeInto(f, QStringLiteral("new "));

    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Records the box's icon and its buttons' object names, sorted so the order they were added in
    // does not matter, before applying the row's answer.
    ModalSequence modals({[&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box) {
            icon = box->icon();
            for (QAbstractButton *button : box->buttons())
                buttons << button->objectName();
            buttons.sort();
        }
        answer(modal);
    }});
    f.trigger("Close1");

    QCOMPARE(modals.answered(), 1);
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(modals.titles.value(0), QStringLiteral("Confirm"));
    // The question names the document's full path.
    QCOMPARE(modals.texts.value(0), QStringLiteral("Save ") + path + QStringLiteral("?"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, (QStringList{"MessageButton1", "MessageButton2", "MessageButton3"}));
    QCOMPARE(f.window()->DocumentCount(), closes ? 1 : 2);
    QCOMPARE(env.readFile(path), onDisk);
    // After a close, b.txt is shown; after Cancel, a.txt stays shown with its edit, flag and
    // marker.
    if (closes) {
        QCOMPARE(f.memo()->Text(), QStringLiteral("other\n"));
    } else {
        QCOMPARE(f.memo()->Text(), QStringLiteral("new old\n"));
        QVERIFY(f.window()->DocumentModified(1));
        QCOMPARE(marker(f), QStringLiteral("@"));
    }
}

void TestFileCommands::closeYesWithCancelledSaveDialog()
{
    TestEnvironment env;
    WindowFixture f;
    typeInto(f, QStringLiteral("draft"));
    // Yes to the question opens the save dialog for the untitled document; cancelling that dialog
    // must abort the close as well.
    ModalSequence modals({pressButton(smbYes), cancelDialog()});
    f.trigger("Close1");

    QCOMPARE(modals.answered(), 2);
    QCOMPARE(modals.titles.value(1), QStringLiteral("保存"));
    // The count is 1 either way, since closing the only document gives a new New0; the kept text
    // and flag show that the close did not happen.
    QCOMPARE(f.window()->DocumentCount(), 1);
    QCOMPARE(f.window()->DocumentName(0), AnsiString("New0"));
    QCOMPARE(f.memo()->Text(), QStringLiteral("draft"));
    QVERIFY(f.window()->DocumentModified(0));
    QCOMPARE(marker(f), QStringLiteral("@"));
}

// The keys typed after the question go to the document shown next.
void TestFileCommands::textKeepsFocusAfterCloseQuestion()
{
    TestEnvironment env;
    WindowFixture f;
    // Two untitled documents with New1 shown; the window is shown and activated so the typed keys
    // reach its focus widget.
    f.trigger("New1");
    f.showAndActivate();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("gone"));
    ModalSequence modals({pressButton(smbNo)});
    f.trigger("Close1");
    QCOMPARE(modals.answered(), 1);
    // The window takes the focus back to its focus widget when it is active again.
    QCOMPARE(f.window()->focusWidget(), static_cast<QWidget *>(f.memo()->Editor()));
    QCOMPARE(f.window()->DocumentName(0), AnsiString("New0"));
}

void TestFileCommands::closeYesWithFailedSave()
{
    TestEnvironment env;
    WindowFixture f;
    typeInto(f, QStringLiteral("lost?"));
    // Yes, then the save dialog targets /dev/full, whose write fails, then OK on the error: the
    // close stops and the document keeps its text and flag.
    ModalSequence modals({pressButton(smbYes), chooseFile(QStringLiteral("/dev/full")), pressButton(smbOK)});
    f.trigger("Close1");

    QCOMPARE(modals.answered(), 3);
    QCOMPARE(modals.texts.value(2), QStringLiteral("Stream write error."));
    QCOMPARE(f.window()->DocumentName(0), AnsiString("New0"));
    QCOMPARE(f.memo()->Text(), QStringLiteral("lost?"));
    QVERIFY(f.window()->DocumentModified(0));
}

void TestFileCommands::untitledNumberingAfterClose_data()
{
    QTest::addColumn<int>("closed");
    QTest::addColumn<QString>("next");
    // Documents New0 to New2 exist; in these rows, closing New2 gives its number again, while
    // closing New1 leaves New2, so the next one is New3.
    QTest::newRow("closing the last untitled gives its number again") << 2 << "New2";
    QTest::newRow("closing an earlier one continues after the last") << 1 << "New3";
}

void TestFileCommands::untitledNumberingAfterClose()
{
    QFETCH(int, closed);
    QFETCH(QString, next);
    TestEnvironment env;
    WindowFixture f;
    f.trigger("New1");
    f.trigger("New1");
    QCOMPARE(f.window()->DocumentName(2), AnsiString("New2"));
    f.tabs()->SetTabIndex(closed);
    f.trigger("Close1");
    f.trigger("New1");
    QCOMPARE(f.window()->DocumentName(f.window()->ActiveDocument()), ansi(next));
    // In both rows the new document lands at index 2, the third place among the three documents
    // present.
    QCOMPARE(f.tabs()->TabCaption(2), next);
}

void TestFileCommands::limitStopsNewOpenPaste_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << "New1";
    QTest::newRow("Open shows no dialog") << "Open1";
    QTest::newRow("Paste as New") << "PasteasNew1";
}

void TestFileCommands::limitStopsNewOpenPaste()
{
    QFETCH(QString, command);
    TestEnvironment env;
    WindowFixture f;
    // The fixture starts with one document, so kDocumentLimit - 1 New commands reach the limit
    // exactly.
    for (int i = 1; i < kDocumentLimit; ++i)
        f.trigger("New1");
    QCOMPARE(f.window()->DocumentCount(), kDocumentLimit);
    // Showing document 10, an empty untitled one, lets the checks see that nothing switched away
    // from it; this needs a limit above 10.
    f.tabs()->SetTabIndex(10);
    // The clipboard holds text so that Paste as New would have something to paste if it ran.
    QApplication::clipboard()->setText(QStringLiteral("clip"));

    // At the limit, none of the three commands may show a dialog or add a document.
    ModalSequence modals({});
    f.trigger(command.toLatin1().constData());
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(f.window()->DocumentCount(), kDocumentLimit);
    QCOMPARE(f.window()->ActiveDocument(), 10);
    QCOMPARE(f.memo()->Text(), QString());
    QCOMPARE(marker(f), QString());
}

void TestFileCommands::newKeepsModifiedDocument()
{
    TestEnvironment env;
    WindowFixture f;
    typeInto(f, QStringLiteral("typed"));
    ModalSequence modals({});
    f.trigger("New1");
    QCOMPARE(modals.unexpected(), 0);
    // New keeps the modified document as it is, without asking, and shows a new empty New1 with
    // the position at 1:1.
    QCOMPARE(f.window()->DocumentName(1), AnsiString("New1"));
    QCOMPARE(f.memo()->Text(), QString());
    QCOMPARE(marker(f), QString());
    QCOMPARE(f.action("menuCol")->text(), QStringLiteral("1:1"));
    f.trigger("Back1");
    QCOMPARE(f.memo()->Text(), QStringLiteral("typed"));
    // The marker follows the shown document: back on the typed one, it shows "@" again.
    QCOMPARE(marker(f), QStringLiteral("@"));
}

void TestFileCommands::pasteAsNew_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("text") << "pasted\ntext";
    QTest::newRow("empty clipboard") << QString();
}

void TestFileCommands::pasteAsNew()
{
    QFETCH(QString, clipboard);
    TestEnvironment env;
    WindowFixture f;
    f.memo()->SetText(QStringLiteral("first\nsecond"));
    // The caret in the first document is moved away from the start, so the 1:1 check below shows
    // that the new document has its own position.
    f.memo()->SetSelStart(8);
    // The empty row clears the clipboard; Paste as New must still create a document, with empty
    // text.
    if (clipboard.isEmpty())
        QApplication::clipboard()->clear();
    else
        QApplication::clipboard()->setText(clipboard);

    f.trigger("PasteasNew1");
    QCOMPARE(f.window()->DocumentCount(), 2);
    QCOMPARE(f.window()->DocumentName(1), AnsiString("New1"));
    QCOMPARE(f.memo()->Text(), clipboard);
    // The pasted document counts as modified, unlike a loaded file, while the first document keeps
    // its clear flag.
    QVERIFY(f.window()->DocumentModified(1));
    QCOMPARE(marker(f), QStringLiteral("@"));
    QCOMPARE(f.action("menuCol")->text(), QStringLiteral("1:1"));
    QVERIFY(!f.window()->DocumentModified(0));
}

void TestFileCommands::selectAllMarksNothing()
{
    TestEnvironment env;
    WindowFixture f;
    f.memo()->SetText(QStringLiteral("one\ntwo"));
    f.trigger("SelectAll1");
    QCOMPARE(f.memo()->SelStart(), 0);
    // Select All covers all 7 characters of "one\ntwo", with the LF counted once, and changes
    // nothing.
    QCOMPARE(f.memo()->SelLength(), 7);
    QVERIFY(!f.window()->DocumentModified(0));
    QCOMPARE(marker(f), QString());
}

// QTEST_MAIN generates main(), which creates the application object the widgets need and runs
// every test slot.
QTEST_MAIN(TestFileCommands)
#include "test_filecommands.moc"
