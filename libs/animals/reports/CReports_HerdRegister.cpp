// The herd register: on the plain grid one block per animal (its details
// once, its movements one a line, the sire's tag under the dam's, re-tags as
// an old-tag and new-tag pair, the number of animals as the footer), and the
// Northern Ireland register on the hierarchical grid with its group headings
// and amendment lines.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <iterator>

namespace {

namespace registerCells = reportgridcells;

// The row pass in FormatHerdBook walks from column 0 to NAMAFFHoldDest and changes its state at
// LSEarTagDam, so the animal's own details must stand before the dam's tag. Fields that are only
// read, such as LSEarTagSire and UseIDMark, stand after the destination.
const char* const kHerdRegisterColumns[] = {
    "LSIDNo",      "MovementDate",  "MovementDateSort", "AgeInDays",   "AgeInMonths",      "LSIDType",
    "LSEarTag",    "LSEarTagSort",  "LSMgtCode",        "LSDoB",       "LSDoBSort",        "LSSex",
    "BrdOfficial", "ClrCode",       "LSEarTagDam",      "LSEarTagDamSort", "MovementType", "NAMAFFHoldSource",
    "NAMAFFHoldDest", "LSEarTagSire", "UseBatchNo",     "MoveDesc",    "UseLSIDNo",        "UseType",
    "UseSubType",  "UseLSSize",     "UseID",            "MoveIDType",  "MoveSource",       "MoveDest",
    "UseIDMark"};

const char* const kIrishRegisterColumns[] = {"RowType", "LSIDNo",  "LSEarTag", "Retag", "ClrCode", "Breed",  "SexDesc",
                                             "LSDOB",   "LSDamEarTag", "ADate", "FromText", "DDate", "ToText"};

// The Irish register puts 5 on group headings as well as on amendment lines, so the row mark does
// not tell the two apart; RowType does.
const long kRegisterFooterMark = 1, kAmendmentMark = 5;

} // namespace

// The grid grows while it is walked: sire lines, new-tag lines and gaps are inserted above the row
// in hand, using values carried over from the row before. Rows must arrive grouped by animal,
// since each change of LSIDNo starts a block and adds to the count.
void CReports::FormatHerdBook(bool bFromPemble)
{
    // Error 91 is Visual Basic's "object variable not set"; FormatHerdBook2 returns quietly in the
    // same case.
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatHerdBook"));
    forms::FlexGrid& grid = *m_msgReport;
    const Declarations* g = ulvanimals::g.get();

    // 1. and 2. The column map and the headings.
    BuildColumnMap(kHerdRegisterColumns, std::size(kHerdRegisterColumns));
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    grid.Redraw(false);
    // Columns start hidden at width 0 and only those given a width below appear; the rest stay
    // readable as data for the row pass.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    LayListHeadings(grid, 0,
                    {{"MovementDate", 850, "Date", registerCells::kCentre},
                     {"AgeInDays", 500, "Age", registerCells::kRight},
                     {"AgeInMonths", 500, "Age", registerCells::kRight},
                     {"LSIDType", bFromPemble ? 0 : 300, bFromPemble ? "" : "T", registerCells::kCentre},
                     {"LSEarTag", 1400, "EarTag", registerCells::kLeft},
                     {"LSMgtCode", 700, "Code", registerCells::kLeft},
                     {"LSDoB", 800, "DoB", registerCells::kCentre},
                     {"LSSex", 200, "S", registerCells::kCentre},
                     {"BrdOfficial", 550, "Breed", registerCells::kLeft},
                     {"ClrCode", g && g->g_blnBColours ? 550 : 0, "Colour", registerCells::kLeft},
                     {"LSEarTagDam", 1400, "Dam EarTag", registerCells::kLeft},
                     {"MovementType", 945, "Event", registerCells::kLeft},
                     {"NAMAFFHoldSource", 1400, "Source", registerCells::kLeft},
                     {"NAMAFFHoldDest", 1400, "Destination", registerCells::kLeft}});
    grid.MergeRow(0, true);

    // 3. The row pass.
    const long cLSIDNo = col("LSIDNo"), cTag = col("LSEarTag"), cDam = col("LSEarTagDam");
    const long cSource = col("NAMAFFHoldSource"), cDest = col("NAMAFFHoldDest"), cUseType = col("UseType");
    const long cDate = col("MovementDate"), cDoB = col("LSDoB"), cSex = col("LSSex"), cType = col("LSIDType");
    const long cCode = col("LSMgtCode"), cBreed = col("BrdOfficial"), cColour = col("ClrCode");
    const long cMoveType = col("MovementType");
    // phase is 0 before the first animal, 1 on an animal's first line, 2 once its dam's tag is
    // passed and the sire's is still owed, and 3 or more when the sire's is placed. Three plain
    // lines of one animal take it from 1 to 2, then 3, then 4.
    long prevAnimal = 0, animals = 0, phase = 0;
    QString prevUseType, newTag, prevSire;
    long r = grid.FixedRows();
    // The new row takes position r and pushes the row in hand down, so r moves with it and the
    // inserted row's number is returned. After the loop r is one past the last row, and the line
    // lands at the end.
    auto insertLine = [&]() {
        registerCells::InsertRowAt(grid, r);
        ++r;
        return r - 1;
    };
    // The new tag's line under a re-tag, with the sire's tag when the re-tag
    // was its animal's only line so far.
    auto newTagLine = [&]() {
        const long line = insertLine();
        grid.TextMatrix(line, cSource, QStringLiteral("NewTag:"));
        registerCells::AlignCell(grid, line, cSource, registerCells::kRight);
        grid.TextMatrix(line, cDest, newTag);
        if (phase == 2) {
            grid.TextMatrix(line, cDam, prevSire);
            phase = 3;
        }
    };
    // The limit is read again on each pass because inserted lines raise Rows().
    while (r <= grid.Rows() - 1) {
        // This must come before the animal check, while newTag, prevSire and phase still belong to
        // the row above. If it places the sire's tag, phase becomes 3 and the check adds no second
        // sire line.
        if (prevUseType == QLatin1String("R")) newTagLine();
        const long animal = registerCells::NumberOfCell(grid.TextMatrix(r, cLSIDNo));
        if (animal != prevAnimal) {
            // An animal with a single line has no second one to hold the sire's tag, so it gets
            // one here. With the next animal at row 5, the sire goes to row 5, the gap to row 6
            // and the animal moves to row 7.
            if (phase == 2) grid.TextMatrix(insertLine(), cDam, prevSire);
            if (r != grid.FixedRows()) insertLine();
            ++animals;
            phase = 1;
        }
        const bool retag = grid.TextMatrix(r, cUseType) == QLatin1String("R");
        for (long c = 0; c <= cDest; ++c) {
            long alignment = registerCells::kRight;
            if (c == cTag || c == cCode || c == cBreed || c == cColour || c == cDam || c == cMoveType || c == cSource ||
                c == cDest)
                alignment = registerCells::kLeft;
            if (c == cSource && retag) alignment = registerCells::kRight;
            if (c == cDate || c == cDoB || c == cSex) alignment = registerCells::kCentre;
            if (c == cType) alignment = bFromPemble ? registerCells::kRight : registerCells::kCentre;
            registerCells::AlignCell(grid, r, c, alignment);
            if (c == cDate || c == cDoB) grid.TextMatrix(r, c, registerCells::ShortDateCell(grid.TextMatrix(r, c)));
            if (c == cTag) {
                if (phase == 1) registerCells::ColourCell(grid, r, c, registerCells::kBlue);
                else grid.TextMatrix(r, c, QString());
            } else if (c == cDam) {
                // The first line keeps the dam's tag, the second shows the sire's in its place and
                // later ones are blank. prevSire is of the same animal here, because a new animal
                // resets phase to 1.
                if (phase == 1) {
                    phase = 2;
                } else if (phase == 2) {
                    grid.TextMatrix(r, c, prevSire);
                    phase = 3;
                } else {
                    grid.TextMatrix(r, c, QString());
                    ++phase;
                }
            } else if ((c == cType || c == cCode || c == cDoB || c == cSex || c == cBreed) && phase >= 2) {
                grid.TextMatrix(r, c, QString());
            }
        }
        if (retag) {
            // The new tag is kept for the next pass, when its line is inserted. The old tag must
            // be copied out of UseBatchNo before that cell is emptied.
            newTag = grid.TextMatrix(r, col("UseIDMark"));
            grid.TextMatrix(r, cSource, QStringLiteral("OldTag:"));
            grid.TextMatrix(r, cDest, grid.TextMatrix(r, col("UseBatchNo")));
            grid.TextMatrix(r, col("UseBatchNo"), QString());
        }
        prevAnimal = animal;
        prevSire = grid.TextMatrix(r, col("LSEarTagSire"));
        prevUseType = grid.TextMatrix(r, cUseType);
        ++r;
    }
    // The last row has no following pass, so what it owes is settled here. One branch is enough,
    // as newTagLine also places a waiting sire's tag. Without data rows neither applies and the
    // footer reads "0 Animals".
    if (prevUseType == QLatin1String("R")) newTagLine();
    else if (phase == 2) grid.TextMatrix(insertLine(), cDam, prevSire);

    // 4. The footer: the count in the ear-tag column, always plural.
    QString footer;
    // AddItem starts a new cell at each tab, so one tab per column before LSEarTag puts the count
    // in that column.
    for (long c = 0; c < cTag; ++c) footer += QLatin1Char('\t');
    grid.AddItem(footer + QString::number(animals) + QStringLiteral(" Animals"));
    const long last = grid.Rows() - 1;
    grid.RowData(last, kRegisterFooterMark);
    registerCells::FormatWholeRow(grid, last, [](forms::FlexGridModel& m) {
        m.CellForeColor(registerCells::kBlue);
        m.CellFontUnderline(true);
    });

    // 5. The age shown, and drawing again.
    FormatHerdBook2();
    grid.Redraw(true);
}

// Both ages are already in the grid, so changing between days and months only swaps two widths and
// needs no new row pass.
void CReports::FormatHerdBook2()
{
    if (!m_msgReport || !m_dicDef || !m_dicDef->Find(QStringLiteral("AgeInDays"))) return;
    const bool days = ListDaysView();
    m_msgReport->ColWidth(ListCol(QStringLiteral("AgeInDays")), days ? 500 : 0);
    m_msgReport->ColWidth(ListCol(QStringLiteral("AgeInMonths")), days ? 0 : 500);
}

void CReports::FormatIrishHerdBook()
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatIrishHerdBook"));
    forms::FlexGrid& grid = *m_flexReport;
    BuildColumnMap(kIrishRegisterColumns, std::size(kIrishRegisterColumns));
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    grid.Redraw(false);
    grid.MergeCells(forms::flexMergeRestrictRows);
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    grid.MergeRow(0, true);
    struct IrishColumn {
        const char* key;
        const char* group;
        const char* heading;
        long width;
    };
    // Columns of one group must stay side by side: their equal texts in row 0 merge into a single
    // heading, while row 1 names each column.
    static const IrishColumn columns[] = {
        {"LSEarTag", "Individual Details", "Ear No", 1800},
        {"Retag", "Individual Details", "Retag", 1700},
        {"ClrCode", "Individual Details", "Clr", 800},
        {"Breed", "Individual Details", "Breed", 510},
        {"SexDesc", "Individual Details", "Sex", 700},
        {"LSDOB", "Individual Details", "D-o-B", 800},
        {"LSDamEarTag", "Born into Herd", "Dam Ear No", 1800},
        {"ADate", "Date and Manner of Entry", "On Date", 800},
        {"FromText", "Date and Manner of Entry", "Purchased From", 2250},
        {"DDate", "Date and Manner of Disposal", "Off Date", 800},
        {"ToText", "Date and Manner of Disposal", "Sold/Disposed To", 2250}};
    for (const IrishColumn& c : columns) grid.TextMatrix(0, col(c.key), QString::fromLatin1(c.group));
    registerCells::AlignCell(grid, 0, col("LSEarTag"), registerCells::kCentre);
    for (const char* key : {"LSDamEarTag", "ADate", "DDate"}) registerCells::AlignCell(grid, 0, col(key), registerCells::kLeft);
    grid.Row(1);
    for (const IrishColumn& c : columns) {
        const long k = col(c.key);
        grid.ColWidth(k, c.width);
        grid.TextMatrix(1, k, QString::fromLatin1(c.heading));
        registerCells::AlignCell(grid, 1, k, registerCells::kLeft);
    }

    // On amendment and heading rows the LSDOB cell holds the line's text instead of a birth date.
    const long cType = col("RowType"), cText = col("LSDOB"), cDam = col("LSDamEarTag");
    const long last = grid.Rows() - 1;
    for (long r = grid.FixedRows(); r <= last; ++r) {
        const QString rowType = grid.TextMatrix(r, cType).trimmed();
        const QString text = grid.TextMatrix(r, cText);
        if (rowType == QLatin1String("A")) {
            // Only long texts get a taller row: above 120 characters a height of 240 becomes 420.
            if (text.trimmed().size() > 120) {
                grid.RowHeight(r, static_cast<long>(grid.RowHeight(r) * 1.75));
                grid.Row(r);
                grid.Col(cText);
                grid.ColSel(grid.Cols() - 1);
                grid.WordWrap(true);
            }
            // Repeating the text in each column to the right makes the cells equal, so that the
            // row merges into one band. Whatever those cells held is overwritten.
            for (long c = cText + 1; c < grid.Cols(); ++c) grid.TextMatrix(r, c, text);
            grid.MergeRow(r, true);
            grid.RowData(r, kAmendmentMark);
        } else if (rowType == QLatin1String("H")) {
            // A group heading is repeated only as far as the dam's tag, so its band is shorter
            // than an amendment's.
            for (long c = cText + 1; c <= cDam; ++c) grid.TextMatrix(r, c, text);
            grid.MergeRow(r, true);
            registerCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& m) { m.CellFontBold(true); });
            grid.RowData(r, kAmendmentMark);
        }
    }
    grid.Redraw(true);
}
