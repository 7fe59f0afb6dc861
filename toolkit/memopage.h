#pragma once
// A page of the text area: an editor over one document's text, and the hold that
// parked and shown texts keep on it. What Qt 6.4's editor does that a page must
// not (lay lines out again, take the window's shortcuts, type a line break as a
// character, read an empty clipboard, ...) is mended here, each where it happens.

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <functional>

class QMimeData;
class QRect;
class TKeptGlyphs;
class TMemo;
class TPageLayout;

class TMemoPage : public QPlainTextEdit {
public:
    // The page's long lines keep their glyphs within the memo's budget.
    TMemoPage(TMemo *memo, const TKeptGlyphs &keptGlyphs);

    // The memo's look this page last took.
    int lookGeneration = -1;

    // How text comes into a page: in place of its whole text, or beside the lines
    // it holds already.
    enum class Entry { Replacing, Adding };

    // Text that may need the vertical bar comes in with the bar's room held: a bar
    // that showed up under it would narrow the page and lay every line out again.
    // A page that shows the bar already has nothing to hold.
    void enter(const QString &text, Entry entry, const std::function<void()> &insert);

    void fitTo(const QRect &rect);
    void setWrap(bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void holdBarRoom(bool hold);
    void releaseBarRoom();
    bool showsBar() const;
    bool mayNeedBar(const QString &text, int keptLines) const;
    bool overflows(const QString &text, int keptLines) const;

    bool isWindowShortcut(const QKeyEvent *event) const;
    bool insertTyped(QKeyEvent *event);
    bool breakLine(QKeyEvent *event);
    void commitInput(QInputMethodEvent *event, const QString &commit);
    void contentsChange(int position, int removed, int added);

    void useOwnLayout(const TKeptGlyphs &keptGlyphs);
    bool keepsWidthChanges() const;
    void laidOutAgain();
    void settleViewport();

    TMemo *m_memo;
    bool m_barHeld = false;
    TPageLayout *m_layout = nullptr;
    // The viewport's width when Qt's layout last laid the lines out.
    int m_layoutWidth = -1;
};

// A text's hold on its page. The memo's stack owns its pages as Qt children, so
// that a parked page stays laid out at the stack's size; the last hold released
// deletes a page that is still there, and a hold that outlives the memo, whose
// stack took its pages with it, holds nothing.
class TPageHold {
public:
    explicit TPageHold(TMemoPage *page) : m_page(page) {}
    ~TPageHold();
    TPageHold(const TPageHold &) = delete;
    TPageHold &operator=(const TPageHold &) = delete;

    TMemoPage *page() const { return m_page.data(); }

private:
    QPointer<TMemoPage> m_page;
};
