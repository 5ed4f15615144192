/*
 * Lays a form's controls out again when the form changes size. InitResize records the controls and
 * the form's size; setControlProperties then attaches movement rules and hooks to those records,
 * so it has to come after. While the resizer is awake, resizeControls applies the size change
 * since the last layout to the records, then the shift rules, then the hooks, and takes the new
 * size as the next reference. Ghost frames stand in for real frames when hooks are placed. The
 * SmallForm routines work on forms passed to them and use none of this state.
 */
#include "app/ui/Resizer.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/LineShape.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// The title bar's room besides its title: the icon, the close, minimise and
// maximise buttons and the margins between, in pixels.
constexpr int kTitleBarFurniturePx = 100;


// Where a hidden control goes: far off the form's left edge.
constexpr double kOffFormLeft = -20000000;

// A size in twips taken to a whole number, a half going to the even one.
double wholeTwips(double v) { return std::nearbyint(v); }

// A layout that runs clears its flag whatever way it ends.
class LayoutScope {
public:
    // The flag passed in is m_inLayout, which resizeControls tests on entry: a resize set off by
    // the layout itself returns at once instead of applying the same change twice.
    explicit LayoutScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~LayoutScope() { m_flag = false; }
    LayoutScope(const LayoutScope&) = delete;
    LayoutScope& operator=(const LayoutScope&) = delete;

private:
    bool& m_flag;
};

// True when the control's foot lies within 500 twips of the inner bottom or below it. With an
// inner height of 6000, a button at 5200 that is 375 high ends at 5575 and counts, since the limit
// is 5500.
bool nearBottom(const forms::Control& c, double innerHeight)
{
    return c.Top() + c.Height() >= innerHeight - 500;
}

} // namespace

ulvshared::LayoutResizer* ResizableForm::fobjResizerObject() const { return fobjResizer.get(); }

// Raises 438 for a form that is not a ResizableForm and 91 for one whose resizer has not been
// created. The reference lasts only as long as the form keeps that resizer.
Resizer& FormResizerOf(forms::Form& form)
{
    auto* resizable = dynamic_cast<ResizableForm*>(&form);
    if (!resizable)
        vb::Raise(438, QStringLiteral("fobjResizer"));
    if (!resizable->fobjResizer)
        vb::Raise(91, QStringLiteral("fobjResizer"));
    return *resizable->fobjResizer;
}

// The resize flag and the pseudo container are not looked at, because they only modify an offset
// or a centring: a rule with nothing else set places nothing and is ignored.
bool ShiftRule::isEmpty() const
{
    return offsetTop == kShiftUnset && offsetLeft == kShiftUnset && offsetRight == kShiftUnset &&
           offsetBottom == kShiftUnset && !hide && !shiftX && !shiftY;
}

Resizer::Resizer() = default;
Resizer::~Resizer() = default;

void Resizer::SetOwner(forms::Form* owner) { m_owner = owner; }
void Resizer::ParentForm(forms::Form* parent) { m_parent = parent; }

// ------------------------------------------------------------------ records

void Resizer::InitResize()
{
    if (!m_owner)
        vb::Raise(91, QStringLiteral("Resizer.InitResize"));
    // The reference size moves on with each layout, while the initial size stays as it was here
    // and serves as the minimum width in placeForm and the base of layoutWidth and layoutHeight.
    m_refWidth = m_initWidth = m_owner->Width();
    m_refHeight = m_initHeight = m_owner->Height();
    m_records.clear();
    // A control added after this has no record, so setControlProperties finds nothing to attach a
    // rule to. A ghost that should stretch with the form must therefore exist before InitResize
    // runs.
    for (forms::Control* c : m_owner->controlList()) {
        Record r;
        r.control = c;
        r.name = c->Name();
        r.containerName = c->Container() ? c->Container()->Name() : m_owner->Name();
        r.index = c->Index();
        r.isLine = c->IsLine();
        r.initWidth = c->Width();
        r.initHeight = c->Height();
        m_records.push_back(r);
    }
    m_initialised = true;
}

// Only compares the address with the owner's present controls and does not read through it, so it
// can be asked about a control that has since been removed.
bool Resizer::controlAlive(const forms::Control* c) const
{
    if (!c || !m_owner)
        return false;
    const auto& list = m_owner->controlList();
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Capitals must match here, unlike in recordsNamed. When several controls share the name, as in a
// control array, the last one in the list is returned.
forms::Control* Resizer::exactControl(const QString& name) const
{
    if (!m_owner || name.isEmpty())
        return nullptr;
    forms::Control* found = nullptr;
    for (forms::Control* c : m_owner->controlList())
        if (c->Name() == name)
            found = c;
    return found;
}

// The pointers lead into m_records and hold only until InitResize fills that list again. Records
// whose control has gone are left out.
std::vector<Resizer::Record*> Resizer::recordsNamed(const QString& name)
{
    std::vector<Record*> out;
    for (Record& r : m_records)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0 && controlAlive(r.control))
            out.push_back(&r);
    return out;
}

// ------------------------------------------------------------------ ghosts

void Resizer::BlockGhost(const QString& frameName)
{
    // Has to be called before createGhost for the same frame, as it only stops a ghost from being
    // made and does not remove one already there.
    const QString ghost = frameName + QStringLiteral("_Ghost");
    if (!m_blockedGhosts.contains(ghost))
        m_blockedGhosts.append(ghost);
}

// Puts a frame named after ctrName plus "_Ghost" at the frame's place and size. Nothing is made
// when the frame is not found, its ghost is blocked, or its name does not begin with "fra".
void Resizer::createGhost(const QString& ctrName, std::int16_t ghostMethod,
                          const QString& extendBelowCtrName, const QString& sOverrideContainer)
{
    forms::Control* frame = exactControl(ctrName);
    if (!frame)
        return;
    const QString ghostName = ctrName + QStringLiteral("_Ghost");
    if (m_blockedGhosts.contains(ghostName))
        return;
    if (ctrName.left(3).compare(QStringLiteral("fra"), Qt::CaseInsensitive) != 0)
        return;
    // A ghost made before goes first; one made at design time cannot, and then
    // no new ghost is made.
    if (m_owner->findControl(ghostName, -1)) {
        try {
            m_owner->Controls().Remove(ghostName);
        } catch (const vb::Error&) {
        }
    }
    if (m_owner->findControl(ghostName, -1))
        return;
    // The key equals the frame's real name, capitals included, because exactControl found it by
    // that spelling. applyHook relies on this when it looks a control up by its Name.
    m_ghosts.insert(ctrName, ghostName);

    // The override is either the word "ontop" or the name of a container. A TabStrip cannot take
    // the ghost, so naming one means the same as "ontop"; any other control that is no container
    // is ignored.
    forms::Control* over = nullptr;
    bool onTop = sOverrideContainer.compare(QStringLiteral("ontop"), Qt::CaseInsensitive) == 0;
    if (!sOverrideContainer.isEmpty() && !onTop) {
        over = m_owner->findControl(sOverrideContainer, -1);
        if (over && over->TypeName() == u"TabStrip") {
            onTop = true;
            over = nullptr;
        } else if (over && !over->IsContainer()) {
            over = nullptr;
        }
    }
    forms::Control* ghost = m_owner->Controls().Add(QStringLiteral("VB.Frame"), ghostName, over);
    // A ghost only keeps a place for the layout: clicks and the focus pass
    // through it to whatever lies under it, and it goes behind its frame.
    if (QWidget* w = ghost->widget()) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
    }
    ghost->TabStop(false);
    for (forms::Control* c : m_owner->controlList())
        if (c->Name() == ctrName)
            ghost->Move(c->Left(), c->Top(), c->Width(), c->Height());
    ghost->Visible(true);
    if (!extendBelowCtrName.isEmpty()) {
        for (forms::Control* c : m_owner->controlList())
            // The control to reach down to is found whatever its capitals
            // ("tabVat" finds "tabVAT").
            if (c != ghost && c->Name().compare(extendBelowCtrName, Qt::CaseInsensitive) == 0) {
                // Stretches the ghost until its foot meets the named control's. With the ghost's
                // top at 1000 and a control at 3000 that is 500 high, the height becomes 2500. A
                // control ending above the ghost's top leaves the height alone.
                const double h = c->Top() + c->Height() - ghost->Top();
                if (h >= 0)
                    ghost->Height(h);
            }
    }
    // Qt's stackUnder works between siblings only, hence the test that both widgets have the same
    // parent.
    if (QWidget* gw = ghost->widget(); gw && frame->widget()
        && gw->parentWidget() == frame->widget()->parentWidget())
        gw->stackUnder(frame->widget());
    if (onTop) {
        // The ghost is raised first and the frame second, which leaves the frame in front; the
        // other order would cover it.
        ghost->ZOrder(0);
        frame->ZOrder(0);
    }
    // The ghost already has the frame's old outline, so the frame can shrink inside it. A frame at
    // 1000 and 5000 wide moves to 1130 and becomes 4830 wide, ending 40 twips short of the ghost's
    // right edge.
    if (ghostMethod == 2) {
        ghost->ZOrder(0);
        frame->ZOrder(0);
        if (auto* f = dynamic_cast<forms::Frame*>(frame))
            f->BorderStyle(0);
        frame->Move(frame->Left() + 130, frame->Top() + 130, std::max(0.0, frame->Width() - 170),
                    std::max(0.0, frame->Height() - 170));
    }
}

// ------------------------------------------------------------------ rules

void Resizer::setControlProperties(const QString& strName, bool flgMoveX, bool flgMoveY,
                                   bool flgResizeX, bool flgResizeY, bool flgMoveCentreX,
                                   bool flgMoveCentreY, std::int16_t iResizeWithNControlsX,
                                   std::int16_t iResizeWithNControlsY, const QString& sHookControlX,
                                   const QString& sHookControlY, std::int16_t iHookPriority)
{
    // Accepts "name" or "name/index". A plain name matches every record so called, a whole control
    // array included; "name/2" matches only index 2. A second slash or an index that is not a
    // number makes the call do nothing.
    const QStringList parts = strName.split(u'/');
    if (parts.size() > 2)
        return;
    bool indexOk = true;
    const int index = parts.size() == 2 ? parts[1].trimmed().toInt(&indexOk) : -1;
    if (!indexOk)
        return;

    // The gap is measured now, so both controls must already stand where they belong. With the
    // hook at 1000 and 2000 wide and the control at 3120, the gap is 120; once the hook is 2500
    // wide, applyHook puts the control at 3620.
    auto addHook = [this](int record, const QString& hookName, int priority, bool xAxis) {
        const forms::Control* hook = exactControl(hookName);
        const forms::Control* c = m_records[static_cast<std::size_t>(record)].control;
        if (!hook || !controlAlive(c))
            return;
        HookEntry e;
        e.record = record;
        e.hookName = hookName;
        e.priority = priority;
        e.xAxis = xAxis;
        e.gap = xAxis ? c->Left() - (hook->Left() + hook->Width())
                      : c->Top() - (hook->Top() + hook->Height());
        // After those of the same priority: equal priorities keep the order given.
        auto at = std::upper_bound(m_hooks.begin(), m_hooks.end(), priority,
                                   [](int p, const HookEntry& h) { return p < h.priority; });
        // The list stays sorted by rising priority and is run in that order. In a chain where one
        // control hangs on another that is itself hooked, the inner hook needs the lower number,
        // or the same number and an earlier call.
        m_hooks.insert(at, e);
    };

    for (std::size_t i = 0; i < m_records.size(); ++i) {
        Record& r = m_records[i];
        if (r.name.compare(parts[0], Qt::CaseInsensitive) != 0)
            continue;
        if (parts.size() == 2 && r.index != index)
            continue;
        // A later call for the same control replaces these flags and shares, whereas its hooks are
        // added to those already in the list.
        r.moveX = flgMoveX;
        r.moveY = flgMoveY;
        r.resizeX = flgResizeX;
        r.resizeY = flgResizeY;
        r.centreX = flgMoveCentreX;
        r.centreY = flgMoveCentreY;
        // A share below one would divide by nothing: one control takes the change.
        r.shareX = std::max<int>(1, iResizeWithNControlsX);
        r.shareY = std::max<int>(1, iResizeWithNControlsY);
        if (!sHookControlX.isEmpty())
            addHook(static_cast<int>(i), sHookControlX, iHookPriority, true);
        if (!sHookControlY.isEmpty())
            addHook(static_cast<int>(i), sHookControlY, iHookPriority, false);
    }
}

// ------------------------------------------------------------------ layout

void Resizer::applyRules(Record& r, double dW, double dH)
{
    // The changes are added to where the control stands now, not to its recorded place, so a move
    // made by the form between two layouts is kept.
    forms::Control* c = r.control;
    if (r.isLine) {
        auto* line = dynamic_cast<forms::Line*>(c);
        if (!line)
            return;
        double x1 = line->X1(), x2 = line->X2(), y1 = line->Y1(), y2 = line->Y2();
        if (r.moveX) { x1 += dW; x2 += dW; }
        if (r.moveY) { y1 += dH; y2 += dH; }
        if (r.centreX) { x1 += dW / 2; x2 += dW / 2; }
        if (r.centreY) { y1 += dH / 2; y2 += dH / 2; }
        // Only the second end stretches; the first stays put unless a move or centre rule shifts
        // both.
        if (r.resizeX) x2 = wholeTwips(x2 + dW / r.shareX);
        if (r.resizeY) y2 = wholeTwips(y2 + dH / r.shareY);
        line->X1(x1);
        line->X2(x2);
        line->Y1(y1);
        line->Y2(y2);
        return;
    }
    if (!(r.moveX || r.moveY || r.centreX || r.centreY || r.resizeX || r.resizeY))
        return;
    const bool ghost = r.name.contains(QStringLiteral("_Ghost"));
    double left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
    if (r.moveX) left += dW;
    if (r.moveY) top += dH;
    if (r.centreX) left += dW / 2;
    if (r.centreY) top += dH / 2;
    // One dimension grows by its share of the change.  A control put out of
    // sight to the left (or above) stays out of sight; a ghost may shrink to nothing.
    const auto grow = [ghost](double& start, double& size, double change, double share) {
        // Judged by the right or bottom edge. A control at -5000 and 3000 wide that grows by 600
        // goes to -5600 and 3600 wide, so its edge stays at -2000 instead of creeping into view.
        if (start + size < 0)
            start -= change;
        // A size of 1000 with a change of 301 shared by two gives 1150.5, rounded to 1150. If 400
        // would become -200, an ordinary control keeps its 400 and a ghost goes to 0.
        const double grown = wholeTwips(size + change / share);
        if (grown > 0)
            size = grown;
        else if (ghost)
            size = 0;
    };
    if (r.resizeX)
        grow(left, width, dW, r.shareX);
    if (r.resizeY)
        grow(top, height, dH, r.shareY);
    c->Move(left, top, width, height);
}

void Resizer::resizeControls()
{
    // Leaving early does not touch the reference size, so a change that arrives while the form is
    // asleep or minimised is not lost: the next layout that runs applies the whole difference.
    if (!m_awake || m_killed || m_inLayout || !m_owner || !m_initialised)
        return;
    if (m_owner->WindowState() == forms::vbMinimized)
        return;
    LayoutScope scope(m_inLayout);
    API_Calls::FreezeGuard freeze(m_owner.data());
    const double dW = m_owner->Width() - m_refWidth;
    const double dH = m_owner->Height() - m_refHeight;
    const auto& list = m_owner->controlList();
    // Built once so that each record is checked without searching the list again. A record may
    // outlast its control, and its pointer must not be used then.
    const std::unordered_set<const forms::Control*> alive(list.begin(), list.end());
    for (Record& r : m_records)
        if (alive.count(r.control))
            applyRules(r, dW, dH);
    // Shifts and hooks come after the rules because they measure from the positions and sizes the
    // rules have just set.
    processShiftBuffer();
    m_refWidth = m_owner->Width();
    m_refHeight = m_owner->Height();
}

void Resizer::applyShift(const ShiftRule& rule, bool relayout)
{
    forms::Control* c = rule.control;
    if (!controlAlive(c) || rule.isEmpty())
        return;
    // A rule shows and enables its control when it is given.  Laid out again
    // on a resize it only places the control: one the form has hidden since
    // (a grid the report does not use, say) stays hidden, one it has shown
    // stays shown.
    if (relayout) {
        if (rule.hide)
            return;
    } else {
        c->Enabled(true);
        c->Visible(true);
    }
    if (rule.hide) {
        c->Left(kOffFormLeft);
        c->Visible(false);
        return;
    }
    // Offsets count from the edges of the form's inner area, or of the pseudo container if that
    // still exists. Its Left and Top are used as they are, so it should share the control's
    // coordinates.
    double pL = 0, pT = 0, pW = m_owner->ScaleWidth(), pH = m_owner->ScaleHeight();
    if (controlAlive(rule.pseudoContainer)) {
        const forms::Control* p = rule.pseudoContainer;
        pL = p->Left();
        pT = p->Top();
        pW = p->Width();
        pH = p->Height();
    }
    double left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
    if (rule.offsetTop != kShiftUnset) top = pT + rule.offsetTop;
    if (rule.offsetLeft != kShiftUnset) left = pL + rule.offsetLeft;
    // Left is settled first because the stretched width depends on it. In an area 9000 wide with a
    // right offset of 200, a control at 1000 becomes 7800 wide with resize; without it, one 3000
    // wide moves to 5800.
    if (rule.offsetRight != kShiftUnset) {
        if (rule.resize)
            width = std::max(0.0, pL + pW - rule.offsetRight - left);
        else
            left = pL + pW - rule.offsetRight - width;
    }
    if (rule.offsetBottom != kShiftUnset) {
        if (rule.resize)
            height = std::max(0.0, pT + pH - rule.offsetBottom - top);
        else
            top = pT + pH - rule.offsetBottom - height;
    }
    // Centring comes last, so it overrides a left or top taken from an offset but uses the width
    // and height worked out above.
    if (rule.shiftX) left = pL + (pW - width) / 2;
    if (rule.shiftY) top = pT + (pH - height) / 2;
    c->Move(left, top, width, height);
}

void Resizer::ShiftControl(const ShiftRule& rule)
{
    // An empty rule is dropped here, before the search, so it does not cancel a rule given earlier
    // for the same control.
    if (!m_owner || rule.isEmpty() || !controlAlive(rule.control))
        return;
    // One rule is kept per control: a new one replaces the old one whole, in its old place in the
    // order, and no offsets are merged.
    auto same = std::find_if(m_shifts.begin(), m_shifts.end(),
                             [&](const ShiftRule& s) { return s.control == rule.control; });
    if (same != m_shifts.end())
        *same = rule;
    else
        m_shifts.push_back(rule);
    applyShift(rule);
}

void Resizer::applyHook(const HookEntry& h)
{
    if (h.record < 0 || static_cast<std::size_t>(h.record) >= m_records.size())
        return;
    forms::Control* c = m_records[static_cast<std::size_t>(h.record)].control;
    const forms::Control* hook = exactControl(h.hookName);
    if (!controlAlive(c) || !hook)
        return;
    // Unlike a shift that is laid out again, a hook shows and enables its control at every layout,
    // even if the form has hidden it in the meantime.
    c->Enabled(true);
    c->Visible(true);
    const double at = h.xAxis ? hook->Left() + hook->Width() + h.gap
                              : hook->Top() + hook->Height() + h.gap;
    // A frame with a ghost: the ghost takes the place and the frame keeps its
    // offset from it.
    forms::Control* ghost = nullptr;
    auto g = m_ghosts.constFind(c->Name());
    if (g != m_ghosts.constEnd())
        ghost = exactControl(g.value());
    // The entry may name a ghost that has since been removed; then the frame itself is placed, as
    // any other control is.
    if (ghost) {
        // Taken before the ghost moves. With the ghost at 1000, its frame at 1130 and a target of
        // 1500, the difference is 500 and the frame lands at 1630, still 130 inside.
        const double delta = at - (h.xAxis ? ghost->Left() : ghost->Top());
        if (h.xAxis) {
            ghost->Left(at);
            c->Left(c->Left() + delta);
        } else {
            ghost->Top(at);
            c->Top(c->Top() + delta);
        }
        return;
    }
    if (h.xAxis)
        c->Left(at);
    else
        c->Top(at);
}

void Resizer::processShiftBuffer()
{
    if (!m_owner)
        return;
    // Hooks run after the shifts because a hook may hang on a control that a shift has just moved.
    for (const ShiftRule& s : m_shifts)
        applyShift(s, true);
    for (const HookEntry& h : m_hooks)
        applyHook(h);
}

// ------------------------------------------------------------------ waking

void Resizer::standardiseBottomButtons()
{
    if (!m_owner)
        return;
    // Lines up command buttons that sit directly on the form with their feet 85 twips above the
    // inner bottom. With an inner height of 6000, a button 375 high goes to 5540.
    const double inner = m_owner->ScaleHeight();
    for (forms::Control* c : m_owner->controlList())
        if (!c->Container() && dynamic_cast<forms::CommandButton*>(c) && nearBottom(*c, inner))
            c->Top(inner - 85 - c->Height());
}

void Resizer::placeForm()
{
    forms::Form* parent = m_parent.data();
    if (!m_owner || !parent)
        return;
    if (!m_dropChild) {
        SmallForm_CenterOnOther(*m_owner, *parent);
        return;
    }
    // Laid under its parent at the parent's width, never narrower than the
    // form was made (its panes need that room), and wholly on the parent's
    // screen: where there is no room under the parent it stands as high as
    // its foot needs, over the parent.
    const double width = std::max(parent->Width(), m_initWidth);
    double left = parent->Left(), top = parent->Top() + parent->Height();
    if (const QScreen* screen = parent->screen() ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const double areaLeft = forms::PixelsToTwips(area.left()), areaTop = forms::PixelsToTwips(area.top());
        // Left plus width is used because QRect::right() is one pixel short of the true edge.
        const double areaRight = forms::PixelsToTwips(area.left() + area.width());
        const double areaBottom = forms::PixelsToTwips(area.top() + area.height());
        // The form's foot is its frame's, once the window manager has framed it.
        double height = m_owner->Height();
        if (const QWindow* w = m_owner->windowHandle(); w && !w->frameMargins().isNull())
            height = std::max(height, forms::PixelsToTwips(m_owner->frameGeometry().height()));
        // If the parent's foot is at 12000, the form 5000 high and the area's bottom at 15000, the
        // top becomes 10000. A form taller than the area starts at the area's top and runs over
        // the bottom.
        if (top + height > areaBottom) top = std::max(areaTop, areaBottom - height);
        if (left + width > areaRight) left = std::max(areaLeft, areaRight - width);
    }
    m_owner->Move(left, top, width);
}

void Resizer::WakeUp(bool standardiseButtons)
{
    if (!m_owner || m_killed)
        return;
    if (standardiseButtons)
        standardiseBottomButtons();
    placeForm();
    // After Sleep(true) the size the form has now becomes the reference, so the layout below sees
    // no change and only places shifts and hooks. Otherwise it makes up the change since the last
    // layout. This must follow placeForm, which can alter the width.
    if (m_resetOnWake) {
        m_refWidth = m_owner->Width();
        m_refHeight = m_owner->Height();
        m_resetOnWake = false;
    }
    m_awake = true;
    resizeControls();
}

void Resizer::Sleep(bool reset)
{
    m_awake = false;
    // Each call overwrites the earlier choice, so Sleep(false) after Sleep(true) cancels the
    // reset.
    m_resetOnWake = reset;
}

// ------------------------------------------------------------------ control sizes

double Resizer::layoutWidth(const Record& r) const
{
    if (!r.resizeX || !m_owner)
        return r.initWidth;
    // Worked out from the initial sizes rather than step by step. A control 3000 wide with a share
    // of 2, on a form gone from 10000 to 11000, gives 3500. A result of zero or less falls back to
    // the initial width.
    const double w = wholeTwips(r.initWidth + (m_owner->Width() - m_initWidth) / r.shareX);
    return w > 0 ? w : r.initWidth;
}

double Resizer::layoutHeight(const Record& r) const
{
    if (!r.resizeY || !m_owner)
        return r.initHeight;
    const double h = wholeTwips(r.initHeight + (m_owner->Height() - m_initHeight) / r.shareY);
    return h > 0 ? h : r.initHeight;
}

// Gives the named controls the size the layout rules call for at the form's present size, not
// their design size, and leaves their positions alone. Returns false during a layout, before
// InitResize, or when no matching control was resized.
bool Resizer::ControlSize_ResetToDefault(const QString& sControlName, bool bXOnly)
{
    if (m_inLayout || !m_initialised)
        return false;
    const std::vector<Record*> recs = recordsNamed(sControlName);
    bool any = false;
    for (Record* r : recs) {
        if (r->isLine)
            continue;
        // Both dimensions are stored even if only the width is reset. A second call before a
        // restore overwrites them with the size set by the first.
        r->stored = true;
        r->storedWidth = r->control->Width();
        r->storedHeight = r->control->Height();
        r->control->Width(layoutWidth(*r));
        if (!bXOnly)
            r->control->Height(layoutHeight(*r));
        any = true;
    }
    return any;
}

void Resizer::ControlSize_Restore(const QString& sControlName, bool bXonly)
{
    if (!m_initialised || m_inLayout)
        return;
    for (Record* r : recordsNamed(sControlName)) {
        // Skips controls that were never reset, which have no stored size. The mark is not
        // cleared, so the same size can be restored again.
        if (!r->stored)
            continue;
        r->control->Width(r->storedWidth);
        if (!bXonly)
            r->control->Height(r->storedHeight);
    }
}

void Resizer::ResetOrRestoreAllControls(bool bRestore)
{
    if (!m_initialised || m_inLayout)
        return;
    // One call by name already handles all controls of that name. Without this list, the second
    // element of a control array would trigger another reset, which would store the reset sizes
    // over the real ones.
    QStringList done;
    for (const Record& r : m_records) {
        if (r.isLine || done.contains(r.name, Qt::CaseInsensitive))
            continue;
        done.append(r.name);
        if (bRestore)
            ControlSize_Restore(r.name, false);
        else
            ControlSize_ResetToDefault(r.name, false);
    }
}

// ------------------------------------------------------------------ small forms

void Resizer::SmallForm_SetSize(forms::Form& form, double width, double height, bool bottomButtons)
{
    form.Icon(QApplication::windowIcon());
    const double borderW = form.NonClientWidth();
    const double borderH = form.NonClientHeight();
    // Wide enough for its title to stand whole in the title bar, beside the
    // window's icon and its buttons: the window manager writes it in a bold
    // font of its own, up to a third wider than the program's bold.
    QFont bar = QApplication::font();
    bar.setBold(true);
    // The caption has to be set before this, since its width is measured here. A title of 150
    // pixels counts as 200, plus 100 for the furniture, so the form is at least 300 pixels wide.
    const double title =
        forms::PixelsToTwips(QFontMetrics(bar).horizontalAdvance(form.Caption()) * 4 / 3 + kTitleBarFurniturePx);
    form.Width(std::max({0.0, width + borderW - 90, title}));
    form.Height(std::max(0.0, height + borderH + borderW - 510));
    if (!bottomButtons)
        return;
    // Read after the new height is set, so the buttons are lined up with the new bottom and not
    // the old one.
    const double inner = form.ScaleHeight();
    for (forms::Control* c : form.controlList())
        if (!c->Container() && dynamic_cast<forms::CommandButton*>(c) && nearBottom(*c, inner))
            c->Top(inner - 85 - c->Height());
}

void Resizer::SmallForm_CenterOnOther(forms::Form& smallForm, const forms::Form& other)
{
    // If the small form is the larger one it overhangs equally on both sides: 6000 wide over a
    // form at 1000 that is 4000 wide, it goes to 0. The result is not held within the screen.
    smallForm.Move(other.Left() + (other.Width() - smallForm.Width()) / 2,
                   other.Top() + (other.Height() - smallForm.Height()) / 2);
}

void Resizer::ChangeMyFormCaption(const QString& caption, bool printPreview)
{
    if (!m_owner)
        return;
    if (!xavora::pf)
        vb::Raise(91, QStringLiteral("Resizer.ChangeMyFormCaption"));
    m_owner->Caption(xavora::pf->SetTitle(caption, printPreview));
}

void Resizer::ShowWithModel(forms::Form& model)
{
    if (!m_owner)
        return;
    // Shown first: the window system places a window when it first shows it.
    m_owner->Show();
    const int state = model.WindowState();
    // The model's place, and its size unless that is smaller than the form's
    // design, which its layout needs to hold what it shows.
    if (state == forms::vbNormal)
        m_owner->Move(model.Left(), model.Top(), std::max(model.Width(), m_initWidth),
                      std::max(model.Height(), m_initHeight));
    // For a model that is not in the normal state, only the state is copied; its place and size
    // are not taken over.
    m_owner->WindowState(state);
}
