#pragma once
// An edit box of the dialogs. It lets text in as the text area does: text that
// this process's pages or edit boxes gave out keeps its kept bytes (keptbytes.h),
// any other pasted or dropped text has each unpaired surrogate half made "?". So
// every kept byte an edit holds is a document's byte, and may go into a document
// or the settings file as that byte. What it copies leaves as a page's text does
// (pagemimedata.h), so that a page or another edit takes its kept bytes back.

#include <QClipboard>
#include <QLineEdit>

class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void pasteClipboard();
    void clipboardChanged(QClipboard::Mode mode);
};
