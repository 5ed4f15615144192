// The herd's fertility performance curve (cumulative in-calf and first-service
// figures by day in milk) and the test for a repeat service at the normal heat
// interval.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <array>

namespace {

// Adds one to a counter for each usable recordset row at its day in milk, then makes a single pass
// over days 0 to 300 to turn the counters into running totals, so the rows may arrive in any
// order. The finished table replaces whatever vntDetail held, and lTotalCalvings decides between
// percentages and plain counts. The repeat service test shares no state with the curve.
constexpr int kLastDay = 300;

// Day in milk of a row, or -1 when it has none.
int daysInMilkOf(const vb::Variant& value)
{
    if (value.IsEmpty() || value.IsNull())
        return -1;
    const double d = vb::CDbl(value);
    if (d < 0)
        return -1;
    // Rounding comes after the sign test, so 300.4 still falls on day 300 while -0.2 is treated as
    // having no day.
    return static_cast<int>(vb::Round(d));
}

bool isTrue(const vb::Variant& value)
{
    if (value.IsEmpty() || value.IsNull())
        return false;
    return vb::CBool(value);
}

} // namespace

void CAniReports::SetFertilityPerformanceData(vb::Variant& vntDetail,
                                              std::shared_ptr<jet::ado::Recordset>& rsReportData,
                                              std::int32_t& lTotalCalvings)
{
    // Counts are gathered per starting day first, then summed up the days.
    std::array<long, kLastDay + 1> inCalfFrom{};
    std::array<long, kLastDay + 1> firstServeFrom{};

    DAO_ADO_Functions ado;
    if (ado.ADORecordsExistNew(rsReportData)) {
        jet::ado::Recordset& rs = *rsReportData;
        rs.MoveFirst();
        const jet::ado::Field fType = rs.Fields(QStringLiteral("RecordType"));
        const jet::ado::Field fDays = rs.Fields(QStringLiteral("DaysInMilk"));
        const jet::ado::Field fInCalf = rs.Fields(QStringLiteral("InCalf"));
        const jet::ado::Field fServes = rs.Fields(QStringLiteral("NoServes"));
        while (!rs.EOF_()) {
            const QString type = vb::NzStr(fType.Value());
            const int m = daysInMilkOf(fDays.Value());
            // The range test keeps m a valid index and drops both the -1 of a missing day and any
            // day past 300.
            if (type.contains(QLatin1Char('H')) && m >= 0 && m <= kLastDay) {
                if (isTrue(fInCalf.Value()))
                    ++inCalfFrom[m];
                const vb::Variant serves = fServes.Value();
                if (!serves.IsEmpty() && !serves.IsNull() && vb::CDbl(serves) == 1.0)
                    ++firstServeFrom[m];
            }
            rs.MoveNext();
        }
    }

    // Below one calving there is nothing to divide by, so the rows carry the raw counts instead.
    const bool asPercent = lTotalCalvings >= 1;
    vb::VariantArray days;
    days.reserve(kLastDay + 1);
    long inCalf = 0;
    long firstServe = 0;
    for (int d = 0; d <= kLastDay; ++d) {
        // Three animals in calf from days 60, 60 and 85 give 2 on days 60 to 84 and 3 from day 85
        // on.
        inCalf += inCalfFrom[d];
        firstServe += firstServeFrom[d];
        vb::VariantArray row(6);
        row[1] = d % 50 == 0 ? vb::Variant(QStringLiteral("\" %1\"").arg(d)) : vb::Variant(QString());
        if (asPercent) {
            row[2] = inCalf > 0 ? vb::Variant(double(inCalf) / double(lTotalCalvings) * 100.0) : vb::Variant(0);
            row[3] = firstServe > 0 ? vb::Variant(double(firstServe) / double(lTotalCalvings) * 100.0)
                                    : vb::Variant(0);
            // With 80 calvings and 20 in calf by day 100, row[2] is 25 and row[4] the text 25.0;
            // on other days elements 4 and 5 stay Empty.
            if (d == 100 || d == 200 || d == 300) {
                row[4] = vb::Format(row[2], QStringLiteral("#0.0"));
                row[5] = vb::Format(row[3], QStringLiteral("#0.0"));
            }
        } else {
            row[2] = vb::Variant(static_cast<int>(inCalf));
            row[3] = vb::Variant(static_cast<int>(firstServe));
        }
        days.push_back(vb::Variant(std::move(row)));
    }
    vntDetail = vb::Variant(std::move(days));
}

bool CAniReports::RepeatServeInPeriod(vb::Date dServe, vb::Date& dRepeat)
{
    // Whole days are compared after rounding, so serials 45000.4 and 45017.6 count as 18 days
    // apart and pass; a repeat dated before the service gives a negative difference and fails.
    const double diff = vb::Round(dRepeat.serial) - vb::Round(dServe.serial);
    return diff >= 18 && diff <= 24;
}
