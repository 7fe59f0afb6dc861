/*
 * Helpers that the benchmark programs share. sampleText repeats three fixed lines. median sorts a
 * copy of its input. runChild forks, runs the program with its standard output piped back, reads
 * it to the end, then collects the exit status and resource use through wait4. The two printers
 * line up a name and a value with either a unit or a verdict against a target.
 */
#include "benchutil.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

QByteArray sampleText(qsizetype bytes)
{
    const QByteArray lines[] = {
        "The quick brown fox jumps over the lazy dog; 0123456789 ABCDEFGHIJ\n",
        QString::fromUtf8("日本語のテキストも少し混ぜておく。漢字とかなの行です。\n").toUtf8(),
        "    indented code line with (brackets) and \"quotes\" = value;\n",
    };
    QByteArray out;
    // The loop stops only once the size has reached bytes, so the last line can overshoot it; the
    // extra room is for that line.
    out.reserve(bytes + 128);
    for (int i = 0; out.size() < bytes; ++i)
        out += lines[i % 3];
    return out;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Example: {3, 1, 2} sorts to 1, 2, 3 and gives 2; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5; an
    // empty vector gives 0.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

ChildRun runChild(const QString &program, const QStringList &arguments)
{
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    // storage owns the bytes that argv points into, so the pointers stay valid up to execv;
    // argv[0] is the path itself, since execv does not search PATH.
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        execv(argv[0], argv.data());
        // Reached only when execv fails; the status 127 makes run.ok false in the parent.
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 once the child's copy closes, which ends
    // the loop below.
    close(pipeFds[1]);
    QByteArray output;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    // Example: user 1 s 500000 us and system 0 s 250000 us give 1000 + 750 = 1750 ms.
    run.cpuMilliseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.milliseconds = output.trimmed().toDouble(&run.ok);
    // ok needs both a number in the output and an exit status of 0.
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void printFigure(const char *name, double value, const char *unit)
{
    std::printf("%-58s %10.2f %s\n", name, value, unit);
}

void printRatio(const char *name, double value, double target)
{
    // A value over the target prints MISSED.
    std::printf("%-58s %10.2f   (target <= %.2f: %s)\n", name, value, target, value <= target ? "met" : "MISSED");
}

} // namespace bench
