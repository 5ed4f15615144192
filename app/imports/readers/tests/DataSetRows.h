#pragma once
// Every row of every table of a data set as text, one line a row in the
// order the table holds them, each cell that holds a value named by its
// column: two dumps are equal when the data set did not change.
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

namespace xavtest {

inline QString DataSetRows(jet::Database& db)
{
    QString out;
    for (const QString& name : db.TableNames()) {
        if (name.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive)) continue;
        const jet::ResultSet rs = db.Query(QStringLiteral("SELECT * FROM [") + name + QStringLiteral("]"));
        QStringList rows;
        for (const auto& row : rs.rows) {
            QStringList cells;
            for (std::size_t c = 0; c < row.size(); ++c)
                if (!row[c].IsNull() && !row[c].IsEmpty()) cells << rs.columns[c].name + QLatin1Char('=') + vb::CStr(row[c]);
            rows << cells.join(QLatin1Char('|'));
        }
        out += QStringLiteral("[") + name + QStringLiteral("]\n") + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace xavtest
