/*
 * Decoding and encoding go through LocaleCodec with kept bytes on; the other functions deal with
 * unpaired surrogates in text that is already decoded.
 */
#include "keptbytes.h"

#include "localecodec.h"

using LocaleCodec::Undecodable;

QString WithLoneHalvesAs(QString text, QChar mark, bool keepBytes)
{
    // text is taken by value, so data() changes only this function's own string.
    QChar *c = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A valid pair is stepped over whole, so only unpaired halves are marked.
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate())
            ++i;
        else if (c[i].isSurrogate() && !(keepBytes && IsKeptByte(c, i)))
            c[i] = mark;
    }
    return text;
}

QString AnsiToWideKeepingBytes(const char *data, size_t size)
{
    return LocaleCodec::Decode(data, size, Undecodable::Kept);
}

QByteArray WideToAnsiKeepingBytes(const QString &text)
{
    return LocaleCodec::EncodeToBytes(text, Undecodable::Kept);
}

namespace {
bool pairAt(const QString &text, qsizetype i)
{
    return i > 0 && i < text.size() && text[i - 1].isHighSurrogate() && text[i].isLowSurrogate();
}
} // namespace

qsizetype IndexOfWholeCharacters(const QString &text, const QString &needle, qsizetype from)
{
    for (qsizetype at = text.indexOf(needle, from); at >= 0; at = text.indexOf(needle, at + 1)) {
        // A match that starts at a low half after a high one, or ends between a high half and its
        // low half, splits a pair and is passed over; the search then resumes one unit further on.
        if (!pairAt(text, at) && !pairAt(text, at + needle.size()))
            return at;
    }
    return -1;
}
