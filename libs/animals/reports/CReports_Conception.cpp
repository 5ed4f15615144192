// The conception analysis ("FTCO"): its common entry (criteria controls,
// re-format and criteria tests, busy state), the reproductive-efficiency
// chart, the efficiency graph and the herd-pregnant-by-day chart.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

using reportcharts::control;
using reportcharts::viewTabKey;
using reportcharts::dayNumber;
using reportcharts::roundEven;

namespace reportcharts {

// Day 0 is what dayNumber gives for a missing date, so it becomes an empty text here instead of
// the calendar date that serial 0 would format to.
QString shortDate(long day)
{
    if (day == 0) return QString();
    return vb::Format(vb::Variant(vb::Date(double(day))), QStringLiteral("dd/mm/yy"));
}

} // namespace reportcharts

// Changes both arguments in place. The maximum is raised to a whole number of at least 1. Up to 20
// each unit gets its own division, so 12.3 gives 13 with 13 divisions. Above 20 it goes up to a
// multiple of 5 with one division per 5, so 33 gives 35 with 7 divisions. A negative maximum
// counts as 0 and ends as 1, which keeps the division count from being zero.
void CReports::RoundConceptionAxis(double& dblMax, long& lngDivisions)
{
    double m = std::max(0.0, dblMax);
    if (m != std::floor(m)) m = std::floor(m) + 1;
    if (m == 0) m = 1;
    if (m > 20) {
        const long whole = static_cast<long>(m);
        // A value already on a multiple of 5 stays as it is, because the added 5 would otherwise
        // push 25 to 30. For 33 the sum is 33 - 3 + 5 = 35.
        if (whole % 5 != 0) m = double(whole - whole % 5 + 5);
        lngDivisions = static_cast<long>(m) / 5;
    } else {
        lngDivisions = static_cast<long>(m);
    }
    dblMax = m;
}

// Like RoundConceptionAxis, but with a third band for large values. 47 becomes 50 with 10
// divisions, and 100 stays 100 with 20. Above 100 the division count is fixed at 20 and the
// maximum goes up to a multiple of 20, so each division is still a whole number: 101 becomes 120,
// in steps of 6.
void CReports::RoundCowAxis(double& dblMax, long& lngDivisions)
{
    double m = std::max(0.0, dblMax);
    if (m == 0) m = 1;
    if (m != std::floor(m)) m = std::floor(m) + 1;
    const long whole = static_cast<long>(m);
    if (whole > 100) {
        if (whole % 20 != 0) m = double(whole - whole % 20 + 20);
        lngDivisions = 20;
    } else if (whole > 20) {
        if (whole % 5 != 0) m = double(whole - whole % 5 + 5);
        lngDivisions = static_cast<long>(m) / 5;
    } else {
        lngDivisions = whole;
    }
    dblMax = m;
}

namespace {

// The comparison is exact and case-sensitive, so a tab key has to be spelled just as in the lists
// below.
bool isKey(const QString& key, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        if (key == QLatin1String(k)) return true;
    return false;
}

} // namespace

// Works in two halves. The buttons and criteria controls are set for the view on each call, even
// when nothing is redrawn. The tests that follow may then return early, and only past them is the
// chart made busy, the column dictionary rebuilt and the view's own method called.
void CReports::FormatConception(const QString& strParameter1, long lngParameter1, long lngParameter2,
                                vb::DictionaryPtr& dicReportData, vb::DictionaryPtr& dicReportData1,
                                vb::DictionaryPtr& dicReportData2, const QString& sServesType,
                                const QString& sInCalfRate, const QString& sHerdOrMonth, long& lMonthStart1,
                                const QString& strTabTypeIn, bool blnForce, bool blnFromValidate)
{
    forms::Form* form = frmWorking;
    // 1. The chart enumerations, fresh from the screen.
    chRefreshEnums({ChartEnum::MousePointer, ChartEnum::ChartType, ChartEnum::AxisOrientation,
                       ChartEnum::LegendLocation, ChartEnum::SeriesType, ChartEnum::LabelLocation,
                       ChartEnum::FillStyle, ChartEnum::FrameStyle, ChartEnum::PenType, ChartEnum::AxisID});

    // 2. The view.
    const QString key = viewTabKey(form, strTabTypeIn);
    // Held while controls are hidden, shown and moved. The matching unlock stands before the early
    // returns further down, so none of them leaves this lock in place.
    chLockWindow();

    // 3. The date and paging buttons.
    auto* cmdDateBack = control<forms::CommandButton>(form, QStringLiteral("cmdDateBack"));
    auto* cmdDateForward = control<forms::CommandButton>(form, QStringLiteral("cmdDateForward"));
    auto* cmdGraphBack = control<forms::CommandButton>(form, QStringLiteral("cmdGraphBack"));
    auto* cmdGraphForward = control<forms::CommandButton>(form, QStringLiteral("cmdGraphForward"));
    auto* chkUseDate = control<forms::CheckBox>(form, QStringLiteral("chkUseDate"));
    auto* dtpEvent2 = control<forms::DTPicker>(form, QStringLiteral("dtpEvent2"));
    auto* dtpFromBox = control<forms::DTPicker>(form, QStringLiteral("dtpPMBCriteriaFrom"));
    const bool useDates = chkUseDate->Value() == 1;
    // PERFORM shows the date buttons even without a date restriction, but they are then disabled
    // by the two tests below.
    const bool dateButtons = isKey(key, {"EFFICIENCY", "RATESUMMARY", "CONCEPTION", "PERFORM"});
    cmdDateBack->Visible(dateButtons);
    cmdDateForward->Visible(dateButtons);
    cmdDateBack->Enabled(isKey(key, {"CONCEPTION", "RATESUMMARY", "EFFICIENCY"}) ||
                         (key == QLatin1String("PERFORM") && useDates));
    bool forwardOn = isKey(key, {"CONCEPTION", "RATESUMMARY"}) || (key == QLatin1String("PERFORM") && useDates);
    // Here forward depends on the date itself: it is on only while the picked date lies before the
    // picker's maximum, so it goes off once that maximum is reached. Null and empty are tested
    // first, so that CDate is not asked to convert a missing date.
    if (key == QLatin1String("EFFICIENCY")) {
        const vb::Variant v = dtpEvent2->Value();
        forwardOn = !v.IsNull() && !v.IsEmpty() && vb::CDate(v).serial < dtpEvent2->MaxDate().serial;
    }
    cmdDateForward->Enabled(forwardOn);
    // The buttons stand below the filter panel's date box.
    const double buttonTop = dtpFromBox->Top() + dtpFromBox->Height() + 120;
    cmdDateBack->Top(buttonTop);
    cmdDateForward->Top(buttonTop);
    cmdGraphBack->Visible(key == QLatin1String("PREGNANCY"));
    cmdGraphForward->Visible(key == QLatin1String("PREGNANCY"));

    // 4. The criteria of the view.
    auto* lbl1 = control<forms::Label>(form, QStringLiteral("lblPMBCriteria"), 1);
    auto* lbl2 = control<forms::Label>(form, QStringLiteral("lblPMBCriteria"), 2);
    auto* cbo1 = control<forms::ComboBox>(form, QStringLiteral("cboPMBCriteria1"));
    auto* cbo2 = control<forms::ComboBox>(form, QStringLiteral("cboPMBCriteria2"));
    auto* cbo3 = control<forms::ComboBox>(form, QStringLiteral("cboPMBCriteria3"));
    auto* toggle = control<forms::CommandButton>(form, QStringLiteral("cmdPMBToggle"));
    auto* chkCriteria = control<forms::CheckBox>(form, QStringLiteral("chkPMBCriteria"));
    // All the criteria controls are hidden first and each branch shows only its own, so nothing
    // stays behind from the view shown before. Keys without a branch, such as REPRO, show no
    // criteria at all.
    for (forms::Control* c : std::initializer_list<forms::Control*>{lbl1, lbl2, cbo1, cbo2, cbo3, toggle, chkCriteria})
        c->Visible(false);
    // Undoes what the PERFORM branch does to the same label, which is sized automatically and bold
    // there. The width has to be set again each time because endBefore can only make it smaller.
    auto reportLabel = [&] {
        lbl1->Width(1500);
        lbl1->AutoSize(false);
        lbl1->FontBold(false);
        lbl1->Caption(QStringLiteral("Report"));
        lbl1->Visible(true);
    };
    // The label ends a pixel short of the list beside it.
    auto endBefore = [](forms::Label* l, const forms::Control* next) {
        // Narrows but does not widen, and stops at 0. With the list 800 to the right of the
        // label's left edge, a width of 1500 comes down to 800 less one pixel. The neighbour must
        // already be in its place, since its Left is read here.
        l->Width(std::max(0.0, std::min(l->Width(), next->Left() - l->Left() - forms::PixelsToTwips(1))));
    };
    if (key == QLatin1String("CONCEPTION")) {
        reportLabel();
        cbo1->Left(lbl1->Left() + 800);
        cbo1->Visible(true);
        endBefore(lbl1, cbo1);
    } else if (key == QLatin1String("100D")) {
        reportLabel();
        // The controls of this view are placed from left to right, each from the position and
        // width of the one before, so the order of these steps matters.
        cbo2->Left(lbl1->Left() + 800);
        cbo2->Visible(true);
        endBefore(lbl1, cbo2);
        lbl2->Left(cbo2->Left() + cbo2->Width() + 300);
        lbl2->Caption(QStringLiteral("Summary"));
        lbl2->Visible(true);
        cbo3->Left(lbl2->Left() + 800);
        cbo3->Visible(true);
        toggle->Left(cbo3->Left() + cbo3->Width() + 300);
        toggle->Visible(true);
    } else if (key == QLatin1String("PREGNANCY")) {
        chkCriteria->Left(lbl1->Left());
        chkCriteria->Visible(true);
    } else if (key == QLatin1String("EFFICIENCY")) {
        // Nothing else stands in the panel here: the buttons go up by the
        // date box's height.
        cmdDateBack->Top(dtpFromBox->Height());
        cmdDateForward->Top(dtpFromBox->Height());
    } else if (key == QLatin1String("PERFORM")) {
        lbl1->AutoSize(true);
        lbl1->FontBold(true);
        // The caption names the range from dtpFrom and dtpTo only when the date box is ticked. The
        // two pickers are looked up only in that case.
        if (useDates) {
            auto* dtpFrom = control<forms::DTPicker>(form, QStringLiteral("dtpFrom"));
            auto* dtpTo = control<forms::DTPicker>(form, QStringLiteral("dtpTo"));
            lbl1->Caption(QStringLiteral("Calved ") + vb::Format(dtpFrom->Value(), QStringLiteral("dd/mm/yyyy")) +
                          QStringLiteral(" To ") + vb::Format(dtpTo->Value(), QStringLiteral("dd/mm/yyyy")));
        } else {
            lbl1->Caption(QStringLiteral("Unrestricted Dates"));
        }
        lbl1->Left(cmdDateBack->Left());
        lbl1->Visible(true);
    }
    // Unlocked before the tests below, so that the new state of the controls shows even when the
    // view itself is not laid out again.
    chUnLockWindow();

    // 6. The view last laid out is laid out again only when forced.
    if (key == m_strCurrentTabConception && !blnForce) return;
    // 7. A change of the criteria lists redraws only when their texts changed.
    if (key == QLatin1String("CONCEPTION")) {
        const QString t1 = cbo1->Text().trimmed();
        // An unchanged text ends the call only when blnFromValidate is set, and it does so even if
        // blnForce is set too. Any other call goes on to draw.
        if (t1 == m_strLastCriteria1 && blnFromValidate) return;
        // While simulating, the remembered texts are left alone, so a later ordinary call still
        // compares with the last ordinary one.
        if (!m_bTabSimulating) m_strLastCriteria1 = t1;
    } else if (key == QLatin1String("100D")) {
        const QString t2 = cbo2->Text().trimmed();
        const QString t3 = cbo3->Text().trimmed();
        // Both lists must be unchanged to skip the redraw; a new text in either one is enough to
        // go on.
        if (t2 == m_strLastCriteria2 && t3 == m_strLastCriteria3 && blnFromValidate) return;
        if (!m_bTabSimulating) {
            m_strLastCriteria2 = t2;
            m_strLastCriteria3 = t3;
        }
    }

    // 8. Busy.
    auto* chart = control<chart::MSChart>(form, QStringLiteral("graReport"));
    chart->MousePointer(static_cast<int>(chEnum(ChartEnum::MousePointer, QStringLiteral("HOURGLASS"))));
    chLockWindow();
    // The pointer and the window lock come back whatever the view does, and a
    // half-filled drill-down grid is drawn again, so that a failure leaves
    // the screen usable; the error still goes to the screen.
    struct Tail {
        // The pointer and the lock are set before this object is built, and its destructor puts
        // them back on normal return as well as when an exception unwinds the method.
        CReports* self;
        chart::MSChart* chart;
        ~Tail()
        {
            // The grid may not exist yet, and one that is already drawing is left alone. The
            // window is unlocked last, after the grid and the pointer have been restored.
            if (self->m_msgReport && !self->m_msgReport->Redraw()) self->m_msgReport->Redraw(true);
            chart->MousePointer(
                static_cast<int>(self->chEnum(ChartEnum::MousePointer, QStringLiteral("DEFAULT"))));
            self->chUnLockWindow();
        }
    } tail{this, chart};
    // A simulated call neither resets the chart nor records the key, so the test for the view last
    // laid out keeps its answer for ordinary calls.
    if (!m_bTabSimulating) {
        chResetChart();
        m_strCurrentTabConception = key;
    }

    // 9. The drill-down's columns.
    m_dicDef = std::make_shared<vb::Dictionary>();
    // The place in this list is the column number stored in m_dicDef, counted from 0: LSID is 0,
    // Name is 1 and SubSort2 is 24. Adding a name in the middle shifts all the numbers after it.
    static const char* const kColumns[] = {
        "LSID", "Name", "NameSort", "Code", "CodeSort", "Breed", "Sex", "FirstServeDate", "FirstServeDateSort",
        "DaysInMilk", "DaysInMilkSort", "PDPlusDate", "PDPlusDateSort", "LactNo", "CalvedDate", "CalvedDateSort",
        "ServeDate", "ServeDateSort", "DaysToServe", "DaysToServeSort", "NoServes", "PDResult", "Sort", "SubSort1",
        "SubSort2"};
    std::int32_t n = 0;
    for (const char* c : kColumns) m_dicDef->SetItem(QString::fromLatin1(c), n++);

    // 10. The view.
    if (key == QLatin1String("REPRO")) FormatConceptionRepro(dicReportData2);
    else if (key == QLatin1String("EFFICIENCY")) FormatConceptionEfficiency();
    else if (key == QLatin1String("PREGNANCY")) FormatConceptionPregnancy(lMonthStart1);
    else if (key == QLatin1String("100D")) FormatConceptionInCalfRates(dicReportData1, sInCalfRate, sHerdOrMonth);
    else if (key == QLatin1String("PERFORM")) FormatConceptionPerformance(lngParameter1);
    else if (key == QLatin1String("FTCODRILLDOWN"))
        FormatConceptionDrillDown(strParameter1, lngParameter2, dicReportData, dicReportData1, sServesType);
}

// ---- Reproductive efficiency -----------------------------------------------------------------

void CReports::FormatConceptionRepro(vb::DictionaryPtr& dicReportData2)
{
    forms::Form* form = frmWorking;
    auto* chart = control<chart::MSChart>(form, QStringLiteral("graReport"));
    auto* dtpEvent1 = control<forms::DTPicker>(form, QStringLiteral("dtpEvent1"));
    reportcharts::ChartArray data(24, 4);
    // Indexed from 1 like the chart rows, so row 0 and column 0 stay unused. Column 1 counts
    // services without a calf, 2 those in calf, 3 the submissions that were met and 4 all
    // submissions.
    std::array<std::array<long, 5>, 25> counts{};
    const vb::Date start = vb::CDate(dtpEvent1->Value());
    const vb::Date firstMonth = vb::DateSerial(vb::Year(start), vb::Month(start), 1);
    // Every row gets a full set of values first, so a month without records still appears with its
    // label and zero rates.
    for (int r = 1; r <= 24; ++r) {
        data.at(r, 1) = vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), r - 1, firstMonth)),
                                   QStringLiteral("MMM-YY"));
        data.at(r, 2) = 0.0;
        data.at(r, 3) = 33.0;
        data.at(r, 4) = 0.0;
    }
    // Conception outcomes by month of the window.
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        auto& rs = *m_rsADORptData;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            if (!vb::NzStr(rs.Fields("RecordType").Value()).contains(QLatin1Char('R'))) continue;
            // EventMonth counts back from the end of the window: 24 is the oldest month and lands
            // in row 1, 1 is the newest and lands in row 24. Other months are skipped before the
            // arrays are touched.
            const long r = 25 - vb::CLng(rs.Fields("EventMonth").Value());
            if (r < 1 || r > 24) continue;
            if (vb::CBool(rs.Fields("InCalf").Value())) ++counts[r][2];
            else ++counts[r][1];
        }
    }
    // Submissions: repeats of failed services and first services of the window.
    const vb::Variant* oldItem = dicReportData2 ? dicReportData2->Find(vb::Variant(24)) : nullptr;
    // Entries 24 and 1 hold the first and last day of the window. Without both of them no
    // submissions are counted, and the efficiency of every month stays 0.
    const vb::Variant* newItem = dicReportData2 ? dicReportData2->Find(vb::Variant(1)) : nullptr;
    const long dOld = oldItem ? dayNumber(*oldItem) : 0;
    const long dNew = newItem ? dayNumber(*newItem) : 0;
    auto monthRow = [&](long day) {
        const vb::Date d{double(day)}, o{double(dOld)};
        // Counts calendar months and ignores the day. With the window starting on 15 March 2020, 1
        // April 2020 is row 2 and any day of January 2021 is 12 + 1 - 3 + 1 = row 11.
        return (vb::Year(d) - vb::Year(o)) * 12 + vb::Month(d) - vb::Month(o) + 1;
    };
    if ((oldItem && newItem) && ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData2)) {
        CAniReports aniReports;
        auto& rs = *m_rsADORptData2;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const QString type = vb::NzStr(rs.Fields("EventType").Value());
            if (type.contains(QLatin1Char('F'))) {
                // A failed service counts only when it is marked Cancelled, and it belongs to the
                // month of its repeat date, not of the service itself.
                if (!vb::CBool(rs.Fields("Cancelled").Value())) continue;
                const long repeat = dayNumber(rs.Fields("RepeatDateSort").Value());
                if (repeat < dOld || repeat > dNew) continue;
                const int r = monthRow(repeat);
                if (r < 1 || r > 24) continue;
                const long next = dayNumber(rs.Fields("NextServeDateLong").Value());
                vb::Date nextDate{double(next)};
                // The repeat raises the total in any case, but counts as met only if there is a
                // next service date and RepeatServeInPeriod accepts it. A missing date is 0 and
                // stops at the first test.
                if (next > 0 &&
                    aniReports.RepeatServeInPeriod(vb::Date(double(dayNumber(rs.Fields("EventDateSort").Value()))),
                                                   nextDate))
                    ++counts[r][3];
                ++counts[r][4];
            } else if (type == QLatin1String("V")) {
                const long day = dayNumber(rs.Fields("EventDateSort").Value());
                if (day < dOld || day > dNew) continue;
                const int r = monthRow(day);
                if (r < 1 || r > 24) continue;
                // Each V record in the window raises the total, while only a first service, SrvNo
                // 1, also counts as met.
                if (vb::CLng(rs.Fields("SrvNo").Value()) == 1) ++counts[r][3];
                ++counts[r][4];
            }
        }
    }
    // Starts at 33 so that the constant line fits on the axis. If no rate is higher,
    // RoundConceptionAxis turns this into 35 with 7 divisions.
    double m = 33;
    for (int r = 1; r <= 24; ++r) {
        const long served = counts[r][1] + counts[r][2];
        // Both rates are rounded to whole percents before they are multiplied, and an empty month
        // gives 0 instead of a division by zero. With 6 in calf of 15 served and 12 submissions
        // met of 20, the rates are 40 and 60 and the month's result is 24.
        const long cr = served == 0 ? 0 : roundEven(100.0 * double(counts[r][2]) / double(served));
        const long sr = counts[r][4] == 0 ? 0 : roundEven(100.0 * double(counts[r][3]) / double(counts[r][4]));
        data.at(r, 4) = double(cr) * double(sr) / 100.0;
        if (r >= 3) {
            // The sum is rounded before it is divided: 24, 20 and 18.5 add up to 62.5, which
            // rounds to the even 62 and gives about 20.67. The two earlier rows are already filled
            // because the loop runs upwards.
            const long s = roundEven(vb::CDbl(data.at(r - 2, 4)) + vb::CDbl(data.at(r - 1, 4)) + vb::CDbl(data.at(r, 4)));
            if (s > 0) data.at(r, 2) = double(s) / 3.0;
            // The first two months have no full three months behind them, so they take the value
            // of the third and the line starts level.
            if (r == 3) {
                data.at(1, 2) = data.at(3, 2);
                data.at(2, 2) = data.at(3, 2);
            }
        }
        m = std::max({m, vb::CDbl(data.at(r, 2)), vb::CDbl(data.at(r, 4))});
    }
    long divisions = 0;
    RoundConceptionAxis(m, divisions);
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    // All settings must be in the dictionary before chGenGraph, which hands the dictionary over as
    // it stands at that moment.
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"), QStringLiteral("Month of Service/Heat"));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QStringLiteral("Rate (%)"));
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QStringLiteral("3 Month Rolling Rate"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QStringLiteral("MAR"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), QStringLiteral("Reproductive Efficiency"));
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), m);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), static_cast<std::int32_t>(divisions));
    s.SetItem(QStringLiteral("CHARTYAXISORIENTATION"), chEnum(ChartEnum::AxisOrientation, QStringLiteral("UP")));
    s.SetItem(QStringLiteral("CHARTSHOWY2AXIS"), true);
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTOY2"), false);
    // The second axis gets the same maximum and divisions as the first, so both sides of the chart
    // read alike.
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAXY2"), m);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJORY2"), static_cast<std::int32_t>(divisions));
    chGenGraph();
    auto& series = chart->Plot().SeriesCollection();
    // The settings name one chart type for the whole chart, so the mix of two lines and a bar
    // series is set on the series themselves, after chGenGraph.
    series.Item(1).SeriesType(static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE"))));
    series.Item(1).Pen().VtColor().Set(128, 128, 255);
    series.Item(2).SeriesType(static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE"))));
    series.Item(2).Pen().VtColor().Set(255, 0, 0);
    series.Item(3).SeriesType(static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"))));
    // In MSChart the index -1 addresses all the points of the series at once, so every bar gets
    // the same colour.
    series.Item(3).DataPoints(-1).Brush().FillColor().Set(0, 0, 255);
    chart->Enabled(false);
    chart->Visible(true);
    // The chart and the drill-down grid take each other's place. The grid may not exist, hence the
    // test.
    if (m_msgReport) m_msgReport->Visible(false);
    chScrubGraph(1);
}

// ---- Efficiency graph, drawn by the screen -----------------------------------------------------

void CReports::FormatConceptionEfficiency()
{
    forms::Form* form = frmWorking;
    auto* chart = control<chart::MSChart>(form, QStringLiteral("graReport"));
    auto* dtpEvent2 = control<forms::DTPicker>(form, QStringLiteral("dtpEvent2"));
    chFertilityEfficiencyGraph(vb::CDate(dtpEvent2->Value()), m_rsADORptData3, chart, false, false);
    chart->Visible(true);
    if (m_msgReport) m_msgReport->Visible(false);
}

// ---- Herd pregnant by day ----------------------------------------------------------------------

void CReports::FormatConceptionPregnancy(long lMonthStart1)
{
    forms::Form* form = frmWorking;
    auto* chart = control<chart::MSChart>(form, QStringLiteral("graReport"));
    // Forward stops at page 0 and back stops at page 5, so the buttons move within six periods.
    control<forms::CommandButton>(form, QStringLiteral("cmdGraphForward"))->Enabled(lMonthStart1 > 0);
    control<forms::CommandButton>(form, QStringLiteral("cmdGraphBack"))->Enabled(lMonthStart1 < 5);
    const bool assumed = control<forms::CheckBox>(form, QStringLiteral("chkPMBCriteria"))->Value() == 1;
    const long today = dayNumber(vb::Variant(ulvanimals::g->g_dtmToday));
    // The period includes both its ends, hence 364 and not 365 in the next line. Page 0 runs from
    // today - 364 to today and page 1 ends at today - 365, so the pages meet without a gap or an
    // overlap.
    const long dEnd = today - 365 * lMonthStart1;
    const long dStart = dEnd - 364;
    const long dPrev = dStart - 364;
    const long slotCount = dEnd - dStart + 1;
    reportcharts::ChartArray data(static_cast<int>(slotCount), 2);
    std::vector<long> pregnant(static_cast<size_t>(slotCount), 0), present(static_cast<size_t>(slotCount), 0);
    for (int r = 1; r <= slotCount; ++r) {
        // Rows carry a blank label, as the period is written in the axis title instead.
        data.at(r, 1) = QStringLiteral(" ");
        data.at(r, 2) = 0.0;
    }
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData1)) {
        auto& rs = *m_rsADORptData1;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const long lactEnd = dayNumber(rs.Fields("LactationEndLong").Value());
            if (lactEnd != 0 && lactEnd < dPrev) continue;
            long from = dayNumber(rs.Fields("CalvedDateLong").Value());
            if (from < dPrev) from = dPrev;
            const long onFarm = dayNumber(rs.Fields("OnFarmLong").Value());
            // The stretch starts on the latest of the start dates and ends on the earliest of the
            // end dates. For the end dates 0 means none, so each is tested before it may shorten
            // the stretch. If the start falls after the end, the loop below does not run and the
            // record adds nothing.
            if (from < onFarm) from = onFarm;
            long to = lactEnd == 0 ? dEnd : lactEnd;
            if (to > dEnd) to = dEnd;
            const long offFarm = dayNumber(rs.Fields("OffFarmLong").Value());
            if (offFarm > 0 && offFarm < to) to = offFarm;
            const long cull = dayNumber(rs.Fields("CullLong").Value());
            if (cull > 0 && cull < to) to = cull;
            const long pregDate =
                dayNumber(rs.Fields(assumed ? "PregnantAPDLong" : "PregnantNAPDLong").Value());
            // Only the days of the stretch that fall on the period's slotCount count.
            for (long day = std::max(from, dStart); day <= to; ++day) {
                // The loop's bounds keep the day between dStart and dEnd, so the slot is within 0
                // to 364. With dStart at 1000, a lactation from 950 to 1100 fills slots 0 to 100,
                // and a pregnancy dated 1060 counts in slots 60 to 100.
                const size_t slot = static_cast<size_t>(day - dStart);
                ++present[slot];
                if (pregDate > 0 && pregDate <= day) ++pregnant[slot];
            }
        }
    }
    double m = 0;
    for (long i = 0; i < slotCount; ++i) {
        // A day with no lactation present keeps its 0 and is not divided by zero.
        if (present[static_cast<size_t>(i)] <= 0) continue;
        // A pregnancy is counted only on a day that is also counted as present, so the percentage
        // cannot go above 100. 60 of 150 gives 40.
        const double pct = 100.0 * double(pregnant[static_cast<size_t>(i)]) / double(present[static_cast<size_t>(i)]);
        data.at(static_cast<int>(i + 1), 2) = pct;
        m = std::max(m, pct);
    }
    long divisions = 0;
    RoundConceptionAxis(m, divisions);
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DLINE")));
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"),
              QStringLiteral("365 Day Period : ") +
                  vb::Format(vb::Variant(vb::Date(double(dStart))), QStringLiteral("DD MMM YY")) +
                  QStringLiteral(" - ") + vb::Format(vb::Variant(vb::Date(double(dEnd))), QStringLiteral("DD MMM YY")));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QStringLiteral("% Herd Pregnant"));
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), m);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), static_cast<std::int32_t>(divisions));
    chGenGraph();
    chart->Plot().SeriesCollection().Item(1).Pen().VtColor().Set(0, 255, 0);
    auto& x = chart->Plot().Axis(static_cast<int>(chEnum(ChartEnum::AxisID, QStringLiteral("X"))));
    // Automatic scaling goes off first so that the spacing below holds. One label and one tick for
    // the whole period keep 365 daily rows from crowding the axis.
    x.CategoryScale().Auto(false);
    x.CategoryScale().DivisionsPerLabel(static_cast<int>(slotCount));
    x.CategoryScale().DivisionsPerTick(static_cast<int>(slotCount));
    x.CategoryScale().LabelTick(false);
    chScrubGraph(1);
    chart->Visible(true);
    chart->Enabled(true);
    if (m_msgReport) m_msgReport->Visible(false);
}

// ---- The chart layouts' side of the screen's callbacks ----------------------------------------

void CReports::chRefreshEnums(std::initializer_list<ChartEnum> kinds)
{
    for (ChartEnum kind : kinds) {
        auto fill = [this](vb::DictionaryPtr& dic, void (CReportsEvents::*init)(vb::DictionaryPtr&)) {
            if (!dic) dic = std::make_shared<vb::Dictionary>();
            // The callback arrives as a pointer to a member function, which lets one lambda serve
            // all the kinds.
            if (m_helper) ((*m_helper).*init)(dic);
        };
        switch (kind) {
        case ChartEnum::ChartType: fill(m_dicChartType, &CReportsEvents::Helper_InitChartType); break;
        case ChartEnum::AxisOrientation: fill(m_dicAxisOrientation, &CReportsEvents::Helper_InitAxisOrientation); break;
        case ChartEnum::LegendLocation: fill(m_dicLegendLocation, &CReportsEvents::Helper_InitLegendLocation); break;
        case ChartEnum::LabelLocation: fill(m_dicLabelLocation, &CReportsEvents::Helper_InitLabelLocation); break;
        case ChartEnum::SeriesType: fill(m_dicSeriesType, &CReportsEvents::Helper_InitSeriesType); break;
        case ChartEnum::AxisID: fill(m_dicAxisID, &CReportsEvents::Helper_InitAxisID); break;
        case ChartEnum::AxisScaleType: fill(m_dicAxisScaleType, &CReportsEvents::Helper_InitAxisScaleType); break;
        case ChartEnum::MousePointer: fill(m_dicChartMousePointer, &CReportsEvents::Helper_InitChartMousePointer); break;
        case ChartEnum::FillStyle: fill(m_dicFillStyle, &CReportsEvents::Helper_InitFillStyle); break;
        case ChartEnum::FrameStyle: fill(m_dicFrameStyle, &CReportsEvents::Helper_InitFrameStyle); break;
        case ChartEnum::PenType: fill(m_dicPenType, &CReportsEvents::Helper_InitPenType); break;
        case ChartEnum::SeriesMarkerStyle: fill(m_dicSeriesMarkerStyle, &CReportsEvents::Helper_InitSeriesMarkerStyle); break;
        }
    }
}

// Looks a chart constant up by name and fills the kind's dictionary on first use. An unknown name,
// or a dictionary that could not be filled, gives 0 and raises no error.
std::int32_t CReports::chEnum(ChartEnum kind, const QString& name)
{
    // Points at the member and not at a copy of it, so that a dictionary created by chRefreshEnums
    // is seen by the lookup below. Each kind needs its case in the switch, because the pointer is
    // dereferenced straight after it.
    vb::DictionaryPtr* dic = nullptr;
    switch (kind) {
    case ChartEnum::ChartType: dic = &m_dicChartType; break;
    case ChartEnum::AxisOrientation: dic = &m_dicAxisOrientation; break;
    case ChartEnum::LegendLocation: dic = &m_dicLegendLocation; break;
    case ChartEnum::LabelLocation: dic = &m_dicLabelLocation; break;
    case ChartEnum::SeriesType: dic = &m_dicSeriesType; break;
    case ChartEnum::AxisID: dic = &m_dicAxisID; break;
    case ChartEnum::AxisScaleType: dic = &m_dicAxisScaleType; break;
    case ChartEnum::MousePointer: dic = &m_dicChartMousePointer; break;
    case ChartEnum::FillStyle: dic = &m_dicFillStyle; break;
    case ChartEnum::FrameStyle: dic = &m_dicFrameStyle; break;
    case ChartEnum::PenType: dic = &m_dicPenType; break;
    case ChartEnum::SeriesMarkerStyle: dic = &m_dicSeriesMarkerStyle; break;
    }
    if (!*dic || (*dic)->Count() == 0) chRefreshEnums({kind});
    const vb::Variant* v = *dic ? (*dic)->Find(name) : nullptr;
    return v ? vb::CLng(*v) : 0;
}

// This group passes each call on to m_helper and does nothing when there is none, so the layouts
// can call these methods without testing for it.
void CReports::chLockWindow() { if (m_helper) m_helper->Helper_LockWindow(); }
void CReports::chUnLockWindow() { if (m_helper) m_helper->Helper_UnLockWindow(); }
void CReports::chResetChart() { if (m_helper) m_helper->Helper_ResetChart(); }
void CReports::chGenGraph() { if (m_helper) m_helper->Helper_GenGraph(m_dicChartSettings); }
void CReports::chScrubGraph(short flag) { if (m_helper) m_helper->Helper_ScrubGraph(flag); }
void CReports::chAddTotals() { if (m_helper) m_helper->Helper_AddTotals(); }

void CReports::chFertilityEfficiencyGraph(vb::Date dtmReportDate, std::shared_ptr<jet::ado::Recordset>& rs,
                                          chart::MSChart* chart, bool blnWide, bool blnLimited)
{
    if (m_helper) m_helper->Helper_GenerateFertilityEfficiencyGraph(dtmReportDate, rs, chart, blnWide, blnLimited);
}

void CReports::chCalvedDueGraph(chart::MSChart* chart, const vb::Variant& vntDetail)
{
    // The callback gets this local variant as its argument, because vntDetail is a const
    // reference.
    vb::Variant detail = vntDetail;
    if (m_helper) m_helper->Helper_SetCowsHeifersCalvedDueGraph(chart, detail);
}

// The sort methods from here on go to the wrapper of the report grid, found by name on each call,
// and so do not depend on m_helper.
void CReports::chSortLinks(const QString& s) { GridWrapper(QStringLiteral("ulvmsgReport")).SortLinks(s); }
void CReports::chSetFixedSortColumns(long c, long n) { GridWrapper(QStringLiteral("ulvmsgReport")).SetFixedSortColumns(c, n); }
void CReports::chSortColumn(const QString& s) { GridWrapper(QStringLiteral("ulvmsgReport")).SortColumn(s); }
void CReports::chSortColumnAlreadySorted(const QString& s)
{
    GridWrapper(QStringLiteral("ulvmsgReport")).SortColumn_DataAlreadySorted(s);
}
void CReports::chClearSortColArrow(long c) { GridWrapper(QStringLiteral("ulvmsgReport")).ClearSortColArrow(c); }
void CReports::chAllowSort(bool on) { GridWrapper(QStringLiteral("ulvmsgReport")).AllowSort(on); }
void CReports::chSortRow(long r) { GridWrapper(QStringLiteral("ulvmsgReport")).SortRow(r); }
