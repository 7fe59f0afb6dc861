#pragma once
// Whole-file reads and writes with the run-time library's errors.

#include "sysutils.h"

// All bytes of the file. EFOpenError: "Cannot open file "<absolute path>". <reason>".
AnsiString ReadWholeFile(const AnsiString &path);

// Creates the file (0666 less the umask) or truncates it in place, keeping its
// permissions, then writes every byte. EFCreateError: "Cannot create file "<absolute
// path>". <reason>"; EWriteError "Stream write error" when fewer bytes were stored.
void WriteWholeFile(const AnsiString &path, const AnsiString &bytes);
void WriteWholeFile(const AnsiString &path, const char *data, size_t size);
