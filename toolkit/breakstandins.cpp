// The table of line breaks and their stand-ins, and the two ways through it.

#include "breakstandins.h"

#include "keptbytes.h"
#include "lonesurrogates.h"

namespace {
constexpr int kBreakCount = 5;
// Each break's stand-in is kBreakStandInFirst plus its index here.
constexpr char16_t kBreaks[kBreakCount] = {u'\r', 0x2029, 0xFDD0, 0xFDD1, 0x2028};
static_assert(kBreakStandInFirst + kBreakCount - 1 == kBreakStandInLast, "one stand-in for each break");

int breakIndex(char16_t u)
{
    switch (u) {
    case u'\r':
        return 0;
    case 0x2029:
        return 1;
    case 0xFDD0:
        return 2;
    case 0xFDD1:
        return 3;
    case 0x2028:
        return 4;
    default:
        return -1;
    }
}

// A stand-in is a lone low surrogate: one that follows a high surrogate is the
// second half of a character.
bool isStandIn(const QChar *s, qsizetype i)
{
    const char16_t u = s[i].unicode();
    return u >= kBreakStandInFirst && u <= kBreakStandInLast && !(i > 0 && s[i - 1].isHighSurrogate());
}

// Whether the surrogate at i stays: half of a pair, or a kept byte of a
// document's own text.
bool keeps(const QChar *s, qsizetype i, qsizetype n, BreakStandIns::Source source)
{
    if (s[i].isHighSurrogate())
        return i + 1 < n && s[i + 1].isLowSurrogate();
    if (i > 0 && s[i - 1].isHighSurrogate())
        return true;
    return source == BreakStandIns::Source::Document && IsKeptByte(s, i);
}

bool needsMapping(const QChar *s, qsizetype i, qsizetype n, BreakStandIns::Source source)
{
    const char16_t u = s[i].unicode();
    return breakIndex(u) >= 0 || (QChar::isSurrogate(u) && !keeps(s, i, n, source));
}

// The index of the first code unit to replace, or n. Most texts hold none of
// them: blocks with no candidate at all are passed over whole.
qsizetype firstToMap(const QChar *s, qsizetype n, BreakStandIns::Source source)
{
    const auto *p = reinterpret_cast<const char16_t *>(s);
    constexpr qsizetype kBlock = 32;
    qsizetype i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        bool any = false;
        for (qsizetype k = 0; k < kBlock; ++k) {
            const char16_t u = p[i + k];
            any |= u == u'\r' || (u & 0xFFFE) == 0x2028 || (u & 0xFFFE) == 0xFDD0 || (u & 0xF800) == 0xD800;
        }
        if (!any)
            continue;
        for (qsizetype k = i; k < i + kBlock; ++k)
            if (needsMapping(s, k, n, source))
                return k;
    }
    for (; i < n; ++i)
        if (needsMapping(s, i, n, source))
            return i;
    return n;
}

bool isDocumentMark(const QChar *s, qsizetype i)
{
    return s[i].unicode() == QChar::ParagraphSeparator || isStandIn(s, i);
}
} // namespace

QString BreakStandIns::toDocument(const QString &text, Source source)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = firstToMap(s, n, source);
    if (i == n)
        return text;
    QString out = text;
    QChar *d = out.data();
    for (; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (const int b = breakIndex(u); b >= 0)
            d[i] = QChar(static_cast<char16_t>(kBreakStandInFirst + b));
        else if (QChar::isSurrogate(u) && !keeps(s, i, n, source))
            d[i] = QLatin1Char('?');
    }
    return out;
}

QString BreakStandIns::fromDocument(QString text)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !isDocumentMark(s, i))
        ++i;
    if (i == n)
        return text;
    QChar *d = text.data();
    for (; i < n; ++i) {
        if (d[i].unicode() == QChar::ParagraphSeparator)
            d[i] = QLatin1Char('\n');
        else if (isStandIn(d, i))
            d[i] = QChar(kBreaks[d[i].unicode() - kBreakStandInFirst]);
    }
    return text;
}
