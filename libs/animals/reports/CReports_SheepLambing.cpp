// The individual-sheep lambing reports on the report screen's hierarchical
// grid: lambing details by ewe, lamb destinations, lamb weights, the ewe
// history summary and the ram performance report.  Each dresses the records
// the screen has bound under the two heading rows: group headings over
// column ranges, headings, widths, two-decimal numbers and its totals.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

namespace lambingCells = reportgridcells;

// One shown or hidden column: its key, width, heading and alignment.
struct LambingColumn {
    // Name under which the column is found in the report's column map; group headings and the
    // report code refer to it.
    const char* key;
    // 0 hides the column, and lay() then writes no heading for it. Hidden columns still hold
    // values, such as the numbers the lambing details compare.
    long width;
    QString heading;
    // Applied to the heading cell, from which alignBody() later copies it to the body.
    long alignment;
};

// A group heading over the columns first to last of the map.
struct LambingGroup {
    // Both ends are keys from the same column list, and both are included in the range.
    const char* first;
    const char* last;
    QString text;
};

// 12.5 becomes "12.50" and 0 becomes "0.00".
QString LambingTwoPlaces(double value) { return vb::Format(vb::Variant(value), QStringLiteral("###0.00")); }

// A currency amount: four decimal places, halves to the even neighbour.
double LambingCurrency(double value) { return std::nearbyint(value * 10000.0) / 10000.0; }

// A cell as a number; the platform's type-mismatch error for text that is
// no number.
double LambingNumber(const QString& text) { return vb::CDbl(vb::Variant(text)); }

// A cell as a number, 0 when it holds none.
bool LambingReadNumber(const QString& text, double& value)
{
    const vb::Variant v(text);
    // On false the value is left untouched, so callers set their own default first.
    if (text.trimmed().isEmpty() || !vb::IsNumeric(v)) return false;
    try {
        value = vb::CDbl(v);
    } catch (const vb::Error&) {
        return false;   // numeric to the test ("5-") yet no value
    }
    return true;
}

double LambingNumberOrZero(const QString& text)
{
    double value = 0;
    return LambingReadNumber(text, value) ? value : 0.0;
}

// A number cell rewritten "###0.00"; empty and non-numeric cells stay.
void LambingFormatCell(forms::FlexGrid& grid, long row, long col)
{
    double value = 0;
    if (LambingReadNumber(grid.TextMatrix(row, col), value)) grid.TextMatrix(row, col, LambingTwoPlaces(value));
}

// Carries the steps the lambing reports share. lay() comes first, because col() relies on the map
// it builds; number formatting and totals follow, and alignBody() comes last so that added rows
// are aligned too. The map is kept in the report object, not here.
class LambingLayout {
public:
    LambingLayout(CReports& r, forms::FlexGrid& grid) : m_r(r), m_grid(grid) {}

    // Column map, column count, group headings and headings.
    void lay(const std::vector<LambingColumn>& columns, const std::vector<LambingGroup>& groups)
    {
        std::vector<const char*> keys;
        for (const LambingColumn& c : columns) keys.push_back(c.key);
        // Must precede the loop below, which asks col() where the groups begin and end.
        m_r.BuildColumnMap(keys.data(), keys.size());
        m_grid.Cols(long(columns.size()));
        for (long c = 0; c < m_grid.Cols(); ++c) {
            // Columns outside all groups get a single space as their group heading.
            QString text = QStringLiteral(" ");
            for (const LambingGroup& gr : groups) {
                // The first group that covers the column wins, so the order of the groups would
                // matter if two overlapped.
                if (c >= col(gr.first) && c <= col(gr.last)) {
                    text = gr.text;
                    break;
                }
            }
            m_grid.Row(0);
            m_grid.Col(c);
            m_grid.Text(text);
            m_grid.CellAlignment(lambingCells::kCentre);
        }
        // Lets neighbouring cells of the top row that hold the same text join, which makes one
        // group heading out of its repeated copies.
        m_grid.MergeRow(0, true);
        m_grid.Row(1);
        for (long c = 0; c < long(columns.size()); ++c) {
            m_grid.ColWidth(c, columns[size_t(c)].width);
            if (columns[size_t(c)].width == 0) continue;
            m_grid.Col(c);
            m_grid.Text(columns[size_t(c)].heading);
            m_grid.CellAlignment(columns[size_t(c)].alignment);
        }
    }
    // Finds a column by key, so body code does not depend on positions. The totals rows do: they
    // are filled by index and must be changed together with the column list.
    long col(const char* key) const { return m_r.ListCol(QString::fromLatin1(key)); }
    // Meant for the rows of the records, so it runs before totals are added. Blank cells stay
    // blank and do not turn into "0.00".
    void formatBody(std::initializer_list<const char*> keys)
    {
        const long last = m_grid.Rows() - 1;
        for (long r = m_grid.FixedRows(); r <= last; ++r)
            for (const char* k : keys) LambingFormatCell(m_grid, r, col(k));
    }
    // A totals row added at the end, blue and underlined across the row.
    void totalsRow(const QStringList& cells, long mark = 0)
    {
        // The tabs separate the cells, so list index 2 lands in column 2. A list shorter than the
        // grid leaves the last columns empty.
        m_grid.AddItem(cells.join(QLatin1Char('\t')));
        const long row = m_grid.Rows() - 1;
        // The mark lets a later call recognise the row as one it added itself.
        if (mark) m_grid.RowData(row, mark);
        m_grid.Row(row);
        m_grid.Col(0);
        // Extends the selection from column 0 to the last one; it has to come after Row and Col,
        // which reset the selection.
        m_grid.ColSel(m_grid.Cols() - 1);
        m_grid.CellForeColor(lambingCells::kBlue);
        m_grid.CellFontUnderline(true);
    }
    void alignBody()
    {
        // Without a body row there is nothing to align, and selecting the first one would be out
        // of range.
        if (m_grid.Rows() <= m_grid.FixedRows()) return;
        for (long c = 0; c < m_grid.Cols(); ++c) {
            // Reads the alignment from the lowest heading row, then selects the column from the
            // first to the last body row and sets it there.
            m_grid.Row(m_grid.FixedRows() - 1);
            m_grid.Col(c);
            const long alignment = m_grid.CellAlignment();
            m_grid.Row(m_grid.FixedRows());
            m_grid.RowSel(m_grid.Rows() - 1);
            m_grid.CellAlignment(alignment);
        }
    }
    static QStringList cells(long count) { return QStringList(count, QString()); }

private:
    CReports& m_r;
    forms::FlexGrid& m_grid;
};

// Called first in each report: the code after it uses the grid, the shared functions and the
// global state without testing them again. The source text names the report in the error.
forms::FlexGrid& LambingGrid(forms::FlexGrid* grid, const char* source)
{
    if (!grid || !ulvanimals::pf || !ulvanimals::g) vb::Raise(91, QString::fromLatin1(source));
    return *grid;
}

// The reports call this after laying out their headings, so a missing recordset raises its error
// with the headings already in place. Zero records is a normal result and means no totals.
long LambingRecords(const std::shared_ptr<jet::ado::Recordset>& rs, const char* source)
{
    if (!rs) vb::Raise(91, QString::fromLatin1(source));
    return rs->RecordCount();
}

QString LambingValueHeading()
{
    // Reads the global state, so LambingGrid must have tested it beforehand.
    return QStringLiteral("Value (") + ulvanimals::g->g_strCurSymbol.trimmed() + QLatin1Char(')');
}

// Running total and count of the values above 0 of one column.
struct LambingAverage {
    double total = 0;
    long count = 0;
    void add(double v)
    {
        // Zeros are taken as no reading: 0, 40 and 50 give a total of 90, a count of 2 and an
        // average of 45.
        if (v > 0) {
            total += v;
            ++count;
        }
    }
    // With nothing counted the average is 0 and not a division by zero.
    double average() const { return count < 1 ? 0.0 : total / double(count); }
};

} // namespace

// Expects one row per lamb with the rows of one ewe next to each other, because a block ends as
// soon as the ewe number differs from the row above. Repeated ewe, season and ram details are
// blanked, and each block shows its lamb count on its last row.
void CReports::FormatSILambingDetailsReport()
{
    forms::FlexGrid& grid = LambingGrid(m_flexReport, "CReports.FormatSILambingDetailsReport");
    PublicFunctions& pf = *ulvanimals::pf;
    const QString ewe = pf.GetSheepSexDesc(QStringLiteral("E")), ram = pf.GetSheepSexDesc(QStringLiteral("R"));
    LambingLayout layout(*this, grid);
    layout.lay({{"EweLSIDNo", 0, {}, 0},
                {"EweEarTag", 1400, QStringLiteral("EarTag"), 1},
                {"EweCode", 600, QStringLiteral("Code"), 1},
                {"EweDOB", 900, QStringLiteral("D-o-B"), 4},
                {"EweDOBSort", 0, {}, 0},
                {"EweGroup", 1000, QStringLiteral("Group"), 1},
                {"EweBreed", 1250, QStringLiteral("Breed"), 1},
                {"EweSeason", 400, QStringLiteral("SNo"), 4},
                {"NumLambs", 550, QStringLiteral("Lambs"), 7},
                {"LambDOB", 900, QStringLiteral("D-o-B"), 4},
                {"LambDOBSort", 0, {}, 0},
                {"LambLSIDNo", 0, {}, 0},
                {"LambEarTag", 1400, QStringLiteral("EarTag"), 1},
                {"LambCode", 600, QStringLiteral("Code"), 1},
                {"LambSex", 1000, QStringLiteral("Sex"), 1},
                {"RamLSIDNo", 0, {}, 0},
                {"RamEarTag", 1400, QStringLiteral("EarTag"), 1},
                {"RamCode", 600, QStringLiteral("Code"), 1},
                {"RamName", 1500, QStringLiteral("Name"), 1},
                {"RamGroup", 1000, QStringLiteral("Group"), 1},
                {"LambWt1", 1200, QStringLiteral("Wt 1"), 7},
                {"LambWt2", 1200, QStringLiteral("Wt 2"), 7},
                {"LambWt3", 1200, QStringLiteral("Wt 3"), 7},
                {"LambDest", 2000, QStringLiteral("Destination"), 1},
                {"LambValue", 1200, LambingValueHeading(), 7},
                {"LambComment", 2000, QStringLiteral("Comment"), 1}},
               {{"LambWt1", "LambWt3", QStringLiteral("Lamb Weights (Kgs)")},
                {"EweLSIDNo", "EweSeason", ewe},
                {"LambDOB", "LambSex", QStringLiteral("Lamb")},
                {"RamLSIDNo", "RamGroup", ram},
                {"LambDest", "LambValue", QStringLiteral("Lamb Sale")}});
    // Comes before the summing loop, so the totals add the two-place figures shown in the cells.
    layout.formatBody({"LambWt1", "LambWt2", "LambWt3", "LambValue"});

    if (LambingRecords(m_rsADORptData, "CReports.FormatSILambingDetailsReport") != 0) {
        const long eweCol = layout.col("EweLSIDNo"), seasonCol = layout.col("EweSeason");
        const long lambsCol = layout.col("NumLambs"), ramCol = layout.col("RamLSIDNo");
        const long weightCols[] = {layout.col("LambWt1"), layout.col("LambWt2"), layout.col("LambWt3")};
        const long valueCol = layout.col("LambValue");
        // 0 means no ewe or ram has been seen yet, so the first row opens a block.
        double previousEwe = 0, previousSeason = 0, previousRam = 0;
        long blockLambs = 0, ewes = 0, lambs = 0;
        LambingAverage weights[3], value;
        // The ewe's lamb count on the last row of her block, blue and underlined.
        auto closeBlock = [&](long row) {
            grid.TextMatrix(row, lambsCol, QString::number(blockLambs));
            lambingCells::ColourCell(grid, row, lambsCol, lambingCells::kBlue);
            grid.CellFontUnderline(true);
        };
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            // The bound figure is cleared on each row; closeBlock() writes the counted number on
            // the last row of the block.
            grid.TextMatrix(r, lambsCol, QString());
            // Read from a hidden column that is not blanked, so the comparison works on rows whose
            // visible details are gone. Text that is no number raises the type-mismatch error
            // here.
            const double eweNo = LambingNumber(grid.TextMatrix(r, eweCol));
            if (eweNo == previousEwe) {
                for (const char* k : {"EweEarTag", "EweCode", "EweGroup", "EweDOB", "EweBreed"})
                    grid.TextMatrix(r, layout.col(k), QString());
                ++blockLambs;
            } else {
                // The block that ends is the one above, so its count goes on the previous row; the
                // first row has none before it.
                if (r > grid.FixedRows()) closeBlock(r - 1);
                // Resetting both makes a new ewe show her season and ram again, even when they
                // equal those of the ewe before.
                previousSeason = -1;
                previousRam = 0;
                blockLambs = 1;
                ++ewes;
            }
            // Read before the cell may be blanked, and remembered as a number. Seasons 1, 1, 2 of
            // one ewe show as 1, blank, 2.
            const double season = LambingNumber(grid.TextMatrix(r, seasonCol));
            if (season == previousSeason) grid.TextMatrix(r, seasonCol, QString());
            previousSeason = season;
            ++lambs;
            // Strict reading: a weight or value that holds no number stops the report with an
            // error, where the destination report counts it as 0.
            for (int i = 0; i < 3; ++i) weights[i].add(LambingNumber(grid.TextMatrix(r, weightCols[i])));
            value.add(LambingNumber(grid.TextMatrix(r, valueCol)));
            previousEwe = eweNo;
            const double ramNo = LambingNumber(grid.TextMatrix(r, ramCol));
            if (ramNo == previousRam)
                for (const char* k : {"RamName", "RamEarTag", "RamCode", "RamGroup"})
                    grid.TextMatrix(r, layout.col(k), QString());
            previousRam = ramNo;
        }
        // No following row closes the last block, so it is done here, and before rows are added,
        // while the last grid row is still a lamb.
        if (grid.Rows() > grid.FixedRows()) closeBlock(grid.Rows() - 1);

        grid.AddItem(QString());
        // Indexes are grid columns: 6 is the breed, 8 the lamb count, 20 to 22 the weights and 24
        // the value. The comment column, 25, stays empty.
        QStringList totals = LambingLayout::cells(25);
        totals[6] = QStringLiteral("Lamb Totals : ");
        totals[8] = QString::number(lambs);
        for (int i = 0; i < 3; ++i) totals[20 + i] = LambingTwoPlaces(weights[i].total);
        totals[24] = LambingTwoPlaces(LambingCurrency(value.total));
        layout.totalsRow(totals);
        QStringList averages = LambingLayout::cells(25);
        averages[3] = QStringLiteral("Total Ewes:");
        averages[5] = QString::number(ewes);
        averages[6] = QStringLiteral("Average Lambs: ");
        // Lambs per ewe in single precision: 5 lambs from 3 ewes show as 1.67.
        averages[8] = LambingTwoPlaces(ewes < 1 ? 0.0 : double(float(lambs) / float(ewes)));
        // Divides by the number of weights above 0 and not by the number of lambs.
        for (int i = 0; i < 3; ++i) averages[20 + i] = LambingTwoPlaces(weights[i].average());
        averages[24] = LambingTwoPlaces(LambingCurrency(value.average()));
        layout.totalsRow(averages);
    }
    // Outside the test on the records, so an empty report is aligned too, and after the totals, so
    // their rows are included.
    layout.alignBody();
    grid.MergeCells(2);
}

// One row per lamb, without blocks or blanking. The killing-out column is formatted like the
// weights but gets no total or average.
void CReports::FormatSILambDestinationReport()
{
    forms::FlexGrid& grid = LambingGrid(m_flexReport, "CReports.FormatSILambDestinationReport");
    PublicFunctions& pf = *ulvanimals::pf;
    LambingLayout layout(*this, grid);
    layout.lay({{"LambLSIDNo", 0, {}, 0},
                {"LambEarTag", 1400, QStringLiteral("EarTag"), 1},
                {"LambCode", 600, QStringLiteral("Code"), 1},
                {"EweLSIDNo", 0, {}, 0},
                {"EweEarTag", 1400, QStringLiteral("EarTag"), 1},
                {"EweCode", 600, QStringLiteral("Code"), 1},
                {"RamLSIDNo", 0, {}, 0},
                {"RamEarTag", 1400, QStringLiteral("EarTag"), 1},
                {"RamCode", 600, QStringLiteral("Code"), 1},
                {"LambDOB", 900, QStringLiteral("D-o-B"), 4},
                {"LambDOBSort", 0, {}, 0},
                {"LambSex", 1000, QStringLiteral("Sex"), 1},
                {"LambWt1", 1200, QStringLiteral("Wt 1"), 7},
                {"LambWt2", 1200, QStringLiteral("Wt 2"), 7},
                {"LambWt3", 1200, QStringLiteral("Wt 3"), 7},
                {"LambKO", 1200, QStringLiteral("KO %"), 7},
                {"LambSaleDate", 900, QStringLiteral("Date"), 4},
                {"LambDest", 2000, QStringLiteral("Destination"), 1},
                {"LambValue", 1200, LambingValueHeading(), 7},
                {"LambComment", 2000, QStringLiteral("Comment"), 1}},
               {{"LambWt1", "LambWt3", QStringLiteral("Lamb Weights (Kgs)")},
                {"EweLSIDNo", "EweCode", pf.GetSheepSexDesc(QStringLiteral("E"))},
                {"LambLSIDNo", "LambCode", QStringLiteral("Lamb")},
                {"RamLSIDNo", "RamCode", pf.GetSheepSexDesc(QStringLiteral("R"))},
                {"LambSaleDate", "LambValue", QStringLiteral("Lamb Sale")}});
    layout.formatBody({"LambWt1", "LambWt2", "LambWt3", "LambKO", "LambValue"});

    const long first = grid.FixedRows(), last = grid.Rows() - 1;
    const long weightCols[] = {layout.col("LambWt1"), layout.col("LambWt2"), layout.col("LambWt3")};
    const long valueCol = layout.col("LambValue");
    // The first row decides: if its first weight holds no number, the report gets no totals,
    // whatever the later rows hold. The row range is tested before the cell is read.
    if (LambingRecords(m_rsADORptData, "CReports.FormatSILambDestinationReport") != 0 && first <= last &&
        vb::IsNumeric(vb::Variant(grid.TextMatrix(first, weightCols[0])))) {
        long lambs = 0;
        LambingAverage weights[3], value;
        for (long r = first; r <= last; ++r) {
            // Counts rows, so lambs without weights are included in the total while the averages
            // leave them out.
            ++lambs;
            // A later cell that holds no number counts as none.
            for (int i = 0; i < 3; ++i) weights[i].add(LambingNumberOrZero(grid.TextMatrix(r, weightCols[i])));
            value.add(LambingNumberOrZero(grid.TextMatrix(r, valueCol)));
        }
        grid.AddItem(QString());
        // Indexes are grid columns: 2 is the lamb code, 11 the sex column used for the label, 12
        // to 14 the weights and 18 the value.
        QStringList totals = LambingLayout::cells(19);
        totals[1] = QStringLiteral("Total Lambs: ");
        totals[2] = QString::number(lambs);
        totals[11] = QStringLiteral("Totals: ");
        for (int i = 0; i < 3; ++i) totals[12 + i] = LambingTwoPlaces(weights[i].total);
        totals[18] = LambingTwoPlaces(LambingCurrency(value.total));
        layout.totalsRow(totals);
        QStringList averages = LambingLayout::cells(20);
        averages[11] = QStringLiteral("Averages: ");
        for (int i = 0; i < 3; ++i) averages[12 + i] = LambingTwoPlaces(weights[i].average());
        averages[18] = LambingTwoPlaces(LambingCurrency(value.average()));
        layout.totalsRow(averages);
    }
    layout.alignBody();
}

// Layout and formatting alone: it adds no totals and does not look at the recordset.
void CReports::FormatSILambWeightsReport()
{
    forms::FlexGrid& grid = LambingGrid(m_flexReport, "CReports.FormatSILambWeightsReport");
    LambingLayout layout(*this, grid);
    layout.lay({{"LSIDNo", 0, {}, 0},
                {"EarTag", 1535, QStringLiteral("EarTag"), 1},
                {"MgtCode", 800, QStringLiteral("Code"), 1},
                {"Sex", 1000, QStringLiteral("Sex"), 1},
                {"WtBirth", 1220, QStringLiteral("Birth"), 7},
                {"Wt30", 1220, QStringLiteral("30 Day"), 7},
                {"Wt60", 1220, QStringLiteral("60 Day"), 7},
                {"Wt90", 1220, QStringLiteral("90 Day"), 7},
                {"Wt120", 1220, QStringLiteral("120 Day"), 7},
                {"DLWG", 1220, QStringLiteral("DLWG (Kgs)"), 7}},
               {{"WtBirth", "Wt120", QStringLiteral("Weights (Kgs)")}});
    layout.formatBody({"WtBirth", "Wt30", "Wt60", "Wt90", "Wt120", "DLWG"});
    layout.alignBody();
}

namespace {

// The ewe history summary and the ram performance report: the body rows
// summed, their numbers shown with two places, then an empty row and the
// totals row.  Rows an earlier call added (marked 1) go first, so a second
// call lays the same totals once; cells that hold no number count as 0.
void LambingPerformance(forms::FlexGrid& grid, LambingLayout& layout, bool blnEwes, long records)
{
    // Goes upwards because a removal shifts the rows below it. Both the empty row and the totals
    // row carry the mark.
    for (long row = grid.Rows() - 1; row >= grid.FixedRows(); --row)
        if (grid.RowData(row) == 1) grid.RemoveItem(row);
    // Tested after the removal, so totals from an earlier call disappear even when there are no
    // records now.
    if (records == 0) return;
    long animals = 0;
    std::int64_t lambs = 0;
    LambingAverage weights[3], value;
    const long lambsCol = layout.col("TotLambs");
    const long weightCols[] = {layout.col("AvWt1"), layout.col("AvWt2"), layout.col("AvWt3")};
    // Fixed before any row is added, so the totals do not count themselves.
    const long last = grid.Rows() - 1;
    for (long row = grid.FixedRows(); row <= last; ++row) {
        ++animals;
        // Halves go to the even neighbour, so 2.5 counts as 2. The sum is kept in 64 bits to let
        // the range test below see an overflow.
        lambs += std::int64_t(std::nearbyint(LambingNumberOrZero(grid.TextMatrix(row, lambsCol))));
        if (lambs > INT32_MAX || lambs < INT32_MIN) vb::Raise(6, QStringLiteral("CReports"), QStringLiteral("Overflow"));
        for (int i = 0; i < 3; ++i) {
            const double v = LambingNumberOrZero(grid.TextMatrix(row, weightCols[i]));
            // Adds the figure as read, before the cell is rewritten with two places.
            weights[i].total += v;
            // The first weight is tested as read, the others as shown.
            if (i == 0 && v > 0) ++weights[i].count;
            grid.TextMatrix(row, weightCols[i], LambingTwoPlaces(v));
            // Reads the cell back after rounding: 0.004 shows as "0.00" and is not counted here,
            // though it is in the total.
            if (i > 0 && LambingNumberOrZero(grid.TextMatrix(row, weightCols[i])) > 0) ++weights[i].count;
        }
        // The value column exists in the ewe layout alone, so it is looked up inside this branch.
        if (blnEwes) {
            const long valueCol = layout.col("AvValue");
            // Must come before the cell is rewritten, so that the unrounded value is added; the
            // running total is kept to four places.
            value.total = LambingCurrency(value.total + LambingNumberOrZero(grid.TextMatrix(row, valueCol)));
            grid.TextMatrix(row, valueCol, LambingTwoPlaces(LambingNumberOrZero(grid.TextMatrix(row, valueCol))));
            if (LambingNumberOrZero(grid.TextMatrix(row, valueCol)) > 0) ++value.count;
        }
    }
    grid.AddItem(QString());
    // Marks the empty row as well, otherwise a second call would take it for an animal.
    grid.RowData(grid.Rows() - 1, 1);
    QStringList totals;
    if (blnEwes) {
        // Indexes follow the ewe column list: 2 is the code, 8 the lambs, 9 to 11 the weights and
        // 12 the value. The lamb percentage, 13, stays empty.
        totals = LambingLayout::cells(13);
        totals[1] = QStringLiteral("Total Ewes: ");
        totals[2] = QString::number(animals);
        totals[6] = QStringLiteral("Total: ");
        totals[8] = QString::number(lambs);
        // A mean of the rows' own averages, not weighted by lambs: rows with 30 and 40 give 35
        // whatever number of lambs stands behind them.
        for (int i = 0; i < 3; ++i) totals[9 + i] = LambingTwoPlaces(weights[i].average());
        totals[12] = LambingTwoPlaces(LambingCurrency(value.average()));
    } else {
        // Indexes follow the ram column list: 3 is the breed, used for the label, 4 the lambs and
        // 5 to 7 the weights.
        totals = LambingLayout::cells(8);
        totals[3] = QStringLiteral("Total: ");
        totals[4] = QString::number(lambs);
        for (int i = 0; i < 3; ++i) totals[5 + i] = LambingTwoPlaces(weights[i].average());
    }
    layout.totalsRow(totals, 1);
}

} // namespace

// Does not call formatBody(): LambingPerformance needs the figures as read and formats the cells
// itself while summing. The lamb percentage is left as bound.
void CReports::FormatSIEweHistorySummary()
{
    forms::FlexGrid& grid = LambingGrid(m_flexReport, "CReports.FormatSIEweHistorySummary");
    LambingLayout layout(*this, grid);
    layout.lay({{"EweLSIDNo", 0, {}, 0},
                {"EweEarTag", 1535, QStringLiteral("EarTag"), 1},
                {"EweCode", 800, QStringLiteral("Code"), 1},
                {"EweGroup", 1000, QStringLiteral("Group"), 1},
                {"EweDOB", 900, QStringLiteral("D-o-B"), 4},
                {"EweDOBSort", 0, {}, 0},
                {"EweBreed", 1000, QStringLiteral("Breed"), 1},
                {"EweSeason", 500, QStringLiteral("SNo"), 4},
                {"TotLambs", 800, QStringLiteral("Lambs"), 7},
                {"AvWt1", 900, QStringLiteral("Weight 1"), 7},
                {"AvWt2", 900, QStringLiteral("Weight 2"), 7},
                {"AvWt3", 900, QStringLiteral("Weight 3"), 7},
                {"AvValue", 825, QStringLiteral("Av. Value"), 7},
                {"LambPercent", 800, QStringLiteral("Lamb %"), 7}},
               {{"AvWt1", "AvWt3", QStringLiteral("Average Weight (Kgs)")}});
    // Comes after lay(), whose column map it uses, and before alignBody(), so the totals row is
    // aligned with the rest.
    LambingPerformance(grid, layout, true, LambingRecords(m_rsADORptData, "CReports.FormatSIEweHistorySummary"));
    layout.alignBody();
}

void CReports::FormatSIRamPerformanceReport()
{
    forms::FlexGrid& grid = LambingGrid(m_flexReport, "CReports.FormatSIRamPerformanceReport");
    LambingLayout layout(*this, grid);
    // LambingPerformance looks up TotLambs and AvWt1 to AvWt3 by key, so these names must stay the
    // same here and in the ewe summary.
    layout.lay({{"RamLSIDNo", 0, {}, 0},
                {"RamEarTag", 1535, QStringLiteral("EarTag"), 1},
                {"RamCode", 800, QStringLiteral("Code"), 1},
                {"RamBreed", 1000, QStringLiteral("Breed"), 1},
                {"TotLambs", 1220, QStringLiteral("Lambs Per ") + ulvanimals::pf->GetSheepSexDesc(QStringLiteral("R")), 7},
                {"AvWt1", 1220, QStringLiteral("Weight 1"), 7},
                {"AvWt2", 1220, QStringLiteral("Weight 2"), 7},
                {"AvWt3", 1220, QStringLiteral("Weight 3"), 7}},
               {{"AvWt1", "AvWt3", QStringLiteral("Average Weight (Kgs)")}});
    // False selects the ram form of the totals: no value column and no count of animals.
    LambingPerformance(grid, layout, false,
                       LambingRecords(m_rsADORptData, "CReports.FormatSIRamPerformanceReport"));
    layout.alignBody();
}
