#pragma once
// What the window tests share: a window built as the program builds it, with its
// own HOME and working directory, and answers for the modal boxes it shows.

#include "application.h"
#include "talvenor1.h"
#include "talvenor2.h"

#include <QAction>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TMemo;
class TTabControl;

// A HOME and a working directory of their own, and the locale set from LC_ALL.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    QString home() const { return m_home.path(); }
    QString work() const { return m_work.path(); }
    // A file in the working directory, with these bytes.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &path) const;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_work;
    QString m_oldCwd;
};

// LC_ALL set to a locale for the scope, and back to what it was afterwards;
// an empty name leaves the locale alone.
class ScopedLocale {
public:
    explicit ScopedLocale(const QByteArray &name);
    ~ScopedLocale();
    // False when the system lacks the locale asked for.
    bool available() const { return m_available; }

private:
    bool m_available = true;
    bool m_changed = false;
    bool m_hadOld = false;
    QByteArray m_old;
};

// The main window and the shortcut dialog, created as the entry creates them.
class WindowFixture {
public:
    explicit WindowFixture(const std::vector<AnsiString> &arguments = {});
    ~WindowFixture();

    TFrmTal1 *window() const { return m_main; }
    TMemo *memo() const;
    TTabControl *tabs() const;
    QAction *action(const char *name) const;
    QString caption(const char *actionName) const;
    void trigger(const char *actionName) const;
    // Shows the window and waits until it is active, for key tests.
    void showAndActivate() const;

private:
    std::unique_ptr<TApplication> m_application;
    TFrmTal1 *m_main = nullptr;
    TFrmTal2 *m_dialog = nullptr;
};

// Answers the next modal window: the callback gets it once it is shown.
// The answer runs from the event loop of the modal window itself.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget *)> answer);
    ~ModalAnswer();
    bool answered() const { return m_answered; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }

private:
    void poll();
    std::function<void(QWidget *)> m_answer;
    bool m_answered = false;
    QString m_title;
    QString m_text;
    std::unique_ptr<class QTimer> m_timer;
};

// Answers of a message box, by the button's value or by a key.
std::function<void(QWidget *)> pressButton(TMessageButton button);
std::function<void(QWidget *)> pressKey(int qtKey);
// The text of a message box, or the empty text for another window.
QString messageText(QWidget *modal);

// As root, file access is checked as the user nobody while this lives, so that
// permission bits count; as another user nothing changes.
class Unprivileged {
public:
    explicit Unprivileged(bool on = true);
    ~Unprivileged();
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

private:
    bool m_root;
};
