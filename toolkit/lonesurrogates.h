#pragma once
// The lone low surrogates that a page's text may hold, each range with its own
// meaning: a kept byte (keptbytes.h) is a byte that the file's set did not
// decode, a break stand-in (breakstandins.h) a character that Qt's document would
// take for a line break. Neither may be read as the other.

constexpr char16_t kKeptByteFirst = 0xDC00;
constexpr char16_t kKeptByteLast = 0xDCFF;

constexpr char16_t kBreakStandInFirst = 0xDD00;
constexpr char16_t kBreakStandInLast = 0xDD04;

static_assert(kKeptByteLast < kBreakStandInFirst || kBreakStandInLast < kKeptByteFirst,
              "kept bytes and break stand-ins share no code unit");
static_assert(0xDC00 <= kKeptByteFirst && kKeptByteLast <= 0xDFFF && 0xDC00 <= kBreakStandInFirst
                  && kBreakStandInLast <= 0xDFFF,
              "both ranges are low surrogates, which no decoder yields alone");
