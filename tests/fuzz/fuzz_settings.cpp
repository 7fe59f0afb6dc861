// The settings file's lines and the store built from them: every line comes back
// byte for byte after a save, any line at all is written as one line without a NUL,
// reads and writes by name keep to the first match, and the sort orders lines as
// names compare. The first byte picks the locale.

#include "convert.h"
#include "fuzzsupport.h"
#include "settingsform.h"
#include "stringlist.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    UseFuzzLocale(data[0]);
    TStringList store;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    SetSettingsText(store, bytes, size - 1);
    for (const AnsiString &line : store.Lines())
        Require(line.find_first_of(AnsiString("\r\n\0", 3)) == AnsiString::npos);

    // What a save writes reads back as the same lines.
    const std::vector<AnsiString> loaded = store.Lines();
    TStringList again;
    const AnsiString saved = SettingsText(store);
    SetSettingsText(again, saved.data(), saved.size());
    Require(again.Lines() == loaded);

    // Whatever a line holds, the file gets one line for it, and no NUL.
    TStringList one;
    one.Add(AnsiString(bytes, size - 1));
    const AnsiString written = SettingsText(one);
    Require(written.find('\0') == AnsiString::npos);
    TStringList read;
    SetSettingsText(read, written.data(), written.size());
    Require(read.Count() == 1);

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
        Require(found >= 0 && found <= first);
        store.SetValue(name, "v");
        Require(store.GetValue(name) == "v");
        Require(store.Count() == static_cast<int>(loaded.size()));
        store.SetValue(name, AnsiString());
        Require(store.Count() == static_cast<int>(loaded.size()) - 1);
    }

    // The sort keeps every line and orders them as names compare.
    std::vector<AnsiString> before = store.Lines();
    store.Sort();
    std::vector<AnsiString> after = store.Lines();
    for (size_t i = 1; i < after.size(); ++i)
        Require(CompareNames(after[i - 1], after[i]) <= 0);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Require(before == after);
    return 0;
}
