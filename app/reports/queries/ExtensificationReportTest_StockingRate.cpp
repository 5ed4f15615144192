// Cattle counted day by day by age band and sex, their livestock units and
// the stocking rate on the forage area; the cattle on the farm today by age
// band.
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/Globals.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace ExtensificationReportTest {

namespace {

// A missing date becomes day 0, which lies before the days being counted. A band with no end date
// therefore takes no days, and a missing on date lets the count begin at the first day of the
// range.
std::int32_t DayNo(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<std::int32_t>(vb::DateOnly(vb::CDate(v)).serial);
}
std::int32_t DayNo(vb::Date d) { return static_cast<std::int32_t>(vb::DateOnly(d).serial); }

// The age band row (1, 3, 5 or 7 for the under 6, 6-12, 12-24 and over 24
// months bands) of the movement row on day g.
int BandRow(const jet::Recordset& rs, std::int32_t g)
{
    // The end dates are tried from the youngest band up, so the first one that is not before g
    // decides. An end date itself still belongs to its band.
    if (g <= DayNo(rs(QStringLiteral("Under6MthEndDate")))) return 1;
    if (g <= DayNo(rs(QStringLiteral("SixMthPlusEndDate")))) return 3;
    if (g <= DayNo(rs(QStringLiteral("TwelveMthPlusEndDate")))) return 5;
    return 7;
}

// Reads the area from the control recordset while that stands on a row, and otherwise from the
// Control table. An area of zero comes back as 1, so the division in StockingRateByDay stays
// defined and the rate then equals the livestock units.
double ForageArea()
{
    vb::Variant area;
    const auto& control = xavora::g->g_rsControl;
    if (control && !control->EOF_()) {
        area = (*control)(QStringLiteral("CFForageArea"));
    } else {
        jet::RecordsetPtr rs =
            xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFForageArea FROM Control"), jet::dbOpenSnapshot);
        if (!rs->EOF_()) area = (*rs)(QStringLiteral("CFForageArea"));
        rs->Close();
    }
    const double a = vb::NzDbl(area);
    return a == 0 ? 1.0 : a;
}

} // namespace

// Both end days are included: days 10 to 12 give three counts a row. An end before the start gives
// empty rows. Rows are used from 1 to 8, so row 0 is left unsized.
DayCounts::DayCounts(std::int32_t lngStart, std::int32_t lngEnd) : lngStartDay(lngStart), lngEndDay(lngEnd)
{
    const size_t days = lngEnd >= lngStart ? static_cast<size_t>(lngEnd - lngStart + 1) : 0;
    for (int r = 1; r <= 8; ++r) rows[r].assign(days, 0);
}

// Adds the row's Factor to each day from its on date to the end of the range, moving from band to
// band as the end dates pass. The range given must lie within the days the counts were built for,
// because the index into a row is not checked here.
void AddMovementToDayCounts(DayCounts& counts, const jet::Recordset& rsMovement, bool blnFemale,
                            std::int32_t lngStartDay, std::int32_t lngEndDay)
{
    const std::int32_t factor = static_cast<std::int32_t>(vb::NzLng(rsMovement(QStringLiteral("Factor"))));
    if (factor == 0) return;
    const std::int32_t first = std::max(lngStartDay, DayNo(rsMovement(QStringLiteral("Under6MthOnDate"))));
    const std::int32_t u6 = DayNo(rsMovement(QStringLiteral("Under6MthEndDate")));
    const std::int32_t s6 = DayNo(rsMovement(QStringLiteral("SixMthPlusEndDate")));
    const std::int32_t t12 = DayNo(rsMovement(QStringLiteral("TwelveMthPlusEndDate")));
    const int sex = blnFemale ? 1 : 0;
    // Whole runs of days per band.
    const std::int32_t limits[4] = {u6, s6, t12, lngEndDay};
    std::int32_t from = first;
    for (int band = 0; band < 4 && from <= lngEndDay; ++band) {
        const std::int32_t to = std::min(limits[band], lngEndDay);
        // Odd rows hold males and even rows females: band 2 for a female gives 1 + 4 + 1, row 6.
        auto& row = counts.rows[1 + 2 * band + sex];
        for (std::int32_t d = from; d <= to; ++d) row[d - counts.lngStartDay] += factor;
        // The maximum stops the day from moving back when a band ended before the first day. With
        // first 100, u6 90 and s6 120, band 0 adds nothing and leaves 100, then band 1 fills 100
        // to 120 and passes on 121.
        from = std::max(from, to + 1);
    }
}

double LivestockUnitsOfRow(int intRow)
{
    if (intRow >= 3 && intRow <= 6) return 0.6;
    if (intRow == 7 || intRow == 8) return 1.0;
    return 0.0;
}

// Builds an in-memory recordset with a row for each day on which something changes, then one
// closing summary row that readers must treat apart. If asked for, the movements are handed back
// still open.
std::shared_ptr<jet::ado::Recordset> StockingRateByDay(vb::Date dtmStart, vb::Date dtmEnd,
                                                       const std::vector<vb::Variant>& vntCensusDates,
                                                       const QString& strHolding, jet::RecordsetPtr* rsMovementsOut)
{
    using namespace jet::ado;
    const std::int32_t start = DayNo(dtmStart), end = DayNo(dtmEnd);
    jet::RecordsetPtr moves = xavora::g_dbDataSet->OpenRecordset(
        HerdMovementQuery(strHolding, vb::Format(vb::Variant(dtmEnd), QStringLiteral("dd/mm/yyyy")), QString(), false),
        jet::dbOpenSnapshot);
    DayCounts counts(start, end);
    for (; !moves->EOF_(); moves->MoveNext())
        AddMovementToDayCounts(counts, *moves, vb::NzStr((*moves)(QStringLiteral("SexOff"))) == QLatin1String("F"),
                               start, end);
    // The count has run to the end, so the caller gets the movements back at their first row.
    // MoveFirst on an empty DAO recordset is an error, hence the test.
    if (moves->RecordCount() > 0) moves->MoveFirst();
    if (rsMovementsOut) *rsMovementsOut = moves;
    const double area = ForageArea();

    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append(QStringLiteral("Date"), adChar, 10);
    rs->Fields().Append(QStringLiteral("StockRate"), adSingle);
    for (const char* n : {"Total", "TotalM", "TotalF", "Under6M", "Under6F", "Under6Total", "Over6M", "Over6F",
                          "Over6Total", "Over12M", "Over12F", "Over12Total", "Over24M", "Over24F", "Over24Total",
                          "SheepPremium", "DateAsInt"})
        rs->Fields().Append(QString::fromLatin1(n), adInteger);
    rs->setCursorLocation(adUseClient);
    rs->Open(adOpenStatic, adLockOptimistic);

    // The second element decides whether census dates apply; once they do, the whole list is
    // matched, the first element included.
    const bool census = vntCensusDates.size() > 1 && !vb::NzStr(vntCensusDates[1]).isEmpty();
    double censusTotal = 0, highest = -1;
    long censusCount = 0;
    std::int32_t highestDay = start;
    for (std::int32_t d = start; d <= end; ++d) {
        // The first and last days are always written. On the first day this also keeps the loop
        // below from asking for the day before the range.
        bool write = d == start || d == end;
        for (int r = 1; r <= 8 && !write; ++r) write = counts.At(r, d) != counts.At(r, d - 1);
        double units = 0;
        // Ten animals in row 3 and five in row 7 give 6 + 5 = 11 units; on an area of 8 the rate
        // is 1.375.
        for (int r = 1; r <= 8; ++r) units += LivestockUnitsOfRow(r) * counts.At(r, d);
        const float rate = static_cast<float>(units / area);
        if (census) {
            for (const vb::Variant& c : vntCensusDates) {
                if (c.IsNull() || c.IsEmpty() || !vb::IsDate(c)) continue;
                if (DayNo(c) == d) {
                    censusTotal += rate;
                    ++censusCount;
                    write = true;
                    // A date listed twice is counted once in the average.
                    break;
                }
            }
        }
        // Only a higher rate replaces the last one, so the earliest of equal days is kept.
        // Starting at -1 lets a rate of 0 register.
        if (rate > highest) {
            highest = rate;
            highestDay = d;
        }
        if (!write) continue;
        auto n = [&](int r) { return counts.At(r, d); };
        rs->AddNew();
        rs->Fields("Date") = vb::Variant(vb::Format(vb::Variant(vb::Date(d)), QStringLiteral("dd/mm/yyyy")));
        rs->Fields("StockRate") = vb::Variant(rate);
        rs->Fields("TotalM") = vb::Variant(n(1) + n(3) + n(5) + n(7));
        rs->Fields("TotalF") = vb::Variant(n(2) + n(4) + n(6) + n(8));
        rs->Fields("Total") = vb::Variant(n(1) + n(2) + n(3) + n(4) + n(5) + n(6) + n(7) + n(8));
        const char* bands[] = {"Under6", "Over6", "Over12", "Over24"};
        for (int b = 0; b < 4; ++b) {
            const QString stem = QString::fromLatin1(bands[b]);
            rs->Fields(stem + QLatin1Char('M')) = vb::Variant(n(1 + 2 * b));
            rs->Fields(stem + QLatin1Char('F')) = vb::Variant(n(2 + 2 * b));
            rs->Fields(stem + QStringLiteral("Total")) = vb::Variant(n(1 + 2 * b) + n(2 + 2 * b));
        }
        rs->Fields("SheepPremium") = vb::Variant(std::int32_t(0));
        rs->Fields("DateAsInt") = vb::Variant(d);
        rs->Update();
    }
    // The summary row holds the average rate over the matched census days, with their number in
    // Total and no Date. When no census day matched, it holds the highest rate and its day, with 0
    // in Total.
    rs->AddNew();
    if (censusCount > 0) {
        rs->Fields("StockRate") = vb::Variant(static_cast<float>(censusTotal / censusCount));
        rs->Fields("Total") = vb::Variant(std::int32_t(censusCount));
    } else {
        rs->Fields("Date") = vb::Variant(vb::Format(vb::Variant(vb::Date(highestDay)), QStringLiteral("dd/mm/yyyy")));
        rs->Fields("StockRate") = vb::Variant(static_cast<float>(std::max(highest, 0.0)));
        rs->Fields("Total") = vb::Variant(std::int32_t(0));
    }
    rs->Update();
    rs->MoveFirst();
    return rs;
}

// The first call, or a call with cell 0, counts the herd; other calls read the kept figures. The
// flag for today has an effect only when a count is made. Cells 1 to 3 are the bands up to 24
// months, 4 and 5 the older females and the rest, 6 the total.
std::int32_t CattleNumbersByAgeBand(int intCell, bool blnIncludeToday)
{
    static std::int32_t cells[7] = {};
    static bool counted = false;
    if (!counted || intCell == 0) {
        std::fill(std::begin(cells), std::end(cells), 0);
        const vb::Date limit = vb::DateOnly(xavora::g->g_dtmToday) + (blnIncludeToday ? 1.0 : 0.0);
        const std::int32_t g = DayNo(limit);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            HerdMovementQuery(QString(), vb::Format(vb::Variant(limit), QStringLiteral("dd/mm/yyyy")), QString(), false),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t factor = static_cast<std::int32_t>(vb::NzLng((*rs)(QStringLiteral("Factor"))));
            const int band = BandRow(*rs, g);
            int cell = 0;
            // A row whose on date is still to come gets cell 0 and is left out, of the total as
            // well.
            if (band == 1) cell = g >= DayNo((*rs)(QStringLiteral("Under6MthOnDate"))) ? 1 : 0;
            else if (band == 3) cell = 2;
            else if (band == 5) cell = 3;
            else cell = vb::NzStr((*rs)(QStringLiteral("SexOff"))) == QLatin1String("F") ? 4 : 5;
            if (cell) cells[cell] += factor;
        }
        rs->Close();
        cells[6] = cells[1] + cells[2] + cells[3] + cells[4] + cells[5];
        counted = true;
    }
    return intCell >= 1 && intCell <= 6 ? cells[intCell] : 0;
}

} // namespace ExtensificationReportTest
