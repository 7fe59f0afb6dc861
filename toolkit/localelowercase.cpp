/*
 * Lower-cases a QString in place with towlower under the locale's LC_CTYPE, keeping each UTF-16
 * unit in its place. Results are cached in up to 256 pages of 256 units, and a page is filled the
 * first time a character from it is met. apply sends units below 0x100 through page 0, other
 * non-surrogates through the page of their high byte, and a well-formed surrogate pair through
 * lowerPair; a lone surrogate is left as it is. The locale name is recorded at construction so
 * that forCurrentLocale can tell when the cached pages are stale.
 */
#include "localelowercase.h"

#include <QChar>

#include <clocale>
#include <cwctype>

LocaleLowerCase::LocaleLowerCase() : m_locale(currentLocale()) {}

bool LocaleLowerCase::forCurrentLocale() const
{
    return m_locale == currentLocale();
}

void LocaleLowerCase::apply(QString &text)
{
    // Page 0 is fetched once, before the loop, so units below 0x100 skip the slot lookup.
    const char16_t *latin = page(0);
    QChar *c = text.data();
    QChar *const end = c + text.size();
    // Each step moves one unit. lowerPair returns 1 so that the low half of a pair is skipped
    // rather than read on its own.
    for (; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u < 0x100)
            *c = QChar(latin[u]);
        else if (!QChar::isSurrogate(u))
            *c = QChar(page(u >> 8)[u & 0xFF]);
        else if (QChar::isHighSurrogate(u) && c + 1 != end && c[1].isLowSurrogate())
            c += lowerPair(c);
    }
}

const char16_t *LocaleLowerCase::page(unsigned high)
{
    std::unique_ptr<Page> &slot = m_pages[high];
    if (!slot) {
        slot = std::make_unique<Page>();
        for (unsigned low = 0; low < 256; ++low) {
            // For example, high 0x04 and low 0x10 give U+0410.
            const char16_t u = static_cast<char16_t>(high << 8 | low);
            const wint_t lowered = std::towlower(u);
            // A character whose small form needs two units keeps its own.
            const bool single = lowered <= 0xFFFF && !QChar::isSurrogate(static_cast<char32_t>(lowered));
            (*slot)[low] = single ? static_cast<char16_t>(lowered) : u;
        }
    }
    return slot->data();
}

// A character beyond the first 65536, as a pair of units; returns 1 for the
// unit consumed past the first.
int LocaleLowerCase::lowerPair(QChar *c)
{
    const char32_t code = QChar::surrogateToUcs4(c[0], c[1]);
    const wint_t lowered = std::towlower(code);
    // A pair is replaced only if its small form is also a pair; a result that fits in one unit
    // would shorten the text and shift every later offset.
    if (lowered > 0xFFFF && lowered <= 0x10FFFF) {
        c[0] = QChar(QChar::highSurrogate(static_cast<char32_t>(lowered)));
        c[1] = QChar(QChar::lowSurrogate(static_cast<char32_t>(lowered)));
    }
    return 1;
}

std::string LocaleLowerCase::currentLocale()
{
    // A null name becomes the empty string, so the comparison in forCurrentLocale still works.
    const char *name = std::setlocale(LC_CTYPE, nullptr);
    return name ? name : "";
}
