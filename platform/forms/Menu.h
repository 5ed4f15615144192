#pragma once
// Menu controls: a form's named menus and items (Caption, Checked, Enabled,
// Visible, Click; a caption of "-" is a separator).  Top-level menus sit in the
// form's menu bar; a menu with items opens them, and raises Click as it opens.
// Made with Form::AddMenu; arrays of items (recent files) load like other arrays.
#include "platform/forms/Control.h"

class QAction;
class QMenu;

namespace forms {

class Menu : public Control {
public:
    Menu();
    ~Menu() override;
    QString TypeName() const override { return QStringLiteral("Menu"); }

    QString Caption() const { return m_caption; }
    void Caption(const QString& v);
    bool Checked() const;
    void Checked(bool v);
    void Enabled(bool v) override;
    bool Enabled() const { return Control::Enabled(); }
    void Visible(bool v) override;
    bool Visible() const { return Control::Visible(); }
    Menu* ParentMenu() const { return m_parentMenu; }
    bool IsSeparator() const { return m_caption == u"-"; }

    QAction* action() const { return m_action; }
    // The drop-down of this menu's items (made when the first item is added).
    QMenu* subMenu();

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

protected:
    void attached() override;
    void copyFrom(const Control& src) override;
    bool HasTabIndex() const override { return false; }

private:
    friend class Form;
    QAction* m_action = nullptr;
    QMenu* m_menu = nullptr;
    Menu* m_parentMenu = nullptr;
    QString m_caption;
};

} // namespace forms
