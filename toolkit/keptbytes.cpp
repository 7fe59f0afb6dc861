#include "keptbytes.h"

#include "localecodec.h"

using LocaleCodec::Undecodable;

QString AnsiToWideKeepingBytes(const char *data, size_t size)
{
    return LocaleCodec::Decode(data, size, Undecodable::Kept);
}

QByteArray WideToAnsiKeepingBytes(const QString &text)
{
    return LocaleCodec::EncodeToBytes(text, Undecodable::Kept);
}
