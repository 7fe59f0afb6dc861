#pragma once
// The Qt standard dialogs behind the font and colour dialogs, made on first use:
// the font dialog reads the whole font database when it is built.

#include <QPointer>
#include <QString>
#include <QWidget>

// Qt's own widget dialog rather than the platform's native one, which could not be
// preset or driven the same way on every desktop.
template <class Dialog>
Dialog *WidgetDialog(QPointer<Dialog> &dialog, QWidget *owner, const QString &objectName)
{
    if (!dialog) {
        dialog = new Dialog(owner);
        dialog->setObjectName(objectName);
        dialog->setOption(Dialog::DontUseNativeDialog);
    }
    return dialog;
}
