/*
 * Shows the one kept Qt colour dialog preset with the stored colour, and stores the dialog's
 * choice, converted back to a colour number, only on OK.
 */
#include "colordialog.h"

#include "widgetdialog.h"

#include <QColorDialog>

TColorDialog::TColorDialog(QWidget *owner, const QString &objectName) : QObject(owner), m_owner(owner)
{
    setObjectName(objectName);
}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute()
{
    QColorDialog *shown = WidgetDialog(m_dialog, m_owner, objectName());
    shown->setCurrentColor(ColorToQColor(m_color));
    if (shown->exec() != QDialog::Accepted)
        return false;
    m_color = QColorToColor(shown->selectedColor());
    return true;
}
