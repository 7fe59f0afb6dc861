#pragma once
// A shortcut text's one escape, backslash and small n, which stands for a line
// break: the store and the settings file hold a text as one line.

#include "sysutils.h"

#include <QString>

// What an edit's text is stored as: each line break in it (LF, CR, CR LF) as the
// escape, so it types the break it held; each NUL left out; the rest converted
// through the locale.
AnsiString StoredShortcutText(const QString &edited);

// What a stored text types: each backslash-n, taken from left to right over
// whole characters of the locale's character set, as a line feed. One pass.
AnsiString TypedShortcutText(const AnsiString &stored);
