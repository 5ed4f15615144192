// The dairy cost performance report ("Dairy Margins") on the plain grid: the
// milk of each cow's current lactation and its value against the
// concentrates she was fed in it, with the margin over concentrates for the
// lactation and per day.  The cow view lists the cows and leaves a totals
// and an averages line; the month view ("BRINK") gives averages by calving
// month, for the cows and for cows and heifers together.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports_ChartSupport.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Form.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Rounding.h"

#include <QStringList>

#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {
namespace dairycost {

// Lays out the headings, walks the records once and turns the rows of each animal into a lactation
// window, from which her milk, feed and margin are worked out. The column map comes first, since
// headings and loading both find their cells through it; after loading, the days or the months
// column is shown. Loading closes an animal, a month or a group when the next record belongs to
// another, so the records must arrive grouped that way. Sums gather in CostFigures, and the cow
// view's last two lines leave through m_strTotalLine and m_strTotalLine2.
const char* const kCostKeys[] = {
    "LSIDNo",        "LDIDType",         "LSMgtCode",     "LSMgtCodeSort",  "LSEarTag",        "LSEarTagSort",
    "LSName",        "LSNameSort",       "NameOrTag",     "NameOrTagSort",  "CalvedDate",      "CalvedDateSort",
    "LactDays",      "LactDaysSort",     "LactMths",      "Dry",            "LactNo",          "LactNoSort",
    "CS",            "MilkTotKg",        "MilkTotKgsort", "MilkValue",      "MilkValuesort",   "MilkKgDay",
    "MilkKgDaySort", "MilkLastRec",      "MilkLastRecSort", "FeedTotKg",    "FeedTotKgSort",   "FeedValue",
    "FeedValueSort", "FeedAKg",          "FeedAKgSort",   "FeedBKg",        "FeedBKgSort",     "KgKg",
    "KgKgsort",      "LactPounds",       "LactPoundsSort", "PoundsPerDay",  "PoundsPerDaySort"};
constexpr long kCostKeyCount = long(std::size(kCostKeys));
constexpr long kCostLeft = 1, kCostCentre = 4, kCostRight = 7;
// Colours hold blue in the high byte, so this is blue and not red.
constexpr long kCostBlue = 0xFF0000;
const char* const kCostMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The running figures of a month (in the cow view, of the whole report) or
// of the group.
struct CostFigures {
    // C and H count cows and heifers, N just the animals that had both days and milk. D, K, V, FK
    // and FV sum the days, milk kg, milk value, feed kg and feed value of those N animals, and A
    // and B their two feed kinds, kept as whole numbers.
    long C = 0, H = 0, N = 0, D = 0, K = 0, V = 0, FK = 0, FV = 0, A = 0, B = 0;
    // L sums the last recordings. P sums the animals' own margins per day, which is not the same
    // as total margin over total days.
    double L = 0, P = 0;
};

QString costFmt(const vb::Variant& v, const char* picture) { return vb::Format(v, QString::fromLatin1(picture)); }
QString costFmt(const vb::Variant& v, const QString& picture) { return vb::Format(v, picture); }

// No selected tab counts as the cow view.
bool costMonthView(forms::Form* form)
{
    const forms::Tab* t = reportcharts::control<forms::TabStrip>(form, QStringLiteral("tabRptView"))->SelectedItem();
    return t && t->Key() == QLatin1String("BRINK");
}

QString costSymbol() { return ulvanimals::g ? ulvanimals::g->g_strCurSymbol.trimmed() : QString(); }

} // namespace dairycost
} // namespace

// Takes the grid with two fixed rows: headings are written to rows 0 and 1, and the alignment step
// reads the last fixed row. The map must be built before ListCol is used, and the loading must be
// done before the data cells are aligned.
void CReports::FormatDairyCostPerformance()
{
    using namespace dairycost;
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatDairyCostPerformance"));
    forms::FlexGrid& grid = *m_msgReport;
    const bool months = costMonthView(frmWorking);
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvmsgReport"));

    // The month view is not sortable, because its averages lines have meaning only in the order
    // they are written.
    wrapper.AllowSort(!months);
    BuildColumnMap(kCostKeys, std::size(kCostKeys));
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    {
        QStringList links;
        for (const auto& [shown, partner] :
             {std::pair{"LSEarTag", "LSEarTagSort"}, {"LSMgtCode", "LSMgtCodeSort"}, {"LSName", "LSNameSort"},
              {"NameOrTag", "NameOrTagSort"}, {"CalvedDate", "CalvedDateSort"}, {"LactDays", "LactDaysSort"},
              {"LactNo", "LactNoSort"}})
            links << QString::number(col(shown)) << QString::number(col(partner));
        // Relies on kCostKeys keeping each figure directly in front of its sort partner from
        // MilkTotKg to the end. A single column put in between would shift the pairs after it.
        for (long c = col("MilkTotKg"); c <= col("PoundsPerDay"); c += 2)
            links << QString::number(c) << QString::number(c + 1);
        wrapper.SortLinks(links.join(QLatin1Char(',')));
    }
    grid.Cols(m_dicDef->Count());

    // Row 0: the group headings over each run of figure columns.
    for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(0, c, QString());
    grid.Row(0);
    auto group = [&](long c, const QString& text) {
        grid.Col(c);
        grid.Text(text);
        grid.CellAlignment(kCostCentre);
    };
    if (months) group(col("CalvedDate"), QStringLiteral("Month"));
    // The hidden sort columns get the group text too. Otherwise the run of equal cells would be
    // broken and row 0 could not merge into one band.
    for (long c = col("MilkTotKg"); c <= col("MilkLastRecSort"); ++c) group(c, QStringLiteral("Milk Yield"));
    for (long c = col("FeedTotKg"); c <= col("FeedBKgSort"); ++c) group(c, QStringLiteral("Concentrates"));
    for (long c = col("KgKg"); c <= col("PoundsPerDaySort"); ++c) group(c, QStringLiteral("M.O.C"));

    // Row 1: the column headings.
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.TextMatrix(1, c, QString());
        // Columns start hidden; the ones given a heading below get their width back.
        grid.ColWidth(c, 0);
    }
    grid.Row(1);
    auto heading = [&](const char* key, long width, const QString& text, long alignment) {
        const long c = col(key);
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    // The month view has no animal rows, so it borrows animal columns: LSMgtCode for the caption,
    // LSEarTag for the number of animals, LSName for the word after it and CalvedDate for the
    // month.
    if (months) {
        heading("LSMgtCode", 1200, QString(), kCostLeft);
        heading("LSEarTag", 500, QStringLiteral("No."), kCostRight);
        heading("LSName", 1150, QString(), kCostLeft);
        heading("CalvedDate", 700, QStringLiteral("Calved"), kCostCentre);
    } else {
        heading("LSMgtCode", 800, QStringLiteral("Code"), kCostLeft);
        grid.CellForeColor(0);
        heading("NameOrTag", 1450, QStringLiteral("Name"), kCostLeft);
        heading("CalvedDate", 900, QStringLiteral("Calved"), kCostCentre);
        heading("LactDays", ListDaysView() ? 550 : 0, QStringLiteral("Days"), kCostRight);
        heading("LactMths", 500, QStringLiteral("Mths"), kCostRight);
        heading("Dry", 250, QString(), kCostCentre);
        heading("LactNo", 350, QStringLiteral("Lac"), kCostCentre);
        heading("CS", 350, QStringLiteral("CS"), kCostLeft);
    }
    const QString sym = costSymbol();
    heading("MilkTotKg", 700, QStringLiteral("Tot.Kg"), kCostRight);
    heading("MilkValue", 700, QStringLiteral("Value ") + sym, kCostRight);
    heading("MilkKgDay", 700, QStringLiteral("Kg/Day"), kCostRight);
    heading("MilkLastRec", 700, QStringLiteral("L.Rec"), kCostRight);
    heading("FeedTotKg", 700, QStringLiteral("Tot.Kg"), kCostRight);
    heading("FeedValue", 700, QStringLiteral("Value ") + sym, kCostRight);
    heading("FeedAKg", 700, QStringLiteral("A.Kg"), kCostRight);
    heading("FeedBKg", 700, QStringLiteral("B.Kg"), kCostRight);
    heading("KgKg", 700, QStringLiteral("Kg/Kg"), kCostRight);
    heading("LactPounds", 700, QStringLiteral("Lact.") + sym, kCostRight);
    heading("PoundsPerDay", 700, sym + QStringLiteral("/Day"), kCostRight);

    grid.MergeRow(0, true);

    LoadDairyCostPerformanceGrid();
    // Runs after loading and has the last word on the widths of LactDays and LactMths.
    FormatDairyCostPerformance3();

    // Data cells take their heading's alignment; the names sit right.
    if (grid.Rows() > grid.FixedRows()) {
        const long nameCol = col("NameOrTag");
        for (long c = 0; c < grid.Cols(); ++c) {
            // The alignment is read from the heading before the selection moves to the data rows,
            // as CellAlignment speaks for the current cell.
            grid.Row(grid.FixedRows() - 1);
            grid.Col(c);
            long alignment = grid.CellAlignment();
            // The name is the exception: its heading stays left while the data goes right.
            if (!months && c == nameCol) alignment = kCostRight;
            grid.Row(grid.FixedRows());
            grid.RowSel(grid.Rows() - 1);
            grid.CellAlignment(alignment);
        }
        // The month view has emptied both total lines, so there is nothing to add for it.
        if (!months) {
            if (!m_helper) vb::Raise(91, QStringLiteral("CReports.FormatDairyCostPerformance"));
            m_helper->Helper_AddTotals();
        }
    }
}

// Shows either the days or the months of lactation by giving one column a width of 550 and the
// other 0. The month view returns early, as it uses neither column.
void CReports::FormatDairyCostPerformance3()
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatDairyCostPerformance3"));
    if (dairycost::costMonthView(frmWorking)) return;
    forms::FlexGrid& grid = *m_msgReport;
    const bool days = ListDaysView();
    grid.ColWidth(ListCol(QStringLiteral("LactDays")), days ? 550 : 0);
    grid.ColWidth(ListCol(QStringLiteral("LactMths")), days ? 0 : 550);
}

// Makes one pass over the records, which must come with cows before heifers, then by calving
// month, with an animal's rows together. A change in one of these closes what went before: the
// animal, then the month, then the group. An animal spans several records because the start and
// the end of her window come in separate rows.
void CReports::LoadDairyCostPerformanceGrid()
{
    using namespace dairycost;
    const QString source = QStringLiteral("CReports.LoadDairyCostPerformanceGrid");
    if (!ulvanimals::g || !ulvanimals::pf) vb::Raise(91, source);
    Declarations& g = *ulvanimals::g;
    PublicFunctions& pf = *ulvanimals::pf;
    forms::FlexGrid& grid = *m_msgReport;
    const bool months = costMonthView(frmWorking);
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    // One empty data row to start from.
    const long fixed = grid.FixedRows();
    // Rows are removed from the bottom up, so the numbers of those still to go don't shift.
    for (long r = grid.Rows() - 1; r > fixed; --r) grid.RemoveItem(r);
    if (grid.Rows() <= fixed) {
        grid.AddItem(QString());
    } else {
        for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(fixed, c, QString());
    }
    // The next row to write. Rows are inserted in front of it, so the empty row moves down and
    // stays last.
    m_lngDairyCostRow = fixed;

    // The milk prices read afresh for the whole run.
    pf.MilkPriceAt(g.g_dtmToday, 0, 0, true);

    // One text for each grid column. Joined with tabs it forms a whole row or total line, so blank
    // cells must be kept to hold the later ones in place.
    std::vector<QString> buffer(static_cast<std::size_t>(grid.Cols()));
    auto clearBuffer = [&] { std::fill(buffer.begin(), buffer.end(), QString()); };
    auto put = [&](const char* key, const QString& text) { buffer[static_cast<std::size_t>(col(key))] = text; };
    auto joined = [&] {
        QStringList cells;
        for (const QString& s : buffer) cells << s;
        return cells.join(QLatin1Char('\t'));
    };
    // 9999 means that no record has been read. After that it is 2 while cows are listed and 0 once
    // the heifers begin.
    long marker = 9999;
    // Without records the grid keeps its one empty row.
    if (!m_rsRptData || m_rsRptData->RecordCount() < 1) return;

    const QString money = g.strCurFormat;
    const float monthsFactor = g.g_sngMonthsFactor;
    CAniHandling handling;
    CostFigures month, grp;

    // The cows' types, the herd's recording days, every recording and every
    // group feed are read once for the run rather than once for each cow.
    jet::Recordset& rs = *m_rsRptData;
    // The animal's type is taken from the records if they carry it, otherwise looked up when she
    // is closed.
    const bool typed = rs.Fields().Contains(QStringLiteral("LSIDType"));
    // Recording days by type, read at the first animal of a type and shared by the later ones.
    std::map<QString, std::shared_ptr<jet::ado::Recordset>> herdDays;
    std::vector<std::int32_t> cows;
    // The earliest day a calved cow's window starts on (her last calving
    // row, else day 0): no recording before it is read.
    vb::Date earliest;
    {
        // The first day of each animal's window. It is 0 until a row marked B gives a date, so a
        // calved cow without such a row pulls the earliest day back to 0.
        std::map<std::int32_t, double> starts;
        jet::Field& idField = rs.Fields(QStringLiteral("LSIDNo"));
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const std::int32_t id = vb::NzLng(idField.Value());
            const vb::Variant calvedOn = rs.Fields(QStringLiteral("LastCalvedDate")).Value();
            const bool calved =
                !calvedOn.IsNull() && !calvedOn.IsEmpty() && !vb::NzStr(calvedOn).trimmed().isEmpty();
            const auto [at, added] = starts.try_emplace(id, 0.0);
            // An animal with several records goes into the list once, at her first.
            if (added) cows.push_back(id);
            if (calved && pf.NoNull(rs.Fields(QStringLiteral("DSFixed")).Value()) == QLatin1String("B"))
                at->second = vb::CDate(rs.Fields(QStringLiteral("UseDate")).Value()).serial;
            if (!calved) at->second = -1;   // no window: needs no recordings
        }
        bool first = true;
        for (const auto& [id, start] : starts) {
            if (start < 0) continue;
            // Keeps the smallest start of the calved animals: from 45100, 44900 and -1 it takes
            // 44900. The first flag is needed because the date held at the start is not yet a real
            // candidate.
            if (first || start < earliest.serial) earliest = vb::Date(start);
            first = false;
        }
    }
    CAniHandling::HerdRecordings recordings = CAniHandling::ReadHerdRecordings(cows, earliest);
    const CAniHandling::HerdFeedUses feeds = CAniHandling::ReadHerdFeedUses(cows);
    const std::vector<CAniHandling::FeedUse> noFeed;

    // The animal in hand.
    struct Animal {
        // Id 0 means that no animal is in hand, so the first record closes nothing.
        std::int32_t id = 0;
        long lactNo = 0;
        QString mgt, mgtSort, nameTag, nameTagSort, cs, status, type;
        vb::Date start, end;
        bool calved = true;   // false: no calving date, so no lactation window
    } cur;
    // Decides whether a month line says cows or heifers. It is set as an animal closes, so it
    // still describes the month that has just ended.
    long lastClosedLact = 0;
    // The first day of the calving month in hand: 0 before the first record,
    // -1 for animals that never calved.
    double currentMonth = 0;

    // Divides by N, so the caller raises N to at least 1 first. Figures per head use N, but those
    // per day use total days and Kg/Kg uses total milk. Cows with 6000 kg in 200 days and 3000 kg
    // in 300 days give 9000 / 500 = 18 kg a day, not the mean of 30 and 10.
    auto averageCells = [&](const CostFigures& f) {
        const double n = f.N;
        put("MilkTotKg", costFmt(vb::Variant(f.K / n), "0"));
        put("MilkValue", costFmt(vb::Variant(f.V / n), "0"));
        put("MilkKgDay", f.D > 0 ? costFmt(vb::Variant(double(f.K) / f.D), money) : QStringLiteral("0"));
        put("MilkLastRec", costFmt(vb::Variant(f.L / n), money));
        put("FeedTotKg", costFmt(vb::Variant(f.FK / n), "0"));
        put("FeedValue", costFmt(vb::Variant(f.FV / n), "0"));
        put("FeedAKg", costFmt(vb::Variant(f.A / n), money));
        put("FeedBKg", costFmt(vb::Variant(f.B / n), money));
        put("KgKg", f.K > 0 ? costFmt(vb::Variant(double(f.FK) / f.K), money) : QStringLiteral("0"));
        put("LactPounds", costFmt(vb::Variant((f.V - f.FV) / n), "0"));
        put("PoundsPerDay", f.D > 0 ? costFmt(vb::Variant(double(f.V - f.FV) / f.D), money) : QStringLiteral("0"));
    };
    // Adds the text at the end if the next row lies past the grid, otherwise puts it in front of
    // the row that is there.
    auto insertRow = [&](const QString& text) {
        if (m_lngDairyCostRow >= grid.Rows()) grid.AddItem(text);
        else grid.AddItem(text, m_lngDairyCostRow);
    };

    // Works out the animal in hand and adds her to the running sums; in the cow view it also
    // writes her row. The last animal is closed with insert false, so that she takes the empty row
    // left from the start.
    auto closeAnimal = [&](bool insert) {
        if (!months && insert) insertRow(QString());
        std::int32_t kg = 0, val = 0, fkg = 0, fval = 0;
        float last = 0, a = 0, b = 0;
        long d = 0;
        // An animal that has not calved keeps zeros throughout. She is counted as a cow or heifer
        // but stays out of the sums.
        if (cur.calved) {
            const QString type = typed ? cur.type : vb::NzStr(pf.GetLSField(cur.id, QStringLiteral("LSIDType")));
            auto days = herdDays.find(type);
            if (days == herdDays.end()) {
                auto read = handling.GetMilkRecordingDatesRS(type, false, false, false);
                // The days must be in date order before an animal walks them; the sorted set is
                // then kept for the type.
                read->setSort(QStringLiteral("MADate ASC"));
                days = herdDays.emplace(type, read).first;
            }
            // Each cow walks the days from the first, as on a list of her own.
            if (days->second->RecordCount() > 0) days->second->MoveFirst();
            // Puts the shared recordings on this cow and the start of her window, which the milk
            // calculation after it reads from.
            CAniHandling::PlaceCowRecordings(recordings, cur.id, cur.start);
            handling.GetCowLactationMilkDetails(cur.id, type, cur.start, cur.end, &kg, &val, nullptr, &last, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, false, nullptr, false, nullptr, false, days->second,
                                                recordings.rs);
            const auto uses = feeds.find(cur.id);
            // A cow without group feeds gets the empty list, which leaves nothing to add up.
            CAniHandling::GetCowLactationFeedDetails(uses == feeds.end() ? noFeed : uses->second, cur.start, cur.end,
                                                     fkg, fval, a, b);
            // Whole days between the two dates: from day 45000 to day 45200 is 200. Times of day
            // are cut off first.
            d = static_cast<long>(vb::Int(cur.end.serial) - vb::Int(cur.start.serial));
        }
        if (cur.lactNo > 1) ++month.C;
        else ++month.H;
        lastClosedLact = cur.lactNo;
        const long m = long(val) - long(fval);
        // An animal without days or milk would pull the averages down, so she adds nothing here. N
        // can therefore be smaller than C + H.
        if (d > 0 && kg > 0) {
            ++month.N;
            month.D += d;
            month.K += kg;
            month.V += val;
            month.L += last;
            month.FK += fkg;
            month.FV += fval;
            // Rounded at each addition, with halves going to the even number: 10 plus 2.5 gives 12
            // and 10 plus 3.5 gives 14. The total can differ a little from the sum of the shown
            // values.
            month.A = static_cast<long>(vb::RoundEven(double(month.A) + a));
            month.B = static_cast<long>(vb::RoundEven(double(month.B) + b));
            month.P += double(m) / d;
        }
        // The month view needs just the sums, not a row for the animal.
        if (months) return;

        const long row = m_lngDairyCostRow;
        auto cell = [&](const char* key, const QString& text) { grid.TextMatrix(row, col(key), text); };
        // Below 1 kg of milk the ratio is set to 0, which avoids dividing by zero; the margin per
        // day does the same below 1 day.
        const double kgKg = kg < 1 ? 0.0 : (double(a) + double(b)) / kg;
        const double perDay = d < 1 ? 0.0 : double(m) / d;
        cell("LSIDNo", QString::number(cur.id));
        for (const char* empty : {"LDIDType", "LSEarTag", "LSEarTagSort", "LSName", "LSNameSort"}) cell(empty, QString());
        cell("LSMgtCode", cur.mgt);
        cell("LSMgtCodeSort", cur.mgtSort);
        cell("NameOrTag", cur.nameTag);
        cell("NameOrTagSort", cur.nameTagSort);
        if (cur.calved) {
            cell("CalvedDate", costFmt(vb::Variant(cur.start), "dd/mm/yy"));
            cell("CalvedDateSort", costFmt(vb::Variant(vb::Int(cur.start.serial)), "000000000000"));
            cell("LactDays", QString::number(d));
            cell("LactDaysSort", costFmt(vb::Variant(std::int32_t(d)), "000000"));
            // Whole months, rounded down: with a factor of 30.5, 200 days give 6.
            cell("LactMths", QString::number(static_cast<long>(vb::Int(float(d) / monthsFactor))));
        } else {
            for (const char* empty : {"CalvedDate", "CalvedDateSort", "LactDays", "LactDaysSort", "LactMths"})
                cell(empty, QString());
        }
        cell("Dry", cur.status == QLatin1String("D") ? QStringLiteral("D") : QString());
        cell("LactNo", QString::number(cur.lactNo));
        cell("LactNoSort", costFmt(vb::Variant(std::int32_t(cur.lactNo)), "000"));
        cell("CS", cur.cs);
        cell("MilkTotKg", QString::number(kg));
        // The partner is padded with zeros so that sorting as text follows the number: 950 becomes
        // 000950 and comes before 010200.
        cell("MilkTotKgsort", costFmt(vb::Variant(kg), "000000"));
        cell("MilkValue", QString::number(val));
        cell("MilkValuesort", costFmt(vb::Variant(val), "000000"));
        // Without days there is no rate to show, so both cells stay blank instead of reading 0.
        cell("MilkKgDay", d > 0 ? costFmt(vb::Variant(double(kg) / d), money) : QString());
        cell("MilkKgDaySort", d > 0 ? costFmt(vb::Variant(double(kg) / d), "000.00") : QString());
        cell("MilkLastRec", costFmt(vb::Variant(last), money));
        cell("MilkLastRecSort", costFmt(vb::Variant(last), "000.00"));
        cell("FeedTotKg", QString::number(fkg));
        cell("FeedTotKgSort", costFmt(vb::Variant(fkg), "000000"));
        cell("FeedValue", QString::number(fval));
        cell("FeedValueSort", costFmt(vb::Variant(fval), "000000"));
        cell("FeedAKg", costFmt(vb::Variant(a), money));
        cell("FeedAKgSort", costFmt(vb::Variant(a), "00000.00"));
        cell("FeedBKg", costFmt(vb::Variant(b), money));
        cell("FeedBKgSort", costFmt(vb::Variant(b), "00000.00"));
        cell("KgKg", costFmt(vb::Variant(kgKg), money));
        cell("KgKgsort", costFmt(vb::Variant(kgKg), "000.00"));
        cell("LactPounds", QString::number(m));
        cell("LactPoundsSort", costFmt(vb::Variant(std::int32_t(m)), "000000"));
        cell("PoundsPerDay", costFmt(vb::Variant(perDay), money));
        cell("PoundsPerDaySort", costFmt(vb::Variant(perDay), "0000.00"));
        ++m_lngDairyCostRow;
    };

    // Leaves N out on purpose of the addition: the month line adds it separately, before it may
    // raise it to 1.
    auto addInto = [](CostFigures& to, const CostFigures& f) {
        to.C += f.C;
        to.H += f.H;
        to.K += f.K;
        to.V += f.V;
        to.D += f.D;
        to.L += f.L;
        to.FK += f.FK;
        to.FV += f.FV;
        to.A += f.A;
        to.B += f.B;
        to.P += f.P;
    };
    auto monthRow = [&] {
        if (!months) return;
        clearBuffer();
        put("LSMgtCode", QStringLiteral("Averages For : "));
        put("LSEarTag", QString::number(month.C + month.H));
        put("LSName", pf.DoPlural(std::int32_t(month.C + month.H),
                                  lastClosedLact > 1 ? QStringLiteral("Cow%\\s%") : QStringLiteral("Heifer%\\s%")));
        // The month still holds the value of the animals just closed, as the main loop moves it on
        // after the breaks. Animals that have not calved (-1) get a line without a month name.
        if (currentMonth > 0) {
            const int mm = vb::Month(vb::Date(currentMonth));
            put("CalvedDate", QString::fromLatin1(kCostMonthNames[mm - 1]));
        }
        // Must come before the next step. A month without milk has N = 0 and is given 1 just to
        // allow the division; added later, that 1 would count an animal that isn't there.
        grp.N += month.N;
        if (month.N == 0) month.N = 1;
        averageCells(month);
        insertRow(joined());
        ++m_lngDairyCostRow;
        addInto(grp, month);
        // Emptied once the group has taken the figures, otherwise the next month would include
        // them again.
        month = CostFigures{};
    };
    auto groupRow = [&](bool finalRow) {
        if (!months) return;
        clearBuffer();
        // The month's figures serve as a working copy, so raising N below leaves the group
        // untouched. The group is not cleared after the cows, which is why the closing line covers
        // cows and heifers together.
        month = grp;
        put("LSMgtCode", QStringLiteral("Averages For : "));
        if (finalRow) {
            put("LSEarTag", QString::number(month.C + month.H));
            put("LSName", QStringLiteral("Cows + Heifers"));
        } else {
            put("LSEarTag", QString::number(month.C));
            put("LSName", pf.DoPlural(std::int32_t(month.C), QStringLiteral("Cow%\\s%")));
        }
        if (month.N == 0) month.N = 1;
        averageCells(month);
        insertRow(joined());
        // The whole row is selected first, so that colour and underline are meant for the line and
        // not for one cell.
        grid.Row(m_lngDairyCostRow);
        grid.Col(0);
        grid.ColSel(grid.Cols() - 1);
        grid.CellForeColor(kCostBlue);
        grid.CellFontUnderline(true);
        ++m_lngDairyCostRow;
        if (!finalRow) month = CostFigures{};
    };

    auto field = [&](const char* name) { return rs.Fields(QString::fromLatin1(name)).Value(); };
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        const std::int32_t id = vb::NzLng(field("LSIDNo"));
        const long lactNo = vb::CLng(field("LactNo"));
        const vb::Variant calvedOn = field("LastCalvedDate");
        // A heifer that never calved has no calving month: she is listed
        // without a lactation window instead of stopping the report.
        const bool calved = !calvedOn.IsNull() && !calvedOn.IsEmpty() && !vb::NzStr(calvedOn).trimmed().isEmpty();
        double thisMonth = -1;
        if (calved) {
            const vb::Date c = vb::CDate(calvedOn);
            // The first of the month stands for the month, with its year: 17 March becomes 1
            // March, and the same month of another year is a separate line.
            thisMonth = vb::DateSerial(vb::Year(c), vb::Month(c), 1).serial;
        }

        // The widest break is tested first, since it includes the narrower ones: passing from cows
        // to heifers closes the animal, her month and the cow group. Tested in another order, the
        // group line would be missed when the month changes as well.
        if (marker != 9999 && lactNo < marker) {
            closeAnimal(true);
            monthRow();
            groupRow(false);
        } else if (currentMonth != 0 && thisMonth != currentMonth) {
            closeAnimal(true);
            monthRow();
        } else if (id != cur.id && cur.id > 0) {
            closeAnimal(true);
        }
        // With lactations 5, 3 and 1, the 5 sets the marker to 2, the 3 is not below it, and the 1
        // is, which ends the cows and sets the marker to 0. Nothing is below 0, so there is no
        // further group break.
        if (lactNo < marker) marker = lactNo > 1 ? 2 : 0;
        currentMonth = thisMonth;
        // Her details come from her first record; the later ones just move the window.
        if (id != cur.id) {
            cur = Animal{};
            cur.id = id;
            cur.lactNo = lactNo;
            cur.mgt = vb::NzStr(field("LSMgtCode"));
            cur.mgtSort = vb::NzStr(field("LSMgtCodeSort"));
            cur.nameTag = vb::NzStr(field("NameTag"));
            cur.nameTagSort = vb::NzStr(field("NameTagSort"));
            cur.cs = vb::NzStr(field("LSDepType"));
            cur.status = vb::NzStr(field("MilkStatus"));
            if (typed) cur.type = vb::NzStr(field("LSIDType"));
            cur.start = vb::Date(0.0);
            // The window stays open until today unless a row marked D gives an earlier or other
            // end.
            cur.end = g.g_dtmToday;
            cur.calved = calved;
        }
        const QString fixedCode = pf.NoNull(field("DSFixed"));
        // B sets the start of the window and D its end. Both may come in either order, as the
        // window is not used before the animal is closed.
        if (fixedCode == QLatin1String("B")) cur.start = vb::CDate(field("UseDate"));
        else if (fixedCode == QLatin1String("D")) cur.end = vb::CDate(field("UseDate"));
    }
    // The last animal, month and group have no following record to close them, so it is done here.
    closeAnimal(false);
    monthRow();
    groupRow(true);
    if (months) {
        // Emptied so that lines from a cow view don't show under the month view.
        m_strTotalLine.clear();
        m_strTotalLine2.clear();
        return;
    }

    // The totals and averages lines of the cow view.
    clearBuffer();
    // Counts the animals listed, while the sums beside it cover those with milk and days.
    put("LSMgtCode", QString::number(month.C + month.H));
    put("NameOrTag", QStringLiteral("Cows Selected"));
    put("MilkTotKg", QString::number(month.K));
    put("MilkValue", QString::number(month.V));
    put("MilkLastRec", costFmt(vb::Variant(month.L), money));
    put("FeedTotKg", QString::number(month.FK));
    put("FeedValue", QString::number(month.FV));
    put("FeedAKg", costFmt(vb::Variant(std::int32_t(month.A)), money));
    put("FeedBKg", costFmt(vb::Variant(std::int32_t(month.B)), money));
    put("LactPounds", QString::number(month.V - month.FV));
    // The sum of the cows' own daily margins, that is, what the listed cows bring in together per
    // day.
    put("PoundsPerDay", costFmt(vb::Variant(month.P), money));
    m_strTotalLine = joined();
    clearBuffer();
    put("NameOrTag", QStringLiteral("Averages : "));
    // The month view's breaks did not run here, so the figures still hold the whole report; N is
    // raised after the totals are written, to allow the division.
    if (month.N < 1) month.N = 1;
    const double daysEach = double(month.D) / month.N;
    put("LactDays", costFmt(vb::Variant(daysEach), "0"));
    // The mean number of days is turned into whole months, rounded down as in the animal rows.
    put("LactMths", costFmt(vb::Variant(vb::Int(daysEach / monthsFactor)), "0"));
    averageCells(month);
    m_strTotalLine2 = joined();
}
