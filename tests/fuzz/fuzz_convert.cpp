// The locale conversions never fail: from bytes, every byte that begins no valid
// character becomes one "?"; from wide text, every character the set cannot hold
// becomes one "?". Text that came from bytes goes back to bytes that read the same.
// The first input byte picks the locale.

#include "convert.h"
#include "fuzzsupport.h"

#include <QString>

#include <clocale>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    UseFuzzLocale(data[0]);
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;

    const QString wide = AnsiToWide(bytes, length);
    // One wide character at most for each byte, two for a character beyond the BMP.
    if (static_cast<size_t>(wide.size()) > 2 * length)
        std::abort();
    const AnsiString back = WideToAnsi(wide);
    if (AnsiToWide(back) != wide)
        std::abort();

    // The same bytes read as UTF-16: any wide text at all.
    const QString any = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes), static_cast<qsizetype>(length / 2));
    const AnsiString narrow = WideToAnsi(any);
    const QString again = AnsiToWide(narrow);
    if (WideToAnsi(again) != narrow)
        std::abort();
    return 0;
}
