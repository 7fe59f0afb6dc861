#include "talvenor1.h"

#include "convert.h"
#include "talvenor2.h"

namespace {
constexpr int kDigitOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

int tagOf(bool shifted, int digit)
{
    return shifted ? 10 + digit : digit;
}
} // namespace

void TFrmTal1::Setting1Click(TObject *)
{
    // The stored bytes of each text, so that an edit left as it was gives back
    // those bytes, even ones the locale cannot show.
    AnsiString stored[20];
    for (bool shifted : {false, true})
        for (int digit : kDigitOrder) {
            const int tag = tagOf(shifted, digit);
            stored[tag] = settings.GetValue(textKeyName(tag));
            FrmTal2->SetDigitText(shifted, digit, AnsiToWide(stored[tag]));
        }

    if (FrmTal2->ShowModal() != 1)
        return;

    for (bool shifted : {false, true})
        for (int digit : kDigitOrder) {
            const int tag = tagOf(shifted, digit);
            const QString text = FrmTal2->DigitText(shifted, digit);
            // Every text is written back, so a name stored in other capitals
            // takes this spelling.
            settings.SetValue(textKeyName(tag), text == AnsiToWide(stored[tag]) ? stored[tag] : WideToAnsi(text));
        }
    RefreshTextMenu();
}
