#include "talvenor1.h"

#include "convert.h"
#include "finddialog.h"
#include "keptbytes.h"

#include <algorithm>
#include <climits>

namespace {

// The text area is hidden while the caret moves and shown again however the move
// ends; it keeps the focus it had, which hiding would hand to another control.
class HiddenWhile {
public:
    explicit HiddenWhile(TMemo *memo) : m_memo(memo)
    {
        const QWidget *focus = memo->window()->focusWidget();
        m_hadFocus = focus && (focus == memo || memo->isAncestorOf(focus));
        memo->setVisible(false);
    }
    ~HiddenWhile()
    {
        m_memo->setVisible(true);
        if (m_hadFocus)
            m_memo->Editor()->setFocus(Qt::OtherFocusReason);
    }
    HiddenWhile(const HiddenWhile &) = delete;
    HiddenWhile &operator=(const HiddenWhile &) = delete;

private:
    TMemo *m_memo;
    bool m_hadFocus = false;
};

// Replace-all's changes are drawn once and undone in one step.
class HeldUpdates {
public:
    explicit HeldUpdates(TMemo *memo) : m_memo(memo) { memo->BeginUpdate(); }
    ~HeldUpdates() { m_memo->EndUpdate(); }
    HeldUpdates(const HeldUpdates &) = delete;
    HeldUpdates &operator=(const HeldUpdates &) = delete;

private:
    TMemo *m_memo;
};
} // namespace

void TFrmTal1::createSearchDialogs()
{
    FindDialog1 = new TFindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));
    FindDialog1->SetOptions({frDown, frHideWholeWord, frHideUpDown});
    FindDialog1->SetTitle(QStringLiteral("Search"));

    ReplaceDialog1 = new TReplaceDialog(this);
    ReplaceDialog1->setObjectName(QStringLiteral("ReplaceDialog1"));
    ReplaceDialog1->SetOptions({frDown, frHideWholeWord, frHideUpDown});
    ReplaceDialog1->SetTitle(QStringLiteral("Replace"));
}

LocaleLowerCase &TFrmTal1::localeLowerCase()
{
    if (!lowerCase.forCurrentLocale())
        lowerCase = LocaleLowerCase();
    return lowerCase;
}

// Searches the wide text itself, so that a character the locale's character set
// cannot hold matches only itself, never a "?", and a kept byte only a kept byte.
// Offsets count characters.
bool TFrmTal1::FindText(const QString &text, bool matchCase)
{
    Memo1->SetSelLength(0);
    LocaleLowerCase &lower = localeLowerCase();
    QString needle = text;
    if (!matchCase)
        lower.apply(needle);

    const QPoint caret = Memo1->CaretPos();
    int rest = Memo1->LineLength(caret.y()) - caret.x();
    int position = 0;
    if (!needle.isEmpty()) {
        Memo1->ScanLines(caret.y() + 1, [&](QString &line) {
            if (!matchCase)
                lower.apply(line);
            position = static_cast<int>(IndexOfWholeCharacters(line, needle)) + 1;
            if (position > 0)
                return false;
            rest += static_cast<int>(line.size()) + 1;
            return true;
        });
    }
    if (position == 0)
        return false;
    Memo1->SetSelStart(Memo1->SelStart() + rest + position);
    Memo1->SetSelLength(static_cast<int>(text.size()));
    return true;
}

void TFrmTal1::Find()
{
    const QString text = FindDialog1->FindText();
    if (!FindText(text, FindDialog1->Options().Contains(frMatchCase)))
        Application->MessageBox(text + QStringLiteral(" not found"), QStringLiteral("Find"), {smbOK},
                                smsInformation, smbOK, smbOK);
}

// The replacement is left selected. Its kept bytes are a page's own: the box
// lets in none from anywhere else (edit.h).
bool TFrmTal1::replaceNext()
{
    if (!FindText(ReplaceDialog1->FindText(), ReplaceDialog1->Options().Contains(frMatchCase)))
        return false;
    Memo1->SetSelTextKeepingBytes(ReplaceDialog1->ReplaceText());
    Modify();
    return true;
}

bool TFrmTal1::selectionSpansLines() const
{
    return Memo1->LineAtOffset(Memo1->SelStart()) != Memo1->LineAtOffset(Memo1->SelStart() + Memo1->SelLength());
}

// A replacement of one line stays selected. One of several lines leaves the
// caret at its end instead: a search starts on the line after the start of the
// selection, and would find what the replacement put on its later lines.
bool TFrmTal1::Replace()
{
    if (!replaceNext())
        return false;
    if (selectionSpansLines())
        Memo1->SetSelStart(Memo1->SelStart() + Memo1->SelLength());
    return true;
}

// Lands where a walk one character at a time from just after the selection's
// start would stop, without the walk. A line that walk could not reach leaves the
// caret and the selection as they are. The last line is a line like any other:
// its number equals the line count.
void TFrmTal1::GotoLine()
{
    int n = 0;
    if (!TryStrToInt(WideToAnsi(FindDialog1->FindText()), n))
        return;
    HiddenWhile hidden(Memo1);
    const long long target = static_cast<long long>(n) - 1;
    if (Memo1->CaretPos().y() == target)
        return;
    if (target < 0 || target > INT_MAX)
        return;
    const int start = std::min(Memo1->SelStart() + 1, Memo1->TextLength());
    const int startLine = Memo1->LineAtOffset(start);
    const int targetOffset = Memo1->LineOffset(static_cast<int>(target));
    if (targetOffset < 0 || target < startLine)
        return;
    Memo1->SetSelStart(target == startLine ? start : targetOffset);
}

// Find mode (Tag 0) shows the match-case box, goto mode (Tag 1) hides it.
void TFrmTal1::showFindDialog(int mode, const QString &title)
{
    TFindOptions options = FindDialog1->Options();
    options.Set(frHideMatchCase, mode != 0);
    FindDialog1->SetOptions(options);
    FindDialog1->SetTag(mode);
    FindDialog1->SetTitle(title);
    FindDialog1->Execute();
}

void TFrmTal1::Find1Click(TObject *)
{
    showFindDialog(0, QStringLiteral("Search"));
}

void TFrmTal1::Goto1Click(TObject *)
{
    showFindDialog(1, QStringLiteral("Goto"));
}

void TFrmTal1::FindNext1Click(TObject *)
{
    FindDialog1->SetTag(0);
    Find();
}

void TFrmTal1::Replace1Click(TObject *)
{
    ReplaceDialog1->Execute();
}

void TFrmTal1::FindDialog1Find(TObject *)
{
    if (FindDialog1->Tag() != 0)
        GotoLine();
    else
        Find();
}

void TFrmTal1::ReplaceDialog1Find(TObject *)
{
    FindText(ReplaceDialog1->FindText(), ReplaceDialog1->Options().Contains(frMatchCase));
}

void TFrmTal1::ReplaceDialog1Replace(TObject *)
{
    if (!ReplaceDialog1->Options().Contains(frReplaceAll)) {
        Replace();
        return;
    }
    // Each search goes on from the line where the last replacement ends, so a
    // replacement that holds line breaks is never searched itself; then the caret
    // goes back to the last replacement's start, unless it spans lines: a later
    // search would find what it put on its later lines.
    HeldUpdates held(Memo1);
    int lastStart = -1;
    bool spansLines = false;
    while (replaceNext()) {
        lastStart = Memo1->SelStart();
        spansLines = selectionSpansLines();
        Memo1->SetSelStart(lastStart + Memo1->SelLength());
    }
    if (lastStart >= 0 && !spansLines)
        Memo1->SetSelStart(lastStart);
}
