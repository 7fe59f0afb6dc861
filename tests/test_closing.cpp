// Closing the main window: the questions about modified documents in tab order,
// the answers, the settings written last, and errors that keep the window open.

#include "testsupport.h"

#include "convert.h"
#include "memo.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// The values are indices stored in the test rows' answer lists.
enum Answer { Yes, No, Cancel, EscapeKey, EnterKey, Ok };

std::function<void(QWidget *)> answerFor(int answer)
{
    switch (answer) {
    case Yes:
        return pressButton(smbYes);
    case No:
        return pressButton(smbNo);
    case Cancel:
        return pressButton(smbCancel);
    case EscapeKey:
        return pressKey(Qt::Key_Escape);
    case EnterKey:
        return pressKey(Qt::Key_Return);
    // Ok and any value outside the enum press the OK button.
    default:
        return pressButton(smbOK);
    }
}

// Answers the modal windows that come one after another, each once, and notes
// what each one said and which document was shown meanwhile.
class AnswerSequence {
public:
    // Each box is answered once: m_last remembers the box already handled, since it stays the
    // active modal widget until it closes, and QPointer turns null if it is deleted. After the
    // last answer, further boxes are left alone, so the caller's check of the recorded texts or of
    // the window's state fails instead of a box being answered wrongly.
    AnswerSequence(const QList<int> &answers, const TFrmTal1 *window) : m_answers(answers), m_window(window)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }
    bool done() const { return m_next == m_answers.size(); }
    QStringList texts() const { return m_texts; }
    QStringList titles() const { return m_titles; }
    QList<int> shown() const { return m_shown; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_last || done())
            return;
        m_last = modal;
        m_texts << messageText(modal);
        m_titles << modal->windowTitle();
        // The document shown when each box appears is recorded, which tells which document the
        // question is about.
        m_shown << m_window->ActiveDocument();
        answerFor(m_answers[m_next++])(modal);
    }

    QList<int> m_answers;
    const TFrmTal1 *m_window;
    qsizetype m_next = 0;
    QPointer<QWidget> m_last;
    QStringList m_texts, m_titles;
    QList<int> m_shown;
    QTimer m_timer;
};

QString settingsPath(const TestEnvironment &env)
{
    // The settings file is ".talvenor" in the temporary HOME, so each test starts without one.
    return QDir(env.home()).filePath(QStringLiteral(".talvenor"));
}

QString modifiedFlags(const TFrmTal1 *window)
{
    QString flags;
    for (int i = 0; i < window->DocumentCount(); ++i)
        flags += window->DocumentModified(i) ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// Three documents a, b and c; the first and the third typed in, the second shown.
class ThreeDocuments {
public:
    ThreeDocuments(const std::vector<AnsiString> &names = {"a.txt", "b.txt", "c.txt"})
    {
        for (const AnsiString &name : names) {
            // Subfolders are created for names such as "gone/a.txt" so the file exists when the
            // window opens it.
            QDir().mkpath(QFileInfo(env.work() + QLatin1Char('/') + AnsiToWide(name)).path());
            env.writeFile(AnsiToWide(name), "text\n");
        }
        fixture = std::make_unique<WindowFixture>(names);
        fixture->showAndActivate();
        // The last opened document is the one shown; typing an x modifies it, two Back steps reach
        // the first, which is typed in too, and Next shows the second, leaving flags "101".
        type();
        fixture->trigger("Back1");
        fixture->trigger("Back1");
        type();
        fixture->trigger("Next1");
    }
    TFrmTal1 *window() const { return fixture->window(); }
    void close(bool windowManager) const
    {
        // True goes through the window's close event, as a window manager would; false triggers
        // the Exit menu action.
        if (windowManager)
            window()->close();
        else
            fixture->trigger("Exit1");
    }
    // A save writes the typed x, so contents differing from "text\n" mean the file was written; a
    // file that is gone also counts.
    bool saved(const char *name) const { return env.readFile(env.work() + QLatin1Char('/') + name) != "text\n"; }

    TestEnvironment env;
    std::unique_ptr<WindowFixture> fixture;

private:
    void type() const
    {
        fixture->memo()->Editor()->setFocus();
        QTest::keyClick(fixture->memo()->Editor(), Qt::Key_X);
    }
};
} // namespace

class TestClosing : public QObject {
    Q_OBJECT

private slots:
    void answersOverThreeDocuments_data();
    void answersOverThreeDocuments();
    void untitledSaveDialogCancelledKeepsTheWindowOpen();
    void documentThatCannotBeWrittenKeepsTheWindowOpen_data();
    void documentThatCannotBeWrittenKeepsTheWindowOpen();
    void unwritableSettingsFile_data();
    void unwritableSettingsFile();
};

void TestClosing::answersOverThreeDocuments_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<int>>("asked"); // the documents shown when asked
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("flags");   // modified flags afterwards
    QTest::addColumn<int>("active");      // the document shown afterwards
    QTest::addColumn<QList<int>>("again"); // answers for a second close, if any
    QTest::addColumn<QList<int>>("askedAgain");

    using Q = QList<int>;
    // b is unmodified and never asked about. No leaves a modified ("1"), Yes saves c ("0"), and
    // the last box leaves c shown.
    QTest::newRow("No, Yes") << false << Q{No, Yes} << Q{0, 2} << true << "100" << 2 << Q{} << Q{};
    QTest::newRow("Yes, Yes") << false << Q{Yes, Yes} << Q{0, 2} << true << "000" << 2 << Q{} << Q{};
    QTest::newRow("No, No") << false << Q{No, No} << Q{0, 2} << true << "101" << 2 << Q{} << Q{};
    // Cancel on c stops the close after a was already saved, so the second close asks only about
    // c.
    QTest::newRow("Yes, Cancel, then only the third")
        << false << Q{Yes, Cancel} << Q{0, 2} << false << "001" << 2 << Q{No} << Q{2};
    // Cancel on the first box ends the close there, leaving both flags set and a shown; the second
    // close asks about a and c again.
    QTest::newRow("Cancel first, then both again")
        << false << Q{Cancel} << Q{0} << false << "101" << 0 << Q{No, No} << Q{0, 2};
    QTest::newRow("No, Cancel, then both again")
        << false << Q{No, Cancel} << Q{0, 2} << false << "101" << 2 << Q{No, Yes} << Q{0, 2};
    QTest::newRow("Escape answers Cancel") << false << Q{EscapeKey} << Q{0} << false << "101" << 0 << Q{} << Q{};
    // Enter picks Yes, the default button, so a is saved.
    QTest::newRow("Enter answers Yes") << false << Q{EnterKey, No} << Q{0, 2} << true << "001" << 2 << Q{} << Q{};
    QTest::newRow("window manager: No, Yes") << true << Q{No, Yes} << Q{0, 2} << true << "100" << 2 << Q{} << Q{};
    QTest::newRow("window manager: Cancel")
        << true << Q{Cancel} << Q{0} << false << "101" << 0 << Q{Yes, Yes} << Q{0, 2};
}

void TestClosing::answersOverThreeDocuments()
{
    QFETCH(bool, windowManager);
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, asked);
    QFETCH(bool, ended);
    QFETCH(QString, flags);
    QFETCH(int, active);
    QFETCH(QList<int>, again);
    QFETCH(QList<int>, askedAgain);

    ThreeDocuments docs;
    QCOMPARE(modifiedFlags(docs.window()), QStringLiteral("101"));
    {
        // Scoped so this sequence's timer is gone before a second sequence starts polling.
        AnswerSequence boxes(answers, docs.window());
        docs.close(windowManager);
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.shown(), asked);
        for (qsizetype i = 0; i < asked.size(); ++i) {
            QCOMPARE(boxes.titles()[i], QStringLiteral("Confirm"));
            // The question names the document shown when it was asked, e.g. "Save a.txt?".
            QCOMPARE(boxes.texts()[i], "Save " + AnsiToWide(docs.window()->DocumentName(asked[i])) + "?");
        }
    }
    QCOMPARE(Application->Terminated(), ended);
    QCOMPARE(docs.window()->isVisible(), !ended);
    QCOMPARE(modifiedFlags(docs.window()), flags);
    QCOMPARE(docs.saved("a.txt"), flags[0] == QLatin1Char('0'));
    // b was never modified, so no answer ever writes it.
    QVERIFY(!docs.saved("b.txt"));
    QCOMPARE(docs.saved("c.txt"), flags[2] == QLatin1Char('0'));
    QCOMPARE(docs.window()->ActiveDocument(), active);
    // The settings file appears only when the program ended, since it is written after every
    // document has been answered.
    QCOMPARE(QFile::exists(settingsPath(docs.env)), ended);

    if (again.isEmpty())
        return;
    // The second close runs on the same window, with the flags left by the first.
    AnswerSequence boxes(again, docs.window());
    docs.close(windowManager);
    QTRY_VERIFY(boxes.done());
    QCOMPARE(boxes.shown(), askedAgain);
    QVERIFY(Application->Terminated());
    QVERIFY(QFile::exists(settingsPath(docs.env)));
}

void TestClosing::untitledSaveDialogCancelledKeepsTheWindowOpen()
{
    TestEnvironment env;
    WindowFixture fixture;
    fixture.showAndActivate();
    QTest::keyClick(fixture.memo()->Editor(), Qt::Key_X);
    // Yes asks for a name for the untitled document, and Escape cancels that file dialog.
    AnswerSequence boxes({Yes, EscapeKey}, fixture.window());
    fixture.trigger("Exit1");
    QTRY_VERIFY(boxes.done());
    QCOMPARE(boxes.texts().first(), QStringLiteral("Save New0?"));
    QVERIFY(!Application->Terminated());
    QVERIFY(fixture.window()->isVisible());
    QVERIFY(fixture.window()->DocumentModified(0));
    // Because the close was abandoned, no settings were written.
    QVERIFY(!QFile::exists(settingsPath(env)));
}

void TestClosing::documentThatCannotBeWrittenKeepsTheWindowOpen_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("Exit") << false;
    QTest::newRow("window manager's close") << true;
}

// The first document's directory is gone, so Yes cannot write it: the error is
// shown, nothing after it is asked, and the window manager's close does not drop
// the documents either.
void TestClosing::documentThatCannotBeWrittenKeepsTheWindowOpen()
{
    QFETCH(bool, windowManager);
    ThreeDocuments docs({"gone/a.txt", "b.txt", "c.txt"});
    // The directory is removed after the document was opened, so the save after Yes fails.
    QVERIFY(QDir(docs.env.work() + QStringLiteral("/gone")).removeRecursively());
    const AnsiString name = docs.window()->DocumentName(0);
    {
        AnswerSequence boxes({Yes, Ok}, docs.window());
        docs.close(windowManager);
        QTRY_VERIFY(boxes.done());
        // The second box is the error, naming the document as the window holds it.
        QCOMPARE(boxes.texts()[1], AnsiToWide("Cannot create file \"" + name + "\". No such file or directory."));
        // Both boxes came while the first document was shown; c was never asked about.
        QCOMPARE(boxes.shown(), QList<int>({0, 0}));
    }
    QVERIFY(!Application->Terminated());
    QVERIFY(docs.window()->isVisible());
    QCOMPARE(docs.window()->ActiveDocument(), 0);
    QCOMPARE(modifiedFlags(docs.window()), QStringLiteral("101"));
    QVERIFY(!docs.saved("c.txt"));
    QVERIFY(!QFile::exists(settingsPath(docs.env)));
}

void TestClosing::unwritableSettingsFile_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<bool>("documentBlocked"); // the first document's directory is gone
    QTest::addColumn<bool>("ended");

    QTest::newRow("Exit keeps the window") << false << false << false;
    QTest::newRow("window manager's close ends the program") << true << false << true;
    QTest::newRow("Exit, a document that cannot be saved") << false << true << false;
    QTest::newRow("window manager's close, a document that cannot be saved") << true << true << false;
}

// A settings file that can be read but not written. Once every document has been
// answered, the window manager's close shows the error and ends the program; a
// document that could not be saved keeps the window open either way. The file
// stays as it was.
void TestClosing::unwritableSettingsFile()
{
    QFETCH(bool, windowManager);
    QFETCH(bool, documentBlocked);
    QFETCH(bool, ended);

    ThreeDocuments docs({documentBlocked ? "gone/a.txt" : "a.txt", "b.txt", "c.txt"});
    if (documentBlocked)
        QVERIFY(QDir(docs.env.work() + QStringLiteral("/gone")).removeRecursively());
    const QString path = settingsPath(docs.env);
    const QByteArray before = "Color=0\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize=12\nKeyAlt1=one\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // The directories stay readable and searchable for everyone, while write access is left to the
    // owner alone.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                      | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(docs.env.home(), open));
    QVERIFY(QFile::setPermissions(docs.env.work(), open));
    // Read-only for everyone, owner included.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The modification time is kept to prove later that nothing rewrote the file.
    const QDateTime written = QFileInfo(path).lastModified();

    // A blocked document stops after Yes and the error's OK; otherwise two Noes lead to the
    // settings error, answered with OK.
    const QList<int> answers = documentBlocked ? QList<int>{Yes, Ok} : QList<int>{No, No, Ok};
    const QString error = documentBlocked
        ? AnsiToWide("Cannot create file \"" + docs.window()->DocumentName(0) + "\". No such file or directory.")
        : QStringLiteral("Cannot create file \"%1\". Permission denied.").arg(path);
    {
        // Under root, file access runs as nobody, so the read-only bits take effect; the scope
        // ends before the checks.
        Unprivileged asUser;
        AnswerSequence boxes(answers, docs.window());
        docs.close(windowManager);
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.texts().last(), error);
    }
    // Only the window manager's close with every document answered ends the program.
    QCOMPARE(Application->Terminated(), ended);
    QCOMPARE(docs.window()->isVisible(), !ended);
    QCOMPARE(modifiedFlags(docs.window()), QStringLiteral("101"));
    // Bytes and modification time both stay, so no write reached the file.
    QCOMPARE(docs.env.readFile(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

QTEST_MAIN(TestClosing)
#include "test_closing.moc"
