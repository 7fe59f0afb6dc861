#pragma once
// The colour dialog: Qt's own widget dialog, preset with one colour number.

#include "font.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QColorDialog;
class QWidget;

class TColorDialog : public QObject {
public:
    // Owned by owner, like the Qt dialog it makes on first use; both carry the
    // object name, so that a test can find and answer the dialog.
    TColorDialog(QWidget *owner, const QString &objectName);
    ~TColorDialog() override;

    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }

    // Modal. On OK the colour becomes the chosen one as a plain colour number; on
    // Cancel it stays as it was.
    bool Execute();

private:
    QWidget *m_owner;
    QPointer<QColorDialog> m_dialog;
    TColor m_color = clBlack;
};
