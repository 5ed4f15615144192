#pragma once
// clsSimpleGraphs: one small graph drawn into one container control of a
// program form (its receptor) by adding ordinary controls to that form at run
// time: picture boxes and labels for the sections, lines and labels for an
// axis, labels and picture boxes for a gauge.  Double-clicks on the parts of
// the graph go to a helper object that the screen supplies; while the helper
// works, a rotating pie plays over the graph's title.
//
// Calling order: create the object; set HelperClass (optional), Receptor,
// TitleLabel and SubTitleLabel (optional); call one drawing method; set the
// title tool tip (optional).  Every drawing first removes what an earlier
// drawing left directly in the same receptor.
//
// Section descriptors (createSimpleStackedGraph, createSimpleBarGraph): an
// array of arrays, each {value, caption, colour &H00BBGGRR, [tag], [tool tip]};
// an Empty tag stands for "no tag given" (the section's slot number is used).
// In a stacked graph's caption "%%" becomes the band's share of the whole.
//
// Gauge values (createSillyArrowGraph): {title, good threshold, bad threshold,
// readings (array, current first), [tool tips of the readings]}; thresholds
// may be numbers or, in range form, "low|high" texts.
#include "libs/shared/state/SharedEnums.h"
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace forms {
class Control;
class Form;
class Label;
class PictureBox;
class Animation;
} // namespace forms


namespace ulvshared {

// What a graph asks of its helper object: one call per double-click, made by
// member name in the original.  The program's SimpleGraphsHelper answers these
// through GraphHelperOf (below) without deriving from this class.
class SimpleGraphsHelperCalls {
public:
    virtual ~SimpleGraphsHelperCalls() = default;
    // sectionTag: the Tag text of the double-clicked section control.
    virtual void re_graphclicked(const QString& sectionTag) = 0;
    virtual void re_Titleclicked() = 0;
    virtual void re_subTitleclicked() = 0;
    virtual void re_CurrentAnswerclicked() = 0;
};

namespace detail {
// Calls the helper's members of those names (either spelling: RE_ or re_).
template <class T> class GraphHelperAdapter final : public SimpleGraphsHelperCalls {
public:
    explicit GraphHelperAdapter(std::shared_ptr<T> helper) : m_helper(std::move(helper)) {}
    void re_graphclicked(const QString& sectionTag) override
    {
        if constexpr (requires(T& h) { h.RE_graphclicked(vb::Variant(sectionTag)); })
            m_helper->RE_graphclicked(vb::Variant(sectionTag));
        else
            m_helper->re_graphclicked(vb::Variant(sectionTag));
    }
    void re_Titleclicked() override
    {
        if constexpr (requires(T& h) { h.RE_Titleclicked(); }) m_helper->RE_Titleclicked();
        else m_helper->re_Titleclicked();
    }
    void re_subTitleclicked() override
    {
        if constexpr (requires(T& h) { h.RE_subTitleclicked(); }) m_helper->RE_subTitleclicked();
        else m_helper->re_subTitleclicked();
    }
    void re_CurrentAnswerclicked() override
    {
        if constexpr (requires(T& h) { h.RE_CurrentAnswerclicked(); }) m_helper->RE_CurrentAnswerclicked();
        else m_helper->re_CurrentAnswerclicked();
    }
    const std::shared_ptr<T>& helper() const { return m_helper; }

private:
    std::shared_ptr<T> m_helper;
};
} // namespace detail

// A helper object for a graph: any object with the four click members
// (RE_graphclicked taking the tag as a variant, RE_Titleclicked,
// RE_subTitleclicked, RE_CurrentAnswerclicked).  The graph keeps it alive.
template <class T> std::shared_ptr<SimpleGraphsHelperCalls> GraphHelperOf(std::shared_ptr<T> helper)
{
    if (!helper) return nullptr;
    if constexpr (std::is_base_of_v<SimpleGraphsHelperCalls, T>)
        return helper;
    else
        return std::make_shared<detail::GraphHelperAdapter<T>>(std::move(helper));
}

// The receptor prefix of a control: its name followed by its index + 1 in a
// control array, or by 0 for a single control ("picGraph4", "picQualityGraph0").
QString ReceptorPrefix(const forms::Control& receptor);

} // namespace ulvshared

// identifyClass (from HasIdentify): the object's binding object, made on first read.
class clsSimpleGraphs : public vb::Object, public HasIdentify {
public:
    clsSimpleGraphs();
    ~clsSimpleGraphs() override;
    clsSimpleGraphs(const clsSimpleGraphs&) = delete;
    clsSimpleGraphs& operator=(const clsSimpleGraphs&) = delete;

    // Bars scaled to the largest value: side by side standing on the
    // receptor's bottom edge, or (blnVertical) one under another from its left
    // edge.  Returns Empty.
    vb::Variant createSimpleBarGraph(const vb::Variant& values, bool blnVertical = false);
    // The gauge: the current reading over bands of the readings, coloured
    // against the thresholds.  Range-form thresholds in values(1) and values(2)
    // are replaced by their high ends (both 0 when the form is not valid).
    // arrReportValues receives {current reading or "No Data", colour of each
    // band from the bottom}.  Returns Empty.
    vb::Variant createSillyArrowGraph(vb::Variant& values);
    vb::Variant createSillyArrowGraph(vb::Variant& values, vb::Variant& arrReportValues);
    // All values as one column of bands stacked from the bottom, optionally
    // with an axis at the left; sets the title and subtitle when given.
    vb::Variant createSimpleStackedGraph(const vb::Variant& values, bool blnAddAxis = false,
                                         SIMPLEGRAPH_AXIS_MODE AxisMode = incremental,
                                         const QString& strTitle = {}, const QString& strSubTitle = {});

    // The receptor (nullptr while unset); reading it makes the pie when it can.
    forms::Control* Receptor();
    // The object that receives the double-clicks; nullptr: double-clicks do nothing.
    void HelperClass(std::shared_ptr<ulvshared::SimpleGraphsHelperCalls> clsHelper);
    template <class T> void HelperClass(std::shared_ptr<T> clsHelper)
    {
        HelperClass(ulvshared::GraphHelperOf(std::move(clsHelper)));
    }
    // The container control the graph is drawn into; finds its form.
    void Receptor(forms::Control* ctlReceptor);
    void TitleLabel(forms::Label* ctlTitleLabel);
    void SubTitleLabel(forms::Label* ctlSubTitleLabel);
    // Tool tips of the title and subtitle labels (nothing while the label is unset).
    void TitleLabel_ToolTip(const QString& sToolTip);
    void SubTitleLabel_ToolTip(const QString& sToolTip);
    // Shows the busy pie over the title (the title caption is kept in its Tag).
    void ShowPie();
    // Hides the pie and puts the title caption back from its Tag.
    void HidePie();
    // Whether the last gauge drawn by this object had no data.
    bool HasNoData() const { return m_blnHasNoData; }

    // The controls of the graph, for the screens and tests that look at them.
    forms::Label* CurrentAnswerLabel() const { return m_ctlCurrentAnswerLabel; }
    forms::PictureBox* InnerGraphHolder() const { return picInnerGraHolder; }
    forms::Animation* PieAnimation() const { return m_ctlPieAnimation; }

private:
    static constexpr int kSlots = 10;

    void AddSectionControl(forms::Control* ctlContainer, const QString& strControlName,
                           const QString& strCaption, std::int16_t intWidth, std::int16_t intHeight,
                           std::int16_t intLeft, std::int16_t intTop, std::int32_t lngBackColor,
                           std::int32_t lngSectionTag, const QString& strToolTip);
    void ReleaseSectionControls();
    void CreatePieAnimation();
    void DrawSections(const vb::Variant& values);
    void DrawAxis(vb::Variant values, SIMPLEGRAPH_AXIS_MODE AxisMode);
    void ClearReceptor();
    vb::Variant drawGauge(vb::Variant& values, vb::Variant* arrReportValues);

    // Whether the control is still on the host form.
    bool alive(const forms::Control* c) const;
    // The host form; error 91 while no receptor is set.
    forms::Form& host() const;

    // Double-clicks: a hooked control's handler runs whatever the control had
    // before, then reaches this graph while the hook stays connected and the
    // graph lives.
    enum class ClickKind { Section, Title, SubTitle, CurrentAnswer };
    struct SelfRef;
    struct HookLink;
    std::shared_ptr<HookLink> hook(forms::Control* c, ClickKind kind);
    static void unhook(std::shared_ptr<HookLink>& link);
    // Puts label in member, its double-click hooked in place of the one before.
    void hookLabel(forms::Label*& member, std::shared_ptr<HookLink>& link, forms::Label* label, ClickKind kind);
    void clicked(const std::shared_ptr<SelfRef>& self, ClickKind kind, const QString& tag);

    forms::Control* m_ctlReceptor = nullptr;
    QPointer<forms::Form> m_frmHost;
    std::shared_ptr<ulvshared::SimpleGraphsHelperCalls> m_clsHelper;
    forms::Label* m_ctlTitleLabel = nullptr;
    forms::Label* m_ctlSubTitleLabel = nullptr;
    forms::Label* m_ctlCurrentAnswerLabel = nullptr;
    forms::PictureBox* picInnerGraHolder = nullptr;
    std::array<forms::PictureBox*, kSlots> GraSection{};
    std::array<forms::Label*, kSlots> GraLabel{};
    forms::Animation* m_ctlPieAnimation = nullptr;
    QString m_strPieControlName;
    bool blnPieCreated = false;
    bool m_blnHasNoData = false;

    std::shared_ptr<SelfRef> m_self;
    std::array<std::shared_ptr<HookLink>, kSlots> m_sectionLinks{};
    std::array<std::shared_ptr<HookLink>, kSlots> m_labelLinks{};
    std::shared_ptr<HookLink> m_titleLink;
    std::shared_ptr<HookLink> m_subTitleLink;
    std::shared_ptr<HookLink> m_currentAnswerLink;
};
