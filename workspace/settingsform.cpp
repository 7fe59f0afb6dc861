#include "settingsform.h"

#include <algorithm>

namespace {
const AnsiString kLineBreaksAndNul("\r\n\0", 3);

void cutAtNuls(TStringList &store)
{
    for (int i = 0; i < store.Count(); ++i) {
        const size_t nul = store[i].find('\0');
        if (nul != AnsiString::npos)
            store.Put(i, store[i].substr(0, nul));
    }
}

AnsiString fileLine(const AnsiString &line)
{
    return LineBreaksEscaped(line.substr(0, line.find('\0')));
}

bool needsFileForm(const AnsiString &line)
{
    return line.find_first_of(kLineBreaksAndNul) != AnsiString::npos;
}

// The store itself when every line is already in the file's form, which is the
// rule; else copy, filled with the lines in that form.
const TStringList &inFileForm(const TStringList &store, TStringList &copy)
{
    const std::vector<AnsiString> &lines = store.Lines();
    if (std::none_of(lines.begin(), lines.end(), needsFileForm))
        return store;
    for (const AnsiString &line : lines)
        copy.Add(fileLine(line));
    return copy;
}
} // namespace

void LoadSettingsFile(TStringList &store, const AnsiString &path)
{
    store.LoadFromFile(path);
    cutAtNuls(store);
}

void SaveSettingsFile(const TStringList &store, const AnsiString &path)
{
    TStringList copy;
    inFileForm(store, copy).SaveToFile(path);
}

void SetSettingsText(TStringList &store, const char *data, size_t size)
{
    store.SetText(data, size);
    cutAtNuls(store);
}

AnsiString SettingsText(const TStringList &store)
{
    TStringList copy;
    return inFileForm(store, copy).Text();
}

AnsiString LineBreaksEscaped(const AnsiString &text)
{
    AnsiString escaped;
    escaped.reserve(text.size());
    // LF and CR are single bytes in every character set a locale may have, never
    // part of a longer character.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            escaped += c;
            continue;
        }
        escaped += "\\n";
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return escaped;
}
