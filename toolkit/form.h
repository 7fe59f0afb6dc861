#pragma once
// A top-level window as the forms expect it: caption, geometry, and a close that
// asks the OnClose handler first.

#include "application.h"

#include <QMainWindow>

#include <functional>

// Centres a top-level window on its screen at its current size.
void CenterOnScreen(QWidget *window);

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject *, TCloseAction &)>;

class TForm : public QMainWindow {
public:
    explicit TForm(QWidget *parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    int Left() const { return x(); }
    int Top() const { return y(); }
    // Centres the window on its screen at its current size.
    void CenterOnScreen();

    // Runs OnClose with caHide; anything but caNone ends the application (main
    // form) or hides the window. An error from the handler leaves Close at once.
    void Close();
    TCloseEvent OnClose;
    // True while Close runs for the window manager's close request, not for a
    // call from the program's own code.
    bool ClosingByWindowManager() const { return m_windowManagerClose; }

protected:
    // The window manager's close request goes through Close; the window never
    // closes by itself, so an error in the handler keeps it open.
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_windowManagerClose = false;
};
