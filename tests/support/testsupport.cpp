/*
 * Gives the window tests their shared setup. TestEnvironment points HOME, PWD and the current
 * directory at two temporary directories. ScopedLocale swaps LC_ALL for a scope. WindowFixture
 * sets the command line and then creates the application and both forms in that order. ModalAnswer
 * polls every 10 ms for a shown modal window and hands it to one answer; pressButton and pressKey
 * build such answers. Unprivileged moves file access to uid and gid 65534 while running as root.
 */
#include "testsupport.h"

#include "convert.h"
#include "memo.h"
#include "tabcontrol.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <sys/fsuid.h>
#include <unistd.h>

TestEnvironment::TestEnvironment() : m_oldCwd(QDir::currentPath())
{
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("PWD", QFile::encodeName(m_work.path()));
    // Relative file names in a test now resolve inside the temporary work directory; the
    // destructor moves back to the directory saved in m_oldCwd.
    QDir::setCurrent(m_work.path());
    InitLocale();
}

TestEnvironment::~TestEnvironment()
{
    QDir::setCurrent(m_oldCwd);
}

QString TestEnvironment::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = QDir(m_work.path()).filePath(name);
    QFile file(path);
    // A file that cannot be opened gets no bytes, but its path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray TestEnvironment::readFile(const QString &path) const
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ScopedLocale::ScopedLocale(const QByteArray &name)
{
    // With an empty name m_changed stays false, so the destructor restores nothing and available()
    // stays true.
    if (name.isEmpty())
        return;
    m_changed = true;
    // Kept apart from m_old because qgetenv gives an empty array both for an unset variable and
    // for one set to empty; the destructor must unset the first and put back the second.
    m_hadOld = qEnvironmentVariableIsSet("LC_ALL");
    m_old = qgetenv("LC_ALL");
    qputenv("LC_ALL", name);
    InitLocale();
    const char *now = std::setlocale(LC_ALL, nullptr);
    // The locale in force is queried and must match the requested name exactly; any other name
    // means the system could not provide it.
    m_available = now && QByteArray(now) == name;
}

ScopedLocale::~ScopedLocale()
{
    if (!m_changed)
        return;
    if (m_hadOld)
        qputenv("LC_ALL", m_old);
    else
        qunsetenv("LC_ALL");
    InitLocale();
}

WindowFixture::WindowFixture(const std::vector<AnsiString> &arguments)
{
    // The program name goes first, as argv[0] would: {"a.txt"} becomes {"talvenor", "a.txt"}.
    std::vector<AnsiString> commandLine{"talvenor"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    SetCommandLine(commandLine);
    m_application = std::make_unique<TApplication>();
    m_application->Initialize();
    m_application->CreateForm(m_main);
    m_application->CreateForm(m_dialog);
}

WindowFixture::~WindowFixture()
{
    m_application.reset();
}

TMemo *WindowFixture::memo() const
{
    // Looked up by object name each time; null when the window has no such child.
    return m_main->findChild<TMemo *>(QStringLiteral("Memo1"));
}

TTabControl *WindowFixture::tabs() const
{
    return m_main->findChild<TTabControl *>(QStringLiteral("TabControl1"));
}

QAction *WindowFixture::action(const char *name) const
{
    return m_main->findChild<QAction *>(QString::fromLatin1(name));
}

QString WindowFixture::caption(const char *actionName) const
{
    QAction *item = action(actionName);
    return item ? item->text() : QString();
}

void WindowFixture::trigger(const char *actionName) const
{
    // An unknown action name does nothing, so a misspelt name shows up only through the test's
    // later checks.
    if (QAction *item = action(actionName))
        item->trigger();
}

void WindowFixture::showAndActivate() const
{
    m_main->show();
    m_main->activateWindow();
    QApplication::setActiveWindow(m_main);
    // A window that never becomes active only produces a warning; the test goes on.
    if (!QTest::qWaitForWindowActive(m_main))
        qWarning("main window did not become active");
    // Focus goes to the editor so that key clicks a test sends land in the document.
    memo()->Editor()->setFocus();
}

ModalAnswer::ModalAnswer(std::function<void(QWidget *)> answer)
    : m_answer(std::move(answer)), m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(10);
    // The timer is its own context and lives in m_timer, so destroying the ModalAnswer destroys
    // the timer and no poll runs on a dead object.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { poll(); });
    m_timer->start();
}

ModalAnswer::~ModalAnswer() = default;

void ModalAnswer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // The active modal widget may exist before it is visible; polling continues until it is shown,
    // and m_answered keeps a later tick from answering a second window.
    if (!modal || !modal->isVisible() || m_answered)
        return;
    // The timer stops before the answer runs, because the answer may open further modal windows
    // and spin event loops in which this poll must not fire again.
    m_timer->stop();
    m_answered = true;
    m_title = modal->windowTitle();
    m_text = messageText(modal);
    m_answer(modal);
}

QString messageText(QWidget *modal)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        return box->text();
    return QString();
}

std::function<void(QWidget *)> pressButton(TMessageButton button)
{
    return [button](QWidget *modal) {
        // Buttons are found by object name from the button's value: a value of 6 looks for
        // "MessageButton6".
        auto *push = modal->findChild<QPushButton *>(QStringLiteral("MessageButton%1").arg(int(button)));
        if (push)
            push->click();
        else
            qWarning("no button %d in the box", int(button));
    };
}

std::function<void(QWidget *)> pressKey(int qtKey)
{
    return [qtKey](QWidget *modal) { QTest::keyClick(modal, Qt::Key(qtKey)); };
}

// Only root switches; for any other user the object does nothing.
Unprivileged::Unprivileged(bool on) : m_root(on && geteuid() == 0)
{
    if (m_root) {
        // Only the file-system ids change, so the process keeps root as its real and effective
        // user and the destructor can switch back.
        setfsgid(65534);
        setfsuid(65534);
    }
}

Unprivileged::~Unprivileged()
{
    if (m_root) {
        // The ids are restored in the reverse order they were changed.
        setfsuid(0);
        setfsgid(0);
    }
}
