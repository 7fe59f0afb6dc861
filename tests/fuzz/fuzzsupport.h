#pragma once
// What the fuzz targets share: the locale picked by an input byte, and a check
// that stops the run with the input kept.

#include "convert.h"

#include <cstdint>
#include <cstdlib>

// C.UTF-8, ja_JP.EUC-JP or the POSIX locale.
inline void UseFuzzLocale(uint8_t pick)
{
    static int current = -1;
    static const char *const locales[] = {"C.UTF-8", "ja_JP.EUC-JP", "C"};
    const int want = pick % 3;
    if (want == current)
        return;
    setenv("LC_ALL", locales[want], 1);
    InitLocale();
    current = want;
}

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}
