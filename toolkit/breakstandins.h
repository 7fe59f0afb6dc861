#pragma once
// The line-break stand-ins of a page's text. Qt's document breaks lines at CR, at
// U+2029 and at its own frame marks U+FDD0 and U+FDD1; it shows U+2028 as a break
// inside its line, where the caret's keys stop as at a line's end. In a page each
// of them stands as a lone low surrogate of its own (lonesurrogates.h), shown as a
// mark, and comes back as itself, so no text changes on its way through. No text
// brings such a stand-in in: text from outside has each unpaired surrogate made
// "?", the one character the locale writes for it anyway. Only a document's own
// text keeps its lone surrogates, the bytes that its file's set did not decode
// (keptbytes.h), which lie in another range.

#include <QString>

class BreakStandIns {
public:
    // Document: a text read from a file, or one that this process's pages gave
    // out (pagemimedata.h); Outside: pasted or dropped from another program,
    // typed, or inserted by code.
    enum class Source { Document, Outside };

    // The text as the page holds it. A text that holds nothing to replace is
    // handed back as it is, without a copy.
    static QString toDocument(const QString &text, Source source);

    // The page's text as it came in; Qt's own block separators become LF.
    static QString fromDocument(QString text);
};
