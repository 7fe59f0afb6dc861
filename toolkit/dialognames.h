#pragma once
// Qt's file dialogs list, show and return names in Qt's file-name encoding
// (UTF-8 in every locale), while the program's own names, its tabs and its
// questions, are the locale's. These turn a dialog's name into the bytes of a
// path and back, so that either spelling of a file is found.

#include "sysutils.h"

#include <QString>

// Each part of the path is spelt as the entry that exists there, in the locale's
// bytes or in Qt's; when both exist as different entries, the locale's wins. A
// part that names nothing yet is spelt in the locale's bytes when it converts
// exactly, else in Qt's.
AnsiString DialogNameToPath(const QString &name);

// Each part as the locale reads it when its bytes decode exactly, else as Qt
// reads it.
QString PathToDialogName(const AnsiString &path);
