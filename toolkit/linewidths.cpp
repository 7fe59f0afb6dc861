#include "linewidths.h"

#include "blocknotes.h"

#include <QTextBlock>
#include <QTextLayout>

#include <iterator>

// A block's width, held by the block itself: the document deletes it with the
// block, and so the width leaves the widths. The widths outlive whichever of the
// document and the layout goes first.
class TLineWidths::Entry : public TBlockNote {
public:
    Entry(std::shared_ptr<Widths> widths, const QTextLayout *layout) : widths(std::move(widths)), layout(layout) {}
    ~Entry() override
    {
        if (counted())
            widths->byWidth.erase(at);
    }

    bool counted() const { return round == widths->round; }
    // Qt's layout clears the lines of the blocks an edit spans; they are laid out
    // again when asked for.
    bool cleared() const { return layout->lineCount() == 0; }

    std::shared_ptr<Widths> widths;
    // The block's layout lives as long as the block.
    const QTextLayout *layout;
    unsigned long long round = 0;
    std::multimap<double, Entry *>::iterator at;
};

TLineWidths::TLineWidths() : m_widths(std::make_shared<Widths>()) {}

TLineWidths::~TLineWidths() = default;

void TLineWidths::take(const QTextBlock &block, double width)
{
    Entry *entry = entryOf(block, true);
    const bool wasWidest = entry->counted() && entry->at->first == widest();
    const double before = entry->counted() ? entry->at->first : 0;
    if (entry->counted()) {
        if (before == width)
            return;
        m_widths->byWidth.erase(entry->at);
    }
    entry->at = m_widths->byWidth.emplace(width, entry);
    entry->round = m_widths->round;
    if (wasWidest && width < before)
        dropClearedWidest();
}

void TLineWidths::drop(const QTextBlock &block)
{
    Entry *entry = entryOf(block, false);
    if (!entry || !entry->counted())
        return;
    const bool wasWidest = entry->at->first == widest();
    remove(entry);
    if (wasWidest)
        dropClearedWidest();
}

void TLineWidths::forget()
{
    m_widths->byWidth.clear();
    ++m_widths->round;
}

double TLineWidths::widest() const
{
    return m_widths->byWidth.empty() ? 0 : std::prev(m_widths->byWidth.end())->first;
}

TLineWidths::Entry *TLineWidths::entryOf(const QTextBlock &block, bool create)
{
    auto *entry = static_cast<Entry *>(TBlockNotes::find(block, TBlockNotes::Width));
    if (entry || !create)
        return entry;
    auto made = std::make_unique<Entry>(m_widths, block.layout());
    entry = made.get();
    TBlockNotes::put(block, TBlockNotes::Width, std::move(made));
    return entry;
}

void TLineWidths::remove(Entry *entry)
{
    m_widths->byWidth.erase(entry->at);
    entry->round = 0;
}

// The widest line got narrower. A line whose layout an edit cleared counts with
// its old width until it is laid out again; as after a fresh layout, it no
// longer counts once the widest is looked for anew. Only the cleared lines wider
// than the widest laid out are passed over.
void TLineWidths::dropClearedWidest()
{
    while (!m_widths->byWidth.empty()) {
        Entry *top = std::prev(m_widths->byWidth.end())->second;
        if (!top->cleared())
            return;
        remove(top);
    }
}
