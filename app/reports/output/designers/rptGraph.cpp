/*
 * Prints one or two charts on a report. The constructor attaches two chart models to two drawing
 * controls in the detail section; callers then fill the models, either by copying a chart that
 * already exists (Graph1, Graph2) or by building a plain one from a data grid
 * (rptGraphGenGraphOne, rptGraphGenGraphTwo). Each of those calls also sets m_graphs, which
 * reportStart reads when the report runs to choose between the one-chart and two-chart page
 * layouts. The first chart must therefore be filled before the second, and both before the report
 * starts.
 */
#include "app/reports/output/designers/rptGraph.h"

#include "app/Globals.h"
#include "platform/forms/Colors.h"
#include "platform/report/ChartItem.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

namespace {

// The desktop's button face (system colour 15), which prints white.
bool isButtonFace(const chart::VtColor& c)
{
    // An automatic colour never counts as the button face, whatever RGB it happens to hold.
    if (c.Automatic()) return false;
    // The high bit marks a system colour and the low part, 0x0F, is its index 15. It is looked up
    // on every call, so the match follows the desktop's current colours.
    const QColor face = forms::ToQColor(long(0x8000000F));
    return c.Red() == face.red() && c.Green() == face.green() && c.Blue() == face.blue();
}

} // namespace

// Builds the fixed controls and hooks the report's events. The positions given here are starting
// values; reportStart replaces most of them once the number of charts is known.
rptGraph::rptGraph()
    : DesignerWindow(QStringLiteral("rptGraph")), m_one(std::make_shared<chart::ChartModel>()),
      m_two(std::make_shared<chart::ChartModel>())
{
    if (xavora::g) xavora::g->strLastForm = QStringLiteral("rptGraph");
    report::Report& r = Rpt();
    r.Printer.Orientation = report::ddOPortrait;
    r.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    // The designer's own charts, their texts in Arial.
    for (auto* m : {m_one.get(), m_two.get()}) m->baseFont(QFont(QStringLiteral("Arial"), 8));
    report::Section& d = r.Detail();
    m_oneControl = d.add<report::Drawing>(QStringLiteral("graOne"));
    m_oneControl->Left = 283;
    m_oneControl->Top = 71;
    m_oneControl->Width = 15000;
    m_oneControl->Height = 7000;
    // The control and this object share the model, so whatever Graph1 or rptGraphGenGraphOne later
    // writes into m_one is what the control draws.
    report::AttachChart(*m_oneControl, m_one);
    m_twoControl = d.add<report::Drawing>(QStringLiteral("graTwo"));
    m_twoControl->Left = 283;
    // Just below the first chart: 71 + 7000 is 7071, plus a gap of 100.
    m_twoControl->Top = 7171;
    m_twoControl->Width = 15000;
    m_twoControl->Height = 5500;
    // Stays hidden unless reportStart finds that a second chart was filled.
    m_twoControl->Visible = false;
    report::AttachChart(*m_twoControl, m_two);

    // Layout waits for the start of the run because m_graphs, the heading lines and the other
    // settings arrive after construction. The handlers capture this, so the designer must outlive
    // the report's run.
    r.ReportStart = [this] { reportStart(); };
    designer::PrintDetailOnce(r);
    r.ReportEnd = [this] { EnableExportTools(); };
    ToolbarClick = [this](const report::Tool& tool) { designer::ExportOrEmail(*this, tool, nullptr, false, true); };
}

rptGraph::~rptGraph() = default;

void rptGraph::FormToReturnTo(forms::Form* form)
{
    ReturnForm(form);
    MakeResizer(form, false);
}

// Keeps the heading lines for reportStart and uses the first as window title, unless title() has
// set one. An empty list gives an empty window title, since value(0) returns a blank string when
// out of range.
void rptGraph::HeaderLines(const QStringList& lines)
{
    m_headerLines = lines;
    if (!m_titleSet) SetWindowTitle(lines.value(0));
}

void rptGraph::title(const QString& text)
{
    // Makes an explicit title win whichever of title() and HeaderLines() is called first.
    m_titleSet = true;
    SetWindowTitle(text);
}

// Copies the look of series i, counted from 1, from src to dst. The type t decides which parts are
// copied: brush for bars, pen for lines, fill colour for pies. The label, pen colour and axis
// choice are copied for every type. Series i must exist in both models.
void rptGraph::CopySeriesFormat(chart::ChartModel& dst, const chart::ChartModel& src, int i, int t)
{
    chart::ChartSeries& d = dst.Plot().SeriesCollection(i);
    const chart::ChartSeries& s = src.Plot().SeriesCollection().Item(i);
    // Index -1 addresses the series' points as a whole, so one copy formats them all.
    chart::ChartDataPoint& dp = d.DataPoints(-1);
    // DataPoints is reached here through a non-const series, hence the cast; the source is only
    // read.
    const chart::ChartDataPoint& sp = const_cast<chart::ChartSeries&>(s).DataPoints(-1);
    if (t == chart::VtChSeriesType2dBar) {
        dp.Brush().FillColor() = sp.Brush().FillColor();
        dp.Brush().Style(sp.Brush().Style());
        dp.Brush().Index(sp.Brush().Index());
        dp.Brush().PatternColor() = sp.Brush().PatternColor();
    } else if (t == chart::VtChSeriesType2dLine) {
        d.Pen().VtColor() = s.Pen().VtColor();
        d.Pen().Width(s.Pen().Width());
    } else if (t == chart::VtChSeriesType2dPie) {
        dp.Brush().FillColor() = sp.Brush().FillColor();
    }
    if (t == chart::VtChSeriesType2dBar || t == chart::VtChSeriesType2dLine) d.Position().Order(s.Position().Order());
    chart::ChartBackdrop& back = dp.DataPointLabel().Backdrop();
    const chart::ChartBackdrop& sback = sp.DataPointLabel().Backdrop();
    back.Frame().Style(sback.Frame().Style());
    dp.DataPointLabel().LocationType(sp.DataPointLabel().LocationType());
    d.Pen().VtColor() = s.Pen().VtColor();
    // The whitening is done on the copy after the colour has been assigned, so the chart on screen
    // keeps its own colour.
    if (isButtonFace(d.Pen().VtColor())) d.Pen().VtColor().Set(255, 255, 255);
    back.Fill().Style(sback.Fill().Style());
    back.Fill().Brush().FillColor() = sback.Fill().Brush().FillColor();
    d.SecondaryAxis(s.SecondaryAxis());
    if (isButtonFace(back.Fill().Brush().FillColor())) back.Fill().Brush().FillColor().Set(255, 255, 255);
}

// Copies grid pens, scales, titles and visibility of the axes. The data must already be in dst,
// and items the source leaves unset are skipped so that dst keeps its own defaults.
void rptGraph::CopyAxisFormat(chart::ChartModel& dst, const chart::ChartModel& src)
{
    using namespace chart;
    auto ax = [&](int id) -> ChartAxis& { return dst.Plot().Axis(id); };
    auto sx = [&](int id) -> const ChartAxis& { return src.Plot().Axis(id); };
    auto pen = [&](int id) {
        ax(id).AxisGrid().MajorPen().VtColor() = sx(id).AxisGrid().MajorPen().VtColor();
    };
    // Second Y: pen, major pen colour and width, title orientation.
    pen(VtChAxisIdY2);
    ax(VtChAxisIdY2).AxisGrid().MajorPen().Width(sx(VtChAxisIdY2).AxisGrid().MajorPen().Width());
    ax(VtChAxisIdY2).AxisTitle().TextLayout().Orientation(sx(VtChAxisIdY2).AxisTitle().TextLayout().Orientation());
    // X: pen, major pen colour and width.
    pen(VtChAxisIdX);
    ax(VtChAxisIdX).AxisGrid().MajorPen().Width(sx(VtChAxisIdX).AxisGrid().MajorPen().Width());
    // Y: pen and major pen colour.
    pen(VtChAxisIdY);
    // Value scales of Y and the second Y, when the screen's is not automatic.
    for (int id : {VtChAxisIdY, VtChAxisIdY2}) {
        const ChartValueScale& s = sx(id).ValueScale();
        // An automatic scale is left for the printed chart to work out itself; copying its limits
        // would fix them.
        if (s.Auto()) continue;
        ChartValueScale& v = ax(id).ValueScale();
        // Always false at this point, which switches dst to the fixed limits and divisions that
        // follow.
        v.Auto(s.Auto());
        v.MajorDivision(s.MajorDivision());
        v.Maximum(s.Maximum());
        v.Minimum(s.Minimum());
        v.MinorDivision(s.MinorDivision());
    }
    // Titles of the second Y (only when it has one), X and Y.
    if (!sx(VtChAxisIdY2).AxisTitle().Text().isEmpty())
        ax(VtChAxisIdY2).AxisTitle().Text(sx(VtChAxisIdY2).AxisTitle().Text());
    ax(VtChAxisIdX).AxisTitle().Text(sx(VtChAxisIdX).AxisTitle().Text());
    ax(VtChAxisIdY).AxisTitle().Text(sx(VtChAxisIdY).AxisTitle().Text());
    // Major and minor pen styles of X, Y and the second Y.
    for (int id : {VtChAxisIdX, VtChAxisIdY, VtChAxisIdY2}) {
        ax(id).AxisGrid().MajorPen().Style(sx(id).AxisGrid().MajorPen().Style());
        ax(id).AxisGrid().MinorPen().Style(sx(id).AxisGrid().MinorPen().Style());
    }
    for (int id : {VtChAxisIdX, VtChAxisIdY, VtChAxisIdY2, VtChAxisIdZ})
        if (sx(id).AxisScale().HideSet()) ax(id).AxisScale().Hide(sx(id).AxisScale().Hide());
    for (int id : {VtChAxisIdX, VtChAxisIdY})
        ax(id).AxisTitle().TextLayout().Orientation(sx(id).AxisTitle().TextLayout().Orientation());
}

// Makes dst look like src. Chart type and data go first because they determine which series exist
// for the later steps to format. The gaps between bars are copied for the first chart only.
void rptGraph::copy(chart::ChartModel& dst, const chart::ChartModel& src, bool first)
{
    dst.chartType(src.chartType());
    dst.ChartData(src.ChartData());
    if (first) {
        dst.Plot().xGap(src.Plot().xGap());
        dst.Plot().zGap(src.Plot().zGap());
    }
    const int count = src.Plot().SeriesCollection().Count();
    const int type = dst.chartType();
    // Bounded by both counts: if src has 5 series and dst ended up with 3, only 1 to 3 are
    // formatted.
    for (int i = 1; i <= count && i <= dst.Plot().SeriesCollection().Count(); ++i) {
        const chart::ChartSeries& s = src.Plot().SeriesCollection().Item(i);
        if (type == chart::VtChChartType2dCombination) {
            dst.Plot().SeriesCollection(i).SeriesType(s.SeriesType());
        } else if (type == chart::VtChChartType2dPie) {
            chart::ChartDataPointLabel& l = dst.Plot().SeriesCollection(i).DataPoints(-1).DataPointLabel();
            const chart::ChartDataPointLabel& sl = const_cast<chart::ChartSeries&>(s).DataPoints(-1).DataPointLabel();
            l.LocationType(sl.LocationType());
            // A location of 0 means no label, so its backdrop is not needed. This comes before
            // CopySeriesFormat, which then whitens a button-face fill in the copied backdrop.
            if (sl.LocationType() != 0) l.Backdrop() = sl.Backdrop();
        }
        CopySeriesFormat(dst, src, i, s.SeriesType());
    }
    CopyAxisFormat(dst, src);
    // The legend follows m_legend and not the source's own setting, so m_legend has to be set
    // before Graph1 or Graph2 is called.
    dst.ShowLegend(m_legend);
    if (m_legend) {
        dst.Legend().Location().LocationType(src.Legend().Location().LocationType());
        for (int i = 1; i <= count && i <= dst.Plot().SeriesCollection().Count(); ++i)
            dst.Plot().SeriesCollection(i).LegendText(src.Plot().SeriesCollection().Item(i).LegendText());
    }
    if (!src.TitleText().isEmpty()) {
        dst.Title().Location().LocationType(src.Title().Location().LocationType());
        dst.TitleText(src.TitleText());
    }
}

// Sets the count back to 1, so calling it after Graph2 would leave the second chart hidden.
void rptGraph::Graph1(const chart::ChartModel& source)
{
    m_graphs = 1;
    copy(*m_one, source, true);
    // Added to the current top, so each call moves the control further. The shift shows only in
    // the one-chart layout; with two charts reportStart sets the top to 0.
    m_oneControl->Top += m_topAdjust;
    ZoomSetting(-1);
}

void rptGraph::Graph2(const chart::ChartModel& source)
{
    m_graphs = 2;
    copy(*m_two, source, false);
}

// Builds a chart from bare data, with titles, axis titles and their orientation only. Series
// colours, scales and legend stay as the model has them.
void rptGraph::generate(chart::ChartModel& dst, const chart::ChartGrid& data, int chartType, const QString& strTitle,
                        const QString& strXTitle, const QString& strYTitle, int intXOrientation, int intYOrientation)
{
    dst.TitleText(strTitle);
    dst.chartType(chartType);
    dst.Plot().Axis(chart::VtChAxisIdX).AxisTitle().Text(strXTitle);
    dst.Plot().Axis(chart::VtChAxisIdY).AxisTitle().Text(strYTitle);
    dst.Plot().Axis(chart::VtChAxisIdX).AxisTitle().TextLayout().Orientation(intXOrientation);
    dst.Plot().Axis(chart::VtChAxisIdY).AxisTitle().TextLayout().Orientation(intYOrientation);
    dst.ChartData(data);
}

void rptGraph::rptGraphGenGraphOne(const chart::ChartGrid& data, int chartType, const QString& strTitle,
                                   const QString& strXTitle, const QString& strYTitle, int intXOrientation,
                                   int intYOrientation)
{
    m_graphs = 1;
    generate(*m_one, data, chartType, strTitle, strXTitle, strYTitle, intXOrientation, intYOrientation);
}

void rptGraph::rptGraphGenGraphTwo(const chart::ChartGrid& data, int chartType, const QString& strTitle,
                                   const QString& strXTitle, const QString& strYTitle, int intXOrientation,
                                   int intYOrientation)
{
    m_graphs = 2;
    generate(*m_two, data, chartType, strTitle, strXTitle, strYTitle, intXOrientation, intYOrientation);
}

// Lays out the page for the number of charts filled. With none filled neither branch applies, and
// the controls keep the constructor's layout.
void rptGraph::reportStart()
{
    report::Report& r = Rpt();
    r.PageSettings.LeftMargin = int(xavora::g_lngDefaultPageLeft);
    r.PageSettings.TopMargin = 360;
    r.PageSettings.RightMargin = 0;
    r.PageSettings.BottomMargin = 720;
    r.PageHeader().Height = m_kvReport ? 500 : 350;
    r.Sections(QStringLiteral("GroupHeader1"))->Height = 0;
    r.Sections(QStringLiteral("GroupFooter1"))->Height = 10;
    if (m_graphs >= 2) {
        r.PrintWidth = 10808;
        r.Detail().Height = 11500;
        m_oneControl->Visible = true;
        m_oneControl->Left = 100;
        m_oneControl->Width = 11000;
        m_oneControl->Height = 5500;
        m_oneControl->Top = 0;
        m_twoControl->Visible = true;
        m_twoControl->Left = 100;
        m_twoControl->Width = 11000;
        m_twoControl->Height = 5500;
        // 0 + 5500 + 300 puts the second chart at 5800. It ends at 11300, inside the detail height
        // of 11500, so a change to either height has to keep that sum within the section.
        m_twoControl->Top = m_oneControl->Top + m_oneControl->Height + 300;
        r.Printer.Orientation = report::ddOPortrait;
    } else if (m_graphs == 1) {
        r.PrintWidth = 15500;
        // Top is left alone in this branch: the starting 71 plus 7000 ends at 7071, which leaves
        // 29 to spare for a shift made by Graph1.
        r.Detail().Height = 7100;
        m_oneControl->Visible = true;
        m_oneControl->Left = 300;
        m_oneControl->Width = 15000;
        m_oneControl->Height = 7000;
        m_twoControl->Visible = false;
        r.Printer.Orientation = report::ddOLandscape;
    }
    // The heading is built after the branches because it needs the PrintWidth they set.
    designer::HeadingOptions o;
    o.compact = true;
    o.colourTableDef = m_colourTable;
    o.additionalLines = m_additional;
    o.rightBlock = m_rhs;
    designer::AddPageHeader(r.ReportHeader(), m_headerLines, r.PrintWidth, o);
    // Must follow AddPageHeader, since the footer takes its title from the report header just
    // filled.
    designer::AddPageFooter(r.PageFooter(), designer::HeadingTitle(r.ReportHeader()), r.PrintWidth, m_fncFormat);
    AddExportTools(true);
}
