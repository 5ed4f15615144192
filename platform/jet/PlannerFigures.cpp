#include "platform/jet/PlannerFigures.h"

#include "platform/jet/detail/Storage.h"

#include <sqlite3.h>

namespace jet {

namespace {

bool FiguresTableThere(sqlite3* db)
{
    Statement there(db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'sqlite_stat1'"));
    return there.Step();
}

} // namespace

std::vector<PlannerFigure> PlannerFiguresOf(Database& db)
{
    std::vector<PlannerFigure> out;
    sqlite3* h = db.handle();
    if (!FiguresTableThere(h)) return out;
    Statement st(h, QStringLiteral("SELECT tbl, idx, stat FROM main.sqlite_stat1 ORDER BY tbl, idx"));
    while (st.Step()) out.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2)});
    return out;
}

void SetPlannerFigures(Database& db, const std::vector<PlannerFigure>& figures)
{
    sqlite3* h = db.handle();
    // Analysing the schema table makes the figures' table and adds no row.
    if (!FiguresTableThere(h)) ExecSql(h, QStringLiteral("ANALYZE main.sqlite_master"));
    ExecSql(h, QStringLiteral("DELETE FROM main.sqlite_stat1"));
    {
        Statement add(h, QStringLiteral("INSERT INTO main.sqlite_stat1 (tbl, idx, stat) SELECT ?1, ?2, ?3 WHERE "
                                        "EXISTS (SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1) "
                                        "AND (?2 IS NULL OR EXISTS (SELECT 1 FROM main.sqlite_master WHERE "
                                        "type = 'index' AND name = ?2 AND tbl_name = ?1))"));
        for (const PlannerFigure& f : figures) {
            add.BindText(1, f.table);
            if (f.index.isEmpty()) add.BindNull(2);
            else add.BindText(2, f.index);
            add.BindText(3, f.figures);
            add.Step();
            add.Reset();
        }
    }
    // An analysis (of the schema table: nothing changes) makes the connection
    // read the figures again; statements prepared before are planned afresh.
    ExecSql(h, QStringLiteral("ANALYZE main.sqlite_master"));
}

} // namespace jet
