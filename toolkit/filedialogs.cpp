#include "filedialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

TFileDialog::TFileDialog(QWidget *parent, const QString &name, bool save)
    : QObject(parent), m_parent(parent), m_save(save)
{
    setObjectName(name);
}

QFileDialog *TFileDialog::dialog()
{
    if (!m_dialog) {
        m_dialog = new QFileDialog(m_parent);
        m_dialog->setObjectName(objectName());
        m_dialog->setOption(QFileDialog::DontUseNativeDialog);
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setAcceptMode(m_save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (m_save)
            m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return m_dialog;
}

namespace {
// A completion list that was open when Return took the name stays on screen
// after the dialog has gone, and keeps the keyboard from the main window.
void hideCompletionLists(QFileDialog *box)
{
    for (QCompleter *completer : box->findChildren<QCompleter *>()) {
        QAbstractItemView *list = completer->popup();
        if (list && list->isVisible())
            list->hide();
    }
}
} // namespace

bool TFileDialog::Execute()
{
    QFileDialog *box = dialog();
    if (!Title.isEmpty())
        box->setWindowTitle(Title);
    box->selectFile(FileName);
    const int result = box->exec();
    hideCompletionLists(box);
    if (result != QDialog::Accepted)
        return false;
    const QStringList chosen = box->selectedFiles();
    if (chosen.isEmpty())
        return false;
    FileName = chosen.first();
    return true;
}
