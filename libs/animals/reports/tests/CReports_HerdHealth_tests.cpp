// The herd health analysis data over a small herd in a scratch data set: new
// cases and repeats, the month indexes and labels, the month table and its
// summary lines, the score table and the treatments; and over the program's
// own animal selection, the last and previous calvings it works out.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <map>
#include <ostream>
#include <cstring>
#include <set>
#include <vector>
#include "tests/TestSupport.h"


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
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(40), DSFixed TEXT(1), DSUseUoM LONG, "
            "DSAddInfo1 LONG DEFAULT 0)");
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
        run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSUseUoM) VALUES (1, 'ZZ', 'Calving', 'B', 0)");
        run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSUseUoM) VALUES (2, 'ZZ', 'Mastitis', 'Z', 0)");
        run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSUseUoM) VALUES (3, 'ZZ', 'Lameness', 'L', 0)");
        run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSUseUoM) VALUES (4, 'ZZ', 'Condition Score', 'Q', 0)");
        run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSUseUoM) VALUES (5, 'ZM', 'Metacam', '', 1)");
        run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSUseUoM) VALUES (6, 'ZZ', 'Other Event', '', 0)");
        run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSUseUoM) VALUES (7, 'ZZ', 'Locomotion', '', 0)");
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
    // A selected cow; lastCalved and prevCalved "" for none.  The selection
    // row carries them as a selection asked for its calvings gives them; the
    // analysis reads the calvings themselves (see calved).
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

    // Without a lameness item the other events still count, by the lag given.
    run("UPDATE Deadstock SET DSFixed = '' WHERE DSIDNo = 3");
    run("DELETE FROM Usage");
    event(1, kOther, "1/1/2024");
    event(1, kOther, "1/3/2024");
    analyse(kOther, 1);
    EXPECT_EQ(column("NewIncidence"), (QStringList{"True", "True"}));
}

TEST_F(HerdHealthData, MonthIndexesOfReportMonthsAgeAndLactation)
{
    // Working date 15/03/2024: report month 0 ends on it, month 71 is April 2018.
    cow(1, "1/1/2018", "1/1/2024", "1/1/2023");
    onFarm(1);
    event(1, kCalving, "1/1/2023");
    event(1, kCalving, "1/1/2024");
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
    event(1, kCalving, "3/1/2023");
    event(1, kOther, "3/1/2024");
    analyse(kOther, 0);
    EXPECT_EQ(column("ThisLactMonth"), QStringList{"12"});
}

TEST_F(HerdHealthData, MonthsFromAMonthsLastDayStartOnTheLastDayOfShorterMonths)
{
    // Born and last calved on the 31st: each following month begins on the
    // 31st or on the last day of a shorter month (29 February in 2020).
    cow(1, "1/31/2018", "8/31/2023");
    onFarm(1);
    event(1, kCalving, "8/31/2023");
    struct Case {
        const char* date;
        long birthMonth, thisLact;
    };
    const Case cases[] = {
        {"2/27/2018", 0, 12}, {"2/28/2018", 1, 12}, {"3/30/2018", 1, 12}, {"3/31/2018", 2, 12},
        {"2/28/2020", 24, 12}, {"2/29/2020", 25, 12}, {"9/29/2023", 67, 0}, {"9/30/2023", 68, 1},
        {"2/28/2024", -1, 5}, {"2/29/2024", -1, 6},
    };
    for (const Case& c : cases) event(1, kOther, c.date);
    analyse(kOther, 0);
    const QStringList bm = column("BirthMonth"), tl = column("ThisLactMonth");
    ASSERT_EQ(bm.size(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(bm[static_cast<int>(i)].toLong(), cases[i].birthMonth) << cases[i].date;
        EXPECT_EQ(tl[static_cast<int>(i)].toLong(), cases[i].thisLact) << cases[i].date;
    }
}

TEST_F(HerdHealthData, RowsComeByAnimalDateAndEntryWithTheTextsOfTheHandedOutStatement)
{
    cow(1, "5/20/2015", "1/1/2024");
    cow(2, "2/29/2016");
    onFarm(1);
    onFarm(2);
    // Entered out of order: later dates first, the second cow before the first.
    event(2, kOther, "3/3/2024", 0, 0, "", true, true);
    event(1, kMastitis, "3/10/2024", 2.5, 3, "", true);
    event(1, kOther, "1/14/2024");
    event(2, kMastitis, "6/30/2019");
    event(1, kLameness, "3/10/2024", 0, 4);   // the same day as UseID 2: after it
    event(1, kOther, "12/31/2015", 0, 0, "", false, true);
    run("UPDATE Usage SET UseQuarterBR = True, UseQuarterBL = True WHERE UseID = 3");
    run("UPDATE Usage SET UseValue = 1234.5 WHERE UseID = 1");
    run("UPDATE Usage SET UseValue = 0.125 WHERE UseID = 2");
    run("UPDATE Usage SET UseValue = 0 WHERE UseID = 4");
    run("UPDATE Usage SET UseValue = -3 WHERE UseID = 6");
    // A selected animal no longer on record: its events join no animal.
    cow(3, "1/1/2017");
    onFarm(3);
    run("DELETE FROM Livestock WHERE LSIDNo = 3");
    event(3, kOther, "1/1/2024");
    g->strCurFormat = QStringLiteral("#,##0.00");
    analyse(0, 0);
    EXPECT_EQ(column("UseID"), (QStringList{"6", "3", "2", "5", "4", "1"}));
    EXPECT_EQ(animals->Count(), 2);
    // Each row's texts and ages as the statement handed out gives them.
    const char* const pairs[][2] = {{"EventDate", "EventDate"},   {"DayOfWeek", "DayOfWk"},
                                    {"DayOfWeekSort", "DayOfWkSort"}, {"QuarterText", "QuarterText"},
                                    {"Quarters", "Quarter"},      {"AgeDays", "AgeInDays"},
                                    {"AgeMonths", "AgeInMonths"}, {"Cost", "Cost"},
                                    {"CostSort", "CostSort"},     {"SeverityLesion", "MastitisSeverity"}};
    std::map<QString, std::map<QString, QString>> statement;   // by UseID
    for (rsData->MoveFirst(); !rsData->EOF_(); rsData->MoveNext()) {
        auto& r = statement[vb::NzStr(rsData->Fields(QStringLiteral("UseID")).Value())];
        for (const auto& p : pairs) {
            const vb::Variant v = rsData->Fields(QString::fromLatin1(p[1])).Value();
            // The cost's sort text is kept as a currency.
            r[QString::fromLatin1(p[0])] = std::strcmp(p[0], "CostSort") == 0 ? vb::CStr(vb::Variant(vb::CCur(v)))
                                                                               : vb::NzStr(v);
        }
        if (r[QStringLiteral("SeverityLesion")].isEmpty())
            r[QStringLiteral("SeverityLesion")] = vb::NzStr(rsData->Fields(QStringLiteral("LameLesion")).Value());
    }
    for (const auto& p : pairs) {
        const QStringList ours = column(p[0]), ids = column("UseID");
        for (int i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ours[i], statement[ids[i]][QString::fromLatin1(p[0])]) << p[0] << " of " << qPrintable(ids[i]);
    }
    EXPECT_EQ(column("Quarters"), (QStringList{"FL", "BR\\BL", "FR", "None Specified", "None Specified", "FR\\FL"}));
    EXPECT_EQ(column("Cost"), (QStringList{"-3.00", "2.50", "0.13", "2.50", "0.00", "1,234.50"}));
    EXPECT_EQ(column("DayOfWeek"), (QStringList{"Thursday", "Sunday", "Sunday", "Sunday", "Sunday", "Sunday"}));
}

TEST_F(HerdHealthData, DatesAreWrittenAsFormatWritesThemBeforeTheZeroDateAndWithATimeOfDay)
{
    cow(1, "1/1/1899");
    onFarm(1);
    event(1, kCalving, "12/20/1899");
    event(1, kOther, "12/29/1899");
    event(1, kOther, "12/30/1899 18:00:00");
    event(1, kCalving, "2/29/2000 18:00:00");
    event(1, kOther, "3/1/2000 06:00:00");
    event(1, kOther, "12/31/2099");
    analyse(0, 0);
    std::map<QString, QString> statement;   // EventDate by UseID
    for (rsData->MoveFirst(); !rsData->EOF_(); rsData->MoveNext())
        statement[vb::NzStr(rsData->Fields(QStringLiteral("UseID")).Value())] =
            vb::NzStr(rsData->Fields(QStringLiteral("EventDate")).Value());
    const QStringList ids = column("UseID"), dates = column("EventDate");
    ASSERT_EQ(ids.size(), 6);
    for (int i = 0; i < ids.size(); ++i) EXPECT_EQ(dates[i], statement[ids[i]]) << qPrintable(ids[i]);
    EXPECT_EQ(dates, (QStringList{"20/12/99", "29/12/99", "30/12/99", "29/02/00", "01/03/00", "31/12/99"}));
    EXPECT_EQ(column("LCDate"), (QStringList{"20/12/99", "20/12/99", "20/12/99", "29/02/00", "29/02/00", "29/02/00"}));
    const auto shown = [](const char* date) {
        return vb::Format(vb::Variant(vb::CDate(vb::Variant(QString::fromLatin1(date)))), QStringLiteral("dd/mm/yyyy"));
    };
    EXPECT_EQ(column("LastCalved").first(), shown("2000-02-29 18:00"));
    EXPECT_EQ(column("LastCalved").first(), QStringLiteral("29/02/2000"));
    EXPECT_EQ(column("PrevCalved").first(), shown("1899-12-20"));
    EXPECT_EQ(column("PrevCalved").first(), QStringLiteral("20/12/1899"));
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
    event(1, kCalving, "1/1/2023");
    event(1, kCalving, "1/1/2024");
    event(1, kMastitis, "2/1/2024", 0, 1, "", true);
    event(1, kMastitis, "2/5/2024");
    event(1, kMastitis, "2/20/2024");
    event(2, kMastitis, "3/10/2024");
    event(4, kMastitis, "3/1/2024");
    // The animal selection carries its own days from the latest calving,
    // which the events' figures must not take for theirs.
    run("ALTER TABLE TEMP_ANI_SELECT_BASEPC7 ADD COLUMN DaysFromLastCalve LONG");
    run("UPDATE TEMP_ANI_SELECT_BASEPC7 SET DaysFromLastCalve = 999");
    analyse(kMastitis);

    EXPECT_EQ(column("LSIDNo"), (QStringList{"1", "1", "1", "2"}));
    EXPECT_EQ(column("NewIncidence"), (QStringList{"True", "False", "True", "True"}));
    EXPECT_EQ(column("Incidences"), (QStringList{"2", "2", "2", "1"}));
    EXPECT_EQ(column("Quarter"), (QStringList{"Q1-24", "Q1-24", "Q1-24", "Q1-24"}));
    EXPECT_EQ(column("Season"), (QStringList{"WIN-23", "WIN-23", "WIN-23", "SPR-24"}));
    EXPECT_EQ(column("EventDate"), (QStringList{"01/02/24", "05/02/24", "20/02/24", "10/03/24"}));
    EXPECT_EQ(column("LactNo"), (QStringList{"2", "2", "2", "0"}));
    EXPECT_EQ(column("LCDate"), (QStringList{"01/01/24", "01/01/24", "01/01/24", ""}));
    EXPECT_EQ(column("DaysCalved"), (QStringList{"31", "35", "50", ""}));
    EXPECT_EQ(column("DaysCalvedSort"), (QStringList{"31", "35", "50", "0"}));
    EXPECT_EQ(column("AgeDays").first(), QStringLiteral("2222"));
    EXPECT_EQ(column("DayOfWeek").first(), QStringLiteral("Thursday"));
    EXPECT_EQ(column("DayOfWeekSort").first(), QStringLiteral("4"));
    EXPECT_EQ(column("Cost").first(), QStringLiteral("2.50"));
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

TEST_F(HerdHealthData, WithoutEventsTheCountsAreZeroAndTheLabelsStand)
{
    cow(1, "1/1/2019");
    onFarm(1);
    // On the 5th the latest month is labelled with the month before.
    workingDate(vb::DateSerial(2024, 3, 5));
    analyse(kMastitis);
    EXPECT_EQ(events->RecordCount(), 0);
    EXPECT_EQ(animals->Count(), 0);
    EXPECT_EQ(rsAnimals, nullptr);
    const QString none = QStringLiteral("Total of 0 Animals with 0 Incidences (0 Occurrences) out of 0 Animals - 0%");
    EXPECT_EQ(windowLine, none);
    EXPECT_EQ(twoYearLine, none);
    EXPECT_EQ(months(0, hhcol::MonthLabel).ToString(), QStringLiteral("Feb 24"));
    EXPECT_EQ(months(1, hhcol::MonthLabel).ToString(), QStringLiteral("Jan 24"));
    for (int k = 0; k < 72; ++k)
        for (int c = 1; c <= 9; ++c) ASSERT_EQ(cell(k, c), 0) << k << "," << c;
    workingDate(vb::DateSerial(2024, 3, 11));
    analyse(kMastitis);
    EXPECT_EQ(months(0, hhcol::MonthLabel).ToString(), QStringLiteral("Mar 24"));

    // Selected animals without any event (no event criterion) give no rows.
    cow(2, "1/1/2019");
    onFarm(2);
    event(2, kOther, "1/1/2024");
    analyse(0);
    EXPECT_EQ(column("LSIDNo"), QStringList{"2"});
    EXPECT_EQ(animals->Count(), 1);
    EXPECT_EQ(windowLine, QStringLiteral("Total of 1 Animal with 1 Incidence (1 Occurrence) out of 2 Animals - 50%"));
}

TEST_F(HerdHealthData, AnAnimalCountsAtMostTenNewCasesInTheTwoYears)
{
    cow(1, "1/1/2019");
    onFarm(1);
    cow(2, "1/1/2019");
    onFarm(2);
    for (int d = 1; d <= 12; ++d) event(1, kOther, QStringLiteral("1/%1/2024").arg(d).toLatin1().constData());
    event(1, kOther, "1/1/2021");   // before the two years: keeps Incidences 0
    event(2, kOther, "2/1/2024");
    event(2, kOther, "2/1/2024");   // a repeat: an occurrence, no new case
    analyse(kOther, 0);
    const QStringList incidences = column("Incidences");
    ASSERT_EQ(incidences.size(), 15);
    EXPECT_EQ(incidences.first(), QStringLiteral("0"));
    EXPECT_EQ(incidences.mid(1, 12), QStringList(12, QStringLiteral("10")));
    EXPECT_EQ(incidences.mid(13), (QStringList{"1", "1"}));
    EXPECT_EQ(twoYearLine, QStringLiteral("Total of 2 Animals with 11 Incidences (14 Occurrences) out of 2 Animals - 100%"));
    EXPECT_EQ(windowLine, QStringLiteral("Total of 2 Animals with 14 Incidences (15 Occurrences) out of 2 Animals - 100%"));
    EXPECT_EQ(cell(9, hhcol::CaseCounts), 50);
    EXPECT_EQ(cell(0, hhcol::CaseCounts), 50);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(cell(k, hhcol::CaseCounts), 0) << k;

    // The event window limits the window line only.
    analyse(kOther, 0, QStringLiteral("HHA"), vb::Variant(vb::DateSerial(2024, 1, 12)),
            vb::Variant(vb::DateSerial(2024, 2, 1)));
    EXPECT_EQ(windowLine, QStringLiteral("Total of 2 Animals with 2 Incidences (3 Occurrences) out of 2 Animals - 100%"));
    EXPECT_EQ(twoYearLine, QStringLiteral("Total of 2 Animals with 11 Incidences (14 Occurrences) out of 2 Animals - 100%"));
}

TEST_F(HerdHealthData, CriteriaNarrowTheEventsAndTheStatementIsTheOneRun)
{
    cow(1, "1/1/2019", "1/1/2023");
    cow(2, "1/1/2019");
    onFarm(1);
    onFarm(2);
    event(1, kMastitis, "1/1/2024", 0, 2, "cow's left quarter", true);
    event(1, kMastitis, "2/1/2024", 0, 4, "toxic [*] case");
    event(2, kMastitis, "1/5/2024", 0, 2, "routine");
    event(2, kOther, "1/6/2024", 0, 0, "cow's other");
    event(1, kCalving, "1/1/2023");

    analyse(kMastitis, 0, QStringLiteral("HHA"), {}, {}, QStringLiteral("cow's"));
    EXPECT_EQ(column("UseID"), QStringList{"1"});
    analyse(kMastitis, 0, QStringLiteral("HHA"), {}, {}, QStringLiteral("[*]"));
    EXPECT_EQ(column("UseID"), QStringList{"2"});
    analyse(kMastitis, 0, QStringLiteral("HHA"), {}, {}, {}, {}, 2);
    EXPECT_EQ(column("UseID"), (QStringList{"1", "3"}));
    analyse(kMastitis, 0, QStringLiteral("HHA"), {}, {}, {}, QStringLiteral("fr, moderate"));
    EXPECT_EQ(column("UseID"), QStringList{"1"});
    analyse(kMastitis, 0, QStringLiteral("HHA"), {}, {}, {}, QStringLiteral("x' OR 'a'='a"));
    EXPECT_TRUE(column("UseID").isEmpty());

    // The last-calved range leaves out an animal without a last calving.
    CReports r;
    r.GetHerdHealthAnalysisData(QStringLiteral("TEMP_ANI_SELECT_BASEPC7"), g->g_dtmToday, events, animals, &rsData,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                vb::Variant(vb::DateSerial(2022, 1, 1)), {}, -1, 0, {}, {}, {},
                                QStringLiteral("HHA"), nullptr, nullptr, nullptr, &baseSQL, &orderSQL);
    EXPECT_EQ(column("UseID"), (QStringList{"5", "1", "2"}));
    // The statement handed out gives the rows that were walked (every
    // animal's; the walk keeps the selected ones).
    auto useIDs = [](const jet::RecordsetPtr& rs) {
        QStringList ids;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) ids << vb::NzStr(rs->Fields(QStringLiteral("UseID")).Value());
        return ids;
    };
    EXPECT_EQ(useIDs(g->DBDll->OpenRecordset(baseSQL + orderSQL, jet::dbOpenSnapshot)), useIDs(rsData));

    // A name that would end the bracketed query name is refused.
    try {
        CReports().GetHerdHealthAnalysisData(QStringLiteral("X] UNION SELECT ["), g->g_dtmToday, events, animals);
        ADD_FAILURE() << "taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

TEST_F(HerdHealthData, OnlySelectedAnimalsCountAndTheLactationRunsFromTheCalvingsUpToTheDay)
{
    cow(1, "1/1/2019", "3/1/2024");
    onFarm(1);
    // An animal outside the selection, with days on farm and a case.
    run("INSERT INTO Livestock VALUES (9, 'BD', #1/1/2019#)");
    onFarm(9);
    event(9, kMastitis, "3/2/2024");
    event(1, kCalving, "2/1/2023");
    event(1, kMastitis, "2/1/2023");   // the day of the calving: its first day
    event(1, kCalving, "3/1/2024");
    event(1, kMastitis, "3/5/2024");
    event(1, kMastitis, "3/5/2024");   // the same day: after the first, as entered
    event(9, kCalving, "3/3/2024");    // another animal's calving counts nowhere
    analyse(kMastitis, 0);
    EXPECT_EQ(column("LSIDNo"), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(column("UseID"), (QStringList{"3", "5", "6"}));
    EXPECT_EQ(column("NewIncidence"), (QStringList{"True", "True", "False"}));
    EXPECT_EQ(column("LactNo"), (QStringList{"1", "2", "2"}));
    EXPECT_EQ(column("LCDate"), (QStringList{"01/02/23", "01/03/24", "01/03/24"}));
    EXPECT_EQ(column("DaysCalved"), (QStringList{"0", "4", "4"}));
    EXPECT_EQ(column("DaysCalvedSort"), (QStringList{"0", "4", "4"}));
    EXPECT_EQ(animals->Count(), 1);
    EXPECT_EQ(windowLine, QStringLiteral("Total of 1 Animal with 2 Incidences (3 Occurrences) out of 1 Animal - 100%"));
}

TEST_F(HerdHealthData, ScoreTableBands)
{
    struct Case {
        long item;
        std::vector<double> scores;     // one recording date each, a day apart
        long min, selected;
        std::vector<int> bands;         // the band holding 100.00 on each date
    };
    const std::vector<Case> cases = {
        {kScore, {1, 1.5, 3.25, 3.75, 5}, 1, 5, {1, 2, 5, 7, 9}},    // half points
        {kScore, {1, 4, 8, 9.5}, 1, 9, {1, 4, 8, 9}},                 // largest above 5: whole points
        {kBCS, {0, 2, 3, 4}, 0, 4, {1, 3, 4, 4}},                      // scale 0 to 3
        {kBCS, {1, 2, 5, 7}, 1, 5, {1, 2, 5, 5}},                      // smallest above 0
    };
    cow(1, "1/1/2019");
    onFarm(1);
    for (const Case& c : cases) {
        run("DELETE FROM Usage");
        for (size_t i = 0; i < c.scores.size(); ++i)
            event(1, c.item, QStringLiteral("1/%1/2024").arg(i + 1).toLatin1().constData(), c.scores[i]);
        analyse(c.item, 0, QStringLiteral("LCSR"));
        EXPECT_EQ(seriesMin, c.min);
        EXPECT_EQ(seriesSelected, c.selected);
        const int bandCount = c.item == kScore ? 9 : c.selected;
        ASSERT_EQ(scores.RowUBound(), static_cast<int>(c.scores.size()));
        ASSERT_EQ(scores.ColUBound(), bandCount + 1);
        for (size_t i = 0; i < c.bands.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(scores(row, 1).ToString(), QStringLiteral("%1 JAN 24").arg(i + 1, 2, 10, QLatin1Char('0'))
                                                     .replace(QStringLiteral("JAN"), QStringLiteral("Jan")));
            for (int b = 1; b <= bandCount; ++b)
                EXPECT_EQ(scores(row, b + 1).ToString(),
                          b == c.bands[i] ? QStringLiteral("100.00") : QStringLiteral("0.00"))
                    << "score " << c.scores[i] << " band " << b;
        }
    }

    // Two new scores on a date share it; a repeat within the lag is not counted.
    run("DELETE FROM Usage");
    cow(2, "1/1/2019");
    onFarm(2);
    event(1, kBCS, "2/1/2024", 0);
    event(1, kBCS, "2/2/2024", 3);    // repeat of cow 1
    event(2, kBCS, "2/1/2024", 2);
    analyse(kBCS, 5, QStringLiteral("LCSR"));
    ASSERT_EQ(scores.RowUBound(), 1);
    EXPECT_EQ(scores(1, 2).ToString(), QStringLiteral("50.00"));
    EXPECT_EQ(scores(1, 3).ToString(), QStringLiteral("0.00"));
    EXPECT_EQ(scores(1, 4).ToString(), QStringLiteral("50.00"));
    EXPECT_EQ(windowLine, QStringLiteral("Total of 2 Animals with 3 Scores"));

    // 25 dates: the 20 latest, the oldest first.
    run("DELETE FROM Usage");
    for (int d = 1; d <= 25; ++d) event(1, kBCS, QStringLiteral("1/%1/2024").arg(d).toLatin1().constData(), 1);
    analyse(kBCS, 0, QStringLiteral("LCSR"));
    ASSERT_EQ(scores.RowUBound(), 20);
    EXPECT_EQ(scores(1, 1).ToString(), QStringLiteral("06 Jan 24"));
    EXPECT_EQ(scores(20, 1).ToString(), QStringLiteral("25 Jan 24"));

    // No rows: 20 rows of a space and zeros.
    run("DELETE FROM Usage");
    analyse(kBCS, 0, QStringLiteral("LCSR"));
    ASSERT_EQ(scores.RowUBound(), 20);
    EXPECT_EQ(scores(20, 1).ToString(), QStringLiteral(" "));
    EXPECT_EQ(vb::CLng(scores(20, 5)), 0);
}

TEST_F(HerdHealthData, TreatmentsOfEveryAnimalInTheDateRange)
{
    cow(1, "1/1/2019", "6/1/2023");
    cow(2, "1/1/2019");
    run("INSERT INTO Livestock VALUES (3, 'BD', #1/1/2019#)");   // not selected
    event(2, kMetacam, "2/1/2024 10:00:00", 5);
    event(1, kMetacam, "2/3/2024", 3);
    event(3, kMetacam, "1/31/2024", 1);
    event(1, kMastitis, "2/1/2024");
    CReports r;
    jet::RecordsetPtr rs;
    auto rows = [&] {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(vb::CStr(rs->Fields(QStringLiteral("LSIDNo")).Value()),
                            vb::CStr(rs->Fields(QStringLiteral("DSDesc")).Value()),
                            vb::Format(rs->Fields(QStringLiteral("EventDate")).Value(), QStringLiteral("dd/mm/yyyy")),
                            vb::CStr(rs->Fields(QStringLiteral("Qty")).Value()),
                            vb::CStr(rs->Fields(QStringLiteral("UoM")).Value()),
                            vb::CStr(rs->Fields(QStringLiteral("Operator")).Value()));
        return out;
    };
    r.GetHerdHealthAnalysisTreatmentData(QStringLiteral("TEMP_ANI_SELECT_BASEPC7"), rs);
    EXPECT_EQ(rows(), (QStringList{"1 Metacam 03/02/2024 3 ml Vet Partners", "2 Metacam 01/02/2024 5 ml Vet Partners",
                                   "3 Metacam 31/01/2024 1 ml Vet Partners"}));
    // Both bounds included; a bound with no time of day takes the whole from day.
    r.GetHerdHealthAnalysisTreatmentData(QStringLiteral("TEMP_ANI_SELECT_BASEPC7"), rs, {}, {},
                                         vb::Variant(vb::DateSerial(2024, 2, 1)),
                                         vb::Variant(vb::DateSerial(2024, 2, 3)));
    EXPECT_EQ(rows(), (QStringList{"1 Metacam 03/02/2024 3 ml Vet Partners", "2 Metacam 01/02/2024 5 ml Vet Partners"}));
    // The last-calved bounds keep the selected animals calved in the range.
    r.GetHerdHealthAnalysisTreatmentData(QStringLiteral("TEMP_ANI_SELECT_BASEPC7"), rs,
                                         vb::Variant(vb::DateSerial(2023, 1, 1)),
                                         vb::Variant(vb::DateSerial(2023, 12, 31)));
    EXPECT_EQ(rows(), QStringList{"1 Metacam 03/02/2024 3 ml Vet Partners"});
}

TEST_F(HerdHealthData, QueryPartsOfTheHealthReports)
{
    CAniReports ani;
    vb::DictionaryPtr lag, last;
    ani.GetLameLagPeriods(QStringLiteral("BD"), lag, last);
    EXPECT_EQ(lag->Count(), 5);
    EXPECT_EQ(vb::CLng(*lag->Find(vb::Variant(3))), 150);
    EXPECT_EQ(vb::CLng(*lag->Find(vb::Variant(1))), 7);
    EXPECT_EQ(vb::CLng(*last->Find(vb::Variant(1))), 0);
    ani.GetLameLagPeriods(QStringLiteral("SH"), lag, last);
    EXPECT_EQ(vb::CLng(*lag->Find(vb::Variant(6))), 14);

    cow(1, "1/1/2019");
    event(1, kBCS, "1/1/2024", 1.5);
    event(1, kBCS, "1/2/2024", 4.5);
    float sMin = 0, sMax = 0;
    std::int32_t lMin = 0, lMax = 0;
    ani.GetMinMaxUseQtyPerDay(kBCS, sMin, sMax, lMin, lMax);
    EXPECT_FLOAT_EQ(sMin, 1.5f);
    EXPECT_FLOAT_EQ(sMax, 4.5f);
    EXPECT_EQ(lMin, 2);   // halves to the even number
    EXPECT_EQ(lMax, 4);
    ani.GetMinMaxUseQtyPerDay(kMetacam, sMin, sMax, lMin, lMax);
    EXPECT_EQ(lMax, 0);
    EXPECT_TRUE(ani.SetSpecialSearch(QStringLiteral("X"), QStringLiteral("  ")).isEmpty());
}


// The analysis over the program's own animal selection: each animal's last
// and previous calving as the selection's LastCalvedDate and PrevCalvedDate
// give them (a selection asked for them), and every row the same over a
// selection asked for neither.
class HerdHealthOverASelection : public fertility_test::FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        g->g_strPCID = QStringLiteral("PC01");
        g->strCurFormat = QStringLiteral("0.00");
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        run("ALTER TABLE Usage ADD COLUMN UseValue CURRENCY");
        for (const char* q : {"UseQuarterFR", "UseQuarterFL", "UseQuarterBR", "UseQuarterBL"})
            run(QStringLiteral("ALTER TABLE Usage ADD COLUMN %1 YESNO").arg(QLatin1String(q)));
        selectiontest::AddBaseQuerySources(*db);
        g->g_dicDaysOnFarm = std::make_shared<vb::Dictionary>();
        pf->CreateReportMonthEnds(g->g_dtmToday, 73);
    }
    void TearDown() override
    {
        ulvanimals::DAO_ADO.reset();
        FertilityHerd::TearDown();
    }
    void cow(int id, vb::Date dob)
    {
        animal(id, "C", dob);
        vb::VariantArray rows(5);
        for (int kind = 1; kind <= 4; ++kind)
            rows[static_cast<size_t>(kind)] = vb::Variant(vb::VariantArray(73, vb::Variant(30)));
        g->g_dicDaysOnFarm->SetItem(vb::Variant(static_cast<std::int32_t>(id)), vb::Variant(std::move(rows)));
    }
    // The female cattle, asked for their calvings or not, saved as the
    // screen saves its selection.
    QString selection(bool calvings)
    {
        clsAniSelectSQL s;
        s.SubQueryName = calvings ? QStringLiteral("TEMP_SEL_SUBPC01") : QStringLiteral("TEMP_SEL_SUB2PC01");
        s.Selection->LSIDType = QStringLiteral("B");
        s.Selection->RealSex = QStringLiteral("F");
        s.Returns->LastCalved = calvings;
        s.Returns->PrevCalved = calvings;
        const QString name = calvings ? QStringLiteral("TEMP_ANI_SELECT_BASEPC01") : QStringLiteral("TEMP_ANI_SELECT_BAREPC01");
        db->CreateQueryDef(name, s.sql());
        return name;
    }
    // Every field of every event row, and the animals, as text.
    QStringList analyse(const QString& query, const vb::Variant& calvedFrom = {})
    {
        CReports r;
        std::shared_ptr<jet::ado::Recordset> events;
        vb::DictionaryPtr animals;
        QString title, line;
        HerdHealthTable months;
        r.GetHerdHealthAnalysisData(query, g->g_dtmToday, events, animals, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, &title, &line, calvedFrom, {}, -1, 0, {}, {}, {}, QStringLiteral("HHA"),
                                    nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0, &months);
        QStringList out{title, line};
        if (events->RecordCount() > 0)
            for (events->MoveFirst(); !events->EOF_(); events->MoveNext()) {
                QStringList cells;
                for (long i = 0; i < events->Fields().Count(); ++i)
                    cells << events->Fields(int(i)).Name() + u'=' + vb::NzStr(events->Fields(int(i)).Value());
                out << cells.join(u'|');
            }
        for (const vb::Variant& key : animals->Keys()) out << QStringLiteral("animal ") + vb::CStr(key);
        for (int k = 0; k < 72; ++k)
            for (int c = 1; c <= 9; ++c) out << vb::NzStr(months(k, c));
        return out;
    }
    // A field of the event rows of one animal, as text.
    static QStringList fieldOf(const QStringList& rows, int lsid, const QString& name)
    {
        QStringList out;
        const QString animal = QStringLiteral("LSIDNo=%1|").arg(lsid);
        for (const QString& row : rows) {
            if (!row.startsWith(animal)) continue;
            for (const QString& cell : row.split(u'|'))
                if (cell.startsWith(name + u'=')) out << cell.mid(name.size() + 1);
        }
        return out;
    }
};

TEST_F(HerdHealthOverASelection, LastAndPreviousCalvingsAreTheSelectionsOwn)
{
    using fertility_test::kCalving;
    using fertility_test::kVetAction;
    cow(1, day(2015, 1, 1));   // never calved
    use(1, kVetAction, day(2022, 6, 1));
    cow(2, day(2015, 1, 1));   // calved once
    use(2, kCalving, day(2021, 3, 1));
    use(2, kVetAction, day(2022, 6, 1));
    // Two calvings on the latest day: the previous is the one before that day;
    // a calving not recorded as a usage is not the latest, though it counts a
    // lactation.
    cow(3, day(2015, 1, 1));
    use(3, kCalving, day(2019, 2, 1));
    use(3, kCalving, day(2021, 4, 1));
    use(3, kCalving, day(2021, 4, 1));
    use(3, kCalving, day(2022, 5, 1));
    run("UPDATE Usage SET UseType = 'P' WHERE UseLSID = 3 AND UseDate = #5/1/2022#");
    use(3, kVetAction, day(2022, 6, 1));
    use(3, kVetAction, day(2020, 6, 1));
    // Entered out of order, the latest at a time of day, the earlier in
    // small letters.
    cow(4, day(2015, 1, 1));
    use(4, kCalving, day(2022, 1, 10));
    run("UPDATE Usage SET UseDate = #1/10/2022 10:30:00# WHERE UseLSID = 4 AND UseDate = #1/10/2022#");
    use(4, kCalving, day(2020, 1, 10));
    run("UPDATE Usage SET UseType = 'u' WHERE UseLSID = 4 AND UseDate = #1/10/2020#");
    use(4, kVetAction, day(2022, 2, 1));
    run("UPDATE Usage SET UseValue = 0");   // (an event row's cost sort takes no Null)

    const QString query = selection(true);
    std::map<int, std::pair<QString, QString>> given;   // the selection's own, as the rows show dates
    for (auto rs = db->OpenRecordset(QStringLiteral("SELECT XLSIDNo, LastCalvedDate, PrevCalvedDate FROM ") + query,
                                     jet::dbOpenSnapshot);
         !rs->EOF_(); rs->MoveNext()) {
        auto text = [](const vb::Variant& v) {
            return v.IsNull() ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
        };
        given[int(vb::CLng(rs->Fields(0L).Value()))] = {text(rs->Fields(1L).Value()), text(rs->Fields(2L).Value())};
    }
    ASSERT_EQ(given.size(), 4u);
    EXPECT_EQ(given[3], (std::pair<QString, QString>{"01/04/2021", "01/02/2019"}));
    EXPECT_EQ(given[4].second, QStringLiteral("10/01/2020"));

    const QStringList withCalvings = analyse(query);
    for (const auto& [lsid, dates] : given) {
        SCOPED_TRACE(lsid);
        const QStringList last = fieldOf(withCalvings, lsid, QStringLiteral("LastCalved"));
        ASSERT_FALSE(last.isEmpty());
        EXPECT_EQ(last, QStringList(last.size(), dates.first));
        EXPECT_EQ(fieldOf(withCalvings, lsid, QStringLiteral("PrevCalved")), QStringList(last.size(), dates.second));
    }
    EXPECT_EQ(fieldOf(withCalvings, 3, QStringLiteral("LactNo")).last(), QStringLiteral("4"));
    // The last-calved bound keeps the animals whose latest calving is in it.
    const QStringList bounded = analyse(query, vb::Variant(day(2021, 3, 2)));
    EXPECT_TRUE(fieldOf(bounded, 2, QStringLiteral("UseID")).isEmpty());
    EXPECT_FALSE(fieldOf(bounded, 3, QStringLiteral("UseID")).isEmpty());

    // Over a selection not asked for them: every row the same.
    const QString bare = selection(false);
    EXPECT_EQ(analyse(bare), withCalvings);
    EXPECT_EQ(analyse(bare, vb::Variant(day(2021, 3, 2))), bounded);
}

} // namespace
