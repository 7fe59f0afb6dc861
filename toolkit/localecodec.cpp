/*
 * Converts between the bytes of the locale's character set and QString text, choosing at each Init
 * among three paths: UTF-8 handled here, plain ASCII, or a pair of iconv converters for any other
 * set. The shared state holds the kind, the set's name and the converters; it starts as ASCII, so
 * decoding and encoding work even before Init. Decoding turns each byte that begins no valid
 * character into "?" or a kept-byte unit, as Undecodable says. Encoding writes each kept-byte unit
 * back as its byte and every other character it cannot write as one "?". The encoders are
 * templates over the output container, so each path fills the type its caller returns.
 */
#include "localecodec.h"

#include "keptbytes.h"

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <string>

#include <QStringDecoder>
#include <QStringEncoder>

namespace LocaleCodec {
namespace {
enum class Kind { Utf8, Ascii, Other };

// iconv_open's failure value, (iconv_t)-1, which also marks a converter that is not open.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct LocaleState {
    Kind kind = Kind::Ascii;
    AnsiString name = "ANSI_X3.4-1968";
    iconv_t toWide = kNoConverter;
    iconv_t toAnsi = kNoConverter;

    // Closes whichever converters are open and marks both as not open, so close may run twice and
    // Init may run again.
    void close()
    {
        if (toWide != kNoConverter)
            iconv_close(toWide);
        if (toAnsi != kNoConverter)
            iconv_close(toAnsi);
        toWide = toAnsi = kNoConverter;
    }
};

LocaleState &state()
{
    // Built on first use; it keeps the ASCII defaults until Init runs.
    static LocaleState s;
    return s;
}

// With Kept, a byte such as 0xE9 becomes kKeptByteFirst + 0xE9; with Question, every undecoded
// byte becomes the same "?".
char16_t undecodedUnit(unsigned char byte, Undecodable undecodable)
{
    return undecodable == Undecodable::Kept ? static_cast<char16_t>(kKeptByteFirst + byte) : u'?';
}

// Whether the lone surrogate at i goes out as the byte it keeps rather than "?".
bool writesKeptByte(const QChar *text, qsizetype i, Undecodable undecodable)
{
    return undecodable == Undecodable::Kept && IsKeptByte(text, i);
}

// A pair of surrogates at i (one character), or 0.
char32_t pairAt(const QChar *text, qsizetype i, qsizetype n)
{
    // Returns the combined code point, which is never below 0x10000; a high half at the last index
    // or before a unit that is not a low half gives 0, so the caller treats it as lone.
    if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return 0;
}

// memcpy reads the eight bytes without an aligned load; the mask keeps each byte's top bit, so any
// byte of 0x80 or above makes the result nonzero.
bool eightAscii(const unsigned char *p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return !(word & 0x8080808080808080ull);
}

bool isAsciiOnly(const unsigned char *p, size_t size)
{
    size_t i = 0;
    // Eight bytes at a time while eight remain, then the tail one by one; a size below 8 goes
    // straight to the tail loop.
    for (; i + 8 <= size; i += 8)
        if (!eightAscii(p + i))
            return false;
    for (; i < size; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

// Length of the valid UTF-8 sequence at p (no overlong form, no surrogate, nothing
// past U+10FFFF), or 0 when the byte there begins none.
size_t utf8Length(const unsigned char *p, size_t left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    // cont(k) checks that byte k lies within left and is a continuation byte of the form 10xxxxxx,
    // so a sequence cut short at the end gives 0.
    auto cont = [&](size_t k) { return k < left && (p[k] & 0xC0) == 0x80; };
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so two-byte leads start at 0xC2.
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After 0xE0, a second byte below 0xA0 would be overlong; after 0xED, one from 0xA0 on
        // would encode U+D800 to U+DFFF.
        if (!cont(1) || !cont(2) || (c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After 0xF0, a second byte below 0x90 is overlong; after 0xF4, one from 0x90 on passes
        // U+10FFFF; leads from 0xF5 on fall through to 0.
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
        // A run of eight ASCII bytes skips the per-sequence check.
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

QString utf8ToWide(const char *data, size_t size, Undecodable undecodable)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    // Valid input goes through Qt's decoder; only input with a bad byte takes the loop below,
    // which checks each sequence itself.
    if (validUtf8(p, size)) {
        // A byte-order mark at the start is text of the file like any other.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    }
    // Every byte gives at most one code unit, a four-byte sequence two.
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    // The buffer holds size units: a sequence of one, two or three bytes gives one unit and one of
    // four bytes gives two, so dst never passes the end.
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
        // A bad lead byte or a cut-short sequence uses up one byte only, so 0xFF followed by 0x41
        // gives an undecoded unit and then "A".
        case 0:
            *dst++ = undecodedUnit(c, undecodable);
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
        // Length 4: three continuation bytes after a lead from 0xF0 to 0xF4.
        default:
            code = char32_t(c & 0x07) << 18 | char32_t(p[i + 1] & 0x3F) << 12 | char32_t(p[i + 2] & 0x3F) << 6
                | (p[i + 3] & 0x3F);
            break;
        }
        // Code points above U+FFFF take a pair of surrogates; utf8Length has already ruled out
        // encoded surrogates.
        if (code > 0xFFFF) {
            *dst++ = QChar::highSurrogate(code);
            *dst++ = QChar::lowSurrogate(code);
        } else {
            *dst++ = static_cast<char16_t>(code);
        }
        i += len;
    }
    // Shrinks the string to the units written, which are at most size.
    out.resize(dst - begin);
    return out;
}

QString asciiToWide(const char *data, size_t size, Undecodable undecodable)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    // Pure ASCII is also Latin-1, so Qt's own widening does the work.
    if (isAsciiOnly(p, size))
        return QString::fromLatin1(data, static_cast<qsizetype>(size));
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    // One loop for each choice, so that the compiler can widen many bytes at a time.
    auto widen = [&](auto unit) {
        for (size_t i = 0; i < size; ++i)
            dst[i] = p[i] < 0x80 ? p[i] : unit(p[i]);
    };
    if (undecodable == Undecodable::Kept)
        widen([](unsigned char byte) { return undecodedUnit(byte, Undecodable::Kept); });
    else
        widen([](unsigned char byte) { return undecodedUnit(byte, Undecodable::Question); });
    return out;
}

QString iconvToWide(iconv_t cd, const char *data, size_t size, Undecodable undecodable)
{
    // Resets the converter's shift state, which an earlier call may have left open.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Starts with one UTF-16 unit for each input byte plus slack; outLeft counts bytes, hence the
    // factor of 2 here and the halving below.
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
        // A result other than -1 means all the input was converted.
        if (r != static_cast<size_t>(-1))
            break;
        // Output full: the buffer grows and iconv resumes where it stopped, since in and inLeft
        // already point past what it took.
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 8);
            continue;
        }
        // EILSEQ, or a sequence cut short at the end: the byte stands alone, and
        // the next one begins a character again.
        if (written >= out.size())
            out.resize(out.size() * 2 + 8);
        // The bad byte becomes one unit, as Undecodable says, and is skipped.
        out[written++] = undecodedUnit(static_cast<unsigned char>(*in), undecodable);
        ++in;
        --inLeft;
        // Resets the state so the next byte is read from the initial shift state.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Only the units written are copied; the slack is dropped.
    return QString::fromUtf16(out.data(), static_cast<qsizetype>(written));
}

// The encoders write into the container their caller returns, so that a 50 MB
// text takes no further copy.
template <class Out> Out buffer(size_t size);

// AnsiString starts zero-filled; the QByteArray is left uninitialized, since each byte kept is
// written before the final resize.
template <> AnsiString buffer<AnsiString>(size_t size)
{
    return AnsiString(size, '\0');
}

template <> QByteArray buffer<QByteArray>(size_t size)
{
    return QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
}

template <class Out> void resize(Out &out, size_t size)
{
    out.resize(static_cast<typename Out::size_type>(size));
}

template <class Out> Out fromBytes(QByteArray bytes);

// The bytes are copied once into an AnsiString; the QByteArray path returns them as they are.
template <> AnsiString fromBytes<AnsiString>(QByteArray bytes)
{
    return AnsiString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

template <> QByteArray fromBytes<QByteArray>(QByteArray bytes)
{
    return bytes;
}

// UTF-8 with each lone surrogate as one byte: a kept byte or "?".
QByteArray utf8WithLoneSurrogates(const QString &text, Undecodable undecodable)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    // Counted first, so that the bytes are written into one buffer of their size.
    qsizetype length = 0;
    // Bytes for each unit: 1 for ASCII, 2 below U+0800, 4 for a pair covering both units, 1 for a
    // lone half and 3 otherwise; so "a", U+00E9 and a lone low half give 1 + 2 + 1 = 4. The
    // writing loop must take the same branches in the same order to write exactly length bytes.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80)
            length += 1;
        else if (u < 0x800)
            length += 2;
        else if (pairAt(s, i, n))
            length += 4, ++i;
        else if (QChar::isSurrogate(u))
            length += 1;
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
            // Skips the low half of the pair just written.
            ++i;
        } else if (QChar::isSurrogate(u)) {
            *dst++ = writesKeptByte(s, i, undecodable) ? static_cast<unsigned char>(u - kKeptByteFirst) : '?';
        } else {
            *dst++ = static_cast<unsigned char>(0xE0 | u >> 12);
            *dst++ = static_cast<unsigned char>(0x80 | (u >> 6 & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

QByteArray wideToUtf8(const QString &text, Undecodable undecodable)
{
    // Qt's encoder writes one "?" for each lone surrogate half.
    if (undecodable == Undecodable::Question)
        return text.toUtf8();
    {
        // Most texts hold no lone surrogate, and Qt's encoder says so as it goes.
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // hasError turns true at a lone half; only then is the whole text encoded a second time by
        // hand.
        QByteArray plain = encoder.encode(text);
        if (!encoder.hasError())
            return plain;
    }
    return utf8WithLoneSurrogates(text, undecodable);
}

template <class Out> Out wideToAscii(const QString &text, Undecodable undecodable)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    // At most one byte per code unit, since a pair gives a single "?", so n bytes are always
    // enough and the end trims to o.
    Out out = buffer<Out>(static_cast<size_t>(n));
    char *dst = out.data();
    size_t o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80) {
            dst[o++] = static_cast<char>(u);
        } else if (writesKeptByte(s, i, undecodable)) {
            // Subtracting kKeptByteFirst gives back the byte that was read, so 0xE9 read comes out
            // as 0xE9.
            dst[o++] = static_cast<char>(u - kKeptByteFirst);
        } else {
            if (pairAt(s, i, n))
                ++i; // one character, one "?"
            dst[o++] = '?';
        }
    }
    resize(out, o);
    return out;
}

template <class Out> Out iconvToAnsi(iconv_t cd, const QString &text, Undecodable undecodable)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const QChar *s = text.constData();
    // Two bytes of room for each code unit plus slack, grown as needed.
    Out out = buffer<Out>(static_cast<size_t>(text.size()) * 2 + 8);
    // The text's units are fed to iconv as UTF-16LE bytes, two per unit, so inLeft and the offsets
    // below count bytes.
    char *const base = reinterpret_cast<char *>(const_cast<QChar *>(s));
    char *in = base;
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    size_t written = 0;
    auto room = [&] { return static_cast<size_t>(out.size()) - written; };
    // grow doubles the buffer plus extra, so a run of E2BIG results grows it geometrically.
    auto grow = [&](size_t extra) { resize(out, static_cast<size_t>(out.size()) * 2 + extra); };
    // Some sets end in a shift state that needs closing bytes.
    auto closeShift = [&] {
        for (;;) {
            char *dst = out.data() + written;
            size_t outLeft = room();
            const size_t before = outLeft;
            // With no input, iconv writes the bytes that return to the initial state; E2BIG means
            // they did not fit, so the buffer grows and it tries again.
            const size_t r = iconv(cd, nullptr, nullptr, &dst, &outLeft);
            written += before - outLeft;
            if (r != static_cast<size_t>(-1) || errno != E2BIG)
                break;
            grow(8);
        }
    };
    // Appends one byte, growing the buffer first when it is full.
    auto put = [&](char byte) {
        if (!room())
            grow(8);
        out.data()[written++] = byte;
    };
    while (inLeft > 0) {
        char *dst = out.data() + written;
        size_t outLeft = room();
        const size_t before = outLeft;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        written += before - outLeft;
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            grow(8);
            continue;
        }
        // iconv stops at every lone surrogate and at a character that the set
        // cannot hold: a kept byte goes out as itself, the others as "?".
        const qsizetype at = (in - base) / 2;
        size_t skip = 2;
        if (writesKeptByte(s, at, undecodable)) {
            // The byte stands outside any shift state: close the one that is open.
            closeShift();
            put(static_cast<char>(s[at].unicode() - kKeptByteFirst));
        } else {
            // A valid pair the set cannot hold is skipped whole, four bytes, with a single "?".
            if (pairAt(s, at, text.size()))
                skip = 4;
            put('?');
        }
        in += skip;
        inLeft -= skip;
        // Reset so that conversion resumes from the initial state after the byte put outside it.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Closes any shift state the last character left open before trimming to the bytes written.
    closeShift();
    resize(out, written);
    return out;
}

template <class Out> Out encode(const QString &text, Undecodable undecodable)
{
    // Dispatches on the kind Init chose; Other is the only kind with converters open.
    const LocaleState &s = state();
    switch (s.kind) {
    case Kind::Utf8:
        return fromBytes<Out>(wideToUtf8(text, undecodable));
    case Kind::Ascii:
        return wideToAscii<Out>(text, undecodable);
    case Kind::Other:
        break;
    }
    return iconvToAnsi<Out>(s.toAnsi, text, undecodable);
}
} // namespace

void Init()
{
    // Takes the locale from the environment, so nl_langinfo reports that locale's codeset.
    std::setlocale(LC_ALL, "");
    LocaleState &s = state();
    // Closes the converters of an earlier Init before any new ones open.
    s.close();
    s.name = nl_langinfo(CODESET);
    // Only these exact names take the built-in paths; any other name, another spelling of the same
    // set included, goes through iconv.
    if (s.name == "UTF-8") {
        s.kind = Kind::Utf8;
    } else if (s.name == "ANSI_X3.4-1968") {
        s.kind = Kind::Ascii;
    } else {
        // A set that iconv does not know is read as ASCII.
        s.toWide = iconv_open("UTF-16LE", s.name.c_str());
        s.toAnsi = iconv_open(s.name.c_str(), "UTF-16LE");
        // Kind::Other needs both directions; if only one opens, close releases it.
        s.kind = s.toWide != kNoConverter && s.toAnsi != kNoConverter ? Kind::Other : Kind::Ascii;
        if (s.kind != Kind::Other)
            s.close();
    }
}

const AnsiString &Codeset()
{
    // The name nl_langinfo gave at the last Init, or the ASCII default before any Init.
    return state().name;
}

bool KeepsAscii()
{
    // False only for a set that goes through iconv; the UTF-8 and ASCII paths decode each byte
    // below 0x80 to the same code unit.
    return state().kind != Kind::Other;
}

QString Decode(const char *data, size_t size, Undecodable undecodable)
{
    // Before Init the kind is ASCII, so input decodes byte for byte.
    const LocaleState &s = state();
    switch (s.kind) {
    case Kind::Utf8:
        return utf8ToWide(data, size, undecodable);
    case Kind::Ascii:
        return asciiToWide(data, size, undecodable);
    case Kind::Other:
        break;
    }
    return iconvToWide(s.toWide, data, size, undecodable);
}

AnsiString EncodeToString(const QString &text, Undecodable undecodable)
{
    // The two encoders share one path and differ only in the container they fill.
    return encode<AnsiString>(text, undecodable);
}

QByteArray EncodeToBytes(const QString &text, Undecodable undecodable)
{
    return encode<QByteArray>(text, undecodable);
}

} // namespace LocaleCodec
