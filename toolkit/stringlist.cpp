#include "stringlist.h"

#include "convert.h"

#include <cwchar>
#include <cwctype>

std::wstring UpperWide(const AnsiString &name)
{
    const QString wide = AnsiToWide(name);
    std::wstring out;
    out.reserve(static_cast<size_t>(wide.size()));
    const std::u32string chars = wide.toStdU32String();
    for (const char32_t c : chars)
        out.push_back(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))));
    return out;
}

namespace {
bool hasName(const AnsiString &line, size_t &nameLength)
{
    nameLength = line.find('=');
    return nameLength != AnsiString::npos;
}
} // namespace

int CompareNames(const AnsiString &a, const AnsiString &b)
{
    return std::wcscoll(UpperWide(a).c_str(), UpperWide(b).c_str());
}

int TStringList::IndexOfName(const AnsiString &name) const
{
    size_t nameLength = 0;
    for (int i = 0; i < Count(); ++i) {
        const AnsiString &line = m_lines[static_cast<size_t>(i)];
        if (hasName(line, nameLength) && CompareNames(line.substr(0, nameLength), name) == 0)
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
