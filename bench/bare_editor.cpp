// The baseline of the X benchmarks (bench_resize.sh, bench_edits.sh,
// bench_longlines.sh): a bare Qt program with one QPlainTextEdit per file named on
// the command line, in a window of 528 by 352 that shows one of them at a time (the
// last), as a tabbed editor would. Every page has the face of the editor's default
// text area (jis-fixed, 21 pixels, fixed pitch), so that both shape and draw the
// same glyphs. F6 shows the next one; Ctrl+W turns word wrap on or off in all of
// them. Driven from outside, in an X server.

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedWidget>

#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStackedWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(528, 352);
    QFont face(QStringLiteral("jis-fixed"));
    face.setPixelSize(21);
    face.setFixedPitch(true);
    std::vector<QPlainTextEdit *> pages;
    for (int i = 1; i < argc; ++i) {
        auto *page = new QPlainTextEdit(&window);
        page->setFont(face);
        page->setLineWrapMode(QPlainTextEdit::NoWrap);
        page->setWordWrapMode(QTextOption::WrapAnywhere);
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (file.open(QIODevice::ReadOnly))
            page->setPlainText(QString::fromUtf8(file.readAll()));
        window.addWidget(page);
        pages.push_back(page);
    }
    if (!pages.empty())
        window.setCurrentIndex(int(pages.size()) - 1);
    QShortcut next(QKeySequence(Qt::Key_F6), &window);
    QObject::connect(&next, &QShortcut::activated, &window,
                     [&window] { window.setCurrentIndex((window.currentIndex() + 1) % window.count()); });
    QShortcut wrap(QKeySequence(Qt::CTRL | Qt::Key_W), &window);
    QObject::connect(&wrap, &QShortcut::activated, &window, [&pages] {
        for (QPlainTextEdit *page : pages)
            page->setLineWrapMode(page->lineWrapMode() == QPlainTextEdit::NoWrap ? QPlainTextEdit::WidgetWidth
                                                                                  : QPlainTextEdit::NoWrap);
    });
    window.show();
    return app.exec();
}
