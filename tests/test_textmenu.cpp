// The Text menu: its twenty captions built from the stored texts, and its items
// typing those texts in.

#include "testsupport.h"

#include "memo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The digits in the order the menu items take them, 1 to 9 and then 0, so every loop over this
// array visits all ten items of one half of the menu.
const int kDigits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// Builds an item's object name: the Alt half is "mnCtrl" plus the digit and the Shift+Alt half is
// "mnShiftAlt" plus the digit, so (true, 0) gives "mnShiftAlt0" and (false, 3) gives "mnCtrl3".
QByteArray itemName(bool shifted, int digit)
{
    return (shifted ? "mnShiftAlt" : "mnCtrl") + QByteArray::number(digit);
}

// The captions are refreshed when "Assign Text" ends with OK.
void refreshTextMenu(const WindowFixture &fixture)
{
    // The answer clicks "Button1", the button that ends the dialog with OK. It is set up before
    // "Setting1" is triggered because that opens a modal dialog, which nothing else would close.
    ModalAnswer answer([](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    fixture.trigger("Setting1");
    // QVERIFY in this void helper only leaves the helper, but it still fails the running test, so
    // a refresh that never happened cannot pass.
    QVERIFY(answer.answered());
}
} // namespace

// Every slot builds its own TestEnvironment and WindowFixture, so texts stored in one case never
// reach another; each _data slot supplies the rows for the slot of the same name.
class TextMenuTest : public QObject {
    Q_OBJECT

private slots:
    void captionsReadNoneUntilTheFirstRefresh();
    void captionShowsTheStoredText_data();
    void captionShowsTheStoredText();
    void everyItemShowsItsOwnTextAndDigit();
    void itemWithoutTextTypesNothing();
    void choosingAnItemTypesItsText_data();
    void choosingAnItemTypesItsText();
    void textChangedInTheDialogIsShownAndTyped();
};

void TextMenuTest::captionsReadNoneUntilTheFirstRefresh()
{
    TestEnvironment environment;
    WindowFixture fixture;
    // The text is stored after the window is built and nothing refreshes the menu, so every
    // caption must still read "(none)", including Alt+1's.
    fixture.window()->Settings().SetValue("KeyAlt1", "text");

    // Both halves, ten digits each: all twenty items.
    for (bool shifted : {false, true})
        for (int digit : kDigits)
            QCOMPARE(fixture.caption(itemName(shifted, digit).constData()), QStringLiteral("(none)"));
}

// Each row gives a locale (empty keeps the current one), one settings line (empty stores nothing),
// the item to read and the expected caption. The rows pin down the rule: nothing stored shows
// "---"; up to 20 bytes show whole; longer text keeps its first 19 bytes plus "..."; each byte of
// a cut multibyte character shows as "?"; and every caption ends in "(&digit)".
void TextMenuTest::captionShowsTheStoredText_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("caption");

    // These fill bytes put a multibyte character across the 19-byte cut. For example, 18 x's plus
    // a three-byte character make 21 bytes; cutting after 19 keeps one byte of that character,
    // which shows as one "?".
    const QByteArray x17(17, 'x');
    const QByteArray x18(18, 'x');
    const QByteArray utf8A = "\xE3\x81\x82"; // three bytes
    const QByteArray eucA = "\xA4\xA2";       // two bytes
    const QString a = QString::fromUtf8(utf8A);

    // Alt+0 and Shift+Alt+0 also end in "(&0)", because 0 is the last item of each half.
    QTest::newRow("nothing stored") << QByteArray() << QByteArray() << QByteArray("mnCtrl1") << "---(&1)";
    QTest::newRow("nothing stored, Alt+0") << QByteArray() << QByteArray() << QByteArray("mnCtrl0") << "---(&0)";
    QTest::newRow("nothing stored, Shift+Alt+0")
        << QByteArray() << QByteArray() << QByteArray("mnShiftAlt0") << "---(&0)";
    QTest::newRow("blanks only") << QByteArray() << QByteArray("KeyAlt1=   ") << QByteArray("mnCtrl1") << "   (&1)";
    QTest::newRow("20 bytes whole")
        << QByteArray() << QByteArray("KeyAlt2=abcdefghijklmnopqrst") << QByteArray("mnCtrl2")
        << "abcdefghijklmnopqrst(&2)";
    // 21 bytes is one over 20, so only "abcdefghijklmnopqrs" (19 bytes) is kept and "..." is
    // added.
    QTest::newRow("21 bytes cut after 19")
        << QByteArray() << QByteArray("KeyAlt2=abcdefghijklmnopqrstu") << QByteArray("mnCtrl2")
        << "abcdefghijklmnopqrs...(&2)";
    QTest::newRow("UTF-8 character within 20 bytes")
        << QByteArray("ja_JP.UTF-8") << "KeyAlt3=" + x17 + utf8A << QByteArray("mnCtrl3") << QString(x17) + a + "(&3)";
    QTest::newRow("UTF-8 character cut after one byte")
        << QByteArray("ja_JP.UTF-8") << "KeyAlt3=" + x18 + utf8A << QByteArray("mnCtrl3")
        << QString(x18) + "?...(&3)";
    QTest::newRow("UTF-8 character cut after two bytes")
        << QByteArray("ja_JP.UTF-8") << "KeyAlt3=" + x17 + utf8A + "y" << QByteArray("mnCtrl3")
        << QString(x17) + "??...(&3)";
    QTest::newRow("EUC-JP character cut after one byte")
        << QByteArray("ja_JP.EUC-JP") << "KeyShiftAlt4=" + x18 + eucA + "y" << QByteArray("mnShiftAlt4")
        << QString(x18) + "?...(&4)";
    // Four bytes are within 20, so both characters are shown whole, each expected as the same
    // character that a holds.
    QTest::newRow("EUC-JP text whole")
        << QByteArray("ja_JP.EUC-JP") << "KeyShiftAlt4=" + eucA + eucA << QByteArray("mnShiftAlt4") << a + a + "(&4)";
    // In the caption, "&" and a backslash followed by n stay exactly as stored; only typing turns
    // the backslash-n into a line break.
    QTest::newRow("ampersand as it stands")
        << QByteArray() << QByteArray("KeyAlt5=a&b") << QByteArray("mnCtrl5") << "a&b(&5)";
    QTest::newRow("backslash-n as two characters")
        << QByteArray() << QByteArray("KeyAlt6=a\\nb") << QByteArray("mnCtrl6") << "a\\nb(&6)";
    // Setting names match regardless of capitals.
    QTest::newRow("name in other capitals")
        << QByteArray() << QByteArray("kEYaLT7=abc") << QByteArray("mnCtrl7") << "abc(&7)";
    QTest::newRow("Shift+Alt text")
        << QByteArray() << QByteArray("KeyShiftAlt9=nine") << QByteArray("mnShiftAlt9") << "nine(&9)";
    // A Shift+Alt text reaches only its mnShiftAlt item; the Alt item with the same digit still
    // shows "---".
    QTest::newRow("Shift+Alt text not shown as Alt")
        << QByteArray() << QByteArray("KeyShiftAlt9=nine") << QByteArray("mnCtrl9") << "---(&9)";
}

void TextMenuTest::captionShowsTheStoredText()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, item);
    QFETCH(QString, caption);
    // Set before the fixture is built, so the window and its byte counts follow this row's
    // encoding.
    ScopedLocale scopedLocale(locale);
    TestEnvironment environment;
    WindowFixture fixture;
    // Add takes a whole "name=value" line. This lets a row use a name in other capitals or a value
    // that is only blanks.
    if (!line.isEmpty())
        fixture.window()->Settings().Add(line.toStdString());

    refreshTextMenu(fixture);
    QCOMPARE(fixture.caption(item.constData()), caption);
}

// Each of the twenty items gets a different text, so a caption taken from the wrong half or digit
// fails; for example, mnCtrl0 must read "alt0(&0)".
void TextMenuTest::everyItemShowsItsOwnTextAndDigit()
{
    TestEnvironment environment;
    WindowFixture fixture;
    for (int digit : kDigits) {
        fixture.window()->Settings().SetValue("KeyAlt" + IntToStr(digit), "alt" + IntToStr(digit));
        fixture.window()->Settings().SetValue("KeyShiftAlt" + IntToStr(digit), "shift" + IntToStr(digit));
    }

    refreshTextMenu(fixture);
    for (int digit : kDigits) {
        const QString d = QString::number(digit);
        QCOMPARE(fixture.caption(itemName(false, digit).constData()), "alt" + d + "(&" + d + ")");
        QCOMPARE(fixture.caption(itemName(true, digit).constData()), "shift" + d + "(&" + d + ")");
    }
}

// Alt+2 holds the only text, so these items must type nothing and leave document 0 unmodified.
// mnShiftAlt2 checks that the Shift+Alt item does not borrow the Alt text of the same digit.
void TextMenuTest::itemWithoutTextTypesNothing()
{
    TestEnvironment environment;
    WindowFixture fixture;
    fixture.window()->Settings().SetValue("KeyAlt2", "only two");
    refreshTextMenu(fixture);

    for (const char *item : {"mnCtrl1", "mnShiftAlt2", "mnShiftAlt0"}) {
        fixture.trigger(item);
        QCOMPARE(fixture.memo()->Text(), QString());
        QVERIFY(!fixture.window()->DocumentModified(0));
    }
}

// Unlike the caption, the typed text turns a stored backslash-n into a line break; a text of
// blanks only is typed as it stands.
void TextMenuTest::choosingAnItemTypesItsText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("typed");

    QTest::newRow("Alt+3") << QByteArray("KeyAlt3=abc") << QByteArray("mnCtrl3") << "abc";
    QTest::newRow("Alt+0") << QByteArray("KeyAlt0=zero") << QByteArray("mnCtrl0") << "zero";
    QTest::newRow("Shift+Alt+0") << QByteArray("KeyShiftAlt0=ten") << QByteArray("mnShiftAlt0") << "ten";
    QTest::newRow("blanks only") << QByteArray("KeyAlt1=   ") << QByteArray("mnCtrl1") << "   ";
    QTest::newRow("backslash-n as a line break")
        << QByteArray("KeyShiftAlt2=x\\ny") << QByteArray("mnShiftAlt2") << "x\ny";
    QTest::newRow("name in other capitals") << QByteArray("keyshiftalt5=five") << QByteArray("mnShiftAlt5") << "five";
}

// Read from the store at the click, so an item types its text while the caption
// still reads "(none)".
void TextMenuTest::choosingAnItemTypesItsText()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, item);
    QFETCH(QString, typed);
    TestEnvironment environment;
    WindowFixture fixture;
    fixture.window()->Settings().Add(line.toStdString());

    // No refresh comes first; the stored text is still typed.
    fixture.trigger(item.constData());
    QCOMPARE(fixture.memo()->Text(), typed);
    // Typing the text counts as an edit of document 0.
    QVERIFY(fixture.window()->DocumentModified(0));
    QCOMPARE(fixture.caption(item.constData()), QStringLiteral("(none)"));
}

void TextMenuTest::textChangedInTheDialogIsShownAndTyped()
{
    TestEnvironment environment;
    WindowFixture fixture;
    fixture.window()->Settings().SetValue("KeyShiftAlt7", "old");

    ModalAnswer answer([](QWidget *dialog) {
        // The rows go by the expected caption: EdtSCtrl7 is the field for the Shift+Alt+7 text.
        // selectAll makes the typed "new" replace "old".
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("EdtSCtrl7"));
        edit->selectAll();
        QTest::keyClicks(edit, "new");
        dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    fixture.trigger("Setting1");
    QVERIFY(answer.answered());
    // After OK, both the caption and the text typed by the item use the edited value.
    QCOMPARE(fixture.caption("mnShiftAlt7"), QStringLiteral("new(&7)"));
    fixture.trigger("mnShiftAlt7");
    QCOMPARE(fixture.memo()->Text(), QStringLiteral("new"));
}

QTEST_MAIN(TextMenuTest)
#include "test_textmenu.moc"
