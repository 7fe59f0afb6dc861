#pragma once
// What a page keeps about one line, held by the line's block: the document deletes
// it with the block, so that no note outlives its line. A block holds one user
// data, which the notes of each kind share.

#include <QTextBlockUserData>

#include <array>
#include <memory>

class QTextBlock;

class TBlockNote {
public:
    virtual ~TBlockNote() = default;
};

class TBlockNotes : public QTextBlockUserData {
public:
    enum Kind { Width, Glyphs, KindCount };

    // The block's note of this kind, or null.
    static TBlockNote *find(const QTextBlock &block, Kind kind);
    // Gives the block this note of this kind, in place of any it had.
    static void put(const QTextBlock &block, Kind kind, std::unique_ptr<TBlockNote> note);

private:
    std::array<std::unique_ptr<TBlockNote>, KindCount> m_notes;
};
