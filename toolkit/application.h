#pragma once
// The application object: forms, the event loop, message boxes and the default
// display of errors. Every event handler runs inside Guard, so no error unwinds
// through Qt's own frames.

#include "events.h"
#include "sysutils.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

enum TMessageButton { smbOK = 0, smbCancel = 1, smbYes = 2, smbNo = 3 };
using TMessageButtons = std::vector<TMessageButton>;
enum TMessageStyle { smsInformation = 0, smsWarning = 1, smsCritical = 2 };

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Takes the locale from the environment.
    void Initialize();

    // Creates a form owned by the application; the first one is the main form.
    template <class T>
    void CreateForm(T *&reference)
    {
        reference = nullptr;
        auto form = std::make_unique<T>();
        reference = form.get();
        adopt(std::move(form));
    }

    // Shows the main form and handles events until it has been closed.
    void Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }
    QWidget *MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }
    // Destroys the forms, newest first.
    void DestroyForms();

    // A modal box; buttons show in the order of their values. Escape, and any
    // other way of closing the box, answers escape.
    TMessageButton MessageBox(const QString &text, const QString &caption, TMessageButtons buttons,
                              TMessageStyle style, TMessageButton defaultButton, TMessageButton escape);

    // The error's message in a modal box with one OK button, followed by a full stop.
    void ShowException(const std::exception &error);
    void ShowException(const Exception &error);

    template <class F>
    void Guard(F &&work) noexcept
    {
        try {
            work();
        } catch (const Exception &error) {
            ShowException(error);
        } catch (const std::exception &error) {
            ShowException(error);
        } catch (...) {
            ShowException(Exception(AnsiString()));
        }
    }

private:
    void adopt(std::unique_ptr<QWidget> form);

    std::vector<std::unique_ptr<QWidget>> m_forms;
    bool m_terminated = false;
};

extern TApplication *Application;

// The text a message box for this error shows.
QString ExceptionText(const Exception &error);

// Binds a signal to a handler that takes the sender, run inside Application's guard.
template <class Sender, class Signal, class Receiver>
void BindEvent(Sender *sender, Signal signal, Receiver *receiver, void (Receiver::*handler)(TObject *))
{
    QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
        Application->Guard([&] { (receiver->*handler)(sender); });
    });
}
