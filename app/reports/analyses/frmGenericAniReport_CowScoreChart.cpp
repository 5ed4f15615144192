// One cow's mobility history from the mobility analysis ("MOLA"): a bar per
// score or lameness treatment up to the occasion in view, oldest left, drawn
// on the screen's second chart (which stays hidden) and shown in the chart
// print preview headed "Individual Cow Scores".
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/output/designers/rptGraph.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace analyses;
using namespace AnalysisCharts;

namespace {

// The chart has 24 places, the same span as the window that `first + 23` gives. Older records
// beyond the 24 newest are left out.
constexpr int kPositions = 24;

struct Position {
    QString label = QStringLiteral("????");
    std::array<double, 6> values{};   // series 1 to 6: "0", "1", "2", "3", "Missing", "Lame"
};

} // namespace

// Works out the occasion in view, gathers the cow's records up to that date, fills the places from
// the right, draws them on `graReport1` and hands that chart to ShowCowScorePreview. It returns
// without a preview when the report data, the date or her records are absent.
void frmGenericAniReport::ShowCowScoreChart(long lngLSIDNo, long lngCount, long lngStart, bool blnFromRecord)
{
    if (!m_Reports || !graReport1) return;
    auto& rs = m_Reports->m_rsADORptData;
    const long known = m_dicReportData1 ? m_dicReportData1->Count() : 0;
    const long count = std::min(lngCount, known);
    const long first = lngStart < 0 ? m_lngMonthStart[1] * 12 + 1 : lngStart + 1;
    const long last = std::min(first + 23, known);
    // `lngCount` counts back from the newest occasion of the window, 1 being that occasion itself.
    // With 30 known, a start of 0 and a count of 5, `first` is 1, `last` is 24 and `inView` is 20.
    // A negative start takes the window from `m_lngMonthStart[1]` instead: 1 there makes `first`
    // 13.
    const long inView = last - count + 1;
    if (!xavora::DAO_ADO->ADORecordsExistNew(rs) || known == 0 || known < inView) return;
    const vb::Variant* viewDate = m_dicReportData1->Find(vb::Variant(std::int32_t(inView)));
    if (!viewDate) return;
    // The time of day is dropped, because the records are compared by whole day numbers. A record
    // of the cut-off day itself is kept.
    const long cutOff = long(std::floor(vb::CDate(*viewDate).serial));

    // Her records up to the cut-off, newest first (by date, then occasion:
    // a score stands right of a treatment of its day), the newest rightmost.
    struct Record {
        long day, period;
        QString type, lameType;
        double score;
    };
    std::vector<Record> records;
    {
        // Column numbers are looked up by name once, ahead of the row loop, instead of for every
        // row.
        auto index = [&rs](const char* name) {
            for (int i = 0; i < rs->Fields().Count(); ++i)
                if (rs->Fields(i).Name() == QLatin1String(name)) return i;
            return -1;
        };
        const int id = index("LSIDNo"), day = index("ScoreDateSort"), period = index("ScorePeriod"),
                  type = index("RecordType"), lame = index("LameType"), score = index("Score");
        const long n = rs->RecordCount();
        for (long row = 0; row < n; ++row) {
            if (vb::CLng(rs->ValueAt(row, id)) != lngLSIDNo) continue;
            // A record without a date gets day 0, so it passes the cut-off and sorts as the
            // oldest.
            const long d = vb::CLng(vb::Nz(rs->ValueAt(row, day), 0));
            if (d > cutOff) continue;
            records.push_back(Record{d, vb::CLng(vb::Nz(rs->ValueAt(row, period), 0)), vb::NzStr(rs->ValueAt(row, type)),
                                     vb::NzStr(rs->ValueAt(row, lame)), vb::NzDbl(rs->ValueAt(row, score))});
        }
        // Records equal in both day and period keep their order in the recordset, and the earlier
        // of them is placed further right.
        std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
            return a.day != b.day ? a.day > b.day : a.period > b.period;
        });
    }
    std::array<Position, kPositions> positions;
    // Places are numbered from 1 here and filled downwards. After three records `next` is 21, and
    // the filled array elements are 21 to 23, which is why the loop that builds the data can start
    // at `next`.
    int next = kPositions;
    for (const Record& rec : records) {
        if (next < 1) break;
        Position& p = positions[std::size_t(next - 1)];
        --next;
        const QString date = vb::Format(vb::Variant(vb::Date(double(rec.day))), QStringLiteral("dd mmm yy"));
        if (rec.type == QLatin1String("S")) {
            p.label = date;
            const double score = rec.score;
            // Height only makes the bar visible; the series carries the score. The missing score
            // is tested ahead of the open-ended `>= 3`, which would otherwise claim it if its
            // number were that high. A score between two whole numbers below 3, such as 2.5,
            // matches no branch and leaves a dated place without a bar, unless it equals the
            // missing score.
            if (score <= 0) p.values[0] = 2;
            else if (score == 1) p.values[1] = 1;
            else if (score == 2) p.values[2] = 1;
            else if (score == m_dblMissingScore) p.values[4] = 2;
            else if (score >= 3) p.values[3] = 2;
        } else if (rec.type == QLatin1String("L")) {
            p.label = date + QStringLiteral(" (") + rec.lameType + QStringLiteral(")");
            p.values[5] = 2;
        }
    }

    vb::VariantArray data;
    // Empty places on the left are not passed on, so a cow with three records gets three rows.
    // Each row is the label and then six values, in the order that the legends and `kFills` also
    // follow.
    for (int i = std::max(next, 0); i < kPositions; ++i) {
        vb::VariantArray row{vb::Variant(positions[std::size_t(i)].label)};
        for (double v : positions[std::size_t(i)].values) row.emplace_back(v);
        data.emplace_back(std::move(row));
    }
    if (data.empty()) return;
    ChartSettings()
        .data(std::move(data))
        .set("CHARTTYPE", std::int32_t(chart::VtChChartType2dBar))
        .set("CHARTXAXISTITLE", QStringLiteral("Date of Score"))
        .set("CHARTYAXISTITLE", QStringLiteral("Score"))
        .set("CHARTXAXISORIENTATION", kHorizontal)
        .set("CHARTYAXISORIENTATION", kUpwards)
        .legends({"0", "1", "2", "3", "Missing", "Lame"})
        .set("CHARTLEGENDLOCATION", std::int32_t(chart::VtChLocationTypeTopRight))
        .yScale(2, 2)
        .set("CHARTSHOWY2AXIS", false)
        .draw(*graReport1);
    chart::MSChart& c = *graReport1;
    // Red, green and blue per series, from green for 0 through orange to red for 3, then grey for
    // "Missing" and blue for "Lame". They are applied after `draw`, when the chart has its series.
    static const int kFills[6][3] = {{0, 255, 0}, {50, 200, 0}, {255, 128, 0}, {255, 0, 0}, {192, 192, 192}, {0, 0, 255}};
    auto& series = c.Plot().SeriesCollection();
    for (int s = 1; s <= 6 && s <= series.Count(); ++s)
        series.Item(s).DataPoints(-1).Brush().FillColor().Set(kFills[s - 1][0], kFills[s - 1][1], kFills[s - 1][2]);
    // The bar heights carry no value: the scale goes, its title stays.
    c.Plot().Axis(chart::VtChAxisIdY).AxisScale().Hide(true);
    // Since at most one value per place is above 0, stacking gives a single bar there instead of
    // one bar among five empty slots.
    c.Stacking(true);
    Report_Functions::ScrubChartData(*graReport1);

    // Her identity: from her record, or from the grid row she was chosen on.
    QString identity;
    // The ear tag stands in when the name is empty or only spaces. The grid branch has no such
    // substitute and shows the row's text as it is.
    if (blnFromRecord) {
        PublicFunctions& pf = *xavora::pf;
        const QString name = vb::NzStr(pf.GetLSField(std::int32_t(lngLSIDNo), QStringLiteral("LSName"))).trimmed();
        identity = vb::NzStr(pf.GetLSField(std::int32_t(lngLSIDNo), QStringLiteral("LSMgtCode"))) +
                   QStringLiteral(" : ") +
                   (name.isEmpty() ? vb::NzStr(pf.GetLSField(std::int32_t(lngLSIDNo), QStringLiteral("LSEarTag")))
                                   : name);
    } else {
        const long row = msgReport->Row();
        identity = msgReport->TextMatrix(row, Col(*this, "Code")) + QStringLiteral(" : ") +
                   msgReport->TextMatrix(row, Col(*this, "Name"));
    }
    ShowCowScorePreview({QStringLiteral("Individual Cow Scores"), identity});
}

// The preview is modal, so this returns only once it has been closed. Everything it needs, the
// chart included, is set on `rpt` before it is loaded.
void frmGenericAniReport::ShowCowScorePreview(const QStringList& headerLines)
{
    rptGraph rpt;
    rpt.ShowModal(true);
    rpt.title(QStringLiteral("Individual Cow Scores"));
    rpt.FormToReturnTo(this);
    rpt.HeaderLines(headerLines);
    rpt.ShowLegend1(true);
    rpt.Graph1(*graReport1);
    forms::Load(rpt);
    rpt.Show(forms::vbModal, this);
    // The preview may already have been unloaded by the time Show returns, hence the test.
    if (rpt.Loaded()) forms::Unload(rpt);
}
