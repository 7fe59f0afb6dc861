#include "breakstandins.h"

#include <QTest>

// A page's text and the text it came from, without a page: each line break that
// Qt's document would take for its own stands in as a lone surrogate and comes
// back as itself; lone surrogates from outside become "?"; a document's kept
// bytes and the halves of a pair stay; a text with nothing to map is handed back
// as it is.
class TestBreakStandIns : public QObject {
    Q_OBJECT

private slots:
    void textComesInAndBack_data();
    void textComesInAndBack();
    void qtBlockSeparatorComesBackAsLineFeed();
};

Q_DECLARE_METATYPE(BreakStandIns::Source)

namespace {
QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (char16_t u : list)
        text += QChar(u);
    return text;
}

const QString kLong(40, u'x');
} // namespace

void TestBreakStandIns::textComesInAndBack_data()
{
    using Source = BreakStandIns::Source;
    QTest::addColumn<QString>("text");
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("back");

    const struct {
        const char *name;
        char16_t lineBreak;
        char16_t standIn;
    } breaks[] = {
        {"CR", u'\r', 0xDD00},
        {"paragraph separator", 0x2029, 0xDD01},
        {"frame mark FDD0", 0xFDD0, 0xDD02},
        {"frame mark FDD1", 0xFDD1, 0xDD03},
        {"line separator", 0x2028, 0xDD04},
    };
    for (const auto &b : breaks) {
        const QString text = units({u'a', b.lineBreak, u'b'});
        const QString held = units({u'a', b.standIn, u'b'});
        for (Source source : {Source::Document, Source::Outside})
            QTest::addRow("%s, %s", b.name, source == Source::Document ? "document" : "outside")
                << text << source << held << text;
    }

    const QString kept = units({u'a', 0xDC80, u'b', 0xDCFF});
    QTest::newRow("kept bytes of a document stay") << kept << Source::Document << kept << kept;
    QTest::newRow("lone low surrogate from outside") << kept << Source::Outside << QStringLiteral("a?b?")
                                                     << QStringLiteral("a?b?");
    QTest::newRow("lone high surrogate, document") << units({0xD800, u'x'}) << Source::Document
                                                   << QStringLiteral("?x") << QStringLiteral("?x");
    QTest::newRow("high surrogate at the end, outside") << units({u'x', 0xDBFF}) << Source::Outside
                                                        << QStringLiteral("x?") << QStringLiteral("x?");
    // No text brings a stand-in in: it would come back as a line break.
    QTest::newRow("stand-in from outside") << units({0xDD00, 0xDD04}) << Source::Outside
                                           << QStringLiteral("??") << QStringLiteral("??");
    QTest::newRow("stand-in in a document's text") << units({0xDD01}) << Source::Document
                                                   << QStringLiteral("?") << QStringLiteral("?");

    // U+10100 ends in the code unit of CR's stand-in, U+10400 in a kept byte's.
    const QString pairs = units({0xD800, 0xDD00, u'\r', 0xD801, 0xDC00});
    const QString pairsHeld = units({0xD800, 0xDD00, 0xDD00, 0xD801, 0xDC00});
    QTest::newRow("halves of pairs stay, document") << pairs << Source::Document << pairsHeld << pairs;
    QTest::newRow("halves of pairs stay, outside") << pairs << Source::Outside << pairsHeld << pairs;

    const QString farBreak = kLong + u'\r' + kLong + u'\r';
    const QString farHeld = kLong + QChar(0xDD00) + kLong + QChar(0xDD00);
    QTest::newRow("breaks past the first block and in the tail") << farBreak << Source::Outside << farHeld
                                                                << farBreak;

    for (const QString &plain : {QString(), QStringLiteral("plain\nlines\n"), kLong + kLong + u'\t',
                                 kLong + units({0xD83D, 0xDE00}) + kLong})
        for (Source source : {Source::Document, Source::Outside})
            QTest::addRow("nothing to map, %lld units, %s", qlonglong(plain.size()),
                          source == Source::Document ? "document" : "outside")
                << plain << source << plain << plain;
}

void TestBreakStandIns::textComesInAndBack()
{
    QFETCH(QString, text);
    QFETCH(BreakStandIns::Source, source);
    QFETCH(QString, held);
    QFETCH(QString, back);

    const QString in = BreakStandIns::toDocument(text, source);
    QCOMPARE(in, held);
    // Most texts hold nothing to map: they are handed on without a copy.
    if (held == text)
        QCOMPARE(in.constData(), text.constData());

    const QString out = BreakStandIns::fromDocument(in);
    QCOMPARE(out, back);
    if (back == held)
        QCOMPARE(out.constData(), in.constData());
}

void TestBreakStandIns::qtBlockSeparatorComesBackAsLineFeed()
{
    // The raw text of Qt's document parts its lines with U+2029.
    const QString raw = units({u'a', 0x2029, 0xDD01, 0x2029});
    QCOMPARE(BreakStandIns::fromDocument(raw), units({u'a', u'\n', 0x2029, u'\n'}));
}

QTEST_APPLESS_MAIN(TestBreakStandIns)
#include "test_breakstandins.moc"
