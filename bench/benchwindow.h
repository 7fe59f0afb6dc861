#pragma once
// The program's two windows, built as the entry builds them and shown, and an
// answer for the file dialog that a command shows.

#include "application.h"

#include <QString>
#include <QTimer>

#include <vector>

namespace bench {

class EditorWindows {
public:
    // The arguments are the command line after the program's name.
    explicit EditorWindows(const std::vector<AnsiString> &arguments = {});
    // False when the main window could not be shown.
    bool shown() const { return m_shown; }

private:
    TApplication m_application;
    bool m_shown = false;
};

// Confirms the next file dialog with this name as soon as it is shown.
class DialogAnswer {
public:
    explicit DialogAnswer(const QString &path);

private:
    void poll();

    QString m_path;
    QTimer m_timer;
};

} // namespace bench
