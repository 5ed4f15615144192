// The report screen's callback object: the report charts drawn on the
// screen's chart controls, the chart enumerations, the grid wrappers, the
// window lock, and the chart views and drill-downs of the calving monitor and
// the conception analysis.
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/startup/VarSet_Reminders.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Refills the caller's dictionary from name and number pairs. The pointer comes in by reference,
// so a dictionary made here for a null pointer reaches the caller; an existing one is emptied and
// reused, so everyone holding it sees the new entries. Values go in as 32-bit integers.
void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> entries)
{
    if (!d) d = std::make_shared<vb::Dictionary>();
    d->RemoveAll();
    for (const auto& [name, value] : entries) d->SetItem(QString::fromLatin1(name), static_cast<std::int32_t>(value));
}

// Copies out the value under key. A null dictionary and a missing key both give an empty Variant,
// which callers pass through Nz or NzStr to put their own default in its place.
vb::Variant setting(const vb::DictionaryPtr& dic, const char* key)
{
    const vb::Variant* v = dic ? dic->Find(QString::fromLatin1(key)) : nullptr;
    return v ? *v : vb::Variant();
}

// A chart back to its blank state: no data, default type, titles, scales and
// series looks, clicks taken again.
void blankChart(chart::MSChart& c)
{
    // Series count from 1. Their looks are reset while the old data is still in the chart; the
    // empty grid goes in only after this loop.
    for (int n = 1; n <= c.Plot().SeriesCollection().Count(); ++n) {
        auto& s = c.Plot().SeriesCollection().Item(n);
        s.SeriesType(chart::VtChSeriesTypeDefault);
        s.Pen().VtColor().Automatic(true);
        s.ShowLine(true);
        s.Position().Order(0);
        s.SecondaryAxis(false);
        // Index -1 addresses all the points of the series at once, so one pass clears the fill
        // colour and the label of the whole series.
        auto& p = s.DataPoints(-1);
        p.Brush().FillColor().Automatic(true);
        p.DataPointLabel().LocationType(chart::VtChLabelLocationTypeNone);
        p.DataPointLabel().Backdrop().Fill().Style(0);
        p.DataPointLabel().Backdrop().Frame().Style(0);
    }
    c.ChartData(chart::ChartGrid{});
    c.chartType(chart::VtChChartType2dBar);
    c.TitleText(QString());
    c.ShowLegend(false);
    for (int axis : {chart::VtChAxisIdX, chart::VtChAxisIdY, chart::VtChAxisIdY2}) {
        auto& a = c.Plot().Axis(axis);
        a.AxisTitle().Text(QString());
        a.ValueScale().Auto(true);
        a.CategoryScale().Auto(true);
        a.CategoryScale().LabelTick(false);
    }
    c.Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide(true);
    c.Tag(QString());
    c.Enabled(true);
}

// The code of a choice's row as the conception analysis reads it: empty for
// the extra first item ("ALL") or a text of no row.
QString comboCode(ulvCombo* wrapper, forms::ComboBox* cbo)
{
    // The text on screen is matched to a row by its FullDescription. The lookup leaves the list's
    // cursor on the row found, and Code is then read from that current row, so calling this moves
    // the wrapper's recordset.
    if (!wrapper || !cbo) return QString();
    const QString text = cbo->Text().trimmed();
    if (!wrapper->EXTRA_FIRST_ITEM().isEmpty() && text == wrapper->EXTRA_FIRST_ITEM()) return QString();
    const auto list = wrapper->ADORecordset();
    if (!list || !xavora::DAO_ADO->AlignADORS(list, text, QStringLiteral("FullDescription"))) return QString();
    return vb::NzStr(list->Fields(QStringLiteral("Code")).Value()).trimmed();
}

// Runs extra after what the slot already does.
void chainAfter(std::function<void()>& slot, std::function<void()> extra)
{
    // The old handler is copied into the new one before the slot is overwritten, so handlers nest
    // and run oldest first. An empty slot is tested for because calling an empty std::function
    // throws. Chaining the same extra twice runs it twice, so a control should be hooked once.
    slot = [before = slot, extra = std::move(extra)] {
        if (before) before();
        extra();
    };
}

} // namespace

GenericAnimalReportsHelper::GenericAnimalReportsHelper() = default;
GenericAnimalReportsHelper::~GenericAnimalReportsHelper() = default;

// Keeps the form by plain pointer and does not own it. The handlers hung on the controls hold this
// object and read m_form when they fire, so the helper has to live as long as those slots can be
// called. A null form is stored and nothing is hooked.
void GenericAnimalReportsHelper::Attach(frmGenericAniReport* form)
{
    m_form = form;
    if (!form) return;
    m_msgWrapper = std::make_unique<CReportsGridWrapperOf<ulvGrid>>();
    m_flexWrapper = std::make_unique<CReportsGridWrapperOf<ulvHGrid>>();
    // The conception analysis's criteria redraw its view: the rate lists
    // only when their texts changed, the assumed-pregnancy box and the year
    // buttons of the pregnancy chart always.
    auto redraw = [this](bool fromLists) {
        // The returned handler holds its own copy of fromLists, since the outer call has long
        // ended when a control fires.
        return [this, fromLists] {
            // A control can fire while the screen is being filled, before any data is gathered, or
            // while another report is showing. Each of these leaves the view alone; without the
            // tests a half-built screen would be drawn.
            if (!m_form->m_Reports || m_form->m_Reports->m_strRpt != QLatin1String("FTCO") || !m_blnConceptionData ||
                m_form->m_Reports->m_blnSetUpScreen || !m_form->tabRptView->SelectedItem())
                return;
            const QString key = m_form->tabRptView->SelectedItem()->Key();
            if (key == QLatin1String("CRITERIA")) return;
            // The tab's key is taken along by value, and the draw is forced. fromLists tells the
            // formatter that a list set it off rather than the check box.
            m_form->RunGuarded(QStringLiteral("FormatConception"),
                               [this, key, fromLists] { FormatConceptionView(key, true, fromLists); });
        };
    };
    // Only the second and third lists are hooked here. The first one's code is read along with
    // theirs whenever a view is next formatted.
    for (forms::ComboBox* c : {form->cboPMBCriteria2, form->cboPMBCriteria3}) {
        if (!c) continue;
        chainAfter(c->Click, redraw(true));
        chainAfter(c->Change, redraw(true));
    }
    if (form->chkPMBCriteria) chainAfter(form->chkPMBCriteria->Click, redraw(false));
    // A layout chosen under the herd health chart draws it again.
    auto layout = [this](bool quarterly) {
        return [this, quarterly] {
            frmGenericAniReport& f = *m_form;
            const forms::Tab* t = f.tabRptView->SelectedItem();
            if (!t || !f.m_Reports || f.m_Reports->m_strRpt != QLatin1String("HHA") || !m_blnHerdHealthData ||
                f.m_Reports->m_blnSetUpScreen)
                return;
            const QString key = t->Key();
            // Each layout box belongs to one tab, cboParameter to QUARTERLY and cboParameter1 to
            // 24MONTH. A click that arrives while another tab is selected draws nothing.
            if (key != (quarterly ? QLatin1String("QUARTERLY") : QLatin1String("24MONTH"))) return;
            forms::ComboBox* c = quarterly ? f.cboParameter : f.cboParameter1;
            // Finding the row also moves the list to it, and FormatHerdHealthView later reads the
            // layout's Code from that current row. Without this step the old layout would be drawn
            // again. A text that matches no row stops here.
            if (!xavora::DAO_ADO->AlignADORS(quarterly ? f.m_rsGraphModes : f.m_rsGraphModes2, c->Text(),
                                             QStringLiteral("FullDescription")))
                return;
            f.RunGuarded(QStringLiteral("FormatHerdHealthAnalysis"), [this, key] { FormatHerdHealthView(key, true); });
        };
    };
    if (form->cboParameter) chainAfter(form->cboParameter->Click, layout(true));
    if (form->cboParameter1) chainAfter(form->cboParameter1->Click, layout(false));
}

// ---- Enumerations ------------------------------------------------------------------------------

void GenericAnimalReportsHelper::Helper_InitChartType(vb::DictionaryPtr& d)
{
    // The numbers are the chart control's own constants. They have gaps, so they can't be used as
    // positions in a list: 2DSTEP is 7 while 2DPIE is 14.
    fill(d, {{"2DAREA", 5}, {"2DBAR", 1}, {"2DCOMBINATION", 9}, {"2DLINE", 3}, {"2DPIE", 14}, {"2DSTEP", 7},
             {"2DXY", 16}, {"3DAREA", 4}, {"3DBAR", 0}, {"3DCOMBINATION", 8}, {"3DLINE", 2}, {"3DSTEP", 6}});
}
void GenericAnimalReportsHelper::Helper_InitAxisOrientation(vb::DictionaryPtr& d)
{
    // Helper_GenGraph falls back on two of these when the settings give no orientation: 0,
    // horizontal, for the X axis title and 2, upwards, for the titles of both Y axes.
    fill(d, {{"HORIZONTAL", 0}, {"VERTICAL", 1}, {"UP", 2}, {"DOWN", 3}});
}
void GenericAnimalReportsHelper::Helper_InitLegendLocation(vb::DictionaryPtr& d)
{
    fill(d, {{"TOPLEFT", 0}, {"TOP", 1}, {"TOPRIGHT", 2}, {"LEFT", 3}, {"RIGHT", 4}, {"BOTTOMLEFT", 5},
             {"BOTTOM", 6}, {"BOTTOMRIGHT", 7}, {"CUSTOM", 8}});
}
void GenericAnimalReportsHelper::Helper_InitLabelLocation(vb::DictionaryPtr& d)
{
    // Label places have their own numbering, apart from the legend's: LEFT is 7 for a point's
    // label but 3 for the legend.
    fill(d, {{"NONE", 0}, {"ABOVEPOINT", 1}, {"BELOWPOINT", 2}, {"CENTER", 3}, {"BASE", 4}, {"INSIDE", 5},
             {"OUTSIDE", 6}, {"LEFT", 7}, {"RIGHT", 8}});
}
void GenericAnimalReportsHelper::Helper_InitSeriesType(vb::DictionaryPtr& d)
{
    // Series types and chart types are not interchangeable, even where the names agree: 2DLINE is
    // 6 for a series but 3 for a whole chart, and 2DPIE is 24 against 14.
    fill(d, {{"DEFAULT", -1}, {"3DBAR", 0}, {"2DBAR", 1}, {"3DLINE", 5}, {"2DLINE", 6}, {"3DAREA", 7},
             {"2DAREA", 8}, {"3DSTEP", 9}, {"2DSTEP", 10}, {"2DXY", 11}, {"2DPIE", 24}});
}
void GenericAnimalReportsHelper::Helper_InitAxisID(vb::DictionaryPtr& d)
{
    fill(d, {{"X", 0}, {"Y", 1}, {"Y2", 2}, {"Z", 3}, {"NONE", 4}});
}
void GenericAnimalReportsHelper::Helper_InitAxisScaleType(vb::DictionaryPtr& d)
{
    fill(d, {{"LINEAR", 0}, {"LOGARITHMIC", 1}, {"PERCENT", 2}});
}
void GenericAnimalReportsHelper::Helper_InitChartMousePointer(vb::DictionaryPtr& d)
{
    fill(d, {{"DEFAULT", 0}, {"ARROW", 1}, {"CROSS", 2}, {"IBEAM", 3}, {"ICON", 4}, {"SIZE", 5}, {"SIZENESW", 6},
             {"SIZENS", 7}, {"SIZENWSE", 8}, {"SIZEWE", 9}, {"UPARROW", 10}, {"HOURGLASS", 11}, {"NODROP", 12},
             {"ARROWHOURGLASS", 13}, {"ARROWQUESTION", 14}, {"SIZEALL", 15}});
}
void GenericAnimalReportsHelper::Helper_InitFillStyle(vb::DictionaryPtr& d) { fill(d, {{"NULL", 0}, {"BRUSH", 1}}); }
void GenericAnimalReportsHelper::Helper_InitFrameStyle(vb::DictionaryPtr& d)
{
    fill(d, {{"NULL", 0}, {"SINGLELINE", 1}, {"DOUBLELINE", 2}, {"THICKINNER", 3}, {"THICKOUTER", 4}});
}
void GenericAnimalReportsHelper::Helper_InitPenType(vb::DictionaryPtr& d)
{
    fill(d, {{"NULL", 0}, {"SOLID", 1}, {"DASHED", 2}, {"DOTTED", 3}, {"DASHDOT", 4}, {"DASHDOTDOT", 5},
             {"DITTED", 6}, {"DASHDIT", 7}, {"DASHDITDIT", 8}, {"NATIVE", 9}});
}
void GenericAnimalReportsHelper::Helper_InitSeriesMarkerStyle(vb::DictionaryPtr& d)
{
    // NULL is 15 for markers, while the fill, frame and pen lists give it 0. A value looked up in
    // one list must not be used for another.
    fill(d, {{"DASH", 0}, {"PLUS", 1}, {"X", 2}, {"STAR", 3}, {"CIRCLE", 4}, {"SQUARE", 5}, {"DIAMOND", 6},
             {"UPTRIANGLE", 7}, {"DOWNTRIANGLE", 8}, {"FILLEDCIRCLE", 9}, {"FILLEDSQUARE", 10}, {"FILLEDDIAMOND", 11},
             {"FILLEDUPTRIANGLE", 12}, {"FILLEDDOWNTRIANGLE", 13}, {"3DBALL", 14}, {"NULL", 15}, {"COUNT", 16}});
}

// ---- Window lock -------------------------------------------------------------------------------

void GenericAnimalReportsHelper::Helper_LockWindow()
{
    if (m_form) API_Calls::SetLockedWindow(API_Calls::WindowHandle(m_form));
}

// Zero stands in for a window handle and releases the lock. No form is needed for that, so the
// lock can be lifted whatever m_form holds. Every Helper_LockWindow has to be followed by this
// call, on error paths too.
void GenericAnimalReportsHelper::Helper_UnLockWindow() { API_Calls::SetLockedWindow(0); }

// ---- Charts ------------------------------------------------------------------------------------

void GenericAnimalReportsHelper::Helper_ResetChart()
{
    // Readies the charts for the report named by m_strRpt. A code that matches none of the
    // branches leaves the charts untouched, though the list of series kept from scrubbing is still
    // cleared.
    if (!m_form || !m_form->graReport || !m_form->m_Reports) return;
    frmGenericAniReport& f = *m_form;
    const QString code = f.m_Reports->m_strRpt;
    // Sizes are held at zero or more: a frame 200 wide would otherwise give 200 - 240 = -40.
    const double width = std::max(0.0, f.fraRptGridHolder->Width() - 240);
    const double fullHeight = std::max(0.0, f.fraRptGridHolder->Height() - 320);
    // A chart back to its blank state, as wide as the report frame less 240
    // twips, shown or hidden, at a left position when one is given.
    auto reset = [&](chart::MSChart* c, bool visible, double left = -1) {
        if (!c) return;
        blankChart(*c);
        c->Visible(visible);
        c->Width(width);
        if (left != -1) c->Left(left);
    };
    // The list belongs to the chart drawn before; left in place it would shield columns of the
    // next one from Helper_ScrubGraph.
    m_strNoScrubSeries.clear();
    if (code == QLatin1String("CALM") || code == QLatin1String("HHA") || code == QLatin1String("LCSR") ||
        code == QLatin1String("STM")) {
        // These reports keep the height the chart already has; only the width follows the frame.
        reset(f.graReport, true);
    } else if (code == QLatin1String("MACON")) {
        reset(f.graReport, true);
        f.graReport->Height(fullHeight);
    } else if (code == QLatin1String("FTCO") || code == QLatin1String("FTSU")) {
        reset(f.graReport, true);
        f.graReport->Height(fullHeight);
        reset(f.graReport1, true);
        f.graReport1->Height(fullHeight);
        // The second chart is blanked and sized in advance but ends up hidden, so only the first
        // one shows after a reset.
        f.graReport1->Visible(false);
    } else if (code == QLatin1String("HPMA")) {
        // Gives both charts back a resizer share of 1, undoing the 2 that
        // Helper_SetResizerControlProperties sets for the side-by-side view. This comes before the
        // charts get their full width and height.
        if (f.fobjResizer)
            for (const char* name : {"graReport", "graReport1"})
                f.fobjResizer->setControlProperties(QString::fromLatin1(name), false, false, true, true, false, false,
                                                    1, 1, QString(), QString(), 0);
        reset(f.graReport, true);
        f.graReport->Height(fullHeight);
        // The second chart waits hidden until its view shows it.
        reset(f.graReport1, false);
        f.graReport1->Top(f.graReport->Top());
        f.graReport1->Height(fullHeight);
    } else if (code == QLatin1String("MMP")) {
        reset(f.graReport, true);
        f.graReport->Height(fullHeight);
        reset(f.graReport1, true);
        f.graReport1->Height(fullHeight);
    }
}

void GenericAnimalReportsHelper::Helper_SetResizerControlProperties()
{
    // Meant for the HPMA report alone; any other report, or a form with no resizer, is left as it
    // is. The next Helper_ResetChart for the report takes the split back.
    if (!m_form || !m_form->m_Reports || m_form->m_Reports->m_strRpt != QLatin1String("HPMA") || !m_form->fobjResizer)
        return;
    // The two charts share the width side by side.
    m_form->fobjResizer->setControlProperties(QStringLiteral("graReport"), false, false, true, true, false, false, 2, 1,
                                              QString(), QString(), 0);
    // The second chart differs from the first in one more flag, the fifth after its name, which is
    // true here and false for graReport.
    m_form->fobjResizer->setControlProperties(QStringLiteral("graReport1"), false, false, true, true, true, false, 2,
                                              1, QString(), QString(), 0);
}

void GenericAnimalReportsHelper::Helper_GetNodeText(const QString& strFileName, const QString& strFilePath,
                                                    const QString& strNode, const QString& strAttribute,
                                                    vb::Variant& vntResult)
{
    vntResult = vb::Variant(Temp_Shared_Stuff::GetXMLNodeText(strFileName, strFilePath, strNode, strAttribute));
}

void GenericAnimalReportsHelper::Helper_LoadNOAHReminders(long& lngNOAHRemindersGroup)
{
    if (!m_form || !m_form->m_Reports || m_form->m_Reports->m_strRpt != QLatin1String("NOAHH")) return;
    frmGenericAniReport& f = *m_form;
    // A check box value of 1 means ticked. When it is not ticked, empty texts are passed for both
    // dates.
    const bool dates = f.chkUseDate && f.chkUseDate->Value() == 1;
    auto dateText = [](forms::DTPicker* p) { return vb::Format(p->Value(), QStringLiteral("dd/mm/yyyy")); };
    // The recordset goes into the shared g_rsSchedule and replaces the one there, so callers pick
    // the result up from the globals. The group number comes in by reference but is only read.
    xavora::g->g_rsSchedule =
        VarSet::LoadReminders(false, QString::number(lngNOAHRemindersGroup), QString(),
                              dates ? dateText(f.dtpFrom) : QString(), dates ? dateText(f.dtpTo) : QString(), false,
                              false, true);
}

// Tidies zeros and blanks by the kind of series. In a line or XY series a zero becomes a blank, in
// the other kinds a blank becomes a zero: 5, 0, 7 as a line turns into 5, blank, 7, and 5, blank,
// 7 as bars turns into 5, 0, 7. A flag of 0 takes both charts, 1 the first, 2 the second, and any
// other value none.
void GenericAnimalReportsHelper::Helper_ScrubGraph(std::int16_t intFlag)
{
    if (!m_form) return;
    // Column numbers count from 1 and are compared as text without trimming. "2,4" keeps columns 2
    // and 4, while "2, 4" keeps only column 2. Empty entries are dropped.
    const QStringList keep = m_strNoScrubSeries.split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<chart::MSChart*> charts;
    if (intFlag == 0 || intFlag == 1) charts.push_back(m_form->graReport);
    if (intFlag == 0 || intFlag == 2) charts.push_back(m_form->graReport1);
    for (chart::MSChart* c : charts) {
        if (!c) continue;
        for (int col = 1; col <= c->ColumnCount(); ++col) {
            if (keep.contains(QString::number(col))) continue;
            // The kind is judged series by series, not by the chart's own type, so a combination
            // chart can have its lines blanked and its bars zeroed in one pass.
            const int type = c->Plot().SeriesCollection().Item(col).SeriesType();
            const bool line = type == chart::VtChSeriesType2dLine || type == chart::VtChSeriesType3dLine ||
                              type == chart::VtChSeriesType2dXY;
            for (int row = 1; row <= c->RowCount(); ++row) {
                const bool blank = c->cellIsBlank(row, col);
                // The last argument of SetData marks the cell as null; the 0 passed with it is
                // then no data point. In the branch below the flag is false and the 0 is a real
                // value.
                if (line && !blank && c->cell(row, col) == 0) c->DataGrid().SetData(row, col, 0, true);
                else if (!line && blank) c->DataGrid().SetData(row, col, 0, false);
            }
        }
    }
}

// Builds a whole chart from a dictionary of settings, with a default for each one left out. A
// first column of labels and a header row of legend texts are put round the values, then titles,
// axes and scales are set. Scrubbing is a separate step that belongs after this one, because the
// list of series to spare is stored at the end.
void GenericAnimalReportsHelper::Helper_GenGraph(vb::DictionaryPtr& dic)
{
    if (!m_form) return;
    chart::MSChart* c = m_form->graReport;
    // Without a name, or with one that matches no chart on the form, graReport is drawn.
    const vb::Variant named = setting(dic, "CHART");
    // The chart named ("graReport", "graReport1").
    if (named.IsString() && !named.StringRef().isEmpty())
        if (auto* other = m_form->Find<chart::MSChart>(named.StringRef())) c = other;
    if (!c) return;
    // The data: rows of a label and the series' values, headed by the legend texts.
    const vb::Variant data = setting(dic, "CHARTDATA");
    chart::ChartGrid grid;
    int width = 0;
    if (data.IsArray())
        for (const vb::Variant& row : data.ArrayRef())
            if (row.IsArray()) width = std::max(width, static_cast<int>(row.ArrayRef().size()));
    const bool legend = vb::CBool(vb::Nz(setting(dic, "CHARTSHOWLEGEND"), false));
    // The corner cell above the labels stays empty, and the width is at least 1 so that it exists
    // when there is no data. For rows of a label and two values the header is empty,
    // CHARTLEGENDTEXT1, CHARTLEGENDTEXT2.
    std::vector<vb::Variant> header(static_cast<size_t>(std::max(width, 1)), vb::Variant(QString()));
    for (int s = 1; s < width; ++s) {
        // Settings are read for six legend texts; a seventh or later series is still drawn, with
        // an empty text.
        const vb::Variant text = s <= 6 ? setting(dic, ("CHARTLEGENDTEXT" + std::to_string(s)).c_str()) : vb::Variant();
        header[static_cast<size_t>(s)] = vb::Variant(vb::NzStr(text));
    }
    grid.push_back(header);
    if (data.IsArray()) {
        for (const vb::Variant& row : data.ArrayRef()) {
            // Each row is made as wide as the widest one. With the rows Jan, 4, 2 and Feb, 3 the
            // second gets an empty third cell, which Helper_ScrubGraph can later turn into a zero
            // for bars.
            std::vector<vb::Variant> cells(static_cast<size_t>(width));
            if (row.IsArray()) {
                const vb::VariantArray& r = row.ArrayRef();
                for (size_t i = 0; i < r.size(); ++i) cells[i] = r[i];
            } else {
                cells[0] = row;
            }
            // The label is forced to text because the chart takes a first column of strings as row
            // labels; a number there, such as a year, would be plotted as a series.
            cells[0] = vb::Variant(vb::NzStr(cells[0]));
            grid.push_back(std::move(cells));
        }
    }
    c->ChartData(grid);
    c->chartType(vb::CLng(vb::Nz(setting(dic, "CHARTTYPE"), chart::VtChChartType2dBar)));
    c->TitleText(vb::NzStr(setting(dic, "CHARTTITLE")));
    c->ShowLegend(legend);
    // The default of 2 is the top right corner.
    c->Legend().Location().LocationType(vb::CLng(vb::Nz(setting(dic, "CHARTLEGENDLOCATION"), 2)));
    auto& plot = c->Plot();
    plot.Axis(chart::VtChAxisIdX).AxisTitle().Text(vb::NzStr(setting(dic, "CHARTXAXISTITLE")));
    plot.Axis(chart::VtChAxisIdX).AxisTitle().TextLayout().Orientation(
        vb::CLng(vb::Nz(setting(dic, "CHARTXAXISORIENTATION"), 0)));
    plot.Axis(chart::VtChAxisIdY).AxisTitle().Text(vb::NzStr(setting(dic, "CHARTYAXISTITLE")));
    plot.Axis(chart::VtChAxisIdY).AxisTitle().TextLayout().Orientation(
        vb::CLng(vb::Nz(setting(dic, "CHARTYAXISORIENTATION"), 2)));
    auto scale = [&](int axis, const char* autoKey, const char* minKey, const char* maxKey, const char* minorKey,
                     const char* majorKey) {
        auto& v = plot.Axis(axis).ValueScale();
        // Automatic scaling is the default, so limits in the dictionary are ignored unless the
        // auto setting is present and false. With it false and nothing else given, the axis runs
        // from 0 to 10 with one major division and no minor ones.
        if (vb::CBool(vb::Nz(setting(dic, autoKey), true))) {
            v.Auto(true);
            return;
        }
        v.Minimum(vb::CDbl(vb::Nz(setting(dic, minKey), 0)));
        v.Maximum(vb::CDbl(vb::Nz(setting(dic, maxKey), 10)));
        v.MinorDivision(vb::CLng(vb::Nz(setting(dic, minorKey), 0)));
        v.MajorDivision(vb::CLng(vb::Nz(setting(dic, majorKey), 1)));
        v.Auto(false);
    };
    scale(chart::VtChAxisIdY, "CHARTVALUESCALEAUTO", "CHARTVALUESCALEMIN", "CHARTVALUESCALEMAX",
          "CHARTVALUESCALEMINOR", "CHARTVALUESCALEMAJOR");
    // The second Y axis has to be asked for. Otherwise it is hidden, and its title, orientation
    // and scale settings are not read.
    const bool y2 = vb::CBool(vb::Nz(setting(dic, "CHARTSHOWY2AXIS"), false));
    plot.Axis(chart::VtChAxisIdY2).AxisScale().Hide(!y2);
    if (y2) {
        plot.Axis(chart::VtChAxisIdY2).AxisTitle().Text(vb::NzStr(setting(dic, "CHARTY2AXISTITLE")));
        // This key is worded differently from those of the X and Y axes: the axis name comes last,
        // as CHARTAXISORIENTATIONY2. A key built on the pattern of the other two would not be
        // found, and the default would apply.
        plot.Axis(chart::VtChAxisIdY2).AxisTitle().TextLayout().Orientation(
            vb::CLng(vb::Nz(setting(dic, "CHARTAXISORIENTATIONY2"), 2)));
        scale(chart::VtChAxisIdY2, "CHARTVALUESCALEAUTOY2", "CHARTVALUESCALEMINY2", "CHARTVALUESCALEMAXY2",
              "CHARTVALUESCALEMINORY2", "CHARTVALUESCALEMAJORY2");
    }
    // Kept for the next Helper_ScrubGraph. Drawing without this setting empties the list, so
    // nothing carries over from the chart before.
    m_strNoScrubSeries = vb::NzStr(setting(dic, "CHARTNOSCRUBSERIES"));
}

void GenericAnimalReportsHelper::Helper_SetCowsHeifersCalvedDueGraph(chart::MSChart* graChart,
                                                                     vb::Variant& vntGraphDetail)
{
    if (!graChart) return;
    // The report data's rows (element 0 unused) as the chart routine takes them.
    std::vector<std::vector<vb::Variant>> data;
    // An entry that is no array becomes an empty row instead of being skipped, so that the rows
    // after it keep their positions. If the detail is not an array at all, the chart routine still
    // runs, with no rows.
    if (vntGraphDetail.IsArray())
        for (const vb::Variant& row : vntGraphDetail.ArrayRef())
            data.push_back(row.IsArray() ? std::vector<vb::Variant>(row.ArrayRef().begin(), row.ArrayRef().end())
                                         : std::vector<vb::Variant>{});
    Animal_Reports::DrawCalvedDueChart(*graChart, data);
}

void GenericAnimalReportsHelper::Helper_GenerateFertilityEfficiencyGraph(
    vb::Date dtmReportDate, std::shared_ptr<jet::ado::Recordset>& rsFertility, chart::MSChart*& graChart,
    bool blnWideScaling, bool blnLimitedSpace)
{
    if (!graChart) return;
    Xav_Functions_Vorlen::DrawRollingFertilityChart(dtmReportDate, rsFertility, *graChart, blnWideScaling,
                                                    blnLimitedSpace);
}

// The wrapper returned belongs to this object and must not be deleted by the caller. The same one
// is handed out each time and pointed at the form's present grid, so an earlier pointer follows
// along. Any other name gives null.
CReportsGridWrapper* GenericAnimalReportsHelper::Helper_GridWrapper(const QString& strName)
{
    if (!m_form) return nullptr;
    // The form makes its grid wrappers when it loads, which comes after this
    // object was attached: each call hands out the form's present one.
    if (strName == QLatin1String("ulvmsgReport")) {
        m_msgWrapper->wrap(m_form->ulvmsgReport.get());
        return m_msgWrapper.get();
    }
    if (strName == QLatin1String("ulvflexReport")) {
        m_flexWrapper->wrap(m_form->ulvflexReport.get());
        return m_flexWrapper.get();
    }
    return nullptr;
}

// ---- The screen's side of the chart views ------------------------------------------------------

void GenericAnimalReportsHelper::PrepareViewLists(bool blnNewReport)
{
    if (!m_form || !m_form->m_Reports) return;
    const QString code = m_form->m_Reports->m_strRpt;
    // A report set up afresh has no data of its views yet; the way back from
    // a drill-down list keeps them.
    if (blnNewReport) {
        // Clearing a flag makes FormatSelectedView return false for the report's tabs, which tells
        // its caller that the data has yet to be gathered.
        if (code == QLatin1String("CALM")) m_blnCalvingData = false;
        else if (code == QLatin1String("HHA")) m_blnHerdHealthData = false;
        else if (code == QLatin1String("HPSCC")) {
            m_blnSCCData = false;
            m_strSCCTab.clear();
        } else if (code == QLatin1String("HPMA") || code == QLatin1String("MACON")) m_blnMastitisData = false;
        else if (code == QLatin1String("FTCO")) m_blnConceptionData = false;
    }
    // The lists below are filled only when the conception analysis is set up afresh. Coming back
    // from a drill-down must not get this far, or the user's choices would be reset.
    if (code != QLatin1String("FTCO") || !blnNewReport) return;
    frmGenericAniReport& f = *m_form;
    // The serves, rate and summary choices, each list read by its code.
    f.AddFertilityRateOptions(f.m_rsFertilityRates1, QStringLiteral("C"));
    f.AddFertilityRateOptions(f.m_rsFertilityRates2, QStringLiteral("I"));
    f.AddFertilityRateOptions(f.m_rsFertilityRates3, QStringLiteral("S"));
    struct Choice {
        ulvCombo* wrapper;
        forms::ComboBox* combo;
        std::shared_ptr<jet::ado::Recordset> list;
        const char* extra;
    };
    // Only the first list has an extra item. It starts on ALL, which comboCode turns into an empty
    // code; the other two start on their first row and so yield a real code.
    for (const Choice& c : {Choice{f.ulvcboPMBCriteria1.get(), f.cboPMBCriteria1, f.m_rsFertilityRates1, "ALL"},
                            Choice{f.ulvcboPMBCriteria2.get(), f.cboPMBCriteria2, f.m_rsFertilityRates2, ""},
                            Choice{f.ulvcboPMBCriteria3.get(), f.cboPMBCriteria3, f.m_rsFertilityRates3, ""}}) {
        if (!c.wrapper || !c.combo || !c.list) continue;
        screenlists::BindADO(c.wrapper, c.list, QStringLiteral("FullDescription"), QString::fromLatin1(c.extra));
        // The starting text is read from the current row, so the cursor has to be at the top
        // whatever the binding did to it.
        c.list->MoveFirst();
        c.combo->Text(*c.extra ? QString::fromLatin1(c.extra)
                               : vb::NzStr(c.list->Fields(QStringLiteral("FullDescription")).Value()));
    }
    // The lists the screen checks the rate and summary boxes against.
    f.m_rsADOEvent3 = f.m_rsFertilityRates2;
    // These are shared pointers to the same recordsets, not copies: moving the cursor through one
    // name moves it for the other.
    f.m_rsList4 = f.m_rsFertilityRates3;
}

// Draws the selected tab from data already in hand and returns true. False means nothing was
// drawn: no tab is selected, the criteria are showing, the data has yet to be gathered, or the
// report has no views here. Going to the criteria drops the report's data flag, so changed
// criteria cannot be shown with old figures.
bool GenericAnimalReportsHelper::FormatSelectedView(bool blnForce)
{
    if (!m_form || !m_form->m_Reports || !m_form->tabRptView->SelectedItem()) return false;
    const QString code = m_form->m_Reports->m_strRpt;
    const QString key = m_form->tabRptView->SelectedItem()->Key();
    if (code == QLatin1String("FTCO")) {
        // A visit to the criteria has the next view build the data afresh.
        if (key == QLatin1String("CRITERIA")) m_blnConceptionData = false;
        if (!m_blnConceptionData || key == QLatin1String("CRITERIA")) return false;
        FormatConceptionView(key, blnForce);
        return true;
    }
    if (code == QLatin1String("HHA")) {
        if (key == QLatin1String("CRITERIA")) m_blnHerdHealthData = false;
        if (!m_blnHerdHealthData || key == QLatin1String("CRITERIA")) return false;
        // The details are formatted anew on every visit, because the treatments box may have been
        // ticked since the last one and FormatHerdHealthView loads them on the way.
        FormatHerdHealthView(key, blnForce || key == QLatin1String("DETAILS"));
        return true;
    }
    if (code == QLatin1String("HPSCC")) {
        if (key == QLatin1String("CRITERIA")) m_blnSCCData = false;
        if (!m_blnSCCData || key == QLatin1String("CRITERIA")) return false;
        FormatSCCView(key, blnForce);
        return true;
    }
    if (code == QLatin1String("HPMA") || code == QLatin1String("MACON")) {
        if (key == QLatin1String("CRITERIA")) m_blnMastitisData = false;
        if (!m_blnMastitisData || key == QLatin1String("CRITERIA")) return false;
        FormatMastitisView(key, blnForce);
        return true;
    }
    if (code == QLatin1String("CALM")) {
        if (key == QLatin1String("CRITERIA")) m_blnCalvingData = false;
        if (!m_blnCalvingData || key == QLatin1String("CRITERIA")) return false;
        m_form->m_Reports->FormatCalvingMonitor(m_form->m_varAnalysisCells, m_form->m_dtmGraphDates,
                                                m_form->m_lngParameter1, m_form->m_lngDrillDownPeriod,
                                                m_form->m_strDrillDownKind, key, blnForce);
        return true;
    }
    return false;
}

// Gathers the conception data and shows the first view. The order matters: the wanted columns are
// marked before the base query is made, the query feeds the gathering, and the views read what
// that leaves on the form and the report. The form, its report and its animal reports object must
// all exist; none is tested here.
void GenericAnimalReportsHelper::RunConception(clsAniSelectSQL& clsAniSelect)
{
    frmGenericAniReport& f = *m_form;
    CReports& r = *f.m_Reports;
    CAniReports& a = *f.m_AniReports;
    f.m_lngMonthStart[1] = 0;
    clsAniSelect.Returns->DOBDetail = true;
    clsAniSelect.Returns->EarTag = true;
    clsAniSelect.Returns->MgtCode = true;
    clsAniSelect.Returns->LSType = true;
    clsAniSelect.Returns->DestinationData = true;
    const QString strBaseQuery = f.CreateBaseQuery(clsAniSelect);
    // Dropped before the gathering, so that a recordset from an earlier run is not passed in by
    // reference as if it were new.
    r.m_rsADORptData2.reset();
    const bool calvedDates = f.chkUseDate && f.chkUseDate->Value() == 1;
    auto dateText = [](forms::DTPicker* p) {
        return p ? vb::Format(p->Value(), QStringLiteral("dd/mm/yyyy")) : QString();
    };
    // A new dictionary for each run, so that nothing kept in it for the last set of animals shows
    // up in the new views.
    f.m_dicReportData1 = std::make_shared<vb::Dictionary>();
    a.GatherConceptionServiceHeatData(strBaseQuery, r.m_rsADORptData, r.m_rsADORptData1, r.m_rsADORptData2,
                                      m_lngCalvings, f.m_dicVWPDates, f.m_dicFailedDates, f.m_dicReportData,
                                      calvedDates ? dateText(f.dtpFrom) : QString(),
                                      calvedDates ? dateText(f.dtpTo) : QString(), QString(), QString(),
                                      analyses::LactationChoice(f), f.chkEvent1 && f.chkEvent1->Value() == 1, false,
                                      dateText(f.dtpEvent1), nullptr, nullptr, nullptr, &f.m_rsAnimals, r.m_strRpt,
                                      &r.m_rsADORptData3, dateText(f.dtpEvent2), nullptr, false, nullptr,
                                      clsAniSelect.CandidateTable());
    // The gathering takes these pointers by reference, and one may still be null afterwards; an
    // empty dictionary then stands in for it.
    if (!f.m_dicReportData) f.m_dicReportData = std::make_shared<vb::Dictionary>();
    if (!f.m_dicFailedDates) f.m_dicFailedDates = std::make_shared<vb::Dictionary>();
    // Set only once the gathering has returned. If that throws, the flag is not raised, and data
    // gathered halfway is not marked as ready.
    m_blnConceptionData = true;
    const forms::Tab* tab = m_form->tabRptView->SelectedItem();
    // A run started from the criteria tab, or with no tab selected, goes on to the PERFORM view;
    // otherwise the selected view is built again.
    const QString key = tab && tab->Key() != QLatin1String("CRITERIA") ? tab->Key() : QStringLiteral("PERFORM");
    FormatConceptionView(key, true);
}

// Formats one conception view from the form's stored data and its present choices. The codes of
// the three lists are looked up at each call, so a changed text counts from the next draw without
// a new run.
void GenericAnimalReportsHelper::FormatConceptionView(const QString& strKey, bool blnForce, bool blnFromValidate)
{
    frmGenericAniReport& f = *m_form;
    if (!f.m_dicReportData) f.m_dicReportData = std::make_shared<vb::Dictionary>();
    if (!f.m_dicReportData1) f.m_dicReportData1 = std::make_shared<vb::Dictionary>();
    if (!f.m_dicFailedDates) f.m_dicFailedDates = std::make_shared<vb::Dictionary>();
    // The drill-down list works with the figure the form holds in m_lngParameter1; the other views
    // use m_lngCalvings, which the gathering filled.
    const bool drill = strKey == QLatin1String("FTCODRILLDOWN");
    f.m_Reports->FormatConception(f.m_strDrillDownKind, drill ? f.m_lngParameter1 : m_lngCalvings,
                                  f.m_lngDrillDownPeriod, f.m_dicReportData, f.m_dicReportData1, f.m_dicFailedDates,
                                  comboCode(f.ulvcboPMBCriteria1.get(), f.cboPMBCriteria1),
                                  comboCode(f.ulvcboPMBCriteria2.get(), f.cboPMBCriteria2),
                                  comboCode(f.ulvcboPMBCriteria3.get(), f.cboPMBCriteria3), f.m_lngMonthStart[1], strKey, blnForce, blnFromValidate);
}

// Turns a series of a chart, counted from 1, into the code of the animals to list. In the 100D
// view series 2 gives R, while series 1 gives an empty text because it has no list. Views not
// named here give an empty text as well, so callers must test for it.
QString GenericAnimalReportsHelper::ConceptionDrillCode(const QString& strView, long lngSeries)
{
    if (strView == QLatin1String("EFFICIENCY")) {
        if (lngSeries == 1) return QStringLiteral("E");
        if (lngSeries == 2) return QStringLiteral("S");
        if (lngSeries == 3) return QStringLiteral("P");
    } else if (strView == QLatin1String("100D")) {
        if (lngSeries == 2) return QStringLiteral("R");
        if (lngSeries == 3) return QStringLiteral("C");
    } else if (strView == QLatin1String("CONCEPTION")) {
        if (lngSeries == 1) return QStringLiteral("-");
        if (lngSeries == 2) return QStringLiteral("+");
    }
    return QString();
}

void GenericAnimalReportsHelper::ChartPointClicked(long lngSeries, long lngPoint, int intFlags)
{
    PointChosen(false, lngSeries, lngPoint, intFlags);
}

void GenericAnimalReportsHelper::PointChosen(bool blnSecondChart, long lngSeries, long lngPoint, int intFlags)
{
    if (!m_form || !m_form->m_Reports) return;
    chart::MSChart* c = blnSecondChart ? m_form->graReport1 : m_form->graReport;
    if (!c) return;
    // The point becomes the chart's selected part, as a double-click leaves it.
    c->SelectPart(chart::VtChPartTypePoint, static_cast<int>(lngSeries), static_cast<int>(lngPoint), 0, 0);
    // Only the lowest bit of the flags counts: 5 & 1 is 1, and 4 & 1 is 0. Both the selected point
    // and this state are set before the double-click handler is called, so it finds them as after
    // a real double-click.
    m_form->m_intShiftState = intFlags & 1;
    m_form->graReport_DblClick(blnSecondChart);
}

// Translates a clicked point into the kind and period of the list to open, through the reference
// arguments. False means there is nothing to open, and the kind and period are then left as they
// were. The label is filled only for the quarterly chart; the other views return it empty.
bool GenericAnimalReportsHelper::HerdHealthDrillDown(const QString& strView, long lngSeries, long lngPoint,
                                                     long lngMonthLayout, long lMonthStart1, long lMonthStart2,
                                                     const vb::DictionaryPtr& dicDrillDown, QString& strKind,
                                                     long& lngPeriod, QString& strLabel)
{
    if (lngPoint < 1) return false;
    strLabel.clear();
    if (strView == QLatin1String("24MONTH")) {
        // Report months counted back from the latest (0); the comparison's
        // second series is the year before.
        strKind = QStringLiteral("M");
        // In layout 2 one series runs over 24 months: with a start of 0, point 24 gives 0 and
        // point 1 gives 23. Otherwise each series has 12 points: in the first, point 12 gives 0
        // and point 1 gives 11, and in the second the same points give 12 and 23. Each step of
        // lMonthStart1 goes back another 12 months.
        lngPeriod = lngMonthLayout == 2 ? 12 * lMonthStart1 - lngPoint + 24
                                        : 12 - lngPoint + 12 * (lMonthStart1 + (lngSeries == 2 ? 1 : 0));
    } else if (strView == QLatin1String("QUARTERLY")) {
        strKind = QStringLiteral("Q");
        lngPeriod = lngPoint;
        // The cast gives the key the same 32-bit type on every platform, where long may be wider.
        // A point with no entry leaves the label empty.
        const vb::Variant key(static_cast<std::int32_t>(lngPoint));
        if (dicDrillDown && dicDrillDown->Exists(key)) strLabel = vb::NzStr(dicDrillDown->Item(key));
    } else if (strView == QLatin1String("30MONTH")) {
        strKind = QStringLiteral("B");
        // Here the count goes up with the points: with a start of 0, point 1 gives 0, and with a
        // start of 1, point 3 gives 12 + 3 - 1 = 14.
        lngPeriod = 12 * lMonthStart2 + lngPoint - 1;
    } else if (strView == QLatin1String("CLLACT")) {
        strKind = lngSeries == 1 ? QStringLiteral("TL") : QStringLiteral("PL");
        // Points count from 1 and these periods from 0, so the first point gives 0. The INCIDENTS
        // branch below keeps the point's own number.
        lngPeriod = lngPoint - 1;
    } else if (strView == QLatin1String("INCIDENTS")) {
        strKind = QStringLiteral("I");
        lngPeriod = lngPoint;
    } else {
        return false;
    }
    return true;
}

// Draws one herd health view from the stored cells. The layout and the event come from the current
// rows of their lists, so those cursors must already stand on the user's choice.
void GenericAnimalReportsHelper::FormatHerdHealthView(const QString& strKey, bool blnForce, bool blnFromValidate)
{
    frmGenericAniReport& f = *m_form;
    // A list that is missing, empty or off its rows gives 0 rather than an error.
    auto code = [](const std::shared_ptr<jet::ado::Recordset>& rs) {
        return rs && !rs->EOF_() && !rs->BOF_() ? vb::CLng(rs->Fields(QStringLiteral("Code")).Value()) : 0L;
    };
    // The drill-down kinds Q and M are the ones HerdHealthDrillDown hands out. Testing them beside
    // the tab keeps a details list on the same layout as the chart it was opened from.
    long listOrder = 0;
    if (strKey == QLatin1String("QUARTERLY") || f.m_strDrillDownKind == QLatin1String("Q"))
        listOrder = code(f.m_rsGraphModes);
    else if (strKey == QLatin1String("24MONTH") || f.m_strDrillDownKind == QLatin1String("M"))
        listOrder = code(f.m_rsGraphModes2);
    const QString sEvent = f.m_rsEvents && !f.m_rsEvents->EOF_() && !f.m_rsEvents->BOF_()
                               ? vb::NzStr(f.m_rsEvents->Fields(QStringLiteral("DSFixed")).Value())
                               : QString();
    // "Report Treatments" ticked after the run: the treatments come first.
    if (strKey == QLatin1String("DETAILS") && f.chkEvent1->Value() == 1 && !m_blnHerdHealthTreatments)
        f.LoadHerdHealthTreatments();
    if (!f.m_dicReportData) f.m_dicReportData = std::make_shared<vb::Dictionary>();
    // Each view shows the steps and layout choices it has.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{f.cmdGraphBack, f.cmdGraphForward, f.cboParameter, f.cboParameter1})
        if (c) c->Visible(false);
    f.m_Reports->FormatHerdHealthAnalysis(false, true, false, sEvent, listOrder, f.m_strDrillDownKind,
                                          f.m_strParameter2, f.m_lngDrillDownPeriod, f.m_sngParameter1,
                                          f.m_varAnalysisCells, f.m_varAnalysisCells5, f.m_lngNumberOfSeries,
                                          f.m_lngSeriesMin, f.m_dicReportData, f.m_blnDontAddTotals,
                                          f.m_dicDrillDown, f.m_lngMonthStart[1], f.m_lngMonthStart[2], QString(),
                                          strKey, blnForce, blnFromValidate);
    // The layouts of the quarterly and monthly charts, chosen under the chart.
    forms::ComboBox* layouts = strKey == QLatin1String("QUARTERLY") ? f.cboParameter
                               : strKey == QLatin1String("24MONTH") ? f.cboParameter1
                                                                    : nullptr;
    // Only the quarterly and monthly views have a layout box; in the others both boxes stay
    // hidden.
    if (layouts) {
        const bool quarterly = layouts == f.cboParameter;
        const auto& list = quarterly ? f.m_rsGraphModes : f.m_rsGraphModes2;
        ulvCombo* wrapper = quarterly ? f.ulvcboParameter.get() : f.ulvcboParameter1.get();
        // Bound the first time only, so that later draws keep the user's choice. The text is set
        // from the list's current row, which makes the box agree with the layout just drawn.
        if (list && wrapper && !wrapper->ADORecordset()) {
            screenlists::BindADO(wrapper, list, QStringLiteral("FullDescription"), QString());
            if (!list->EOF_() && !list->BOF_())
                layouts->Text(vb::NzStr(list->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
        }
        layouts->Visible(true);
        // The chart leaves the choice a strip of its own under it.
        if (f.fraRptGridHolder && f.graReport) {
            // The strip is 360 high. In a frame 5000 high it starts at 4640; a chart at 100 with a
            // height of 4800 would end at 4900, so it is cut to 4540, and the box goes to 4660. A
            // chart that ends above the strip keeps its height.
            const double strip = f.fraRptGridHolder->Height() - 360;
            if (f.graReport->Top() + f.graReport->Height() > strip)
                f.graReport->Height(std::max(0.0, strip - f.graReport->Top()));
            layouts->Move(120, strip + 20, layouts->Width());
        }
    }
}

void GenericAnimalReportsHelper::OpenDrillDownTab(const QString& strKey)
{
    forms::TabStrip* tabs = m_form->tabRptView;
    // A details tab that is already there is used again, so repeated drill-downs don't pile up
    // tabs.
    if (m_form->TabIndexOf(strKey) < 0) tabs->Add(0, strKey, QStringLiteral("&Details"));
    forms::Tab* tab = tabs->Item(strKey);
    // When the tab is already in front, no change of tab follows to draw the new list, so it is
    // formatted directly and with force. Either way the report's data must already be gathered,
    // since FormatSelectedView draws nothing without it.
    if (tabs->SelectedItem() == tab) FormatSelectedView(true);
    else tabs->SelectedItem(tab);   // the tab's click lays the list out
}
