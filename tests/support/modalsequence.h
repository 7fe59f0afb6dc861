#pragma once
// Answers for the modal windows a command shows, in order, and folders open to
// everyone for tests that check permission bits as an unprivileged user.

#include "testsupport.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

using Answer = std::function<void(QWidget *)>;

// Answers the modal windows that appear, one answer each, in order. A window
// beyond the answers is closed and counted, so that a question the command should
// not ask fails the test instead of hanging it.
class ModalSequence {
public:
    explicit ModalSequence(std::vector<Answer> answers) : m_answers(std::move(answers)) { arm(); }
    int answered() const { return m_next; }
    int unexpected() const { return m_unexpected; }
    QStringList titles;
    QStringList texts;

private:
    void arm()
    {
        m_pending.push_back(std::make_unique<ModalAnswer>([this](QWidget *modal) { answer(modal); }));
    }

    void answer(QWidget *modal)
    {
        titles << modal->windowTitle();
        texts << messageText(modal);
        if (m_next < static_cast<int>(m_answers.size())) {
            m_answers[static_cast<size_t>(m_next++)](modal);
        } else {
            ++m_unexpected;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
        arm();
    }

    std::vector<Answer> m_answers;
    std::vector<std::unique_ptr<ModalAnswer>> m_pending;
    int m_next = 0;
    int m_unexpected = 0;
};

inline QFileDialog *fileDialog(QWidget *modal)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    if (!dialog)
        qWarning("expected a file dialog, got %s", modal->metaObject()->className());
    return dialog;
}

// The folder open to everyone, so that only the bits of the files in it count.
inline void openToAll(const QString &folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadOther | QFileDevice::ExeOther);
}
