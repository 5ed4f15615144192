// The helper queries of the animal selection: per animal, the latest and
// first calving and the latest events of each kind in the current lactation,
// saved under their stems followed by the computer's identifier and joined
// by the individual base query.
#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/selection/SelectionServices.h"
#include "libs/shared/db/SqlLiterals.h"

#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace {

// The stock-type condition of the calvings query, on the alias L.
QString stockTypeCondition(const QString& types)
{
    // The comma is tested first, so in a list each piece is a whole type, even a single letter:
    // "BC,S" gives IN ('BC','S') and does not take in other types beginning with S. Pieces are not
    // trimmed, so a blank after a comma becomes part of the code.
    if (types.contains(QLatin1Char(','))) {
        QStringList codes;
        for (const QString& code : types.split(QLatin1Char(',')))
            codes << QStringLiteral("'") + ulvshared::SqlEscape(code) + QStringLiteral("'");
        return QStringLiteral("(L.LSIDType IN (") + codes.join(QLatin1Char(',')) + QStringLiteral("))");
    }
    // A single letter stands for every type beginning with it: "B" gives LIKE 'B*'. The star is
    // the DAO wildcard; ForSave converts the text when the ADO form is wanted.
    if (types.size() == 1) return QStringLiteral("(L.LSIDType LIKE '") + ulvshared::SqlEscape(types) + QStringLiteral("*')");
    // An empty text would land here and match only empty types, so callers leave the condition out
    // when no type is given.
    return QStringLiteral("(L.LSIDType = '") + ulvshared::SqlEscape(types) + QStringLiteral("')");
}

// The numbers of the calving items, as "AND U.UseDSID IN (...) " (see
// ItemNumbersIn).
QString calvingItems()
{
    // ItemNumbersIn leaves the column name open as {column}. Trimming and adding one blank lets
    // the next clause follow without running into the list.
    return aniselect::ItemNumbersIn(QStringLiteral("DS.DSFixed = 'B'"))
               .replace(QStringLiteral("{column}"), QStringLiteral("U.UseDSID"))
               .trimmed() +
           QLatin1Char(' ');
}

} // namespace

// The calvings are inner joins (the conditions ask for a calving): the
// engine reads only the calvings through the item index, groups them by
// animal and then looks each animal up once for its stock type.
QString aniselect::LastCalvedSQL(const QString& types, const QString& candidates)
{
    // Lacts counts calving rows, not distinct dates: rows of 2019, 2020 and 2021 give FirstCalved
    // 2019, LastCalved 2021 and Lacts 3. An animal without a calving has no row at all, which the
    // queries built on this one see as a Null LastCalved through their outer joins.
    QString t = QStringLiteral("    SELECT ") + QStringLiteral("   C.XLSID AS XLSID, ") +
                QStringLiteral("   C.LastCalved AS LastCalved, ") + QStringLiteral("   C.FirstCalved AS FirstCalved, ") +
                QStringLiteral("   C.Lacts AS Lacts ") + QStringLiteral("FROM ") + QStringLiteral("   (SELECT ") +
                QStringLiteral("   First(U.UseLSID) AS XLSID, ") + QStringLiteral("   Max(U.UseDate) AS LastCalved, ") +
                QStringLiteral("   Min(U.UseDate) AS FirstCalved, ") + QStringLiteral("   Count(U.UseID) AS Lacts ") +
                QStringLiteral("FROM ") + QStringLiteral("   Usage U ") + QStringLiteral("   INNER JOIN ") +
                QStringLiteral("      Deadstock D ON U.UseDSID = D.DSIDNo ") + QStringLiteral("WHERE ") +
                QStringLiteral("   U.UseType = 'U' ") + QStringLiteral("AND ") + QStringLiteral("   D.DSFixed = 'B' ") +
                calvingItems();
    // The table name is written in as it stands. Without one, the calvings of all animals are
    // grouped.
    if (!candidates.isEmpty())
        t += QStringLiteral("AND U.UseLSID + 0 IN (SELECT CandLSID FROM ") + candidates + QStringLiteral(") ");
    // The grouping is on the expression, not the bare column, so the inner SELECT has to fetch the
    // number with First; within a group it is the same number throughout.
    t += QStringLiteral("GROUP BY ") + QStringLiteral("   U.UseLSID + 0) AS C ") + QStringLiteral("   INNER JOIN ") +
         QStringLiteral("      Livestock L ON C.XLSID = L.LSIDNo ");
    // The type is tested after grouping, on the single Livestock row of each animal.
    if (!types.isEmpty()) t += QStringLiteral("WHERE ") + stockTypeCondition(types) + QLatin1Char(' ');
    return t;
}

namespace {

QString prevCalvedSQL(const QString& lastCalved)
{
    // Takes the latest calving strictly before the last one: calvings in 2019, 2020 and 2021 give
    // the 2020 date. Two calving rows with the same last date do not count as previous to each
    // other, and an animal with one calving gets no row. The date test also removes the unmatched
    // rows of the outer joins.
    return QStringLiteral("    SELECT ") + QStringLiteral("   First(L.LSIDNo) AS XLSID, ") +
           QStringLiteral("   Max(U.UseDate) AS PrevCalved ") + QStringLiteral("FROM ") + QStringLiteral("   ((") +
           QStringLiteral("   ") + lastCalved + QStringLiteral(" TQ ") + QStringLiteral("   LEFT JOIN ") +
           QStringLiteral("   Livestock L ON TQ.XLSID = L.LSIDNo) ") + QStringLiteral("   LEFT JOIN ") +
           QStringLiteral("      Usage U ON L.LSIDNo = U.UseLSID) ") + QStringLiteral("      LEFT JOIN ") +
           QStringLiteral("         Deadstock D ON U.UseDSID = D.DSIDNo ") + QStringLiteral("WHERE ") +
           QStringLiteral("   U.UseDate < TQ.LastCalved ") + QStringLiteral("AND ") + QStringLiteral("   U.UseType = 'U' ") +
           QStringLiteral("AND ") + QStringLiteral("   D.DSFixed = 'B' ") + QStringLiteral("GROUP BY ") +
           QStringLiteral("   L.LSIDNo");
}

// The latest event of the lactation among the items the condition keeps
// (the fertility event, heat and diagnosis queries).
QString lastEventSQL(const QString& lastCalved, const QString& dateColumn, const QString& condition)
{
    // dateColumn must be an aggregate, as only the animal is grouped. The condition may name
    // Usage, LDDS and TQ. Stock type is not filtered here: an animal outside the calvings query,
    // whether uncalved or of another type, stays in with a Null TQ.LastCalved, so each condition
    // must say what to do with Null.
    return QStringLiteral("    SELECT ") + QStringLiteral("      First(Usage.UseLSID) AS XLSID, ") + dateColumn +
           QStringLiteral("   FROM ") + QStringLiteral("      (") + QStringLiteral("      Usage ") +
           QStringLiteral("      LEFT JOIN Deadstock AS LDDS on Usage.UseDSID = LDDS.DSIDNo) ") +
           QStringLiteral("         LEFT JOIN ") + lastCalved + QStringLiteral(" TQ ON Usage.UseLSID = TQ.XLSID ") +
           QStringLiteral("   WHERE ") + condition + QStringLiteral("   GROUP BY ") + QStringLiteral("      Usage.UseLSID ");
}

QString lastServeSQL(const QString& lastCalved)
{
    // The item type is read from the usage row itself, so no Deadstock join is needed. A serve on
    // the calving day counts. With a calving on 10 February, serves on 1 January and 5 April give
    // 5 April; with no calving known, all serves count.
    return QStringLiteral("    SELECT ") + QStringLiteral("      First(Usage.UseLSID) AS XLSID, ") +
           QStringLiteral("      Max(Usage.UseDate) AS LZIDate ") + QStringLiteral("   FROM ") + QStringLiteral("      Usage ") +
           QStringLiteral("      LEFT JOIN ") + lastCalved + QStringLiteral(" TQ ON Usage.UseLSID = TQ.XLSID ") +
           QStringLiteral("   WHERE ") +
           QStringLiteral("      (Usage.UseType = 'U' AND Usage.UseDSIDType = 'ZI') AND (Isnull(TQ.LastCalved) OR "
                          "Usage.UseDate >= TQ.LastCalved) ") +
           QStringLiteral("   GROUP BY ") + QStringLiteral("      Usage.UseLSID ");
}

} // namespace

// Only recordings from the latest calving on count, so the calvings are an
// inner join: the engine reads each cow's recordings from that date on.
QString aniselect::LastSCCRecSQL(const QString& lastCalved)
{
    // Recordings with a cell count of zero or Null are passed over, so the date can be older than
    // the latest recording. A cow without a calving gets no row.
    return QStringLiteral("    SELECT ") + QStringLiteral("      First(MilkAn.MALSID) AS XLSID, ") +
           QStringLiteral("      Max(MilkAn.MADate) AS LSCCDate ") + QStringLiteral("   FROM ") +
           QStringLiteral("      MilkAn ") + QStringLiteral("      INNER JOIN ") + lastCalved +
           QStringLiteral(" TQ ON MilkAn.MALSID = TQ.XLSID ") + QStringLiteral("   WHERE ") +
           QStringLiteral("      MilkAn.MACellCount > 0 AND MilkAn.MADate >= TQ.LastCalved ") +
           QStringLiteral("   GROUP BY ") + QStringLiteral("      MilkAn.MALSID ");
}

// Queries whose flags are off are neither saved nor deleted here, so one left from an earlier
// build keeps its old text.
void clsAniSelectSQL::CreateHelperQueries()
{
    const clsAniSelectReturns& r = *Returns;
    const QString lastCalved = TempName(QStringLiteral("TEMP_LAST_CALVED_Q"));
    // The delete comes first because a query cannot be created under a name already in use.
    auto save = [this](const QString& name, const QString& text) {
        aniselect::dao().DBDeleteTempQuery(name);
        aniselect::db().CreateQueryDef(name, ForSave(text));
    };

    // Saved whatever the flags say, and before the rest, because their texts read it by name. No
    // candidates are passed, so it covers every calved animal of the chosen types.
    save(lastCalved, aniselect::LastCalvedSQL(Selection->LSIDType));
    // PrevDry is the flag that asks for this query, not PrevCalved.
    if (r.PrevDry) save(TempName(QStringLiteral("TEMP_PREV_CALVED_Q")), prevCalvedSQL(lastCalved));
    // The pattern matches exactly one of the listed letters. Serves are picked by item type 'ZI'
    // instead, whatever their DSFixed holds.
    if (r.LastFertilityDate)
        save(TempName(QStringLiteral("TEMP_LAST_FERTDATE_Q")),
             lastEventSQL(lastCalved, QStringLiteral("      Max(Usage.UseDate) AS LFDate "),
                          QStringLiteral("      Usage.UseType = 'U' AND (LDDS.DSFixed LIKE '[ABDHPU]' or LDDS.DSIDType = "
                                         "'ZI') AND (Isnull(TQ.LastCalved) OR Usage.UseDate >= TQ.LastCalved) ")));
    if (r.LastServe) save(TempName(QStringLiteral("TEMP_LAST_SERVE_Q")), lastServeSQL(lastCalved));
    if (r.LastHeat)
        save(TempName(QStringLiteral("TEMP_LAST_HEAT_Q")),
             lastEventSQL(lastCalved, QStringLiteral("      Max(Usage.UseDate) AS LHTDate "),
                          QStringLiteral("      (Usage.UseType = 'U' AND LDDS.DSFixed = 'H') AND (Isnull(TQ.LastCalved) "
                                         "OR Usage.UseDate >= TQ.LastCalved) ")));
    // Either flag needs the same query. It carries only the date, so the result itself has to be
    // looked up from that date.
    if (r.LastPD || r.LastPDResult)
        save(TempName(QStringLiteral("TEMP_LAST_PDRESULT_Q")),
             lastEventSQL(lastCalved, QStringLiteral("      Max(Usage.UseDate) AS LPDDate "),
                          QStringLiteral("      (Usage.UseType = 'U' AND LDDS.DSFixed = 'P') AND (Isnull(TQ.LastCalved) "
                                         "OR Usage.UseDate >= TQ.LastCalved) ")));
    if (r.LastSCCRec) save(TempName(QStringLiteral("TEMP_LAST_SCCREC_Q")), aniselect::LastSCCRecSQL(lastCalved));
}
