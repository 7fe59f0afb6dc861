// The load and the save of a 10,000-line settings file, done as the main window
// does them with its store, against a bare program that reads the same lines,
// sorts them in the same order (upper-cased, in the locale's collation) and writes
// them, in plain C++ and the C library.

#include "benchutil.h"

#include "convert.h"
#include "settingsform.h"
#include "stringlist.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {
// Exactly this many lines: 9,971 plugin lines, 20 shortcut lines and 9 settings lines.
constexpr int kLines = 10000;
constexpr int kRuns = 31;

// Unknown names in no order, shortcut texts, and the nine lines the save writes.
QByteArray settingsFile()
{
    std::vector<std::string> lines;
    for (int i = 0; i < kLines - 29; ++i)
        lines.push_back("Plugin" + std::to_string((i * 7919) % 10007) + ".option=value number " + std::to_string(i));
    for (int i = 0; i < 10; ++i) {
        // The value ends in a backslash followed by an n, two characters, not a line break.
        lines.push_back("KeyAlt" + std::to_string(i) + "=text for Alt " + std::to_string(i) + "\\n");
        lines.push_back("KeyShiftAlt" + std::to_string(i) + "=\xe3\x81\x82\xe3\x81\x84 " + std::to_string(i));
    }
    for (const char *line : {"Width=528", "Height=352", "Left=376", "Top=336", "Color=0", "FCharSet=29",
                             "FColor=16777215", "FName=jis-fixed", "FSize=16"})
        lines.push_back(line);
    // A fixed seed, so each run of the program sees the same line order.
    std::mt19937 random(42);
    std::shuffle(lines.begin(), lines.end(), random);
    QByteArray text;
    for (const std::string &line : lines)
        text += QByteArray::fromStdString(line) + '\n';
    return text;
}

// The settings load's work on the store: the file read whole, then the five values.
int loadSettings(const AnsiString &path, TStringList &store)
{
    // Cleared first, so the store holds only what the file gives.
    store.Clear();
    LoadSettingsFile(store, path);
    int sum = 0;
    // The sum of these values and the name's length becomes the checksum. For this file that is 0
    // + 29 + 16777215 + 16 = 16777260 before the name's length is added.
    for (const char *name : {"Color", "FCharSet", "FColor", "FSize"})
        sum += StrToInt(store.GetValue(name));
    sum += static_cast<int>(AnsiToWide(store.GetValue("FName")).size());
    return sum;
}

// The settings save's work: the nine writes by name, the sort, the file written.
void saveSettings(const AnsiString &path, TStringList &store)
{
    // All nine names already stand in the file with these same values.
    store.SetValue("Width", IntToStr(528));
    store.SetValue("Height", IntToStr(352));
    store.SetValue("Left", IntToStr(376));
    store.SetValue("Top", IntToStr(336));
    store.SetValue("Color", IntToStr(0));
    store.SetValue("FCharSet", IntToStr(29));
    store.SetValue("FColor", IntToStr(16777215));
    store.SetValue("FName", WideToAnsi(QStringLiteral("jis-fixed")));
    store.SetValue("FSize", IntToStr(16));
    // The sort here is the step the bare program's collated sort is measured against.
    store.Sort();
    SaveSettingsFile(store, path);
}

// Upper-cased wide characters of a line through mbrtowc, then its wcsxfrm key.
std::wstring bareKey(const std::string &line)
{
    std::wstring wide;
    std::mbstate_t state{};
    const char *p = line.data();
    size_t left = line.size();
    while (left) {
        wchar_t c;
        const size_t n = std::mbrtowc(&c, p, left, &state);
        // A result of -1 means an invalid sequence and -2 an incomplete one at the end. Either
        // becomes '?', the shift state is reset and decoding resumes at the next byte.
        if (n == size_t(-1) || n == size_t(-2)) {
            c = L'?';
            state = std::mbstate_t{};
            ++p;
            --left;
        } else {
            p += n;
            left -= n;
        }
        wide.push_back(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))));
    }
    // Starts with four key characters per character plus a terminator. wcsxfrm returns the length
    // it needs; if that does not fit, the buffer is sized to it and the call is repeated.
    std::wstring key(wide.size() * 4 + 1, L'\0');
    size_t length = std::wcsxfrm(key.data(), wide.c_str(), key.size());
    if (length >= key.size()) {
        key.assign(length + 1, L'\0');
        length = std::wcsxfrm(key.data(), wide.c_str(), key.size());
    }
    // Cut to the returned length to drop the padding. Comparing keys as wide strings then orders
    // lines as wcscoll would order their upper-cased forms.
    key.resize(length);
    return key;
}

// The bare program: read, cut at LF, sort, write with one LF after every line.
void bareReadSortWrite(const char *in, const char *out, bool collate)
{
    std::FILE *file = std::fopen(in, "rb");
    std::string bytes;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    std::fclose(file);
    std::vector<std::string> lines;
    // Each LF ends a line. A last line without one is kept, and a trailing LF adds no empty line:
    // "a\nb\n" and "a\nb" both give a and b.
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.emplace_back(bytes, start, end - start);
        start = end + 1;
    }
    // Indices are sorted rather than the lines themselves, and with collation each line's key is
    // computed once, not in every comparison.
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (collate) {
        std::vector<std::wstring> keys;
        keys.reserve(lines.size());
        for (const std::string &line : lines)
            keys.push_back(bareKey(line));
        std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    } else {
        std::sort(order.begin(), order.end(), [&lines](size_t a, size_t b) { return lines[a] < lines[b]; });
    }
    std::string text;
    for (const size_t i : order) {
        text += lines[i];
        text += '\n';
    }
    file = std::fopen(out, "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

template <class F>
double timeIt(F &&work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}
} // namespace

int main()
{
    // The locale is set up before anything is timed; the collation locale printed below is the one
    // in force.
    InitLocale();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("settings"));
    const AnsiString in = QFile::encodeName(source).toStdString();
    const AnsiString out = QFile::encodeName(dir.filePath(QStringLiteral("written"))).toStdString();
    const AnsiString bareOut = QFile::encodeName(dir.filePath(QStringLiteral("bare"))).toStdString();
    if (!bench::writeFile(source, settingsFile())) {
        std::printf("cannot write the sample file\n");
        return 1;
    }

    std::vector<double> loads, saves, both, bare, bareBytes;
    int checksum = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A fresh store for each run. Load and save use this same store in turn, so the sort works
        // on what the load read.
        TStringList store;
        const double load = timeIt([&] { checksum += loadSettings(in, store); });
        const double save = timeIt([&] { saveSettings(out, store); });
        loads.push_back(load);
        saves.push_back(save);
        // The median is taken of each run's sum, not built from the separate medians.
        both.push_back(load + save);
        // Both bare variants read the same input and overwrite the same output file.
        bare.push_back(timeIt([&] { bareReadSortWrite(in.c_str(), bareOut.c_str(), true); }));
        bareBytes.push_back(timeIt([&] { bareReadSortWrite(in.c_str(), bareOut.c_str(), false); }));
    }
    const double editor = bench::median(both), baseline = bench::median(bare);
    std::printf("locale: %s, %d lines, median of %d (checksum %d)\n", std::setlocale(LC_COLLATE, nullptr), kLines,
                kRuns, checksum);
    bench::printFigure("settings load (read, cut, five values)", bench::median(loads), "ms");
    bench::printFigure("settings save (nine writes, sort, write)", bench::median(saves), "ms");
    bench::printFigure("settings load and save", editor, "ms");
    bench::printFigure("bare read, collated sort, write", baseline, "ms");
    bench::printFigure("bare read, byte-order sort, write (for scale)", bench::median(bareBytes), "ms");
    // 1.5 is the limit for load plus save against the collated bare program.
    bench::printRatio("load and save against the bare program", editor / baseline, 1.5);
    return 0;
}
