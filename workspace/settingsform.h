#pragma once
// The settings file's own form of the store's lines, over the string list's plain
// line rules: every line is one line of the file. A line break inside a line is
// written as backslash and small n, the shortcut texts' escape; a NUL, which no
// value holds, ends its line, in the file read and in the file written, so that
// it costs at most the rest of its own line.

#include "stringlist.h"
#include "sysutils.h"

// The store's content from the file; errors as the file functions raise them.
void LoadSettingsFile(TStringList &store, const AnsiString &path);
// The store's lines, each in the file's form; the store itself is not changed.
void SaveSettingsFile(const TStringList &store, const AnsiString &path);

// The same rules on text in memory: what the load makes of the file's bytes, and
// the bytes the save writes.
void SetSettingsText(TStringList &store, const char *data, size_t size);
AnsiString SettingsText(const TStringList &store);

// Each LF, CR and CR LF of text as backslash and small n.
AnsiString LineBreaksEscaped(const AnsiString &text);
