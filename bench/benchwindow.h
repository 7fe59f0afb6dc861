#pragma once
// The program's two windows, built as the entry builds them and shown.

#include "application.h"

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

} // namespace bench
