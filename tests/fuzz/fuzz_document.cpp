// Reading a document of any bytes into the real text area: no crash, the text
// area holds exactly the text read, a save writes the bytes read with only CR LF
// made LF, and that reads back as the same text once nothing of the CR LF rule is
// left to apply. The first byte picks the locale.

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

QByteArray withoutCrBeforeLf(const QByteArray &bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out += bytes[i];
    return out;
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
    Require(written == withoutCrBeforeLf(bytes));
    const QString second = shownAfterReading(written);
    // A CR that stood before a LF is read as part of a CR LF pair the next time.
    if (!first.contains(QStringLiteral("\r\n")))
        Require(second == first);
    Require(shownAfterReading(DocumentBytesFromText(second)) == second || second.contains(QStringLiteral("\r\n")));
    return 0;
}
