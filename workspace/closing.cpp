#include "talvenor1.h"

void TFrmTal1::Exit1Click(TObject *)
{
    Close();
}

void TFrmTal1::FormClose(TObject *, TCloseAction &Action)
{
    // The questions come in tab order, whichever document is active; the count is
    // read anew each time, though nothing here adds or closes a document.
    for (int i = 0; i < nameList.Count(); ++i) {
        if (modifiedList[i] != "1")
            continue;
        ChangeText(i, true);
        switch (AskSave(nameList[i])) {
        case smbYes:
            if (!SaveText()) {
                Action = caNone;
                return;
            }
            break;
        case smbCancel:
            Action = caNone;
            return;
        default:
            break;
        }
    }
    // Last, and only once every document has been saved or answered No. For Exit
    // an error here keeps the window open with the store as just written, and the
    // next Exit tries again. The window manager's close shows the error and ends
    // the program all the same: only this run's settings are lost, and the message
    // has said so, whereas a window that can never close leaves only a kill.
    if (ClosingByWindowManager())
        Application->Guard([this] { SaveSettings(); });
    else
        SaveSettings();
}
