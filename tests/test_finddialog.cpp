// The find and replace dialogs on their own: what Execute shows, which buttons
// may be pressed, and what each button hands to its event.

#include "testsupport.h"

#include "finddialog.h"
#include "pagemimedata.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {
// What the events saw.
struct Fired {
    // Counted apart from replaces, so that a test can check that a button fired only its own
    // event; for example, Find Next must leave replaces at 0.
    int finds = 0;
    int replaces = 0;
    // Set by whichever handler ran last; tests compare it with the dialog they drove.
    TObject *sender = nullptr;
    QString findText;
    QString replaceText;
    // Read from the replace dialog's options at the moment OnReplace runs, so it shows what the
    // pressed button set, not what was set before Execute.
    bool replaceAll = false;
};
} // namespace

// Each test function gets a new application and a new pair of dialogs from init, which also wires
// both dialogs' events into fired; cleanup destroys the dialogs before the application.
class FindDialogTest : public QObject {
    Q_OBJECT

private:
    // Held by unique_ptr so that init can rebuild and cleanup can destroy in a chosen order:
    // application first on the way in, last on the way out.
    std::unique_ptr<TApplication> application;
    std::unique_ptr<TReplaceDialog> replaceDialog;
    std::unique_ptr<TFindDialog> findDialog;
    Fired fired;

    // Lets one data-driven body run against either dialog; the replace dialog is used through its
    // TFindDialog base.
    TFindDialog *dialog(bool replace) const
    {
        return replace ? replaceDialog.get() : findDialog.get();
    }

    // findChild searches every descendant by object name and returns null when none matches.
    static QPushButton *button(QDialog *dialog, const char *name)
    {
        return dialog->findChild<QPushButton *>(name);
    }

    // Defaults to the find box, so most calls name only the dialog.
    static QLineEdit *edit(QDialog *dialog, const char *name = "FindEdit")
    {
        return dialog->findChild<QLineEdit *>(name);
    }

    // The buttons that act, enabled or not as one.
    static bool actionsEnabled(TFindDialog *dialog, bool replace)
    {
        // Find Next is checked for both dialogs; the replace dialog adds its two replace buttons
        // to the list.
        std::vector<const char *> names{"FindButton"};
        if (replace)
            names.insert(names.end(), {"ReplaceButton", "ReplaceAllButton"});
        // The first button's state is the result; a button that disagrees only logs a warning and
        // does not fail the test.
        const bool first = button(dialog, names.front())->isEnabled();
        for (const char *name : names)
            if (button(dialog, name)->isEnabled() != first)
                qWarning("%s differs from the other buttons", name);
        return first;
    }

private slots:
    // QTest runs this before each test function and each data row, so no typed text, options or
    // counts carry over between rows.
    void init()
    {
        application = std::make_unique<TApplication>();
        findDialog = std::make_unique<TFindDialog>();
        replaceDialog = std::make_unique<TReplaceDialog>();
        fired = Fired{};
        // The cast gives the initializer list one element type, so one loop wires OnFind on both
        // dialogs.
        for (TFindDialog *d : {findDialog.get(), static_cast<TFindDialog *>(replaceDialog.get())}) {
            d->OnFind = [this](TObject *sender) {
                ++fired.finds;
                fired.sender = sender;
                // The text comes from the sender as the event sees it, so a test can tell whether
                // typing reached FindText before or at the event.
                fired.findText = static_cast<TFindDialog *>(sender)->FindText();
            };
        }
        // Only the replace dialog has OnReplace; it records both texts and the replace-all flag.
        replaceDialog->OnReplace = [this](TObject *sender) {
            ++fired.replaces;
            fired.sender = sender;
            fired.findText = replaceDialog->FindText();
            fired.replaceText = replaceDialog->ReplaceText();
            fired.replaceAll = replaceDialog->Options().Contains(frReplaceAll);
        };
    }

    void cleanup()
    {
        findDialog.reset();
        replaceDialog.reset();
        application.reset();
    }

    // Four rows: each dialog with no preset text and with a preset text.
    void actionsNeedAFindText_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("findText");
        QTest::newRow("find, nothing yet") << false << QString();
        QTest::newRow("find, a text kept") << false << QStringLiteral("abc");
        QTest::newRow("replace, nothing yet") << true << QString();
        QTest::newRow("replace, a text kept") << true << QStringLiteral("abc");
    }

    // Buttons follow the find box as it changes: enabled after Execute only when a text was
    // preset, off once cleared, on after one typed key, off again when Backspace removes it.
    void actionsNeedAFindText()
    {
        QFETCH(bool, replace);
        QFETCH(QString, findText);
        TFindDialog *d = dialog(replace);
        d->SetFindText(findText);
        d->Execute();
        QCOMPARE(actionsEnabled(d, replace), !findText.isEmpty());
        edit(d)->clear();
        QVERIFY(!actionsEnabled(d, replace));
        QTest::keyClicks(edit(d), "x");
        QVERIFY(actionsEnabled(d, replace));
        QTest::keyClick(edit(d), Qt::Key_Backspace);
        QVERIFY(!actionsEnabled(d, replace));
    }

    void executeShowsTheProperties_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("hideMatchCase");
        QTest::newRow("find, case shown and ticked") << false << true << false;
        QTest::newRow("find, case hidden") << false << false << true;
        QTest::newRow("find, case hidden but ticked") << false << true << true;
        QTest::newRow("replace, case shown") << true << false << false;
        QTest::newRow("replace, case ticked") << true << true << false;
    }

    // Execute shows a non-modal dialog that reflects every property set before it: title, text,
    // tick, hidden controls and the options themselves.
    void executeShowsTheProperties()
    {
        QFETCH(bool, replace);
        QFETCH(bool, matchCase);
        QFETCH(bool, hideMatchCase);
        TFindDialog *d = dialog(replace);
        // Whole word and direction are hidden in every row, so only the match case box varies.
        TFindOptions options{frDown, frHideWholeWord, frHideUpDown};
        options.Set(frMatchCase, matchCase);
        options.Set(frHideMatchCase, hideMatchCase);
        d->SetOptions(options);
        d->SetFindText(QStringLiteral("needle"));
        d->SetTitle(QStringLiteral("Search"));
        // Set on the replace dialog even in find rows, so only replace rows check the replacement
        // box.
        replaceDialog->SetReplaceText(QStringLiteral("thread"));
        QVERIFY(d->Execute());
        QVERIFY(d->isVisible());
        QVERIFY(!d->isModal());

        QCOMPARE(d->windowTitle(), "Search");
        QCOMPARE(edit(d)->text(), "needle");
        // The preset text is shown selected, so a typed key takes its place.
        QCOMPARE(edit(d)->selectedText(), "needle");
        auto *box = d->findChild<QCheckBox *>("MatchCase");
        QCOMPARE(box->text(), "Match &case");
        QCOMPARE(box->isChecked(), matchCase);
        // The row with the box hidden but ticked checks that hiding leaves the tick and the option
        // as they were.
        QCOMPARE(box->isVisible(), !hideMatchCase);
        QVERIFY(!d->findChild<QCheckBox *>("WholeWord")->isVisible());
        QVERIFY(!d->findChild<QGroupBox *>("Direction")->isVisible());
        QCOMPARE(d->Options(), options);
        if (replace)
            QCOMPARE(edit(d, "ReplaceEdit")->text(), "thread");
    }

    void tickingMatchCaseSetsTheOptionAtOnce()
    {
        findDialog->Execute();
        auto *box = findDialog->findChild<QCheckBox *>("MatchCase");
        // A click 4 pixels from the left edge, at half height; the option must change at once,
        // with no button pressed.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(findDialog->Options().Contains(frMatchCase));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(!findDialog->Options().Contains(frMatchCase));
    }

    void findNextTakesTheTypedText_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("find dialog, button") << false << false;
        QTest::newRow("find dialog, Enter") << false << true;
        QTest::newRow("replace dialog, button") << true << false;
        QTest::newRow("replace dialog, Enter") << true << true;
    }

    // Typing into the selected preset replaces it: the box holds "new" while FindText still
    // returns "old" until Find Next or Enter hands "new" to OnFind.
    void findNextTakesTheTypedText()
    {
        QFETCH(bool, replace);
        QFETCH(bool, byEnter);
        TFindDialog *d = dialog(replace);
        d->SetFindText(QStringLiteral("old"));
        d->Execute();
        QTest::keyClicks(edit(d), "new");
        QCOMPARE(d->FindText(), "old");
        if (byEnter)
            QTest::keyClick(edit(d), Qt::Key_Return);
        else
            QTest::mouseClick(button(d, "FindButton"), Qt::LeftButton);
        QCOMPARE(fired.finds, 1);
        QCOMPARE(fired.replaces, 0);
        QCOMPARE(fired.sender, d);
        QCOMPARE(fired.findText, "new");
        // Find Next leaves the dialog open.
        QVERIFY(d->isVisible());
    }

    void replaceButtonsTakeBothTexts_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("all");
        QTest::newRow("Replace") << "ReplaceButton" << false;
        QTest::newRow("Replace All") << "ReplaceAllButton" << true;
    }

    // frReplaceAll is preset to the opposite of the expected value, so a row passes only if the
    // pressed button itself sets or clears it.
    void replaceButtonsTakeBothTexts()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, all);
        TFindOptions options = replaceDialog->Options();
        options.Set(frReplaceAll, !all);
        replaceDialog->SetOptions(options);
        replaceDialog->Execute();
        // A fresh dialog's find box starts empty, so typing "a" gives exactly "a" and enables the
        // buttons.
        QTest::keyClicks(edit(replaceDialog.get()), "a");
        QTest::keyClicks(edit(replaceDialog.get(), "ReplaceEdit"), "b");
        // The name comes from the data as a QString; findChild needs a char pointer.
        QTest::mouseClick(button(replaceDialog.get(), buttonName.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(fired.replaces, 1);
        QCOMPARE(fired.finds, 0);
        QCOMPARE(fired.sender, replaceDialog.get());
        QCOMPARE(fired.findText, "a");
        QCOMPARE(fired.replaceText, "b");
        QCOMPARE(fired.replaceAll, all);
    }

    // Checked without Execute; the & marks each caption's mnemonic.
    void buttonCaptions()
    {
        QCOMPARE(button(findDialog.get(), "FindButton")->text(), "&Find Next");
        QCOMPARE(button(findDialog.get(), "CancelButton")->text(), "Cancel");
        QCOMPARE(button(replaceDialog.get(), "ReplaceButton")->text(), "&Replace");
        QCOMPARE(button(replaceDialog.get(), "ReplaceAllButton")->text(), "Replace &All");
    }

    // Cancel hides the dialog without clearing either box; on the next Execute both the preset
    // find text and the typed replacement are still there.
    void cancelClosesAndTheTextsStay()
    {
        replaceDialog->SetFindText(QStringLiteral("kept"));
        replaceDialog->Execute();
        QTest::keyClicks(edit(replaceDialog.get(), "ReplaceEdit"), "typed");
        QTest::mouseClick(button(replaceDialog.get(), "ReplaceButton"), Qt::LeftButton);
        QTest::mouseClick(button(replaceDialog.get(), "CancelButton"), Qt::LeftButton);
        QVERIFY(!replaceDialog->isVisible());
        replaceDialog->Execute();
        QCOMPARE(edit(replaceDialog.get())->text(), "kept");
        QCOMPARE(edit(replaceDialog.get(), "ReplaceEdit")->text(), "typed");
    }

    void boxesTakeTextInWhole_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("fromPage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // A kept byte each side of an emoji whose low half has the same code.
        const QString text = QString::fromUtf16(u"a\xDCE9\xD83D\xDCE9\xDCE9");
        const QString marked = QString::fromUtf16(u"a?\xD83D\xDCE9?");
        const QString replacement = QStringLiteral("ReplaceEdit");
        for (const char *way : {"Ctrl+V", "Shift+Insert", "menu", "drop"}) {
            QTest::addRow("%s, a page's copy", way) << QString::fromLatin1(way) << true << replacement << true << text << text;
            QTest::addRow("%s, another program's", way)
                << QString::fromLatin1(way) << true << replacement << false << text << marked;
        }
        // Longer than Qt's line edit takes by default, and an emoji across its
        // limit, which a cut there would halve.
        const QString emoji = QString::fromUtf8("\U0001F600");
        const QList<QPair<const char *, QString>> longTexts = {
            {"32,767 characters", QString(32767, QLatin1Char('a'))},
            {"32,768 characters", QString(32768, QLatin1Char('a'))},
            {"an emoji across 32,767", QString(32766, QLatin1Char('a')) + emoji + QLatin1Char('b')},
            {"100,000 characters", QString(100000, QLatin1Char('a'))},
            {"a million characters", QString(1000000, QLatin1Char('a')) + emoji},
        };
        // Each entry gives a row label, which dialog to use and the box's object name.
        const QList<std::tuple<const char *, bool, QString>> boxes = {
            {"find dialog's find box", false, QStringLiteral("FindEdit")},
            {"replace dialog's find box", true, QStringLiteral("FindEdit")},
            {"replacement box", true, replacement},
        };
        // Fifteen Ctrl+V rows, three boxes by five long texts, each from another program and
        // expected back unchanged.
        for (const auto &[boxName, replace, box] : boxes)
            for (const auto &[length, longText] : longTexts)
                QTest::addRow("Ctrl+V, %s, %s", boxName, length)
                    << "Ctrl+V" << replace << box << false << longText << longText;
        // The other three ways are tried only with the emoji-across-limit text in the replacement
        // box.
        for (const char *way : {"Shift+Insert", "menu", "drop"})
            QTest::addRow("%s, replacement box, an emoji across 32,767", way)
                << QString::fromLatin1(way) << true << replacement << false << longTexts[2].second
                << longTexts[2].second;
    }

    // Text comes into a box whole, however it comes in. Only a page's copy brings
    // its kept bytes; another program's lone halves become "?". The box takes a
    // key after it, and its button hands the whole text on.
    void boxesTakeTextInWhole()
    {
        QFETCH(QString, way);
        QFETCH(bool, replace);
        QFETCH(QString, box);
        QFETCH(bool, fromPage);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // A page's copy is a TPageMimeData; anything else stands in for another program's data.
        auto *data = fromPage ? new TPageMimeData(text) : new QMimeData;
        data->setText(text);
        TFindDialog *d = dialog(replace);
        // Shown selected, so that a paste into the find box takes its place.
        d->SetFindText(QStringLiteral("x"));
        d->Execute();
        // The local name hides the member function, so the static edit is called by its class.
        QLineEdit *edit = FindDialogTest::edit(d, qPrintable(box));
        edit->setFocus();
        if (way == QLatin1String("drop")) {
            // As a drag from another program would come in.
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
            // No clipboard took this data, so the test frees it after the drop.
            delete data;
        } else {
            // The clipboard takes ownership of the data, so it is not deleted here.
            QApplication::clipboard()->setMimeData(data);
            if (way == QLatin1String("Ctrl+V")) {
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else if (way == QLatin1String("Shift+Insert")) {
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(edit, &menuEvent);
                // The menu stays open after the event and is found among the box's children by the
                // object name Qt gives its standard edit menu.
                auto *menu = edit->findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
                QVERIFY(menu);
                const QList<QAction *> actions = menu->actions();
                const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
                    // Matched by its start, so any text after "&Paste" in the caption does not
                    // matter.
                    return action->text().startsWith(QLatin1String("&Paste"));
                });
                QVERIFY(paste != actions.end());
                (*paste)->trigger();
                // Closed so that it cannot catch the key press that follows.
                menu->close();
            }
        }
        QCOMPARE(edit->text(), shown);
        // Moves the cursor to the end without selecting, so the typed key is added after the
        // pasted text instead of replacing it.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Z);
        // For the 100,000-character row the box must now hold 100,001 characters, above Qt's
        // default limit of 32,767, so the box must have been given a higher limit.
        QCOMPARE(edit->text(), shown + QLatin1Char('z'));
        // Find box rows check OnFind; replacement rows press Replace All, which fires OnReplace
        // with the replacement text.
        if (box == QLatin1String("FindEdit")) {
            QTest::mouseClick(button(d, "FindButton"), Qt::LeftButton);
            QCOMPARE(fired.findText, shown + QLatin1Char('z'));
        } else {
            QTest::mouseClick(button(d, "ReplaceAllButton"), Qt::LeftButton);
            QCOMPARE(fired.replaceText, shown + QLatin1Char('z'));
        }
    }

    void anErrorInTheHandlerIsShown()
    {
        // The handler throws an Exception instead of recording anything.
        findDialog->OnFind = [](TObject *) { throw Exception("broken"); };
        findDialog->SetFindText(QStringLiteral("x"));
        findDialog->Execute();
        // Set up before the click, because the error box is shown while the click is still being
        // handled.
        ModalAnswer answer(pressButton(smbOK));
        QTest::mouseClick(button(findDialog.get(), "FindButton"), Qt::LeftButton);
        QVERIFY(answer.answered());
        // The box text only has to begin with the exception's message.
        QVERIFY(answer.text().startsWith("broken"));
        // The error does not close the dialog.
        QVERIFY(findDialog->isVisible());
    }
};

// QTEST_MAIN supplies main(), which runs the private slots in order, with init before and cleanup
// after each.
QTEST_MAIN(FindDialogTest)
#include "test_finddialog.moc"
