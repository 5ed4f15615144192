#pragma once
// Hands a print plan of the report screen to a designer: makes the designer,
// makes its settings in the plan's order, hands it the grid last and shows
// its preview.  Each designer takes the settings it has; the plan says which
// it should have.
#include "app/reports/output/ScreenPrintRules.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>

namespace forms { class FlexGrid; class Form; }

namespace screenprint {

// One print of a grid.
struct GridJob {
    const GridPlan* plan = nullptr;
    QStringList headerLines;
    forms::FlexGrid* grid = nullptr;
    forms::Form* screen = nullptr;
    // Run right before and right after the grid is handed over.
    std::function<void()> beforeGrid, afterGrid;
    // The designer is loaded before any setting is made.
    bool loadFirst = false;
    // Shown modally, owned by the screen (the press waits for its close).
    bool modal = false;
    // Run right before the preview is shown (the screen hiding itself).
    std::function<void()> beforeShow;
};

// Makes the designer of the job's plan and shows its preview; the designer is
// returned so that the screen can keep it until the preview closes.  Nothing
// (and no designer) for a plan without one.
std::shared_ptr<void> ShowGridDesigner(const GridJob& job);

// Makes one setting on a designer when the designer has it.
template <class D>
void ApplySetting(D& d, const Setting& s)
{
    const QString& n = s.name;
    if (n == QLatin1String("FormToReturnTo")) {
        if constexpr (requires { d.FormToReturnTo(QString()); }) d.FormToReturnTo(s.text());
    } else if (n == QLatin1String("OrientationLandscape")) {
        if constexpr (requires { d.OrientationLandscape(); }) d.OrientationLandscape();
    } else if (n == QLatin1String("OrientationPortrait")) {
        if constexpr (requires { d.OrientationPortrait(); }) d.OrientationPortrait();
    } else if (n == QLatin1String("Inset")) {
        if constexpr (requires { d.Inset(1); }) d.Inset(vb::CLng(s.value));
    } else if (n == QLatin1String("FontSize")) {
        if constexpr (requires { d.FontSize(1); }) d.FontSize(vb::CLng(s.value));
    } else if (n == QLatin1String("PgLeftMargin")) {
        if constexpr (requires { d.PgLeftMargin(1); }) d.PgLeftMargin(vb::CLng(s.value));
    } else if (n == QLatin1String("WidthAdjust")) {
        if constexpr (requires { d.WidthAdjust(QString()); }) d.WidthAdjust(s.text());
    } else if (n == QLatin1String("SplitCriteriaItems")) {
        if constexpr (requires { d.SplitCriteriaItems(true); }) d.SplitCriteriaItems(vb::CBool(s.value));
    } else if (n == QLatin1String("ShowSectionHdr")) {
        if constexpr (requires { d.ShowSectionHdr(true); }) d.ShowSectionHdr(vb::CBool(s.value));
    } else if (n == QLatin1String("SectionHdrCol")) {
        if constexpr (requires { d.SectionHdrCol(1); }) d.SectionHdrCol(vb::CLng(s.value));
    } else if (n == QLatin1String("SectionHdrMarkerCol")) {
        if constexpr (requires { d.SectionHdrMarkerCol(1); }) d.SectionHdrMarkerCol(vb::CLng(s.value));
    } else if (n == QLatin1String("SuppressLineAfterTitle")) {
        if constexpr (requires { d.SuppressLineAfterTitle(true); }) d.SuppressLineAfterTitle(vb::CBool(s.value));
    }
}

} // namespace screenprint
