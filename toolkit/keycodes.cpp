// Qt's keys and modifiers as key codes and shift states.

#include "keycodes.h"

#include <QKeyEvent>

Word KeyCodeFromQt(int qtKey)
{
    if (qtKey >= 0x01000000)
        return static_cast<Word>(0x1000 | (qtKey & 0xFF));
    return static_cast<Word>(qtKey & 0xFFFF);
}

int QtKeyFromKeyCode(Word key)
{
    if (key >= 0x1000)
        return 0x01000000 | (key & 0xFF);
    return key;
}

bool IsKeyPressChar(unsigned char code)
{
    return code == 8 || code == 13 || (code >= 27 && code <= 126) || code >= 128;
}

// X reports Alt pressed while Shift is down as the Meta key.
Word StrokeKeyCode(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Meta)
        return VK_ALT;
    return KeyCodeFromQt(event->key());
}

TShiftState ShiftStateOf(const QKeyEvent *event, Word key)
{
    TShiftState shift;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier || key == VK_SHIFT)
        shift.flags |= ssShift;
    if (mods & Qt::AltModifier || key == VK_ALT)
        shift.flags |= ssAlt;
    if (mods & Qt::ControlModifier || key == VK_CONTROL)
        shift.flags |= ssCtrl;
    return shift;
}
