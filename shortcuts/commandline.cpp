#include "commandline.h"

#include "convert.h"
#include "keptbytes.h"

namespace {
const QLatin1String kExec("exec=");
const AnsiString kPlaceholder = "%file%";

// The text without its kept bytes: what goes through the locale's set.
QString withoutKeptBytes(const QString &text)
{
    QString rest;
    rest.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsKeptByte(text.constData(), i))
            rest += text[i];
    return rest;
}
} // namespace

std::optional<QString> CommandTextOfLine(const QString &line)
{
    const qsizetype at = line.indexOf(kExec);
    if (at < 0)
        return std::nullopt;
    QString rest = line.mid(at + kExec.size());
    const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        rest.truncate(semicolon);
    return rest;
}

std::optional<QString> FindCommandText(const std::function<int()> &lineCount,
                                       const std::function<QString(int)> &line)
{
    for (int i = 0; i < lineCount(); ++i)
        if (std::optional<QString> text = CommandTextOfLine(line(i)))
            return text;
    return std::nullopt;
}

bool CommandTextBytes(const QString &commandText, AnsiString &bytes)
{
    const QByteArray converted = WideToAnsiKeepingBytes(commandText);
    bytes.assign(converted.constData(), static_cast<size_t>(converted.size()));
    // A kept byte is the file's own byte, exact by its nature; only the others
    // can have become "?".
    AnsiString ignored;
    return WideToAnsiExact(withoutKeptBytes(commandText), ignored);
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
