// The vets' action list ("FTVA") in the report screen's hierarchical grid:
// one row per listed animal with its code, group, basis, calving, days in
// milk, lactation, age and fertility status; for a detailed list one row per
// fertility event or treatment below it; the animals grouped by sex while the
// list is in code order; the total line for the screen.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <iterator>
#include <utility>

namespace {

// The list's columns: the builder's 28 fields in their order, then three
// columns of the grid's own for sorting.
const char* const kVetsListColumns[] = {
    "LSIDNo",      "LSMgtCode",    "LSMgtCodeSort", "SexDesc",     "SexReal",        "SexSort",
    "Group",       "GroupFull",    "Basis",         "LastCalved",  "LastCalvedSort", "DiM",
    "DiMSort",     "LactNo",       "LactNoSort",    "AgeDays",     "AgeMonths",      "Status",
    "FromToday",   "FromTodaySort", "NoServes",     "NoServesSort", "ActionDate",    "ActionDateSort",
    "ActionDesc",  "ActionComment", "ActionType",   "ActionTypeSort", "Sort",        "SubSort1",
    "SubSort2"};
// Taken from the array, now 28 + 3 = 31. A name's place in the array is also its column number,
// since the fill loop below uses one index for both.
constexpr long kVetsListColumnCount = long(std::size(kVetsListColumns));
// Goes to whichever of the two age columns is showing; the other gets width 0.
constexpr long kAgeWidth = 650;
constexpr long kGroupFullWidth = 2300;
constexpr long kGroupPrintWidth = 700;

// Row marks of the rows the list inserts.
constexpr long kGroupCountRow = 2;
constexpr long kGroupHeaderRow = 5;
// FormatVetsActionList3 spares a row with this mark when it clears out the inserted rows.
constexpr long kNoRecordsRow = 8;

const long kLeft = 1, kCentre = 4, kRight = 7;

// Raises 91 (object variable not set) under the caller's name, so the error points at the method
// that needed the helpers.
PublicFunctions& helpers(const char* source)
{
    if (!ulvanimals::pf) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::pf;
}

// A field's value as the grid shows it.
QString fieldText(jet::ado::Recordset& rs, const char* name)
{
    return vb::NzStr(rs.Fields(QString::fromLatin1(name)).Value());
}

// The text of a row that repeats one text across the shown columns.
QString acrossShownColumns(const forms::FlexGrid& grid, const QString& text)
{
    return CReports::ListTotalLine(grid.Cols(), CReports::FirstShownColumn(grid), text);
}

// Applies a cell format to the whole of one row, the fill style and the
// current cell put back after.
template <class Fn>
void formatRow(forms::FlexGridModel& grid, long row, Fn fn)
{
    const long fill = grid.FillStyle();
    // Under flexFillRepeat a cell property set once applies to the whole selection, here the full
    // row.
    grid.FillStyle(forms::flexFillRepeat);
    grid.Row(row);
    grid.Col(0);
    // Setting Row or Col shrinks the selection to one cell, so the selection is stretched last.
    grid.ColSel(grid.Cols() - 1);
    fn(grid);
    grid.FillStyle(fill);
}

// Blank text counts as no number, which is how the grouping loop passes over rows without an
// animal number.
bool isNumber(const QString& s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Lays out columns and headings first, then turns the recordset into rows, and leaves the group
// rows to FormatVetsActionList3 once the animals are in. A sort column of -1 stands for the code
// column. With neither flag set, an animal shows at most its first "ZM" action.
void CReports::FormatVetsActionList(bool bShowMedicines, bool bShowFertility, long lSortColumnIn)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatVetsActionList"));
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = helpers("CReports.FormatVetsActionList");
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));

    pf.ResetFlexGridForData(grid, true, true, true);
    // Has to come before the first use of col, which looks the column numbers up by name.
    BuildColumnMap(kVetsListColumns, std::size(kVetsListColumns));
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    grid.Redraw(false);
    grid.MergeCells(forms::flexMergeRestrictRows);
    // Two heading rows and one empty data row. The first animal fills that row as it stands, which
    // is why the loop below adds a row only when row is above 2.
    grid.Rows(3);
    grid.FixedRows(2);
    grid.Cols(kVetsListColumnCount);
    grid.Row(0);
    // The band row: "Fertility" over the status columns, "Detail" over the
    // action columns, a blank elsewhere so that neighbouring blanks merge.
    for (long c = 0; c < kVetsListColumnCount; ++c) {
        QString band = QStringLiteral(" ");
        // The ranges rest on the order of kVetsListColumns: Status to FromTodaySort are columns 17
        // to 19, ActionDate to ActionTypeSort 22 to 27. A column put in between would join the
        // band.
        if (c >= col("Status") && c <= col("FromTodaySort")) band = QStringLiteral("Fertility");
        else if (c >= col("ActionDate") && c <= col("ActionTypeSort")) band = QStringLiteral("Detail");
        grid.TextMatrix(0, c, band);
        if (band != QLatin1String(" ")) {
            grid.Col(c);
            grid.CellAlignment(kCentre);
        }
        // Every column starts hidden; the headings below give a width to those to be seen, so the
        // sort keys and identifiers stay out of sight but can still be read.
        grid.ColWidth(c, 0);
    }
    grid.MergeRow(0, true);
    // The heading helper sets just the column, and CellAlignment works on the current cell, so the
    // current row has to be 1 before it is called.
    grid.Row(1);

    auto heading = [&grid, &col](const char* key, long width, const char* text, long alignment) {
        const long c = col(key);
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.TextMatrix(1, c, QString::fromLatin1(text));
        grid.CellAlignment(alignment);
    };
    const bool days = ListDaysView();
    heading("LSMgtCode", 700, "Code", kLeft);
    // Kept at width 0 on the screen; SetVetsActionListForPrint swaps it with GroupFull.
    heading("Group", 0, "Group", kLeft);
    heading("GroupFull", kGroupFullWidth, "Group", kLeft);
    heading("Basis", 650, "Basis", kLeft);
    heading("LastCalved", 900, "Calved", kCentre);
    heading("DiM", 450, "DiM", kRight);
    heading("LactNo", 350, "LC", kRight);
    heading("AgeDays", days ? kAgeWidth : 0, "Age (D)", kRight);
    heading("AgeMonths", days ? 0 : kAgeWidth, "Age (M)", kRight);
    heading("Status", 550, "Status", kCentre);
    heading("FromToday", 550, "D Ago", kRight);
    heading("NoServes", 350, "Ser", kRight);
    heading("ActionDate", 900, "Date", kCentre);
    heading("ActionDesc", 1200, "Action", kLeft);
    heading("ActionComment", 2000, "Comment", kLeft);

    // A click on either column of a pair sorts by the other; every sort then
    // orders by the code's key and the action date after the column clicked.
    wrapper.ClearSortColArrow(-1);
    wrapper.SortRow(1);
    const std::pair<const char*, const char*> links[] = {
        {"LSMgtCode", "SexSort"},   {"Group", "GroupFull"},         {"LastCalved", "LastCalvedSort"},
        {"DiM", "DiMSort"},         {"LactNo", "LactNoSort"},       {"AgeMonths", "AgeDays"},
        {"FromToday", "FromTodaySort"}, {"ActionDate", "ActionDateSort"}, {"ActionType", "ActionTypeSort"},
        {"NoServes", "NoServesSort"}};
    QStringList linkText;
    // The pairs are flattened two by two, so the text begins 1,5,6,7,9,10 for code and sex, the
    // two groups, and the calving date with its key.
    for (const auto& [a, b] : links) linkText << QString::number(col(a)) << QString::number(col(b));
    wrapper.SortLinks(linkText.join(QLatin1Char(',')));
    wrapper.SetFixedSortColumns(col("Sort"), 2);

    // Missing database helpers are treated like an empty list, so the message row appears instead
    // of an error.
    const bool hasRecords = ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData);
    if (!hasRecords) {
        pf.SetNoRecordsGrid(grid, 255, true, QStringLiteral("No Vet Actions Required"));
    } else {
        jet::ado::Recordset& rs = *m_rsADORptData;
        rs.MoveFirst();
        QString commonSexDesc = fieldText(rs, "SexDesc");
        QString commonSex = fieldText(rs, "SexReal");
        long row = 2;
        // True while the animal's own row is written but has not taken an action yet; row then
        // still points at it. Animal A opens row 2, its first action fills row 2, its second is
        // added as row 3, and animal B opens row 4. If B has no action, the next animal first
        // steps on to row 5.
        bool animalRowOpen = false;
        double lastAnimal = 0;
        bool restPassedOver = false;
        long animals = 0;

        auto put = [&grid, &rs, &col](long r, const char* key) {
            grid.TextMatrix(r, col(key), fieldText(rs, key));
        };
        for (; !rs.EOF_(); rs.MoveNext()) {
            const double id = vb::CDbl(rs.Fields(QStringLiteral("LSIDNo")).Value());
            const QString type = fieldText(rs, "ActionType");
            // Compared with the previous record only, so an animal's records must follow one
            // another; a split animal would get a second row and be counted twice.
            if (id == lastAnimal) {
                bool shown = false;
                if (bShowFertility && bShowMedicines) shown = true;
                else if (bShowFertility) shown = type == QLatin1String("ZZ");
                else if (bShowMedicines) shown = type == QLatin1String("ZM");
                else if (!restPassedOver && type == QLatin1String("ZM")) shown = restPassedOver = true;
                if (!shown) continue;
                // An action: the animal's own row takes the first, a row of
                // its own below it each later one.
                if (!animalRowOpen && row > 2) grid.AddItem(QString(), row);
                // Number and sex are repeated on each action row because FormatVetsActionList3
                // groups and counts from the grid's cells, not from the recordset.
                for (const char* key : {"LSIDNo", "SexReal", "SexDesc", "SexSort", "ActionDesc", "ActionDate",
                                        "ActionDateSort"})
                    put(row, key);
                grid.TextMatrix(row, col("SubSort2"), fieldText(rs, "ActionDateSort"));
                // On the animal's own row a comment already there from its opening record is kept;
                // an added row takes the action's comment.
                if (!animalRowOpen || grid.TextMatrix(row, col("ActionComment")).isEmpty()) put(row, "ActionComment");
                if (!animalRowOpen) {
                    put(row, "ActionType");
                    put(row, "ActionTypeSort");
                }
                ++row;
                animalRowOpen = false;
                continue;
            }
            // A new animal: its own row.
            if (fieldText(rs, "SexDesc") != commonSexDesc) commonSexDesc.clear();
            if (fieldText(rs, "SexReal") != commonSex) commonSex.clear();
            ++animals;
            if (animalRowOpen) ++row;
            if (row > 2) grid.AddItem(QString(), row);
            // Mark 0 is a data row; FormatVetsActionList3 removes rows with other marks, apart
            // from the message row.
            grid.RowData(row, 0);
            // Stops before the three sorting columns, which are not fields of the recordset.
            for (long c = 0; c < col("Sort"); ++c) grid.TextMatrix(row, c, fieldText(rs, kVetsListColumns[c]));
            grid.TextMatrix(row, col("SubSort1"), fieldText(rs, "LSMgtCodeSort"));
            grid.TextMatrix(row, col("SubSort2"), fieldText(rs, "ActionDateSort"));
            lastAnimal = id;
            animalRowOpen = true;
            restPassedOver = false;
        }

        const long fill = grid.FillStyle();
        grid.FillStyle(forms::flexFillRepeat);
        pf.DoCellAlignmentHGrid(grid);
        grid.FillStyle(fill);
        // Redraw is still off here and is switched on at the end of this method, hence the false.
        FormatVetsActionList3(lSortColumnIn == -1 ? col("LSMgtCode") : lSortColumnIn, false);

        // If all are described as "Cow" that word is used; different descriptions with the same
        // real sex give "Male" or "Female"; mixed sexes leave "Animal".
        QString word = QStringLiteral("Animal");
        if (!commonSexDesc.isEmpty()) word = commonSexDesc;
        else if (!commonSex.isEmpty()) word = commonSex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
        m_strTotalLine = acrossShownColumns(
            grid, QString::number(animals) + QLatin1Char(' ') + pf.DoPlural(std::int32_t(animals), word, true));
        if (m_helper) m_helper->Helper_AddTotals();
    }
    FitListHeadings(grid);
    wrapper.AllowSort(true);
    grid.Redraw(true);
}

void CReports::FormatVetsActionList2()
{
    if (!m_flexReport) return;
    ShowAgeColumns(QStringLiteral("AgeDays"), QStringLiteral("AgeMonths"), kAgeWidth, true);
}

// Clears the group rows and, in code order, inserts them anew: a heading before each sex and a
// count after it. Calling it again for the same column rebuilds them without doubling. Pass false
// for bRedraw when the caller has already switched drawing off.
void CReports::FormatVetsActionList3(long lSortColumnIn, bool bRedraw)
{
    if (!m_flexReport) return;
    forms::FlexGrid& grid = *m_flexReport;
    const long codeCol = ListCol(QStringLiteral("LSMgtCode"));
    const QString sortCol = QString::number(lSortColumnIn);
    // From one order without groups to another: nothing to do.
    if (sortCol != m_strVetsListSortCol) {
        // With the code column at 1, going from 9 to 13 returns here and keeps 9 stored, which
        // serves as well since neither order has groups. Going from 1 to 13 carries on, to take
        // the groups out.
        if (!m_strVetsListSortCol.isEmpty() && lSortColumnIn != codeCol &&
            QString::number(codeCol) != m_strVetsListSortCol)
            return;
        m_strVetsListSortCol = sortCol;
    }
    if (bRedraw) grid.Redraw(false);

    // Every inserted row goes, but the message row of an empty list stays:
    // a heading click on it must not leave the list blank.
    for (long r = grid.FixedRows(); r < grid.Rows();) {
        // After a removal the next row slides into place r, so r moves on only when the row stays.
        if (grid.RowData(r) != 0 && grid.RowData(r) != kNoRecordsRow) grid.RemoveItem(r);
        else ++r;
    }

    if (lSortColumnIn == codeCol) {
        PublicFunctions& pf = helpers("CReports.FormatVetsActionList3");
        const long idCol = ListCol(QStringLiteral("LSIDNo")), sexSortCol = ListCol(QStringLiteral("SexSort"));
        const long sexDescCol = ListCol(QStringLiteral("SexDesc"));
        long groups = 0, inGroup = 0;
        double lastAnimal = 0;
        QString groupKey, groupWord;
        long row = grid.FixedRows();
        auto insertRow = [&grid](long r, const QString& text, long mark, auto format) {
            grid.AddItem(text, r);
            formatRow(grid, r, format);
            grid.RowData(r, mark);
            grid.MergeRow(r, true);
        };
        // Uses the word and the number of the group just finished, so it must run before either is
        // set for the next group. It also moves row on, leaving it on the same animal as before.
        auto insertCount = [&]() {
            const QString text = QString::number(inGroup) + QLatin1Char(' ') +
                                 pf.DoPlural(std::int32_t(inGroup), groupWord, true);
            insertRow(row, acrossShownColumns(grid, text), kGroupCountRow, [](forms::FlexGridModel& g) {
                g.CellAlignment(kLeft);
                g.CellForeColor(0xFF0000);
                g.CellFontUnderline(true);
            });
            ++row;
        };
        // Rows with the same sex key must stand together. With animals A and B of key 1 on rows 2
        // and 3 and C of key 2 on row 4, the result is heading 2, A 3, B 4, count 5, heading 6, C
        // 7, count 8.
        while (row < grid.Rows()) {
            if (!isNumber(grid.TextMatrix(row, idCol))) {
                ++row;
                continue;
            }
            const QString key = grid.TextMatrix(row, sexSortCol);
            if (key != groupKey) {
                ++groups;
                if (!groupKey.isEmpty()) insertCount();
                groupWord = key.trimmed() == QLatin1String("2") ? QStringLiteral("Male")
                                                                : grid.TextMatrix(row, sexDescCol);
                insertRow(row, acrossShownColumns(grid, groupWord + QLatin1Char('s')), kGroupHeaderRow,
                          [](forms::FlexGridModel& g) {
                              g.CellFontBold(true);
                              g.CellAlignment(kLeft);
                          });
                ++row;
                groupKey = key;
                inGroup = 0;
            }
            const double id = grid.TextMatrix(row, idCol).trimmed().toDouble();
            // Action rows below an animal repeat its number, so consecutive equal numbers count
            // once.
            if (id != lastAnimal) {
                ++inGroup;
                lastAnimal = id;
            }
            ++row;
        }
        // A single group gets no count row, as its number would equal the one in the list's total
        // line.
        if (!groupKey.isEmpty() && groups > 1) insertCount();
    }
    if (bRedraw) grid.Redraw(true);
}

// Shows the narrow Group column for print and the wide GroupFull column on screen. It does nothing
// until a column map with GroupFull exists, so it can be called before the list is built.
void CReports::SetVetsActionListForPrint(bool bForPrint)
{
    if (!m_flexReport || !m_dicDef || !m_dicDef->Find(QStringLiteral("GroupFull"))) return;
    forms::FlexGrid& grid = *m_flexReport;
    grid.Redraw(false);
    grid.ColWidth(ListCol(QStringLiteral("Group")), bForPrint ? kGroupPrintWidth : 0);
    grid.ColWidth(ListCol(QStringLiteral("GroupFull")), bForPrint ? 0 : kGroupFullWidth);
    grid.Redraw(true);
}
