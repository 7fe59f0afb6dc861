// Typing a shortcut text in: the same key stroke into an empty document and into a
// 50 MB one, in the same run; and reading a name from the settings store, a short
// one and one of 10,000 lines, beside the plain scan that converts every name.

#include "application.h"
#include "benchwindow.h"
#include "convert.h"
#include "memo.h"
#include "stringlist.h"
#include "talvenor1.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {
// The target is 50 MiB, but whole 1 MiB chunks are written, so the file ends slightly larger.
constexpr qint64 kBigDocument = 50 * 1024 * 1024;
// 63 bytes, including the LF.
const QByteArray kLine = "The quick brown fox jumps over the lazy dog, 0123456789 times.\n";

// Set in main once the editor windows exist; every helper reaches the text area and the actions
// through it.
TFrmTal1 *window;

void writeBigDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray line = kLine;
    QByteArray chunk;
    // Grows by whole lines until it reaches at least 1 MiB: 16,645 lines, 1,048,635 bytes. Fifty
    // such chunks first pass 52,428,800, so the file is 52,431,750 bytes.
    while (chunk.size() < 1024 * 1024)
        chunk += line;
    for (qint64 written = 0; written < kBigDocument; written += chunk.size())
        file.write(chunk);
}

TMemo *memo()
{
    // Looked up by object name on every call.
    return window->findChild<TMemo *>(QStringLiteral("Memo1"));
}

void trigger(const char *name)
{
    window->findChild<QAction *>(QString::fromLatin1(name))->trigger();
}

// A key as the keyboard gives it, down and up, and with paint the screen brought up to date.
void stroke(Qt::Key key, Qt::KeyboardModifiers mods, const QString &text, bool paint)
{
    QWidget *editor = memo()->Editor();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    // sendEvent delivers each event before it returns. With paint false, the repaints the stroke
    // queues are left pending.
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
    if (paint)
        QApplication::processEvents();
}

// The documents: 0 empty, 1 the 50 MB one, 2 a screenful of the same lines.
void typeKey(benchmark::State &state, int document, bool paint, Qt::Key key, Qt::KeyboardModifiers mods,
             const char *text)
{
    // Steps through the documents with Next until the wanted one is active.
    while (window->ActiveDocument() != document)
        trigger("Next1");
    // Puts the cursor at the middle of the document. An empty document has a character count of 1,
    // so there 1 / 2 leaves the cursor at 0.
    memo()->SetSelStart(memo()->Editor()->document()->characterCount() / 2);
    // Showing a page lays its lines out again once; that belongs to the switch.
    QApplication::processEvents();
    // One painted stroke outside the timed loop; its cost is not counted.
    stroke(key, mods, QString::fromLatin1(text), true);
    for (auto _ : state)
        stroke(key, mods, QString::fromLatin1(text), paint);
    // The document's size after all the strokes, reported beside the timing.
    state.counters["chars"] = memo()->Editor()->document()->characterCount();
}

TStringList storeOfSize(int lines)
{
    TStringList store;
    // Adds lines - 1 entries, Entry0 up to Entry(lines - 2), then KeyAlt3 as the last line: 10
    // gives Entry0 to Entry8 and KeyAlt3.
    for (int i = 0; i < lines - 1; ++i)
        store.Add("Entry" + std::to_string(i) + "=value " + std::to_string(i));
    store.Add("KeyAlt3=hello\\nworld");
    return store;
}

void storeLookup(benchmark::State &state, int lines, const char *name)
{
    // Built outside the timed loop, so only GetValue is measured.
    const TStringList store = storeOfSize(lines);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetValue(name));
}

// What every lookup would cost if each line's name were converted again.
void plainScan(benchmark::State &state, int lines)
{
    const TStringList store = storeOfSize(lines);
    for (auto _ : state) {
        int found = -1;
        // Each line's name is cut at its first '=' and passed to CompareNames; the scan ends early
        // only on a match.
        for (int i = 0; i < store.Count() && found < 0; ++i) {
            const AnsiString &line = store[i];
            const size_t eq = line.find('=');
            if (eq != AnsiString::npos && CompareNames(line.substr(0, eq), "keyalt9") == 0)
                found = i;
        }
        benchmark::DoNotOptimize(found);
    }
}

void inLocale(benchmark::State &state, const char *locale, void (*run)(benchmark::State &, int), int lines)
{
    // The locale is switched before run builds its store and restored afterwards, so later
    // benchmarks run in C.UTF-8 again. Both switches fall outside run's timed loop.
    qputenv("LC_ALL", locale);
    InitLocale();
    run(state, lines);
    qputenv("LC_ALL", "C.UTF-8");
    InitLocale();
}

void lookupMissing(benchmark::State &state, int lines)
{
    storeLookup(state, lines, "keyalt9");
}

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter &reporter, const char *what, const std::string &a, const std::string &b,
                double limit)
{
    const auto x = reporter.times.find(a);
    const auto y = reporter.times.find(b);
    // Prints nothing when either benchmark did not run, for example because it was filtered out,
    // or when the denominator is not positive.
    if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0)
        return;
    const double ratio = x->second / y->second;
    // A positive limit is checked: a ratio of 3.00 against 2.0 prints OVER TARGET. A limit of 0
    // only reports the ratio, marked baseline.
    std::printf("%s: %.2f times (%s)\n", what, ratio, limit > 0 ? (ratio <= limit ? "within target" : "OVER TARGET") : "baseline");
}
} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // HOME points at a fresh temporary directory, removed when home is destroyed, so the run finds
    // nothing there from earlier runs.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("LC_ALL", "C.UTF-8");
    QApplication qtApplication(argc, argv);
    // Called after QApplication, which strips the Qt arguments it knows; the remaining arguments
    // go to the benchmark library.
    benchmark::Initialize(&argc, argv);

    const QString big = QDir(home.path()).filePath(QStringLiteral("big.txt"));
    writeBigDocument(big);
    const QString empty = QDir(home.path()).filePath(QStringLiteral("empty.txt"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString screenful = QDir(home.path()).filePath(QStringLiteral("screenful.txt"));
    QFile screen(screenful);
    if (screen.open(QIODevice::WriteOnly))
        screen.write(kLine.repeated(200));
    screen.close();
    // The paths are passed in the order that matches typeKey's document numbers.
    bench::EditorWindows windows({empty.toStdString(), big.toStdString(), screenful.toStdString()});
    window = FrmTal1;
    // The value holds a backslash followed by an n, not a line break.
    window->Settings().SetValue("KeyAlt3", "hello\\nworld");
    memo()->Editor()->setFocus();
    QApplication::processEvents();

    const auto alt = Qt::AltModifier;
    const auto none = Qt::NoModifier;
    // The Alt+3 strokes carry the text "3". The type_letter cases send Return with "\r" and are
    // reported below without a limit.
    benchmark::RegisterBenchmark("type_shortcut/empty_document", typeKey, 0, true, Qt::Key_3, alt, "3");
    benchmark::RegisterBenchmark("type_shortcut/50MB_document", typeKey, 1, true, Qt::Key_3, alt, "3");
    benchmark::RegisterBenchmark("type_shortcut/screenful_document", typeKey, 2, true, Qt::Key_3, alt, "3");
    benchmark::RegisterBenchmark("type_shortcut_unpainted/empty_document", typeKey, 0, false, Qt::Key_3, alt, "3");
    benchmark::RegisterBenchmark("type_shortcut_unpainted/50MB_document", typeKey, 1, false, Qt::Key_3, alt, "3");
    benchmark::RegisterBenchmark("type_letter/empty_document", typeKey, 0, true, Qt::Key_Return, none, "\r");
    benchmark::RegisterBenchmark("type_letter/50MB_document", typeKey, 1, true, Qt::Key_Return, none, "\r");
    benchmark::RegisterBenchmark("store_lookup_missing/10_lines", lookupMissing, 10);
    benchmark::RegisterBenchmark("store_lookup_missing/10000_lines", lookupMissing, 10000);
    benchmark::RegisterBenchmark("store_lookup_missing/10000_lines_EUC-JP", inLocale, "ja_JP.eucjp", lookupMissing,
                                 10000);
    benchmark::RegisterBenchmark("store_lookup_last/10000_lines", storeLookup, 10000, "keyalt3");
    benchmark::RegisterBenchmark("plain_scan_converting_names/10000_lines", plainScan, 10000);
    benchmark::RegisterBenchmark("plain_scan_converting_names/10000_lines_EUC-JP", inLocale, "ja_JP.eucjp",
                                 plainScan, 10000);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "typing a shortcut text, 50 MB document against empty", "type_shortcut/50MB_document",
               "type_shortcut/empty_document", 2.0);
    printRatio(reporter, "typing a shortcut text, 50 MB document against a screenful of the same lines",
               "type_shortcut/50MB_document", "type_shortcut/screenful_document", 2.0);
    printRatio(reporter, "the same without painting", "type_shortcut_unpainted/50MB_document",
               "type_shortcut_unpainted/empty_document", 2.0);
    printRatio(reporter, "a plain letter, 50 MB document against empty", "type_letter/50MB_document",
               "type_letter/empty_document", 0);
    printRatio(reporter, "store lookup, 10,000 lines against 10", "store_lookup_missing/10000_lines",
               "store_lookup_missing/10_lines", 0);
    printRatio(reporter, "plain scan against the store lookup, 10,000 lines",
               "plain_scan_converting_names/10000_lines", "store_lookup_missing/10000_lines", 0);
    printRatio(reporter, "plain scan against the store lookup, 10,000 lines, EUC-JP",
               "plain_scan_converting_names/10000_lines_EUC-JP", "store_lookup_missing/10000_lines_EUC-JP", 0);
    benchmark::Shutdown();
    return 0;
}
