/*
 * Builds the editor's two forms as the program's entry does, after setting a command line that
 * starts with the program's name, and answers a modal file dialog from a 1 ms polling timer.
 */
#include "benchwindow.h"

#include "talvenor1.h"
#include "talvenor2.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace bench {

EditorWindows::EditorWindows(const std::vector<AnsiString> &arguments)
{
    std::vector<AnsiString> commandLine{"talvenor"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    SetCommandLine(commandLine);
    m_application.Initialize();
    m_application.CreateForm(FrmTal1);
    m_application.CreateForm(FrmTal2);
    FrmTal1->show();
    m_shown = QTest::qWaitForWindowExposed(FrmTal1);
    if (!m_shown)
        std::printf("window not exposed\n");
}

DialogAnswer::DialogAnswer(const QString &path) : m_path(path)
{
    // The timer fires from the event loop, so it also finds a dialog shown inside a command's own
    // exec.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
    m_timer.start(1);
}

void DialogAnswer::poll()
{
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    // Stopped first, so that later dialogs are left alone.
    m_timer.stop();
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(m_path);
    static_cast<QDialog *>(dialog)->accept();
}

} // namespace bench
