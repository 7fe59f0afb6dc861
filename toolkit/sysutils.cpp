/*
 * Implements the run-time helpers over the C library and POSIX: integer text conversion, path and
 * environment queries, multibyte-aware search and replace, and a process-wide command line. The
 * command line lives in one function-local vector that SetCommandLine fills and ParamCount and
 * ParamStr read, so the readers see an empty line until a SetCommandLine call. AnsiPos and
 * AnsiReplaceAll share characterStep to move by whole characters of the current locale.
 */
#include "sysutils.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::vector<AnsiString> &commandLine()
{
    // The static local is built on first call, so the vector exists whichever setter or reader
    // runs first.
    static std::vector<AnsiString> args;
    return args;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Any negative result makes TryStrToInt fail.
    return -1;
}
} // namespace

AnsiString IntToStr(long long value)
{
    return std::to_string(value);
}

bool TryStrToInt(const AnsiString &text, int &value)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    // The sign comes before the prefix: "-$1F" reads as -31, while "$-1F" fails on the '-'.
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // The empty text, blanks alone, a lone sign or a prefix with no digits after it all fail here.
    if (i >= n)
        return false;
    unsigned long long magnitude = 0;
    for (; i < n; ++i) {
        const int d = base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            return false;
        magnitude = magnitude * base + d;
        // The bound is the magnitude of INT_MIN, so "-2147483648" passes, and checking after each
        // digit keeps magnitude * 16 + 15 far from overflowing.
        if (magnitude > 0x80000000ull)
            return false;
    }
    const long long result = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    // Only a positive magnitude of exactly 0x80000000, such as "2147483648" or "$80000000", is
    // rejected here.
    if (result < INT_MIN || result > INT_MAX)
        return false;
    value = static_cast<int>(result);
    return true;
}

int StrToInt(const AnsiString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

AnsiString ExtractFileName(const AnsiString &path)
{
    const auto slash = path.rfind('/');
    // Only '/' separates, so a path ending in '/' gives the empty text.
    return slash == AnsiString::npos ? path : path.substr(slash + 1);
}

bool FileExists(const AnsiString &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

AnsiString GetEnvironmentVariable(const AnsiString &name)
{
    const char *value = std::getenv(name.c_str());
    // An unset variable and one set to the empty text give the same result.
    return value ? AnsiString(value) : AnsiString();
}

namespace {
// The length of the character at i, so that a byte inside a multibyte character
// never starts a match; a byte that begins none counts alone.
size_t characterStep(const AnsiString &text, size_t i, std::mbstate_t &state)
{
    // With one byte per character, every position starts a character and mbrlen is skipped.
    if (MB_CUR_MAX == 1)
        return 1;
    const size_t len = std::mbrlen(text.data() + i, text.size() - i, &state);
    if (len == static_cast<size_t>(-1) || len == static_cast<size_t>(-2)) {
        // An invalid or cut-off sequence resets the shift state, so decoding starts fresh at the
        // next byte.
        state = std::mbstate_t{};
        return 1;
    }
    // mbrlen gives 0 for a null byte; stepping 1 keeps the scan moving.
    return len > 1 ? len : 1;
}
} // namespace

int AnsiPos(const AnsiString &needle, const AnsiString &haystack)
{
    // An empty needle counts as absent, not as found at 1.
    if (needle.empty() || needle.size() > haystack.size())
        return 0;
    std::mbstate_t state{};
    size_t i = 0;
    while (i + needle.size() <= haystack.size()) {
        // For "ab" in "xab", i = 0 fails, i = 1 matches and 2 is returned.
        if (haystack.compare(i, needle.size(), needle) == 0)
            return static_cast<int>(i) + 1;
        i += characterStep(haystack, i, state);
    }
    return 0;
}

AnsiString AnsiReplaceAll(const AnsiString &text, const AnsiString &from, const AnsiString &to)
{
    AnsiString out;
    out.reserve(text.size());
    std::mbstate_t state{};
    size_t i = 0;
    while (i < text.size()) {
        // An empty from never matches, so the text comes back unchanged.
        if (!from.empty() && text.compare(i, from.size(), from) == 0) {
            // What was put in never forms a new match with what follows.
            out += to;
            i += from.size();
            state = std::mbstate_t{};
            continue;
        }
        const size_t step = characterStep(text, i, state);
        // The whole character is copied at once, so no match is tried from its middle.
        out.append(text, i, step);
        i += step;
    }
    return out;
}

AnsiString ExpandFileName(const AnsiString &path)
{
    // An absolute path is returned as it is; "." and ".." are not resolved.
    if (!path.empty() && path[0] == '/')
        return path;
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer))
        return path;
    AnsiString dir(buffer);
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + path;
}

AnsiString SysErrorMessage(int error)
{
    return std::strerror(error);
}

void SetCommandLine(int argc, const char *const *argv)
{
    commandLine().assign(argv, argv + argc);
}

void SetCommandLine(const std::vector<AnsiString> &args)
{
    commandLine() = args;
}

int ParamCount()
{
    // The program name at index 0 is not counted.
    return commandLine().empty() ? 0 : static_cast<int>(commandLine().size()) - 1;
}

AnsiString ParamStr(int index)
{
    // Any index out of range, negative ones included, gives the empty text.
    if (index < 0 || index >= static_cast<int>(commandLine().size()))
        return AnsiString();
    return commandLine()[index];
}

AnsiString GetCurrentDir()
{
    // glibc sizes the buffer itself, so a path longer than PATH_MAX is no failure.
    char *path = ::getcwd(nullptr, 0);
    if (!path)
        return AnsiString();
    AnsiString dir(path);
    // getcwd allocated the buffer with malloc, so it is freed once copied.
    std::free(path);
    return dir;
}

bool SameFile(const AnsiString &a, const AnsiString &b)
{
    struct stat first;
    struct stat second;
    // stat follows links, so a link and its target count as the same file; a missing path gives
    // false.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}
