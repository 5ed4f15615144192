/*
 * Builds the export text in one pass: FlexGridToCsv picks the shown columns once, then appends
 * each row's texts through csvField, which decides on the quoting.
 */
#include "platform/forms/grid/FlexGridCsv.h"

namespace forms {

namespace {

QString csvField(const QString& text, QChar separator)
{
    const bool quote = text.contains(separator) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r'))
                    || text.contains(QLatin1Char('\n'))
                    || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString out = text;
    // Quotes inside are doubled before the outer pair goes on, so 5" pipe becomes "5"" pipe".
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

QString FlexGridToCsv(const FlexGridModel& grid, QChar separator, bool includeFixedRows)
{
    std::vector<long> shown;
    for (long c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0)
            shown.push_back(c);
    QString out;
    // Without fixed rows the loop starts at the first scrollable row; a grid with every column
    // hidden still gives one empty line per row.
    for (long r = includeFixedRows ? 0 : grid.FixedRows(); r < grid.Rows(); ++r) {
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i > 0)
                out += separator;
            out += csvField(grid.TextMatrix(r, shown[i]), separator);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace forms
