// The view commands: word wrap, the font and the two colours of the text area,
// shared by every document and leaving the documents themselves alone.

#include "testsupport.h"

#include "convert.h"
#include "memo.h"

#include <QColorDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {
// What the commands must leave alone, taken before and compared after.
struct Untouched {
    // Records the text and the modified marker, and sets the column indicator, before any command
    // runs. It holds a reference to the fixture, so the fixture must outlive it.
    explicit Untouched(const WindowFixture &fixture) : m_fixture(fixture)
    {
        // A text the indicator's refresh would overwrite.
        fixture.action("menuCol")->setText(QStringLiteral("7:7"));
        m_text = fixture.memo()->Text();
        m_marker = fixture.caption("menuModify");
    }

    // A view command must leave unchanged the text, the marker, the column indicator and the
    // modified flag of every open document, and must not create the settings file in home; only
    // Exit writes that file in these tests.
    void verify(const TestEnvironment &env) const
    {
        QCOMPARE(m_fixture.memo()->Text(), m_text);
        QCOMPARE(m_fixture.caption("menuModify"), m_marker);
        QCOMPARE(m_fixture.caption("menuCol"), QStringLiteral("7:7"));
        for (int i = 0; i < m_fixture.window()->DocumentCount(); ++i)
            QVERIFY(!m_fixture.window()->DocumentModified(i));
        QVERIFY(!QFile::exists(env.home() + QStringLiteral("/.talvenor")));
    }

private:
    const WindowFixture &m_fixture;
    QString m_text;
    QString m_marker;
};

// Two documents, so that a change can be seen to reach the one not shown.
std::vector<AnsiString> twoDocuments(const TestEnvironment &env)
{
    return {WideToAnsi(env.writeFile(QStringLiteral("one.txt"), "first\nline two\n")),
            WideToAnsi(env.writeFile(QStringLiteral("two.txt"), "second\n"))};
}

// The value of a line of the settings file, or nothing when it has none.
QByteArray settingsValue(const TestEnvironment &env, const QByteArray &name)
{
    // Takes the first line that starts with the name plus "=". The "=" keeps "Color" from matching
    // "FColor=...". For example, name "FSize" and line "FSize=17" give "17"; a name the file
    // lacks, or a file with no lines, gives an empty array.
    const QByteArrayList lines = env.readFile(env.home() + QStringLiteral("/.talvenor")).split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith(name + '='))
            return line.mid(name.size() + 1);
    return QByteArray();
}

// Counts the display lines of the first paragraph only. Without wrap a 600-character line is one
// display line; with wrap it is several.
int displayLines(const QPlainTextEdit *editor)
{
    return editor->document()->firstBlock().layout()->lineCount();
}

// One use of a colour dialog: the action that opens it, the colour it must open with, the colour
// set in it, and whether it ends with OK or Cancel.
struct ColorStep {
    const char *action;
    TColor preset;
    TColor chosen;
    bool accept;
};
using ColorSteps = QList<ColorStep>;

constexpr TColor kRed = 255;
constexpr TColor kBlue = 16711680;
constexpr TColor kGreenish = 0x336699;
} // namespace

// Registers ColorStep with Qt's meta-type system, which a test-data column holding a QList of
// ColorStep needs.
Q_DECLARE_METATYPE(ColorStep)

class TestView : public QObject {
    Q_OBJECT

private slots:
    void wrapTogglesMarkAndTextArea_data();
    void wrapTogglesMarkAndTextArea();
    void wrapBreaksLongLinesAnywhere();
    void fontDialogCancelledChangesNothing();
    void fontChosenReachesEveryDocument();
    void fontDialogShowsTheFaceTheTextAreaShows_data();
    void fontDialogShowsTheFaceTheTextAreaShows();
    void colourDialogs_data();
    void colourDialogs();
    void fontAndColoursComeBackAfterRestart();
};

// Wrap starts unchecked, so an odd number of clicks leaves it on and an even number leaves it off.
void TestView::wrapTogglesMarkAndTextArea_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("once") << 1 << true;
    QTest::newRow("twice") << 2 << false;
    QTest::newRow("three times") << 3 << true;
}

void TestView::wrapTogglesMarkAndTextArea()
{
    QFETCH(int, clicks);
    QFETCH(bool, wrapped);
    TestEnvironment env;
    WindowFixture fixture(twoDocuments(env));
    QVERIFY(!fixture.action("Wrap1")->isChecked());
    // Taken after the fixture is built and before any click, so only the clicks can change what it
    // compares.
    const Untouched untouched(fixture);

    for (int i = 0; i < clicks; ++i)
        fixture.trigger("Wrap1");

    QCOMPARE(fixture.action("Wrap1")->isChecked(), wrapped);
    QCOMPARE(fixture.memo()->WordWrap(), wrapped);
    // Wrap on means WidgetWidth and off means NoWrap. The check after "Next1" shows that the mode
    // applies to the other document too.
    const auto mode = wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    QCOMPARE(fixture.memo()->Editor()->lineWrapMode(), mode);
    untouched.verify(env);
    fixture.trigger("Next1");
    QCOMPARE(fixture.memo()->Editor()->lineWrapMode(), mode);
}

void TestView::wrapBreaksLongLinesAnywhere()
{
    TestEnvironment env;
    WindowFixture fixture;
    // No blank to break at: only a break anywhere can wrap it.
    const QString longLine(600, QLatin1Char('x'));
    fixture.memo()->SetText(longLine + QStringLiteral("\nshort"));
    fixture.showAndActivate();
    QPlainTextEdit *editor = fixture.memo()->Editor();
    // QTRY_ polls while the shown window lays out its text; before wrapping, the long line is one
    // display line.
    QTRY_COMPARE(displayLines(editor), 1);

    fixture.trigger("Wrap1");
    QTRY_VERIFY(displayLines(editor) > 1);
    QCOMPARE(fixture.memo()->LineCount(), 2);
    QCOMPARE(fixture.memo()->Line(0), longLine);

    fixture.trigger("Wrap1");
    QTRY_COMPARE(displayLines(editor), 1);
}

// The dialog's font is changed to 30-point bold serif and then cancelled, so the stored TFont, the
// editor's QFont and everything in Untouched must be as they were before the trigger.
void TestView::fontDialogCancelledChangesNothing()
{
    TestEnvironment env;
    WindowFixture fixture;
    const Untouched untouched(fixture);
    const QFont before = fixture.memo()->Editor()->font();
    const TFont font = fixture.memo()->Font();

    ModalAnswer answer([](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(dialog);
        dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 30, QFont::Bold));
        dialog->reject();
    });
    fixture.trigger("Font1");

    QVERIFY(answer.answered());
    QCOMPARE(fixture.memo()->Font().Name, font.Name);
    QCOMPARE(fixture.memo()->Font().Size(), font.Size());
    QCOMPARE(fixture.memo()->Font().Bold, font.Bold);
    QCOMPARE(fixture.memo()->Editor()->font(), before);
    untouched.verify(env);
}

// The font colour is set first, so the test can check that picking a font keeps it and leaves the
// charset at its default. The test is skipped without the family, because the editor could not
// show it.
void TestView::fontChosenReachesEveryDocument()
{
    TestEnvironment env;
    WindowFixture fixture(twoDocuments(env));
    fixture.memo()->SetFontColor(kGreenish);
    const Untouched untouched(fixture);
    const QString family = QStringLiteral("DejaVu Serif");
    if (!QFontDatabase::families().contains(family))
        QSKIP("the DejaVu fonts are not installed");

    ModalAnswer choose([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("FontDialog1"));
        dialog->setCurrentFont(QFont(family, 17, QFont::Bold));
        dialog->accept();
    });
    fixture.trigger("Font1");
    QVERIFY(choose.answered());

    const TFont &font = fixture.memo()->Font();
    QCOMPARE(font.Name, family);
    QCOMPARE(font.Size(), 17);
    // Bold may show up as the flag or as a weight of at least Bold; either one passes.
    QVERIFY(font.Bold || font.Weight >= QFont::Bold);
    QCOMPARE(font.Color, kGreenish);
    QCOMPARE(font.CharSet, fcsDefaultCharSet);
    untouched.verify(env);
    // Both documents must show the chosen family, size, boldness and text colour; "Next1" moves to
    // the other one.
    for (int page = 0; page < 2; ++page) {
        const QFont shown = fixture.memo()->Editor()->font();
        QCOMPARE(shown.family(), family);
        QCOMPARE(shown.pointSize(), 17);
        QCOMPARE(shown.bold(), true);
        QCOMPARE(fixture.memo()->Editor()->palette().color(QPalette::Text), ColorToQColor(kGreenish));
        fixture.trigger("Next1");
    }

    // The next use is preset with the font the text area took.
    QFont preset;
    // Opened a second time, the dialog starts on the 17-point family just chosen; cancelling it
    // changes nothing.
    ModalAnswer again([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(dialog);
        preset = dialog->currentFont();
        dialog->reject();
    });
    fixture.trigger("Font1");
    QVERIFY(again.answered());
    QCOMPARE(preset.family(), family);
    QCOMPARE(preset.pointSize(), 17);
}

// Rows cover the default font missing, a missing font named in the file at 12 points, an installed
// font, and the missing default font with 20 points chosen.
void TestView::fontDialogShowsTheFaceTheTextAreaShows_data()
{
    QTest::addColumn<QByteArray>("settings"); // the settings file, none when empty
    QTest::addColumn<bool>("missing");        // the font named is not installed
    QTest::addColumn<int>("newSize");         // the size chosen, 0 for nothing changed

    const QByteArray colours = "Color=0\nFCharSet=29\nFColor=16777215\n";
    QTest::newRow("the default font, missing") << QByteArray() << true << 0;
    QTest::newRow("a missing font at 12 points") << colours + "FName=no-such-font\nFSize=12\n" << true << 0;
    QTest::newRow("an installed font") << colours + "FName=DejaVu Sans Mono\nFSize=12\n" << false << 0;
    QTest::newRow("the default font, missing, another size") << QByteArray() << true << 20;
}

// The dialog opens on the family, size and style that the text area is drawn in,
// so that OK with nothing changed leaves the look, and the name in the settings,
// as they were; a size chosen for a missing font keeps the face that was shown.
void TestView::fontDialogShowsTheFaceTheTextAreaShows()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, missing);
    QFETCH(int, newSize);

    TestEnvironment env;
    if (!settings.isEmpty()) {
        QFile file(env.home() + QStringLiteral("/.talvenor"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    WindowFixture fixture;
    const TFont font = fixture.memo()->Font();
    // Skips the row when this system has or lacks the font in a way that contradicts the row.
    if (QFontDatabase::hasFamily(font.Name) == missing)
        QSKIP(missing ? "the font is installed here" : "the font is not installed here");
    const QFontInfo before(fixture.memo()->Editor()->font());
    // For a missing font, the family the editor actually resolves differs from the stored name;
    // for an installed font, they are the same.
    QCOMPARE(before.family() == font.Name, !missing);

    QFont preset;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(dialog);
        // Read before any change, so it is the font the dialog opened with.
        preset = dialog->currentFont();
        if (newSize) {
            QFont other = preset;
            other.setPointSize(newSize);
            dialog->setCurrentFont(other);
        }
        dialog->accept();
    });
    fixture.trigger("Font1");
    QVERIFY(answer.answered());

    // QFontInfo reports the family and style a font actually resolves to, so the dialog's preset
    // resolves to what the editor draws.
    const QFontInfo presetInfo(preset);
    QCOMPARE(presetInfo.family(), before.family());
    QCOMPARE(presetInfo.styleName(), before.styleName());
    QCOMPARE(preset.pointSize(), before.pointSize());

    const QFontInfo after(fixture.memo()->Editor()->font());
    QCOMPARE(after.family(), before.family());
    QCOMPARE(after.styleName(), before.styleName());
    // Choosing a size for a missing font stores the shown family as the name, not the missing one,
    // together with the new size.
    if (newSize) {
        QCOMPARE(fixture.memo()->Font().Name, before.family());
        QCOMPARE(fixture.memo()->Font().Size(), newSize);
        return;
    }
    QCOMPARE(after.pointSizeF(), before.pointSizeF());
    QCOMPARE(after.fixedPitch(), before.fixedPitch());
    QCOMPARE(fixture.memo()->Font().Name, font.Name);
    QCOMPARE(fixture.memo()->Font().Size(), font.Size());
    QCOMPARE(fixture.memo()->Font().Pitch, font.Pitch);

    // Exit writes the settings file. FName and FSize come out as they were read; for example, the
    // second row writes back "no-such-font" and "12".
    fixture.trigger("Exit1");
    QVERIFY(Application->Terminated());
    QCOMPARE(settingsValue(env, "FName"), QByteArray::fromStdString(WideToAnsi(font.Name)));
    QCOMPARE(settingsValue(env, "FSize"), QByteArray::number(font.Size()));
}

// The first fixture lives in an inner block and is gone before the second one is built, so the
// restarted window learns everything from the settings file alone.
void TestView::fontAndColoursComeBackAfterRestart()
{
    TestEnvironment env;
    const QString family = QStringLiteral("DejaVu Serif");
    if (!QFontDatabase::families().contains(family))
        QSKIP("the DejaVu fonts are not installed");
    {
        WindowFixture fixture;
        ModalAnswer choose([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(dialog);
            // The fourth argument asks for italic; after the restart, italic, bold and wrap are
            // expected to be off again.
            dialog->setCurrentFont(QFont(family, 17, QFont::Bold, true));
            dialog->accept();
        });
        fixture.trigger("Font1");
        QVERIFY(choose.answered());
        fixture.trigger("Wrap1");
        // Sets the font colour directly, without the dialog, so the restart has a non-default
        // colour to bring back.
        fixture.memo()->SetFontColor(kRed);
        fixture.trigger("Exit1");
        QVERIFY(Application->Terminated());
    }
    QCOMPARE(settingsValue(env, "FName"), QByteArray("DejaVu Serif"));
    QCOMPARE(settingsValue(env, "FSize"), QByteArray("17"));
    QCOMPARE(settingsValue(env, "FCharSet"), QByteArray::number(fcsDefaultCharSet));

    WindowFixture restarted;
    const TFont &font = restarted.memo()->Font();
    QCOMPARE(font.Name, family);
    QCOMPARE(font.Size(), 17);
    QCOMPARE(font.Color, kRed);
    // Style and weight are the form's again, and so is word wrap.
    QVERIFY(!font.Bold);
    QVERIFY(!font.Italic);
    QVERIFY(font.Weight < QFont::Bold);
    QVERIFY(!restarted.memo()->Editor()->font().bold());
    QVERIFY(!restarted.memo()->WordWrap());
    QVERIFY(!restarted.action("Wrap1")->isChecked());
}

// The preset of each step is the current colour of the property it edits, not the last colour
// picked in the shared dialog. For example, in "each dialog preset with its own colour", the
// second "BackColor1" opens with red from the first step, not with blue from "Color1", and ends
// with greenish text background and blue text.
void TestView::colourDialogs_data()
{
    QTest::addColumn<ColorSteps>("steps");
    QTest::addColumn<TColor>("background");
    QTest::addColumn<TColor>("fontColor");

    // The form's colours: white on black.
    QTest::newRow("font colour red") << ColorSteps{{"Color1", clWhite, kRed, true}} << clBlack << kRed;
    QTest::newRow("font colour cancelled")
        << ColorSteps{{"Color1", clWhite, kRed, false}} << clBlack << clWhite;
    QTest::newRow("background cancelled")
        << ColorSteps{{"BackColor1", clBlack, kRed, false}} << clBlack << clWhite;
    QTest::newRow("black on white")
        << ColorSteps{{"BackColor1", clBlack, clWhite, true}, {"Color1", clWhite, clBlack, true}} << clWhite
        << clBlack;
    QTest::newRow("each dialog preset with its own colour")
        << ColorSteps{{"BackColor1", clBlack, kRed, true}, {"Color1", clWhite, kBlue, true},
                      {"BackColor1", kRed, kGreenish, true}}
        << kGreenish << kBlue;
    // Each cancelled step opens with the colour accepted before it, and that colour stays: blue
    // text on a greenish background.
    QTest::newRow("cancel after an accepted choice")
        << ColorSteps{{"Color1", clWhite, kBlue, true}, {"Color1", kBlue, kRed, false},
                      {"BackColor1", clBlack, kGreenish, true}, {"BackColor1", kGreenish, kRed, false}}
        << kGreenish << kBlue;
}

void TestView::colourDialogs()
{
    QFETCH(ColorSteps, steps);
    QFETCH(TColor, background);
    QFETCH(TColor, fontColor);
    TestEnvironment env;
    WindowFixture fixture(twoDocuments(env));
    const Untouched untouched(fixture);

    // Holds the first dialog seen. Every later step must get the same object, so both commands
    // share one colour dialog, whose name is checked after the loop. Every row has at least one
    // step, so it is set by then.
    QColorDialog *shared = nullptr;
    for (const ColorStep &step : steps) {
        QColor preset;
        ModalAnswer answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            QVERIFY(dialog);
            QVERIFY(!shared || dialog == shared);
            shared = dialog;
            preset = dialog->currentColor();
            dialog->setCurrentColor(ColorToQColor(step.chosen));
            if (step.accept)
                dialog->accept();
            else
                dialog->reject();
        });
        fixture.trigger(step.action);
        QVERIFY(answer.answered());
        // The preset is compared as a TColor, converted back from the dialog's QColor.
        QCOMPARE(QColorToColor(preset), step.preset);
    }

    QCOMPARE(shared->objectName(), QStringLiteral("ColorDialog1"));
    QCOMPARE(fixture.memo()->Color(), background);
    QCOMPARE(fixture.memo()->FontColor(), fontColor);
    untouched.verify(env);
    for (int page = 0; page < 2; ++page) {
        const QPalette palette = fixture.memo()->Editor()->palette();
        QCOMPARE(palette.color(QPalette::Base), ColorToQColor(background));
        QCOMPARE(palette.color(QPalette::Text), ColorToQColor(fontColor));
        fixture.trigger("Next1");
    }

    // Exit stores both colours as decimal TColor numbers, for example "255" for kRed.
    fixture.trigger("Exit1");
    QVERIFY(Application->Terminated());
    QCOMPARE(settingsValue(env, "Color"), QByteArray::number(background));
    QCOMPARE(settingsValue(env, "FColor"), QByteArray::number(fontColor));
}

QTEST_MAIN(TestView)
#include "test_view.moc"
