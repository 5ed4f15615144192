#include "platform/forms/TabStrip.h"

#include "platform/vb/Error.h"

#include <QTabBar>

namespace forms {

QString Tab::Caption() const { return m_strip->bar()->tabText(Index() - 1); }
void Tab::Caption(const QString& v) { m_strip->bar()->setTabText(Index() - 1, v); }
QString Tab::ToolTipText() const { return m_strip->bar()->tabToolTip(Index() - 1); }
void Tab::ToolTipText(const QString& v) { m_strip->bar()->setTabToolTip(Index() - 1, v); }
bool Tab::Selected() const { return m_strip->SelectedItem() == this; }

int Tab::Index() const
{
    for (std::size_t i = 0; i < m_strip->m_tabs.size(); ++i)
        if (m_strip->m_tabs[i].get() == this)
            return static_cast<int>(i) + 1;
    return 0;
}

TabStrip::TabStrip()
{
    auto* b = new QTabBar;
    b->setDrawBase(true);
    b->setExpanding(false);
    setWidget(b);
    QObject::connect(b, &QTabBar::currentChanged, [this](int) {
        if (!m_inCode)
            Raise(Click);
    });
}

QTabBar* TabStrip::bar() const { return static_cast<QTabBar*>(widget()); }

Tab* TabStrip::Add(int index, const QString& key, const QString& caption)
{
    if (index < 0 || index > Count() + 1)
        vb::Raise(35600, QStringLiteral("Tabs.Add"), QStringLiteral("Index out of bounds"));
    if (!key.isEmpty())
        for (const auto& t : m_tabs)
            if (t->m_key == key)
                vb::Raise(35602, QStringLiteral("Tabs.Add"), QStringLiteral("Key is not unique in collection"));
    const int at = index == 0 ? Count() : index - 1;
    auto tab = std::make_unique<Tab>();
    tab->m_strip = this;
    tab->m_key = key;
    Tab* raw = tab.get();
    m_tabs.insert(m_tabs.begin() + at, std::move(tab));
    m_inCode = true;
    bar()->insertTab(at, caption);
    m_inCode = false;
    return raw;
}

Tab* TabStrip::Item(int index) const
{
    if (index < 1 || index > Count())
        vb::Raise(35600, QStringLiteral("Tabs"), QStringLiteral("Index out of bounds"));
    return m_tabs[static_cast<std::size_t>(index - 1)].get();
}

Tab* TabStrip::Item(const QString& key) const
{
    for (const auto& t : m_tabs)
        if (t->m_key == key)
            return t.get();
    vb::Raise(35601, QStringLiteral("Tabs"), QStringLiteral("Element not found"));
}

void TabStrip::Remove(int index)
{
    Item(index);
    m_inCode = true;
    bar()->removeTab(index - 1);
    m_inCode = false;
    m_tabs.erase(m_tabs.begin() + (index - 1));
}

void TabStrip::Clear()
{
    m_inCode = true;
    while (bar()->count())
        bar()->removeTab(0);
    m_inCode = false;
    m_tabs.clear();
}

Tab* TabStrip::SelectedItem() const
{
    const int i = bar()->currentIndex();
    return i < 0 ? nullptr : m_tabs[static_cast<std::size_t>(i)].get();
}

void TabStrip::SelectedItem(Tab* tab)
{
    if (!tab || tab->m_strip != this)
        vb::Raise(380, QStringLiteral("SelectedItem"), QStringLiteral("Invalid property value"));
    m_inCode = true;
    bar()->setCurrentIndex(tab->Index() - 1);
    m_inCode = false;
    Raise(Click);
}

} // namespace forms
