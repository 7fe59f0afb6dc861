#include "talvenor1.h"

#include "commandline.h"
#include "convert.h"

#include <cstdlib>

namespace {
void showCommandBox(const QString &text)
{
    Application->MessageBox(text, QStringLiteral("Command"), {smbOK}, smsInformation, smbOK, smbCancel);
}

// The command text as the exec line shows it: the part of the wide line that
// the 8-bit command text was cut from.
QString shownCommandText(const QString &execLine)
{
    const QLatin1String exec("exec=");
    QString rest = execLine.mid(execLine.indexOf(exec) + exec.size());
    const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        rest.truncate(semicolon);
    return rest;
}

// A name is put in as its bytes; it shows as its conversion, so the two must
// agree: its bytes come back from the text they show as.
bool nameConvertsExactly(const AnsiString &name)
{
    return WideToAnsi(AnsiToWide(name)) == name;
}

QString inTheLocalesSet()
{
    return QStringLiteral("the locale's character set (") + AnsiToWide(LocaleCodeset()) + QStringLiteral(")");
}
} // namespace

void TFrmTal1::Command1Click(TObject *)
{
    QString execLine;
    const std::optional<AnsiString> commandText = FindCommandText([this] { return Memo1->LineCount(); }, [&](int i) {
        // Every character set a locale can use writes the letters of "exec=" as
        // themselves, so a line whose wide text lacks it lacks it in 8 bits too;
        // converting only the other lines halves the time F9 takes on a long text.
        const QString line = Memo1->Line(i);
        if (!line.contains(QLatin1String("exec=")))
            return AnsiString();
        execLine = line;
        return WideToAnsi(line);
    });
    if (!commandText || commandText->empty()) {
        showCommandBox(QStringLiteral("exec=COMMAND;\nnot found "));
        return;
    }
    // A character the set cannot hold would reach the shell as "?", a wildcard;
    // only the command as shown may run.
    AnsiString exact;
    if (!WideToAnsiExact(shownCommandText(execLine), exact)) {
        showCommandBox(QStringLiteral("The command holds a character that ") + inTheLocalesSet()
                       + QStringLiteral(" cannot hold; nothing was run."));
        return;
    }
    const AnsiString &name = nameList[currentIndex];
    if (AnsiPos("%file%", exact) > 0 && !nameConvertsExactly(name)) {
        showCommandBox(QStringLiteral("The document's name, put in for %file%, is not text in ") + inTheLocalesSet()
                       + QStringLiteral("; nothing was run."));
        return;
    }
    const AnsiString command = ExpandCommand(exact, name);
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
