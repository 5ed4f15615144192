// The flock stock summary on the report screen's plain grid: the stock of
// one sheep class, of the female or the other classes, or of the whole flock
// at the start of a window, what was born, bought and aged into it, what
// died, was sold and aged out of it, and the stock at the end.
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

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

namespace flockSummaryCells = reportgridcells;

// One ageing of the summary: its movement code, the sheep it moved (under
// the sign rule) and whether it is one of the usual ageings.
struct FlockSummaryAgeing {
    // Starts with the letter of the class left and ends with the letter of the class entered, so
    // "LE" is a move out of L into E.
    QString code;
    // Keeps the sign the records gave it: a count into the class prints as it stands, a count out
    // of it prints negated.
    std::int64_t count = 0;
    bool listed = true;
};

// This order is the order of the printed lines. The codes are seeded with a count of 0, so a usual
// ageing that fits the class gets its line even when no record carries it: for "E" these are UE,
// LE, SE and GE.
const char* const kFlockSummaryListedAgeings[] = {"UL", "UM", "US", "UG", "UE", "UR", "LU", "LS", "LG",
                                                  "LE", "MU", "MS", "MR", "SG", "SE", "SR", "GS", "GE"};
const char* const kFlockSummaryClasses[] = {"E", "R", "G", "L", "M", "S", "U"};

// A total of the summary in the 32-bit range; past it, the overflow error.
std::int64_t FlockSummaryChecked(std::int64_t value)
{
    // The sum is formed in 64 bits from 32-bit parts, so it cannot wrap before this test sees it.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        vb::Raise(6, QStringLiteral("CReports.FormatSDMovementsSummary"), QStringLiteral("Overflow"));
    return value;
}

// This set and the one in FlockSummaryIsOther split the seven class letters between them; a letter
// outside both belongs to neither group.
bool FlockSummaryIsFemale(const QString& letter)
{
    return letter == QLatin1String("E") || letter == QLatin1String("G") || letter == QLatin1String("L");
}

bool FlockSummaryIsOther(const QString& letter)
{
    return letter == QLatin1String("R") || letter == QLatin1String("S") || letter == QLatin1String("M") ||
           letter == QLatin1String("U");
}

QString FlockSummaryDate(vb::Date d)
{
    return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy"));
}

// Whether an ageing counts into (blnIn) or out of what strSex summarises.
bool FlockSummaryCounts(const QString& strSex, const QString& code, bool blnIn)
{
    // The first letter is the class left, the last the class entered. An empty strSex matches
    // neither letter, so a whole-flock summary has no ageing lines.
    const QString first = code.left(1), last = code.right(1);
    // "?" stands for the female group and "*" for the others. With "?", "UG" counts in, "GS"
    // counts out, and "LE" counts nowhere because the sheep stays inside the group.
    if (strSex == QLatin1String("?"))
        return blnIn ? FlockSummaryIsOther(first) && FlockSummaryIsFemale(last)
                     : FlockSummaryIsFemale(first) && FlockSummaryIsOther(last);
    if (strSex == QLatin1String("*"))
        return blnIn ? FlockSummaryIsFemale(first) && FlockSummaryIsOther(last)
                     : FlockSummaryIsOther(first) && FlockSummaryIsFemale(last);
    return blnIn ? last == strSex : first == strSex;
}

// The lines of the summary, each inserted at the insertion row.
class FlockSummaryWriter {
public:
    FlockSummaryWriter(forms::FlexGrid& grid, long row) : m_grid(grid), m_row(row) {}
    long row() const { return m_row; }
    // Without the advance the insertion row stays put, so the next line goes in above this one.
    void line(const QString& text, bool advance = true)
    {
        flockSummaryCells::InsertRowAt(m_grid, m_row, text);
        if (advance) ++m_row;
    }
    void movement(const QString& label, std::int64_t n) { line(label + QLatin1Char('\t') + QString::number(n)); }
    // The two leading tabs put the label in column 2 and the number in column 3, which is the cell
    // coloured below.
    void total(const QString& label, std::int64_t n)
    {
        // Taken before line() moves the insertion row on, so the formatting reaches the row just
        // written.
        const long at = m_row;
        line(QStringLiteral("\t\t") + label + QLatin1Char('\t') + QString::number(n));
        flockSummaryCells::ColourCell(m_grid, at, 3, flockSummaryCells::kBlue);
        // Names no cell of its own: it applies to the cell left current by ColourCell, so the two
        // calls must stay together.
        m_grid.CellFontUnderline(true);
    }
    void plainTotal(const QString& label, std::int64_t n)
    {
        line(QStringLiteral("\t\t") + label + QLatin1Char('\t') + QString::number(n));
    }
    void heading(const QString& text)
    {
        const long at = m_row;
        line(text);
        flockSummaryCells::FormatWholeRow(m_grid, at, [](forms::FlexGridModel& m) { m.CellFontBold(true); });
    }
    void blank(bool advance = true) { line(QString(), advance); }

private:
    forms::FlexGrid& m_grid;
    long m_row;
};

} // namespace

// Counts the records in one pass, then writes the lines from top to bottom. The dates do not
// filter anything here: the records must already cover the window and the class. The breed, the
// type and the two queries are used just for the separate "G" count of an "E" summary.
void CReports::FormatSDMovementsSummary(vb::Date dtmFrom, vb::Date dtmTo, std::int32_t lngSDOpeningNumbers,
                                        const QString& strSex, const QString& sBreed, const QString& sLSIDType,
                                        const QString& sAnimalQuery, QString& sReportQuery)
{
    // The three tests come before the grid is touched, so a missing object leaves the screen as it
    // was.
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatSDMovementsSummary"));
    if (!m_rsRptData) vb::Raise(91, QStringLiteral("CReports.FormatSDMovementsSummary"));
    if (!ulvanimals::pf) vb::Raise(91, QStringLiteral("CReports.FormatSDMovementsSummary"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = *ulvanimals::pf;

    // The frame: five columns, the old lines gone, a blank separating row
    // and the opening stock.
    // Cell formats act on the whole selection while the summary is laid out.
    const long fillStyle = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    grid.Redraw(false);
    // Runs on every way out, including an overflow error halfway through, so the grid does not
    // stay frozen or keep the repeating fill style.
    auto redrawAgain = qScopeGuard([&grid, fillStyle] {
        grid.FillStyle(fillStyle);
        grid.Redraw(true);
    });
    grid.Cols(5);
    grid.Row(0);
    const long widths[] = {3000, 1000, 3000, 1000, 1500};
    for (long c = 0; c < 5; ++c) {
        grid.TextMatrix(0, c, QString());
        grid.ColWidth(c, widths[c]);
    }
    // The alignment set on this row matters later: the finishing step copies it from the last
    // heading row down the body.
    for (long c = 0; c < 4; ++c) flockSummaryCells::AlignCell(grid, 0, c, flockSummaryCells::kRight);
    // Runs from the bottom so that a removal does not shift the rows still to go. With one fixed
    // row and six rows it removes 5 to 2 and keeps row 1, which is blanked below as the separating
    // row.
    for (long r = grid.Rows() - 1; r >= grid.FixedRows() + 1; --r) grid.RemoveItem(r);
    const long first = grid.FixedRows();
    if (first > grid.Rows() - 1) flockSummaryCells::InsertRowAt(grid, first);
    else
        for (long c = 0; c < 5; ++c) grid.TextMatrix(first, c, QString());
    FlockSummaryWriter out(grid, first + 1);
    // The opening stock is that of the evening before the window: a window from 01/03/23 is
    // labelled 28/02/23.
    out.total(QStringLiteral("Stock @ ") + FlockSummaryDate(vb::DateAdd(QStringLiteral("d"), -1, dtmFrom)) +
                  QStringLiteral(" : "),
              lngSDOpeningNumbers);

    // Category names and the ageings, the usual ones first.
    std::map<QString, QString> names;
    for (const char* code : kFlockSummaryClasses)
        names[QString::fromLatin1(code)] = pf.GetSheepSexDesc(QString::fromLatin1(code));
    auto nameOf = [&names](const QString& letter) {
        // Uses find and not the index operator, so an unknown letter gives an empty name without
        // adding an entry.
        auto it = names.find(letter);
        return it == names.end() ? QString() : it->second;
    };
    std::vector<FlockSummaryAgeing> ageings;
    // Holds positions and not pointers, because the list can move in memory when an unusual ageing
    // is appended.
    std::map<QString, std::size_t> ageingAt;
    for (const char* code : kFlockSummaryListedAgeings) {
        ageingAt[QString::fromLatin1(code)] = ageings.size();
        ageings.push_back({QString::fromLatin1(code), 0, true});
    }

    // One pass over the records counts the whole summary.
    std::int64_t born = 0, bought = 0, sold = 0, died = 0;
    jet::Recordset& rs = *m_rsRptData;
    // MoveFirst fails on an empty recordset; with no records the counts stay 0 and the lines are
    // still written.
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const vb::Variant code = rs.Fields(QStringLiteral("MoveIDType")).Value();
            const vb::Variant net = rs.Fields(QStringLiteral("NetOn")).Value();
            // A record without a movement code is of no known kind: it counts nowhere.
            if (code.IsNull()) continue;
            const QString type = vb::CStr(code);
            const std::int64_t n = vb::CLng(net);
            // Movements off carry a negative net figure, so sold and died subtract it: a sale with
            // -3 adds 3 to sold. Births and purchases add it as it is.
            if (type == QLatin1String("B")) born = FlockSummaryChecked(born + n);
            else if (type == QLatin1String("P") || type == QLatin1String("PI") || type == QLatin1String("PE"))
                bought = FlockSummaryChecked(bought + n);
            else if (type == QLatin1String("Y") || type == QLatin1String("YI") || type == QLatin1String("YE"))
                sold = FlockSummaryChecked(sold - n);
            else if (type == QLatin1String("Z") || type == QLatin1String("ZI") || type == QLatin1String("ZE"))
                died = FlockSummaryChecked(died - n);
            else if (auto it = ageingAt.find(type); it != ageingAt.end()) {
                FlockSummaryAgeing& a = ageings[it->second];
                a.count = FlockSummaryChecked(a.count + n);
            } else {
                // The position is taken before the append, so it is that of the new entry. Any
                // code not matched above lands here, behind the usual ageings, and that order lets
                // one "Unusual" heading cover them all.
                ageingAt[type] = ageings.size();
                ageings.push_back({type, n, false});
            }
        }
    }

    const bool group = strSex == QLatin1String("?") || strSex == QLatin1String("*");
    const QString storesAndOthers = nameOf(QStringLiteral("S")) + QLatin1Char('/') + nameOf(QStringLiteral("U"));
    // One pass of the ageing list: its lines, and its total (the in count,
    // or the plain sum of the counts out).
    auto ageingPass = [&](bool blnIn) {
        std::int64_t total = 0;
        // Headings are written at the first ageing that needs them, so a class without ageings in
        // this direction gets none.
        bool headed = false, unusualHeaded = false;
        for (const FlockSummaryAgeing& a : ageings) {
            if (!FlockSummaryCounts(strSex, a.code, blnIn)) continue;
            // Added before the group test: a group prints no line per ageing but still needs the
            // total.
            total = FlockSummaryChecked(total + a.count);
            if (group) continue;
            if (!headed) {
                out.heading(blnIn ? QStringLiteral("Aged From :") : QStringLiteral("Aged To :"));
                headed = true;
            }
            if (!a.listed && !unusualHeaded) {
                out.heading(QStringLiteral("'Unusual' Ageings :"));
                unusualHeaded = true;
            }
            // An ageing in is named by the class it came from, one out by the class it went to.
            // For class L, "LE" with -4 prints the name of E and 4.
            out.movement(nameOf(blnIn ? a.code.left(1) : a.code.right(1)) + QStringLiteral(" : "),
                         blnIn ? a.count : -a.count);
        }
        if (group) {
            // True for "?" in and "*" out, the two cases in which sheep move from the other
            // classes to the female ones.
            const bool femaleIn = (strSex == QLatin1String("?")) == blnIn;
            const QString label = femaleIn ? storesAndOthers + QStringLiteral(" -> Female : ")
                                           : QStringLiteral("Female -> ") + storesAndOthers + QStringLiteral(" : ");
            out.movement(label, blnIn ? total : -total);
            if (!blnIn) out.blank();
        } else if (headed) {
            // The in list's blank row stays below everything written after it.
            out.blank(!blnIn);
        }
        return total;
    };

    const bool oneClass = strSex == QLatin1String("E") || strSex == QLatin1String("R") ||
                          strSex == QLatin1String("L") || strSex == QLatin1String("M") ||
                          strSex == QLatin1String("G") || strSex == QLatin1String("S") || strSex == QLatin1String("U");
    const bool adultClass = strSex == QLatin1String("E") || strSex == QLatin1String("R") ||
                            strSex == QLatin1String("G") || strSex == QLatin1String("S");
    if (!(adultClass && born <= 0)) out.movement(QStringLiteral("Born : "), born);
    const bool boughtWithBorn =
        strSex == QLatin1String("E") || strSex == QLatin1String("R") || strSex == QLatin1String("G");
    out.movement(QStringLiteral("Bought In : "), boughtWithBorn ? FlockSummaryChecked(bought + born) : bought);
    if (oneClass || !strSex.isEmpty()) out.blank();
    // The call also writes the ageing lines, so it must stand between the purchases and the total
    // that needs its result.
    const std::int64_t agedIn = ageingPass(true);
    // Built from the separate counts and not from the printed lines, so births enter the total
    // once even where the purchase line includes them.
    const std::int64_t broughtIn = FlockSummaryChecked(born + bought + agedIn);
    out.total(QStringLiteral("Brought In : "), broughtIn);
    out.blank();
    const std::int64_t agedOut = ageingPass(false);
    out.movement(QStringLiteral("Died : "), died);
    out.movement(QStringLiteral("Sold : "), sold);
    // agedOut still has the sign of the records, hence the subtraction: 2 died, 5 sold and -3 aged
    // out make 10 taken out.
    const std::int64_t takenOut = FlockSummaryChecked(died + sold - agedOut);
    out.total(QStringLiteral("Taken Out : "), takenOut);
    out.blank();
    // An opening stock of 100 with 12 brought in and 10 taken out closes at 102.
    const std::int64_t closing = FlockSummaryChecked(std::int64_t(lngSDOpeningNumbers) + broughtIn - takenOut);
    const QString at = QStringLiteral(" Stock @ ") + FlockSummaryDate(dtmTo) + QStringLiteral(" : ");
    // An "E" summary also shows the "G" stock at the closing date, counted separately rather than
    // from these records, and a total of both.
    if (strSex == QLatin1String("E")) {
        out.plainTotal(nameOf(QStringLiteral("E")) + at, closing);
        CAniReports counts;
        const std::int64_t gimmers =
            counts.SDGetNumbersAt(vb::Variant(dtmTo), QStringLiteral("G"), sBreed, sLSIDType, true, sAnimalQuery,
                                  sReportQuery, QStringLiteral("G"), QString(), QString());
        out.plainTotal(nameOf(QStringLiteral("G")) + at, gimmers);
        out.blank();
        out.total(QStringLiteral("Total : "), FlockSummaryChecked(closing + gimmers));
    } else {
        // Drops the leading space, which is there to follow a class name.
        out.total(at.mid(1), closing);
    }

    // Finishing: a last blank row, the lines aligned like their headings.
    out.blank();
    if (grid.Rows() > grid.FixedRows()) {
        for (long c = 0; c < grid.Cols(); ++c) {
            grid.Row(grid.FixedRows() - 1);
            grid.Col(c);
            const long alignment = grid.CellAlignment();
            grid.Row(grid.FixedRows());
            // Must follow Row and Col, which collapse the selection to one cell; with the
            // repeating fill the alignment then reaches the whole column of the body.
            grid.RowSel(grid.Rows() - 1);
            grid.CellAlignment(alignment);
        }
        // Drops the last selection and leaves the first body cell current.
        grid.Row(grid.FixedRows());
        grid.Col(0);
    }
}
