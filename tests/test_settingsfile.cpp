// The settings file: its line form, the sort, the values applied at start-up and
// written at the close, and the files that cannot be read or written.

#include "testsupport.h"

#include "convert.h"
#include "memo.h"
#include "settingsform.h"
#include "stringlist.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <sys/stat.h>

// Registers the vector of lines as a Qt metatype so the data tables can carry it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(std::vector<AnsiString>)

namespace {
// Copies by explicit size, so embedded NULs and high bytes reach the QByteArray instead of ending
// the copy at the first NUL.
QByteArray bytes(const AnsiString &s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The reverse copy, also by size, used to turn the nine expected system lines into list entries.
AnsiString ansi(const QByteArray &b)
{
    return AnsiString(b.constData(), static_cast<size_t>(b.size()));
}

// The settings file is ".talvenor" directly in the test environment's home, and every read and
// write check here goes through this path.
QString settingsPath(const TestEnvironment &env)
{
    return QDir(env.home()).filePath(QStringLiteral(".talvenor"));
}

// Writes the bytes exactly as given, with no line-ending conversion, and must run before the
// WindowFixture is built, since the window reads the file at start-up.
void writeSettings(const TestEnvironment &env, const QByteArray &content)
{
    QFile file(settingsPath(env));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The font size the form's 21-pixel height gives at this screen.
int formFontSize()
{
    // Built on a fresh font rather than read from a window, so it is the reference for the size
    // the form starts with when no FSize is applied.
    TFont font;
    font.SetHeight(21);
    return font.Size();
}

// What a close writes for the window and the font, filled into a template.
QByteArray expand(QByteArray text, const WindowFixture &fixture)
{
    // Geometry and font size are read from the live window after the close, so the expected text
    // matches whatever the screen gave it; for example "Height={H}\n" with a 352-pixel-high window
    // becomes "Height=352\n".
    TFrmTal1 *w = fixture.window();
    text.replace("{W}", QByteArray::number(w->Width()));
    text.replace("{H}", QByteArray::number(w->Height()));
    text.replace("{L}", QByteArray::number(w->Left()));
    text.replace("{T}", QByteArray::number(w->Top()));
    text.replace("{S}", QByteArray::number(fixture.memo()->Font().Size()));
    return text;
}

// The window's own close, as Exit gives it; true when the application was told to end.
bool exitWindow(const WindowFixture &fixture)
{
    // Runs the menu action named "Exit1"; Terminated is what tells the tests that the close went
    // through and the file was written.
    fixture.trigger("Exit1");
    return Application->Terminated();
}

} // namespace

// The slots fall into three groups: how the line list is split and sorted, what start-up applies
// and the close writes, and what happens when the file cannot be opened or created.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void lineForm_data();
    void lineForm();
    void textEndsEveryLineWithLf();
    void sortOrderOfTheSystemsLines();
    void sortAgreesWithNameComparison_data();
    void sortAgreesWithNameComparison();

    void loadAppliesValuesUntilTheFirstBadNumber_data();
    void loadAppliesValuesUntilTheFirstBadNumber();
    void closeWritesTheFile_data();
    void closeWritesTheFile();
    void closeWithoutSettingsFileWritesNineLines();
    void tenThousandUnknownLinesKeptInSortedPlace();
    void paletteColourShownThroughThePalette();

    void unreadableSettingsFileStopsStartUp();
    void unwritableSettingsFileAtTheClose_data();
    void unwritableSettingsFileAtTheClose();
};

// The rows cover each line ending (LF, CR LF and a lone CR), LF followed by CR counting as two
// breaks, a last line with no break, and NUL bytes.
void TestSettingsFile::lineForm_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<std::vector<AnsiString>>("lines");

    using L = std::vector<AnsiString>;
    QTest::newRow("empty file") << QByteArray() << L{};
    // A final break adds no trailing empty line: "\n" gives one empty line and an empty file gives
    // none.
    QTest::newRow("one break") << QByteArray("\n") << L{""};
    QTest::newRow("LF ends") << QByteArray("a=1\nb=2\n") << L{"a=1", "b=2"};
    QTest::newRow("CR LF ends") << QByteArray("a=1\r\nb=2\r\n") << L{"a=1", "b=2"};
    QTest::newRow("CR ends") << QByteArray("a=1\rb=2\r") << L{"a=1", "b=2"};
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("last line without break") << QByteArray("a=1\nb=2") << L{"a=1", "b=2"};
    QTest::newRow("empty lines kept") << QByteArray("\n\na\r\n\r\nb\n\n") << L{"", "", "a", "", "b", ""};
    // A NUL costs the rest of its own line, never the lines after it.
    QTest::newRow("NUL ends its line") << QByteArray("a=1\nb=2\0c=3\nd=4\n", 16) << L{"a=1", "b=2", "d=4"};
    // The explicit size, 8 here, keeps the bytes after the NUL in the QByteArray. With the NUL at
    // byte 0, the first line loads as empty and "b=2" still follows.
    QTest::newRow("NUL first") << QByteArray("\0a=1\nb=2", 8) << L{"", "b=2"};
    QTest::newRow("NUL before CR LF") << QByteArray("a\0\r\nb\r\n", 7) << L{"a", "b"};
    // Only "Key" survives from the first line, so the name "KeyAlt1" never appears in the list.
    QTest::newRow("NUL in a name") << QByteArray("Key\0Alt1=x\nKeyAlt9=nine", 23) << L{"Key", "KeyAlt9=nine"};
    QTest::newRow("two NULs on the last line") << QByteArray("a=1\0\0", 5) << L{"a=1"};
    // Invalid UTF-8, a tab, a backslash followed by n, and multibyte kana all pass through
    // unchanged, because no decoding takes place.
    QTest::newRow("bytes kept as they are")
        << QByteArray("KeyAlt1=\xff\xfe\x80\t x\\n\nk\xe3\x81\x82=\xe3\x81\x82\n")
        << L{"KeyAlt1=\xff\xfe\x80\t x\\n", "k\xe3\x81\x82=\xe3\x81\x82"};
    QTest::newRow("blanks and = kept") << QByteArray(" Color = 5 \nKeyAlt1=a=b\n") << L{" Color = 5 ", "KeyAlt1=a=b"};
}

// The list is pre-filled with "old line", so the comparison also shows that LoadSettingsFile
// replaces the old content instead of appending to it.
void TestSettingsFile::lineForm()
{
    QFETCH(QByteArray, file);
    QFETCH(std::vector<AnsiString>, lines);
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("s"), file);
    TStringList list;
    list.Add("old line");
    LoadSettingsFile(list, WideToAnsi(path));
    QCOMPARE(list.Lines(), lines);
}

void TestSettingsFile::textEndsEveryLineWithLf()
{
    TestEnvironment env;
    TStringList list;
    // Six bytes give "a", "" and "b". On saving, every line gets an LF, including the last one,
    // which had no break. An empty list still creates the file, with no bytes.
    list.SetText("a\r\n\r\nb", 6);
    const QString path = QDir(env.work()).filePath(QStringLiteral("out"));
    list.SaveToFile(WideToAnsi(path));
    QCOMPARE(env.readFile(path), QByteArray("a\n\nb\n"));
    TStringList empty;
    empty.SaveToFile(WideToAnsi(path));
    QVERIFY(QFile::exists(path));
    QCOMPARE(env.readFile(path), QByteArray());
}

void TestSettingsFile::sortOrderOfTheSystemsLines()
{
    // The locale is fixed to C so that the expected order does not depend on the locale of the
    // machine.
    ScopedLocale locale("C");
    TStringList list;
    for (const char *line : {"Width=528", "Top=1", "keyShiftAltB=x", "KeyShiftAlt1=x", "Left=2", "keyAltA=x",
                             "KeyAlt1=x", "Height=352", "FSize=16", "", "FName=f", "FColor=0", "FCharSet=29",
                             "Color=0"})
        list.Add(line);
    list.Sort();
    // Case is ignored and the empty line comes first. "KeyAlt1=x" comes before "keyAltA=x" because
    // the digit 1 orders before A once both are upper-cased.
    const std::vector<AnsiString> expected{"", "Color=0", "FCharSet=29", "FColor=0", "FName=f", "FSize=16",
                                           "Height=352", "KeyAlt1=x", "keyAltA=x", "KeyShiftAlt1=x",
                                           "keyShiftAltB=x", "Left=2", "Top=1", "Width=528"};
    QCOMPARE(list.Lines(), expected);
}

void TestSettingsFile::sortAgreesWithNameComparison_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8");
    QTest::newRow("en_US.UTF-8") << QByteArray("en_US.UTF-8");
    QTest::newRow("ja_JP.eucJP") << QByteArray("ja_JP.eucJP");
    QTest::newRow("tr_TR.UTF-8") << QByteArray("tr_TR.UTF-8");
}

// The sort keys are computed once per line; the order must still be the one that
// comparing two lines as names gives.
void TestSettingsFile::sortAgreesWithNameComparison()
{
    QFETCH(QByteArray, locale);
    ScopedLocale scope(locale);
    // A locale missing on the machine skips the row instead of failing it.
    if (!scope.available())
        QSKIP("locale not installed");
    TStringList list;
    // The samples mix case pairs, dotted and dotless i, bytes invalid in UTF-8, EUC-JP bytes, and
    // names with digit suffixes such as KeyAlt9 and KeyAlt10.
    const char *samples[] = {"a_b=1", "ab=1", "AB=2", "a-b", "", "Ä=1", "z", "Z=0", "i=1", "I=2", "ı=3", "İ=4",
                             "\xff\xfe", "\xa4\xa2=jp", "\xe3\x81\x82", "key alt", "KeyAlt10", "KeyAlt9", "é", "e"};
    // Round 0 adds each sample as it is, and rounds 1 and 2 append '1' and '2'. For example "z"
    // yields "z", "z1" and "z2", giving 60 lines with many near-equal names.
    for (int round = 0; round < 3; ++round)
        for (const char *s : samples)
            list.Add(AnsiString(s) + (round ? AnsiString(1, char('0' + round)) : AnsiString()));
    list.Sort();
    // Only adjacent pairs are checked. For a comparison that orders consistently, this is enough
    // to show the whole list is in order.
    for (int i = 1; i < list.Count(); ++i)
        QVERIFY2(CompareNames(list[i - 1], list[i]) <= 0, (list[i - 1] + " before " + list[i]).c_str());
}

void TestSettingsFile::loadAppliesValuesUntilTheFirstBadNumber_data()
{
    // The columns give what the memo shows after start-up. fontSize 0 stands for the form's own
    // size, and refreshed says whether the mnCtrl1 caption moved off "(none)".
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("charSet");
    QTest::addColumn<int>("fontColor");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontSize"); // 0: as the form gives it
    QTest::addColumn<bool>("refreshed");

    const QString form = QStringLiteral("jis-fixed");
    const int white = 16777215;
    QTest::newRow("all good") << QByteArray("Color=255\nFCharSet=1\nFColor=65280\nFName=Courier\nFSize=12\n")
                              << 255 << 1 << 65280 << "Courier" << 12 << true;
    QTest::newRow("CR LF ends") << QByteArray("Color=255\r\nFCharSet=1\r\nFColor=65280\r\nFName=Courier\r\nFSize=12\r\n")
                                << 255 << 1 << 65280 << "Courier" << 12 << true;
    // Values apply in the order Color, FCharSet, FColor, FName, FSize and stop at the first
    // missing or bad number. Here only Color applies, and the rest keep the form's 29, white and
    // jis-fixed.
    QTest::newRow("Color only") << QByteArray("Color=255\n") << 255 << 29 << white << form << 0 << false;
    // The chain stops at the last step, so everything before FSize applies but the size and the
    // menu refresh do not.
    QTest::newRow("FSize 12pt") << QByteArray("Color=255\nFCharSet=1\nFColor=65280\nFName=Courier\nFSize=12pt\n")
                                << 255 << 1 << 65280 << "Courier" << 0 << false;
    QTest::newRow("no FSize") << QByteArray("Color=255\nFCharSet=1\nFColor=65280\nFName=Courier\n")
                              << 255 << 1 << 65280 << "Courier" << 0 << false;
    // A missing FName is not a bad number. The name becomes empty and FSize still applies.
    QTest::newRow("no FName") << QByteArray("Color=255\nFCharSet=1\nFColor=65280\nFSize=12\n")
                              << 255 << 1 << 65280 << "" << 12 << true;
    QTest::newRow("bad FColor") << QByteArray("Color=255\nFCharSet=1\nFColor=red\nFName=Courier\nFSize=12\n")
                                << 255 << 1 << white << form << 0 << false;
    QTest::newRow("bad FCharSet") << QByteArray("Color=255\nFCharSet=\nFColor=1\nFName=Courier\nFSize=12\n")
                                  << 255 << 29 << white << form << 0 << false;
    // Both "$FF0000" and "0xFF0000" read as hexadecimal 16711680.
    QTest::newRow("dollar hex") << QByteArray("Color=$FF0000\n") << 16711680 << 29 << white << form << 0 << false;
    QTest::newRow("0x hex") << QByteArray("Color=0xFF0000\n") << 16711680 << 29 << white << form << 0 << false;
    // A leading blank is accepted, but "Color=5 " with a trailing blank is rejected, so Color
    // stays 0 and nothing after it applies.
    QTest::newRow("leading blank") << QByteArray("Color= 5\n") << 5 << 29 << white << form << 0 << false;
    QTest::newRow("trailing blank") << QByteArray("Color=5 \nFCharSet=1\n") << 0 << 29 << white << form << 0 << false;
    QTest::newRow("small letters") << QByteArray("color=255\n") << 255 << 29 << white << form << 0 << false;
    // Names match regardless of case, and when a name appears twice the first line wins, which is
    // 255 here.
    QTest::newRow("name twice") << QByteArray("Color=255\nColor=0\n") << 255 << 29 << white << form << 0 << false;
    // The NUL at the start of the second line drops "FCharSet=1" entirely. FCharSet is then
    // missing, so the chain stops after Color.
    QTest::newRow("NUL first on a line") << QByteArray("Color=255\n\0FCharSet=1\nFColor=1\nFSize=12\n", 40)
                                         << 255 << 29 << white << form << 0 << false;
    // Here the NUL only cuts the "x" after the value, so FCharSet=1 still reads and every value
    // applies.
    QTest::newRow("NUL after a value")
        << QByteArray("Color=255\nFCharSet=1\0x\nFColor=65280\nFName=Courier\nFSize=12\n", 59)
        << 255 << 1 << 65280 << "Courier" << 12 << true;
    QTest::newRow("empty line and no =")
        << QByteArray("\nno equals sign\nColor=7\nFCharSet=0\nFColor=8\nFName=x\nFSize=9\n")
        << 7 << 0 << 8 << "x" << 9 << true;
    // Only the low 8 bits are kept: 456 - 256 = 200, and -56 + 256 = 200.
    QTest::newRow("charset low 8 bits") << QByteArray("Color=1\nFCharSet=456\nFColor=2\nFName=x\nFSize=3\n")
                                        << 1 << 200 << 2 << "x" << 3 << true;
    QTest::newRow("charset signed") << QByteArray("Color=1\nFCharSet=-56\nFColor=2\nFName=x\nFSize=3\n")
                                    << 1 << 200 << 2 << "x" << 3 << true;
    // A size of -14 gives 14, and a size of 0 gives 1.
    QTest::newRow("negative size") << QByteArray("Color=1\nFCharSet=0\nFColor=2\nFName=x\nFSize=-14\n")
                                   << 1 << 0 << 2 << "x" << 14 << true;
    QTest::newRow("size 0") << QByteArray("Color=1\nFCharSet=0\nFColor=2\nFName=x\nFSize=0\n")
                            << 1 << 0 << 2 << "x" << 1 << true;
    // Negative colours are held as they are; paletteColourShownThroughThePalette checks how they
    // are shown.
    QTest::newRow("palette colours") << QByteArray("Color=-11\nFCharSet=0\nFColor=-110\nFName=x\nFSize=3\n")
                                     << -11 << 0 << -110 << "x" << 3 << true;
    // 4294967296 is 2^32, which is too big and counts as a bad number, so Color stays 0 and
    // nothing else applies.
    QTest::newRow("too big") << QByteArray("Color=4294967296\n") << 0 << 29 << white << form << 0 << false;
    // The name's bytes are expected to equal the UTF-8 decoding of the same three bytes.
    QTest::newRow("name in locale bytes") << QByteArray("Color=1\nFCharSet=0\nFColor=2\nFName=\xe3\x81\x82\nFSize=3\n")
                                          << 1 << 0 << 2 << QString::fromUtf8("\xe3\x81\x82") << 3 << true;
}

void TestSettingsFile::loadAppliesValuesUntilTheFirstBadNumber()
{
    QFETCH(QByteArray, file);
    QFETCH(int, color);
    QFETCH(int, charSet);
    QFETCH(int, fontColor);
    QFETCH(QString, fontName);
    QFETCH(int, fontSize);
    QFETCH(bool, refreshed);
    TestEnvironment env;
    writeSettings(env, file);
    WindowFixture fixture;
    const TFont &font = fixture.memo()->Font();
    QCOMPARE(fixture.memo()->Color(), color);
    QCOMPARE(int(font.CharSet), charSet);
    QCOMPARE(font.Color, fontColor);
    QCOMPARE(font.Name, fontName);
    QCOMPARE(font.Size(), fontSize ? fontSize : formFontSize());
    // The caption changes only in the rows where every step of the chain applied.
    QCOMPARE(fixture.caption("mnCtrl1") != QStringLiteral("(none)"), refreshed);
    // Start-up only reads: the file keeps its bytes.
    QCOMPARE(env.readFile(settingsPath(env)), file);
}

void TestSettingsFile::closeWritesTheFile_data()
{
    // The written templates use {W}, {H}, {L}, {T} and {S}, which expand fills in. The close
    // writes every line sorted by name regardless of case, ends each with an LF, and keeps unknown
    // lines.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");

    // The form's font and the window's geometry, as the close writes them.
    const QByteArray font = "FCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize={S}\n";
    const QByteArray geometry = "Height={H}\nLeft={L}\nTop={T}\nWidth={W}\n";
    // Zeta moves to the end, "KeyAlt1=a=b" lands between Height and Left, and the last line, which
    // had no break, gains an LF.
    QTest::newRow("all good, CR LF, unknown lines")
        << QByteArray("Zeta=z\r\nColor=255\r\nFCharSet=1\r\nFColor=65280\r\nFName=Courier\r\nFSize=12\r\nKeyAlt1=a=b")
        << QByteArray("Color=255\nFCharSet=1\nFColor=65280\nFName=Courier\nFSize=12\nHeight={H}\nKeyAlt1=a=b\n"
                      "Left={L}\nTop={T}\nWidth={W}\nZeta=z\n");
    // "color=255" is rewritten as "Color=255" in its place. The font lines come from the form,
    // since the chain stopped at the missing FCharSet.
    QTest::newRow("small letters rewritten in place") << QByteArray("color=255\n") << "Color=255\n" + font + geometry;
    // The first Color line is rewritten with the held 255, and the second line is kept. The sort
    // then puts "Color=0" before "Color=255".
    QTest::newRow("second line of a name kept")
        << QByteArray("Color=255\nColor=0\n") << "Color=0\nColor=255\n" + font + geometry;
    // The empty line sorts first, and "no equals sign" sorts as plain text between Left and Top.
    QTest::newRow("empty line and no = survive")
        << QByteArray("no equals sign\n\nColor=255\n")
        << "\nColor=255\n" + font + "Height={H}\nLeft={L}\nno equals sign\nTop={T}\nWidth={W}\n";
    // "Top=99" after the NUL is never read, so Top is written from the window.
    QTest::newRow("NUL ends its line")
        << QByteArray("Color=255\nA=1\0Top=99\nB=2\n", 25) << "A=1\nB=2\nColor=255\n" + font + geometry;
    // There is no Color line, so the form's colour 0 is written. The shortcut text is cut at the
    // NUL to "KeyAlt1=a".
    QTest::newRow("NUL in a shortcut text keeps the lines after it")
        << QByteArray("KeyAlt1=a\0b\nKeyAlt9=nine\n", 25)
        << "Color=0\n" + font + "Height={H}\nKeyAlt1=a\nKeyAlt9=nine\nLeft={L}\nTop={T}\nWidth={W}\n";
    QTest::newRow("NUL in a name")
        << QByteArray("Key\0Alt2=x\nKeyAlt9=nine\n", 24)
        << "Color=0\n" + font + "Height={H}\nKey\nKeyAlt9=nine\nLeft={L}\nTop={T}\nWidth={W}\n";
    // Invalid bytes are written back unchanged and sort after Width.
    QTest::newRow("invalid bytes kept")
        << QByteArray("KeyAlt2=\xff\xfe\x80\nz\xc3(=\x80\n")
        << "Color=0\n" + font + "Height={H}\nKeyAlt2=\xff\xfe\x80\nLeft={L}\nTop={T}\nWidth={W}\nz\xc3(=\x80\n";
    // The empty font name is written as no FName line at all.
    QTest::newRow("empty font name writes no FName")
        << QByteArray("Color=1\nFCharSet=0\nFColor=2\nFName=\nFSize=12\n")
        << "Color=1\nFCharSet=0\nFColor=2\nFSize=12\n" + geometry;
    // Charset 200 is held as a signed byte, so it is written as -56.
    QTest::newRow("charset byte written signed")
        << QByteArray("Color=1\nFCharSet=200\nFColor=2\nFName=x\nFSize=12\n")
        << "Color=1\nFCharSet=-56\nFColor=2\nFName=x\nFSize=12\n" + geometry;
    // "$FF0000" is written in decimal as 16711680, -11 is kept, and -12 is written as 12.
    QTest::newRow("hex and palette colours as held")
        << QByteArray("Color=$FF0000\nFCharSet=0\nFColor=-11\nFName=x\nFSize=-12\n")
        << "Color=16711680\nFCharSet=0\nFColor=-11\nFName=x\nFSize=12\n" + geometry;
    // The rejected "12pt" is replaced by the size of the form's font.
    QTest::newRow("FSize 12pt replaced by the font's size")
        << QByteArray("Color=1\nFCharSet=0\nFColor=2\nFName=x\nFSize=12pt\n")
        << "Color=1\nFCharSet=0\nFColor=2\nFName=x\nFSize={S}\n" + geometry;
}

void TestSettingsFile::closeWritesTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    TestEnvironment env;
    writeSettings(env, file);
    WindowFixture fixture;
    QVERIFY(exitWindow(fixture));
    QCOMPARE(env.readFile(settingsPath(env)), expand(written, fixture));
}

void TestSettingsFile::closeWithoutSettingsFileWritesNineLines()
{
    TestEnvironment env;
    // With mask 027, the created file is expected to end up readable and writable by the owner and
    // only readable by the group. The mask is restored once the close has run.
    const mode_t old = ::umask(027);
    WindowFixture fixture;
    QVERIFY(exitWindow(fixture));
    ::umask(old);
    QCOMPARE(fixture.memo()->Font().Size(), formFontSize());
    QCOMPARE(env.readFile(settingsPath(env)),
             expand("Color=0\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize={S}\n"
                    "Height={H}\nLeft={L}\nTop={T}\nWidth={W}\n",
                    fixture));
    QCOMPARE(QFile::permissions(settingsPath(env)),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

void TestSettingsFile::tenThousandUnknownLinesKeptInSortedPlace()
{
    TestEnvironment env;
    std::vector<AnsiString> unknown;
    for (int i = 0; i < 10000; ++i)
        unknown.push_back((i % 2 ? "zz" : "Unknown") + IntToStr((i * 7919) % 10007) + "=v\xff" + IntToStr(i));
    QByteArray file;
    for (const AnsiString &line : unknown)
        file += bytes(line) + '\n';
    writeSettings(env, file);
    // Owner-only read and write is set before start-up; the final check compares against these
    // same bits.
    QFile::setPermissions(settingsPath(env), QFile::ReadOwner | QFile::WriteOwner);

    WindowFixture fixture;
    QVERIFY(exitWindow(fixture));

    std::vector<AnsiString> expected = unknown;
    // The template has no final LF, so splitting it yields exactly nine lines, and 10000 + 9 =
    // 10009.
    const QByteArray system = expand("Color=0\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize={S}\n"
                                     "Height={H}\nLeft={L}\nTop={T}\nWidth={W}",
                                     fixture);
    for (const QByteArray &line : system.split('\n'))
        expected.push_back(ansi(line));
    // A stable sort by CompareNames gives the order the close is expected to write, with the
    // unknown lines placed among the system lines.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const AnsiString &a, const AnsiString &b) { return CompareNames(a, b) < 0; });
    TStringList written;
    written.LoadFromFile(WideToAnsi(settingsPath(env)));
    QCOMPARE(written.Count(), 10009);
    QVERIFY(written.Lines() == expected);
    // Truncated in place: the file keeps the permissions it had.
    QCOMPARE(QFile::permissions(settingsPath(env)), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestSettingsFile::paletteColourShownThroughThePalette()
{
    TestEnvironment env;
    // The held values stay negative, as the load rows show; this test only checks the colours the
    // editor's palette shows for them.
    writeSettings(env, "Color=-11\nFCharSet=0\nFColor=-1\nFName=x\nFSize=12\n");
    WindowFixture fixture;
    const QPalette shown = fixture.memo()->Editor()->palette();
    // Color=-11 is expected to show as the colour ColorToQColor gives for clBackground.
    QCOMPARE(shown.color(QPalette::Base), ColorToQColor(clBackground));
    QCOMPARE(shown.color(QPalette::Text), ColorToQColor(-1));
}

void TestSettingsFile::unreadableSettingsFileStopsStartUp()
{
    // A directory cannot be read, even by root.
    TestEnvironment env;
    // A directory at the settings path makes the open fail, so building the window throws
    // EFOpenError.
    QVERIFY(QDir(env.home()).mkdir(QStringLiteral(".talvenor")));
    const AnsiString path = WideToAnsi(settingsPath(env));
    bool raised = false;
    try {
        WindowFixture fixture;
    } catch (const EFOpenError &error) {
        raised = true;
        // The message quotes the full path and ends with the system's reason, with no final
        // period.
        QCOMPARE(error.Message(), "Cannot open file \"" + path + "\". Is a directory");
    }
    QVERIFY(raised);
    // The directory stays empty, so start-up did not write into it.
    QVERIFY(QDir(settingsPath(env)).isEmpty());
}

void TestSettingsFile::unwritableSettingsFileAtTheClose_data()
{
    // The two rows close the window either through the Exit action or through the window manager's
    // close.
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("Exit") << false;
    QTest::newRow("window manager's close") << true;
}

// Exit keeps the window: the store keeps what the failed close put into it, and
// the next close writes it. The window manager's close shows the same error and
// then ends the program.
void TestSettingsFile::unwritableSettingsFileAtTheClose()
{
    QFETCH(bool, windowManager);
    TestEnvironment env;
    const QString home = QDir(env.home()).filePath(QStringLiteral("missing"));
    // HOME is pointed at a directory that does not exist before the window is built, so creating
    // ".talvenor" at the close fails.
    qputenv("HOME", QFile::encodeName(home));
    WindowFixture fixture;
    fixture.window()->show();
    // The two added lines sort to the ends of the store, which lets the checks see that the failed
    // close sorted it.
    fixture.window()->Settings().Add("zz=last");
    fixture.window()->Settings().Add("Aa=first");

    const AnsiString path = WideToAnsi(home + QStringLiteral("/.talvenor"));
    {
        // The answerer presses OK on the error box, and only for the close inside this block.
        ModalAnswer box(pressButton(smbOK));
        if (windowManager)
            fixture.window()->close();
        else
            fixture.trigger("Exit1");
        // QTRY_VERIFY keeps processing events until the modal box has been answered.
        QTRY_VERIFY(box.answered());
        // The wording differs from the open error: "Cannot create file" and a final period.
        QCOMPARE(box.text(), AnsiToWide("Cannot create file \"" + path + "\". No such file or directory."));
    }
    QCOMPARE(Application->Terminated(), windowManager);
    QCOMPARE(fixture.window()->isVisible(), !windowManager);
    // The failed write does not create the missing home directory.
    QVERIFY(!QFile::exists(home));
    if (windowManager)
        return;
    const TStringList &store = fixture.window()->Settings();
    // The store holds 11 lines, the 2 added plus the 9 system lines, sorted so that "Aa=first" is
    // first and "zz=last" is last.
    QCOMPARE(store.Count(), 11);
    QCOMPARE(store[0], AnsiString("Aa=first"));
    QCOMPARE(store[10], AnsiString("zz=last"));
    QCOMPARE(store.GetValue("Width"), IntToStr(fixture.window()->Width()));

    // Once home exists, the second Exit writes exactly the kept store's text and ends the
    // application.
    QVERIFY(QDir().mkpath(home));
    fixture.trigger("Exit1");
    QVERIFY(Application->Terminated());
    QCOMPARE(env.readFile(home + QStringLiteral("/.talvenor")), bytes(store.Text()));
}

QTEST_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
