// The memo: the text area's face to the window. It shows one page at a time
// (memopage.h), parks and shows texts, reads and changes the shown page's text
// through the break stand-ins (breakstandins.h), and raises the key and change
// events.

#include "memo.h"

#include "breakstandins.h"
#include "convert.h"
#include "memopage.h"

#include <QKeyEvent>
#include <QPalette>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

// Marks the memo's own changes, which are not the user's.
class TMemo::SystemEdit {
public:
    // m_systemEdits is a count rather than a flag, so nested guards keep textChanged silent until
    // the outermost guard is destroyed.
    explicit SystemEdit(const TMemo *memo) : m_memo(const_cast<TMemo *>(memo)) { ++m_memo->m_systemEdits; }
    ~SystemEdit() { --m_memo->m_systemEdits; }
    SystemEdit(const SystemEdit &) = delete;
    SystemEdit &operator=(const SystemEdit &) = delete;

private:
    TMemo *m_memo;
};

// A first page is made at once, so m_shown holds a page from construction on. That page is the
// focus proxy, so focusing the memo focuses the page.
TMemo::TMemo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_font.Pitch = fpFixed;
    m_shown = TMemoText(newPage());
    m_stack->setCurrentWidget(page());
    setFocusProxy(page());
}

TMemo::~TMemo() = default;

// Each new page joins the stack and takes the current look and the text area's size at once;
// TMemoText copies share the returned hold.
std::shared_ptr<TPageHold> TMemo::newPage()
{
    auto *page = new TMemoPage(this, m_keptGlyphs);
    page->setObjectName(QStringLiteral("Memo1Page"));
    m_stack->addWidget(page);
    applyLook(page);
    page->fitTo(pageRect());
    return std::make_shared<TPageHold>(page);
}

TMemoPage *TMemo::page() const
{
    // m_shown is never empty here: the constructor and Show both give it a hold.
    return m_shown.m_hold->page();
}

QPlainTextEdit *TMemo::Editor() const
{
    return page();
}

TMemoText TMemo::Park() const
{
    return m_shown;
}

void TMemo::Show(const TMemoText &text)
{
    // Showing the text already shown does nothing. An empty TMemoText gets a fresh page, never a
    // parked one.
    if (text.m_hold && text.m_hold == m_shown.m_hold)
        return;
    // While a message box is up the window is inactive, and hasFocus is false;
    // the window's focus widget says where the focus goes back to.
    const bool hadFocus = page()->hasFocus() || window()->focusWidget() == page();
    const TMemoText next = text.m_hold ? text : TMemoText(newPage());
    TMemoPage *nextPage = next.m_hold->page();
    // The text area may have changed size while the page was not shown; a new
    // look is laid out at the size it is shown at.
    if (text.m_hold)
        nextPage->fitTo(pageRect());
    // A page parked before later look changes carries an older generation, and it is restyled only
    // now.
    if (nextPage->lookGeneration != m_lookGeneration)
        applyLook(nextPage);
    m_shown = next;
    m_stack->setCurrentWidget(nextPage);
    setFocusProxy(nextPage);
    // Focus is moved only if the old page had it, so showing a text never takes focus from another
    // widget.
    if (hadFocus)
        nextPage->setFocus(Qt::OtherFocusReason);
}

void TMemo::applyLook(TMemoPage *page) const
{
    page->setFont(m_font.ToQFont());
    QPalette palette = page->palette();
    palette.setColor(QPalette::Base, ColorToQColor(m_color));
    palette.setColor(QPalette::Text, ColorToQColor(m_font.Color));
    page->setPalette(palette);
    page->setWrap(m_wordWrap);
    // This stamp lets Show tell whether the page missed later look changes.
    page->lookGeneration = m_lookGeneration;
}

QRect TMemo::pageRect() const
{
    // Before the window is first shown its layouts have not run; running them now
    // gives a page the size it will be shown at.
    if (!isVisible()) {
        // The chain runs from the stack up to its window. Layouts are then activated from the
        // window down, so each parent places its child before the child's own layout runs.
        std::vector<QWidget *> chain;
        for (QWidget *w = m_stack; w; w = w->isWindow() ? nullptr : w->parentWidget())
            chain.push_back(w);
        for (auto w = chain.rbegin(); w != chain.rend(); ++w)
            if (QLayout *layout = (*w)->layout())
                layout->activate();
    }
    return m_stack->contentsRect();
}

// Pages not shown take the new look when they are shown again.
void TMemo::lookChanged()
{
    ++m_lookGeneration;
    // The generation is raised first, so the shown page is stamped with the new value.
    applyLook(page());
}

QString TMemo::Text() const
{
    // The raw text keeps no-break spaces as they are; Qt 6.4's toPlainText makes
    // them spaces.
    return BreakStandIns::fromDocument(page()->document()->toRawText());
}

void TMemo::SetText(const QString &text)
{
    // The guard keeps this replacement from raising OnChange. The page is fitted before the text
    // goes in. Clearing the undo stacks means undo cannot bring the previous text back.
    SystemEdit edit(this);
    page()->fitTo(pageRect());
    page()->enter(text, TMemoPage::Entry::Replacing, [&] {
        page()->setPlainText(BreakStandIns::toDocument(text, BreakStandIns::Source::Document));
        page()->document()->clearUndoRedoStacks();
    });
}

void TMemo::Clear()
{
    SetText(QString());
}

int TMemo::LineCount() const
{
    const QTextDocument *doc = page()->document();
    const int blocks = doc->blockCount();
    // The document always has at least one block, and a last block of length 1 holds only its end
    // mark. For example, "a\nb\n" gives 3 blocks, the last of length 1, so the count is 2; ""
    // gives 1 block, so the count is 0.
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString TMemo::Line(int index) const
{
    return BreakStandIns::fromDocument(page()->document()->findBlockByNumber(index).text());
}

int TMemo::SelStart() const
{
    return textCursor().selectionStart();
}

void TMemo::SetSelStart(int start)
{
    QTextCursor cursor = textCursor();
    // characterCount includes the document's closing mark, so the last cursor position is one
    // less. An out-of-range start is clamped, and the selection collapses to that point.
    const int last = page()->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    setTextCursor(cursor);
}

int TMemo::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TMemo::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    // The selection is rebuilt from its start. With start 5 and length -2 the anchor is 5 and the
    // position 3, which SelStart and SelLength then read as 3 and 2.
    const int start = cursor.selectionStart();
    const int last = page()->document()->characterCount() - 1;
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString TMemo::SelText() const
{
    return BreakStandIns::fromDocument(textCursor().selectedText());
}

void TMemo::SetSelText(const QString &text)
{
    insertSelText(BreakStandIns::toDocument(text, BreakStandIns::Source::Outside));
}

void TMemo::SetSelTextKeepingBytes(const QString &text)
{
    insertSelText(BreakStandIns::toDocument(text, BreakStandIns::Source::Document));
}

void TMemo::insertSelText(const QString &held)
{
    QTextCursor cursor = textCursor();
    // The start is read before the insert, because insertText replaces the selection and leaves
    // the cursor after the new text. Selecting start..end then covers exactly the inserted text.
    const int start = cursor.selectionStart();
    page()->enter(held, TMemoPage::Entry::Adding, [&] { cursor.insertText(held); });
    const int end = cursor.position();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QPoint TMemo::CaretPos() const
{
    const QTextCursor cursor = textCursor();
    // positionInBlock counts from the start of the line as the document holds it, not from a
    // wrapped row.
    return QPoint(cursor.positionInBlock(), cursor.blockNumber());
}

void TMemo::SelectAll()
{
    page()->selectAll();
}

void TMemo::CopyToClipboard()
{
    page()->copy();
}

void TMemo::PasteFromClipboard()
{
    page()->paste();
}

void TMemo::CutToClipboard()
{
    page()->cut();
}

void TMemo::SetWordWrap(bool on)
{
    m_wordWrap = on;
    lookChanged();
}

void TMemo::SetColor(int color)
{
    m_color = color;
    lookChanged();
}

void TMemo::SetFont(const TFont &font)
{
    m_font = font;
    lookChanged();
}

void TMemo::SetFontName(const QString &name)
{
    m_font.Name = name;
    lookChanged();
}

void TMemo::SetFontHeight(int pixels)
{
    m_font.SetHeight(pixels);
    lookChanged();
}

void TMemo::SetFontColor(int color)
{
    m_font.Color = color;
    lookChanged();
}

void TMemo::SetFontFixedPitch(bool fixed)
{
    m_font.Pitch = fixed ? fpFixed : fpVariable;
    lookChanged();
}

bool TMemo::keyDown(QKeyEvent *event, QKeyEvent **mapped)
{
    // OnKeyDown may change key. If it does, the text becomes the byte key decoded through the
    // locale, or nothing outside 1..255, and a new event carrying that key and text is handed back
    // through mapped.
    const Word original = StrokeKeyCode(event);
    Word key = original;
    const TShiftState shift = ShiftStateOf(event, key);
    if (OnKeyDown)
        Application->Guard([&] { OnKeyDown(this, key, shift); });

    // Qt 6.4's editor binds these keys to the clipboard too; the key-down has done it.
    const bool clipboardKey = (key == VK_INSERT && (shift.Contains(ssCtrl) || shift.Contains(ssShift)))
        || (key == VK_DELETE && shift.Contains(ssShift));
    // Returning false drops the stroke.
    if (clipboardKey)
        return false;

    QString text = event->text();
    if (key != original)
        text = key >= 1 && key <= 255 ? AnsiToWide(AnsiString(1, static_cast<char>(key))) : QString();
    if (key != 0 && !text.isEmpty()) {
        // The text is encoded to the locale's bytes, and each byte is a separate key-press; if any
        // handler zeroes its byte, the whole stroke is dropped.
        size_t delivered = 0;
        if (!keyPressBytes(WideToAnsi(text), &delivered))
            return false;
    }
    if (key != original) {
        Qt::KeyboardModifiers mods = event->modifiers();
        *mapped = new QKeyEvent(event->type(), QtKeyFromKeyCode(key), mods, text, event->isAutoRepeat(),
                                static_cast<ushort>(event->count()));
    }
    return true;
}

bool TMemo::keyPressBytes(const AnsiString &bytes, size_t *delivered)
{
    *delivered = 0;
    // Only bytes that IsKeyPressChar accepts reach the handler, and a zeroed byte stops the loop
    // at once. For three bytes with the second zeroed, delivered stays 1 and the result is false.
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (IsKeyPressChar(static_cast<unsigned char>(c)) && OnKeyPress) {
            Application->Guard([&] { OnKeyPress(this, c); });
            if (c == 0)
                return false;
        }
        *delivered = i + 1;
    }
    return true;
}

void TMemo::keyUp(QKeyEvent *event)
{
    Word key = StrokeKeyCode(event);
    if (OnKeyUp)
        Application->Guard([&] { OnKeyUp(this, key, ShiftStateOf(event, key)); });
}

void TMemo::textChanged(int removed, int added)
{
    // Nothing is raised during the memo's own edits, for a change of zero characters, or when
    // there is no handler.
    if (m_systemEdits || (removed == 0 && added == 0) || !OnChange)
        return;
    Application->Guard([&] { OnChange(this); });
}

int TMemo::LineOffset(int index) const
{
    const QTextBlock block = page()->document()->findBlockByNumber(index);
    return block.isValid() ? block.position() : -1;
}

int TMemo::LineAtOffset(int offset) const
{
    return page()->document()->findBlock(offset).blockNumber();
}

int TMemo::LineLength(int index) const
{
    const QTextBlock block = page()->document()->findBlockByNumber(index);
    // length counts the block's separator, so 1 is taken off. An index with no block reads as an
    // empty line.
    return block.isValid() ? block.length() - 1 : 0;
}

int TMemo::TextLength() const
{
    // For example, "ab\nc" has 4 characters plus the closing mark, so characterCount is 5 and the
    // result 4, with each line break counted once.
    return page()->document()->characterCount() - 1;
}

void TMemo::ScanLines(int first, const std::function<bool(QString &line)> &visit) const
{
    // Bounding by LineCount leaves out the empty block after a final line break, as Line and
    // LineCount do. Each line is a separate QString, so visit can change it without touching the
    // document.
    const int count = LineCount();
    QTextBlock block = page()->document()->findBlockByNumber(first);
    for (int i = first; i < count && block.isValid(); ++i, block = block.next()) {
        QString line = BreakStandIns::fromDocument(block.text());
        if (!visit(line))
            return;
    }
}

// While updates are held, the selection lives in a cursor of the memo's own: the
// page's cursor would scroll and redraw at every change.
QTextCursor TMemo::textCursor() const
{
    return m_updateCursor ? *m_updateCursor : page()->textCursor();
}

void TMemo::setTextCursor(const QTextCursor &cursor)
{
    if (m_updateCursor)
        *m_updateCursor = cursor;
    else
        page()->setTextCursor(cursor);
}

void TMemo::BeginUpdate()
{
    // Only the outermost call acts. It stops painting and copies the page's cursor, so selection
    // calls go on from where the page's cursor stood.
    if (m_updates++ > 0)
        return;
    page()->setUpdatesEnabled(false);
    m_updateCursor = std::make_unique<QTextCursor>(page()->textCursor());
    m_updateCursor->beginEditBlock();
}

void TMemo::EndUpdate()
{
    // An unmatched call is ignored, so the count never goes below zero. The edit block is closed
    // before the cursor is handed back. The member is reset before the page gets the cursor, so
    // later selection calls reach the page. Painting resumes last, with the final selection in
    // place.
    if (m_updates == 0 || --m_updates > 0)
        return;
    m_updateCursor->endEditBlock();
    const QTextCursor held = *m_updateCursor;
    m_updateCursor.reset();
    page()->setTextCursor(held);
    page()->setUpdatesEnabled(true);
}
