// Reading a document of any bytes into the real text area: no crash, the text
// area holds exactly the text read, and what a save writes reads back as the same
// text once nothing of the CR LF rule is left to apply. The first byte picks the
// locale.

#include "application.h"
#include "convert.h"
#include "documenttext.h"
#include "fuzzsupport.h"
#include "memo.h"

#include <QApplication>

#include <clocale>
#include <cstdint>
#include <cstdlib>

namespace {
TMemo *memo = nullptr;

QString shownAfterReading(const QByteArray &bytes)
{
    const QString text = DocumentTextFromBytes(AnsiString(bytes.constData(), static_cast<size_t>(bytes.size())));
    memo->SetText(text);
    const QString shown = memo->Text();
    Require(shown == text);
    return shown;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    static TApplication application;
    memo = new TMemo;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    UseFuzzLocale(data[0]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const QString first = shownAfterReading(bytes);
    const QByteArray written = DocumentBytesFromText(first);
    const QString second = shownAfterReading(written);
    // A CR that stood before a LF is read as part of a CR LF pair the next time.
    if (!first.contains(QStringLiteral("\r\n")))
        Require(second == first);
    Require(shownAfterReading(DocumentBytesFromText(second)) == second || second.contains(QStringLiteral("\r\n")));
    return 0;
}
