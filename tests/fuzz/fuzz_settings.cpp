// The settings file's lines and the store built from them: every line comes back
// byte for byte after a save, reads and writes by name keep to the first match, and
// the sort orders lines as names compare. The first byte picks the locale.

#include "convert.h"
#include "stringlist.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>

namespace {
void useLocale(uint8_t pick)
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

void require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    useLocale(data[0]);
    TStringList store;
    store.SetText(reinterpret_cast<const char *>(data + 1), size - 1);
    for (const AnsiString &line : store.Lines())
        require(line.find_first_of(AnsiString("\r\n\0", 3)) == AnsiString::npos);

    // What a save writes reads back as the same lines.
    const std::vector<AnsiString> loaded = store.Lines();
    TStringList again;
    const AnsiString saved = store.Text();
    again.SetText(saved.data(), saved.size());
    require(again.Lines() == loaded);

    // The first line with a name: a write replaces it in place, spelled anew.
    const int first = [&] {
        for (int i = 0; i < store.Count(); ++i)
            if (store[i].find('=') != AnsiString::npos)
                return i;
        return -1;
    }();
    if (first >= 0) {
        const AnsiString name = store[first].substr(0, store[first].find('='));
        const int found = store.IndexOfName(name);
        require(found >= 0 && found <= first);
        store.SetValue(name, "v");
        require(store.GetValue(name) == "v");
        require(store.Count() == static_cast<int>(loaded.size()));
        store.SetValue(name, AnsiString());
        require(store.Count() == static_cast<int>(loaded.size()) - 1);
    }

    // The sort keeps every line and orders them as names compare.
    std::vector<AnsiString> before = store.Lines();
    store.Sort();
    std::vector<AnsiString> after = store.Lines();
    for (size_t i = 1; i < after.size(); ++i)
        require(CompareNames(after[i - 1], after[i]) <= 0);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    require(before == after);
    return 0;
}
