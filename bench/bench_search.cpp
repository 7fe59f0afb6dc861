// Find Next, go to line and replace-all in big documents, each beside a bare loop
// over the same text area's document in the same run.

#include "benchutil.h"
#include "benchwindow.h"

#include "application.h"
#include "finddialog.h"
#include "memo.h"
#include "talvenor1.h"
#include "talvenor2.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <functional>

namespace {
// One million lines of 67 characters each, line break included, so about 67 million characters;
// replace-all uses a tenth of that.
constexpr int kFindLines = 1000 * 1000;
constexpr int kReplaceLines = 100 * 1000;
constexpr int kFindRuns = 5;
// An odd count, so the median falls on a single run.
constexpr int kGotoRuns = 21;
constexpr int kReplaceRuns = 5;

// Lines of 66 characters in mixed case; `word` stands once in each.
QString document(int lines, const QString &word)
{
    // The pattern has 78 characters. Each line takes it from offset i % 13, so the text after the
    // number and word shifts from line to line, and every tail is long enough to fill the line.
    const QString pattern =
        QStringLiteral("The Quick Brown Fox Jumps Over The Lazy Dog; Pack My Box With Five Dozen Jugs ");
    QString text;
    text.reserve(static_cast<qsizetype>(lines) * 67);
    for (int i = 0; i < lines; ++i) {
        QString line = QString::number(i).rightJustified(7, QLatin1Char('0')) + QLatin1Char(' ') + word +
                       QLatin1Char(' ') + pattern.mid(i % 13);
        line.truncate(66);
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

// Returns wall-clock milliseconds from the nanosecond timer, with the event pass after the work
// inside the measured span.
double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // What the change leaves to draw counts too.
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

// Holds the main window's text area and both dialogs, found by object name. m_windows is declared
// first, so it is constructed before the constructor body looks them up.
class Bench {
public:
    Bench()
    {
        m_memo = FrmTal1->findChild<TMemo *>(QStringLiteral("Memo1"));
        m_find = FrmTal1->findChild<TFindDialog *>(QStringLiteral("FindDialog1"));
        m_replace = FrmTal1->findChild<TReplaceDialog *>(QStringLiteral("ReplaceDialog1"));
    }

    void findNext()
    {
        // No line of the generated text contains this needle, so the bare loop reads every block
        // and finds no match.
        const QString needle = QStringLiteral("zebra crossing");
        m_memo->SetText(document(kFindLines, QStringLiteral("word")));
        QTextDocument *doc = m_memo->Editor()->document();
        std::vector<double> bare, editor;
        // Sums the indexOf results and is read once below, so the bare loop's work is used.
        int sink = 0;
        for (int run = 0; run < kFindRuns; ++run) {
            bare.push_back(millisecondsOf([&] {
                // Goes over every block, including the empty one QTextDocument keeps after the
                // final line break. Each block is copied and lower-cased before the search, which
                // makes this a case-insensitive scan.
                for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
                    sink += static_cast<int>(block.text().toLower().indexOf(needle));
            }));
            // The replace dialog's Find Next runs the same search without the message box.
            m_memo->SetSelStart(0);
            // Execute is called on every run, and the find text is set again after it.
            m_replace->Execute();
            m_replace->findChild<QLineEdit *>(QStringLiteral("FindEdit"))->setText(QStringLiteral("Zebra Crossing"));
            QPushButton *findButton = m_replace->findChild<QPushButton *>(QStringLiteral("FindButton"));
            editor.push_back(millisecondsOf([&] { findButton->click(); }));
        }
        m_replace->close();
        if (sink == 42)
            std::printf(" ");
        const double b = bench::median(bare), e = bench::median(editor);
        bench::printFigure("find next, no match, 1M lines, bare lower-case loop", b, "ms");
        bench::printFigure("find next, no match, 1M lines, talvenor", e, "ms");
        // 2.0 is the limit the editor-to-bare ratio is held against.
        bench::printRatio("find next ratio", e / b, 2.0);
    }

    void gotoLine()
    {
        m_memo->SetText(document(kFindLines, QStringLiteral("word")));
        FrmTal1->findChild<QAction *>(QStringLiteral("Goto1"))->trigger();
        // Go to line works through the find dialog: the line number is typed into its find field
        // and its Find button is clicked.
        auto *edit = m_find->findChild<QLineEdit *>(QStringLiteral("FindEdit"));
        QPushButton *findButton = m_find->findChild<QPushButton *>(QStringLiteral("FindButton"));
        const struct {
            const char *name;
            QString entry;
        } targets[] = {
            {"go to the last line (999,999 of 1M + break), median", QString::number(kFindLines - 1)},
            {"go to the end (line count + 1), median", QString::number(kFindLines + 1)},
        };
        for (const auto &target : targets) {
            edit->setText(target.entry);
            std::vector<double> times;
            for (int run = 0; run < kGotoRuns; ++run) {
                // Each timing starts from the document start with a settled event queue, so every
                // run jumps the same distance and no earlier repaint is counted.
                m_memo->SetSelStart(0);
                QCoreApplication::processEvents();
                times.push_back(millisecondsOf([&] { findButton->click(); }));
            }
            const double t = bench::median(times);
            bench::printFigure(target.name, t, "ms");
            // The median itself is passed as the ratio, so 10.0 acts as a limit of 10 ms.
            bench::printRatio("  absolute (ms)", t, 10.0);
        }
        m_find->close();
    }

    void replaceAll()
    {
        const QString original = document(kReplaceLines, QStringLiteral("needle"));
        const QString needle = QStringLiteral("needle"), replacement = QStringLiteral("thread");
        std::vector<double> bare, editor;
        for (int run = 0; run < kReplaceRuns; ++run) {
            // The text is reset on every run, because the bare loop has just changed it.
            m_memo->SetText(original);
            QTextDocument *doc = m_memo->Editor()->document();
            bare.push_back(millisecondsOf([&] {
                QTextCursor cursor(doc);
                cursor.beginEditBlock();
                // Starts at the second block, so the first line keeps its needle; the check below
                // reports a difference unless the dialog's replace-all leaves it too. Only the
                // first match in a block is replaced, and the pattern itself holds none.
                for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
                    const qsizetype p = block.text().indexOf(needle);
                    if (p < 0)
                        continue;
                    cursor.setPosition(block.position() + static_cast<int>(p));
                    // Extends the selection over the needle, anchored at its start, so insertText
                    // replaces exactly those characters.
                    cursor.setPosition(cursor.position() + static_cast<int>(needle.size()), QTextCursor::KeepAnchor);
                    cursor.insertText(replacement);
                }
                cursor.endEditBlock();
            }));
            const QString expected = m_memo->Text();

            // The same original text and cursor start for the dialog's run, so both results can be
            // compared.
            m_memo->SetText(original);
            m_memo->SetSelStart(0);
            m_replace->Execute();
            m_replace->findChild<QLineEdit *>(QStringLiteral("FindEdit"))->setText(needle);
            m_replace->findChild<QLineEdit *>(QStringLiteral("ReplaceEdit"))->setText(replacement);
            QPushButton *all = m_replace->findChild<QPushButton *>(QStringLiteral("ReplaceAllButton"));
            editor.push_back(millisecondsOf([&] { all->click(); }));
            if (m_memo->Text() != expected)
                std::printf("replace-all gave another text than the bare loop\n");
        }
        m_replace->close();
        const double b = bench::median(bare), e = bench::median(editor);
        bench::printFigure("replace-all, 100k lines, bare QTextCursor edit block", b, "ms");
        bench::printFigure("replace-all, 100k lines, talvenor", e, "ms");
        bench::printRatio("replace-all ratio", e / b, 3.0);
    }

private:
    bench::EditorWindows m_windows;
    TMemo *m_memo = nullptr;
    TFindDialog *m_find = nullptr;
    TReplaceDialog *m_replace = nullptr;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Bench bench;
    bench.findNext();
    bench.gotoLine();
    bench.replaceAll();
    return 0;
}
