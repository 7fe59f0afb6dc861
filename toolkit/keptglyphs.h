#pragma once
// Qt 6.4's text layout drops a line's shaped glyphs once it has laid the line out
// or drawn it, so every draw shapes the whole line again, the caret's blink
// included: for a line of a million characters, a large part of a second at each
// blink. Lines long enough for that to matter keep their glyphs (QTextLayout's
// cache) until their text changes or they are laid out again. A kept line holds
// its glyphs' memory, which each draw of it takes for that draw anyway; so the
// lines used last keep theirs, up to a budget of characters over all the text
// area's pages, and the line used last keeps its own whatever its length. Short
// lines, most lines, keep nothing.

#include <list>
#include <memory>

class QTextBlock;
class QTextLayout;

class TKeptGlyphs {
public:
    // Lines shorter than this shape in well under a millisecond.
    static constexpr int LongLine = 1000;
    // Some 120 to 180 MiB of glyphs, besides the line used last.
    static constexpr long long Budget = 4'000'000;

    TKeptGlyphs();

    // The block is about to be laid out, or is drawn or asked about: a long line
    // keeps its glyphs, as the line used last; a line no longer long gives them up.
    void use(const QTextBlock &block) const;

private:
    class Entry;
    struct Kept {
        // The line used last first.
        std::list<Entry *> used;
        long long chars = 0;
    };

    void trim() const;

    // Shared by every page of the text area; the entries outlive it as need be.
    std::shared_ptr<Kept> m_kept;
};
