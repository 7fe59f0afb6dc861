#pragma once
// The tab row. Adding or deleting a tab never moves TabIndex and raises nothing;
// setting TabIndex to another value raises OnChange before the setter returns.
// Captions show as given, "&" included: a tab has no mnemonic.

#include "events.h"

#include <QWidget>

class QTabBar;

class TTabControl : public QWidget {
    Q_OBJECT

public:
    explicit TTabControl(QWidget *parent = nullptr);

    int TabCount() const;
    void AddTab(const QString &caption);
    void DeleteTab(int index);
    QString TabCaption(int index) const;
    void SetTabCaption(int index, const QString &caption);

    int TabIndex() const { return m_tabIndex; }
    void SetTabIndex(int index);

    QTabBar *Bar() const { return m_bar; }

    TNotifyEvent OnChange;

private:
    // QTabBar moves its current index by itself on the first add and when the
    // current tab goes; the bar is put back to the stored index without an event.
    void syncBar();
    void barChanged(int index);

    QTabBar *m_bar = nullptr;
    int m_tabIndex = 0;
    int m_quiet = 0;
};
