#include "testsupport.h"

#include "convert.h"
#include "finddialog.h"
#include "keptglyphs.h"
#include "memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// A width change of the window, with the page shown or while it is not: each line
// takes the new width as it would laid out afresh. Selections reach the page's
// new right end, right-to-left lines stand against it, the caret and the
// horizontal bar follow.
class TestPageWidth : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void editsLeaveTheWidthOfAFreshLayout_data();
    void editsLeaveTheWidthOfAFreshLayout();
    void linesTakeTheNewWidth_data();
    void linesTakeTheNewWidth();
    void wideningBringsTheCaretPastTheOldWidthIntoView();
    void barForgetsALongLineOutOfViewAsAFreshLayoutDoes();
    void wordWrapStillWrapsAtTheNewWidth();
};

namespace {
QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    return text;
}

// Builds the window with the target document shown, or loaded and not shown; word
// wrap is turned on and off again, which lays the shown page out afresh, when
// asked; then the window's width changes by delta before the target is shown.
std::unique_ptr<WindowFixture> resizedAround(TestEnvironment &env, const QByteArray &text, bool hidden, bool wrapped,
                                             int delta)
{
    const AnsiString target = WideToAnsi(env.writeFile(QStringLiteral("target.txt"), text));
    const AnsiString other = WideToAnsi(env.writeFile(QStringLiteral("other.txt"), numberedLines(400)));
    auto f = std::make_unique<WindowFixture>(hidden ? std::vector<AnsiString>{target, other}
                                                    : std::vector<AnsiString>{other, target});
    f->showAndActivate();
    QApplication::processEvents();
    if (wrapped) {
        f->trigger("Wrap1");
        f->trigger("Wrap1");
        QApplication::processEvents();
    }
    TFrmTal1 *window = f->window();
    window->resize(window->width() + delta, window->height());
    QApplication::processEvents();
    if (hidden)
        f->trigger("Back1");
    return f;
}

// The viewport as it is drawn now.
QImage drawn(QPlainTextEdit *editor)
{
    return editor->viewport()->grab().toImage();
}

bool isHighlight(QPlainTextEdit *editor, const QColor &color)
{
    const QPalette palette = editor->palette();
    return color == palette.color(QPalette::Active, QPalette::Highlight)
        || color == palette.color(QPalette::Inactive, QPalette::Highlight);
}

QRect caretAt(QPlainTextEdit *editor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    return editor->cursorRect(cursor);
}

void select(QPlainTextEdit *editor, int from, int to)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

QString chars(int count, char c)
{
    return QString(count, QLatin1Char(c));
}

// Removes count characters at a line's column and puts text in their place.
void change(QTextDocument *document, int line, int column, int count, const QString &text = QString())
{
    QTextCursor cursor(document->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    cursor.setPosition(cursor.position() + count, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

// A line long enough to keep its glyphs, Latin and Japanese.
QString longLine(int length)
{
    QString line;
    while (line.size() < length)
        line += QString::fromUtf8("fox \u65e5\u672c\u8a9e ") + QString::number(line.size()) + QLatin1Char(' ');
    line.truncate(length);
    return line;
}

// Replace All through the replace dialog, as its button fires it.
void replaceAll(WindowFixture &f, const QString &find, const QString &replacement)
{
    auto *dialog = f.window()->findChild<TReplaceDialog *>(QStringLiteral("ReplaceDialog1"));
    dialog->SetFindText(find);
    dialog->SetReplaceText(replacement);
    TFindOptions options = dialog->Options();
    options.Set(frReplaceAll, true);
    dialog->SetOptions(options);
    dialog->OnReplace(dialog);
}

// Edits of a document whose lines are all in view, each made as the editor's
// keys, its commands or Replace All make it; the other document holds a text of
// its own, numbered lines unless the edit says otherwise.
struct WidthEdit {
    const char *name;
    QString text;
    std::function<void(WindowFixture &, QTextDocument *)> edit;
    QString other = QString();
};

const int longLength = 3000;
const QString along = QStringLiteral("a\n") + longLine(longLength) + QStringLiteral("\nbb\n");

const std::vector<WidthEdit> &widthEdits()
{
    static const std::vector<WidthEdit> edits = {
        {"the widest line shortened to nothing", "a\n" + chars(300, 'x') + "\nbb\n",
         [](WindowFixture &, QTextDocument *d) { change(d, 1, 0, 300); }},
        {"the widest line deleted whole", "a\n" + chars(300, 'x') + "\nbb\n",
         [](WindowFixture &, QTextDocument *d) { change(d, 1, 0, 301); }},
        {"one of two equally wide lines shortened", chars(300, 'x') + "\nq\n" + chars(300, 'x') + "\n",
         [](WindowFixture &, QTextDocument *d) { change(d, 0, 0, 100); }},
        {"the widest line shortened, then lengthened past its old width", "a\n" + chars(300, 'x') + "\n",
         [](WindowFixture &, QTextDocument *d) {
             change(d, 1, 0, 50);
             change(d, 1, 250, 0, chars(80, 'z'));
         }},
        {"an undo brings the widest line back", "a\n" + chars(300, 'x') + "\nbb\n",
         [](WindowFixture &, QTextDocument *d) {
             change(d, 1, 0, 301);
             d->undo();
         }},
        {"the widest line broken in two", "a\n" + chars(300, 'x') + "\n",
         [](WindowFixture &, QTextDocument *d) { change(d, 1, 150, 0, QStringLiteral("\n")); }},
        {"the widest line's end joined to the next line", chars(300, 'x') + "\n" + chars(250, 'y') + "\n",
         [](WindowFixture &, QTextDocument *d) { change(d, 0, 300, 1); }},
        {"many lines shortened in one step, the widest among them",
         "top\n" + chars(300, 'x') + "\n" + chars(280, 'x') + "\n" + chars(200, 'x') + "\n" + chars(160, 'x') + "\n",
         [](WindowFixture &, QTextDocument *d) {
             QTextCursor step(d);
             step.beginEditBlock();
             for (int line = 1; line <= 4; ++line)
                 change(d, line, 0, 150);
             step.endEditBlock();
         }},
        // Long lines keep their glyphs: what is drawn is drawn from their text as
        // it stands, whatever changed since they were kept.
        {"a long line edited at its start", along, [](WindowFixture &, QTextDocument *d) { change(d, 1, 0, 0, "Z"); }},
        {"a long line edited in its middle", along,
         [](WindowFixture &, QTextDocument *d) { change(d, 1, longLength / 2, 3, "Z"); }},
        {"a long line edited at its end", along,
         [](WindowFixture &, QTextDocument *d) { change(d, 1, longLength, 0, "Z"); }},
        {"a long line edited, undone and redone", along,
         [](WindowFixture &, QTextDocument *d) {
             change(d, 1, 10, 5);
             d->undo();
             d->redo();
         }},
        {"Replace All over long lines", "top\n" + longLine(longLength) + "\n" + longLine(2 * longLength) + "\n",
         [](WindowFixture &f, QTextDocument *) { replaceAll(f, QStringLiteral("fox"), QStringLiteral("cat fox")); }},
        {"a long line deleted and brought back by undo", along,
         [](WindowFixture &, QTextDocument *d) {
             change(d, 1, 0, longLength + 1);
             d->undo();
         }},
        {"a long line under word wrap", along, [](WindowFixture &f, QTextDocument *) { f.trigger("Wrap1"); }},
        {"a long line, word wrap on and off", along,
         [](WindowFixture &f, QTextDocument *d) {
             f.trigger("Wrap1");
             change(d, 1, 5, 1);
             f.trigger("Wrap1");
         }},
        {"a long line in a larger face", along, [](WindowFixture &f, QTextDocument *) { f.memo()->SetFontHeight(30); }},
        {"a long line in a very large face", along,
         [](WindowFixture &f, QTextDocument *) { f.memo()->SetFontHeight(400); }},
        {"a long line after a width change", along,
         [](WindowFixture &f, QTextDocument *d) {
             f.window()->resize(f.window()->width() + 300, f.window()->height());
             QApplication::processEvents();
             change(d, 1, 7, 0, "Z");
         }},
        {"a long line edited, then a switch away and back", along,
         [](WindowFixture &f, QTextDocument *d) {
             change(d, 1, 20, 2);
             f.trigger("Next1");
             f.trigger("Back1");
         }},
        {"long lines in both documents", along, [](WindowFixture &, QTextDocument *d) { change(d, 1, 3, 1, "Z"); },
         longLine(2 * longLength) + "\n"},
        // More than the budget over both: the other's glyphs go.
        {"long lines in both documents beyond the glyphs kept", "a\n" + longLine(int(TKeptGlyphs::Budget / 2) + 1),
         [](WindowFixture &, QTextDocument *d) { change(d, 1, 3, 1, "Z"); },
         longLine(int(TKeptGlyphs::Budget / 2) + 1)},
    };
    return edits;
}

// The shown page, the caret at the start, with its bars at the start and at the
// end.
QList<QImage> drawnFromTheStartAndTheEnd(QPlainTextEdit *editor)
{
    editor->setTextCursor(QTextCursor(editor->document()));
    QApplication::processEvents();
    QList<QImage> images;
    for (const bool end : {false, true}) {
        QScrollBar *bars[] = {editor->horizontalScrollBar(), editor->verticalScrollBar()};
        for (QScrollBar *bar : bars)
            bar->setValue(end ? bar->maximum() : 0);
        images << drawn(editor);
    }
    return images;
}
} // namespace

void TestPageWidth::initTestCase()
{
    // A caret drawn at every grab, so that two grabs of the same text compare.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TestPageWidth::editsLeaveTheWidthOfAFreshLayout_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("hidden");
    for (size_t i = 0; i < widthEdits().size(); ++i) {
        QTest::addRow("%s, shown", widthEdits()[i].name) << int(i) << false;
        QTest::addRow("%s, while not shown", widthEdits()[i].name) << int(i) << true;
    }
}

// The edited page's horizontal bar and drawn lines are those of the same text
// laid out afresh in a new document, whether the page was shown during the edit
// or parked and shown afterwards.
void TestPageWidth::editsLeaveTheWidthOfAFreshLayout()
{
    QFETCH(int, edit);
    QFETCH(bool, hidden);
    const WidthEdit &widthEdit = widthEdits()[size_t(edit)];
    TestEnvironment env;
    const AnsiString target = WideToAnsi(env.writeFile(QStringLiteral("target.txt"), widthEdit.text.toUtf8()));
    const QByteArray otherText = widthEdit.other.isNull() ? numberedLines(40) : widthEdit.other.toUtf8();
    const AnsiString other = WideToAnsi(env.writeFile(QStringLiteral("other.txt"), otherText));
    WindowFixture f({other, target});
    f.showAndActivate();
    QPlainTextEdit *editor = f.memo()->Editor();
    // Both pages drawn, so that each keeps what it keeps.
    f.trigger("Back1");
    drawn(f.memo()->Editor());
    f.trigger("Next1");
    drawn(editor);
    QVERIFY(editor->horizontalScrollBar()->maximum() > 0);

    if (hidden)
        f.trigger("Back1");
    widthEdit.edit(f, editor->document());
    if (hidden) {
        QVERIFY(!editor->isVisible());
        f.trigger("Next1");
    }
    QCOMPARE(f.memo()->Editor(), editor);
    const QList<QImage> edited = drawnFromTheStartAndTheEnd(editor);
    const int editedMaximum = editor->horizontalScrollBar()->maximum();
    const QString text = f.memo()->Text();
    for (QTextBlock block = editor->document()->firstBlock(); block.isValid(); block = block.next())
        QCOMPARE(block.layout()->cacheEnabled(), block.length() >= TKeptGlyphs::LongLine);

    f.trigger("New1");
    f.memo()->SetText(text);
    QPlainTextEdit *fresh = f.memo()->Editor();
    QVERIFY(fresh != editor);
    const QList<QImage> afresh = drawnFromTheStartAndTheEnd(fresh);
    QCOMPARE(editedMaximum, fresh->horizontalScrollBar()->maximum());
    QVERIFY(edited[0] == afresh[0]);
    QVERIFY(edited[1] == afresh[1]);
}

void TestPageWidth::linesTakeTheNewWidth_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<int>("delta");
    QTest::newRow("widened while shown") << false << false << 400;
    QTest::newRow("widened while not shown") << true << false << 400;
    QTest::newRow("narrowed while shown") << false << false << -200;
    QTest::newRow("narrowed while not shown") << true << false << -200;
    // Laid out afresh, Qt's layout counts the page's width as the document's.
    QTest::newRow("widened after word wrap on and off") << false << true << 400;
    QTest::newRow("narrowed after word wrap on and off") << false << true << -200;
}

// Lines shorter than the page either way: the lines drawn reach the new right end,
// the caret stands after its line's text, and no horizontal bar is needed.
void TestPageWidth::linesTakeTheNewWidth()
{
    QFETCH(bool, hidden);
    QFETCH(bool, wrapped);
    QFETCH(int, delta);
    TestEnvironment env;
    const QByteArray text = "short first line\nand a second\n" + numberedLines(300);
    std::unique_ptr<WindowFixture> f = resizedAround(env, text, hidden, wrapped, delta);
    QPlainTextEdit *editor = f->memo()->Editor();
    QCOMPARE(f->memo()->Text(), QString::fromUtf8(text));
    QTRY_VERIFY(editor->isVisible());
    QTRY_COMPARE(editor->horizontalScrollBar()->maximum(), 0);
    drawn(editor);
    const int width = editor->viewport()->width();
    const int margin = int(editor->document()->documentMargin());

    int lines = 0;
    for (QTextBlock block = editor->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        if (caretAt(editor, block.position()).top() > editor->viewport()->height())
            break;
        QCOMPARE(block.layout()->lineAt(0).rect().right(), qreal(width - margin));
        ++lines;
    }
    QVERIFY(lines > 2);

    f->memo()->SetSelStart(f->memo()->LineOffset(2) - 1);
    const int lineEnd = margin + editor->fontMetrics().horizontalAdvance(QStringLiteral("and a second"));
    QVERIFY(qAbs(editor->cursorRect().left() - lineEnd) <= 1);
}

// The caret stood past the page's right edge; widened so that its line fits, the
// page scrolls back, and a selection from that line over its break is drawn
// across the old right edge.
void TestPageWidth::wideningBringsTheCaretPastTheOldWidthIntoView()
{
    TestEnvironment env;
    // Blanks, drawn in the selection's colour alone where selected.
    const QByteArray text = QByteArray(149, ' ') + "x\n" + numberedLines(300);
    const AnsiString target = WideToAnsi(env.writeFile(QStringLiteral("target.txt"), text));
    WindowFixture f({target});
    f.showAndActivate();
    QPlainTextEdit *editor = f.memo()->Editor();
    f.memo()->SetSelStart(140);
    editor->ensureCursorVisible();
    QTRY_VERIFY(editor->horizontalScrollBar()->value() > 0);
    const int oldWidth = editor->viewport()->width();
    const int margin = int(editor->document()->documentMargin());
    const int lineEnd = margin + editor->fontMetrics().horizontalAdvance(QString(149, QLatin1Char(' ')) + QLatin1Char('x'));
    QVERIFY(lineEnd > oldWidth);

    f.window()->resize(f.window()->width() + lineEnd - oldWidth + 200, f.window()->height());
    QTRY_COMPARE(editor->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(editor->horizontalScrollBar()->value(), 0);
    const int width = editor->viewport()->width();
    const int caretX = margin + editor->fontMetrics().horizontalAdvance(QString(140, QLatin1Char(' ')));
    QVERIFY(qAbs(editor->cursorRect().left() - caretX) <= 1);
    QVERIFY(caretX > oldWidth && caretX < width);

    select(editor, 10, 153);
    const QImage image = drawn(editor);
    const int y = caretAt(editor, 0).center().y();
    QVERIFY(isHighlight(editor, image.pixelColor(oldWidth - 5, y)));
    QVERIFY(isHighlight(editor, image.pixelColor(oldWidth + 5, y)));
    QVERIFY(isHighlight(editor, image.pixelColor(caretX, y)));
    QVERIFY(!isHighlight(editor, image.pixelColor((lineEnd + width) / 2, y)));
    QCOMPARE(editor->document()->firstBlock().layout()->lineAt(0).rect().right(), qreal(width - margin));
}

// Laid out afresh at the new width, only the lines in view count for the bar.
void TestPageWidth::barForgetsALongLineOutOfViewAsAFreshLayoutDoes()
{
    TestEnvironment env;
    const QByteArray text = QByteArray(400, 'x') + "\n" + numberedLines(300);
    const AnsiString target = WideToAnsi(env.writeFile(QStringLiteral("target.txt"), text));
    WindowFixture f({target});
    f.showAndActivate();
    QPlainTextEdit *editor = f.memo()->Editor();
    QTRY_VERIFY(editor->horizontalScrollBar()->maximum() > 0);
    f.memo()->SetSelStart(f.memo()->TextLength());
    editor->ensureCursorVisible();
    QTRY_VERIFY(editor->verticalScrollBar()->value() > 0);
    QVERIFY(editor->horizontalScrollBar()->maximum() > 0);

    f.window()->resize(f.window()->width() + 100, f.window()->height());
    QTRY_COMPARE(editor->horizontalScrollBar()->maximum(), 0);
    // Back at the long line, the bar takes it in again.
    f.memo()->SetSelStart(0);
    editor->ensureCursorVisible();
    const int lineEnd = int(editor->document()->documentMargin()) * 2
        + editor->fontMetrics().horizontalAdvance(QString(400, QLatin1Char('x')));
    QTRY_VERIFY(qAbs(editor->horizontalScrollBar()->maximum() - (lineEnd - editor->viewport()->width())) <= 1);
}

// With word wrap on, a width change wraps the lines again at the new width.
void TestPageWidth::wordWrapStillWrapsAtTheNewWidth()
{
    TestEnvironment env;
    const QByteArray text = QByteArray(600, 'x') + "\n" + numberedLines(300);
    const AnsiString target = WideToAnsi(env.writeFile(QStringLiteral("target.txt"), text));
    WindowFixture f({target});
    f.trigger("Wrap1");
    f.showAndActivate();
    QPlainTextEdit *editor = f.memo()->Editor();
    const QTextBlock first = editor->document()->firstBlock();
    QTRY_VERIFY(first.layout()->lineCount() > 1);
    const int before = first.layout()->lineCount();
    f.window()->resize(f.window()->width() + 400, f.window()->height());
    QTRY_VERIFY(first.layout()->lineCount() > 0 && first.layout()->lineCount() < before);
    const int margin = int(editor->document()->documentMargin());
    QCOMPARE(first.layout()->lineAt(0).width(), qreal(editor->viewport()->width() - 2 * margin));
}

QTEST_MAIN(TestPageWidth)
#include "test_pagewidth.moc"
