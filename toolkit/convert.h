#pragma once
// Conversions between 8-bit strings in the locale's character set and wide
// strings. They never fail: a byte that does not begin a valid character becomes
// one "?", and so does a character that the set cannot hold.

#include "sysutils.h"

#include <QByteArray>
#include <QString>

// Takes the locale from the environment (LC_ALL, LANG, ...) and the character set
// it names. Called once at start; tests call it again after changing the locale.
void InitLocale();
// The locale's character set as nl_langinfo(CODESET) names it.
AnsiString LocaleCodeset();

// True when a byte below 0x80 is always the ASCII character of that code (UTF-8 and
// ASCII), so that pure ASCII text needs no conversion.
bool LocaleKeepsAscii();

QString AnsiToWide(const char *data, size_t size);
inline QString AnsiToWide(const AnsiString &text) { return AnsiToWide(text.data(), text.size()); }
AnsiString WideToAnsi(const QString &text);
// The same conversion into a byte array, for a text written out as it is: in a
// UTF-8 locale a 50 MB text then takes no further copy.
QByteArray WideToAnsiBytes(const QString &text);

// The conversion to 8 bits, and whether it is exact: false when a character
// became "?" because the set cannot hold it, or when its bytes read back as
// another character. out holds the converted bytes either way.
bool WideToAnsiExact(const QString &text, AnsiString &out);
