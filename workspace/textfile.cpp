#include "talvenor1.h"

#include "convert.h"
#include "filestream.h"

void TFrmTal1::LoadDocument(const AnsiString &path)
{
    AnsiString bytes = ReadWholeFile(path);
    // CR LF pairs become LF; a lone CR stays.
    size_t out = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        bytes[out++] = bytes[i];
    }
    bytes.resize(out);
    Memo1->SetText(AnsiToWide(bytes));
}

void TFrmTal1::SaveDocument(const AnsiString &path)
{
    WriteWholeFile(path, WideToAnsi(Memo1->Text()));
}
