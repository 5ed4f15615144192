// One animal's health, fertility, observation, feed and weight history as its
// record shows it.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports_Box.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>
#include <optional>

namespace Animal_Reports {

namespace {

// The livestock groups whose items the history treats apart: fertility
// events (their day counts) and observations.  A data set names them; its
// numbers are taken from their names, and a data set without those names
// uses 87 and 85.  Set at the start of each history.
struct LivestockGroups {
    std::int32_t fertility = 87;
    std::int32_t observations = 85;
};
// Read by typeAndEvent and buildHealth, so it holds for one history at a time and has to be filled
// before the first row is classified.
LivestockGroups g_livestockGroups;

LivestockGroups FindLivestockGroups()
{
    LivestockGroups groups;
    auto& pf = *xavora::pf;
    const std::int32_t fertility = pf.GetSLGID(QStringLiteral("ZZ"), QStringLiteral("Livestock Fertility"), true);
    const std::int32_t observations = pf.GetSLGID(QStringLiteral("ZZ"), QStringLiteral("Livestock Observations"), true);
    // A result of zero or less leaves the default number in place, separately for each of the two
    // groups.
    if (fertility > 0) groups.fertility = fertility;
    if (observations > 0) groups.observations = observations;
    return groups;
}

using jet::JetType;
using Row = std::vector<vb::Variant>;

// The health grid's columns, in the order the record screen reads them.
enum HealthCol { hAgeDays, hAgeMonths, hDateFromSort, hDateFrom, hType, hEvent, hComment, hOperator, hCost,
                 hDaysFromCalf, hDaysFromPrev, hDaysPrevToday, hUseID, hUseDSIDType, hCount };
// The feed and weights grid's columns.
enum FeedCol { fAgeDays, fAgeMonths, fDateFromSort, fDateFrom, fDateToSort, fDateTo, fType, fEvent, fQuantity,
               fEventType, fDaysFromPrev, fWeightGain, fDLWG, fGrade, fCost, fComment, fUseID, fCount };

// Names, types and sizes must follow HealthCol position by position, because the rows are filled
// through its values. A new column goes into the enum before hCount, which sets the row width, and
// into the three lists here.
HistoryRecordsetPtr makeHealth(std::vector<Row> rows)
{
    return jet::ado::MakeReportRecordset(
        {"AgeDays", "AgeMonths", "DateFromSort", "DateFrom", "Type", "Event", "Comment", "Operator", "Cost",
         "DaysFromCalf", "DaysFromPrev", "DaysPrevToday", "UseID", "UseDSIDType"},
        {JetType::Long, JetType::Long, JetType::Long, JetType::Text, JetType::Text, JetType::Text, JetType::Text,
         JetType::Text, JetType::Text, JetType::Long, JetType::Long, JetType::Long, JetType::Long, JetType::Text},
        std::move(rows), {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 2});
}

// Bound to FeedCol in the same way. The day count, gain and daily gain are text columns here, so
// they can hold formatted numbers, brackets or nothing. EventType has room for one character.
HistoryRecordsetPtr makeFeed(std::vector<Row> rows)
{
    return jet::ado::MakeReportRecordset(
        {"AgeDays", "AgeMonths", "DateFromSort", "DateFrom", "DateToSort", "DateTo", "Type", "Event", "Quantity",
         "EventType", "DaysFromPrev", "WeightGain", "DLWG", "Grade", "Cost", "Comment", "UseID"},
        {JetType::Long, JetType::Long, JetType::Long, JetType::Text, JetType::Long, JetType::Text, JetType::Text,
         JetType::Text, JetType::Text, JetType::Text, JetType::Text, JetType::Text, JetType::Text, JetType::Text,
         JetType::Text, JetType::Text, JetType::Long},
        std::move(rows), {0, 0, 0, 255, 0, 255, 255, 255, 255, 1, 255, 255, 255, 255, 255, 255, 0});
}

// Rounds to the nearest whole number, with halves away from zero: 2.5 becomes 3 and -2.5 becomes
// -3.
vb::Variant num(double v) { return vb::Variant(static_cast<std::int32_t>(std::lround(v))); }
QString dayText(double day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

// The feed type texts of group feeds, ten characters a slot.
QString feedTypeText(long marker)
{
    // "Daily Feed" fills its slot completely and so runs into the next text. Marker 5 starts at
    // character 50; a marker outside 0 to 6 gives an empty text.
    static const QString kSlots = QStringLiteral("IP Feed   IP Feed   Old Drop  Old Drop  Daily FeedDaily FeedDrop Feed ");
    if (marker < 0 || marker > 6) return QString();
    return kSlots.mid(int(marker) * 10, 10).trimmed();
}

// One usage row of the health query, read once.
struct UseRow {
    // The meaning of some fields depends on the fixed code: qtyPerDay is the weight in a weighing,
    // and dsLoc and lsSize can hold the number of a stock item or an animal instead of a place or
    // a size.
    double ageDays = 0, ageMonths = 0, day = 0, useDays = 0, qtyPerDay = 0, qty = 0;
    std::int32_t useID = 0, dsLoc = 0, lsSize = 0, addInfo1 = 0, group = 0;
    bool checked = false, qtyFlag = false;
    QString date, dsidType, batch, subType, desc, op, action, cost, fixed, itemType, uom, groupDesc;
    QString feedMethodDesc, feedMethod, feedActive, feedComplete, feedStart, feedEnd, feedDaysLeft;
    double feedStartSort = 0, feedEndSort = 0;
};

// Reads columns by name and turns nulls into empty texts, zeros or false, so later code can't tell
// a null from a zero. The code fields are trimmed because they are compared with exact literals.
UseRow readRow(jet::Recordset& rs)
{
    auto v = [&](const char* n) { return rs.Fields(QString::fromLatin1(n)).Value(); };
    auto s = [&](const char* n) { return vb::NzStr(v(n)); };
    auto d = [&](const char* n) { return vb::NzDbl(v(n)); };
    UseRow r;
    r.ageDays = d("AgeAtTreatmentInDays");
    r.ageMonths = d("AgeAtTreatmentInMonths");
    r.date = s("UseDate");
    r.day = d("UseDateSort");
    r.useDays = d("UseDays");
    r.useID = vb::NzLng(v("UseID"));
    r.dsidType = s("UseDSIDType").trimmed();
    r.dsLoc = vb::NzLng(v("UseDSLoc"));
    r.lsSize = vb::NzLng(v("UseLSSize"));
    r.qtyPerDay = d("UseQtyPerDay");
    r.batch = s("UseBatchNo").trimmed();
    r.subType = s("UseSubType").trimmed();
    r.desc = s("UseDesc");
    r.checked = vb::CBool(vb::Nz(v("UseChecked"), false));
    r.addInfo1 = vb::NzLng(v("UseAddInfo1"));
    r.op = s("OPName");
    r.action = s("ActionDesc");
    r.cost = s("Cost");
    r.fixed = s("DSFixed").trimmed();
    r.itemType = s("DSIDType").trimmed();
    r.group = vb::NzLng(v("DSGroup"));
    r.qtyFlag = vb::CBool(vb::Nz(v("DSQtyFlag"), false));
    r.qty = d("Qty");
    r.uom = s("UOM").trimmed();
    r.groupDesc = s("SLGDesc").trimmed();
    r.feedMethodDesc = s("FeedMethodDesc");
    r.feedMethod = s("FeedMethod");
    r.feedActive = s("FeedActiveStatus");
    r.feedComplete = s("FeedCompleteStatus");
    r.feedStart = s("FeedStartDate");
    r.feedStartSort = d("FeedStartDateSort");
    r.feedEnd = s("FeedEndDate");
    r.feedEndSort = d("FeedEndDateSort");
    r.feedDaysLeft = s("FeedDaysLeft").trimmed();
    return r;
}

// The text a query for one row by its number gives ("%1" stands for the
// number); empty for number 0 or no row.
QString textOfNumber(const QString& sql, std::int32_t id)
{
    // Number 0 means that nothing is referred to, which saves a query.
    if (id == 0) return QString();
    auto rs = xavora::g->DBDll->OpenRecordset(sql.arg(id), jet::dbOpenSnapshot);
    const QString out = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0).Value());
    rs->Close();
    return out;
}

QString stockItemDesc(std::int32_t id)
{
    return textOfNumber(QStringLiteral("SELECT DSDesc FROM Deadstock WHERE DSIDNo = %1"), id);
}

QString earTagOf(std::int32_t id)
{
    return textOfNumber(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1"), id);
}

// A non-zero money text, else empty.
QString moneyOrEmpty(const QString& cost)
{
    const vb::Variant v(cost);
    // Text that is not a number is dropped as well, so the cost column shows a formatted amount or
    // nothing.
    if (!vb::IsNumeric(v) || vb::CDbl(v) == 0) return QString();
    return vb::Format(vb::Variant(vb::CDbl(v)), xavora::g->strCurFormat);
}

QString recordingText(const UseRow& r)
{
    // Zero in addInfo1 marks the start of a recording and any other value its end.
    return (r.addInfo1 == 0 ? QStringLiteral("Start") : QStringLiteral("Stop")) + QStringLiteral(" Recording");
}

// The quantity form: quantity and unit when the item carries one, the event,
// and the batch in brackets.
QString quantityForm(const UseRow& r)
{
    QString out;
    // With quantity 2.50, unit "ml", action "Drench" and batch "B7" the result is "2.5 ml Drench
    // (B7)"; without the quantity flag it is "Drench (B7)".
    if (r.qtyFlag) out = vb::Format(vb::Variant(r.qty), QStringLiteral("General Number")) + u' ' + r.uom + u' ';
    out += r.action;
    if (!r.batch.isEmpty()) out += QStringLiteral(" (") + r.batch + u')';
    return out;
}

QString batchSuffix(const UseRow& r) { return r.batch.isEmpty() ? QString() : QStringLiteral(" (") + r.batch + u')'; }

// Type and Event of a history row.
std::pair<QString, QString> typeAndEvent(const UseRow& r, bool detailed)
{
    // The detailed form puts everything into Type and leaves Event empty, while the short form
    // divides the text between the two. In both, the fixed code is tested first, then the item
    // type, then the group, so the later tests see just the rows without a fixed code.
    const QString& f = r.fixed;
    if (detailed) {
        if (f == QLatin1String("R")) return {QStringLiteral("Ran with  ") + stockItemDesc(r.dsLoc), {}};
        if (f == QLatin1String("G")) return {recordingText(r), {}};
        if (f == QLatin1String("Q"))
            return {r.action + QStringLiteral(": ") + vb::Format(vb::Variant(r.qtyPerDay), QStringLiteral("###0.0")), {}};
        if (f == QLatin1String("1"))
            return {r.action + QStringLiteral(": ") + vb::Format(vb::Variant(r.qtyPerDay), QStringLiteral("###0")), {}};
        // Catches the fixed codes not named above, so the order of these tests matters: moved
        // higher, it would swallow the special cases.
        if (!f.isEmpty()) return {r.action, {}};
        if (r.itemType == QLatin1String("ZI")) return {QStringLiteral("Srv: ") + r.action + batchSuffix(r), {}};
        if (r.itemType == QLatin1String("ZG"))
            return {r.feedMethodDesc + QStringLiteral(": ") + r.action + batchSuffix(r), {}};
        if (r.group == g_livestockGroups.observations) return {QStringLiteral("Obs: ") + quantityForm(r), {}};
        return {quantityForm(r), {}};
    }
    if (f == QLatin1String("L") || f == QLatin1String("Z") || f == QLatin1String("X")) {
        // Such an action carries both parts in one text: "Moved: Field 3" becomes Type "Moved" and
        // Event "Field 3". Without a colon the whole text is the Type.
        const int colon = r.action.indexOf(u':');
        if (colon < 0) return {r.action, {}};
        return {r.action.left(colon), r.action.mid(colon + 1).trimmed()};
    }
    if (f == QLatin1String("R")) return {r.action, QStringLiteral("Ran with  ") + stockItemDesc(r.dsLoc)};
    // Here lsSize holds the number of an animal, shown by its ear tag, and dsLoc that of a stock
    // item.
    if (f == QLatin1String("U"))
        return {r.action, QStringLiteral("D = ") + earTagOf(r.lsSize) + QStringLiteral(", S = ") + stockItemDesc(r.dsLoc)};
    if (f == QLatin1String("F"))
        return {r.action, r.dsLoc != 0 ? QStringLiteral("Dam was ") + earTagOf(r.dsLoc) : QString()};
    if (f == QLatin1String("G")) return {r.action, recordingText(r)};
    // The result is in the sub type, and any value other than plus or minus, an empty one
    // included, reads as inconclusive. The Type is cut at the first bracket, so "Test (blood)"
    // shows as "Test".
    if (f == QLatin1String("N")) {
        const QString event = r.subType == QLatin1String("+")   ? QStringLiteral("Positive")
                              : r.subType == QLatin1String("-") ? QStringLiteral("Negative")
                                                                : QStringLiteral("Inconclusive");
        return {r.action.section(u'(', 0, 0).trimmed(), event};
    }
    if (f == QLatin1String("Q")) return {r.action, vb::Format(vb::Variant(r.qtyPerDay), QStringLiteral("###0.0"))};
    if (f == QLatin1String("1")) return {r.action, vb::Format(vb::Variant(r.qtyPerDay), QStringLiteral("###0"))};
    if (f == QLatin1String("2")) return {r.action, r.checked ? QStringLiteral("*** Complete ***") : QString()};
    if (!f.isEmpty()) return {r.action, {}};
    if (r.itemType == QLatin1String("ZI")) return {QStringLiteral("Inseminate"), quantityForm(r)};
    if (r.itemType == QLatin1String("ZG")) return {r.feedMethodDesc, quantityForm(r)};
    if (r.group == g_livestockGroups.observations) return {QStringLiteral("Observations"), quantityForm(r)};
    return {r.groupDesc, quantityForm(r)};
}

// The layout: "F" the fertility layout, "W" the weighing layout.
QString layoutOf(const QString& strLSType, const QString& strSex, bool anyService)
{
    // The first letter of the type decides, in either case, and an empty type ends in the error
    // below. For kind B, sex C gets the fertility layout outright and H just once a service is
    // recorded; for kind S, E stands in the place of C, and G and L in that of H.
    const QChar kind = strLSType.isEmpty() ? QChar() : strLSType.at(0).toUpper();
    if (kind == u'B') {
        if (strSex == QLatin1String("C")) return QStringLiteral("F");
        if (strSex == QLatin1String("H")) return anyService ? QStringLiteral("F") : QStringLiteral("W");
        return QStringLiteral("W");
    }
    if (kind == u'S') {
        if (strSex == QLatin1String("E")) return QStringLiteral("F");
        if (strSex == QLatin1String("G") || strSex == QLatin1String("L"))
            return anyService ? QStringLiteral("F") : QStringLiteral("W");
        return QStringLiteral("W");
    }
    // The error ends up in GetAniHealth, which then delivers empty grids; strHistoryKind has not
    // been assigned at that point.
    vb::Raise(98541, QStringLiteral("GetAniHealth"), QStringLiteral("Unknown Animal Type"));
    return {};
}

struct Weighing {
    UseRow row;
    // Stored with the weighing because the running "previous" day has moved on by the time the row
    // is written.
    double days = 0;   // its day count from the previous event
};

// Appends health rows to history and, when feeds is not null, feed and weighing rows to feeds. The
// rows come from four sources in turn: the usages, the held weighings, the due date and the group
// feeds. They are left unsorted, and an error can leave both lists half filled, so the caller
// sorts them and clears them on failure.
void buildHealth(std::vector<Row>& history, std::vector<Row>* feeds, std::int32_t lngLSIDNo, const QString& strSex,
                 const QString& strLSType, const vb::Variant& dtmDOB, QString& strHistoryKind,
                 int& intDateWidthLevel, bool blnDetailed, bool blnFromLastCalving)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // Whole days are used here, so that differences between dates count days and not fractions.
    const double today = std::floor(g.g_dtmToday.serial);
    const bool hasDOB = !dtmDOB.IsEmpty() && !dtmDOB.IsNull() && vb::IsDate(dtmDOB);
    const double dob = hasDOB ? std::floor(vb::CDate(dtmDOB).serial) : 0;

    // Has to run before typeAndEvent is called for the first row.
    g_livestockGroups = FindLivestockGroups();
    CAniReports reports;
    const QString sql = reports.HealthQuery(true, {}, {}, lngLSIDNo, {}, feeds != nullptr, {}, 0, 0, {}, {}, 0, false,
                                            false, true, false, nullptr, false, false);
    std::vector<UseRow> rows;
    {
        // The rows are read in full before any is processed: the layout depends on whether a
        // service occurs anywhere in them, and building the texts opens further recordsets.
        auto rs = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) rows.push_back(readRow(*rs));
        rs->Close();
    }
    bool anyService = false;
    // Looks at the whole history, including rows that blnFromLastCalving later leaves out, so the
    // layout doesn't depend on that option.
    for (const UseRow& r : rows)
        if (r.itemType == QLatin1String("ZI") || r.fixed == QLatin1String("R") || r.fixed == QLatin1String("U"))
            anyService = true;
    strHistoryKind = layoutOf(strLSType, strSex, anyService);
    const bool fertility = strHistoryKind == QLatin1String("F");

    // The day of the event before (a fertility history counts from the birth).
    bool hasPrevious = fertility;
    double previous = fertility ? dob : 0;
    std::optional<double> lastCalving;
    std::optional<Weighing> live, carcass;
    std::optional<std::pair<double, double>> prevLive;   // date, weight
    // The level can rise but not fall, so the widest date text decides the column width and the
    // caller's own value is the minimum.
    auto raiseWidth = [&](int width) { intDateWidthLevel = std::max(intDateWidthLevel, width); };
    auto dateFrom = [&](const UseRow& r) {
        // A usage of more than one day shows as a span, except for fixed code P; the rest keep the
        // date text of the query.
        if (r.fixed != QLatin1String("P") && r.useDays > 1) {
            std::int32_t width = 0;
            const QString text = pf.CreateExtendedDate(vb::Date(r.day), std::int32_t(r.useDays), width);
            raiseWidth(width);
            return text;
        }
        return r.date;
    };
    // A history row with the columns every usage fills: the age, the date
    // (widening the date column for a span) and the operator.
    auto usageRow = [&](const UseRow& r) {
        // Columns not set here or by the caller stay empty, which is how a row shows that a day
        // count does not apply.
        Row h(hCount);
        h[hAgeDays] = num(r.ageDays);
        h[hAgeMonths] = num(r.ageMonths);
        h[hDateFrom] = vb::Variant(dateFrom(r));
        h[hDateFromSort] = num(r.day);
        h[hOperator] = vb::Variant(r.op.left(5));
        return h;
    };

    std::size_t first = 0;
    if (blnFromLastCalving)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].fixed == QLatin1String("B")) first = i;

    for (std::size_t i = first; i < rows.size(); ++i) {
        const UseRow& r = rows[i];
        const bool weighing = r.fixed == QLatin1String("V");
        const bool feed = r.itemType == QLatin1String("ZG") && r.fixed.isEmpty();
        // Weighings are held back here, so that the health history gets at most the latest live
        // and the latest carcass one. The feed grid further down still receives each of them.
        if (weighing) {
            const bool isLive = r.subType == QLatin1String("L");
            Weighing w{r, 0};
            // In the weighing layout the days run from one weighing to the next, live or carcass.
            // In the fertility layout weighings leave the chain of events alone.
            if (!fertility && hasPrevious) w.days = r.day - previous;
            auto& held = isLive ? live : carcass;
            // A strictly later day is needed to replace the held weighing.
            if (!held || r.day > held->row.day) held = w;
            else if (held && held->row.useID != r.useID && r.day == held->row.day) { /* the first of the day stays */ }
            if (!fertility) {
                previous = r.day;
                hasPrevious = true;
            }
        } else if (!feed || r.feedActive == QLatin1String("A")) {
            Row h = usageRow(r);
            const auto [type, event] = typeAndEvent(r, blnDetailed);
            h[hType] = vb::Variant(type);
            h[hEvent] = vb::Variant(event);
            h[hComment] = vb::Variant(r.desc);
            // Just fertility events and inseminations form the chain of day counts, so a treatment
            // between two services does not shorten the interval.
            if (fertility && (r.group == g_livestockGroups.fertility || r.itemType == QLatin1String("ZI"))) {
                if (hasPrevious) h[hDaysFromPrev] = num(r.day - previous);
                previous = r.day;
                hasPrevious = true;
                // Read before lastCalving is updated, so a calving is measured from the one before
                // it: calvings on days 1000 and 1380 give 380 on the second row. Swapping the two
                // lines would turn that into 0.
                if (lastCalving) h[hDaysFromCalf] = num(r.day - *lastCalving);
                if (r.fixed == QLatin1String("B")) lastCalving = r.day;
            }
            h[hDaysPrevToday] = num(today - r.day);
            h[hCost] = vb::Variant(moneyOrEmpty(r.cost));
            h[hUseID] = vb::Variant(r.useID);
            h[hUseDSIDType] = vb::Variant(r.dsidType);
            history.push_back(std::move(h));
        }
        // The same row can go into both grids: from here on, weighings and feed items also fill
        // the feed grid, whether active or not.
        if (!feeds || (!weighing && r.itemType != QLatin1String("ZG"))) continue;
        Row w(fCount);
        w[fAgeDays] = num(r.ageDays);
        w[fAgeMonths] = num(r.ageMonths);
        w[fComment] = vb::Variant(r.desc);
        w[fUseID] = vb::Variant(r.useID);
        if (weighing) {
            const bool isLive = r.subType == QLatin1String("L");
            w[fDateTo] = vb::Variant(r.date);
            w[fDateToSort] = num(r.day);
            // A live weighing stands for the period since the last live one. After a weighing on
            // day 100, one on day 130 covers days 101 to 130. A second on the same day covers that
            // day alone, since the next-day rule would start it after its own end.
            if (prevLive && isLive && r.day == prevLive->first) {
                w[fDateFrom] = vb::Variant(r.date);
                w[fDateFromSort] = num(r.day);
            } else if (prevLive && isLive) {
                w[fDateFrom] = vb::Variant(dayText(prevLive->first + 1));
                w[fDateFromSort] = num(prevLive->first + 1);
            } else {
                // The first live weighing and carcass weighings have no start to show, but still
                // need a sort value to land on their own day.
                w[fDateFrom] = vb::Variant(QString());
                w[fDateFromSort] = num(r.day);
            }
            w[fType] = vb::Variant(QStringLiteral("Weighed"));
            w[fEvent] = vb::Variant(vb::Format(vb::Variant(r.qtyPerDay), QStringLiteral("#0.0")) + QStringLiteral(" Kgs"));
            w[fQuantity] = vb::Variant(vb::Format(vb::Variant(r.qtyPerDay), QStringLiteral("#0.0")));
            w[fEventType] = vb::Variant(r.subType);
            w[fGrade] = vb::Variant(r.batch);
            w[fCost] = vb::Variant(QString());
            if (isLive) {
                if (prevLive) {
                    const double days = r.day - prevLive->first;
                    // The gain is rounded to one decimal here and the daily gain is worked out
                    // from that rounded text, so the two columns agree: 31.5 over 30 days gives
                    // 1.05. Two weighings on one day give "0.00" instead of a division by zero.
                    const QString gain = vb::Format(vb::Variant(r.qtyPerDay - prevLive->second), QStringLiteral("#0.0"));
                    w[fDaysFromPrev] = vb::Variant(QString::number(long(days)));
                    w[fWeightGain] = vb::Variant(gain);
                    w[fDLWG] = vb::Variant(days == 0 ? QStringLiteral("0.00")
                                                     : vb::Format(vb::Variant(gain.toDouble() / days), QStringLiteral("#0.00")));
                }
                // Carcass weights do not move this point, so they neither get a gain nor spoil
                // that of a later live weighing.
                prevLive = std::make_pair(r.day, r.qtyPerDay);
            }
        } else {
            w[fDateFrom] = vb::Variant(r.feedStart);
            w[fDateFromSort] = num(r.feedStartSort);
            w[fDateTo] = vb::Variant(r.feedEnd);
            w[fDateToSort] = num(r.feedEndSort);
            w[fType] = vb::Variant(r.feedMethodDesc);
            w[fEvent] = vb::Variant(vb::Format(vb::Variant(r.qty), QStringLiteral("General Number")) + u' ' + r.uom + u' ' + r.action);
            w[fQuantity] = vb::Variant(vb::Format(vb::Variant(r.qty), QStringLiteral("General Number")));
            QString type;
            if (r.feedMethod == QLatin1String("D"))
                type = r.feedActive == QLatin1String("I") ? QStringLiteral("C") : QStringLiteral("A");
            else if (r.feedActive == QLatin1String("A"))
                type = r.feedComplete == QLatin1String("C") ? QStringLiteral("A") : QStringLiteral("I");
            else
                type = r.feedComplete == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("I");
            w[fEventType] = vb::Variant(type);
            w[fGrade] = vb::Variant(QString());
            w[fCost] = vb::Variant(vb::Format(vb::Variant(vb::Variant(r.cost).IsEmpty() ? 0.0 : vb::NzDbl(vb::Variant(r.cost))),
                                              g.strCurFormat));
            // The days left share the column of the days since the previous weighing; the brackets
            // tell the two apart.
            if (!r.feedDaysLeft.isEmpty()) w[fDaysFromPrev] = vb::Variant(QStringLiteral("(") + r.feedDaysLeft + u')');
        }
        feeds->push_back(std::move(w));
    }

    // The latest live and carcass weighings close the history.
    for (const auto* held : {&live, &carcass}) {
        if (!*held) continue;
        const UseRow& r = (*held)->row;
        Row h = usageRow(r);
        h[hType] = vb::Variant(r.action);
        QString event = vb::Format(vb::Variant(r.qtyPerDay), QStringLiteral("General Number")) + QStringLiteral(" Kgs ");
        if (!r.batch.isEmpty()) event += QStringLiteral(" (") + r.batch + u')';
        h[hEvent] = vb::Variant(event);
        h[hComment] = vb::Variant(r.desc);
        h[hDaysPrevToday] = num(today - r.day);
        h[hCost] = vb::Variant(moneyOrEmpty(r.cost));
        h[hUseID] = vb::Variant(r.useID);
        h[hUseDSIDType] = vb::Variant(r.dsidType);
        if (hasPrevious) h[hDaysFromPrev] = num((*held)->days);
        history.push_back(std::move(h));
    }

    // The due date, when the animal has a history at all.
    if (!rows.empty()) {
        clsAniSelectSQL selection;
        // The name includes the PC's id, and the stored query is deleted under the same name once
        // its recordset is closed.
        selection.SubQueryName = QStringLiteral("TEMP_ANIHEALTH_SUBQ") + g.g_strPCID;
        selection.Selection->LSIDType = strLSType;
        selection.Selection->LSIDNoList = QString::number(lngLSIDNo);
        selection.Selection->LSIDNoMustReturnList = QString::number(lngLSIDNo);
        selection.Returns->DueDate = true;
        auto rs = g.DBDll->OpenRecordset(selection.sql(), jet::dbOpenSnapshot);
        const vb::Variant due = rs->EOF_() ? vb::Variant() : rs->Fields(QStringLiteral("DueDate")).Value();
        rs->Close();
        // The selection gives the due date as a day number ('' for none).
        double day = 0;
        // A real date and a plain day number are both accepted; anything else leaves 0, which
        // means no due date.
        if (vb::IsDate(due)) day = std::floor(vb::CDate(due).serial);
        else if (vb::IsNumeric(due)) day = std::floor(vb::CDbl(due));
        if (day > 0) {
            // Without a configured factor, an average month of 365.25 / 12 days is used. The
            // result is cut, not rounded, so 730 days count as 23 months.
            const double months = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375;
            Row h(hCount);
            h[hAgeDays] = num(day - dob);
            h[hAgeMonths] = vb::Variant(std::int32_t(std::trunc((day - dob) / months)));
            h[hDateFromSort] = num(day);
            h[hDateFrom] = vb::Variant(dayText(day));
            h[hType] = vb::Variant(QStringLiteral("Due Date"));
            for (int c : {int(hEvent), int(hComment), int(hOperator), int(hCost)}) h[c] = vb::Variant(QString());
            if (lastCalving) h[hDaysFromCalf] = num(day - *lastCalving);
            // Counts from the last event in the chain, which is a fertility event or a weighing
            // depending on the layout.
            if (hasPrevious) h[hDaysFromPrev] = num(day - previous);
            // Negative while the due date lies ahead: a date 30 days from today gives -30.
            h[hDaysPrevToday] = num(today - day);
            h[hUseDSIDType] = vb::Variant(QStringLiteral("DU"));
            history.push_back(std::move(h));
        }
        xavora::DAO_ADO->DBDeleteTempQuery(selection.SubQueryName);
    }

    // The animal's share of its groups' feeding.
    auto group = reports.GetGroupFeedsRecords(lngLSIDNo);
    for (group->MoveFirst(); !group->EOF_(); group->MoveNext()) {
        auto v = [&](const char* n) { return group->Fields(QString::fromLatin1(n)).Value(); };
        const double start = vb::NzDbl(v("FeedStartDateSort")), end = vb::NzDbl(v("FeedEndDateSort"));
        const QString method = vb::NzStr(v("FeedMethod")), active = vb::NzStr(v("FeedActiveStatus"));
        const QString typeText = feedTypeText(vb::NzLng(v("FeedTypeMarker")));
        const QString quantity = vb::Format(v("FeedQuantity"), QStringLiteral("General Number"));
        // Trimmed so that a feed without a unit leaves no stray space.
        const QString amount = (quantity + u' ' + vb::NzStr(v("FeedUoM"))).trimmed();
        const QString desc = vb::NzStr(v("FeedDesc"));
        const double cost = vb::NzDbl(v("FeedCost"));
        if (feeds) {
            Row w(fCount);
            w[fAgeDays] = num(vb::NzDbl(v("AgeAtFeedStartInDays")));
            w[fAgeMonths] = num(vb::NzDbl(v("AgeAtFeedStartInMonths")));
            w[fComment] = vb::Variant(QString());
            w[fDateFrom] = vb::Variant(vb::NzStr(v("FeedStartDate")));
            w[fDateFromSort] = num(start);
            w[fDateTo] = vb::Variant(vb::NzStr(v("FeedEndDate")));
            w[fDateToSort] = num(end);
            w[fType] = vb::Variant(typeText);
            w[fEvent] = vb::Variant(amount + u' ' + desc);
            w[fQuantity] = vb::Variant(quantity);
            // A group feed counts as current just for method D that is not inactive; the other
            // methods are shown as completed.
            w[fEventType] = vb::Variant(method != QLatin1String("D") || active == QLatin1String("I") ? QStringLiteral("C")
                                                                                                     : QStringLiteral("A"));
            w[fGrade] = vb::Variant(QString());
            w[fCost] = vb::Variant(vb::Format(vb::Variant(cost), g.strCurFormat));
            for (int c : {int(fDaysFromPrev), int(fWeightGain), int(fDLWG)}) w[c] = vb::Variant(QString());
            w[fUseID] = vb::Variant(std::int32_t(vb::NzLng(v("FeedID"))));
            feeds->push_back(std::move(w));
        }
        // Of the group feeds, those of method D still in progress also enter the health history.
        if (method == QLatin1String("D") && active == QLatin1String("A")) {
            Row h(hCount);
            h[hAgeDays] = num(vb::NzDbl(v("AgeAtFeedStartInDays")));
            h[hAgeMonths] = num(vb::NzDbl(v("AgeAtFeedStartInMonths")));
            // Both ends count, so days 100 to 104 make 5. An end of 0 means still open, in which
            // case the plain start date is shown.
            const double span = (end > 0 ? end : today) - start + 1;
            if (end > 0 && span > 1) {
                std::int32_t width = 0;
                h[hDateFrom] = vb::Variant(pf.CreateExtendedDate(vb::Date(start), std::int32_t(span), width));
                raiseWidth(width);
            } else {
                h[hDateFrom] = vb::Variant(vb::NzStr(v("FeedStartDate")));
            }
            h[hDateFromSort] = num(start);
            h[hOperator] = vb::Variant(QString());
            h[hComment] = vb::Variant(QString());
            if (blnDetailed) {
                h[hType] = vb::Variant(typeText + QStringLiteral(": ") + desc);
            } else {
                h[hType] = vb::Variant(typeText);
                h[hEvent] = vb::Variant(amount + u' ' + desc);
            }
            h[hDaysPrevToday] = num(today - start);
            h[hCost] = vb::Variant(cost != 0 ? vb::Format(vb::Variant(cost), g.strCurFormat) : QString());
            h[hUseID] = vb::Variant(std::int32_t(vb::NzLng(v("FeedID"))));
            h[hUseDSIDType] = vb::Variant(vb::NzStr(v("UseDSIDType")));
            history.push_back(std::move(h));
        }
    }
}

void sortByDate(std::vector<Row>& rows, int column)
{
    // The sort has to be stable: rows of the same day keep the order in which they were built,
    // usages first, then weighings, the due date and group feeds. An empty date counts as 0 and
    // comes first.
    std::stable_sort(rows.begin(), rows.end(),
                     [column](const Row& a, const Row& b) { return vb::NzDbl(a[column]) < vb::NzDbl(b[column]); });
}

} // namespace

// Builds the rows, sorts them by their numeric start date and delivers them as recordsets. When
// blnFeed is false, no feed rows are collected and rsFeed is left as it was.
void GetAniHealth(HistoryRecordsetPtr& rsHealth, std::int32_t lngLSIDNo, const QString& strSex,
                  const QString& strLSType, const vb::Variant& dtmDOB, QString& strHistoryKind,
                  int& intDateWidthLevel, bool blnFeed, HistoryRecordsetPtr& rsFeed, bool blnDetailedTypes,
                  bool blnFromLastCalving)
{
    std::vector<Row> history, feeds;
    try {
        buildHealth(history, blnFeed ? &feeds : nullptr, lngLSIDNo, strSex, strLSType, dtmDOB, strHistoryKind,
                    intDateWidthLevel, blnDetailedTypes, blnFromLastCalving);
    } catch (const vb::Error& e) {
        // No report error ends the program: the box, then no lines.
        ShowReportError(e);
        // Rows gathered before the error are dropped, so that a partial history is not taken for a
        // complete one. The recordsets are still built below, with their columns but no rows.
        history.clear();
        feeds.clear();
    }
    sortByDate(history, hDateFromSort);
    rsHealth = makeHealth(std::move(history));
    if (blnFeed) {
        sortByDate(feeds, fDateFromSort);
        rsFeed = makeFeed(std::move(feeds));
    }
}

} // namespace Animal_Reports
