// The farm export's field routines: the field status table, the field
// genealogy query and the gross-margin summary rows of the export file.
// Fields are Livestock rows of an "F" stock type; a field split from another
// points to it through LSDamID.
#include "app/links/farmexport/VirtualFarm.h"

#include "app/Globals.h"
#include "app/animals/rules/FieldRecords.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace VirtualFarm {

namespace {

// The global pointer is followed anew on each call and is not tested for null, so a data set must
// be open before either of the Build routines or the summary runs.
jet::Database& DataSet() { return *xavora::g->DBDll; }

QString Bracketed(const QString& name) { return u'[' + name + u']'; }

} // namespace

// Works out one status text per field of the source query and keeps it in a table made anew on
// each run. The fields are read into memory before the old table goes.
void BuildFieldStatusTable(const QString& strTable, const QString& strSourceQuery)
{
    jet::Database& db = DataSet();
    const jet::ResultSet fields =
        db.Query(QStringLiteral("SELECT LSIDNo AS XLSIDNo FROM ") + Bracketed(strSourceQuery));
    // With no fields the routine ends here, before the drop, so a table left by an earlier run
    // stays as it was, rows included.
    if (fields.rows.empty()) return;
    if (Shared_Functions::TempTableExists(strTable)) {
        db.Execute(QStringLiteral("DELETE * FROM ") + Bracketed(strTable), jet::dbFailOnError);
        db.Execute(QStringLiteral("DROP TABLE ") + Bracketed(strTable), jet::dbFailOnError);
        db.TableDefs().Refresh();
    }
    db.Execute(QStringLiteral("CREATE TABLE ") + Bracketed(strTable) + QStringLiteral(" (XLSIDNo LONG, FieldStatus TEXT(20))"),
               jet::dbFailOnError);
    for (const auto& row : fields.rows) {
        const std::int32_t id = vb::CLng(row[0]);
        QString text;
        Temp_Shared_Stuff::GetFieldGenealogy(id, text);
        // An empty genealogy text stands for a field with nothing special to tell, so it is stored
        // as Active and no row has a blank status.
        if (text.isEmpty()) text = QStringLiteral("Active");
        db.Execute(QStringLiteral("INSERT INTO ") + Bracketed(strTable) + QStringLiteral(" (XLSIDNo, FieldStatus) VALUES (") +
                       QString::number(id) + QStringLiteral(", ") +
                       xavora::pf->q(xavora::pf->ConvertStrforSQLExactWrite(text)) + u')',
                   jet::dbFailOnError);
    }
}

// Saves a query giving each source field a three-letter status code and its description. The
// number of ancestor joins is settled now, from the data as it stands, so the query must be built
// again once fields have been split more deeply.
void BuildFieldGenealogyQuery(const QString& strSourceQuery, const QString& strQueryName)
{
    jet::Database& db = DataSet();
    const QString source = Bracketed(strSourceQuery);
    // The ancestors of each field, generation 1 the field itself.
    const auto generations = [&](int n) {
        // Generation 1 is an inner join, which limits the result to source fields found in
        // Livestock. Older generations are left joins, so a field with fewer ancestors keeps its
        // row with Nulls there. For n = 3 the text nests as ((S, G1), G2), G3, each step in its
        // own brackets as Jet SQL requires.
        QString from = source + QStringLiteral(" AS S INNER JOIN Livestock AS G1 ON G1.LSIDNo = S.LSIDNo");
        for (int k = 2; k <= n; ++k)
            from = u'(' + from + QStringLiteral(") LEFT JOIN Livestock AS G%1 ON G%1.LSIDNo = G%2.LSDamID").arg(k).arg(k - 1);
        return from;
    };
    int n = 2;
    // Count skips Nulls, so it gives the fields that have an ancestor in generation n. With 504
    // split from 503 and 503 from 501, generations 2 and 3 have members and the loop stops at n =
    // 4. It relies on the LSDamID chains coming to an end.
    for (;;) {
        const jet::ResultSet count =
            db.Query(QStringLiteral("SELECT Count(G%1.LSIDNo) AS Members FROM ").arg(n) + generations(n));
        if (count.rows.empty() || vb::CLng(count.rows.front()[0]) == 0) break;
        ++n;
    }
    // The deletion mark of the oldest ancestor that exists.
    QString rootMark = QStringLiteral("G1.LSDeleteInd");
    // Each turn wraps the expression so far, so the outermost test is on the oldest generation and
    // the first that is not Null wins. For k = 2 this reads: G1's mark if G2 is missing, otherwise
    // G2's.
    for (int k = 2; k <= n; ++k)
        rootMark = QStringLiteral("IIf(IsNull(G%1.LSIDNo), %2, G%1.LSDeleteInd)").arg(k).arg(rootMark);
    // Status1 is the first letter of the field's own mark, or A when blank. Status2 is M with both
    // a parent and children, T with children only, B with a parent only and N with neither.
    // ChildCount covers the whole of Livestock, not just the source query.
    const QString inner =
        QStringLiteral("SELECT S.LSIDNo AS XLSIDNo, Nz(CC.ChildCount, 0) AS ChildCount, "
                       "IIf(Trim(Nz(%1, '')) = '', 'Y', 'N') AS ActiveDescendant, "
                       "IIf(Trim(Nz(G1.LSDeleteInd, '')) = '', 'A', Left(G1.LSDeleteInd, 1)) AS Status1, "
                       "IIf(Nz(G1.LSDamID, 0) > 0 AND Nz(CC.ChildCount, 0) > 0, 'M', IIf(Nz(CC.ChildCount, 0) > 0, 'T', "
                       "IIf(Nz(G1.LSDamID, 0) > 0, 'B', 'N'))) AS Status2 FROM (")
            .arg(rootMark) +
        generations(n) +
        QStringLiteral(") LEFT JOIN (SELECT LSDamID, Count(LSIDNo) AS ChildCount FROM Livestock GROUP BY LSDamID) AS CC "
                       "ON CC.LSDamID = G1.LSIDNo");
    // The third letter matters only for fields that have children. A part such as 502 has a root
    // with a blank mark, yet its code is ABN and not ABY.
    const QString third = QStringLiteral("IIf(GQ.Status2 = 'M' OR GQ.Status2 = 'T', GQ.ActiveDescendant, 'N')");
    const QString sql =
        QStringLiteral("SELECT GQ.XLSIDNo, GQ.ChildCount, GQ.ActiveDescendant, GQ.Status1, GQ.Status2, "
                       "GQ.Status1 & GQ.Status2 & %1 AS StatusCode, "
                       "IIf(GQ.Status1 = 'A', IIf(GQ.Status2 = 'B', 'Part', IIf(GQ.Status2 = 'M', "
                       "IIf(GQ.ActiveDescendant = 'Y', 'Split', 'Part'), IIf(GQ.Status2 = 'T', "
                       "IIf(GQ.ActiveDescendant = 'Y', 'Split', 'Active'), 'Active'))), "
                       "IIf(GQ.Status1 = 'S', 'Sold', IIf(GQ.Status1 = 'R', IIf(GQ.Status2 = 'M' OR GQ.Status2 = 'T', "
                       "IIf(GQ.ActiveDescendant = 'Y', 'Split', 'Ref'), 'Ref'), ''))) AS StatusDesc "
                       "FROM (")
            .arg(third) +
        inner + QStringLiteral(") AS GQ");
    // The old query goes first because CreateQueryDef adds a new name to the collection.
    xavora::DAO_ADO->DBDeleteTempQuery(strQueryName);
    db.CreateQueryDef(strQueryName, sql);
}

// Writes a row for each source row, a total whenever the crop group changes and a grand total. The
// recordset must come sorted by crop group, and the file must already hold FIELD_GM_SUMMARY with
// 15 columns, since the values are matched to them by position.
void WriteGrossMarginSummary(const jet::RecordsetPtr& rsSource, const QString& strFilePath)
{
    // An empty recordset is at both ends at once; leaving here avoids MoveFirst on no rows and a
    // file with nothing but zero totals.
    if (!rsSource || (rsSource->EOF_() && rsSource->BOF_())) return;
    jet::Database& db = DataSet();
    PublicFunctions& pf = *xavora::pf;
    const QString in = QStringLiteral(" IN '") + QString(os::nativePath(strFilePath)).replace(u'\'', QStringLiteral("''")) +
                       u'\'';
    long line = 0;
    const auto text = [&](const QString& s) { return pf.q(pf.ConvertStrforSQLExactWrite(s)); };
    const auto number = [](double v) { return vb::Format(vb::Variant(v), QStringLiteral("#0.00")); };
    // Seventeen significant digits carry a double through the SQL text unchanged, while the totals
    // are rounded to two decimals by the lambda above.
    const auto value = [](const vb::Variant& v) {
        return v.IsNull() || v.IsEmpty() ? QStringLiteral("0") : QString::number(vb::CDbl(v), 'g', 17);
    };
    const auto money = [](const vb::Variant& v) {
        return v.IsNull() || v.IsEmpty() ? QStringLiteral("0") : QString::number(vb::CCur(v).ToDouble(), 'g', 17);
    };
    const auto write = [&](const QStringList& values) {
        db.Execute(QStringLiteral("    INSERT INTO FIELD_GM_SUMMARY ") + in + QStringLiteral(" VALUES (") +
                       QString::number(++line) + QStringLiteral(", ") + values.join(QStringLiteral(", ")) + u')',
                   jet::dbFailOnError);
    };
    struct Sums {
        double area = 0, seeds = 0, ferts = 0, sprays = 0, other = 0, revenue = 0, margin = 0;
        void add(const Sums& o)
        {
            area += o.area; seeds += o.seeds; ferts += o.ferts; sprays += o.sprays;
            other += o.other; revenue += o.revenue; margin += o.margin;
        }
    };
    const auto total = [&](const QString& group, const Sums& s) {
        // A group with next to no area is divided by 1, so its per-hectare figures equal its plain
        // sums: costs of 30 on 0 ha give 30.
        const double per = s.area < 0.001 ? 1.0 : s.area;
        const double costs = s.ferts + s.seeds + s.sprays + s.other;
        write({text(QStringLiteral("Total for ") + group + u':'), text(QString()), number(s.area), text(QString()),
               number(s.ferts), number(s.seeds), number(s.sprays), number(s.other), number(costs), number(costs / per),
               number(s.revenue), number(s.revenue / per), number(s.margin), number(s.margin / per)});
    };
    const auto field = [&](const char* name) { return rsSource->Fields(QString::fromLatin1(name)).Value(); };
    const auto amount = [&](const char* name) {
        const vb::Variant v = field(name);
        return v.IsNull() || v.IsEmpty() ? 0.0 : vb::CDbl(v);
    };
    Sums group, all;
    QString current;
    bool first = true;
    for (rsSource->MoveFirst(); !rsSource->EOF_(); rsSource->MoveNext()) {
        // Groups are compared in capitals, so Wheat and wheat share one total, named as the first
        // row spells it. A Null crop counts as an empty name.
        const QString crop = field("XCropGroup").IsNull() ? QString() : field("XCropGroup").ToString();
        if (first) {
            current = crop;
            first = false;
        } else if (crop.toUpper() != current.toUpper()) {
            total(current, group);
            all.add(group);
            group = Sums();
            current = crop;
        }
        group.area += amount("XLSSizeHa");
        group.seeds += amount("XTotSeedsBase");
        group.ferts += amount("XTotFertsBase");
        group.sprays += amount("XTotSpraysBase");
        group.other += amount("XTotOtherBase");
        group.revenue += amount("XTotRevenuesBase");
        group.margin += amount("XTotMarginBase");
        write({text(crop), text(field("XLSName").IsNull() ? QString() : field("XLSName").ToString()),
               value(field("XLSSizeHa")), text(field("XVariety").IsNull() ? QString() : field("XVariety").ToString()),
               value(field("XTotFertsBase")), value(field("XTotSeedsBase")), value(field("XTotSpraysBase")),
               value(field("XTotContractBase")), value(field("XTotTotCostsBase")), money(field("XTotTotCostsPerHa")),
               value(field("XTotRevenuesBase")), money(field("XTotRevenuesPerHa")), value(field("XTotMarginBase")),
               money(field("XTotMarginPerHa"))});
    }
    // No further row follows to close the last group, so it is totalled here and added before the
    // grand total is written.
    total(current, group);
    all.add(group);
    total(QStringLiteral("All"), all);
}

} // namespace VirtualFarm
