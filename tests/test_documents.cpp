/*
 * Starts the main window through WindowFixture, with a given command line, in a fresh
 * TestEnvironment, then checks what follows. It looks at the tabs, the window's document table,
 * the memo's text and selection, and two menu captions used as indicators. "menuCol" shows the
 * caret's column and line, and "menuModify" shows "@" for a modified document. Documents are
 * switched by the actions Next1, Back1 and New1, by SetTabIndex, or by the tab bar itself. The
 * tests require the shown text, the active index and the marker to move together.
 */
#include "testsupport.h"

#include "convert.h"
#include "memo.h"
#include "tabcontrol.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

// Start-up from the command line, the document table and switching between documents.
class TestDocuments : public QObject {
    Q_OBJECT

private slots:
    void noArgumentGivesOneEmptyUntitledDocument();
    void commandLineFilesOpenInTabsInOrder();
    void unreadableFileGivesAnEmptyDocumentSilently();
    void sameFileTwiceGivesTwoDocuments();
    void onlyTheFirst64ArgumentsOpen();
    void documentNamesComeFromPwdOrTheArgumentItself_data();
    void documentNamesComeFromPwdOrTheArgumentItself();
    void indicatorReadsOneOneAfterStartUp();
    void nextAndBackWrapRound_data();
    void nextAndBackWrapRound();
    void markerFollowsTheDocumentShown();
    void keysMarkTheDocumentOnlyWhenTheyTypeOrChangeText_data();
    void keysMarkTheDocumentOnlyWhenTheyTypeOrChangeText();
    void everyEditOfTheUserMarksTheDocument_data();
    void everyEditOfTheUserMarksTheDocument();
    void selectionIsKeptAcrossASwitch();
    void switchingNeverChangesTheText();
    void clickOnATabParksTheDocumentShown();
    void indicatorShowsColumnAndLineOfTheCaret();
};

// With no argument there is one untitled document, New0, and the window starts with its fixed
// title and size; both checked menus read "(none)".
void TestDocuments::noArgumentGivesOneEmptyUntitledDocument()
{
    TestEnvironment env;
    WindowFixture f;
    QCOMPARE(f.tabs()->TabCount(), 1);
    QCOMPARE(f.tabs()->TabCaption(0), QStringLiteral("New0"));
    QCOMPARE(f.window()->DocumentName(0), AnsiString("New0"));
    QCOMPARE(f.memo()->Text(), QString());
    QCOMPARE(f.caption("menuCol"), QStringLiteral("1:1"));
    QCOMPARE(f.caption("menuModify"), QString());
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("Talvenor"));
    QCOMPARE(f.window()->size(), QSize(528, 352));
    QCOMPARE(f.caption("mnCtrl1"), QStringLiteral("(none)"));
    QCOMPARE(f.caption("mnShiftAlt0"), QStringLiteral("(none)"));
    f.showAndActivate();
    // QTRY_VERIFY waits, because the focus arrives only after the event loop has handled the
    // activation.
    QTRY_VERIFY(f.memo()->Editor()->hasFocus());
}

void TestDocuments::commandLineFilesOpenInTabsInOrder()
{
    TestEnvironment env;
    env.writeFile("a.txt", "text of a\n");
    env.writeFile("b.txt", "text of b\n");
    WindowFixture f({"a.txt", "b.txt"});
    QCOMPARE(f.tabs()->TabCount(), 2);
    QCOMPARE(f.tabs()->TabCaption(0), QStringLiteral("a.txt"));
    QCOMPARE(f.tabs()->TabCaption(1), QStringLiteral("b.txt"));
    // The last file opened is the one shown, so index 1 is active.
    QCOMPARE(f.tabs()->TabIndex(), 1);
    QCOMPARE(f.window()->ActiveDocument(), 1);
    QCOMPARE(f.memo()->Text(), QStringLiteral("text of b\n"));
    QCOMPARE(f.window()->DocumentModified(0), false);
    QCOMPARE(f.window()->DocumentModified(1), false);
    f.tabs()->SetTabIndex(0);
    QCOMPARE(f.memo()->Text(), QStringLiteral("text of a\n"));
}

void TestDocuments::unreadableFileGivesAnEmptyDocumentSilently()
{
    TestEnvironment env;
    env.writeFile("a.txt", "a");
    env.writeFile("c.txt", "c");
    // Any box would be answered and recorded; the test requires that no box appears for the
    // missing file.
    ModalAnswer noBox(pressButton(smbOK));
    WindowFixture f({"a.txt", "missing.txt", "c.txt"});
    // The missing file still takes its place, as an empty and unmodified second tab, while c.txt,
    // opened last, is shown.
    QCOMPARE(f.tabs()->TabCount(), 3);
    QCOMPARE(f.memo()->Text(), QStringLiteral("c"));
    f.tabs()->SetTabIndex(1);
    QCOMPARE(f.memo()->Text(), QString());
    QCOMPARE(f.window()->DocumentModified(1), false);
    QVERIFY(!noBox.answered());
}

void TestDocuments::sameFileTwiceGivesTwoDocuments()
{
    TestEnvironment env;
    env.writeFile("a.txt", "same");
    // The same name twice gives two documents; Back1 from the second shows the first, which holds
    // the same text.
    WindowFixture f({"a.txt", "a.txt"});
    QCOMPARE(f.window()->DocumentCount(), 2);
    QCOMPARE(f.window()->DocumentName(0), f.window()->DocumentName(1));
    f.trigger("Back1");
    QCOMPARE(f.memo()->Text(), QStringLiteral("same"));
}

void TestDocuments::onlyTheFirst64ArgumentsOpen()
{
    TestEnvironment env;
    std::vector<AnsiString> args;
    for (int i = 1; i <= 70; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        env.writeFile(name, QByteArray::number(i));
        args.push_back(name.toStdString());
    }
    WindowFixture f(args);
    // Of 70 arguments only the first 64 open, and the last of those, f64.txt holding "64", is
    // shown at index 63.
    QCOMPARE(f.tabs()->TabCount(), 64);
    QCOMPARE(f.tabs()->TabIndex(), 63);
    QCOMPARE(f.memo()->Text(), QStringLiteral("64"));
}

void TestDocuments::documentNamesComeFromPwdOrTheArgumentItself_data()
{
    QTest::addColumn<bool>("pwdSet");
    QTest::addColumn<bool>("absolute");
    QTest::newRow("relative") << true << false;
    QTest::newRow("relative, PWD unset") << false << false;
    QTest::newRow("absolute") << true << true;
}

void TestDocuments::documentNamesComeFromPwdOrTheArgumentItself()
{
    QFETCH(bool, pwdSet);
    QFETCH(bool, absolute);
    TestEnvironment env;
    const QString path = env.writeFile("a.txt", "text of a");
    // Removes PWD for the row that checks the name without it.
    if (!pwdSet)
        qunsetenv("PWD");
    const AnsiString argument = absolute ? path.toStdString() : AnsiString("a.txt");
    WindowFixture f({argument});
    // Without PWD the name comes from the working directory, where the text was read.
    AnsiString expected = absolute ? argument : env.work().toStdString() + "/a.txt";
    QCOMPARE(f.window()->DocumentName(0), expected);
    QCOMPARE(f.tabs()->TabCaption(0), QStringLiteral("a.txt"));
    QCOMPARE(f.memo()->Text(), QStringLiteral("text of a"));
}

void TestDocuments::indicatorReadsOneOneAfterStartUp()
{
    TestEnvironment env;
    env.writeFile("lines.txt", "one\ntwo\nthree\n");
    WindowFixture f({"lines.txt"});
    // The caret starts at the beginning even when the file has several lines.
    QCOMPARE(f.caption("menuCol"), QStringLiteral("1:1"));
}

// Rows of document count, starting index, command and expected index. Next1 from the last document
// and Back1 from the first wrap to the other end, and with one document both stay on it.
void TestDocuments::nextAndBackWrapRound_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("to");
    QTest::newRow("next from middle") << 3 << 1 << QByteArray("Next1") << 2;
    QTest::newRow("next from last") << 3 << 2 << QByteArray("Next1") << 0;
    QTest::newRow("back from first") << 3 << 0 << QByteArray("Back1") << 2;
    QTest::newRow("back from middle") << 3 << 1 << QByteArray("Back1") << 0;
    QTest::newRow("next with one") << 1 << 0 << QByteArray("Next1") << 0;
    QTest::newRow("back with one") << 1 << 0 << QByteArray("Back1") << 0;
}

void TestDocuments::nextAndBackWrapRound()
{
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(QByteArray, command);
    QFETCH(int, to);
    TestEnvironment env;
    std::vector<AnsiString> args;
    for (int i = 0; i < count; ++i) {
        env.writeFile(QStringLiteral("d%1").arg(i), QByteArray("document ") + QByteArray::number(i));
        args.push_back("d" + std::to_string(i));
    }
    WindowFixture f(args);
    f.tabs()->SetTabIndex(from);
    QCOMPARE(f.window()->ActiveDocument(), from);
    // The caret is moved to offset 3 before the switch, to show whether the indicator is redrawn
    // for the document switched to.
    f.memo()->SetSelStart(3);
    f.trigger(command.constData());
    QCOMPARE(f.window()->ActiveDocument(), to);
    QCOMPARE(f.tabs()->TabIndex(), to);
    QCOMPARE(f.memo()->Text(), QStringLiteral("document %1").arg(to));
    // The indicator is refreshed by every switch, also to the same document.
    QCOMPARE(f.caption("menuCol"), count == 1 ? QStringLiteral("4:1") : QStringLiteral("1:1"));
}

void TestDocuments::markerFollowsTheDocumentShown()
{
    TestEnvironment env;
    env.writeFile("a", "a");
    env.writeFile("b", "b");
    // b is opened last and shown, so the x goes into b. Its marker shows, clears on the switch to
    // a, and returns when Next1 wraps back to b, whose text is now "xb".
    WindowFixture f({"a", "b"});
    f.showAndActivate();
    QTest::keyClick(f.memo()->Editor(), Qt::Key_X);
    QCOMPARE(f.caption("menuModify"), QStringLiteral("@"));
    f.trigger("Next1");
    QCOMPARE(f.caption("menuModify"), QString());
    f.trigger("Next1");
    QCOMPARE(f.caption("menuModify"), QStringLiteral("@"));
    QCOMPARE(f.memo()->Text(), QStringLiteral("xb"));
}

// Rows of key, caret offset in "abc", and whether the document ends up marked. Escape, and
// Backspace at the start, mark it even though the text stays the same, while Delete at the end,
// cursor moves and a function key do not.
void TestDocuments::keysMarkTheDocumentOnlyWhenTheyTypeOrChangeText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("marks");
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << true;
    QTest::newRow("escape changes nothing yet marks") << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("backspace at the very start") << int(Qt::Key_Backspace) << 0 << true;
    QTest::newRow("tab types a tab") << int(Qt::Key_Tab) << 0 << true;
    QTest::newRow("delete before a character") << int(Qt::Key_Delete) << 0 << true;
    QTest::newRow("delete at the end") << int(Qt::Key_Delete) << 3 << false;
    QTest::newRow("cursor right") << int(Qt::Key_Right) << 0 << false;
    QTest::newRow("cursor down") << int(Qt::Key_Down) << 0 << false;
    QTest::newRow("function key") << int(Qt::Key_F5) << 0 << false;
    QTest::newRow("home") << int(Qt::Key_Home) << 3 << false;
}

void TestDocuments::keysMarkTheDocumentOnlyWhenTheyTypeOrChangeText()
{
    QFETCH(int, key);
    QFETCH(int, caret);
    QFETCH(bool, marks);
    TestEnvironment env;
    env.writeFile("a", "abc");
    WindowFixture f({"a"});
    f.showAndActivate();
    f.memo()->SetSelStart(caret);
    QTest::keyClick(f.memo()->Editor(), Qt::Key(key));
    QCOMPARE(f.window()->DocumentModified(0), marks);
    QCOMPARE(f.caption("menuModify"), marks ? QStringLiteral("@") : QString());
}

void TestDocuments::everyEditOfTheUserMarksTheDocument_data()
{
    QTest::addColumn<QByteArray>("edit");
    QTest::newRow("paste with Ctrl+V") << QByteArray("paste");
    QTest::newRow("cut with Ctrl+X") << QByteArray("cut");
}

void TestDocuments::everyEditOfTheUserMarksTheDocument()
{
    QFETCH(QByteArray, edit);
    TestEnvironment env;
    env.writeFile("a", "abc");
    env.writeFile("b", "b");
    WindowFixture f({"a", "b"});
    f.showAndActivate();
    // The clipboard is filled before the keys are sent, so Ctrl+V has text to paste.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QPlainTextEdit *editor = f.memo()->Editor();
    // Switches to a, which was not shown at start, and fetches the editor pointer again after the
    // switch, before any key is sent to it.
    f.trigger("Back1");
    editor = f.memo()->Editor();
    QVERIFY(!f.window()->DocumentModified(0));
    // Selects "ab", so a paste gives "pastedc" and a cut gives "c".
    f.memo()->SetSelStart(0);
    f.memo()->SetSelLength(2);
    QTest::keyClick(editor, edit == "paste" ? Qt::Key_V : Qt::Key_X, Qt::ControlModifier);
    QVERIFY(f.memo()->Text() != QStringLiteral("abc"));
    QVERIFY(f.window()->DocumentModified(0));
    QCOMPARE(f.caption("menuModify"), QStringLiteral("@"));
}

void TestDocuments::selectionIsKeptAcrossASwitch()
{
    TestEnvironment env;
    env.writeFile("a", "0123456789abcdefghij");
    env.writeFile("b", "other");
    WindowFixture f({"a", "b"});
    f.trigger("Back1");
    // Selects "abcd", offsets 10 to 13, which must survive a switch away and back.
    f.memo()->SetSelStart(10);
    f.memo()->SetSelLength(4);
    f.trigger("Next1");
    QCOMPARE(f.memo()->Text(), QStringLiteral("other"));
    f.trigger("Back1");
    QCOMPARE(f.memo()->Text(), QStringLiteral("0123456789abcdefghij"));
    QCOMPARE(f.memo()->SelStart(), 10);
    QCOMPARE(f.memo()->SelLength(), 4);
    QCOMPARE(f.memo()->SelText(), QStringLiteral("abcd"));
}

void TestDocuments::switchingNeverChangesTheText()
{
    TestEnvironment env;
    // The C locale cannot hold most of this text, so any trip through the 8-bit form would change
    // it; LC_ALL goes back to C.UTF-8 at the end.
    qputenv("LC_ALL", "C");
    InitLocale();
    WindowFixture f;
    // Characters the locale cannot hold, a no-break space, a lone CR and final
    // line breaks would all change on the way through the 8-bit form.
    const QString text = QString::fromUtf8("日本語 \xc2\xa0 x\ry\n\n");
    f.memo()->SetText(text);
    // New1 opens a second document; Back1, Next1 and Back1 then return to the first, leave it, and
    // return again.
    f.trigger("New1");
    f.trigger("Back1");
    f.trigger("Next1");
    f.trigger("Back1");
    QCOMPARE(f.memo()->Text(), text);
    qputenv("LC_ALL", "C.UTF-8");
    InitLocale();
}

void TestDocuments::clickOnATabParksTheDocumentShown()
{
    TestEnvironment env;
    env.writeFile("a", "a");
    env.writeFile("b", "b");
    env.writeFile("c", "c");
    WindowFixture f({"a", "b", "c"});
    f.showAndActivate();
    // c is shown at start, so the "1" goes into c, making it "1c" and marking it.
    QTest::keyClick(f.memo()->Editor(), Qt::Key_1);
    // The bar's own change, as a click makes it.
    f.tabs()->Bar()->setCurrentIndex(0);
    QCOMPARE(f.window()->ActiveDocument(), 0);
    QCOMPARE(f.memo()->Text(), QStringLiteral("a"));
    f.tabs()->Bar()->setCurrentIndex(2);
    QCOMPARE(f.memo()->Text(), QStringLiteral("1c"));
    QCOMPARE(f.caption("menuModify"), QStringLiteral("@"));
    f.tabs()->Bar()->setCurrentIndex(1);
    QCOMPARE(f.memo()->Text(), QStringLiteral("b"));
}

void TestDocuments::indicatorShowsColumnAndLineOfTheCaret()
{
    TestEnvironment env;
    env.writeFile("a", "line one\nline two\nline three\n");
    WindowFixture f({"a"});
    f.showAndActivate();
    f.memo()->SetSelStart(9 + 9 + 3);
    QTest::keyClick(f.memo()->Editor(), Qt::Key_Right);
    QCOMPARE(f.caption("menuCol"), QStringLiteral("5:3"));
    // Ctrl+Home moves to the start of the document, which reads 1:1.
    QTest::keyClick(f.memo()->Editor(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f.caption("menuCol"), QStringLiteral("1:1"));
}

QTEST_MAIN(TestDocuments)
#include "test_documents.moc"
