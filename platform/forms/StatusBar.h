#pragma once
// Status bar: a row of keyed panels (1-based) with Text, Width in twips and
// Style (text, or the time and date kept up to date by the bar itself).
#include "platform/forms/Control.h"
#include "platform/forms/KeyedCollection.h"

class QLabel;
class QTimer;

namespace forms {

constexpr int sbrText = 0, sbrCaps = 1, sbrNum = 2, sbrIns = 3, sbrScrl = 4, sbrTime = 5, sbrDate = 6;

class StatusBar;

class Panel {
public:
    QString Key() const { return m_key; }
    // The panel's text; for sbrTime / sbrDate panels what is on show.
    QString Text() const;
    void Text(const QString& v);
    double Width() const { return m_width; }   // twips
    void Width(double twips);
    int Style() const { return m_style; }
    void Style(int v);
    int Index() const;                          // 1-based
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    QString ToolTipText() const;
    void ToolTipText(const QString& v);

private:
    friend class StatusBar;
    friend class Panels;
    void show();
    StatusBar* m_bar = nullptr;
    QLabel* m_label = nullptr;
    QString m_key, m_tag, m_text;
    double m_width = 1440;
    int m_style = sbrText;
};

class Panels {
public:
    explicit Panels(StatusBar& bar) : m_bar(bar) {}
    // Add(index (0 = at the end), key, text, style); a key in use raises 35602.
    Panel* Add(int index = 0, const QString& key = {}, const QString& text = {}, int style = sbrText);
    int Count() const;
    Panel* Item(int index) const;            // 1-based; 35600 outside
    Panel* Item(const QString& key) const;   // 35601
    Panel* operator()(int index) const { return Item(index); }
    Panel* operator()(const QString& key) const { return Item(key); }
    void Remove(int index);
    void Clear();

private:
    StatusBar& m_bar;
};

class StatusBar : public Control {
public:
    StatusBar();
    ~StatusBar() override;
    QString TypeName() const override { return QStringLiteral("StatusBar"); }
    class Panels& Panels() { return m_panelsCollection; }

protected:
    bool HasTabIndex() const override { return false; }

private:
    friend class forms::Panels;
    friend class Panel;
    void refreshClock();

    class Panels m_panelsCollection{*this};
    KeyedCollection<Panel> m_panels{QStringLiteral("Panels")};
    QTimer* m_clock = nullptr;
};

} // namespace forms
