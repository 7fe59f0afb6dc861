#pragma once
// The find and replace dialogs. Neither is modal: Execute shows the dialog and
// returns, and the dialog stays open after each of its actions until Cancel.

#include "events.h"

#include <QDialog>
#include <QString>

#include <initializer_list>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace Ui {
class TFindDialog;
class TReplaceDialog;
}

enum TFindOption : unsigned {
    frDown = 1u << 0,
    frWholeWord = 1u << 1,
    frMatchCase = 1u << 2,
    frReplaceAll = 1u << 3,
    frHideMatchCase = 1u << 4,
    frHideWholeWord = 1u << 5,
    frHideUpDown = 1u << 6,
};

class TFindOptions {
public:
    TFindOptions() = default;
    TFindOptions(std::initializer_list<TFindOption> options)
    {
        for (TFindOption option : options)
            Include(option);
    }
    bool Contains(TFindOption option) const { return (m_flags & option) != 0; }
    void Include(TFindOption option) { m_flags |= option; }
    void Exclude(TFindOption option) { m_flags &= ~static_cast<unsigned>(option); }
    void Set(TFindOption option, bool on) { on ? Include(option) : Exclude(option); }
    bool operator==(const TFindOptions &other) const { return m_flags == other.m_flags; }
    bool operator!=(const TFindOptions &other) const { return m_flags != other.m_flags; }

private:
    unsigned m_flags = 0;
};

class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *parent = nullptr);
    ~TFindDialog() override;

    // The texts and options last for the dialog's life; the controls show them
    // from the next Execute on.
    QString FindText() const { return m_findText; }
    void SetFindText(const QString &text) { m_findText = text; }
    TFindOptions Options() const { return m_options; }
    void SetOptions(TFindOptions options) { m_options = options; }
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString &title) { setWindowTitle(title); }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // Brings the controls in line with the properties and shows the dialog.
    bool Execute();

    // "Find Next", after the find text has been taken from its box.
    TNotifyEvent OnFind;

protected:
    // The controls both dialogs have.
    struct TFindControls {
        QLineEdit *FindEdit;
        QCheckBox *MatchCase;
        QCheckBox *WholeWord;
        QGroupBox *Direction;
        QRadioButton *Down;
        QPushButton *FindButton;
        QPushButton *CancelButton;
    };
    struct TNoForm {};
    TFindDialog(QWidget *parent, TNoForm);
    // Wires the controls of the form a dialog was built from.
    void attach(const TFindControls &controls);
    virtual void showProperties();
    // Enabled only while there is a text to find.
    virtual void enableActions(bool on);
    void takeFindText();
    void fire(const TNotifyEvent &event);

    TFindOptions m_options;

private:
    void findClicked();
    void findTextEdited(const QString &text);

    std::unique_ptr<Ui::TFindDialog> m_ui;
    TFindControls m_controls{};
    QString m_findText;
    int m_tag = 0;
};

class TReplaceDialog : public TFindDialog {
    Q_OBJECT

public:
    explicit TReplaceDialog(QWidget *parent = nullptr);
    ~TReplaceDialog() override;

    QString ReplaceText() const { return m_replaceText; }
    void SetReplaceText(const QString &text) { m_replaceText = text; }

    // "Replace" (frReplaceAll cleared) and "Replace All" (frReplaceAll set), after
    // both texts have been taken from their boxes.
    TNotifyEvent OnReplace;

protected:
    void showProperties() override;
    void enableActions(bool on) override;

private:
    void replaceClicked(bool all);

    std::unique_ptr<Ui::TReplaceDialog> m_replaceUi;
    QString m_replaceText;
};
