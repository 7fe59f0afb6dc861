#pragma once
// The caption of a Text menu item: its stored text, cut when long, and the key's
// digit as its mnemonic.

#include "sysutils.h"

// "---" for no text; a text over 20 bytes shows its first 19 and "..."; then "(&",
// the key name's last character and ")". Bytes are counted, not characters.
AnsiString TextMenuCaption(const AnsiString &text, const AnsiString &keyName);
