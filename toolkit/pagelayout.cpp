#include "pagelayout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

TPageLayout::TPageLayout(QTextDocument *document, const TKeptGlyphs &keptGlyphs)
    : QPlainTextDocumentLayout(document), m_keptGlyphs(keptGlyphs)
{
}

void TPageLayout::widthChanged(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    // Laid out afresh, a document is as wide as the page until a wider line is
    // laid out.
    m_widths.forget();
    requestUpdate();
}

void TPageLayout::laidOutAgain(int width)
{
    m_width = width;
    m_widths.forget();
}

// Qt's own handling, but for the line an edit stays within: Qt lays it out there
// and then, and walks every line when it was the widest and got narrower.
void TPageLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // An edit within one line lays it out at once: it keeps its glyphs, or gives
    // them up, first.
    const QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    m_keptGlyphs.use(first);
    if (laysOutLines() && layOutEditedLine(first, last))
        return;
    // Every line is laid out again: a new text, a new font, word wrap gone. Qt
    // tells the page of a new size only when the line count changed, and a new
    // font leaves it: the bars would keep the old font's extent.
    const bool afresh = laysOutLines() && first == doc->firstBlock() && last == doc->lastBlock();
    if (afresh)
        m_widths.forget();
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    m_blockCount = document()->blockCount();
    if (afresh)
        resized();
}

// Lays the line out when the edit stays within it, and says whether it did; an
// edit over several lines is Qt's layout's.
bool TPageLayout::layOutEditedLine(const QTextBlock &first, const QTextBlock &last)
{
    if (first == last && document()->blockCount() == m_blockCount && first.isValid() && first.length()) {
        // A line with no lines laid out yet has no height to keep.
        const bool hadLines = first.layout()->lineCount() > 0;
        const qreal height = hadLines ? QPlainTextDocumentLayout::blockBoundingRect(first).height() : 0;
        layOut(first);
        if (hadLines && QPlainTextDocumentLayout::blockBoundingRect(first).height() == height)
            emit updateBlock(first);
        else
            requestUpdate();
        return true;
    }
    return false;
}

QRectF TPageLayout::blockBoundingRect(const QTextBlock &block) const
{
    m_keptGlyphs.use(block);
    if (laysOutLines() && block.isValid()) {
        if (needsLayout(block))
            layOut(block);
        else
            noteWidth(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

QSizeF TPageLayout::documentSize() const
{
    if (!laysOutLines())
        return QPlainTextDocumentLayout::documentSize();
    return QSizeF(documentWidth(), document()->lineCount());
}

qreal TPageLayout::documentWidth() const
{
    return std::max(qreal(m_width), qreal(m_widths.widest()));
}

QRectF TPageLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (!laysOutLines())
        return QPlainTextDocumentLayout::frameBoundingRect(frame);
    return QRectF(0, 0, documentWidth(), qreal(INT_MAX));
}

bool TPageLayout::laysOutLines() const
{
    return document()->defaultTextOption().wrapMode() == QTextOption::NoWrap;
}

bool TPageLayout::needsLayout(const QTextBlock &block) const
{
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return true;
    // Line widths are kept in 1/64 of a pixel.
    return std::abs(layout->lineAt(0).width() - lineWidth(block)) > 1.0 / 128;
}

qreal TPageLayout::lineWidth(const QTextBlock &block) const
{
    const QTextDocument *doc = document();
    qreal width = m_width > 0 ? qreal(m_width) : qreal(INT_MAX);
    width -= 2 * doc->documentMargin();
    if (doc->defaultTextOption().flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        width -= QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    return width;
}

void TPageLayout::layOut(const QTextBlock &block) const
{
    // A line's count of lines is its own; the document's takes a walk down its tree.
    const int linesBefore = block.lineCount();
    const qreal widthBefore = documentWidth();
    const qreal margin = document()->documentMargin();
    const qreal width = lineWidth(block);
    QTextLayout *layout = block.layout();
    layout->setTextOption(document()->defaultTextOption());
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    }
    layout->endLayout();
    QTextBlock counted = block;
    counted.setLineCount(block.isVisible() ? layout->lineCount() : 0);
    takeWidth(block);
    if (block.lineCount() != linesBefore || documentWidth() != widthBefore)
        resized();
}

void TPageLayout::noteWidth(const QTextBlock &block) const
{
    const qreal widthBefore = documentWidth();
    takeWidth(block);
    if (documentWidth() != widthBefore)
        resized();
}

void TPageLayout::takeWidth(const QTextBlock &block) const
{
    const QTextLayout *layout = block.layout();
    qreal natural = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        natural = std::max(natural, layout->lineAt(i).naturalTextWidth());
    natural += 2 * document()->documentMargin();
    if (natural > m_width)
        m_widths.take(block, natural);
    else
        m_widths.drop(block);
}

void TPageLayout::resized() const
{
    emit const_cast<TPageLayout *>(this)->documentSizeChanged(documentSize());
}
