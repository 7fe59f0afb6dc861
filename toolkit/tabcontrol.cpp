/*
 * Wraps a QTabBar in a widget that keeps its own current index apart from the bar's. AddTab,
 * DeleteTab and SetTabIndex raise m_quiet while they move the bar, so barChanged ignores the bar's
 * signals then, and only moves the user makes on the bar get through. Both SetTabIndex and
 * barChanged run OnChange through Application->Guard.
 */
#include "tabcontrol.h"

#include "application.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace {
// QTabBar reads "&" as a mnemonic: "R&D.txt" would show as "RD.txt" and grab
// Alt+D from the text area. Doubled, every "&" shows as itself and no tab has a
// mnemonic.
QString literalCaption(QString caption)
{
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString captionOf(QString barText)
{
    return barText.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
} // namespace

TTabControl::TTabControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new QTabBar(this);
    m_bar->setObjectName(QStringLiteral("TabBar"));
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(true);
    m_bar->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_bar);
    layout->addStretch();
    connect(m_bar, &QTabBar::currentChanged, this, &TTabControl::barChanged);
}

int TTabControl::TabCount() const
{
    return m_bar->count();
}

void TTabControl::AddTab(const QString &caption)
{
    // On an empty bar addTab makes the new tab current and signals it; m_quiet hides that and
    // syncBar restores the stored index.
    ++m_quiet;
    m_bar->addTab(literalCaption(caption));
    syncBar();
    --m_quiet;
}

void TTabControl::DeleteTab(int index)
{
    ++m_quiet;
    // The stored index is kept when the tab at or before it goes, so the bar then shows whichever
    // tab now has that index.
    m_bar->removeTab(index);
    syncBar();
    --m_quiet;
}

QString TTabControl::TabCaption(int index) const
{
    return captionOf(m_bar->tabText(index));
}

void TTabControl::SetTabCaption(int index, const QString &caption)
{
    m_bar->setTabText(index, literalCaption(caption));
}

void TTabControl::syncBar()
{
    if (m_tabIndex >= 0 && m_tabIndex < m_bar->count())
        m_bar->setCurrentIndex(m_tabIndex);
}

void TTabControl::SetTabIndex(int index)
{
    // The same index or one out of range changes nothing and raises no event.
    if (index == m_tabIndex || index < 0 || index >= m_bar->count())
        return;
    m_tabIndex = index;
    ++m_quiet;
    m_bar->setCurrentIndex(index);
    --m_quiet;
    if (OnChange)
        Application->Guard([this] { OnChange(this); });
}

void TTabControl::barChanged(int index)
{
    // A click, the bar's own keys or its mouse wheel.
    if (m_quiet || index < 0 || index == m_tabIndex)
        return;
    m_tabIndex = index;
    if (OnChange)
        Application->Guard([this] { OnChange(this); });
}
