// Tab captions show a file's name as it is, "&" included, and no tab takes an Alt
// key away from the text area, also after Save as has renamed it.

#include "testsupport.h"

#include "convert.h"
#include "memo.h"
#include "tabcontrol.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {
// What a QTabBar paints for a tab text: "&&" shows one "&", a single "&" marks
// the next character as the mnemonic and is not shown.
QString paintedText(const QString &tabText)
{
    QString shown;
    for (qsizetype i = 0; i < tabText.size(); ++i) {
        if (tabText[i] == QLatin1Char('&') && ++i == tabText.size())
            break;
        shown += tabText[i];
    }
    return shown;
}

// Types the name into the save dialog's name field and confirms it.
std::function<void(QWidget *)> saveAs(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *field = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!field) {
            qWarning("expected a save dialog with a name field");
            return;
        }
        QApplication::setActiveWindow(dialog);
        field->setFocus(Qt::OtherFocusReason);
        field->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    };
}
} // namespace

class TestTabCaptions : public QObject {
    Q_OBJECT

private slots:
    void captionShowsTheWholeName_data();
    void captionShowsTheWholeName();
    void saveAsRenamesTheTabAsItIs_data();
    void saveAsRenamesTheTabAsItIs();

private:
    static void names();
    // The tab shows name and holds no mnemonic; Alt+D in the text area of the
    // other document types the stored text there instead of switching tabs.
    static void verifyTab(const WindowFixture &fixture, int tab, const QString &name, int active);
};

void TestTabCaptions::names()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("one &") << "R&D.txt";
    QTest::newRow("&&") << "R&&D.txt";
    QTest::newRow("trailing &") << "D.txt&";
    QTest::newRow("& before the extension's letter") << "notes.&d";
    QTest::newRow("no &") << "RD.txt";
}

void TestTabCaptions::verifyTab(const WindowFixture &fixture, int tab, const QString &name, int active)
{
    TTabControl *tabs = fixture.tabs();
    fixture.window()->Settings().SetValue("KeyAltD", "typed");
    fixture.memo()->Editor()->setFocus();
    const QString before = fixture.memo()->Text();
    fixture.memo()->SetSelStart(0);
    QTest::keyClick(fixture.memo()->Editor(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(fixture.window()->ActiveDocument(), active);
    QCOMPARE(tabs->TabIndex(), active);
    QCOMPARE(fixture.memo()->Text(), QStringLiteral("typed") + before);

    QCOMPARE(tabs->TabCaption(tab), name);
    const QString barText = tabs->Bar()->tabText(tab);
    QCOMPARE(paintedText(barText), name);
    QVERIFY(QKeySequence::mnemonic(barText).isEmpty());
}

void TestTabCaptions::captionShowsTheWholeName_data()
{
    names();
}

void TestTabCaptions::captionShowsTheWholeName()
{
    QFETCH(QString, name);
    TestEnvironment env;
    env.writeFile(name, "named\n");
    env.writeFile(QStringLiteral("other.txt"), "other\n");
    WindowFixture fixture({WideToAnsi(name), "other.txt"});
    fixture.showAndActivate();
    QCOMPARE(fixture.window()->ActiveDocument(), 1);
    verifyTab(fixture, 0, name, 1);
    QCOMPARE(fixture.tabs()->TabCaption(1), QStringLiteral("other.txt"));
}

void TestTabCaptions::saveAsRenamesTheTabAsItIs_data()
{
    names();
}

// The renamed tab is the active one; the document beside it takes the Alt key.
void TestTabCaptions::saveAsRenamesTheTabAsItIs()
{
    QFETCH(QString, name);
    TestEnvironment env;
    env.writeFile(QStringLiteral("a.txt"), "a\n");
    env.writeFile(QStringLiteral("b.txt"), "b\n");
    WindowFixture fixture({"a.txt", "b.txt"});
    fixture.showAndActivate();
    fixture.trigger("Back1");
    QCOMPARE(fixture.window()->ActiveDocument(), 0);
    {
        ModalAnswer dialog(saveAs(env.work() + QLatin1Char('/') + name));
        fixture.trigger("Saveas1");
        QVERIFY(dialog.answered());
    }
    QCOMPARE(env.readFile(env.work() + QLatin1Char('/') + name), QByteArray("a\n"));
    fixture.trigger("Next1");
    verifyTab(fixture, 0, name, 1);
}

QTEST_MAIN(TestTabCaptions)
#include "test_tabcaptions.moc"
