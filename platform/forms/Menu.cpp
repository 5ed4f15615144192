/*
 * Gives every menu or item a QAction, which sits in the form's menu bar or in its parent's
 * drop-down. The drop-down is made by subMenu() when first asked for, and from then on Click comes
 * from its opening, no longer from the action. AddMenu sets the parent menu before adoption
 * because attached() chooses the host by it. Changes to top-level menus end in
 * layoutMenuBarVisibility, which keeps the bar shown only while it has a visible entry.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace forms {

Menu::Menu()
{
    m_action = new QAction;
    QObject::connect(m_action, &QAction::triggered, [this] {
        if (!m_menu)
            Raise(Click);
    });
}

Menu::~Menu()
{
    // Neither object has a Qt parent, and a QMenu or QMenuBar does not own an action added to it,
    // so both are deleted here.
    delete m_menu;
    delete m_action;
}

QMenu* Menu::subMenu()
{
    if (!m_menu) {
        m_menu = new QMenu;
        m_menu->setTitle(m_action->text());
        QObject::connect(m_menu, &QMenu::aboutToShow, [this] { Raise(Click); });
        m_action->setMenu(m_menu);
    }
    return m_menu;
}

void Menu::Caption(const QString& v)
{
    m_caption = v;
    // A separator carries no text: styles draw a separator's text beside
    // its line, as a section heading.
    const bool separator = v == u"-";
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : v);
    if (m_menu)
        m_menu->setTitle(v);
}

bool Menu::Checked() const { return m_action->isChecked(); }

void Menu::Checked(bool v)
{
    // Only a checkable action can show a tick, so this comes before setChecked. Once checkable it
    // stays so, and Checked(false) just takes the tick away.
    m_action->setCheckable(v || m_action->isCheckable());
    m_action->setChecked(v);
}

void Menu::Enabled(bool v)
{
    Control::Enabled(v);
    m_action->setEnabled(v);
}

void Menu::Visible(bool v)
{
    Control::Visible(v);
    m_action->setVisible(v);
    if (!m_parentMenu && Parent())
        Parent()->layoutMenuBarVisibility();
}

void Menu::attached()
{
    Form* form = Parent();
    if (m_parentMenu) {
        QMenu* host = m_parentMenu->subMenu();
        // An element of an array goes after the last element loaded so far.
        QAction* after = nullptr;
        for (Control* c : form->controlList())
            if (c != this && c->Name().compare(Name(), Qt::CaseInsensitive) == 0)
                after = static_cast<Menu*>(c)->m_action;
        if (after) {
            const auto actions = host->actions();
            const auto pos = actions.indexOf(after);
            // With host actions Open, item 0, item 1, Exit and item 2 arriving, after is item 1 at
            // place 2, so the new one goes before Exit at place 3. A null position appends.
            host->insertAction(pos + 1 < actions.size() ? actions[pos + 1] : nullptr, m_action);
        } else {
            host->addAction(m_action);
        }
    } else {
        form->ensureMenuBar()->addAction(m_action);
        form->layoutMenuBarVisibility();
    }
}

void Menu::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const Menu&>(src);
    m_parentMenu = s.m_parentMenu;
    // Copies the stored caption, not the action's text, which is empty for a separator.
    Caption(s.m_caption);
    Checked(s.Checked());
    m_action->setEnabled(s.Enabled());
}

vb::Variant Menu::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"caption") return m_caption;
    if (n == u"checked") return Checked();
    return Control::Property(name);
}

void Menu::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"caption") Caption(vb::CStr(value));
    else if (n == u"checked") Checked(vb::CBool(value));
    else Control::Property(name, value);
}

// ----------------------------------------------------------- form members

QMenuBar* Form::ensureMenuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        // Hidden explicitly so that an empty bar does not appear with the form.
        m_menuBar->hide();
    }
    return m_menuBar;
}

void Form::layoutMenuBarVisibility()
{
    if (!m_menuBar)
        return;
    bool any = false;
    for (QAction* a : m_menuBar->actions())
        any = any || a->isVisible();
    // isHidden tells the bar's own state even while the form is not on screen. Nothing changed
    // means no new layout.
    if (any == !m_menuBar->isHidden())
        return;
    m_menuBar->setHidden(!any);
    // The outer size stays; the inner area gives way to the menu bar.
    applySize();
}

Menu* Form::AddMenu(const QString& name, const QString& caption, Menu* parentMenu, int index)
{
    auto m = std::make_unique<Menu>();
    Menu* raw = m.get();
    raw->m_parentMenu = parentMenu;
    adopt(std::move(m), name, nullptr, index, true);
    raw->Caption(caption);
    return raw;
}

void Form::PopupMenu(Menu* menu)
{
    if (menu)
        Dialogs::PopupMenu(*this, *menu);
}

} // namespace forms
