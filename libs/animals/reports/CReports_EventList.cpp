// The list of events for viewing and amending ("EMED"): the screen binds the
// events of the selected animals to its hierarchical grid, one row per event,
// and this layout gives the list its headings, widths, sort links and footer.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

namespace {

constexpr long kAgeWidth = 650;
// The footer spans the date, code, event and quantity columns: three empty
// fields, then the text six times.
constexpr long kTotalFields = 9;
constexpr long kTotalFirst = 3;

} // namespace

void CReports::FormatViewAmendEvents(bool bFromXavora, bool bFromPemble, bool bBureaux)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatViewAmendEvents"));
    forms::FlexGrid& grid = *m_flexReport;
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));

    BuildColumnMap({"LSIDNo", "RecID", "RecType", "EventDate", "EventDateSort", "LSMgtCode", "LSMgtCodeSort", "Event",
                    "Qty", "QtySort", "UoM", "Comment", "LactNo", "AgeAtRxDays", "AgeAtRxMonths", "Checked"});
    const long cols = long(m_dicDef->Count());
    grid.Cols(cols);
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);

    const bool hasRecords = ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData);
    if (!hasRecords) {
        // Nothing bound: rows a previous list left behind must not pass for
        // events, so the list keeps its heading row only.
        if (ulvanimals::pf) ulvanimals::pf->ResetFlexGridForData(grid, false, true, true);
        grid.Rows(grid.FixedRows());
    }

    LayListHeadings(grid, 0,
                    {{"EventDate", 975, "Date", 4},
                     {"LSMgtCode", 750, "Code", 1},
                     {"Event", 2900, "Event", 1},
                     {"Qty", 600, "Qty", 7},
                     {"UoM", 580, "U-o-M", 1},
                     {"Comment", 3200, "Comment", 1},
                     {"AgeAtRxDays", kAgeWidth, "Age (D)", 7},
                     {"AgeAtRxMonths", kAgeWidth, "Age (M)", 7},
                     {"Checked", 0, "Chkd", 4}});
    if (hasRecords && ulvanimals::pf) {
        // Every data cell of a column at once, whatever fill the grid had.
        const long fill = grid.FillStyle();
        grid.FillStyle(forms::flexFillRepeat);
        ulvanimals::pf->DoCellAlignment(grid);
        grid.FillStyle(fill);
    }

    wrapper.SortLinks(ListSortLinks({{"LSMgtCode", "LSMgtCodeSort"}, {"Qty", "QtySort"}, {"EventDate", "EventDateSort"}}));
    if (bFromXavora || (bFromPemble && bBureaux)) wrapper.AllowSort(true);

    const long events = grid.Rows() - grid.FixedRows();
    m_strTotalLine = ListTotalLine(kTotalFields, kTotalFirst, QString::number(events) + QStringLiteral(" Events Listed"));
    if (m_helper) m_helper->Helper_AddTotals();

    FormatViewAmendEvents2();
}

void CReports::FormatViewAmendEvents2()
{
    ShowAgeColumns(QStringLiteral("AgeAtRxDays"), QStringLiteral("AgeAtRxMonths"), kAgeWidth, true);
}
