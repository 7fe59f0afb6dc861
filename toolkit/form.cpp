/*
 * Implements TForm's centring and its close rule: every close, whether called by the program or
 * asked for by the window manager, runs Close, which asks OnClose and then hides the window or
 * ends the application.
 */
#include "form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

TForm::TForm(QWidget *parent) : QMainWindow(parent) {}

void CenterOnScreen(QWidget *window)
{
    // The window's own screen first, then the primary one; with neither, the window stays where it
    // is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A window larger than the area gets a negative offset and overhangs it evenly on both sides.
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

void TForm::CenterOnScreen()
{
    ::CenterOnScreen(this);
}

void TForm::Close()
{
    // caHide is the default the handler may change; caFree and caMinimize act like it here.
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        hide();
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (!Application)
        return;
    // A request that comes while a box of an earlier one is up nests inside it.
    const bool outer = m_windowManagerClose;
    m_windowManagerClose = true;
    Application->Guard([this] { Close(); });
    // Restores the outer value rather than false, so a nested request does not clear the flag
    // while the outer one is still running.
    m_windowManagerClose = outer;
}
