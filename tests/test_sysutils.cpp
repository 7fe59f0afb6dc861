/*
 * Checks three text helpers with Qt Test: StrToInt for the numbers the settings file holds,
 * ExtractFileName for the name part of a path, and AnsiPos for the place of a substring. Each
 * data-driven slot takes its rows from the matching _data slot, and no window is needed.
 */
#include "sysutils.h"

#include <QTest>

class TestSysUtils : public QObject {
    Q_OBJECT

private slots:
    void strToIntReadsNumbersAsTheSettingsFileWritesThem_data();
    void strToIntReadsNumbersAsTheSettingsFileWritesThem();
    void strToIntNamesTheTextItRejects();
    void extractFileNameTakesThePartAfterTheLastSlash_data();
    void extractFileNameTakesThePartAfterTheLastSlash();
    void ansiPosFindsTheFirstOccurrence();
};

void TestSysUtils::strToIntReadsNumbersAsTheSettingsFileWritesThem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("255") << true << 255;
    QTest::newRow("negative") << QByteArray("-11") << true << -11;
    QTest::newRow("plus") << QByteArray("+12") << true << 12;
    QTest::newRow("leading blanks") << QByteArray("  12") << true << 12;
    // $FF0000 is 255 * 65536 = 16711680; the 0x, 0X, x and X prefixes read hex the same way.
    QTest::newRow("dollar hex") << QByteArray("$FF0000") << true << 16711680;
    QTest::newRow("0x hex") << QByteArray("0xFF0000") << true << 16711680;
    QTest::newRow("0X hex") << QByteArray("0X0c") << true << 12;
    QTest::newRow("x hex") << QByteArray("x0C") << true << 12;
    QTest::newRow("X hex") << QByteArray("X0C") << true << 12;
    QTest::newRow("signed hex") << QByteArray("-$10") << true << -16;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // The literal 2147483648 does not fit an int, so the smallest value is written as a long long
    // and cast back.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483648LL);
    QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
    QTest::newRow("too small") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("hex too large") << QByteArray("$100000000") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("blanks only") << QByteArray("   ") << false << 0;
    // Blanks are taken only before the number; any text after the digits, even a blank, makes the
    // whole text invalid.
    QTest::newRow("trailing blank") << QByteArray("5 ") << false << 0;
    QTest::newRow("unit after digits") << QByteArray("12pt") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("prefix alone") << QByteArray("$") << false << 0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-5") << false << 0;
    QTest::newRow("hex digit in decimal") << QByteArray("1F") << false << 0;
}

void TestSysUtils::strToIntReadsNumbersAsTheSettingsFileWritesThem()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const AnsiString input = text.toStdString();
    if (valid) {
        QCOMPARE(StrToInt(input), value);
    } else {
        // Invalid text throws EConvertError; no row checks for a fallback value, so the 0 in those
        // rows goes unused.
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(input));
    }
}

void TestSysUtils::strToIntNamesTheTextItRejects()
{
    try {
        StrToInt("12pt");
        QFAIL("no error");
    } catch (const EConvertError &error) {
        // The message quotes the rejected text in single quotes.
        QCOMPARE(QByteArray::fromStdString(error.Message()), QByteArray("'12pt' is not a valid integer value"));
    }
}

void TestSysUtils::extractFileNameTakesThePartAfterTheLastSlash_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("path") << QByteArray("/home/u/notes/a.txt") << QByteArray("a.txt");
    QTest::newRow("untitled") << QByteArray("New4") << QByteArray("New4");
    // A path ending in a slash has an empty name part.
    QTest::newRow("trailing slash") << QByteArray("/tmp/") << QByteArray("");
}

void TestSysUtils::extractFileNameTakesThePartAfterTheLastSlash()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, name);
    QCOMPARE(QByteArray::fromStdString(ExtractFileName(path.toStdString())), name);
}

void TestSysUtils::ansiPosFindsTheFirstOccurrence()
{
    // The result is 1-based: "exec=" starts at the third character, after "# ", and later matches
    // are ignored.
    QCOMPARE(AnsiPos("exec=", "# exec=ls;exec=pwd"), 3);
    // A 0 result means no match; the search is case-sensitive, and an empty substring also gives
    // 0.
    QCOMPARE(AnsiPos("exec=", "EXEC=ls"), 0);
    QCOMPARE(AnsiPos("", "abc"), 0);
}

QTEST_GUILESS_MAIN(TestSysUtils)
#include "test_sysutils.moc"
