#pragma once
// A flex grid as comma-separated text for the report exports: every row, the
// cells of shown columns only (columns of width 0 hold sort keys and working
// values and are left out), a text quoted when it holds the separator, a
// quote, a line break or blanks at either end; lines end with CR LF.
#include "platform/forms/grid/FlexGridModel.h"

#include <QString>

namespace forms {

QString FlexGridToCsv(const FlexGridModel& grid, QChar separator = QLatin1Char(','), bool includeFixedRows = true);

} // namespace forms
