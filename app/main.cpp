/*
 * Builds the Qt application, passes the command line on, creates both forms and runs them; any
 * thrown value, Exception or not, is shown, and main returns 0 either way.
 */
#include "application.h"
#include "talvenor1.h"
#include "talvenor2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApplication(argc, argv);
    SetCommandLine(argc, argv);
    TApplication application;
    try {
        application.Initialize();
        application.CreateForm(FrmTal1);
        application.CreateForm(FrmTal2);
        application.Run();
    } catch (const Exception &error) {
        application.ShowException(error);
    } catch (...) {
        application.ShowException(Exception(AnsiString()));
    }
    return 0;
}
