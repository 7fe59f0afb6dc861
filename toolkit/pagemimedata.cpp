#include "pagemimedata.h"

#include "keptbytes.h"

TPageMimeData::TPageMimeData(const QString &text)
{
    setText(text);
}

// The text itself for this process's text() calls; bytes, as the clipboard and
// a drag hand them to other programs, are readable UTF-8.
QVariant TPageMimeData::retrieveData(const QString &format, QMetaType type) const
{
    const QVariant data = QMimeData::retrieveData(format, type);
    if (type.id() != QMetaType::QByteArray || data.metaType().id() != QMetaType::QString)
        return data;
    // Its only lone halves are kept bytes; for other programs each is U+FFFD.
    return WithLoneHalvesAs(data.toString(), QChar::ReplacementCharacter, false).toUtf8();
}
