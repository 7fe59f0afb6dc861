#include "dialognames.h"

#include "convert.h"

#include <QFile>

#include <sys/stat.h>

namespace {
// The part's spellings in the order they are preferred: the locale's first, when
// it converts exactly and differs from Qt's.
std::vector<AnsiString> spellings(const QString &part)
{
    const QByteArray qt = QFile::encodeName(part);
    std::vector<AnsiString> spelt;
    AnsiString local;
    if (WideToAnsiExact(part, local) && local != qt.toStdString())
        spelt.push_back(local);
    spelt.push_back(qt.toStdString());
    return spelt;
}

// The entry itself counts, so that a dangling link is the name typed.
bool entryExists(const AnsiString &path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool isFolder(const AnsiString &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The spelling of the part under prefix that names an entry (a folder, but for
// the last part), else the first, the one a new entry takes.
AnsiString existingSpelling(const AnsiString &prefix, const std::vector<AnsiString> &spelt, bool last)
{
    if (spelt.size() == 1)
        return spelt.front();
    for (const AnsiString &candidate : spelt) {
        const AnsiString path = prefix + candidate;
        if (last ? entryExists(path) : isFolder(path))
            return candidate;
    }
    return spelt.front();
}

QString readPart(const AnsiString &part)
{
    const QString local = AnsiToWide(part);
    AnsiString back;
    if (WideToAnsiExact(local, back) && back == part)
        return local;
    return QFile::decodeName(QByteArray(part.data(), static_cast<qsizetype>(part.size())));
}
} // namespace

AnsiString DialogNameToPath(const QString &name)
{
    // The whole name first: a file that the dialog listed lies under folders
    // spelt as Qt spells them, even where the locale's spelling of one exists too.
    for (const AnsiString &candidate : spellings(name)) {
        if (entryExists(candidate))
            return candidate;
    }
    // Then part by part: folders spelt either way, and a new last part.
    const QStringList parts = name.split(QLatin1Char('/'));
    AnsiString path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        path += existingSpelling(path, spellings(parts[i]), i == parts.size() - 1);
    }
    return path;
}

QString PathToDialogName(const AnsiString &path)
{
    QString shown;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        shown += readPart(path.substr(start, slash == AnsiString::npos ? AnsiString::npos : slash - start));
        if (slash == AnsiString::npos)
            return shown;
        shown += QLatin1Char('/');
        start = slash + 1;
    }
}
