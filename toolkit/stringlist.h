#pragma once
// An ordered list of 8-bit strings, with values read and written by name
// ("name=value" lines, names compared without regard to case).

#include "sysutils.h"

#include <vector>

class TStringList {
public:
    int Count() const { return static_cast<int>(m_lines.size()); }
    const AnsiString &operator[](int index) const { return m_lines.at(static_cast<size_t>(index)); }
    void Put(int index, const AnsiString &line) { m_lines.at(static_cast<size_t>(index)) = line; }
    void Add(const AnsiString &line) { m_lines.push_back(line); }
    void Insert(int index, const AnsiString &line) { m_lines.insert(m_lines.begin() + index, line); }
    void Delete(int index) { m_lines.erase(m_lines.begin() + index); }
    void Clear() { m_lines.clear(); }
    const std::vector<AnsiString> &Lines() const { return m_lines; }

    // The first line holding "=" whose name matches; -1 when none does.
    int IndexOfName(const AnsiString &name) const;
    // The rest of that line after its "="; the empty text when no line matches.
    AnsiString GetValue(const AnsiString &name) const;
    // Replaces the first match in place (spelled as given), appends when none
    // matches; the empty value removes the first match instead.
    void SetValue(const AnsiString &name, const AnsiString &value);

    // Whole lines in order, compared as names are.
    void Sort();

    // Lines cut at LF, CR and CR LF, a break at the very end adding no empty line;
    // written back with one LF after every line. Every other byte is taken and
    // written as it is. Errors as the file functions raise them.
    void LoadFromFile(const AnsiString &path);
    void SaveToFile(const AnsiString &path) const;
    void SetText(const char *data, size_t size);
    AnsiString Text() const;

private:
    std::vector<AnsiString> m_lines;
};

// The name as wide characters, each upper-cased (towupper).
std::wstring UpperWide(const AnsiString &name);
// A key whose plain comparison (wcscmp) orders and matches names as CompareNames does.
std::wstring NameCollationKey(const AnsiString &name);
void UpperWide(const char *data, size_t size, std::wstring &out);
// Upper-cases each wide character (towupper) and compares in the locale's collation
// (wcscoll): <0, 0 or >0.
int CompareNames(const AnsiString &a, const AnsiString &b);
