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
    shown->setCurrentFont(m_font.ToQFont());
    if (shown->exec() != QDialog::Accepted)
        return false;
    m_font.AssignFrom(shown->selectedFont());
    return true;
}
