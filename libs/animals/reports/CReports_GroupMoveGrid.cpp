// The group moves list on the report screen's plain grid: each animal's
// stays in its management groups with its age at the reference date, the
// join and leave dates of the window under two heading rows, and a bold
// title row before each group.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <iterator>

namespace {

namespace groupMoveCells = reportgridcells;

// Keys that ListCol looks up once BuildColumnMap has taken them in. The lookups, sort links and
// headings further down use keys from this list, so a key renamed or removed here has to be
// changed there too.
const char* const kGroupMoveColumns[] = {
    "LSIDNo",     "LSMgtCode",   "LSMgtCodeSort", "LSEarTag",  "LSEarTagSort", "LSSex",
    "AgeInDaysAtFromDate", "AgeInDaysAtFromDateSort", "AgeInMonthsAtFromDate", "AgeInMonthsAtFromDateSort",
    "GPMID",      "GPMPrimary",  "AgeInDaysAtGroupMove", "AgeInMonthsAtGroupMove", "DateInPre", "DateInPreSort",
    "DateIn",     "DateInSort",  "DateOut",       "DateOutSort", "DateOutPost", "DateOutPostSort",
    "GroupSort",  "SLGType",     "SLGNo",         "SLGDesc",   "STName",       "Sort",
    "SubSort1",   "SubSort2",    "HeaderInd"};

// Marks stored in RowData for the rows the grouping loop inserts: the first for a group's title
// row, the second for the empty row before a later group. The loop sets no mark on data rows.
const long kGroupTitleMark = 5, kGroupGapMark = 4;

QString groupShortDate(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

} // namespace

// Order matters here: the column map comes first because the column lookups need it, then widths
// and headings, then the inserted title rows, and last the choice between the two age columns. The
// title rows depend on the widths, since they start their text at the first column wider than 0.
void CReports::FormatGroupMoves(bool bShowDateInOut, vb::Date dtmFrom, vb::Date dtmTo, const QString& sGroupEnterprise)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatGroupMoves"));
    forms::FlexGrid& grid = *m_msgReport;
    BuildColumnMap(kGroupMoveColumns, std::size(kGroupMoveColumns));
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvmsgReport"));
    wrapper.SortLinks(ListSortLinks({{"LSMgtCode", "LSMgtCodeSort"},
                                     {"LSEarTag", "LSEarTagSort"},
                                     {"AgeInDaysAtFromDate", "AgeInDaysAtFromDateSort"},
                                     {"AgeInMonthsAtFromDate", "AgeInMonthsAtFromDateSort"},
                                     {"DateInPre", "DateInPreSort"},
                                     {"DateIn", "DateInSort"},
                                     {"DateOut", "DateOutSort"},
                                     {"DateOutPost", "DateOutPostSort"}}));
    grid.Cols(m_dicDef->Count() + 1);
    // Whatever LayListHeadings does not lay out below stays hidden, such as the sort keys and
    // group fields.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    LayListHeadings(grid, 0,
                    {{"LSMgtCode", 1000, "Code", groupMoveCells::kLeft},
                     {"LSEarTag", 2000, "EarTag", groupMoveCells::kLeft},
                     {"LSSex", 350, "Sex", groupMoveCells::kCentre},
                     {"AgeInDaysAtFromDate", 1000, "Age @", groupMoveCells::kRight},
                     {"AgeInMonthsAtFromDate", 1000, "Age @", groupMoveCells::kRight},
                     {"DateInPre", bShowDateInOut ? 1250 : 0, bShowDateInOut ? "Date In" : "N/A", groupMoveCells::kCentre},
                     {"DateIn", 1250, "Date In", groupMoveCells::kCentre},
                     {"DateOut", 1250, "Date Out", groupMoveCells::kCentre},
                     {"DateOutPost", bShowDateInOut ? 1250 : 0, bShowDateInOut ? "Date Out" : "N/A", groupMoveCells::kCentre}});
    // The ages are headed with the start of the window, or with today's date when no window is
    // shown. Both age columns get that date in the second heading row, so with 1 March 2024 they
    // read "Age @" over "01/03/24".
    const vb::Date reference = bShowDateInOut ? dtmFrom : (ulvanimals::g ? ulvanimals::g->g_dtmToday : vb::Date());
    grid.TextMatrix(1, col("AgeInDaysAtFromDate"), groupShortDate(reference));
    grid.TextMatrix(1, col("AgeInMonthsAtFromDate"), groupShortDate(reference));
    grid.TextMatrix(1, col("DateInPre"),
                    bShowDateInOut ? QStringLiteral("(Pre ") + groupShortDate(dtmFrom) + QLatin1Char(')') : QString());
    grid.TextMatrix(1, col("DateOutPost"),
                    bShowDateInOut ? QStringLiteral("(Post ") + groupShortDate(dtmTo) + QLatin1Char(')') : QString());
    wrapper.SetFixedSortColumns(col("Sort"), 2);

    if (grid.Rows() > grid.FixedRows()) {
        if (ulvanimals::pf) ulvanimals::pf->DoCellAlignment(grid, -1, -1, -1, -1, -1, 0);
        // Title rows are inserted only when the caller passes no group; with sGroupEnterprise
        // filled the list stays plain.
        if (sGroupEnterprise.isEmpty()) {
            const long cGroup = col("SLGNo"), cHeader = col("HeaderInd");
            // 0 stands for "no group yet", so the first group gets no gap row above it, and rows
            // numbered 0 ahead of it get no title.
            long lastGroup = 0;
            long r = grid.FixedRows();
            // Rows() is read again on each pass because the loop inserts rows. The data must
            // arrive ordered by group, or a group that resumes later gets a second title. With two
            // fixed rows and groups 5, 5, 8 the result is title at 2, data at 3 and 4, gap at 5,
            // title at 6, data at 7.
            while (r <= grid.Rows() - 1) {
                const QString groupText = grid.TextMatrix(r, cGroup);
                if (groupMoveCells::IsNumberCell(groupText) && groupMoveCells::NumberOfCell(groupText) != lastGroup) {
                    if (lastGroup != 0) {
                        groupMoveCells::InsertRowAt(grid, r);
                        grid.RowData(r, kGroupGapMark);
                        ++r;
                    }
                    // Read before the title row goes in, while r still points at the group's first
                    // data row.
                    const QString title = grid.TextMatrix(r, col("SLGDesc")).trimmed() + QStringLiteral(" - ") +
                                          grid.TextMatrix(r, col("STName")).trimmed();
                    QString line;
                    bool writing = false;
                    // Builds the tab-separated row. Columns before the first visible one stay
                    // empty; from there on the title is repeated in each cell so that MergeRow can
                    // join equal neighbours into one line. HeaderInd gets "HS" instead.
                    for (long c = 0; c < grid.Cols(); ++c) {
                        if (grid.ColWidth(c) > 0) writing = true;
                        if (writing) line += c == cHeader ? QStringLiteral("HS") : title;
                        if (c < grid.Cols() - 1) line += QLatin1Char('\t');
                    }
                    groupMoveCells::InsertRowAt(grid, r, line);
                    groupMoveCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& m) {
                        m.CellFontBold(true);
                        m.CellAlignment(groupMoveCells::kLeft);
                    });
                    grid.RowData(r, kGroupTitleMark);
                    grid.MergeRow(r, true);
                    ++r;
                    // The insertion pushed the data row down by one and r has followed it, so the
                    // number is read from the data row, not from the title.
                    lastGroup = groupMoveCells::NumberOfCell(grid.TextMatrix(r, cGroup));
                }
                ++r;
            }
        }
    }
    FormatGroupMoves2();
}

// Changes nothing but the two age widths, so it can be run again whenever the days or months
// choice changes. It returns quietly when the grid or map is missing, or when the current map has
// no such age column.
void CReports::FormatGroupMoves2()
{
    if (!m_msgReport || !m_dicDef || !m_dicDef->Find(QStringLiteral("AgeInDaysAtFromDate"))) return;
    const bool days = ListDaysView();
    m_msgReport->ColWidth(ListCol(QStringLiteral("AgeInDaysAtFromDate")), days ? 1000 : 0);
    m_msgReport->ColWidth(ListCol(QStringLiteral("AgeInMonthsAtFromDate")), days ? 0 : 1000);
}
