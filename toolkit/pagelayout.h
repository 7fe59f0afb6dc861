#pragma once
// The layout of a page's lines. Qt's plain text layout lays every line out again
// at each width change, and creates a layout for every line that has none, though
// without word wrap no line's breaks, width or height depend on the page's width.
// While word wrap is off the page keeps width changes from Qt's layout and tells
// this one instead: a line takes the new width only when it is asked for, and the
// document's width is as Qt would give it after laying the lines out afresh.

#include <QPlainTextDocumentLayout>

class QTextBlock;
class QTextDocument;

class TPageLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit TPageLayout(QTextDocument *document);

    // The viewport's width changed to width while Qt's layout keeps the width it
    // last laid out at; the page brings its scroll bars up to date.
    void widthChanged(int width);
    // Qt's layout laid every line out again, at this width.
    void laidOutAgain(int width);

    QRectF blockBoundingRect(const QTextBlock &block) const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;

private:
    // Whether the block's lines are laid out, at another width than the one asked for.
    bool stale(const QTextBlock &block) const;
    // Lays the block's lines out again at the width asked for, as Qt's layout would.
    void layOut(const QTextBlock &block) const;
    qreal lineWidth(const QTextBlock &block) const;
    void noteWidth(const QTextBlock &block) const;

    // Whether a width change was kept from Qt's layout since it last laid out.
    bool m_widthKept = false;
    int m_width = 0;
    // The widest line taken in since the width changed, margins included.
    mutable qreal m_widest = 0;
};
