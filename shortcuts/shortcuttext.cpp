#include "shortcuttext.h"

#include "convert.h"
#include "stringlist.h"

#include <cstdlib>
#include <cwchar>

AnsiString StoredShortcutText(const QString &edited)
{
    return LineBreaksEscaped(WideToAnsi(edited));
}

AnsiString TypedShortcutText(const AnsiString &stored)
{
    AnsiString typed;
    typed.reserve(stored.size());
    const bool singleByte = MB_CUR_MAX == 1;
    std::mbstate_t state{};
    size_t i = 0;
    while (i < stored.size()) {
        if (stored.compare(i, 2, "\\n") == 0) {
            // A line feed put in never forms a new pair with what follows.
            typed += '\n';
            i += 2;
            state = std::mbstate_t{};
            continue;
        }
        // Steps as the position search does, so a backslash byte inside a
        // multibyte character never starts the escape.
        size_t step = 1;
        if (!singleByte) {
            const size_t len = std::mbrlen(stored.data() + i, stored.size() - i, &state);
            if (len == static_cast<size_t>(-1) || len == static_cast<size_t>(-2))
                state = std::mbstate_t{};
            else if (len > 1)
                step = len;
        }
        typed.append(stored, i, step);
        i += step;
    }
    return typed;
}
