// File/Open and File/Save of a 50 MB document against bare Qt code doing the same
// work: reading a file into a fresh QPlainTextEdit, and taking a QPlainTextEdit's
// text, converting it and writing it. Both sides run in this one process, in turns.
// Then File/Open of the same file with a byte that UTF-8 does not decode on every
// line, against File/Open of the file without them. Last, Paste as New of the same
// text from the clipboard, against the text set into a fresh document, which lays
// it out once.

#include "benchutil.h"
#include "benchwindow.h"

#include "application.h"
#include "memo.h"
#include "talvenor1.h"
#include "talvenor2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
constexpr qsizetype kBigFile = 50 * 1000 * 1000;
constexpr int kOpenRuns = 5;
// Writes vary with the page cache's state; more runs steady the median.
constexpr int kSaveRuns = 15;

// Answers "No" to the next message box, as soon as it is shown.
class BoxAnswer {
public:
    BoxAnswer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start(1);
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_timer.stop();
        if (auto *no = box->findChild<QPushButton *>(QStringLiteral("MessageButton%1").arg(int(smbNo))))
            no->click();
    }

    QTimer m_timer;
};

void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double bareOpen(QWidget *host, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    auto editor = std::make_unique<QPlainTextEdit>(host);
    editor->resize(host->size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    editor->setPlainText(QString::fromUtf8(file.readAll()));
    editor->show();
    QApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    editor.reset();
    settle();
    return ms;
}

double editorOpen(const QString &path)
{
    bench::DialogAnswer answer(path);
    QElapsedTimer clock;
    clock.start();
    FrmTal1->findChild<QAction *>(QStringLiteral("Open1"))->trigger();
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

double bareSave(QPlainTextEdit *editor, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray bytes = editor->toPlainText().toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return -1;
    file.close();
    return clock.nsecsElapsed() / 1e6;
}

double editorSave()
{
    QElapsedTimer clock;
    clock.start();
    FrmTal1->findChild<QAction *>(QStringLiteral("Save1"))->trigger();
    return clock.nsecsElapsed() / 1e6;
}

void closeActive()
{
    FrmTal1->findChild<QAction *>(QStringLiteral("Close1"))->trigger();
    settle();
}

// The pasted document is modified: its close is answered "No".
void closeModified()
{
    BoxAnswer answer;
    closeActive();
}

double pasteAsNew()
{
    QElapsedTimer clock;
    clock.start();
    FrmTal1->findChild<QAction *>(QStringLiteral("PasteasNew1"))->trigger();
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

double setIntoNew(const QString &text)
{
    QElapsedTimer clock;
    clock.start();
    FrmTal1->findChild<QAction *>(QStringLiteral("New1"))->trigger();
    FrmTal1->findChild<TMemo *>(QStringLiteral("Memo1"))->SetText(text);
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

// The text with a 0xFF byte before each line break.
QByteArray withUndecodableBytes(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 32);
    qsizetype from = 0;
    for (qsizetype lf = text.indexOf('\n'); lf >= 0; from = lf + 1, lf = text.indexOf('\n', from)) {
        out.append(text.constData() + from, lf - from);
        out.append("\xff\n", 2);
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QByteArray big = bench::sampleText(kBigFile);
    const QString file = dir.filePath(QStringLiteral("big.txt"));
    const QString bareCopy = dir.filePath(QStringLiteral("bare.txt"));
    bench::writeFile(file, big);

    bench::EditorWindows windows;
    QWidget host;
    host.resize(528, 352);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        std::printf("host window not exposed\n");

    std::vector<double> bareOpens, editorOpens;
    for (int i = 0; i < kOpenRuns; ++i) {
        bareOpens.push_back(bareOpen(&host, file));
        editorOpens.push_back(editorOpen(file));
        closeActive();
    }

    // One document of each side stays open for the saves.
    QPlainTextEdit bareEditor(&host);
    bareEditor.setPlainText(QString::fromUtf8(big));
    editorOpen(file);
    std::vector<double> bareSaves, editorSaves;
    for (int i = 0; i < kSaveRuns; ++i) {
        bareSaves.push_back(bareSave(&bareEditor, bareCopy));
        editorSaves.push_back(editorSave());
    }

    closeActive();
    const QString undecodable = dir.filePath(QStringLiteral("undecodable.txt"));
    bench::writeFile(undecodable, withUndecodableBytes(big));
    std::vector<double> cleanOpens, undecodableOpens;
    for (int i = 0; i < kOpenRuns; ++i) {
        cleanOpens.push_back(editorOpen(file));
        closeActive();
        undecodableOpens.push_back(editorOpen(undecodable));
        closeActive();
    }

    closeActive();
    const QString bigText = QString::fromUtf8(big);
    QApplication::clipboard()->setText(bigText);
    std::vector<double> pastes, sets;
    for (int i = 0; i < kOpenRuns; ++i) {
        pastes.push_back(pasteAsNew());
        closeModified();
        sets.push_back(setIntoNew(bigText));
        closeActive();
    }

    const double openBare = bench::median(bareOpens), openEditor = bench::median(editorOpens);
    const double saveBare = bench::median(bareSaves), saveEditor = bench::median(editorSaves);
    bench::printFigure("open, 50 MB file, bare read and setPlainText (median)", openBare, "ms");
    bench::printFigure("open, 50 MB file, File/Open (median)", openEditor, "ms");
    bench::printRatio("open time ratio", openEditor / openBare, 1.15);
    bench::printFigure("save, 50 MB text, bare toPlainText, convert, write", saveBare, "ms");
    bench::printFigure("save, 50 MB text, File/Save (median)", saveEditor, "ms");
    bench::printRatio("save time ratio", saveEditor / saveBare, 1.3);
    const double openClean = bench::median(cleanOpens), openUndecodable = bench::median(undecodableOpens);
    bench::printFigure("open, 50 MB file, File/Open (median)", openClean, "ms");
    bench::printFigure("open, same file, 0xFF on every line, File/Open (median)", openUndecodable, "ms");
    bench::printRatio("undecodable bytes open time ratio", openUndecodable / openClean, 1.5);
    const double paste = bench::median(pastes), set = bench::median(sets);
    bench::printFigure("new document, 50 MB text set into it (median)", set, "ms");
    bench::printFigure("Paste as New, 50 MB clipboard text (median)", paste, "ms");
    bench::printRatio("Paste as New time ratio", paste / set, 1.15);
    return 0;
}
