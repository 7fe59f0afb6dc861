#include "talvenor1.h"

#include "shortcuttext.h"
#include "talvenor2.h"

namespace {
constexpr int kDigitOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
constexpr int kTextCount = 20;

int tagOf(bool shifted, int digit)
{
    return shifted ? 10 + digit : digit;
}
} // namespace

void TFrmTal1::Setting1Click(TObject *)
{
    // An edit left as it was filled gives back the stored bytes as they were,
    // whatever their round trip through the locale would give.
    AnsiString stored[kTextCount];
    QString shown[kTextCount];
    for (bool shifted : {false, true})
        for (int digit : kDigitOrder) {
            const int tag = tagOf(shifted, digit);
            stored[tag] = settings.GetValue(textKeyName(tag));
            FrmTal2->SetDigitText(shifted, digit, WideShortcutText(stored[tag]));
            shown[tag] = FrmTal2->DigitText(shifted, digit);
        }

    if (FrmTal2->ShowModal() != 1)
        return;

    for (bool shifted : {false, true})
        for (int digit : kDigitOrder) {
            const int tag = tagOf(shifted, digit);
            const QString text = FrmTal2->DigitText(shifted, digit);
            // Every text is written back, so a name stored in other capitals
            // takes this spelling.
            settings.SetValue(textKeyName(tag), text == shown[tag] ? stored[tag] : StoredShortcutText(text));
        }
    RefreshTextMenu();
}
