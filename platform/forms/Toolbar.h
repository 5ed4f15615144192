#pragma once
// Toolbar: keyed buttons (1-based) with Caption, ToolTipText, Enabled, Visible,
// Style (a separator among them) and Value; a click raises ButtonClick with the
// button, whose Key says which it was.
#include "platform/forms/Control.h"
#include "platform/forms/KeyedCollection.h"

class QAction;
class QToolBar;
class QToolButton;

namespace forms {

constexpr int tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4;
constexpr int tbrUnpressed = 0, tbrPressed = 1;

class Toolbar;

class Button {
public:
    QString Key() const { return m_key; }
    QString Caption() const;
    void Caption(const QString& v);
    QString ToolTipText() const;
    void ToolTipText(const QString& v);
    bool Enabled() const;
    void Enabled(bool v);
    bool Visible() const;
    void Visible(bool v);
    int Style() const { return m_style; }
    void Style(int v);
    int Value() const;
    void Value(int v);
    int Index() const;              // 1-based
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    // The widget of the button on the bar (nullptr for a separator).
    QToolButton* button() const;

private:
    friend class Toolbar;
    friend class Buttons;
    Toolbar* m_bar = nullptr;
    QAction* m_action = nullptr;
    QString m_key, m_tag;
    int m_style = tbrDefault;
};

class Buttons {
public:
    explicit Buttons(Toolbar& bar) : m_bar(bar) {}
    // Add(index (0 = at the end), key, caption, style); a key in use raises 35602.
    Button* Add(int index = 0, const QString& key = {}, const QString& caption = {}, int style = tbrDefault);
    int Count() const;
    Button* Item(int index) const;            // 1-based; 35600 outside
    Button* Item(const QString& key) const;   // 35601
    Button* operator()(int index) const { return Item(index); }
    Button* operator()(const QString& key) const { return Item(key); }
    void Remove(int index);
    void Clear();

private:
    Toolbar& m_bar;
};

class Toolbar : public Control {
public:
    Toolbar();
    ~Toolbar() override;
    QString TypeName() const override { return QStringLiteral("Toolbar"); }
    class Buttons& Buttons() { return m_buttonsCollection; }
    QToolBar* bar() const;

    std::function<void(Button* Button)> ButtonClick;

protected:
    void copyFrom(const Control& src) override;
    bool HasTabIndex() const override { return false; }

private:
    friend class forms::Buttons;
    friend class Button;
    void clicked(Button* b);

    class Buttons m_buttonsCollection{*this};
    KeyedCollection<Button> m_buttons{QStringLiteral("Buttons")};
};

} // namespace forms
