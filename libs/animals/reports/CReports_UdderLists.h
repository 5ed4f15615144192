#pragma once
// What the udder-health lists of the plain grid share: the list recordset
// laid under two heading rows, and the total line of the cows listed.
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"

#include <QString>

namespace udderlists {

// Lays the records of rs into the grid below two fixed heading rows, one
// column per field (cols of them), every data row marked 0; the heading
// rows are left empty.
void LayUnderTwoHeadings(jet::Recordset* rs, forms::FlexGrid& grid, long cols);
// The number of data rows whose cell in column lsidCol is a number.
long CountNumbered(const forms::FlexGrid& grid, long lsidCol);
// The total line: empty cells up to the first column wider than 0, then the
// text in that column and every one after it, separated by tabs.
QString TotalLine(const forms::FlexGrid& grid, const QString& text);

} // namespace udderlists
