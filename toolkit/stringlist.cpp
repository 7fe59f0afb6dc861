/*
 * Turns 8-bit names into upper-cased wide strings and compares them in the locale's collation,
 * which the list's name lookups build on. UpperWide fills a caller's buffer, so a loop can reuse
 * one. IndexOfName upper-cases the sought name once, then each line's text before its first "=".
 * GetValue and SetValue both go through IndexOfName, so only the first matching line is read,
 * replaced or removed.
 */
#include "stringlist.h"

#include "convert.h"

#include <cwchar>
#include <cwctype>

void UpperWide(const char *data, size_t size, std::wstring &out)
{
    out.clear();
    size_t ascii = 0;
    // When the locale does not keep ASCII, the count stays 0 and any non-empty name takes the
    // conversion; an empty name takes the fast path and leaves out empty.
    if (LocaleKeepsAscii())
        while (ascii < size && static_cast<unsigned char>(data[ascii]) < 0x80)
            ++ascii;
    // Most names are plain ASCII: those skip the conversion through a QString.
    if (ascii == size) {
        out.resize(size);
        for (size_t i = 0; i < size; ++i)
            out[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(static_cast<unsigned char>(data[i]))));
        return;
    }
    const QString wide = AnsiToWide(data, size);
    out.reserve(static_cast<size_t>(wide.size()));
    for (qsizetype i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i].unicode();
        // A surrogate pair is upper-cased as one code point; a lone half goes to towupper as it
        // stands.
        if (wide[i].isHighSurrogate() && i + 1 < wide.size() && wide[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(wide[i], wide[i + 1]);
            ++i;
        }
        out.push_back(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))));
    }
}

std::wstring UpperWide(const AnsiString &name)
{
    std::wstring out;
    UpperWide(name.data(), name.size(), out);
    return out;
}

namespace {
bool hasName(const AnsiString &line, size_t &nameLength)
{
    nameLength = line.find('=');
    return nameLength != AnsiString::npos;
}
} // namespace

// wcsxfrm keys compare with wcscmp as their sources compare with wcscoll.
std::wstring NameCollationKey(const AnsiString &name)
{
    const std::wstring upper = UpperWide(name);
    // Four wide characters per character plus a terminator is a first guess. When wcsxfrm reports
    // more, say 12 for a 9-wide buffer, it runs again with 13.
    std::wstring key(upper.size() * 4 + 1, L'\0');
    size_t length = std::wcsxfrm(key.data(), upper.c_str(), key.size());
    if (length >= key.size()) {
        key.assign(length + 1, L'\0');
        length = std::wcsxfrm(key.data(), upper.c_str(), key.size());
    }
    key.resize(length);
    return key;
}

int CompareNames(const AnsiString &a, const AnsiString &b)
{
    return std::wcscoll(UpperWide(a).c_str(), UpperWide(b).c_str());
}

int TStringList::IndexOfName(const AnsiString &name) const
{
    // The name is upper-cased once; one buffer serves every line's name.
    const std::wstring key = UpperWide(name);
    std::wstring lineName;
    size_t nameLength = 0;
    for (int i = 0; i < Count(); ++i) {
        const AnsiString &line = m_lines[static_cast<size_t>(i)];
        if (!hasName(line, nameLength))
            continue;
        UpperWide(line.data(), nameLength, lineName);
        if (std::wcscoll(lineName.c_str(), key.c_str()) == 0)
            return i;
    }
    return -1;
}

AnsiString TStringList::GetValue(const AnsiString &name) const
{
    const int index = IndexOfName(name);
    if (index < 0)
        return AnsiString();
    const AnsiString &line = m_lines[static_cast<size_t>(index)];
    // The match holds "=", and the value starts after the first one: "a=b=c" gives "b=c".
    return line.substr(line.find('=') + 1);
}

void TStringList::SetValue(const AnsiString &name, const AnsiString &value)
{
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    if (index >= 0)
        Put(index, name + "=" + value);
    else
        Add(name + "=" + value);
}
