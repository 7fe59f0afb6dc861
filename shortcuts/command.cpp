#include "talvenor1.h"

#include "commandline.h"
#include "convert.h"

#include <cstdlib>

void TFrmTal1::Command1Click(TObject *)
{
    const std::optional<AnsiString> commandText = FindCommandText(
        [this] { return Memo1->LineCount(); }, [this](int i) { return WideToAnsi(Memo1->Line(i)); });
    if (!commandText || commandText->empty()) {
        Application->MessageBox(QStringLiteral("exec=COMMAND;\nnot found "), QStringLiteral("Command"), {smbOK},
                                smsInformation, smbOK, smbCancel);
        return;
    }
    // The shell's status tells the editor nothing it could act on.
    const int status = std::system(ExpandCommand(*commandText, nameList[currentIndex]).c_str());
    static_cast<void>(status);
}
