// One cow's mobility history from the mobility analysis ("MOLA"): a bar per
// score or lameness treatment up to the occasion in view, oldest left, drawn
// on the screen's second chart (which stays hidden) and shown in the chart
// print preview headed "Individual Cow Scores".
#include "app/reports/analyses/frmGenericAniReport_Analyses.h"

#include "app/Globals.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <array>
#include <cmath>

using namespace analysisviews;

namespace {

constexpr int kPositions = 24;

struct Position {
    QString label = QStringLiteral("????");
    std::array<double, 6> values{};   // series 1 to 6: "0", "1", "2", "3", "Missing", "Lame"
};

} // namespace

void frmGenericAniReport::ShowCowScoreChart(long lngLSIDNo, long lngCount, long lngStart, bool blnFromRecord)
{
    if (!m_Reports || !graReport1) return;
    auto& rs = m_Reports->m_rsADORptData;
    const long known = m_dicReportData1 ? m_dicReportData1->Count() : 0;
    const long count = std::min(lngCount, known);
    const long first = lngStart < 0 ? m_lngMonthStart[1] * 12 + 1 : lngStart + 1;
    const long last = std::min(first + 23, known);
    const long inView = last - count + 1;
    if (!xavora::DAO_ADO->ADORecordsExistNew(rs) || known == 0 || known < inView) return;
    const vb::Variant* viewDate = m_dicReportData1->Find(vb::Variant(std::int32_t(inView)));
    if (!viewDate) return;
    const long cutOff = long(std::floor(vb::CDate(*viewDate).serial));

    // Her records from the newest back, the newest rightmost.
    std::array<Position, kPositions> positions;
    int next = kPositions;
    rs->setSort(QStringLiteral("LSIDNo, ScoreDateSort DESC, ScorePeriod DESC"));
    for (rs->MoveFirst(); !rs->EOF_() && next >= 1; rs->MoveNext()) {
        const long lsid = vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
        if (lsid < lngLSIDNo) continue;
        if (lsid > lngLSIDNo) break;
        const long day = vb::CLng(vb::Nz(rs->Fields(QStringLiteral("ScoreDateSort")).Value(), 0));
        if (day > cutOff) continue;
        Position& p = positions[std::size_t(next - 1)];
        --next;
        const QString type = vb::NzStr(rs->Fields(QStringLiteral("RecordType")).Value());
        const QString date = vb::Format(vb::Variant(vb::Date(double(day))), QStringLiteral("dd mmm yy"));
        if (type == QLatin1String("S")) {
            p.label = date;
            const double score = vb::NzDbl(rs->Fields(QStringLiteral("Score")).Value());
            if (score <= 0) p.values[0] = 2;
            else if (score == 1) p.values[1] = 1;
            else if (score == 2) p.values[2] = 1;
            else if (score == m_dblMissingScore) p.values[4] = 2;
            else if (score >= 3) p.values[3] = 2;
        } else if (type == QLatin1String("L")) {
            p.label = date + QStringLiteral(" (") + vb::NzStr(rs->Fields(QStringLiteral("LameType")).Value()) +
                      QStringLiteral(")");
            p.values[5] = 2;
        }
    }
    rs->setSort(QString());

    vb::VariantArray data;
    for (int i = std::max(next, 0); i < kPositions; ++i) {
        vb::VariantArray row{vb::Variant(positions[std::size_t(i)].label)};
        for (double v : positions[std::size_t(i)].values) row.emplace_back(v);
        data.emplace_back(std::move(row));
    }
    if (data.empty()) return;
    ChartSettings()
        .set("CHART", QStringLiteral("graReport1"))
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
        .draw(*this, 2);
    chart::MSChart& c = *graReport1;
    static const int kFills[6][3] = {{0, 255, 0}, {50, 200, 0}, {255, 128, 0}, {255, 0, 0}, {192, 192, 192}, {0, 0, 255}};
    auto& series = c.Plot().SeriesCollection();
    for (int s = 1; s <= 6 && s <= series.Count(); ++s)
        series.Item(s).DataPoints(-1).Brush().FillColor().Set(kFills[s - 1][0], kFills[s - 1][1], kFills[s - 1][2]);
    // The bar heights carry no value: the scale goes, its title stays.
    c.Plot().Axis(chart::VtChAxisIdY).AxisScale().Hide(true);
    c.Stacking(true);
    if (m_ReportsHelper) m_ReportsHelper->Helper_ScrubGraph(2);

    // Her identity: from her record, or from the grid row she was chosen on.
    QString identity;
    if (blnFromRecord) {
        PublicFunctions& pf = *xavora::pf;
        const QString name = vb::NzStr(pf.GetLSField(std::int32_t(lngLSIDNo), QStringLiteral("LSName"))).trimmed();
        identity = vb::NzStr(pf.GetLSField(std::int32_t(lngLSIDNo), QStringLiteral("LSMgtCode"))) +
                   QStringLiteral(" : ") +
                   (name.isEmpty() ? vb::NzStr(pf.GetLSField(std::int32_t(lngLSIDNo), QStringLiteral("LSEarTag")))
                                   : name);
    } else {
        const long row = msgReport->Row();
        identity = msgReport->TextMatrix(row, ColumnOf(*this, "Code")) + QStringLiteral(" : ") +
                   msgReport->TextMatrix(row, ColumnOf(*this, "Name"));
    }
    ShowCowScorePreview({QStringLiteral("Individual Cow Scores"), identity});
}

void frmGenericAniReport::ShowCowScorePreview(const QStringList& headerLines)
{
    // The chart print preview comes with the report output; until then the
    // user is told, with the chart's heading.
    Public_Functions::ShowNotYetAvailable(this, headerLines.join(QStringLiteral(" - ")));
}
