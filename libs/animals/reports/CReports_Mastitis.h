#pragma once
// What the udder-health layouts share: cells of the producers' arrays (rows
// and columns from 1), a format applied over a range of cells, the total
// line spread over the shown columns, and an animal's details.
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>

namespace forms { class FlexGrid; }

namespace mastitis {

// The text of a cell (empty for none).
QString cellText(const vb::Variant& rows, int row, int col);
// The number of a cell or of its text (0 for none or blank text).
double cellNumber(const vb::Variant& rows, int row, int col);
// A number as the grid shows it ("3", "2.5").
QString numberText(double v);
// Applies fn to every cell of row from colFrom to colTo, each made current.
void formatRange(forms::FlexGrid& grid, long row, long colFrom, long colTo,
                 const std::function<void(forms::FlexGrid&)>& fn);
// One field per grid column, tab-separated: empty before the first shown
// column, text from it to the last column.
QString totalLine(const forms::FlexGrid& grid, const QString& text);
// Item `item` of the details of animal lsid (found: the animal has an entry).
vb::Variant detail(const vb::DictionaryPtr& dic, long lsid, int item, bool& found);

} // namespace mastitis
