/*
 * Tests for the main window's text area, driven by raw key presses and releases that carry a key
 * code and an explicit text, and by committed input method text. Window builds a fresh environment
 * and a shown, active window for each test, stores named texts in the settings, and sets the
 * selection. The tests then check the document text, the caret, the modified mark, the window
 * caption and the clipboard. They pin down which stored name a key looks up: shifted digit
 * characters map back to digits and F1 to F10 map to 0 to 9. They also check that a stored
 * backslash-n types a line break, and that the character stroke after a text typed by a key that
 * carries no character is dropped.
 */
#include "testsupport.h"

#include "convert.h"
#include "memo.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// The text area's shortcut and clipboard keys, and typing a shortcut text in.
class TestShortcutKeys : public QObject {
    Q_OBJECT

private slots:
    void shortcutKeyTypesItsStoredText_data();
    void shortcutKeyTypesItsStoredText();
    void shiftedDigitKeys_data();
    void shiftedDigitKeys();
    void keyWithoutTextPassesThrough_data();
    void keyWithoutTextPassesThrough();
    void escapeBecomesALineBreak_data();
    void escapeBecomesALineBreak();
    void strokeAfterATypedTextIsSwallowed_data();
    void strokeAfterATypedTextIsSwallowed();
    void inputMethodTextAfterATypedTextIsDroppedWhole();
    void autoRepeatTypesOncePerKeyDown();
    void clipboardKeysWorkOnce_data();
    void clipboardKeysWorkOnce();
    void modifierKeysThemselves_data();
    void modifierKeysThemselves();
    void menuBarKeepsItsAltLetters_data();
    void menuBarKeepsItsAltLetters();
    void captionStaysAtTheLastShiftAltKey();
};

namespace {
const Qt::KeyboardModifiers alt = Qt::AltModifier;
const Qt::KeyboardModifiers shiftAlt = Qt::ShiftModifier | Qt::AltModifier;

// Members are built in order, so the environment exists before the window fixture and is torn down
// after it. Each test's own Window gives it an empty store.
struct Window {
    TestEnvironment env;
    WindowFixture fixture;

    explicit Window(const QString &text = QString())
    {
        fixture.showAndActivate();
        fixture.memo()->SetText(text);
    }
    TFrmTal1 *window() const { return fixture.window(); }
    TMemo *memo() const { return fixture.memo(); }
    QPlainTextEdit *editor() const { return fixture.memo()->Editor(); }
    // Stores the raw bytes under the given name, so a row can hold a literal backslash-n that only
    // typing turns into a line break.
    void store(const char *name, const QByteArray &value) const
    {
        window()->Settings().SetValue(name, value.toStdString());
    }
    void select(int start, int length) const
    {
        memo()->SetSelStart(start);
        memo()->SetSelLength(length);
    }
    // Whether the document counts as modified, as the window reports it.
    bool modified() const { return window()->DocumentModified(0); }
    // A key stroke as X gives it: the key code and the text it carries.
    void stroke(int key, Qt::KeyboardModifiers mods, const QString &text) const
    {
        QTest::sendKeyEvent(QTest::Press, editor(), Qt::Key(key), text, mods);
        QTest::sendKeyEvent(QTest::Release, editor(), Qt::Key(key), text, mods);
    }
    void commit(const QString &text) const
    {
        // Only a commit string and no preedit, as an input method sends when it finishes
        // composing.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(editor(), &event);
    }
};
} // namespace

void TestShortcutKeys::shortcutKeyTypesItsStoredText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("caption");
    // The caption column gives the window caption after the stroke. Shift+Alt keys set it to the
    // digit or character they look up, and Alt keys leave the usual caption.
    QTest::newRow("Alt+3") << int(Qt::Key_3) << int(alt) << "3" << QByteArray("KeyAlt3") << "Talvenor";
    QTest::newRow("Ctrl+Alt+3") << int(Qt::Key_3) << int(alt | Qt::ControlModifier) << "3"
                                << QByteArray("KeyAlt3") << "Talvenor";
    // The stored name's letter case does not matter. "keyAltQ" is found for a stroke carrying "q",
    // and "KeyAltQ" for one carrying "Q".
    QTest::newRow("Alt+letter, dialog's spelling") << int(Qt::Key_Q) << int(alt) << "q" << QByteArray("keyAltQ")
                                                   << "Talvenor";
    QTest::newRow("Alt+letter with Caps Lock") << int(Qt::Key_Q) << int(alt) << "Q" << QByteArray("KeyAltQ")
                                               << "Talvenor";
    QTest::newRow("Shift+Alt+letter") << int(Qt::Key_Z) << int(shiftAlt) << "Z" << QByteArray("keyShiftAltZ")
                                      << "Z";
    QTest::newRow("Shift+Alt+!") << int(Qt::Key_Exclam) << int(shiftAlt) << "!" << QByteArray("KeyShiftAlt1")
                                 << "1";
    QTest::newRow("Ctrl+Shift+Alt+!") << int(Qt::Key_Exclam) << int(shiftAlt | Qt::ControlModifier) << "!"
                                      << QByteArray("KeyShiftAlt1") << "1";
    QTest::newRow("Shift+Alt+~") << int(Qt::Key_AsciiTilde) << int(shiftAlt) << "~"
                                 << QByteArray("KeyShiftAlt0") << "0";
    QTest::newRow("Shift+Alt+@, outside the mapping") << int(Qt::Key_At) << int(shiftAlt) << "@"
                                                      << QByteArray("KeyShiftAlt@") << "@";
    // Function keys map to digits one lower, so F1 looks up KeyAlt0 and F10 looks up KeyAlt9.
    QTest::newRow("Alt+F1") << int(Qt::Key_F1) << int(alt) << "" << QByteArray("KeyAlt0") << "Talvenor";
    QTest::newRow("Alt+F10") << int(Qt::Key_F10) << int(alt) << "" << QByteArray("KeyAlt9") << "Talvenor";
    QTest::newRow("Shift+Alt+F1") << int(Qt::Key_F1) << int(shiftAlt) << "" << QByteArray("KeyShiftAlt0")
                                  << "0";
    QTest::newRow("Shift+Alt+F10") << int(Qt::Key_F10) << int(shiftAlt) << "" << QByteArray("KeyShiftAlt9")
                                   << "9";
}

void TestShortcutKeys::shortcutKeyTypesItsStoredText()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, keyText);
    QFETCH(QByteArray, name);
    QFETCH(QString, caption);
    Window w(QStringLiteral("xyz\nend"));
    // A decoy under the other prefix: Alt and Shift+Alt never share a text.
    w.store(name.startsWith("KeyShift") || name.startsWith("keyShift") ? "KeyAltX" : "KeyShiftAltX", "wrong");
    w.store(name.constData(), "a\\nb");
    w.select(1, 1);
    w.stroke(key, Qt::KeyboardModifiers(mods), keyText);
    QCOMPARE(w.memo()->Text(), QStringLiteral("xa\nbz\nend"));
    QCOMPARE(w.memo()->SelStart(), 4);
    QCOMPARE(w.memo()->SelLength(), 0);
    QVERIFY(w.modified());
    QCOMPARE(w.fixture.caption("menuModify"), QStringLiteral("@"));
    QCOMPARE(w.fixture.caption("menuCol"), QStringLiteral("2:2"));
    QCOMPARE(w.window()->Caption(), caption);
}

void TestShortcutKeys::shiftedDigitKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("digit");
    const struct {
        Qt::Key key;
        const char *text;
        const char *digit;
    } rows[] = {
        {Qt::Key_Exclam, "!", "1"},      {Qt::Key_QuoteDbl, "\"", "2"},   {Qt::Key_NumberSign, "#", "3"},
        {Qt::Key_Dollar, "$", "4"},      {Qt::Key_Percent, "%", "5"},     {Qt::Key_Ampersand, "&", "6"},
        {Qt::Key_Apostrophe, "'", "7"}, {Qt::Key_ParenLeft, "(", "8"}, {Qt::Key_ParenRight, ")", "9"},
        {Qt::Key_AsciiTilde, "~", "0"},
    };
    // Each shifted character looks up the digit on its key, for example "!" looks up KeyShiftAlt1
    // and "~" looks up KeyShiftAlt0.
    for (const auto &row : rows)
        QTest::newRow(row.text) << int(row.key) << QString::fromLatin1(row.text) << QString::fromLatin1(row.digit);
    // Outside the mapping the key keeps its own character.
    QTest::newRow("@") << int(Qt::Key_At) << "@" << "@";
    QTest::newRow("*") << int(Qt::Key_Asterisk) << "*" << "*";
    QTest::newRow("digit 1 itself") << int(Qt::Key_1) << "1" << "1";
}

// With no text stored the stroke reaches the text area as the digit key.
void TestShortcutKeys::shiftedDigitKeys()
{
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(QString, digit);
    Window w;
    w.stroke(key, shiftAlt, keyText);
    QCOMPARE(w.window()->Caption(), digit);
    QCOMPARE(w.memo()->Text(), digit);
    QVERIFY(w.modified());

    // The name follows the looked-up digit, for example "KeyShiftAlt1" for "!" or "KeyShiftAlt@"
    // for "@". The second stroke then appends "<1>" after the "1" the first stroke typed.
    w.store(("KeyShiftAlt" + digit.toStdString()).c_str(), "<" + digit.toLatin1() + ">");
    w.stroke(key, shiftAlt, keyText);
    QCOMPARE(w.memo()->Text(), digit + "<" + digit + ">");
}

void TestShortcutKeys::keyWithoutTextPassesThrough_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("name missing") << QByteArray();
    QTest::newRow("value empty in the file") << QByteArray("KeyAlt3=");
    // Only an exact name counts, so KeyAlt33 is not found for Alt+3.
    QTest::newRow("other names only") << QByteArray("KeyAlt33=x");
    // Add stores the line as given, so this line has a name but no equals sign and no value.
    QTest::newRow("line without equals sign") << QByteArray("KeyAlt3");
}

void TestShortcutKeys::keyWithoutTextPassesThrough()
{
    QFETCH(QByteArray, stored);
    Window w(QStringLiteral("ab"));
    if (!stored.isEmpty())
        w.window()->Settings().Add(stored.toStdString());
    w.select(1, 0);
    w.stroke(Qt::Key_3, alt, QStringLiteral("3"));
    // The stroke reaches the text area and types its "3" at the caret, between "a" and "b".
    QCOMPARE(w.memo()->Text(), QStringLiteral("a3b"));
    QVERIFY(w.modified());
    QCOMPARE(w.window()->Caption(), QStringLiteral("Talvenor"));
    // Nothing is left to swallow.
    w.stroke(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCOMPARE(w.memo()->Text(), QStringLiteral("a3xb"));
}

void TestShortcutKeys::escapeBecomesALineBreak_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caret");
    QTest::newRow("plain text") << QByteArray("hello") << "hello" << "6:1";
    QTest::newRow("backslash-n alone") << QByteArray("\\n") << "\n" << "1:2";
    QTest::newRow("backslash-n between") << QByteArray("a\\nb") << "a\nb" << "2:2";
    // The first backslash does not escape the second, so a backslash stays and the following
    // backslash-n still becomes a line break.
    QTest::newRow("backslash before backslash-n stays") << QByteArray("\\\\n") << "\\\n" << "1:2";
    QTest::newRow("backslash with another character") << QByteArray("a\\tb\\") << "a\\tb\\" << "6:1";
    QTest::newRow("capital N is no escape") << QByteArray("\\N") << "\\N" << "3:1";
    QTest::newRow("several, ending in one") << QByteArray("one\\ntwo\\n\\nthree\\n") << "one\ntwo\n\nthree\n"
                                            << "1:5";
    QTest::newRow("n before backslash") << QByteArray("n\\") << "n\\" << "3:1";
    QTest::newRow("multibyte characters") << QByteArray("日本\\n語") << QString::fromUtf8("日本\n語") << "2:2";
}

void TestShortcutKeys::escapeBecomesALineBreak()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(QString, caret);
    Window w;
    w.store("KeyAlt5", stored);
    w.stroke(Qt::Key_5, alt, QStringLiteral("5"));
    QCOMPARE(w.memo()->Text(), typed);
    // The document started empty, so the caret sits at the end of exactly the typed text.
    QCOMPARE(w.memo()->SelStart(), int(typed.size()));
    QCOMPARE(w.fixture.caption("menuCol"), caret);
    // The stored text keeps its escape.
    QCOMPARE(QByteArray::fromStdString(w.window()->Settings().GetValue("KeyAlt5")), stored);
}

void TestShortcutKeys::strokeAfterATypedTextIsSwallowed_data()
{
    QTest::addColumn<int>("shortcutKey");
    QTest::addColumn<QString>("shortcutText");
    QTest::addColumn<int>("nextKey");
    QTest::addColumn<QString>("nextText");
    QTest::addColumn<QString>("after");
    // Alt+3 swallows its own 3, so the next key types; Alt+F1 carries no character,
    // so the next stroke that carries one is dropped instead.
    QTest::newRow("Alt+3, then a letter") << int(Qt::Key_3) << "3" << int(Qt::Key_X) << "x" << "[T]x|";
    // F1 looks up KeyAlt0, which is why both names hold the same text.
    QTest::newRow("Alt+F1, then a letter") << int(Qt::Key_F1) << "" << int(Qt::Key_X) << "x" << "[T]|";
    QTest::newRow("Alt+F1, then Backspace") << int(Qt::Key_F1) << "" << int(Qt::Key_Backspace) << "\b"
                                            << "[T]|";
    // Backspace and Return carry control characters, as X delivers them, so they count as strokes
    // with a character and are dropped.
    QTest::newRow("Alt+F1, then Return") << int(Qt::Key_F1) << "" << int(Qt::Key_Return) << "\r" << "[T]|";
    // A cursor key carries no character, so it moves the caret and leaves the drop pending; the
    // bar that follows is then dropped.
    QTest::newRow("Alt+F1, then a cursor key") << int(Qt::Key_F1) << "" << int(Qt::Key_Left) << ""
                                               << "[T]";
    // Tab types its tab, yet the drop stays pending, so the bar after it is dropped.
    QTest::newRow("Alt+F1, then Tab") << int(Qt::Key_F1) << "" << int(Qt::Key_Tab) << "\t" << "[T]\t";
}

void TestShortcutKeys::strokeAfterATypedTextIsSwallowed()
{
    QFETCH(int, shortcutKey);
    QFETCH(QString, shortcutText);
    QFETCH(int, nextKey);
    QFETCH(QString, nextText);
    QFETCH(QString, after);
    Window w;
    w.store("KeyAlt3", "[T]");
    w.store("KeyAlt0", "[T]");
    w.stroke(shortcutKey, alt, shortcutText);
    w.stroke(nextKey, Qt::NoModifier, nextText);
    // A cursor key moved the caret; the bar shows where the next letter lands.
    w.stroke(Qt::Key_End, Qt::NoModifier, QString());
    w.stroke(Qt::Key_Bar, Qt::NoModifier, QStringLiteral("|"));
    QCOMPARE(w.memo()->Text(), after);
}

// The whole committed string after Alt+F1 is dropped, not just its first character, and the next
// commit types normally.
void TestShortcutKeys::inputMethodTextAfterATypedTextIsDroppedWhole()
{
    Window w;
    w.store("KeyAlt0", "T");
    w.stroke(Qt::Key_F1, alt, QString());
    w.commit(QString::fromUtf8("日本"));
    QCOMPARE(w.memo()->Text(), QStringLiteral("T"));
    w.commit(QString::fromUtf8("語"));
    QCOMPARE(w.memo()->Text(), QString::fromUtf8("T語"));
}

void TestShortcutKeys::autoRepeatTypesOncePerKeyDown()
{
    Window w;
    w.store("KeyAlt7", "ab");
    // Three presses with no release between them stand for auto-repeat, and each press types the
    // text once.
    for (int i = 0; i < 3; ++i)
        QTest::sendKeyEvent(QTest::Press, w.editor(), Qt::Key_7, QStringLiteral("7"), alt);
    QTest::sendKeyEvent(QTest::Release, w.editor(), Qt::Key_7, QStringLiteral("7"), alt);
    QCOMPARE(w.memo()->Text(), QStringLiteral("ababab"));
    // Six characters typed on one line leave the caret at column 7.
    QCOMPARE(w.fixture.caption("menuCol"), QStringLiteral("7:1"));
}

void TestShortcutKeys::clipboardKeysWorkOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<bool>("marks");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // The text is "abcd" with "bc" selected when selLength is 2.
    QTest::newRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << ctrl << 2 << "old" << "abcd" << "bc" << false;
    QTest::newRow("Ctrl+Shift+Insert copies") << int(Qt::Key_Insert) << (ctrl | shift) << 2 << "old" << "abcd"
                                              << "bc" << false;
    // Pasting replaces "bc" with "XY" just once, not twice, and marks the document modified.
    QTest::newRow("Shift+Insert pastes once") << int(Qt::Key_Insert) << shift << 2 << "XY" << "aXYd" << "XY"
                                              << true;
    QTest::newRow("Shift+Insert pastes at the caret") << int(Qt::Key_Insert) << shift << 0 << "XY" << "aXYbcd"
                                                      << "XY" << true;
    // An empty clipboard pastes nothing and leaves the document unmodified.
    QTest::newRow("Shift+Insert with an empty clipboard") << int(Qt::Key_Insert) << shift << 0 << "" << "abcd"
                                                          << "" << false;
    QTest::newRow("Shift+Delete cuts once") << int(Qt::Key_Delete) << shift << 2 << "old" << "ad" << "bc" << true;
    QTest::newRow("Ctrl+Shift+Delete cuts") << int(Qt::Key_Delete) << (ctrl | shift) << 2 << "old" << "ad" << "bc"
                                            << true;
    // With no selection, Shift+Delete neither deletes nor touches the clipboard.
    QTest::newRow("Shift+Delete without a selection") << int(Qt::Key_Delete) << shift << 0 << "old" << "abcd"
                                                      << "old" << false;
    QTest::newRow("Shift+Alt+Insert pastes") << int(Qt::Key_Insert) << (shift | int(alt)) << 0 << "XY"
                                             << "aXYbcd" << "XY" << true;
    QTest::newRow("Insert alone") << int(Qt::Key_Insert) << 0 << 2 << "old" << "abcd" << "old" << false;
    // Delete alone removes the selection as the text area does, without copying it.
    QTest::newRow("Delete alone is the text area's") << int(Qt::Key_Delete) << 0 << 2 << "old" << "ad" << "old"
                                                     << true;
}

void TestShortcutKeys::clipboardKeysWorkOnce()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, selLength);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, text);
    QFETCH(QString, clipboardAfter);
    QFETCH(bool, marks);
    Window w(QStringLiteral("abcd"));
    // The clipboard is set first, so a copy or cut shows as a change from this text.
    QApplication::clipboard()->setText(clipboardBefore);
    w.select(1, selLength);
    w.stroke(key, Qt::KeyboardModifiers(mods), QString());
    QCOMPARE(w.memo()->Text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(w.modified(), marks);
    QCOMPARE(w.fixture.caption("menuModify"), marks ? QStringLiteral("@") : QString());
}

void TestShortcutKeys::modifierKeysThemselves_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("caption");
    // X reports Alt pressed while Shift is down as the Meta key.
    QTest::newRow("Alt pressed while Shift is down") << int(Qt::Key_Meta) << int(Qt::ShiftModifier)
                                                     << QByteArray("KeyShiftAlt#") << "#";
    QTest::newRow("Shift pressed while Alt is down") << int(Qt::Key_Shift) << int(alt)
                                                     << QByteArray("KeyShiftAlt ") << " ";
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << 0 << QByteArray("KeyAlt#") << "Talvenor";
}

void TestShortcutKeys::modifierKeysThemselves()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QByteArray, name);
    QFETCH(QString, caption);
    Window w;
    // Pressing the modifier with nothing stored types nothing but still sets the caption.
    QTest::sendKeyEvent(QTest::Press, w.editor(), Qt::Key(key), QString(), Qt::KeyboardModifiers(mods));
    QCOMPARE(w.window()->Caption(), caption);
    QCOMPARE(w.memo()->Text(), QString());
    QTest::sendKeyEvent(QTest::Release, w.editor(), Qt::Key(key), QString(), Qt::KeyboardModifiers(mods));
    w.store(name.constData(), "m");
    // After the text is stored, pressing the same modifier alone types it.
    QTest::sendKeyEvent(QTest::Press, w.editor(), Qt::Key(key), QString(), Qt::KeyboardModifiers(mods));
    QCOMPARE(w.memo()->Text(), QStringLiteral("m"));
}

void TestShortcutKeys::menuBarKeepsItsAltLetters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("menu");
    // Alt+F, E, T and W open their menus and type nothing, even though KeyAltF holds a text.
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "f" << "File1";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "e" << "Edit1";
    QTest::newRow("Alt+T") << int(Qt::Key_T) << "t" << "Text1";
    QTest::newRow("Alt+W") << int(Qt::Key_W) << "w" << "Window1";
    // S is named in its row as the Text menu's own letter, yet Alt+S types its stored text, as A
    // and X do.
    QTest::newRow("Alt+S, the Text menu's own letter") << int(Qt::Key_S) << "s" << "";
    QTest::newRow("Alt+A") << int(Qt::Key_A) << "a" << "";
    QTest::newRow("Alt+X") << int(Qt::Key_X) << "x" << "";
}

void TestShortcutKeys::menuBarKeepsItsAltLetters()
{
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(QString, menu);
    Window w;
    w.store("KeyAltA", "[A]");
    w.store("KeyAltS", "[S]");
    w.store("KeyAltX", "[X]");
    w.store("KeyAltF", "[F]");
    QTest::keyClick(w.editor(), Qt::Key(key), alt);
    if (menu.isEmpty()) {
        QCOMPARE(w.memo()->Text(), "[" + keyText.toUpper() + "]");
        QVERIFY(!QApplication::activePopupWidget());
        return;
    }
    // The menu opens through the event loop, so the check waits for the popup to appear.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    QCOMPARE(w.memo()->Text(), QString());
    // The open popup is closed before the Window is torn down.
    QApplication::activePopupWidget()->close();
}

// Only Shift+Alt strokes change the caption: # sets "3", and the Alt+5 and plain strokes between
// leave it. F7 sets "6", one below its number.
void TestShortcutKeys::captionStaysAtTheLastShiftAltKey()
{
    Window w;
    QCOMPARE(w.window()->Caption(), QStringLiteral("Talvenor"));
    w.stroke(Qt::Key_NumberSign, shiftAlt, QStringLiteral("#"));
    QCOMPARE(w.window()->Caption(), QStringLiteral("3"));
    w.stroke(Qt::Key_5, alt, QStringLiteral("5"));
    w.stroke(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCOMPARE(w.window()->Caption(), QStringLiteral("3"));
    w.stroke(Qt::Key_F7, shiftAlt, QString());
    QCOMPARE(w.window()->Caption(), QStringLiteral("6"));
}

QTEST_MAIN(TestShortcutKeys)
#include "test_shortcutkeys.moc"
