#pragma once
// The layout of a page's lines. Without word wrap no line's breaks, width or
// height depend on the page's width or on any other line, yet Qt 6.4's plain text
// layout lays every line out again at each width change, and walks every line,
// creating a layout for each, whenever an edit makes its widest line narrower.
// While word wrap is off this layout lays the lines out itself: a line is laid
// out when it is asked for (drawn, or its caret or hit position wanted) or
// edited, at the page's width, by the same steps as Qt's; the page keeps width
// changes from Qt's layout and tells this one instead. The document's width is
// the page's, or the widest line's laid out since the lines were last laid out
// afresh (linewidths.h), as Qt gives it after a fresh layout. With word wrap on,
// Qt's layout does everything. Either way a long line keeps its glyphs
// (keptglyphs.h).

#include "keptglyphs.h"
#include "linewidths.h"

#include <QPlainTextDocumentLayout>

class QTextBlock;
class QTextDocument;

class TPageLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    TPageLayout(QTextDocument *document, const TKeptGlyphs &keptGlyphs);

    // The viewport's width changed to width while Qt's layout keeps the width it
    // last laid out at; the page brings its scroll bars up to date.
    void widthChanged(int width);
    // Qt's layout laid every line out again, at this width.
    void laidOutAgain(int width);

    QRectF blockBoundingRect(const QTextBlock &block) const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool laysOutLines() const;
    // The edit's first and last lines.
    bool layOutEditedLine(const QTextBlock &first, const QTextBlock &last);
    // Whether the block has no lines, or lines of another width than the page's.
    bool needsLayout(const QTextBlock &block) const;
    // Lays the block's lines out at the page's width, as Qt's layout would, and
    // takes its width.
    void layOut(const QTextBlock &block) const;
    qreal lineWidth(const QTextBlock &block) const;
    // Takes the width of a block laid out already.
    void noteWidth(const QTextBlock &block) const;
    void takeWidth(const QTextBlock &block) const;
    qreal documentWidth() const;
    // Tells the page the document's new size.
    void resized() const;

    int m_width = 0;
    // The block count Qt's layout last saw, which tells it an edit within one
    // line from one that adds or removes lines.
    int m_blockCount = 1;
    mutable TLineWidths m_widths;
    TKeptGlyphs m_keptGlyphs;
};
