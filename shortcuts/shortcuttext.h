#pragma once
// A shortcut text's one escape, backslash and small n, which stands for a line
// break: the store and the settings file hold a text as one line.

#include "sysutils.h"

#include <QString>

// What an edit's text is stored as: each line break in it (LF, CR, CR LF) as the
// escape, so it types the break it held; each NUL left out; the rest converted
// through the locale, a kept byte (keptbytes.h) as its byte. An edit lets in
// only the kept bytes of this process's pages (edit.h), so the byte is a file's.
AnsiString StoredShortcutText(const QString &edited);

// A stored text's wide form, as an edit shows it and a key types it: each byte
// that the locale does not decode is a kept byte, so that it goes back as the
// byte it was.
QString WideShortcutText(const AnsiString &stored);

// What a stored text types: each backslash-n, taken from left to right over
// whole characters of the locale's character set, as a line feed. One pass.
AnsiString TypedShortcutText(const AnsiString &stored);
