#include "commandline.h"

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
    // One pass, so that many placeholders cost no more than one.
    return AnsiReplaceAll(commandText, kPlaceholder, QuoteForShell(name));
}
