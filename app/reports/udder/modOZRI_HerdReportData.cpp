// What the herd udder-health reports share: the working table's name, the
// conditions made of their criteria, the tables in the screen's shape and the
// selected animals of the drill-downs.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <utility>

namespace modOZRI_Indices {

QString OZRIWorkingTableName()
{
    return clsOZRIReports::WorkingTableName();
}

QString ReportConditions(const QString& strLactNoRange, const QString& strDiMRange, const QString& strCurrentINF,
                         bool blnCodeOnly)
{
    QString sql;
    if (!blnCodeOnly) {
        // The range reader writes parsed numbers and fixed operators only.
        const QString lact = modOZRI_Functions::RangeCondition(strLactNoRange, QStringLiteral("TT.LactationNo"));
        const QString dim = modOZRI_Functions::RangeCondition(strDiMRange, QStringLiteral("TT.DiM"));
        if (!lact.isEmpty()) sql += QStringLiteral(" AND ") + lact + QLatin1Char(' ');
        if (!dim.isEmpty()) sql += QStringLiteral(" AND ") + dim + QLatin1Char(' ');
    }
    const QString code = modOZRI_Functions::CheckedInfectionCode(strCurrentINF);
    if (!code.isEmpty())
        sql += QStringLiteral(" AND TT.CurrentINF = ") + ulvshared::SqlQuote(code) + QLatin1Char(' ');
    return sql;
}

vb::Variant ReportTableVariant(const OZRIReportTable& table)
{
    vb::VariantArray rows(table.size());
    for (std::size_t r = 1; r < table.size(); ++r) rows[r] = vb::Variant(vb::VariantArray(table[r]));
    return vb::Variant(std::move(rows));
}

namespace {

// The selection the last herd run read, while no LoadSelectedAnimals has taken it.
struct RunSelection {
    std::weak_ptr<jet::Database> db;
    QString query;
    QString sql;   // the saved query's text at the run
    jet::RecordsetPtr rs;
};
RunSelection& KeptSelection()
{
    static RunSelection kept;
    return kept;
}

QString SavedQueryText(jet::Database& db, const QString& name)
{
    try {
        if (jet::QueryDefPtr q = db.QueryDefs(name)) return q->SQL();
    } catch (const vb::Error&) {
    }
    return QString();
}

// The kept selection when it is the one asked for, on the data set open now.
jet::RecordsetPtr TakeRunSelection(const QString& strAniSelectQuery)
{
    RunSelection kept = std::exchange(KeptSelection(), RunSelection{});
    const jet::DatabasePtr db = xavora::g->DBDll;
    if (!kept.rs || !db || kept.db.lock() != db || kept.query != strAniSelectQuery) return nullptr;
    const QString sql = SavedQueryText(*db, strAniSelectQuery);
    if (sql.isEmpty() || sql != kept.sql) return nullptr;
    return kept.rs;
}

} // namespace

void KeepRunSelection(const QString& strAniSelectQuery, const jet::RecordsetPtr& rsSelection)
{
    RunSelection& kept = KeptSelection();
    kept = RunSelection{};
    const jet::DatabasePtr db = xavora::g ? xavora::g->DBDll : nullptr;
    if (!rsSelection || !db) return;
    kept.sql = SavedQueryText(*db, strAniSelectQuery);
    if (kept.sql.isEmpty()) return;
    kept.db = db;
    kept.query = strAniSelectQuery;
    kept.rs = rsSelection;
}

void LoadSelectedAnimals(const QString& strAniSelectQuery, vb::DictionaryPtr& dicAnimals, jet::RecordsetPtr& rsAnimals)
{
    dicAnimals = std::make_shared<vb::Dictionary>();
    rsAnimals = TakeRunSelection(strAniSelectQuery);
    if (!rsAnimals) rsAnimals = xavora::g->DBDll->OpenRecordset(strAniSelectQuery, jet::dbOpenSnapshot);
    if (rsAnimals->EOF_()) return;
    static const char* const names[] = {"XLSName", "XLSNameSort", "XLSMgtCode", "XLSMgtCodeSort",
                                        "Sex",     "BrdOfficial", "LactNo"};
    // The fields are looked up once; they stay the recordset's while it is open.
    jet::Field* fields[7];
    for (int i = 0; i < 7; ++i) fields[i] = &rsAnimals->Fields(QString::fromLatin1(names[i]));
    jet::Field& id = rsAnimals->Fields(QStringLiteral("XLSIDNo"));
    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
        vb::VariantArray item(8);
        for (int i = 0; i < 7; ++i) item[std::size_t(i) + 1] = fields[i]->Value();
        dicAnimals->SetItem(vb::Variant(vb::CLng(id.Value())), vb::Variant(std::move(item)));
    }
    rsAnimals->MoveFirst();
}

void RunForList(const QString& strReportType, vb::Date dtmRecDate, const QString& strEnterprise,
                const QString& strAniSelectQuery, const QString& strLactNoRange, const QString& strDiMRange,
                const QString& strCurrentINF)
{
    // Criteria that cannot be used stop the report before its run.
    ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    std::int32_t lngLastYearsMonth = 0, lngLast3Month = 0;
    vb::DictionaryPtr dicMonthlyDetails, dicMDMap;
    bool blnNoRecordings = false;
    ProcessUdderHealthIndices(strReportType, dtmRecDate, strEnterprise, strAniSelectQuery, false, false, true,
                              QString(), QString(), 22, false, false, lngLastYearsMonth, lngLast3Month, false, true,
                              dicMonthlyDetails, dicMDMap, nullptr, blnNoRecordings);
}

} // namespace modOZRI_Indices
