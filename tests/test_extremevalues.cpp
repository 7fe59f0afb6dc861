// Sizes and colours at the ends of the 32-bit range and beyond, as a settings
// file may hold them: every value gives a defined size, height and colour, and
// the close writes back what the text area took.

#include "testsupport.h"

#include "font.h"
#include "memo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <climits>

namespace {
// The settings file sits in the test environment's home directory, so each test writes its own
// before the window is built and reads it at start-up.
QString settingsPath(const TestEnvironment &env)
{
    return QDir(env.home()).filePath(QStringLiteral(".talvenor"));
}

// Returns the first whole line that begins with name and '=', or an empty array when there is
// none; matching the '=' keeps "Color" from matching the "FColor=" line.
QByteArray lineOf(const QByteArray &content, const QByteArray &name)
{
    for (const QByteArray &line : content.split('\n'))
        if (line.startsWith(name + '='))
            return line;
    return QByteArray();
}
} // namespace

class ExtremeValuesTest : public QObject {
    Q_OBJECT

private slots:
    void fontSizesStayInRange_data();
    void fontSizesStayInRange();
    void settingsFileSizes_data();
    void settingsFileSizes();
    void settingsFileColors_data();
    void settingsFileColors();
};

void ExtremeValuesTest::fontSizesStayInRange_data()
{
    QTest::addColumn<bool>("points");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("taken");
    // Each row is added twice, once set in points (named "size") and once as a height; negative
    // values are expected to be taken as positive ones, and 0 is expected to be taken as 1.
    for (const bool points : {false, true}) {
        const char *unit = points ? "size" : "height";
        const auto row = [&](const char *name, int value, int taken) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(unit), QLatin1String(name))))
                << points << value << taken;
        };
        row("INT_MIN", INT_MIN, INT_MAX);
        row("INT_MIN + 1", INT_MIN + 1, INT_MAX);
        row("INT_MAX", INT_MAX, INT_MAX);
        row("-1", -1, 1);
        row("0", 0, 1);
        row("21", 21, 21);
    }
}

// The other unit is converted at the screen's resolution and stays within 1 to
// INT_MAX, whatever was set.
void ExtremeValuesTest::fontSizesStayInRange()
{
    QFETCH(bool, points);
    QFETCH(int, value);
    QFETCH(int, taken);
    TFont font;
    if (points)
        font.SetSize(value);
    else
        font.SetHeight(value);
    // The unit that was set reads back clamped, e.g. INT_MIN as INT_MAX and -1 as 1.
    QCOMPARE(points ? font.Size() : font.Height(), taken);
    const int other = points ? font.Height() : font.Size();
    QVERIFY(other >= 1);
    if (taken == INT_MAX && !points)
        QVERIFY(other > INT_MAX / 2);
    const double dpi = ScreenDotsPerInch();
    // Worked numbers at 96 dpi: size 21 gives a height of 21 * 96 / 72 = 28, and height 21 gives a
    // size of 21 * 72 / 96 = 15.75, rounded to 16.
    const double expected = points ? taken * dpi / 72.0 : taken * 72.0 / dpi;
    // Once the conversion reaches INT_MAX, the other unit must stop at INT_MAX instead of
    // overflowing int.
    if (expected < INT_MAX)
        QCOMPARE(other, std::max(1, int(std::lround(expected))));
    else
        QCOMPARE(other, INT_MAX);
    // Builds the toolkit font from the extreme values as well, so that conversion runs in every
    // row.
    font.ToQFont();
}

void ExtremeValuesTest::settingsFileSizes_data()
{
    QTest::addColumn<QByteArray>("value");
    // The size the font takes; 0 when the value is not a number and is not applied.
    QTest::addColumn<int>("size");
    QTest::newRow("INT_MIN") << QByteArray("-2147483648") << INT_MAX;
    QTest::newRow("INT_MIN + 1") << QByteArray("-2147483647") << INT_MAX;
    QTest::newRow("INT_MAX") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("-1") << QByteArray("-1") << 1;
    QTest::newRow("0") << QByteArray("0") << 1;
    // A '$' prefix marks a hexadecimal number, read here as INT_MIN.
    QTest::newRow("hex INT_MIN") << QByteArray("-$80000000") << INT_MAX;
    // Values outside int are not applied, so the font keeps the size it would have had without
    // them.
    QTest::newRow("INT_MAX + 1") << QByteArray("2147483648") << 0;
    QTest::newRow("INT_MIN - 1") << QByteArray("-2147483649") << 0;
    QTest::newRow("far beyond") << QByteArray("99999999999999999999") << 0;
}

void ExtremeValuesTest::settingsFileSizes()
{
    QFETCH(QByteArray, value);
    QFETCH(int, size);
    TestEnvironment env;
    QFile file(settingsPath(env));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every key is written so that only FSize varies between rows.
    file.write("Color=0\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize=" + value + "\n");
    file.close();

    WindowFixture f;
    // The fallback size is derived from height 21 at the screen's resolution rather than fixed,
    // since the conversion depends on the screen.
    const int formSize = [] {
        TFont form;
        form.SetHeight(21);
        return form.Size();
    }();
    const int expected = size ? size : formSize;
    QCOMPARE(f.memo()->Font().Size(), expected);
    QVERIFY(f.memo()->FontHeight() >= 1);
    // Drawn in that font: a size the toolkit cannot render still shows nothing worse.
    f.memo()->SetText(QStringLiteral("ab\ncd"));
    f.showAndActivate();
    QCoreApplication::processEvents();
    // Exit closes the application, which writes the settings; Terminated confirms this happened
    // before the file is read.
    f.trigger("Exit1");
    QVERIFY(Application->Terminated());
    // The size written back is the one the font took, so -1 comes back as 1 and unreadable values
    // as the fallback size.
    QCOMPARE(lineOf(env.readFile(settingsPath(env)), "FSize"), "FSize=" + QByteArray::number(expected));
}

void ExtremeValuesTest::settingsFileColors_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("color");
    QTest::addColumn<QRgb>("shown");
    QTest::newRow("INT_MIN") << QByteArray("-2147483648") << INT_MIN << qRgb(0, 0, 0);
    QTest::newRow("INT_MAX") << QByteArray("2147483647") << INT_MAX << qRgb(255, 255, 255);
    // -111 is 0xFFFFFF91 in two's complement; its low 24 bits are 0xFFFF91, whose lowest byte is
    // red, giving (0x91, 0xFF, 0xFF).
    QTest::newRow("below the palette") << QByteArray("-111") << -111 << qRgb(0x91, 0xFF, 0xFF);
    // 16777216 is 0x1000000, whose low 24 bits are all zero, so it shows black.
    QTest::newRow("above plain colours") << QByteArray("16777216") << 16777216 << qRgb(0, 0, 0);
    QTest::newRow("hex INT_MIN") << QByteArray("-$80000000") << INT_MIN << qRgb(0, 0, 0);
}

// Both colours: the number is kept as it is and written back; what shows is its
// low 24 bits.
void ExtremeValuesTest::settingsFileColors()
{
    QFETCH(QByteArray, value);
    QFETCH(int, color);
    QFETCH(QRgb, shown);
    TestEnvironment env;
    QFile file(settingsPath(env));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The same value goes into both the background and the font colour.
    file.write("Color=" + value + "\nFCharSet=29\nFColor=" + value + "\nFName=jis-fixed\nFSize=12\n");
    file.close();

    WindowFixture f;
    QCOMPARE(f.memo()->Color(), color);
    QCOMPARE(f.memo()->FontColor(), color);
    QCOMPARE(ColorToQColor(color).rgb(), shown);
    f.showAndActivate();
    f.trigger("Exit1");
    QVERIFY(Application->Terminated());
    const QByteArray written = env.readFile(settingsPath(env));
    // Both numbers are written back unchanged, even those beyond 24 bits.
    QCOMPARE(lineOf(written, "Color"), "Color=" + QByteArray::number(color));
    QCOMPARE(lineOf(written, "FColor"), "FColor=" + QByteArray::number(color));
}

QTEST_MAIN(ExtremeValuesTest)
#include "test_extremevalues.moc"
