#include "edit.h"

#include "keptbytes.h"
#include "pagemimedata.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {
bool holdsKeptByte(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsKeptByte(text.constData(), i))
            return true;
    return false;
}

// The data's text as an edit takes it in, or a null text when that is the text
// as it stands, which Qt's own paste or drop then takes, undo step and all.
QString judgedText(const QMimeData *data)
{
    if (!data || !data->hasText())
        return QString();
    const QString text = data->text();
    const bool own = qobject_cast<const TPageMimeData *>(data) != nullptr;
    QString judged = WithLoneHalvesAs(text, QLatin1Char('?'), own);
    return judged == text ? QString() : judged;
}

QString judgedClipboardText(QClipboard::Mode mode)
{
    return judgedText(QGuiApplication::clipboard()->mimeData(mode));
}
} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &TEdit::clipboardChanged);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Paste) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // As Qt's own: on X11, Ctrl+Shift+Insert pastes the selection.
    const bool selection = event->key() == Qt::Key_Insert
        && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    const QString judged = judgedClipboardText(selection ? QClipboard::Selection : QClipboard::Clipboard);
    if (judged.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    insert(judged);
    event->accept();
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pastes = event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection();
    const QString judged = pastes ? judgedClipboardText(QClipboard::Selection) : QString();
    if (judged.isNull()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    deselect();
    insert(judged);
    event->accept();
}

// Qt's own menu, its Paste item taking the text in as the keys do.
void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (!action->text().startsWith(paste))
            continue;
        action->disconnect(this);
        connect(action, &QAction::triggered, this, &TEdit::pasteClipboard);
    }
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent *event)
{
    const QString judged = judgedText(event->mimeData());
    if (judged.isNull()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData data;
    data.setText(judged);
    QDropEvent mapped(event->position(), event->possibleActions(), &data, event->buttons(), event->modifiers(),
                      event->type());
    mapped.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&mapped);
    event->setDropAction(mapped.dropAction());
    event->setAccepted(mapped.isAccepted());
}

void TEdit::pasteClipboard()
{
    const QString judged = judgedClipboardText(QClipboard::Clipboard);
    if (judged.isNull())
        paste();
    else
        insert(judged);
}

// Qt 6.4's line edit copies through its private control, on keys, from its menu
// and to the selection as the user selects, and no override reaches it; what it
// has just put there is made a page's text when it holds kept bytes. Only an edit
// whose own selection holds one looks at the clipboard's text.
void TEdit::clipboardChanged(QClipboard::Mode mode)
{
    const QString selected = selectedText();
    if (!holdsKeptByte(selected))
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData(mode);
    if (!data || qobject_cast<const TPageMimeData *>(data) || data->text() != selected)
        return;
    clipboard->setMimeData(new TPageMimeData(selected), mode);
}
