#pragma once
// The conversions of document files: like AnsiToWide and WideToAnsi, but a byte
// that the locale's character set does not decode is kept. It reads as the lone
// low surrogate U+DC00 plus the byte's value and is written back as that byte.
// No decoder yields a lone surrogate, and the text area lets none in from
// another program's clipboard or drop, an input method or a key, only from what
// its own pages copied, so each one in a document's text stands for a byte that
// was read. Any other character that the set cannot hold
// is written as one "?".

#include "lonesurrogates.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

// Whether the code unit at index i of text is a kept byte: a low surrogate of
// the range that no high surrogate pairs with.
inline bool IsKeptByte(const QChar *text, ptrdiff_t i)
{
    const char16_t u = text[i].unicode();
    return u >= kKeptByteFirst && u <= kKeptByteLast && !(i > 0 && text[i - 1].isHighSurrogate());
}

// The text with each unpaired surrogate half made mark, the kept bytes too
// unless keepBytes.
QString WithLoneHalvesAs(QString text, QChar mark, bool keepBytes);

QString AnsiToWideKeepingBytes(const char *data, size_t size);
QByteArray WideToAnsiKeepingBytes(const QString &text);

// The first occurrence of needle in text, from index from on, that splits no
// pair of surrogates, or -1. A kept byte sought is a lone low surrogate: it
// matches a kept byte, never the second half of a character.
qsizetype IndexOfWholeCharacters(const QString &text, const QString &needle, qsizetype from = 0);
