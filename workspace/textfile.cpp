#include "talvenor1.h"

#include "documenttext.h"

#include "filestream.h"
#include "keptbytes.h"

namespace {
// CR LF pairs become LF; a lone CR stays. Most files hold no CR at all.
void dropCrBeforeLf(AnsiString &bytes)
{
    const size_t first = bytes.find('\r');
    if (first == AnsiString::npos)
        return;
    size_t out = first;
    for (size_t i = first; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        bytes[out++] = bytes[i];
    }
    bytes.resize(out);
}
} // namespace

QString DocumentTextFromBytes(AnsiString bytes)
{
    dropCrBeforeLf(bytes);
    return AnsiToWideKeepingBytes(bytes.data(), bytes.size());
}

QByteArray DocumentBytesFromText(const QString &text)
{
    // The lines joined by LF, nothing dropped or added: a file with LF breaks
    // comes back byte for byte, the bytes that its set does not decode included.
    return WideToAnsiKeepingBytes(text);
}

void TFrmTal1::LoadDocument(const AnsiString &path)
{
    Memo1->SetText(DocumentTextFromBytes(ReadWholeFile(path)));
}

void TFrmTal1::SaveDocument(const AnsiString &path)
{
    const QByteArray bytes = DocumentBytesFromText(Memo1->Text());
    WriteWholeFile(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}
