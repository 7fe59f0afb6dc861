#include "talvenor1.h"

#include "commandline.h"
#include "convert.h"

#include <cstdlib>

namespace {
void showCommandBox(const QString &text)
{
    Application->MessageBox(text, QStringLiteral("Command"), {smbOK}, smsInformation, smbOK, smbCancel);
}

QString inTheLocalesSet()
{
    return QStringLiteral("the locale's character set (") + AnsiToWide(LocaleCodeset()) + QStringLiteral(")");
}
} // namespace

void TFrmTal1::Command1Click(TObject *)
{
    const std::optional<QString> commandText = FindCommandText([this] { return Memo1->LineCount(); },
                                                               [this](int i) { return Memo1->Line(i); });
    if (!commandText || commandText->isEmpty()) {
        showCommandBox(QStringLiteral("exec=COMMAND;\nnot found "));
        return;
    }
    // A character the set cannot hold would reach the shell as "?", a wildcard;
    // only the command as shown may run.
    AnsiString bytes;
    if (!CommandTextBytes(*commandText, bytes)) {
        showCommandBox(QStringLiteral("The command holds a character that ") + inTheLocalesSet()
                       + QStringLiteral(" cannot hold; nothing was run."));
        return;
    }
    // The name goes in as its own bytes, quoted as one word, whatever they are.
    const AnsiString command = ExpandCommand(bytes, nameList[currentIndex]);
    // The shell would get the command only up to its first NUL.
    if (command.find('\0') != AnsiString::npos) {
        showCommandBox(QStringLiteral("The command holds a NUL character, which the shell cannot be given; nothing "
                                      "was run."));
        return;
    }
    // The shell's status tells the editor nothing it could act on.
    const int status = std::system(command.c_str());
    static_cast<void>(status);
}
