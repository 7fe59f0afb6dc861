#include "stringlist.h"

#include "filestream.h"

// The file form and the sort come with the settings file.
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
