#include "benchwindow.h"

#include "talvenor1.h"
#include "talvenor2.h"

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

} // namespace bench
