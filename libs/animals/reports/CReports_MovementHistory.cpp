// The movement history on the report screen's hierarchical grid: the herd's
// own movement list (re-tags as an old-tag and new-tag pair, the holding
// numbers of a movement on a row of their own) or the market and abattoir
// movements (sexes written out, holding-number rows that stay under their
// movement through a sort, the count of animals as the total line).
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <iterator>
#include <vector>

namespace {

namespace moveCells = reportgridcells;

// The herd layout: the movement list query's fields in movement-report form.
const char* const kHerdMovementColumns[] = {
    "LSIDNo",        "MovementDate",    "MovementDateSort", "AgeInDays",      "AgeInMonths",    "LSIDType",
    "LSEarTag",      "LSEarTagSort",    "LSMgtCode",        "LSDoB",          "LSDoBSort",      "LSSex",
    "BrdOfficial",   "ClrCode",         "LSEarTagDam",      "LSEarTagDamSort", "MovementType",  "NABusNameSource",
    "NAMAFFHoldSource", "NABusNameDest", "NAMAFFHoldDest",  "LSEarTagSire",   "UseBatchNo",     "MoveDesc",
    "UseLSIDNo",     "UseType",         "UseSubType",       "UseLSSize",      "UseID",          "MoveIDType",
    "MoveSource",    "MoveDest",        "UseIDMark"};

// The market and abattoir layout: the first 27 keys with their columns in
// the market order, the kill order of arrivals and the kill order of kills.
struct MarketKeyPlace {
    const char* key;
    // Column numbers from 0 in the three layouts; LotNo, for example, is column 5 in the market,
    // 22 for arrivals and 7 for kills. Down the table each of the three must use 0 to 26 once,
    // because marketColumnKeys fills its list by these numbers: a repeated number would overwrite
    // one key and leave a null pointer in the place that was skipped.
    int market, killOn, killOther;
};
const MarketKeyPlace kMarketKeyPlaces[] = {
    {"LSIDNo", 0, 0, 0},
    {"MovementDate", 1, 1, 1},
    {"MovementDateSort", 2, 2, 2},
    {"MovementDateTimeSort", 3, 3, 3},
    {"MovementDateActual", 4, 4, 4},
    {"LotNo", 5, 22, 7},
    {"LotNoSort", 6, 23, 8},
    {"LSEarTag", 7, 8, 12},
    {"LSEarTagSort", 8, 9, 13},
    {"LSIDTypeDisp", 9, 10, 14},
    {"LSDoB", 10, 11, 15},
    {"LSDoBSort", 11, 12, 16},
    {"AgeInDays", 12, 5, 5},
    {"AgeInMonths", 13, 6, 6},
    {"LSSex", 14, 13, 17},
    {"BrdOfficial", 15, 14, 18},
    {"ClrCode", 16, 15, 19},
    {"ClaimStatus", 17, 16, 20},
    {"FullCategory", 18, 17, 21},
    {"NABusNameSource", 19, 7, 26},
    {"MovementDateOther", 20, 18, 22},
    {"MovementDateOtherSort", 21, 19, 23},
    {"MovementDateTimeOtherSort", 22, 20, 24},
    {"MovementDateOtherActual", 23, 21, 25},
    {"SampleID", 24, 24, 9},
    {"DestNAID", 25, 25, 10},
    {"DestBusName", 26, 26, 11}};
// These follow the 27 placed keys in the same order in all three layouts, so LSIDType is column 27
// and Sort column 49 whatever the mode.
const char* const kMarketTrailingColumns[] = {
    "LSIDType",  "NAMAFFHoldSource", "NABusNameDest", "NAMAFFHoldDest", "LSEarTagSire", "UseBatchNo",
    "UseLSIDNo", "UseType",          "UseSubType",    "UseLSSize",      "UseID",        "MoveIDType",
    "MoveSource", "MoveDest",        "UseIDMark",     "InvNet",         "MoveRegStatus", "CarcassOwner",
    "ScannedInd", "NAFABBL",         "NAOrganic",     "NAOtherRef",     "Sort",         "SubSort1"};

// The RowData value that tells an added holding-number row from a movement row, which carries 0.
// FormatMovements4 finds the added rows by it after a sort has moved them.
const long kHoldingRowMark = 8;

// The market and abattoir keys in the column order of the mode.
std::vector<const char*> marketColumnKeys(bool market, bool killOn)
{
    // Starts as 27 null pointers, which the loop fills by position rather than in table order.
    std::vector<const char*> keys(std::size(kMarketKeyPlaces));
    for (const MarketKeyPlace& p : kMarketKeyPlaces)
        keys[std::size_t(market ? p.market : killOn ? p.killOn : p.killOther)] = p.key;
    // Appended after the placed keys, so a new trailing column does not shift the numbers in the
    // table above.
    keys.insert(keys.end(), std::begin(kMarketTrailingColumns), std::end(kMarketTrailingColumns));
    return keys;
}

bool movementRowsExist(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    // Without a data access object the answer is false, so the callers treat the report as empty
    // instead of failing.
    return ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(rs);
}

} // namespace

// Builds the column map, lays out the headings, then reworks the rows already in the grid. bFromMM
// chooses between the herd layout and the market or abattoir one; sMMMode and the two time flags
// count only in the latter, bFromPemble and sBreedReplace only in the former. sMoveType is taken
// by value because the market mode overwrites it.
void CReports::FormatMovements(QString sMoveType, const QString& sMMMode, bool bMMKillTime, bool bMMArrivalTime,
                               bool bFromMM, bool bFromPemble, const QString& sBreedReplace)
{
    // Error 91, an object that is not set, is raised before the grid or the column map is touched.
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatMovements"));
    forms::FlexGrid& grid = *m_flexReport;
    // May be null, so each setting is read behind a test. Without it the colour and sample columns
    // stay hidden and the ear tag columns keep the narrower width.
    const Declarations* g = ulvanimals::g.get();
    const bool market = bFromMM && sMMMode == QLatin1String("M");
    // 1. The market takes arrivals only.
    if (market) sMoveType = QStringLiteral("ON");
    // Both can be false. Any other type then takes the column order of kills but the headings of
    // arrivals.
    const bool on = sMoveType == QLatin1String("ON"), off = sMoveType == QLatin1String("OFF");

    // 2. The column map.
    if (bFromMM) {
        // The map must exist before the first use of col below, which turns a key into its column
        // number. The same key can sit in different columns from one mode to the next, so columns
        // are addressed by key throughout.
        const std::vector<const char*> keys = marketColumnKeys(market, on);
        BuildColumnMap(keys.data(), keys.size());
    } else {
        BuildColumnMap(kHerdMovementColumns, std::size(kHerdMovementColumns));
    }
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    // 3. and 4. Every column hidden, then the shown ones.
    grid.Redraw(false);
    // A column starts at width 0 and stays hidden unless it is laid out below. Hidden columns such
    // as LSEarTagSort still hold text that the row pass and the sorting read.
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // The lay lambda below sets an alignment on the current cell without choosing a row, so the
    // heading row has to be current from here on.
    grid.Row(0);
    const bool colours = g && g->g_blnBColours;
    const bool allTypes = m_strLSType.isEmpty();
    if (!bFromMM) {
        // A tag length of 14 keeps 1400, and 15 widens both the animal's and the dam's column to
        // 1800.
        const long tagWidth = g && g->g_lngETagLength > 14 ? 1800 : 1400;
        // The replacement heading needs both the flag and a text; otherwise the column stays
        // "Breed".
        const bool breedReplaced = bFromPemble && !sBreedReplace.isEmpty();
        LayListHeadings(grid, 0,
                        {{"MovementDate", 800, "Date", moveCells::kCentre},
                         {"AgeInDays", 500, "Age", moveCells::kRight},
                         {"AgeInMonths", 500, "Age", moveCells::kRight}});
        // When bFromPemble is set the type column keeps its width of 0, so its cells remain but
        // are not seen.
        if (!bFromPemble) LayListHeadings(grid, 0, {{"LSIDType", 300, "T", moveCells::kCentre}});
        LayListHeadings(grid, 0,
                        {{"LSEarTag", tagWidth, "EarTag", moveCells::kLeft},
                         {"LSMgtCode", 700, "Code", moveCells::kLeft},
                         {"LSDoB", 800, "DoB", moveCells::kCentre},
                         {"LSSex", 200, "S", moveCells::kCentre},
                         {"BrdOfficial", 550, "Breed", moveCells::kLeft},
                         {"ClrCode", colours ? 550 : 0, "Colour", moveCells::kLeft},
                         {"LSEarTagDam", tagWidth, "Dam EarTag", moveCells::kLeft},
                         {"MovementType", 945, "Event", moveCells::kLeft},
                         {"NABusNameSource", bFromPemble ? 1500 : 1100, "Source", moveCells::kLeft},
                         {"NABusNameDest", bFromPemble ? 1500 : 1100, "Destination", moveCells::kLeft}});
        // Has to follow the headings above, which have just written "Breed" into the same cell.
        if (breedReplaced) grid.TextMatrix(0, col("BrdOfficial"), sBreedReplace);
        // The document number's heading keeps the grid's own alignment.
        grid.Col(col("UseBatchNo"));
        grid.ColWidth(col("UseBatchNo"), bFromPemble ? 0 : 800);
        grid.TextMatrix(0, col("UseBatchNo"), QStringLiteral("Doc No."));
        if (bFromPemble) LayListHeadings(grid, 0, {{"MoveDesc", 2000, "Comment", moveCells::kLeft}});
    } else {
        // The time matters only for the date the list is about: kill times for OFF, arrival times
        // for ON. One flag widens both date columns, from 800 to 1300.
        const bool withTime = (off && bMMKillTime) || (on && bMMArrivalTime);
        const long dateWidth = withTime ? 1300 : 800;
        const long ageWidth = 900;
        const QString killHeading = QStringLiteral("Kill Date"), arrivalHeading = QStringLiteral("Arr. Date");
        // CellAlignment acts on the current cell, so the column is made current before the
        // alignment is set.
        auto lay = [&](const char* key, long width, const QString& heading, long alignment) {
            const long c = col(key);
            grid.Col(c);
            grid.ColWidth(c, width);
            grid.TextMatrix(0, c, heading);
            grid.CellAlignment(alignment);
        };
        // For OFF this column is the kill date and MovementDateOther the arrival date; for
        // abattoir arrivals the two headings change places. The market has a single date and hides
        // the other column.
        lay("MovementDate", dateWidth,
            market ? QStringLiteral("Date") : off ? killHeading : arrivalHeading, moveCells::kCentre);
        lay("LotNo", 900, market ? QStringLiteral("Lot No.") : QStringLiteral("Kill No."), moveCells::kRight);
        lay("BrdOfficial", 750, QStringLiteral("Breed"), moveCells::kLeft);
        lay("ClrCode", colours ? 550 : 0, QStringLiteral("Colour"), moveCells::kLeft);
        lay("LSSex", 700, QStringLiteral("Sex"), moveCells::kLeft);
        lay("LSDoB", 800, QStringLiteral("DoB"), moveCells::kCentre);
        lay("AgeInDays", ageWidth, QStringLiteral("Age (D)"), moveCells::kLeft);
        lay("AgeInMonths", ageWidth, QStringLiteral("Age (M)"), moveCells::kLeft);
        if (market) {
            lay("ClaimStatus", 1200, QStringLiteral("Claim Type"), moveCells::kLeft);
        } else {
            lay("FullCategory", 1200, QStringLiteral("Category"), moveCells::kLeft);
            // The sample number appears from level 3 upwards, and not at all in the market layout.
            lay("SampleID", g && g->g_intMMLevel > 2 ? 1500 : 0, QStringLiteral("Sample ID"), moveCells::kLeft);
        }
        lay("LSEarTag", 1600, QStringLiteral("EarTag"), moveCells::kLeft);
        // The type column is of use only when the list is not limited to one type. The name
        // columns give up the room for it: in the market 1700 + 200 stands against 2000 without
        // it.
        lay("LSIDTypeDisp", allTypes ? 200 : 0, QStringLiteral("T"), moveCells::kCentre);
        lay("MovementDateOther", market ? 0 : dateWidth,
            market ? QStringLiteral("Sale Date") : off ? arrivalHeading : killHeading, moveCells::kCentre);
        lay("NABusNameSource", allTypes ? (market ? 1700 : 1850) : 2000, QStringLiteral("Source"), moveCells::kLeft);
        lay("DestBusName", market ? 0 : allTypes ? 1850 : 2000, QStringLiteral("Destination"), moveCells::kLeft);

        // 5. The fixed sort columns.
        GridWrapper(QStringLiteral("ulvflexReport")).SetFixedSortColumns(col("Sort"), 1);
    }

    // 6. The headings merge where they are equal.
    grid.MergeRow(0, true);

    // 7. The row pass.
    if (movementRowsExist(m_rsADORptData)) {
        if (!bFromMM) {
            const long cSource = col("NABusNameSource"), cDest = col("NABusNameDest");
            const long cHoldSource = col("NAMAFFHoldSource"), cHoldDest = col("NAMAFFHoldDest");
            const long cDocNo = col("UseBatchNo");
            // The row count is read again on each turn because rows are inserted on the way. If
            // row 1 of two rows gets an extra one, the old row 2 becomes row 3; r goes to 2 for
            // the new row and then to 3, so an added row is not examined itself.
            long r = 1;
            while (r <= grid.Rows() - 1) {
                // A re-tag keeps its old tag in the document number column. That text is moved
                // under Destination before the column is cleared; the other order would lose it.
                if (grid.TextMatrix(r, col("UseType")) == QLatin1String("R")) {
                    grid.TextMatrix(r, cSource, QStringLiteral("OldTag:"));
                    moveCells::AlignCell(grid, r, cSource, moveCells::kRight);
                    grid.TextMatrix(r, cDest, grid.TextMatrix(r, cDocNo));
                    grid.TextMatrix(r, cDocNo, QString());
                    moveCells::InsertRowAt(grid, r + 1);
                    ++r;
                    grid.TextMatrix(r, cSource, QStringLiteral("NewTag:"));
                    moveCells::AlignCell(grid, r, cSource, moveCells::kRight);
                    // The new tag comes from UseIDMark of the row above, as the inserted row
                    // starts without it. UseID and UseLSIDNo are copied too, so both rows of the
                    // pair lead to the same record.
                    grid.TextMatrix(r, cDest, grid.TextMatrix(r - 1, col("UseIDMark")));
                    grid.TextMatrix(r, col("UseID"), grid.TextMatrix(r - 1, col("UseID")));
                    grid.TextMatrix(r, col("UseLSIDNo"), grid.TextMatrix(r - 1, col("UseLSIDNo")));
                } else if (!(grid.TextMatrix(r, cHoldSource) + grid.TextMatrix(r, cHoldDest)).trimmed().isEmpty()) {
                    moveCells::InsertRowAt(grid, r + 1);
                    ++r;
                    grid.TextMatrix(r, cSource, grid.TextMatrix(r - 1, cHoldSource));
                    grid.TextMatrix(r, cDest, grid.TextMatrix(r - 1, cHoldDest));
                }
                ++r;
            }
            // With the repeat style one alignment call covers the whole selection. The old style
            // is kept and put back, because later writes to a cell would otherwise spread over a
            // selection as well.
            const long fill = grid.FillStyle();
            grid.FillStyle(forms::flexFillRepeat);
            for (const char* key : {"MovementDate", "LSIDType", "LSDoB", "LSSex"}) {
                // With headings alone there is no row 1 to select.
                if (grid.Rows() <= 1) break;
                grid.Row(1);
                grid.Col(col(key));
                // RowSel has to come after Row and Col, since setting those shrinks the selection
                // to one cell. The pass runs after the inserts, so the added rows are centred too.
                grid.RowSel(grid.Rows() - 1);
                grid.CellAlignment(moveCells::kCentre);
            }
            grid.FillStyle(fill);
            // Back to one cell: the first data row.
            if (grid.Rows() > 1) grid.Row(1);
            grid.Col(0);
        } else {
            // Each movement's sex written out, and the animals counted.
            jet::RecordsetPtr sexes;
            // The sex list cannot be loaded without this object, so error 91 is raised rather than
            // showing the animals as "Unknown".
            if (!ulvanimals::pf) vb::Raise(91, QStringLiteral("CReports.FormatMovements"));
            ulvanimals::pf->LoadSex(sexes, QStringLiteral("B"));
            const long cSex = col("LSSex"), cLSIDNo = col("LSIDNo");
            long animals = 0;
            for (long r = 1; r <= grid.Rows() - 1; ++r) {
                // Clears the mark on the movement rows; AddMovementSourceRows sets it later on the
                // rows it adds.
                grid.RowData(r, 0);
                // A row counts as an animal when its LSIDNo is a number. The count is taken before
                // the holding rows are added.
                if (moveCells::IsNumberCell(grid.TextMatrix(r, cLSIDNo))) ++animals;
                QString sex = QStringLiteral("Unknown");
                // A code that is not in the sex list leaves "Unknown". The market shows the list's
                // own description, while the abattoir reduces it to two words: "M" in SexReal
                // gives Male and any other value Female.
                if (ulvanimals::DAO_ADO->AlignDAORS(sexes, grid.TextMatrix(r, cSex), QStringLiteral("Sex"))) {
                    if (market) sex = vb::NzStr(sexes->Fields(QStringLiteral("SexDesc")).Value());
                    else sex = vb::NzStr(sexes->Fields(QStringLiteral("SexReal")).Value()) == QLatin1String("M")
                                   ? QStringLiteral("Male")
                                   : QStringLiteral("Female");
                }
                grid.TextMatrix(r, cSex, sex);
            }
            sexes->Close();
            // Must come after the loop above, which would write "Unknown" into the added rows and
            // clear their mark. False is passed because drawing is already off.
            AddMovementSourceRows(false);
            ulvanimals::pf->DoCellAlignment(grid);
            GridWrapper(QStringLiteral("ulvflexReport"))
                .SortLinks(ListSortLinks({{"MovementDate", "MovementDateTimeSort"},
                                          {"MovementDateOther", "MovementDateTimeOtherSort"},
                                          {"LSEarTag", "LSEarTagSort"},
                                          {"LSDoB", "LSDoBSort"},
                                          {"LotNo", "LotNoSort"}}));
            // One animal gives "1 Animal Selected"; 0 or 5 gives the plural. The line is stored
            // before the helper is asked to add the totals.
            m_strTotalLine = ListTotalLine(grid.Cols(), FirstShownColumn(grid),
                                           QString::number(animals) + QStringLiteral(" Animal") +
                                               (animals == 1 ? QString() : QStringLiteral("s")) +
                                               QStringLiteral(" Selected"));
            if (m_helper) m_helper->Helper_AddTotals();
        }
    }

    // 8. The age shown, and drawing again.
    FormatMovements2(bFromMM);
    // Reached with or without records, so an empty list still shows its headings.
    grid.Redraw(true);
}

void CReports::FormatMovements2(bool bFromMM)
{
    // The widths repeat those of the age headings in FormatMovements, 900 and 500, and have to be
    // changed together with them.
    ShowAgeColumns(QStringLiteral("AgeInDays"), QStringLiteral("AgeInMonths"), bFromMM ? 900 : 500, false);
}

// Puts the source's holding number on a row of its own below each movement that has one, with the
// mark and the sort key that let FormatMovements4 keep the two together. It does not look for rows
// added earlier, so it is meant to run once on a filled grid.
void CReports::AddMovementSourceRows(bool blnRedraw)
{
    if (!m_flexReport || !movementRowsExist(m_rsADORptData)) return;
    forms::FlexGrid& grid = *m_flexReport;
    if (blnRedraw) grid.Redraw(true);
    const long cHold = ListCol(QStringLiteral("NAMAFFHoldSource")), cSource = ListCol(QStringLiteral("NABusNameSource"));
    const long cSubSort = ListCol(QStringLiteral("SubSort1")), cTagSort = ListCol(QStringLiteral("LSEarTagSort"));
    long r = 1;
    while (r <= grid.Rows() - 1) {
        // Trimmed, so a holding number of blanks adds no row.
        const QString hold = grid.TextMatrix(r, cHold).trimmed();
        if (!hold.isEmpty()) {
            // Read before r moves on to the inserted row, where this column is not filled.
            const QString tagSort = grid.TextMatrix(r, cTagSort);
            moveCells::InsertRowAt(grid, r + 1);
            ++r;
            grid.TextMatrix(r, cSource, hold);
            // The tag's sort key with "C" at the end is the form for an ascending sort;
            // FormatMovements4 rewrites it to suit the direction.
            grid.TextMatrix(r, cSubSort, tagSort + QStringLiteral("C"));
            grid.RowData(r, kHoldingRowMark);
        }
        ++r;
    }
    if (blnRedraw) grid.Redraw(false);
}

// Works in two passes around a sort. With blnReset false it lends each holding row the sort value
// of the movement above it, so that they sort together; with blnReset true it takes the lent value
// out again. Both passes rely on a holding row standing directly under its movement.
void CReports::FormatMovements4(long lngSortColIn, bool blnRedraw, bool blnReset)
{
    if (!m_flexReport || !movementRowsExist(m_rsADORptData)) return;
    forms::FlexGrid& grid = *m_flexReport;
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    // The values are lent in the column that is really sorted, which may be the hidden partner of
    // the one asked for.
    const long sortCol = wrapper.GetSortLinkCol(lngSortColIn);
    const bool ascending = wrapper.SortDirectionAscending();
    if (blnRedraw) grid.Redraw(true);
    const long cSubSort = ListCol(QStringLiteral("SubSort1"));
    const long cSource = ListCol(QStringLiteral("NABusNameSource")), cHold = ListCol(QStringLiteral("NAMAFFHoldSource"));
    // Carried from a movement row to the holding row after it, so the rows must be walked from top
    // to bottom.
    QString key, subKey;
    const long last = grid.Rows() - 1;
    for (long r = grid.FixedRows(); r <= last; ++r) {
        if (grid.RowData(r) == kHoldingRowMark) {
            // On the first pass this is the movement's sort value; on the second it is the text
            // the holding row should show in that column.
            grid.TextMatrix(r, sortCol, key);
            if (!blnReset) grid.TextMatrix(r, cSubSort, subKey);
        } else if (!blnReset) {
            key = grid.TextMatrix(r, sortCol);
            const QString own = grid.TextMatrix(r, cSubSort);
            // The last letter is exchanged so that the holding row falls below its movement in
            // either direction. If the movement's key ends in B, as in "12B", the holding row gets
            // "12C" ascending and "12A" descending. An empty key gives the letter alone.
            subKey = own.left(own.size() - 1) + (ascending ? QStringLiteral("C") : QStringLiteral("A"));
        } else {
            // When the sort ran on the source name, the lent value overwrote the holding number
            // shown there, so it is fetched again from the movement's own column. In another
            // column the holding row had nothing to show and is emptied.
            key = sortCol == cSource ? grid.TextMatrix(r, cHold) : QString();
        }
    }
    if (blnRedraw) grid.Redraw(false);
}
