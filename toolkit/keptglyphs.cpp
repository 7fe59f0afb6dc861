#include "keptglyphs.h"

#include "blocknotes.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

namespace {
// Qt's layout frees the glyphs of a layout that keeps none only at the end of a
// layout or of a draw: a draw that draws no line frees them at once, and a layout
// of no lines when there are no lines to keep.
void freeGlyphs(QTextLayout *layout)
{
    layout->setCacheEnabled(false);
    if (layout->lineCount() == 0) {
        layout->beginLayout();
        layout->endLayout();
        return;
    }
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const qreal above = layout->position().y() + layout->lineAt(0).y() - 2;
    layout->draw(&painter, QPointF(), {}, QRectF(0, above, 1, 1));
}
} // namespace

// A line that may keep its glyphs, held by its block: the document deletes it with
// the line. It keeps them while it stands in the list of lines used.
class TKeptGlyphs::Entry : public TBlockNote {
public:
    Entry(std::shared_ptr<Kept> kept, QTextLayout *layout) : m_kept(std::move(kept)), m_layout(layout) {}
    ~Entry() override
    {
        // The block's layout has gone before its notes; only the count is left.
        if (m_listed)
            unlist();
    }

    // The line used last, of this many characters.
    void keep(long long chars)
    {
        if (!m_listed) {
            m_layout->setCacheEnabled(true);
            m_kept->used.push_front(this);
            m_listed = true;
        } else if (m_at != m_kept->used.begin()) {
            m_kept->used.splice(m_kept->used.begin(), m_kept->used, m_at);
        }
        m_at = m_kept->used.begin();
        m_kept->chars += chars - m_chars;
        m_chars = chars;
    }

    void giveUp()
    {
        if (!m_listed)
            return;
        freeGlyphs(m_layout);
        unlist();
    }

private:
    void unlist()
    {
        m_kept->chars -= m_chars;
        m_kept->used.erase(m_at);
        m_chars = 0;
        m_listed = false;
    }

    std::shared_ptr<Kept> m_kept;
    // The block's layout lives as long as the block.
    QTextLayout *m_layout;
    bool m_listed = false;
    std::list<Entry *>::iterator m_at;
    long long m_chars = 0;
};

TKeptGlyphs::TKeptGlyphs() : m_kept(std::make_shared<Kept>()) {}

void TKeptGlyphs::use(const QTextBlock &block) const
{
    if (!block.isValid())
        return;
    auto *entry = static_cast<Entry *>(TBlockNotes::find(block, TBlockNotes::Glyphs));
    if (block.length() < LongLine) {
        if (entry)
            entry->giveUp();
        return;
    }
    if (!entry) {
        auto made = std::make_unique<Entry>(m_kept, block.layout());
        entry = made.get();
        TBlockNotes::put(block, TBlockNotes::Glyphs, std::move(made));
    }
    entry->keep(block.length());
    trim();
}

// The lines used longest ago give their glyphs up until the rest fit the budget.
void TKeptGlyphs::trim() const
{
    while (m_kept->chars > Budget && m_kept->used.size() > 1)
        m_kept->used.back()->giveUp();
}
