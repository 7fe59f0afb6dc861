#pragma once
// The open and save dialogs: Qt's own widget dialog, never the desktop's native
// one, so that they look and answer alike everywhere (and tests can answer them).

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

class TFileDialog : public QObject {
public:
    // Execute shows the dialog modally over parent; true when a file was chosen.
    bool Execute();

    // The chosen file; set beforehand, it presets the dialog (a relative name
    // stands in the dialog's current folder).
    QString FileName;
    // The empty title leaves Qt's own.
    QString Title;

    // The dialog's widget, named as this object, once it has been shown.
    QFileDialog *Dialog() const { return m_dialog; }

protected:
    TFileDialog(QWidget *parent, const QString &name, bool save);

private:
    QFileDialog *dialog();

    QWidget *m_parent;
    bool m_save;
    // Built at the first Execute and kept, so that it stays in the folder it was
    // left in.
    QFileDialog *m_dialog = nullptr;
};

// Takes a name for which no file exists as well.
class TOpenDialog : public TFileDialog {
public:
    TOpenDialog(QWidget *parent, const QString &name) : TFileDialog(parent, name, false) {}
};

// Replaces an existing file without asking.
class TSaveDialog : public TFileDialog {
public:
    TSaveDialog(QWidget *parent, const QString &name) : TFileDialog(parent, name, true) {}
};
