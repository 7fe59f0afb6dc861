/*
 * Implements the application object. It keeps a global pointer to itself, owns the forms in
 * creation order with the first as the main form, runs and stops the Qt event loop, and shows
 * modal message boxes. MessageBox builds a TMessageDialog that adds buttons in the caller's order
 * and, after exec, reads the answer from the clicked button or falls back to the escape value.
 * ShowException turns an error into text through ExceptionText and shows it in such a box with a
 * single OK button.
 */
#include "application.h"

#include "convert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

TApplication *Application = nullptr;

namespace {
// Yes and No carry "&" mnemonics, while OK and Cancel have none; a value outside the enum gets an
// empty caption.
QString buttonCaption(TMessageButton button)
{
    switch (button) {
    case smbOK:
        return QStringLiteral("OK");
    case smbCancel:
        return QStringLiteral("Cancel");
    case smbYes:
        return QStringLiteral("&Yes");
    case smbNo:
        return QStringLiteral("&No");
    }
    return QString();
}

QMessageBox::Icon boxIcon(TMessageStyle style)
{
    switch (style) {
    case smsInformation:
        return QMessageBox::Information;
    case smsWarning:
        return QMessageBox::Warning;
    case smsCritical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// QMessageBox sorts buttons by role and picks its own escape button; this box
// keeps the caller's order and answers the caller's escape value.
class TMessageDialog : public QMessageBox {
public:
    // The answer starts as the escape value, so a box closed without a click answers escape.
    TMessageDialog(TMessageButton escape) : m_answer(escape), m_escape(escape) {}

    void addAnswer(TMessageButton button, bool isDefault)
    {
        // Giving every button the same role keeps the caller's order. The object name ends in the
        // enum value, for example "MessageButton2" for Yes.
        QPushButton *push = addButton(buttonCaption(button), QMessageBox::ActionRole);
        push->setObjectName(QStringLiteral("MessageButton%1").arg(int(button)));
        m_buttons.emplace_back(push, button);
        if (isDefault)
            setDefaultButton(push);
    }

    // Qt 6 closes the box after a click without going through done(), so the
    // button clicked is looked up afterwards.
    TMessageButton answer() const
    {
        // If no listed button was clicked, the box was closed another way, and the stored answer
        // is used.
        for (const auto &[push, button] : m_buttons)
            if (push == clickedButton())
                return button;
        return m_answer;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only Escape with no modifiers is taken here; other keys go to QMessageBox.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            m_answer = m_escape;
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    std::vector<std::pair<QPushButton *, TMessageButton>> m_buttons;
    TMessageButton m_answer;
    TMessageButton m_escape;
};
} // namespace

TApplication::TApplication()
{
    // Whichever application was built last becomes the global one.
    Application = this;
}

TApplication::~TApplication()
{
    // Forms are destroyed while Application still points here. The pointer is cleared only if no
    // later instance has taken it over.
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    InitLocale();
    QApplication::setApplicationName(QStringLiteral("talvenor"));
}

void TApplication::adopt(std::unique_ptr<QWidget> form)
{
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    // Without any form, Run returns at once and no event loop starts.
    if (QWidget *main = MainForm()) {
        main->show();
        QApplication::exec();
    }
}

void TApplication::Terminate()
{
    // The flag is set even when no event loop is running, so callers can check Terminated after
    // Exit; quit ends a running exec.
    m_terminated = true;
    if (QWidget *main = MainForm())
        main->hide();
    QApplication::quit();
}

void TApplication::DestroyForms()
{
    // pop_back takes the newest form first.
    while (!m_forms.empty())
        m_forms.pop_back();
}

TMessageButton TApplication::MessageBox(const QString &text, const QString &caption, TMessageButtons buttons,
                                        TMessageStyle style, TMessageButton defaultButton, TMessageButton escape)
{
    TMessageDialog box(escape);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(caption);
    box.setText(text);
    // Plain text, so markup in a message is shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(boxIcon(style));
    for (TMessageButton button : buttons)
        box.addAnswer(button, button == defaultButton);
    box.exec();
    return box.answer();
}

QString ExceptionText(const Exception &error)
{
    QString text = AnsiToWide(error.Message());
    // Adds a full stop only to non-empty text that lacks one: "Disk full" becomes "Disk full.",
    // and an empty message stays empty.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

void TApplication::ShowException(const Exception &error)
{
    MessageBox(ExceptionText(error), QStringLiteral("Talvenor"), {smbOK}, smsCritical, smbOK, smbOK);
}

void TApplication::ShowException(const std::exception &error)
{
    // The standard exception's what() text becomes the message.
    ShowException(Exception(error.what()));
}
