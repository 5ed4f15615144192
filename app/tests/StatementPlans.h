#pragma once
// The statements a piece of work runs on the open data set, each with the
// plan the engine chose for it, and the check that every search of one
// animal's rows goes through the animal's index (not a broad one such as the
// kind of record, which grows with the whole herd).
#include "platform/jet/Database.h"
#include "platform/jet/PlannerFigures.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <map>
#include <vector>

namespace xavtest {

struct PlannedStatement {
    QString sql;    // as the engine gave it to SQLite
    QString plan;   // the lines of its query plan, one a line
};

// Runs the work and answers each distinct statement it ran, with its plan.
inline std::vector<PlannedStatement> StatementsRunBy(jet::Database& db, const std::function<void()>& work)
{
    struct Seen {
        QStringList texts;
    } seen;
    auto trace = [](unsigned type, void* ctx, void* stmt, void*) -> int {
        if (type != SQLITE_TRACE_STMT) return 0;
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        auto* s = static_cast<Seen*>(ctx);
        const QString text = QString::fromUtf8(sql ? sql : "");
        if (!s->texts.contains(text)) s->texts << text;
        return 0;
    };
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, trace, &seen);
    try {
        work();
    } catch (...) {
        sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    std::vector<PlannedStatement> out;
    for (const QString& text : seen.texts) {
        sqlite3_stmt* st = nullptr;
        const QByteArray q = (QStringLiteral("EXPLAIN QUERY PLAN ") + text).toUtf8();
        if (sqlite3_prepare_v2(db.handle(), q.constData(), -1, &st, nullptr) != SQLITE_OK) continue;
        QString plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
        sqlite3_finalize(st);
        out.push_back({text, plan});
    }
    return out;
}

// The statements among them that pick one animal's rows (the animal's column
// compared with a number or a list of them) of a table holding rows of every
// animal, yet reach that table by another index (the kind of record, say,
// whose rows grow with the whole herd); each with the plan's line.  Empty
// when every such search uses the animal's index.  (A table of a few hundred
// rows may be read whole instead: the engine knows it is small, and on a
// herd's table it searches by the animal.)
inline QString SearchesOffTheAnimalsIndex(const std::vector<PlannedStatement>& statements)
{
    // The tables of every animal's rows that have an index on the animal
    // (the group moves have none: a search of them reads the table).
    static const std::map<QString, QString> animalColumn = {
        {QStringLiteral("Usage"), QStringLiteral("UseLSID")},
        {QStringLiteral("Movements"), QStringLiteral("MoveLSID")},
        {QStringLiteral("MilkAn"), QStringLiteral("MALSID")},
    };
    QString out;
    for (const PlannedStatement& s : statements) {
        for (const auto& [table, column] : animalColumn) {
            // The column compared with a number or a parameter: one animal.
            const QRegularExpression oneAnimal(QStringLiteral("\"?%1\"?\\s*(=\\s*(:\\w+|\\?\\d*|\\d+)|IN\\s*\\((:\\w+|\\d+))").arg(column),
                                               QRegularExpression::CaseInsensitiveOption);
            if (!oneAnimal.match(s.sql).hasMatch()) continue;
            for (const QString& line : s.plan.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const bool otherIndex =
                    line.contains(QStringLiteral(":%1:").arg(table), Qt::CaseInsensitive) && !line.contains(column, Qt::CaseInsensitive);
                if (otherIndex) out += s.sql + QStringLiteral("\n  ") + line.trimmed() + QLatin1Char('\n');
            }
        }
    }
    return out;
}

// The open data set made to plan without figures, as a data set does that
// has never been analysed.
inline void ForgetPlannerFigures(jet::Database& db) { jet::SetPlannerFigures(db, {}); }

} // namespace xavtest
