// The herd reconciliation on the report screen's hierarchical grid: the herd
// against the official statement or herd list (grouped by how each animal
// differs, the file's differing values in red, male and female counts per
// group), or the farm's own register by additions, existing animals and
// disposals with their age-and-sex bands, comments and counts.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <iterator>

namespace {

namespace reconCells = reportgridcells;

// The statement layout (the comparison with a herd file, types 2, 4, 5) and
// the movement layout (types 1, 3, 6): the builder's fields in their order.
const char* const kReconStatementColumns[] = {
    "Tag",           "TagText",       "ReconciliationFlag", "LSIDNo",     "Count",       "MainType",
    "MoveType",      "SexOff",        "LSEarTag",           "LSEarTagSort", "LSMgtCode", "DOB",
    "DOBError",      "DOBSort",       "Breed",              "BreedError", "SexDesc",     "SexDescError",
    "Age",           "GenDamID",      "GenDamIDError",      "DamID",      "DamIDError",  "SireID",
    "SireIDError",   "BSPSStatus",    "DateOn",             "DateOnSort", "DateOnError", "FirstCalfDate",
    "FirstCalfDateSort", "X",         "Today",              "Empty1",     "EarlyCalf",   "FirstCalvedLater"};
// Nineteen fields, without the dam, sire and error fields of the statement list. The same name has
// another column number here, LSIDNo being 0 and not 3, so nothing may rely on fixed numbers.
// LSEarTag to DOB are adjacent, columns 5 to 10, which the merged captions depend on.
const char* const kReconMovementColumns[] = {
    "LSIDNo", "Count",  "MainType",      "MoveType",          "SexOff", "LSEarTag", "LSEarTagSort",
    "LSMgtCode", "SexDesc", "Age",       "DOB",               "DateOn", "FirstCalfDate", "FirstCalfDateSort",
    "X",      "Today",  "Empty1",        "EarlyCalf",         "FirstCalvedLater"};

// Row marks of the rows the layout inserts.
const long kReconHeadingMark = 1, kReconCountMark = 2, kReconSpacerMark = 4, kReconGroupMark = 6;

// Every other value, listed above or not, takes the movement layout.
bool isStatementType(long type) { return type == 2 || type == 4 || type == 5; }

// A line of one field per grid column: empty before lngFirst, the text from
// there on (so that the merged row reads as one cell).
QString reconLine(long lngCols, long lngFirst, const QString& strText)
{
    return CReports::ListTotalLine(lngCols, lngFirst, strText);
}

QString groupCaption(long flag, const QString& p)
{
    // A flag other than 1, 2, 3, 5, 6 or 7 has no wording and gives an empty caption.
    // groupCountText knows the same flags, so a new one has to be added in both.
    switch (flag) {
    case 1: return QStringLiteral("Animals in File but not in ") + p;
    case 2: return QStringLiteral("Animals in ") + p + QStringLiteral(" but not in File");
    case 3: return QStringLiteral("Animals in both File and ") + p +
                   QStringLiteral(" with non-matching data (Data shown is from File)");
    case 5: return QStringLiteral("Animals in both File and ") + p + QStringLiteral(" with Invalid Status");
    case 6: return QStringLiteral("Animals in both File and ") + p + QStringLiteral(" but not in current herd (Off Farm in ") +
                   p + QStringLiteral(" but Un-Notified)");
    case 7: return QStringLiteral("Animals in both File and ") + p + QStringLiteral(" but In-Query in File");
    default: return QString();
    }
}

// The count text of a group for one sex ("Male" or "Female").
QString groupCountText(long flag, const QString& p, const QString& sex, long n)
{
    // Flag 1 can't use this lead, since its sentence goes on with "File" and not with the program
    // label or "both". For flag 2, label "X" and 12 males the result is "Total Male Cattle in X
    // but not in File: 12".
    const QString lead = QStringLiteral("Total ") + sex + QStringLiteral(" Cattle in ");
    QString text;
    switch (flag) {
    case 1: text = QStringLiteral("Total ") + sex + QStringLiteral(" Cattle in File but not in ") + p + QStringLiteral(": "); break;
    case 2: text = lead + p + QStringLiteral(" but not in File: "); break;
    case 3: text = lead + QStringLiteral("both File and ") + p + QStringLiteral(" with non-matching data: "); break;
    case 5: text = lead + QStringLiteral("both File and ") + p + QStringLiteral(" with invalid status: "); break;
    case 6: text = lead + QStringLiteral("both File and ") + p + QStringLiteral(" but not in current herd: "); break;
    case 7: text = lead + QStringLiteral("both File and ") + p + QStringLiteral(" but in Query in file: "); break;
    default: return QString();
    }
    return text + QString::number(n);
}

// The count caption of a sub-group: "$" the plural s, "%" the count.
QString subGroupCountCaption(const QString& strTemplate, long n)
{
    // "Births - % Male$" gives "Births - 3 Males" for 3 and "Births - 1 Male" for 1. Every "$" and
    // "%" is replaced, so a template can't contain either as ordinary text.
    QString s = strTemplate;
    s.replace(QLatin1Char('$'), n == 1 ? QString() : QStringLiteral("s"));
    s.replace(QLatin1Char('%'), QString::number(n));
    return s;
}

} // namespace

// Turns the flat rows in the grid into a grouped report. The type picks the column layout, and
// m_strRpt decides whether a statement is grouped by flag. One pass then reads the rows from top
// to bottom, inserting headings and count lines as it goes, and alignment, totals and sorting
// follow once the rows are final.
void CReports::FormatExtDetail(long ertReportType)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatExtDetail"));
    forms::FlexGrid& grid = *m_flexReport;
    const long type = ertReportType;
    const bool statement = isStatementType(type);
    const QString code = m_strRpt;
    // These two codes bring a reconciliation flag on their rows and get groups with counts. LREC
    // has no groups; it gets the Tag column and herd totals instead.
    const bool fileCode = code == QLatin1String("BCMS") || code == QLatin1String("NIHL");
    const bool nihl = code == QLatin1String("NIHL");

    // 1. The program label of the captions.
    QString label = ulvanimals::g ? ulvanimals::g->g_strProgName : QString();
    label = label.remove(QStringLiteral("Ulvor")).trimmed();
    const long eTagLength = ulvanimals::g ? ulvanimals::g->g_lngETagLength : 14;
    // The total lines are this layout's alone: a layout that builds none
    // leaves none of an earlier one behind.
    m_strTotalLine.clear();
    m_strTotalLine2.clear();
    m_strTotalLine3.clear();

    // 2. The column map.
    if (statement) {
        BuildColumnMap(kReconStatementColumns, std::size(kReconStatementColumns));
        // The count is read before the entry is added, so the new field gets the next free column:
        // 36 after the 36 statement fields, which are numbered 0 to 35.
        if (type == 5) m_dicDef->Add(QStringLiteral("FileStatus"), std::int32_t(m_dicDef->Count()));
    } else {
        BuildColumnMap(kReconMovementColumns, std::size(kReconMovementColumns));
    }
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    // 3. The columns.
    const long cols = m_dicDef->Count();
    grid.Cols(cols);
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    // Ear tags longer than 14 characters need wider columns. The fallback length of 14 used
    // without global state gives the narrow ones.
    const long tagWidth = eTagLength > 14 ? 1650 : 1500;
    const long idWidth = eTagLength > 14 ? 1650 : 1475;
    if (statement) {
        if (code == QLatin1String("LREC")) {
            grid.Col(col("Tag"));
            grid.ColWidth(col("Tag"), 600);
            grid.TextMatrix(0, col("Tag"), QStringLiteral("Tag"));
        }
        LayListHeadings(grid, 0,
                        {{"LSEarTag", tagWidth, "EarTag", reconCells::kLeft},
                         {"DOB", 900, "D-o-B", reconCells::kCentre},
                         {"Breed", 550, "Breed", reconCells::kLeft},
                         {"SexDesc", 375, "Sex", reconCells::kLeft},
                         {"GenDamID", idWidth, "Genetic Dam ID", reconCells::kLeft},
                         {"DamID", idWidth, "Surrogate Dam ID", reconCells::kLeft},
                         {"SireID", idWidth, "Sire ID", reconCells::kLeft},
                         {"BSPSStatus", 1050, "Status", reconCells::kLeft},
                         {"DateOn", 900, "Date On", reconCells::kCentre},
                         {"FirstCalfDate", 900, "1st Calved", reconCells::kCentre}});
        if (type == 5) LayListHeadings(grid, 0, {{"FileStatus", 2500, "File Status", reconCells::kLeft}});
    } else {
        // Type 3 alone shows management code, age and comment. The row pass writes comments for
        // types 1 and 6 too, but into a column left at width 0.
        const bool audit = type == 3;
        LayListHeadings(grid, 0, {{"LSEarTag", tagWidth, "EarTag", reconCells::kLeft}});
        if (audit) LayListHeadings(grid, 0, {{"LSMgtCode", 800, "Mgt Code", reconCells::kLeft}});
        LayListHeadings(grid, 0, {{"SexDesc", audit ? 700 : 375, "Sex", reconCells::kLeft}});
        if (audit) LayListHeadings(grid, 0, {{"Age", 700, "Age (M)", reconCells::kRight}});
        LayListHeadings(grid, 0,
                        {{"DOB", 900, "D-o-B", reconCells::kCentre},
                         {"DateOn", 900, "Date On", reconCells::kCentre},
                         {"FirstCalfDate", 900, "1st Calved", reconCells::kCentre}});
        if (audit) LayListHeadings(grid, 0, {{"Empty1", 2800, "Comment", reconCells::kLeft}});
    }

    // 4. Without records only the headings.
    if (!ulvanimals::DAO_ADO || !ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) return;

    const long cEarTag = col("LSEarTag"), cLSIDNo = col("LSIDNo"), cSex = col("SexDesc");
    const long cDOB = col("DOB"), cDateOn = col("DateOn"), cFirstCalf = col("FirstCalfDate");
    // The six caption cells of a section or sub-group heading.
    const long captionCols[] = {cEarTag, col("LSEarTagSort"), col("LSMgtCode"), cSex, col("Age"), cDOB};

    // 5. The row pass.
    long prevFlag = 0, prevAnimal = 0, males = 0, females = 0, subCount = 0, subHeadRow = 0;
    // Carried from row to row: the section and sub-group now open, and the heading text of that
    // sub-group with its count still to be filled in.
    QString prevMainType, prevSubKey, subTemplate;
    long r = grid.FixedRows();

    // Inserting at r pushes the row being examined down by one, and the step at the end puts r
    // back on it. The lambda changes the r of the row pass itself, so a caller goes on with the
    // same data row afterwards.
    auto insertLine = [&](const QString& text, long mark, auto look) {
        reconCells::InsertRowAt(grid, r, text);
        grid.RowData(r, mark);
        grid.MergeRow(r, true);
        reconCells::FormatWholeRow(grid, r, look);
        ++r;
    };
    auto countLines = [&]() {
        // Closes a group with a male line, a female line and a blank row. A group in which no
        // animal was counted gets none of them. The wording comes from prevFlag, so this must run
        // before prevFlag takes the next group's value.
        if (males <= 0 && females <= 0) return;
        const QString male = reconLine(cols, cEarTag, groupCountText(prevFlag, label, QStringLiteral("Male"), males));
        const QString female =
            reconLine(cols, cEarTag, groupCountText(prevFlag, label, QStringLiteral("Female"), females));
        // The texts above already contain the numbers, so the counters can start again for the
        // next group.
        males = females = 0;
        if (prevFlag <= 0) return;
        auto look = [](forms::FlexGridModel& g) {
            g.CellFontUnderline(true);
            g.CellForeColor(reconCells::kBlue);
        };
        insertLine(male, kReconCountMark, look);
        insertLine(female, kReconCountMark, look);
        reconCells::InsertRowAt(grid, r);
        grid.RowData(r, kReconSpacerMark);
        ++r;
    };
    auto writeCaption = [&](long row, const QString& caption) {
        // The grid joins neighbouring cells of a merged row only when their texts are equal, so
        // the same caption goes into all six.
        for (long c : captionCols) grid.TextMatrix(row, c, caption);
    };

    // Rows is asked again on each turn because the pass itself inserts rows. An end fixed
    // beforehand would leave the last data rows unread. Inserted rows are stepped over as they are
    // made and are never examined as data.
    while (r <= grid.Rows() - 1) {
        // Merging is switched off for data rows, as two neighbouring cells with equal values would
        // otherwise run together.
        grid.MergeRow(r, false);
        const bool dataRow = reconCells::IsNumberCell(grid.TextMatrix(r, cLSIDNo));
        if (statement) {
            if (fileCode) {
                const QString flagText = grid.TextMatrix(r, col("ReconciliationFlag"));
                // A new group opens where the flag differs from that of the row before, so the
                // rows have to arrive ordered by flag. A row whose flag is no number stays in the
                // current group.
                if (reconCells::IsNumberCell(flagText) && reconCells::NumberOfCell(flagText) != prevFlag) {
                    // The old group's counts go in above the new caption. Before the first group
                    // prevFlag is 0 and there is nothing to close.
                    if (prevFlag > 0) countLines();
                    prevFlag = reconCells::NumberOfCell(flagText);
                    reconCells::InsertRowAt(grid, r, reconLine(cols, cEarTag, groupCaption(prevFlag, label)));
                    grid.RowData(r, kReconGroupMark);
                    grid.MergeRow(r, true);
                    grid.RowHeight(r, grid.RowHeight(r) + 100);
                    reconCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& g) {
                        g.CellFontSize(10);
                        g.CellFontBold(true);
                    });
                    ++r;
                }
            }
            if (dataRow) {
                const long animal = reconCells::NumberOfCell(grid.TextMatrix(r, cLSIDNo));
                // Consecutive rows of one animal count once. Under a file code, rows with id 0
                // can't be told apart by id, so each of them counts: the ids 7, 7, 0, 0, 9 make
                // four animals. A sex other than M or F adds to neither counter.
                if (animal != prevAnimal || (fileCode && animal == 0)) {
                    prevAnimal = animal;
                    const QString sex = grid.TextMatrix(r, cSex).trimmed();
                    if (sex == QLatin1String("M")) ++males;
                    else if (sex == QLatin1String("F")) ++females;
                }
                // Only group 3 holds animals with differing data. Each hidden error field is
                // paired with the visible column it speaks for, and that cell turns red.
                if (fileCode && prevFlag == 3) {
                    static const std::pair<const char*, const char*> mismatches[] = {
                        {"BreedError", "Breed"},     {"SexDescError", "SexDesc"}, {"DOBError", "DOB"},
                        {"GenDamIDError", "GenDamID"}, {"DamIDError", "DamID"},   {"SireIDError", "SireID"},
                        {"DateOnError", "DateOn"}};
                    for (const auto& [flag, shown] : mismatches)
                        if (reconCells::IsTrueCell(grid.TextMatrix(r, col(flag))))
                            reconCells::ColourCell(grid, r, col(shown), reconCells::kRed);
                } else if (nihl && prevFlag == 5) {
                    reconCells::ColourCell(grid, r, col("FileStatus"), reconCells::kRed);
                }
            }
        } else {
            const QString mainType = grid.TextMatrix(r, col("MainType")).trimmed();
            // Clearing the sub-group key makes the first row of a section open a sub-heading of
            // its own, even if its key equals the last one of the section before.
            if (mainType != prevMainType) {
                prevMainType = mainType;
                prevSubKey.clear();
                // A blank row separates the sections, but none is put between the column headings
                // and the first section.
                if (r > 1) {
                    reconCells::InsertRowAt(grid, r);
                    ++r;
                }
                static const char* const sections[] = {"Additions", "Existing", "Disposals"};
                // The position of the letter in "AEL" is the index into the captions, so both must
                // keep the same order: A is Additions, E is Existing, L is Disposals. Empty text
                // is handled apart because indexOf finds it at position 0, which would read as
                // Additions. Any other letter shows the type as it stands.
                const long at = mainType.isEmpty() ? -1 : long(QStringLiteral("AEL").indexOf(mainType.left(1)));
                const QString caption = at >= 0 ? QString::fromLatin1(sections[at]) : mainType;
                reconCells::InsertRowAt(grid, r);
                writeCaption(r, caption);
                grid.RowData(r, kReconHeadingMark);
                grid.MergeRow(r, true);
                grid.RowHeight(r, grid.RowHeight(r) + 100);
                reconCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& g) {
                    g.CellFontBold(true);
                    g.CellFontSize(10);
                    g.CellFontUnderline(true);
                    g.CellAlignment(reconCells::kLeft);
                });
                ++r;
            }
            const QString band = grid.TextMatrix(r, col("X")).trimmed();
            // The key is one letter for the kind of move followed by the band, such as "P3".
            // Existing animals all take "X", so they are divided by band alone, whatever their
            // move type.
            const QString key =
                (mainType == QLatin1String("E") ? QStringLiteral("X") : grid.TextMatrix(r, col("MoveType")).trimmed().left(1)) +
                band;
            if (key != prevSubKey) {
                if (type == 3) {
                    // For type 3 the heading is written again once its rows have been counted.
                    // subHeadRow still points to the right row because rows are inserted only at
                    // r, which lies below it.
                    if (subCount > 0 && subHeadRow > 0) writeCaption(subHeadRow, subGroupCountCaption(subTemplate, subCount));
                    subCount = 0;
                }
                prevSubKey = key;
                QString caption, templ;
                if (mainType != QLatin1String("E")) {
                    static const char* const moves[] = {"Births", "Purchases", "Internal Moves", "To External Moves",
                                                        "Return from External Moves", "Sales", "Deaths"};
                    // As with the sections, the letter's position picks the name, P for example
                    // being position 1 and so Purchases. An unknown letter is shown itself.
                    const long at = key.isEmpty() ? -1 : long(QStringLiteral("BPITRYZ").indexOf(key.left(1)));
                    const QString name = at >= 0 ? QString::fromLatin1(moves[at]) : key.left(1);
                    caption = templ = name + QStringLiteral(" - ");
                }
                const QString b = key.mid(1);
                // Odd bands are male and even ones female, and each pair is an age group: 1 and 2
                // under 6 months, 3 and 4 from 6, 5 and 6 from 12, 7 and 8 from 24. A band outside
                // 1 to 8 adds no text.
                const bool male = b == QLatin1String("1") || b == QLatin1String("3") || b == QLatin1String("5") ||
                                  b == QLatin1String("7");
                const QString sexWord = male ? QStringLiteral("Male") : QStringLiteral("Female");
                if (b == QLatin1String("1") || b == QLatin1String("2")) {
                    // Births need no age, so "B1" reads "Births - Males" while "P2" reads
                    // "Purchases - Females <6 Months".
                    const QString under = key.left(1) == QLatin1String("B") ? QString() : QStringLiteral(" <6 Months");
                    caption += sexWord + QStringLiteral("s") + under;
                    templ += QStringLiteral("% ") + sexWord + QStringLiteral("$") + under;
                } else if (b == QLatin1String("3") || b == QLatin1String("4") || b == QLatin1String("5") ||
                           b == QLatin1String("6") || b == QLatin1String("7") || b == QLatin1String("8")) {
                    const QString age = b == QLatin1String("3") || b == QLatin1String("4")   ? QStringLiteral("6+")
                                        : b == QLatin1String("5") || b == QLatin1String("6") ? QStringLiteral("12+")
                                                                                             : QStringLiteral("24+");
                    // Caption and template grow side by side. "P3" gives the caption "Purchases -
                    // Males 6+ Months" and the template "Purchases - % Male$ 6+ Months", which
                    // with 2 rows becomes "Purchases - 2 Males 6+ Months".
                    caption += sexWord + QStringLiteral("s ") + age + QStringLiteral(" Months");
                    templ += QStringLiteral("% ") + sexWord + QStringLiteral("$ ") + age + QStringLiteral(" Months");
                }
                subTemplate = templ;
                reconCells::InsertRowAt(grid, r);
                writeCaption(r, caption);
                grid.RowData(r, kReconHeadingMark);
                grid.MergeRow(r, true);
                reconCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& g) {
                    g.CellFontBold(true);
                    g.CellAlignment(reconCells::kLeft);
                });
                // Remembered so that the heading can be found again when the count is complete.
                subHeadRow = r;
                ++r;
            }
            if (dataRow) ++subCount;
            const long cComment = col("Empty1");
            // The three checks that follow share one comment cell and the last match wins. An
            // error in the move history therefore replaces "Early Calver", which in turn replaces
            // the change of age group.
            if (reconCells::IsTrueCell(grid.TextMatrix(r, col("Today")))) {
                grid.TextMatrix(r, cComment, QStringLiteral("Changed Age Group Today"));
                reconCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& g) { g.CellForeColor(reconCells::kBlue); });
            }
            if (reconCells::IsTrueCell(grid.TextMatrix(r, col("EarlyCalf"))))
                grid.TextMatrix(r, cComment, QStringLiteral("Early Calver"));
            const QString countText = grid.TextMatrix(r, col("Count")).trimmed();
            const long count = reconCells::IsNumberCell(countText) ? reconCells::NumberOfCell(countText) : 0;
            // One is the expected count, and a disposal may also have 0. Empty or non-numeric text
            // reads as 0, so it passes for a disposal but marks an existing animal as an error.
            if (count != 1 && !(mainType == QLatin1String("L") && count == 0)) {
                grid.TextMatrix(r, cComment, QStringLiteral("ERRORS IN MOVE HISTORY"));
                reconCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& g) { g.CellForeColor(reconCells::kRed); });
            }
            // Comes after the colouring of whole rows, which would otherwise paint over this cell.
            if (reconCells::IsTrueCell(grid.TextMatrix(r, col("FirstCalvedLater"))))
                reconCells::ColourCell(grid, r, cFirstCalf, reconCells::kRed, true);
        }
        if (dataRow) {
            for (long c : {cDOB, cFirstCalf, cDateOn}) grid.TextMatrix(r, c, reconCells::ShortDateCell(grid.TextMatrix(r, c)));
        }
        ++r;
    }

    // 8. The last sub-group's count and the last group's count lines.
    if (type == 3 && subCount > 0 && subHeadRow > 0) writeCaption(subHeadRow, subGroupCountCaption(subTemplate, subCount));
    if (statement && fileCode) {
        // No change of flag follows the last group, so its lines are written here. With r at the
        // row count they are added below the last row.
        r = grid.Rows();
        countLines();
    }

    // 9. Every column aligned like its heading.
    const long fill = grid.FillStyle();
    // With this fill style a property set on the current cell applies to the whole selection. The
    // style is put back afterwards, as other code uses the same grid.
    grid.FillStyle(forms::flexFillRepeat);
    for (long c = 0; c < cols; ++c) {
        // Setting the row and column reduces the selection to the heading cell, whose alignment is
        // read first. Only then is the selection stretched to the last row and the alignment
        // written to the whole column.
        grid.Row(0);
        grid.Col(c);
        const long alignment = grid.CellAlignment();
        grid.RowSel(grid.Rows() - 1);
        grid.CellAlignment(alignment);
    }
    grid.FillStyle(fill);

    // 10. The total lines of the herd on the holding.
    if (grid.Rows() > grid.FixedRows()) {
        grid.Row(grid.FixedRows());
        // countLines never runs for LREC, so its counters still hold the whole list and not just
        // one group. An animal with neither M nor F is missing from the overall total as well.
        if (code == QLatin1String("LREC") && statement) {
            m_strTotalLine = reconLine(cols, cEarTag, QStringLiteral("Total Cattle On Holding: ") + QString::number(males + females));
            m_strTotalLine2 = reconLine(cols, cEarTag, QStringLiteral("Total Male Cattle On Holding: ") + QString::number(males));
            m_strTotalLine3 =
                reconLine(cols, cEarTag, QStringLiteral("Total Female Cattle On Holding: ") + QString::number(females));
        }
        // Called after the total lines are set. For the other codes they are still empty from the
        // clearing at the start.
        if (m_helper) m_helper->Helper_AddTotals();
    }

    // 11. Sorting and tagging.
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    grid.Col(0);
    // Types other than 4 can't be sorted by the user, and type 4 only when there are data rows.
    wrapper.AllowSort(type == 4 && grid.Rows() > grid.FixedRows());
    if (statement) {
        wrapper.SortLinks(ListSortLinks({{"Tag", "TagText"},
                                         {"LSEarTag", "LSEarTagSort"},
                                         {"FirstCalfDate", "FirstCalfDateSort"},
                                         {"DateOn", "DateOnSort"},
                                         {"DOB", "DOBSort"}}));
        // A sort order stored earlier is applied again. Without one, DateOn is entered as the
        // column by which the rows are already sorted.
        if (!wrapper.StoredSortColumn().isEmpty()) wrapper.SetToStoredState(false, false);
        else wrapper.SortColumn_DataAlreadySorted(QString::number(cDateOn));
        wrapper.TagCol(col("Tag"));
        wrapper.TagTextCol(col("TagText"));
        // Tagging is on for the same code that made the Tag column visible above, and the two
        // conditions must stay alike.
        wrapper.TagGrid(code == QLatin1String("LREC"));
    } else {
        // The movement list has hidden sort fields for only these two columns, and it has no Tag
        // fields, so no tag columns are set here.
        wrapper.SortLinks(ListSortLinks({{"LSEarTag", "LSEarTagSort"}, {"FirstCalfDate", "FirstCalfDateSort"}}));
        wrapper.TagGrid(false);
    }
}
