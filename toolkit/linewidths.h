#pragma once
// The widths of the lines wider than the page, as laid out since the lines were
// last laid out afresh: the document's width without word wrap. Each width is
// kept with its line's block, so that it goes when the line goes, and the widest
// is known without walking the document's lines (Qt 6.4's layout walks them all,
// creating a layout for each, when its widest line gets narrower).

#include <map>
#include <memory>

class QTextBlock;

class TLineWidths {
public:
    TLineWidths();
    ~TLineWidths();
    TLineWidths(const TLineWidths &) = delete;
    TLineWidths &operator=(const TLineWidths &) = delete;

    // The block was laid out at this width, wider than the page.
    void take(const QTextBlock &block, double width);
    // The block was laid out no wider than the page.
    void drop(const QTextBlock &block);
    // The lines are laid out afresh: no width laid out before counts.
    void forget();
    // The widest line's width, or 0 when no line is wider than the page.
    double widest() const;

private:
    class Entry;
    struct Widths {
        std::multimap<double, Entry *> byWidth;
        // Entries of an earlier round are no longer in byWidth.
        unsigned long long round = 1;
    };

    Entry *entryOf(const QTextBlock &block, bool create);
    void remove(Entry *entry);
    void dropClearedWidest();

    std::shared_ptr<Widths> m_widths;
};
