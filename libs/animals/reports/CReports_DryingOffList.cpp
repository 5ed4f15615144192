// The drying-off list ("DOLC", "DOLD") on the plain grid: headings with the
// dates of the herd's last three recordings over the count columns, widths,
// alignment, the cow count and the sort links.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_UdderLists.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <iterator>

namespace {

// The position in this list is the grid column. The cell count columns run from SCCMinus2 at 16 to
// SCCCurrent at 22 with their sort and date columns in between, and the merged caption depends on
// that unbroken run.
const char* const kDryingOffColumns[] = {
    "LSIDNo",        "LSMgtCode",     "LSMgtCodeSort", "AnimalID",      "AnimalIDSort",  "LactationNo",
    "NumberServes",  "ServiceDate",   "ServiceDateSort", "PDStatus",    "DryDate",       "DryDateSort",
    "DueDate",       "DueDateSort",   "CMLastDate",    "CMLastDateSort", "SCCMinus2",    "SCCMinus2Sort",
    "SCCMinus2Date", "SCCMinus1",     "SCCMinus1Sort", "SCCMinus1Date", "SCCCurrent",    "SCCCurrentSort",
    "CurrentStatus", "Bacteriology",  "SuggestedTreatment", "TreatmentSelected", "Notes"};
constexpr long kDryingOffColumnCount = long(std::size(kDryingOffColumns));
constexpr long kDryingLeft = 1, kDryingCentre = 4, kDryingRight = 7;

PublicFunctions& dryingHelpers(const char* source)
{
    if (!ulvanimals::pf) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::pf;
}

} // namespace

// Takes the rows of rsRecordingDates in the order they come and puts the first over the current
// count, so the caller must supply them latest first. A null or empty recordset is allowed and
// leaves the three date captions blank.
void CReports::FormatDryingOffListReport(std::shared_ptr<jet::ado::Recordset>& rsRecordingDates)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatDryingOffListReport"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = dryingHelpers("CReports.FormatDryingOffListReport");

    m_dicDef = std::make_shared<vb::Dictionary>();
    for (const char* key : kDryingOffColumns) m_dicDef->Add(QString::fromLatin1(key), std::int32_t(m_dicDef->Count()));
    // Find's result is used without a test, so each key passed here must be in kDryingOffColumns.
    auto col = [this](const char* key) { return static_cast<long>(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };

    grid.Redraw(false);
    udderlists::LayUnderTwoHeadings(m_rsRptData.get(), grid, kDryingOffColumnCount);
    for (long c = 0; c < kDryingOffColumnCount; ++c) grid.ColWidth(c, 0);

    const long firstCount = col("SCCMinus2"), lastCount = col("SCCCurrent");
    for (long c = 0; c < kDryingOffColumnCount; ++c) {
        // Columns 16 to 22 all get the same text, hidden ones included, so that MergeRow further
        // down can join them into one caption.
        grid.TextMatrix(0, c, c >= firstCount && c <= lastCount ? QStringLiteral("Cell Count History") : QStringLiteral(" "));
        grid.Row(0);
        grid.Col(c);
        grid.CellAlignment(kDryingCentre);
    }
    // Shows one column and writes its caption in heading row 1. It replaces whatever caption is
    // there, so the order of these calls and the date loop matters.
    auto column = [&](const char* key, long width, const QString& caption, long alignment) {
        const long c = col(key);
        grid.ColWidth(c, width);
        grid.Row(1);
        grid.Col(c);
        grid.CellAlignment(alignment);
        grid.TextMatrix(1, c, caption);
    };
    column("LSMgtCode", 800, QStringLiteral("Code"), kDryingLeft);
    column("AnimalID", 1600, QStringLiteral("Name"), kDryingLeft);
    column("LactationNo", 450, QStringLiteral("L.No"), kDryingRight);
    column("ServiceDate", 950, QStringLiteral("Served"), kDryingCentre);
    column("PDStatus", 600, QStringLiteral("PD"), kDryingCentre);
    column("DryDate", 950, QStringLiteral("Dry"), kDryingCentre);
    column("DueDate", 950, QStringLiteral("Due"), kDryingCentre);
    column("CMLastDate", 950, QStringLiteral("CM Date"), kDryingCentre);
    // Called before the dates are filled in, because the empty caption would otherwise wipe them
    // out.
    column("SCCMinus2", 850, QString(), kDryingRight);
    column("SCCMinus1", 850, QString(), kDryingRight);
    // The dates of the herd's last three recordings, latest over the current
    // count; a herd with fewer recordings leaves the earlier captions empty.
    const long dateCols[] = {lastCount, col("SCCMinus1"), firstCount};
    // An ADO recordset may report a count of -1 when it cannot tell, which passes the first test;
    // BOF and EOF both being true then shows that it is empty.
    if (rsRecordingDates && rsRecordingDates->RecordCount() != 0 &&
        !(rsRecordingDates->BOF_() && rsRecordingDates->EOF_())) {
        rsRecordingDates->MoveFirst();
        for (long c : dateCols) {
            if (rsRecordingDates->EOF_()) break;
            const vb::Variant code = rsRecordingDates->Fields(QStringLiteral("Code")).Value();
            // A missing value still uses up its column: the caption stays blank and the next
            // record goes to the next column.
            if (!code.IsNull() && !code.IsEmpty())
                grid.TextMatrix(1, c, vb::Format(vb::Variant(vb::Date(code.ToDouble())), QStringLiteral("dd/mm/yy")));
            rsRecordingDates->MoveNext();
        }
    }
    // Laid out after the dates, so the caption already in the cell is read and handed back; an
    // empty one would erase the latest date.
    column("SCCCurrent", 850, grid.TextMatrix(1, lastCount), kDryingRight);
    column("CurrentStatus", 1000, QStringLiteral("Inf. Status"), kDryingLeft);
    column("SuggestedTreatment", 1600, QStringLiteral("Sug. Treatment"), kDryingLeft);
    column("Notes", 1500, QStringLiteral("Notes"), kDryingLeft);

    grid.MergeRow(0, true);
    // Cleared first so that a list without rows does not keep the count line of an earlier one;
    // the helper below is called in either case.
    m_strTotalLine.clear();
    if (grid.Rows() > grid.FixedRows()) {
        pf.DoCellAlignment(grid);
        // Right-aligns the names after the general pass, although their heading is left-aligned.
        pf.DoCellAlignment(grid, col("AnimalID"), col("AnimalID"), -1, -1, kDryingRight);
        const long cows = udderlists::CountNumbered(grid, col("LSIDNo"));
        m_strTotalLine = udderlists::TotalLine(grid, QString::number(cows) + QLatin1Char(' ') +
                                                         pf.DoPlural(std::int32_t(cows), QStringLiteral("Cow"), true) +
                                                         QStringLiteral(" Listed"));
    }
    if (m_helper) m_helper->Helper_AddTotals();

    // Pairs of shown and sort column numbers, here beginning 3,4,1,2,7,8. A new sortable column
    // needs both of its keys in the map.
    QStringList links;
    for (const auto& [shown, key] : std::initializer_list<std::pair<const char*, const char*>>{
             {"AnimalID", "AnimalIDSort"}, {"LSMgtCode", "LSMgtCodeSort"}, {"ServiceDate", "ServiceDateSort"},
             {"DryDate", "DryDateSort"}, {"DueDate", "DueDateSort"}, {"CMLastDate", "CMLastDateSort"},
             {"SCCMinus1", "SCCMinus1Sort"}, {"SCCMinus2", "SCCMinus2Sort"}, {"SCCCurrent", "SCCCurrentSort"}})
        links << QString::number(col(shown)) << QString::number(col(key));
    GridWrapper(QStringLiteral("ulvmsgReport")).SortLinks(links.join(QLatin1Char(',')));
    grid.Redraw(true);
}
