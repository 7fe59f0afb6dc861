#include "talvenor1.h"

#include "commandline.h"
#include "convert.h"

#include <cstdlib>

void TFrmTal1::Command1Click(TObject *)
{
    const std::optional<AnsiString> commandText = FindCommandText([this] { return Memo1->LineCount(); }, [this](int i) {
        // Every character set a locale can use writes the letters of "exec=" as
        // themselves, so a line whose wide text lacks it lacks it in 8 bits too;
        // converting only the other lines halves the time F9 takes on a long text.
        const QString line = Memo1->Line(i);
        return line.contains(QLatin1String("exec=")) ? WideToAnsi(line) : AnsiString();
    });
    if (!commandText || commandText->empty()) {
        Application->MessageBox(QStringLiteral("exec=COMMAND;\nnot found "), QStringLiteral("Command"), {smbOK},
                                smsInformation, smbOK, smbCancel);
        return;
    }
    // The shell's status tells the editor nothing it could act on.
    const int status = std::system(ExpandCommand(*commandText, nameList[currentIndex]).c_str());
    static_cast<void>(status);
}
