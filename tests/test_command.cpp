// The "&Command" action: which command runs for a document's text and name, and
// that the name reaches it as one word whatever it holds.

#include "testsupport.h"

#include "commandline.h"
#include "convert.h"
#include "memo.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>

namespace {
// Writes each argument it gets, NUL-terminated, to "args"; appends, so that a
// command run twice shows.
const QByteArray kCaptureScript = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> args\n";

// Writes the capture script into the test's environment and adds the owner's execute bit, without
// which the command "./capture" could not run.
QString writeScript(const TestEnvironment &env)
{
    const QString path = env.writeFile(QStringLiteral("capture"), kCaptureScript);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// Turns the NUL-terminated arguments the script appended back into a list, and gives an empty list
// when nothing was written. The final NUL is chopped first, so the split yields no empty element
// at the end. For example, "a\0b\0" becomes "a\0b" and then {"a", "b"}. Two runs show up as one
// longer list.
QByteArrayList capturedArguments(const TestEnvironment &env)
{
    QByteArray bytes = env.readFile(env.work() + QStringLiteral("/args"));
    if (bytes.isEmpty())
        return {};
    bytes.chop(1);
    return bytes.split('\0');
}

// The exact text of the box shown when the document gives no command; the tests compare the box's
// text against it whole.
const QString kNotFound = QStringLiteral("exec=COMMAND;\nnot found ");
} // namespace

class TestCommand : public QObject {
    Q_OBJECT

private slots:
    void commandRunsForTheDocument_data();
    void commandRunsForTheDocument();
    void commandTextInTheLocalesCharacterSet();
    void commandThatDoesNotConvertRunsNothing_data();
    void commandThatDoesNotConvertRunsNothing();
    void nameReachesTheShellAsItsBytes_data();
    void nameReachesTheShellAsItsBytes();
    void keptBytesReachTheShellAsTheFilesBytes_data();
    void keptBytesReachTheShellAsTheFilesBytes();
    void messageBoxOffersOkAlone();
    void documentIsNotSavedFirst();
    void expandCommand_data();
    void expandCommand();
};

// Each row gives the document's text and name and what must follow. Any command that runs is the
// capture script, so the arguments show how the name was split and quoted. If the shell read a
// name as code, the rows that hold shell syntax would create "marker".
void TestCommand::commandRunsForTheDocument_data()
{
    QTest::addColumn<QString>("text");
    // The document's name; the empty name leaves the document untitled.
    QTest::addColumn<QByteArray>("name");
    // The arguments the capture script received, or nothing when the message shows.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("message");

    const QString capture = QStringLiteral("exec=./capture %file%");
    // Rows where the whole name, byte for byte, must arrive as the script's single argument.
    const auto runs = [&](const char *tag, const QByteArray &name) {
        QTest::newRow(tag) << capture << name << QByteArrayList{name} << false;
    };
    runs("plain name", "/docs/plain.txt");
    runs("blanks", "/docs/a b  c.txt");
    runs("apostrophes", "/docs/it's 'quoted'");
    runs("command substitution", "/docs/$(touch marker)");
    runs("backquotes", "/docs/`touch marker`");
    runs("apostrophe then substitution", "/docs/'$(touch marker)'");
    runs("semicolon", "/docs/a;touch marker");
    runs("ampersand", "/docs/a&touch marker&");
    runs("pipe", "/docs/a|touch marker");
    runs("line break", "/docs/a\ntouch marker");
    runs("redirection", "/docs/a>marker");
    runs("placeholder in the name", "/docs/%file%.txt");
    runs("non-ASCII bytes", "/docs/\xe6\x97\xa5\xc3\xa9.txt");
    runs("backslashes", "/docs/a\\'b\\");

    // A document with no name passes its table name, New0, as the argument.
    QTest::newRow("untitled document") << capture << QByteArray() << QByteArrayList{"New0"} << false;
    // Each %file% becomes the quoted name, and adjacent placeholders join into one word. With the
    // name /d/x y, the script gets "/d/x y" and then "/d/x y/d/x y".
    QTest::newRow("three placeholders")
        << QStringLiteral("exec=./capture %file% %file%%file%") << QByteArray("/d/x y")
        << QByteArrayList{"/d/x y", "/d/x y/d/x y"} << false;
    // The command starts after "exec=" and ends at the first semicolon, so neither the "# " before
    // it nor "touch marker" after it runs.
    QTest::newRow("text before exec and after the semicolon")
        << QStringLiteral("# exec=./capture one;touch marker") << QByteArray("/d/n") << QByteArrayList{"one"}
        << false;
    // Only the first "exec=" on the line starts the command; a later one is ordinary text that
    // reaches the script as an argument.
    QTest::newRow("exec twice on the line")
        << QStringLiteral("exec=./capture exec=two") << QByteArray("/d/n") << QByteArrayList{"exec=two"} << false;
    // The blanks inside the command reach the shell, which splits on them, so the script sees only
    // "a".
    QTest::newRow("blanks around the command stay")
        << QStringLiteral("exec=  ./capture  a  ;") << QByteArray("/d/n") << QByteArrayList{"a"} << false;
    // Only the first line holding exec= is used; the later line never runs.
    QTest::newRow("first of two exec lines")
        << QStringLiteral("intro\nexec=./capture first\nexec=./capture second") << QByteArray("/d/n")
        << QByteArrayList{"first"} << false;
    // The match on exec= is case-sensitive, so the upper-case line is passed over and the next
    // line runs.
    QTest::newRow("exec in capitals is no exec line")
        << QStringLiteral("EXEC=./capture upper\nexec=./capture lower") << QByteArray("/d/n")
        << QByteArrayList{"lower"} << false;
    // Only the lower-case %file% is replaced; %FILE% reaches the script as written.
    QTest::newRow("placeholder in capitals reaches the shell")
        << QStringLiteral("exec=./capture %FILE%") << QByteArray("/d/n") << QByteArrayList{"%FILE%"} << false;
    // The wide characters of the command reach the script as the bytes this row lists.
    QTest::newRow("non-ASCII command text")
        << QStringLiteral("exec=./capture \u65e5\u672c") << QByteArray("/d/n")
        << QByteArrayList{"\xe6\x97\xa5\xe6\x9c\xac"} << false;

    // A command of blanks alone still counts as found: the shell runs nothing, and no box appears.
    QTest::newRow("blanks only run and show nothing")
        << QStringLiteral("exec=   ") << QByteArray("/d/n") << QByteArrayList{} << false;

    // Rows where no command is found: the box appears and the script gets nothing.
    const auto message = [](const char *tag, const QString &text) {
        QTest::newRow(tag) << text << QByteArray("/d/n") << QByteArrayList{} << true;
    };
    message("empty document", QString());
    message("no exec line", QStringLiteral("just text\nmore"));
    message("only capitals", QStringLiteral("EXEC=./capture x"));
    // An exec= with nothing after it on its line counts as no command.
    message("exec at the end of the line", QStringLiteral("run exec=\n"));
    message("exec followed by a semicolon", QStringLiteral("exec=;./capture x"));
    // An empty first exec line already gives the box; the second line is not tried.
    message("first exec line empty", QStringLiteral("exec=\nexec=./capture second"));
}

void TestCommand::commandRunsForTheDocument()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, name);
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, message);

    TestEnvironment env;
    writeScript(env);
    std::vector<AnsiString> commandLine;
    // With no name the command line is empty, and the document starts untitled as New0.
    if (!name.isEmpty())
        commandLine.push_back(name.toStdString());
    WindowFixture fixture(commandLine);
    fixture.memo()->SetText(text);

    // Set up before the trigger, so a box shown during it is answered with OK instead of blocking;
    // answered() then tells whether a box showed.
    ModalAnswer answer(pressButton(smbOK));
    fixture.trigger("Command1");

    QCOMPARE(answer.answered(), message);
    if (message) {
        QCOMPARE(answer.title(), QStringLiteral("Command"));
        QCOMPARE(answer.text(), kNotFound);
    }
    QCOMPARE(capturedArguments(env), arguments);
    // If a row's name ran as shell code, it would create "marker" in the work directory.
    QVERIFY2(!QFile::exists(env.work() + QStringLiteral("/marker")), "the name changed what ran");
    // The command leaves the document as it was: the same text, a single document, and no modified
    // mark.
    QCOMPARE(fixture.memo()->Text(), text);
    QCOMPARE(fixture.window()->DocumentCount(), 1);
    QVERIFY(!fixture.window()->DocumentModified(0));
}

void TestCommand::commandTextInTheLocalesCharacterSet()
{
    // LC_ALL is saved so that it can be put back, and the locale reloaded, before the test ends.
    const QByteArray oldLocale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "ja_JP.eucjp");
    {
        TestEnvironment env;
        // QSKIP leaves the function at once, so the old locale is restored and reloaded here,
        // since the lines at the end would not run.
        if (LocaleCodeset() != "EUC-JP") {
            qputenv("LC_ALL", oldLocale);
            InitLocale();
            QSKIP("the ja_JP.eucjp locale is not installed");
        }
        writeScript(env);
        // The name as the table holds it, in EUC-JP; the text typed as wide text.
        const QByteArray name = "/docs/\xc6\xfc\xcb\xdc 'x'";
        WindowFixture fixture({name.toStdString()});
        // Text before exec= is ignored, and the command ends with the line. The last character
        // therefore becomes the second argument, in the locale's bytes, while the name, with its
        // blank and apostrophes, stays whole as the first.
        fixture.memo()->SetText(QStringLiteral("\u65e5exec=./capture %file% \u672c"));
        fixture.trigger("Command1");
        // The list is in parentheses because the commas inside the braces would otherwise split
        // the macro's arguments.
        QCOMPARE(capturedArguments(env), (QByteArrayList{name, "\xcb\xdc"}));
    }
    // Runs after the block has destroyed the fixture and environment made under EUC-JP.
    qputenv("LC_ALL", oldLocale);
    InitLocale();
}

// Rows of locale, text and name. "refused" is empty when the command must run and make "marker";
// otherwise it is the box's reason, with %1 standing for the locale's codeset.
void TestCommand::commandThatDoesNotConvertRunsNothing_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("name");
    // Empty when the command runs; else what the box gives as the reason.
    QTest::addColumn<QString>("refused");
    const QString command = QStringLiteral("The command holds a character that the locale's character set (%1) "
                                           "cannot hold; nothing was run.");
    const QString nul = QStringLiteral("The command holds a NUL character, which the shell cannot be given; nothing "
                                       "was run.");
    // The command is touch marker, so whether the marker exists shows whether anything ran.
    const QString touch = QStringLiteral("exec=touch marker ");
    const QByteArray plain = "/d/n";

    // In C a character beyond ASCII would reach the shell as "?", a wildcard.
    QTest::newRow("C, euro sign") << QByteArray("C") << touch + QStringLiteral("\u20ac.txt") << plain << command;
    QTest::newRow("C, Japanese") << QByteArray("C") << touch + QStringLiteral("\u65e5") << plain << command;
    // Only the command itself, between exec= and its end, is checked; characters before it, after
    // the semicolon or on later lines do not stop the run.
    QTest::newRow("C, before exec= it does not matter")
        << QByteArray("C") << QStringLiteral("# \u20ac ") + touch << plain << QString();
    QTest::newRow("C, after the semicolon it does not matter")
        << QByteArray("C") << touch + QStringLiteral(";\u20ac") << plain << QString();
    QTest::newRow("C, on a later line it does not matter")
        << QByteArray("C") << touch + QStringLiteral("\n\u20ac") << plain << QString();
    QTest::newRow("EUC-JP, euro sign") << QByteArray("ja_JP.eucjp") << touch + QStringLiteral("\u20ac") << plain
                                       << command;
    QTest::newRow("EUC-JP, Japanese runs") << QByteArray("ja_JP.eucjp") << touch + QStringLiteral("#\u65e5\u672c")
                                           << plain << QString();
    // A byte of the file that the locale does not decode is the file's own byte.
    QTest::newRow("UTF-8, a kept byte runs")
        << QByteArray("C.UTF-8") << touch + QString(QChar(0xDCE9)) << plain << QString();
    // The kept byte alone would pass, but in C the euro sign beside it still refuses the whole
    // command.
    QTest::newRow("C, a kept byte beside a euro sign")
        << QByteArray("C") << touch + QString(QChar(0xDCE9)) + QStringLiteral("\u20ac") << plain << command;
    // Whatever the name holds, it goes in as its bytes.
    QTest::newRow("C, name beyond ASCII") << QByteArray("C") << touch + QStringLiteral("# %file%")
                                          << QByteArray("/d/\xe9.txt") << QString();

    // A NUL is refused with its own reason, even in a UTF-8 locale.
    QTest::newRow("NUL in the command") << QByteArray("C.UTF-8") << touch + QString(QChar(0)) + QStringLiteral("x")
                                        << plain << nul;
}

// Nothing runs: the marker the command would make stays absent.
void TestCommand::commandThatDoesNotConvertRunsNothing()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, text);
    QFETCH(QByteArray, name);
    QFETCH(QString, refused);
    // Rows whose locale the system lacks are skipped.
    ScopedLocale scoped(locale);
    if (!scoped.available())
        QSKIP("locale not installed");
    TestEnvironment env;
    // No capture script is written: the command is touch, and the marker alone shows whether it
    // ran.
    WindowFixture fixture({name.toStdString()});
    fixture.memo()->SetText(text);

    ModalAnswer answer(pressButton(smbOK));
    fixture.trigger("Command1");

    // An empty reason means the command must run, so the marker exists and no box shows; a reason
    // means the box shows and no marker exists.
    const bool runs = refused.isEmpty();
    QCOMPARE(QFile::exists(env.work() + QStringLiteral("/marker")), runs);
    QCOMPARE(answer.answered(), !runs);
    if (!runs) {
        QCOMPARE(answer.title(), QStringLiteral("Command"));
        // The %1 in the reason is filled with the locale's codeset, converted to wide text, to
        // match what the box shows.
        QCOMPARE(answer.text(), refused.contains(QLatin1String("%1")) ? refused.arg(AnsiToWide(LocaleCodeset())) : refused);
    }
}

// Names that the locale cannot decode, or decodes as other characters, must still reach the shell
// as their own bytes.
void TestCommand::nameReachesTheShellAsItsBytes_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("C, UTF-8 name") << QByteArray("C") << QByteArray("/d/caf\xc3\xa9.txt");
    QTest::newRow("C, Latin-1 name") << QByteArray("C") << QByteArray("/d/\xe9 'x'.txt");
    QTest::newRow("EUC-JP, UTF-8 name") << QByteArray("ja_JP.eucjp") << QByteArray("/d/\xe2\x82\xac");
    QTest::newRow("EUC-JP, EUC-JP name") << QByteArray("ja_JP.eucjp") << QByteArray("/d/\xc6\xfc");
    QTest::newRow("UTF-8, bytes that begin no character")
        << QByteArray("C.UTF-8") << QByteArray("/d/\xff\x80.txt");
}

void TestCommand::nameReachesTheShellAsItsBytes()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, name);
    ScopedLocale scoped(locale);
    if (!scoped.available())
        QSKIP("locale not installed");
    TestEnvironment env;
    writeScript(env);
    WindowFixture fixture({name.toStdString()});
    // Two placeholders, so each copy of the name is checked as a separate argument.
    fixture.memo()->SetText(QStringLiteral("exec=./capture %file% %file%"));

    ModalAnswer answer(pressButton(smbOK));
    fixture.trigger("Command1");

    // A box here would mean the name was refused; its text is printed with the failure.
    QVERIFY2(!answer.answered(), qPrintable(answer.text()));
    QCOMPARE(capturedArguments(env), (QByteArrayList{name, name}));
}

void TestCommand::keptBytesReachTheShellAsTheFilesBytes_data()
{
    QTest::addColumn<QByteArray>("locale");
    // The document file's bytes, and the one argument its command gives.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("argument");
    QTest::newRow("C, UTF-8 bytes") << QByteArray("C") << QByteArray("exec=./capture caf\xc3\xa9-copy.txt\n")
                                    << QByteArray("caf\xc3\xa9-copy.txt");
    // Bytes before exec= and after the semicolon are dropped. The undecodable bytes between them,
    // including a cut sequence, reach the script unchanged.
    QTest::newRow("UTF-8, a lone byte before the semicolon")
        << QByteArray("C.UTF-8") << QByteArray("# \xff exec=./capture \xe9x\xe2\x82;\xe9") << QByteArray("\xe9x\xe2\x82");
    QTest::newRow("EUC-JP, UTF-8 bytes beside EUC-JP")
        << QByteArray("ja_JP.eucjp") << QByteArray("exec=./capture \xc6\xfc\xe2\x82\xac\xcb\xdc\n")
        << QByteArray("\xc6\xfc\xe2\x82\xac\xcb\xdc");
}

// The bytes of the file that the locale does not decode are the bytes the file
// holds, so they run as they are.
void TestCommand::keptBytesReachTheShellAsTheFilesBytes()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, argument);
    ScopedLocale scoped(locale);
    if (!scoped.available())
        QSKIP("locale not installed");
    TestEnvironment env;
    writeScript(env);
    // The document is read from a real file, so its undecoded bytes come from disk; its path is
    // passed on the command line in the locale's bytes.
    const QString path = env.writeFile(QStringLiteral("doc.txt"), file);
    WindowFixture fixture({WideToAnsi(path)});

    ModalAnswer answer(pressButton(smbOK));
    fixture.trigger("Command1");

    QVERIFY2(!answer.answered(), qPrintable(answer.text()));
    QCOMPARE(capturedArguments(env), QByteArrayList{argument});
}

// An empty, untitled document gives no command, so the box appears. Its buttons are collected, and
// the box is closed with Escape rather than by pressing one of them.
void TestCommand::messageBoxOffersOkAlone()
{
    TestEnvironment env;
    WindowFixture fixture;
    QStringList buttons;
    ModalAnswer answer([&](QWidget *box) {
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            buttons << button->text();
        pressKey(Qt::Key_Escape)(box);
    });
    fixture.trigger("Command1");
    QVERIFY(answer.answered());
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

void TestCommand::documentIsNotSavedFirst()
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), "as saved\n");
    WindowFixture fixture({WideToAnsi(path)});
    // Typed into the editor rather than set, so the document holds unsaved edits; the semicolon
    // ends the command before the file's own text.
    QTest::keyClicks(fixture.memo()->Editor(), QStringLiteral("exec=cp %file% seen;"));
    const QString edited = fixture.memo()->Text();

    fixture.trigger("Command1");

    // "seen" holds the file as it is on disk, so the command ran without the typed text being
    // saved first; the file, the text and the name stay unchanged.
    QCOMPARE(env.readFile(env.work() + QStringLiteral("/seen")), QByteArray("as saved\n"));
    QCOMPARE(env.readFile(path), QByteArray("as saved\n"));
    QCOMPARE(fixture.memo()->Text(), edited);
    QCOMPARE(fixture.window()->DocumentName(0), WideToAnsi(path));
}

// Rows for ExpandCommand alone. Each %file% becomes the name in single quotes, and an apostrophe
// in the name becomes '\'', which closes the quote, escapes the apostrophe and reopens the quote.
void TestCommand::expandCommand_data()
{
    QTest::addColumn<QByteArray>("commandText");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("command");

    QTest::newRow("no placeholder") << QByteArray("ls -l") << QByteArray("/a") << QByteArray("ls -l");
    QTest::newRow("apostrophe") << QByteArray("cat %file%") << QByteArray("it's") << QByteArray("cat 'it'\\''s'");
    // The name is inserted once and not searched again, so a %file% inside it stays as it is.
    QTest::newRow("placeholder name is not searched again")
        << QByteArray("%file%-%file%") << QByteArray("%file%") << QByteArray("'%file%'-'%file%'");
    // Only the exact %file% matches; "%fil%file" holds no full placeholder and stays unchanged.
    QTest::newRow("broken placeholder") << QByteArray("%fil%file") << QByteArray("x") << QByteArray("%fil%file");
    // An empty name still becomes a word of its own, the pair of empty quotes.
    QTest::newRow("empty name") << QByteArray("rm %file%") << QByteArray() << QByteArray("rm ''");
}

void TestCommand::expandCommand()
{
    QFETCH(QByteArray, commandText);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, command);
    QCOMPARE(QByteArray::fromStdString(ExpandCommand(commandText.toStdString(), name.toStdString())), command);
}

QTEST_MAIN(TestCommand)
#include "test_command.moc"
