// Start-up with a 50 MB file against a bare Qt program that reads the same file
// into a QPlainTextEdit, and a switch between two 50 MB documents against a switch
// between two one-screen documents.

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

#include <cstdio>
#include <cstring>

namespace {
constexpr qsizetype kBigFile = 50 * 1000 * 1000;
constexpr int kStartRuns = 3;
constexpr int kSwitches = 31;

int childBare(int argc, char **argv, QElapsedTimer &clock)
{
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QPlainTextEdit editor;
    editor.resize(528, 352);
    editor.setPlainText(QString::fromUtf8(file.readAll()));
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return 1;
    std::printf("%f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}

int childEditor(int argc, char **argv, QElapsedTimer &clock)
{
    QApplication app(argc, argv);
    bench::EditorWindows windows({argv[2]});
    if (!windows.shown())
        return 1;
    std::printf("%f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}

void compareStartUp(const QString &program, const QString &file)
{
    std::vector<double> bareTimes, editorTimes;
    std::vector<double> bareMemory, editorMemory;
    for (int i = 0; i < kStartRuns; ++i) {
        const bench::ChildRun bare = bench::runChild(program, {QStringLiteral("child-bare"), file});
        const bench::ChildRun editor = bench::runChild(program, {QStringLiteral("child-editor"), file});
        if (!bare.ok || !editor.ok) {
            std::printf("start-up run failed\n");
            return;
        }
        bareTimes.push_back(bare.milliseconds);
        editorTimes.push_back(editor.milliseconds);
        bareMemory.push_back(bare.peakKilobytes / 1024.0);
        editorMemory.push_back(editor.peakKilobytes / 1024.0);
    }
    const double bareTime = bench::median(bareTimes), editorTime = bench::median(editorTimes);
    const double bareMem = bench::median(bareMemory), editorMem = bench::median(editorMemory);
    bench::printFigure("start-up, 50 MB file, bare QPlainTextEdit", bareTime, "ms");
    bench::printFigure("start-up, 50 MB file, talvenor", editorTime, "ms");
    bench::printRatio("start-up time ratio", editorTime / bareTime, 1.15);
    bench::printFigure("peak memory, bare QPlainTextEdit", bareMem, "MiB");
    bench::printFigure("peak memory, talvenor", editorMem, "MiB");
    bench::printRatio("peak memory ratio", editorMem / bareMem, 1.2);
}

double medianSwitch(const QStringList &files)
{
    std::vector<AnsiString> arguments;
    for (const QString &f : files)
        arguments.push_back(f.toStdString());
    bench::EditorWindows windows(arguments);
    QAction *next = FrmTal1->findChild<QAction *>(QStringLiteral("Next1"));
    std::vector<double> times;
    for (int i = 0; i < kSwitches; ++i) {
        QElapsedTimer clock;
        clock.start();
        next->trigger();
        QApplication::processEvents();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return bench::median(times);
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
    const double small = medianSwitch({small1, small2});
    const double large = medianSwitch({big1, big2});
    bench::printFigure("switch, two one-screen documents (median)", small, "ms");
    bench::printFigure("switch, two 50 MB documents (median)", large, "ms");
    bench::printRatio("switch, 50 MB documents, absolute (ms)", large, 5.0);
    bench::printRatio("switch ratio, 50 MB against one-screen", large / small, 2.0);
}
} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "child-bare") == 0)
        return childBare(argc, argv, clock);
    if (argc == 3 && std::strcmp(argv[1], "child-editor") == 0)
        return childEditor(argc, argv, clock);

    QTemporaryDir dir;
    const QByteArray big = bench::sampleText(kBigFile);
    const QString file = dir.filePath(QStringLiteral("big.txt"));
    bench::writeFile(file, big);
    const QString program = QString::fromLocal8Bit(argv[0]);
    compareStartUp(QFileInfo(program).absoluteFilePath(), file);

    QApplication app(argc, argv);
    compareSwitch(dir, big);
    return 0;
}
