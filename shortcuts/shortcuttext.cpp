#include "shortcuttext.h"

#include "keptbytes.h"
#include "settingsform.h"

AnsiString StoredShortcutText(const QString &edited)
{
    // No key types a NUL and the file has no form for one: a pasted NUL is dropped.
    QString text = edited;
    text.remove(QChar(0));
    const QByteArray bytes = WideToAnsiKeepingBytes(text);
    return LineBreaksEscaped(AnsiString(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString WideShortcutText(const AnsiString &stored)
{
    return AnsiToWideKeepingBytes(stored.data(), stored.size());
}

AnsiString TypedShortcutText(const AnsiString &stored)
{
    return AnsiReplaceAll(stored, "\\n", "\n");
}
