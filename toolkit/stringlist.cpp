#include "stringlist.h"

#include "convert.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>

void UpperWide(const char *data, size_t size, std::wstring &out)
{
    out.clear();
    size_t ascii = 0;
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
AnsiString localeSignature()
{
    const char *ctype = std::setlocale(LC_CTYPE, nullptr);
    const char *collate = std::setlocale(LC_COLLATE, nullptr);
    return AnsiString(ctype ? ctype : "") + ';' + (collate ? collate : "") + ';' + LocaleCodeset();
}
} // namespace

int CompareNames(const AnsiString &a, const AnsiString &b)
{
    return std::wcscoll(UpperWide(a).c_str(), UpperWide(b).c_str());
}

// Equal keys are exactly the names that wcscoll finds equal: the C library promises
// that wcscmp of transformed strings agrees with wcscoll of the originals. A plain
// comparison of the upper-cased names would not do: some locales collate distinct
// characters as equal.
std::wstring NameCollationKey(const AnsiString &name)
{
    const std::wstring upper = UpperWide(name);
    std::wstring key(upper.size() * 4 + 16, L'\0');
    size_t length = std::wcsxfrm(&key[0], upper.c_str(), key.size());
    if (length >= key.size()) {
        key.assign(length + 1, L'\0');
        length = std::wcsxfrm(&key[0], upper.c_str(), key.size());
    }
    key.resize(length);
    return key;
}

void TStringList::Insert(int index, const AnsiString &line)
{
    m_lines.insert(m_lines.begin() + index, line);
    if (static_cast<size_t>(index) <= m_keys.size())
        m_keys.insert(m_keys.begin() + index, NameKey());
}

void TStringList::Delete(int index)
{
    m_lines.erase(m_lines.begin() + index);
    if (static_cast<size_t>(index) < m_keys.size())
        m_keys.erase(m_keys.begin() + index);
}

void TStringList::Clear()
{
    m_lines.clear();
    m_keys.clear();
}

void TStringList::keysForCurrentLocale() const
{
    AnsiString locale = localeSignature();
    if (locale != m_keysLocale) {
        m_keys.clear();
        m_keysLocale = std::move(locale);
    }
    m_keys.resize(m_lines.size());
}

const std::wstring &TStringList::lineKey(size_t index, size_t nameLength) const
{
    NameKey &entry = m_keys[index];
    const AnsiString &line = m_lines[index];
    if (entry.name.size() != nameLength || line.compare(0, nameLength, entry.name) != 0) {
        entry.name.assign(line, 0, nameLength);
        entry.key = NameCollationKey(entry.name);
    }
    return entry.key;
}

int TStringList::IndexOfName(const AnsiString &name) const
{
    keysForCurrentLocale();
    const std::wstring key = NameCollationKey(name);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const AnsiString &line = m_lines[i];
        const size_t nameLength = line.find('=');
        if (nameLength == AnsiString::npos)
            continue;
        // The same bytes are the same name in every locale.
        if (nameLength == name.size() && line.compare(0, nameLength, name) == 0)
            return static_cast<int>(i);
        if (lineKey(i, nameLength) == key)
            return static_cast<int>(i);
    }
    return -1;
}

AnsiString TStringList::GetValue(const AnsiString &name) const
{
    const int index = IndexOfName(name);
    if (index < 0)
        return AnsiString();
    const AnsiString &line = m_lines[static_cast<size_t>(index)];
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
