#pragma once
// What the herd health charts share: the month table read by row and column,
// the rate per animal per year, the quoted category labels and the styling of
// one series.
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace chart { class MSChart; }

namespace herdhealthviews {

// A number of the month table (row from 0, column from 1); 0 for an empty cell.
double monthValue(const vb::Variant& D, long row, int col);
// The month label of a row of the month table ("MMM YY").
QString monthLabel(const vb::Variant& D, long row);
// New cases per animal per year: cases / (days / 365) as its "###0.00" text,
// the number 0 without days.
vb::Variant rate(double cases, double days);
// A number as a category label: a double quote, a space, the number, "+"
// when asked, and a double quote.
QString quotedNumber(long n, bool plus);
// Draw order (none when 0), series type and bar fill or line colour of a
// series; a series the chart does not have is left alone.
void styleSeries(chart::MSChart* chart, int series, int order, std::int32_t seriesType, bool bar, int red,
                 int green, int blue);

} // namespace herdhealthviews
