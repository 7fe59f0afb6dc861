#pragma once
// The pieces of the "&Command" action that depend on nothing but their input:
// finding the command text of a document, its bytes for the shell, and putting
// the document's name into it.

#include "sysutils.h"

#include <QString>

#include <functional>
#include <optional>

// The command text of one line: what follows its first "exec=" up to the first ";"
// after it, or nothing when the line has no "exec=". The text may be empty.
std::optional<QString> CommandTextOfLine(const QString &line);

// The command text of the first line that has an "exec=", or nothing when no line
// has one. The count is asked again before each line, and the lines after the exec
// line are never read, so a long document costs only the lines up to it.
std::optional<QString> FindCommandText(const std::function<int()> &lineCount,
                                       const std::function<QString(int)> &line);

// The command text's bytes: each kept byte as the byte of the file it stands for,
// the other characters through the locale. False when a character that the
// locale's set cannot hold became "?"; bytes holds the conversion either way.
bool CommandTextBytes(const QString &commandText, AnsiString &bytes);

// The text in apostrophes, each apostrophe in it closed, escaped and reopened, so
// that the shell reads it back as one word holding exactly the text.
AnsiString QuoteForShell(const AnsiString &text);

// The command text with each "%file%", from left to right, replaced by the quoted
// name; an inserted name is not searched again.
AnsiString ExpandCommand(const AnsiString &commandText, const AnsiString &name);
