#include "libs/shared/forms/UIChangeDetectionHelper.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QTabBar>
#include <vector>

XAVORA_REGISTER_CLASS(UlvShared, UIChangeDetectionHelper, UIChangeDetectionHelper)

namespace {

const QString kLabel = QStringLiteral("Label");
const QString kTextBox = QStringLiteral("TextBox");
const QString kMaskEdBox = QStringLiteral("MaskEdBox");
const QString kComboBox = QStringLiteral("ComboBox");
const QString kCheckBox = QStringLiteral("CheckBox");
const QString kTabStrip = QStringLiteral("TabStrip");
const QString kTreeView = QStringLiteral("TreeView");

bool IsTextKind(const QString& kind)
{
    return kind == kTextBox || kind == kMaskEdBox || kind == kComboBox;
}

// The width of a tab as the strip draws it, in twips.
double TabWidth(forms::TabStrip& t, const forms::Tab& tab)
{
    return forms::PixelsToTwips(t.bar()->tabRect(tab.Index() - 1).width());
}

} // namespace

UIChangeDetectionHelper::UIChangeDetectionHelper() = default;
UIChangeDetectionHelper::~UIChangeDetectionHelper() = default;

QString UIChangeDetectionHelper::ControlKey(const forms::Control& c)
{
    if (c.Index() >= 0)
        return c.Name() + u'(' + QString::number(c.Index()) + u')';
    return c.Name();
}

void UIChangeDetectionHelper::f(forms::Form& objf)
{
    m_frmWatched = &objf;
    m_dicState.clear();
    m_hasState = true;
}

forms::Form& UIChangeDetectionHelper::watchedForm() const
{
    if (!m_frmWatched || !m_hasState)
        vb::Raise(91, QStringLiteral("UIChangeDetectionHelper"));
    return *m_frmWatched;
}

template <class Fn> void UIChangeDetectionHelper::forEachRecorded(Fn fn)
{
    // The control list may grow (the tab cover) while it is walked.
    const std::vector<forms::Control*> controls = watchedForm().controlList();
    for (forms::Control* c : controls) {
        auto it = m_dicState.constFind(ControlKey(*c));
        if (it != m_dicState.constEnd())
            fn(*c, *it);
    }
}

QString UIChangeDetectionHelper::CurrentValue(const forms::Control& c, const QString& kind)
{
    if (kind == kLabel)
        return static_cast<const forms::Label&>(c).Caption();
    if (kind == kTextBox)
        return static_cast<const forms::TextBox&>(c).Text();
    if (kind == kMaskEdBox)
        return static_cast<const forms::MaskEdBox&>(c).Text();
    if (kind == kComboBox)
        return static_cast<const forms::ComboBox&>(c).Text();
    if (kind == kCheckBox)
        return QString::number(static_cast<const forms::CheckBox&>(c).Value());
    return {};
}

bool UIChangeDetectionHelper::Matches(const forms::Control& c, const StateRecord& r)
{
    if (r.kind == kComboBox)
        return CurrentValue(c, r.kind).trimmed() == r.value.trimmed();
    if (r.kind == kLabel || r.kind == kTextBox || r.kind == kMaskEdBox || r.kind == kCheckBox)
        return CurrentValue(c, r.kind) == r.value;
    return true;
}

vb::Variant UIChangeDetectionHelper::StoreUIState(bool bIgnoreEnabled)
{
    if (m_blnDead)
        return {};
    forms::Form& form = watchedForm();
    if (!m_dicState.isEmpty())
        LockIfChange(true);
    m_dicState.clear();
    for (forms::Control* c : form.controlList()) {
        StateRecord r;
        r.key = ControlKey(*c);
        r.name = c->Name();
        r.index = c->Index();
        r.kind = c->TypeName();
        const bool enabledAndVisible = (bIgnoreEnabled || c->Enabled()) && c->Visible();
        const bool watchOverride = m_dicWatchOverride.contains(r.key);
        const bool affectOverride = m_dicAffectOverride.contains(r.key);
        if (r.kind == kLabel) {
            r.value = CurrentValue(*c, r.kind);
            r.watched = watchOverride && c->Visible();
        } else if (IsTextKind(r.kind) || r.kind == kCheckBox) {
            r.value = CurrentValue(*c, r.kind);
            r.watched = !watchOverride && enabledAndVisible;
        } else if (r.kind == kTabStrip || r.kind == kTreeView) {
            r.affected = !affectOverride && enabledAndVisible;
        } else {
            r.affected = affectOverride && enabledAndVisible;
        }
        m_dicState.insert(r.key, r);
    }
    return {};
}

void UIChangeDetectionHelper::setAffectedEnabled(bool enabled)
{
    forEachRecorded([&](forms::Control& c, const StateRecord& r) {
        if (!r.affected)
            return;
        if (r.kind == kTabStrip && m_blnHighlightSelectedTabs) {
            auto& strip = static_cast<forms::TabStrip&>(c);
            forms::Tab* selected = strip.SelectedItem();
            if (!selected)
                vb::Raise(91, QStringLiteral("UIChangeDetectionHelper"));
            EmphasiseTab(strip, selected->Key(), enabled);
        }
        c.Enabled(enabled);
    });
}

bool UIChangeDetectionHelper::LockIfChange(bool bForceUnlock)
{
    if (m_blnDead)
        return false;
    if (!m_hasState)
        vb::Raise(91, QStringLiteral("UIChangeDetectionHelper"));
    if (m_dicState.isEmpty())
        return false;
    if (!bForceUnlock) {
        bool changed = false;
        forEachRecorded([&](forms::Control& c, const StateRecord& r) {
            if (r.watched && !Matches(c, r))
                changed = true;
        });
        if (changed) {
            if (m_blnHasReset && m_cmdReset->Tag().isEmpty()) {
                m_cmdReset->Tag(m_cmdReset->Caption());
                m_cmdReset->Caption(QStringLiteral("Reset && Unlock"));
            }
            setAffectedEnabled(false);
            return true;
        }
    }
    if (m_blnHasReset && !m_cmdReset->Tag().isEmpty()) {
        m_cmdReset->Caption(m_cmdReset->Tag());
        m_cmdReset->Tag(QString());
    }
    setAffectedEnabled(true);
    return false;
}

void UIChangeDetectionHelper::WatchControlOverride(forms::Control& o)
{
    const QString key = ControlKey(o);
    if (!m_dicWatchOverride.remove(key))
        m_dicWatchOverride.insert(key);
}

void UIChangeDetectionHelper::AffectControlOverride(forms::Control& o)
{
    const QString key = ControlKey(o);
    if (!m_dicAffectOverride.remove(key))
        m_dicAffectOverride.insert(key);
}

void UIChangeDetectionHelper::EmphasiseTab(forms::TabStrip& t, const QString& key, bool bClear)
{
    if (m_blnDead)
        return;
    if (!m_picCover) {
        forms::Form& form = watchedForm();
        m_picCover = static_cast<forms::PictureBox*>(
            form.Controls().Add(QStringLiteral("VB.PictureBox"), QStringLiteral("picFlyTabCover")));
        m_lblCover = static_cast<forms::Label*>(
            form.Controls().Add(QStringLiteral("VB.label"), QStringLiteral("lblFlyTabCover"), m_picCover));
        // The cover stays out of sight until a tab is emphasised.
        m_picCover->Visible(false);
        m_lblCover->Visible(false);
    }
    if (bClear) {
        if (!m_blnCoverShown)
            return;
        for (int i = 1; i <= t.Count(); ++i) {
            forms::Tab* tab = t.Item(i);
            if (!tab->Tag.isEmpty())
                tab->Caption(tab->Tag);
        }
        m_picCover->Visible(false);
        m_lblCover->Visible(false);
        t.ToolTipText(QString());
        m_blnCoverShown = false;
        return;
    }
    if (m_blnCoverShown)
        return;

    forms::Tab* chosen = t.Item(key);
    // Every tab's width as drawn now, before the captions are taken away.
    std::vector<double> widths;
    for (int i = 1; i <= t.Count(); ++i)
        widths.push_back(TabWidth(t, *t.Item(i)));

    m_lblCover->AutoSize(false);
    m_lblCover->BackStyle(0);
    m_lblCover->Alignment(2);
    m_lblCover->Caption(chosen->Caption());
    m_lblCover->ForeColor(0x00FF0000);
    m_lblCover->ZOrder(0);
    m_lblCover->Visible(true);

    const double coverWidth = widths[static_cast<size_t>(chosen->Index() - 1)] - 20;
    m_picCover->Width(coverWidth);
    m_lblCover->Width(coverWidth);
    m_picCover->BorderStyle(0);
    m_picCover->Height(300);
    m_picCover->Top(t.Top() + 75);
    double left = t.Left() + 10;

    bool reached = false;
    for (int i = 1; i <= t.Count(); ++i) {
        forms::Tab* tab = t.Item(i);
        tab->Tag = tab->Caption();
        if (tab->Key() == key) {
            reached = true;
            continue;
        }
        tab->Caption(QString());
        if (!reached)
            left += widths[static_cast<size_t>(i - 1)];
    }
    m_picCover->Left(left);
    m_picCover->Enabled(true);
    m_picCover->ZOrder(0);
    m_picCover->Visible(true);
    t.ToolTipText(QStringLiteral("Save Or Abandon changes before selecting another tab"));
    m_blnCoverShown = true;
}

vb::Variant UIChangeDetectionHelper::reset()
{
    if (m_blnDead)
        return {};
    if (!LockIfChange())
        return {};
    forEachRecorded([&](forms::Control& c, const StateRecord& r) {
        if (!r.watched || Matches(c, r))
            return;
        if (r.kind == kLabel)
            static_cast<forms::Label&>(c).Caption(r.value);
        else if (r.kind == kTextBox)
            static_cast<forms::TextBox&>(c).Text(r.value);
        else if (r.kind == kMaskEdBox)
            static_cast<forms::MaskEdBox&>(c).Text(r.value);
        else if (r.kind == kComboBox)
            static_cast<forms::ComboBox&>(c).Text(r.value);
        else if (r.kind == kCheckBox)
            static_cast<forms::CheckBox&>(c).Value(r.value.toInt());
    });
    LockIfChange();
    return {};
}

void UIChangeDetectionHelper::cmdResetChanges(forms::CommandButton& ctlcmdResetChanges)
{
    m_cmdReset = &ctlcmdResetChanges;
    m_blnHasReset = true;
}
