// The udder-health lists on the report screen's plain grid: the monthly cow
// performance summary and the udder-health action list with its status
// groups.  Both lay out a grid the screen has bound to the report's rows.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_Mastitis.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <map>

using namespace mastitis;

namespace {

// One grid column of a list. fillColumnMap numbers the entries by their place in the table, so the
// tables must keep the order of the bound rows.
struct Column {
    const char* key;
    // An empty string differs from nullptr: the four cell-count columns have one, are shown, and
    // get a recording date as heading later.
    const char* heading;   // nullptr: hidden, no heading
    // In twips. A headed column may still have width 0, as MilkValue and YieldLoss do.
    long width;
    long alignment;
    // Used by the action list; the performance summary works out its row 0 from column ranges and
    // leaves this empty.
    const char* label;     // row 0 (the action list's own labels)
};

// The monthly cow performance summary, in the order of its report rows.
constexpr Column kPerformance[] = {
    {"LSIDNo", nullptr, 0, 0, ""},
    {"LSMgtCode", "Code", 800, 1, ""},
    {"AnimalID", "Name", 1600, 1, ""},
    {"AnimalIDSort", nullptr, 0, 0, ""},
    {"LactationNo", "L.No", 450, 7, ""},
    {"CalvingDate", "Calving Date", 800, 4, ""},
    {"CalvingDateSort", nullptr, 0, 0, ""},
    {"DiM", "DiM", 800, 7, ""},
    {"YieldToDate", "Yield (Kgs)", 850, 7, ""},
    {"YieldToDateSort", nullptr, 0, 0, ""},
    {"FatToDate", "Bfat %", 850, 7, ""},
    {"FatToDateSort", nullptr, 0, 0, ""},
    {"ProteinToDate", "Prot %", 850, 7, ""},
    {"ProteinToDateSort", nullptr, 0, 0, ""},
    {"FatKgsToDate", "Bfat (Kgs)", 850, 7, ""},
    {"FatKgsToDateSort", nullptr, 0, 0, ""},
    {"ProteinKgsToDate", "Prot (Kgs)", 850, 7, ""},
    {"ProteinKgsToDateSort", nullptr, 0, 0, ""},
    {"CurrentYield", "Yield (Kgs)", 850, 7, ""},
    {"CurrentYieldSort", nullptr, 0, 0, ""},
    {"CurrentFat", "Bfat %", 850, 7, ""},
    {"CurrentFatSort", nullptr, 0, 0, ""},
    {"CurrentProtein", "Prot %", 850, 7, ""},
    {"CurrentProteinSort", nullptr, 0, 0, ""},
    {"CurrentCellCount", "Count", 850, 7, ""},
    {"CurrentCellCountSort", nullptr, 0, 0, ""},
    {"CurrentStatus", "Current Status", 1000, 1, ""},
    {"CMCasesToDate", "Number of CM Cases", 850, 7, ""},
    {"MilkValue", "Milk Value", 0, 7, ""},
    {"MilkValueSort", nullptr, 0, 0, ""},
    {"YieldLoss", "Yield Loss", 0, 7, ""},
    {"YieldLossSort", nullptr, 0, 0, ""},
    {"LastEvent", nullptr, 0, 0, ""},
    {"EstDryDate", nullptr, 0, 0, ""},
    {"EstDryDateSort", nullptr, 0, 0, ""},
    {"PDResult", "PD", 400, 4, ""},
    {"DueDate", "Due Date", 800, 4, ""},
    {"DueDateSort", nullptr, 0, 0, ""},
};

// The udder-health action list, in the order of its report rows.  The four
// cell-count columns are headed by recording dates.
constexpr Column kActionList[] = {
    {"LSIDNo", nullptr, 0, 0, ""},
    {"LSMgtCode", "Code", 800, 1, "Animal ID"},
    {"AnimalID", "Name", 1600, 1, "Animal ID"},
    {"AnimalIDSort", nullptr, 0, 0, ""},
    {"LactationNo", "L.No", 450, 7, "Lactation"},
    {"DiM", "DiM", 800, 7, "Lactation"},
    {"CMCases", "No. Cases", 850, 7, "CM History"},
    {"CMQuarters", "Qrt(s)", 1000, 1, "CM History"},
    {"CMTLF", nullptr, 0, 0, "CMT"},
    {"CMTLH", nullptr, 0, 0, "CMT"},
    {"CMTRF", nullptr, 0, 0, "CMT"},
    {"CMTRH", nullptr, 0, 0, "CMT"},
    {"PreviousStatus", "Previous Status", 1000, 1, "Cell Count History"},
    {"CalvingStatus", "Calving Status", 1000, 1, "Cell Count History"},
    {"Over200Count", "Counts > 200K (+Absent)", 850, 7, "Cell Count History"},
    {"Over200CountSort", nullptr, 0, 0, "Cell Count History"},
    {"SCCMinus3", "", 850, 7, "Cell Count History"},
    {"SCCMinus3Sort", nullptr, 0, 0, "Cell Count History"},
    {"SCCMinus3Date", nullptr, 0, 0, "Cell Count History"},
    {"SCCMinus2", "", 850, 7, "Cell Count History"},
    {"SCCMinus2Sort", nullptr, 0, 0, "Cell Count History"},
    {"SCCMinus2Date", nullptr, 0, 0, "Cell Count History"},
    {"SCCMinus1", "", 850, 7, "Cell Count History"},
    {"SCCMinus1Sort", nullptr, 0, 0, ""},
    {"SCCMinus1Date", nullptr, 0, 0, ""},
    {"SCCCurrent", "", 850, 7, "This Month's Test"},
    {"SCCCurrentSort", nullptr, 0, 0, "This Month's Test"},
    {"CurrentYield", "Yield", 850, 7, "This Month's Test"},
    {"CurrentYieldSort", nullptr, 0, 0, "This Month's Test"},
    {"ContribnToHerd", "Contribn To Herd (%)", 850, 7, "This Month's Test"},
    {"ContribnToHerdSort", nullptr, 0, 0, "This Month's Test"},
    {"CurrentStatus", "Infection Status", 1000, 1, "This Month's Test"},
    {"CurrentStatusSort", nullptr, 0, 0, ""},
    {"Bacteriology", nullptr, 0, 0, "Bacteriology"},
    {"LastLame", "Lame", 850, 4, "Events"},
    {"LastLameSort", nullptr, 0, 0, "Events"},
    {"PDStatus", "PD", 400, 4, "Events"},
    {"DryDate", "Est. Dry", 850, 4, "Events"},
    {"DryDateSort", nullptr, 0, 0, ""},
    {"Sort", nullptr, 0, 0, ""},
    {"SubSort1", nullptr, 0, 0, ""},
};

// Rebuilds the key-to-column map. The number given is the count before the key goes in, so the
// first key gets 0 and the second 1. The old entries have to go first, or the numbering would
// carry on from the previous report. Keys must be distinct for number and place to agree.
template <size_t N>
void fillColumnMap(vb::DictionaryPtr& dic, const Column (&columns)[N])
{
    if (!dic) dic = std::make_shared<vb::Dictionary>();
    dic->RemoveAll();
    for (const Column& c : columns) dic->SetItem(QString::fromLatin1(c.key), static_cast<std::int32_t>(dic->Count()));
}

// Tells a cow's row from the others by its LSIDNo cell: the group heading rows hold "SD" there and
// so stay out of the counts.
bool isUdderNumber(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text)); }

QString countText(long count)
{
    return QString::number(count) + QLatin1Char(' ') +
           ulvanimals::pf->DoPlural(static_cast<std::int32_t>(count), QStringLiteral("Cow"), true) +
           QStringLiteral(" Listed");
}

// The group comes from groupOf, so 0, standing for any value outside 1 to 5, takes the default
// text.
QString groupHeader(long group, long n)
{
    const QString cows = ulvanimals::pf->DoPlural(static_cast<std::int32_t>(n), QStringLiteral("Cow"), true);
    const QString count = QString::number(n);
    switch (group) {
    case 1: return count + QStringLiteral(" Chronically Infected ") + cows;
    case 2: return count + QStringLiteral(" Newly Infected ") + cows + QStringLiteral(" - Lactation Period Origin");
    case 3: return count + QStringLiteral(" Infected ") + cows + QStringLiteral(" - Dry Period Origin");
    case 4: return count + QLatin1Char(' ') + cows + QStringLiteral(" of Uncertain Status");
    case 5: return count + QLatin1Char(' ') + cows + QStringLiteral(" with SCC > 200K not in other categories");
    default: return count + QStringLiteral(" Other ") + cows + QStringLiteral(" - Problem in Selection if seen!!");
    }
}

long groupOf(const QString& text)
{
    const double v = vb::CDbl(vb::Variant(text));
    // The range is tested before the cast, so a huge value is not converted to long. 3 gives 3,
    // while 2.5 and 7 both give 0.
    return v >= 1 && v <= 5 && v == static_cast<long>(v) ? static_cast<long>(v) : 0;
}

} // namespace

// ---- Monthly cow performance summary ---------------------------------------------------------------

void CReports::FormatMonthlyCowPerformanceReport()
{
    forms::FlexGrid& grid = *m_msgReport;
    fillColumnMap(m_dicDef, kPerformance);
    auto col = [this](const char* key) { return DefCol(QString::fromLatin1(key)); };
    const long cols = m_dicDef->Count();

    grid.Redraw(false);
    grid.Cols(cols);
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);

    // Goes by column ranges, so hidden sort columns inside a group get its label too and the run
    // of equal cells stays unbroken for the merge. "Lactation to date" covers columns 8 to 16 and
    // "Current Recording" 18 to 24; column 17, ProteinKgsToDateSort, stays blank between them.
    auto labelOf = [&](long c) {
        if (c >= col("YieldToDate") && c <= col("ProteinKgsToDate")) return QStringLiteral("Lactation to date");
        if (c >= col("CurrentYield") && c <= col("CurrentCellCount")) return QStringLiteral("Current Recording");
        if (c >= col("MilkValue") && c <= col("YieldLoss")) return QStringLiteral("Financial (To Date)");
        return QString();
    };
    grid.Row(0);
    for (long c = 0; c < cols; ++c) {
        grid.Col(c);
        grid.Text(labelOf(c));
        grid.CellAlignment(4);
    }

    grid.RowHeight(1, 600);
    grid.WordWrap(true);
    grid.Row(1);
    for (const Column& c : kPerformance) {
        if (!c.heading) continue;
        const long n = col(c.key);
        grid.Col(n);
        const QString key = QString::fromLatin1(c.key);
        // These two get their heading and alignment but keep the width 0 set above, so they stay
        // hidden whatever width the table gives.
        if (key != QLatin1String("MilkValue") && key != QLatin1String("YieldLoss")) grid.ColWidth(n, c.width);
        grid.CellAlignment(c.alignment);
        grid.Text(QString::fromLatin1(c.heading));
    }
    grid.MergeRow(0, true);

    // Cleared before the row test, so a list with no rows does not keep the line of an earlier
    // report.
    m_strTotalLine.clear();
    if (grid.Rows() > grid.FixedRows()) {
        ulvanimals::pf->DoCellAlignment(grid);
        ulvanimals::pf->DoCellAlignment(grid, col("AnimalID"), col("AnimalID"), -1, -1, 7);
        long count = 0;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (isUdderNumber(grid.TextMatrix(r, col("LSIDNo")))) ++count;
        m_strTotalLine = totalLine(grid, countText(count));
    }
    chAddTotals();

    // Each pair is a shown column and the hidden one holding its sort value. DiM, LactationNo and
    // the other headed columns without such a partner are left out.
    static const std::pair<const char*, const char*> kLinks[] = {
        {"AnimalID", "AnimalIDSort"},         {"CalvingDate", "CalvingDateSort"},
        {"YieldToDate", "YieldToDateSort"},   {"FatToDate", "FatToDateSort"},
        {"ProteinToDate", "ProteinToDateSort"}, {"FatKgsToDate", "FatKgsToDateSort"},
        {"ProteinKgsToDate", "ProteinKgsToDateSort"}, {"CurrentYield", "CurrentYieldSort"},
        {"CurrentFat", "CurrentFatSort"},     {"CurrentProtein", "CurrentProteinSort"},
        {"MilkValue", "MilkValueSort"},       {"YieldLoss", "YieldLossSort"},
        {"EstDryDate", "EstDryDateSort"},     {"DueDate", "DueDateSort"}};
    QStringList links;
    // Flattened to shown, sort, shown, sort: the string starts "2,3,5,6,8,9".
    for (const auto& [shown, sort] : kLinks) links << QString::number(col(shown)) << QString::number(col(sort));
    chSortLinks(links.join(QLatin1Char(',')));
    grid.Redraw(true);
}

// ---- Udder-health action list ------------------------------------------------------------------------

void CReports::FormatUdderHealthActionListReport(std::shared_ptr<jet::ado::Recordset>& rsRecordingDates,
                                                 const QString& sRecDate)
{
    // Same plan as the monthly summary, with two differences: the headings over the four cell
    // counts come from the recording dates, and FormatUdderHealthActionListReport2 puts a heading
    // row above each status group. The recordset is moved on the way and put back on the chosen
    // recording.
    forms::FlexGrid& grid = *m_msgReport;
    fillColumnMap(m_dicDef, kActionList);
    auto col = [this](const char* key) { return DefCol(QString::fromLatin1(key)); };
    const long cols = m_dicDef->Count();

    grid.Redraw(false);
    grid.Cols(cols);
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);

    grid.Row(0);
    // Hidden columns are labelled as well, so that a group such as "Cell Count History" is not
    // broken by the sort and date columns inside it.
    for (const Column& c : kActionList) {
        grid.Col(col(c.key));
        grid.Text(QString::fromLatin1(c.label));
        grid.CellAlignment(4);
    }

    grid.RowHeight(1, 750);
    grid.WordWrap(true);
    grid.Row(1);
    // Writes to the current row, so it relies on Row(1) just above and on nothing moving the row
    // before its last use.
    auto heading = [&](const Column& c) {
        const long n = col(c.key);
        grid.Col(n);
        grid.ColWidth(n, c.width);
        grid.CellAlignment(c.alignment);
        grid.Text(QString::fromLatin1(c.heading));
    };
    // The headings go in from left to right in three steps: the columns before SCCMinus3, the four
    // cell counts, then those after SCCCurrent. The test for an empty heading keeps the
    // date-headed columns out.
    for (const Column& c : kActionList)
        if (c.heading && *c.heading && col(c.key) < col("SCCMinus3")) heading(c);
    for (const char* key : {"SCCMinus3", "SCCMinus2", "SCCMinus1", "SCCCurrent"}) {
        grid.Col(col(key));
        grid.ColWidth(col(key), 850);
        grid.CellAlignment(7);
        // Blank until a date is found, so a column without a matching recording shows no heading.
        grid.Text(QString());
    }

    // The chosen recording heads the current count, the three before it the
    // earlier ones.
    auto& dao = *ulvanimals::DAO_ADO;
    // On success the current record is the chosen recording. Stepping forward must lead to earlier
    // ones, so the recordset has to run from newest to oldest: with June chosen, May heads
    // SCCMinus1, April SCCMinus2 and March SCCMinus3.
    if (dao.AlignADORS(rsRecordingDates, sRecDate, QStringLiteral("FullDescription"))) {
        auto& rs = *rsRecordingDates;
        auto dateOf = [&] { return vb::Format(rs.Fields("Code").Value(), QStringLiteral("dd/mm/yy")); };
        grid.TextMatrix(1, col("SCCCurrent"), dateOf());
        for (const char* key : {"SCCMinus1", "SCCMinus2", "SCCMinus3"}) {
            rs.MoveNext();
            // Fewer than three earlier recordings: the columns left over keep their blank
            // headings.
            if (rs.EOF_()) break;
            grid.TextMatrix(1, col(key), dateOf());
        }
        // The loop has moved the caller's recordset on, perhaps past its end, so it is set back to
        // the chosen recording.
        dao.AlignADORS(rsRecordingDates, sRecDate, QStringLiteral("FullDescription"));
    }

    for (const Column& c : kActionList)
        if (c.heading && *c.heading && col(c.key) > col("SCCCurrent")) heading(c);
    grid.MergeRow(0, true);

    if (grid.Rows() > grid.FixedRows()) {
        ulvanimals::pf->DoCellAlignment(grid);
        ulvanimals::pf->DoCellAlignment(grid, col("AnimalID"), col("AnimalID"), -1, -1, 7);
        // Passing the status column as the sort column asks for the group headings. Redraw is
        // already off here and comes back on at the end, hence false.
        FormatUdderHealthActionListReport2(col("CurrentStatus"), false);
    }
    chSetFixedSortColumns(col("Sort"), 1);
    static const std::pair<const char*, const char*> kLinks[] = {
        {"AnimalID", "AnimalIDSort"},       {"CurrentStatus", "CurrentStatusSort"},
        {"ContribnToHerd", "ContribnToHerdSort"}, {"CurrentYield", "CurrentYieldSort"},
        {"Over200Count", "Over200CountSort"}, {"SCCMinus3", "SCCMinus3Sort"},
        {"SCCMinus2", "SCCMinus2Sort"},     {"SCCMinus1", "SCCMinus1Sort"},
        {"SCCCurrent", "SCCCurrentSort"},   {"DryDate", "DryDateSort"},
        {"LastLame", "LastLameSort"}};
    QStringList links;
    for (const auto& [shown, sort] : kLinks) links << QString::number(col(shown)) << QString::number(col(sort));
    chSortLinks(links.join(QLatin1Char(',')));
    grid.Redraw(true);
}

// Works in two passes: the first counts the cows and the size of each group, the second inserts
// the headings, which need those sizes. It does not sort, so the rows must already stand in status
// order when lngSortColIn is the status column; for any other column just the total line is
// renewed.
void CReports::FormatUdderHealthActionListReport2(long lngSortColIn, bool blnRedrawIn)
{
    forms::FlexGrid& grid = *m_msgReport;
    auto col = [this](const char* key) { return DefCol(QString::fromLatin1(key)); };
    const long idCol = col("LSIDNo"), statusCol = col("CurrentStatus"), groupCol = col("CurrentStatusSort");
    const bool byStatus = lngSortColIn == statusCol;

    long cows = 0;
    std::map<long, long> sizes;   // group 1-5, 0 for any other
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (!isUdderNumber(grid.TextMatrix(r, idCol))) continue;
        ++cows;
        // Counted under the same groupOf number that the second pass looks up, so the number in a
        // heading matches its group.
        if (byStatus) ++sizes[groupOf(grid.TextMatrix(r, groupCol))];
    }
    m_strTotalLine = totalLine(grid, countText(cows));
    if (!byStatus) {
        chAddTotals();
        return;
    }

    if (blnRedrawIn) grid.Redraw(false);
    const long codeCol = col("LSMgtCode");
    const long cols = grid.Cols();
    // Starting from 0 means that leading rows whose status value is 0 or not a number get no
    // heading.
    double previous = 0;
    // Rows() is read again on each turn because every heading inserted makes the grid one row
    // longer.
    for (long r = grid.FixedRows(); r <= grid.Rows() - 1; ++r) {
        if (!isUdderNumber(grid.TextMatrix(r, idCol))) continue;
        const QString groupText = grid.TextMatrix(r, groupCol);
        const double value = vb::IsNumeric(vb::Variant(groupText)) ? vb::CDbl(vb::Variant(groupText)) : 0;
        // A heading is due just where the value changes: for 1, 1, 3 one goes above the first row
        // and one above the third.
        if (value == previous) continue;
        const long group = groupOf(groupText);
        const QString header = groupHeader(group, sizes[group]);
        QStringList cells;
        // The same text from LSMgtCode to the last column lets MergeRow join them into one wide
        // heading; the cells before it stay empty.
        for (long c = 0; c < cols; ++c) cells << (c >= codeCol ? header : QString());
        grid.AddItem(cells.join(QLatin1Char('\t')), r);
        formatRange(grid, r, 0, cols - 1, [](forms::FlexGrid& g) {
            g.CellFontBold(true);
            g.CellAlignment(1);
        });
        // Not a number, so isUdderNumber passes over this row in later counts.
        grid.TextMatrix(r, idCol, QStringLiteral("SD"));
        grid.RowData(r, 5);
        grid.MergeRow(r, true);
        // The insertion pushed the cow's row down by one. With a heading put in at row 2 the cow
        // is at 3; this step goes to 3 and the loop's own to 4, so she is not looked at twice.
        ++r;
        previous = value;
    }
    chAddTotals();
    if (blnRedrawIn) grid.Redraw(true);
}
