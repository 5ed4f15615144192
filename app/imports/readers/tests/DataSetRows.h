#pragma once
// Every row of every table of a data set as text, one line a row, each cell
// that holds a value named by its column.
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace xavtest {

// How the rows are laid out: each table named and its rows in the order it
// holds them, to compare a data set before and after (two dumps are equal
// when the data set did not change); or each table's rows sorted and the
// empty tables left out, to compare with rows kept in a file.
enum class RowsLaidOut { AsStored, SortedNonEmpty };

inline QString DataSetRows(jet::Database& db, RowsLaidOut way = RowsLaidOut::AsStored)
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
        if (way == RowsLaidOut::SortedNonEmpty) {
            if (rows.isEmpty()) continue;
            std::sort(rows.begin(), rows.end());
        }
        out += QStringLiteral("[") + name + QStringLiteral("]\n") + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace xavtest
