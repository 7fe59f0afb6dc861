// Start-up with a 50 MB file, and File/Open of it while another document is shown,
// against a bare Qt program that shows a QPlainTextEdit first, with its vertical
// scroll bar's room fixed, and then gives it the same text (the toolkit's limit for
// this widget); and the switches between two 50 MB documents, the first one to each
// of them on its own, against a switch between two one-screen documents.

#include "benchutil.h"
#include "benchwindow.h"

#include "application.h"
#include "talvenor1.h"
#include "talvenor2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
constexpr qsizetype kBigFile = 50 * 1000 * 1000;
constexpr int kChildRuns = 5;
constexpr int kSwitches = 31;

// The bare program: the editor shown first, the bar's room fixed, then the text.
// Prints the time from the process's start (start-up) or from the window's showing
// (open) until the text has been drawn.
int childBare(int argc, char **argv, QElapsedTimer &clock, bool fromShown)
{
    QApplication app(argc, argv);
    QPlainTextEdit editor;
    editor.resize(528, 352);
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return 1;
    QApplication::processEvents();
    if (fromShown)
        clock.restart();
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    editor.setPlainText(QString::fromUtf8(file.readAll()));
    QApplication::processEvents();
    std::printf("%f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}

// The editor started with the file, until the window is shown and drawn.
int childStart(int argc, char **argv, QElapsedTimer &clock)
{
    QApplication app(argc, argv);
    bench::EditorWindows windows({argv[2]});
    if (!windows.shown())
        return 1;
    QApplication::processEvents();
    std::printf("%f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}

// The editor started with a one-screen file; then F3 opens the big one.
int childOpen(int argc, char **argv, QElapsedTimer &clock)
{
    QApplication app(argc, argv);
    bench::EditorWindows windows({argv[2]});
    if (!windows.shown())
        return 1;
    QApplication::processEvents();
    FrmTal1->activateWindow();
    if (!QTest::qWaitForWindowActive(FrmTal1))
        return 1;
    bench::DialogAnswer answer(QString::fromLocal8Bit(argv[3]));
    clock.restart();
    QTest::keyClick(FrmTal1, Qt::Key_F3);
    QApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    if (FrmTal1->DocumentCount() != 2)
        return 1;
    std::printf("%f\n", ms);
    return 0;
}

struct Measured {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs the two children in turns, so that the machine's load falls on both alike.
std::pair<Measured, Measured> measureInTurns(const QString &program, const QStringList &bare, const QStringList &editor)
{
    std::vector<double> times[2], cpu[2], peaks[2];
    for (int i = 0; i < kChildRuns; ++i) {
        for (int side = 0; side < 2; ++side) {
            const bench::ChildRun run = bench::runChild(program, side == 0 ? bare : editor);
            if (!run.ok)
                return {};
            times[side].push_back(run.milliseconds);
            cpu[side].push_back(run.cpuMilliseconds);
            peaks[side].push_back(run.peakKilobytes / 1024.0);
        }
    }
    auto medians = [&](int side) {
        return Measured{bench::median(times[side]), bench::median(cpu[side]), bench::median(peaks[side]), true};
    };
    return {medians(0), medians(1)};
}

void compareWithBare(const char *what, const std::pair<Measured, Measured> &measured, bool wholeProcess)
{
    const Measured &bare = measured.first, &editor = measured.second;
    if (!bare.ok || !editor.ok) {
        std::printf("%s: a run failed\n", what);
        return;
    }
    char name[128];
    std::snprintf(name, sizeof name, "%s, bare shown-first QPlainTextEdit", what);
    bench::printFigure(name, bare.milliseconds, "ms");
    std::snprintf(name, sizeof name, "%s, talvenor", what);
    bench::printFigure(name, editor.milliseconds, "ms");
    std::snprintf(name, sizeof name, "%s, time ratio", what);
    bench::printRatio(name, editor.milliseconds / bare.milliseconds, 1.1);
    if (wholeProcess) {
        // Processor time, for scale: the wall clock also counts the machine's load.
        std::snprintf(name, sizeof name, "%s, processor time ratio (for scale)", what);
        bench::printFigure(name, editor.cpuMilliseconds / bare.cpuMilliseconds, "");
    }
    std::snprintf(name, sizeof name, "%s, peak memory, bare", what);
    bench::printFigure(name, bare.peakMiB, "MiB");
    std::snprintf(name, sizeof name, "%s, peak memory, talvenor", what);
    bench::printFigure(name, editor.peakMiB, "MiB");
    std::snprintf(name, sizeof name, "%s, peak memory ratio", what);
    bench::printRatio(name, editor.peakMiB / bare.peakMiB, 1.2);
}

// Window/Next over the documents, each switch timed until the page is drawn: the
// re-entered switch is included.
std::vector<double> switchTimes(const QStringList &files)
{
    std::vector<AnsiString> arguments;
    for (const QString &f : files)
        arguments.push_back(f.toStdString());
    bench::EditorWindows windows(arguments);
    QApplication::processEvents();
    QAction *next = FrmTal1->findChild<QAction *>(QStringLiteral("Next1"));
    std::vector<double> times;
    for (int i = 0; i < kSwitches; ++i) {
        QElapsedTimer clock;
        clock.start();
        next->trigger();
        QApplication::processEvents();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

void compareSwitch(const QTemporaryDir &dir, const QByteArray &big)
{
    const QString big1 = dir.filePath(QStringLiteral("big1.txt")), big2 = dir.filePath(QStringLiteral("big2.txt"));
    const QString small1 = dir.filePath(QStringLiteral("small1.txt")), small2 = dir.filePath(QStringLiteral("small2.txt"));
    bench::writeFile(big1, big);
    bench::writeFile(big2, big);
    const QByteArray screen = bench::sampleText(1500);
    bench::writeFile(small1, screen);
    bench::writeFile(small2, screen);
    const double small = bench::median(switchTimes({small1, small2}));
    // The first switch goes to the first file, loaded without being shown; the
    // second back to the one shown at start.
    const std::vector<double> large = switchTimes({big1, big2});
    const double median = bench::median(large);
    const double slowest = *std::max_element(large.begin(), large.end());
    bench::printFigure("switch, two one-screen documents (median)", small, "ms");
    bench::printFigure("switch, two 50 MB documents (median)", median, "ms");
    bench::printFigure("first switch to the 50 MB document loaded hidden", large[0], "ms");
    bench::printFigure("first switch back to the 50 MB document shown at start", large[1], "ms");
    bench::printRatio("switch, 50 MB documents, slowest of all (ms)", slowest, 5.0);
    bench::printRatio("first switch (hidden) against the median", large[0] / median, 2.0);
    bench::printRatio("first switch back against the median", large[1] / median, 2.0);
    bench::printRatio("switch ratio, 50 MB against one-screen", median / small, 2.0);
}
} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "child-bare-start") == 0)
        return childBare(argc, argv, clock, false);
    if (argc == 3 && std::strcmp(argv[1], "child-bare-open") == 0)
        return childBare(argc, argv, clock, true);
    if (argc == 3 && std::strcmp(argv[1], "child-start") == 0)
        return childStart(argc, argv, clock);
    if (argc == 4 && std::strcmp(argv[1], "child-open") == 0)
        return childOpen(argc, argv, clock);

    QTemporaryDir dir;
    const QByteArray big = bench::sampleText(kBigFile);
    const QString file = dir.filePath(QStringLiteral("big.txt"));
    const QString screen = dir.filePath(QStringLiteral("screen.txt"));
    bench::writeFile(file, big);
    bench::writeFile(screen, bench::sampleText(1500));
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();

    const bool startUp = argc < 2 || std::strcmp(argv[1], "switch") != 0;
    if (startUp) {
        compareWithBare("start-up, 50 MB file",
                        measureInTurns(program, {QStringLiteral("child-bare-start"), file},
                                       {QStringLiteral("child-start"), file}),
                        true);
        compareWithBare("F3 open, 50 MB file",
                        measureInTurns(program, {QStringLiteral("child-bare-open"), file},
                                       {QStringLiteral("child-open"), screen, file}),
                        false);
    }

    QApplication app(argc, argv);
    compareSwitch(dir, big);
    return 0;
}
