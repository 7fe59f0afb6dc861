/*
 * Each block carries one TBlockNotes as its user data, with one note slot per kind; find reads a
 * slot, and put creates the holder the first time and then replaces that slot's note.
 */
#include "blocknotes.h"

#include <QTextBlock>

namespace {
TBlockNotes *notesOf(const QTextBlock &block)
{
    // Null both when the block has no user data and when its data is of another type.
    return dynamic_cast<TBlockNotes *>(block.userData());
}
} // namespace

TBlockNote *TBlockNotes::find(const QTextBlock &block, Kind kind)
{
    TBlockNotes *notes = notesOf(block);
    return notes ? notes->m_notes[kind].get() : nullptr;
}

void TBlockNotes::put(const QTextBlock &block, Kind kind, std::unique_ptr<TBlockNote> note)
{
    TBlockNotes *notes = notesOf(block);
    if (!notes) {
        notes = new TBlockNotes;
        // QTextBlock is a handle, so setting the data through this copy gives the block itself
        // ownership of the notes.
        QTextBlock holder = block;
        holder.setUserData(notes);
    }
    notes->m_notes[kind] = std::move(note);
}
