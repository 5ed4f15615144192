// The fertility report data: the fertility table of a report code, built
// from the fertility engine's lists and its per-animal fertility data.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <map>

namespace {

// The fertility list of a report code (null: the code has none).
vb::DictionaryPtr listOf(Declarations& g, const QString& code)
{
    // The caller takes null as no filter, so a code outside this chain reports each selected
    // animal that has a fertility row, not an empty table.
    if (code == QLatin1String("FTNB")) return g.g_dicNotSeenBulling;
    if (code == QLatin1String("FTNS")) return g.g_dicNotServed;
    if (code == QLatin1String("FTRL")) return g.g_dicReturnList;
    if (code == QLatin1String("FTPD")) return g.g_dicDueForPD;
    if (code == QLatin1String("FDDD")) return g.g_dicDueToDryByDue;
    if (code == QLatin1String("FDDC")) return g.g_dicDueToDryByCalved;
    if (code == QLatin1String("FTDC")) return g.g_dicDueToCalve;
    if (code == QLatin1String("FAPD")) return g.g_dicAssumedPDPlus;
    if (code == QLatin1String("FNIC")) return g.g_dicNotInCalf;
    if (code == QLatin1String("FVAR")) return g.g_dicVetActionRequired;
    return nullptr;
}

// One animal's fertility data, copied out of the shared recordset. The keys are the source field
// names of kCopied, not the output names of kColumns.
struct FertilityRow {
    std::map<QString, vb::Variant> values;
};

// Pairs with kColumns by position: "Eartag" fills EarTag and "Code" fills MgtCode. Both arrays
// must keep the same length and order, since one index walks them together.
const char* const kCopied[] = {"Eartag", "Code", "LactNo", "LCDate", "LSDate", "NoServes",
                               "PDDate", "PDResult", "DryDate", "DueDate"};
const char* const kColumns[] = {"EarTag", "MgtCode", "LactNo", "LCDate", "LSDate", "NoServes",
                                "PDDate", "PDResult", "DryDate", "DueDate"};

// Gives 0 for an empty or null value, which the callers read as "not set".
double dateSerial(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return 0;
    return vb::CDate(v).serial;
}

} // namespace

jet::RecordsetPtr CAniReports::GetFertilityReportData(const QString& strRptIn, const vb::Variant& dtm1In,
                                                      const vb::Variant& dtm2In,
                                                      std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                                      QString& strTotalLineOut, QString& strTotalLine2Out,
                                                      const QString& /*strLSTypeIn*/, const vb::Variant& /*dtmReportDate*/,
                                                      QString* strFertilityTableNameOut, long /*lngDaysInMilk*/,
                                                      long /*lngDryDaysIn*/)
{
    auto gp = ulvanimals::g;
    if (!gp || !gp->DBDll) vb::Raise(91, QStringLiteral("CAniReports: GetFertilityReportData"));
    if (!clsAniSelectIn) vb::Raise(91, QStringLiteral("CAniReports: GetFertilityReportData"));
    Declarations& g = *gp;
    jet::Database& db = *g.DBDll;

    // The engine's lists and per-animal data as the program keeps them up
    // to date (after each change of an animal's fertility history).
    std::map<std::int32_t, FertilityRow> rows;
    // A recordset that is missing, closed or empty leaves the map empty, and the report then has
    // no rows. The recordset is shared, so its cursor may stand anywhere and is put back to the
    // start before reading.
    if (auto& rs = g.g_rsFertilityData; rs && rs->State() != 0 && !(rs->EOF_() && rs->BOF_())) {
        rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) {
            FertilityRow row;
            for (const char* f : kCopied) row.values[QLatin1String(f)] = rs->Fields(QLatin1String(f)).Value();
            // Keyed by animal number for the lookup below; if a number came twice, the later row
            // would replace the earlier.
            rows[vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value())] = std::move(row);
        }
    }

    // The suffix gives each g_strPCID its own table, so stations with different values do not
    // overwrite each other's report.
    const QString table = QStringLiteral("TEMP_FERTILITY") + g.g_strPCID;
    try {
        // The table of an earlier run must go first, because CREATE TABLE fails on an existing
        // name.
        db.Execute(QStringLiteral("DROP TABLE [") + table + QLatin1Char(']'));
    } catch (const vb::Error&) {
        // there was none
    }
    db.Execute(QStringLiteral("CREATE TABLE [") + table +
               QStringLiteral("] (LSID LONG, EarTag TEXT(20), MgtCode TEXT(10), LactNo LONG, LCDate DATETIME, "
                              "LSDate DATETIME, NoServes LONG, PDDate DATETIME, PDResult TEXT(1), "
                              "DryDate DATETIME, DueDate DATETIME)"));

    const vb::DictionaryPtr list = listOf(g, strRptIn);
    const double from = dateSerial(dtm1In), to = dateSerial(dtm2In);
    // The date window applies to FTDC alone and needs both dates; with just one of them given,
    // nothing is cut off.
    const bool window = strRptIn == QLatin1String("FTDC") && from > 0 && to > 0;

    const QString sql = clsAniSelectIn->sql();
    auto selected = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    auto out = db.OpenRecordset(table, jet::dbOpenDynaset);
    long count = 0;
    for (; !selected->EOF_(); selected->MoveNext()) {
        // The selection's SQL must return the animal number as XLSIDNo.
        const std::int32_t id = vb::CLng(selected->Fields(QStringLiteral("XLSIDNo")).Value());
        // An animal must pass the selection, the code's list and the fertility data; one that is
        // listed but has no fertility row is left out.
        if (list && !list->Exists(id)) continue;
        const auto found = rows.find(id);
        if (found == rows.end()) continue;
        const auto& v = found->second.values;
        if (window) {
            // Both ends are included. An unset due date reads as 0, which is below any window
            // start, so that animal drops out.
            const double due = dateSerial(v.at(QStringLiteral("DueDate")));
            if (due < from || due > to) continue;
        }
        out->AddNew();
        out->Fields(QStringLiteral("LSID")) = vb::Variant(id);
        for (std::size_t i = 0; i < std::size(kCopied); ++i) {
            const vb::Variant& value = v.at(QLatin1String(kCopied[i]));
            const QString column = QLatin1String(kColumns[i]);
            // The column name decides the treatment: a new date column must end in "Date" to get
            // the zero check. Skipped values leave the field unassigned in the new row.
            if (column.endsWith(QLatin1String("Date"))) {
                // The engine's zero date means not set.
                if (dateSerial(value) > 0) out->Fields(column) = vb::Variant(vb::CDate(value));
            } else if (!value.IsNull() && !value.IsEmpty()) {
                out->Fields(column) = value;
            }
        }
        // The added row is stored only by Update; moving on without it would lose the row.
        out->Update();
        ++count;
    }
    out->Close();
    selected->Close();

    // Under the ear tags (the first column holds the animal number).
    strTotalLineOut = QStringLiteral("\tTotal Animals: ") + QString::number(count);
    strTotalLine2Out.clear();
    if (strFertilityTableNameOut) *strFertilityTableNameOut = table;
    // The table stays in the database after the return, so the caller can also read it by the name
    // handed out.
    return db.OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] ORDER BY MgtCode, LSID"),
                            jet::dbOpenSnapshot);
}
