#pragma once
// Key codes and shift states as the text area's key events hand them out, and
// their mapping from and to Qt's keys. Shortcut keys are read from these without
// the widget.

class QKeyEvent;

using Word = unsigned short;

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
struct TShiftState {
    unsigned flags = 0;
    bool Contains(TShiftFlag flag) const { return (flags & flag) != 0; }
};

// Key codes of the keys that carry no character.
enum : Word { VK_INSERT = 0x1006, VK_DELETE = 0x1007, VK_SHIFT = 0x1020, VK_CONTROL = 0x1021, VK_ALT = 0x1023, VK_F1 = 0x1030 };

// Qt's key codes from 0x01000000 on become 0x1000 plus their low bits.
Word KeyCodeFromQt(int qtKey);
int QtKeyFromKeyCode(Word key);
// Whether a character code raises a key-press event: 8, 13, 27 to 126, 128 to 255.
bool IsKeyPressChar(unsigned char code);

// The key code of a stroke, and the shift state it is pressed or released in; a
// modifier key counts as held in its own stroke.
Word StrokeKeyCode(const QKeyEvent *event);
TShiftState ShiftStateOf(const QKeyEvent *event, Word key);
