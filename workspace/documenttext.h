#pragma once
// A document file's bytes as the text area's text, and the text as the bytes
// written back: the locale's character set, CR LF read as LF, nothing else changed.
// A byte that the set does not decode is kept (keptbytes.h).

#include "sysutils.h"

#include <QByteArray>
#include <QString>

QString DocumentTextFromBytes(AnsiString bytes);
QByteArray DocumentBytesFromText(const QString &text);
