// The lactation layouts on the hierarchical grid: the last lactation summary
// ("DLLS") and the lactation history summary ("DLHS") of the milk summary's
// nineteen columns under one heading row, and one animal's milk grid of its
// lactations, the lactation rows drawn as links.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <iterator>

namespace {
namespace dairylactation {

// An entry's position in the table becomes its grid column, because FormatLastLactationSummary
// numbers the keys as it adds them: LSIDNo is 0, LSMgtCode 1, LCNo 2. Moving an entry moves the
// column.
struct LactSummaryColumn {
    const char* key;
    const char* heading;
    long width;         // for "DLLS"
    long otherWidth;    // for the other codes
    long alignment;
};
// LCNo's heading and both widths depend on the code and are set apart.
const LactSummaryColumn kLactSummary[] = {
    {"LSIDNo", "", 0, 0, 8},          {"LSMgtCode", "Code", 900, 900, 2}, {"LCNo", "", 350, 850, 5},
    {"CDate", "LC End", 900, 0, 5},   {"CDateSort", "", 0, 0, 8},         {"Yield", "Yield", 1000, 1000, 8},
    {"DIM", "DIM", 800, 800, 8},      {"KgPerDay", "Kg/Day", 750, 750, 8}, {"PoundsPerKg", "", 700, 700, 8},
    {"FatPC", "Fat %", 500, 500, 8},  {"ProteinPC", "Prot %", 550, 550, 8}, {"LactosePC", "Lact %", 550, 550, 8},
    {"MOC", "MOC", 800, 800, 8},      {"MOCPerDay", "MOC/Day", 850, 850, 8}, {"UseID", "", 0, 0, 8},
    {"DaysToFirstServe", "D1S", 500, 500, 8}, {"NoServes", "NoS", 500, 500, 8}, {"CI", "CI", 400, 400, 8},
    {"Comment", "Comment", 0, 0, 2}};

struct LactMilkColumn {
    const char* key;
    const char* heading;   // nullptr: hidden, its heading left as it is
    long width;
    long alignment;
};
// An empty heading is not the same as nullptr: PoundsPerKg has "" and is shown 750 wide with a
// text built from the currency symbol, while the nullptr entries keep width 0.
const LactMilkColumn kLactMilk[] = {
    {"Ordinal", nullptr, 0, 0},     {"LCNo", "LC", 400, 4},          {"CalfDate", "Date", 900, 4},
    {"CalfDateSort", nullptr, 0, 0}, {"Yield", "Yield", 750, 7},      {"DiM", "DiM", 750, 7},
    {"KgPerDay", "Kg/D", 750, 7},   {"PoundsPerKg", "", 750, 7},     {"FatPC", "Fat%", 750, 7},
    {"ProteinPC", "Pro%", 750, 7},  {"LactosePC", "Lac%", 750, 7},   {"CellCount", "CCount", 750, 7},
    {"MOC", nullptr, 0, 0},         {"MOCPerDay", nullptr, 0, 0},    {"UseID", nullptr, 0, 0}};

// Without the globals the symbol is empty, so the headings become "/Kg" and "KgM" instead of
// failing.
QString lactCurrencySymbol() { return ulvanimals::g ? ulvanimals::g->g_strCurSymbol.trimmed() : QString(); }

} // namespace dairylactation
} // namespace

// Rebuilds the column map first, since the widths and headings are placed through it, and leaves
// the alignment to FormatLastLactationSummary2. A missing grid raises error 91 before anything is
// changed.
void CReports::FormatLastLactationSummary()
{
    using namespace dairylactation;
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatLastLactationSummary"));
    forms::FlexGrid& grid = *m_flexReport;
    const bool last = m_strRpt == QLatin1String("DLLS");

    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->RemoveAll();
    // The count is read before the key goes in, so the numbering starts at 0 only because the map
    // was emptied first.
    for (const LactSummaryColumn& c : kLactSummary) m_dicDef->Add(QString::fromLatin1(c.key), std::int32_t(m_dicDef->Count()));

    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.SortLinks(ListSortLinks({{"CDate", "CDateSort"}}));
    wrapper.AllowSort(true);
    wrapper.SortRow(0);

    // Row 0 is an ordinary row while the headings are written; it is made the fixed row just
    // before the alignment pass.
    grid.FixedRows(0);
    grid.Row(0);
    grid.Cols(m_dicDef->Count());
    for (const LactSummaryColumn& c : kLactSummary) {
        const long i = ListCol(QString::fromLatin1(c.key));
        grid.Col(i);
        // For "DLLS" LCNo is 350 wide and CDate 900; for another code LCNo gets 850 and CDate 0,
        // which hides the date.
        grid.ColWidth(i, last ? c.width : c.otherWidth);
        QString heading = QString::fromLatin1(c.heading);
        if (qstrcmp(c.key, "LCNo") == 0) heading = last ? QStringLiteral("LC") : QStringLiteral("No. Lacts");
        if (qstrcmp(c.key, "PoundsPerKg") == 0) heading = lactCurrencySymbol() + QStringLiteral("/Kg");
        grid.TextMatrix(0, i, heading);
    }
    grid.FixedRows(1);
    FormatLastLactationSummary2();
}

// Relies on the column map and column count being set already, so it has to run after them.
void CReports::FormatLastLactationSummary2()
{
    using namespace dairylactation;
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatLastLactationSummary2"));
    forms::FlexGrid& grid = *m_flexReport;
    const long cols = grid.Cols();
    const long code = ListCol(QStringLiteral("LSMgtCode")), comment = ListCol(QStringLiteral("Comment"));
    const long lact = ListCol(QStringLiteral("LCNo")), date = ListCol(QStringLiteral("CDate"));
    for (long c = 0; c < cols; ++c) {
        // Setting Row or Col in a FlexGrid collapses the selection to one cell, so RowSel comes
        // last to stretch it from the heading to the bottom row.
        grid.Row(0);
        grid.Col(c);
        grid.RowSel(grid.Rows() - 1);
        grid.CellAlignment(c == code || c == comment ? 2 : c == lact || c == date ? 5 : 8);
    }
    // The column pass covered row 0 as well, so these four headings get their own alignment
    // afterwards; done earlier, it would be overwritten.
    grid.Row(0);
    for (const char* key : {"CDate", "Yield", "DIM", "MOC"}) {
        grid.Col(ListCol(QString::fromLatin1(key)));
        grid.CellAlignment(4);
    }
}

void CReports::FormatMilkGrid()
{
    using namespace dairylactation;
    if (!m_flexReport || !ulvanimals::DAO_ADO) vb::Raise(91, QStringLiteral("CReports.FormatMilkGrid"));
    forms::FlexGrid& grid = *m_flexReport;

    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->RemoveAll();
    for (const LactMilkColumn& c : kLactMilk) m_dicDef->Add(QString::fromLatin1(c.key), std::int32_t(m_dicDef->Count()));
    grid.Cols(m_dicDef->Count());
    // Hiding all columns first is what keeps the nullptr entries at width 0, as the heading loop
    // skips them.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);

    grid.Row(0);
    for (const LactMilkColumn& c : kLactMilk) {
        if (!c.heading) continue;
        const long i = ListCol(QString::fromLatin1(c.key));
        grid.Col(i);
        grid.ColWidth(i, c.width);
        grid.Text(qstrcmp(c.key, "PoundsPerKg") == 0 ? lactCurrencySymbol() + QStringLiteral("KgM") : QString::fromLatin1(c.heading));
        grid.CellAlignment(c.alignment);
    }
    grid.MergeCells(2);
    // Without records the headings and widths stand, but the row alignment, the link drawing and
    // the sort links are skipped.
    if (!ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) return;

    const long first = grid.FixedRows();
    if (grid.Rows() > first) {
        for (long c = 0; c < grid.Cols(); ++c) {
            grid.Row(0);
            grid.Col(c);
            // The heading's alignment is read before Row moves off row 0 and is then given to the
            // data rows below it.
            const long alignment = grid.CellAlignment();
            grid.Row(first);
            grid.RowSel(grid.Rows() - 1);
            grid.CellAlignment(alignment);
        }
    }
    const long lactCol = ListCol(QStringLiteral("LCNo"));
    for (long row = grid.Rows() - 1; row >= first; --row) {
        // Val gives 0 for text without a leading number, so a row with "3" is drawn as a link
        // while "" and "0" stay plain.
        if (vb::Val(grid.TextMatrix(row, lactCol)) <= 0) continue;
        grid.Row(row);
        grid.Col(0);
        grid.ColSel(grid.Cols() - 1);
        grid.CellForeColor(0xFF0000);
        grid.CellFontUnderline(true);
    }
    GridWrapper(QStringLiteral("ulvflexReport")).SortLinks(ListSortLinks({{"CalfDate", "CalfDateSort"}}));
}
