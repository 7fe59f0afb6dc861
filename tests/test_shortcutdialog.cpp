// The shortcut dialog: its form, the digit texts that "Assign Text" fills and
// writes back, and the letter row that stores its texts by itself.

#include "testsupport.h"

#include "memo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The digits in the order their rows stand on the form, 1 to 9 and then 0. Focus order and the
// filling checks walk the rows in this order, so 0 is always the tenth row.
const int kDigits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// Looks a child up by object name and returns null when none has that name. The helpers below
// dereference the result at once, so each name they pass must exist on the form.
template <class T>
T *child(QWidget *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

QLineEdit *edit(QWidget *dialog, const QString &name)
{
    return child<QLineEdit>(dialog, name);
}

// Builds a digit edit's object name, for example (false, 3) gives "EdtCtrl3" and (true, 0) gives
// "EdtSCtrl0". These are not the names in the settings store, which the tests spell KeyAlt3 and
// KeyShiftAlt0.
QString digitEditName(bool shifted, int digit)
{
    return (shifted ? QStringLiteral("EdtSCtrl") : QStringLiteral("EdtCtrl")) + QString::number(digit);
}

// The button name is plain Latin-1 text, such as "Button1". Clicking goes through
// QPushButton::click, so the button's clicked handler runs as it does for a mouse press.
void click(QWidget *dialog, const char *button)
{
    child<QPushButton>(dialog, QString::fromLatin1(button))->click();
}

// Replaces an edit's text as the user does: select all, then type over it.
void typeInto(QLineEdit *target, const QString &text)
{
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    // With nothing to type, the selected old text would stay, so Backspace deletes it to leave the
    // edit empty.
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key_Backspace);
    for (const QChar c : text) {
        // A character below 0x80 has a key of its own, so it goes through an ordinary key click.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else // a character no key of its own types, as an input method sends it
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Opens the list, moves to the letter and takes it with Enter.
void chooseLetter(QWidget *dialog, const QString &letter)
{
    // The letter is picked through the open popup and Enter, so the dialog sees a user's choice
    // rather than a programmatic setCurrentIndex on the list.
    auto *list = child<QComboBox>(dialog, QStringLiteral("ComboBox1"));
    list->showPopup();
    QAbstractItemView *view = list->view();
    view->setCurrentIndex(list->model()->index(list->findText(letter), 0));
    QTest::keyClick(view, Qt::Key_Return);
}

// Copies each store line as raw bytes, using data() and size(), so tests compare what is stored
// byte for byte, with no decoding by the locale.
QByteArrayList storeLines(const TFrmTal1 *window)
{
    QByteArrayList lines;
    for (const AnsiString &line : window->Settings().Lines())
        lines << QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    return lines;
}

// Appends each line as given and in order, so duplicates, odd letter case and foreign bytes reach
// the store unchanged. Call it before the dialog is shown, since showing fills the edits from the
// store.
void fillStore(TFrmTal1 *window, const QByteArrayList &lines)
{
    for (const QByteArray &line : lines)
        window->Settings().Add(line.toStdString());
}

// Runs "Assign Text" with the dialog answered by work, which must close it.
void assignText(const WindowFixture &fixture, std::function<void(QWidget *)> work)
{
    // The answer is set up before the menu action "Setting1" opens the modal dialog, so work runs
    // inside the dialog's event loop. answered() then fails the test if the dialog never came up.
    ModalAnswer answer(std::move(work));
    fixture.trigger("Setting1");
    QVERIFY(answer.answered());
}

// Presses "&Assign" and answers the box if one comes; what it showed is kept.
struct AssignBox {
    // Set only when the modal that appears after the click is a QMessageBox. It stays false when
    // nothing, or some other window, comes up.
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The number of buttons the box offers; the assign tests expect exactly one.
    int buttons = 0;
};

AssignBox pressAssign(QWidget *dialog)
{
    AssignBox seen;
    // Created just before the click: the box, if any, is the next modal window.
    ModalAnswer answer([&seen](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = static_cast<int>(box->buttons().size());
        }
        // Any modal that comes is dismissed with OK, so the click returns and the test goes on
        // inside the dialog.
        pressButton(smbOK)(modal);
    });
    click(dialog, "Button3");
    return seen;
}
} // namespace

// The slots fall into three groups: the form's layout and buttons, the digit edits written back on
// OK, and the letter row that Assign stores by itself.
class ShortcutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void componentsStandWhereTheFormPutsThem_data();
    void componentsStandWhereTheFormPutsThem();
    void dialogIsAFixedHiddenWindowCaptionedText();
    void letterListOffersTwentyTwoLettersAndNoChoice();
    void focusRunsRowByRowThenLetterRowAndButtons();
    void buttonsEndTheShowingWithTheirResult_data();
    void buttonsEndTheShowingWithTheirResult();

    void digitEditsFilledAndWrittenBackOnOk_data();
    void digitEditsFilledAndWrittenBackOnOk();
    void eachDigitEditPairsWithItsOwnEntry();
    void leavingWithoutOkWritesNothing_data();
    void leavingWithoutOkWritesNothing();

    void assignWithoutALetterStoresNothing();
    void assignStoresTheLetterTextsAndShowsThem_data();
    void assignStoresTheLetterTextsAndShowsThem();
    void assignedTextsStayAfterCancel();
    void textsTakeEffectAtOnceAfterOk();
    void letterRowCarriesOverBetweenShowings();
};

// One row per digit label and per digit edit, plus rows for the fixed parts. A width of -1 means
// the test does not fix the width; the label must instead fit its own text.
void ShortcutDialogTest::componentsStandWhereTheFormPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    for (int digit : kDigits) {
        // Rows count from the top with digit 1 as row 0, so digit 0 falls on row 9. Its label then
        // stands at y = 30 + 26*9 = 264.
        const int row = digit == 0 ? 9 : digit - 1;
        // Label2 is the "Shift+" heading, so digit 1 uses Label1, digits 2 to 9 use Label3 to
        // Label10, and 0 uses Label11. For example, digit 5 is Label6 at y = 30 + 26*4 = 134.
        const QString label = QStringLiteral("Label%1").arg(digit == 1 ? 1 : digit == 0 ? 11 : digit + 1);
        const QByteArray d = QByteArray::number(digit);
        QTest::newRow("label " + d) << label << QRect(11, 30 + 26 * row, -1, 15) << QStringLiteral("Alt+%1").arg(digit);
        QTest::newRow("Alt edit " + d) << digitEditName(false, digit) << QRect(51, 26 + 26 * row, 142, 23) << QString();
        QTest::newRow("Shift+Alt edit " + d) << digitEditName(true, digit) << QRect(204, 25 + 26 * row, 142, 23)
                                             << QString();
    }
    QTest::newRow("Shift+ heading") << "Label2" << QRect(210, 6, -1, 15) << "Shift+";
    QTest::newRow("letter label") << "Label12" << QRect(13, 294, 24, 15) << "Alt+";
    QTest::newRow("letter list") << "ComboBox1" << QRect(49, 290, 48, 23) << QString();
    QTest::newRow("letter Alt edit") << "EdtAltX" << QRect(104, 289, 105, 23) << QString();
    QTest::newRow("letter Shift+Alt edit") << "EdtShiftAltX" << QRect(216, 288, 105, 23) << QString();
    QTest::newRow("Assign") << "Button3" << QRect(328, 288, 44, 23) << "&Assign";
    QTest::newRow("OK") << "Button1" << QRect(211, 327, 75, 25) << "&OK";
    QTest::newRow("Cancel") << "Button2" << QRect(299, 327, 75, 25) << "&Cancel";
}

void ShortcutDialogTest::componentsStandWhereTheFormPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    TestEnvironment environment;
    WindowFixture fixture;

    QWidget *component = child<QWidget>(FrmTal2, name);
    QVERIFY(component);
    QCOMPARE(component->x(), geometry.x());
    QCOMPARE(component->y(), geometry.y());
    QCOMPARE(component->height(), geometry.height());
    // Only rows with a fixed width check it; labels marked -1 are checked for fitting their text
    // below.
    if (geometry.width() >= 0)
        QCOMPARE(component->width(), geometry.width());

    if (auto *label = qobject_cast<QLabel *>(component)) {
        QCOMPARE(label->text(), text);
        if (geometry.width() < 0)
            QVERIFY(label->sizeHint().width() <= label->width());
    } else if (auto *button = qobject_cast<QPushButton *>(component)) {
        QCOMPARE(button->text(), text);
        // No button answers Enter or Escape by itself.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    } else if (auto *box = qobject_cast<QLineEdit *>(component)) {
        QCOMPARE(box->text(), QString());
        // A maximum length of int's maximum, rather than QLineEdit's default of 32767, means the
        // edits take texts of any length.
        QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
    }
}

// The dialog exists but stays hidden once the window fixture is built. Its minimum and maximum
// sizes equal its size, so it cannot be resized. On its first showing the focus starts in the
// Alt+1 edit.
void ShortcutDialogTest::dialogIsAFixedHiddenWindowCaptionedText()
{
    TestEnvironment environment;
    WindowFixture fixture;

    QVERIFY(FrmTal2);
    QVERIFY(!FrmTal2->isVisible());
    QCOMPARE(FrmTal2->windowTitle(), QStringLiteral("Text"));
    QCOMPARE(FrmTal2->size(), QSize(389, 360));
    QCOMPARE(FrmTal2->minimumSize(), QSize(389, 360));
    QCOMPARE(FrmTal2->maximumSize(), QSize(389, 360));
    const QRect screen = FrmTal2->screen()->availableGeometry();
    QCOMPARE(FrmTal2->geometry().center().x(), screen.center().x());
    // Vertically one pixel of slack is allowed, while the horizontal centre must match exactly.
    QVERIFY(qAbs(FrmTal2->geometry().center().y() - screen.center().y()) <= 1);

    QWidget *focused = nullptr;
    assignText(fixture, [&focused](QWidget *dialog) {
        focused = dialog->focusWidget();
        click(dialog, "Button2");
    });
    // A null focus widget compares as an empty name, so the failure message shows that no widget
    // had focus.
    QCOMPARE(focused ? focused->objectName() : QString(), QStringLiteral("EdtCtrl1"));
    QVERIFY(!FrmTal2->isVisible());
}

void ShortcutDialogTest::letterListOffersTwentyTwoLettersAndNoChoice()
{
    TestEnvironment environment;
    WindowFixture fixture;

    auto *list = child<QComboBox>(FrmTal2, QStringLiteral("ComboBox1"));
    QStringList letters;
    for (int i = 0; i < list->count(); ++i)
        letters << list->itemText(i);
    // Twenty-two letters, leaving out E, F, T and W. Those are the letters the menu bar keeps for
    // opening its menus in the shortcut key tests.
    QCOMPARE(letters.join(QString()), QStringLiteral("ABCDGHIJKLMNOPQRSUVXYZ"));
    QVERIFY(!list->isEditable());
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QString());
}

// Walks the focus chain from the Alt+1 edit and keeps only widgets that take Tab focus, so labels
// drop out. The order must go down both edits of each row, then through the letter row, then the
// buttons.
void ShortcutDialogTest::focusRunsRowByRowThenLetterRowAndButtons()
{
    TestEnvironment environment;
    WindowFixture fixture;

    QStringList expected;
    for (int digit : kDigits)
        expected << digitEditName(false, digit) << digitEditName(true, digit);
    expected << "ComboBox1" << "EdtAltX" << "EdtShiftAltX" << "Button3" << "Button1" << "Button2";

    QStringList order;
    QWidget *first = child<QWidget>(FrmTal2, expected.first());
    QWidget *widget = first;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && order.size() <= expected.size());
    QCOMPARE(order, expected);
}

void ShortcutDialogTest::buttonsEndTheShowingWithTheirResult_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    // OK gives 1 and Cancel gives 2, while Escape and closing the window both give 0.
    QTest::newRow("OK") << "Button1" << 1;
    QTest::newRow("Cancel") << "Button2" << 2;
    QTest::newRow("Escape") << "escape" << 0;
    QTest::newRow("window closed") << "close" << 0;
}

void ShortcutDialogTest::buttonsEndTheShowingWithTheirResult()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    TestEnvironment environment;
    WindowFixture fixture;

    // The dialog is shown twice, so a result or hidden state left by the first showing must not
    // change the second.
    for (int showing = 0; showing < 2; ++showing) {
        ModalAnswer answer([how](QWidget *dialog) {
            if (how == QLatin1String("escape"))
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                dialog->close();
            else
                click(dialog, how.toLatin1().constData());
        });
        QCOMPARE(FrmTal2->ShowModal(), result);
        QVERIFY(answer.answered());
        QVERIFY(!FrmTal2->isVisible());
    }
}

// Each row gives the locale, the store lines before, the edit under test, the text it must show,
// whether it is retyped and with what, and the exact store lines after OK.
void ShortcutDialogTest::digitEditsFilledAndWrittenBackOnOk_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArrayList>("stored");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("retype");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArrayList>("expected");

    const QByteArray utf8Japanese = "\xE6\x97\xA5\xE6\x9C\xAC";
    const QByteArray eucJapanese = "\xC6\xFC\xCB\xDC";
    const QString japanese = QString::fromUtf8(utf8Japanese);

    QTest::newRow("nothing stored, nothing typed")
        << QByteArray() << QByteArrayList{} << "EdtCtrl1" << "" << false << "" << QByteArrayList{};
    QTest::newRow("typed into an empty edit")
        << QByteArray() << QByteArrayList{} << "EdtCtrl1" << "" << true << "hello" << QByteArrayList{"KeyAlt1=hello"};
    QTest::newRow("changed")
        << QByteArray() << QByteArrayList{"KeyShiftAlt5=old"} << "EdtSCtrl5" << "old" << true << "new"
        << QByteArrayList{"KeyShiftAlt5=new"};
    // An emptied edit deletes its line, and the lines around it keep their order.
    QTest::newRow("emptied removes the entry")
        << QByteArray() << QByteArrayList{"Color=0", "KeyAlt2=x", "FSize=12"} << "EdtCtrl2" << "x" << true << ""
        << QByteArrayList{"Color=0", "FSize=12"};
    // The name matches whatever its letter case. Even an untouched text is written back on OK
    // under the spelling "KeyAlt3", in the line's old place.
    QTest::newRow("other case rewritten in place")
        << QByteArray() << QByteArrayList{"Color=0", "keyalt3=abc", "FSize=12"} << "EdtCtrl3" << "abc" << false << ""
        << QByteArrayList{"Color=0", "KeyAlt3=abc", "FSize=12"};
    QTest::newRow("equals signs stay in the text")
        << QByteArray() << QByteArrayList{"KeyAlt4=a=b"} << "EdtCtrl4" << "a=b" << true << "c=d="
        << QByteArrayList{"KeyAlt4=c=d="};
    QTest::newRow("backslash-n stays two characters")
        << QByteArray() << QByteArrayList{"KeyShiftAlt0=one\\ntwo"} << "EdtSCtrl0" << "one\\ntwo" << true << "x\\ny"
        << QByteArrayList{"KeyShiftAlt0=x\\ny"};
    QTest::newRow("blanks kept")
        << QByteArray() << QByteArrayList{} << "EdtCtrl9" << "" << true << "  a  " << QByteArrayList{"KeyAlt9=  a  "};
    // Only the first line with the name is read and replaced; the duplicate after it is left as it
    // is.
    QTest::newRow("only the first of a name twice")
        << QByteArray() << QByteArrayList{"KeyAlt8=a", "KeyAlt8=b"} << "EdtCtrl8" << "a" << true << "c"
        << QByteArrayList{"KeyAlt8=c", "KeyAlt8=b"};
    QTest::newRow("UTF-8 text")
        << QByteArray("ja_JP.UTF-8") << QByteArrayList{"KeyAlt6=" + utf8Japanese} << "EdtCtrl6" << japanese << true
        << japanese + japanese << QByteArrayList{"KeyAlt6=" + utf8Japanese + utf8Japanese};
    QTest::newRow("EUC-JP text")
        << QByteArray("ja_JP.EUC-JP") << QByteArrayList{"KeyAlt7=" + eucJapanese} << "EdtCtrl7" << japanese << true
        << japanese + "x" << QByteArrayList{"KeyAlt7=" + eucJapanese + "x"};
    // Under the EUC-JP locale the stored bytes show decoded and, left alone, are written back as
    // the same bytes.
    QTest::newRow("EUC-JP text left alone")
        << QByteArray("ja_JP.EUC-JP") << QByteArrayList{"KeyAlt7=" + eucJapanese} << "EdtCtrl7" << japanese << false
        << "" << QByteArrayList{"KeyAlt7=" + eucJapanese};
    // Bytes from another character set show as kept bytes, as a document shows
    // them; left alone they are stored again.
    const QString keptEucJapanese = QString::fromUtf16(u"\xDCC6\xDCFC\xDCCB\xDCDC");
    // Each byte b that the locale cannot decode shows as the code unit 0xDC00 + b. OK turns them
    // back into the original bytes while the name is respelled "KeyAlt5".
    QTest::newRow("bytes the locale cannot show, left alone")
        << QByteArray() << QByteArrayList{"keyAlt5=" + eucJapanese} << "EdtCtrl5" << keptEucJapanese << false << ""
        << QByteArrayList{"KeyAlt5=" + eucJapanese};
    QTest::newRow("bytes the locale cannot show, retyped")
        << QByteArray() << QByteArrayList{"KeyAlt5=" + eucJapanese} << "EdtCtrl5" << keptEucJapanese << true << "ok"
        << QByteArrayList{"KeyAlt5=ok"};
}

void ShortcutDialogTest::digitEditsFilledAndWrittenBackOnOk()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArrayList, stored);
    QFETCH(QString, editName);
    QFETCH(QString, shown);
    QFETCH(bool, retype);
    QFETCH(QString, typed);
    QFETCH(QByteArrayList, expected);
    // The locale is set up first, so the window is built under it and torn down before it is
    // restored.
    ScopedLocale scopedLocale(locale);
    TestEnvironment environment;
    WindowFixture fixture;
    fillStore(fixture.window(), stored);

    QString filled;
    assignText(fixture, [&](QWidget *dialog) {
        filled = edit(dialog, editName)->text();
        if (retype)
            typeInto(edit(dialog, editName), typed);
        click(dialog, "Button1");
    });
    // The edit's text is read when the dialog opens, before anything is typed, so it checks what
    // the showing filled in.
    QCOMPARE(filled, shown);
    QCOMPARE(storeLines(fixture.window()), expected);
}

// Each of the twenty edits gets a distinct stored text, a1 to a0 and s1 to s0, and writes back
// that text with "!" added. A swapped pairing of edit and name would put a text in the wrong place
// in either direction.
void ShortcutDialogTest::eachDigitEditPairsWithItsOwnEntry()
{
    TestEnvironment environment;
    WindowFixture fixture;
    for (int digit : kDigits) {
        fixture.window()->Settings().SetValue("KeyAlt" + IntToStr(digit), "a" + IntToStr(digit));
        fixture.window()->Settings().SetValue("KeyShiftAlt" + IntToStr(digit), "s" + IntToStr(digit));
    }

    QStringList filled;
    assignText(fixture, [&filled](QWidget *dialog) {
        for (bool shifted : {false, true})
            for (int digit : kDigits) {
                QLineEdit *box = edit(dialog, digitEditName(shifted, digit));
                filled << box->text();
                typeInto(box, box->text() + "!");
            }
        click(dialog, "Button1");
    });

    QStringList expectedFill;
    for (const char *prefix : {"a", "s"})
        for (int digit : kDigits)
            expectedFill << QString::fromLatin1(prefix) + QString::number(digit);
    QCOMPARE(filled, expectedFill);
    for (int digit : kDigits) {
        QCOMPARE(fixture.window()->Settings().GetValue("KeyAlt" + IntToStr(digit)), "a" + IntToStr(digit) + "!");
        QCOMPARE(fixture.window()->Settings().GetValue("KeyShiftAlt" + IntToStr(digit)), "s" + IntToStr(digit) + "!");
    }
}

// The three ways of leaving the dialog other than OK.
void ShortcutDialogTest::leavingWithoutOkWritesNothing_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void ShortcutDialogTest::leavingWithoutOkWritesNothing()
{
    QFETCH(QString, how);
    TestEnvironment environment;
    WindowFixture fixture;
    // The lower-case name would be respelled on OK, so an unchanged line also shows that nothing
    // was written.
    fillStore(fixture.window(), {"keyalt1=kept"});

    assignText(fixture, [how](QWidget *dialog) {
        typeInto(edit(dialog, "EdtCtrl1"), "changed");
        typeInto(edit(dialog, "EdtSCtrl2"), "new");
        if (how == QLatin1String("escape"))
            QTest::keyClick(edit(dialog, "EdtCtrl1"), Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            dialog->close();
        else
            click(dialog, "Button2");
    });
    QCOMPARE(storeLines(fixture.window()), QByteArrayList{"keyalt1=kept"});
    // The menu item mnCtrl1 keeps its caption "(none)" after leaving without OK.
    QCOMPARE(fixture.caption("mnCtrl1"), QStringLiteral("(none)"));

    // The next showing brings back the stored texts.
    QString alt1, shiftAlt2;
    // A new showing fills the edits again from the store. The Alt+1 edit finds "kept" through the
    // lower-case name, and the Shift+Alt+2 text that was typed but never stored is gone.
    assignText(fixture, [&](QWidget *dialog) {
        alt1 = edit(dialog, "EdtCtrl1")->text();
        shiftAlt2 = edit(dialog, "EdtSCtrl2")->text();
        click(dialog, "Button2");
    });
    QCOMPARE(alt1, QStringLiteral("kept"));
    QCOMPARE(shiftAlt2, QString());
}

// With no letter chosen, Assign shows no box and writes nothing. OK afterwards writes nothing for
// the letter row either, so the store stays empty.
void ShortcutDialogTest::assignWithoutALetterStoresNothing()
{
    TestEnvironment environment;
    WindowFixture fixture;

    AssignBox box;
    assignText(fixture, [&box](QWidget *dialog) {
        typeInto(edit(dialog, "EdtAltX"), "x");
        typeInto(edit(dialog, "EdtShiftAltX"), "y");
        box = pressAssign(dialog);
        click(dialog, "Button1");
    });
    QVERIFY(!box.shown);
    QCOMPARE(storeLines(fixture.window()), QByteArrayList{});
}

// The box text lists both assignments as "Alt+L=text" and "Shift+Alt+L=text" on two lines. Letter
// lines are written with the spelling "keyAlt" or "keyShiftAlt", whatever case the replaced line
// had.
void ShortcutDialogTest::assignStoresTheLetterTextsAndShowsThem_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArrayList>("stored");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<QString>("boxText");

    QTest::newRow("A with nothing stored")
        << QByteArray() << QByteArrayList{} << "A" << QStringList{"", ""} << QStringList{"x", ""}
        << QByteArrayList{"keyAltA=x"} << "Alt+A=x\nShift+Alt+A=";
    QTest::newRow("an empty Shift+Alt text removes its entry")
        << QByteArray() << QByteArrayList{"keyShiftAltA=old"} << "A" << QStringList{"", "old"} << QStringList{"x", ""}
        << QByteArrayList{"keyAltA=x"} << "Alt+A=x\nShift+Alt+A=";
    QTest::newRow("a line in capitals replaced in place")
        << QByteArray() << QByteArrayList{"Color=1", "KEYALTB=y", "FSize=2"} << "B" << QStringList{"y", ""}
        << QStringList{"z", ""} << QByteArrayList{"Color=1", "keyAltB=z", "FSize=2"} << "Alt+B=z\nShift+Alt+B=";
    // Emptying the Alt text deletes the matching line instead of storing an empty value.
    QTest::newRow("an empty Alt text removes the line")
        << QByteArray() << QByteArrayList{"Color=1", "KEYALTB=y"} << "B" << QStringList{"y", ""}
        << QStringList{"", ""} << QByteArrayList{"Color=1"} << "Alt+B=\nShift+Alt+B=";
    QTest::newRow("both texts, stored as typed")
        << QByteArray() << QByteArrayList{} << "Z" << QStringList{"", ""} << QStringList{"a=b", "c\\nd"}
        << QByteArrayList{"keyAltZ=a=b", "keyShiftAltZ=c\\nd"} << "Alt+Z=a=b\nShift+Alt+Z=c\\nd";
    // The existing Shift+Alt line is replaced where it stands, and the new Alt line is added after
    // it, so the order follows the lines and not the pressing. The typed text is stored as the
    // locale's bytes.
    QTest::newRow("EUC-JP text")
        << QByteArray("ja_JP.EUC-JP") << QByteArrayList{"keyShiftAltQ=\xC6\xFC"} << "Q"
        << QStringList{"", QString::fromUtf8("\xE6\x97\xA5")} << QStringList{QString::fromUtf8("\xE6\x9C\xAC"), "s"}
        << QByteArrayList{"keyShiftAltQ=s", "keyAltQ=\xCB\xDC"} << QString::fromUtf8("Alt+Q=\xE6\x9C\xAC\nShift+Alt+Q=s");
}

void ShortcutDialogTest::assignStoresTheLetterTextsAndShowsThem()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArrayList, stored);
    QFETCH(QString, letter);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(QByteArrayList, expected);
    QFETCH(QString, boxText);
    ScopedLocale scopedLocale(locale);
    TestEnvironment environment;
    WindowFixture fixture;
    fillStore(fixture.window(), stored);

    QStringList filled;
    AssignBox box;
    QByteArrayList storedAtOnce;
    assignText(fixture, [&](QWidget *dialog) {
        chooseLetter(dialog, letter);
        filled << edit(dialog, "EdtAltX")->text() << edit(dialog, "EdtShiftAltX")->text();
        typeInto(edit(dialog, "EdtAltX"), typed[0]);
        typeInto(edit(dialog, "EdtShiftAltX"), typed[1]);
        box = pressAssign(dialog);
        // The store is read right after Assign and before OK, so Assign writes it by itself. The
        // same lines after OK show that OK adds nothing for the letter row.
        storedAtOnce = storeLines(fixture.window());
        click(dialog, "Button1");
    });
    QCOMPARE(filled, shown);
    QVERIFY(box.shown);
    QCOMPARE(box.title, QStringLiteral("Assign"));
    QCOMPARE(box.text, boxText);
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(storedAtOnce, expected);
    QCOMPARE(storeLines(fixture.window()), expected);
}

// Assign's write survives Cancel, while the Alt+1 text typed after it is dropped. The assigned
// text works at once: Alt+A in the editor types "x".
void ShortcutDialogTest::assignedTextsStayAfterCancel()
{
    TestEnvironment environment;
    WindowFixture fixture;

    AssignBox box;
    assignText(fixture, [&box](QWidget *dialog) {
        chooseLetter(dialog, "A");
        typeInto(edit(dialog, "EdtAltX"), "x");
        box = pressAssign(dialog);
        typeInto(edit(dialog, "EdtCtrl1"), "not kept");
        click(dialog, "Button2");
    });
    QVERIFY(box.shown);
    QCOMPARE(storeLines(fixture.window()), QByteArrayList{"keyAltA=x"});

    fixture.showAndActivate();
    QTest::keyClick(fixture.memo()->Editor(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(fixture.memo()->Text(), QStringLiteral("x"));
}

// OK makes the texts take effect with no restart. Alt+1 types "new", and Shift+Alt+# types the
// text stored under KeyShiftAlt3, since # counts as the shifted 3.
void ShortcutDialogTest::textsTakeEffectAtOnceAfterOk()
{
    TestEnvironment environment;
    WindowFixture fixture;
    fillStore(fixture.window(), {"KeyAlt2=old", "KeyShiftAlt3=kept"});

    assignText(fixture, [](QWidget *dialog) {
        typeInto(edit(dialog, "EdtCtrl1"), "new");
        typeInto(edit(dialog, "EdtCtrl2"), "");
        click(dialog, "Button1");
    });

    fixture.showAndActivate();
    QPlainTextEdit *editor = fixture.memo()->Editor();
    QTest::keyClick(editor, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(fixture.memo()->Text(), QStringLiteral("new"));
    QTest::keyClick(editor, Qt::Key_NumberSign, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(fixture.memo()->Text(), QStringLiteral("newkept"));
    // An emptied edit removed the text: its key types none.
    QTest::keyClick(editor, Qt::Key_2, Qt::AltModifier);
    // Alt+2 may still type its own digit, so only the absence of "old" is checked.
    QVERIFY(!fixture.memo()->Text().contains(QStringLiteral("old")));
}

// The letter row is not reset between showings. The list stays on A, the Alt edit keeps its
// unassigned typed text, and OK stores none of it.
void ShortcutDialogTest::letterRowCarriesOverBetweenShowings()
{
    TestEnvironment environment;
    WindowFixture fixture;
    fillStore(fixture.window(), {"keyAltA=x", "keyShiftAltA=y"});

    assignText(fixture, [](QWidget *dialog) {
        chooseLetter(dialog, "A");
        typeInto(edit(dialog, "EdtAltX"), "typed, never assigned");
        click(dialog, "Button1");
    });
    QCOMPARE(storeLines(fixture.window()), (QByteArrayList{"keyAltA=x", "keyShiftAltA=y"}));

    QStringList carried, otherLetter, chosenAgain;
    assignText(fixture, [&](QWidget *dialog) {
        carried << child<QComboBox>(dialog, "ComboBox1")->currentText() << edit(dialog, "EdtAltX")->text()
                << edit(dialog, "EdtShiftAltX")->text();
        // Choosing B, for which nothing is stored, empties both edits. Choosing A again refills
        // them from the store, so the unassigned typed text is lost.
        chooseLetter(dialog, "B");
        otherLetter << edit(dialog, "EdtAltX")->text() << edit(dialog, "EdtShiftAltX")->text();
        chooseLetter(dialog, "A");
        chosenAgain << edit(dialog, "EdtAltX")->text() << edit(dialog, "EdtShiftAltX")->text();
        click(dialog, "Button2");
    });
    QCOMPARE(carried, (QStringList{"A", "typed, never assigned", "y"}));
    QCOMPARE(otherLetter, (QStringList{"", ""}));
    QCOMPARE(chosenAgain, (QStringList{"x", "y"}));
}

QTEST_MAIN(ShortcutDialogTest)
#include "test_shortcutdialog.moc"
