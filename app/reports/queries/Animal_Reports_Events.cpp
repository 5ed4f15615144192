// The events of the selected animals for the list of events for viewing and
// amending: every usage of an item by a bovine animal, worded for reading.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports_Box.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/ado/Recordset.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace Animal_Reports {

namespace {

using jet::JetType;

// Empty, Null and blank text all count as no date given, so the caller leaves that limit out of
// the query.
bool eventGiven(const vb::Variant& v)
{
    return !v.IsEmpty() && !v.IsNull() && !vb::NzStr(v).trimmed().isEmpty();
}

QString text(jet::Recordset& rs, const char* field)
{
    return vb::NzStr(rs.Fields(QString::fromLatin1(field)).Value());
}

// Null and Empty become 0 before the conversion, which matters for columns that an outer join may
// leave without a value.
double number(jet::Recordset& rs, const char* field)
{
    const vb::Variant v = rs.Fields(QString::fromLatin1(field)).Value();
    return v.IsNull() || v.IsEmpty() ? 0.0 : vb::CDbl(v);
}

// The day and month lead and the year has two digits, so this text does not sort by date; each row
// carries the whole day number beside it for that.
QString shortDate(double serial) { return vb::Format(vb::Variant(vb::Date(serial)), QStringLiteral("dd/mm/yy")); }

// The mastitis severity codes, three characters a code in code order.
const QString kSeverityList = QStringLiteral("   MI MO SV TX ");

// The code at position n of a list of three-character codes (the first when
// n lies beyond it), without trailing blanks.
QString codeAt(const QString& list, long n)
{
    // With the severity list of 15 characters, n = 1 takes characters 3 to 5 and gives "MI". n = 5
    // would need 18 characters, so the first entry is used; it is blank there, and the caller then
    // adds no brackets.
    if (n < 0 || 3 * (n + 1) > list.size()) return list.left(3).trimmed();
    return list.mid(int(3 * n), 3).trimmed();
}

// The lameness lesion codes of cattle and of sheep, three characters a code
// in code order.
QString lesionList(const QString& kind)
{
    CAniReports reports;
    auto rs = reports.GetLameLesionTypeRS(kind);
    std::map<long, QString> codes;
    // Each description is cut or padded to exactly three characters, because codeAt finds an entry
    // by multiplying its position by three. If a code comes twice, the later row wins.
    for (; !rs->EOF_(); rs->MoveNext())
        codes[vb::CLng(rs->Fields(QStringLiteral("Code")).Value())] =
            vb::NzStr(rs->Fields(QStringLiteral("ShortDescription")).Value()).left(3).leftJustified(3);
    QString list;
    const long last = codes.empty() ? -1 : codes.rbegin()->first;
    // Codes missing from the table get three blanks, so that position and code stay equal: codes 0
    // and 2 alone give nine characters with the middle three blank. The count test also keeps the
    // map from gaining entries while it is read.
    for (long c = 0; c <= last; ++c) list += codes.count(c) ? codes[c] : QStringLiteral("   ");
    return list;
}

// The event's words: the item, "Served: " before a service, a run with a bull
// until its last day, the result of a pregnancy diagnosis, the lesion or the
// severity in brackets, then the quarters or feet marked.
QString eventText(jet::Recordset& rs, double useDate, const QString& cattleLesions, const QString& sheepLesions)
{
    const QString fixed = text(rs, "DSFixed").trimmed();
    // A run with a bull is worded completely here and returns, so none of the later additions
    // apply. The bull's description comes from the second join on the item table, which goes
    // through UseDSLoc; for lesions and severities that same column is a position in a code list.
    if (fixed == QLatin1String("R")) {
        QString bull = text(rs, "BullDesc");
        if (bull.isEmpty()) bull = QStringLiteral("????");
        // The first day counts as a day of the run, hence the minus 1: three days from the 1st end
        // on the 3rd.
        return QStringLiteral("Run with ") + bull + QStringLiteral(" until ") +
               shortDate(useDate + number(rs, "UseDays") - 1);
    }
    QString out;
    if (text(rs, "DSIDType").trimmed() == QLatin1String("ZI")) out = QStringLiteral("Served: ");
    out += text(rs, "DSDesc");
    const long loc = long(number(rs, "UseDSLoc"));
    if (fixed == QLatin1String("P")) {
        // Only "+" reads as positive; any other subtype, an empty one included, reads as negative.
        out += text(rs, "UseSubType") == QLatin1String("+") ? QStringLiteral(" (Positive)") : QStringLiteral(" (Negative)");
    } else if (fixed == QLatin1String("L")) {
        const QString code = codeAt(text(rs, "LSIDType").startsWith(u'S') ? sheepLesions : cattleLesions, loc);
        if (!code.isEmpty()) out += QStringLiteral(" (") + code + u')';
    } else if (fixed == QLatin1String("Z") && number(rs, "UseAddInfo1") == 0) {
        const QString code = codeAt(kSeverityList, loc);
        if (!code.isEmpty()) out += QStringLiteral(" (") + code + u')';
    }
    // Besides the three fixed codes, an item without a fixed code lists its quarters when it is in
    // group 85 and its DSAddInfo1 is above 0.
    if (fixed == QLatin1String("L") || fixed == QLatin1String("X") || fixed == QLatin1String("Z") ||
        (fixed.isEmpty() && number(rs, "DSGroup") == 85 && number(rs, "DSAddInfo1") > 0)) {
        out += QStringLiteral(": ");
        for (const char* q : {"FL", "FR", "BL", "BR"}) {
            // The column name is put together from the prefix and the mark, so the query must
            // select all four UseQuarter columns under these names. A zero leaves the mark out.
            const double v = number(rs, (QByteArray("UseQuarter") + q).constData());
            if (v == 0) continue;
            out += QLatin1String(q);
            // For this code the value itself is shown too: 2 in the front left column gives "FL(2)
            // ", where the other codes give "FL ".
            if (fixed == QLatin1String("X")) out += u'(' + QString::number(long(v)) + u')';
            out += u' ';
        }
    }
    return out;
}

// The caller's extra condition: conditions on the item's group, fixed code
// and type (a number or a quoted text each), joined by AND or OR.
void requireEventCondition(const QString& condition)
{
    // The pattern is anchored at both ends, so the whole text must consist of such comparisons:
    // deadstock.DSGroup = 85 OR deadstock.DSFixed = 'L' passes, while brackets, other columns or
    // other operators do not. A quote inside a text must be doubled.
    static const QRegularExpression allowed(
        QStringLiteral("^\\s*(deadstock\\.(DSGroup\\s*=\\s*-?\\d+|(DSFixed|DSIDType)\\s*=\\s*'(?:[^']|'')*')\\s*)"
                       "((AND|OR)\\s+deadstock\\.(DSGroup\\s*=\\s*-?\\d+|(DSFixed|DSIDType)\\s*=\\s*'(?:[^']|'')*')\\s*)*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!allowed.match(condition).hasMatch())
        vb::Raise(5, QStringLiteral("Animal_Reports.LoadLamenessEvents"),
                  QStringLiteral("The event condition is not one the list can take: ") + condition);
}

} // namespace

namespace {

// Names, types and row values are matched by position. A column added or moved here must change in
// the type list and in both places that build rows, and the final sort reads positions 4 (day) and
// 6 (sort code).
const QStringList kEventNames{"LSIDNo",    "RecID",   "RecType", "EventDate", "EventDateSort", "LSMgtCode",
                              "LSMgtCodeSort", "Event", "Qty",   "QtySort",   "UoM",           "Comment",
                              "LactNo",    "AgeAtRxDays", "AgeAtRxMonths", "Checked"};
const std::vector<JetType> kEventTypes{JetType::Long,   JetType::Long,   JetType::Text,   JetType::Text,
                                       JetType::Long,   JetType::Text,   JetType::Text,   JetType::Text,
                                       JetType::Text,   JetType::Single, JetType::Text,   JetType::Text,
                                       JetType::Text,   JetType::Long,   JetType::Long,   JetType::Text};

// Whole days; months by the months factor on whole numbers, as the engine's
// integer division takes them.
std::pair<long, long> ages(double day, double dob, double monthsFactor)
{
    // Both numbers are rounded before the division, which then drops the remainder. With a factor
    // of 30.4375 the divisor is 30, so 364 days give 12 months, where the unrounded factor would
    // give 11. The factor must round to at least 1.
    const long days = long(day - dob);
    return {days, long(std::llround(double(days)) / std::llround(monthsFactor))};
}

// Appends one row for each usage found and, if asked, one for each movement, then puts both kinds
// in order. Errors are raised to LoadLamenessEvents, which catches them; by then some rows may
// already have been added.
void loadEvents(std::vector<std::vector<vb::Variant>>& rows, const QString& strAniQuery, const vb::Variant& dtmFrom,
                const vb::Variant& dtmTo, const QString& strGroup, const QString& strFixed, const QString& strIDType,
                const QString& strExtraCondition, std::int32_t lngLSIDNo, bool blnWithMovements)
{
    using ulvshared::SqlDate;
    using ulvshared::SqlQuote;
    // Both the database and the program's state are used further down, so error 91 is raised
    // before anything is read.
    if (!xavora::g_dbDataSet || !xavora::g) vb::Raise(91, QStringLiteral("Animal_Reports.LoadLamenessEvents"));
    const Declarations& g = *xavora::g;
    // The condition goes into the SQL as it stands, so it must be checked before the query is put
    // together.
    if (!strExtraCondition.trimmed().isEmpty()) requireEventCondition(strExtraCondition);
    const QString query = strAniQuery.trimmed();
    // The name is set between square brackets in the SQL; a bracket within it would end the name
    // early.
    if (query.contains(u'[') || query.contains(u']'))
        vb::Raise(5, QStringLiteral("Animal_Reports.LoadLamenessEvents"), QStringLiteral("Invalid animal list name: ") + query);
    // Both lists are read once before the loop, since any lesion event may need one of them.
    const QString cattleLesions = lesionList(QStringLiteral("B")), sheepLesions = lesionList(QStringLiteral("S"));

    // Without a list name the events of all livestock are taken. With one, the join goes through
    // the list's XLSIDNo column, so an animal that stands twice in the list brings its events
    // twice.
    const QString from = query.isEmpty()
                             ? QStringLiteral("Livestock")
                             : QStringLiteral("([%1] AS TQ INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo)").arg(query);
    QString dates;
    // Shared by the usage and the movement query, which differ only in the date column. Each limit
    // is left out when not given, and an animal number of 0 means no limit to one animal.
    auto dateLimits = [&](const QString& column) {
        QString out;
        if (eventGiven(dtmFrom)) out += QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + SqlDate(vb::CDate(dtmFrom));
        if (eventGiven(dtmTo)) out += QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + SqlDate(vb::CDate(dtmTo));
        if (lngLSIDNo != 0) out += QStringLiteral(" AND Livestock.LSIDNo = %1").arg(lngLSIDNo);
        return out;
    };
    // The inner joins drop usages without an animal or an item, while the outer joins keep events
    // that have no bull, unit or sort code. Items with fixed code V appear only with a quantity
    // other than 0; Nz is needed there because a Null code compared with 'V' would be neither true
    // nor false and the row would be lost.
    QString sql = QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSMgtCode, Livestock.LSDOB, MgtCodeSort.MgtCodeSort, "
        "Usage.UseID, Usage.UseType, Usage.UseDate, Usage.UseDesc, Usage.UseQtyPerDay, Usage.UseDays, Usage.UseSubType, "
        "Usage.UseChecked, Usage.UseDSLoc, Usage.UseAddInfo1, Usage.UseQuarterFL, Usage.UseQuarterFR, "
        "Usage.UseQuarterBL, Usage.UseQuarterBR, Deadstock.DSDesc, Deadstock.DSFixed, Deadstock.DSIDType, "
        "Deadstock.DSQtyFlag, Deadstock.DSGroup, Deadstock.DSAddInfo1, Deadstock.DSChkInterval, UoM.UoMCode, "
        "RunBull.DSDesc AS BullDesc "
        "FROM ((((%1 INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
        "INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID) "
        "LEFT JOIN Deadstock AS RunBull ON RunBull.DSIDNo = Usage.UseDSLoc) "
        "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM) "
        "LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo "
        "WHERE Usage.UseLSIDType LIKE 'B*' AND Usage.UseType = 'U' AND Deadstock.DSIDType NOT IN ('ZR', 'ZG') "
        "AND (Nz(Deadstock.DSFixed, '') <> 'V' OR Usage.UseQtyPerDay <> 0)").arg(from);
    if (!strGroup.trimmed().isEmpty()) {
        bool ok = false;
        // The group arrives as text; anything that is not a whole number raises error 13 rather
        // than being ignored.
        const long group = strGroup.trimmed().toLong(&ok);
        if (!ok) vb::Raise(13, QStringLiteral("Animal_Reports.LoadLamenessEvents"), QStringLiteral("Type mismatch"));
        // Group 0 is no group: it filters nothing.
        if (group != 0) sql += QStringLiteral(" AND Deadstock.DSGroup = %1").arg(group);
    }
    if (!strFixed.trimmed().isEmpty()) sql += QStringLiteral(" AND Deadstock.DSFixed = ") + SqlQuote(strFixed.trimmed());
    if (!strIDType.trimmed().isEmpty())
        sql += QStringLiteral(" AND Deadstock.DSIDType = ") + SqlQuote(strIDType.trimmed());
    // The brackets are needed because AND binds more tightly than OR: without them a condition
    // with OR would let in rows that miss the other limits.
    if (!strExtraCondition.trimmed().isEmpty()) sql += QStringLiteral(" AND (") + strExtraCondition + QLatin1Char(')');
    sql += dateLimits(QStringLiteral("Usage.UseDate"));
    // This is the final order when no movements are added. With movements, the later sort keeps
    // the UseID order among rows equal in day and sort code.
    sql += QStringLiteral(" ORDER BY Usage.UseDate, MgtCodeSort.MgtCodeSort, Usage.UseID");

    // A factor of 0 or below is replaced, as it could not serve as a divisor.
    const double monthsFactor = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        // The time of day is cut off, so that the sort column, the shown date and the age all work
        // on whole days.
        const double useDate = std::floor(number(*rs, "UseDate"));
        const QString fixed = text(*rs, "DSFixed").trimmed();
        const bool service = text(*rs, "DSIDType").trimmed() == QLatin1String("ZI");
        // A service is not counted even if its item is flagged for quantities.
        const bool counted = vb::CBool(vb::Nz(rs->Fields(QStringLiteral("DSQtyFlag")).Value(), false)) && !service;
        const double perDay = number(*rs, "UseQtyPerDay");
        QString qty, uom;
        float qtySort = 0;
        if (counted) {
            // The total covers the whole usage: 2.5 a day for 3 days shows "7.5", with the same
            // 7.5 in the numeric column for sorting.
            const double total = perDay * number(*rs, "UseDays");
            qty = vb::Format(vb::Variant(total), QStringLiteral("0.0"));
            qtySort = float(total);
            uom = fixed == QLatin1String("U") ? QStringLiteral("Eggs") : text(*rs, "UoMCode");
        } else if (fixed == QLatin1String("Q")) {
            qty = vb::Format(vb::Variant(perDay), QStringLiteral("0.0"));
        } else if (fixed == QLatin1String("1")) {
            qty = vb::Format(vb::Variant(perDay), QStringLiteral("###0"));
        }
        const auto [ageDays, ageMonths] = ages(useDate, std::floor(number(*rs, "LSDOB")), monthsFactor);
        QString checked;
        // Only items with a check interval above 0 show Y or N; for the others the column stays
        // blank, which is different from not checked.
        if (number(*rs, "DSChkInterval") > 0)
            checked = vb::CBool(vb::Nz(rs->Fields(QStringLiteral("UseChecked")).Value(), false)) ? QStringLiteral("Y")
                                                                                               : QStringLiteral("N");
        // The values follow the order of kEventNames. The lactation column is left empty here and
        // in the movement rows.
        rows.push_back({vb::Variant(std::int32_t(number(*rs, "LSIDNo"))), vb::Variant(std::int32_t(number(*rs, "UseID"))),
                        vb::Variant(text(*rs, "UseType")), vb::Variant(shortDate(useDate)),
                        vb::Variant(std::int32_t(useDate)), vb::Variant(text(*rs, "LSMgtCode")),
                        vb::Variant(text(*rs, "MgtCodeSort")),
                        vb::Variant(eventText(*rs, useDate, cattleLesions, sheepLesions)), vb::Variant(qty),
                        vb::Variant(qtySort), vb::Variant(uom), vb::Variant(text(*rs, "UseDesc")), vb::Variant(QString()),
                        vb::Variant(std::int32_t(ageDays)), vb::Variant(std::int32_t(ageMonths)), vb::Variant(checked)});
    }
    rs->Close();
    // The usages are already in order from the query, so no sort is needed on this way out.
    if (!blnWithMovements) return;

    // Births, arrivals, departures and re-tags of the same animals.
    QString moves = QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSMgtCode, Livestock.LSDOB, MgtCodeSort.MgtCodeSort, Movements.MoveID, "
        "Movements.MoveType, Movements.MoveIDType, Movements.MoveIDMark, Movements.MoveDate, Movements.MoveDesc, "
        "Invoice.InvBatchNo FROM ((%1 INNER JOIN Movements ON Movements.MoveLSID = Livestock.LSIDNo) "
        "LEFT JOIN Invoice ON Invoice.InvID = Movements.MoveInvID) "
        "LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo "
        "WHERE Movements.MoveLSIDType LIKE 'B*' AND ((Left(Movements.MoveIDType, 1) IN ('B','P','Y','Z') AND "
        "Movements.MoveType = 'M') OR Movements.MoveType = 'R')").arg(from);
    // The group, fixed code, type and extra condition are not applied to movements, which have no
    // item; only the dates and the animal limit them. The OR in the text above is already
    // bracketed, so the limits hold for both of its sides.
    moves += dateLimits(QStringLiteral("Movements.MoveDate"));
    rs = xavora::g_dbDataSet->OpenRecordset(moves, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const double day = std::floor(number(*rs, "MoveDate"));
        const QString idType = text(*rs, "MoveIDType").trimmed();
        QString event;
        // Re-tags must be tested first, because the query lets them in whatever their MoveIDType
        // is. The remaining rows start with B, P, Y or Z, so the last branch stands for Y and Z.
        if (text(*rs, "MoveType").startsWith(u'R'))
            event = QStringLiteral("Re-Tag \"") + text(*rs, "MoveIDMark") + u'"';
        else if (idType.startsWith(u'B'))
            event = QStringLiteral("Birth");
        else if (idType.startsWith(u'P'))
            event = QStringLiteral("Movement On");
        else
            event = QStringLiteral("Movement Off");
        QString comment = text(*rs, "MoveDesc");
        // The invoice's batch number fills the comment only when the movement has no description
        // of its own.
        if (comment.isEmpty()) comment = text(*rs, "InvBatchNo");
        const auto [ageDays, ageMonths] = ages(day, std::floor(number(*rs, "LSDOB")), monthsFactor);
        // Movements carry no quantity, unit or check mark; those columns get blanks and a sort
        // value of 0 so that the row keeps its full width.
        rows.push_back({vb::Variant(std::int32_t(number(*rs, "LSIDNo"))), vb::Variant(std::int32_t(number(*rs, "MoveID"))),
                        vb::Variant(text(*rs, "MoveType")), vb::Variant(shortDate(day)), vb::Variant(std::int32_t(day)),
                        vb::Variant(text(*rs, "LSMgtCode")), vb::Variant(text(*rs, "MgtCodeSort")), vb::Variant(event),
                        vb::Variant(QString()), vb::Variant(0.0f), vb::Variant(QString()), vb::Variant(comment),
                        vb::Variant(QString()), vb::Variant(std::int32_t(ageDays)), vb::Variant(std::int32_t(ageMonths)),
                        vb::Variant(QString())});
    }
    rs->Close();
    // Rows go by day, then by sort code compared as text. The sort must be stable: usages were
    // added first, so on the same day and sort code they stay ahead of movements.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const long da = vb::NzLng(a[4]), db = vb::NzLng(b[4]);
        if (da != db) return da < db;
        return vb::NzStr(a[6]) < vb::NzStr(b[6]);
    });
}

} // namespace

void LoadLamenessEvents(const QString& strAniQuery, std::shared_ptr<jet::ado::Recordset>& rsOut,
                        const vb::Variant& dtmFrom, const vb::Variant& dtmTo, const QString& strGroup,
                        const QString& strFixed, const QString& strIDType, const QString& strExtraCondition,
                        std::int32_t lngLSIDNo, bool blnWithMovements)
{
    // Kept outside the try block, so that the recordset below can be built after a failure too.
    std::vector<std::vector<vb::Variant>> rows;
    try {
        loadEvents(rows, strAniQuery, dtmFrom, dtmTo, strGroup, strFixed, strIDType, strExtraCondition, lngLSIDNo,
                   blnWithMovements);
    } catch (const vb::Error& e) {
        // No report error ends the program: the box, then no lines.
        ShowReportError(e);
        // An error can come midway through reading, so rows already collected are dropped; the
        // list is either complete or empty.
        rows.clear();
    }
    // Placed after the catch, so the temporary query is removed after a failure as well. Its name
    // ends in g_strPCID, so the program's state must exist as well as the helper.
    if (xavora::g && xavora::DAO_ADO)
        xavora::DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_DUZ_VA_EVENTS_MED") + xavora::g->g_strPCID);
    // The names and types are passed even when there are no rows, so the caller gets a recordset
    // rather than a null pointer after a shown error.
    rsOut = jet::ado::MakeReportRecordset(kEventNames, kEventTypes, std::move(rows));
}

} // namespace Animal_Reports
