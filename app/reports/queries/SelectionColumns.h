#pragma once
// The statement of a saved animal selection cut down to the columns a report
// reads: the reports that read a selection (the herd summary, the user
// report) have it worked out without the columns and joins they never show.
#include "platform/jet/Database.h"

#include <QString>
#include <QStringList>

namespace Report_Functions {

// The selection's own statement (grouped by the animal's number, the first
// column, or put in the order of the numbers where each animal is one row;
// the statement cut down is grouped either way) with the columns named kept (the numbers' first), those their
// expressions read by name, and the left joins that anything kept reads;
// the rows are those of the whole statement in its order of numbers.  Empty
// when the statement is of no shape it can be read so (the selection is then
// read whole).  The second reads the saved query named, through queries that
// read another whole.
QString SelectionColumnsSQL(const QString& strSelectionSQL, const QStringList& columns);
QString SelectionColumnsSQL(jet::Database& db, const QString& strAniSelectQuery, const QStringList& columns);

} // namespace Report_Functions
