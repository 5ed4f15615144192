// What the report screen's herd analyses share (see the header).
#include "app/reports/analyses/frmGenericAniReport_Analyses.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "app/reports/queries/Report_Functions.h"
#include "platform/forms/TabStrip.h"

namespace analysisviews {

void ResetAnalysisChart(frmGenericAniReport& f, chart::MSChart& c)
{
    const QString width =
        f.fraRptGridHolder ? QString::number(std::max(0.0, f.fraRptGridHolder->Width() - 240)) : QString();
    Report_Functions::ResetChart(c, false, false, true, false, QString(), width, QString());
    c.ShowLegend(false);
    // A scale a chart hid (the cow score chart's) shows again.
    c.Plot().Axis(chart::VtChAxisIdY).AxisScale().Hide(false);
    if (f.fraRptGridHolder) c.Height(std::max(0.0, f.fraRptGridHolder->Height() - 320));
}

void ResetBothCharts(frmGenericAniReport& f)
{
    for (chart::MSChart* c : {f.graReport, f.graReport1})
        if (c) ResetAnalysisChart(f, *c);
    if (f.graReport1) f.graReport1->Visible(false);
}

void DrawFromSettings(chart::MSChart& c, const vb::Dictionary& settings)
{
    Report_Functions::ChartSetUp s = Report_Functions::ChartSetUpFromDictionary(settings);
    // The set-up counts rows and columns from 1: the label row gets an
    // unused first cell, and an unused row goes in front.
    Report_Functions::ChartArray data{{}};
    for (auto& row : s.ChartData) {
        row.insert(row.begin(), vb::Variant());
        data.push_back(std::move(row));
    }
    s.ChartData = std::move(data);
    Report_Functions::SetUpChart(c, s);
}

void ChartSettings::draw(chart::MSChart& c) const { DrawFromSettings(c, *m_dic); }

QString CountLine(const forms::FlexGrid& grid, long lngAnimals)
{
    const QString text = QStringLiteral("Total of %1 ").arg(lngAnimals) +
                         xavora::pf->DoPlural(std::int32_t(lngAnimals), QStringLiteral("Animal"), true);
    QStringList fields;
    bool shown = false;
    for (long c = 0; c < grid.Cols(); ++c) {
        shown = shown || grid.ColWidth(c) > 0;
        fields << (shown ? text : QString());
    }
    return fields.join(QLatin1Char('\t'));
}

QString SelectedTabKey(const frmGenericAniReport& f)
{
    const forms::Tab* tab = f.tabRptView ? f.tabRptView->SelectedItem() : nullptr;
    return tab ? tab->Key() : QString();
}

} // namespace analysisviews
