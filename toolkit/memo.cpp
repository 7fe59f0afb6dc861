#include "memo.h"

#include "convert.h"
#include "keptbytes.h"
#include "pagelayout.h"
#include "pagemimedata.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

Word KeyCodeFromQt(int qtKey)
{
    if (qtKey >= 0x01000000)
        return static_cast<Word>(0x1000 | (qtKey & 0xFF));
    return static_cast<Word>(qtKey & 0xFFFF);
}

int QtKeyFromKeyCode(Word key)
{
    if (key >= 0x1000)
        return 0x01000000 | (key & 0xFF);
    return key;
}

bool IsKeyPressChar(unsigned char code)
{
    return code == 8 || code == 13 || (code >= 27 && code <= 126) || code >= 128;
}

namespace {
// Qt's document breaks lines at CR, at U+2029 and at its own frame marks U+FDD0
// and U+FDD1; it shows U+2028 as a break inside its line, where the caret's keys
// stop as at a line's end. In a page each of them stands as a lone low surrogate
// of its own, shown as a mark, and comes back as itself, so no text changes on
// its way through. No text brings such a stand-in in: text from outside has each
// unpaired surrogate made "?", the one character the locale writes for it
// anyway. Only a document's own text keeps its lone surrogates, the bytes that
// its file's set did not decode (keptbytes.h), which lie in another range.
class BreakStandIns {
public:
    // Document: a text read from a file, or one that this process's pages gave
    // out (pagemimedata.h); Outside: pasted or dropped from another program,
    // typed, or inserted by code.
    enum class Source { Document, Outside };

    // The text as the page holds it. A text that holds nothing to replace is
    // handed back as it is, without a copy.
    static QString toDocument(const QString &text, Source source)
    {
        const QChar *s = text.constData();
        const qsizetype n = text.size();
        qsizetype i = firstToMap(s, n, source);
        if (i == n)
            return text;
        QString out = text;
        QChar *d = out.data();
        for (; i < n; ++i) {
            const char16_t u = s[i].unicode();
            if (const int b = breakIndex(u); b >= 0)
                d[i] = QChar(kStandIns[b]);
            else if (QChar::isSurrogate(u) && !keeps(s, i, n, source))
                d[i] = QLatin1Char('?');
        }
        return out;
    }

    // The page's text as it came in; Qt's own block separators become LF.
    static QString fromDocument(QString text)
    {
        const QChar *s = text.constData();
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n && !isDocumentMark(s, i))
            ++i;
        if (i == n)
            return text;
        QChar *d = text.data();
        for (; i < n; ++i) {
            const char16_t u = d[i].unicode();
            if (u == QChar::ParagraphSeparator)
                d[i] = QLatin1Char('\n');
            else if (u >= kStandIns[0] && u <= kStandIns[kBreakCount - 1] && !(i > 0 && d[i - 1].isHighSurrogate()))
                d[i] = QChar(kBreaks[u - kStandIns[0]]);
        }
        return text;
    }

private:
    static constexpr int kBreakCount = 5;
    static constexpr char16_t kBreaks[kBreakCount] = {u'\r', 0x2029, 0xFDD0, 0xFDD1, 0x2028};
    // Outside the kept bytes' range U+DC00 to U+DCFF.
    static constexpr char16_t kStandIns[kBreakCount] = {0xDD00, 0xDD01, 0xDD02, 0xDD03, 0xDD04};

    static int breakIndex(char16_t u)
    {
        switch (u) {
        case u'\r':
            return 0;
        case 0x2029:
            return 1;
        case 0xFDD0:
            return 2;
        case 0xFDD1:
            return 3;
        case 0x2028:
            return 4;
        default:
            return -1;
        }
    }

    // Whether the surrogate at i stays: half of a pair, or a kept byte of a
    // document's own text.
    static bool keeps(const QChar *s, qsizetype i, qsizetype n, Source source)
    {
        if (s[i].isHighSurrogate())
            return i + 1 < n && s[i + 1].isLowSurrogate();
        if (i > 0 && s[i - 1].isHighSurrogate())
            return true;
        return source == Source::Document && IsKeptByte(s, i);
    }

    static bool needsMapping(const QChar *s, qsizetype i, qsizetype n, Source source)
    {
        const char16_t u = s[i].unicode();
        return breakIndex(u) >= 0 || (QChar::isSurrogate(u) && !keeps(s, i, n, source));
    }

    // The index of the first code unit to replace, or n. Most texts hold none of
    // them: blocks with no candidate at all are passed over whole.
    static qsizetype firstToMap(const QChar *s, qsizetype n, Source source)
    {
        const auto *p = reinterpret_cast<const char16_t *>(s);
        constexpr qsizetype kBlock = 32;
        qsizetype i = 0;
        for (; i + kBlock <= n; i += kBlock) {
            bool any = false;
            for (qsizetype k = 0; k < kBlock; ++k) {
                const char16_t u = p[i + k];
                any |= u == u'\r' || (u & 0xFFFE) == 0x2028 || (u & 0xFFFE) == 0xFDD0 || (u & 0xF800) == 0xD800;
            }
            if (!any)
                continue;
            for (qsizetype k = i; k < i + kBlock; ++k)
                if (needsMapping(s, k, n, source))
                    return k;
        }
        for (; i < n; ++i)
            if (needsMapping(s, i, n, source))
                return i;
        return n;
    }

    static bool isDocumentMark(const QChar *s, qsizetype i)
    {
        const char16_t u = s[i].unicode();
        if (u == QChar::ParagraphSeparator)
            return true;
        return u >= kStandIns[0] && u <= kStandIns[kBreakCount - 1] && !(i > 0 && s[i - 1].isHighSurrogate());
    }
};
} // namespace

// One page: an editor over one document's text.
class TMemoPage : public QPlainTextEdit {
public:
    explicit TMemoPage(TMemo *memo) : QPlainTextEdit(nullptr), m_memo(memo)
    {
        useOwnLayout();
        setTabChangesFocus(false);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setWordWrapMode(QTextOption::WrapAnywhere);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        holdBarRoom(true);
        connect(document(), &QTextDocument::contentsChange, this, &TMemoPage::contentsChange);
    }

    int lookGeneration = -1;

    // Until its text has come, a page keeps the vertical bar's room when the text
    // may need the bar: a bar that showed up under a long text would narrow the page
    // and lay every line out again.
    void holdBarRoom(bool hold)
    {
        m_barHeld = hold;
        setVerticalScrollBarPolicy(hold ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        settleViewport();
    }

    // The bar goes only when the text turns out not to need it, and then there are
    // few lines to lay out again. A page not shown lets it go when it is shown.
    void releaseBarRoom()
    {
        if (!m_barHeld || !isVisible())
            return;
        m_barHeld = false;
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    // The bar's room is taken: held, or by the bar itself; also on a page not shown.
    bool showsBar() const { return m_barHeld || verticalScrollBar()->isVisibleTo(this); }

    // How text comes into a page: in place of its whole text, or beside the lines
    // it holds already.
    enum class Entry { Replacing, Adding };

    // Text that may need the vertical bar comes in with the bar's room held: a bar
    // that showed up under it would narrow the page and lay every line out again.
    // A page that shows the bar already has nothing to hold.
    void enter(const QString &text, Entry entry, const std::function<void()> &insert)
    {
        if (entry == Entry::Replacing)
            holdBarRoom(mayNeedBar(text, 1));
        else if (!showsBar() && mayNeedBar(text, document()->blockCount()))
            holdBarRoom(true);
        insert();
        releaseBarRoom();
    }

    // Whether text added to kept lines may need the vertical bar: wrapped lines
    // may, and so may more lines than the page shows at once. A text of few lines
    // keeps the bar's room free: the bar that went after it had come would have
    // every line laid out again, and a few lines can still be a long text.
    bool mayNeedBar(const QString &text, int keptLines) const
    {
        return lineWrapMode() != QPlainTextEdit::NoWrap || overflows(text, keptLines);
    }

    // Whether the kept lines and the text's own lines are more than the page shows
    // at once, without word wrap. Counts line breaks only as far as it needs to.
    bool overflows(const QString &text, int keptLines) const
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

    void fitTo(const QRect &rect)
    {
        setGeometry(rect);
        settleViewport();
    }

    void setWrap(bool on)
    {
        const LineWrapMode mode = on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
        if (mode == lineWrapMode())
            return;
        // Lays every line out again, at the viewport's width.
        setLineWrapMode(mode);
        laidOutAgain();
    }

protected:
    // Qt's editor lays every line out again at each width change it is told of,
    // also when its lines are laid out at that width already. Without word wrap
    // no line depends on the width: the page's own layout takes the change
    // instead, and gives a line the new width when it is asked for.
    void resizeEvent(QResizeEvent *event) override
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

    void showEvent(QShowEvent *event) override
    {
        QPlainTextEdit::showEvent(event);
        releaseBarRoom();
    }

    bool event(QEvent *event) override
    {
        // The window's menu shortcuts come before the editor's own bindings.
        if (event->type() == QEvent::ShortcutOverride && isWindowShortcut(static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        return QPlainTextEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        QKeyEvent *mapped = nullptr;
        const bool pass = m_memo->keyDown(event, &mapped);
        std::unique_ptr<QKeyEvent> owner(mapped);
        if (!pass)
            event->accept();
        else if (!insertTyped(mapped ? mapped : event) && !breakLine(mapped ? mapped : event))
            QPlainTextEdit::keyPressEvent(mapped ? mapped : event);
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        m_memo->keyUp(event);
        QPlainTextEdit::keyReleaseEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent *event) override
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

    // Pasted and dropped text enters as the page holds it. Text that this
    // process's pages copied, cut, selected or dragged keeps its kept bytes; any
    // other is judged as text from outside. Every paste, the middle button's,
    // Paste as New's and a drop's too, comes here.
    void insertFromMimeData(const QMimeData *source) override
    {
        // Qt 6.4 reads the first offered format without looking whether there is
        // one, and a clipboard that no program owns offers none: such a clipboard
        // is empty.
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
            // An empty text leaves the selection standing, as Qt's own paste does;
            // the cursor's insert would remove it.
            QMimeData plain;
            plain.setText(text);
            QPlainTextEdit::insertFromMimeData(&plain);
            return;
        }
        // Qt's own paste builds the whole text as a document of its own first and
        // then copies it in line by line, which takes twice the time of the text
        // itself; the editor's cursor puts it in directly, as one undo step.
        enter(text, Entry::Adding, [&] {
            insertPlainText(text);
            ensureCursorVisible();
        });
    }

    // Copied and dragged text leaves with its own characters, not the stand-ins.
    QMimeData *createMimeDataFromSelection() const override
    {
        return new TPageMimeData(BreakStandIns::fromDocument(textCursor().selectedText()));
    }

private:
    bool isWindowShortcut(const QKeyEvent *event) const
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

    // Typed text that holds a character the page would take for a line break, or
    // a lone surrogate half, goes in as the page holds it. Qt's editor types a
    // stroke's text when it begins with a printable character or a tab; Return
    // still breaks the line.
    bool insertTyped(QKeyEvent *event)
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

    // Qt's editor types U+2028 for Shift+Return, a break that the file would not
    // get as LF; Shift+Return breaks the line as Return does.
    bool breakLine(QKeyEvent *event)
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

    void commitInput(QInputMethodEvent *event, const QString &commit)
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

    void contentsChange(int, int removed, int added) { m_memo->textChanged(removed, added); }

    // The document's layout is the page's own, set before any text arrives.
    void useOwnLayout()
    {
        auto *pageDocument = new QTextDocument(this);
        m_layout = new TPageLayout(pageDocument);
        m_layout->setPaintDevice(viewport());
        pageDocument->setDocumentLayout(m_layout);
        pageDocument->setDefaultFont(font());
        setDocument(pageDocument);
        laidOutAgain();
    }

    // Width changes that Qt's layout is not told of: without word wrap, once
    // there is text to lay out again. An empty page is laid out again at no cost.
    bool keepsWidthChanges() const
    {
        return lineWrapMode() == QPlainTextEdit::NoWrap && !document()->isEmpty();
    }

    // Qt's layout has laid every line out again at the viewport's width.
    void laidOutAgain()
    {
        m_layoutWidth = viewport()->width();
        m_layout->laidOutAgain(m_layoutWidth);
    }

    // A page not shown gets its resize events only when it is shown; its bars, its
    // viewport and the width its lines are laid out at are settled here instead, so
    // that a text that comes afterwards is laid out once, at the width it is shown at.
    void settleViewport()
    {
        setViewportMargins(0, 0, 0, 0);
        QResizeEvent resized(viewport()->size(), QSize());
        resizeEvent(&resized);
    }

    TMemo *m_memo;
    bool m_barHeld = false;
    TPageLayout *m_layout = nullptr;
    // The viewport's width when Qt's layout last laid the lines out.
    int m_layoutWidth = -1;
};

// Marks the memo's own changes, which are not the user's.
class TMemo::SystemEdit {
public:
    explicit SystemEdit(const TMemo *memo) : m_memo(const_cast<TMemo *>(memo)) { ++m_memo->m_systemEdits; }
    ~SystemEdit() { --m_memo->m_systemEdits; }
    SystemEdit(const SystemEdit &) = delete;
    SystemEdit &operator=(const SystemEdit &) = delete;

private:
    TMemo *m_memo;
};

TMemo::TMemo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_font.Pitch = fpFixed;
    m_page = newPage();
    m_stack->setCurrentWidget(m_page.get());
    setFocusProxy(m_page.get());
}

TMemo::~TMemo()
{
    // Pages still held by parked texts leave the widget tree with the memo.
    for (int i = m_stack->count() - 1; i >= 0; --i)
        m_stack->widget(i)->setParent(nullptr);
}

std::shared_ptr<TMemoPage> TMemo::newPage()
{
    auto *page = new TMemoPage(this);
    page->setObjectName(QStringLiteral("Memo1Page"));
    m_stack->addWidget(page);
    applyLook(page);
    page->fitTo(pageRect());
    return std::shared_ptr<TMemoPage>(page, [](TMemoPage *p) {
        p->hide();
        p->setParent(nullptr);
        p->deleteLater();
    });
}

QPlainTextEdit *TMemo::Editor() const
{
    return m_page.get();
}

TMemoText TMemo::Park() const
{
    return TMemoText(m_page);
}

void TMemo::Show(const TMemoText &text)
{
    if (text.m_page && text.m_page == m_page)
        return;
    // While a message box is up the window is inactive, and hasFocus is false;
    // the window's focus widget says where the focus goes back to.
    const bool hadFocus = m_page->hasFocus() || window()->focusWidget() == m_page.get();
    std::shared_ptr<TMemoPage> next = text.m_page ? text.m_page : newPage();
    // The text area may have changed size while the page was not shown; a new
    // look is laid out at the size it is shown at.
    if (text.m_page)
        next->fitTo(pageRect());
    if (next->lookGeneration != m_lookGeneration)
        applyLook(next.get());
    m_page = next;
    m_stack->setCurrentWidget(m_page.get());
    setFocusProxy(m_page.get());
    if (hadFocus)
        m_page->setFocus(Qt::OtherFocusReason);
}

void TMemo::applyLook(TMemoPage *page) const
{
    page->setFont(m_font.ToQFont());
    QPalette palette = page->palette();
    palette.setColor(QPalette::Base, ColorToQColor(m_color));
    palette.setColor(QPalette::Text, ColorToQColor(m_font.Color));
    page->setPalette(palette);
    page->setWrap(m_wordWrap);
    page->lookGeneration = m_lookGeneration;
}

QRect TMemo::pageRect() const
{
    // Before the window is first shown its layouts have not run; running them now
    // gives a page the size it will be shown at.
    if (!isVisible()) {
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
    applyLook(m_page.get());
}

QString TMemo::Text() const
{
    // The raw text, unlike toPlainText, keeps no-break spaces as they are.
    return BreakStandIns::fromDocument(m_page->document()->toRawText());
}

void TMemo::SetText(const QString &text)
{
    SystemEdit edit(this);
    m_page->fitTo(pageRect());
    m_page->enter(text, TMemoPage::Entry::Replacing, [&] {
        m_page->setPlainText(BreakStandIns::toDocument(text, BreakStandIns::Source::Document));
        m_page->document()->clearUndoRedoStacks();
    });
}

void TMemo::Clear()
{
    SetText(QString());
}

int TMemo::LineCount() const
{
    const QTextDocument *doc = m_page->document();
    const int blocks = doc->blockCount();
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString TMemo::Line(int index) const
{
    return BreakStandIns::fromDocument(m_page->document()->findBlockByNumber(index).text());
}

int TMemo::SelStart() const
{
    return textCursor().selectionStart();
}

void TMemo::SetSelStart(int start)
{
    QTextCursor cursor = textCursor();
    const int last = m_page->document()->characterCount() - 1;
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
    const int start = cursor.selectionStart();
    const int last = m_page->document()->characterCount() - 1;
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
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const QString held = BreakStandIns::toDocument(text, BreakStandIns::Source::Outside);
    m_page->enter(held, TMemoPage::Entry::Adding, [&] { cursor.insertText(held); });
    const int end = cursor.position();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QPoint TMemo::CaretPos() const
{
    const QTextCursor cursor = textCursor();
    return QPoint(cursor.positionInBlock(), cursor.blockNumber());
}

void TMemo::SelectAll()
{
    m_page->selectAll();
}

void TMemo::CopyToClipboard()
{
    m_page->copy();
}

void TMemo::PasteFromClipboard()
{
    m_page->paste();
}

void TMemo::CutToClipboard()
{
    m_page->cut();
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

namespace {
TShiftState shiftStateOf(const QKeyEvent *event, Word key)
{
    TShiftState shift;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier || key == VK_SHIFT)
        shift.flags |= ssShift;
    if (mods & Qt::AltModifier || key == VK_ALT)
        shift.flags |= ssAlt;
    if (mods & Qt::ControlModifier || key == VK_CONTROL)
        shift.flags |= ssCtrl;
    return shift;
}

// X reports Alt pressed while Shift is down as the Meta key.
Word strokeKeyCode(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Meta)
        return VK_ALT;
    return KeyCodeFromQt(event->key());
}
} // namespace

bool TMemo::keyDown(QKeyEvent *event, QKeyEvent **mapped)
{
    const Word original = strokeKeyCode(event);
    Word key = original;
    const TShiftState shift = shiftStateOf(event, key);
    if (OnKeyDown)
        Application->Guard([&] { OnKeyDown(this, key, shift); });

    // Qt's editor binds these keys to the clipboard too; the key-down has done it.
    const bool clipboardKey = (key == VK_INSERT && (shift.Contains(ssCtrl) || shift.Contains(ssShift)))
        || (key == VK_DELETE && shift.Contains(ssShift));
    if (clipboardKey)
        return false;

    QString text = event->text();
    if (key != original)
        text = key >= 1 && key <= 255 ? AnsiToWide(AnsiString(1, static_cast<char>(key))) : QString();
    if (key != 0 && !text.isEmpty()) {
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
    Word key = strokeKeyCode(event);
    if (OnKeyUp)
        Application->Guard([&] { OnKeyUp(this, key, shiftStateOf(event, key)); });
}

void TMemo::textChanged(int removed, int added)
{
    if (m_systemEdits || (removed == 0 && added == 0) || !OnChange)
        return;
    Application->Guard([&] { OnChange(this); });
}

int TMemo::LineOffset(int index) const
{
    const QTextBlock block = m_page->document()->findBlockByNumber(index);
    return block.isValid() ? block.position() : -1;
}

int TMemo::LineAtOffset(int offset) const
{
    return m_page->document()->findBlock(offset).blockNumber();
}

int TMemo::LineLength(int index) const
{
    const QTextBlock block = m_page->document()->findBlockByNumber(index);
    return block.isValid() ? block.length() - 1 : 0;
}

int TMemo::TextLength() const
{
    return m_page->document()->characterCount() - 1;
}

void TMemo::ScanLines(int first, const std::function<bool(QString &line)> &visit) const
{
    const int count = LineCount();
    QTextBlock block = m_page->document()->findBlockByNumber(first);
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
    return m_updateCursor ? *m_updateCursor : m_page->textCursor();
}

void TMemo::setTextCursor(const QTextCursor &cursor)
{
    if (m_updateCursor)
        *m_updateCursor = cursor;
    else
        m_page->setTextCursor(cursor);
}

void TMemo::BeginUpdate()
{
    if (m_updates++ > 0)
        return;
    m_page->setUpdatesEnabled(false);
    m_updateCursor = std::make_unique<QTextCursor>(m_page->textCursor());
    m_updateCursor->beginEditBlock();
}

void TMemo::EndUpdate()
{
    if (m_updates == 0 || --m_updates > 0)
        return;
    m_updateCursor->endEditBlock();
    const QTextCursor held = *m_updateCursor;
    m_updateCursor.reset();
    m_page->setTextCursor(held);
    m_page->setUpdatesEnabled(true);
}
