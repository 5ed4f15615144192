// The fertility indices of a herd: submission rates by 21-day period, the
// conception table by service number and the herd statistics worked out from
// the fertility table, their two grids, the animal list behind a figure, and
// the footer rows of the service performance grid.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace {

constexpr long kFertIdxBlue = 0xFF0000;   // RGB(0, 0, 255)

// Gives access to the shared state once both it and its database are known to exist; otherwise
// error 91 is raised under the name of the calling method.
Declarations& fertIdxGlobals(const char* source)
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::g;
}

PublicFunctions& fertIdxHelpers(const char* source)
{
    if (!ulvanimals::pf) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::pf;
}

// A figure as a text of ten characters, right-aligned with blanks.
QString fertIdxField(const QString& figure)
{
    // The figure 7 becomes nine blanks and a 7, so figures line up in a text column. A text longer
    // than ten characters would lose its leading ones, which also keeps it within the
    // ten-character fields.
    return (QString(10, QLatin1Char(' ')) + figure).right(10);
}

// A rate in per cent ("###0.00"), 0 when there is nothing to divide by.
QString fertIdxRate(double part, double whole)
{
    // 30 of 40 gives 75.00, padded on the left to ten characters.
    const double rate = whole != 0 ? part / whole * 100.0 : 0.0;
    return fertIdxField(vb::Format(vb::Variant(rate), QStringLiteral("###0.00")));
}

// Runs one aggregate query over the fertility table and reads the named
// fields of its first row (0 when it gives no row or a Null).
std::vector<double> fertIdxFigures(jet::Database& db, const QString& sql, std::initializer_list<const char*> fields)
{
    // Results follow the order of the names in fields, not that of the SELECT list. Callers name
    // the divisor first and read it as element 0. An aggregate Sum over no rows is Null in SQL,
    // hence the replacement by 0.
    std::vector<double> out(fields.size(), 0.0);
    jet::RecordsetPtr rs = db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        std::size_t i = 0;
        for (const char* f : fields) out[i++] = vb::CDbl(vb::Nz(rs->Fields(QString::fromLatin1(f)).Value(), 0));
    }
    rs->Close();
    return out;
}

// Gives the current cell the button-text colour, and blue when it holds a
// number above 0.
void fertIdxColourCell(forms::FlexGrid& grid, long row, long col)
{
    // Moves the grid's current cell and leaves it there. The normal colour is set first, so a cell
    // that was blue before does not stay blue when its new value is 0 or no number.
    grid.Row(row);
    grid.Col(col);
    grid.CellForeColor(forms::vbButtonText);
    const vb::Variant text(grid.TextMatrix(row, col));
    if (vb::IsNumeric(text) && vb::CDbl(text) > 0) grid.CellForeColor(kFertIdxBlue);
}

} // namespace

// Fills two recordsets held in memory and ten statistics from the fertility table of this
// workstation. The waiting days and breeding start only set the period dates, and the hold days
// only appear in a label; the counts rest on what the table already contains.
void CReports::MakeFertilityIndicesRS(std::shared_ptr<jet::ado::Recordset>& rsADOSubmissionOut,
                                      std::shared_ptr<jet::ado::Recordset>& rsADOConceptionOut,
                                      std::vector<double>& dblStatsOut, std::int32_t lngWaitIn,
                                      vb::Date dtmBreedingStartIn, std::int32_t lServiceHoldDays)
{
    Declarations& g = fertIdxGlobals("CReports.MakeFertilityIndicesRS");
    jet::Database& db = *g.DBDll;
    using namespace jet::ado;

    // Both recordsets are created and opened before the table is looked at, so the caller gets
    // usable, empty ones even when there are no animals.
    rsADOSubmissionOut = std::make_shared<Recordset>();
    Recordset& sub = *rsADOSubmissionOut;
    sub.Fields().Append(QStringLiteral("Period"), adChar, 1);
    sub.Fields().Append(QStringLiteral("Calved"), adChar, 8);
    sub.Fields().Append(QStringLiteral("PeriodEnd"), adChar, 8);
    sub.Fields().Append(QStringLiteral("Eligible"), adBigInt);
    sub.Fields().Append(QStringLiteral("Served"), adBigInt);
    sub.Fields().Append(QStringLiteral("SR"), adChar, 10);
    sub.Open();
    rsADOConceptionOut = std::make_shared<Recordset>();
    Recordset& con = *rsADOConceptionOut;
    con.Fields().Append(QStringLiteral("Description"), adChar, 40);
    for (const char* f : {"First", "Second", "Third", "Fourth", "Fifth", "Total"})
        con.Fields().Append(QString::fromLatin1(f), adChar, 10);
    con.Open();

    // Ten places, all 0 to begin with. Place 0 is not filled, and an average whose divisor is 0
    // keeps its 0.
    dblStatsOut.assign(10, 0.0);
    const QString table = QStringLiteral("TEMP_FERTILITY") + g.g_strPCID;
    auto query = [&table](const QString& list, const QString& where = QString()) {
        QString sql = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + table;
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        return sql;
    };

    {
        jet::RecordsetPtr all = db.CreateQueryDef(QString(), query(QStringLiteral("*")))->OpenRecordset(jet::dbOpenSnapshot);
        if (!all->EOF_()) {
            // A DAO snapshot counts only the records visited so far, so it has to go to the end
            // before RecordCount gives the full number.
            all->MoveLast();
            all->MoveFirst();
            dblStatsOut[1] = all->RecordCount();
        }
        all->Close();
    }
    // An empty table ends here, with no rows in either recordset, not even a total.
    if (dblStatsOut[1] == 0) return;

    CAniReports periodsFrom;
    std::vector<vb::Date> periods;
    periodsFrom.SetSubmissionPeriods(periods, lngWaitIn, dtmBreedingStartIn, 21);
    // Two dates belong to each period: 2i - 1 for calving and 2i for the end, so period 1 uses 1
    // and 2, and period 8 uses 15 and 16. The list must reach index 16; at() throws when it is
    // shorter.
    auto shortDate = [&periods](int i) {
        return vb::Format(vb::Variant(periods.at(static_cast<std::size_t>(i))), QStringLiteral("dd/mm/yy"));
    };

    double totEligible = 0, totServed = 0;
    for (int i = 1; i <= 8; ++i) {
        const QString n = QString::number(i);
        const double eligible = fertIdxFigures(db, query(QStringLiteral("Count(PeriodEligible) AS NoEligible"),
                                                         QStringLiteral("PeriodEligible = ") + n),
                                               {"NoEligible"})[0];
        // Counts only animals served in the same period in which they became eligible. One
        // eligible in period 2 and served in period 3 adds to the eligible of period 2 and to the
        // served of neither. Served can therefore not exceed eligible, and the rate stays within
        // 100.
        const double served =
            fertIdxFigures(db, query(QStringLiteral("Count(PeriodServed) AS NoServed"),
                                     QStringLiteral("PeriodServed = ") + n + QStringLiteral(" AND PeriodServed = PeriodEligible")),
                           {"NoServed"})[0];
        sub.AddNew();
        sub.Fields(QStringLiteral("Period")).setValue(vb::Variant(n));
        sub.Fields(QStringLiteral("Calved")).setValue(vb::Variant(shortDate(2 * i - 1)));
        sub.Fields(QStringLiteral("PeriodEnd")).setValue(vb::Variant(shortDate(2 * i)));
        sub.Fields(QStringLiteral("Eligible")).setValue(vb::Variant(eligible));
        sub.Fields(QStringLiteral("Served")).setValue(vb::Variant(served));
        sub.Fields(QStringLiteral("SR")).setValue(vb::Variant(fertIdxRate(served, eligible)));
        sub.Update();
        totEligible += eligible;
        totServed += served;
    }
    // The total rate comes from the summed counts, not from the mean of the rates: 8 of 10 and 12
    // of 30 give 20 of 40, or 50.00, where the mean would be 60.00.
    sub.AddNew();
    sub.Fields(QStringLiteral("Period")).setValue(vb::Variant(QStringLiteral("T")));
    sub.Fields(QStringLiteral("Calved")).setValue(vb::Variant(QString()));
    sub.Fields(QStringLiteral("PeriodEnd")).setValue(vb::Variant(QString()));
    sub.Fields(QStringLiteral("Eligible")).setValue(vb::Variant(totEligible));
    sub.Fields(QStringLiteral("Served")).setValue(vb::Variant(totServed));
    sub.Fields(QStringLiteral("SR")).setValue(vb::Variant(fertIdxRate(totServed, totEligible)));
    sub.Update();

    // Services and non-returns by service number; slot 6 the total.
    double serves[7] = {}, nonReturns[7] = {};
    // Adds up the columns Serve1 to Serve5 and NonReturn1 to NonReturn5, one query per number.
    // Index 0 stays unused so that k matches the column number.
    for (int k = 1; k <= 5; ++k) {
        const QString n = QString::number(k);
        const auto f = fertIdxFigures(db,
                                      query(QStringLiteral("Sum(Serve") + n + QStringLiteral(") AS NoServes, Sum(NonReturn") +
                                            n + QStringLiteral(") AS NoNonReturns")),
                                      {"NoServes", "NoNonReturns"});
        serves[k] = f[0];
        nonReturns[k] = f[1];
        serves[6] += f[0];
        nonReturns[6] += f[1];
    }
    // Index 0 is a null pointer to keep the numbering from 1; the loop over the slots must not
    // start at 0.
    static const char* const slotFields[] = {nullptr, "First", "Second", "Third", "Fourth", "Fifth", "Total"};
    // Adds one row and asks the given function for the value of slots 1 to 6, so counts and rates
    // share the same code. The texts arrive already padded.
    auto conceptionRow = [&con](const QString& label, const std::function<QString(int)>& value) {
        con.AddNew();
        con.Fields(QStringLiteral("Description")).setValue(vb::Variant(label));
        for (int k = 1; k <= 6; ++k) con.Fields(QString::fromLatin1(slotFields[k])).setValue(vb::Variant(value(k)));
        con.Update();
    };
    auto count = [](double v) { return fertIdxField(vb::CStr(vb::Variant(v))); };
    conceptionRow(QStringLiteral("No. Services up to ") + QString::number(lServiceHoldDays) + QStringLiteral(" Days ago"),
                  [&](int k) { return count(serves[k]); });
    conceptionRow(QStringLiteral("No. Non-Returns"), [&](int k) { return count(nonReturns[k]); });
    // Slot 6 divides the summed non-returns by the summed services, so the total is weighted by
    // the number of services.
    conceptionRow(QStringLiteral("Non-Return Rate to Service (%)"),
                  [&](int k) { return fertIdxRate(nonReturns[k], serves[k]); });

    // Only rows with flag 0 take part; those with flags 1 and 2 are counted separately below.
    // Count leaves out Nulls, so it is the divisor: a sum of 12 over 40 values gives 30 per cent.
    const auto q4 = fertIdxFigures(db, query(QStringLiteral("Sum(InCalf100D) AS Tot100D, Count(InCalf100D) AS Valid100D"),
                                             QStringLiteral("InCalf100DFlag = 0")),
                                   {"Valid100D", "Tot100D"});
    if (q4[0] != 0) dblStatsOut[2] = q4[1] / q4[0] * 100.0;
    // Average days to first service. The filter admits only rows where ValidFirstServe is 1, so
    // its sum is the number of animals: 60, 70 and 80 days give 210 / 3 = 70. That number is kept
    // too, in place 4.
    const auto q5 = fertIdxFigures(db, query(QStringLiteral("Sum(DaysFirstServe) AS TotDays, Sum(ValidFirstServe) AS TotAnis"),
                                             QStringLiteral("ValidFirstServe = 1")),
                                   {"TotAnis", "TotDays"});
    if (q5[0] != 0) {
        dblStatsOut[3] = q5[1] / q5[0];
        dblStatsOut[4] = q5[0];
    }
    dblStatsOut[5] = fertIdxFigures(db, query(QStringLiteral("Sum(ExcludeByCalvingDate) AS TotExclude")), {"TotExclude"})[0];
    dblStatsOut[6] = fertIdxFigures(db, query(QStringLiteral("Count(InCalf100DFlag) AS TotExclude"),
                                              QStringLiteral("InCalf100DFlag = 1")),
                                    {"TotExclude"})[0];
    dblStatsOut[7] = fertIdxFigures(db, query(QStringLiteral("Count(InCalf100DFlag) AS TotExclude"),
                                              QStringLiteral("InCalf100DFlag = 2")),
                                    {"TotExclude"})[0];
    // Services per served animal. Animals without a service are filtered out and do not lower the
    // average: 25 services for 10 animals give 2.5.
    const auto q9 = fertIdxFigures(db, query(QStringLiteral("Sum(NoServes) AS TotServes, Count(NoServes) AS NoAnis"),
                                             QStringLiteral("NoServes > 0")),
                                   {"NoAnis", "TotServes"});
    if (q9[0] > 0) dblStatsOut[8] = q9[1] / q9[0];
    // The same average over ServesToPD, again only for animals with a value above 0.
    const auto q10 = fertIdxFigures(db, query(QStringLiteral("Sum(ServesToPD) AS TotServes, Count(ServesToPD) AS NoAnis"),
                                              QStringLiteral("ServesToPD > 0")),
                                    {"NoAnis", "TotServes"});
    if (q10[0] > 0) dblStatsOut[9] = q10[1] / q10[0];
}

// Sets headings, widths and alignment of the conception grid and colours its counts. The grid must
// already hold its data rows, since rows 1 and 2 are read for the colouring.
void CReports::FormatConceptionRate(forms::FlexGrid& flexReportIn)
{
    forms::FlexGrid& grid = flexReportIn;
    static const struct { const char* heading; long width, alignment; } cols[] = {
        {"", 3000, 1},          {"1st Serve", 1000, 7}, {"2nd Serve", 1000, 7}, {"3rd Serve", 1000, 7},
        {"4th Serve", 1000, 7}, {"5+ Serves", 1000, 7}, {"Total", 1000, 7}};
    // Widens a grid that is too narrow but does not cut off further columns.
    if (grid.Cols() < 7) grid.Cols(7);
    grid.Row(0);
    for (long c = 0; c < 7; ++c) {
        grid.Col(c);
        grid.TextMatrix(0, c, QString::fromLatin1(cols[c].heading));
        grid.ColWidth(c, cols[c].width);
        grid.CellAlignment(cols[c].alignment);
    }
    // Rows 1 and 2 are the services and non-returns. The rates in row 3 and the total column keep
    // their colour.
    for (long c = 1; c <= 5; ++c) {
        fertIdxColourCell(grid, 1, c);
        fertIdxColourCell(grid, 2, c);
    }
    fertIdxHelpers("CReports.FormatConceptionRate").DoCellAlignmentHGrid(grid);
}

// Expects the grid to be loaded with the eight periods in rows 1 to 8 and the total as its last
// row; the colouring below addresses them by position.
void CReports::FormatSubmissionRate(forms::FlexGrid& flexReportIn)
{
    forms::FlexGrid& grid = flexReportIn;
    static const struct { const char* heading; long width, alignment; } cols[] = {
        {"Period", 800, 4},
        {"Calved On/Before", 1000, 4},
        {"End Of Period", 1000, 4},
        {"No. Eligible for Serving", 1400, 7},
        {"No. 1st Served", 1400, 7},
        {"SR%", 1200, 7}};
    if (grid.Cols() < 6) grid.Cols(6);
    // The taller heading row and word wrap go together: headings such as "No. Eligible for
    // Serving" need more than one line at these widths.
    grid.RowHeight(0, 450);
    grid.WordWrap(true);
    grid.Row(0);
    for (long c = 0; c < 6; ++c) {
        grid.Col(c);
        grid.TextMatrix(0, c, QString::fromLatin1(cols[c].heading));
        grid.ColWidth(c, cols[c].width);
        grid.CellAlignment(cols[c].alignment);
    }
    const long last = grid.Rows() - 1;
    grid.Row(last);
    grid.Col(0);
    // The text is set while only the first cell is selected. The selection is widened to the whole
    // row afterwards, for bold and blue.
    grid.Text(QStringLiteral("Total"));
    grid.ColSel(grid.Cols() - 1);
    grid.CellFontBold(true);
    grid.CellForeColor(kFertIdxBlue);
    // Columns 3 and 4 hold the eligible and served counts; blue marks periods that have animals
    // behind the figure.
    for (long r = 1; r <= 8; ++r) {
        fertIdxColourCell(grid, r, 3);
        fertIdxColourCell(grid, r, 4);
    }
    fertIdxHelpers("CReports.FormatSubmissionRate").DoCellAlignmentHGrid(grid);
}

// Prepares the list of animals behind a figure. The column map comes first, because the number of
// columns, the headings and the sort links are all looked up through it.
void CReports::FormatFertilityIndicesDrillDown()
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatFertilityIndicesDrillDown"));
    forms::FlexGrid& grid = *m_msgReport;
    BuildColumnMap({"LSID", "Eartag", "EartagSort", "MgtCode", "MgtCodeSort", "DOB", "DOBSort", "LastCalved",
                    "LastCalvedSort"});
    grid.Cols(m_dicDef->Count());
    // Hides all columns; the four headed ones then get a width, while LSID and the sort columns
    // stay in the grid unseen.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    LayListHeadings(grid, 0,
                    {{"Eartag", 3000, "EarTag", 1},
                     {"MgtCode", 1200, "Code", 1},
                     {"DOB", 1100, "D-o-B", 4},
                     {"LastCalved", 1100, "Last Calved", 4}});
    fertIdxHelpers("CReports.FormatFertilityIndicesDrillDown").DoCellAlignment(grid);
    // Ties each visible column to its hidden sort column, so that dates, for instance, are ordered
    // by DOBSort and not by the displayed text.
    GridWrapper(QStringLiteral("ulvmsgReport"))
        .SortLinks(ListSortLinks({{"Eartag", "EartagSort"}, {"MgtCode", "MgtCodeSort"}, {"DOB", "DOBSort"},
                                  {"LastCalved", "LastCalvedSort"}}));
}

// Adds four or five footer rows from the total lines, which must have been filled beforehand, and
// formats them as a block. Calling it again on the same grid would add a second set.
void CReports::FormatSrvPerfGrid2()
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatSrvPerfGrid2"));
    forms::FlexGrid& grid = *m_msgReport;
    // Adds a row at the end, marks it with RowData 1, allows its equal neighbours to merge and
    // returns its row number.
    auto append = [&grid](const QString& line) {
        grid.AddItem(line);
        const long r = grid.Rows() - 1;
        grid.RowData(r, 1);
        grid.MergeRow(r, true);
        return r;
    };
    const long first = append(m_strTotalLine);
    grid.Row(first);
    // The lower of the two numbers keeps the column inside a grid with fewer than four columns.
    grid.Col(std::min(3L, grid.Cols() - 1));
    grid.ColSel(grid.Cols() - 1);
    grid.CellAlignment(7);
    append(m_strTotalLine2);
    append(m_strTotalLine3);
    append(m_strTotalLine4);
    // The fifth line is optional, so the rows below are worked out from the actual end of the
    // grid, not from a fixed count.
    if (!m_strTotalLine5.isEmpty()) append(m_strTotalLine5);

    const long last = grid.Rows() - 1;
    // Row and Col set one corner and RowSel and ColSel the opposite one; setting them in this
    // order covers the whole footer.
    grid.Row(first);
    grid.Col(0);
    grid.RowSel(last);
    grid.ColSel(grid.Cols() - 1);
    grid.CellForeColor(kFertIdxBlue);
    grid.CellFontUnderline(true);
    grid.Row(last - 2);
    grid.Col(std::min(1L, grid.Cols() - 1));
    grid.RowSel(last);
    grid.ColSel(grid.Cols() - 1);
    grid.CellAlignment(7);
    // Takes the current row back to the top, away from the footer rows just formatted.
    if (grid.Rows() > 1) grid.Row(1);
}
