// The sheep and goat movement book on the report screen's hierarchical grid:
// the movement lines of sheep or goats with their running numbers at home and
// on the keep and two total lines, the eight latest lines of both, and the
// registers (one block of lines per animal).
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QScopeGuard>
#include <QStringList>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

namespace sheepBookCells = reportgridcells;

// Only the keys that get a heading in FormatMerivoReports are laid with a width or handed to
// CalcFinalColWidth; the rest, such as LSIDNo, MoveID and the sort keys, stay at width 0 but keep
// their data in the grid.
const char* const kSheepBookRegisterKeys[] = {
    "LSIDNo",      "MoveID",     "MovementDate", "MovementDateSort", "EID",      "DOB",
    "DOBSort",     "BreedCode",  "BreedDesc",    "EventType",        "EventTypeSort", "HaulierName",
    "SourceNAID",  "SourceName", "DestNAID",     "DestName",         "OnDate",   "OnDateSort"};

// The order matters beyond the lookup by key. The total lines treat TotalHome to MovementDate and
// EventType to EventTypeSort as unbroken column ranges, and SheepBookLatestKeys inserts by
// position. A key placed inside one of those ranges would receive total text too.
const char* const kSheepBookLineKeys[] = {
    "MovementOrdinal", "TotalHome",  "TotalKeep",  "MovementDate", "MovementDateSort", "NumberOn",
    "NumberOff",       "EventType",  "EventTypeSort", "Head",      "BreedCode",        "BreedDesc",
    "SourceNAID",      "SourceName", "DestNAID",   "DestName",     "HaulierName",      "Comment",
    "HomeorKeep",      "MoveDocNo",  "HaulierReg", "HaulierHours", "Sort",             "SubSort1"};

// The latest-movements view: the line keys with the animal type after Head.
std::vector<const char*> SheepBookLatestKeys()
{
    // A copy is extended, so the shared table stays as it is for the sheep and goat line views.
    std::vector<const char*> keys(std::begin(kSheepBookLineKeys), std::end(kSheepBookLineKeys));
    // Head is at index 9, so index 10 is the place right after it. Adding or removing a key before
    // Head means changing this number as well.
    keys.insert(keys.begin() + 10, "AnimalType");
    return keys;
}

bool SheepBookLinesExist(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    // Without a data object the answer is false, and callers then skip the source. They
    // dereference the recordset only after a true answer.
    return ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(rs);
}

// One movement line taken for the latest-movements view, with its source.
struct SheepBookLatestLine {
    // "S" for a line from the sheep source, "G" for one from the goat source.
    QString animalType;
    // Grid key and value in pairs. The keys point at the string literals of kSheepBookLatestCells,
    // so they need no owner.
    std::vector<std::pair<const char*, vb::Variant>> cells;
    // Numeric copies of the two sort fields, by which the sheep and goat lines are merged; the
    // cells carry the same fields for the grid.
    double day = 0, eventSort = 0;
};

// The fields of a line in the cells of the view that show them.
const std::pair<const char*, const char*> kSheepBookLatestCells[] = {
    {"MovementOrdinal", "MoveOrdinal"}, {"MovementDate", "MoveDate"}, {"MovementDateSort", "MoveDateSort"},
    {"NumberOn", "NumberOn"},           {"NumberOff", "NumberOff"},   {"Head", "Head"},
    {"EventType", "EventType"},         {"EventTypeSort", "EventTypeSort"}, {"BreedCode", "BreedCode"},
    {"BreedDesc", "BreedDesc"},         {"SourceNAID", "SourceNAID"}, {"SourceName", "SourceName"},
    {"DestNAID", "DestNAID"},           {"DestName", "DestName"},     {"HaulierName", "HaulierName"},
    {"Comment", "Comment"},             {"TotalHome", "TotalHome"},   {"TotalKeep", "TotalKeep"},
    {"HomeorKeep", "HomeOrKeep"},       {"MoveDocNo", "MoveDocNo"}};

// The lines of one source, in its order.
std::vector<SheepBookLatestLine> SheepBookLinesOf(jet::ado::Recordset& rs, const QString& animalType)
{
    std::vector<SheepBookLatestLine> lines;
    // MoveFirst raises an error on an empty ADO recordset, so an empty source must leave before
    // the loop.
    if (rs.RecordCount() == 0) return lines;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        SheepBookLatestLine line;
        line.animalType = animalType;
        // The first name of a pair is the grid key and the second the recordset field. They can
        // differ: the field MoveDate fills the column MovementDate.
        for (const auto& [key, field] : kSheepBookLatestCells) line.cells.emplace_back(key, rs.Fields(field).Value());
        line.day = vb::NzDbl(rs.Fields("MoveDateSort").Value());
        line.eventSort = vb::NzDbl(rs.Fields("EventTypeSort").Value());
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

// Lays out the grid for the five report types handled here. The registers finish in their own
// branch and return early; the line views share the rest, with the latest view replacing the
// grid's rows by its merged lines. The sort arguments are only passed on to FormatMerivoReports2.
void CReports::FormatMerivoReports(const QString& sReportType, long lSortCol, bool blnASC)
{
    const bool sheepLines = sReportType == QLatin1String("STM_SMOV");
    const bool goatLines = sReportType == QLatin1String("STM_GMOV");
    const bool latest = sReportType == QLatin1String("STM_STATS");
    const bool sheepRegister = sReportType == QLatin1String("STM_SREG");
    const bool goatRegister = sReportType == QLatin1String("STM_GREG");
    // The type is tested before the grid, so another report type passes through without an error
    // even when there is no grid.
    if (!(sheepLines || goatLines || latest || sheepRegister || goatRegister)) return;
    // 91 is Visual Basic's "object variable not set" error.
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatMerivoReports"));
    forms::FlexGrid& grid = *m_flexReport;
    const Declarations* g = ulvanimals::g.get();
    PublicFunctions& pf = *ulvanimals::pf;
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    // Drawing comes back on however the layout ends.
    grid.Redraw(false);
    auto redrawAgain = qScopeGuard([&grid] { grid.Redraw(true); });

    if (sheepRegister || goatRegister) {
        // The column map has to be built first, because the column count is taken from it and the
        // key lookups below need it.
        BuildColumnMap(kSheepBookRegisterKeys, std::size(kSheepBookRegisterKeys));
        grid.Cols(m_dicDef->Count());
        for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
        grid.Row(0);
        LayListHeadings(grid, 0,
                        {{"MovementDate", 850, "Date", sheepBookCells::kCentre},
                         {"EID", 0, sheepRegister ? "Sheep EID" : "Goat EID", sheepBookCells::kLeft},
                         {"DOB", 850, "D-o-B", sheepBookCells::kCentre},
                         {"BreedDesc", 1500, "Breed", sheepBookCells::kLeft},
                         {"EventType", 900, "Event", sheepBookCells::kLeft},
                         {"HaulierName", 1500, "Haulier", sheepBookCells::kLeft},
                         {"SourceName", 1400, "Source", sheepBookCells::kLeft},
                         {"DestName", 1400, "Destination", sheepBookCells::kLeft}});
        pf.CalcFinalColWidth(grid, static_cast<std::int32_t>(col("EID")));
        wrapper.SortLinks(ListSortLinks({{"MovementDate", "MovementDateSort"}, {"EventType", "EventTypeSort"}}));
        // 2 gives the FlexGrid a vertical scroll bar only.
        grid.ScrollBars(2);

        // Each animal's identity, birth date and breed on its first line
        // only, and a blank row before every animal but the first.
        const long eid = col("EID"), dob = col("DOB"), breed = col("BreedDesc");
        // Held in a variable because the cells above have already been blanked and can't be
        // compared with. Only neighbouring lines are compared, so the lines of one animal must
        // stand together.
        QString previous;
        // The row count is read anew on each pass, since rows are inserted on the way. With
        // animals A, A, B in rows 1 to 3, row 2 is blanked, an empty row goes in at 3, and B is
        // handled in row 4.
        for (long r = 1; r <= grid.Rows() - 1; ++r) {
            if (grid.TextMatrix(r, eid) == previous) {
                grid.TextMatrix(r, eid, QString());
                grid.TextMatrix(r, dob, QString());
                grid.TextMatrix(r, breed, QString());
            } else {
                if (!previous.isEmpty()) {
                    grid.AddItem(QString(), r);
                    // The insertion moved the animal's line down by one; without this step the
                    // empty row would be taken as the identity to compare with.
                    ++r;
                }
                previous = grid.TextMatrix(r, eid);
            }
        }
        pf.DoCellAlignmentHGrid(grid);
        wrapper.SetFixedSortColumns(0, 0);
        return;
    }

    // The movement views.
    if (latest) {
        const std::vector<const char*> keys = SheepBookLatestKeys();
        BuildColumnMap(keys.data(), keys.size());
    } else {
        BuildColumnMap(kSheepBookLineKeys, std::size(kSheepBookLineKeys));
    }
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.TextMatrix(0, c, QStringLiteral(" "));
        grid.ColWidth(c, 0);
    }
    grid.Row(0);
    // Without the global state the Keep column is hidden, and the empty animal type below means
    // that neither source is read for the latest view.
    const bool useKeep = g && g->g_bMerivoUseKeep;
    const QString animalTypes = g ? g->g_sMerivoAnimalType : QString();

    // The latest eight lines of the animal types in use, latest first.
    std::vector<SheepBookLatestLine> taken;
    if (latest) {
        std::vector<SheepBookLatestLine> sheep, goats;
        const bool both = animalTypes == QLatin1String("B");
        if ((animalTypes == QLatin1String("S") || both) && SheepBookLinesExist(m_rsADORptData))
            sheep = SheepBookLinesOf(*m_rsADORptData, QStringLiteral("S"));
        if ((animalTypes == QLatin1String("G") || both) && SheepBookLinesExist(m_rsADORptData1))
            goats = SheepBookLinesOf(*m_rsADORptData1, QStringLiteral("G"));
        // Both lists are read from their ends, so each source must deliver its lines in ascending
        // order of day and event sort.
        auto s = sheep.rbegin(), gt = goats.rbegin();
        while (taken.size() < 8 && (s != sheep.rend() || gt != goats.rend())) {
            bool goatLater = gt != goats.rend();
            if (goatLater && s != sheep.rend())
                goatLater = gt->day > s->day || (gt->day == s->day && gt->eventSort >= s->eventSort);
            if (goatLater) taken.push_back(*gt++);
            else taken.push_back(*s++);
        }
        LayListHeadings(grid, 1,
                        {{"AnimalType", animalTypes == QLatin1String("B") ? 325 : 0, "Ani", sheepBookCells::kCentre}});
    }

    const QString totalHeading = useKeep ? QStringLiteral("Running Total") : QStringLiteral("Total");
    const long home = col("TotalHome"), keep = col("TotalKeep");
    grid.TextMatrix(0, home, totalHeading);
    sheepBookCells::AlignCell(grid, 0, home, sheepBookCells::kCentre);
    grid.TextMatrix(0, keep, totalHeading);
    sheepBookCells::AlignCell(grid, 0, keep, sheepBookCells::kLeft);
    LayListHeadings(grid, 1,
                    {{"TotalHome", 550, "Home", sheepBookCells::kRight},
                     {"TotalKeep", useKeep ? 550 : 0, "Keep", sheepBookCells::kRight},
                     {"MovementDate", 850, "Date", sheepBookCells::kCentre},
                     {"EventType", latest ? 1000 : 900, "Type", sheepBookCells::kLeft},
                     {"Head", 500, "Head", sheepBookCells::kRight},
                     {"SourceName", 1400, "Source", sheepBookCells::kLeft},
                     {"DestName", 1400, "Destination", sheepBookCells::kLeft},
                     {"HaulierName", latest ? 1000 : 1500, "Haulier", sheepBookCells::kLeft}});
    if (latest) {
        grid.ColWidth(col("BreedDesc"), 0);
        sheepBookCells::AlignCell(grid, 1, col("BreedDesc"), sheepBookCells::kLeft);
        grid.ColWidth(col("Comment"), 0);
        sheepBookCells::AlignCell(grid, 1, col("Comment"), sheepBookCells::kLeft);
    } else {
        LayListHeadings(grid, 1,
                        {{"BreedDesc", 1500, "Breed", sheepBookCells::kLeft},
                         {"Comment", 0, "Comment", sheepBookCells::kLeft}});
    }
    // A FlexGrid merges neighbouring cells with equal text, so the same total heading over Home
    // and Keep can join into one.
    grid.MergeRow(0, true);

    if (latest) {
        pf.CalcFinalColWidth(grid, static_cast<std::int32_t>(col("HaulierName")));
        // The taken lines, oldest first, replace the data rows.
        grid.Rows(grid.FixedRows() + 1);
        for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(grid.FixedRows(), c, QString());
        long row = grid.FixedRows();
        for (auto line = taken.rbegin(); line != taken.rend(); ++line) {
            // The first line fills the row that was kept; only later lines add one.
            if (line != taken.rbegin()) {
                grid.AddItem(QString());
                row = grid.Rows() - 1;
            }
            grid.TextMatrix(row, col("AnimalType"), line->animalType);
            for (const auto& [key, value] : line->cells) grid.TextMatrix(row, col(key), vb::NzStr(value));
        }
        // At most eight lines are shown, so the grid goes without scroll bars.
        grid.ScrollBars(0);
    } else {
        pf.CalcFinalColWidth(grid, static_cast<std::int32_t>(col("Comment")));
        wrapper.SortLinks(ListSortLinks({{"MovementDate", "MovementDateSort"}, {"EventType", "EventTypeSort"}}));
        wrapper.SetFixedSortColumns(col("Sort"), 1);
        grid.ScrollBars(2);
    }
    // Cleared before the test below, so that the latest view or an empty book does not keep the
    // totals of an earlier report.
    m_strTotalLine.clear();
    m_strTotalLine2.clear();

    if ((sheepLines || goatLines) && SheepBookLinesExist(m_rsADORptData)) {
        long owned = 0, net = 0;
        const long head = col("Head"), on = col("NumberOn"), off = col("NumberOff");
        // Adds the cell's number with the given sign and skips cells that hold no number, such as
        // blank ones.
        auto numberIn = [&grid](long r, long c, long& into, long sign) {
            const QString text = grid.TextMatrix(r, c);
            if (sheepBookCells::IsNumberCell(text)) into += sign * vb::CLng(vb::Variant(text.trimmed()));
        };
        for (long r = grid.FixedRows(); r <= grid.Rows() - 1; ++r) {
            grid.RowData(r, 0);
            if (grid.TextMatrix(r, head) == QLatin1String("0")) grid.TextMatrix(r, head, QString());
            // Reset on every row, so after the loop it holds the last row's figures alone: these
            // are running totals and must not be summed. With 12 at home and 5 on the keep in the
            // last row, owned is 17. Net, by contrast, adds up over all rows.
            owned = 0;
            numberIn(r, home, owned, 1);
            numberIn(r, keep, owned, 1);
            numberIn(r, on, net, 1);
            numberIn(r, off, net, -1);
        }
        const QString ownedText = QStringLiteral("Owned: ") + QString::number(owned);
        const long date = col("MovementDate"), type = col("EventType"), typeSort = col("EventTypeSort");
        // Builds one tab-separated field for each column, with no tab after the last, so the texts
        // fall under their grid columns. The first line carries only the owned number, the second
        // also the net movement.
        for (long c = 0; c < grid.Cols(); ++c) {
            if (c >= home && c <= date) {
                m_strTotalLine += ownedText;
                m_strTotalLine2 += ownedText;
            } else if (c >= type && c <= typeSort) {
                // The word carries the sign and the figure under Head is absolute: 4 on and 7 off
                // give "Net OFF:" and 3. A net of zero reads as ON.
                m_strTotalLine2 += QStringLiteral("Net ") + (net >= 0 ? QStringLiteral("ON") : QStringLiteral("OFF"))
                                   + QStringLiteral(":");
            } else if (c == head) {
                m_strTotalLine2 += QString::number(std::labs(net));
            }
            if (c < grid.Cols() - 1) {
                m_strTotalLine += QLatin1Char('\t');
                m_strTotalLine2 += QLatin1Char('\t');
            }
        }
    }
    FormatMerivoReports2(sReportType, lSortCol, blnASC);
    pf.DoCellAlignmentHGrid(grid);
}

// Shows or hides the running totals to suit the sort order, for the sheep and goat line views
// only. The column map of those views must already be built. Only the heading row's height and two
// column widths change; the total lines keep the text they were given at layout.
void CReports::FormatMerivoReports2(const QString& sReportType, long lSortCol, bool blnASC)
{
    if (sReportType != QLatin1String("STM_SMOV") && sReportType != QLatin1String("STM_GMOV")) return;
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatMerivoReports2"));
    forms::FlexGrid& grid = *m_flexReport;
    grid.Redraw(false);
    auto redrawAgain = qScopeGuard([&grid] { grid.Redraw(true); });
    const long home = ListCol(QStringLiteral("TotalHome")), keep = ListCol(QStringLiteral("TotalKeep"));
    // The running numbers stand only while the lines are in book order.
    if (lSortCol == ListCol(QStringLiteral("MovementDate")) && blnASC) {
        const bool useKeep = ulvanimals::g && ulvanimals::g->g_bMerivoUseKeep;
        grid.RowHeight(0, 240);
        grid.ColWidth(home, 550);
        // Keep comes back only if the keep is in use, matching the width from the first layout.
        grid.ColWidth(keep, useKeep ? 550 : 0);
    } else {
        grid.RowHeight(0, 0);
        grid.ColWidth(home, 0);
        grid.ColWidth(keep, 0);
    }
}
