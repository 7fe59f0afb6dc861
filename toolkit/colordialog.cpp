#include "colordialog.h"

#include <QColorDialog>

TColorDialog::TColorDialog(QWidget *owner, const QString &objectName) : QObject(owner), m_owner(owner)
{
    setObjectName(objectName);
}

TColorDialog::~TColorDialog() = default;

QColorDialog *TColorDialog::dialog()
{
    if (!m_dialog) {
        m_dialog = new QColorDialog(m_owner);
        m_dialog->setObjectName(objectName());
        // The platform's native dialog could not be driven or preset the same way
        // on every desktop.
        m_dialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    return m_dialog;
}

bool TColorDialog::Execute()
{
    QColorDialog *shown = dialog();
    shown->setCurrentColor(ColorToQColor(m_color));
    if (shown->exec() != QDialog::Accepted)
        return false;
    m_color = QColorToColor(shown->selectedColor());
    return true;
}
