#pragma once
// The locale's character set and the conversions through it, shared by the
// conversions of convert.h and those of document files (keptbytes.h). The two
// differ only in what a byte that the set does not decode reads as, and in what
// a lone surrogate is written as.

#include "sysutils.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace LocaleCodec {

enum class Undecodable {
    // Each such byte reads as one "?", and each lone surrogate is written as one "?".
    Question,
    // Each such byte reads as its kept byte (keptbytes.h), and a kept byte is
    // written as that byte; any other lone surrogate as one "?".
    Kept,
};

// Takes the locale from the environment and opens its converters, closing those
// of the locale taken before.
void Init();
const AnsiString &Codeset();
// True for UTF-8 and ASCII, whose bytes below 0x80 are always ASCII.
bool KeepsAscii();

QString Decode(const char *data, size_t size, Undecodable undecodable);
// The same conversion into either container, so that neither takes a copy.
AnsiString EncodeToString(const QString &text, Undecodable undecodable);
QByteArray EncodeToBytes(const QString &text, Undecodable undecodable);

} // namespace LocaleCodec
