#include "fontdialog.h"

#include <QFontDialog>

TFontDialog::TFontDialog(QWidget *owner, const QString &objectName) : QObject(owner), m_owner(owner)
{
    setObjectName(objectName);
}

TFontDialog::~TFontDialog() = default;

QFontDialog *TFontDialog::dialog()
{
    // Made late: the dialog reads the whole font database when it is built.
    if (!m_dialog) {
        m_dialog = new QFontDialog(m_owner);
        m_dialog->setObjectName(objectName());
        // The platform's native dialog could not be driven or preset the same way
        // on every desktop.
        m_dialog->setOption(QFontDialog::DontUseNativeDialog);
    }
    return m_dialog;
}

bool TFontDialog::Execute()
{
    QFontDialog *shown = dialog();
    shown->setCurrentFont(m_font.ToQFont());
    if (shown->exec() != QDialog::Accepted)
        return false;
    m_font.AssignFrom(shown->selectedFont());
    return true;
}
