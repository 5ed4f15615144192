// The lameness action list in the report screen's hierarchical grid: the
// screen binds the list's rows (one per cow, 32 fields) and this lays them
// out under group and column headings, heads the four score columns with the
// scoring dates, groups the cows by their current lameness status while the
// list is in status order and hands the screen its total line.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Control.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

// One entry drives a column's map key, both heading rows, its width and its alignment. An entry's
// index is also its grid column, so the table must keep the order of the bound fields.
struct LameColumn {
    const char* key;
    // An empty string differs from nullptr: the column still gets its alignment, and the heading
    // is filled in later, as for the score columns and their dates.
    const char* heading;   // nullptr: hidden, no heading
    long width;
    long alignment;
    // Equal neighbours in row 0 merge into one band. A hidden column between two shown ones
    // therefore repeats their text: CodeSort carries "Animal ID" so that the band runs unbroken
    // from Code to Name.
    const char* band;      // row 0
};

// The builder's fields in their order.  The score columns are shown only for
// the scoring dates there are; their headings are those dates.
constexpr LameColumn kLameColumns[] = {
    {"LSIDNo", nullptr, 0, 0, " "},
    {"Code", "Code", 800, 1, "Animal ID"},
    {"CodeSort", nullptr, 0, 0, "Animal ID"},
    {"Name", "Name", 1600, 1, "Animal ID"},
    {"NameSort", nullptr, 0, 0, " "},
    {"LactNo", "L.No", 450, 7, "Lactation"},
    {"DaysInMilk", "DiM", 500, 7, "Lactation"},
    {"DaysInMilkSort", nullptr, 0, 0, " "},
    {"LameCases", "No. Cases", 550, 7, "Lameness"},
    {"LameQuarters", "Limb(s)", 1000, 1, "Lameness"},
    {"LameLastLactation", "Last Lact", 500, 1, "Lameness"},
    {"LastScoreLastLact", "Last Score - Last Lact", 750, 7, "Score History"},
    {"LastScoreLastLactSort", nullptr, 0, 0, "Score History"},
    {"ScoreOver2Count", "Counts > 2", 600, 7, "Score History"},
    {"ScoreMinus3", "", 0, 7, "Score History"},
    {"ScoreMinus3Sort", nullptr, 0, 0, "Score History"},
    {"ScoreMinus2", "", 0, 7, "Score History"},
    {"ScoreMinus2Sort", nullptr, 0, 0, "Score History"},
    {"ScoreMinus1", "", 0, 7, "Score History"},
    {"ScoreMinus1Sort", nullptr, 0, 0, "Score History"},
    {"ScoreCurrent", "", 0, 7, "Score History"},
    {"ScoreCurrentSort", nullptr, 0, 0, " "},
    {"CurrentYield", "Current Yield", 650, 7, " "},
    {"CurrentYieldSort", nullptr, 0, 0, " "},
    {"CurrentLameStatus", "Current Lameness Status", 900, 1, " "},
    {"CurrentLameSort", nullptr, 0, 0, " "},
    {"CurrentUdderHealthStatus", "Udder Health Status", 900, 1, " "},
    {"LastMastitisDate", "Last CM Case", 850, 4, " "},
    {"LastMastitisDateSort", nullptr, 0, 0, " "},
    {"Sort", nullptr, 0, 0, " "},
    {"SubSort1", nullptr, 0, 0, " "},
    {"SubSort2", nullptr, 0, 0, " "},
};
constexpr long kLameColumnCount = long(std::size(kLameColumns));
constexpr long kScoreWidth = 800;
// Kept in RowData of each status heading row that FormatLamenessActionList2 inserts.
constexpr long kLamenessGroupHeaderRow = 5;

PublicFunctions& helpers()
{
    if (!ulvanimals::pf) vb::Raise(91, QStringLiteral("CReports.FormatLamenessActionList"));
    return *ulvanimals::pf;
}

// Separates cows from status heading rows, whose LSIDNo cell holds "SD" and so is not numeric.
bool isCowRow(const QString& lsid)
{
    const QString t = lsid.trimmed();
    return !t.isEmpty() && vb::IsNumeric(vb::Variant(t));
}

// The status group a CurrentLameSort cell names (0 chronic to 4 sound), -1
// for none.
long lameGroup(const QString& text)
{
    // The range is tested before the cast, so a huge number is never converted. "3" gives 3, while
    // "2.5", "7", blank and other text all give -1, which keeps the result usable as an index into
    // the five group sizes.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v >= 0 && v <= 4 && v == long(v) ? long(v) : -1;
}

// A group of -1 falls to the default and gives an empty heading text, so cows without a known
// status stand under a blank heading row.
QString groupText(long group, long count)
{
    const QString n = QString::number(count);
    const QString cows = helpers().DoPlural(std::int32_t(count), QStringLiteral("Cow"), true);
    switch (group) {
    case 0: return n + QStringLiteral(" Chronically Lame ") + cows;
    case 1: return n + QStringLiteral(" Newly Lame ") + cows;
    case 2: return n + QStringLiteral(" Lame ") + cows;
    case 3: return n + QLatin1Char(' ') + cows + QStringLiteral(" of Uncertain Status");
    case 4: return n + QStringLiteral(" Sound ") + cows;
    default: return QString();
    }
}

// One cell per column, tab-separated: empty up to the first shown column,
// the text there and in every column after it.
QString acrossShownColumns(const forms::FlexGridModel& grid, const QString& text)
{
    // With LSIDNo hidden and Code shown, the first cell is empty and cells 1 to 31 hold the text.
    // If no column is shown, first reaches the column count and all the cells are empty.
    long first = 0;
    while (first < grid.Cols() && grid.ColWidth(first) <= 0) ++first;
    QStringList cells;
    for (long c = 0; c < grid.Cols(); ++c) cells << (c < first ? QString() : text);
    return cells.join(QLatin1Char('\t'));
}

} // namespace

void CReports::FormatLamenessActionList(vb::Variant& vntRptData)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatLamenessActionList"));
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = helpers();

    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->RemoveAll();
    // Each key takes the number of keys already in the map as its column: LSIDNo 0, Code 1, up to
    // SubSort2 at 31. The keys have to be distinct, or the map would fall out of step with the
    // table index used in the loops below.
    for (const LameColumn& c : kLameColumns)
        m_dicDef->SetItem(QString::fromLatin1(c.key), std::int32_t(m_dicDef->Count()));
    // The result of Find is used without a test, so pass only keys that stand in kLameColumns.
    auto col = [this](const char* key) { return long(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };

    m_strTotalLine.clear();
    pf.ResetFlexGridForData(grid);
    grid.Redraw(false);
    grid.ScrollBars(3);
    grid.Cols(kLameColumnCount);
    for (long c = 0; c < kLameColumnCount; ++c) grid.ColWidth(c, 0);

    grid.Row(0);
    for (long c = 0; c < kLameColumnCount; ++c) {
        grid.Col(c);
        grid.Text(QString::fromLatin1(kLameColumns[c].band));
        grid.CellAlignment(4);
    }

    grid.RowHeight(1, 750);
    grid.WordWrap(true);
    grid.Row(1);
    for (long c = 0; c < kLameColumnCount; ++c) {
        const LameColumn& def = kLameColumns[c];
        // Columns with no heading keep the zero width set above.
        if (!def.heading) continue;
        grid.Col(c);
        grid.ColWidth(c, def.width);
        grid.CellAlignment(def.alignment);
        grid.Text(QString::fromLatin1(def.heading));
    }

    // The statuses stay on one line: where the grid's font needs more than
    // the set width for the longest of them, the column takes that room.
    {
        QFont font(grid.FontName());
        // Falls back to 8.25 points when the grid reports no size of its own.
        font.setPointSizeF(grid.FontSize() > 0 ? grid.FontSize() : 8.25);
        font.setBold(true);   // a status may be shown in bold
        const QFontMetrics metrics(font);
        int pixels = 0;
        for (const char* status : {"Chronic", "New Lame", "Lame", "Uncertain", "Sound"})
            pixels = std::max(pixels, metrics.horizontalAdvance(QLatin1String(status)));
        const long status = col("CurrentLameStatus");
        // Eight spare pixels are added before the change to twips, the unit of the column widths.
        // At 15 twips to the pixel, a 60 pixel status needs 68 * 15 = 1020, so the column grows
        // from 900; a smaller need leaves it at 900.
        const long needed = long(forms::PixelsToTwips(pixels + 8));
        if (grid.ColWidth(status) < needed) grid.ColWidth(status, needed);
    }

    // The score columns, latest first, for the scoring dates there are.
    const vb::VariantArray dates = vntRptData.IsArray() ? vntRptData.ArrayRef() : vb::VariantArray{};
    const long upper = long(dates.size()) - 1;
    const std::array<const char*, 4> scoreKeys = {"ScoreCurrent", "ScoreMinus1", "ScoreMinus2", "ScoreMinus3"};
    // Element 0 is skipped. With three elements upper is 2: the date in element 1 heads
    // ScoreCurrent, the one in element 2 heads ScoreMinus1, and the two older score columns keep
    // width 0.
    for (long i = 1; i <= 4 && i <= upper; ++i) {
        const long c = col(scoreKeys[std::size_t(i - 1)]);
        grid.ColWidth(c, kScoreWidth);
        grid.TextMatrix(1, c, vb::Format(dates[std::size_t(i)], QStringLiteral("dd/mm/yy")));
    }

    // Merging applies only to rows marked with MergeRow: row 0 here, and each status heading as it
    // is inserted.
    grid.MergeCells(forms::flexMergeRestrictRows);
    grid.MergeRow(0, true);

    if (grid.Rows() > grid.FixedRows()) {
        // Aligned before the status headings go in, so that this cannot overwrite the alignment
        // those rows get.
        pf.DoCellAlignment(grid);
        pf.DoCellAlignment(grid, col("Name"), col("Name"), -1, -1, 7);
        // Naming the status column makes the first display a grouped one, which relies on the rows
        // arriving in status order. Drawing is off already, hence false.
        FormatLamenessActionList2(col("CurrentLameStatus"), false);
    }

    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.SetFixedSortColumns(col("Sort"), 2);
    // The status column sorts by CurrentLameSort, so its order runs from chronic to sound and not
    // by the alphabet.
    static const std::pair<const char*, const char*> kLinks[] = {
        {"Name", "NameSort"},
        {"Code", "CodeSort"},
        {"DaysInMilk", "DaysInMilkSort"},
        {"CurrentYield", "CurrentYieldSort"},
        {"LastScoreLastLact", "LastScoreLastLactSort"},
        {"ScoreMinus3", "ScoreMinus3Sort"},
        {"ScoreMinus2", "ScoreMinus2Sort"},
        {"ScoreMinus1", "ScoreMinus1Sort"},
        {"ScoreCurrent", "ScoreCurrentSort"},
        {"CurrentLameStatus", "CurrentLameSort"},
        {"LastMastitisDate", "LastMastitisDateSort"}};
    QStringList links;
    for (const auto& [shown, sortBy] : kLinks) links << QString::number(col(shown)) << QString::number(col(sortBy));
    wrapper.SortLinks(links.join(QLatin1Char(',')));

    grid.Redraw(true);
}

// Works in two passes over the rows: the first counts the cows and the size of each status group,
// the second inserts the headings that show those sizes. The column map must already be built, and
// lngSortColIn is the number of the column the list is now sorted by.
void CReports::FormatLamenessActionList2(long lngSortColIn, bool blnRedrawIn)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatLamenessActionList2"));
    forms::FlexGrid& grid = *m_flexReport;
    auto col = [this](const char* key) { return long(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };
    const long idCol = col("LSIDNo"), groupCol = col("CurrentLameSort");
    const bool byStatus = lngSortColIn == col("CurrentLameStatus");

    long cows = 0;
    std::array<long, 5> sizes{};
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (!isCowRow(grid.TextMatrix(r, idCol))) continue;
        ++cows;
        if (byStatus) {
            // A cow with no valid status still counts in the total but in none of the groups.
            const long g = lameGroup(grid.TextMatrix(r, groupCol));
            if (g >= 0) ++sizes[std::size_t(g)];
        }
    }
    // Depends on the column widths, since the text starts at the first shown column.
    m_strTotalLine = acrossShownColumns(
        grid, QString::number(cows) + QLatin1Char(' ') +
                  helpers().DoPlural(std::int32_t(cows), QStringLiteral("Cow"), true) + QStringLiteral(" Listed"));
    // In any other order cows of one status need not stand together, so the list gets its total
    // line and no headings.
    if (!byStatus) {
        chAddTotals();
        return;
    }

    if (blnRedrawIn) grid.Redraw(false);
    if (grid.Rows() > grid.FixedRows()) {
        const long codeCol = col("Code"), cols = grid.Cols();
        // Needed because previous starts out empty: a first cow with a blank status would
        // otherwise match it and get no heading.
        bool first = true;
        QString previous;
        // Rows() is read again on each turn because every inserted heading makes the grid one row
        // longer.
        for (long r = grid.FixedRows(); r <= grid.Rows() - 1; ++r) {
            if (!isCowRow(grid.TextMatrix(r, idCol))) continue;
            const QString value = grid.TextMatrix(r, groupCol).trimmed();
            // Taking two fixed rows and statuses 0, 0, 2 in rows 2 to 4: a heading goes in at row
            // 2, the second cow, now in row 4, is passed over, and the next heading goes in at row
            // 5 above the last cow.
            if (!first && value == previous) continue;
            first = false;
            previous = value;
            const long g = lameGroup(value);
            const QString text = groupText(g, g >= 0 ? sizes[std::size_t(g)] : 0);
            QStringList cells;
            // The text is repeated in every cell from Code onwards so that MergeRow can join them
            // into one wide heading.
            for (long c = 0; c < cols; ++c) cells << (c >= codeCol ? text : QString());
            grid.AddItem(cells.join(QLatin1Char('\t')), r);
            const long fill = grid.FillStyle();
            // With the repeat style, the bold and alignment settings reach the whole selection
            // from column 0 to the last, not just the current cell. The grid's own style is put
            // back afterwards.
            grid.FillStyle(forms::flexFillRepeat);
            grid.Row(r);
            grid.Col(0);
            grid.ColSel(cols - 1);
            grid.CellFontBold(true);
            grid.CellAlignment(1);
            grid.FillStyle(fill);
            // Not a number, so isCowRow passes over this row when the list is counted again.
            grid.TextMatrix(r, idCol, QStringLiteral("SD"));
            grid.RowData(r, kLamenessGroupHeaderRow);
            grid.MergeRow(r, true);
            ++r;   // past the cow row that moved down
        }
    }
    chAddTotals();
    if (blnRedrawIn) grid.Redraw(true);
}
