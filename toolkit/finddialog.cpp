/*
 * A modeless find dialog and its replace variant share one wiring routine. Each constructor builds
 * its own form and hands its controls to attach, which ties them to the stored options. Execute
 * copies the stored text and options into the controls and shows the window; a button click copies
 * the edit's text back and calls the assigned handler through Application->Guard.
 */
#include "finddialog.h"

#include "application.h"

#include "ui_tfinddialog.h"
#include "ui_treplacedialog.h"

TFindDialog::TFindDialog(QWidget *parent) : TFindDialog(parent, TNoForm{})
{
    m_ui = std::make_unique<Ui::TFindDialog>();
    m_ui->setupUi(this);
    attach({m_ui->FindEdit, m_ui->MatchCase, m_ui->WholeWord, m_ui->Direction, m_ui->Down, m_ui->FindButton,
            m_ui->CancelButton});
}

// Builds no form, so that the replace dialog can supply its own controls through attach.
TFindDialog::TFindDialog(QWidget *parent, TNoForm) : QDialog(parent)
{
    // The main window stays usable while the dialog is open.
    setModal(false);
}

TFindDialog::~TFindDialog() = default;

void TFindDialog::attach(const TFindControls &controls)
{
    m_controls = controls;
    connect(controls.FindEdit, &QLineEdit::textChanged, this, &TFindDialog::findTextEdited);
    connect(controls.FindButton, &QPushButton::clicked, this, &TFindDialog::findClicked);
    connect(controls.CancelButton, &QPushButton::clicked, this, &TFindDialog::close);
    // The boxes write to m_options as they toggle, so a changed option holds even when the dialog
    // is closed without a search.
    connect(controls.MatchCase, &QCheckBox::toggled, this, [this](bool on) { m_options.Set(frMatchCase, on); });
    connect(controls.WholeWord, &QCheckBox::toggled, this, [this](bool on) { m_options.Set(frWholeWord, on); });
    connect(controls.Down, &QRadioButton::toggled, this, [this](bool on) { m_options.Set(frDown, on); });
    // Find stays disabled until there is text to look for.
    enableActions(false);
}

bool TFindDialog::Execute()
{
    showProperties();
    show();
    raise();
    activateWindow();
    m_controls.FindEdit->setFocus(Qt::OtherFocusReason);
    // Always true: the dialog stays open, and its results arrive through OnFind and OnReplace.
    return true;
}

void TFindDialog::showProperties()
{
    // Read all options first: setting a box raises its toggle, which writes back.
    const TFindOptions options = m_options;
    m_controls.FindEdit->setText(m_findText);
    m_controls.FindEdit->selectAll();
    m_controls.MatchCase->setChecked(options.Contains(frMatchCase));
    m_controls.WholeWord->setChecked(options.Contains(frWholeWord));
    m_controls.Down->setChecked(options.Contains(frDown));
    m_controls.MatchCase->setVisible(!options.Contains(frHideMatchCase));
    m_controls.WholeWord->setVisible(!options.Contains(frHideWholeWord));
    m_controls.Direction->setVisible(!options.Contains(frHideUpDown));
    // Puts back the options as read, so whatever the toggles wrote while the boxes were being set
    // leaves no trace.
    m_options = options;
    // Set explicitly, because setText raises no textChanged when the edit already holds that text.
    enableActions(!m_findText.isEmpty());
}

void TFindDialog::enableActions(bool on)
{
    m_controls.FindButton->setEnabled(on);
}

void TFindDialog::findTextEdited(const QString &text)
{
    enableActions(!text.isEmpty());
}

void TFindDialog::takeFindText()
{
    m_findText = m_controls.FindEdit->text();
}

void TFindDialog::fire(const TNotifyEvent &event)
{
    // An unassigned handler is passed over.
    if (event)
        Application->Guard([&] { event(this); });
}

void TFindDialog::findClicked()
{
    // The text is taken only on a click, so typing alone leaves the stored find text as it was.
    takeFindText();
    fire(OnFind);
}

TReplaceDialog::TReplaceDialog(QWidget *parent) : TFindDialog(parent, TNoForm{})
{
    m_replaceUi = std::make_unique<Ui::TReplaceDialog>();
    m_replaceUi->setupUi(this);
    attach({m_replaceUi->FindEdit, m_replaceUi->MatchCase, m_replaceUi->WholeWord, m_replaceUi->Direction,
            m_replaceUi->Down, m_replaceUi->FindButton, m_replaceUi->CancelButton});
    connect(m_replaceUi->ReplaceButton, &QPushButton::clicked, this, [this] { replaceClicked(false); });
    connect(m_replaceUi->ReplaceAllButton, &QPushButton::clicked, this, [this] { replaceClicked(true); });
}

TReplaceDialog::~TReplaceDialog() = default;

void TReplaceDialog::showProperties()
{
    m_replaceUi->ReplaceEdit->setText(m_replaceText);
    TFindDialog::showProperties();
}

void TReplaceDialog::enableActions(bool on)
{
    TFindDialog::enableActions(on);
    m_replaceUi->ReplaceButton->setEnabled(on);
    // Replace and Replace All follow Find: usable only when there is text to find.
    m_replaceUi->ReplaceAllButton->setEnabled(on);
}

void TReplaceDialog::replaceClicked(bool all)
{
    takeFindText();
    m_replaceText = m_replaceUi->ReplaceEdit->text();
    // Set or cleared on every click, so that an earlier Replace All does not linger into a single
    // Replace.
    m_options.Set(frReplaceAll, all);
    fire(OnReplace);
}
