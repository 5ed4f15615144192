/*
 * Keeps a QTabBar and the keyed m_tabs collection in step: the tab at 1-based Index() n sits at
 * position n - 1 on the bar. Captions and tooltips live on the bar alone, so a Tab finds them
 * through its index. Add, Remove and Clear must change both sides and then rebuild the access
 * keys. While they touch the bar, m_inCode keeps its currentChanged signal from raising Click.
 */
#include "platform/forms/TabStrip.h"

#include "platform/forms/AccessKeys.h"
#include "platform/vb/Error.h"

#include <QTabBar>

namespace forms {

QString Tab::Caption() const { return m_strip->bar()->tabText(Index() - 1); }
void Tab::Caption(const QString& v)
{
    m_strip->bar()->setTabText(Index() - 1, v);
    m_strip->refreshAccessKeys();
}
QString Tab::ToolTipText() const { return m_strip->bar()->tabToolTip(Index() - 1); }
void Tab::ToolTipText(const QString& v) { m_strip->bar()->setTabToolTip(Index() - 1, v); }
bool Tab::Selected() const { return m_strip->SelectedItem() == this; }

int Tab::Index() const { return m_strip->m_tabs.indexOf(this); }

TabStrip::TabStrip()
{
    auto* b = new QTabBar;
    b->setDrawBase(true);
    b->setExpanding(false);
    setWidget(b);
    // Inserting the first tab or removing the current one also emits currentChanged, hence the
    // m_inCode test.
    QObject::connect(b, &QTabBar::currentChanged, [this](int) {
        if (!m_inCode)
            Raise(Click);
    });
    m_keys = new AccessKeyGrab(*b, [this](QChar key, bool) { accessKey(key); });
}

void TabStrip::refreshAccessKeys()
{
    QString keys;
    for (int i = 0; i < bar()->count(); ++i) {
        const QString caption = bar()->tabText(i);
        const QString marked = MarkedCharacters(caption);
        for (const QChar k : AccessKeysOf(caption))
            if (k != marked.at(0) && !keys.contains(k))
                keys += k;
    }
    m_keys->Keys(keys);
}

// The first tab that has the key beyond its caption's first, as the bar
// chooses a tab by the first.
void TabStrip::accessKey(QChar key)
{
    QTabBar* b = bar();
    for (int i = 0; i < b->count(); ++i) {
        const QString caption = b->tabText(i);
        // A result of 0 is the character the bar handles itself and -1 means absent, so both are
        // passed over.
        if (!b->isTabEnabled(i) || !b->isTabVisible(i) || MarkedCharacters(caption).indexOf(key) <= 0
            || !AccessKeysOf(caption).contains(key))
            continue;
        b->setCurrentIndex(i);
        return;
    }
}

QTabBar* TabStrip::bar() const { return static_cast<QTabBar*>(widget()); }

Tab* TabStrip::Add(int index, const QString& key, const QString& caption)
{
    // Both checks run before anything is changed, so a refused index or key leaves bar and
    // collection as they were.
    const int at = m_tabs.placeForAdd(index);
    m_tabs.checkKeyFree(key);
    auto tab = std::make_unique<Tab>();
    tab->m_strip = this;
    tab->m_key = key;
    Tab* raw = m_tabs.insert(at, std::move(tab));
    m_inCode = true;
    bar()->insertTab(at, caption);
    m_inCode = false;
    refreshAccessKeys();
    return raw;
}

Tab* TabStrip::Item(int index) const { return m_tabs.Item(index); }
Tab* TabStrip::Item(const QString& key) const { return m_tabs.Item(key); }

void TabStrip::Remove(int index)
{
    // Called only to raise the error for a bad index before the bar is touched.
    Item(index);
    m_inCode = true;
    bar()->removeTab(index - 1);
    m_inCode = false;
    m_tabs.erase(index);
    refreshAccessKeys();
}

void TabStrip::Clear()
{
    m_inCode = true;
    while (bar()->count())
        bar()->removeTab(0);
    m_inCode = false;
    m_tabs.clear();
    refreshAccessKeys();
}

Tab* TabStrip::SelectedItem() const
{
    const int i = bar()->currentIndex();
    // An empty bar has current index -1, which gives nullptr.
    return i < 0 ? nullptr : m_tabs[static_cast<std::size_t>(i)];
}

void TabStrip::SelectedItem(Tab* tab)
{
    if (!tab || tab->m_strip != this)
        vb::Raise(380, QStringLiteral("SelectedItem"), QStringLiteral("Invalid property value"));
    // The signal is silenced and Click raised by hand, so it comes exactly once, even when the tab
    // was already current.
    m_inCode = true;
    bar()->setCurrentIndex(tab->Index() - 1);
    m_inCode = false;
    Raise(Click);
}

} // namespace forms
