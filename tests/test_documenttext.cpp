// A document's bytes and characters through the text area and back to its file:
// bytes that the locale does not decode are kept, text that enters by paste,
// drop, input method, typing or code is written as it entered, and nothing that
// enters can pass for a kept byte or for a line break.

#include "testsupport.h"

#include "convert.h"
#include "memo.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace {
const QByteArray kEucJp("ja_JP.eucJP");
const QByteArray kAscii("C");

// Every byte value once, in order; no CR stands before a LF.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// The noncharacters U+FDD0 to U+FDEF, U+FFFE and U+FFFF.
QString noncharacters()
{
    QString text;
    for (char16_t u = 0xFDD0; u <= 0xFDEF; ++u)
        text += QChar(u);
    text += QChar(0xFFFE);
    text += QChar(0xFFFF);
    return text;
}

// The locale for the test's scope; false (and the test skipped) when it is missing.
bool useLocale(ScopedLocale &scope, const QByteArray &locale)
{
    if (locale == kEucJp)
        return LocaleCodeset() == "EUC-JP";
    return scope.available();
}

QString fromUnits(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(units.begin()), static_cast<qsizetype>(units.size()));
}

enum class Way { Paste, Drop, InputMethod, Typing, Code };

// A drag from another program that drops at the caret.
void sendDrop(QPlainTextEdit *editor, const QMimeData &data)
{
    const QPoint at = editor->cursorRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &drop);
}

// The text enters the page at the caret the way a user or the program brings it.
void enter(WindowFixture &f, Way way, const QString &text)
{
    QPlainTextEdit *editor = f.memo()->Editor();
    switch (way) {
    case Way::Paste:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        sendDrop(editor, data);
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(editor, &event);
        break;
    }
    case Way::Typing:
        // One stroke for each character, a surrogate pair being one; a text that
        // begins with U+0001 is the rest as the text of one stroke.
        if (text.startsWith(QChar(1))) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text.mid(1));
            QApplication::sendEvent(editor, &press);
            break;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype n = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                n = 2;
            const QString stroke = text.mid(i, n);
            const int key = stroke[0].isLetterOrNumber() ? stroke[0].toUpper().unicode() : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, stroke);
            QApplication::sendEvent(editor, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, stroke);
            QApplication::sendEvent(editor, &release);
            i += n - 1;
        }
        break;
    case Way::Code:
        f.memo()->SetSelText(text);
        f.memo()->SetSelStart(f.memo()->SelStart() + f.memo()->SelLength());
        break;
    }
}
} // namespace

Q_DECLARE_METATYPE(Way)

class TestDocumentText : public QObject {
    Q_OBJECT

private slots:
    void bytesRoundTrip_data();
    void bytesRoundTrip();
    void deletedKeptByteIsGone();
    void textNextToKeptByteIsConverted_data();
    void textNextToKeptByteIsConverted();
    void enteredTextIsWrittenAsItEntered_data();
    void enteredTextIsWrittenAsItEntered();
    void fileOfEveryBreakCandidate();
    void setTextKeepsOnlyKeptBytes();
    void copiedTextLeavesWithItsCharacters();
    void returnKeysBreakTheLine_data();
    void returnKeysBreakTheLine();
    void droppedKeptBytes();
    void keptBytesThroughTheEditorsClipboard_data();
    void keptBytesThroughTheEditorsClipboard();
    void otherProgramsGetReplacementMarks();
    void lineSeparatorStaysInsideItsLine_data();
    void lineSeparatorStaysInsideItsLine();
};

void TestDocumentText::bytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QByteArray>("written");

    const QByteArray utf8; // the tests' own C.UTF-8
    auto same = [](const char *name, const QByteArray &locale, const QByteArray &bytes) {
        QTest::newRow(name) << locale << bytes << bytes;
    };
    same("lone continuation bytes", utf8, QByteArray("a\x80\xbf" "b\x80"));
    same("sequence cut short at the end", utf8, QByteArray("ab\xe6\x97"));
    same("four-byte sequence cut short at the end", utf8, QByteArray("a\xf0\x9f\x98"));
    same("overlong forms", utf8, QByteArray("\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf"));
    same("0xFF and 0xFE", utf8, QByteArray("\xff\xfe\xff"));
    // The second is the UTF-8 form of a kept byte's own code.
    same("encoded surrogates", utf8, QByteArray("\xed\xa0\x80\xed\xb2\x80"));
    same("beyond U+10FFFF", utf8, QByteArray("\xf4\x90\x80\x80\xf8\x88\x80\x80\x80"));
    same("Latin-1 text", utf8, QByteArray("Gr\xfc\xdf" "e, caf\xe9\n"));
    same("NUL", utf8, QByteArray("a\0\xff\0b", 5));
    // U+10000 and U+10100 end in the low surrogates U+DC00 and U+DD00.
    same("mixed with valid text", utf8,
         QByteArray("日本\xff語\n\xf0\x9f\x98\x80\x80 \xf0\x90\x80\x80\xdc\xf0\x90\x84\x80\xe6\x97"));
    same("every byte value", utf8, everyByte());
    QTest::newRow("CR LF beside kept bytes") << utf8 << QByteArray("\xff\r\n\r\xfe\r") << QByteArray("\xff\n\r\xfe\r");

    same("C: bytes above 0x7F", kAscii, QByteArray("caf\xc3\xa9 \xff\x80\n"));
    same("C: every byte value", kAscii, everyByte());
    QTest::newRow("C: CR LF") << kAscii << QByteArray("\xe9\r\n") << QByteArray("\xe9\n");

    same("EUC-JP: invalid byte after a character", kEucJp, QByteArray("\xc6\xfc\xff" "a"));
    same("EUC-JP: lead byte before ASCII", kEucJp, QByteArray("\xc6" "a\xb8\xec"));
    same("EUC-JP: lead byte at the end", kEucJp, QByteArray("\xb8\xec\xc6"));
    same("EUC-JP: single shift without its byte", kEucJp, QByteArray("\x8e" "a\x8f"));
    same("EUC-JP: 0x80 and 0xFF", kEucJp, QByteArray("\x80\xff\n"));
    same("EUC-JP: NUL and text", kEucJp, QByteArray("\xc6\xfc\0\xff\xcb\xdc", 6));
    QTest::newRow("EUC-JP: CR LF") << kEucJp << QByteArray("\xff\r\n\xc6\xfc\r\n") << QByteArray("\xff\n\xc6\xfc\n");
}

// Opened from the command line and saved by F2: byte for byte, but CR LF.
void TestDocumentText::bytesRoundTrip()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, onDisk);
    QFETCH(QByteArray, written);

    ScopedLocale scope(locale);
    if (!useLocale(scope, locale))
        QSKIP("the locale is not installed");
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), onDisk);
    WindowFixture f({"doc.txt"});
    QVERIFY(!f.window()->DocumentModified(0));

    f.trigger("Save1");
    QCOMPARE(env.readFile(path), written);
}

// Delete takes a kept byte out like any character.
void TestDocumentText::deletedKeptByteIsGone()
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), QByteArray("a\xff\xfe" "b"));
    WindowFixture f({"doc.txt"});
    f.showAndActivate();
    QCOMPARE(f.memo()->Text(), fromUnits({u'a', 0xDCFF, 0xDCFE, u'b'}));
    f.memo()->SetSelStart(1);
    QTest::keyClick(f.memo()->Editor(), Qt::Key_Delete);
    QTest::keyClick(f.memo()->Editor(), Qt::Key_End);
    QTest::keyClick(f.memo()->Editor(), Qt::Key_Backspace);
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), QByteArray("a\xfe"));
}

void TestDocumentText::textNextToKeptByteIsConverted_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("UTF-8") << QByteArray() << QString::fromUtf8("é€") << QByteArray("\xff\xc3\xa9\xe2\x82\xac\xfe");
    QTest::newRow("C") << kAscii << QString::fromUtf8("aé") << QByteArray("\xff" "a?\xfe");
    QTest::newRow("EUC-JP") << kEucJp << QString::fromUtf8("日€") << QByteArray("\xff\xc6\xfc?\xfe");
    // A kept byte's own code from the clipboard is no kept byte.
    QTest::newRow("UTF-8, a lone surrogate") << QByteArray() << fromUnits({0xDCE9, u'x'}) << QByteArray("\xff?x\xfe");
    QTest::newRow("C, a lone surrogate") << kAscii << fromUnits({0xDCE9}) << QByteArray("\xff?\xfe");
    QTest::newRow("EUC-JP, a lone surrogate") << kEucJp << fromUnits({0xDCC6, 0xDCFC}) << QByteArray("\xff??\xfe");
}

// Pasted between two kept bytes, the text is converted as the locale converts it.
void TestDocumentText::textNextToKeptByteIsConverted()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, pasted);
    QFETCH(QByteArray, written);

    ScopedLocale scope(locale);
    if (!useLocale(scope, locale))
        QSKIP("the locale is not installed");
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), QByteArray("\xff\xfe"));
    WindowFixture f({"doc.txt"});
    f.showAndActivate();
    f.memo()->SetSelStart(1);
    enter(f, Way::Paste, pasted);
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), written);
}

void TestDocumentText::enteredTextIsWrittenAsItEntered_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    const struct {
        const char *name;
        QString text;
        QByteArray written;
    } texts[] = {
        {"noncharacters", noncharacters(), noncharacters().toUtf8()},
        {"CR, CR LF and U+2029", QString::fromUtf8("a\rb\r\nc\u2029d"), QByteArray("a\rb\r\nc\xe2\x80\xa9" "d")},
        {"noncharacters beside CR", fromUnits({0xFDD2, u'\r', 0xFDD5, 0xFDD1}),
         QByteArray("\xef\xb7\x92\r\xef\xb7\x95\xef\xb7\x91")},
        // Pairs whose low halves share their codes with the stand-ins.
        {"surrogate pairs", QString::fromUtf8("\U00010080\U00010100\U0001F600"),
         QByteArray("\xf0\x90\x82\x80\xf0\x90\x84\x80\xf0\x9f\x98\x80")},
        {"lone surrogates", fromUnits({0xDCFF, u'x', 0xD800, u'y', 0xDD00}), QByteArray("?x?y?")},
    };
    const struct {
        const char *name;
        Way way;
    } ways[] = {{"paste", Way::Paste}, {"drop", Way::Drop}, {"input method", Way::InputMethod}, {"code", Way::Code}};
    for (const auto &w : ways)
        for (const auto &t : texts)
            QTest::addRow("%s: %s", w.name, t.name) << w.way << t.text << t.written;

    // Keys type what Qt's editor types: printable characters. A stroke's text
    // may hold more than one character (a compose sequence, say).
    QTest::newRow("typing: U+2029 and U+2028") << Way::Typing << QString::fromUtf8("a\u2029b\u2028")
                                               << QByteArray("a\xe2\x80\xa9" "b\xe2\x80\xa8");
    QTest::newRow("typing: surrogate pairs") << Way::Typing << QString::fromUtf8("\U00010080\U00010100")
                                             << QByteArray("\xf0\x90\x82\x80\xf0\x90\x84\x80");
    QTest::newRow("typing: one stroke with breaks and a lone half")
        << Way::Typing << fromUnits({u'\x01', u'a', 0x2029, u'\r', 0xFDD0, 0xDC80}) << QByteArray("a\xe2\x80\xa9\r\xef\xb7\x90?");
}

// Whatever enters the text area comes back out as it entered, after a text that
// the file gave.
void TestDocumentText::enteredTextIsWrittenAsItEntered()
{
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);

    TestEnvironment env;
    const QByteArray before = QByteArray("<") + noncharacters().toUtf8() + "\r\xe2\x80\xa9|";
    const QString path = env.writeFile(QStringLiteral("doc.txt"), before);
    WindowFixture f({"doc.txt"});
    f.showAndActivate();
    QTest::keyClick(f.memo()->Editor(), Qt::Key_End, Qt::ControlModifier);
    enter(f, way, text);
    f.trigger("Save1");
    const QByteArray saved = env.readFile(path);
    QVERIFY(saved.startsWith(before));
    QCOMPARE(saved.mid(before.size()), written);
}

// A file holding every character that Qt's document breaks lines at and every
// noncharacter, opened and saved unchanged; its text reads as it stands.
void TestDocumentText::fileOfEveryBreakCandidate()
{
    TestEnvironment env;
    const QString text = noncharacters() + QString::fromUtf8("\r\u2029\n\u2028") + noncharacters();
    const QString path = env.writeFile(QStringLiteral("doc.txt"), text.toUtf8());
    WindowFixture f({"doc.txt"});
    QCOMPARE(f.memo()->Text(), text);
    QCOMPARE(f.memo()->LineCount(), 2);
    QCOMPARE(f.memo()->Line(1), QString::fromUtf8("\u2028") + noncharacters());
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), text.toUtf8());
}

// A text given whole keeps the kept bytes that a file read gives, and no other
// lone surrogate half: those could pass for the text area's own stand-ins.
void TestDocumentText::setTextKeepsOnlyKeptBytes()
{
    TestEnvironment env;
    WindowFixture f;
    f.memo()->SetText(fromUnits({0xDC00, 0xDCFF, u'\r', 0xD800, u'a', 0xDD00, 0xDD01, 0xDFFF, 0xD83D, 0xDE00}));
    QCOMPARE(f.memo()->Text(), fromUnits({0xDC00, 0xDCFF, u'\r', u'?', u'a', u'?', u'?', u'?', 0xD83D, 0xDE00}));
}

// Copy gives other programs the characters themselves.
void TestDocumentText::copiedTextLeavesWithItsCharacters()
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("doc.txt"), QByteArray("a\rb\xe2\x80\xa9\xef\xb7\x90\n\xef\xb7\x91"));
    WindowFixture f({"doc.txt"});
    f.memo()->SelectAll();
    QCOMPARE(f.memo()->SelText(), QString::fromUtf8("a\rb\u2029\uFDD0\n\uFDD1"));
    f.memo()->CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("a\rb\u2029\uFDD0\n\uFDD1"));
}

// The page's own text copied out and dropped back from elsewhere brings no kept
// byte with it.
void TestDocumentText::droppedKeptBytes()
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), QByteArray("a\xff" "b\rc"));
    WindowFixture f({"doc.txt"});
    f.showAndActivate();
    f.memo()->SetSelStart(0);
    f.memo()->SetSelLength(4);
    f.memo()->CopyToClipboard();
    QMimeData data;
    data.setText(QApplication::clipboard()->text());
    f.memo()->SetSelStart(5);
    sendDrop(f.memo()->Editor(), data);
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), QByteArray("a\xff" "b\rca?b\r"));
}

void TestDocumentText::returnKeysBreakTheLine_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
}

// Every Return key types the line break that is saved as LF, not a character of
// its own.
void TestDocumentText::returnKeysBreakTheLine()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), QByteArray("ab"));
    WindowFixture f({"doc.txt"});
    f.showAndActivate();
    f.memo()->SetSelStart(1);
    QTest::keyClick(f.memo()->Editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), QByteArray("a\nb"));
}

void TestDocumentText::keptBytesThroughTheEditorsClipboard_data()
{
    QTest::addColumn<QKeyCombination>("take");
    QTest::addColumn<QKeyCombination>("put");
    QTest::addColumn<QByteArray>("written");

    const QKeyCombination ctrlC(Qt::ControlModifier, Qt::Key_C);
    const QKeyCombination ctrlX(Qt::ControlModifier, Qt::Key_X);
    const QKeyCombination ctrlInsert(Qt::ControlModifier, Qt::Key_Insert);
    const QKeyCombination shiftDelete(Qt::ShiftModifier, Qt::Key_Delete);
    const QKeyCombination ctrlV(Qt::ControlModifier, Qt::Key_V);
    const QKeyCombination shiftInsert(Qt::ShiftModifier, Qt::Key_Insert);
    const QByteArray copied("caf\xe9\nline2\ncaf\xe9");
    const QByteArray moved("\nline2\ncaf\xe9");
    QTest::newRow("Ctrl+C, Ctrl+V") << ctrlC << ctrlV << copied;
    QTest::newRow("Ctrl+X, Ctrl+V") << ctrlX << ctrlV << moved;
    QTest::newRow("Ctrl+Insert, Shift+Insert") << ctrlInsert << shiftInsert << copied;
    QTest::newRow("Shift+Delete, Ctrl+V") << shiftDelete << ctrlV << moved;
}

// A line copied or cut with the editor's own keys and pasted back keeps the
// bytes its file gave; so does Paste as New of it.
void TestDocumentText::keptBytesThroughTheEditorsClipboard()
{
    QFETCH(QKeyCombination, take);
    QFETCH(QKeyCombination, put);
    QFETCH(QByteArray, written);
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), QByteArray("caf\xe9\nline2\n"));
    WindowFixture f({"doc.txt"});
    f.showAndActivate();
    QPlainTextEdit *editor = f.memo()->Editor();
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(editor, take.key(), take.keyboardModifiers());
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, put.key(), put.keyboardModifiers());
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), written);

    f.trigger("PasteasNew1");
    QCOMPARE(f.window()->DocumentCount(), 2);
    QCOMPARE(f.memo()->Text(), fromUnits({u'c', u'a', u'f', 0xDCE9}));
}

// Another program asks for bytes: readable UTF-8, a kept byte as U+FFFD, the
// characters that the page holds stand-ins for as themselves.
void TestDocumentText::otherProgramsGetReplacementMarks()
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("doc.txt"), QByteArray("caf\xe9\r\xe2\x80\xa8\xf0\x9f\x93\xa9\xff"));
    WindowFixture f({"doc.txt"});
    f.memo()->SelectAll();
    f.memo()->CopyToClipboard();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->data(QStringLiteral("text/plain")),
             QByteArray("caf\xef\xbf\xbd\r\xe2\x80\xa8\xf0\x9f\x93\xa9\xef\xbf\xbd"));
    QCOMPARE(data->text(), QStringLiteral("caf") + QChar(0xDCE9) + QString::fromUtf8("\r\u2028\U0001F4E9")
                               + QChar(0xDCFF));
}

void TestDocumentText::lineSeparatorStaysInsideItsLine_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("UTF-8") << QByteArray() << QByteArray("first\na\xe2\x80\xa8" "b");
    QTest::newRow("C") << kAscii << QByteArray("first\na?b");
}

// A pasted U+2028 is a character of its line: End on that line goes past it, and
// it is written as itself where the locale holds it.
void TestDocumentText::lineSeparatorStaysInsideItsLine()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, written);
    ScopedLocale scope(locale);
    if (!useLocale(scope, locale))
        QSKIP("the locale is not installed");
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("doc.txt"), QByteArray("first\n"));
    WindowFixture f({"doc.txt"});
    f.showAndActivate();
    QPlainTextEdit *editor = f.memo()->Editor();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    enter(f, Way::Paste, QString::fromUtf8("a\u2028b"));
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_End);
    QCOMPARE(f.memo()->CaretPos(), QPoint(3, 1));
    QCOMPARE(f.memo()->LineCount(), 2);
    f.trigger("Save1");
    QCOMPARE(env.readFile(path), written);
}

QTEST_MAIN(TestDocumentText)
#include "test_documenttext.moc"
