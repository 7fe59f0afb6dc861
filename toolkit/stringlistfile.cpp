#include "stringlist.h"

#include "filestream.h"

#include <algorithm>
#include <cwchar>
#include <numeric>

void TStringList::Sort()
{
    std::vector<std::wstring> keys;
    keys.reserve(m_lines.size());
    // Each line is keyed once instead of at every comparison.
    for (const AnsiString &line : m_lines)
        keys.push_back(NameCollationKey(line));
    std::vector<size_t> order(m_lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so that lines that collate alike keep their order from save to save.
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<AnsiString> sorted;
    sorted.reserve(m_lines.size());
    for (const size_t index : order)
        sorted.push_back(std::move(m_lines[index]));
    m_lines.swap(sorted);
}

void TStringList::LoadFromFile(const AnsiString &path)
{
    const AnsiString bytes = ReadWholeFile(path);
    SetText(bytes.data(), bytes.size());
}

void TStringList::SaveToFile(const AnsiString &path) const
{
    WriteWholeFile(path, Text());
}

void TStringList::SetText(const char *data, size_t size)
{
    m_lines.clear();
    const char *p = data;
    const char *const end = data + size;
    while (p < end) {
        const char *lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        m_lines.emplace_back(p, lineEnd);
        p = lineEnd;
        // CR LF is one break; a break at the very end adds no empty line.
        if (p < end)
            p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
    }
}

AnsiString TStringList::Text() const
{
    size_t total = 0;
    for (const AnsiString &line : m_lines)
        total += line.size() + 1;
    AnsiString text;
    text.reserve(total);
    for (const AnsiString &line : m_lines) {
        text += line;
        text += '\n';
    }
    return text;
}
