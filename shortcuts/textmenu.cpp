#include "talvenor1.h"

#include "convert.h"
#include "menucaption.h"

#include <QAction>
#include <QVariant>

namespace {
// Longer texts are cut; both limits count bytes of the stored text, not characters.
constexpr size_t kWholeTextLimit = 20;
constexpr size_t kCutLength = 19;
// Menu order: the Text menu's items, then the Shift submenu's.
constexpr int kTextItemOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 10};
} // namespace

AnsiString TFrmTal1::textKeyName(int tag)
{
    return tag > 9 ? "KeyShiftAlt" + IntToStr(tag - 10) : "KeyAlt" + IntToStr(tag);
}

AnsiString TextMenuCaption(const AnsiString &text, const AnsiString &keyName)
{
    const AnsiString mnemonic = "(&" + keyName.substr(keyName.size() - 1) + ")";
    if (text.empty())
        return "---" + mnemonic;
    // A character cut in two leaves bytes that do not decode; the caption's
    // conversion shows each of them as "?".
    if (text.size() > kWholeTextLimit)
        return text.substr(0, kCutLength) + "..." + mnemonic;
    return text + mnemonic;
}

AnsiString TFrmTal1::GetMenuText(const AnsiString &keyName)
{
    return TextMenuCaption(settings.GetValue(keyName), keyName);
}

void TFrmTal1::RefreshTextMenu()
{
    for (int tag : kTextItemOrder)
        textItem(tag)->setText(AnsiToWide(GetMenuText(textKeyName(tag))));
}

void TFrmTal1::mnCtrlxClick(TObject *Sender)
{
    // The store is read afresh: the caption may still read "(none)".
    const AnsiString text = settings.GetValue(textKeyName(Sender->property("Tag").toInt()));
    if (!text.empty())
        InsertText(text);
}
