/*
 * Draws bar graphs, stacked graphs with an optional axis and an arrow-shaped gauge out of picture
 * boxes, labels and lines that it adds to a form at run time, inside a control called the
 * receptor. A drawing call clears what the receptor held, works out sizes in twips from an array
 * of values and has AddSectionControl make each band. Bands and labels are hooked, so that a
 * double-click shows the pie animation and is passed on to the helper object. The receptor must be
 * set before drawing, else error 91 is raised. Drawings with an inner box put it in the receptor's
 * place for a while, so the receptor field is state that the methods share.
 */
#include "libs/shared/graphs/clsSimpleGraphs.h"

#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

XAVORA_REGISTER_CLASS(UlvShared, clsSimpleGraphs, clsSimpleGraphs)

namespace ulvshared {

// Gives the start of the names of all controls a graph adds. A receptor "picGraph" outside a
// control array gives "picGraph0", its array member 2 gives "picGraph3"; the shift by one keeps
// member 0 apart from a control without an index.
QString ReceptorPrefix(const forms::Control& receptor)
{
    const int n = receptor.Index() >= 0 ? receptor.Index() + 1 : 0;
    return receptor.Name() + QString::number(n);
}

} // namespace ulvshared

namespace {

const QString kSource = QStringLiteral("clsSimpleGraphs");

// Red is in the lowest byte, as kRed shows; a colour written as 0xRRGGBB would come out with red
// and blue exchanged.
constexpr std::int32_t kGreen = 0x0000FF00;
constexpr std::int32_t kAmber = 0x00007EFF;
constexpr std::int32_t kRed = 0x000000FF;
constexpr std::int32_t kGrey = 0x00C0C0C0;

// A whole number of twips handed on as a 16-bit value: halves to even, and
// overflow (error 6) outside -32768 to 32767.
std::int16_t twips16(double v)
{
    return vb::CInt(vb::Variant(v));
}

// Whole number, halves going to the even neighbour.
std::int32_t roundEven(double v)
{
    return vb::CLng(vb::Variant(v));
}

// Element i of an array, error 9 when the array is shorter.
const vb::Variant& element(const vb::VariantArray& a, std::size_t i)
{
    if (i >= a.size())
        vb::Raise(9, kSource);
    return a[i];
}

// Freezes the repainting of the receptor's window while a graph draws; the
// freeze is released however the drawing ends.
class GraphFreeze {
public:
    explicit GraphFreeze(forms::Control* receptor)
        : m_widget(receptor ? receptor->widget() : nullptr)
    {
        // Freezes only a window that is still repainting, and notes that it did so: when a caller
        // has already switched the updates off, the destructor leaves them off.
        if (m_widget && m_widget->updatesEnabled()) {
            m_widget->setUpdatesEnabled(false);
            m_froze = true;
        }
    }
    ~GraphFreeze()
    {
        if (m_froze && m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    GraphFreeze(const GraphFreeze&) = delete;
    GraphFreeze& operator=(const GraphFreeze&) = delete;

private:
    // A QPointer, since the window could be destroyed during the drawing; the destructor then
    // finds null.
    QPointer<QWidget> m_widget;
    bool m_froze = false;
};

// Puts the receptor back when a drawing on an inner picture ends.
struct RestoreReceptor {
    // A reference to the graph's own field, so that the destructor sets that field back even when
    // an error leaves the drawing half way.
    forms::Control*& field;
    forms::Control* saved;
    ~RestoreReceptor() { field = saved; }
};

} // namespace

// ------------------------------------------------------------ double-clicks

// The object a hooked control's double-click reaches: the graph while it
// lives, nothing after.
struct clsSimpleGraphs::SelfRef {
    // Shared by the graph and its hooks. The graph's destructor sets it to null, so a hook that
    // outlives the graph can still ask whether there is anything to call.
    clsSimpleGraphs* graph = nullptr;
};

// One hooked control: connected until its field of the graph lets it go.
struct clsSimpleGraphs::HookLink {
    bool connected = true;
    std::shared_ptr<SelfRef> self;
};

clsSimpleGraphs::clsSimpleGraphs() : m_self(std::make_shared<SelfRef>(SelfRef{this})) {}

clsSimpleGraphs::~clsSimpleGraphs()
{
    // Comes first, so that hooks left on controls are dead from here on. The bands and labels stay
    // on the form; only the pie is removed, and an error in doing so is dropped because a
    // destructor must not throw.
    m_self->graph = nullptr;
    if (!m_strPieControlName.isEmpty() && m_frmHost) {
        try {
            m_frmHost->Controls().Remove(m_strPieControlName);
        } catch (...) {
        }
    }
    m_ctlPieAnimation = nullptr;
    m_ctlReceptor = nullptr;
}

namespace {

// A graph's layer on a control's double-click: the handler it found there
// runs first, then the graph hears of the click while the link holds.
struct HookLayer {
    // Keeps the HookLink in being while this layer is installed; live and notify hold it only
    // weakly.
    std::shared_ptr<void> link;            // the graph's HookLink
    std::function<bool()> live;            // whether that link still reaches a graph
    std::function<void()> previous;
    std::function<QString()> tag;          // read before the handlers run
    std::function<void(const QString&)> notify;
    void operator()() const
    {
        // Copies: the handler may remove this very control.
        const std::function<void()> p = previous;
        const std::function<bool()> l = live;
        const std::function<void(const QString&)> n = notify;
        const QString t = tag();
        if (p)
            p();
        // Asked only after the earlier handler has run, because that handler may have redrawn or
        // ended the graph, which cuts the link.
        if (l())
            n(t);
    }
};

} // namespace

// Puts a new layer over the handler that the control has now. Setting the same title label three
// times still leaves one layer over the form's own handler, since each dead layer on top is taken
// off first. A live layer, such as that of another graph, ends the clearing and stays below.
std::shared_ptr<clsSimpleGraphs::HookLink> clsSimpleGraphs::hook(forms::Control* c, ClickKind kind)
{
    auto link = std::make_shared<HookLink>();
    link->self = m_self;
    // Layers of graphs that are gone or let the control go are dropped, so
    // that redrawing a graph on the same controls does not pile them up.
    std::function<void()> previous = c->DblClick;
    while (const HookLayer* layer = previous.target<HookLayer>()) {
        if (layer->live())
            break;
        // Copied out first: assigning to previous destroys the layer that the pointer refers to,
        // and its own previous with it.
        const std::function<void()> below = layer->previous;
        previous = below;
    }
    HookLayer layer;
    layer.link = link;
    layer.live = [weak = std::weak_ptr<HookLink>(link)] {
        const auto l = weak.lock();
        return l && l->connected && l->self->graph;
    };
    layer.previous = previous;
    // Only sections hand on a tag; for the title, the subtitle and the current answer the text is
    // empty.
    layer.tag = [kind, c] { return kind == ClickKind::Section ? c->Tag() : QString(); };
    layer.notify = [weak = std::weak_ptr<HookLink>(link), kind](const QString& tag) {
        const auto l = weak.lock();
        if (!l || !l->connected || !l->self->graph)
            return;
        // Held through the call, so that clicked can still look up whether the graph lives after
        // the helper has ended it.
        const std::shared_ptr<SelfRef> self = l->self;
        self->graph->clicked(self, kind, tag);
    };
    c->DblClick = layer;
    return link;
}

// The layer itself stays on the control and goes silent, while the handlers below it still run.
// The next hook on that control takes it off.
void clsSimpleGraphs::unhook(std::shared_ptr<HookLink>& link)
{
    if (link)
        link->connected = false;
    link.reset();
}

// Brackets the helper's call with the pie. Without a helper the click has no effect at all, not
// even the pie. After the call, members may be reached only through self, because the helper may
// have destroyed this graph.
void clsSimpleGraphs::clicked(const std::shared_ptr<SelfRef>& self, ClickKind kind, const QString& tag)
{
    if (!m_clsHelper)
        return;
    // An own reference, so that the helper lives until its call returns, even if HelperClass is
    // set to another one meanwhile.
    const std::shared_ptr<ulvshared::SimpleGraphsHelperCalls> helper = m_clsHelper;
    ShowPie();
    // The pie goes away when the call ends, whichever way, unless the call
    // ended the graph itself.
    struct HideAfter {
        std::shared_ptr<SelfRef> self;
        ~HideAfter()
        {
            if (self->graph)
                self->graph->HidePie();
        }
    } hideAfter{self};
    switch (kind) {
    case ClickKind::Section:
        helper->re_graphclicked(tag);
        break;
    case ClickKind::Title:
        helper->re_Titleclicked();
        break;
    case ClickKind::SubTitle:
        helper->re_subTitleclicked();
        break;
    case ClickKind::CurrentAnswer:
        helper->re_CurrentAnswerclicked();
        break;
    }
}

// ------------------------------------------------------------ properties

forms::Control* clsSimpleGraphs::Receptor()
{
    // Even reading the receptor tries to create the pie, as setting the receptor or the title
    // label does.
    forms::Control* r = m_ctlReceptor;
    CreatePieAnimation();
    return r;
}

void clsSimpleGraphs::HelperClass(std::shared_ptr<ulvshared::SimpleGraphsHelperCalls> clsHelper)
{
    m_clsHelper = std::move(clsHelper);
}

// The form to draw on is taken from the receptor's parent. Passing null clears both, and drawing
// raises error 91 until a receptor is set again.
void clsSimpleGraphs::Receptor(forms::Control* ctlReceptor)
{
    m_ctlReceptor = ctlReceptor;
    m_frmHost = ctlReceptor ? ctlReceptor->Parent() : nullptr;
    CreatePieAnimation();
}

// The old link is cut before the new one is made, also when the same label is set again, so that a
// double-click reaches the graph once and a label that was replaced no longer reports.
void clsSimpleGraphs::hookLabel(forms::Label*& member, std::shared_ptr<HookLink>& link, forms::Label* label,
                                ClickKind kind)
{
    unhook(link);
    member = label;
    if (label)
        link = hook(label, kind);
}

void clsSimpleGraphs::TitleLabel(forms::Label* ctlTitleLabel)
{
    hookLabel(m_ctlTitleLabel, m_titleLink, ctlTitleLabel, ClickKind::Title);
    CreatePieAnimation();
}

void clsSimpleGraphs::SubTitleLabel(forms::Label* ctlSubTitleLabel)
{
    hookLabel(m_ctlSubTitleLabel, m_subTitleLink, ctlSubTitleLabel, ClickKind::SubTitle);
}

namespace {
void setToolTip(forms::Label* label, const QString& sToolTip)
{
    if (label)
        label->ToolTipText(sToolTip);
}
} // namespace

void clsSimpleGraphs::TitleLabel_ToolTip(const QString& sToolTip)
{
    setToolTip(m_ctlTitleLabel, sToolTip);
}

void clsSimpleGraphs::SubTitleLabel_ToolTip(const QString& sToolTip)
{
    setToolTip(m_ctlSubTitleLabel, sToolTip);
}

// ------------------------------------------------------------ the pie

void clsSimpleGraphs::CreatePieAnimation()
{
    // The pie needs the form, the receptor and the title label. Until all are known this returns
    // quietly, so they may be set in either order, and the call that completes them creates the
    // pie.
    if (blnPieCreated || !m_frmHost || !m_ctlReceptor || !m_ctlTitleLabel || m_ctlPieAnimation)
        return;
    const QString name = ulvshared::ReceptorPrefix(*m_ctlReceptor) + QStringLiteral("_Piee");
    forms::Control* added = nullptr;
    try {
        added = m_frmHost->Controls().Add(QStringLiteral("MSComCtl2.Animation"), name);
    } catch (const vb::Error& e) {
        const QString progName = ulvshared::g ? ulvshared::g->g_strProgName : QString();
        forms::MsgBox(QStringLiteral("Error occurred creating Animation via MSComCt2.OCX! (Err:") +
                          QString::number(e.Number()) + QStringLiteral(" ") + e.Source() +
                          QStringLiteral(": ") + e.Description() + QStringLiteral(")"),
                      forms::vbCritical, progName);
        // blnPieCreated is still false here, so the next setter tries again, and a lasting failure
        // shows the message each time. The graphs themselves do not need the pie.
        return;
    }
    added->Visible(false);
    m_ctlPieAnimation = dynamic_cast<forms::Animation*>(added);
    // Kept before the type is checked: if error 13 is raised below, the control is already on the
    // form, and the destructor removes it by this name.
    m_strPieControlName = name;
    if (!m_ctlPieAnimation)
        vb::Raise(13, kSource);

    forms::Animation& pie = *m_ctlPieAnimation;
    forms::Label& title = *m_ctlTitleLabel;
    pie.Container(title.Container());
    QString clip = ulvshared::g ? ulvshared::g->g_strRotatePieLocation : QString();
    clip.replace(QLatin1Char('\\'), QLatin1Char('/'));
    pie.Open(ulvshared::AppPath() + clip);
    pie.BackColor(title.BackColor());
    // The pie covers a narrow title almost wholly: a title 800 wide gives a pie 770 wide. Over a
    // wider title it is 1000 wide and centred: at a width of 3000 it starts 1000 from the title's
    // left edge. The width is set first there, because the left edge is worked out from it.
    if (title.Width() <= 1000) {
        pie.Left(title.Left() + 10);
        pie.Width(std::max(0.0, title.Width() - 30));
    } else {
        pie.Width(1000);
        pie.Left(title.Left() + (title.Width() - pie.Width()) / 2);
    }
    pie.Top(title.Top() + 10);
    pie.Height(std::max(0.0, title.Height() - 30));
    pie.ZOrder(0);
    pie.Play();
    blnPieCreated = true;
}

void clsSimpleGraphs::ShowPie()
{
    if (!alive(m_ctlPieAnimation) || !alive(m_ctlTitleLabel))
        return;
    // The caption is kept in the label's Tag while the pie shows, and HidePie puts it back from
    // there. The Tag has room for one caption, so each ShowPie needs its HidePie before the next.
    m_ctlTitleLabel->Tag(m_ctlTitleLabel->Caption());
    m_ctlTitleLabel->Caption(QString());
    m_ctlPieAnimation->Visible(true);
}

void clsSimpleGraphs::HidePie()
{
    if (!alive(m_ctlPieAnimation) || !alive(m_ctlTitleLabel))
        return;
    m_ctlTitleLabel->Caption(m_ctlTitleLabel->Tag());
    m_ctlPieAnimation->Visible(false);
}

// ------------------------------------------------------------ sections

bool clsSimpleGraphs::alive(const forms::Control* c) const
{
    if (!c || !m_frmHost)
        return false;
    // Only compares the pointer with those in the form's list and never follows it, so it may be
    // asked about a control that has already been destroyed.
    const auto& list = m_frmHost->controlList();
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The common check of the drawing methods: they call it before they change anything, so a graph
// without form or receptor fails with error 91 and an untouched form.
forms::Form& clsSimpleGraphs::host() const
{
    if (!m_frmHost || !m_ctlReceptor)
        vb::Raise(91, kSource);
    return *m_frmHost;
}

// Makes one band: a picture box with a label on it, both hooked and carrying the same tag, so that
// a double-click on either reports the same section. The pair goes into the first free slot, and
// the positions are measured inside ctlContainer.
void clsSimpleGraphs::AddSectionControl(forms::Control* ctlContainer, const QString& strControlName,
                                        const QString& strCaption, std::int16_t intWidth,
                                        std::int16_t intHeight, std::int16_t intLeft, std::int16_t intTop,
                                        std::int32_t lngBackColor, std::int32_t lngSectionTag,
                                        const QString& strToolTip)
{
    int k = 0;
    while (k < kSlots && GraSection[k])
        ++k;
    // Raised before a control is added, so a section too many leaves no stray picture on the form;
    // the sections drawn before it stay.
    if (k == kSlots)
        vb::Raise(9, kSource, QStringLiteral("A graph holds at most ten sections"));

    forms::Form& form = host();
    auto* pic = static_cast<forms::PictureBox*>(form.Controls().Add(QStringLiteral("VB.PictureBox"), strControlName));
    GraSection[k] = pic;
    m_sectionLinks[k] = hook(pic, ClickKind::Section);
    auto* lbl = static_cast<forms::Label*>(
        form.Controls().Add(QStringLiteral("VB.label"), strControlName + QStringLiteral("_label")));
    GraLabel[k] = lbl;
    m_labelLinks[k] = hook(lbl, ClickKind::Section);

    // -1 stands for no tag given. Since the slots are emptied before a drawing, the slot number is
    // then the section's place in the list, from 0.
    if (lngSectionTag == -1)
        lngSectionTag = k;
    const QString tag = QString::number(lngSectionTag);
    const QString tip = strToolTip.isEmpty() ? strCaption : strToolTip;

    pic->Visible(false);
    pic->Container(ctlContainer);
    pic->Top(intTop);
    pic->Left(intLeft);
    // Ten twips more than asked, so in a stacked graph each band reaches slightly over the one
    // below it.
    pic->Height(intHeight + 10);
    pic->Width(intWidth);
    pic->BorderStyle(0);
    pic->TabStop(false);
    pic->BackColor(lngBackColor);
    pic->ToolTipText(tip);
    pic->Visible(true);
    pic->Tag(tag);

    lbl->Height(200);
    lbl->Caption(strCaption);
    lbl->Visible(true);
    lbl->Container(pic);
    lbl->Top(pic->Height() / 2 - lbl->Height() / 2);
    lbl->Left(0);
    lbl->Width(pic->Width());
    lbl->BackColor(lngBackColor);
    lbl->Alignment(2);
    lbl->ToolTipText(pic->ToolTipText());
    // Flips bits of each colour part to set the text off from its band: on the grey 0xC0C0C0 it
    // becomes 0x595959, on the green 0x00FF00 it becomes 0x996699.
    lbl->ForeColor(lngBackColor ^ 0x999999);
    lbl->Tag(pic->Tag());
    lbl->FontName(QStringLiteral("Arial"));
    lbl->FontSize(7);
    // A band lower than its caption would cut it off top and bottom: the
    // caption stands out of the band instead, on the band's colour over its
    // neighbours (DrawSections keeps such captions apart and in front).  A
    // band of nothing shows its caption only as its tool tip.
    if (pic->Height() < lbl->Height()) {
        // With the ten twips added above, bands of an intHeight under 190 come here.
        if (intHeight <= 0) {
            lbl->Visible(false);
        } else {
            lbl->Container(ctlContainer);
            lbl->Left(pic->Left());
            // Centred on the band, now in the container's measure: a band at 1000 with intHeight
            // 100 is 110 high, so its caption goes to 1000 + 55 - 100 = 955.
            lbl->Top(pic->Top() + pic->Height() / 2 - lbl->Height() / 2);
        }
    }
}

// Only lets go of the controls and removes none. Cutting the links matters for those that stay on
// the form, whose double-clicks must no longer reach this graph.
void clsSimpleGraphs::ReleaseSectionControls()
{
    for (int k = 0; k < kSlots; ++k) {
        unhook(m_sectionLinks[k]);
        unhook(m_labelLinks[k]);
        GraSection[k] = nullptr;
        GraLabel[k] = nullptr;
    }
}

// Removes the controls that stand directly in the receptor; what is nested in them goes along. It
// works from m_ctlReceptor and so must run while that is the outer receptor, before a drawing puts
// its inner box there.
void clsSimpleGraphs::ClearReceptor()
{
    forms::Form& form = host();
    const QString receptorName = m_ctlReceptor->Name();
    const int receptorIndex = m_ctlReceptor->Index();
    // A copy, because each removal changes the form's own list while the loop runs.
    const std::vector<forms::Control*> snapshot = form.controlList();
    for (forms::Control* c : snapshot) {
        if (!alive(c))
            continue;  // went with a container removed before
        const forms::Control* container = c->Container();
        const QString containerName = container ? container->Name() : QString();
        const int containerIndex = container ? container->Index() : -1;
        if (containerName != receptorName)
            continue;
        // The name alone would also fit the other members of the receptor's control array, whose
        // graphs must stay; the index tells them apart.
        if (containerIndex != -1 && containerIndex != receptorIndex)
            continue;
        try {
            form.Controls().Remove(c->Name());
        } catch (...) {
            // Controls placed at design time stay.
        }
    }
    // Fields that held removed controls let them go.
    if (!alive(m_ctlCurrentAnswerLabel)) {
        unhook(m_currentAnswerLink);
        m_ctlCurrentAnswerLabel = nullptr;
    }
    // The pointers are tested against the form only now, after the removals, so that none is left
    // pointing to a destroyed control.
    if (!alive(picInnerGraHolder))
        picInnerGraHolder = nullptr;
    if (!alive(m_ctlPieAnimation)) {
        m_ctlPieAnimation = nullptr;
        m_strPieControlName.clear();
    }
    ReleaseSectionControls();
}

// Stacks the bands from the bottom up. An entry holds value, caption and colour, then optionally
// tag and tool tip, and "%%" in the caption becomes the share. Values 1 and 3 in a receptor 4000
// high give a band of 1000 at top 3000, marked 25%, and one of 3000 at top 0, marked 75%.
void clsSimpleGraphs::DrawSections(const vb::Variant& values)
{
    forms::Form& form = host();
    const vb::VariantArray& list = values.ArrayRef();
    double total = 0;
    for (const vb::Variant& d : list)
        total += vb::CDbl(element(d.ArrayRef(), 0));
    // Avoids dividing by zero: a list of zeros gives bands of no height, whose captions are
    // hidden.
    if (total == 0)
        total = 1;
    const double receptorHeight = m_ctlReceptor->Height();
    const QString baseName = ulvshared::ReceptorPrefix(*m_ctlReceptor) + QStringLiteral("_Section");

    for (std::size_t i = 0; i < list.size(); ++i) {
        const vb::VariantArray& d = list[i].ArrayRef();
        std::int32_t tag = -1;
        if (d.size() > 3 && !d[3].IsEmpty())
            tag = vb::CLng(d[3]);
        const QString tip = d.size() > 4 ? vb::CStr(d[4]) : QString();
        const double value = vb::CDbl(element(d, 0));
        // Each share is rounded by itself, halves to even: 1 of 8 is 12.5 and shows as 12%. The
        // shares need not add up to 100; three equal values show 33% each.
        const QString percent = QString::number(roundEven(value / total * 100)) + QStringLiteral("%");
        const QString caption = vb::CStr(element(d, 1)).replace(QStringLiteral("%%"), percent);
        // Multiplied before dividing, so that shares that come out whole stay whole.
        const double h = std::floor(value * receptorHeight / total);
        // Each band stands on the one before it, whose top is read back from the control by name.
        // The names must therefore number the bands in drawing order. Heights are cut to whole
        // twips, so a small rest can stay free at the top.
        double top = 0;
        if (i == 0)
            top = receptorHeight - h;
        else
            top = form.Controls().Item(baseName + QStringLiteral("_") + QString::number(i - 1))->Top() - h;
        AddSectionControl(m_ctlReceptor, baseName + QStringLiteral("_") + QString::number(i), caption,
                          twips16(m_ctlReceptor->Width()), twips16(h), 0, twips16(top),
                          vb::CLng(element(d, 2)), tag, tip);
    }
    // The captions standing out of their thin bands: within the graph, none
    // over another (pushed up past a neighbour, those over the top back down
    // in turn), and in front of the bands drawn after them.
    std::vector<forms::Label*> outside;
    for (forms::Label* lbl : GraLabel)
        if (lbl && lbl->Visible() && lbl->Container() == m_ctlReceptor)
            outside.push_back(lbl);
    const double bottom = receptorHeight;
    // Sorts from the lowest caption to the highest and then moves each up past the one below. With
    // a height of 1000 and captions 200 high at 850, 820 and 790, the limit makes them 800, 800
    // and 790, and the push makes them 800, 600 and 400.
    const auto keepApart = [&outside, bottom] {
        std::stable_sort(outside.begin(), outside.end(),
                         [](const forms::Label* a, const forms::Label* b) { return a->Top() > b->Top(); });
        for (forms::Label* lbl : outside)
            lbl->Top(std::clamp(lbl->Top(), 0.0, std::max(0.0, bottom - lbl->Height())));
        for (std::size_t i = 1; i < outside.size(); ++i)
            outside[i]->Top(std::min(outside[i]->Top(), outside[i - 1]->Top() - outside[i]->Height()));
        // The push went over the upper edge, so the highest caption goes to 0 and the others move
        // down from there: captions at 150 and 100 first become 150 and -50, then 200 and 0.
        if (!outside.empty() && outside.back()->Top() < 0) {
            outside.back()->Top(0);
            for (std::size_t i = outside.size() - 1; i-- > 0;)
                outside[i]->Top(std::max(outside[i]->Top(), outside[i + 1]->Top() + outside[i + 1]->Height()));
        }
    };
    keepApart();
    // Nor over a caption inside its band: that one moves within its band out
    // of the way where the band has the room, else it stands out of its band
    // too, on its band's colour, and takes its place among the others.
    const auto clear = [](double top, double height, const forms::Label* other) {
        // Captions that just touch count as clear, so they may stand edge to edge.
        return top >= other->Top() + other->Height() || top + height <= other->Top();
    };
    // Each round that goes on has moved one caption out of its band, and none goes back, so the
    // loop ends after at most one round for each label. The scan starts afresh because keepApart
    // may have shifted the captions outside, onto ones already found clear.
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t k = 0; k < GraLabel.size() && !moved; ++k) {
            forms::Label* in = GraLabel[k];
            forms::Control* band = GraSection[k];
            if (!in || !band || !in->Visible() || in->Container() != band) continue;
            // The label's own top counts from its band, so the band's top is added to compare it
            // with captions placed in the receptor.
            const double h = in->Height(), at = band->Top() + in->Top();
            const auto over = std::find_if(outside.begin(), outside.end(),
                                           [&](const forms::Label* o) { return !clear(at, h, o); });
            if (over == outside.end()) continue;
            // Below the caption standing out, or above it, inside the band.
            bool placed = false;
            // Take a band at 1000, 800 high, with its caption at 1300, and a caption outside from
            // 1200 to 1400. The first wish is 1400, which is 400 within the band; 400 + 200 fits
            // into 800, so the caption moves there.
            for (const double wish : {(*over)->Top() + (*over)->Height(), (*over)->Top() - h}) {
                const double local = wish - band->Top();
                if (local < 0 || local + h > band->Height()) continue;
                // The wished place must be clear of all captions outside, not only of the one that
                // was in the way.
                if (std::all_of(outside.begin(), outside.end(), [&](const forms::Label* o) { return clear(wish, h, o); })) {
                    in->Top(local);
                    placed = true;
                    break;
                }
            }
            if (placed) continue;
            in->Container(m_ctlReceptor);
            in->Left(band->Left());
            in->Top(at);
            outside.push_back(in);
            keepApart();
            moved = true;
        }
    }
    // Done last, when all bands exist, since a band added later could otherwise cover a caption
    // standing over it.
    for (forms::Label* lbl : outside)
        lbl->ZOrder(0);
}

// Puts a mark and a label at each running total. Amounts 1 and 3 in a receptor 4020 high give d =
// 1000 and 4000, labels at 3120 and 120, and the captions "1" and "4" or "25%" and "100%". It
// draws on m_ctlReceptor, so it has to run before the inner box takes that place.
void clsSimpleGraphs::DrawAxis(vb::Variant values, SIMPLEGRAPH_AXIS_MODE AxisMode)
{
    forms::Form& form = host();
    const vb::VariantArray& list = values.ArrayRef();
    std::vector<double> amounts;
    amounts.reserve(list.size());
    double total = 0;
    for (const vb::Variant& d : list) {
        amounts.push_back(vb::CDbl(element(d.ArrayRef(), 0)));
        total += amounts.back();
    }
    // The code below reads amounts[0], so an empty list ends here with error 9.
    if (amounts.empty())
        vb::Raise(9, kSource);
    if (total == 0) {
        // Only the first amount becomes 1, so the running total stays 1 for each entry and all
        // marks come at the upper end of the axis.
        amounts[0] = 1;
        total = 1;
    }
    const double receptorHeight = m_ctlReceptor->Height();
    const QString baseName = ulvshared::ReceptorPrefix(*m_ctlReceptor) + QStringLiteral("_Axis");

    // Tops of the labels on show.  A label that would print over one of them
    // (thin bands, or an empty list, whose labels all stand at one place) is
    // hidden; its mark stays.
    std::vector<double> shownTops;
    double running = amounts[0];
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (i > 0)
            running += amounts[i];
        const double d = std::floor(running * (receptorHeight - 20) / total);
        const QString suffix = QStringLiteral("_") + QString::number(i);

        auto* mark = static_cast<forms::Line*>(
            form.Controls().Add(QStringLiteral("VB.line"), baseName + QStringLiteral("_line") + suffix));
        mark->Container(m_ctlReceptor);
        mark->X1(350);
        mark->X2(450);
        const double y = receptorHeight - d + (i == 0 ? 140 : 120);
        mark->Y1(y);
        mark->Y2(y);
        mark->Visible(true);

        QString caption;
        if (AxisMode == incremental) {
            caption = vb::CStr(vb::Variant(running));
        } else {
            const double q = running / (total / 100);
            // The first share is rounded and the later ones cut down: three equal amounts read
            // 33%, 66% and 100%.
            const double whole = i == 0 ? roundEven(q) : std::floor(q);
            caption = QString::number(static_cast<long long>(whole)) + QStringLiteral("%");
        }
        auto* label = static_cast<forms::Label*>(
            form.Controls().Add(QStringLiteral("VB.label"), baseName + QStringLiteral("_label") + suffix));
        label->Height(200);
        label->Caption(caption);
        label->Visible(true);
        label->Container(m_ctlReceptor);
        label->Top(receptorHeight - d + 100);
        label->Left(0);
        label->Width(400);
        label->BackStyle(0);
        label->Alignment(2);
        label->FontName(QStringLiteral("Arial"));
        label->FontSize(7);
        const double top = label->Top();
        const double height = label->Height();
        // Only labels on show are compared, so a hidden one blocks no other: of tops 3000, 2900
        // and 2800 with a height of 200, the second is hidden and the third shows, as it just
        // touches the first.
        const bool overPrints = std::any_of(shownTops.begin(), shownTops.end(),
                                            [&](double other) { return std::abs(top - other) < height; });
        if (overPrints)
            label->Visible(false);
        else
            shownTops.push_back(top);
    }
}

// ------------------------------------------------------------ bar and stacked graphs

vb::Variant clsSimpleGraphs::createSimpleBarGraph(const vb::Variant& values, bool blnVertical)
{
    // Called only for its check, before anything is frozen or cleared.
    host();
    GraphFreeze freeze(m_ctlReceptor);
    ClearReceptor();

    const vb::VariantArray& list = values.ArrayRef();
    // The old graph has gone by now, so an empty list leaves an empty receptor as well as error 9.
    if (list.empty())
        vb::Raise(9, kSource);
    const int n = static_cast<int>(list.size()) - 1;
    // The scale is the largest value as a 16-bit whole number, so a largest value above 32767
    // raises an overflow. With several values it starts from 0, so if none is above zero it stays
    // 0 and the bars get no length.
    std::int16_t m = 0;
    if (n == 0) {
        m = vb::CInt(element(list[0].ArrayRef(), 0));
    } else {
        for (const vb::Variant& d : list) {
            const vb::Variant& v = element(d.ArrayRef(), 0);
            if (vb::CDbl(v) > m)
                m = vb::CInt(v);
        }
    }
    const double receptorWidth = m_ctlReceptor->Width();
    const double receptorHeight = m_ctlReceptor->Height();
    // With nothing above zero the bars have no length (no division by zero).
    const double room = (blnVertical ? receptorWidth : receptorHeight) - 100;
    // Each bar gets an equal part of the other side: four bars in 3000 twips get 750 each.
    // Lengthwise the largest bar stops 100 short of the edge: with a side of 3000 and a maximum of
    // 50, a value of 25 is 1450 long.
    const std::int32_t slot = roundEven((blnVertical ? receptorHeight : receptorWidth) / (n + 1));
    const QString baseName = ulvshared::ReceptorPrefix(*m_ctlReceptor) + QStringLiteral("_Section");

    for (int i = 0; i <= n; ++i) {
        const vb::VariantArray& d = list[static_cast<std::size_t>(i)].ArrayRef();
        // A bar has no negative length.
        const double length = m > 0 ? std::max(0.0, std::floor(vb::CDbl(element(d, 0)) * room / m)) : 0.0;
        std::int32_t tag = -1;
        if (d.size() > 3 && !d[3].IsEmpty())
            tag = vb::CLng(vb::Variant(vb::CStr(d[3])));
        const QString caption = vb::CStr(element(d, 1));
        const std::int32_t colour = vb::CLng(element(d, 2));
        const QString name = baseName + QStringLiteral("_") + QString::number(i);
        // With blnVertical the bars lie one below another and grow to the right; without it they
        // stand side by side on the lower edge and grow upwards, so their top is the height less
        // the length.
        if (blnVertical)
            AddSectionControl(m_ctlReceptor, name, caption, twips16(length), twips16(slot), 0,
                              twips16(static_cast<double>(i) * slot), colour, tag, QString());
        else
            AddSectionControl(m_ctlReceptor, name, caption, twips16(slot), twips16(length),
                              twips16(static_cast<double>(i) * slot), twips16(receptorHeight - length),
                              colour, tag, QString());
    }
    return {};
}

// Without an axis the bands go straight into the receptor. With one, the axis is drawn on the
// receptor and the bands in an inner box beside it. An empty title or subtitle leaves the label's
// text as it was.
vb::Variant clsSimpleGraphs::createSimpleStackedGraph(const vb::Variant& values, bool blnAddAxis,
                                                      SIMPLEGRAPH_AXIS_MODE AxisMode, const QString& strTitle,
                                                      const QString& strSubTitle)
{
    forms::Form& form = host();
    GraphFreeze freeze(m_ctlReceptor);
    if (m_ctlTitleLabel && !strTitle.isEmpty()) {
        m_ctlTitleLabel->Caption(strTitle);
        m_ctlTitleLabel->ToolTipText(strTitle);
    }
    if (m_ctlSubTitleLabel && !strSubTitle.isEmpty()) {
        m_ctlSubTitleLabel->Caption(strSubTitle);
        m_ctlSubTitleLabel->ToolTipText(strSubTitle);
    }
    ClearReceptor();

    if (!blnAddAxis) {
        DrawSections(values);
        return {};
    }
    DrawAxis(values, AxisMode);
    forms::Control* receptor = m_ctlReceptor;
    auto* inner = static_cast<forms::PictureBox*>(form.Controls().Add(
        QStringLiteral("VB.PictureBox"), ulvshared::ReceptorPrefix(*receptor) + QStringLiteral("_InnerGraph")));
    picInnerGraHolder = inner;
    inner->Visible(false);
    inner->Container(receptor);
    inner->Top(100);
    // The box starts at 400, in the middle of the axis marks, which run from 350 to 450. Being 500
    // narrower than the receptor, it leaves 100 free on the right.
    inner->Left(400);
    inner->Height(receptor->Height() + 20);
    inner->Width(receptor->Width() - 500);
    inner->BackColor(receptor->BackColor());
    inner->BorderStyle(1);
    inner->TabStop(false);
    inner->Visible(true);

    // Must stand before the swap, so that the receptor comes back even if DrawSections raises an
    // error. During the swap the bands take their names from the inner box, not from the receptor.
    RestoreReceptor restore{m_ctlReceptor, receptor};
    m_ctlReceptor = inner;
    DrawSections(values);
    return {};
}

// ------------------------------------------------------------ the gauge

vb::Variant clsSimpleGraphs::createSillyArrowGraph(vb::Variant& values)
{
    return drawGauge(values, nullptr);
}

vb::Variant clsSimpleGraphs::createSillyArrowGraph(vb::Variant& values, vb::Variant& arrReportValues)
{
    return drawGauge(values, &arrReportValues);
}

// Expects title, good limit, bad limit, readings with the current one first and, optionally, a
// tool tip for each reading. The report returns the text of the current answer, then the band
// colours from the oldest reading to the current one.
vb::Variant clsSimpleGraphs::drawGauge(vb::Variant& values, vb::Variant* arrReportValues)
{
    forms::Form& form = host();
    GraphFreeze freeze(m_ctlReceptor);

    vb::VariantArray v = values.ArrayRef();
    const vb::VariantArray readings = element(v, 3).ArrayRef();
    if (readings.empty())
        vb::Raise(9, kSource);
    const int n = static_cast<int>(readings.size()) - 1;
    vb::VariantArray report(static_cast<std::size_t>(n) + 2);
    // Handed out at its full size before the drawing starts and replaced once the colours are
    // known; an error in between leaves the caller with empty entries.
    if (arrReportValues)
        *arrReportValues = vb::Variant(report);

    ClearReceptor();
    forms::Control* receptor = m_ctlReceptor;
    const QString prefix = ulvshared::ReceptorPrefix(*receptor);

    // Range form: "low|high" texts for the good and the acceptable band.
    bool rangeForm = false;
    double lowA = 0, highA = 0, lowB = 0, highB = 0;
    const bool goodIsRange = vb::CStr(element(v, 1)).contains(QLatin1Char('|'));
    const bool badIsRange = vb::CStr(element(v, 2)).contains(QLatin1Char('|'));
    if (goodIsRange || badIsRange) {
        // Only both in range form make a valid pair; anything else has no data.
        if (goodIsRange && badIsRange) {
            const QStringList a = vb::Split(vb::CStr(v[1]), QStringLiteral("|"));
            const QStringList b = vb::Split(vb::CStr(v[2]), QStringLiteral("|"));
            lowA = vb::CDbl(vb::Variant(a.value(0)));
            highA = vb::CDbl(vb::Variant(a.value(1)));
            lowB = vb::CDbl(vb::Variant(b.value(0)));
            highB = vb::CDbl(vb::Variant(b.value(1)));
            v[1] = highA;
            v[2] = highB;
            // The good band must lie strictly within the acceptable one: "5|10" inside "2|15" is
            // valid, while "5|10" with "5|15" is not.
            rangeForm = lowB < lowA && lowA < highA && highA < highB;
        }
        if (!rangeForm) {
            v[1] = 0;
            v[2] = 0;
            lowA = highA = lowB = highB = 0;
        }
        // The caller's variant changes as well: "5|10" and "2|15" come back as the plain limits 10
        // and 15, and an invalid pair as two zeros.
        values = vb::Variant(v);
    }
    const double good = vb::CDbl(v[1]);
    const double bad = vb::CDbl(v[2]);
    const bool noData = rangeForm ? (highA + highB == 0 && lowA + lowB == 0) : (good + bad == 0);
    m_blnHasNoData = noData;

    // The link of an answer label from an earlier drawing is cut before the new label takes over
    // the field.
    unhook(m_currentAnswerLink);
    auto* answer = static_cast<forms::Label*>(
        form.Controls().Add(QStringLiteral("VB.label"), prefix + QStringLiteral("_CurrentAnswer")));
    m_ctlCurrentAnswerLabel = answer;
    m_currentAnswerLink = hook(answer, ClickKind::CurrentAnswer);
    answer->Container(receptor);
    answer->Top(20);
    answer->Left(0);
    answer->Height(300);
    answer->Width(receptor->Width());
    answer->BackColor(receptor->BackColor());
    answer->Visible(true);
    answer->Caption(noData ? QStringLiteral("No Data") : vb::CStr(readings[0]));
    answer->Alignment(2);
    answer->FontBold(true);

    report[0] = noData ? vb::Variant(QStringLiteral("No Data")) : readings[0];

    auto* inner = static_cast<forms::PictureBox*>(
        form.Controls().Add(QStringLiteral("VB.PictureBox"), prefix + QStringLiteral("_InnerGraph")));
    picInnerGraHolder = inner;
    inner->Visible(false);
    inner->Container(receptor);
    inner->Top(300);
    inner->Left(0);
    // A receptor lower than the 300 twips of the answer line gives a box of no height instead of a
    // negative one.
    inner->Height(std::max(0.0, receptor->Height() - 300));
    inner->Width(receptor->Width());
    inner->BackColor(receptor->BackColor());
    inner->BorderStyle(0);
    inner->TabStop(false);
    inner->Visible(true);

    const double innerHeight = inner->Height();
    const double innerWidth = inner->Width();
    // The older readings share three fifths of the box; with a single reading
    // there are none, and the current band has the box to itself.
    const double unit = n > 0 ? innerHeight / 4 * 3 / n : 0;
    // With a good limit above the bad one, higher is better, and -1 turns the comparisons round.
    // For good 90 and bad 70, a reading of 95 is green, 80 amber and 60 red.
    const int direction = good > bad ? -1 : 1;

    QStringList tips;
    if (v.size() > 4 && v[4].IsArray())
        for (const vb::Variant& t : v[4].ArrayRef())
            tips.append(vb::CStr(t));
    // Cut or filled up to one tip for each reading, so that a tip can be looked up by its
    // reading's index.
    while (tips.size() > n + 1)
        tips.removeLast();
    while (tips.size() < n + 1)
        tips.append(QString());

    vb::VariantArray bands;
    bands.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // The list is walked from the oldest reading to the current one, because DrawSections
        // builds from the bottom and the current band has to be on top.
        const int shown = n - i;
        const double r = vb::CDbl(readings[static_cast<std::size_t>(shown)]);
        std::int32_t c = kAmber;
        if (rangeForm) {
            // The limits of the good band still count as good, those of the acceptable band
            // already as bad: with "5|10" and "2|15", 7 and 10 are green, 12 is amber and 15 is
            // red.
            if (lowA <= r && r <= highA)
                c = kGreen;
            else if (r <= lowB || r >= highB)
                c = kRed;
        } else {
            if (direction * r <= direction * good)
                c = kGreen;
            else if (direction * r >= direction * bad)
                c = kRed;
        }
        const std::int32_t colour = noData ? kGrey : c;
        // These are weights, which DrawSections scales to the box. In a box 4000 high with three
        // older readings they are 1000 each and 2000 for the current one, 5000 in all, so the
        // bands become 800 each and 1600.
        const double share = i < n ? unit : innerHeight / 2;
        // The tag is the reading's index, so a double-click reports 0 for the current reading. The
        // caption is empty, and the tool tip alone describes the band.
        bands.push_back(vb::VariantArray{share, QString(), colour, shown, tips.value(shown)});
        report[static_cast<std::size_t>(i) + 1] = colour;
    }
    if (arrReportValues)
        *arrReportValues = vb::Variant(report);

    const QString title = vb::CStr(v[0]);
    if (m_ctlTitleLabel && !title.isEmpty()) {
        m_ctlTitleLabel->Caption(title);
        m_ctlTitleLabel->ToolTipText(title);
    }

    {
        // The block ends the swap before the arrow is shaped; what follows works with the inner
        // box directly and with the prefix taken from the outer receptor.
        RestoreReceptor restore{m_ctlReceptor, receptor};
        m_ctlReceptor = inner;
        DrawSections(vb::Variant(bands));
    }

    // Blocks in the background colour narrow the lower bands to a shaft.
    forms::Control* leftBlock = nullptr;
    for (const QString& side : {QStringLiteral("_ArrowBlockLeft"), QStringLiteral("_ArrowBlockRight")}) {
        const QString name = prefix + side;
        try {
            form.Controls().Add(QStringLiteral("VB.PictureBox"), name);
        } catch (const vb::Error&) {
        }
        // An error from Add is passed over and the block is looked up by name either way.
        auto* block = static_cast<forms::PictureBox*>(form.Controls().Item(name));
        block->Container(inner);
        // Each block covers the lower three quarters of the box and a quarter of its width: in a
        // box 4000 wide, the shaft left between them runs from 1000 to 3000. The height is set
        // first, since the top is worked out from it.
        block->Height(inner->Height() / 4 * 3);
        block->Top(inner->Height() - block->Height());
        block->Left(side.endsWith(QStringLiteral("Left")) ? 0 : inner->Width() - inner->Width() / 4);
        block->Width(inner->Width() / 4);
        block->BackColor(inner->BackColor());
        block->BorderStyle(0);
        block->TabStop(false);
        block->Visible(true);
        if (!leftBlock)
            leftBlock = block;
    }

    // The current band is the top one (Tag 0) inside the inner box.
    forms::Control* current = inner;
    // If no control in the box has the Tag "0", the box itself is used, so the lines below always
    // have a container.
    for (forms::Control* c : form.controlList()) {
        const forms::Control* container = c->Container();
        if (container && container->Name() == inner->Name() && c->Tag() == QStringLiteral("0")) {
            current = c;
            break;
        }
    }

    // Lines in the background colour cut the current band's upper corners
    // away, so that it reads as the arrow's head.
    const int lastLine = static_cast<int>(std::floor(innerWidth / 2 / 20));
    // One pair of lines for each 20 twips of half the width, both ends included: a box 4000 wide
    // gets k = 0 to 100, so 101 pairs.
    for (int k = 0; k <= lastLine; ++k) {
        // Starts above the band and goes 40 further with each step, so the lines run side by side
        // from the head's edge outwards.
        const double rise = -30.0 - 40.0 * k;
        auto* left = static_cast<forms::Line*>(form.Controls().Add(
            QStringLiteral("VB.line"), prefix + QStringLiteral("_ArrowLineLeft") + QString::number(k)));
        auto* right = static_cast<forms::Line*>(form.Controls().Add(
            QStringLiteral("VB.line"), prefix + QStringLiteral("_ArrowLineRight") + QString::number(k)));

        left->Container(current);
        left->BorderColor(inner->BackColor());
        left->BorderWidth(10);
        left->X2(current->Width() / 2);
        left->Y2(rise);
        // Together with Y1 this is the lower outer end, level with the top of the blocks. It moves
        // further left with each step, beyond the band's edge.
        left->X1(rise);
        left->Y1(leftBlock->Top());
        left->Visible(true);
        left->ZOrder(0);

        right->Container(current);
        right->BorderColor(inner->BackColor());
        right->BorderWidth(10);
        right->X2(current->Width() / 2);
        right->Y2(rise);
        // On this side the outer end stays at the right edge and moves up instead, by the same
        // steps as the end in the middle, so these lines are parallel.
        right->X1(innerWidth);
        right->Y1(leftBlock->Top() + rise);
        right->Visible(true);
        right->ZOrder(0);
    }
    return {};
}
