#pragma once
// A text copied, cut, selected or dragged out of a page, or copied out of an edit
// box (edit.h) whose kept bytes came from one. This process's pages and edit
// boxes take it back as a document's own text, its kept bytes (keptbytes.h) still bytes;
// other programs ask for bytes and get UTF-8, each kept byte a U+FFFD: the byte
// belongs to the document's file, and no character of theirs would stand for it.

#include <QMimeData>
#include <QString>

class TPageMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit TPageMimeData(const QString &text);

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override;
};
