#include "shortcuttext.h"

#include "convert.h"
#include "stringlist.h"

AnsiString StoredShortcutText(const QString &edited)
{
    return LineBreaksEscaped(WideToAnsi(edited));
}

AnsiString TypedShortcutText(const AnsiString &stored)
{
    return AnsiReplaceAll(stored, "\\n", "\n");
}
