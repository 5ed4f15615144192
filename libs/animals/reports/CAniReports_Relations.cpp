// Animal relations: an animal and its descendants, generation by generation.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <map>

// Finds an animal's descendants breadth first, one query per generation, then reads the details of
// everything found through a single combined query. Each step looks up the animals whose sire or
// LSGenDamID is in the generation before and keeps their ids under the generation number. The
// result is a snapshot, and an animal reachable by paths of different length appears once for each
// generation it falls in.
jet::RecordsetPtr CAniReports::AnimalRelationsRecordset(std::int32_t lngLSIDNoIn, std::int32_t lngNoGenerationsIn,
                                                        bool blnExludeReferenceAnimals, const QString& strLSIDTypeIn)
{
    const auto& g = ulvanimals::g;
    if (!g || !g->DBDll)
        vb::Raise(91, QStringLiteral("AnimalRelationsRecordset"), QStringLiteral("No data set is open"));
    jet::Database& db = *g->DBDll;
    auto snapshot = [&db](const QString& sql) { return db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot); };
    // The stock-type prefix as the body of a LIKE pattern.
    const QString prefixLike = ulvshared::SqlQuote(ulvshared::SqlEscape(strLSIDTypeIn) + QStringLiteral("*"));

    QString sql;
    if (lngLSIDNoIn == 0) {
        sql = QStringLiteral("SELECT * From Livestock WHERE LSIDNo = 0");
    } else {
        // Generation number -> the animals found for it, in the order read.
        std::map<std::int32_t, QStringList> generations;
        // Generation 0 is the animal itself, so a limit of zero or less returns just that animal.
        generations[0] = QStringList{QString::number(lngLSIDNoIn)};
        for (std::int32_t gen = 1; gen <= lngNoGenerationsIn; ++gen) {
            const auto previous = generations.find(gen - 1);
            // A generation that found nothing has no entry, which ends the search and avoids an
            // empty IN list.
            if (previous == generations.end()) break;
            const QString list = previous->second.join(QLatin1Char(','));
            jet::RecordsetPtr rs = snapshot(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE (LSIDType like ") + prefixLike
                                            + QStringLiteral(") AND ( (LSSireID IN (") + list
                                            + QStringLiteral(")) OR (LSGenDamID IN (") + list + QStringLiteral(")) ) "));
            QStringList found;
            for (; !rs->EOF_(); rs->MoveNext()) found << QString::number(vb::NzLng(rs->Fields(0L).Value()));
            rs->Close();
            if (!found.isEmpty()) generations[gen] = found;
        }
        QStringList selects;
        for (const auto& [gen, ids] : generations) {
            QString s = QStringLiteral("SELECT ") + QString::number(gen)
                        + QStringLiteral(" AS Generation, LSIDNo, LSIDType, LSEarTag, '' AS LSEarTagSort, LSMgtCode, "
                                         "'' AS LSMgtCodeSort, format(Livestock.LSDoB, 'dd/mm/yy') AS LSDoB, "
                                         "clng(Livestock.LSDoB) As LSDoBSort, LSPedNo, LSName ");
            // The column list depends on the type and not on the generation, so the parts of the
            // union always match.
            if (strLSIDTypeIn != QLatin1String("B")) s += QStringLiteral(", LSHealthInd ");
            s += QStringLiteral("FROM Livestock WHERE (LSIDNo IN ( ") + ids.join(QLatin1Char(','))
                 + QStringLiteral(")) AND (LSIDType like ") + prefixLike + QStringLiteral(") ");
            // The filter applies to the rows shown, not to the search: descendants of a hidden
            // animal still appear. The starting animal is exempt.
            if (gen != 0 && blnExludeReferenceAnimals) s += QStringLiteral(" AND  (LSDeleteInd = '') ");
            selects << s;
        }
        sql = selects.join(QStringLiteral(" ) UNION ALL ( "));
        // The joining text closes and reopens brackets between the parts, so the outer pair is
        // added here, giving ( a ) UNION ALL ( b ). A single part needs neither brackets nor
        // sorting by generation.
        if (selects.size() > 1) sql = QStringLiteral("( ") + sql + QStringLiteral(") ORDER BY Generation, LSDobSort ");
    }
    jet::RecordsetPtr rs = snapshot(sql);
    // Going to the last row makes the snapshot load fully, so its record count is complete for the
    // caller. On an empty set MoveLast would fail, hence the test.
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}
