/*
 * Thin wrappers over LocaleCodec, each asking it to write "?" for any byte it cannot decode or any
 * character it cannot encode.
 */
#include "convert.h"

#include "localecodec.h"

using LocaleCodec::Undecodable;

void InitLocale()
{
    LocaleCodec::Init();
}

AnsiString LocaleCodeset()
{
    return LocaleCodec::Codeset();
}

bool LocaleKeepsAscii()
{
    return LocaleCodec::KeepsAscii();
}

QString AnsiToWide(const char *data, size_t size)
{
    return LocaleCodec::Decode(data, size, Undecodable::Question);
}

AnsiString WideToAnsi(const QString &text)
{
    return LocaleCodec::EncodeToString(text, Undecodable::Question);
}

QByteArray WideToAnsiBytes(const QString &text)
{
    return LocaleCodec::EncodeToBytes(text, Undecodable::Question);
}

bool WideToAnsiExact(const QString &text, AnsiString &out)
{
    out = WideToAnsi(text);
    // The check is a round trip: a character made "?" reads back as "?", not itself, and bytes
    // that decode differently change the text, so either makes the comparison false.
    return AnsiToWide(out) == text;
}
