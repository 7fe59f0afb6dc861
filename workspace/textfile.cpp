#include "talvenor1.h"

#include "convert.h"
#include "filestream.h"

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

void TFrmTal1::LoadDocument(const AnsiString &path)
{
    AnsiString bytes = ReadWholeFile(path);
    dropCrBeforeLf(bytes);
    Memo1->SetText(AnsiToWide(bytes));
}

void TFrmTal1::SaveDocument(const AnsiString &path)
{
    // The lines joined by LF, nothing dropped or added: an LF file read in the
    // locale's set comes back byte for byte.
    const QByteArray bytes = WideToAnsiBytes(Memo1->Text());
    WriteWholeFile(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}
