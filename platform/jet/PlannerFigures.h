#pragma once
// The figures the engine plans its searches by (how many rows each table
// holds and how far each index narrows a search), read from one data set and
// put into another of the same shape, so that a new data set plans as a
// working one does whatever rows it holds so far.  A transaction that wrote
// more than a few thousand rows has the figures of the tables that grew far
// beyond them worked out again when it ends (Database::CommitTrans), and a
// connection that wrote many rows brings them all up to date when it closes.
#include "platform/jet/Database.h"

#include <QString>
#include <vector>

namespace jet {

struct PlannerFigure {
    QString table, index, figures;   // figures as the engine keeps them: "rows rows-per-key ..."
};

// The data set's figures, one for each table or index analysed; none before
// its first analysis.
std::vector<PlannerFigure> PlannerFiguresOf(Database& db);

// Puts the figures given in place of the data set's own (none: the data set
// plans without figures).  Figures of a table or index the data set does not
// have are left out.  The connection plans by them from its next statement.
void SetPlannerFigures(Database& db, const std::vector<PlannerFigure>& figures);

} // namespace jet
