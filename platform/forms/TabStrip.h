#pragma once
// Tab strip: a Tabs collection (1-based, keys unique) and SelectedItem; a
// change of tab by the user or from code raises Click.  Each access key of a
// tab's caption chooses the tab.
#include "platform/forms/Control.h"
#include "platform/forms/KeyedCollection.h"

class QTabBar;

namespace forms {

class AccessKeyGrab;
class TabStrip;

class Tab {
public:
    QString Caption() const;
    void Caption(const QString& v);
    QString Key() const { return m_key; }
    int Index() const;   // 1-based
    QString Tag;
    QString ToolTipText() const;
    void ToolTipText(const QString& v);
    bool Selected() const;
private:
    friend class TabStrip;
    TabStrip* m_strip = nullptr;
    QString m_key;
};

class TabStrip : public Control {
public:
    TabStrip();
    QString TypeName() const override { return QStringLiteral("TabStrip"); }

    // Tabs.Add(index (0 = at the end), key, caption); a key already used raises 35602.
    Tab* Add(int index = 0, const QString& key = {}, const QString& caption = {});
    Tab* Item(int index) const;              // 1-based; raises 35600 outside
    Tab* Item(const QString& key) const;     // raises 35601 "Element not found"
    int Count() const { return m_tabs.Count(); }
    void Remove(int index);
    void Clear();
    Tab* SelectedItem() const;
    void SelectedItem(Tab* tab);

    QTabBar* bar() const;

private:
    friend class Tab;
    // The access keys beyond the first of each caption, which the bar itself
    // does not know.
    void refreshAccessKeys();
    void accessKey(QChar key);
    KeyedCollection<Tab> m_tabs{QStringLiteral("Tabs")};
    bool m_inCode = false;
    AccessKeyGrab* m_keys = nullptr;
};

} // namespace forms
