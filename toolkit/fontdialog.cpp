#include "fontdialog.h"

#include "widgetdialog.h"

#include <QFontDialog>

TFontDialog::TFontDialog(QWidget *owner, const QString &objectName) : QObject(owner), m_owner(owner)
{
    setObjectName(objectName);
}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute()
{
    QFontDialog *shown = WidgetDialog(m_dialog, m_owner, objectName());
    // Preset with the face the font is drawn in: a family that is not installed
    // would leave the dialog on some other one, and OK would switch to it.
    shown->setCurrentFont(ShownFont(m_font.ToQFont()));
    const QFont preset = shown->currentFont();
    if (shown->exec() != QDialog::Accepted)
        return false;
    // OK with nothing changed keeps the font as it is, its name included, so that
    // the look stays and the settings keep the name of the font asked for.
    if (shown->selectedFont() != preset)
        m_font.AssignFrom(shown->selectedFont());
    return true;
}
