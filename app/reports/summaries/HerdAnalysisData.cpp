#include "app/reports/summaries/HerdAnalysisData.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

AdoPtr newRecordset(const std::vector<std::pair<const char*, jet::ado::DataTypeEnum>>& columns)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const auto& [name, type] : columns)
        rs->Fields().Append(QString::fromLatin1(name), type, type == jet::ado::adVarChar ? 255 : 0,
                            jet::ado::adFldIsNullable);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

std::int32_t dayOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<std::int32_t>(std::floor(vb::CDate(v).serial));
}

bool hasField(jet::Recordset& rs, const QString& name)
{
    for (long i = 0; i < rs.Fields().Count(); ++i)
        if (rs.Fields(i).Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString text(jet::Recordset& rs, const char* name, bool has)
{
    return has ? vb::NzStr(rs(QString::fromLatin1(name))) : QString();
}

// The selected animals of a saved query, with their detail line.
struct Animal {
    std::int32_t id = 0;
    QString name, nameSort, code, codeSort, sex, breed, status;
    std::int32_t dob = 0, offFarm = 0;
};

std::vector<Animal> SelectedAnimals(const QString& strQuery)
{
    std::vector<Animal> out;
    jet::Database& db = *xavora::g->DBDll;
    // The query is one of the program's own temporary queries.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + strQuery + QLatin1Char(']'),
                                            jet::dbOpenSnapshot);
    const bool hName = hasField(*rs, QStringLiteral("XLSName")), hNameSort = hasField(*rs, QStringLiteral("XLSNameSort")),
               hCode = hasField(*rs, QStringLiteral("XLSMgtCode")),
               hCodeSort = hasField(*rs, QStringLiteral("XLSMgtCodeSort")), hSex = hasField(*rs, QStringLiteral("Sex")),
               hBreed = hasField(*rs, QStringLiteral("BrdOfficial")), hDob = hasField(*rs, QStringLiteral("XLSDOB")),
               hOff = hasField(*rs, QStringLiteral("DateOffFarmSort")),
               hStatus = hasField(*rs, QStringLiteral("CurrentStatus")), hTag = hasField(*rs, QStringLiteral("XLSEarTag"));
    QSet<std::int32_t> seen;
    for (; !rs->EOF_(); rs->MoveNext()) {
        Animal a;
        a.id = static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("XLSIDNo"))));
        if (seen.contains(a.id)) continue;
        seen.insert(a.id);
        a.name = text(*rs, "XLSName", hName);
        if (a.name.isEmpty()) a.name = text(*rs, "XLSEarTag", hTag);
        a.nameSort = hNameSort ? text(*rs, "XLSNameSort", true) : a.name;
        a.code = text(*rs, "XLSMgtCode", hCode).trimmed();
        a.codeSort = hCodeSort ? text(*rs, "XLSMgtCodeSort", true) : a.code;
        a.sex = text(*rs, "Sex", hSex);
        a.breed = text(*rs, "BrdOfficial", hBreed);
        a.status = text(*rs, "CurrentStatus", hStatus);
        if (hDob) a.dob = dayOf((*rs)(QStringLiteral("XLSDOB")));
        if (hOff) a.offFarm = static_cast<std::int32_t>(vb::NzDbl((*rs)(QStringLiteral("DateOffFarmSort"))));
        out.push_back(a);
    }
    return out;
}

vb::Variant DetailLine(const Animal& a, long lactNo, bool withScoreItems)
{
    vb::VariantArray line{vb::Variant(),       vb::Variant(a.name), vb::Variant(a.nameSort), vb::Variant(a.code),
                          vb::Variant(a.codeSort), vb::Variant(a.sex), vb::Variant(a.breed)};
    if (withScoreItems) {
        line.push_back(vb::Variant(static_cast<std::int32_t>(lactNo)));
        line.push_back(vb::Variant(a.status));
    }
    return vb::Variant(line);
}

// Each animal's calvings and dry-offs (day numbers, in date order).
struct Lactations {
    std::vector<std::int32_t> calvings, dryOffs;
    // The number of the lactation running on a day (calvings up to it) and its calving day (0 none).
    int numberOn(std::int32_t day, std::int32_t* calvedOn = nullptr, std::int32_t* previous = nullptr) const
    {
        int n = 0;
        std::int32_t last = 0, before = 0;
        for (std::int32_t c : calvings) {
            if (c > day) break;
            ++n;
            before = last;
            last = c;
        }
        if (calvedOn) *calvedOn = last;
        if (previous) *previous = before;
        return n;
    }
    // True when the cow was dry on the day (a dry-off after the calving).
    bool dryOn(std::int32_t day, std::int32_t calvedOn) const
    {
        for (std::int32_t d : dryOffs)
            if (d > calvedOn && d <= day) return true;
        return false;
    }
    // The end of the lactation that began on the calving day: its dry-off,
    // the day before the next calving, or 0 when still running.
    std::int32_t endOf(std::int32_t calvedOn) const
    {
        std::int32_t next = 0;
        for (std::int32_t c : calvings)
            if (c > calvedOn) { next = c; break; }
        for (std::int32_t d : dryOffs)
            if (d > calvedOn && (next == 0 || d < next)) return d;
        return next ? next - 1 : 0;
    }
};

std::map<std::int32_t, Lactations> ReadLactations(const QString& strLSType)
{
    std::map<std::int32_t, Lactations> out;
    jet::Database& db = *xavora::g->DBDll;
    QString sql = QStringLiteral("SELECT UseLSID, UseDate, DSFixed FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                                 "Deadstock.DSIDNo WHERE Deadstock.DSFixed IN ('B', 'D')");
    if (!strLSType.trimmed().isEmpty())
        sql += QStringLiteral(" AND UseLSIDType LIKE ") +
               ulvshared::SqlQuote(stocksql::LikeLiteral(strLSType.trimmed().left(1)) + QLatin1Char('*'));
    sql += QStringLiteral(" ORDER BY UseLSID, UseDate");
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        Lactations& l = out[static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("UseLSID"))))];
        const std::int32_t day = dayOf((*rs)(QStringLiteral("UseDate")));
        if (vb::NzStr((*rs)(QStringLiteral("DSFixed"))) == QLatin1String("B")) l.calvings.push_back(day);
        else l.dryOffs.push_back(day);
    }
    return out;
}

QString shortDate(std::int32_t day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

} // namespace

std::shared_ptr<jet::ado::Recordset> HerdRecordingDates()
{
    auto rs = newRecordset({{"MADate", jet::ado::adDate}});
    jet::RecordsetPtr dates = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT DISTINCT MADate FROM MilkAn ORDER BY MADate DESC"), jet::dbOpenSnapshot);
    for (; !dates->EOF_(); dates->MoveNext()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::Date(dayOf((*dates)(QStringLiteral("MADate"))))));
        rs->Update();
    }
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

} // namespace Xav_Functions_Vorlen
