#pragma once
// The print of one or two charts: a screen's chart is copied (type, data,
// series look, axes, legend, title) into one of the designer's own two
// charts, or a chart is filled from a data array, or both; one chart prints
// on a landscape page, two one above the other on a portrait page, under the
// standard heading and footer.
#include "app/reports/output/designers/DesignerWindow.h"
#include "platform/chart/ChartModel.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>

class rptGraph : public DesignerWindow {
public:
    rptGraph();
    ~rptGraph() override;

    void ColourTableDef(const QString& def) { m_colourTable = def; }
    void LHSArrayForARHeader(const QStringList& a) { m_lhs = a; }
    void RHSArrayForARHeader(const QStringList& a) { m_rhs = a; }
    void ShowModal(bool on) { m_modal = on; ShowReturnFormOnClose(!on); }
    bool ShowModal() const { return m_modal; }
    void FNCFormat(bool on) { m_fncFormat = on; }
    void KVReport(bool on) { m_kvReport = on; }
    void lngGraphOneTopAdjust(int twips) { m_topAdjust = twips; }
    void DoOverlay() {}
    void FormToReturnTo(forms::Form* form);
    void HeaderLines(const QStringList& lines);
    void AdditionalHeaderLines(const QStringList& lines) { m_additional = lines; }
    void title(const QString& text);
    void NoGraphs(int n) { m_graphs = n; }
    int NoGraphs() const { return m_graphs; }
    void ShowLegend1(bool on) { m_legend = on; }
    bool ShowLegend1() const { return m_legend; }
    void Graph1_Stacking(bool on) { m_one->Stacking(on); }
    void Graph2_Stacking(bool on) { m_two->Stacking(on); }
    // Copies a screen chart into the first (second) chart.
    void Graph1(const chart::ChartModel& source);
    void Graph2(const chart::ChartModel& source);
    void Graph1_Title(const QString& text) { m_one->TitleText(text); }
    void Graph2_Title(const QString& text) { m_two->TitleText(text); }
    // Fills the first (second) chart from data: rows of a label and one value per series.
    void rptGraphGenGraphOne(const chart::ChartGrid& data, int chartType, const QString& strTitle,
                             const QString& strXTitle, const QString& strYTitle, int intXOrientation,
                             int intYOrientation);
    void rptGraphGenGraphTwo(const chart::ChartGrid& data, int chartType, const QString& strTitle,
                             const QString& strXTitle, const QString& strYTitle, int intXOrientation,
                             int intYOrientation);

    chart::ChartModel& graOne() const { return *m_one; }
    chart::ChartModel& graTwo() const { return *m_two; }
    // The chart controls on the page.
    report::Drawing& graOneControl() const { return *m_oneControl; }
    report::Drawing& graTwoControl() const { return *m_twoControl; }

    // The copy of one series' look and of the axes (also used by callers
    // that copy a chart themselves).
    static void CopySeriesFormat(chart::ChartModel& dst, const chart::ChartModel& src, int i, int t);
    static void CopyAxisFormat(chart::ChartModel& dst, const chart::ChartModel& src);

private:
    void copy(chart::ChartModel& dst, const chart::ChartModel& src, bool first);
    void generate(chart::ChartModel& dst, const chart::ChartGrid& data, int chartType, const QString& strTitle,
                  const QString& strXTitle, const QString& strYTitle, int intXOrientation, int intYOrientation);
    void reportStart();

    std::shared_ptr<chart::ChartModel> m_one, m_two;
    report::Drawing* m_oneControl = nullptr;
    report::Drawing* m_twoControl = nullptr;
    QStringList m_headerLines, m_additional, m_lhs, m_rhs;
    QString m_colourTable;
    bool m_modal = false, m_fncFormat = false, m_kvReport = false, m_legend = false, m_titleSet = false;
    int m_topAdjust = 0;
    int m_graphs = 0;
};
