#pragma once
// The text area. It keeps one page (memopage.h) per parked text, so that parking
// a text and showing another costs the same for a 50 MB document as for a short
// one: only the page shown changes, nothing is copied or laid out again. Its key
// events carry the key codes and shift states of keycodes.h.

#include "application.h"
#include "events.h"
#include "font.h"
#include "keptglyphs.h"
#include "keycodes.h"

#include <QPlainTextEdit>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;
class QTextCursor;
class TMemo;

using TKeyEvent = std::function<void(TObject *, Word &, TShiftState)>;
using TKeyPressEvent = std::function<void(TObject *, char &)>;

class TMemoPage;
class TPageHold;

// A parked text: a hold on the page that holds it, or nothing for the empty text.
class TMemoText {
public:
    TMemoText() = default;
    bool IsEmptyText() const { return !m_hold; }

private:
    friend class TMemo;
    explicit TMemoText(std::shared_ptr<TPageHold> hold) : m_hold(std::move(hold)) {}
    std::shared_ptr<TPageHold> m_hold;
};

class TMemo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(int FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(bool FontFixedPitch READ FontFixedPitch WRITE SetFontFixedPitch)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
    explicit TMemo(QWidget *parent = nullptr);
    ~TMemo() override;

    // The whole text, lines joined by LF.
    QString Text() const;
    // Replaces the whole text; the system's own change, not the user's. A
    // document's kept bytes (keptbytes.h) stay; any other unpaired surrogate half
    // becomes "?".
    void SetText(const QString &text);
    void Clear();

    // Lines: the count leaves out one empty line at the very end.
    int LineCount() const;
    QString Line(int index) const;

    // Positions count characters of the whole text, one per line break.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    // Replaces the selection and leaves the inserted text selected. The text
    // comes from outside the document: each unpaired surrogate half becomes "?",
    // as from the clipboard or the keyboard.
    void SetSelText(const QString &text);
    // The same for a text whose kept bytes are a document's own: a replacement or
    // a shortcut text that took them from this process's pages or from the
    // settings file's bytes. Any other unpaired half still becomes "?".
    void SetSelTextKeepingBytes(const QString &text);
    // x is the column, y the line, both from 0.
    QPoint CaretPos() const;
    void SelectAll();

    void CopyToClipboard();
    void PasteFromClipboard();
    void CutToClipboard();

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);

    int Color() const { return m_color; }
    void SetColor(int color);
    const TFont &Font() const { return m_font; }
    void SetFont(const TFont &font);
    QString FontName() const { return m_font.Name; }
    void SetFontName(const QString &name);
    int FontHeight() const { return m_font.Height(); }
    void SetFontHeight(int pixels);
    int FontColor() const { return m_font.Color; }
    void SetFontColor(int color);
    bool FontFixedPitch() const { return m_font.Pitch == fpFixed; }
    void SetFontFixedPitch(bool fixed);

    // The form description's setters, spelled as uic spells them.
    void setColor(int color) { SetColor(color); }
    void setFontName(const QString &name) { SetFontName(name); }
    void setFontHeight(int pixels) { SetFontHeight(pixels); }
    void setFontColor(int color) { SetFontColor(color); }
    void setFontFixedPitch(bool fixed) { SetFontFixedPitch(fixed); }
    void setWordWrap(bool on) { SetWordWrap(on); }

    // Parking hands out the shown page; showing a parked text makes its page the
    // one shown. Neither copies the text.
    TMemoText Park() const;
    void Show(const TMemoText &text);

    // The page shown, for tests and for focus.
    QPlainTextEdit *Editor() const;

    // Lines read where they stand, for search and go to line: none of these copies
    // the whole text, and none steps through it line by line to find a line.
    // The offset of the first character of line index, or -1 past the text; the
    // empty line after a final line break starts at the text's length.
    int LineOffset(int index) const;
    // The number of the line that holds the character at offset (from 0).
    int LineAtOffset(int offset) const;
    int LineLength(int index) const;
    int TextLength() const;
    // Gives each line from first up to the last counted one, as Line gives it,
    // until visit returns false; the line is visit's own to change.
    void ScanLines(int first, const std::function<bool(QString &line)> &visit) const;
    // Until the matching EndUpdate, the page is not redrawn and its changes make
    // one undo step.
    void BeginUpdate();
    void EndUpdate();

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    // The user changed the text (typing, paste, cut, undo, drag and drop, ...).
    TNotifyEvent OnChange;

private:
    friend class TMemoPage;
    std::shared_ptr<TPageHold> newPage();
    // The page shown.
    TMemoPage *page() const;
    // Where a page stands in the text area, also before the window is first shown.
    QRect pageRect() const;
    void applyLook(TMemoPage *page) const;
    void lookChanged();
    // The stroke's key-down and key-press; false when the stroke is dropped.
    bool keyDown(QKeyEvent *event, QKeyEvent **mapped);
    bool keyPressBytes(const AnsiString &bytes, size_t *delivered);
    void keyUp(QKeyEvent *event);
    void textChanged(int removed, int added);
    // Puts a text, as the page holds it, over the selection and selects it.
    void insertSelText(const QString &held);

    class SystemEdit;
    QStackedWidget *m_stack = nullptr;
    // The shown text, which holds the page shown.
    TMemoText m_shown;
    TFont m_font;
    // The glyphs all pages' long lines keep, within one budget.
    TKeptGlyphs m_keptGlyphs;
    int m_color = 0;
    bool m_wordWrap = false;
    int m_lookGeneration = 0;
    int m_systemEdits = 0;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &cursor);
    int m_updates = 0;
    std::unique_ptr<QTextCursor> m_updateCursor;
};
