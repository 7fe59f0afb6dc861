#include "stringlist.h"

#include "filestream.h"

// Name matching, sorting and the file form come with the settings store.
int TStringList::IndexOfName(const AnsiString &) const
{
    return -1;
}

AnsiString TStringList::GetValue(const AnsiString &) const
{
    return AnsiString();
}

void TStringList::SetValue(const AnsiString &, const AnsiString &) {}

void TStringList::Sort() {}

void TStringList::LoadFromFile(const AnsiString &path)
{
    const AnsiString bytes = ReadWholeFile(path);
    SetText(bytes.data(), bytes.size());
}

void TStringList::SaveToFile(const AnsiString &path) const
{
    WriteWholeFile(path, Text());
}

void TStringList::SetText(const char *, size_t) {}

AnsiString TStringList::Text() const
{
    return AnsiString();
}

int CompareNames(const AnsiString &a, const AnsiString &b)
{
    return a.compare(b);
}
