// The herd summary's udder-health, production, fertility and mastitis
// figures, made from herd monthly details filled as an "HDSUM" run hands
// them back.
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "platform/vb/Date.h"

#include <gtest/gtest.h>

#include <map>

namespace modOZRI_HerdSummary_tests {

namespace {

using namespace modOZRI_Indices;

// Monthly details of a few cows: every field of the herd-summary map, one
// slot per month 0 to N + 22, blank as the engine leaves a month not set.
class HerdDetails {
public:
    explicit HerdDetails(int lastYearsMonth) : m_slots(lastYearsMonth + 23)
    {
        m_map = std::make_shared<vb::Dictionary>();
        const QStringList names = clsOZRIReports::MonthlyFieldNames(QStringLiteral("HDSUM"));
        for (int i = 0; i < names.size(); ++i) m_map->Add(vb::Variant(names[i]), vb::Variant(i + 1));
    }
    // Recording dates of the slots, every 30 days back from slot 1's date.
    void Dates(vb::Date slot1) { m_slot1 = long(slot1.serial); }

    void Set(long cow, const char* field, int m, double value)
    {
        const QString f = QString::fromLatin1(field);
        const int w = clsOZRIReports::FieldWidth(f);
        Text(cow, f).replace(m * w, w, QString::number(qint64(value)).rightJustified(w, QLatin1Char('0')));
    }
    void Code(long cow, const char* field, int m, const char* code)
    {
        const QString f = QString::fromLatin1(field);
        const int w = clsOZRIReports::FieldWidth(f);
        Text(cow, f).replace(m * w, w, QString::fromLatin1(code).leftJustified(w, QLatin1Char(' ')));
    }
    // The same value in every slot from..to.
    void Span(long cow, const char* field, int from, int to, double value)
    {
        for (int m = from; m <= to; ++m) Set(cow, field, m, value);
    }

    vb::DictionaryPtr Details()
    {
        auto d = std::make_shared<vb::Dictionary>();
        for (long id : m_order) {
            vb::VariantArray a(std::size_t(m_map->Count()) + 1);
            for (const vb::Variant& key : m_map->Keys()) a[std::size_t(vb::CLng(m_map->Item(key)))] = vb::Variant(Text(id, key.ToString()));
            d->Add(vb::Variant(int(id)), vb::Variant(std::move(a)));
        }
        return d;
    }
    vb::DictionaryPtr Map() const { return m_map; }

private:
    QString& Text(long cow, const QString& field)
    {
        if (!m_cows.count(cow)) {
            m_order.push_back(cow);
            auto& texts = m_cows[cow];
            for (const vb::Variant& key : m_map->Keys()) {
                const QString name = key.ToString();
                const int w = clsOZRIReports::FieldWidth(name);
                static const QStringList spaced = {"CurrentStatus", "CurrentINF", "PreviousINF", "CalvingINF", "ThirtyDay",
                                                   "CurrentDP", "CurrentDPSuccess", "CurrentLIMI", "CurrentDCT",
                                                   "CMQuartersAffected", "DaysInHerd", "MastitisDaysAtRisk", "DiM",
                                                   "LastFullLactDiM", "DaysInMilk", "DaysAtRisk", "DaysAtRiskOverall",
                                                   "DaysAtRiskDry", "DaysAtRiskLactation"};
                texts[name] = QString(m_slots * w, spaced.contains(name) ? QLatin1Char(' ') : QLatin1Char('0'));
            }
            if (m_slot1)
                for (int m = 0; m < m_slots; ++m) {
                    const int w = clsOZRIReports::FieldWidth(QStringLiteral("RecordingDate"));
                    texts[QStringLiteral("RecordingDate")].replace(
                        m * w, w, QString::number(m_slot1 - 30 * (m - 1)).rightJustified(w, QLatin1Char('0')));
                }
        }
        return m_cows[cow][field];
    }

    int m_slots;
    long m_slot1 = 0;
    vb::DictionaryPtr m_map;
    std::vector<long> m_order;
    std::map<long, std::map<QString, QString>> m_cows;
};

struct Figures {
    OZRIReportTable figures, herdCounts, infection, chart;
    double ntiLact = -1, ntiDry = -1;
    int steps = 0;
    void Build(HerdDetails& herd, HerdSummaryInputs in)
    {
        BuildHerdSummaryFigures(herd.Details(), herd.Map(), in, figures, herdCounts, infection, chart, ntiLact, ntiDry,
                                [this] { ++steps; });
    }
    static QString Cell(const OZRIReportTable& t, int row, int col) { return vb::NzStr(t[std::size_t(row)][std::size_t(col)]); }
};

HerdSummaryInputs Inputs(int N)
{
    HerdSummaryInputs in;
    in.lngLastYearsMonth = N;
    in.dtmThisRecDate = vb::DateSerial(2024, 4, 10);
    return in;
}

TEST(modOZRI_HerdSummary, NTIRatios)
{
    // Cows at the latest recording: cell count, its threshold, the previous
    // count and its threshold, and whether it is a fresh calver's first recording.
    struct Cow {
        int c, t, pc, pt;
        bool fresh;
    };
    struct Case {
        std::vector<Cow> cows;
        double lact, dry;
    } cases[] = {
        {{{250, 200, 150, 200, false}}, 1.1, 0},                                  // one increase, no decrease
        {{}, 0, 0},                                                              // neither
        {{{250, 200, 150, 200, false}, {250, 200, 150, 200, false}, {300, 200, 100, 200, false},
          {100, 200, 250, 200, false}, {150, 200, 300, 200, false}},
         1.5, 0},
        {{{450, 400, 100, 200, true}, {100, 200, 450, 400, true}, {150, 200, 250, 200, true}}, 0, 0.5},
        {{{250, 200, 250, 200, false}, {100, 200, 100, 200, false}}, 0, 0},       // stayed over, stayed under
    };
    for (const Case& k : cases) {
        HerdDetails herd(5);
        herd.Dates(vb::DateSerial(2024, 4, 10));
        long id = 1;
        for (const Cow& c : k.cows) {
            herd.Set(id, "CurrentCellCount", 1, c.c);
            herd.Set(id, "ThisSCCThresh", 1, c.t);
            herd.Set(id, "PrevCellCount", 1, c.pc);
            herd.Set(id, "PrevSCCThresh", 1, c.pt);
            if (c.fresh) herd.Code(id, "ThirtyDay", 1, "COINF");
            ++id;
        }
        Figures f;
        f.Build(herd, Inputs(5));
        EXPECT_DOUBLE_EQ(f.ntiLact, k.lact) << k.cows.size();
        EXPECT_DOUBLE_EQ(f.ntiDry, k.dry) << k.cows.size();
    }
}

TEST(modOZRI_HerdSummary, InfectionRatesQualityAndChartOfAShortYear)
{
    // Two recordings in the year (N = 3).  Cow 1 is uninfected at 100 and
    // 20 kg throughout; cow 2 is absent at the latest recording, newly
    // infected at 300 before it, and chronic at 400 before the year.
    HerdDetails herd(3);
    herd.Dates(vb::DateSerial(2024, 4, 10));
    herd.Span(1, "CurrentYield", 1, 25, 20000);
    herd.Span(1, "CurrentCellCount", 1, 25, 100);
    herd.Span(1, "CurrentFat", 1, 25, 4000);
    herd.Span(1, "CurrentProtein", 1, 25, 3300);
    herd.Span(1, "CowInMilkAtRec", 1, 25, 1);
    for (int m = 1; m <= 25; ++m) herd.Code(1, "CurrentINF", m, "COUNINF");
    herd.Set(2, "CurrentYield", 1, 10000);
    herd.Set(2, "CurrentCellCount", 1, 99999);
    herd.Set(2, "CurrentYield", 2, 10000);
    herd.Set(2, "CurrentCellCount", 2, 300);
    herd.Set(2, "CurrentFat", 2, 5000);
    herd.Set(2, "CurrentProtein", 2, 3500);
    herd.Code(2, "CurrentINF", 2, "COINF");
    herd.Code(2, "CurrentLIMI", 2, "COLIMI");
    herd.Set(2, "SCCOver200", 2, 1);
    herd.Set(2, "CowInMilkAtRec", 2, 1);
    for (int m = 4; m <= 25; ++m) {
        herd.Set(2, "CurrentYield", m, 10000);
        herd.Set(2, "CurrentCellCount", m, 400);
        herd.Code(2, "CurrentINF", m, "COCHRON");
        herd.Set(2, "SCCOver200", m, 1);
        herd.Set(2, "CowInMilkAtRec", m, 1);
    }
    Figures f;
    f.Build(herd, Inputs(3));

    struct Expect {
        const OZRIReportTable* t;
        int row, col;
        const char* text;
    } cells[] = {
        // Butterfat, protein and cell count of the tested cows: previous,
        // latest, last three (here the year's two) and the year.
        {&f.figures, 12, 1, "4.33"}, {&f.figures, 12, 2, "4.00"}, {&f.figures, 12, 3, "4.20"}, {&f.figures, 12, 4, "4.20"},
        {&f.figures, 13, 1, "3.37"}, {&f.figures, 13, 2, "3.30"}, {&f.figures, 13, 3, "3.34"}, {&f.figures, 13, 4, "3.34"},
        {&f.figures, 14, 1, "167"}, {&f.figures, 14, 2, "100"}, {&f.figures, 14, 3, "140"}, {&f.figures, 14, 4, "140"},
        // New infection in lactation, chronic and over 200: latest, last Q = 2
        // recordings, the year, and the first recording before the year-ago date.
        {&f.infection, 1, 1, "0.0"}, {&f.infection, 1, 2, "33.3"}, {&f.infection, 1, 3, "33.3"}, {&f.infection, 1, 4, "0.0"},
        {&f.infection, 5, 1, "0.0"}, {&f.infection, 5, 2, "0.0"}, {&f.infection, 5, 4, "50.0"},
        {&f.infection, 6, 1, "0.0"}, {&f.infection, 6, 2, "33.3"}, {&f.infection, 6, 4, "50.0"},
        {&f.infection, 2, 2, "0.0"},
        // The chart: yield-weighted cell counts of all cows with a yield (the
        // absent cow dilutes the latest), and their rolling three-recording mean.
        {&f.chart, 1, 18, "10-Apr-24"}, {&f.chart, 3, 18, "67"}, {&f.chart, 2, 18, "145"},
        {&f.chart, 1, 17, "11-Mar-24"}, {&f.chart, 3, 17, "167"}, {&f.chart, 2, 17, "189"},
        {&f.chart, 1, 1, "18-Oct-22"}, {&f.chart, 3, 1, "200"}, {&f.chart, 2, 1, "200"},
    };
    for (const Expect& e : cells)
        EXPECT_EQ(Figures::Cell(*e.t, e.row, e.col), QLatin1String(e.text)) << "row " << e.row << " column " << e.col;
    EXPECT_GT(f.steps, 0);
}

TEST(modOZRI_HerdSummary, StatusCodesReadWithoutTheWhiteSpaceAboutThem)
{
    // A code stands in its slot left-aligned and blank-padded; one with a
    // blank before it or a tab about it is the same code.
    auto infection = [](const char* before, const char* after) {
        HerdDetails herd(3);
        herd.Dates(vb::DateSerial(2024, 4, 10));
        auto code = [&](long cow, const char* field, int m, const char* c) {
            herd.Code(cow, field, m, (QByteArray(before) + c + after).constData());
        };
        for (int m = 1; m <= 25; ++m) {
            herd.Set(1, "CurrentYield", m, 20000);
            herd.Set(1, "CurrentCellCount", m, m == 2 ? 300 : 400);
            herd.Set(1, "CowInMilkAtRec", m, 1);
            code(1, "CurrentINF", m, m == 2 ? "COINF" : "COCHRON");
            herd.Set(2, "CurrentYield", m, 10000);
            herd.Set(2, "CurrentCellCount", m, 100);
            herd.Set(2, "CowInMilkAtRec", m, 1);
            code(2, "CurrentINF", m, m % 2 ? "CORECV" : "COUNINF");
            code(2, "ThirtyDay", m, "COINF");
            code(2, "CurrentDP", m, m % 3 ? "CODPNEW" : "CODPCUR");
        }
        code(1, "CurrentLIMI", 2, "COLIMI");
        Figures f;
        f.Build(herd, Inputs(3));
        return f.infection;
    };
    const OZRIReportTable padded = infection("", "");
    EXPECT_EQ(Figures::Cell(padded, 1, 3), QLatin1String("33.3"));
    EXPECT_EQ(infection(" ", ""), padded);
    EXPECT_EQ(infection("\t", " \t"), padded);
}

TEST(modOZRI_HerdSummary, ProductionHerdAndFertility)
{
    const vb::Date cd1 = vb::DateSerial(2024, 1, 1), cd2 = vb::DateSerial(2023, 6, 15);
    HerdDetails herd(5);
    herd.Dates(vb::DateSerial(2024, 4, 10));
    // Cow 1, second lactation, 100 days in milk, served twice 20 days ago and
    // due beyond 200 days: her recorded calving interval counts.  Her first
    // lactation's 305-day yield counts with the heifers.
    for (const auto& [field, value] : std::vector<std::pair<const char*, double>>{
             {"LactationNo", 2}, {"CowInHerd", 1}, {"CowInMilk", 1}, {"CowInMilkAtRec", 1}, {"DiM", 100},
             {"YieldToDate", 3000000}, {"CalvedDate", cd1.serial}, {"FirstServeDate", cd1.serial + 40},
             {"LastServeDate", cd1.serial + 80}, {"NoServes", 2}, {"DueDate", cd1.serial + 363}, {"CI", 400},
             {"LastComplete305LactNo", 1}, {"LastComplete305Yield", 7000000}})
        herd.Set(1, field, 1, value);
    // Cow 2, third lactation, due within 200 days: her projected interval
    // counts now; a pregnancy date without a service dates her conception 35
    // days earlier.  A year ago her recorded interval counts.
    for (const auto& [field, value] : std::vector<std::pair<const char*, double>>{
             {"LactationNo", 3}, {"CowInHerd", 1}, {"CowInMilk", 1}, {"CowInMilkAtRec", 1}, {"DiM", 300},
             {"YieldToDate", 8000000}, {"CalvedDate", cd2.serial}, {"FirstServeDate", cd2.serial + 60}, {"NoServes", 1},
             {"DueDate", vb::DateSerial(2024, 7, 1).serial}, {"CI", 380},
             {"PregnancyDate", vb::DateSerial(2023, 10, 1).serial}, {"LastComplete305LactNo", 2},
             {"LastComplete305Yield", 9000000}, {"LastFullLactDiM", 305}})
        herd.Set(2, field, 1, value);
    herd.Set(2, "LactationNo", 5, 2);
    herd.Set(2, "CowInHerd", 5, 1);
    herd.Set(2, "CalvedDate", 5, vb::DateSerial(2022, 5, 1).serial);
    herd.Set(2, "CI", 5, 370);
    herd.Set(2, "DueDate", 5, vb::DateSerial(2023, 6, 10).serial);
    // A dry heifer and an in-calf replacement.
    herd.Set(3, "LactationNo", 1, 1);
    herd.Set(3, "CowInHerd", 1, 1);
    herd.Set(3, "CowInHerdAtRec", 1, 1);
    herd.Set(4, "CowInHerdAtRec", 1, 1);
    herd.Set(4, "PregnancyDate", 1, vb::DateSerial(2024, 2, 1).serial);

    Figures f;
    f.Build(herd, Inputs(5));
    struct Expect {
        const OZRIReportTable* t;
        int row, col;
        const char* text;
    } cells[] = {
        {&f.figures, 1, 1, "27.5"},  {&f.figures, 15, 1, "200"}, {&f.figures, 2, 1, "9000"}, {&f.figures, 3, 1, "7000"},
        {&f.figures, 4, 1, "305"},   {&f.figures, 5, 1, "51"},   {&f.figures, 6, 1, "40"},   {&f.figures, 7, 1, "1.5"},
        {&f.figures, 8, 1, "392"},   {&f.figures, 9, 1, "109"},  {&f.figures, 10, 1, "50"},  {&f.figures, 11, 1, "0"},
        {&f.figures, 8, 2, "370"},   {&f.figures, 9, 2, "87"},   {&f.figures, 1, 2, "0.0"},  {&f.figures, 7, 2, "0.0"},
        {&f.herdCounts, 2, 1, "2"},  {&f.herdCounts, 3, 1, "1"}, {&f.herdCounts, 5, 1, "1"}, {&f.herdCounts, 5, 2, "0"},
    };
    for (const Expect& e : cells)
        EXPECT_EQ(Figures::Cell(*e.t, e.row, e.col), QLatin1String(e.text)) << "row " << e.row << " column " << e.col;
    // Totals no cow added to leave their cells empty.
    EXPECT_TRUE(f.herdCounts[1][1].IsEmpty());
    EXPECT_TRUE(f.herdCounts[4][1].IsEmpty());
    for (int row = 1; row <= 4; ++row) EXPECT_TRUE(f.herdCounts[std::size_t(row)][2].IsEmpty()) << row;
}

TEST(modOZRI_HerdSummary, ClinicalMastitisIncidenceAndLosses)
{
    HerdDetails herd(4);
    herd.Dates(vb::DateSerial(2024, 4, 10));
    for (long id : {1L, 2L}) {
        herd.Span(id, "CowInHerd", 1, 4, 1);
        herd.Span(id, "LactationNo", 1, 4, id == 1 ? 2 : 1);
        herd.Span(id, "MastitisDaysAtRisk", 1, 4, 30);
        herd.Span(id, id == 1 ? "DaysAtRiskLactation" : "DaysAtRiskDry", 1, 4, 30);
    }
    // Cow 1: a mild first case in lactation at 600 and 20 kg, a severe one at
    // 200; a fatal case a year ago, when her calving interval was 400 days and
    // her dry period 60.
    herd.Set(1, "CMCowCase", 1, 1);
    herd.Set(1, "CMCowMild", 1, 1);
    herd.Set(1, "CurrentCellCount", 1, 600);
    herd.Set(1, "CurrentYield", 1, 20000);
    herd.Set(1, "CMCowCase", 2, 1);
    herd.Set(1, "CMCowSevere", 2, 1);
    herd.Set(1, "CurrentCellCount", 2, 200);
    herd.Set(1, "CurrentYield", 2, 20000);
    herd.Set(1, "CMCowCase", 4, 1);
    herd.Set(1, "CMCowFatal", 4, 1);
    herd.Set(1, "CI", 4, 400);
    herd.Set(1, "DryDays", 4, 60);
    // Cow 2: absent at the latest recording, untested before it, a dry-period
    // case of unknown severity in the third.
    herd.Set(2, "CurrentCellCount", 1, 99999);
    herd.Set(2, "CurrentYield", 1, 10000);
    herd.Set(2, "CurrentYield", 2, 10000);
    herd.Set(2, "CMCowCase", 3, 1);
    herd.Set(2, "CMCowCaseD", 3, 1);
    herd.Set(2, "CMCowUnknown", 3, 1);
    // A replacement at 400 and 10 kg loses milk but is no cow at risk.
    herd.Set(3, "CowInHerd", 3, 1);
    herd.Set(3, "CurrentCellCount", 3, 400);
    herd.Set(3, "CurrentYield", 3, 10000);

    HerdSummaryInputs in = Inputs(4);
    in.dblMilkPrice = 0.30;
    in.dblCostMild = 110;
    in.dblCostSevere = 330;
    in.dblCostFatal = 1400;
    Figures f;
    f.Build(herd, in);
    struct Expect {
        int row, col;
        const char* text;
    } cells[] = {
        // Latest recording; the last three; the year; the recording a year ago.
        {16, 1, "608"}, {17, 1, "50.0"}, {18, 1, "0.00"}, {19, 1, "14.00"},
        {16, 2, "608"}, {17, 2, "50.0"}, {18, 2, "4.06"}, {19, 2, "9.33"},
        {16, 3, "608"}, {17, 3, "50.0"}, {18, 3, "4.06"}, {19, 3, "9.33"},
        {16, 4, "608"}, {17, 4, "50.0"}, {18, 4, "0.00"}, {19, 4, "10.33"},
    };
    for (const Expect& e : cells)
        EXPECT_EQ(Figures::Cell(f.figures, e.row, e.col), QLatin1String(e.text)) << "row " << e.row << " column " << e.col;
    // 2.5 kg lost to high cell counts at 30p; a mild, a severe and an unknown
    // case in the year (the fatal one was before it).
    EXPECT_EQ(Figures::Cell(f.herdCounts, 6, 1), "0.75");
    EXPECT_EQ(Figures::Cell(f.herdCounts, 7, 1), "550.00");
}

TEST(modOZRI_HerdSummary, NoRecordingInTheYearLeavesTheInitialValues)
{
    HerdDetails herd(1);
    herd.Dates(vb::DateSerial(2024, 4, 10));
    herd.Set(1, "CurrentCellCount", 1, 300);
    Figures f;
    f.Build(herd, Inputs(1));
    EXPECT_EQ(Figures::Cell(f.figures, 1, 1), "0.0");
    EXPECT_EQ(Figures::Cell(f.figures, 12, 4), "0.00");
    EXPECT_EQ(Figures::Cell(f.figures, 14, 4), "0");
    EXPECT_EQ(Figures::Cell(f.infection, 6, 4), "0.0");
    EXPECT_EQ(Figures::Cell(f.chart, 1, 18), "");
    EXPECT_EQ(f.ntiLact, 0);
}

// The statement of a selection's numbers alone: the left joins nothing else
// reads are left out with the other columns; a join the conditions, the
// grouping or another join reads stays; a statement of any other shape is
// not read so.
TEST(modOZRI_HerdSummary, SelectionNumbersStatement)
{
    const QString from =
        QStringLiteral("FROM ((((((Livestock) LEFT JOIN (SELECT M.LSIDNo, M.Code FROM Cand AS C INNER JOIN M ON "
                       "M.LSIDNo = C.CandLSID LEFT JOIN X ON X.A = M.A) AS MgtCodeSort ON MgtCodeSort.LSIDNo = "
                       "Livestock.LSIDNo) LEFT JOIN Sex ON (Livestock.LSIDType LIKE Sex.SexAT & '*' AND Livestock.LSSex "
                       "= Sex.Sex)) LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode)) LEFT JOIN [Stock Group] "
                       "AS SG ON Livestock.LSGroup = SG.SLGNo) LEFT JOIN Colour ON Colour.ClrCode = SG.Code) LEFT "
                       "OUTER JOIN Movements AS MoveOff ON Livestock.LSIDNo = MoveOff.MoveLSID AND (MoveOff.T LIKE "
                       "'*S*') = (Livestock.LSIDNo = Livestock.LSIDNo) ");
    const QString columns = QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Sex.SexReal AS SexReal, "
                                           "iif(isnull(MgtCodeSort.Code), '', MgtCodeSort.Code) AS XCode, "
                                           "Breed.BrdDesc AS BrdDesc, (SG.SLGDesc) AS SLGDesc ");
    const QString where = QStringLiteral("WHERE Livestock.LSIDNo + 0 IN (SELECT CandLSID FROM Cand) AND "
                                         "(Livestock.LSName <> 'Breed.BrdDesc LEFT JOIN') AND (Sex.SexReal Like 'F') ");
    const QString group = QStringLiteral("GROUP BY    Livestock.LSIDNo");
    // The subquery's own join, the breed, the movement off and a colour read
    // by nothing are left out; the stock group stays, read by the colour's
    // join until that goes too; the sex stays, read by the conditions.
    EXPECT_EQ(detail::SelectionNumbersSQL(columns + from + where + group),
              QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo FROM ((((((Livestock) ) LEFT JOIN Sex ON "
                             "(Livestock.LSIDType LIKE Sex.SexAT & '*' AND Livestock.LSSex = Sex.Sex)) ) ) ) ") +
                  where + group);
    // Without conditions: only the numbers, every join left out.
    EXPECT_EQ(detail::SelectionNumbersSQL(QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Breed.BrdDesc AS B FROM "
                                                         "Livestock LEFT JOIN Breed ON Breed.BrdCode = Livestock.LSBreed "
                                                         "GROUP BY Livestock.LSIDNo")),
              QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo FROM Livestock GROUP BY Livestock.LSIDNo"));
    // Columns kept by name, and those they read by name with their joins.
    EXPECT_EQ(detail::SelectionColumnsSQL(
                  QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Breed.BrdDesc AS B, iif(isnull(SG.X), 0, SG.X) AS "
                                 "Y, clng(Y) as YSort, (Y + 1) AS YNext FROM (Livestock LEFT JOIN Breed ON Breed.BrdCode = "
                                 "Livestock.LSBreed) LEFT JOIN SG ON SG.N = Livestock.LSGroup GROUP BY Livestock.LSIDNo"),
                  {QStringLiteral("XLSIDNo"), QStringLiteral("YSort")}),
              QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, iif(isnull(SG.X), 0, SG.X) AS Y, clng(Y) as YSort FROM "
                             "(Livestock ) LEFT JOIN SG ON SG.N = Livestock.LSGroup GROUP BY Livestock.LSIDNo"));
    EXPECT_EQ(detail::SelectionColumnsSQL(columns + from + where + group, {QStringLiteral("XLSIDNo"), QStringLiteral("None")}),
              QString());
    // A grouped subquery joined is worked out without the columns nothing
    // kept reads: those the kept columns read (with the subquery's name or
    // without), those its kept columns and its own clauses read by name and
    // its join's key stay.  One of another shape (not grouped, a column
    // without a name of its own) is left whole.
    const QString grouped = QStringLiteral(
        "(SELECT U.UseLSID AS XLSID, Count(U.UseID) AS N, Max(U.UseDate) AS Last, (Last + 1) AS Next, Min(U.UseDate) AS "
        "First, Sum(U.Q) AS Q, Max(U.V) AS V FROM Usage AS U GROUP BY U.UseLSID HAVING Sum(U.Q) > 0 AND V > 1)");
    EXPECT_EQ(detail::SelectionColumnsSQL(QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, UA.Next AS D, (First) AS F, "
                                                         "UA.N AS C FROM Livestock LEFT JOIN ") +
                                              grouped + QStringLiteral(" AS UA ON UA.XLSID = Livestock.LSIDNo GROUP BY "
                                                                       "Livestock.LSIDNo"),
                                          {QStringLiteral("XLSIDNo"), QStringLiteral("D"), QStringLiteral("F")}),
              QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, UA.Next AS D, (First) AS F FROM Livestock LEFT JOIN "
                             "(SELECT U.UseLSID AS XLSID, Max(U.UseDate) AS Last, (Last + 1) AS Next, Min(U.UseDate) AS "
                             "First, Max(U.V) AS V FROM Usage AS U GROUP BY U.UseLSID HAVING Sum(U.Q) > 0 AND V > 1) AS "
                             "UA ON UA.XLSID = Livestock.LSIDNo GROUP BY Livestock.LSIDNo"));
    for (const QString& whole : {QStringLiteral("(SELECT U.UseLSID AS XLSID, U.UseDate AS Last, U.Q AS Q FROM Usage AS U)"),
                                 QStringLiteral("(SELECT U.UseLSID AS XLSID, U.Q, Max(U.UseDate) AS Last FROM Usage AS U "
                                                "GROUP BY U.UseLSID, U.Q)"),
                                 QStringLiteral("(SELECT DISTINCT U.UseLSID AS XLSID, U.Q AS Q, Max(U.UseDate) AS Last "
                                                "FROM Usage AS U GROUP BY U.UseLSID, U.Q)"),
                                 // (The row a column of no total comes from would change.)
                                 QStringLiteral("(SELECT U.UseLSID AS XLSID, U.Q AS Q, Max(U.UseDate) AS Last, "
                                                "Min(U.UseDate) AS First FROM Usage AS U GROUP BY U.UseLSID)"),
                                 QStringLiteral("(SELECT U.UseLSID AS XLSID, U.UseDate AS Last, Max(U.Q) AS Q FROM "
                                                "Usage AS U GROUP BY U.UseLSID)")}) {
        const QString statement = QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, UA.Last AS L FROM Livestock LEFT "
                                                 "JOIN ") +
                                  whole + QStringLiteral(" AS UA ON UA.XLSID = Livestock.LSIDNo GROUP BY Livestock.LSIDNo");
        EXPECT_EQ(detail::SelectionColumnsSQL(statement, {QStringLiteral("XLSIDNo"), QStringLiteral("L")}), statement)
            << whole.toStdString();
    }
    // A total kept counts the rows a join left out would repeat.
    EXPECT_EQ(detail::SelectionColumnsSQL(QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Count (Breed.BrdCode) AS "
                                                         "N, (N + 1) AS M FROM Livestock LEFT JOIN Breed ON Breed.BrdCode "
                                                         "= Livestock.LSBreed GROUP BY Livestock.LSIDNo"),
                                          {QStringLiteral("XLSIDNo"), QStringLiteral("M")}),
              QString());
    // An inner join may take animals away: it stays.
    EXPECT_EQ(detail::SelectionNumbersSQL(QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo FROM Livestock INNER "
                                                         "JOIN Breed ON Breed.BrdCode = Livestock.LSBreed GROUP BY "
                                                         "Livestock.LSIDNo")),
              QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo FROM Livestock INNER JOIN Breed ON Breed.BrdCode = "
                             "Livestock.LSBreed GROUP BY Livestock.LSIDNo"));

    const QString body = from + where;
    for (const QString& other : {
             QStringLiteral("SELECT DISTINCT Livestock.LSIDNo AS XLSIDNo ") + body + group,
             QStringLiteral("SELECT TOP 5 Livestock.LSIDNo AS XLSIDNo ") + body + group,
             QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo ") + body,                    // not grouped
             QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo ") + body + QStringLiteral("GROUP BY Sex.Sex"),
             QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo ") + body + group + QStringLiteral(" HAVING Count(*) > 1"),
             QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo ") + body + group + QStringLiteral(" ORDER BY 1"),
             QStringLiteral("SELECT Sex.SexReal AS SexReal, Livestock.LSIDNo AS XLSIDNo ") + body + group,
             QStringLiteral("SELECT Livestock.LSIDNo AS LSID ") + body + group,
             // A column the conditions read by its name.
             columns + from + QStringLiteral("WHERE XCode <> '' ") + group,
             QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo FROM Breed RIGHT JOIN Livestock ON Breed.BrdCode = "
                            "Livestock.LSBreed ") + group,
             QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo ") + body + group +
                 QStringLiteral(" UNION SELECT 1 AS XLSIDNo FROM Livestock"),
             QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo FROM Livestock WHERE LSName = 'open ") + group,
             QStringLiteral("SELECT * FROM TEMP_ANI_SELECT_SUBBASEPC1"),
         })
        EXPECT_EQ(detail::SelectionNumbersSQL(other), QString()) << qPrintable(other);
}

} // namespace

} // namespace modOZRI_HerdSummary_tests
