// Find, Find Next, Replace and Go to line, driven through the menu and the dialogs.

#include "testsupport.h"

#include "convert.h"
#include "finddialog.h"
#include "memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {
// The offset of the first character of line index, counted in the text itself.
int offsetOfLine(const QString &text, int index)
{
    // Jumps past one '\n' per line before index. For "ab\ncd\nef" with index 2, the first break at
    // 2 gives offset 3, and the next break at 5 gives offset 6.
    int offset = 0;
    for (int line = 0; line < index; ++line)
        offset = static_cast<int>(text.indexOf(QLatin1Char('\n'), offset)) + 1;
    return offset;
}

// Twenty lines "line 1" to "line 20", of different lengths.
QString twentyLines(bool finalBreak)
{
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("line %1%2").arg(i).arg(QString(i % 3, QLatin1Char('x')));
    return lines.join(QLatin1Char('\n')) + (finalBreak ? QStringLiteral("\n") : QString());
}

// The locale for one test, and back to the one before.
class LocaleFor {
public:
    // Keeps the LC_ALL it found, sets the new one and calls InitLocale so that the program reads
    // it again; the destructor puts back the old value and calls InitLocale once more.
    explicit LocaleFor(const char *name) : m_old(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", name);
        InitLocale();
    }
    ~LocaleFor()
    {
        qputenv("LC_ALL", m_old);
        InitLocale();
    }

private:
    QByteArray m_old;
};
} // namespace

// Each test gets a new environment and a new shown window from init(). Its helpers drive the find
// and replace dialogs much as a user would, through typed keys, pastes and button clicks.
class SearchTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<WindowFixture> fixture;

    TMemo *memo() const { return fixture->memo(); }
    // Both dialogs are looked up by object name under the window each time they are needed, so no
    // pointer to them is kept between calls.
    TFindDialog *findDialog() const { return fixture->window()->findChild<TFindDialog *>("FindDialog1"); }
    TReplaceDialog *replaceDialog() const
    {
        return fixture->window()->findChild<TReplaceDialog *>("ReplaceDialog1");
    }

    // The start is set before the length, so the length counts from the new start.
    void setText(const QString &text, int selStart = 0, int selLength = 0)
    {
        memo()->SetText(text);
        memo()->SetSelStart(selStart);
        memo()->SetSelLength(selLength);
    }

    // The box is cleared with select-all and Delete, then filled one character at a time. The
    // final comparison fails the test if any key did not arrive as the character it stands for.
    static void typeInto(QDialog *dialog, const char *box, const QString &text)
    {
        auto *edit = dialog->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Keys beyond ASCII arrive as the text they type, as an input method sends them.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(edit->text(), text);
    }

    // Ctrl+V in the box, over what it held; the clipboard holds what the test or
    // the text area put there. What the box then shows is the clipboard's text,
    // unless the test says otherwise.
    static void pasteInto(QDialog *dialog, const char *box, const QString &shown = QString())
    {
        // Selecting everything first makes the paste replace the box's old text rather than add to
        // it.
        auto *edit = dialog->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), shown.isNull() ? QApplication::clipboard()->text() : shown);
    }

    static void press(QDialog *dialog, const char *button)
    {
        // A click on a disabled button is silently ignored, so the enabled check turns that case
        // into a failure.
        auto *push = dialog->findChild<QPushButton *>(button);
        QVERIFY(push);
        QVERIFY(push->isEnabled());
        QTest::mouseClick(push, Qt::LeftButton);
    }

    static void setMatchCase(QDialog *dialog, bool on)
    {
        auto *box = dialog->findChild<QCheckBox *>("MatchCase");
        // The box is clicked only when its state differs. The click lands at x = 4, mid-height,
        // where the check indicator sits.
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCOMPARE(box->isChecked(), on);
    }

    // "&Find..." with this text, then "&Find Next"; the message shown, if any.
    QString findThroughDialog(const QString &text, bool matchCase)
    {
        fixture->trigger("Find1");
        typeInto(findDialog(), "FindEdit", text);
        setMatchCase(findDialog(), matchCase);
        // The answer is set up before the click, so any message box the search opens is closed
        // with OK. The result is "title|text" when a message was shown, and an empty string when
        // none was.
        ModalAnswer answer(pressButton(smbOK));
        press(findDialog(), "FindButton");
        return answer.answered() ? answer.title() + QLatin1Char('|') + answer.text() : QString();
    }

    void gotoThroughDialog(const QString &entry)
    {
        // Go to line uses the find dialog in its Goto mode, with the line number typed into the
        // same FindEdit box.
        fixture->trigger("Goto1");
        typeInto(findDialog(), "FindEdit", entry);
        ModalAnswer answer(pressButton(smbOK));
        press(findDialog(), "FindButton");
        QVERIFY2(!answer.answered(), "go to showed a message");
    }

    void replaceThroughDialog(const QString &find, const QString &replacement, bool matchCase, bool all)
    {
        fixture->trigger("Replace1");
        typeInto(replaceDialog(), "FindEdit", find);
        typeInto(replaceDialog(), "ReplaceEdit", replacement);
        setMatchCase(replaceDialog(), matchCase);
        ModalAnswer answer(pressButton(smbOK));
        press(replaceDialog(), all ? "ReplaceAllButton" : "ReplaceButton");
        QVERIFY2(!answer.answered(), "replace showed a message");
    }

    // The column indicator is the caption of menuCol, and the modified marker is the caption of
    // menuModify ("@" once the document has changed).
    QString indicator() const { return fixture->caption("menuCol"); }
    QString marker() const { return fixture->caption("menuModify"); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        fixture = std::make_unique<WindowFixture>();
        fixture->showAndActivate();
    }

    void cleanup()
    {
        // The window is dropped before the environment it was built in.
        fixture.reset();
        env.reset();
    }

    void findSelectsTheFirstMatchBelowTheCaretLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("foundAt");

        const int none = -1;
        // Offsets count UTF-16 units from the start of the text: "abc foo\n" is 8, "x\n" takes it
        // to 10 and "y\n" to 12, which is where the last line's foo begins.
        QTest::newRow("the caret's own line is skipped") << "abc foo\nx\ny\nfoo z" << 0 << 0 << "foo" << false << 12;
        QTest::newRow("the line's first occurrence") << "a\nxfoo foo\n" << 0 << 0 << "foo" << false << 3;
        QTest::newRow("rest of the caret's line counted") << "abcdef\nxyz" << 3 << 0 << "y" << false << 8;
        QTest::newRow("capitals find small letters") << "x\nHello world" << 0 << 0 << "WORLD" << false << 8;
        QTest::newRow("small letters find capitals") << "x\nabc ABC" << 0 << 0 << "abc" << false << 2;
        QTest::newRow("match case skips other case") << "x\nABC\nabc" << 0 << 0 << "abc" << true << 6;
        QTest::newRow("match case finds nothing") << "x\nABC" << 0 << 0 << "abc" << true << none;
        // "日本\n" counts 3 units and "日本語の" 4 more, so foo starts at 7.
        QTest::newRow("Japanese text before the match") << "日本\n日本語のfoo" << 0 << 0 << "foo" << false << 7;
        QTest::newRow("Japanese search text") << "x\nabc日本語" << 0 << 0 << "本語" << false << 6;
        // The four UTF-8 bytes make one character of two UTF-16 units, so "x\n" (2) plus the pair
        // (2) puts FOO at 4.
        QTest::newRow("a pair of units before the match")
            << QString::fromUtf8("x\n\xF0\x9F\x98\x80" "foo") << 0 << 0 << "FOO" << false << 4;
        QTest::newRow("caret on the last line") << "foo\nfoo" << 4 << 0 << "foo" << false << none;
        QTest::newRow("empty text") << "" << 0 << 0 << "foo" << false << none;
        QTest::newRow("no wrap to the top") << "foo\nbar\nbaz" << 5 << 0 << "foo" << false << none;
        QTest::newRow("selection collapses to its start first") << "foo\nbar\nfoo" << 0 << 9 << "foo" << false << 8;
        // "foo\n" has an empty line after its break. Only the caret's line holds foo, and the
        // empty line is not searched.
        QTest::newRow("line after a final break is not searched") << "foo\n" << 0 << 0 << "foo" << false << none;
    }

    void findSelectsTheFirstMatchBelowTheCaretLine()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, search);
        QFETCH(bool, matchCase);
        QFETCH(int, foundAt);

        setText(text, selStart, selLength);
        const QString message = findThroughDialog(search, matchCase);
        // When nothing is found, the message reads "<search> not found" under the title Find, and
        // the selection collapses to its old start.
        if (foundAt < 0) {
            QCOMPARE(message, "Find|" + search + " not found");
            QCOMPARE(memo()->SelStart(), selStart);
            QCOMPARE(memo()->SelLength(), 0);
        } else {
            QCOMPARE(message, QString());
            QCOMPARE(memo()->SelStart(), foundAt);
            QCOMPARE(memo()->SelLength(), search.size());
            QCOMPARE(memo()->SelText().toLower(), search.toLower());
        }
        QCOMPARE(indicator(), QStringLiteral("1:1"));
        QCOMPARE(marker(), QString());
    }

    void findNextFindsOneOccurrencePerLineAndStopsAtTheEnd()
    {
        setText("x\nfoo foo\nbar foo\nend");
        QCOMPARE(findThroughDialog("foo", false), QString());
        QCOMPARE(memo()->SelStart(), 2);
        fixture->trigger("FindNext1");
        QCOMPARE(memo()->SelStart(), 14);
        QCOMPARE(memo()->SelLength(), 3);

        ModalAnswer answer(pressButton(smbOK));
        fixture->trigger("FindNext1");
        QVERIFY(answer.answered());
        QCOMPARE(answer.title(), "Find");
        QCOMPARE(answer.text(), "foo not found");
        QCOMPARE(memo()->SelStart(), 14);
        QCOMPARE(memo()->SelLength(), 0);
    }

    void findNextBeforeAnyTextSaysNotFound()
    {
        setText("a\nb");
        ModalAnswer answer(pressButton(smbOK));
        fixture->trigger("FindNext1");
        QVERIFY(answer.answered());
        // Before any text has been searched for, the search text is empty, so the message is just
        // " not found", and the find dialog never opens.
        QCOMPARE(answer.text(), " not found");
        QVERIFY(!findDialog()->isVisible());
    }

    void lowerCasingFollowsTheLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<int>("foundAt");
        // The search lowers "I" to compare. In the C locale it becomes i and matches "id" at 2; in
        // Turkish it becomes the dotless ı and matches "ıd" at 5.
        QTest::newRow("dotted i in most locales") << QByteArray("C.UTF-8") << 2;
        QTest::newRow("dotless i in Turkish") << QByteArray("tr_TR.UTF-8") << 5;
    }

    void lowerCasingFollowsTheLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(int, foundAt);
        LocaleFor inLocale(locale.constData());
        setText(QStringLiteral("x\nid\n\u0131d"));
        QCOMPARE(findThroughDialog("I", false), QString());
        QCOMPARE(memo()->SelStart(), foundAt);
    }

    void characterOutsideTheLocaleMatchesOnlyItself()
    {
        LocaleFor eucJp("ja_JP.eucJP");
        // The first "?" would be the match if the search text went through the locale's set.
        setText(QString::fromUtf8("日本語\nwhat?\n日本\xF0\x9F\x98\x80語"));
        fixture->trigger("Find1");
        // The text goes straight into the box with setText rather than through keys. "日本語\n" (4)
        // plus "what?\n" (6) plus "日本" (2) puts the two-unit match at 12.
        findDialog()->findChild<QLineEdit *>("FindEdit")->setText(QString::fromUtf8("\xF0\x9F\x98\x80"));
        press(findDialog(), "FindButton");
        QCOMPARE(memo()->SelStart(), 12);
        QCOMPARE(memo()->SelLength(), 2);
    }

    void gotoLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("expectStart");
        QTest::addColumn<int>("expectLength");

        const QString text = twentyLines(false);
        const QString broken = twentyLines(true);
        const int line12 = offsetOfLine(text, 11);
        const int line3 = offsetOfLine(text, 2);
        const int line10 = offsetOfLine(text, 9);
        const int line20 = offsetOfLine(text, 19);

        QTest::newRow("forward to a line") << text << 0 << 0 << "12" << line12 << 0;
        QTest::newRow("leading blank") << text << 0 << 0 << " 12" << line12 << 0;
        QTest::newRow("plus sign") << text << 0 << 0 << "+12" << line12 << 0;
        QTest::newRow("dollar hex") << text << 0 << 0 << "$0C" << line12 << 0;
        QTest::newRow("0x hex") << text << 0 << 0 << "0x0C" << line12 << 0;
        QTest::newRow("x hex") << text << 0 << 0 << "X0c" << line12 << 0;
        QTest::newRow("from mid-line to the next line") << text << line3 - 2 << 0 << "3" << line3 << 0;
        // Entries that are not a plain number, and 2147483648 (one past the largest int), leave
        // the caret where it was, at 5.
        QTest::newRow("letters") << text << 5 << 0 << "abc" << 5 << 0;
        QTest::newRow("trailing blank") << text << 5 << 0 << "12 " << 5 << 0;
        QTest::newRow("out of range") << text << 5 << 0 << "2147483648" << 5 << 0;
        QTest::newRow("0 in an empty text") << "" << 0 << 0 << "0" << 0 << 0;
        QTest::newRow("1 in an empty text") << "" << 0 << 0 << "1" << 0 << 0;
        // Naming the caret's own line does not move it, nor does a line above it (the "before the
        // caret" row).
        QTest::newRow("the caret's line") << text << line3 + 2 << 0 << "3" << line3 + 2 << 0;
        // The last line: its number is the line count, with or without a final break.
        QTest::newRow("the line count") << text << 5 << 0 << "20" << line20 << 0;
        QTest::newRow("the line count after a final break") << broken << 5 << 0 << "20" << line20 << 0;
        QTest::newRow("the line count with a selection") << text << 5 << 3 << "20" << line20 << 0;
        QTest::newRow("the line count, caret on the last line")
            << text << line20 + 3 << 0 << "20" << line20 + 3 << 0;
        QTest::newRow("the line count, caret after a final break")
            << broken << static_cast<int>(broken.size()) << 0 << "20" << static_cast<int>(broken.size()) << 0;
        QTest::newRow("one-line text, its line") << "abc" << 1 << 0 << "1" << 1 << 0;
        QTest::newRow("one-line text with a selection") << "abc" << 0 << 2 << "1" << 0 << 2;
        QTest::newRow("one-line text, past it") << "abc" << 1 << 0 << "2" << 1 << 0;
        QTest::newRow("one line and a break, its line") << "abc\n" << 1 << 0 << "1" << 1 << 0;
        // "abc\n" has a second, empty line after its break, and going to it puts the caret at the
        // end of the text, 4.
        QTest::newRow("one line and a break, the line after") << "abc\n" << 1 << 0 << "2" << 4 << 0;
        QTest::newRow("line count + 1 after a final break")
            << broken << 5 << 0 << "21" << static_cast<int>(broken.size()) << 0;
        QTest::newRow("line count + 1 without a final break") << text << 5 << 0 << "21" << 5 << 0;
        QTest::newRow("before the caret") << text << line10 << 0 << "5" << line10 << 0;
        QTest::newRow("past the end") << text << 5 << 0 << "25" << 5 << 0;
        QTest::newRow("zero") << text << line3 << 0 << "0" << line3 << 0;
        QTest::newRow("negative") << text << line3 << 0 << "-3" << line3 << 0;
        QTest::newRow("smallest number") << text << line3 << 0 << "-2147483648" << line3 << 0;
        QTest::newRow("selection dropped") << text << 1 << 3 << "12" << line12 << 0;
        // The walk starts one past the selection's start, on the selection's first line.
        QTest::newRow("the selection's first line")
            << text << line3 + 2 << line10 - line3 << "3" << line3 + 3 << 0;
        QTest::newRow("selection ending on the line") << text << line3 << line10 - line3 + 1 << "10" << line3
                                                     << line10 - line3 + 1;
    }

    void gotoLine()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, entry);
        QFETCH(int, expectStart);
        QFETCH(int, expectLength);

        setText(text, selStart, selLength);
        gotoThroughDialog(entry);
        QCOMPARE(memo()->SelStart(), expectStart);
        QCOMPARE(memo()->SelLength(), expectLength);
        // Going to a line never changes the text and leaves the text area shown.
        QVERIFY(memo()->isVisible());
        QCOMPARE(memo()->Text(), text);
        QCOMPARE(indicator(), QStringLiteral("1:1"));
    }

    void gotoLineLeavesTheFocusInTheTextArea()
    {
        setText(twentyLines(false));
        gotoThroughDialog("abc");
        gotoThroughDialog("12");
        findDialog()->close();
        // The focus comes back only after the dialog has closed, so the check waits for it.
        QTRY_VERIFY(memo()->Editor()->hasFocus());
    }

    void findDialogModes()
    {
        auto *matchCase = findDialog()->findChild<QCheckBox *>("MatchCase");
        fixture->trigger("Find1");
        // The same dialog serves both modes: "Search" with the match-case box, and "Goto" with the
        // box hidden and frHideMatchCase set in its options.
        QCOMPARE(findDialog()->windowTitle(), "Search");
        QVERIFY(matchCase->isVisible());
        fixture->trigger("Goto1");
        QCOMPARE(findDialog()->windowTitle(), "Goto");
        QVERIFY(!matchCase->isVisible());
        QVERIFY(findDialog()->Options().Contains(frHideMatchCase));

        // Find Next switches to find mode but leaves the dialog's look as it is.
        setText("a\nb\nc 3\nd 3\ne 3");
        typeInto(findDialog(), "FindEdit", "3");
        press(findDialog(), "FindButton");
        QCOMPARE(memo()->SelStart(), 4);
        fixture->trigger("FindNext1");
        QCOMPARE(memo()->SelStart(), 10);
        QCOMPARE(findDialog()->windowTitle(), "Goto");
        QVERIFY(!matchCase->isVisible());
        press(findDialog(), "FindButton");
        QCOMPARE(memo()->SelStart(), 14);
        QCOMPARE(memo()->SelLength(), 1);

        fixture->trigger("Find1");
        QCOMPARE(findDialog()->windowTitle(), "Search");
        QVERIFY(matchCase->isVisible());
    }

    void findTextIsSharedBetweenGotoAndFind()
    {
        setText("a\nline 3\nb 3\nc 3");
        gotoThroughDialog("3");
        QCOMPARE(memo()->SelStart(), 9);

        fixture->trigger("FindNext1");
        QCOMPARE(memo()->SelStart(), 15);
        QCOMPARE(memo()->SelLength(), 1);

        fixture->trigger("Find1");
        auto *edit = findDialog()->findChild<QLineEdit *>("FindEdit");
        QCOMPARE(edit->text(), "3");
        // The shared text reappears in Find mode, selected in the box.
        QCOMPARE(edit->selectedText(), "3");
    }

    void matchCaseLastsWhileHiddenInGotoMode()
    {
        setText("x\nabc\nABC");
        fixture->trigger("Find1");
        setMatchCase(findDialog(), true);
        fixture->trigger("Goto1");
        findDialog()->SetFindText("ABC");
        fixture->trigger("FindNext1");
        // The match-case choice made in Find mode still holds while the box is hidden, so only
        // "ABC" at 6 matches, not "abc" at 2.
        QCOMPARE(memo()->SelStart(), 6);
    }

    void replace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<bool>("modified");

        QTest::newRow("once, on the next line") << "foo\nfoo\nfoo" << 0 << "foo" << "bar" << false << false
                                                << "foo\nbar\nfoo" << 4 << 3 << true;
        QTest::newRow("once, the line's first occurrence") << "x\nfoo foo" << 0 << "foo" << "a" << false << false
                                                           << "x\na foo" << 2 << 1 << true;
        // Only the first occurrence on each line is replaced, so "aa" becomes "aaa". Afterwards
        // the caret has no selection and sits at 10, where the last replaced line begins.
        QTest::newRow("all, a letter doubled") << "a\naa\nba\na" << 0 << "a" << "aa" << false << true
                                               << "a\naaa\nbaa\naa" << 10 << 0 << true;
        QTest::newRow("all, below the caret's line only") << "a\na a\na\na" << 2 << "a" << "b" << false << true
                                                          << "a\na a\nb\nb" << 8 << 0 << true;
        QTest::newRow("all, case ignored") << "x\nFoo\nfOO\nbar" << 0 << "foo" << "-" << false << true
                                           << "x\n-\n-\nbar" << 4 << 0 << true;
        QTest::newRow("all, match case") << "x\nFoo\nfoo" << 0 << "foo" << "-" << true << true
                                         << "x\nFoo\n-" << 6 << 0 << true;
        // A single replacement selects what it put in, even when that is the same text, and still
        // marks the document modified.
        QTest::newRow("the same text still marks") << "x\nfoo" << 0 << "foo" << "foo" << false << false
                                                   << "x\nfoo" << 2 << 3 << true;
        // An empty replacement leaves an empty selection at the place of the match, 3.
        QTest::newRow("by an empty text") << "x\nafoo" << 0 << "foo" << "" << false << false << "x\na" << 3 << 0
                                          << true;
        QTest::newRow("nothing below the caret") << "foo\nbar" << 0 << "foo" << "x" << false << false
                                                 << "foo\nbar" << 0 << 0 << false;
        QTest::newRow("all, nothing below the caret") << "foo\nbar" << 0 << "foo" << "x" << false << true
                                                      << "foo\nbar" << 0 << 0 << false;
    }

    void replace()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, all);
        QFETCH(QString, expected);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(bool, modified);

        setText(text, caret);
        replaceThroughDialog(find, replacement, matchCase, all);
        QCOMPARE(memo()->Text(), expected);
        QCOMPARE(memo()->SelStart(), selStart);
        QCOMPARE(memo()->SelLength(), selLength);
        QCOMPARE(fixture->window()->DocumentModified(0), modified);
        // The marker shows "@" exactly when the document counts as modified.
        QCOMPARE(marker(), modified ? QStringLiteral("@") : QString());
        QCOMPARE(indicator(), QStringLiteral("1:1"));
    }

    void pastedBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<bool>("modified");
        // Of find and replacement, the one that holds a break is pasted.
        const QString all = QStringLiteral("Replace All");
        const QString once = QStringLiteral("Replace");
        const QString find = QStringLiteral("Find");
        // "top\nx\n" becomes "top\nx\nx\n", and the caret ends at 7, after the inserted text.
        QTest::newRow("LF in the replacement, all") << "top\nx\n" << all << "x" << "x\nx" << "top\nx\nx\n" << 7 << 0 << true;
        QTest::newRow("LF in the replacement, all, each line once")
            << "top\nx\nxx\nx" << all << "x" << "x\nx" << "top\nx\nx\nx\nxx\nx\nx" << 16 << 0 << true;
        QTest::newRow("LF ending the replacement, all") << "top\nxa\nx" << all << "x" << "b\n" << "top\nb\na\nb\n" << 10 << 0 << true;
        QTest::newRow("LF in the replacement, once") << "top\nx\nx" << once << "x" << "x\nx" << "top\nx\nx\nx" << 7 << 0 << true;
        // After Find Next, two replacements one at a time: the second goes on past
        // the first, whose last line holds the text sought, when it spans lines.
        const QString findThenTwice = QStringLiteral("Find, Replace, Replace");
        QTest::newRow("LF in the replacement, after Find Next, twice")
            << "top\nx\nx\nx" << findThenTwice << "x" << "y\nx" << "top\nx\ny\nx\ny\nx" << 13 << 0 << true;
        QTest::newRow("LF ending the replacement, after Find Next, twice")
            << "top\nx\nxx\nx" << findThenTwice << "x" << "x\n" << "top\nx\nx\nx\nx\n" << 12 << 0 << true;
        QTest::newRow("CR in the replacement, after Find Next, twice")
            << "top\nx\nx\nx" << findThenTwice << "x" << "y\rx" << "top\nx\ny\rx\ny\rx" << 10 << 3 << true;
        QTest::newRow("U+2029 in the replacement, after Find Next, twice")
            << "top\nx\nx\nx" << findThenTwice << "x" << "y\u2029x" << "top\nx\ny\u2029x\ny\u2029x" << 10 << 3 << true;
        QTest::newRow("U+2028 in the replacement, after Find Next, twice")
            << "top\nx\nx\nx" << findThenTwice << "x" << "y\u2028x" << "top\nx\ny\u2028x\ny\u2028x" << 10 << 3 << true;
        QTest::newRow("LF in the replacement, all, then Find Next")
            << "top\nx\nx" << "Replace All, Find" << "x" << "y\nx" << "top\ny\nx\ny\nx" << 11 << 0 << true;
        QTest::newRow("CR and U+2029 in the replacement, all")
            << "top\nx\nx" << all << "x" << "a\r\u2029b" << "top\na\r\u2029b\na\r\u2029b" << 9 << 0 << true;
        // A find text holding LF matches nothing, so the text stays unmodified and the caret stays
        // at 0.
        QTest::newRow("LF in the find text, all") << "top\nx\nx" << all << "x\nx" << "y" << "top\nx\nx" << 0 << 0 << false;
        QTest::newRow("LF in the find text, once") << "top\nx\nx" << once << "x\nx" << "y" << "top\nx\nx" << 0 << 0 << false;
        QTest::newRow("LF in the find text, find") << "top\nx\nx" << find << "x\nx" << "" << "top\nx\nx" << 0 << 0 << false;
        // CR inside a line is matched as an ordinary character, and both CRs become "-".
        QTest::newRow("CR in the find text, all") << "top\na\rb\nc\r" << all << "\r" << "-" << "top\na-b\nc-" << 9 << 0 << true;
        // U+2029 inside a line is found (at 5, length 1) like any other character.
        QTest::newRow("U+2029 in the find text, find") << "top\na\u2029b" << find << "\u2029" << "" << "top\na\u2029b" << 5 << 1 << false;
        QTest::newRow("U+2028 in the find text, all") << "top\na\u2028b" << all << "\u2028" << "-" << "top\na-b" << 5 << 0 << true;
    }

    // A break pasted into either box: every run ends, a replacement goes in as
    // pasted and is never searched itself, a find text with LF finds nothing.
    void pastedBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, action);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(bool, modified);
        setText(text);
        // A break cannot be typed into a line edit key by key, so a find text that holds one goes
        // in through the clipboard.
        const bool breakInFind = find.contains(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]")));
        // Only the "Find" rows use the find dialog; every other action uses the replace dialog.
        QDialog *dialog = action == QLatin1String("Find") ? static_cast<QDialog *>(findDialog()) : replaceDialog();
        fixture->trigger(dialog == findDialog() ? "Find1" : "Replace1");
        if (breakInFind) {
            QApplication::clipboard()->setText(find);
            pasteInto(dialog, "FindEdit");
        } else {
            typeInto(dialog, "FindEdit", find);
        }
        if (dialog == replaceDialog()) {
            QApplication::clipboard()->setText(replacement);
            pasteInto(dialog, "ReplaceEdit");
        }
        ModalAnswer answer(pressButton(smbOK));
        // The action names the buttons to press, in order, separated by ", ".
        for (const QString &button : action.split(QStringLiteral(", "))) {
            if (button == QLatin1String("Find"))
                press(dialog, "FindButton");
            else
                press(dialog, button == QLatin1String("Replace All") ? "ReplaceAllButton" : "ReplaceButton");
        }
        QCOMPARE(memo()->Text(), expected);
        QCOMPARE(memo()->SelStart(), selStart);
        QCOMPARE(memo()->SelLength(), selLength);
        QCOMPARE(fixture->window()->DocumentModified(0), modified);
        // Only the find dialog tells that nothing was found.
        QCOMPARE(answer.answered(), dialog == findDialog() && selLength == 0);
    }

    void searchesSplitNoCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("replaceAll");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("fromPage");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // The first line is the text pasted, copied from the text area or put on
        // the clipboard by another program.
        const QString kept(QChar(0xDCE9));
        const QString emoji = QString::fromUtf8("\U0001F4E9");
        const QString find = QStringLiteral("FindEdit");
        const QString replacement = QStringLiteral("ReplaceEdit");
        for (const bool matchCase : {false, true}) {
            const char *mc = matchCase ? "match case" : "any case";
            // The kept byte on the last line is replaced by "e", but the emoji's halves are not.
            // The caret ends at 5: the kept byte and "\n" (2), then the emoji and "\n" (3).
            QTest::addRow("kept byte, the line after an emoji, all, %s", mc)
                << kept + "\n" + emoji + "\n" + kept + "\n" << true << matchCase << find << true
                << kept + "\n" + emoji + "\ne\n" << 5 << 0;
            // The 'a' and the two-unit emoji before it put the match at 2 + 1 + 2 = 5.
            QTest::addRow("kept byte after an emoji on its line, find, %s", mc)
                << kept + "\na" + emoji + kept << false << matchCase << find << true << kept + "\na" + emoji + kept << 5 << 1;
            QTest::addRow("kept byte and letter after an emoji and letter, find, %s", mc)
                << kept + "x\n" + emoji + "x " + kept + "x" << false << matchCase << find << true
                << kept + "x\n" + emoji + "x " + kept + "x" << 7 << 2;
            // A lone low surrogate must not match the emoji's low half, so nothing is found.
            QTest::addRow("kept byte, only an emoji below, find, %s", mc)
                << kept + "\n" + emoji << false << matchCase << find << true << kept + "\n" + emoji << 0 << 0;
            QTest::addRow("kept byte, only an emoji below, all, %s", mc)
                << kept + "\n" + emoji << true << matchCase << find << true << kept + "\n" + emoji << 0 << 0;
            QTest::addRow("emoji beside kept bytes, find, %s", mc)
                << emoji + "\n" + kept + emoji + kept << false << matchCase << find << true
                << emoji + "\n" + kept + emoji + kept << 4 << 2;
            // The replacement replaces "x"; its kept bytes go in as bytes.
            const QString line = kept + emoji + kept;
            // The line is 4 units long. With match case only the lowercase "x" changes, and the
            // caret ends at 7 ("line\nX\n"); ignoring case both lines change, and it ends at 10.
            QTest::addRow("kept bytes beside an emoji in the replacement, all, %s", mc)
                << line + "\nX\nx" << true << matchCase << replacement << true
                << (matchCase ? line + "\nX\n" + line : line + "\n" + line + "\n" + line) << (matchCase ? 7 : 10) << 0;
            QTest::addRow("kept bytes beside an emoji in the replacement, once, %s", mc)
                << line + "\nx" << false << matchCase << replacement << true << line + "\n" + line << 5 << 4;
        }
        // Another program's lone halves are no bytes of a document.
        QTest::newRow("lone halves from another program in the replacement")
            << kept + emoji + kept + "\nx" << true << false << replacement << false
            << kept + emoji + kept + "\n?" + emoji + "?" << 5 << 0;
        QTest::newRow("lone halves from another program in the find box")
            << kept + "\n" + kept + "\n?" << true << false << find << false << kept + "\n" + kept + "\ne" << 4 << 0;
    }

    // Text copied in the text area and pasted into the find box matches whole
    // characters only: a kept byte, a lone low surrogate, never an emoji's half.
    // Pasted into the replacement box its kept bytes go in as the bytes they are.
    void searchesSplitNoCharacter()
    {
        QFETCH(QString, text);
        QFETCH(bool, replaceAll);
        QFETCH(bool, matchCase);
        QFETCH(QString, box);
        QFETCH(bool, fromPage);
        QFETCH(QString, expected);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        memo()->SetText(text);
        // The text to paste is always the document's first line.
        const QString pasted = text.section('\n', 0, 0);
        QPlainTextEdit *editor = memo()->Editor();
        if (fromPage) {
            QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        } else {
            QApplication::clipboard()->setText(pasted);
        }
        QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);

        const bool inReplacement = box == QLatin1String("ReplaceEdit");
        // Pasting into the replacement box, or any Replace All, needs the replace dialog; only a
        // plain find uses the find dialog.
        QDialog *dialog = replaceAll || inReplacement ? static_cast<QDialog *>(replaceDialog()) : findDialog();
        fixture->trigger(dialog == findDialog() ? "Find1" : "Replace1");
        // Another program's text shows its lone halves as "?"; an emoji stays whole.
        QString shown = pasted;
        // Both units of a high-low pair are passed over together, so only a low half with no
        // partner before it turns into '?'.
        for (qsizetype i = 0; !fromPage && i < shown.size(); ++i) {
            if (shown[i].isHighSurrogate())
                ++i;
            else if (shown[i].isLowSurrogate())
                shown[i] = QLatin1Char('?');
        }
        pasteInto(dialog, qPrintable(box), shown);
        setMatchCase(dialog, matchCase);
        ModalAnswer answer(pressButton(smbOK));
        // A pasted replacement replaces a typed "x"; a pasted find text is either replaced by a
        // typed "e" or only searched for.
        if (inReplacement) {
            typeInto(dialog, "FindEdit", "x");
            press(dialog, replaceAll ? "ReplaceAllButton" : "ReplaceButton");
        } else if (replaceAll) {
            typeInto(dialog, "ReplaceEdit", "e");
            press(dialog, "ReplaceAllButton");
        } else {
            press(dialog, "FindButton");
        }
        QCOMPARE(memo()->Text(), expected);
        QCOMPARE(memo()->SelStart(), selStart);
        QCOMPARE(memo()->SelLength(), selLength);
    }

    void keptByteReplacedThroughTheKeys_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("intoReplacement");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("clipboard");
        // The byte E9 before LF or a blank is no character in any of the three sets.
        for (const char *locale : {"C", "C.UTF-8", "ja_JP.EUC-JP"}) {
            QTest::addRow("find box, %s", locale) << QByteArray(locale) << QByteArray("\xe9\n\xf0\x9f\x93\xa9\n\xe9\n")
                                                  << false << "e" << QByteArray("\xe9\n\xf0\x9f\x93\xa9\ne\n") << QString();
            QTest::addRow("replacement box, %s", locale)
                << QByteArray(locale) << QByteArray("\xe9 \xf0\x9f\x93\xa9\n\xf0\x9f\x93\xa9q\n") << true << "q"
                << QByteArray("\xe9 \xf0\x9f\x93\xa9\n\xf0\x9f\x93\xa9\xe9\n") << QString();
        }
        // Another program's text, longer than Qt's line edit takes by default, with
        // an emoji across that limit; the kept byte after it stays.
        const QByteArray a(32766, 'a');
        QTest::newRow("a long replacement from another program, C.UTF-8")
            << QByteArray("C.UTF-8") << QByteArray("T\nX\xff\n") << true << "X"
            << "T\n" + a + "\xf0\x9f\x98\x80" + "b\xff\n" << QString::fromUtf8(a + "\xf0\x9f\x98\x80" + "b");
    }

    // The user's keys from the top: the first character, a kept byte, copied, or
    // another program's text on the clipboard; Ctrl+R; pasted into the find box,
    // Alt+P, the replacement typed, or the text sought typed, Alt+P, pasted into
    // the replacement box; Alt+A; F2. The byte goes in as the byte, and the emoji
    // beside it stays whole.
    void keptByteReplacedThroughTheKeys()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, file);
        QFETCH(bool, intoReplacement);
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(QString, clipboard);
        // The window is dropped before the locale changes, so that the new window reads the file
        // under the new locale.
        fixture.reset();
        LocaleFor scoped(locale.constData());
        const QString path = env->writeFile(QStringLiteral("doc.txt"), file);
        fixture = std::make_unique<WindowFixture>(std::vector<AnsiString>{"doc.txt"});
        fixture->showAndActivate();
        QPlainTextEdit *editor = memo()->Editor();
        // With no clipboard text given, the document's first character is selected and copied with
        // the keys.
        if (clipboard.isNull()) {
            QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        } else {
            QApplication::clipboard()->setText(clipboard);
        }
        QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
        // The replace dialog becomes active, and its box takes the focus, only after the events
        // are processed, so both checks wait.
        QTRY_VERIFY(replaceDialog()->isActiveWindow());
        auto *findEdit = replaceDialog()->findChild<QLineEdit *>("FindEdit");
        auto *replaceEdit = replaceDialog()->findChild<QLineEdit *>("ReplaceEdit");
        QTRY_VERIFY(findEdit->hasFocus());
        if (intoReplacement)
            QTest::keyClicks(findEdit, typed);
        else
            QTest::keyClick(findEdit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(findEdit, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(replaceEdit->hasFocus());
        if (intoReplacement)
            QTest::keyClick(replaceEdit, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClicks(replaceEdit, typed);
        // The text before the click lets the wait below tell when the delayed click has done its
        // work.
        const QString before = memo()->Text();
        // A mnemonic clicks its button a moment later, as Qt animates the click.
        QTest::keyClick(replaceEdit, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(memo()->Text() != before);
        // Saving writes the document out, so the comparison checks the exact bytes of the file,
        // kept byte included.
        fixture->trigger("Save1");
        QCOMPARE(env->readFile(path), written);
    }

    // A box's copy of a page's text goes back into a page with its kept bytes.
    void keptByteCopiedFromABoxStaysAByte()
    {
        const QString kept(QChar(0xDCE9));
        memo()->SetText(kept + "\n");
        QPlainTextEdit *editor = memo()->Editor();
        // The kept byte goes from the text area to the replacement box, is copied from the box,
        // and is pasted at the text's end; it must arrive as the same unit.
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        fixture->trigger("Replace1");
        pasteInto(replaceDialog(), "ReplaceEdit");
        auto *edit = replaceDialog()->findChild<QLineEdit *>("ReplaceEdit");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo()->Text(), kept + "\n" + kept);
    }

    void replaceAfterFindReplacesTheNextOccurrence()
    {
        setText("x\nfoo\nfoo");
        fixture->trigger("Replace1");
        typeInto(replaceDialog(), "FindEdit", "foo");
        typeInto(replaceDialog(), "ReplaceEdit", "bar");
        ModalAnswer answer(pressButton(smbOK));
        // Find selects the foo at 2 without marking the document modified. Replace then changes
        // the foo on the next line, leaving the selected one, and the Find that follows shows no
        // message.
        press(replaceDialog(), "FindButton");
        QCOMPARE(memo()->SelStart(), 2);
        QCOMPARE(memo()->SelLength(), 3);
        QCOMPARE(fixture->window()->DocumentModified(0), false);
        press(replaceDialog(), "ReplaceButton");
        QCOMPARE(memo()->Text(), "x\nfoo\nbar");
        press(replaceDialog(), "FindButton");
        QVERIFY(!answer.answered());
    }

    void replaceAllUndoesInOneStep()
    {
        setText("x\nfoo\nfoo\nfoo");
        replaceThroughDialog("foo", "bar", false, true);
        QCOMPARE(memo()->Text(), "x\nbar\nbar\nbar");
        // A single undo brings back all three lines, so Replace All is one undo step.
        memo()->Editor()->undo();
        QCOMPARE(memo()->Text(), "x\nfoo\nfoo\nfoo");
    }

    void dialogsKeepTheirTextsBetweenShowings()
    {
        setText("x\nfoo");
        replaceThroughDialog("foo", "bar", true, false);
        replaceDialog()->close();
        fixture->trigger("Replace1");
        // After closing and reopening, the replace dialog still holds its find text, its
        // replacement and its match-case choice.
        QCOMPARE(replaceDialog()->findChild<QLineEdit *>("FindEdit")->text(), "foo");
        QCOMPARE(replaceDialog()->findChild<QLineEdit *>("ReplaceEdit")->text(), "bar");
        QVERIFY(replaceDialog()->findChild<QCheckBox *>("MatchCase")->isChecked());
        // The find dialog's text is its own.
        fixture->trigger("Find1");
        QCOMPARE(findDialog()->findChild<QLineEdit *>("FindEdit")->text(), QString());
    }
};

QTEST_MAIN(SearchTest)
#include "test_search.moc"
