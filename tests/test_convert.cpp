/*
 * Checks the byte and wide-text conversions under three locales: UTF-8, EUC-JP and C. Each test
 * sets LC_ALL from its row, reloads the locale with InitLocale, and skips when no codeset results.
 * Cleanup puts C.UTF-8 back after every test function, so no row's locale carries over into the
 * next. In every row, decoding turns each byte it cannot use into one "?". Encoding turns each
 * character the codeset lacks, and each surrogate half, into one "?".
 */
#include "convert.h"

#include <QTest>

#include <clocale>
#include <cstdlib>

// The conversions in the three locales the editor is tested in.
class TestConvert : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void bytesBecomeWideText_data();
    void bytesBecomeWideText();
    void wideTextBecomesBytes_data();
    void wideTextBecomesBytes();
    // Runs on the same rows as wideTextBecomesBytes, so both forms of the encoder are held to the
    // same bytes.
    void wideTextBecomesByteArray_data() { wideTextBecomesBytes_data(); }
    void wideTextBecomesByteArray();

private:
    static void useLocale(const char *name);
};

// Skips when InitLocale yields no codeset, which is taken to mean that the system lacks the
// locale.
void TestConvert::useLocale(const char *name)
{
    qputenv("LC_ALL", name);
    InitLocale();
    if (LocaleCodeset().empty())
        QSKIP("locale missing");
}

// Runs after each test function, so every test leaves the C.UTF-8 locale behind, whatever locale
// its row set.
void TestConvert::cleanup()
{
    qputenv("LC_ALL", "C.UTF-8");
    InitLocale();
}

void TestConvert::bytesBecomeWideText_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("wide");
    const QString ja = QString::fromUtf8("日本語");
    QTest::newRow("utf8 ascii") << QByteArray("C.UTF-8") << QByteArray("plain") << QStringLiteral("plain");
    QTest::newRow("utf8 japanese") << QByteArray("ja_JP.UTF-8") << ja.toUtf8() << ja;
    QTest::newRow("utf8 bad byte") << QByteArray("C.UTF-8") << QByteArray("a\xff" "b") << QStringLiteral("a?b");
    QTest::newRow("utf8 cut sequence") << QByteArray("C.UTF-8") << QByteArray("a\xe6\x97") << QStringLiteral("a??");
    QTest::newRow("utf8 overlong") << QByteArray("C.UTF-8") << QByteArray("\xc0\xaf") << QStringLiteral("??");
    QTest::newRow("utf8 surrogate") << QByteArray("C.UTF-8") << QByteArray("\xed\xa0\x80") << QStringLiteral("???");
    // A byte-order mark is decoded as U+FEFF rather than dropped, even when a bad byte comes
    // before it.
    QTest::newRow("utf8 byte-order mark kept") << QByteArray("C.UTF-8") << QByteArray("\xef\xbb\xbf" "a") << QString(QChar(0xFEFF)) + QStringLiteral("a");
    QTest::newRow("utf8 byte-order mark after a bad byte") << QByteArray("C.UTF-8") << QByteArray("\xff\xef\xbb\xbf") << QStringLiteral("?") + QChar(0xFEFF);
    // The byte array is built with an explicit length of 3, so the NUL stays in the input; the
    // test passes the size along, so the NUL is decoded rather than ending the text.
    QTest::newRow("utf8 nul kept") << QByteArray("C.UTF-8") << QByteArray("a\0b", 3) << QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b");
    QTest::newRow("eucjp japanese") << QByteArray("ja_JP.EUC-JP") << QByteArray("\xc6\xfc\xcb\xdc") << QString::fromUtf8("日本");
    QTest::newRow("eucjp bad byte") << QByteArray("ja_JP.EUC-JP") << QByteArray("a\xff" "b") << QStringLiteral("a?b");
    // A lead byte with nothing after it decodes to one "?".
    QTest::newRow("eucjp cut at end") << QByteArray("ja_JP.EUC-JP") << QByteArray("a\xc6") << QStringLiteral("a?");
    QTest::newRow("posix high byte") << QByteArray("C") << QByteArray("a\xe9" "b") << QStringLiteral("a?b");
    QTest::newRow("posix ascii") << QByteArray("C") << QByteArray("plain text, more than eight") << QStringLiteral("plain text, more than eight");
    // Long ASCII runs around the bad bytes, and characters of every length after them.
    QTest::newRow("utf8 bad bytes within long text")
        << QByteArray("C.UTF-8") << QByteArray("abcdefghij\xffklmnopqrstu\x80\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80vwxyz")
        << QString::fromUtf8("abcdefghij?klmnopqrstu?é日\xf0\x9f\x98\x80vwxyz");
}

void TestConvert::bytesBecomeWideText()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, wide);
    useLocale(locale.constData());
    QCOMPARE(AnsiToWide(bytes.constData(), size_t(bytes.size())), wide);
}

void TestConvert::wideTextBecomesBytes_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QByteArray>("bytes");
    const QString ja = QString::fromUtf8("日本");
    QTest::newRow("utf8 japanese") << QByteArray("C.UTF-8") << ja << ja.toUtf8();
    QTest::newRow("utf8 astral") << QByteArray("C.UTF-8") << QString::fromUtf8("\xf0\x9f\x98\x80") << QByteArray("\xf0\x9f\x98\x80");
    // A high surrogate without its pair cannot be encoded, so it gives "?" and the following "x"
    // still comes through.
    QTest::newRow("utf8 lone surrogate") << QByteArray("C.UTF-8") << QString(QChar(0xD800)) + QStringLiteral("x") << QByteArray("?x");
    QTest::newRow("eucjp japanese") << QByteArray("ja_JP.EUC-JP") << ja << QByteArray("\xc6\xfc\xcb\xdc");
    QTest::newRow("eucjp not representable") << QByteArray("ja_JP.EUC-JP") << QString::fromUtf8("a€b") << QByteArray("a?b");
    // A surrogate pair counts as one character, so a pair the codeset lacks gives a single "?"
    // rather than two.
    QTest::newRow("eucjp astral is one character") << QByteArray("ja_JP.EUC-JP") << QString::fromUtf8("\xf0\x9f\x98\x80") << QByteArray("?");
    QTest::newRow("posix japanese") << QByteArray("C") << ja << QByteArray("??");
    QTest::newRow("posix astral is one character") << QByteArray("C") << QString::fromUtf8("\xf0\x9f\x98\x80") << QByteArray("?");
    // Only a document's text writes such a half as the byte it stands for.
    const QString lowHalf = QString(QChar(0xDCE9)) + QStringLiteral("x");
    QTest::newRow("utf8 lone low surrogate") << QByteArray("C.UTF-8") << lowHalf << QByteArray("?x");
    QTest::newRow("eucjp lone low surrogate") << QByteArray("ja_JP.EUC-JP") << lowHalf << QByteArray("?x");
    QTest::newRow("posix lone low surrogate") << QByteArray("C") << lowHalf << QByteArray("?x");
}

void TestConvert::wideTextBecomesBytes()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, wide);
    QFETCH(QByteArray, bytes);
    useLocale(locale.constData());
    const AnsiString out = WideToAnsi(wide);
    // The array is built from the string's data and size, so NUL bytes in the result would be
    // compared too.
    QCOMPARE(QByteArray(out.data(), qsizetype(out.size())), bytes);
}

// The byte array for writing holds the same bytes as the 8-bit string.
void TestConvert::wideTextBecomesByteArray()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, wide);
    QFETCH(QByteArray, bytes);
    useLocale(locale.constData());
    // WideToAnsiBytes must give exactly the bytes that WideToAnsi gives for the same row.
    QCOMPARE(WideToAnsiBytes(wide), bytes);
}

QTEST_GUILESS_MAIN(TestConvert)
#include "test_convert.moc"
