#include "app/animals/HerdList.h"

#include "app/Globals.h"
#include "libs/animals/selection/MgtCodeSortSql.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>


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
         ", iif(isnull(Breed.BrdEngEqu),'?\?\?',Breed.BrdEngEqu) AS BrdOfficial, iif(isnull(Breed.BrdDesc), "
         "'?\?\?\?\?',Breed.BrdDesc) AS BrdDesc, iif(isnull(Breed.BrdNMREqu),'?\?',Breed.BrdNMREqu) AS BrdNMREqu"},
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

// Where a text occurs in a query outside quotes, brackets and parentheses
// (the query's own level), from a place on that level; -1 when it does not.
qsizetype topLevelIndexOf(const QString& sql, const QString& text, qsizetype from)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = from; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && QStringView(sql).mid(i, text.size()).compare(text, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// The calvings' first and last dates are read by no column of the list's:
// only their count is worked out.
QString withoutUnreadCalvingDates(QString base)
{
    const QString dates = QStringLiteral("(SELECT First(Usage.UseLSID) AS XLSID, Max(Usage.UseDate) AS LastCalved, "
                                         "Min(Usage.UseDate) AS FirstCalved, Count(Usage.UseID) as Lacts FROM Usage ");
    if (base.count(dates) != 1) return base;
    QString without = base;
    without.replace(dates, QStringLiteral("(SELECT First(Usage.UseLSID) AS XLSID, Count(Usage.UseID) as Lacts FROM Usage "));
    static const QRegularExpression read(QStringLiteral("(?<![A-Za-z0-9_])(LastCalved|FirstCalved)(?![A-Za-z0-9_])"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(without).hasMatch() ? base : without;
}

// The sex of each animal is joined on its kind's letter and its sex code
// instead of its kind matched against every letter's pattern, for each
// animal and each sex of its code.  Every row the base query keeps is of a
// kind that starts with B (its condition on the kind is one of the
// conditions joined by AND alone): the pattern of the letter B fits each,
// and that of any other capital letter none.  Only when each letter of the
// sex table is a capital letter and nothing else, else the patterns are
// matched as they stand.
QString withCattleSexJoin(jet::Database& db, QString base)
{
    const QString join = QStringLiteral(" LEFT JOIN Sex ON (Livestock.LSIDType LIKE Sex.SexAT & '*' AND Livestock.LSSex = Sex.Sex)");
    const QString cattle = QStringLiteral(" AND (Livestock.LSIDType LIKE 'B*')");
    if (base.count(join) != 1) return base;
    const qsizetype from = topLevelIndexOf(base, QStringLiteral(" FROM "), 0);
    const qsizetype whereAt = from < 0 ? -1 : topLevelIndexOf(base, QStringLiteral(" WHERE "), from);
    qsizetype groupAt = whereAt < 0 ? -1 : topLevelIndexOf(base, QStringLiteral(" GROUP BY "), whereAt);
    if (groupAt < 0 && whereAt >= 0) groupAt = topLevelIndexOf(base, QStringLiteral(" ORDER BY "), whereAt);
    static const QRegularExpression byAnimal(QStringLiteral("^ (?:GROUP|ORDER) BY +Livestock\\.LSIDNo\\s*$"));
    if (groupAt < 0 || !byAnimal.match(QStringView(base).mid(groupAt)).hasMatch()) return base;
    const QString conditions = base.mid(whereAt + 7, groupAt - whereAt - 7).trimmed();
    static const QRegularExpression other(QStringLiteral("\\b(OR|XOR|EQV|IMP)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!(QLatin1Char(' ') + conditions).endsWith(cattle) || other.match(conditions).hasMatch()) return base;
    jet::RecordsetPtr letters = db.OpenRecordset(QStringLiteral("SELECT SexAT FROM Sex"), jet::dbOpenSnapshot);
    bool capitals = true;
    for (; capitals && !letters->EOF_(); letters->MoveNext()) {
        const vb::Variant v = letters->Fields(0L).Value();
        const QString letter = v.IsNull() ? QString() : vb::CStr(v);
        capitals = letter.size() == 1 && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('Z');
    }
    letters->Close();
    if (!capitals) return base;
    return base.replace(join, QStringLiteral(" LEFT JOIN Sex ON (Sex.SexAT = 'B' AND Livestock.LSSex = Sex.Sex)"));
}

// The base query without its grouping by animal, and without its test of
// the kind's first letter, where neither changes a row.  The selection takes
// the Firsts off its columns only when no animal has more than one row of
// any look-up (its moves off the farm, its sexes); the calvings are one row
// per animal, and every animal number is one animal (a unique index on the
// number alone, which is never empty): each group is then one row, and the
// engine works its columns out without keeping groups.  The order of the
// list is its own.  A kind that starts with B never starts with F or M.
// Only when the base query joins nothing else and its conditions are joined
// by AND alone.
QString withoutGroupingOfOneRowEach(jet::Database& db, const QString& base)
{
    const QString calvings = QStringLiteral(
        " LEFT JOIN (SELECT First(Usage.UseLSID) AS XLSID, Count(Usage.UseID) as Lacts FROM Usage INNER JOIN Deadstock AS "
        "LCDS on Usage.UseDSID = LCDS.DSIDNo WHERE Usage.UseType = 'U' AND (LCDS.DSIDNo IN (");
    const QString calvingsEnd =
        QStringLiteral(")) AND Usage.UseDSID IN (") + QStringLiteral("%1") + QStringLiteral(") GROUP BY Usage.UseLSID + 0) AS Calvings ON Livestock.LSIDNo = Calvings.XLSID");
    const QStringList joins{
        QStringLiteral(" LEFT JOIN Sex ON (Sex.SexAT = 'B' AND Livestock.LSSex = Sex.Sex)"),
        QStringLiteral(" LEFT JOIN Sex ON (Livestock.LSIDType LIKE Sex.SexAT & '*' AND Livestock.LSSex = Sex.Sex)"),
        QStringLiteral(" LEFT JOIN Movements AS MoveOff ON Livestock.LSIDNo = MoveOff.MoveLSID AND (MoveOff.MoveLastType LIKE "
                       "'*S*') = (Livestock.LSIDNo = Livestock.LSIDNo)")};
    const qsizetype from = topLevelIndexOf(base, QStringLiteral(" FROM "), 0);
    const qsizetype whereAt = from < 0 ? -1 : topLevelIndexOf(base, QStringLiteral(" WHERE "), from);
    qsizetype groupAt = whereAt < 0 ? -1 : topLevelIndexOf(base, QStringLiteral(" GROUP BY "), whereAt);
    if (groupAt < 0 && whereAt >= 0) groupAt = topLevelIndexOf(base, QStringLiteral(" ORDER BY "), whereAt);
    static const QRegularExpression byAnimal(QStringLiteral("^ (?:GROUP|ORDER) BY +Livestock\\.LSIDNo\\s*$"));
    if (groupAt < 0 || !byAnimal.match(QStringView(base).mid(groupAt)).hasMatch()) return base;
    static const QRegularExpression aggregate(
        QStringLiteral("(?<![A-Za-z0-9_$.])(First|Last|Count|Sum|Avg|Min|Max|StDev|StDevP|Var|VarP)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (aggregate.match(QStringView(base).left(from)).hasMatch()) return base;
    // The joins, each found once, leave the animals' table alone.
    QString tables = base.mid(from + 6, whereAt - from - 6);
    const qsizetype calvingsAt = tables.indexOf(calvings);
    if (calvingsAt < 0 || tables.indexOf(calvings, calvingsAt + 1) >= 0) return base;
    const qsizetype itemsAt = calvingsAt + calvings.size();
    const qsizetype itemsEnd = tables.indexOf(QLatin1Char(')'), itemsAt);
    static const QRegularExpression numbers(QStringLiteral("^[0-9]+( *, *[0-9]+)*$"));
    if (itemsEnd < 0 || !numbers.match(QStringView(tables).mid(itemsAt, itemsEnd - itemsAt)).hasMatch()) return base;
    const QString end = calvingsEnd.arg(tables.mid(itemsAt, itemsEnd - itemsAt));
    if (QStringView(tables).mid(itemsEnd, end.size()) != end) return base;
    tables.remove(calvingsAt, itemsEnd + end.size() - calvingsAt);
    for (const QString& join : joins)
        if (tables.count(join) == 1) tables.remove(join);
    if (tables.remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed() != QLatin1String("Livestock")) return base;
    bool unique = false, required = false;
    for (const jet::IndexDef& index : db.IndexesOf(QStringLiteral("Livestock")))
        if (index.unique && index.fields.size() == 1 && index.fields.first().compare(QLatin1String("LSIDNo"), Qt::CaseInsensitive) == 0)
            unique = true;
    for (const auto& [field, ordinal] : db.FieldsOf(QStringLiteral("Livestock")))
        if (field.name.compare(QLatin1String("LSIDNo"), Qt::CaseInsensitive) == 0) required = field.required;
    if (!unique || !required) return base;
    QString conditions = base.mid(whereAt + 7, groupAt - whereAt - 7);
    static const QRegularExpression other(QStringLiteral("\\b(OR|XOR|EQV|IMP)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (other.match(conditions).hasMatch()) return base;
    const QString kind = QStringLiteral(" AND (Left(Livestock.LSIDType,1) LIKE '[!FM]') AND (Livestock.LSIDType LIKE 'B*')");
    if (conditions.count(kind) == 1 && conditions.trimmed().endsWith(kind.trimmed()))
        conditions.replace(kind, QStringLiteral(" AND (Livestock.LSIDType LIKE 'B*')"));
    return base.left(whereAt + 7) + conditions;
}

// The status is written in capitals by the base query itself, as the list
// shows it, instead of the list's two capitalisations of it for each animal
// (the grouping gone, the engine works the status out where the list reads
// it); the list then reads it as it stands.
QString withListedStatus(QString base, QString& list)
{
    const QString status = QStringLiteral(
        "(iif(Livestock.LSDeleteInd <> '' AND Livestock.LSDeleteInd <> 'N', iif(Livestock.LSDeleteInd = 'E', 'Deleted', "
        "iif(Livestock.LSDeleteInd = 'R', 'Reference', '?\?\?\?')), iif(isnull((MoveOff.MoveID)), 'Alive', "
        "iif(((MoveOff.MoveSubType) = 'Y'), 'Sold', iif(((MoveOff.MoveSubType) = 'Z'), 'Dead', "
        "iif(Livestock.LSDeleteInd = 'N', 'No EarTag', '')))))) AS CurrentStatus");
    const QString listed = QStringLiteral("UCase(TQ.CurrentStatus) AS CurrentStatus, (UCase(TQ.CurrentStatus) = 'ALIVE') AS LiveFlag");
    if (base.count(status) == 1 && list.count(listed) == 1 && list.count(QStringLiteral("CurrentStatus")) == 3) {
        QString capitals = status;
        for (const char* word : {"'Deleted'", "'Reference'", "'Alive'", "'Sold'", "'Dead'", "'No EarTag'"})
            capitals.replace(QLatin1String(word), QString::fromLatin1(word).toUpper());
        base.replace(status, capitals);
        list.replace(listed, QStringLiteral("TQ.CurrentStatus AS CurrentStatus, (TQ.CurrentStatus = 'ALIVE') AS LiveFlag"));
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
QString listSource(jet::Database& db, const QString& selection, QString& list)
{
    if (selection.trimmed() != QStringLiteral("SELECT * FROM ") + HerdListSubQueryName()) return QString();
    if (!queryExists(db, HerdListSubQueryName()) || !queryExists(db, QStringLiteral("MgtCodeSort"))) return QString();
    QString base = db.QueryDefs(HerdListSubQueryName())->SQL();
    const QString join = QStringLiteral(" LEFT JOIN (SELECT MgtCodeSort.LSIDNo, MgtCodeSort.MgtCodeSort FROM MgtCodeSort) "
                                        "AS MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo");
    const QString column = QStringLiteral("iif(isnull(MgtCodeSort),'',MgtCodeSort) AS XLSMgtCodeSort");
    if (!isStandardCodeSort(db.QueryDefs(QStringLiteral("MgtCodeSort"))->SQL())) return QString();
    // A code of digits alone no longer than fifteen by its field's size (the
    // engine holds every value to it) needs only to be not empty.
    bool shortCodes = false;
    for (const auto& [field, ordinal] : db.FieldsOf(QStringLiteral("Livestock")))
        if (field.name.compare(QLatin1String("LSMgtCode"), Qt::CaseInsensitive) == 0)
            shortCodes = field.type == jet::JetType::Text && field.size >= 1 && field.size <= 15;
    // The saved query's rows of one animal all carry the same key (the
    // line numbers it joins do not change it); no row gives no key, as the
    // join did.  The selection itself may have worked the key out so already.
    const QString ownRow = aniselect::OwnRowMgtCodeSortColumnSql(shortCodes);
    if (base.count(join) == 1 && base.count(column) == 1)
        base.replace(join, QString()).replace(column, ownRow);
    else if (base.count(ownRow) != 1 || base.contains(QStringLiteral(" JOIN MgtCodeSort "), Qt::CaseInsensitive)
             || base.contains(QStringLiteral(" AS MgtCodeSort ON "), Qt::CaseInsensitive))
        return QString();
    // The joined query read nowhere else.
    if (base.count(QStringLiteral("MgtCodeSort")) != 5) return QString();
    base = withoutGroupingOfOneRowEach(db, withCattleSexJoin(db, withoutUnreadCalvingDates(withoutUnreadLookups(base))));
    return withListedStatus(base, list);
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
    QString list = sql;
    const QString source = listSource(db, selection, list);
    jet::RecordsetPtr rs = db.OpenRecordset(
        source.isEmpty() ? sql
                         : list.replace(QStringLiteral("FROM [") + HerdListQueryName() + QStringLiteral("] AS TQ"),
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
