#pragma once
// The sender type of every event and the event that carries nothing but its
// sender, shared by the controls and dialogs. An event that carries a control's
// own values (a key and its shift state, a close action) is declared beside
// those values.

#include <functional>

class QObject;
using TObject = QObject;

using TNotifyEvent = std::function<void(TObject *)>;
