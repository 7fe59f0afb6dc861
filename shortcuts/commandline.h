#pragma once
// The pieces of the "&Command" action that depend on nothing but their input:
// finding the command text of a document and putting the document's name into it.

#include "sysutils.h"

#include <functional>
#include <optional>

// The command text of one line: what follows its first "exec=" up to the first ";"
// after it, or nothing when the line has no "exec=". The text may be empty.
std::optional<AnsiString> CommandTextOfLine(const AnsiString &line);

// The command text of the first line that has an "exec=", or nothing when no line
// has one. The count is asked again before each line, and the lines after the exec
// line are never read, so a long document costs only the lines up to it.
std::optional<AnsiString> FindCommandText(const std::function<int()> &lineCount,
                                          const std::function<AnsiString(int)> &line);

// The text in apostrophes, each apostrophe in it closed, escaped and reopened, so
// that the shell reads it back as one word holding exactly the text.
AnsiString QuoteForShell(const AnsiString &text);

// The command text with each "%file%", from left to right, replaced by the quoted
// name; an inserted name is not searched again.
AnsiString ExpandCommand(const AnsiString &commandText, const AnsiString &name);
