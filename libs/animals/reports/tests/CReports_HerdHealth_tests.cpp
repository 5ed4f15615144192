// The herd health analysis data over a small herd in a scratch data set: new
// cases and repeats, the month indexes and labels, the month table and its
// summary lines, the score table and the treatments.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <map>
#include <ostream>
#include <set>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Stock items of the herd.
constexpr long kCalving = 1, kMastitis = 2, kLameness = 3, kScore = 4, kMetacam = 5, kOther = 6, kBCS = 7;

class HerdHealthData : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strPCID = QStringLiteral("PC7");
        g->g_sngMonthsFactor = 30.4f;
        g->strCurFormat = QStringLiteral("0.00");
        workingDate(vb::DateSerial(2024, 3, 15));
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSDOB DATETIME)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(40), DSFixed TEXT(1), DSUseUoM LONG)");
        run("CREATE TABLE Usage (UseID COUNTER, UseLSID LONG, UseDSID LONG, UseType TEXT(1), UseDate DATETIME, "
            "UseQtyPerDay DOUBLE, UseDays DOUBLE, UseValue CURRENCY, UseDesc TEXT(30), UseNAID LONG, "
            "UseAddInfo1 LONG, UseDSLoc LONG, UseQuarterFL YESNO, UseQuarterFR YESNO, UseQuarterBL YESNO, "
            "UseQuarterBR YESNO)");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(35))");
        run("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(10))");
        run("CREATE TABLE [Parameters] (PRMName TEXT(50), PRMValue TEXT(255))");
        run("CREATE TABLE TEMP_ANI_SELECT_BASEPC7 (XLSIDNo LONG, XLSName TEXT(30), XLSNameSort TEXT(30), "
            "XLSMgtCode TEXT(10), XLSMgtCodeSort TEXT(10), BrdOfficial TEXT(20), Sex TEXT(10), "
            "LastCalvedDate DATETIME, PrevCalvedDate DATETIME)");
        run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'Calving', 'B', 0)");
        run("INSERT INTO Deadstock VALUES (2, 'ZZ', 'Mastitis', 'Z', 0)");
        run("INSERT INTO Deadstock VALUES (3, 'ZZ', 'Lameness', 'L', 0)");
        run("INSERT INTO Deadstock VALUES (4, 'ZZ', 'Condition Score', 'Q', 0)");
        run("INSERT INTO Deadstock VALUES (5, 'ZM', 'Metacam', '', 1)");
        run("INSERT INTO Deadstock VALUES (6, 'ZZ', 'Other Event', '', 0)");
        run("INSERT INTO Deadstock VALUES (7, 'ZZ', 'Locomotion', '', 0)");
        run("INSERT INTO UoM VALUES (1, 'ml')");
        run("INSERT INTO Customers VALUES (9, 'Vet Partners')");
        g->g_dicDaysOnFarm = std::make_shared<vb::Dictionary>();
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }

    void workingDate(vb::Date d)
    {
        g->g_dtmToday = d;
        pf->CreateReportMonthEnds(d, 73);
    }
    // A selected cow; lastCalved and prevCalved "" for none.
    void cow(long id, const char* dob, const char* lastCalved = "", const char* prevCalved = "")
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, 'BD', #%2#)").arg(id).arg(QLatin1String(dob)));
        auto dateOrNull = [](const char* d) {
            return *d ? QStringLiteral("#%1#").arg(QLatin1String(d)) : QStringLiteral("Null");
        };
        run(QStringLiteral("INSERT INTO TEMP_ANI_SELECT_BASEPC7 VALUES (%1, 'Cow %1', 'C%1', '%1', '%1', "
                           "'Holstein', 'Female', %2, %3)")
                .arg(id).arg(dateOrNull(lastCalved), dateOrNull(prevCalved)));
    }
    // The cow's days on farm: every report month, month of age and month of
    // lactation holds `days`, except the report months listed.
    void onFarm(long id, int days = 30, const std::set<int>& awayReportMonths = {})
    {
        vb::VariantArray rows(5);
        for (int kind = 1; kind <= 4; ++kind) {
            vb::VariantArray cells;
            for (int m = 0; m <= 72; ++m)
                cells.emplace_back(kind == 1 && awayReportMonths.count(m) ? 0 : (kind >= 3 && m > 11 ? 0 : days));
            rows[static_cast<size_t>(kind)] = vb::Variant(std::move(cells));
        }
        g->g_dicDaysOnFarm->SetItem(vb::Variant(static_cast<std::int32_t>(id)), vb::Variant(std::move(rows)));
    }
    // Dates are written month first (the engine's literal).
    void event(long id, long item, const char* date, double score = 0, long dsLoc = 0, const char* desc = "",
               bool fr = false, bool fl = false, long addInfo1 = 0)
    {
        run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDate, UseQtyPerDay, UseDays, UseValue, "
                           "UseDesc, UseNAID, UseAddInfo1, UseDSLoc, UseQuarterFL, UseQuarterFR, UseQuarterBL, "
                           "UseQuarterBR) VALUES (%1, %2, 'U', #%3#, %4, 1, 2.5, %5, 9, %6, %7, %8, %9, False, False)")
                .arg(id).arg(item).arg(QLatin1String(date)).arg(score)
                .arg(ulvshared::SqlQuote(QString::fromUtf8(desc))).arg(addInfo1).arg(dsLoc)
                .arg(fl ? "True" : "False", fr ? "True" : "False"));
    }

    // One analysis; the outputs kept on the fixture.
    void analyse(long item, long lag = 0, const QString& mode = QStringLiteral("HHA"), const vb::Variant& from = {},
                 const vb::Variant& to = {}, const QString& comment = {}, const QString& special = {},
                 long severityLesion = -1)
    {
        CReports r;
        r.GetHerdHealthAnalysisData(QStringLiteral("TEMP_ANI_SELECT_BASEPC7"), g->g_dtmToday, events, animals, &rsData,
                                    nullptr, nullptr, nullptr, nullptr, &twoYearLine, &windowLine, {}, {}, -1,
                                    item, from, to, comment, mode, &scores, &seriesMin, &seriesSelected, &baseSQL,
                                    &orderSQL, severityLesion, lag, &months, &rsAnimals, special);
    }
    // A field of every event row, in order, as text.
    QStringList column(const char* name) const
    {
        QStringList out;
        if (events->RecordCount() == 0) return out;
        for (events->MoveFirst(); !events->EOF_(); events->MoveNext())
            out << vb::NzStr(events->Fields(QString::fromLatin1(name)).Value());
        return out;
    }
    long cell(int row, int col) const { return vb::CLng(months(row, col)); }

    std::shared_ptr<jet::ado::Recordset> events;
    vb::DictionaryPtr animals;
    jet::RecordsetPtr rsData, rsAnimals;
    QString twoYearLine, windowLine, baseSQL, orderSQL;
    HerdHealthTable scores, months;
    std::int32_t seriesMin = -1, seriesSelected = -1;
};

TEST_F(HerdHealthData, QuarterAndSeasonLabels)
{
    struct Case {
        vb::Date date;
        const char* quarter;
        const char* season;
    };
    const Case cases[] = {{vb::DateSerial(2024, 2, 10), "Q1-24", "WIN-23"},
                          {vb::DateSerial(2023, 12, 1), "Q4-23", "WIN-23"},
                          {vb::DateSerial(2024, 1, 31), "Q1-24", "WIN-23"},
                          {vb::DateSerial(2024, 3, 1), "Q1-24", "SPR-24"},
                          {vb::DateSerial(2024, 8, 15), "Q3-24", "SUM-24"},
                          {vb::DateSerial(2024, 11, 30), "Q4-24", "AUT-24"},
                          {vb::DateSerial(2000, 1, 5), "Q1-00", "WIN-99"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CReports::HerdHealthQuarterLabel(c.date), QString::fromLatin1(c.quarter)) << c.quarter;
        EXPECT_EQ(CReports::HerdHealthSeasonLabel(c.date), QString::fromLatin1(c.season)) << c.season;
    }
}

TEST_F(HerdHealthData, NewCasesAndRepeatsFollowTheLagFromTheLatestOccurrence)
{
    struct Case {
        long lag;
        std::vector<const char*> dates;
        QStringList newCase;
    };
    const std::vector<Case> cases = {
        {7, {"1/1/2024", "1/8/2024"}, {"True", "False"}},               // exactly the lag apart: a repeat
        {7, {"1/1/2024", "1/9/2024"}, {"True", "True"}},                // a day more: new
        {7, {"1/1/2024", "1/6/2024", "1/11/2024"}, {"True", "False", "False"}},  // a repeat extends the period
        {0, {"1/1/2024", "1/1/2024", "1/2/2024"}, {"True", "False", "True"}},
    };
    cow(1, "1/1/2020");
    onFarm(1);
    for (const Case& c : cases) {
        run("DELETE FROM Usage");
        for (const char* d : c.dates) event(1, kOther, d);
        analyse(kOther, c.lag);
        EXPECT_EQ(column("NewIncidence"), c.newCase) << "lag " << c.lag << " " << c.dates.back();
    }
}

TEST_F(HerdHealthData, LamenessLesionsKeepTheirOwnRepeatPeriodsAndMastitisTakesTheParameter)
{
    cow(1, "1/1/2020");
    onFarm(1);
    event(1, kLameness, "1/1/2024", 0, 1);    // digital dermatitis, lag 7
    event(1, kLameness, "1/11/2024", 0, 3);   // solar ulcer, lag 150
    event(1, kLameness, "1/21/2024", 0, 1);   // dermatitis 20 days on: new
    event(1, kLameness, "3/1/2024", 0, 3);    // ulcer 50 days on: repeat
    analyse(kLameness, 0);
    EXPECT_EQ(column("NewIncidence"), (QStringList{"True", "True", "True", "False"}));
    EXPECT_EQ(column("SeverityLesion"),
              (QStringList{"Digital Dermatitis", "Solar Ulcer", "Digital Dermatitis", "Solar Ulcer"}));

    // Mastitis: the repeat period is the "CMRElapse" parameter (7 when unset), not the lag given.
    run("DELETE FROM Usage");
    event(1, kMastitis, "1/1/2024", 0, 2, "", true, true);
    event(1, kMastitis, "1/8/2024", 0, 3, "", false, false, 1);   // sub-clinical: no severity
    event(1, kMastitis, "1/19/2024");
    analyse(kMastitis, 100);
    EXPECT_EQ(column("NewIncidence"), (QStringList{"True", "False", "True"}));
    EXPECT_EQ(column("SeverityLesion"), (QStringList{"Moderate", "", "Unknown"}));
    EXPECT_EQ(column("Quarters"), (QStringList{"FR\\FL", "None Specified", "None Specified"}));
    run("INSERT INTO [Parameters] VALUES ('CMRElapse', '20')");
    analyse(kMastitis, 0);
    EXPECT_EQ(column("NewIncidence"), (QStringList{"True", "False", "False"}));
}

TEST_F(HerdHealthData, MonthIndexesOfReportMonthsAgeAndLactation)
{
    // Working date 15/03/2024: report month 0 ends on it, month 71 is April 2018.
    cow(1, "1/1/2018", "1/1/2024", "1/1/2023");
    onFarm(1);
    struct Case {
        const char* date;
        long eventMonth, birthMonth, thisLact, lastLact;
    };
    const Case cases[] = {
        {"1/1/2018", -1, 0, 12, -1},    // the birth date; before both calvings
        {"4/1/2018", 71, 3, 12, -1},    // the first day of report month 71 counts in it
        {"2/1/2023", 13, 61, -1, 1},    // previous lactation, its second month
        {"1/1/2024", 2, 72, 0, -1},     // the day of the last calving; exactly 72 months old
        {"2/29/2024", 1, -1, 1, -1},
        {"3/15/2024", 0, -1, 2, -1},    // the working date
        {"3/16/2024", -1, -1, 2, -1},   // after the last report month end
    };
    for (const Case& c : cases) event(1, kOther, c.date);
    analyse(kOther, 0);
    const QStringList em = column("EventMonth"), bm = column("BirthMonth"), tl = column("ThisLactMonth"),
                      ll = column("LastLactMonth");
    ASSERT_EQ(em.size(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int n = static_cast<int>(i);
        EXPECT_EQ(em[n].toLong(), c.eventMonth) << c.date;
        EXPECT_EQ(bm[n].toLong(), c.birthMonth) << c.date;
        EXPECT_EQ(tl[n].toLong(), c.thisLact) << c.date;
        EXPECT_EQ(ll[n].toLong(), c.lastLact) << c.date;
    }

    // Twelve months or more after the last calving: 12.
    run("DELETE FROM Usage");
    run("UPDATE TEMP_ANI_SELECT_BASEPC7 SET LastCalvedDate = #3/1/2023#, PrevCalvedDate = Null");
    event(1, kOther, "3/1/2024");
    analyse(kOther, 0);
    EXPECT_EQ(column("ThisLactMonth"), QStringList{"12"});
}

TEST_F(HerdHealthData, MonthTableAndSummaryLinesOfASmallHerd)
{
    // Three cows bought in 2020; mastitis of cow 1 on 1, 5 and 20 February
    // 2024 and of cow 2 on 10 March; cow 3 has none; cow 4 has a case but no
    // days on the farm.
    cow(1, "1/1/2018", "1/1/2024", "1/1/2023");
    cow(2, "1/1/2019");
    cow(3, "1/1/2019");
    cow(4, "1/1/2019");
    onFarm(1);
    onFarm(2, 30, {0});   // cow 2 away in the current month: its case counts in no month column
    onFarm(3);
    event(1, kMastitis, "2/1/2024", 0, 1, "", true);
    event(1, kMastitis, "2/5/2024");
    event(1, kMastitis, "2/20/2024");
    event(2, kMastitis, "3/10/2024");
    event(4, kMastitis, "3/1/2024");
    analyse(kMastitis);

    EXPECT_EQ(column("LSIDNo"), (QStringList{"1", "1", "1", "2"}));
    EXPECT_EQ(column("NewIncidence"), (QStringList{"True", "False", "True", "True"}));
    EXPECT_EQ(column("Incidences"), (QStringList{"2", "2", "2", "1"}));
    EXPECT_EQ(column("Quarter"), (QStringList{"Q1-24", "Q1-24", "Q1-24", "Q1-24"}));
    EXPECT_EQ(column("Season"), (QStringList{"WIN-23", "WIN-23", "WIN-23", "SPR-24"}));
    EXPECT_EQ(column("EventDate"), (QStringList{"01/02/24", "05/02/24", "20/02/24", "10/03/24"}));
    EXPECT_EQ(column("Operator").first(), QStringLiteral("Vet Partners"));
    EXPECT_EQ(column("QuarterText").first(), QStringLiteral("FR\\"));
    EXPECT_EQ(column("LastCalved").first(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(animals->Count(), 2);
    ASSERT_NE(animals->Find(vb::Variant(1)), nullptr);
    EXPECT_EQ(vb::CStr(animals->Find(vb::Variant(1))->ArrayRef()[hhani::XLSName]), QStringLiteral("Cow 1"));
    EXPECT_EQ(animals->Find(vb::Variant(4)), nullptr);
    // Every selected animal stays in the animal list.
    long selected = 0;
    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) ++selected;
    EXPECT_EQ(selected, 4);

    EXPECT_EQ(windowLine, QStringLiteral("Total of 2 Animals with 3 Incidences (4 Occurrences) out of 3 Animals - 67%"));
    EXPECT_EQ(twoYearLine, windowLine);

    EXPECT_EQ(months(0, hhcol::MonthLabel).ToString(), QStringLiteral("Mar 24"));
    EXPECT_EQ(months(1, hhcol::MonthLabel).ToString(), QStringLiteral("Feb 24"));
    EXPECT_EQ(months(71, hhcol::MonthLabel).ToString(), QStringLiteral("Apr 18"));
    EXPECT_EQ(cell(1, hhcol::ReportCases), 2);
    EXPECT_EQ(cell(0, hhcol::ReportCases), 0);          // cow 2 had no day on farm that month
    EXPECT_EQ(cell(0, hhcol::ReportDays), 60);          // cows 1 and 3
    EXPECT_EQ(cell(1, hhcol::ReportDays), 90);
    EXPECT_EQ(cell(1, hhcol::ThisLactCases), 2);        // both new cases of cow 1 in her second month
    EXPECT_EQ(cell(11, hhcol::ThisLactDays), 90);
    EXPECT_EQ(cell(12, hhcol::ThisLactDays), 0);
    EXPECT_EQ(cell(62, hhcol::AgeCases), 1);            // cow 2 at 62 months; cow 1 past 72 months counts nowhere
    EXPECT_EQ(column("BirthMonth"), (QStringList{"-1", "-1", "-1", "62"}));
    // One animal with one case and one with two: 50% each.
    EXPECT_EQ(cell(0, hhcol::CaseCounts), 50);
    EXPECT_EQ(cell(1, hhcol::CaseCounts), 50);
    EXPECT_EQ(cell(2, hhcol::CaseCounts), 0);
}

} // namespace
