#include "pagemimedata.h"

namespace {
// A page's text holds no lone surrogate but its kept bytes.
QString withReplacementMarks(QString text)
{
    QChar *c = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate())
            ++i;
        else if (c[i].isSurrogate())
            c[i] = QChar::ReplacementCharacter;
    }
    return text;
}
} // namespace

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
    return withReplacementMarks(data.toString()).toUtf8();
}
