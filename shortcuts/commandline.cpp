#include "commandline.h"

#include <cwchar>
#include <cstdlib>

namespace {
const AnsiString kExec = "exec=";
const AnsiString kPlaceholder = "%file%";
} // namespace

std::optional<AnsiString> CommandTextOfLine(const AnsiString &line)
{
    const int at = AnsiPos(kExec, line);
    if (at == 0)
        return std::nullopt;
    AnsiString rest = line.substr(at - 1 + kExec.size());
    const int semicolon = AnsiPos(";", rest);
    if (semicolon > 0)
        rest.erase(semicolon - 1);
    return rest;
}

std::optional<AnsiString> FindCommandText(const std::function<int()> &lineCount,
                                          const std::function<AnsiString(int)> &line)
{
    for (int i = 0; i < lineCount(); ++i)
        if (std::optional<AnsiString> text = CommandTextOfLine(line(i)))
            return text;
    return std::nullopt;
}

AnsiString QuoteForShell(const AnsiString &text)
{
    AnsiString quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

AnsiString ExpandCommand(const AnsiString &commandText, const AnsiString &name)
{
    const AnsiString word = QuoteForShell(name);
    AnsiString command;
    command.reserve(commandText.size());
    const bool singleByte = MB_CUR_MAX == 1;
    std::mbstate_t state{};
    size_t i = 0;
    // One pass over whole characters, so that a byte inside a multibyte character
    // never starts a match and many placeholders cost no more than one.
    while (i < commandText.size()) {
        if (commandText.compare(i, kPlaceholder.size(), kPlaceholder) == 0) {
            command += word;
            i += kPlaceholder.size();
            continue;
        }
        size_t step = 1;
        if (!singleByte) {
            const size_t len = std::mbrlen(commandText.data() + i, commandText.size() - i, &state);
            if (len == static_cast<size_t>(-1) || len == static_cast<size_t>(-2))
                state = std::mbstate_t{};
            else if (len > 1)
                step = len;
        }
        command.append(commandText, i, step);
        i += step;
    }
    return command;
}
