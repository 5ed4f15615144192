#include "app/animals/HerdList.h"

#include "app/Globals.h"
#include "libs/animals/selection/MgtCodeSortSql.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"


namespace Xav_Functions_Vorlen {

namespace {

jet::RecordsetPtr& herdList()
{
    static jet::RecordsetPtr rs;
    return rs;
}

// The data set the list was built from: a list of another data set is never handed out.
std::weak_ptr<jet::Database>& builtFrom()
{
    static std::weak_ptr<jet::Database> db;
    return db;
}

bool queryExists(jet::Database& db, const QString& name)
{
    try {
        return db.QueryDefs(name) != nullptr;
    } catch (const vb::Error&) {
        return false;
    }
}

// The saved query MgtCodeSort as the conversions write it, with the
// milk-recording line numbers joined or without them.
bool isStandardCodeSort(const QString& sql)
{
    return sql == aniselect::StandardMgtCodeSortSql(true) || sql == aniselect::StandardMgtCodeSortSql(false);
}

// The look-ups of the base query whose columns the list never reads (breed,
// colour, location group, the buyer), each with those columns, taken out.
// Each is a leaf joined LEFT to the animal's row (or its last move), read by
// no other join, by no condition and by no other column, and the base query
// groups the rows by animal: without it every animal still has its one row
// with the same values in the columns left.  A look-up whose join or columns
// are not found as the selection writes them (a column taken as First of
// its value, for one) stays.
QString withoutUnreadLookups(QString base)
{
    struct Lookup {
        const char* alias;
        const char* join;
        const char* columns;
    };
    static const Lookup lookups[] = {
        {"Breed.", " LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)",
         ", iif(isnull(Breed.BrdEngEqu),'???',Breed.BrdEngEqu) AS BrdOfficial, iif(isnull(Breed.BrdDesc), "
         "'?????',Breed.BrdDesc) AS BrdDesc, iif(isnull(Breed.BrdNMREqu),'??',Breed.BrdNMREqu) AS BrdNMREqu"},
        {"Colour.", " LEFT JOIN Colour ON (Livestock.LSColour = Colour.ClrCode AND Left(Livestock.LSIDType,1) = Colour.ClrLiveType)",
         ", iif(isnull(Colour.ClrCode),'',Colour.ClrCode) AS ClrCode, iif(isnull(Colour.ClrCode),'',Colour.ClrDesc) AS ClrDesc"},
        {"StockLocGroup.", " LEFT JOIN StockLocGroup ON Livestock.LSGroup = StockLocGroup.SLGNo",
         ", (StockLocGroup.SLGDesc) AS SLGDesc"},
        {"CustomersOff.", " LEFT JOIN Customers AS CustomersOff ON MoveOff.MoveDestination = CustomersOff.NAID",
         ", (IIf (not isnull(CustomersOff.NABusName), CustomersOff.NABusName, ' ')) AS DestName"},
    };
    for (const Lookup& l : lookups) {
        const QString join = QString::fromLatin1(l.join), columns = QString::fromLatin1(l.columns);
        if (base.count(join) != 1 || base.count(columns) != 1) continue;
        QString without = base;
        without.replace(join, QString()).replace(columns, QString());
        if (!without.contains(QString::fromLatin1(l.alias), Qt::CaseInsensitive)) base = without;
    }
    return base;
}

// The selection's base query (the sub-query it saved) as the list reads it:
// the management-code sort key of a code of one to fifteen digits alone is
// the code padded to six places and "@@", as the saved query MgtCodeSort
// works it out through its rules, taken straight from the animal's own row;
// only for the other codes is the saved query read, for that animal alone,
// instead of being joined (which reads every animal again).  Empty when the
// selection is more than its base query, the saved query is not the
// standard one or its join or key column is not found: the list then reads
// the saved selection.
QString listSource(jet::Database& db, const QString& selection)
{
    if (selection.trimmed() != QStringLiteral("SELECT * FROM ") + HerdListSubQueryName()) return QString();
    if (!queryExists(db, HerdListSubQueryName()) || !queryExists(db, QStringLiteral("MgtCodeSort"))) return QString();
    QString base = db.QueryDefs(HerdListSubQueryName())->SQL();
    const QString join = QStringLiteral(" LEFT JOIN (SELECT MgtCodeSort.LSIDNo, MgtCodeSort.MgtCodeSort FROM MgtCodeSort) "
                                        "AS MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo");
    const QString column = QStringLiteral("iif(isnull(MgtCodeSort),'',MgtCodeSort) AS XLSMgtCodeSort");
    if (base.count(join) != 1 || base.count(column) != 1) return QString();
    if (!isStandardCodeSort(db.QueryDefs(QStringLiteral("MgtCodeSort"))->SQL())) return QString();
    // The saved query's rows of one animal all carry the same key (the
    // line numbers it joins do not change it); no row gives no key, as the
    // join did.
    base.replace(join, QString())
        .replace(column, QStringLiteral("Nz(IIf(Livestock.LSMgtCode NOT LIKE '*[!0-9]*' "
                                        "AND Len(Livestock.LSMgtCode) BETWEEN 1 AND 15, "
                                        "Right('000000' & Livestock.LSMgtCode, 6) & '@@', "
                                        "(SELECT TOP 1 MgtCodeSort.MgtCodeSort FROM MgtCodeSort "
                                        "WHERE MgtCodeSort.LSIDNo = Livestock.LSIDNo)), '') AS XLSMgtCodeSort"));
    // The joined query read nowhere else.
    if (base.count(QStringLiteral("MgtCodeSort")) != 5) return QString();
    return withoutUnreadLookups(base);
}

} // namespace

QString HerdListQueryName() { return QStringLiteral("TEMP_Xav_ANIMALS_Q") + xavora::g->g_strPCID; }
QString HerdListSubQueryName() { return QStringLiteral("TEMP_Xav_ANIMALS_SUBQ") + xavora::g->g_strPCID; }

jet::RecordsetPtr HerdListRS()
{
    if (herdList() && (!xavora::g_dbDataSet || builtFrom().lock() != xavora::g_dbDataSet)) ClearHerdListRS();
    return herdList();
}

void ClearHerdListRS()
{
    if (herdList()) {
        try {
            herdList()->Close();
        } catch (const vb::Error&) {
        }
    }
    herdList().reset();
    builtFrom().reset();
}

void BuildHerdListRS()
{
    ClearHerdListRS();
    jet::Database& db = *xavora::g_dbDataSet;

    // The cattle of the data set through the animal selection, with the
    // columns the list shows.
    clsAniSelectSQL sel;
    sel.SubQueryName = HerdListSubQueryName();
    sel.Selection->LSIDType = QStringLiteral("B");
    for (bool* flag : {&sel.Returns->EarTag, &sel.Returns->MgtCode, &sel.Returns->EID, &sel.Returns->PedDetail,
                       &sel.Returns->CurrentStatus, &sel.Returns->DestinationData, &sel.Returns->LactNo,
                       &sel.Returns->LSType})
        *flag = true;
    const QString selection = sel.sql();
    if (queryExists(db, HerdListQueryName())) db.QueryDefs().Delete(HerdListQueryName());
    db.CreateQueryDef(HerdListQueryName(), selection);

    const QString female = QStringLiteral("TQ.SexReal = 'F'");
    const QString sql =
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSEarTag AS LSEarTag, TQ.XLSEarTagSort AS LSEarTagSort, "
                       "TQ.XLSMgtCode AS LSMgtCode, TQ.XLSMgtCodeSort AS LSMgtCodeSort, TQ.AgeInDays, TQ.AgeInMonths, "
                       "TQ.Sex, TQ.XLSPedName AS LSPedName, TQ.XLSPedNo AS LSPedNo, Nz(TQ.XLSEID, '') AS LSEID, "
                       "UCase(TQ.CurrentStatus) AS CurrentStatus, (UCase(TQ.CurrentStatus) = 'ALIVE') AS LiveFlag, IIf(")
        + female + QStringLiteral(", CStr(TQ.LactNo), '') AS LactNo, IIf(") + female
        + QStringLiteral(", TQ.LactNo, 0) AS LactNoSort, IIf(TQ.DateOffFarmSort > 0, Format(CDate(TQ.DateOffFarmSort), "
                         "'dd/mm/yy'), '') AS DateOffFarm, TQ.DateOffFarmSort, TQ.XLSIDType AS LSIDType FROM [")
        + HerdListQueryName() + QStringLiteral("] AS TQ ORDER BY TQ.XLSMgtCodeSort, TQ.XLSMgtCode, TQ.XLSEarTag");
    // The saved queries stay as the selection wrote them.
    const QString source = listSource(db, selection);
    jet::RecordsetPtr rs = db.OpenRecordset(
        source.isEmpty() ? sql
                         : QString(sql).replace(QStringLiteral("FROM [") + HerdListQueryName() + QStringLiteral("] AS TQ"),
                                                QStringLiteral("FROM (") + source + QStringLiteral(") AS TQ")),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    herdList() = rs;
    builtFrom() = xavora::g_dbDataSet;
}

} // namespace Xav_Functions_Vorlen
