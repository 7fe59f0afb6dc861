#pragma once
// The font dialog: Qt's own widget dialog, preset from a font of its own.

#include "font.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QFontDialog;
class QWidget;

class TFontDialog : public QObject {
public:
    // Owned by owner, like the Qt dialog it makes on first use; both carry the
    // object name, so that a test can find and answer the dialog.
    TFontDialog(QWidget *owner, const QString &objectName);
    ~TFontDialog() override;

    const TFont &Font() const { return m_font; }
    void SetFont(const TFont &font) { m_font = font; }

    // Modal, preset with the face the font is drawn in. On OK the font takes what
    // was chosen, all but its colour, which the dialog does not offer; on OK with
    // nothing changed, and on Cancel, it stays as it was.
    bool Execute();

private:
    QWidget *m_owner;
    QPointer<QFontDialog> m_dialog;
    TFont m_font;
};
