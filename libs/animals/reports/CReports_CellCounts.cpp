// The individual cell-count list ("ISCC") on the plain grid: headings with
// their group titles, widths and alignment, sort links, the cow count and,
// while the list is ordered by the count, a header row above each band.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_UdderLists.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <array>
#include <iterator>

namespace {

// Lays out the cell-count list in two passes. FormatISCCReport maps the columns, has the rows
// placed under two heading rows, sets titles, widths and sort links, and then calls
// FormatISCCReport2. That second pass counts the cows and, when the sort column is the count,
// inserts a header above the first row of each band. Both rely on m_dicDef, so the first must have
// run before the second is called on its own.
const char* const kCellCountColumns[] = {
    "LSIDNo",         "LSMgtCode",      "LSMgtCodeSort",  "AnimalID",          "AnimalIDSort",
    "LactationNo",    "DiM",            "PreviousStatus", "CalvingStatus",     "Over200Count",
    "Over200CountSort", "ISCC",         "ISCCSort",       "Yield",             "YieldSort",
    "ContribnToHerd", "ContribnToHerdSort", "CurrentStatus", "LameDate",        "LameSort",
    "CMCowCases",     "CMDate",         "CMDateSort",     "Sort",              "SubSort1"};
constexpr long kCellCountColumnCount = long(std::size(kCellCountColumns));
constexpr long kLeft = 1, kCentre = 4, kRight = 7;
// Stored as the row data of inserted band headers, so that they can be told from cow rows.
constexpr long kBandHeaderRow = 5;

// Raises error 91 under the calling method's name when the shared helpers are missing.
PublicFunctions& helpers(const char* source)
{
    if (!ulvanimals::pf) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::pf;
}

// The band of a row's ISCCSort value: 0 over 200 (200 included), 1 under
// 200, 2 no count, 3 absent or not recorded.
int bandOf(double sortValue)
{
    // The limit is in thousands: 200 here is the 200,000 cells/ml of the header text. So 200 falls
    // in band 0, while 199 and 0 fall through to band 1.
    if (sortValue >= 200) return 0;
    if (sortValue == -1) return 2;
    if (sortValue == -3 || sortValue == -4) return 3;
    return 1;
}

} // namespace

// Rebuilds the column map and the whole layout from m_rsRptData. sRecDate is used only in the
// title above this month's test.
void CReports::FormatISCCReport(const QString& sRecDate)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatISCCReport"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = helpers("CReports.FormatISCCReport");

    m_dicDef = std::make_shared<vb::Dictionary>();
    // The count before each insertion becomes the column number, so LSIDNo is 0 and ISCC is 11.
    for (const char* key : kCellCountColumns) m_dicDef->Add(QString::fromLatin1(key), std::int32_t(m_dicDef->Count()));
    auto col = [this](const char* key) { return static_cast<long>(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };

    QString recDate = sRecDate.trimmed();
    // A leading "TO", in either case, is cut off to leave the date. Text that still does not parse
    // as a date is shown as it stands.
    if (recDate.left(2).compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0) recDate = recDate.mid(2).trimmed();
    vb::Date date;
    const QString shownDate =
        vb::TryParseDate(recDate, date) ? vb::Format(vb::Variant(date), QStringLiteral("dd/mm/yy")) : recDate;
    const QString testTitle = QStringLiteral("This Month's Test (") + shownDate + QStringLiteral(")");

    grid.Redraw(false);
    udderlists::LayUnderTwoHeadings(m_rsRptData.get(), grid, kCellCountColumnCount);
    // All columns start hidden; those passed to column() below get a width, and the rest, such as
    // LameDate and the sort keys, stay at 0.
    for (long c = 0; c < kCellCountColumnCount; ++c) grid.ColWidth(c, 0);
    grid.RowHeight(1, 750);
    grid.WordWrap(true);

    auto title = [&grid](long c, const QString& text) {
        grid.TextMatrix(0, c, text);
        grid.Row(0);
        grid.Col(c);
        grid.CellAlignment(kCentre);
    };
    // title() leaves row 0 as the current row, so row 1 has to be selected again before the
    // caption's alignment is set.
    auto column = [&](const char* key, long width, const QString& group, const QString& caption, long alignment) {
        const long c = col(key);
        grid.ColWidth(c, width);
        title(c, group);
        grid.TextMatrix(1, c, caption);
        grid.Row(1);
        grid.Col(c);
        grid.CellAlignment(alignment);
    };
    const QString animal = QStringLiteral("Animal ID"), lactation = QStringLiteral("Lactation"),
                  history = QStringLiteral("Cell Count History"), clinical = QStringLiteral("Clinical Mastitis");
    column("LSMgtCode", 800, animal, QStringLiteral("Code"), kLeft);
    column("AnimalID", 1600, animal, QStringLiteral("Name"), kLeft);
    // Hidden sort columns lying inside a group carry its title too, because equal neighbours are
    // what merge into one heading. A key at the end of a group, such as AnimalIDSort, needs none.
    title(col("LSMgtCodeSort"), animal);
    column("LactationNo", 800, lactation, QStringLiteral("No"), kRight);
    column("DiM", 800, lactation, QStringLiteral("DiM"), kRight);
    column("PreviousStatus", 1000, history, QStringLiteral("Prev. Lact. End Status"), kLeft);
    column("CalvingStatus", 1000, history, QStringLiteral("Calving Status"), kLeft);
    column("Over200Count", 800, history, QStringLiteral("Counts > 200K (+Absent)"), kRight);
    column("ISCC", 800, testTitle, QStringLiteral("Count"), kRight);
    title(col("ISCCSort"), testTitle);
    column("Yield", 800, testTitle, QStringLiteral("Yield"), kRight);
    title(col("YieldSort"), testTitle);
    column("ContribnToHerd", 1000, testTitle, QStringLiteral("Cont to Herd (%)"), kRight);
    title(col("ContribnToHerdSort"), testTitle);
    column("CurrentStatus", 1000, testTitle, QStringLiteral("Infection Status"), kLeft);
    column("CMCowCases", 800, clinical, QStringLiteral("Cases"), kRight);
    column("CMDate", 800, clinical, QStringLiteral("Last Date"), kCentre);
    grid.MergeRow(0, true);

    pf.DoCellAlignment(grid);
    // Comes after the general alignment, which would otherwise decide this column as well.
    pf.DoCellAlignment(grid, col("AnimalID"), col("AnimalID"), -1, -1, kRight);

    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvmsgReport"));
    wrapper.SetFixedSortColumns(col("Sort"), 1);
    QStringList links;
    // Written out as a flat list of shown column and key column: 3,4,11,12,9,10,15,16,1,2.
    for (const auto& [shown, key] : std::array<std::pair<const char*, const char*>, 5>{
             {{"AnimalID", "AnimalIDSort"}, {"ISCC", "ISCCSort"}, {"Over200Count", "Over200CountSort"},
              {"ContribnToHerd", "ContribnToHerdSort"}, {"LSMgtCode", "LSMgtCodeSort"}}})
        links << QString::number(col(shown)) << QString::number(col(key));
    wrapper.SortLinks(links.join(QLatin1Char(',')));

    // The rows are treated as ordered by count. Redraw is passed as false because painting is
    // already off here and is turned on again just below.
    if (grid.Rows() > grid.FixedRows()) FormatISCCReport2(col("ISCC"), false);
    grid.Redraw(true);
}

// Works out the total line and, if lngSortColIn is the ISCC column, inserts the band headers. The
// grid must not hold band headers already, since each pass adds its own set. Pass blnRedrawIn as
// true when the caller has not suspended painting.
void CReports::FormatISCCReport2(long lngSortColIn, bool blnRedrawIn)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatISCCReport2"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = helpers("CReports.FormatISCCReport2");
    auto col = [this](const char* key) { return static_cast<long>(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };
    const long lsidCol = col("LSIDNo"), sortCol = col("ISCCSort"), countCol = col("ISCC");
    const bool byCount = lngSortColIn == countCol;

    // Returns false for a cell that is not a number and leaves out unchanged, so such rows are
    // neither counted nor given a header.
    auto sortValue = [&grid, sortCol](long r, double& out) {
        const vb::Variant v(grid.TextMatrix(r, sortCol));
        if (!vb::IsNumeric(v)) return false;
        out = v.ToDouble();
        return true;
    };
    std::array<long, 4> inBand{0, 0, 0, 0};
    // The bands are counted in a pass of their own because a header stands above its rows and must
    // already know how many follow.
    if (byCount)
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            double v = 0;
            if (sortValue(r, v)) ++inBand[size_t(bandOf(v))];
        }
    // Taken before any header is inserted, so it covers the list's own rows.
    const long cows = udderlists::CountNumbered(grid, lsidCol);
    m_strTotalLine = udderlists::TotalLine(
        grid, QString::number(cows) + QLatin1Char(' ') + pf.DoPlural(std::int32_t(cows), QStringLiteral("Cow"), true) +
                  QStringLiteral(" Listed"));

    if (!byCount) {
        if (m_helper) m_helper->Helper_AddTotals();
        return;
    }
    if (blnRedrawIn) grid.Redraw(false);
    auto headerText = [&pf, &inBand](int band) {
        const long n = inBand[size_t(band)];
        const QString number = QString::number(n);
        switch (band) {
        case 0:
            return number + QLatin1Char(' ') + pf.DoPlural(std::int32_t(n), QStringLiteral("Cow"), true) +
                   QStringLiteral(" Greater than 200,000 cells/ml");
        case 1:
            return number + QLatin1Char(' ') + pf.DoPlural(std::int32_t(n), QStringLiteral("Cow"), true) +
                   QStringLiteral(" Less than 200,000 cells/ml");
        case 2:
            return number + QStringLiteral(" Untestable ") + pf.DoPlural(std::int32_t(n), QStringLiteral("Sample"), true);
        default:
            return number + QLatin1Char(' ') + pf.DoPlural(std::int32_t(n), QStringLiteral("Cow"), true) +
                   QStringLiteral(" Not Present");
        }
    };
    // One flag per band, so the header goes above the first row met. Rows of a band stand together
    // when sorted by count, in either direction.
    std::array<bool, 4> headed{false, false, false, false};
    const long firstShown = col("LSMgtCode");
    // With counts 450, 210 and 90 from row 2, a header goes in at 2 and 450 moves to 3; 210 at row
    // 4 is already covered; 90 at row 5 gets a header and moves to 6. Rows() is read afresh each
    // time because the grid grows.
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        double v = 0;
        if (!sortValue(r, v)) continue;
        const int band = bandOf(v);
        if (headed[size_t(band)]) continue;
        headed[size_t(band)] = true;
        const QString text = headerText(band);
        // The text is repeated from LSMgtCode to the last column so that the row merges into one
        // band.
        QStringList cells;
        for (long c = 0; c < grid.Cols(); ++c)
            cells << (c == lsidCol ? QStringLiteral("SD") : c >= firstShown ? text : QString());
        grid.AddItem(cells.join(QLatin1Char('\t')), r);
        grid.RowData(r, kBandHeaderRow);
        grid.MergeRow(r, true);
        grid.Row(r);
        // Bold and alignment apply to the current cell, so each column is visited in turn.
        for (long c = 0; c < grid.Cols(); ++c) {
            grid.Col(c);
            grid.CellFontBold(true);
            grid.CellAlignment(kLeft);
        }
        ++r; // past the header to the row it stands above
    }
    // Comes after the headers are in, so the totals are added to the finished list.
    if (m_helper) m_helper->Helper_AddTotals();
    if (blnRedrawIn) grid.Redraw(true);
}
