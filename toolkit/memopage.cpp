// A page's bar room, width changes, keys, input and clipboard, and the hold on it.

#include "memopage.h"

#include "breakstandins.h"
#include "convert.h"
#include "memo.h"
#include "pagelayout.h"
#include "pagemimedata.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

TMemoPage::TMemoPage(TMemo *memo, const TKeptGlyphs &keptGlyphs) : QPlainTextEdit(nullptr), m_memo(memo)
{
    useOwnLayout(keptGlyphs);
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    holdBarRoom(true);
    connect(document(), &QTextDocument::contentsChange, this, &TMemoPage::contentsChange);
}

TPageHold::~TPageHold()
{
    // A release may come from within the page's own events.
    if (m_page)
        m_page->deleteLater();
}

// Until its text has come, a page keeps the vertical bar's room when the text may
// need the bar: in Qt 6.4 a bar that shows up under a long text narrows the page
// and has every line laid out again.
void TMemoPage::holdBarRoom(bool hold)
{
    m_barHeld = hold;
    setVerticalScrollBarPolicy(hold ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    settleViewport();
}

// The bar goes only when the text turns out not to need it, and then there are
// few lines to lay out again. A page not shown lets it go when it is shown.
void TMemoPage::releaseBarRoom()
{
    if (!m_barHeld || !isVisible())
        return;
    m_barHeld = false;
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The bar's room is taken: held, or by the bar itself; also on a page not shown.
bool TMemoPage::showsBar() const
{
    return m_barHeld || verticalScrollBar()->isVisibleTo(this);
}

void TMemoPage::enter(const QString &text, Entry entry, const std::function<void()> &insert)
{
    if (entry == Entry::Replacing)
        holdBarRoom(mayNeedBar(text, 1));
    else if (!showsBar() && mayNeedBar(text, document()->blockCount()))
        holdBarRoom(true);
    insert();
    releaseBarRoom();
}

// Whether text added to kept lines may need the vertical bar: wrapped lines may,
// and so may more lines than the page shows at once. A text of few lines keeps the
// bar's room free: the bar that went after it had come would have every line laid
// out again, and a few lines can still be a long text.
bool TMemoPage::mayNeedBar(const QString &text, int keptLines) const
{
    return lineWrapMode() != QPlainTextEdit::NoWrap || overflows(text, keptLines);
}

// Whether the kept lines and the text's own lines are more than the page shows at
// once, without word wrap. Counts line breaks only as far as it needs to.
bool TMemoPage::overflows(const QString &text, int keptLines) const
{
    const int spacing = std::max(1, fontMetrics().lineSpacing());
    const qreal margins = 2 * document()->documentMargin();
    const int room = int((viewport()->height() - horizontalScrollBar()->sizeHint().height() - margins) / spacing);
    qsizetype at = -1;
    for (int lines = keptLines; lines <= room; ++lines) {
        at = text.indexOf(QLatin1Char('\n'), at + 1);
        if (at < 0)
            return false;
    }
    return true;
}

void TMemoPage::fitTo(const QRect &rect)
{
    setGeometry(rect);
    settleViewport();
}

void TMemoPage::setWrap(bool on)
{
    const LineWrapMode mode = on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    if (mode == lineWrapMode())
        return;
    // Lays every line out again, at the viewport's width.
    setLineWrapMode(mode);
    laidOutAgain();
}

// Qt 6.4's editor lays every line out again at each width change it is told of,
// also when its lines are laid out at that width already. Without word wrap no
// line depends on the width: the page's own layout takes the change instead, and
// gives a line the new width when it is asked for.
void TMemoPage::resizeEvent(QResizeEvent *event)
{
    const QSize size = event->size();
    const bool widthChanged = event->oldSize().width() != size.width();
    if (widthChanged && (size.width() == m_layoutWidth || keepsWidthChanges())) {
        m_layout->widthChanged(size.width());
        QResizeEvent sameWidth(size, QSize(size.width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QPlainTextEdit::resizeEvent(event);
    if (widthChanged)
        laidOutAgain();
}

void TMemoPage::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    releaseBarRoom();
}

// Qt 6.4's editor claims the shortcut override of the keys it binds itself
// (Ctrl+C, Ctrl+Z, ...); the window's menu shortcuts come before them.
bool TMemoPage::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isWindowShortcut(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TMemoPage::keyPressEvent(QKeyEvent *event)
{
    QKeyEvent *mapped = nullptr;
    const bool pass = m_memo->keyDown(event, &mapped);
    std::unique_ptr<QKeyEvent> owner(mapped);
    if (!pass)
        event->accept();
    else if (!insertTyped(mapped ? mapped : event) && !breakLine(mapped ? mapped : event))
        QPlainTextEdit::keyPressEvent(mapped ? mapped : event);
}

void TMemoPage::keyReleaseEvent(QKeyEvent *event)
{
    m_memo->keyUp(event);
    QPlainTextEdit::keyReleaseEvent(event);
}

void TMemoPage::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const AnsiString bytes = WideToAnsi(commit);
    size_t delivered = 0;
    if (m_memo->keyPressBytes(bytes, &delivered)) {
        commitInput(event, commit);
        return;
    }
    // A dropped byte drops it and the rest of the text.
    commitInput(event, AnsiToWide(bytes.substr(0, delivered)));
}

// Pasted and dropped text enters as the page holds it. Text that this process's
// pages copied, cut, selected or dragged keeps its kept bytes; any other is judged
// as text from outside. Every paste, the middle button's, Paste as New's and a
// drop's too, comes here.
void TMemoPage::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 reads the first offered format without looking whether there is one,
    // and a clipboard that no program owns offers none: such a clipboard is empty.
    if (!source || source->formats().isEmpty())
        return;
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const bool own = qobject_cast<const TPageMimeData *>(source) != nullptr;
    const auto from = own ? BreakStandIns::Source::Document : BreakStandIns::Source::Outside;
    const QString text = BreakStandIns::toDocument(source->text(), from);
    if (text.isEmpty()) {
        // An empty text leaves the selection standing, as Qt's own paste does; the
        // cursor's insert would remove it.
        QMimeData plain;
        plain.setText(text);
        QPlainTextEdit::insertFromMimeData(&plain);
        return;
    }
    // Qt 6.4's own paste builds the whole text as a document of its own first and
    // then copies it in line by line, which takes twice the time of the text
    // itself; the editor's cursor puts it in directly, as one undo step.
    enter(text, Entry::Adding, [&] {
        insertPlainText(text);
        ensureCursorVisible();
    });
}

// Copied and dragged text leaves with its own characters, not the stand-ins.
QMimeData *TMemoPage::createMimeDataFromSelection() const
{
    return new TPageMimeData(BreakStandIns::fromDocument(textCursor().selectedText()));
}

bool TMemoPage::isWindowShortcut(const QKeyEvent *event) const
{
    // Every stroke asks; a plain or shifted character is no menu shortcut, so
    // typing skips the look through the window's actions.
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->key() < Qt::Key_Escape && !(event->modifiers() & commandKeys))
        return false;
    const QKeySequence pressed(event->keyCombination());
    const QWidget *top = window();
    for (const QAction *action : top->findChildren<QAction *>())
        if (action->isEnabled() && action->shortcut() == pressed)
            return true;
    return false;
}

// Qt 6.4's editor types a stroke's text as it stands when it begins with a
// printable character or a tab, though its document would take some characters
// of it for line breaks (breakstandins.h); Return still breaks the line. Typed
// text that holds such a character, or a lone surrogate half, goes in as the page
// holds it.
bool TMemoPage::insertTyped(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || !(text[0].isPrint() || text[0] == u'\t') || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter)
        return false;
    const QString held = BreakStandIns::toDocument(text, BreakStandIns::Source::Outside);
    if (held.constData() == text.constData())
        return false;
    QTextCursor cursor = textCursor();
    cursor.insertText(held);
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return true;
}

// Qt 6.4's editor types U+2028 for Shift+Return, a break that the file would not
// get as LF; Shift+Return breaks the line as Return does.
bool TMemoPage::breakLine(QKeyEvent *event)
{
    const int key = event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter)
        || (event->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return false;
    QKeyEvent plain(event->type(), key, event->modifiers() & ~Qt::ShiftModifier, event->text(),
                    event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return true;
}

void TMemoPage::commitInput(QInputMethodEvent *event, const QString &commit)
{
    const QString held = BreakStandIns::toDocument(commit, BreakStandIns::Source::Outside);
    if (held == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent mapped(event->preeditString(), event->attributes());
    mapped.setCommitString(held, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&mapped);
}

void TMemoPage::contentsChange(int, int removed, int added)
{
    m_memo->textChanged(removed, added);
}

// The document's layout is the page's own, set before any text arrives.
void TMemoPage::useOwnLayout(const TKeptGlyphs &keptGlyphs)
{
    auto *pageDocument = new QTextDocument(this);
    m_layout = new TPageLayout(pageDocument, keptGlyphs);
    m_layout->setPaintDevice(viewport());
    pageDocument->setDocumentLayout(m_layout);
    pageDocument->setDefaultFont(font());
    setDocument(pageDocument);
    laidOutAgain();
}

// Width changes that Qt's layout is not told of: without word wrap, once there is
// text to lay out again. An empty page is laid out again at no cost.
bool TMemoPage::keepsWidthChanges() const
{
    return lineWrapMode() == QPlainTextEdit::NoWrap && !document()->isEmpty();
}

// Qt's layout has laid every line out again at the viewport's width.
void TMemoPage::laidOutAgain()
{
    m_layoutWidth = viewport()->width();
    m_layout->laidOutAgain(m_layoutWidth);
}

// In Qt 6.4 a widget not shown gets its resize events only when it is shown; a
// page's bars, its viewport and the width its lines are laid out at are settled
// here instead, so that a text that comes afterwards is laid out once, at the
// width it is shown at.
void TMemoPage::settleViewport()
{
    setViewportMargins(0, 0, 0, 0);
    QResizeEvent resized(viewport()->size(), QSize());
    resizeEvent(&resized);
}
