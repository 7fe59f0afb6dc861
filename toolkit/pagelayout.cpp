#include "pagelayout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

TPageLayout::TPageLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

void TPageLayout::widthChanged(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_widthKept = true;
    // Laid out afresh, a document is as wide as the page until a wider line is
    // laid out.
    m_widest = 0;
    requestUpdate();
}

void TPageLayout::laidOutAgain(int width)
{
    m_width = width;
    m_widthKept = false;
    m_widest = 0;
}

QRectF TPageLayout::blockBoundingRect(const QTextBlock &block) const
{
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (!m_widthKept || !block.isValid())
        return rect;
    if (stale(block)) {
        layOut(block);
        noteWidth(block);
        // Without word wrap a line's height does not change with the width.
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
    noteWidth(block);
    return rect;
}

QSizeF TPageLayout::documentSize() const
{
    const QSizeF size = QPlainTextDocumentLayout::documentSize();
    if (!m_widthKept)
        return size;
    // Qt's own width forgets a line that got shorter; so does this one.
    const qreal widest = std::min(m_widest, size.width());
    return QSizeF(std::max(qreal(m_width), widest), size.height());
}

QRectF TPageLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (!m_widthKept)
        return QPlainTextDocumentLayout::frameBoundingRect(frame);
    return QRectF(0, 0, std::max(qreal(m_width), documentSize().width()), qreal(INT_MAX));
}

bool TPageLayout::stale(const QTextBlock &block) const
{
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return false;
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
}

void TPageLayout::noteWidth(const QTextBlock &block) const
{
    const QTextLayout *layout = block.layout();
    qreal natural = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        natural = std::max(natural, layout->lineAt(i).naturalTextWidth());
    natural += 2 * document()->documentMargin();
    if (natural <= m_widest)
        return;
    const qreal before = documentSize().width();
    m_widest = natural;
    if (documentSize().width() > before)
        emit const_cast<TPageLayout *>(this)->documentSizeChanged(documentSize());
}
