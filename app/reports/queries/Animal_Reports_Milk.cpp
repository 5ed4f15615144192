// One dairy cow's milk recordings and lactations as her record shows them.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/reports/queries/Animal_Reports_Box.h"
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

// Null and Empty become the zero date, which the code below reads as not given; other values lose
// their time of day.
vb::Date dateOrZero(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return vb::Date();
    return vb::DateOnly(vb::CDate(v));
}

} // namespace

namespace {

// Fills rows with one line per recording and then the lactation lines, not yet in display order.
// Each row has 15 cells by position, in the order of the column names in GetMilkSummary, so a cell
// added here needs a name and a type there.
void buildMilkSummary(std::vector<std::vector<vb::Variant>>& rows, std::int32_t lngLSIDNo, const QString& strLSType,
                      const vb::Variant& dtmDOB, const vb::Variant& dtmTo)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    pf.MilkPriceAt(g.g_dtmToday, 0, 0, true);
    vb::Date onFarmEnd = dateOrZero(dtmTo);
    // The end of her time is the date passed in, else the off date from her status, else today. It
    // closes the last lactation when no drying off does.
    if (onFarmEnd.serial == 0) onFarmEnd = IndividualAnimalStatusModule::GetAnimalStatus(lngLSIDNo, g.g_dtmToday).dtmOffDate;
    if (onFarmEnd.serial == 0) onFarmEnd = vb::DateOnly(g.g_dtmToday);   // still on the farm

    // Both errors end in GetMilkSummary, which catches them and hands back a recordset without
    // lines.
    if (strLSType.startsWith(QLatin1Char('S')))
        vb::Raise(98540, QStringLiteral("GetMilkSummary"), QStringLiteral("Cannot Process Sheep Yet"));
    if (!strLSType.startsWith(QLatin1Char('B')))
        vb::Raise(98541, QStringLiteral("GetMilkSummary"), QStringLiteral("Unknown Animal Type"));

    auto money = [&g](double v) { return vb::Variant(vb::Format(vb::Variant(v), g.strCurFormat)); };
    auto dayText = [](vb::Date d) {
        return vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")));
    };
    // Twelve digits with leading zeros make text order equal date order, which dd/mm/yy text
    // doesn't: day 36526 becomes 000000036526.
    auto daySort = [](vb::Date d) {
        return vb::Variant(QStringLiteral("%1").arg(static_cast<qlonglong>(std::floor(d.serial)), 12, 10, QLatin1Char('0')));
    };
    auto dayNumber = [](vb::Date d) { return static_cast<double>(static_cast<long>(std::floor(d.serial))); };

    jet::Database& db = *g.DBDll;
    const QString id = QString::number(lngLSIDNo);
    // The date order matters: the last row read leaves the latest date in lastRecording, which
    // helps decide below whether the final lactation gets a line.
    auto recordings = db.OpenRecordset(
        QStringLiteral("SELECT MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount FROM MilkAn "
                       "WHERE MALSID = ") + id + QStringLiteral(" ORDER BY MADate"),
        jet::dbOpenSnapshot);
    vb::Date lastRecording;
    for (; !recordings->EOF_(); recordings->MoveNext()) {
        auto field = [&](const char* name) { return recordings->Fields(QString::fromLatin1(name)).Value(); };
        const vb::Date when = vb::DateOnly(vb::CDate(field("MADate")));
        const double fat = vb::NzDbl(field("MAFat")), protein = vb::NzDbl(field("MAProtein"));
        const double yield = vb::NzDbl(field("MAQty1")) + vb::NzDbl(field("MAQty2")) + vb::NzDbl(field("MAQty3"));
        const vb::Currency price = pf.MilkPriceAt(when, float(fat), float(protein));
        // Day 36526 gets sort value 365260 here, and a lactation ending that day 365261.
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
    // Without a calving or drying off there is no lactation to sum, so her recordings stand alone.
    if (events->EOF_()) {
        events->Close();
        return;
    }

    const QString lsType = vb::NzStr(pf.GetLSField(lngLSIDNo, QStringLiteral("LSIDType")));
    // One handling object for every lactation: it reads the herd's
    // recording dates once.
    CAniHandling handling;
    // Adds the line of one lactation, dated by its end. The margin is milk value less feed value,
    // and the days are end minus start: 36526 to 36831 gives 305, so a margin of 610 shows as 2 a
    // day.
    auto lactationRow = [&](long number, vb::Date start, vb::Date end) {
        std::int32_t kg = 0, value = 0, cells = 0, feedKg = 0, feedValue = 0;
        float kgDay = 0, lastRec = 0, fat = 0, protein = 0, lactose = 0, aKg = 0, bKg = 0;
        handling.GetCowLactationMilkDetails(lngLSIDNo, lsType, start, end, &kg, &value, &kgDay, &lastRec, &fat,
                                            &protein, &lactose, &cells);
        handling.GetCowLactationFeedDetails(lngLSIDNo, start, end, feedKg, feedValue, aKg, bKg);
        const long days = static_cast<long>(dayNumber(end) - dayNumber(start));
        const long margin = value - feedValue;
        // Under 1 kg or under one day the ratio shows 0 instead of dividing by zero.
        rows.push_back({vb::Variant(dayNumber(end) * 10 + 1), vb::Variant(QString::number(number)), dayText(end),
                        daySort(end), vb::Variant(QString::number(kg)), vb::Variant(QString::number(days)),
                        money(kgDay), money(kg < 1 ? 0.0 : double(value) / kg), money(fat), money(protein),
                        money(lactose), vb::Variant(), vb::Variant(QString::number(margin)),
                        money(days < 1 ? 0.0 : double(margin) / days), vb::Variant()});
    };

    // Lactations run from a calving to the drying off after it, else to the
    // day before the next calving, the last one to the end of her time here.
    long number = 0;
    // Until the first calving, start is her date of birth; that stretch gets no line when a
    // calving follows, because number is still 0.
    vb::Date start = dateOrZero(dtmDOB), end;
    bool recordingsCovered = false;
    for (; !events->EOF_(); events->MoveNext()) {
        const vb::Date when = vb::DateOnly(vb::CDate(events->Fields(QStringLiteral("UseDate")).Value()));
        // A drying off just notes the end; of several before the next calving, the last one read
        // counts.
        if (vb::NzStr(events->Fields(QStringLiteral("DSFixed")).Value()) == QLatin1String("D")) {
            end = when;
            continue;
        }
        // A calving on day 36892 without a drying off before it ends the previous lactation on
        // 36891.
        if (end.serial == 0) end = when - 1.0;
        if (number > 0) {
            lactationRow(number, start, end);
            // No recording at all lies after it either.
            recordingsCovered = !(lastRecording > end);
        }
        ++number;
        start = when;
        end = vb::Date();
    }
    events->Close();
    // The final lactation is left out when the line before it already reaches the last recording.
    // With calvings on days 36526 and 36892, no drying off and the last recording on 36800,
    // lactation 1 ends on 36891 and lactation 2 gets no line; a recording on 36900 would bring it
    // in.
    if (!recordingsCovered) {
        if (end.serial == 0) end = onFarmEnd;
        lactationRow(number, start, end);
    }
}

} // namespace

// Gathers the rows, sorts them and wraps them as a recordset. After a vb::Error rsOut is still
// set, with the same columns and no rows.
void GetMilkSummary(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const QString& strLSType,
                    const vb::Variant& dtmDOB, const vb::Variant& dtmTo)
{
    std::vector<std::vector<vb::Variant>> rows;
    try {
        buildMilkSummary(rows, lngLSIDNo, strLSType, dtmDOB, dtmTo);
    } catch (const vb::Error& e) {
        // No report error ends the program: the box, then no lines.
        ShowReportError(e);
        // Recordings gathered before the error go as well, so no half-built summary is shown.
        rows.clear();
    }
    // A lactation's line (day number times 10, plus 1) follows the
    // recordings of its last day.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return vb::CDbl(a[0]) < vb::CDbl(b[0]); });
    // MySort stays a number; the other columns hold text that is already formatted.
    std::vector<JetType> types(15, JetType::Text);
    types[0] = JetType::Double;
    rsOut = jet::ado::MakeReportRecordset({"MySort", "LCNo", "CalfDate", "CalfDateSort", "Yield", "DiM", "KgPerDay",
                                           "PoundsPerKg", "FatPC", "ProteinPC", "LactosePC", "CellCount", "MOC",
                                           "MOCPerDay", "UseID"},
                                          types, std::move(rows));
}

} // namespace Animal_Reports
