#include "talvenor1.h"

#include "convert.h"
#include "keycodes.h"
#include "shortcuttext.h"

namespace {
// With Shift+Alt held, the shifted digit keys of a JIS keyboard count as their
// digits, and the tilde as 0. The whole code is compared, so keys from 0x1000 up
// never map.
Word shiftedDigit(Word key)
{
    if (key >= 0x21 && key <= 0x29)
        return static_cast<Word>(key + 0x10);
    if (key == 0x7E)
        return 0x30;
    return key;
}

// The low 8 bits only: F1 to F10 (0x1030 to 0x1039) give the digits.
AnsiString keyCharacter(Word key)
{
    return AnsiString(1, static_cast<char>(key & 0xFF));
}
} // namespace

void TFrmTal1::Memo1KeyDown(TObject *, Word &Key, TShiftState Shift)
{
    const bool shift = Shift.Contains(ssShift);
    const bool alt = Shift.Contains(ssAlt);
    const bool ctrl = Shift.Contains(ssCtrl);
    if (shift && alt) {
        Key = shiftedDigit(Key);
        const AnsiString character = keyCharacter(Key);
        SetCaption(AnsiToWide(character));
        typeShortcut("KeyShiftAlt" + character);
    } else if (alt) {
        typeShortcut("KeyAlt" + keyCharacter(Key));
    }
    // Also after a text was typed: Shift+Alt+Insert types and then pastes.
    if (Key == VK_INSERT) {
        if (ctrl)
            Memo1->CopyToClipboard();
        else if (shift)
            Memo1->PasteFromClipboard();
    } else if (Key == VK_DELETE && shift) {
        Memo1->CutToClipboard();
    }
}

void TFrmTal1::Memo1KeyUp(TObject *, Word &, TShiftState)
{
    SetMenuCol();
}

void TFrmTal1::typeShortcut(const AnsiString &keyName)
{
    const AnsiString text = settings.GetValue(keyName);
    if (text.empty())
        return;
    InsertText(text);
    // The stroke's own character must not follow the text.
    swallowKeyPress = true;
}

void TFrmTal1::InsertText(AnsiString text)
{
    Memo1->SetSelTextKeepingBytes(WideShortcutText(TypedShortcutText(text)));
    Memo1->SetSelStart(Memo1->SelStart() + Memo1->SelLength());
    Memo1->SetSelLength(0);
    Modify();
}
