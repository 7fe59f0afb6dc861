// Pastes from a clipboard that offers nothing (on X, one that no program owns):
// the text area and the dialogs' edits take it as empty, and nothing crashes.

#include "testsupport.h"

#include "memo.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Three clipboard states, none of which holds any text: data with no formats at all, a cleared
// clipboard, and data offered only under a type that is not text.
enum class Offer { NoFormats, Cleared, OtherFormat };

// Puts the clipboard in the state asked for; the clipboard owns what it is given.
void offer(Offer what)
{
    QClipboard *clipboard = QApplication::clipboard();
    switch (what) {
    case Offer::NoFormats:
        // A fresh QMimeData carries no formats, so the clipboard offers data but hasText() is
        // false.
        clipboard->setMimeData(new QMimeData);
        break;
    case Offer::Cleared:
        clipboard->clear();
        break;
    case Offer::OtherFormat: {
        // Bytes under a made-up type give the clipboard a format, but still no text for the text
        // area or the edits to take.
        auto *data = new QMimeData;
        data->setData(QStringLiteral("application/x-talvenor-other"), "bytes");
        clipboard->setMimeData(data);
        break;
    }
    }
}

// Sends a drag-enter and then a drop at (5, 5), both carrying empty mime data; the data lives on
// the stack, since sendEvent delivers each event before it returns.
void dropNothing(QWidget *target)
{
    QMimeData nothing;
    const QPointF at(5, 5);
    // The enter event comes first, in the order a real drag delivers them, so the drop reaches a
    // widget that has seen the drag arrive.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}
} // namespace
// Lets Offer serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Offer)

class PasteTest : public QObject {
    Q_OBJECT

private slots:
    void textAreaPastesNothing_data();
    void textAreaPastesNothing();
    void pasteAsNewAddsAnEmptyModifiedDocument_data();
    void pasteAsNewAddsAnEmptyModifiedDocument();
    void dialogEditPastesNothing_data();
    void dialogEditPastesNothing();
    void pasteReplacesTheSelectionInOneUndoStep_data();
    void pasteReplacesTheSelectionInOneUndoStep();
};

// Nine rows: each clipboard state crossed with each way to paste, named for example "drop,
// cleared".
void PasteTest::textAreaPastesNothing_data()
{
    QTest::addColumn<Offer>("clipboard");
    QTest::addColumn<QString>("way");
    for (const auto &[name, what] : {std::pair{"no formats", Offer::NoFormats}, std::pair{"cleared", Offer::Cleared},
                                     std::pair{"another format only", Offer::OtherFormat}}) {
        for (const char *way : {"Ctrl+V", "Shift+Insert", "drop"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(name))))
                << what << QString::fromLatin1(way);
    }
}

void PasteTest::textAreaPastesNothing()
{
    QFETCH(Offer, clipboard);
    QFETCH(QString, way);
    TestEnvironment env;
    WindowFixture f;
    f.showAndActivate();
    f.memo()->SetText(QStringLiteral("abcd"));
    f.memo()->SetSelStart(2);
    offer(clipboard);

    QPlainTextEdit *editor = f.memo()->Editor();
    if (way == QLatin1String("Ctrl+V")) // with the control character X gives it
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    else if (way == QLatin1String("Shift+Insert"))
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
    else
        dropNothing(editor->viewport());

    // Nothing went in: the text is unchanged, the caret is still at 2, and the first document is
    // not marked modified.
    QCOMPARE(f.memo()->Text(), QStringLiteral("abcd"));
    QCOMPARE(f.memo()->SelStart(), 2);
    QVERIFY(!f.window()->DocumentModified(0));
}

void PasteTest::pasteAsNewAddsAnEmptyModifiedDocument_data()
{
    QTest::addColumn<Offer>("clipboard");
    QTest::newRow("no formats") << Offer::NoFormats;
    QTest::newRow("cleared") << Offer::Cleared;
    QTest::newRow("another format only") << Offer::OtherFormat;
}

// Paste as New with nothing to paste still adds a second document named New1, which is empty and
// marked modified, and leaves the first document's text alone.
void PasteTest::pasteAsNewAddsAnEmptyModifiedDocument()
{
    QFETCH(Offer, clipboard);
    TestEnvironment env;
    WindowFixture f;
    f.memo()->SetText(QStringLiteral("kept"));
    offer(clipboard);

    f.trigger("PasteasNew1");
    QCOMPARE(f.window()->DocumentCount(), 2);
    QCOMPARE(f.window()->DocumentName(1), AnsiString("New1"));
    QCOMPARE(f.memo()->Text(), QString());
    QVERIFY(f.window()->DocumentModified(1));
    // "@" in the menuModify caption marks the document that is now shown as modified.
    QCOMPARE(f.action("menuModify")->text(), QStringLiteral("@"));
    f.trigger("Back1");
    QCOMPARE(f.memo()->Text(), QStringLiteral("kept"));
}

void PasteTest::dialogEditPastesNothing_data()
{
    QTest::addColumn<Offer>("clipboard");
    QTest::newRow("no formats") << Offer::NoFormats;
    QTest::newRow("cleared") << Offer::Cleared;
    QTest::newRow("another format only") << Offer::OtherFormat;
}

// The paste keys in the shortcut dialog's Alt+1 edit, then a typed x: only the x
// is stored.
void PasteTest::dialogEditPastesNothing()
{
    QFETCH(Offer, clipboard);
    TestEnvironment env;
    WindowFixture f;
    offer(clipboard);
    // The answer runs on the settings dialog that Setting1 opens: two pastes, a typed x and a
    // third paste go into EdtCtrl1, then Button1 closes the dialog and stores the entry.
    ModalAnswer answer([](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("EdtCtrl1"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_X);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    f.trigger("Setting1");
    QVERIFY(answer.answered());
    QCOMPARE(f.window()->Settings().GetValue("KeyAlt1"), AnsiString("x"));
}

void PasteTest::pasteReplacesTheSelectionInOneUndoStep_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    // An empty text leaves the selection as it stands.
    QTest::newRow("empty text") << QString() << QStringLiteral("abcd") << 1 << 2;
    // With "bc" (start 1, length 2) selected, "XY" takes its place and the caret lands after it: 1
    // + 2 = 3, with nothing selected.
    QTest::newRow("one line") << QStringLiteral("XY") << QStringLiteral("aXYd") << 3 << 0;
    // The pasted text holds two breaks and is 4 units long, so the caret ends at 1 + 4 = 5.
    QTest::newRow("lines") << QStringLiteral("X\nY\n") << QStringLiteral("aX\nY\nd") << 5 << 0;
}

void PasteTest::pasteReplacesTheSelectionInOneUndoStep()
{
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    TestEnvironment env;
    WindowFixture f;
    f.showAndActivate();
    f.memo()->SetText(QStringLiteral("abcd"));
    f.memo()->SetSelStart(1);
    f.memo()->SetSelLength(2);
    auto *data = new QMimeData;
    data->setText(pasted);
    QApplication::clipboard()->setMimeData(data);

    QPlainTextEdit *editor = f.memo()->Editor();
    // Ctrl+V and later Ctrl+Z are sent with their control characters as event text, as the
    // keyboard gives them.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    QCOMPARE(f.memo()->Text(), result);
    QCOMPARE(f.memo()->SelStart(), selStart);
    QCOMPARE(f.memo()->SelLength(), selLength);
    // A single undo has to bring back "abcd" whole, which shows that removing the selection and
    // inserting the paste form one undo step.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
    QCOMPARE(f.memo()->Text(), QStringLiteral("abcd"));
}

QTEST_MAIN(PasteTest)
#include "test_paste.moc"
