// StrToInt against a reference reader written straight from the number rules:
// leading blanks, one optional sign, decimal digits or hexadecimal digits after
// $, x, X, 0x or 0X, nothing after them, and the signed 32-bit range.

#include "sysutils.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {
std::optional<long long> reference(const std::string &s)
{
    std::string rest = s.substr(std::min(s.find_first_not_of(' '), s.size()));
    long long sign = 1;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        sign = rest[0] == '-' ? -1 : 1;
        rest.erase(0, 1);
    }
    int base = 10;
    for (const char *prefix : {"0x", "0X", "$", "x", "X"}) {
        const std::string p(prefix);
        if (rest.compare(0, p.size(), p) == 0) {
            base = 16;
            rest.erase(0, p.size());
            break;
        }
    }
    if (rest.empty())
        return std::nullopt;
    const std::string digits = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (rest.find_first_not_of(digits) != std::string::npos)
        return std::nullopt;
    // Leading zeros may be many; the value decides the range.
    const size_t first = std::min(rest.find_first_not_of('0'), rest.size() - 1);
    const std::string significant = rest.substr(first);
    if (significant.size() > 10)
        return std::nullopt;
    const long long value = sign * std::stoll(significant, nullptr, base);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::optional<long long> expected = reference(text);
    int value = 0;
    const bool ok = TryStrToInt(text, value);
    if (ok != expected.has_value() || (ok && value != *expected))
        std::abort();
    try {
        const int thrown = StrToInt(text);
        if (!ok || thrown != value)
            std::abort();
    } catch (const EConvertError &error) {
        if (ok || error.Message() != "'" + text + "' is not a valid integer value")
            std::abort();
    }
    return 0;
}
