// The beef profit performance grid (a source and a destination line per
// animal sold, with the averages at source and at destination) and the
// weight gain grid (first and last weighing of each weighed animal).
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports_BeefSteps.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <cmath>
#include <iterator>

namespace {

// The order here is a contract. Most code finds a column by name through ListCol, but the averages
// lines in FormatProfitPerformance are tab-joined strings filled by position: LSEarTag is 3,
// NABusName 8, TotalCost 17, AgeInDays 23 and AgeInMonths 25. Inserting or moving a name means
// renumbering those positions too.
const char* const kBeefProfitColumns[] = {
    "LSIDNo",    "LineType",      "LSIDType", "LSEarTag",    "LSEarTagSort",    "LSMgtCode",   "LSBreed",
    "LSSex",     "NABusName",     "DestNAID", "SourceNAID",  "EventDate",       "EventDateSort", "Days",
    "Weight",    "Price",         "PoundsPerLiveKg", "TotalCost", "KOPerCent", "MLCGrade",   "Profit",
    "TotalPoundsPerKg", "PoundsPerDay", "AgeInDays", "AgeInDaysSort", "AgeInMonths", "LastWeight"};

// Columns are reached by name, except that the alignment loop in FormatWeightGain starts at column
// 1 and so relies on LSIDNo staying first.
const char* const kBeefWeightColumns[] = {
    "LSIDNo",         "LSIDType",        "LSIDTypeSort",       "LSEarTag",           "LSEarTagSort",
    "LSBreed",        "LSBreedSort",     "LSSex",              "LSSexSort",          "FirstWeighDate",
    "FirstWeighDateSort", "FirstWeight", "FirstAgeInDays",     "FirstAgeInDaysSort", "FirstAgeInMonths",
    "FirstAgeInMonthsSort", "FirstFeed", "FirstComment",       "LWG",                "DLWG",
    "LastWeighDate",  "LastWeighDateSort", "LastWeight",       "LastAgeInDays",      "LastAgeInDaysSort",
    "LastAgeInMonths", "LastAgeInMonthsSort", "LastFeed",      "LastComment"};

} // namespace

// ---- Profit performance

void CReports::FormatProfitPerformance(std::shared_ptr<vb::Dictionary>& dicFeedCosts)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatProfitPerformance"));
    forms::FlexGrid& grid = *m_msgReport;
    // Drawing comes back when this object goes out of scope, so the early return for an empty grid
    // and a raised error both restore it.
    beefsteps::DrawingOff drawing(grid);
    BuildColumnMap(kBeefProfitColumns, std::size(kBeefProfitColumns));
    grid.Cols(m_dicDef->Count());
    // Every column starts at zero width, so one that is given no width later, such as LineType or
    // LastWeight, carries data for the calculations without showing.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    const QString sym = beefsteps::Symbol();
    LayListHeadings(grid, 0,
                    {{"LSIDType", 300, "T", beefsteps::kLeft},
                     {"LSEarTag", 1500, "EarTag", beefsteps::kLeft},
                     {"LSMgtCode", 700, "Code", beefsteps::kLeft},
                     {"LSBreed", 600, "Breed", beefsteps::kLeft},
                     {"LSSex", 500, "Sex", beefsteps::kCentre},
                     {"NABusName", 2500, "Source/Destination", beefsteps::kLeft},
                     {"EventDate", 900, "Date", beefsteps::kCentre},
                     {"Days", 800, "Days", beefsteps::kRight},
                     {"Weight", 1000, "Weight", beefsteps::kRight},
                     {"Price", 1000, "Price ", beefsteps::kRight},
                     {"PoundsPerLiveKg", 800, "/LKg", beefsteps::kRight},
                     {"TotalCost", 1000, "OthCost", beefsteps::kRight},
                     {"KOPerCent", 1000, "KO%", beefsteps::kRight},
                     {"MLCGrade", 1000, "MLC", beefsteps::kLeft},
                     {"Profit", 1000, "Profit ", beefsteps::kRight},
                     {"TotalPoundsPerKg", 800, "/DKg", beefsteps::kRight},
                     {"PoundsPerDay", 800, "/Day", beefsteps::kRight},
                     {"AgeInDays", 0, "Age (D)", beefsteps::kRight},
                     {"AgeInMonths", 0, "Age (M)", beefsteps::kRight}});
    grid.TextMatrix(0, ListCol(QStringLiteral("Price")), QStringLiteral("Price ") + sym);
    grid.TextMatrix(0, ListCol(QStringLiteral("Profit")), QStringLiteral("Profit ") + sym);
    // Runs before the empty-grid return, so the age column matching the current view is chosen
    // even when there are no rows.
    FormatProfitPerformance2();
    // Cleared ahead of the return below, otherwise a grid without rows would keep the averages
    // text of the previous formatting.
    m_strTotalLine.clear();
    m_strTotalLine2.clear();
    if (grid.Rows() <= grid.FixedRows()) return;

    // The averages lines of an earlier formatting go before the rows are
    // read again, and rows already holding their group-feed cost keep it.
    RemoveTotalLines(&grid);
    const long cId = ListCol(QStringLiteral("LSIDNo")), cLine = ListCol(QStringLiteral("LineType")),
               cCost = ListCol(QStringLiteral("TotalCost")), cProfit = ListCol(QStringLiteral("Profit")),
               cDead = ListCol(QStringLiteral("LastWeight")), cDays = ListCol(QStringLiteral("Days")),
               cWeight = ListCol(QStringLiteral("Weight")), cPrice = ListCol(QStringLiteral("Price")),
               cPerLive = ListCol(QStringLiteral("PoundsPerLiveKg")), cKO = ListCol(QStringLiteral("KOPerCent")),
               cPerDead = ListCol(QStringLiteral("TotalPoundsPerKg")), cPerDay = ListCol(QStringLiteral("PoundsPerDay")),
               cAgeD = ListCol(QStringLiteral("AgeInDays")), cAgeM = ListCol(QStringLiteral("AgeInMonths"));
    long animals = 0, koCount = 0;
    // Starting at 0 means that leading rows whose LSIDNo is zero or not a number match it and are
    // not counted as an animal.
    double prev = 0;
    // One object serves the whole loop, so the herd-wide feed query runs at most once. It holds
    // the caller's dictionary by reference and adds the costs it finds there. An unset dictionary
    // raises error 91 only when the first row needs a cost.
    beefsteps::FeedCosts feedCosts(dicFeedCosts, "CReports.FormatProfitPerformance");
    double sW = 0, sV = 0, sVL = 0, sO = 0, dW = 0, dV = 0, dVL = 0, ko = 0, profitSum = 0, perDead = 0, perDay = 0;
    std::int32_t days = 0, ages = 0;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        // Asked before this pass changes any cell of the row. The answer matters because the feed
        // step adds to the existing cost and subtracts from the existing profit, so running it
        // twice on a row would charge the feed twice.
        const bool adjusted = BeefRowAdjusted(QStringLiteral("PPR"), r);
        bool isAnimal = false;
        const double id = beefsteps::CellNumber(grid.TextMatrix(r, cId), &isAnimal);
        // Lines of one animal must be adjacent, as only the previous row is compared. Ids 12, 12,
        // 15 count as two animals, and the second row loses its repeated tag, code, breed and sex.
        if (id == prev) {
            for (const char* k : {"LSIDType", "LSEarTag", "LSMgtCode", "LSBreed", "LSSex"})
                grid.TextMatrix(r, ListCol(QString::fromLatin1(k)), QString());
        } else {
            ++animals;
        }
        const QString line = grid.TextMatrix(r, cLine);
        // The feed cost goes on both the source and the destination line, but only the destination
        // line has profit figures to recalculate. With feed 5, a cost of 20 becomes 25 and a
        // profit of 100 becomes 95; at a LastWeight of 250 and 190 days that gives 0.38 per kg and
        // 0.50 per day.
        if (isAnimal && !adjusted) {
            const double feed = feedCosts.Of(std::int32_t(id));
            bool ok = false;
            const double cost = beefsteps::CellNumber(grid.TextMatrix(r, cCost), &ok);
            // A cost cell that is blank or not numeric takes the feed cost alone.
            grid.TextMatrix(r, cCost, beefsteps::Money(ok ? cost + feed : feed));
            if (line == QLatin1String("D")) {
                const double before = beefsteps::CellNumber(grid.TextMatrix(r, cProfit), &ok);
                const double profit = (ok ? before : 0) - feed;
                grid.TextMatrix(r, cProfit, beefsteps::Money(profit));
                const double dead = beefsteps::CellNumber(grid.TextMatrix(r, cDead), &ok);
                // The new profit is used here, not the cell's earlier figure. A missing or zero
                // weight gives 0 instead of a division by zero.
                grid.TextMatrix(r, cPerDead, beefsteps::Money(ok && dead != 0 ? profit / dead : 0));
                const double d = beefsteps::CellNumber(grid.TextMatrix(r, cDays), &ok);
                // Fewer than one day also gives 0.
                grid.TextMatrix(r, cPerDay, beefsteps::Money(ok && d >= 1 ? profit / d : 0));
            }
        }
        // Cells that do not read as numbers add nothing.
        auto n = [&](long c) { return beefsteps::CellNumber(grid.TextMatrix(r, c)); };
        // The sums read the cells after the feed step, so they include it. Any line type other
        // than S is added to the destination figures.
        if (line == QLatin1String("S")) {
            sW += n(cWeight);
            sV += n(cPrice);
            sVL += n(cPerLive);
            sO += n(cCost);
        } else {
            days += std::int32_t(std::lround(n(cDays)));
            dW += n(cWeight);
            dV += n(cPrice);
            dVL += n(cPerLive);
            bool ok = false;
            const double k = beefsteps::CellNumber(grid.TextMatrix(r, cKO), &ok);
            // Only rows with a numeric KO% enter its divisor, unlike the other averages, which
            // divide by the number of animals. Values 54, 56 and a blank average 55, not 37.
            if (ok) {
                ko += k;
                ++koCount;
            }
            profitSum += n(cProfit);
            // Sums the per-kg figure of each line, so the result is a mean of ratios: 100 over 200
            // kg and 300 over 300 kg average 0.75, not 400 / 500 = 0.80.
            perDead += n(cPerDead);
            perDay += n(cPerDay);
            // Days or months are summed according to the view, and the same test below picks the
            // column that receives the average.
            ages += std::int32_t(std::lround(n(beefsteps::DaysView() ? cAgeD : cAgeM)));
        }
        prev = std::trunc(id);
    }
    // Called once the rows hold their adjusted figures and before the averages lines are added.
    RememberBeefRows(QStringLiteral("PPR"));

    const double a = double(animals);
    // With no animals counted the averages come out as 0.
    auto avg = [&](double s) { return a > 0 ? s / a : 0.0; };
    // Each list ends at its last filled column: TotalCost at 17 for the source line, and AgeInDays
    // at 23 or AgeInMonths at 25 for the destination line.
    QStringList one(18), two(beefsteps::DaysView() ? 24 : 26);
    one[3] = QString::number(animals) + QStringLiteral(" Animals");
    one[8] = QStringLiteral("Averages At Source");
    one[14] = beefsteps::Fmt(avg(sW), "###0.00");
    one[15] = beefsteps::Money(avg(sV));
    one[16] = beefsteps::Money(avg(sVL));
    one[17] = beefsteps::Money(avg(sO));
    two[8] = QStringLiteral("Averages At Destination");
    two[13] = beefsteps::Fmt(avg(days), "###0");
    two[14] = beefsteps::Fmt(avg(dW), "###0.00");
    two[15] = beefsteps::Money(avg(dV));
    two[16] = beefsteps::Money(avg(dVL));
    two[18] = beefsteps::Fmt(koCount ? ko / double(koCount) : 0.0, "###0");
    two[20] = beefsteps::Money(avg(profitSum));
    two[21] = beefsteps::Money(avg(perDead));
    two[22] = beefsteps::Money(avg(perDay));
    two[beefsteps::DaysView() ? 23 : 25] = beefsteps::Fmt(avg(ages), "###0");
    m_strTotalLine = one.join(QLatin1Char('\t'));
    m_strTotalLine2 = two.join(QLatin1Char('\t'));
    if (!m_helper) vb::Raise(91, QStringLiteral("CReports.FormatProfitPerformance"));
    // Both line strings must be complete before this call.
    m_helper->Helper_AddTotals();

    const long fill = grid.FillStyle();
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.Row(0);
        grid.Col(c);
        // The heading's alignment has to be read before SelectBlock moves the current cell. The
        // repeating fill style then spreads it over the column's rows in one assignment.
        const long alignment = grid.CellAlignment();
        beefsteps::SelectBlock(grid, grid.FixedRows(), c, c);
        grid.CellAlignment(alignment);
    }
    grid.FillStyle(fill);
}

void CReports::FormatProfitPerformance2()
{
    // Leaves quietly when there is no grid or the current column map lacks the age columns, so it
    // never looks up a name that is not there.
    if (!m_msgReport || !m_dicDef || !m_dicDef->Find(QStringLiteral("AgeInDays")) ||
        !m_dicDef->Find(QStringLiteral("AgeInMonths")))
        return;
    const bool days = beefsteps::DaysView();
    m_msgReport->ColWidth(ListCol(QStringLiteral("AgeInDays")), days ? 650 : 0);
    m_msgReport->ColWidth(ListCol(QStringLiteral("AgeInMonths")), days ? 0 : 650);
}

// ---- Weight gain

void CReports::FormatWeightGain()
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatWeightGain"));
    forms::FlexGrid& grid = *m_msgReport;
    beefsteps::DrawingOff drawing(grid);
    BuildColumnMap(kBeefWeightColumns, std::size(kBeefWeightColumns));
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    const bool longTags = ulvanimals::g && ulvanimals::g->g_lngETagLength > 14;
    LayListHeadings(grid, 0,
                    {{"LSIDType", 300, "T", beefsteps::kCentre},
                     {"LSEarTag", longTags ? 1690 : 1450, "EarTag", beefsteps::kLeft},
                     {"LSBreed", 600, "Breed", beefsteps::kLeft},
                     {"LSSex", beefsteps::kSexWidth, "Sex", beefsteps::kCentre},
                     {"FirstWeighDate", 900, "Date", beefsteps::kCentre},
                     {"FirstWeight", 800, "Kgs", beefsteps::kRight},
                     {"FirstAgeInDays", 0, "Age", beefsteps::kRight},
                     {"FirstAgeInMonths", 500, "Age", beefsteps::kRight},
                     {"FirstFeed", 0, "Feed", beefsteps::kLeft},
                     {"FirstComment", 1700, "Comment", beefsteps::kLeft},
                     {"LWG", 800, "LWG", beefsteps::kRight},
                     {"DLWG", 900, "Kg/Day", beefsteps::kRight},
                     {"LastWeighDate", 900, "Date", beefsteps::kCentre},
                     {"LastWeight", 800, "Kgs", beefsteps::kRight},
                     {"LastAgeInDays", 0, "Age", beefsteps::kRight},
                     {"LastAgeInMonths", 500, "Age", beefsteps::kRight},
                     {"LastFeed", 0, "Feed", beefsteps::kLeft},
                     {"LastComment", 1700, "Comment", beefsteps::kLeft}});
    // Set before the empty-grid return, so the pairs of shown and sort columns are in place even
    // without rows.
    GridWrapper(QStringLiteral("ulvmsgReport"))
        .SortLinks(ListSortLinks({{"LSIDType", "LSIDTypeSort"},
                                  {"LSEarTag", "LSEarTagSort"},
                                  {"LSBreed", "LSBreedSort"},
                                  {"LSSex", "LSSexSort"},
                                  {"FirstWeighDate", "FirstWeighDateSort"},
                                  {"FirstAgeInDays", "FirstAgeInDaysSort"},
                                  {"FirstAgeInMonths", "FirstAgeInMonthsSort"},
                                  {"LastWeighDate", "LastWeighDateSort"},
                                  {"LastAgeInDays", "LastAgeInDaysSort"},
                                  {"LastAgeInMonths", "LastAgeInMonthsSort"}}));
    if (grid.Rows() <= grid.FixedRows()) return;
    grid.RowData(grid.Rows() - 1, 1);
    const long fill = grid.FillStyle();
    for (long c = 1; c < grid.Cols(); ++c) {
        grid.Row(0);
        grid.Col(c);
        const long alignment = grid.CellAlignment();
        beefsteps::SelectBlock(grid, grid.FixedRows(), c, c);
        grid.CellAlignment(alignment);
        // The block is still selected, so the whole zero-width column takes the background colour.
        // Columns headed Age are spared because FormatWeightGain2 can widen them later, and their
        // text must then be readable.
        if (grid.ColWidth(c) == 0 && !grid.TextMatrix(0, c).contains(QLatin1String("Age")))
            grid.CellForeColor(forms::vbWindowBackground);
    }
    // Has to follow the loop, which colours hidden columns down to the last row and would
    // otherwise overwrite the blue there.
    beefsteps::SelectBlock(grid, grid.Rows() - 1, 0, grid.Cols() - 1);
    grid.CellForeColor(beefsteps::kBlue);
    grid.CellFontUnderline(true);
    grid.FillStyle(fill);
    FormatWeightGain2();
    grid.Enabled(true);
}

void CReports::FormatWeightGain2()
{
    // Two of the four age names are tested; all four come from the same column array.
    if (!m_msgReport || !m_dicDef || !m_dicDef->Find(QStringLiteral("FirstAgeInDays")) ||
        !m_dicDef->Find(QStringLiteral("LastAgeInMonths")))
        return;
    const bool days = beefsteps::DaysView();
    // Days and months columns trade the same 500 twips, so switching the view keeps the overall
    // width.
    for (const char* k : {"FirstAgeInDays", "LastAgeInDays"}) m_msgReport->ColWidth(ListCol(QString::fromLatin1(k)), days ? 500 : 0);
    for (const char* k : {"FirstAgeInMonths", "LastAgeInMonths"})
        m_msgReport->ColWidth(ListCol(QString::fromLatin1(k)), days ? 0 : 500);
}
