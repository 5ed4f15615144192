// The Johne's disease lists and chart: the full test details of a herd test
// (report screen) or of one cow (animal record), the current status list,
// the herd summary chart, the results of one test by code or value and the
// herd summary of the latest tests.  Each takes the Johne's data the caller
// built and bound to the grid and finishes the list: column map, headings,
// sort links, colours by status and result, group and count rows and the
// total line.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports_ChartSupport.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <initializer_list>
#include <iterator>
#include <utility>

using reportcharts::control;

namespace {

// The three values are the grid's own alignment codes for left, centre and right, each vertically
// centred, so they go straight to CellAlignment and the heading tables.
const long kJohnesLeft = 1, kJohnesCentre = 4, kJohnesRight = 7;
// Colours here keep red in the lowest byte and blue in the highest, so 0xFF0000 is pure blue, not
// red.
const long kBlue = 0xFF0000;

// Row marks of the rows the lists insert.
const long kTotalRow = 1, kCountRow = 2, kSpacerRow = 4, kGroupHeaderRow = 5, kStatusHeaderRow = 6;

const QString kNoResults = QStringLiteral("No Johne's Results");

// The columns of the full test details: the data builder's fields in their
// order, for a herd test and for one cow.
const char* const kTestDetailsColumns[] = {
    "LSIDNo", "Code",      "CodeSort",   "EarTag", "EarTagSort", "LactNo",     "TestDate",
    "TestDateSort", "AgeD", "AgeDSort",  "AgeM",   "AgeMSort",   "Value",      "ValueSort",
    "Result", "ResultSort", "Status",    "StatusSort", "RecordType", "RecordTypeSort"};
// Differs from the herd test columns by the DIM pair and by LactNo standing after the ages, 22
// columns against 20. The order must match the bound data, because a column's place in this table
// is its grid column.
const char* const kOneCowTestColumns[] = {
    "LSIDNo", "Code",     "CodeSort",  "EarTag", "EarTagSort", "TestDate",   "TestDateSort", "AgeD",
    "AgeDSort", "AgeM",   "AgeMSort",  "LactNo", "DIM",        "DIMSort",    "Value",        "ValueSort",
    "Result", "ResultSort", "Status",  "StatusSort", "RecordType", "RecordTypeSort"};
// Used both when the headings are laid and by FormatJohnesFullTestDetails2, so an age column gets
// the same width either way.
const long kJohnesAgeWidth = 1000;

// The current status list: the builder's 32 fields, then the grid's own
// sort and line-colour columns.
const char* const kCurrentStatusColumns[] = {
    "LSIDNo",       "Code",          "CodeSort",      "EarTag",        "EarTagSort",     "DOB",
    "DOBSort",      "LactNo",        "PrevTestDate",  "PrevTestDateSort", "PrevValue",   "PrevValueSort",
    "PrevResult",   "PrevResultSort", "LastTestDate", "LastTestDateSort", "LastValue",   "LastValueSort",
    "LastResult",   "LastResultSort", "TestDate",     "TestDateSort",  "DIM",            "DIMSort",
    "Value",        "ValueSort",     "Result",        "ResultSort",    "Status",         "StatusSort",
    "RecordType",   "RecordTypeSort", "Sort",         "SubSort1",      "LineColour"};

// The herd summary: the cow, her results at the seven herd tests before the
// chosen one (oldest first) and at the chosen one, her status.
const char* const kHerdSummaryColumns[] = {
    "LSIDNo", "Code", "CodeSort", "EarTag", "EarTagSort", "LactNo",
    "TestMinus7Date", "TestMinus7DateSort", "TestMinus7Value", "TestMinus7ValueSort", "TestMinus7Result", "TestMinus7ResultSort",
    "TestMinus6Date", "TestMinus6DateSort", "TestMinus6Value", "TestMinus6ValueSort", "TestMinus6Result", "TestMinus6ResultSort",
    "TestMinus5Date", "TestMinus5DateSort", "TestMinus5Value", "TestMinus5ValueSort", "TestMinus5Result", "TestMinus5ResultSort",
    "TestMinus4Date", "TestMinus4DateSort", "TestMinus4Value", "TestMinus4ValueSort", "TestMinus4Result", "TestMinus4ResultSort",
    "TestMinus3Date", "TestMinus3DateSort", "TestMinus3Value", "TestMinus3ValueSort", "TestMinus3Result", "TestMinus3ResultSort",
    "TestMinus2Date", "TestMinus2DateSort", "TestMinus2Value", "TestMinus2ValueSort", "TestMinus2Result", "TestMinus2ResultSort",
    "TestMinus1Date", "TestMinus1DateSort", "TestMinus1Value", "TestMinus1ValueSort", "TestMinus1Result", "TestMinus1ResultSort",
    "TestDate", "TestDateSort", "Value", "ValueSort", "Result", "ResultSort",
    "Status", "StatusSort", "RecordType", "RecordTypeSort"};

// The results-by list: the builder's 20 fields and the grid's sort columns.
const char* const kResultsByColumns[] = {
    "LSIDNo", "Code",     "CodeSort",  "EarTag", "EarTagSort", "LactNo",     "TestDate",
    "TestDateSort", "AgeD", "AgeDSort", "AgeM",  "AgeMSort",   "Value",      "ValueSort",
    "Result", "ResultSort", "Status",  "StatusSort", "RecordType", "RecordTypeSort", "Sort", "SubSort1"};

// Stops with error 91 (object variable not set) under the caller's name when the shared helpers
// are not there, so the formatters can use the returned reference without checks of their own.
PublicFunctions& johnesHelpers(const char* source)
{
    if (!ulvanimals::pf) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::pf;
}

bool hasRecords(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    // Without the database helper object the answer is false, so a list then shows the no-results
    // message instead of failing.
    return ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(rs);
}

bool isNumber(const QString& s)
{
    // Blank text fails the conversion and gives false. The lists rely on this: the LSIDNo cell
    // tells a record's row from an inserted header, spacer or count row, which has no number
    // there.
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

// Text that is no number gives 0 and a fraction is cut towards zero: "2.7" gives 2 and a blank
// cell gives 0. A blank StatusSort is therefore handled as status 0.
long numberOf(const QString& s) { return static_cast<long>(s.trimmed().toDouble()); }

// The 24-bit colour of a key of the colour dictionary (red, green and blue
// elements 0, 1 and 2).  A key the dictionary lacks, or an entry that is no
// three-part array, is a type mismatch, as reading the missing entry's parts
// would be.
long colourOf(const vb::DictionaryPtr& colours, const char* key)
{
    // A missing dictionary takes the same path as a missing key and ends in error 13. Lists that
    // can do without colours must test the dictionary before they call this.
    const vb::Variant* v = colours ? colours->Find(QString::fromLatin1(key)) : nullptr;
    if (!v || !v->IsArray() || v->ArrayRef().size() < 3)
        vb::Raise(13, QStringLiteral("CReports.Johnes"), QStringLiteral("Type mismatch"));
    const vb::VariantArray& rgb = v->ArrayRef();
    return forms::RGB(static_cast<int>(vb::CLng(rgb[0])), static_cast<int>(vb::CLng(rgb[1])),
                      static_cast<int>(vb::CLng(rgb[2])));
}

// The text colour of a status sort key; the unknown status (0) has a colour
// of its own only in the lists that ask for it.
const char* statusColourKey(long statusSort, bool unknownOwnColour)
{
    // Status 1 and every number not listed share the negative colour. Status 0 gives NEGATIVE_TEXT
    // in the full test details, which pass false, and UNKNOWN_TEXT in the current status list and
    // the herd summary, which pass true.
    switch (statusSort) {
    case 0: return unknownOwnColour ? "UNKNOWN_TEXT" : "NEGATIVE_TEXT";
    case 2: return "UNCERTAIN_TEXT";
    case 3: return "PROVISIONALLYPOSITIVE_TEXT";
    case 4: return "POSITIVE_TEXT";
    default: return "NEGATIVE_TEXT";
    }
}

// The text colour of a result code: only 1 and 2 differ from negative.
const char* resultColourKey(long resultSort)
{
    return resultSort == 1 ? "UNCERTAIN_TEXT" : resultSort == 2 ? "POSITIVE_TEXT" : "NEGATIVE_TEXT";
}

void colourCell(forms::FlexGridModel& grid, long row, long col, long colour, bool bold = false)
{
    // The cell properties act on the grid's current cell, so the row and column must be set first.
    // The current cell is left here, so a caller that cares about its position has to save and
    // restore it. Bold is switched on but not off, so false leaves the font weight as it was.
    grid.Row(row);
    grid.Col(col);
    grid.CellForeColor(colour);
    if (bold) grid.CellFontBold(true);
}

// Applies a cell format to the whole of one row, the fill style put back
// after.
template <class Fn>
void formatRow(forms::FlexGridModel& grid, long row, Fn fn)
{
    // With the repeat fill style a cell property applies to the whole selection. Row and Col
    // collapse the selection to one cell, so ColSel must come after them to stretch it to the last
    // column. The old fill style has to come back, or a later colourCell could paint more than its
    // one cell.
    const long fill = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    grid.Row(row);
    grid.Col(0);
    grid.ColSel(grid.Cols() - 1);
    fn(grid);
    grid.FillStyle(fill);
}

QString shortDate(const vb::Variant& date) { return vb::Format(date, QStringLiteral("dd/mm/yy")); }

QString cowsText(PublicFunctions& pf, long n)
{
    // The figure is put in front of the word that DoPlural picks for it, as in "12 Cows". The
    // group headers and the total lines share this wording.
    return QString::number(n) + QLatin1Char(' ') + pf.DoPlural(std::int32_t(n), QStringLiteral("Cow"), true);
}

} // namespace

CReportsGridWrapper& CReports::JohnesWrapper()
{
    // The choice hangs on m_blnForAnimalRecord, so each formatter sets that flag before it calls
    // this. In the other order it would get the wrapper of whichever list was formatted last.
    return GridWrapper(m_blnForAnimalRecord ? QStringLiteral("ulvflexGraphData") : QStringLiteral("ulvflexReport"));
}

// ---- Full test details ---------------------------------------------------------------------------

void CReports::FormatJohnesFullTestDetails(bool bForAnimalRecord, const vb::Variant& dtmTestDate,
                                           bool bIncludeRejects, bool bByCurrentStatus,
                                           const vb::DictionaryPtr& dicGraphColours, bool bCurrentTest)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatJohnesFullTestDetails"));
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = johnesHelpers("CReports.FormatJohnesFullTestDetails");
    // Must be set before JohnesWrapper() below, which reads it to choose between the animal
    // record's grid and the report's.
    m_blnForAnimalRecord = bForAnimalRecord;
    m_dicColours = dicGraphColours;
    CReportsGridWrapper& wrapper = JohnesWrapper();
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    // Colouring cells and formatting rows move the current row, so the caller's row is noted here
    // and put back at the end if the grid still has that many rows.
    const long currentRow = grid.Row();
    // ListCol finds its columns through this map, so the map has to exist before the first use of
    // col(), and it has to be the one that fits the data bound for this mode.
    if (bForAnimalRecord) BuildColumnMap(kOneCowTestColumns, std::size(kOneCowTestColumns));
    else BuildColumnMap(kTestDetailsColumns, std::size(kTestDetailsColumns));

    grid.Redraw(false);
    grid.MergeCells(forms::flexMergeRestrictRows);
    grid.Cols(m_dicDef->Count());
    // Everything starts hidden at width 0, and the headings laid below give a width to the columns
    // meant to be seen. The sort keys and record fields stay in the grid unseen and are read back
    // from there.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // The last fixed row carries the column headings. A herd test with two fixed rows has its
    // caption in row 0 and its headings, and so its sorting, in row 1.
    wrapper.SortRow(grid.FixedRows() - 1);
    grid.Row(0);

    long headingRow = 0;
    if (bForAnimalRecord) {
        LayListHeadings(grid, 0,
                        {{"TestDate", 900, "Date", kJohnesCentre},
                         {"AgeD", kJohnesAgeWidth, "Age (D)", kJohnesRight},
                         {"AgeM", kJohnesAgeWidth, "Age (M)", kJohnesRight},
                         {"DIM", 500, "DiM", kJohnesRight}});
    } else {
        // The caption "Test" and the date once over the value and result.
        const QString caption = QStringLiteral("Test ") + shortDate(dtmTestDate);
        // Equal text in neighbouring cells of a merged row is drawn as one cell. Value, ValueSort
        // and Result are columns 12, 13 and 14, and the hidden middle one needs the caption too,
        // or the span would break in two.
        for (long c = 0; c < grid.Cols(); ++c) {
            if (c >= col("Value") && c <= col("Result")) {
                grid.TextMatrix(0, c, caption);
                grid.Row(0);
                grid.Col(c);
                grid.CellAlignment(kJohnesCentre);
            } else {
                grid.TextMatrix(0, c, QStringLiteral(" "));
            }
        }
        // The merge mode set above has effect just in rows that are marked for it, so the caption
        // row must be marked here.
        grid.MergeRow(0, true);
        headingRow = 1;
        LayListHeadings(grid, 1, {{"Code", 1000, "Code", kJohnesLeft}, {"EarTag", 1800, "EarTag", kJohnesLeft}});
    }
    // These headings go to row 0 for one cow and to row 1 under the caption of a herd test. A
    // width of 0 keeps Status hidden when the list is by current status, while its cells can still
    // be read.
    LayListHeadings(grid, headingRow,
                    {{"LactNo", 500, "LC", kJohnesRight},
                     {"Value", 1000, "Value", kJohnesRight},
                     {"Result", 1000, "Result", kJohnesCentre},
                     {"Status", bByCurrentStatus ? 0 : 1800, bCurrentTest ? "Current Status" : "Status", kJohnesLeft}});
    // Pairs a shown column with the hidden one that holds its sort key. Display text would order
    // wrongly: as dd/mm/yy text, 01/02/24 comes before 02/01/24 although it is the later day.
    wrapper.SortLinks(ListSortLinks({{"Code", "CodeSort"}, {"EarTag", "EarTagSort"}, {"TestDate", "TestDateSort"},
                                     {"Value", "ValueSort"}, {"Result", "ResultSort"}, {"Status", "StatusSort"},
                                     {"AgeD", "AgeDSort"}, {"AgeM", "AgeMSort"}}));

    // An empty total line also acts as a signal further down: the animal record adds its total row
    // only if this was filled in, which does not happen when rejects are grouped.
    m_strTotalLine.clear();
    if (hasRecords(m_rsADORptData)) {
        pf.DoCellAlignment(grid);
        if (dicGraphColours || bByCurrentStatus) {
            for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
                // Rows without a numeric LSIDNo get neither a colour nor a changed result.
                if (!isNumber(grid.TextMatrix(r, col("LSIDNo")))) continue;
                if (dicGraphColours) {
                    const long status = numberOf(grid.TextMatrix(r, col("StatusSort")));
                    // Positive (4) is the one status that is also bold. The false argument makes
                    // status 0 look like negative in this list.
                    colourCell(grid, r, col("Status"), colourOf(dicGraphColours, statusColourKey(status, false)),
                               status == 4);
                }
                const QString type = grid.TextMatrix(r, col("RecordType"));
                // Type 5 is the group headed "Cows Selected Not to Test". In the list by current
                // status its result cell reads "N/T" in place of whatever the data held.
                if (bByCurrentStatus && isNumber(type) && numberOf(type) == 5) {
                    grid.TextMatrix(r, col("Result"), QStringLiteral("N/T"));
                    grid.Row(r);
                    grid.Col(col("Result"));
                    grid.CellAlignment(kJohnesCentre);
                }
            }
        }
        // The grouped list gets its counts as rows among the records, so no total line is built
        // for it. The plain list gets one line made from the record count.
        if (bIncludeRejects) {
            GroupJohnesTestDetails(bByCurrentStatus);
        } else {
            const long n = m_rsADORptData->RecordCount();
            if (bForAnimalRecord)
                m_strTotalLine = ListTotalLine(grid.Cols(), col("TestDate"),
                                              QString::number(n) + QLatin1Char(' ') +
                                                  pf.DoPlural(std::int32_t(n), QStringLiteral("Test Sample"), true));
            else
                m_strTotalLine = ListTotalLine(grid.Cols(), col("Code"), cowsText(pf, n) + QStringLiteral(" Listed"));
        }
        if (bForAnimalRecord) {
            if (!m_strTotalLine.isEmpty()) {
                grid.AddItem(m_strTotalLine);
                // AddItem without a position appends, so the new row is the last one. It is marked
                // as the total row before it is formatted across its full width.
                const long last = grid.Rows() - 1;
                grid.RowData(last, kTotalRow);
                formatRow(grid, last, [](forms::FlexGridModel& g) {
                    g.CellForeColor(kBlue);
                    g.CellFontUnderline(true);
                    g.CellAlignment(kJohnesLeft);
                });
            }
        } else if (!bIncludeRejects) {
            // The herd list leaves its total line to the helper, unlike the animal record, which
            // adds the row itself. The sort follows: a remembered one if the wrapper has it,
            // otherwise by code.
            if (m_helper) m_helper->Helper_AddTotals();
            if (wrapper.StoredSortColumn().isEmpty()) wrapper.SortColumn(QString::number(col("Code")));
            else wrapper.SetToStoredState(false, false);
            wrapper.AllowSort(true);
        } else {
            // Sorting would pull the records away from the headers, spacers and counts inserted
            // around them, so the grouped list keeps the order it was built in.
            wrapper.AllowSort(false);
        }
    } else {
        pf.SetNoRecordsGrid(grid, 255, true, kNoResults);
    }
    // The last row holds either a total or the no-results message, repeated or spread over the
    // columns, and merging lets it read as one line.
    grid.MergeRow(grid.Rows() - 1, true);
    if (bForAnimalRecord) {
        wrapper.SortColumn_DataAlreadySorted(QString::number(col("TestDate")));
        wrapper.AllowSort(false);
        // Runs after the headings, which gave both age columns a width. False is passed because
        // this method turns the redraw on itself at the end.
        FormatJohnesFullTestDetails2(false);
    }
    // The row the caller stood on, not the last one formatted.
    if (currentRow < grid.Rows()) grid.Row(currentRow);
    grid.Redraw(true);
}

void CReports::GroupJohnesTestDetails(bool bByCurrentStatus)
{
    // Expects the work of FormatJohnesFullTestDetails to be done: grid present, column map built,
    // redraw off. The records must already stand together by RecordType, since a group ends
    // wherever the type changes and a type that came back later would open a second group.
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = johnesHelpers("CReports.FormatJohnesFullTestDetails");
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    const long fixed = grid.FixedRows();

    // Inserting at a position pushes the rows from there on downwards, so a caller that walks the
    // grid must step its row index past what it inserted. Empty text makes a blank spacer row.
    auto insertRow = [&grid](long at, const QString& text, long mark) {
        grid.AddItem(text.isEmpty() ? QString() : ListTotalLine(grid.Cols(), FirstShownColumn(grid), text), at);
        grid.RowData(at, mark);
    };
    // A group's header row (none for matched results), after a spacer when a
    // group came before it.
    auto headerRow = [&](long& r, long type, long previous) {
        // The row index is passed by reference and ends on the record that was current before, now
        // further down. Types without a header text, such as 1, return before anything is
        // inserted, the spacer included.
        QString text;
        switch (type) {
        case 2: text = QStringLiteral("Duplicates (in Results File)"); break;
        case 3: text = QStringLiteral("Blank IDs"); break;
        case 4: text = QStringLiteral("Unmatched Cows"); break;
        case 5: text = QStringLiteral("Cows Selected Not to Test"); break;
        case 6: text = QStringLiteral("Results with Multiple Matches"); break;
        default: return;
        }
        // A previous type of 0 means that no group has been opened yet, so the first header has no
        // spacer above it.
        if (previous != 0) insertRow(r++, QString(), kSpacerRow);
        insertRow(r, text, kGroupHeaderRow);
        formatRow(grid, r, [](forms::FlexGridModel& g) {
            g.CellFontBold(true);
            g.CellBackColor(forms::vbButtonFace);
        });
        grid.MergeRow(r, true);
        ++r;
    };
    // A group's count row after a spacer; the closing row (type 7) counts the
    // samples tested over all groups.
    auto countRow = [&](long& r, long type, long count) {
        // Inserts a spacer and then the count at the current row, and leaves the index on the
        // record that was pushed down by two. Type 7 is no record type of the data's groups but
        // the call for the closing total, which alone is marked as a total row and underlined.
        QString label;
        switch (type) {
        case 2: label = QStringLiteral("No. Duplicates Found : "); break;
        case 3: label = QStringLiteral("No. Blank IDs Found : "); break;
        case 4: label = QStringLiteral("No. Unmatched Cows : "); break;
        case 5: label = QStringLiteral("No. Samples Selected Not to Test : "); break;
        case 6: label = QStringLiteral("No. Results with Multiple Matches : "); break;
        case 7: label = QStringLiteral("Total Samples Tested : "); break;
        default: label = QStringLiteral("No. Samples Tested : "); break;
        }
        const bool closing = type == 7;
        insertRow(r++, QString(), kSpacerRow);
        insertRow(r, label + QString::number(count), closing ? kTotalRow : kCountRow);
        formatRow(grid, r, [closing](forms::FlexGridModel& g) {
            g.CellForeColor(kBlue);
            if (closing) g.CellFontUnderline(true);
        });
        grid.MergeRow(r, true);
        ++r;
        // The headers get a count only in the list by current status. The closing row belongs to
        // no single group, so it leaves the headers alone.
        if (!bByCurrentStatus || closing) return;
        // The group's header names its count of cows.
        for (long h = r - 1; h >= fixed; --h) {
            if (grid.RowData(h) != kGroupHeaderRow) continue;
            const QString extra = QStringLiteral(" (") + cowsText(pf, count) + QLatin1Char(')');
            // The count is added to every filled cell of the header, not just the first, because
            // the cells must stay equal to be drawn as one. "Blank IDs" with three cows becomes
            // "Blank IDs (3 Cows)".
            for (long c = 0; c < grid.Cols(); ++c)
                if (!grid.TextMatrix(h, c).isEmpty()) grid.TextMatrix(h, c, grid.TextMatrix(h, c) + extra);
            break;
        }
    };

    // Example with two fixed rows and records of types 1, 1, 4: the first two stay at rows 2 and 3
    // without a header. At row 4 the type changes, so spacer and count go to 4 and 5, spacer and
    // header to 6 and 7, and the type 4 record moves to 8. Its spacer and count then follow at 9
    // and 10, and by current status a spacer and the total of 3 at 11 and 12.
    long r = fixed, previous = 0, count = 0, tested = 0;
    while (r < grid.Rows()) {
        // A row without a numeric LSIDNo is stepped over and not counted, and it does not end the
        // open group.
        if (!isNumber(grid.TextMatrix(r, col("LSIDNo")))) {
            ++r;
            continue;
        }
        const QString typeText = grid.TextMatrix(r, col("RecordType"));
        const bool typed = isNumber(typeText);
        // A record whose type is blank or no number opens no group. It stays in the one that is
        // open and adds to its count.
        if (typed && numberOf(typeText) != previous) {
            if (previous != 0) countRow(r, previous, count);
            headerRow(r, numberOf(typeText), previous);
            // The inserted rows have moved the index, but it again points at the same record, so
            // this reads the type that caused the change.
            previous = numberOf(grid.TextMatrix(r, col("RecordType")));
            count = 0;
        }
        // Types 1 to 4 count as samples tested. Cows selected not to test (5) and results with
        // multiple matches (6) are left out of the total, though they count in their own groups.
        if (bByCurrentStatus && typed && numberOf(typeText) >= 1 && numberOf(typeText) <= 4) ++tested;
        ++count;
        ++r;
    }
    // No change of type follows the last group, so it is closed here. With no typed record at all,
    // neither a count nor a total is added.
    if (previous != 0) {
        countRow(r, previous, count);
        if (bByCurrentStatus) countRow(r, 7, tested);
    }
}

void CReports::FormatJohnesFullTestDetails2(bool bRedraw)
{
    // Returns quietly without a grid, where the main formatter raises an error. The column map
    // must already be built for the list on show, as the two age columns are named by key.
    if (!m_flexReport) return;
    ShowAgeColumns(QStringLiteral("AgeD"), QStringLiteral("AgeM"), kJohnesAgeWidth, bRedraw);
}

// ---- Current status --------------------------------------------------------------------------------

void CReports::FormatJohnesCurrentStatus(vb::DictionaryPtr& dicColouredLines, vb::Date dtmTestDate,
                                         bool bCurrentTest, const vb::DictionaryPtr& dicGraphColours)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatJohnesCurrentStatus"));
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = johnesHelpers("CReports.FormatJohnesCurrentStatus");
    m_blnForAnimalRecord = false;
    CReportsGridWrapper& wrapper = JohnesWrapper();
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    // The map comes before the wrapper's line-colour column is set, because that column is looked
    // up in it.
    BuildColumnMap(kCurrentStatusColumns, std::size(kCurrentStatusColumns));
    wrapper.ColouredLines(true);
    wrapper.LineColourCol(col("LineColour"));
    // The caller's dictionary is replaced, not added to. It gets one entry for each status header
    // and stays empty when there are no records.
    dicColouredLines = std::make_shared<vb::Dictionary>();

    grid.Redraw(false);
    grid.MergeCells(forms::flexMergeRestrictRows);
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    wrapper.SortRow(grid.FixedRows() - 1);

    // Captions over the three tests; blanks elsewhere merge into empty spans.
    const QString latest = QStringLiteral("Latest Test (on or before ") + shortDate(vb::Variant(dtmTestDate)) +
                           QLatin1Char(')');
    // Each caption also fills the hidden columns inside its range, so that its span is unbroken:
    // "Previous Test" covers columns 8 to 12 and "Last Test" 14 to 18. The sort columns 13 and 19
    // between them get a blank, which keeps the spans apart.
    for (long c = 0; c < grid.Cols(); ++c) {
        QString caption;
        if (c >= col("PrevTestDate") && c <= col("PrevResult")) caption = QStringLiteral("Previous Test");
        else if (c >= col("LastTestDate") && c <= col("LastResult")) caption = QStringLiteral("Last Test");
        else if (c >= col("TestDate") && c <= col("Status")) caption = latest;
        if (caption.isEmpty()) {
            grid.TextMatrix(0, c, QStringLiteral(" "));
        } else {
            grid.TextMatrix(0, c, caption);
            grid.Row(0);
            grid.Col(c);
            grid.CellAlignment(kJohnesCentre);
        }
    }
    grid.MergeRow(0, true);

    const long h = grid.FixedRows() - 1;
    // PrevTestDate and LastTestDate get no heading and so keep width 0: the two earlier tests show
    // a value and a result, and only the latest one shows its date.
    LayListHeadings(grid, h,
                    {{"Code", 700, "Code", kJohnesLeft},
                     {"EarTag", 1800, "EarTag", kJohnesLeft},
                     {"DOB", 850, "DoB", kJohnesCentre},
                     {"LactNo", 300, "LC", kJohnesRight},
                     {"PrevValue", 700, "Value", kJohnesRight},
                     {"PrevResult", 700, "Result", kJohnesCentre},
                     {"LastValue", 700, "Value", kJohnesRight},
                     {"LastResult", 700, "Result", kJohnesCentre},
                     {"TestDate", 850, "Date", kJohnesCentre},
                     {"DIM", 500, "DiM", kJohnesRight},
                     {"Value", 700, "Value", kJohnesRight},
                     {"Result", 700, "Result", kJohnesCentre},
                     {"Status", 1800, bCurrentTest ? "Current Status" : "Status", kJohnesLeft}});
    wrapper.SortLinks(ListSortLinks({{"Code", "CodeSort"},
                                     {"EarTag", "EarTagSort"},
                                     {"DOB", "DOBSort"},
                                     {"PrevTestDate", "PrevTestDateSort"},
                                     {"PrevValue", "PrevValueSort"},
                                     {"PrevResult", "PrevResultSort"},
                                     {"LastTestDate", "LastTestDateSort"},
                                     {"LastValue", "LastValueSort"},
                                     {"LastResult", "LastResultSort"},
                                     {"TestDate", "TestDateSort"},
                                     {"Value", "ValueSort"},
                                     {"Result", "ResultSort"},
                                     {"Status", "StatusSort"},
                                     {"DIM", "DIMSort"}}));
    wrapper.SetFixedSortColumns(col("Sort"), 1);

    m_strTotalLine.clear();
    if (!hasRecords(m_rsADORptData)) {
        pf.SetNoRecordsGrid(grid, 255, true, kNoResults);
        // This early return has to turn the redraw back on itself, or the grid would stay frozen
        // with the message undrawn.
        grid.Redraw(true);
        return;
    }
    pf.DoCellAlignment(grid);
    const long fixed = grid.FixedRows();
    // Colours are optional here, so the statuses keep the default text colour without a
    // dictionary. With one, the unknown status has its own colour.
    if (dicGraphColours) {
        for (long r = fixed; r < grid.Rows(); ++r) {
            if (!isNumber(grid.TextMatrix(r, col("LSIDNo")))) continue;
            const long status = numberOf(grid.TextMatrix(r, col("StatusSort")));
            colourCell(grid, r, col("Status"), colourOf(dicGraphColours, statusColourKey(status, true)), status == 4);
        }
    }
    // closeGroup finds a group's header by its row mark, so marks left from before are cleared
    // first. A leftover one could be taken for a header.
    for (long r = fixed; r < grid.Rows(); ++r)
        if (grid.RowData(r) != 0) grid.RowData(r, 0);

    auto insertEmpty = [&grid](long at, long mark) {
        grid.AddItem(QString(), at);
        grid.RowData(at, mark);
    };
    // Depends on the widths, so it must come after the headings have been laid.
    const long first = FirstShownColumn(grid);
    bool open = false;
    QString openCode, openText;
    long groupCount = 0, allCount = 0;
    // A header can only be worded once its group has been counted, so it is inserted empty and
    // filled in here. The text uses groupCount and openText, so this must run before they are set
    // for the next group.
    auto closeGroup = [&](long from) {
        long header = -1;
        for (long row = from; row >= fixed; --row)
            if (grid.RowData(row) == kStatusHeaderRow) {
                header = row;
                break;
            }
        if (header < 0) return;
        const QString text = cowsText(pf, groupCount) + QLatin1Char(' ') + openText;
        // The same text goes into every column from the first shown one, so that the merged row
        // reads as one line, for example "5 Cows" followed by the status text.
        for (long c = first; c < grid.Cols(); ++c) grid.TextMatrix(header, c, text);
        formatRow(grid, header, [](forms::FlexGridModel& g) {
            g.CellFontBold(true);
            g.CellFontSize(9);
            g.CellBackColor(forms::vbButtonFace);
        });
        grid.MergeRow(header, true);
        // The text loop above also wrote into this hidden column, so the colour has to be put in
        // after it.
        grid.TextMatrix(header, col("LineColour"), QString::number(forms::vbButtonFace));
        // The key is the header's row counted from 1 below the fixed rows: with two fixed rows, a
        // header at row 2 has key 1. Later insertions all go below this header, so the key stays
        // right.
        dicColouredLines->Add(vb::Variant(std::int32_t(header - fixed + 1)),
                              vb::Variant(static_cast<std::int32_t>(forms::vbButtonFace)));
    };

    // Example with two fixed rows and status keys 4, 4, 3: the first header goes in at row 2 and
    // its cows move to 3 and 4. At row 5 the key changes, so a spacer goes to 5, a header to 6 and
    // the third cow to 7. The dictionary gets keys 1 and 5, and the closing spacer and total land
    // at rows 8 and 9.
    long r = fixed;
    while (r < grid.Rows()) {
        // Copied while the index is still on the record. Rows inserted below push the record down
        // together with this value.
        grid.TextMatrix(r, col("SubSort1"), grid.TextMatrix(r, col("CodeSort")));
        const QString code = grid.TextMatrix(r, col("StatusSort"));
        // A group ends where StatusSort changes from one row to the next, so the rows must arrive
        // ordered by status. The separate flag is needed because a blank key is a valid first
        // group and would equal the empty openCode.
        if (!open || code != openCode) {
            // The search upwards starts at the next group's first record, which has no mark yet,
            // so it passes on to the header of the group being closed.
            if (open) closeGroup(r);
            open = true;
            openCode = code;
            openText = grid.TextMatrix(r, col("Status"));
            groupCount = 0;
            if (r > fixed) insertEmpty(r++, kSpacerRow);
            insertEmpty(r++, kStatusHeaderRow);
        }
        // A row without a numeric LSIDNo stays in its group but adds to neither count.
        if (isNumber(grid.TextMatrix(r, col("LSIDNo")))) {
            ++groupCount;
            ++allCount;
        }
        ++r;
    }
    if (open) {
        // The last group has no following change to close it, so it is closed here before the
        // spacer and the total are appended. The order keeps the search on the group's own rows.
        closeGroup(grid.Rows() - 1);
        r = grid.Rows();
        insertEmpty(r++, kSpacerRow);
        insertEmpty(r, kTotalRow);
        const QString text = cowsText(pf, allCount) + QStringLiteral(" Listed");
        for (long c = first; c < grid.Cols(); ++c) grid.TextMatrix(r, c, text);
        formatRow(grid, r, [](forms::FlexGridModel& g) { g.CellForeColor(kBlue); });
        grid.MergeRow(r, true);
    }
    grid.Redraw(true);
}

// ---- Herd summary chart ----------------------------------------------------------------------------

std::vector<double> CReports::JohnesSharesOfCounts(const std::vector<vb::Variant>& row)
{
    // Reads the counts from elements 2 to 6 of the row, with a Null or absent element as 0. Counts
    // of 2, 1, 1, 4 and 0 add up to 8 and give 25, 12.5, 12.5, 50 and 0 per cent. A row whose
    // counts are all 0 gives five zeros instead of a division by zero.
    std::vector<double> counts(5, 0.0);
    double total = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t c = i + 2;
        counts[i] = c < row.size() ? vb::CDbl(vb::Nz(row[c], 0)) : 0.0;
        total += counts[i];
    }
    for (double& v : counts) v = total != 0 ? v / total * 100.0 : 0.0;
    return counts;
}

void CReports::FormatJohnesHerdSummaryGraphical(const std::vector<std::vector<vb::Variant>>& vntReportData,
                                                const vb::DictionaryPtr& dicGraphColours,
                                                const QString& sOZRIProgType)
{
    // Element 0 of the data is not used, so five elements make four bars. Data with nothing after
    // element 0 raises error 9.
    const int rows = static_cast<int>(vntReportData.size()) - 1;
    if (rows < 1) vb::Raise(9, QStringLiteral("CReports.FormatJohnesHerdSummaryGraphical"),
                            QStringLiteral("Subscript out of range"));
    reportcharts::ChartArray data(rows, 6);
    for (int i = 1; i <= rows; ++i) {
        const std::vector<vb::Variant>& row = vntReportData[static_cast<std::size_t>(i)];
        // Column 1 of the chart data is the bar's label and columns 2 to 6 hold the five shares,
        // so share c - 2 belongs in column c.
        data.at(i, 1) = row.size() > 1 ? row[1] : vb::Variant();
        const std::vector<double> shares = JohnesSharesOfCounts(row);
        for (int c = 2; c <= 6; ++c) data.at(i, c) = vb::Variant(shares[static_cast<std::size_t>(c - 2)]);
    }

    // The defaults come first, as the settings that follow are meant to replace some of them.
    SetDefaultChartSettings();
    vb::Dictionary& s = *m_dicChartSettings;
    const QString axis = QStringLiteral("Proportion of ") +
                         (sOZRIProgType == QLatin1String("N") ? QStringLiteral("Tested Cows") : QStringLiteral("Herd"));
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DBAR")));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), axis);
    s.SetItem(QStringLiteral("CHARTY2AXISTITLE"), axis);
    s.SetItem(QStringLiteral("CHARTSHOWY2AXIS"), true);
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    CAniHandling handling;
    // The order ties three things together: the counts in the data, these legend texts and the
    // colour keys further down. Changing one of them alone would put a wrong name or colour on a
    // series.
    const char* const codes[] = {"P", "PP", "U", "-", ""};
    for (int i = 0; i < 5; ++i) {
        QString status = QString::fromLatin1(codes[i]);
        // The code goes in and the legend text comes back in the same variable, so each pass
        // starts from a fresh copy of the code.
        handling.JT_GetStatusString(status, nullptr, nullptr, false, nullptr, nullptr, nullptr, false, nullptr,
                                    nullptr, nullptr, true);
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT%1").arg(i + 1), status);
    }
    // The scale is fixed at 100 because the stacked shares of a bar are percentages of one total.
    // Automatic scaling could give charts of different herds different tops.
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), 100.0);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), std::int32_t(10));
    s.SetItem(QStringLiteral("CHARTVALUESCALEMINOR"), std::int32_t(2));
    if (m_helper) m_helper->Helper_GenGraph(m_dicChartSettings);

    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    chart->Stacking(true);
    const char* const keys[] = {"POSITIVE", "PROVISIONALLYPOSITIVE", "UNCERTAIN", "NEGATIVE", "UNKNOWN"};
    for (int series = 1; series <= 5; ++series) {
        // There is no test for a missing dictionary here as there is in the status lists, so the
        // chart cannot be drawn without colours: the lookup raises a type mismatch.
        const long colour = colourOf(dicGraphColours, keys[series - 1]);
        // Index -1 addresses the whole series instead of one bar. The colour is taken apart from
        // the lowest byte up as red, green and blue: 0x0080FF gives 255, 128 and 0.
        chart->Plot().SeriesCollection(series).DataPoints(-1).Brush().FillColor().Set(
            static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF));
    }
    // Series 5 is the unknown status. It is hidden for type "N", the same case in which the axis
    // speaks of tested cows and not of the herd.
    if (sOZRIProgType == QLatin1String("N")) chart->Plot().SeriesCollection(5).Position().Hidden(true);
    chart->Enabled(true);
    chart->Visible(true);
    // The chart is the whole report: neither grid is laid out under it.
    if (m_msgReport) m_msgReport->Visible(false);
    if (m_flexReport) m_flexReport->Visible(false);
}

// ---- Results by code or value ------------------------------------------------------------------------

void CReports::FormatJohnesResultsByReport(const QString& sResultsBy, const vb::DictionaryPtr& dicGraphColours,
                                           bool bSortOnly)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatJohnesResultsByReport"));
    forms::FlexGrid& grid = *m_flexReport;
    m_blnForAnimalRecord = false;
    CReportsGridWrapper& wrapper = JohnesWrapper();
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    // The order: by code ascending, or by value, highest first; a sort the
    // wrapper remembers wins, and the user cannot re-sort by the headings.
    auto applyOrder = [&]() {
        // Sorting is allowed just while the order is applied and is switched off again at the end,
        // which is what keeps the headings from re-sorting the list.
        wrapper.AllowSort(true);
        wrapper.ClearSortColArrow(0);
        if (wrapper.StoredSortColumn().isEmpty()) {
            // Only the first letter counts, in either case: "Code" or "c" sorts by code, and any
            // other text, an empty one included, sorts by value from the highest down.
            if (sResultsBy.left(1).toUpper() == QLatin1String("C")) wrapper.SortColumn(QString::number(col("Code")));
            else wrapper.SortColumn(QString::number(col("Value")) + QStringLiteral(",DESC"));
        } else {
            wrapper.SetToStoredState(false, false);
        }
        wrapper.AllowSort(false);
    };
    // Applies the order to a list that is already laid out. It needs the column map from an
    // earlier full call for this same list, as the columns are looked up in it, and it touches
    // neither headings, colours nor totals.
    if (bSortOnly) {
        applyOrder();
        return;
    }

    PublicFunctions& pf = johnesHelpers("CReports.FormatJohnesResultsByReport");
    BuildColumnMap(kResultsByColumns, std::size(kResultsByColumns));
    grid.Redraw(false);
    grid.MergeCells(forms::flexMergeRestrictRows);
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    const long h = grid.FixedRows() - 1;
    wrapper.SortRow(h);
    // Code and value are the only columns given a width. The others stay hidden but still supply
    // the result code and the sort keys.
    LayListHeadings(grid, h, {{"Code", 1000, "Code", kJohnesLeft}, {"Value", 1000, "Value", kJohnesRight}});
    wrapper.SortLinks(ListSortLinks({{"Code", "CodeSort"}, {"EarTag", "EarTagSort"}, {"TestDate", "TestDateSort"},
                                     {"Value", "ValueSort"}, {"Result", "ResultSort"}, {"Status", "StatusSort"},
                                     {"AgeD", "AgeDSort"}, {"AgeM", "AgeMSort"}}));
    wrapper.SetFixedSortColumns(col("Sort"), 1);

    m_strTotalLine.clear();
    if (hasRecords(m_rsADORptData)) {
        pf.DoCellAlignment(grid);
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (!isNumber(grid.TextMatrix(r, col("LSIDNo")))) continue;
            const long result = numberOf(grid.TextMatrix(r, col("ResultSort")));
            // The value is coloured by its result code, not by the cow's status. A record to be
            // coloured needs the dictionary, since a missing one raises a type mismatch.
            colourCell(grid, r, col("Value"), colourOf(dicGraphColours, resultColourKey(result)));
            grid.TextMatrix(r, col("SubSort1"), grid.TextMatrix(r, col("CodeSort")));
        }
        m_strTotalLine = ListTotalLine(grid.Cols(), col("Code"),
                                      QStringLiteral("No. Samples Tested : ") +
                                          QString::number(m_rsADORptData->RecordCount()));
        // The total line must be filled in before the helper is called to add it, and the order is
        // applied after that.
        if (m_helper) m_helper->Helper_AddTotals();
        applyOrder();
    } else {
        pf.SetNoRecordsGrid(grid, 255, true, kNoResults);
    }
    grid.MergeRow(grid.Rows() - 1, true);
    grid.Redraw(true);
}

// ---- Herd summary of the latest tests --------------------------------------------------------------

void CReports::FormatJohnesHerdSummary(const std::vector<vb::Variant>& vJohnesTestDates,
                                       const vb::DictionaryPtr& dicGraphColours, bool bCurrentTest)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatJohnesHerdSummary"));
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = johnesHelpers("CReports.FormatJohnesHerdSummary");
    m_blnForAnimalRecord = false;
    CReportsGridWrapper& wrapper = JohnesWrapper();
    // Takes a QString, unlike the same helper in the other lists, because the keys of the earlier
    // tests are put together at run time.
    auto col = [this](const QString& key) { return ListCol(key); };
    auto prefix = [](int k) { return QStringLiteral("TestMinus%1").arg(k); };

    BuildColumnMap(kHerdSummaryColumns, std::size(kHerdSummaryColumns));

    // Element i of the dates (1 the chosen test), empty past the array.
    auto testDate = [&vJohnesTestDates](std::size_t i) {
        // Element 0 is not read and elements 1 to 8 all are, so the array needs nine elements even
        // for a herd with fewer tests. A missing test is an empty element; a shorter array raises
        // error 9.
        if (i >= vJohnesTestDates.size())
            vb::Raise(9, QStringLiteral("CReports.FormatJohnesHerdSummary"), QStringLiteral("Subscript out of range"));
        return vJohnesTestDates[i];
    };

    grid.Redraw(false);
    grid.MergeCells(forms::flexMergeRestrictRows);
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    const long h = grid.FixedRows() - 1;
    wrapper.SortRow(h);
    LayListHeadings(grid, h, {{"Code", 1000, "Code", kJohnesLeft}, {"EarTag", 1800, "EarTag", kJohnesLeft}, {"LactNo", 500, "LC", kJohnesRight}});
    // A value column for each test the herd has, oldest on the left, headed
    // by the test's date.
    for (int k = 7; k >= 0; --k) {
        // Test k back stands in element k + 1: the oldest column, k = 7, takes element 8 and the
        // chosen test, k = 0, takes element 1.
        const vb::Variant date = testDate(static_cast<std::size_t>(k + 1));
        // With no date the column gets no heading and keeps width 0, so a herd with three tests
        // shows three value columns.
        if (vb::NzStr(date).isEmpty()) continue;
        // The chosen test's column is plain "Value", without a prefix. LayListHeadings is handed
        // pointers into key and text, so both are kept in locals that outlive the call.
        const QByteArray key = k == 0 ? QByteArray("Value") : prefix(k).toLatin1() + "Value";
        const QByteArray text = shortDate(vb::Variant(vb::CDate(date))).toLatin1();
        LayListHeadings(grid, h, {{key.constData(), 1000, text.constData(), kJohnesRight}});
    }
    LayListHeadings(grid, h, {{"Status", 1800, bCurrentTest ? "Current Status" : "Status", kJohnesLeft}});
    wrapper.SortLinks(ListSortLinks(
        {{"Code", "CodeSort"},
         {"EarTag", "EarTagSort"},
         {"TestMinus7Date", "TestMinus7DateSort"}, {"TestMinus7Value", "TestMinus7ValueSort"},
         {"TestMinus7Result", "TestMinus7ResultSort"},
         {"TestMinus6Date", "TestMinus6DateSort"}, {"TestMinus6Value", "TestMinus6ValueSort"},
         {"TestMinus6Result", "TestMinus6ResultSort"},
         {"TestMinus5Date", "TestMinus5DateSort"}, {"TestMinus5Value", "TestMinus5ValueSort"},
         {"TestMinus5Result", "TestMinus5ResultSort"},
         {"TestMinus4Date", "TestMinus4DateSort"}, {"TestMinus4Value", "TestMinus4ValueSort"},
         {"TestMinus4Result", "TestMinus4ResultSort"},
         {"TestMinus3Date", "TestMinus3DateSort"}, {"TestMinus3Value", "TestMinus3ValueSort"},
         {"TestMinus3Result", "TestMinus3ResultSort"},
         {"TestMinus2Date", "TestMinus2DateSort"}, {"TestMinus2Value", "TestMinus2ValueSort"},
         {"TestMinus2Result", "TestMinus2ResultSort"},
         {"TestMinus1Date", "TestMinus1DateSort"}, {"TestMinus1Value", "TestMinus1ValueSort"},
         {"TestMinus1Result", "TestMinus1ResultSort"},
         {"TestDate", "TestDateSort"},
         {"Value", "ValueSort"},
         {"Result", "ResultSort"},
         {"Status", "StatusSort"}}));

    m_strTotalLine.clear();
    if (hasRecords(m_rsADORptData)) {
        pf.DoCellAlignment(grid);
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (!isNumber(grid.TextMatrix(r, col(QStringLiteral("LSIDNo"))))) continue;
            for (int k = 0; k <= 7; ++k) {
                // An empty prefix gives the chosen test's own columns: k = 0 reads "ResultSort"
                // and k = 3 reads "TestMinus3ResultSort".
                const QString p = k == 0 ? QString() : prefix(k);
                const QString dateSort = k == 0 ? QStringLiteral("TestDateSort") : p + QStringLiteral("DateSort");
                // A date key that is blank or not above 0 means the cow has no result at that
                // test, so the cell is left as it is. Without this check its blank result code
                // would read as 0 and be coloured as negative.
                if (grid.TextMatrix(r, col(dateSort)).trimmed().toDouble() <= 0) continue;
                const long result = numberOf(grid.TextMatrix(r, col(p + QStringLiteral("ResultSort"))));
                colourCell(grid, r, col(p + QStringLiteral("Value")), colourOf(dicGraphColours, resultColourKey(result)));
            }
            const long status = numberOf(grid.TextMatrix(r, col(QStringLiteral("StatusSort"))));
            // The status is coloured apart from the single results and for every cow, tested or
            // not. Unknown has its own colour and positive is also bold.
            colourCell(grid, r, col(QStringLiteral("Status")), colourOf(dicGraphColours, statusColourKey(status, true)),
                       status == 4);
        }
        const long n = m_rsADORptData->RecordCount();
        m_strTotalLine = ListTotalLine(grid.Cols(), col(QStringLiteral("Code")), cowsText(pf, n) + QStringLiteral(" Listed"));
        if (m_helper) m_helper->Helper_AddTotals();
        // The list opens by code unless the wrapper remembers another sort. As it has no group
        // rows to keep together, the user may then re-sort it by the headings.
        if (wrapper.StoredSortColumn().isEmpty()) wrapper.SortColumn(QString::number(col(QStringLiteral("Code"))));
        else wrapper.SetToStoredState(false, false);
        wrapper.AllowSort(true);
    } else {
        pf.SetNoRecordsGrid(grid, 255, true, kNoResults);
    }
    // Covers both outcomes, as the last row is either the total line or the no-results message.
    grid.MergeRow(grid.Rows() - 1, true);
    grid.Redraw(true);
}
