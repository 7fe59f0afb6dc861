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

namespace {
// What the events saw.
struct Fired {
    int finds = 0;
    int replaces = 0;
    TObject *sender = nullptr;
    QString findText;
    QString replaceText;
    bool replaceAll = false;
};
} // namespace

class FindDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TApplication> application;
    std::unique_ptr<TReplaceDialog> replaceDialog;
    std::unique_ptr<TFindDialog> findDialog;
    Fired fired;

    TFindDialog *dialog(bool replace) const
    {
        return replace ? replaceDialog.get() : findDialog.get();
    }

    static QPushButton *button(QDialog *dialog, const char *name)
    {
        return dialog->findChild<QPushButton *>(name);
    }

    static QLineEdit *edit(QDialog *dialog, const char *name = "FindEdit")
    {
        return dialog->findChild<QLineEdit *>(name);
    }

    // The buttons that act, enabled or not as one.
    static bool actionsEnabled(TFindDialog *dialog, bool replace)
    {
        std::vector<const char *> names{"FindButton"};
        if (replace)
            names.insert(names.end(), {"ReplaceButton", "ReplaceAllButton"});
        const bool first = button(dialog, names.front())->isEnabled();
        for (const char *name : names)
            if (button(dialog, name)->isEnabled() != first)
                qWarning("%s differs from the other buttons", name);
        return first;
    }

private slots:
    void init()
    {
        application = std::make_unique<TApplication>();
        findDialog = std::make_unique<TFindDialog>();
        replaceDialog = std::make_unique<TReplaceDialog>();
        fired = Fired{};
        for (TFindDialog *d : {findDialog.get(), static_cast<TFindDialog *>(replaceDialog.get())}) {
            d->OnFind = [this](TObject *sender) {
                ++fired.finds;
                fired.sender = sender;
                fired.findText = static_cast<TFindDialog *>(sender)->FindText();
            };
        }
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

    void actionsNeedAFindText_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("findText");
        QTest::newRow("find, nothing yet") << false << QString();
        QTest::newRow("find, a text kept") << false << QStringLiteral("abc");
        QTest::newRow("replace, nothing yet") << true << QString();
        QTest::newRow("replace, a text kept") << true << QStringLiteral("abc");
    }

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

    void executeShowsTheProperties()
    {
        QFETCH(bool, replace);
        QFETCH(bool, matchCase);
        QFETCH(bool, hideMatchCase);
        TFindDialog *d = dialog(replace);
        TFindOptions options{frDown, frHideWholeWord, frHideUpDown};
        options.Set(frMatchCase, matchCase);
        options.Set(frHideMatchCase, hideMatchCase);
        d->SetOptions(options);
        d->SetFindText(QStringLiteral("needle"));
        d->SetTitle(QStringLiteral("Search"));
        replaceDialog->SetReplaceText(QStringLiteral("thread"));
        QVERIFY(d->Execute());
        QVERIFY(d->isVisible());
        QVERIFY(!d->isModal());

        QCOMPARE(d->windowTitle(), "Search");
        QCOMPARE(edit(d)->text(), "needle");
        QCOMPARE(edit(d)->selectedText(), "needle");
        auto *box = d->findChild<QCheckBox *>("MatchCase");
        QCOMPARE(box->text(), "Match &case");
        QCOMPARE(box->isChecked(), matchCase);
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
        QVERIFY(d->isVisible());
    }

    void replaceButtonsTakeBothTexts_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("all");
        QTest::newRow("Replace") << "ReplaceButton" << false;
        QTest::newRow("Replace All") << "ReplaceAllButton" << true;
    }

    void replaceButtonsTakeBothTexts()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, all);
        TFindOptions options = replaceDialog->Options();
        options.Set(frReplaceAll, !all);
        replaceDialog->SetOptions(options);
        replaceDialog->Execute();
        QTest::keyClicks(edit(replaceDialog.get()), "a");
        QTest::keyClicks(edit(replaceDialog.get(), "ReplaceEdit"), "b");
        QTest::mouseClick(button(replaceDialog.get(), buttonName.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(fired.replaces, 1);
        QCOMPARE(fired.finds, 0);
        QCOMPARE(fired.sender, replaceDialog.get());
        QCOMPARE(fired.findText, "a");
        QCOMPARE(fired.replaceText, "b");
        QCOMPARE(fired.replaceAll, all);
    }

    void buttonCaptions()
    {
        QCOMPARE(button(findDialog.get(), "FindButton")->text(), "&Find Next");
        QCOMPARE(button(findDialog.get(), "CancelButton")->text(), "Cancel");
        QCOMPARE(button(replaceDialog.get(), "ReplaceButton")->text(), "&Replace");
        QCOMPARE(button(replaceDialog.get(), "ReplaceAllButton")->text(), "Replace &All");
    }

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

    void boxesKeepOnlyAPagesKeptBytes_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("fromPage");
        QTest::addColumn<QString>("shown");
        // A kept byte each side of an emoji whose low half has the same code.
        const QString text = QString::fromUtf16(u"a\xDCE9\xD83D\xDCE9\xDCE9");
        const QString marked = QString::fromUtf16(u"a?\xD83D\xDCE9?");
        for (const char *way : {"Ctrl+V", "Shift+Insert", "menu", "drop"}) {
            QTest::addRow("%s, a page's copy", way) << QString::fromLatin1(way) << true << text;
            QTest::addRow("%s, another program's", way) << QString::fromLatin1(way) << false << marked;
        }
    }

    // Only a page's copy brings its kept bytes into a box; another program's lone
    // halves become "?" however they come in.
    void boxesKeepOnlyAPagesKeptBytes()
    {
        QFETCH(QString, way);
        QFETCH(bool, fromPage);
        QFETCH(QString, shown);
        const QString text = QString::fromUtf16(u"a\xDCE9\xD83D\xDCE9\xDCE9");
        auto *data = fromPage ? new TPageMimeData(text) : new QMimeData;
        data->setText(text);
        replaceDialog->Execute();
        QLineEdit *box = edit(replaceDialog.get(), "ReplaceEdit");
        box->setFocus();
        if (way == QLatin1String("drop")) {
            // As a drag from another program would come in.
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
            delete data;
        } else {
            QApplication::clipboard()->setMimeData(data);
            if (way == QLatin1String("Ctrl+V")) {
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else if (way == QLatin1String("Shift+Insert")) {
                QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(box, &menuEvent);
                auto *menu = box->findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
                QVERIFY(menu);
                const QList<QAction *> actions = menu->actions();
                const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
                    return action->text().startsWith(QLatin1String("&Paste"));
                });
                QVERIFY(paste != actions.end());
                (*paste)->trigger();
                menu->close();
            }
        }
        QCOMPARE(box->text(), shown);
    }

    void anErrorInTheHandlerIsShown()
    {
        findDialog->OnFind = [](TObject *) { throw Exception("broken"); };
        findDialog->SetFindText(QStringLiteral("x"));
        findDialog->Execute();
        ModalAnswer answer(pressButton(smbOK));
        QTest::mouseClick(button(findDialog.get(), "FindButton"), Qt::LeftButton);
        QVERIFY(answer.answered());
        QVERIFY(answer.text().startsWith("broken"));
        QVERIFY(findDialog->isVisible());
    }
};

QTEST_MAIN(FindDialogTest)
#include "test_finddialog.moc"
