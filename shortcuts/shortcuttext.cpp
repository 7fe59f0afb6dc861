#include "shortcuttext.h"

#include "convert.h"
#include "settingsform.h"

AnsiString StoredShortcutText(const QString &edited)
{
    // No key types a NUL and the file has no form for one: a pasted NUL is dropped.
    QString text = edited;
    text.remove(QChar(0));
    return LineBreaksEscaped(WideToAnsi(text));
}

AnsiString TypedShortcutText(const AnsiString &stored)
{
    return AnsiReplaceAll(stored, "\\n", "\n");
}
