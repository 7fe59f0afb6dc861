/*
 * Checks the settings store in TStringList: reading by name with IndexOfName and GetValue, writing
 * by name with SetValue, and ordering with CompareNames and NameCollationKey under the C.UTF-8,
 * EUC-JP and Turkish locales. Each data row can switch the process locale through useLocale, and
 * cleanup puts C.UTF-8 back after every row so a Turkish row cannot leak into the next. storeOf
 * and linesOf convert between QByteArrayList and the store, so rows can be written as byte
 * literals, EUC-JP bytes included.
 */
#include "testsupport.h"

#include "convert.h"
#include "stringlist.h"

#include <QTest>

#include <clocale>

// The settings store: values read and written by name, names matched as the
// locale upper-cases and collates them.
class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void readByName_data();
    void readByName();
    void writeByName_data();
    void writeByName();
    void windowStartsWithAnEmptyStoreWithoutSettingsFile();
    void lookupsFollowEveryChangeOfTheLines();
    void lookupsFollowTheLocale();
    void compareNamesOrdersAsTheLocaleCollates_data();
    void compareNamesOrdersAsTheLocaleCollates();
};

namespace {
using Lines = QByteArrayList;

// False when the system lacks the locale.
bool useLocale(const QByteArray &name)
{
    // If setlocale refuses the name, nothing else changes. Only after it succeeds are LC_ALL set
    // in the environment and InitLocale called.
    if (!std::setlocale(LC_ALL, name.constData()))
        return false;
    qputenv("LC_ALL", name);
    InitLocale();
    return true;
}

// Adds the lines in order, byte for byte, so the expected indexes match the row's positions.
TStringList storeOf(const Lines &lines)
{
    TStringList store;
    for (const QByteArray &line : lines)
        store.Add(line.toStdString());
    return store;
}

// Reads the store back so the tests can check that lookups leave the lines unchanged.
Lines linesOf(const TStringList &store)
{
    Lines lines;
    for (const AnsiString &line : store.Lines())
        lines.append(QByteArray::fromStdString(line));
    return lines;
}

AnsiString ansi(const QByteArray &bytes)
{
    return bytes.toStdString();
}

QByteArray bytes(const AnsiString &text)
{
    return QByteArray::fromStdString(text);
}

// EUC-JP bytes: full-width a b c and A B C, Greek small and capital alpha, hiragana and katakana a.
const QByteArray eucFullWidthSmall = "\xa3\xe1\xa3\xe2\xa3\xe3";
const QByteArray eucFullWidthCapital = "\xa3\xc1\xa3\xc2\xa3\xc3";
const QByteArray eucAlpha = "\xa6\xc1";
const QByteArray eucCapitalAlpha = "\xa6\xa1";
const QByteArray eucHiraganaA = "\xa4\xa2";
const QByteArray eucKatakanaA = "\xa5\xa2";
} // namespace

void TestSettingsStore::cleanup()
{
    // Runs after every row, so the next row starts from C.UTF-8 whatever locale the last one
    // chose.
    useLocale("C.UTF-8");
}

void TestSettingsStore::readByName_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("name");
    // The index is the expected IndexOfName result, with -1 for not found; value is the expected
    // GetValue result.
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("value");
    const QByteArray utf8 = "C.UTF-8";
    QTest::newRow("missing name") << utf8 << Lines{"Color=255"} << QByteArray("FSize") << -1 << QByteArray();
    QTest::newRow("empty store") << utf8 << Lines{} << QByteArray("Color") << -1 << QByteArray();
    // The line is found at index 0, yet GetValue returns empty, so GetValue alone cannot tell an
    // empty value from a missing name.
    QTest::newRow("empty value reads as missing")
        << utf8 << Lines{"FName="} << QByteArray("FName") << 0 << QByteArray();
    QTest::newRow("case of the store ignored")
        << utf8 << Lines{"color=255"} << QByteArray("Color") << 0 << QByteArray("255");
    QTest::newRow("case of the reader ignored")
        << utf8 << Lines{"KeyAltA=x"} << QByteArray("KEYALTA") << 0 << QByteArray("x");
    QTest::newRow("small k of the dialog")
        << utf8 << Lines{"KeyShiftAltQ=q"} << QByteArray("keyShiftAltQ") << 0 << QByteArray("q");
    // When two lines carry the same name, the first one wins.
    QTest::newRow("first of two lines with one name")
        << utf8 << Lines{"Color=255", "color=0"} << QByteArray("COLOR") << 0 << QByteArray("255");
    QTest::newRow("value holds equals signs")
        << utf8 << Lines{"KeyAlt1=a=b"} << QByteArray("KeyAlt1") << 0 << QByteArray("a=b");
    QTest::newRow("value never trimmed")
        << utf8 << Lines{"KeyAlt1= a \\n "} << QByteArray("KeyAlt1") << 0 << QByteArray(" a \\n ");
    // A line without '=' has no name, so "Color" at index 0 is skipped and the match is at index
    // 2.
    QTest::newRow("line without equals sign never found")
        << utf8 << Lines{"Color", "x", "Color=3"} << QByteArray("Color") << 2 << QByteArray("3");
    // The empty name matches "=x" at index 1 but not the empty line at index 0.
    QTest::newRow("empty line never found; empty name found")
        << utf8 << Lines{"", "=x"} << QByteArray() << 1 << QByteArray("x");
    // The name ends at the first '=', so "a=b" can never be a name.
    QTest::newRow("name ends at the first equals sign")
        << utf8 << Lines{"a=b=c"} << QByteArray("a=b") << -1 << QByteArray();
    QTest::newRow("blank before the equals sign is part of the name")
        << utf8 << Lines{"Color =1"} << QByteArray("Color") << -1 << QByteArray();
    // The whole name must match, so "KeyAlt1" matches neither "KeyAlt" nor "KeyAlt10".
    QTest::newRow("prefix is not the name")
        << utf8 << Lines{"KeyAlt=1", "KeyAlt10=2"} << QByteArray("KeyAlt1") << -1 << QByteArray();
    QTest::newRow("UTF-8 accented letters")
        << utf8 << Lines{"x=0", "clé=1"} << QByteArray("CLÉ") << 1 << QByteArray("1");
    QTest::newRow("UTF-8 Greek") << utf8 << Lines{"αβγ=1"} << QByteArray("ΑΒΓ") << 0 << QByteArray("1");
    // Upper-casing keeps the accent, so "clé" and "cle" stay different names.
    QTest::newRow("UTF-8 accent is not the plain letter")
        << utf8 << Lines{"cle=1"} << QByteArray("clé") << -1 << QByteArray();
    QTest::newRow("UTF-8 kana differ") << utf8 << Lines{"あ=1"} << QByteArray("ア") << -1 << QByteArray();
    const QByteArray euc = "ja_JP.eucjp";
    QTest::newRow("EUC-JP full-width letters")
        << euc << Lines{"Key=0", eucFullWidthSmall + "=1"} << eucFullWidthCapital << 1 << QByteArray("1");
    QTest::newRow("EUC-JP Greek") << euc << Lines{eucCapitalAlpha + "=2"} << eucAlpha << 0 << QByteArray("2");
    QTest::newRow("EUC-JP kana differ") << euc << Lines{eucHiraganaA + "=1"} << eucKatakanaA << -1 << QByteArray();
    QTest::newRow("EUC-JP ASCII names")
        << euc << Lines{"keyalt1=x"} << QByteArray("KeyAlt1") << 0 << QByteArray("x");
    // Turkish upper-cases i to a dotted capital I, so I and i are no longer one letter.
    const QByteArray turkish = "tr_TR.UTF-8";
    // The reader's "keyshiftalt1" upper-cases to "KEYSHİFTALT1", which is exactly the stored name.
    QTest::newRow("Turkish i upper-cases to dotted capital")
        << turkish << Lines{"KEYSHİFTALT1=x"} << QByteArray("keyshiftalt1") << 0 << QByteArray("x");
    QTest::newRow("Turkish i is not I")
        << turkish << Lines{"KEYSHIFTALT1=x"} << QByteArray("keyshiftalt1") << -1 << QByteArray();
    // The dotless ı upper-cases to plain I, so this spelling matches "KEYSHIFTALT1".
    QTest::newRow("Turkish dotless i is I")
        << turkish << Lines{"KEYSHIFTALT1=x"} << QByteArray("keyshıftalt1") << 0 << QByteArray("x");
    QTest::newRow("Turkish same spelling") << turkish << Lines{"KeyShiftAlt1=x"} << QByteArray("KeyShiftAlt1") << 0
                                           << QByteArray("x");
    // Only i changes under Turkish upper-casing, so a small k still matches K.
    QTest::newRow("Turkish small k of the dialog")
        << turkish << Lines{"KeyShiftAltA=x"} << QByteArray("keyShiftAltA") << 0 << QByteArray("x");
}

void TestSettingsStore::readByName()
{
    QFETCH(QByteArray, locale);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, name);
    QFETCH(int, index);
    QFETCH(QByteArray, value);
    if (!useLocale(locale))
        QSKIP("locale not installed");
    const TStringList store = storeOf(lines);
    QCOMPARE(store.IndexOfName(ansi(name)), index);
    QCOMPARE(bytes(store.GetValue(ansi(name))), value);
    // A second lookup answers from what the first one kept.
    QCOMPARE(store.IndexOfName(ansi(name)), index);
    // The lookups must not change, reorder or add lines.
    QCOMPARE(linesOf(store), lines);
}

void TestSettingsStore::writeByName_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("name");
    // SetValue replaces the first match, spelling the name as the writer gives it; it appends when
    // the name is missing, and with an empty value it removes the first match.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<Lines>("after");
    const QByteArray utf8 = "C.UTF-8";
    QTest::newRow("replaced in place, spelled as the writer spells it")
        << utf8 << Lines{"a=1", "color=255", "b=2"} << QByteArray("Color") << QByteArray("0")
        << Lines{"a=1", "Color=0", "b=2"};
    QTest::newRow("appended when missing")
        << utf8 << Lines{"a=1"} << QByteArray("Color") << QByteArray("0") << Lines{"a=1", "Color=0"};
    QTest::newRow("into an empty store") << utf8 << Lines{} << QByteArray("KeyAlt1") << QByteArray("x")
                                         << Lines{"KeyAlt1=x"};
    QTest::newRow("only the first of two lines replaced")
        << utf8 << Lines{"Color=255", "Color=0"} << QByteArray("COLOR") << QByteArray("7")
        << Lines{"COLOR=7", "Color=0"};
    QTest::newRow("empty value removes the first match")
        << utf8 << Lines{"x", "Color=1", "color=2"} << QByteArray("COLOR") << QByteArray() << Lines{"x", "color=2"};
    QTest::newRow("empty value removes a line with an empty value")
        << utf8 << Lines{"FName=", "FName=x"} << QByteArray("FName") << QByteArray() << Lines{"FName=x"};
    QTest::newRow("empty value for a missing name changes nothing")
        << utf8 << Lines{"x", "a=1"} << QByteArray("Color") << QByteArray() << Lines{"x", "a=1"};
    // "Color" without '=' is not a match, so the new line is appended after the empty line.
    QTest::newRow("line without equals sign is not replaced")
        << utf8 << Lines{"Color", ""} << QByteArray("Color") << QByteArray("1") << Lines{"Color", "", "Color=1"};
    QTest::newRow("line without equals sign is not removed")
        << utf8 << Lines{"Color", "", "a=1"} << QByteArray("Color") << QByteArray() << Lines{"Color", "", "a=1"};
    QTest::newRow("value with equals sign and blanks")
        << utf8 << Lines{"KeyAlt1=old"} << QByteArray("keyalt1") << QByteArray(" a=b ") << Lines{"keyalt1= a=b "};
    QTest::newRow("UTF-8 name replaced") << utf8 << Lines{"clé=1"} << QByteArray("CLÉ") << QByteArray("2")
                                         << Lines{"CLÉ=2"};
    QTest::newRow("EUC-JP name replaced")
        << QByteArray("ja_JP.eucjp") << Lines{eucFullWidthSmall + "=1"} << eucFullWidthCapital << QByteArray("2")
        << Lines{eucFullWidthCapital + "=2"};
    // Under Turkish rules "keyshiftalt1" does not match the stored name, so a second line is
    // appended.
    QTest::newRow("Turkish: I is not i, so appended")
        << QByteArray("tr_TR.UTF-8") << Lines{"KEYSHIFTALT1=x"} << QByteArray("keyshiftalt1") << QByteArray("y")
        << Lines{"KEYSHIFTALT1=x", "keyshiftalt1=y"};
}

void TestSettingsStore::writeByName()
{
    QFETCH(QByteArray, locale);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(Lines, after);
    if (!useLocale(locale))
        QSKIP("locale not installed");
    TStringList store = storeOf(lines);
    store.SetValue(ansi(name), ansi(value));
    QCOMPARE(linesOf(store), after);
}

void TestSettingsStore::windowStartsWithAnEmptyStoreWithoutSettingsFile()
{
    // With no settings file, the window's store starts with no lines. A value written as "KeyAlt1"
    // is then read back as "keyalt1".
    TestEnvironment env;
    WindowFixture f;
    QCOMPARE(f.window()->Settings().Count(), 0);
    f.window()->Settings().SetValue("KeyAlt1", "x");
    QCOMPARE(bytes(f.window()->Settings().GetValue("keyalt1")), QByteArray("x"));
}

void TestSettingsStore::lookupsFollowEveryChangeOfTheLines()
{
    TStringList store = storeOf({"a=1", "KeyAlt1=x", "b=2"});
    QCOMPARE(bytes(store.GetValue("keyalt1")), QByteArray("x"));
    // Each change of the lines must be seen by the next lookup. After Insert, "keyalt2=first" is
    // found first at index 0. After two Deletes, "b=2" sits at index 1. Put(1, "B") removes its
    // '=', so b is no longer found.
    store.Put(1, "KeyAlt2=y");
    QCOMPARE(bytes(store.GetValue("keyalt1")), QByteArray());
    QCOMPARE(bytes(store.GetValue("KEYALT2")), QByteArray("y"));
    store.Insert(0, "keyalt2=first");
    QCOMPARE(store.IndexOfName("KeyAlt2"), 0);
    QCOMPARE(bytes(store.GetValue("B")), QByteArray("2"));
    store.Delete(0);
    store.Delete(0);
    QCOMPARE(bytes(store.GetValue("KeyAlt2")), QByteArray("y"));
    QCOMPARE(store.IndexOfName("b"), 1);
    store.Put(1, "B");
    QCOMPARE(store.IndexOfName("b"), -1);
    store.Clear();
    QCOMPARE(bytes(store.GetValue("KeyAlt2")), QByteArray());
    store.Add("KEYALT2=z");
    QCOMPARE(bytes(store.GetValue("KeyAlt2")), QByteArray("z"));
}

void TestSettingsStore::lookupsFollowTheLocale()
{
    // This only probes whether the locale is installed; InitLocale is not called, so the store is
    // built before any Turkish rules are in force.
    if (!std::setlocale(LC_ALL, "tr_TR.UTF-8"))
        QSKIP("Turkish locale not installed");
    const TStringList store = storeOf({"KEYSHIFTALT1=x"});
    useLocale("C.UTF-8");
    // The result follows the locale in force at each lookup, not the one at the time the lines
    // were added.
    QCOMPARE(bytes(store.GetValue("keyshiftalt1")), QByteArray("x"));
    useLocale("tr_TR.UTF-8");
    QCOMPARE(bytes(store.GetValue("keyshiftalt1")), QByteArray());
    useLocale("C.UTF-8");
    QCOMPARE(bytes(store.GetValue("keyshiftalt1")), QByteArray("x"));
}

void TestSettingsStore::compareNamesOrdersAsTheLocaleCollates_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    // sign is the expected sign of CompareNames(a, b).
    QTest::addColumn<int>("sign");
    QTest::newRow("case ignored") << QByteArray("C.UTF-8") << QByteArray("keyAltA") << QByteArray("KEYALTA") << 0;
    // Once upper-cased, "A_" is compared with "AB", and '_' orders after 'B' in the C locale.
    QTest::newRow("upper-cased before ordering: _ after capitals")
        << QByteArray("C.UTF-8") << QByteArray("a_") << QByteArray("ab") << 1;
    QTest::newRow("digits before letters") << QByteArray("C.UTF-8") << QByteArray("Key1") << QByteArray("keyA") << -1;
    // Under Turkish rules i orders after I.
    QTest::newRow("Turkish i after I") << QByteArray("tr_TR.UTF-8") << QByteArray("i") << QByteArray("I") << 1;
    QTest::newRow("EUC-JP full-width case ignored")
        << QByteArray("ja_JP.eucjp") << eucFullWidthSmall << eucFullWidthCapital << 0;
}

void TestSettingsStore::compareNamesOrdersAsTheLocaleCollates()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, sign);
    if (!useLocale(locale))
        QSKIP("locale not installed");
    const int result = CompareNames(ansi(a), ansi(b));
    // Each result is reduced to -1, 0 or 1, because CompareNames may return any magnitude.
    QCOMPARE((result > 0) - (result < 0), sign);
    const int reverse = CompareNames(ansi(b), ansi(a));
    QCOMPARE((reverse > 0) - (reverse < 0), -sign);
    // Comparing the two collation keys must give the same sign as CompareNames. The sort in the
    // settings-file tests depends on this agreement.
    const int byKey = NameCollationKey(ansi(a)).compare(NameCollationKey(ansi(b)));
    QCOMPARE((byKey > 0) - (byKey < 0), sign);
}

QTEST_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
