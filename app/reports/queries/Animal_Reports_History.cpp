// One animal's history as its record shows it.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>

namespace Animal_Reports {

namespace {

using jet::JetType;

// Null and Empty become the zero date, which GetMilkSummary tests as serial 0 for "not known". Any
// other value must convert to a date; its time of day is dropped.
vb::Date dateOrZero(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return vb::Date();
    return vb::DateOnly(vb::CDate(v));
}

// Names and types pair up by position, so both lists need the same length and order.
HistoryRecordsetPtr emptyRecordset(const QStringList& names, const std::vector<JetType>& types)
{
    return jet::ado::MakeReportRecordset(names, types, {});
}

// A move type of "N" makes an arrival whatever the ID type says, so it is tested first. "A" and
// "B" must match whole, while P, Y and Z match on the first letter: "P1" is a purchase, "B1" falls
// through to a plain move.
QString movementKind(const QString& strIDType, const QString& strMoveType)
{
    const QString k = strIDType.trimmed();
    if (strMoveType == QLatin1String("N") || k == QLatin1String("A")) return QStringLiteral("Arrival");
    if (k == QLatin1String("B")) return QStringLiteral("Birth");
    if (k.startsWith(QLatin1Char('P'))) return QStringLiteral("Purchase");
    if (k.startsWith(QLatin1Char('Y'))) return QStringLiteral("Sale");
    if (k.startsWith(QLatin1Char('Z'))) return QStringLiteral("Death");
    return QStringLiteral("Move");
}

} // namespace

void GetAniHealth(HistoryRecordsetPtr& rsHealth, std::int32_t, const QString& strSex, const QString& strLSType,
                  const vb::Variant&, QString& strHistoryKind, int& intDateWidthLevel, bool blnFeed,
                  HistoryRecordsetPtr& rsFeed, bool, bool)
{
    rsHealth = emptyRecordset(
        {QStringLiteral("AgeDays"), QStringLiteral("AgeMonths"), QStringLiteral("DateFromSort"), QStringLiteral("DateFrom"),
         QStringLiteral("Type"), QStringLiteral("Event"), QStringLiteral("Comment"), QStringLiteral("Operator"),
         QStringLiteral("Cost"), QStringLiteral("DaysFromCalf"), QStringLiteral("DaysFromPrev"),
         QStringLiteral("DaysPrevToday"), QStringLiteral("UseID"), QStringLiteral("UseDSIDType")},
        {JetType::Long, JetType::Long, JetType::Double, JetType::Text, JetType::Text, JetType::Text, JetType::Text,
         JetType::Text, JetType::Currency, JetType::Long, JetType::Long, JetType::Long, JetType::Long, JetType::Text});
    const bool sheep = strLSType.startsWith(QLatin1Char('S')) || strLSType.startsWith(QLatin1Char('G'));
    // "F" goes to sex "C" in types outside S and G, and to sex "E" within them; everything else
    // gets "W". Type "B" with sex "C" gives F, type "S" with sex "C" gives W.
    strHistoryKind = (!sheep && strSex == QLatin1String("C")) || (sheep && strSex == QLatin1String("E"))
                         ? QStringLiteral("F")
                         : QStringLiteral("W");
    intDateWidthLevel = 0;
    // Without blnFeed the caller's rsFeed is left as it was passed in.
    if (!blnFeed) return;
    rsFeed = emptyRecordset(
        {QStringLiteral("AgeDays"), QStringLiteral("AgeMonths"), QStringLiteral("DateFromSort"), QStringLiteral("DateFrom"),
         QStringLiteral("DateToSort"), QStringLiteral("DateTo"), QStringLiteral("Type"), QStringLiteral("Event"),
         QStringLiteral("Quantity"), QStringLiteral("EventType"), QStringLiteral("DaysFromPrev"),
         QStringLiteral("WeightGain"), QStringLiteral("DLWG"), QStringLiteral("Grade"), QStringLiteral("Cost"),
         QStringLiteral("Comment"), QStringLiteral("UseID")},
        {JetType::Long, JetType::Long, JetType::Double, JetType::Text, JetType::Double, JetType::Text, JetType::Text,
         JetType::Text, JetType::Double, JetType::Text, JetType::Long, JetType::Double, JetType::Double, JetType::Text,
         JetType::Currency, JetType::Text, JetType::Long});
}

// Lists the animal's "M" and "N" movements in date order, with her age at each and the days since
// the one before. The rows are built in memory and the recordset is made at the end, so rsOut is
// not changed if reading raises an error.
void GetAniMovements(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const vb::Variant& dtmDOB, bool)
{
    const QStringList names{QStringLiteral("AgeDays"),       QStringLiteral("AgeMonths"),   QStringLiteral("UseDateSort"),
                            QStringLiteral("UseDate"),       QStringLiteral("Type"),        QStringLiteral("Event"),
                            QStringLiteral("DaysFromPrevM"), QStringLiteral("DaysPrevToday"), QStringLiteral("PValue"),
                            QStringLiteral("UseBatchNo"),    QStringLiteral("UseType"),     QStringLiteral("MoveIDType"),
                            QStringLiteral("MoveSource"),    QStringLiteral("UseID")};
    const std::vector<JetType> types{JetType::Long, JetType::Long, JetType::Double, JetType::Text, JetType::Text,
                                     JetType::Text, JetType::Long, JetType::Long,   JetType::Currency,
                                     JetType::Long, JetType::Text, JetType::Text,   JetType::Long, JetType::Long};
    std::vector<std::vector<vb::Variant>> rows;
    const auto& g = *xavora::g;
    const double today = g.g_dtmToday.serial;
    // Without a birth date the two age columns show 0 instead of an age.
    const bool hasDOB = !dtmDOB.IsNull() && !dtmDOB.IsEmpty() && !vb::NzStr(dtmDOB).isEmpty();
    const double dob = hasDOB ? vb::CDate(dtmDOB).serial : 0;
    // The fallback is 365.25 / 12 days. An age of 400 days gives 13.14, cut to 13 whole months
    // below.
    const float months = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375f;
    // The LEFT JOIN keeps movements whose destination is no known customer; their event text is
    // empty. The date order is needed for the days-from-previous figure, and MoveSubType and
    // MoveID settle the order within a day.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Movements.*, Customers.NABusName FROM Movements LEFT JOIN Customers ON "
                       "Movements.MoveDestination = Customers.NAID WHERE MoveLSID = %1 AND MoveType IN ('M','N') "
                       "ORDER BY MoveDate, MoveSubType, MoveID")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    // A negative value means no movement has been seen yet, so the first row's days-from-previous
    // stays empty rather than 0, which would mean a second move on the same day.
    double previous = -1;
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Times are dropped so that the differences below count calendar days.
        const double when = std::floor(vb::CDate(rs->Fields(QStringLiteral("MoveDate")).Value()).serial);
        const long age = hasDOB ? static_cast<long>(when - dob) : 0;
        const QString kind = vb::NzStr(rs->Fields(QStringLiteral("MoveIDType")).Value());
        // The values follow the order of names and types above, and the three must be changed
        // together. PValue is left empty here, and UseBatchNo carries the movement's MoveInvID.
        rows.push_back({vb::Variant(static_cast<std::int32_t>(age)),
                        vb::Variant(static_cast<std::int32_t>(std::trunc(age / months))), vb::Variant(when),
                        vb::Variant(vb::Format(vb::Variant(vb::Date(when)), QStringLiteral("dd/mm/yy"))),
                        vb::Variant(movementKind(kind, vb::NzStr(rs->Fields(QStringLiteral("MoveType")).Value()))),
                        vb::Variant(vb::NzStr(rs->Fields(QStringLiteral("NABusName")).Value())),
                        previous < 0 ? vb::Variant() : vb::Variant(static_cast<std::int32_t>(when - previous)),
                        vb::Variant(static_cast<std::int32_t>(today - when)), vb::Variant(),
                        vb::Variant(static_cast<std::int32_t>(vb::NzLng(rs->Fields(QStringLiteral("MoveInvID")).Value()))),
                        vb::Variant(QStringLiteral("M")), vb::Variant(kind),
                        vb::Variant(static_cast<std::int32_t>(vb::NzLng(rs->Fields(QStringLiteral("MoveSource")).Value()))),
                        vb::Variant(static_cast<std::int32_t>(vb::NzLng(rs->Fields(QStringLiteral("MoveID")).Value())))});
        previous = when;
    }
    rs->Close();
    rsOut = jet::ado::MakeReportRecordset(names, types, std::move(rows));
}

// Builds two kinds of row in one list: one for each milk recording and one for each lactation,
// merged by sorting on Ordinal. Lactations are worked out from the calving ("B") and drying off
// ("D") events. Types beginning with "S", and those not beginning with "B", raise an error.
void GetMilkSummary(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const QString& strLSType,
                    const vb::Variant& dtmDOB, const vb::Variant& dtmTo)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    pf.MilkPriceAt(g.g_dtmToday, 0, 0, true);
    // The end of her time here is the date passed in, else the off date from her status, else
    // today. It is used only for a last lactation that has no drying off.
    vb::Date onFarmEnd = dateOrZero(dtmTo);
    if (onFarmEnd.serial == 0) onFarmEnd = IndividualAnimalStatusModule::GetAnimalStatus(lngLSIDNo, g.g_dtmToday).dtmOffDate;
    if (onFarmEnd.serial == 0) onFarmEnd = vb::DateOnly(g.g_dtmToday);   // still on the farm

    const QStringList names{QStringLiteral("Ordinal"),    QStringLiteral("LCNo"),      QStringLiteral("CalfDate"),
                            QStringLiteral("CalfDateSort"), QStringLiteral("Yield"),   QStringLiteral("DiM"),
                            QStringLiteral("KgPerDay"),   QStringLiteral("PoundsPerKg"), QStringLiteral("FatPC"),
                            QStringLiteral("ProteinPC"),  QStringLiteral("LactosePC"), QStringLiteral("CellCount"),
                            QStringLiteral("MOC"),        QStringLiteral("MOCPerDay"),  QStringLiteral("UseID")};
    // Figures go out already formatted as text; only Ordinal stays a number, because the sort and
    // its order depend on it.
    std::vector<JetType> types(size_t(names.size()), JetType::Text);
    types[0] = JetType::Double;
    std::vector<std::vector<vb::Variant>> rows;
    // Sorts the rows and hands them over. It moves them out of the vector, so it has to be the
    // last step on every path and run only once.
    auto finish = [&] {
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return vb::CDbl(a[0]) < vb::CDbl(b[0]);
        });
        rsOut = jet::ado::MakeReportRecordset(names, types, std::move(rows));
    };
    if (strLSType.startsWith(QLatin1Char('S'))) {
        // Run before the error is raised, so that a caller who handles it still holds a valid
        // recordset without rows.
        finish();
        vb::Raise(98540, QStringLiteral("GetMilkSummary"), QStringLiteral("Cannot Process Sheep Yet"));
    }
    if (!strLSType.startsWith(QLatin1Char('B'))) {
        finish();
        vb::Raise(98541, QStringLiteral("GetMilkSummary"), QStringLiteral("Unknown Animal Type"));
    }

    // Also used for weights and percentages, which therefore take the currency format's decimals.
    auto money = [&g](double v) { return vb::Variant(vb::Format(vb::Variant(v), g.strCurFormat)); };
    auto dayText = [](vb::Date d) {
        return vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")));
    };
    // Padded with zeros to twelve digits so that comparing as text gives date order: day 45000
    // becomes 000000045000.
    auto daySort = [](vb::Date d) {
        return vb::Variant(QStringLiteral("%1").arg(static_cast<qlonglong>(std::floor(d.serial)), 12, 10, QLatin1Char('0')));
    };
    auto dayNumber = [](vb::Date d) { return static_cast<double>(static_cast<long>(std::floor(d.serial))); };

    jet::Database& db = *g.DBDll;
    const QString id = QString::number(lngLSIDNo);
    auto recordings = db.OpenRecordset(
        QStringLiteral("SELECT MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount FROM MilkAn "
                       "WHERE MALSID = ") + id + QStringLiteral(" ORDER BY MADate"),
        jet::dbOpenSnapshot);
    // Ends as the date of the latest recording, since the query runs in date order, and stays zero
    // when there are none. The lactation loop uses it to decide whether the last lactation needs a
    // row.
    vb::Date lastRecording;
    for (; !recordings->EOF_(); recordings->MoveNext()) {
        auto field = [&](const char* name) { return recordings->Fields(QString::fromLatin1(name)).Value(); };
        const vb::Date when = vb::DateOnly(vb::CDate(field("MADate")));
        const double fat = vb::NzDbl(field("MAFat")), protein = vb::NzDbl(field("MAProtein"));
        // A milking with no quantity counts as nothing, so the day's yield is the sum of those
        // that were recorded.
        const double yield = vb::NzDbl(field("MAQty1")) + vb::NzDbl(field("MAQty2")) + vb::NzDbl(field("MAQty3"));
        const vb::Currency price = pf.MilkPriceAt(when, float(fat), float(protein));
        // Ordinal is the day times ten, which leaves room for a lactation row after the recordings
        // of the same day: day 45000 gives 450000, a lactation ending then 450001, the next day
        // 450010. KgPerDay holds the whole day's yield. UseID is "1" on recordings and empty on
        // lactation rows.
        rows.push_back({vb::Variant(dayNumber(when) * 10), vb::Variant(), dayText(when), daySort(when), vb::Variant(),
                        vb::Variant(), money(yield), vb::Variant(vb::Format(vb::Variant(price), g.strCurFormat)),
                        money(fat), money(protein), money(vb::NzDbl(field("MALactose"))),
                        vb::Variant(vb::Format(vb::Variant(vb::NzDbl(field("MACellCount"))), QStringLiteral("0"))),
                        vb::Variant(), vb::Variant(), vb::Variant(QStringLiteral("1"))});
        lastRecording = when;
    }
    recordings->Close();

    auto events = db.OpenRecordset(
        QStringLiteral("SELECT Usage.UseDate, Deadstock.DSFixed FROM Usage INNER JOIN Deadstock ON "
                       "Usage.UseDSID = Deadstock.DSIDNo WHERE Usage.UseLSID = ") +
            id + QStringLiteral(" AND (Deadstock.DSFixed = 'B' OR Deadstock.DSFixed = 'D') ORDER BY Usage.UseDate"),
        jet::dbOpenSnapshot);
    // With neither calving nor drying off there is no lactation to total, so the recordings go out
    // alone.
    if (events->EOF_()) {
        events->Close();
        finish();
        return;
    }

    const QString lsType = vb::NzStr(pf.GetLSField(lngLSIDNo, QStringLiteral("LSIDType")));
    // Adds the totals for one lactation. Both date columns carry its end, not the calving, so that
    // it sorts below the recordings it sums up. start and end must be settled before the call, as
    // they bound both the milk and the feed figures.
    auto lactationRow = [&](long number, vb::Date start, vb::Date end) {
        CAniHandling handling;
        std::int32_t kg = 0, value = 0, cells = 0, feedKg = 0, feedValue = 0;
        float kgDay = 0, lastRec = 0, fat = 0, protein = 0, lactose = 0, aKg = 0, bKg = 0;
        handling.GetCowLactationMilkDetails(lngLSIDNo, lsType, start, end, &kg, &value, &kgDay, &lastRec, &fat,
                                            &protein, &lactose, &cells);
        handling.GetCowLactationFeedDetails(lngLSIDNo, start, end, feedKg, feedValue, aKg, bKg);
        // The difference of the two dates, not counting both ends: 45000 to 45305 is 305 days.
        const long days = static_cast<long>(dayNumber(end) - dayNumber(start));
        // Milk value less feed value over the same dates; it is negative when the feed cost more.
        const long margin = value - feedValue;
        rows.push_back({vb::Variant(dayNumber(end) * 10 + 1), vb::Variant(QString::number(number)), dayText(end),
                        daySort(end), vb::Variant(QString::number(kg)), vb::Variant(QString::number(days)),
                        money(kgDay), money(kg < 1 ? 0.0 : double(value) / kg), money(fat), money(protein),
                        money(lactose), vb::Variant(), vb::Variant(QString::number(margin)),
                        money(days < 1 ? 0.0 : double(margin) / days), vb::Variant()});
    };

    // Lactations run from a calving to the drying off after it, else to the
    // day before the next calving, the last one to the end of her time here.
    long number = 0;
    vb::Date start = dateOrZero(dtmDOB), end;
    bool recordingsCovered = false;
    for (; !events->EOF_(); events->MoveNext()) {
        const vb::Date when = vb::DateOnly(vb::CDate(events->Fields(QStringLiteral("UseDate")).Value()));
        // Only notes the end; the row is written at the next calving or after the loop. Of several
        // drying offs in a row the last one counts.
        if (vb::NzStr(events->Fields(QStringLiteral("DSFixed")).Value()) == QLatin1String("D")) {
            end = when;
            continue;
        }
        // No drying off was entered, so the lactation is closed on the day before: a calving on
        // day 45400 ends the former one on 45399.
        if (end.serial == 0) end = when - 1.0;
        // The first calving closes no lactation, so the time before it gets no row.
        if (number > 0) {
            lactationRow(number, start, end);
            // True when the latest recording falls within or before the lactation just closed, so
            // nothing was recorded in the one now starting. With no recordings at all it stays
            // false.
            recordingsCovered = lastRecording.serial != 0 && !(lastRecording > end);
        }
        ++number;
        start = when;
        // Cleared so that an earlier drying off is not taken as the end of the new lactation.
        end = vb::Date();
    }
    events->Close();
    // The last lactation is still open here. It gets a row unless all recordings belong to earlier
    // ones: with the latest on day 45290 and the former lactation ended on 45305, it is left out.
    if (!recordingsCovered) {
        if (end.serial == 0) end = onFarmEnd;
        lactationRow(number, start, end);
    }
    finish();
}

} // namespace Animal_Reports
