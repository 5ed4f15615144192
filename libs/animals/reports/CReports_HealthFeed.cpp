// The feed report ("FEED"): one row per feed usage of an animal or a group,
// the identity shown once per animal block while the list is sorted by an
// identity column, running feeds in blue and incomplete fed-by-quantity
// feeds in red, and the totals and the averages per head per day.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_DairyGrid.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Rounding.h"

#include <QStringList>

#include <cmath>

namespace {
namespace feedreport {

// kFeedDefault means that no alignment is set on the heading cell.
constexpr long kFeedRight = 7, kFeedCentre = 4, kFeedDefault = -1;
// Grid colours keep red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red.
constexpr long kFeedBlue = 0xFF0000, kFeedRed = 0x0000FF;

struct FeedShown {
    const char* key;
    const char* heading;
    long width;
    long alignment;
};
// Columns missing from this table stay at width 0. Both age columns and both of FeedComment and
// BatchNo are listed with a width, but one of each pair is hidden again later by FormatFeedReport3
// and SetFeedCommentColumns.
const FeedShown kFeedShown[] = {
    {"LSIDType", "T", 300, kFeedDefault},        {"LSEarTag", "EarTag", 1500, kFeedDefault},
    {"LSMgtCode", "Code", 650, kFeedDefault},    {"LSBreed", "Breed", 550, kFeedDefault},
    {"LSSex", "S", 250, kFeedDefault},           {"Feed", "Feed", 1600, kFeedDefault},
    {"FeedMethod", "M", 300, kFeedDefault},      {"Qty", "Qty", 900, kFeedRight},
    {"UoM", "U-o-M", 825, kFeedDefault},         {"FeedStartDate", "Start", 900, kFeedCentre},
    {"FeedEndDate", "End", 900, kFeedCentre},    {"FeedDaysLeft", "Left (D)", 650, kFeedRight},
    {"AgeAtTreatmentInDays", "Age D", 650, kFeedRight}, {"AgeAtTreatmentInMonths", "Age M", 650, kFeedRight},
    {"Cost", "Cost ", 900, kFeedRight},          {"FeedComment", "Comment", 1800, kFeedDefault},
    {"BatchNo", "Batch No", 1800, kFeedDefault}};

// Each key has two companions whose names are built in code: "D" in front for the column that
// shows the identity once per block, and "Sort" behind for its sort key. LSEarTag thus needs
// DLSEarTag and LSEarTagSort in the column map.
const char* const kFeedIdentity[] = {"LSIDType", "LSEarTag", "LSMgtCode", "LSBreed", "LSSex"};

// A whole-number total that takes a cell's number, rounded as the sum is
// stored (halves to the even number).
void feedAddWhole(std::int32_t& total, const QString& cell)
{
    // A cell that is no number adds nothing. Rounding happens at each addition, not at the end: 2
    // plus "0.5" stays 2, while 3 plus "0.5" becomes 4.
    if (dairygrid::IsNumberCell(cell))
        total = static_cast<std::int32_t>(vb::RoundEven(double(total) + dairygrid::NumberOfCell(cell)));
}

} // namespace feedreport
} // namespace

// Lays out the columns, lets LoadFeedReportGrid total and colour the rows, then settles which of
// the paired columns are visible. The visibility steps come last because they move or clear widths
// that the heading loop has just set.
void CReports::FormatFeedReport(long lngSortColIn, bool* blnAllFeedsComplete)
{
    using namespace feedreport;
    if (!m_flexReport || !ulvanimals::g || !ulvanimals::pf) vb::Raise(91, QStringLiteral("CReports.FormatFeedReport"));
    forms::FlexGrid& grid = *m_flexReport;
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    dairygrid::DrawingOnError drawing(grid);
    grid.Redraw(false);
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    for (const FeedShown& s : kFeedShown) {
        const long c = col(s.key);
        grid.Col(c);
        grid.ColWidth(c, s.width);
        QString heading = QString::fromLatin1(s.heading);
        // The table's heading ends in a space, so the currency symbol follows it directly, as in
        // "Cost £".
        if (qstrcmp(s.key, "Cost") == 0) heading += ulvanimals::g->g_strCurSymbol.trimmed();
        grid.Text(heading);
        if (s.alignment != kFeedDefault) grid.CellAlignment(s.alignment);
        // The "D" companion gets the same heading, because either of the two may be the visible
        // one, depending on the sort.
        for (const char* id : kFeedIdentity)
            if (qstrcmp(s.key, id) == 0) grid.TextMatrix(0, col((QStringLiteral("D") + QString::fromLatin1(id)).toLatin1().constData()), heading);
    }
    if (grid.Rows() > grid.FixedRows()) {
        ulvanimals::pf->DoCellAlignment(grid);
        // The caller's flag is written back only when there are data rows; with an empty grid it
        // keeps the value it came with. Its incoming value has no effect on the result, since
        // LoadFeedReportGrid starts from true.
        bool complete = blnAllFeedsComplete ? *blnAllFeedsComplete : true;
        LoadFeedReportGrid(complete);
        if (blnAllFeedsComplete) *blnAllFeedsComplete = complete;
        grid.Row(grid.FixedRows());
    }
    grid.Redraw(true);
    FormatFeedReport3(lngSortColIn, true);
    SetFeedCommentColumns();

    // A flat list of column numbers, shown column then sort key: pairs 3 with 4 and 6 with 7 give
    // "3,4,6,7". An identity column and its "D" companion share one sort key, so both sort alike.
    QStringList links;
    for (const auto& [shown, partner] :
         {std::pair{"LSIDType", "LSIDTypeSort"}, {"DLSIDType", "LSIDTypeSort"}, {"LSEarTag", "LSEarTagSort"},
          {"DLSEarTag", "LSEarTagSort"}, {"LSMgtCode", "LSMgtCodeSort"}, {"DLSMgtCode", "LSMgtCodeSort"},
          {"LSBreed", "LSBreedSort"}, {"DLSBreed", "LSBreedSort"}, {"LSSex", "LSSexSort"}, {"DLSSex", "LSSexSort"},
          {"FeedStartDate", "FeedStartDateSort"}, {"FeedEndDate", "FeedEndDateSort"},
          {"FeedDaysLeft", "FeedDaysLeftSort"}})
        links << QString::number(col(shown)) << QString::number(col(partner));
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.SortLinks(links.join(QLatin1Char(',')));
    // These are the sort keys in which LoadFeedReportGrid stars the rows that carry the identity.
    QStringList special;
    for (const char* key : {"LSIDTypeSort", "LSEarTagSort", "LSMgtCodeSort", "LSBreedSort", "LSSexSort"})
        special << QString::number(col(key));
    wrapper.SortSpecial(special.join(QLatin1Char(',')));
}

// One pass over the data rows counts heads, sums the figures, fills the "D" columns and colours
// the feeds; the two summary lines are built afterwards. An animal's rows must stand together,
// because a new block is recognised by a change of LSIDNo from the row before; an animal that
// reappears later is counted again. The caller has already checked the grid and the global
// objects.
void CReports::LoadFeedReportGrid(bool& blnAllFeedsComplete)
{
    using namespace feedreport;
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = *ulvanimals::pf;
    Declarations& g = *ulvanimals::g;
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    auto text = [&](long row, const char* key) { return grid.TextMatrix(row, col(key)); };

    blnAllFeedsComplete = true;
    std::int32_t head = 0, rows = 0, daysLeft = 0, ageDays = 0, ageMonths = 0, useDays = 0;
    double qty = 0, cost = 0;
    QString unit;
    QString previous = QStringLiteral("0");
    const bool cattle = m_strLSType.startsWith(QLatin1Char('B'));
    for (long row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const QString id = text(row, "LSIDNo");
        // A row without a record number is left out of the head count, the sums and the colouring.
        if (!dairygrid::IsNumberCell(id)) continue;
        const bool newAnimal = dairygrid::NumberOfCell(id) != dairygrid::NumberOfCell(previous);
        if (newAnimal) previous = id;
        bool marked = false;
        // For cattle, a new record number adds one head. In other lists a diary type adds its
        // UseLSSize on each of its rows, and other animals count once per block. A diary row of
        // size 25 followed by two rows of one animal gives 26 head from 3 rows.
        if (cattle) {
            if (newAnimal) {
                ++head;
                marked = true;
            }
        } else if (pf.IsAniTypeDiary(text(row, "LSIDType"))) {
            feedAddWhole(head, text(row, "UseLSSize"));
            marked = true;
        } else if (newAnimal) {
            ++head;
            marked = true;
        }
        ++rows;
        // Only marked rows get their identity copied to the "D" columns; on the block's other rows
        // this code leaves those cells as they are, which gives the once-per-block look.
        if (marked) {
            for (const char* key : kFeedIdentity) {
                const long c = col(key);
                grid.TextMatrix(row, col((QStringLiteral("D") + QString::fromLatin1(key)).toLatin1().constData()),
                                grid.TextMatrix(row, c));
                const long s = col((QString::fromLatin1(key) + QStringLiteral("Sort")).toLatin1().constData());
                QString sortKey = grid.TextMatrix(row, s).trimmed();
                // The last character of the key gives way to the star, so its length stays the
                // same: "A120" becomes "A12*". An empty key becomes "*".
                sortKey.chop(1);
                grid.TextMatrix(row, s, sortKey + QLatin1Char('*'));
            }
        }
        const QString q = text(row, "Qty");
        if (dairygrid::IsNumberCell(q)) qty += dairygrid::NumberOfCell(q);
        feedAddWhole(daysLeft, text(row, "FeedDaysLeft"));
        feedAddWhole(ageDays, text(row, "AgeAtTreatmentInDays"));
        feedAddWhole(ageMonths, text(row, "AgeAtTreatmentInMonths"));
        const QString c = text(row, "Cost");
        // The running cost is kept to four decimals after each addition, so 1.23456 is held as
        // 1.2346. The quantity is summed unrounded.
        if (dairygrid::IsNumberCell(c)) cost = std::round((cost + dairygrid::NumberOfCell(c)) * 10000.0) / 10000.0;
        feedAddWhole(useDays, text(row, "UseDays"));
        const QString u = text(row, "UoM").trimmed();
        // The first unit that is not blank is taken; a different one later turns it into "Mixed",
        // which then stays. A blank unit after "kg" also gives "Mixed", but blanks before the
        // first unit do not.
        if (u != unit) unit = unit.isEmpty() ? u : QStringLiteral("Mixed");

        const QString method = text(row, "FeedMethod").trimmed(), active = text(row, "FeedActiveStatus").trimmed();
        const QString done = text(row, "FeedCompleteStatus").trimmed();
        long colour = -1;
        if (method == QLatin1String("D") && active == QLatin1String("A")) {
            colour = kFeedBlue;
        } else if (method == QLatin1String("Q") && (active == QLatin1String("A") || active == QLatin1String("I"))) {
            // Incomplete wins over running: an active "Q" feed with status "I" is red, not blue,
            // and clears the flag for the whole report. An inactive "Q" feed with another status
            // keeps its colour.
            if (done == QLatin1String("I")) {
                colour = kFeedRed;
                blnAllFeedsComplete = false;
            } else if (active == QLatin1String("A")) {
                colour = kFeedBlue;
            }
        }
        if (colour >= 0) {
            grid.Row(row);
            grid.Col(col("Feed"));
            grid.ColSel(col("FeedDaysLeft"));
            grid.CellForeColor(colour);
        }
    }

    // The totals and the averages per head per day.
    const long tagFirst = col("LSEarTag"), tagLast = col("LSSex"), uomFirst = col("UoM"), uomLast = col("FeedStartDate");
    const QString animals = QString::number(head) + QStringLiteral(" Animal") +
                            (head == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" Listed");
    // Guards the divisions below; without heads or days the averages read "0.0" and "0.00". With a
    // quantity of 600, 20 head and 30 days, the average is 600 / 20 / 30 = 1.0 per head per day.
    const bool perHeadDay = head != 0 && useDays != 0;
    QStringList totals, averages;
    for (long c = 0; c < grid.Cols(); ++c) {
        QString t, a;
        if (c >= tagFirst && c <= tagLast) {
            t = animals;
        } else if (c == col("Feed")) {
            t = QStringLiteral("Total");
            a = QStringLiteral("Average");
        } else if (c == col("Qty")) {
            t = vb::Format(vb::Variant(qty), QStringLiteral("###0.0"));
            a = perHeadDay ? vb::Format(vb::Variant(qty / head / useDays), QStringLiteral("###0.0")) : QStringLiteral("0.0");
        } else if (c >= uomFirst && c <= uomLast) {
            t = unit;
            a = unit + QStringLiteral("/Hd/Day");
        } else if (c == col("FeedDaysLeft")) {
            t = QString::number(daysLeft);
        } else if (c == col("AgeAtTreatmentInDays")) {
            // Ages are averaged over the counted rows, not over the heads, so an animal with three
            // feeds weighs three times. A row with a blank age still counts in the divisor.
            if (rows != 0) a = vb::Format(vb::Variant(double(ageDays) / rows), QStringLiteral("###0"));
        } else if (c == col("AgeAtTreatmentInMonths")) {
            if (rows != 0) a = vb::Format(vb::Variant(double(ageMonths) / rows), QStringLiteral("###0"));
        } else if (c == col("Cost")) {
            t = vb::Format(vb::Variant(cost), g.strCurFormat);
            a = perHeadDay ? vb::Format(vb::Variant(cost / head / useDays), g.strCurFormat) : QStringLiteral("0.00");
        } else if (c == col("FeedComment") || c == col("BatchNo")) {
            a = QStringLiteral("/Hd/Day");
        }
        totals << t;
        averages << a;
    }
    // One entry per grid column, empty ones included, so that a text's place in the line matches
    // its column. Both lines are filled before Helper_AddTotals is called.
    m_strTotalLine = totals.join(QLatin1Char('\t'));
    m_strTotalLine2 = averages.join(QLatin1Char('\t'));
    if (!m_helper) vb::Raise(91, QStringLiteral("CReports.LoadFeedReportGrid"));
    m_helper->Helper_AddTotals();
}

// Switches between two sets of identity columns. A sort on an identity column shows the "D" set,
// with the identity once per block; another sort scatters the blocks, so the plain set is shown
// with the identity on each row. With -1 the sets stay as they are and just the age columns are
// adjusted.
void CReports::FormatFeedReport3(long lngSortColIn, bool /*blnASC*/)
{
    using namespace feedreport;
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatFeedReport3"));
    forms::FlexGrid& grid = *m_flexReport;
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    auto partner = [&](const char* key) { return col((QStringLiteral("D") + QString::fromLatin1(key)).toLatin1().constData()); };

    dairygrid::DrawingOnError drawing(grid);
    grid.Redraw(false);
    if (lngSortColIn != -1) {
        bool grouped = false, identity = false;
        for (const char* key : kFeedIdentity) {
            if (lngSortColIn == col(key)) {
                GridWrapper(QStringLiteral("ulvflexReport")).SwapSortColumn(lngSortColIn + 1);
                grouped = identity = true;
            } else if (lngSortColIn == partner(key)) {
                grouped = identity = true;
            }
        }
        // One column's width speaks for all five, since they are switched together. Testing for 0
        // keeps a repeated call from copying zero widths over good ones. The current width is
        // moved across rather than taken from the table: LSEarTag at 1500 passes 1500 to DLSEarTag
        // and drops to 0.
        if (grouped && grid.ColWidth(col("DLSIDType")) == 0) {
            for (const char* key : kFeedIdentity) {
                grid.ColWidth(partner(key), grid.ColWidth(col(key)));
                grid.ColWidth(col(key), 0);
            }
        } else if (!identity && grid.ColWidth(col("LSIDType")) == 0) {
            for (const char* key : kFeedIdentity) {
                grid.ColWidth(col(key), grid.ColWidth(partner(key)));
                grid.ColWidth(partner(key), 0);
            }
        }
    }
    const bool days = ListDaysView();
    grid.ColWidth(col("AgeAtTreatmentInDays"), days ? 650 : 0);
    grid.ColWidth(col("AgeAtTreatmentInMonths"), days ? 0 : 650);
    grid.Redraw(true);
}

// Comment and batch number share one place, so one of them is always at width 0. If chkEvent1 is
// missing or is no check box, that counts as unticked and the batch number is shown.
void CReports::SetFeedCommentColumns()
{
    forms::FlexGrid& grid = *m_flexReport;
    dairygrid::DrawingOnError drawing(grid);
    grid.Redraw(false);
    auto* box = dynamic_cast<forms::CheckBox*>(WorkingControl(QStringLiteral("chkEvent1")));
    const bool comment = box && box->Value() == 1;
    grid.ColWidth(ListCol(QStringLiteral("FeedComment")), comment ? 1800 : 0);
    grid.ColWidth(ListCol(QStringLiteral("BatchNo")), comment ? 0 : 1800);
    grid.Redraw(true);
}
