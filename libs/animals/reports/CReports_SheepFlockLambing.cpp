// The flock lambing summary on the report screen's plain grid: ewes, gimmers
// and lambs from the stock at the start of the period, through what died,
// was sold and entered the flock before the first lambing, the lambing itself
// with the lambing percentage, what happened from then on, to the closing
// numbers.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QScopeGuard>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

namespace flockLambingCells = reportgridcells;

// A tally of the summary in the 32-bit range; past it, the overflow error.
std::int64_t FlockLambingChecked(std::int64_t value)
{
    // Tallies are held in 64 bits, so a sum just outside the 32-bit range is still exact when it
    // is tested here.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        vb::Raise(6, QStringLiteral("CReports.FormatSDLambing"), QStringLiteral("Overflow"));
    return value;
}

// The check runs before the assignment, so a tally that would overflow keeps its last valid value
// when the error is raised.
void FlockLambingAdd(std::int64_t& tally, std::int64_t n) { tally = FlockLambingChecked(tally + n); }

// These three classes are pooled as lambs, matching the [LMU] pattern used for the opening count.
// A change to one has to be made in the other.
bool FlockLambingIsLamb(const QString& s)
{
    return s == QLatin1String("L") || s == QLatin1String("M") || s == QLatin1String("U");
}

bool FlockLambingIsOneOf(const QString& s, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (s == QLatin1String(c)) return true;
    return false;
}

// Ewe and gimmer tallies, before the first lambing [0] and from it on [1].
struct FlockLambingAdults {
    // The entered figure is a net one: sheep that age out of the class are taken off it, so it can
    // fall below zero.
    std::int64_t entered[2] = {0, 0}, sold[2] = {0, 0}, died[2] = {0, 0};
};

QString FlockLambingDate(vb::Date d)
{
    return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy"));
}

QString FlockLambingRow(const QStringList& cells) { return cells.join(QLatin1Char('\t')); }

} // namespace

// The lambing records are read first because their first date splits the movements into before and
// after. The opening numbers come next, as the start date may depend on the earliest movement, and
// the grid is filled last from the finished tallies.
void CReports::FormatSDLambing(vb::Date dtmFrom, vb::Date /*dtmTo*/, bool bUseDates, const QString& sBreed,
                               const QString& sLSIDType, const QString& sAnimalQuery, QString& sReportQuery)
{
    if (!m_msgReport || !m_rsRptData || !m_rsRptData2 || !ulvanimals::pf)
        vb::Raise(91, QStringLiteral("CReports.FormatSDLambing"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = *ulvanimals::pf;

    // The lambing records: the first lambing date and the dams lambed.
    vb::Date firstLambing{};
    std::int64_t ewesLambed = 0, gimmersLambed = 0, eweLambsLambed = 0;
    {
        jet::Recordset& lambings = *m_rsRptData2;
        // The lambing recordset is closed when this block ends, also if a conversion or tally
        // raises an error. The movements recordset is left open here.
        auto closeLambings = qScopeGuard([&lambings] { lambings.Close(); });
        if (lambings.RecordCount() > 0) {
            lambings.MoveFirst();
            for (; !lambings.EOF_(); lambings.MoveNext()) {
                // The date is taken from the first record that has one, with no comparison, so the
                // records must arrive in date order for it to be the earliest.
                if (firstLambing == vb::Date{}) firstLambing = vb::CDate(lambings.Fields(QStringLiteral("UseDate")).Value());
                const QString sex = vb::CStr(lambings.Fields(QStringLiteral("LSSex")).Value());
                // One record may stand for several dams, so the group size is added instead of 1.
                const std::int64_t size = vb::CLng(lambings.Fields(QStringLiteral("UseLSSize")).Value());
                if (sex == QLatin1String("E")) FlockLambingAdd(ewesLambed, size);
                else if (sex == QLatin1String("G")) FlockLambingAdd(gimmersLambed, size);
                else if (sex == QLatin1String("L")) FlockLambingAdd(eweLambsLambed, size);
            }
        }
    }

    // The movement lines, split at the first lambing.
    FlockLambingAdults ewes, gimmers;
    std::int64_t lambsBorn = 0, lambsBought = 0, lambsSold = 0, lambsDied = 0, lambsRetained = 0;
    vb::Date earliest{};
    bool earliestSet = false;
    jet::Recordset& moves = *m_rsRptData;
    if (moves.RecordCount() > 0) {
        moves.MoveFirst();
        for (; !moves.EOF_(); moves.MoveNext()) {
            const QString code = vb::CStr(moves.Fields(QStringLiteral("MoveIDType")).Value());
            const QString sex = vb::CStr(moves.Fields(QStringLiteral("LSSex")).Value());
            const std::int64_t net = vb::CLng(moves.Fields(QStringLiteral("NetOn")).Value());
            const vb::Date day = vb::CDate(moves.Fields(QStringLiteral("MovementDateSort")).Value());
            // Movements on the day of the first lambing count as after it. Without lambing records
            // the date stays at its default, and movements dated from that day on fall into the
            // second part.
            const int part = day.serial < firstLambing.serial ? 0 : 1;
            // Null for lambs and for other classes; the branches below then test for a lamb, and
            // any other class is left out of the tallies.
            FlockLambingAdults* adult = sex == QLatin1String("E")   ? &ewes
                                        : sex == QLatin1String("G") ? &gimmers
                                                                    : nullptr;
            // The listed codes are tested before the ageing condition, so a line with one of them
            // is not also treated as a change of class.
            if (FlockLambingIsOneOf(code, {"B", "P", "PI", "PE"})) {
                if (adult) FlockLambingAdd(adult->entered[part], net);
                else if (FlockLambingIsLamb(sex)) FlockLambingAdd(code == QLatin1String("B") ? lambsBorn : lambsBought, net);
            } else if (FlockLambingIsOneOf(code, {"Y", "YI", "YE"})) {
                // Sheep leaving carry a negative net figure, so the sign is turned: -3 adds 3 to
                // the sold tally. Deaths below work the same way.
                if (adult) FlockLambingAdd(adult->sold[part], -net);
                else if (FlockLambingIsLamb(sex)) FlockLambingAdd(lambsSold, -net);
            } else if (FlockLambingIsOneOf(code, {"Z", "ZI", "ZE"})) {
                if (adult) FlockLambingAdd(adult->died[part], -net);
                else if (FlockLambingIsLamb(sex)) FlockLambingAdd(lambsDied, -net);
            } else if ((vb::CStr(moves.Fields(QStringLiteral("MovementTypeDisplay")).Value()) == QLatin1String("On") &&
                        vb::CStr(moves.Fields(QStringLiteral("MoveType")).Value()) == QLatin1String("Y")) ||
                       vb::CStr(moves.Fields(QStringLiteral("MoveSubType")).Value()) == QLatin1String("+")) {
                // An ageing: the sheep leave the class of the first letter
                // and join that of the last.
                const QString from = code.left(1), to = code.right(1);
                // With a net of 5 from "L" to "G", 5 lambs are counted as retained and 5 gimmers
                // as entered.
                if (from == QLatin1String("E")) FlockLambingAdd(ewes.entered[part], -net);
                else if (from == QLatin1String("G")) FlockLambingAdd(gimmers.entered[part], -net);
                else if (FlockLambingIsLamb(from)) FlockLambingAdd(lambsRetained, net);
                // A separate test, not an else, because both ends of the move have to be booked.
                // Between two lamb classes the amounts cancel, so the retained figure does not
                // change.
                if (to == QLatin1String("E")) FlockLambingAdd(ewes.entered[part], net);
                else if (to == QLatin1String("G")) FlockLambingAdd(gimmers.entered[part], net);
                else if (FlockLambingIsLamb(to)) FlockLambingAdd(lambsRetained, -net);
            }
            // Taken over all movement lines, including those no branch has counted, and compared
            // each time, so the order of this recordset does not matter. The flag makes the first
            // line count whatever its date.
            if (!earliestSet || day.serial < earliest.serial) {
                earliest = day;
                earliestSet = true;
            }
        }
    }

    // Without given dates the period starts on 1 January of the year of the earliest movement, or
    // failing that of the first lambing. A first movement on 14 March 2005 gives 1 January 2005.
    // If there is neither, the date passed in stands.
    if (!bUseDates) {
        if (earliestSet) dtmFrom = vb::DateSerial(vb::Year(earliest), 1, 1);
        else if (firstLambing != vb::Date{}) dtmFrom = vb::DateSerial(vb::Year(firstLambing), 1, 1);
    }
    // Stock is counted at the day before the start, so movements on the first day are not in both
    // the opening number and the tallies.
    const vb::Date dayBefore = vb::DateAdd(QStringLiteral("d"), -1, dtmFrom);
    std::int64_t opening[3] = {0, 0, 0};
    {
        CAniReports counts;
        const QString patterns[] = {QStringLiteral("E"), QStringLiteral("G"), QStringLiteral("[LMU]")};
        for (int i = 0; i < 3; ++i)
            opening[i] = counts.SDGetNumbersAt(vb::Variant(dayBefore), patterns[i], sBreed, sLSIDType, true,
                                               sAnimalQuery, sReportQuery, patterns[i], QString(), QString());
    }

    // Opening stock plus entered, less died and sold, up to the first lambing: 100 + 10 - 2 - 8 =
    // 100. Movements from that day on must stay out, because "Not Lambed" is measured against this
    // number.
    const std::int64_t ewesAtLambing =
        FlockLambingChecked(opening[0] + ewes.entered[0] - ewes.died[0] - ewes.sold[0]);
    const std::int64_t gimmersAtLambing =
        FlockLambingChecked(opening[1] + gimmers.entered[0] - gimmers.died[0] - gimmers.sold[0]);
    // Carries on from the number at lambing, so the first-part tallies are already included and
    // only the second part is added.
    const std::int64_t ewesClosing =
        FlockLambingChecked(ewesAtLambing + ewes.entered[1] - ewes.died[1] - ewes.sold[1]);
    const std::int64_t gimmersClosing =
        FlockLambingChecked(gimmersAtLambing + gimmers.entered[1] - gimmers.died[1] - gimmers.sold[1]);
    // Lamb tallies are not split at the first lambing. Retained lambs are subtracted because they
    // have moved on to an adult class and are counted there as entered.
    const std::int64_t lambsClosing =
        FlockLambingChecked(opening[2] + lambsBorn + lambsBought - lambsDied - lambsRetained - lambsSold);
    // Births less all lamb deaths in the period, which is also the top of the percentage. Lambs
    // sold or retained still count as live here.
    const std::int64_t liveLambs = FlockLambingChecked(lambsBorn - lambsDied);
    // Ewe lambs that lambed count as dams too. 180 live lambs from 120 dams give 150 percent; 1
    // from 8 is 12.5 and shows as 12. With no dams the percentage is 0, which avoids the division.
    const std::int64_t damsLambed = FlockLambingChecked(ewesLambed + gimmersLambed + eweLambsLambed);
    // Halves go to the even neighbour.
    const std::int64_t percentage =
        damsLambed < 1 ? 0 : std::int64_t(std::nearbyint(double(liveLambs) / double(damsLambed) * 100.0));

    // The grid: nine columns under one heading row.
    const long fillStyle = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    grid.Redraw(false);
    // Restores the fill style and drawing on every way out, including an error from a grid call.
    auto redrawAgain = qScopeGuard([&grid, fillStyle] {
        grid.FillStyle(fillStyle);
        grid.Redraw(true);
    });
    grid.Cols(9);
    // The ewe lamb column appears only when some have lambed. Otherwise its heading is empty, its
    // width 0 and its cell is not coloured.
    const bool eweLambs = eweLambsLambed > 0;
    const QString headings[] = {QString(),
                                pf.GetSheepSexDesc(QStringLiteral("E")),
                                pf.GetSheepSexDesc(QStringLiteral("G")),
                                eweLambs ? pf.GetSheepSexDesc(QStringLiteral("L")) : QString(),
                                QString(),
                                QStringLiteral("Lambs"),
                                QString(),
                                QString(),
                                QString()};
    const long widths[] = {2200, 1000, 1000, eweLambs ? 1000 : 0, 2200, 1000, 1000, 300, 600};
    for (long c = 0; c < 9; ++c) {
        grid.TextMatrix(0, c, headings[c]);
        grid.ColWidth(c, widths[c]);
        flockLambingCells::AlignCell(grid, 0, c, c == 7 ? flockLambingCells::kCentre : flockLambingCells::kRight);
    }
    const long first = grid.FixedRows();
    // Works upwards so that removals do not shift the rows still to go, and stops short of the
    // first body row, which is blanked or, if absent, inserted below.
    for (long r = grid.Rows() - 1; r >= first + 1; --r) grid.RemoveItem(r);
    if (first > grid.Rows() - 1) flockLambingCells::InsertRowAt(grid, first);
    else
        for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(first, c, QString());

    auto n = [](std::int64_t v) { return QString::number(v); };
    const QString none;
    // Columns 0 to 3 tell the story of the dams and columns 4 to 8 that of the lambs, side by
    // side. A short list leaves the remaining cells of its row empty, and an empty list makes a
    // spacer row.
    const QStringList rows[] = {
        {QStringLiteral("Stock @ ") + FlockLambingDate(dayBefore) + QStringLiteral(" : "), n(opening[0]), n(opening[1]),
         none, none, n(opening[2])},
        {},
        {QStringLiteral("Died : "), n(ewes.died[0]), n(gimmers.died[0])},
        {QStringLiteral("Sold : "), n(ewes.sold[0]), n(gimmers.sold[0]), none, QStringLiteral("Lambs Born Alive : "),
         n(lambsBorn)},
        {QStringLiteral("Entered Flock : "), n(ewes.entered[0]), n(gimmers.entered[0]), none, QStringLiteral("Died : "),
         n(lambsDied)},
        {},
        {QStringLiteral("Lambed (") + FlockLambingDate(firstLambing) + QStringLiteral("+) : "), n(ewesLambed),
         n(gimmersLambed), n(eweLambs ? eweLambsLambed : 0), QStringLiteral("Live : "), n(liveLambs), n(percentage),
         QStringLiteral("%")},
        {QStringLiteral("Not Lambed : "), n(FlockLambingChecked(ewesAtLambing - ewesLambed)),
         n(FlockLambingChecked(gimmersAtLambing - gimmersLambed)), none},
        {QStringLiteral("Died : "), n(ewes.died[1]), n(gimmers.died[1]), none, QStringLiteral("Retained : "),
         n(lambsRetained)},
        {QStringLiteral("Sold : "), n(ewes.sold[1]), n(gimmers.sold[1]), none, QStringLiteral("Sold : "), n(lambsSold)},
        {QStringLiteral("Entered Flock : "), n(ewes.entered[1]), n(gimmers.entered[1]), none,
         QStringLiteral("Bought In : "), n(lambsBought)},
        {},
        {none, n(ewesClosing), n(gimmersClosing), none, none, n(lambsClosing)},
        {}};
    // Row first stays blank, so entry i of the list goes to row first + 1 + i.
    long row = first + 1;
    for (const QStringList& cells : rows) flockLambingCells::InsertRowAt(grid, row++, FlockLambingRow(cells));

    // Entries 6 and 12 of the list, the "Lambed" line and the closing numbers. These offsets have
    // to follow any change to the rows above.
    const long lambingRow = first + 7, closingRow = first + 13;
    flockLambingCells::ColourCell(grid, lambingRow, 5, flockLambingCells::kBlue);
    grid.CellFontUnderline(true);
    if (eweLambs) {
        flockLambingCells::ColourCell(grid, lambingRow, 3, flockLambingCells::kRed);
        grid.CellFontUnderline(true);
    }
    grid.Row(closingRow);
    // Selects columns 1 to 5, from the ewes to the closing lamb number. The two settings below
    // reach the whole range through the repeating fill style.
    grid.Col(1);
    grid.ColSel(5);
    grid.CellForeColor(flockLambingCells::kBlue);
    grid.CellFontUnderline(true);

    // Copies each heading's alignment to the column below it, once all rows are in place. The
    // heading cell is read before the selection moves to the body, as reading and writing both go
    // through the current cell.
    if (grid.Rows() > grid.FixedRows()) {
        for (long c = 0; c < grid.Cols(); ++c) {
            grid.Row(grid.FixedRows() - 1);
            grid.Col(c);
            const long alignment = grid.CellAlignment();
            grid.Row(grid.FixedRows());
            grid.RowSel(grid.Rows() - 1);
            grid.CellAlignment(alignment);
        }
        // Leaves the current cell at the top left of the body instead of on the last column
        // aligned.
        grid.Row(grid.FixedRows());
        grid.Col(0);
    }
}
