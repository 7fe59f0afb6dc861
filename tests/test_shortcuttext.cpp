// A shortcut text is one line: line breaks that its edit holds are stored as the
// backslash-n escape, a NUL is left out, the settings file never gains or loses
// lines through a value, and typing turns each escape into a line break, from
// left to right.

#include "testsupport.h"

#include "convert.h"
#include "memo.h"
#include "settingsform.h"
#include "shortcuttext.h"
#include "stringlist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {
QString settingsPath(const TestEnvironment &env)
{
    return QDir(env.home()).filePath(QStringLiteral(".talvenor"));
}

// Which edit gets the pasted text, and the key that types what it stored.
struct EditCase {
    const char *edit;
    bool letter;
    const char *storedAs;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char *keyText;
};

const EditCase kEdits[] = {
    {"EdtCtrl1", false, "KeyAlt1", Qt::Key_1, Qt::AltModifier, "1"},
    {"EdtSCtrl1", false, "KeyShiftAlt1", Qt::Key_Exclam, Qt::ShiftModifier | Qt::AltModifier, "!"},
    {"EdtAltX", true, "keyAltA", Qt::Key_A, Qt::AltModifier, "a"},
    {"EdtShiftAltX", true, "keyShiftAltA", Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier, "A"},
};

// Ctrl+V over the edit's text; a null text pastes what the clipboard holds.
void pasteInto(QLineEdit *edit, const QString &text)
{
    if (!text.isNull())
        QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Opens the dialog, lets act work on the edit and leaves by "&OK", a letter's
// edit chosen as A first and stored by "&Assign".
void inDialog(const WindowFixture &f, const EditCase &c, const std::function<void(QLineEdit *)> &act)
{
    ModalAnswer answer([&c, &act](QWidget *dialog) {
        if (c.letter) {
            auto *list = dialog->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
            list->showPopup();
            list->view()->setCurrentIndex(list->model()->index(list->findText(QStringLiteral("A")), 0));
            QTest::keyClick(list->view(), Qt::Key_Return);
        }
        act(dialog->findChild<QLineEdit *>(QString::fromLatin1(c.edit)));
        if (c.letter) {
            ModalAnswer box(pressButton(smbOK));
            dialog->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
        }
        dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    f.trigger("Setting1");
    QVERIFY(answer.answered());
}

void pasteInDialog(const WindowFixture &f, const EditCase &c, const QString &text)
{
    inDialog(f, c, [&text](QLineEdit *edit) { pasteInto(edit, text); });
}

// The key of the edit, pressed in the text area.
void typeKey(const WindowFixture &f, const EditCase &c)
{
    QTest::sendKeyEvent(QTest::Press, f.memo()->Editor(), c.key, QString::fromLatin1(c.keyText), c.mods);
    QTest::sendKeyEvent(QTest::Release, f.memo()->Editor(), c.key, QString::fromLatin1(c.keyText), c.mods);
}

QByteArrayList fileLines(const TestEnvironment &env)
{
    QByteArray content = env.readFile(settingsPath(env));
    if (content.endsWith('\n'))
        content.chop(1);
    return content.split('\n');
}
} // namespace

class ShortcutTextTest : public QObject {
    Q_OBJECT

private slots:
    void pastedBreaksAreStoredAsTheEscape_data();
    void pastedBreaksAreStoredAsTheEscape();
    void pastedNulCostsNoSettingsLine_data();
    void pastedNulCostsNoSettingsLine();
    void copiedKeptByteIsStoredAndTypedAsItsByte_data();
    void copiedKeptByteIsStoredAndTypedAsItsByte();
    void settingsFileWriterKeepsEachLineOne_data();
    void settingsFileWriterKeepsEachLineOne();
    void typedEscapesFollowTheLeftToRightRule_data();
    void typedEscapesFollowTheLeftToRightRule();
};

void ShortcutTextTest::pastedBreaksAreStoredAsTheEscape_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    const struct {
        const char *name;
        const char *pasted;
        const char *stored;
        const char *typed;
    } breaks[] = {
        {"LF", "one\nColor=255", "one\\nColor=255", "one\nColor=255"},
        {"CR", "one\rColor=255", "one\\nColor=255", "one\nColor=255"},
        {"CR LF", "one\r\nColor=255", "one\\nColor=255", "one\nColor=255"},
        {"LF LF", "one\n\nColor=255", "one\\n\\nColor=255", "one\n\nColor=255"},
        {"LF CR", "one\n\rtwo", "one\\n\\ntwo", "one\n\ntwo"},
        {"trailing LF", "one\n", "one\\n", "one\n"},
        {"trailing CR LF", "one\r\n", "one\\n", "one\n"},
    };
    for (int e = 0; e < int(std::size(kEdits)); ++e)
        for (const auto &b : breaks)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kEdits[e].edit), QLatin1String(b.name))))
                << e << QString::fromLatin1(b.pasted) << QByteArray(b.stored) << QString::fromLatin1(b.typed);
}

// The file written at the close holds the text as one line, and at the next
// start its key types the breaks that were pasted; nothing else is read from it.
void ShortcutTextTest::pastedBreaksAreStoredAsTheEscape()
{
    QFETCH(int, edit);
    QFETCH(QString, pasted);
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    const EditCase &c = kEdits[edit];
    TestEnvironment env;
    {
        WindowFixture f;
        pasteInDialog(f, c, pasted);
        QCOMPARE(QByteArray::fromStdString(f.window()->Settings().GetValue(c.storedAs)), stored);
        f.trigger("Exit1");
        QVERIFY(Application->Terminated());
    }
    const QByteArrayList lines = fileLines(env);
    QVERIFY2(lines.contains(QByteArray(c.storedAs) + '=' + stored), env.readFile(settingsPath(env)).constData());
    QVERIFY(!lines.contains("Color=255"));
    QCOMPARE(lines.size(), 10);

    WindowFixture next;
    next.showAndActivate();
    QCOMPARE(next.memo()->Color(), 0);
    typeKey(next, c);
    QCOMPARE(next.memo()->Text(), typed);
}

void ShortcutTextTest::pastedNulCostsNoSettingsLine_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("stored");
    for (int e = 0; e < int(std::size(kEdits)); ++e) {
        const QString edit = QLatin1String(kEdits[e].edit);
        QTest::newRow(qPrintable(edit + QStringLiteral(", inside")))
            << e << QString::fromUtf16(u"a\0b", 3) << QByteArray("ab");
        QTest::newRow(qPrintable(edit + QStringLiteral(", beside a break")))
            << e << QString::fromUtf16(u"a\0\nb\0", 5) << QByteArray("a\\nb");
    }
}

// The NUL pasted is left out of what is stored, so the file gets no NUL and the
// lines sorted after the text are still read at the next start.
void ShortcutTextTest::pastedNulCostsNoSettingsLine()
{
    QFETCH(int, edit);
    QFETCH(QString, pasted);
    QFETCH(QByteArray, stored);
    const EditCase &c = kEdits[edit];
    TestEnvironment env;
    QFile file(settingsPath(env));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("KeyAlt9=nine\n");
    file.close();
    {
        WindowFixture f;
        pasteInDialog(f, c, pasted);
        const auto *shown = FrmTal2->findChild<QLineEdit *>(QString::fromLatin1(c.edit));
        QCOMPARE(shown->text(), pasted);
        QCOMPARE(QByteArray::fromStdString(f.window()->Settings().GetValue(c.storedAs)), stored);
        f.trigger("Exit1");
        QVERIFY(Application->Terminated());
    }
    const QByteArray written = env.readFile(settingsPath(env));
    QVERIFY2(!written.contains('\0'), written.constData());
    const QByteArrayList lines = fileLines(env);
    QVERIFY2(lines.contains(QByteArray(c.storedAs) + '=' + stored), written.constData());
    QVERIFY2(lines.contains("KeyAlt9=nine"), written.constData());

    WindowFixture next;
    QCOMPARE(QByteArray::fromStdString(next.window()->Settings().GetValue("KeyAlt9")), QByteArray("nine"));
}

void ShortcutTextTest::copiedKeptByteIsStoredAndTypedAsItsByte_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QByteArray>("locale");
    for (int e = 0; e < int(std::size(kEdits)); ++e)
        for (const char *locale : {"C", "C.UTF-8", "ja_JP.EUC-JP"})
            QTest::addRow("%s, %s", kEdits[e].edit, locale) << e << QByteArray(locale);
}

// A byte that the locale does not decode, copied from a document into an edit,
// is stored as that byte, read so at the next start, typed by its key as a kept
// byte and written back as the byte. The dialog shows it again as the same kept
// byte, and leaving it unchanged stores the byte again.
void ShortcutTextTest::copiedKeptByteIsStoredAndTypedAsItsByte()
{
    QFETCH(int, edit);
    QFETCH(QByteArray, locale);
    const EditCase &c = kEdits[edit];
    ScopedLocale scopedLocale(locale);
    if (!scopedLocale.available())
        QSKIP("locale not installed");
    TestEnvironment env;
    // E9 before LF: no character in any of the three sets.
    const QString path = env.writeFile(QStringLiteral("doc.txt"), QByteArray("p\xe9\n"));
    const QString kept(QChar(0xDCE9));
    {
        WindowFixture f({"doc.txt"});
        f.showAndActivate();
        QPlainTextEdit *editor = f.memo()->Editor();
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        pasteInDialog(f, c, QString());
        QCOMPARE(QByteArray::fromStdString(f.window()->Settings().GetValue(c.storedAs)), QByteArray("\xe9"));
        // Qt's test keys give Ctrl+C the text "c", which marks the document.
        ModalAnswer dropChanges(pressButton(smbNo));
        f.trigger("Exit1");
        QVERIFY(Application->Terminated());
    }
    QVERIFY(fileLines(env).contains(QByteArray(c.storedAs) + "=\xe9"));

    WindowFixture next({"doc.txt"});
    next.showAndActivate();
    QTest::keyClick(next.memo()->Editor(), Qt::Key_End, Qt::ControlModifier);
    typeKey(next, c);
    QCOMPARE(next.memo()->Text(), QStringLiteral("p") + kept + "\n" + kept);
    next.trigger("Save1");
    QCOMPARE(env.readFile(path), QByteArray("p\xe9\n\xe9"));

    QString shown;
    inDialog(next, c, [&shown](QLineEdit *e) { shown = e->text(); });
    QCOMPARE(shown, kept);
    QCOMPARE(QByteArray::fromStdString(next.window()->Settings().GetValue(c.storedAs)), QByteArray("\xe9"));
}

void ShortcutTextTest::settingsFileWriterKeepsEachLineOne_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("LF") << QByteArray("FName=a\nColor=255") << QByteArray("FName=a\\nColor=255");
    QTest::newRow("CR") << QByteArray("FName=a\rColor=255") << QByteArray("FName=a\\nColor=255");
    QTest::newRow("CR LF") << QByteArray("FName=a\r\nColor=255") << QByteArray("FName=a\\nColor=255");
    QTest::newRow("LF CR") << QByteArray("x=a\n\rb") << QByteArray("x=a\\n\\nb");
    QTest::newRow("trailing CR") << QByteArray("x=a\r") << QByteArray("x=a\\n");
    QTest::newRow("only breaks") << QByteArray("\r\n\n") << QByteArray("\\n\\n");
    QTest::newRow("none") << QByteArray("x=a\\nb") << QByteArray("x=a\\nb");
    // A NUL ends its line, as the reader takes it.
    QTest::newRow("NUL") << QByteArray("x=a\0b", 5) << QByteArray("x=a");
    QTest::newRow("NUL before a break") << QByteArray("x=a\0\nColor=255", 15) << QByteArray("x=a");
    QTest::newRow("break before a NUL") << QByteArray("x=a\nb\0c", 8) << QByteArray("x=a\\nb");
}

// Whoever put a break into the store, the file gets one line for each line.
void ShortcutTextTest::settingsFileWriterKeepsEachLineOne()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, written);
    TestEnvironment env;
    TStringList store;
    store.Add("a=1");
    store.Add(line.toStdString());
    store.Add("z=2");
    const AnsiString path = WideToAnsi(settingsPath(env));
    SaveSettingsFile(store, path);
    QCOMPARE(env.readFile(settingsPath(env)), "a=1\n" + written + "\nz=2\n");
    QCOMPARE(store[1], line.toStdString());
    TStringList again;
    LoadSettingsFile(again, path);
    QCOMPARE(again.Count(), 3);
}

void ShortcutTextTest::typedEscapesFollowTheLeftToRightRule_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("typed");
    const struct {
        const char *name;
        QByteArray stored;
        QByteArray typed;
    } rows[] = {
        {"one escape", "a\\nb", "a\nb"},
        {"escape alone", "\\n", "\n"},
        {"backslash before an escape", "\\\\n", "\\\n"},
        {"three backslashes and n", "\\\\\\n", "\\\\\n"},
        {"escape then n", "\\nn", "\nn"},
        {"two escapes in a row", "\\n\\n", "\n\n"},
        {"other escape stays", "\\t\\N", "\\t\\N"},
        {"trailing backslash", "ab\\", "ab\\"},
        {"no escape", "plain", "plain"},
        {"empty", "", ""},
    };
    for (const char *locale : {"C", "C.UTF-8", "ja_JP.eucjp"})
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(r.name), QLatin1String(locale))))
                << QByteArray(locale) << r.stored << r.typed;
    // A backslash byte inside a character is no escape; around characters, and
    // after bytes that begin none, the escape counts.
    QTest::newRow("EUC-JP characters") << QByteArray("ja_JP.eucjp") << QByteArray("\xA4\xA2\\n\xA4\xA4")
                                        << QByteArray("\xA4\xA2\n\xA4\xA4");
    QTest::newRow("EUC-JP lead byte before the escape")
        << QByteArray("ja_JP.eucjp") << QByteArray("\xA4\\n") << QByteArray("\xA4\n");
    QTest::newRow("UTF-8 characters") << QByteArray("C.UTF-8") << QByteArray("\xE2\x82\xAC\\n\xC3\xA9")
                                      << QByteArray("\xE2\x82\xAC\n\xC3\xA9");
    QTest::newRow("UTF-8 cut character before the escape")
        << QByteArray("C.UTF-8") << QByteArray("\xE2\x82\\n") << QByteArray("\xE2\x82\n");
}

void ShortcutTextTest::typedEscapesFollowTheLeftToRightRule()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, typed);
    ScopedLocale scoped(locale);
    if (!scoped.available())
        QSKIP("locale not installed");
    QCOMPARE(QByteArray::fromStdString(TypedShortcutText(stored.toStdString())), typed);
}

QTEST_MAIN(ShortcutTextTest)
#include "test_shortcuttext.moc"
