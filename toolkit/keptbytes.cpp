#include "keptbytes.h"

#include "convert.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <string>

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
enum class Kind { Utf8, Ascii, Other };

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The converters of the locale that convert.cpp took last; opened again when a
// test changes the locale.
struct Converters {
    AnsiString codeset;
    Kind kind = Kind::Ascii;
    iconv_t toWide = kNoConverter;
    iconv_t toAnsi = kNoConverter;

    void close()
    {
        if (toWide != kNoConverter)
            iconv_close(toWide);
        if (toAnsi != kNoConverter)
            iconv_close(toAnsi);
        toWide = toAnsi = kNoConverter;
    }
};

const Converters &converters()
{
    static Converters c;
    const AnsiString codeset = LocaleCodeset();
    if (codeset == c.codeset && !c.codeset.empty())
        return c;
    c.close();
    c.codeset = codeset;
    if (codeset == "UTF-8") {
        c.kind = Kind::Utf8;
    } else if (codeset == "ANSI_X3.4-1968") {
        c.kind = Kind::Ascii;
    } else {
        // As convert.cpp: a set that iconv does not know is read as ASCII.
        c.toWide = iconv_open("UTF-16LE", codeset.c_str());
        c.toAnsi = iconv_open(codeset.c_str(), "UTF-16LE");
        c.kind = c.toWide != kNoConverter && c.toAnsi != kNoConverter ? Kind::Other : Kind::Ascii;
        if (c.kind != Kind::Other)
            c.close();
    }
    return c;
}

char16_t keptByte(unsigned char byte)
{
    return static_cast<char16_t>(kKeptByteFirst + byte);
}

bool eightAscii(const unsigned char *p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return !(word & 0x8080808080808080ull);
}

// Length of the valid UTF-8 sequence at p (no overlong form, no surrogate, nothing
// past U+10FFFF), or 0 when the byte there begins none.
size_t utf8Length(const unsigned char *p, size_t left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    auto cont = [&](size_t k) { return k < left && (p[k] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2) || (c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3) || (c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

bool validUtf8(const unsigned char *p, size_t size)
{
    size_t i = 0;
    while (i < size) {
        if (i + 8 <= size && eightAscii(p + i)) {
            i += 8;
            continue;
        }
        const size_t len = utf8Length(p + i, size - i);
        if (!len)
            return false;
        i += len;
    }
    return true;
}

QString utf8ToWide(const char *data, size_t size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    if (validUtf8(p, size)) {
        // A byte-order mark at the start is text of the file like any other.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    }
    // Every byte gives at most one code unit, a four-byte sequence two.
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *dst = begin;
    size_t i = 0;
    while (i < size) {
        if (i + 8 <= size && eightAscii(p + i)) {
            for (int k = 0; k < 8; ++k)
                dst[k] = p[i + k];
            dst += 8;
            i += 8;
            continue;
        }
        const unsigned char c = p[i];
        const size_t len = utf8Length(p + i, size - i);
        char32_t code = c;
        switch (len) {
        case 0:
            *dst++ = keptByte(c);
            ++i;
            continue;
        case 1:
            break;
        case 2:
            code = char32_t(c & 0x1F) << 6 | (p[i + 1] & 0x3F);
            break;
        case 3:
            code = char32_t(c & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
            break;
        default:
            code = char32_t(c & 0x07) << 18 | char32_t(p[i + 1] & 0x3F) << 12 | char32_t(p[i + 2] & 0x3F) << 6
                | (p[i + 3] & 0x3F);
            break;
        }
        if (code > 0xFFFF) {
            *dst++ = QChar::highSurrogate(code);
            *dst++ = QChar::lowSurrogate(code);
        } else {
            *dst++ = static_cast<char16_t>(code);
        }
        i += len;
    }
    out.resize(dst - begin);
    return out;
}

QString asciiToWide(const char *data, size_t size)
{
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        dst[i] = c < 0x80 ? c : keptByte(c);
    }
    return out;
}

QString iconvToWide(iconv_t cd, const char *data, size_t size)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::u16string out(size + 8, u'\0');
    char *in = const_cast<char *>(data);
    size_t inLeft = size;
    size_t written = 0;
    while (inLeft > 0) {
        char *dst = reinterpret_cast<char *>(&out[written]);
        size_t outLeft = (out.size() - written) * 2;
        const size_t before = outLeft;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        written += (before - outLeft) / 2;
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 8);
            continue;
        }
        // EILSEQ, or a sequence cut short at the end: the byte is kept, and the
        // next one begins a character again.
        if (written >= out.size())
            out.resize(out.size() * 2 + 8);
        out[written++] = keptByte(static_cast<unsigned char>(*in));
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return QString::fromUtf16(out.data(), static_cast<qsizetype>(written));
}

// A pair of surrogates at i (one character), or 0.
char32_t pairAt(const QChar *text, qsizetype i, qsizetype n)
{
    if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return 0;
}

// UTF-8 with each kept byte as itself and each other lone surrogate as "?".
QByteArray utf8KeepingBytes(const QString &text)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    // Counted first, so that the bytes are written into one buffer of their size.
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80)
            length += 1;
        else if (u < 0x800)
            length += 2;
        else if (pairAt(s, i, n))
            length += 4, ++i;
        else if (QChar::isSurrogate(u))
            length += 1; // a kept byte or one "?"
        else
            length += 3;
    }
    QByteArray out(length, Qt::Uninitialized);
    auto *dst = reinterpret_cast<unsigned char *>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80) {
            *dst++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *dst++ = static_cast<unsigned char>(0xC0 | u >> 6);
            *dst++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (const char32_t c = pairAt(s, i, n)) {
            *dst++ = static_cast<unsigned char>(0xF0 | c >> 18);
            *dst++ = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            ++i;
        } else if (QChar::isSurrogate(u)) {
            *dst++ = IsKeptByte(s, i) ? static_cast<unsigned char>(u - kKeptByteFirst) : '?';
        } else {
            *dst++ = static_cast<unsigned char>(0xE0 | u >> 12);
            *dst++ = static_cast<unsigned char>(0x80 | (u >> 6 & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

QByteArray wideToUtf8(const QString &text)
{
    {
        // Most texts hold no lone surrogate, and Qt's encoder says so as it goes.
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QByteArray plain = encoder.encode(text);
        if (!encoder.hasError())
            return plain;
    }
    return utf8KeepingBytes(text);
}

QByteArray wideToAscii(const QString &text)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80)
            out[o++] = static_cast<char>(u);
        else if (IsKeptByte(s, i))
            out[o++] = static_cast<char>(u - kKeptByteFirst);
        else {
            if (pairAt(s, i, n))
                ++i; // one character, one "?"
            out[o++] = '?';
        }
    }
    out.resize(o);
    return out;
}

QByteArray iconvToAnsi(iconv_t cd, const QString &text)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const QChar *s = text.constData();
    std::string out(static_cast<size_t>(text.size()) * 2 + 8, '\0');
    char *const base = reinterpret_cast<char *>(const_cast<QChar *>(s));
    char *in = base;
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    size_t written = 0;
    auto put = [&](char byte) {
        if (written >= out.size())
            out.resize(out.size() * 2 + 8);
        out[written++] = byte;
    };
    while (inLeft > 0) {
        char *dst = &out[written];
        size_t outLeft = out.size() - written;
        const size_t before = outLeft;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        written += before - outLeft;
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 8);
            continue;
        }
        // iconv stops at every lone surrogate: a kept byte goes out as itself;
        // a character that the set cannot hold, or another lone half, as "?".
        const qsizetype at = (in - base) / 2;
        size_t skip = 2;
        if (IsKeptByte(s, at)) {
            // The byte stands outside any shift state: close the one that is open.
            if (out.size() - written < 16)
                out.resize(out.size() * 2 + 16);
            char *shiftDst = &out[written];
            size_t shiftLeft = out.size() - written;
            const size_t shiftBefore = shiftLeft;
            if (iconv(cd, nullptr, nullptr, &shiftDst, &shiftLeft) != static_cast<size_t>(-1))
                written += shiftBefore - shiftLeft;
            put(static_cast<char>(s[at].unicode() - kKeptByteFirst));
        } else {
            if (pairAt(s, at, text.size()))
                skip = 4;
            put('?');
        }
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Some sets end in a shift state that needs closing bytes.
    for (;;) {
        char *dst = &out[written];
        size_t outLeft = out.size() - written;
        const size_t before = outLeft;
        const size_t r = iconv(cd, nullptr, nullptr, &dst, &outLeft);
        written += before - outLeft;
        if (r != static_cast<size_t>(-1) || errno != E2BIG)
            break;
        out.resize(out.size() * 2 + 8);
    }
    return QByteArray(out.data(), static_cast<qsizetype>(written));
}
} // namespace

QString AnsiToWideKeepingBytes(const char *data, size_t size)
{
    const Converters &c = converters();
    switch (c.kind) {
    case Kind::Utf8:
        return utf8ToWide(data, size);
    case Kind::Ascii:
        return asciiToWide(data, size);
    case Kind::Other:
        break;
    }
    return iconvToWide(c.toWide, data, size);
}

QByteArray WideToAnsiKeepingBytes(const QString &text)
{
    const Converters &c = converters();
    switch (c.kind) {
    case Kind::Utf8:
        return wideToUtf8(text);
    case Kind::Ascii:
        return wideToAscii(text);
    case Kind::Other:
        break;
    }
    return iconvToAnsi(c.toAnsi, text);
}
