#pragma once
// Small helpers the benchmark programs share: sample files, medians, child runs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// About `bytes` bytes of text lines: ASCII with some Japanese, LF line ends.
QByteArray sampleText(qsizetype bytes);
// Writes data to path; false on failure.
bool writeFile(const QString &path, const QByteArray &data);

double median(std::vector<double> values);

struct ChildRun {
    double milliseconds = 0; // what the child printed
    long peakKilobytes = 0;  // its peak resident memory
    double cpuMilliseconds = 0; // its user and system time
    bool ok = false;
};
// Runs this program again with the arguments, reads one number from its output.
ChildRun runChild(const QString &program, const QStringList &arguments);

void printFigure(const char *name, double value, const char *unit);
void printRatio(const char *name, double value, double target);

} // namespace bench
