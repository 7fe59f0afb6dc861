// The Text menu's caption of any stored text: the whole text up to 20 bytes, else
// its first 19 bytes and "...", then the mnemonic; the wide caption never fails.

#include "convert.h"
#include "fuzzsupport.h"
#include "menucaption.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UseFuzzLocale(0);
    if (size == 0)
        return 0;
    const AnsiString key = "KeyShiftAlt" + std::to_string(data[0] % 10);
    const AnsiString text(reinterpret_cast<const char *>(data + 1), size - 1);
    const AnsiString caption = TextMenuCaption(text, key);
    const AnsiString suffix = "(&" + key.substr(key.size() - 1) + ")";
    Require(caption.size() >= suffix.size() && caption.compare(caption.size() - suffix.size(), suffix.size(), suffix) == 0);
    const AnsiString body = caption.substr(0, caption.size() - suffix.size());
    if (text.empty())
        Require(body == "---");
    else if (text.size() <= 20)
        Require(body == text);
    else
        Require(body == text.substr(0, 19) + "...");
    const QString wide = AnsiToWide(caption);
    Require(wide.endsWith(QString::fromLatin1(suffix.c_str())));
    return 0;
}
