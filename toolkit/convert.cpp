#include "convert.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

#include <QStringDecoder>

namespace {
enum class Codeset { Utf8, Ascii, Other };

struct LocaleState {
    Codeset kind = Codeset::Ascii;
    AnsiString name = "ANSI_X3.4-1968";
    iconv_t toWide = reinterpret_cast<iconv_t>(-1);
    iconv_t toAnsi = reinterpret_cast<iconv_t>(-1);
};

LocaleState &state()
{
    static LocaleState s;
    return s;
}

void closeConverters(LocaleState &s)
{
    if (s.toWide != reinterpret_cast<iconv_t>(-1))
        iconv_close(s.toWide);
    if (s.toAnsi != reinterpret_cast<iconv_t>(-1))
        iconv_close(s.toAnsi);
    s.toWide = s.toAnsi = reinterpret_cast<iconv_t>(-1);
}

bool isAsciiOnly(const char *data, size_t size)
{
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) & 0x80)
            return false;
    return true;
}

// Length of the valid UTF-8 sequence at p, or 0 when the byte there begins none.
size_t utf8SequenceLength(const unsigned char *p, size_t left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    auto cont = [&](size_t k) { return k < left && (p[k] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (c == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (c == 0xED && p[1] >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if (c == 0xF0 && p[1] < 0x90)
            return 0;
        if (c == 0xF4 && p[1] >= 0x90)
            return 0;
        return 4;
    }
    return 0;
}

bool isValidUtf8(const char *data, size_t size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (!(word & 0x8080808080808080ull)) {
                i += 8;
                continue;
            }
        }
        const size_t len = utf8SequenceLength(p + i, size - i);
        if (!len)
            return false;
        i += len;
    }
    return true;
}

char32_t decodeUtf8(const unsigned char *p, size_t len)
{
    switch (len) {
    case 1:
        return p[0];
    case 2:
        return char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    case 3:
        return char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    default:
        return char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
    }
}

QString utf8ToWide(const char *data, size_t size)
{
    if (isValidUtf8(data, size)) {
        // A byte-order mark at the start is text of the file like any other.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    }
    QString out;
    out.reserve(static_cast<qsizetype>(size));
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    size_t i = 0;
    while (i < size) {
        const size_t len = utf8SequenceLength(p + i, size - i);
        if (!len) {
            out += QLatin1Char('?');
            ++i;
            continue;
        }
        const char32_t c = decodeUtf8(p + i, len);
        if (c > 0xFFFF) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(static_cast<char16_t>(c));
        }
        i += len;
    }
    return out;
}

AnsiString wideToUtf8(const QString &text)
{
    // Qt's encoder writes one "?" for each lone surrogate half, as the rule asks.
    const QByteArray bytes = text.toUtf8();
    return AnsiString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString latinToWide(const char *data, size_t size)
{
    return QString::fromLatin1(data, static_cast<qsizetype>(size));
}

QString asciiToWide(const char *data, size_t size)
{
    if (isAsciiOnly(data, size))
        return latinToWide(data, size);
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    QChar *dst = out.data();
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        dst[i] = c < 0x80 ? QChar(c) : QLatin1Char('?');
    }
    return out;
}

AnsiString wideToAscii(const QString &text)
{
    AnsiString out(static_cast<size_t>(text.size()), '?');
    const qsizetype n = text.size();
    size_t o = 0;
    for (qsizetype i = 0; i < n; ++i, ++o) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate())
            ++i; // one character, one "?"
        else if (u < 0x80)
            out[o] = static_cast<char>(u);
    }
    out.resize(o);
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
        // EILSEQ or a sequence cut short at the end: one "?" for the byte.
        if (written >= out.size())
            out.resize(out.size() * 2 + 8);
        out[written++] = u'?';
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(written);
    return QString::fromUtf16(out.data(), static_cast<qsizetype>(out.size()));
}

AnsiString iconvToAnsi(iconv_t cd, const QString &text)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    AnsiString out(static_cast<size_t>(text.size()) * 2 + 8, '\0');
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    size_t written = 0;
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
        // A character the set cannot hold, or a lone surrogate half: one "?".
        const auto *u = reinterpret_cast<const char16_t *>(in);
        size_t skip = 2;
        if (QChar::isHighSurrogate(u[0]) && inLeft >= 4 && QChar::isLowSurrogate(u[1]))
            skip = 4;
        if (written >= out.size())
            out.resize(out.size() * 2 + 8);
        out[written++] = '?';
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
    out.resize(written);
    return out;
}
} // namespace

void InitLocale()
{
    std::setlocale(LC_ALL, "");
    LocaleState &s = state();
    closeConverters(s);
    s.name = nl_langinfo(CODESET);
    if (s.name == "UTF-8") {
        s.kind = Codeset::Utf8;
    } else if (s.name == "ANSI_X3.4-1968") {
        s.kind = Codeset::Ascii;
    } else {
        s.toWide = iconv_open("UTF-16LE", s.name.c_str());
        s.toAnsi = iconv_open(s.name.c_str(), "UTF-16LE");
        const bool usable = s.toWide != reinterpret_cast<iconv_t>(-1) && s.toAnsi != reinterpret_cast<iconv_t>(-1);
        s.kind = usable ? Codeset::Other : Codeset::Ascii;
        if (!usable)
            closeConverters(s);
    }
}

AnsiString LocaleCodeset()
{
    return state().name;
}

bool LocaleKeepsAscii()
{
    return state().kind != Codeset::Other;
}

QString AnsiToWide(const char *data, size_t size)
{
    const LocaleState &s = state();
    switch (s.kind) {
    case Codeset::Utf8:
        return utf8ToWide(data, size);
    case Codeset::Ascii:
        return asciiToWide(data, size);
    case Codeset::Other:
        break;
    }
    return iconvToWide(s.toWide, data, size);
}

AnsiString WideToAnsi(const QString &text)
{
    const LocaleState &s = state();
    switch (s.kind) {
    case Codeset::Utf8:
        return wideToUtf8(text);
    case Codeset::Ascii:
        return wideToAscii(text);
    case Codeset::Other:
        break;
    }
    return iconvToAnsi(s.toAnsi, text);
}

QByteArray WideToAnsiBytes(const QString &text)
{
    if (state().kind == Codeset::Utf8)
        return text.toUtf8();
    const AnsiString bytes = WideToAnsi(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool WideToAnsiExact(const QString &text, AnsiString &out)
{
    out = WideToAnsi(text);
    return AnsiToWide(out) == text;
}
