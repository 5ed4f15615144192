// The conception, service and heat data: the performance curve by day in
// milk, the repeat-service test, the month tables, and the walk over a small
// herd with hand-checked rows.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace CAniReports_Conception_tests {

namespace {

using namespace fertility_test;
using AdoRs = std::shared_ptr<jet::ado::Recordset>;

// Rows as one text, a line each, for readable failures.
std::string lines(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }
std::string lines(std::initializer_list<const char*> rows)
{
    QStringList list;
    for (const char* row : rows) list << QString::fromUtf8(row);
    return lines(list);
}

// ---- The performance curve

AdoRs conceptionRows(const std::vector<std::tuple<const char*, vb::Variant, bool, int>>& rows)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("RecordType"), jet::ado::adVarChar, 2);
    rs->Fields().Append(QStringLiteral("DaysInMilk"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("InCalf"), jet::ado::adBoolean);
    rs->Fields().Append(QStringLiteral("NoServes"), jet::ado::adBigInt);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    for (const auto& [type, days, inCalf, serves] : rows) {
        rs->AddNew();
        rs->Fields(QStringLiteral("RecordType")) = vb::Variant(type);
        if (!days.IsEmpty()) rs->Fields(QStringLiteral("DaysInMilk")) = days;
        rs->Fields(QStringLiteral("InCalf")) = vb::Variant(inCalf);
        rs->Fields(QStringLiteral("NoServes")) = vb::Variant(serves);
        rs->Update();
    }
    return rs;
}

const vb::Variant& cell(const vb::Variant& detail, int day, int column)
{
    return detail.ArrayRef().at(day).ArrayRef().at(column);
}

TEST(CAniReportsPerformance, CumulativePercentagesOfTheCalvings)
{
    // Ten calvings; in calf at 60, 80, 80 and 150 days; first services at 40
    // and 80 days.  The "R" and empty rows and those past 300 days never count.
    AdoRs rs = conceptionRows({{"H", 60, true, 2},
                               {"HR", 80, true, 1},
                               {"H", 80, true, 3},
                               {"H", 150, true, 2},
                               {"H", 40, false, 1},
                               {"R", 10, true, 1},
                               {"", 10, true, 1},
                               {"H", 301, true, 1},
                               {"H", vb::Variant(), true, 1}});
    vb::Variant detail;
    std::int32_t calvings = 10;
    CAniReports().SetFertilityPerformanceData(detail, rs, calvings);

    ASSERT_EQ(detail.ArrayRef().size(), 301u);
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(calvings, 10);
    struct Case { int day; double inCalf; double firstServe; };
    for (const Case& c : {Case{0, 0, 0}, Case{39, 0, 0}, Case{40, 0, 10}, Case{59, 0, 10}, Case{60, 10, 10},
                          Case{79, 10, 10}, Case{80, 30, 20}, Case{149, 30, 20}, Case{150, 40, 20},
                          Case{300, 40, 20}}) {
        EXPECT_DOUBLE_EQ(vb::CDbl(cell(detail, c.day, 2)), c.inCalf) << "day " << c.day;
        EXPECT_DOUBLE_EQ(vb::CDbl(cell(detail, c.day, 3)), c.firstServe) << "day " << c.day;
    }
    EXPECT_EQ(cell(detail, 100, 4).ToString(), QStringLiteral("30.0"));
    EXPECT_EQ(cell(detail, 100, 5).ToString(), QStringLiteral("20.0"));
    EXPECT_EQ(cell(detail, 200, 4).ToString(), QStringLiteral("40.0"));
    EXPECT_EQ(cell(detail, 300, 4).ToString(), QStringLiteral("40.0"));
    EXPECT_TRUE(cell(detail, 99, 4).IsEmpty());
    EXPECT_EQ(cell(detail, 0, 1).ToString(), QStringLiteral("\" 0\""));
    EXPECT_EQ(cell(detail, 250, 1).ToString(), QStringLiteral("\" 250\""));
    EXPECT_EQ(cell(detail, 251, 1).ToString(), QString());
}

TEST(CAniReportsPerformance, EdgeDaysAndRawCountsWithoutCalvings)
{
    // Day 300 adds only to day 300, day 0 to every day; with no calvings the
    // counts stay counts and the text columns empty.
    AdoRs rs = conceptionRows({{"H", 300, true, 1}, {"H", 0, true, 2}});
    vb::Variant detail;
    std::int32_t calvings = 0;
    CAniReports().SetFertilityPerformanceData(detail, rs, calvings);
    EXPECT_EQ(vb::CLng(cell(detail, 0, 2)), 1);
    EXPECT_EQ(vb::CLng(cell(detail, 299, 2)), 1);
    EXPECT_EQ(vb::CLng(cell(detail, 300, 2)), 2);
    EXPECT_EQ(vb::CLng(cell(detail, 299, 3)), 0);
    EXPECT_EQ(vb::CLng(cell(detail, 300, 3)), 1);
    EXPECT_TRUE(cell(detail, 300, 4).IsEmpty());

    // A recordset that is not open is not walked; the array is still shaped.
    AdoRs closed = std::make_shared<jet::ado::Recordset>();
    CAniReports().SetFertilityPerformanceData(detail, closed, calvings);
    ASSERT_EQ(detail.ArrayRef().size(), 301u);
    EXPECT_EQ(vb::CLng(cell(detail, 300, 2)), 0);
}

TEST(CAniReportsPerformance, RepeatServiceAtTheHeatInterval)
{
    const vb::Date serve = vb::DateSerial(2022, 5, 1);
    struct Case { double days; bool repeat; };
    for (const Case& c : {Case{17, false}, Case{18, true}, Case{24, true}, Case{25, false}, Case{-20, false},
                          Case{17.6, true}, Case{24.4, true}}) {
        vb::Date later = serve + c.days;
        EXPECT_EQ(CAniReports().RepeatServeInPeriod(serve, later), c.repeat) << c.days;
        EXPECT_EQ(later, serve + c.days);
    }
}

// ---- The month tables

class ConceptionMonths : public FertilityHerd, public CAniReports {
protected:
    void months(const QString& type, const QString& start, const QString& end = {})
    {
        SetConceptionReportMonths(type, monthEnds, vwpDates, vwpIndex, vwpEnd, vwpStart, failedDates, failedIndex,
                                  failedEnd, failedStart, periodEnds, start, end);
    }
    std::vector<vb::Date> monthEnds, periodEnds;
    std::shared_ptr<vb::Dictionary> vwpDates, failedDates;
    vb::Dictionary vwpIndex, failedIndex;
    vb::Date vwpEnd, vwpStart, failedEnd, failedStart;
};

TEST_F(ConceptionMonths, TwentyFourMonthsFromTheStart)
{
    months(QStringLiteral("FTCO"), QStringLiteral("15/03/2020"));
    ASSERT_EQ(monthEnds.size(), 26u);
    EXPECT_EQ(monthEnds[25], day(2020, 2, 29));
    EXPECT_EQ(monthEnds[24], day(2020, 3, 31));
    EXPECT_EQ(monthEnds[1], day(2022, 2, 28));
    EXPECT_EQ(vwpEnd, day(2022, 2, 28));
    EXPECT_EQ(vwpStart, day(2016, 3, 1));
    EXPECT_EQ(vb::CDate(vwpDates->Item(vb::Variant(1))), day(2022, 2, 28));
    EXPECT_EQ(vb::CDate(vwpDates->Item(vb::Variant(2))), day(2022, 1, 1));
    EXPECT_EQ(vb::CDate(vwpDates->Item(vb::Variant(72))), day(2016, 3, 1));
    EXPECT_EQ(vb::CLng(vwpIndex.Item(vb::Variant(int(day(2022, 2, 1).serial)))), 1);
    EXPECT_EQ(vb::CLng(vwpIndex.Item(vb::Variant(int(day(2016, 3, 1).serial)))), 72);
    // Window B ends 51 days before the working date only when that is earlier.
    EXPECT_EQ(failedEnd, day(2022, 2, 28));
    // The periods count back from the working date, 21 days apart.
    ASSERT_EQ(periodEnds.size(), 21u);
    EXPECT_EQ(periodEnds[1], day(2023, 3, 1));
    EXPECT_EQ(periodEnds[20], day(2023, 3, 1) - 399.0);
}

TEST_F(ConceptionMonths, WindowPastTheWorkingDateAndOtherReports)
{
    months(QStringLiteral("FTSH"), QStringLiteral("15/06/2022"), QStringLiteral("31/12/2022"));
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(monthEnds[k], vb::Date()) << k;
    EXPECT_EQ(vwpEnd, day(2023, 3, 1));
    EXPECT_EQ(failedEnd, day(2023, 3, 1) - 51.0);
    EXPECT_EQ(vb::CDate(vwpDates->Item(vb::Variant(1))), day(2023, 3, 1));
    EXPECT_EQ(vb::CDate(failedDates->Item(vb::Variant(1))), day(2023, 1, 9));
    EXPECT_EQ(vb::CDate(failedDates->Item(vb::Variant(2))), day(2022, 12, 1));
    EXPECT_EQ(periodEnds[1], day(2022, 12, 31));

    // No start: the months run from the working date less 811 days.
    months(QString(), QString());
    EXPECT_EQ(monthEnds[25], day(2020, 11, 30));
    EXPECT_EQ(monthEnds[1], day(2022, 11, 30));
    EXPECT_EQ(vwpEnd, day(2023, 3, 1));
}

// ---- The walk over a herd

class ConceptionWalk : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        run("ALTER TABLE Movements ADD COLUMN MoveInvID LONG");
        run("CREATE TABLE Invoice (InvID LONG, InvBatchNo TEXT(20))");
        // The selection as the program's animal query gives it; the breed's
        // recording-organisation code is kept in LSColour here.
        db->CreateQueryDef(
            QStringLiteral("TEMP_CONCEPTIONTEST"),
            QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSMgtCode AS XLSMgtCode, "
                           "LSMgtCode AS XLSMgtCodeSort, LSIDType AS XLSIDType, LSDOB AS XLSDOB, 'F' AS SexReal, "
                           "LSSex AS Sex, LSBreed AS BrdOfficial, LSName AS XLSName, LSName AS XLSNameSort, "
                           "0 AS DateOffFarmSort, Val(LSColour & '') AS BrdNMREqu FROM Livestock"));
    }

    void gather(const QString& type = {}, bool assume = false, const QString& lactRange = {})
    {
        CAniReports rep;
        rep.GatherConceptionServiceHeatData(QStringLiteral("TEMP_CONCEPTIONTEST"), rsConception, rsInCalf, rsService,
                                            calvings, vwpDates, failedDates, animals, {}, {}, {}, {}, lactRange,
                                            assume, false, {}, nullptr, nullptr, nullptr, &rsAnimals, type, &rsPeriods,
                                            {}, &rsFirstCalved, dairyOnly, &rsMoves);
    }

    // The rows in the recordset's order, columns joined by "|"; day numbers
    // shown as dates.
    static QStringList rows(const AdoRs& rs, const QStringList& columns)
    {
        QStringList out;
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& c : columns) {
                const vb::Variant v = rs->Fields(c).Value();
                const bool day = c.endsWith(QLatin1String("Long")) || c.endsWith(QLatin1String("Sort"))
                                 || c == QLatin1String("CalvedDate");
                if (v.IsEmpty() || v.IsNull())
                    cells << QStringLiteral("-");
                else if (day && vb::CDbl(v) != 0)
                    cells << vb::Format(vb::Variant(vb::Date(vb::CDbl(v))), QStringLiteral("dd/mm/yy"));
                else
                    cells << vb::CStr(v);
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static std::string table(const AdoRs& rs, const QStringList& columns) { return lines(rows(rs, columns)); }

    AdoRs rsConception, rsInCalf, rsService, rsPeriods, rsFirstCalved, rsMoves;
    jet::RecordsetPtr rsAnimals;
    std::int32_t calvings = -1;
    std::shared_ptr<vb::Dictionary> vwpDates, failedDates, animals;
    bool dairyOnly = false;
};

TEST_F(ConceptionWalk, ServicesRepeatsConfirmationAndTheWaitingPeriod)
{
    // Calved 01/06/21, served 01/08/21 and again 21 days later, positive
    // diagnosis on 01/10/21; the waiting period (45 days) ends on 16/07/21.
    animal(1, "C", day(2019, 1, 1));
    move(1, 'B', day(2019, 1, 1), true);
    use(1, kCalving, day(2021, 6, 1));
    use(1, kService, day(2021, 8, 1));
    use(1, kService, day(2021, 8, 22));
    pd(1, day(2021, 10, 1), "+");
    gather();

    // The waiting-period row is written when the second service passes its
    // window, so its days since the previous service count from the first.
    EXPECT_EQ(table(rsService, {"EventType", "EventDate", "SrvNo", "DaysFromCalve", "DaysPrevSrvCalve", "BullSrvNo",
                                "ConfirmedPDPlus", "Cancelled", "ServiceSuccess", "RepeatDate", "FailedFlag",
                                "NextServeDateLong", "LactNoAtServe", "LactNo", "CurrentLactation"}),
              lines({"V|28/07/21|1|57|-4|0|False|False|S||F|01/08/21|1|1|True",
                     "SF|01/08/21|1|61|61|1|False|True|F|22/08/21|S|22/08/21|1|1|True",
                     "SF|22/08/21|2|82|21|2|True|False|S|12/09/21|F|0|1|1|True"}));
    EXPECT_EQ(calvings, 1);
    // The default months run from December 2020: August 2021 is month 16.
    EXPECT_EQ(table(rsConception, {"EventDate", "CalvedDateLong", "LactNoAtCalving", "DaysInMilk", "NoServes",
                                   "InCalf", "PDPositive", "RecordType", "EventMonth"}),
              lines({"01/08/21|01/06/21|1|61|1|False|False|HR|16", "22/08/21|01/06/21|1|82|2|True|True|HR|16"}));
    EXPECT_EQ(table(rsInCalf, {"CalvedDateLong", "LastCalvedDateLong", "LactationEndLong", "OnFarmLong",
                               "OffFarmLong", "PregnantLong", "PregnantAPDLong", "PregnantNAPDLong", "LactNo",
                               "NoServes", "CullLong"}),
              lines({"01/06/21|0|0|01/01/19|0|22/08/21|22/08/21|22/08/21|1|2|0"}));
    EXPECT_EQ(table(rsFirstCalved, {"CalvedDate", "AgeDays", "OnFarmLong", "OffFarmLong"}),
              lines({"01/06/21|882|01/01/19|0"}));
    ASSERT_EQ(animals->Count(), 1);
    const vb::VariantArray detail = animals->Item(vb::Variant(1)).ArrayRef();
    ASSERT_EQ(detail.size(), 8u);
    EXPECT_EQ(detail[3].ToString(), QStringLiteral("1"));
    EXPECT_EQ(detail[6].ToString(), QStringLiteral("HO"));
    EXPECT_EQ(vb::CLng(detail[7]), 0);

    // The rows handed back take changes, as the report's views write to them.
    rsPeriods->AddNew();
    rsPeriods->Fields(QStringLiteral("InCalf")) = vb::Variant(true);
    rsPeriods->Update();
}

TEST_F(ConceptionWalk, TwentyOneDayPeriodsAndTheLastServiceOutcome)
{
    // Calved 01/06/22, served 15/08/22, no diagnosis by 01/03/23.  The period
    // waiting time (50 days) ends on 21/07/22: periods 11 (to 03/08/22) down
    // to 1 are open to her, and the service falls in period 10.
    animal(2, "C", day(2019, 1, 1));
    move(2, 'B', day(2019, 1, 1), true);
    use(2, kCalving, day(2022, 6, 1));
    use(2, kService, day(2022, 8, 15));

    gather();
    const QStringList periods = rows(rsPeriods, {"ServePeriod", "FirstServeDate", "PDPlusDate", "LactNoAtDate",
                                                 "LastCalvedLong", "RecordType"});
    ASSERT_EQ(periods.size(), 11);
    EXPECT_TRUE(periods.contains(QStringLiteral("10|15/08/22||1|01/06/22|E")));
    EXPECT_TRUE(periods.contains(QStringLiteral("11|||1|01/06/22|E")));
    EXPECT_TRUE(periods.contains(QStringLiteral("1|||1|01/06/22|E")));
    EXPECT_EQ(rows(rsService, {"EventType", "ServiceSuccess", "Cancelled"}).last(), QStringLiteral("SF|U|True"));

    // Taking a service with no diagnosis as a conception stops the periods at
    // her service (with no diagnosis date) and makes the outcome a success.
    gather({}, true);
    EXPECT_EQ(table(rsPeriods, {"ServePeriod", "FirstServeDate", "PDPlusDate"}), lines({"11||", "10|15/08/22|"}));
    EXPECT_EQ(rows(rsService, {"EventType", "ServiceSuccess", "Cancelled"}).last(), QStringLiteral("SF|S|False"));
    EXPECT_EQ(table(rsInCalf, {"PregnantLong", "PregnantAPDLong", "PregnantNAPDLong"}),
              lines({"15/08/22|15/08/22|0"}));
}

TEST_F(ConceptionWalk, CalvingIsTheOnlyEvidenceOfConception)
{
    // No service recorded: the next calving puts the conception 283 days
    // earlier and its diagnosis six weeks after that.
    animal(3, "C", day(2018, 1, 1));
    move(3, 'B', day(2018, 1, 1), true);
    use(3, kCalving, day(2021, 9, 1));
    use(3, kCalving, day(2022, 12, 1));
    gather();
    const auto shown = [](vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); };
    const vb::Date conceived = day(2022, 12, 1) - 283.0;
    const QStringList periods = rows(rsPeriods, {"PDPlusDate", "PDPlusDateSort"});
    ASSERT_FALSE(periods.isEmpty());
    EXPECT_EQ(periods.last(), shown(conceived + 42.0) + QLatin1Char('|') + shown(conceived + 42.0));
    // The first lactation's in-calf row takes the calving less gestation.
    const QStringList inCalf = rows(rsInCalf, {"CalvedDateLong", "LactationEndLong", "PregnantLong", "LactNo"});
    ASSERT_EQ(inCalf.size(), 2);
    EXPECT_EQ(inCalf[0], QStringLiteral("01/09/21|30/11/22|%1|1").arg(shown(conceived)));
    EXPECT_EQ(calvings, 2);
}

TEST_F(ConceptionWalk, SoldAndBoughtBack)
{
    // Calved in the first stay, sold as a cull on 01/01/21, bought back on
    // 01/06/21; a heat after the sale closes the lactation at the sale, and
    // the lactation's end stays at the sale for its row after the return.
    animal(4, "C", day(2018, 1, 1));
    move(4, 'B', day(2018, 1, 1));
    move(4, 'Y', day(2021, 1, 1));
    move(4, 'P', day(2021, 6, 1), true);
    run("UPDATE Movements SET MoveInvID = 7 WHERE MoveLSID = 4 AND MoveIDType = 'YE'");
    run("INSERT INTO Invoice VALUES (7, 'Cull cows')");
    use(4, kCalving, day(2020, 10, 1));
    use(4, kHeat, day(2021, 3, 1));
    gather();
    EXPECT_EQ(table(rsMoves, {"OnFarmLong", "OffFarmLong", "CullDate", "LactNoAtOffFarm", "OffFarmType"}),
              lines({"01/01/18|01/01/21|01/01/2021|1|Y", "01/06/21|0|00:00:00|1|"}));
    EXPECT_EQ(table(rsInCalf, {"CalvedDateLong", "LactationEndLong", "OnFarmLong", "OffFarmLong"}),
              lines({"01/10/20|01/01/21|01/01/18|01/01/21", "01/10/20|01/01/21|01/06/21|0"}));
    EXPECT_EQ(table(rsFirstCalved, {"CalvedDate", "OnFarmLong", "OffFarmLong"}), lines({"01/10/20|01/01/18|01/01/21"}));
}

// Moves entered out of their order (a later animal's, a later day's, a
// purchase after a sale of the same day) reach the walk by animal, day and
// kind, with the movement index there to be walked or not.
TEST_F(ConceptionWalk, MovesEnteredOutOfOrderComeByAnimalDayAndKind)
{
    run("CREATE INDEX MoveLSID ON Movements (MoveLSID)");
    animal(5, "C", day(2018, 1, 1));
    animal(4, "C", day(2018, 1, 1));
    move(5, 'Y', day(2021, 1, 1));
    move(4, 'Y', day(2021, 6, 1), true);
    move(4, 'P', day(2021, 1, 1));
    move(5, 'B', day(2018, 1, 1));
    move(4, 'Y', day(2021, 1, 1));
    move(4, 'B', day(2018, 1, 1));
    use(4, kCalving, day(2020, 10, 1));
    use(5, kCalving, day(2020, 10, 1));
    gather();
    EXPECT_EQ(table(rsMoves, {"LSIDNo", "OnFarmLong", "OffFarmLong", "LactNoAtOffFarm", "OffFarmType"}),
              lines({"4|01/01/18|0|0|", "4|01/01/21|01/01/21|1|Y", "5|01/01/18|01/01/21|1|Y"}));
}

TEST_F(ConceptionWalk, ReportTypesAndSelections)
{
    // 5: a cow served once in her second lactation, then seen in heat; 6:
    // events but never on the farm; 7: a cow of a beef breed.
    animal(5, "C", day(2018, 1, 1));
    move(5, 'B', day(2018, 1, 1), true);
    use(5, kCalving, day(2020, 6, 1));
    use(5, kCalving, day(2021, 6, 1));
    use(5, kService, day(2021, 8, 1));
    use(5, kHeat, day(2021, 8, 20));
    animal(6, "C", day(2018, 1, 1));
    use(6, kCalving, day(2021, 6, 1));
    use(6, kService, day(2021, 8, 1));
    animal(7, "C", day(2018, 1, 1));
    move(7, 'B', day(2018, 1, 1), true);
    run("UPDATE Livestock SET LSColour = '1' WHERE LSIDNo IN (5, 6)");
    run("UPDATE Livestock SET LSColour = '30' WHERE LSIDNo = 7");

    // The heat cancels the service before the heat's own row is written.
    gather(QStringLiteral("FTSH"));
    const std::string serviceRows = table(rsService, {"LSIDNo", "EventType", "EventDate", "Cancelled", "LactNo"});
    EXPECT_EQ(serviceRows, lines({"5|V|28/07/20|False|1", "5|V|28/07/21|False|2", "5|SF|01/08/21|True|2",
                                  "5|H|20/08/21|False|2"}));
    EXPECT_EQ(rsConception->RecordCount(), 0);
    EXPECT_EQ(rsInCalf->RecordCount(), 0);
    EXPECT_EQ(calvings, 0);
    EXPECT_EQ(animals->Count(), 3);
    EXPECT_EQ(rsMoves->RecordCount(), 2);

    gather(QStringLiteral("SVPF"));
    EXPECT_EQ(table(rsService, {"LSIDNo", "EventType", "EventDate", "Cancelled", "LactNo"}), serviceRows);

    // Only the second lactation: the first lactation's in-calf row goes.
    gather({}, false, QStringLiteral("2"));
    EXPECT_EQ(table(rsInCalf, {"LSIDNo", "LactNo"}), lines({"5|2"}));

    // Dairy breeds only: the beef cow is left out of the selection.
    dairyOnly = true;
    gather();
    EXPECT_EQ(rsAnimals->RecordCount(), 2);
    EXPECT_FALSE(animals->Exists(vb::Variant(7)));
    run("UPDATE Livestock SET LSColour = '40'");
    gather();
    EXPECT_TRUE(rsAnimals->EOF_());
    EXPECT_EQ(rsService->RecordCount(), 0);
    EXPECT_EQ(animals->Count(), 0);
}

TEST_F(ConceptionWalk, FailureAnalysisNeedsTheWholeReturnWindow)
{
    // 8: sold ten days after her service; 9: marked for culling ten days
    // after hers; 10: served in the 51 days before the working date.
    for (int id : {8, 9, 10}) {
        animal(id, "C", day(2018, 1, 1));
        move(id, 'B', day(2018, 1, 1), id != 8);
        use(id, kCalving, day(2021, 6, 1));
    }
    use(8, kService, day(2021, 8, 1));
    move(8, 'Y', day(2021, 8, 11), true);
    use(9, kService, day(2021, 8, 1));
    use(9, kCull, day(2021, 8, 11));
    use(10, kCalving, day(2022, 10, 1));
    use(10, kService, day(2023, 1, 1));
    // 11: served with her whole return window watched, calved again, and
    // marked for culling before her next service: the old service keeps "F".
    animal(11, "C", day(2018, 1, 1));
    move(11, 'B', day(2018, 1, 1), true);
    use(11, kCalving, day(2021, 6, 1));
    use(11, kService, day(2021, 8, 1));
    use(11, kCalving, day(2022, 5, 10));
    use(11, kCull, day(2022, 6, 1));
    gather(QStringLiteral("FTSH"));
    const QStringList services =
        rows(rsService, {"LSIDNo", "EventType", "EventDate"}).filter(QRegularExpression(QStringLiteral("^\\d+\\|S")));
    EXPECT_EQ(lines(services), lines({"8|S|01/08/21", "9|S|01/08/21", "11|SF|01/08/21", "10|S|01/01/23"}));
}

TEST_F(ConceptionWalk, SelectionKeptToCandidatesGivesTheSameRows)
{
    // A selection's query whose animals are kept to a table of candidates,
    // handed over with it: 12 and 14 are selected (14 sold after her
    // service), 13 is a candidate the other criteria leave out and 15 is no
    // candidate; 13 and 15 have events and movements between and after them.
    for (int id : {12, 13, 14, 15}) {
        animal(id, id == 13 ? "H" : "C", day(2018, 1, 1));
        move(id, 'B', day(2018, 1, 1), id != 14);
        use(id, kCalving, day(2021, 6, 1));
        use(id, kService, day(2021, 8, 1));
        use(id, kHeat, day(2021, 8, 22));
    }
    use(12, kService, day(2021, 8, 23));
    pd(12, day(2021, 10, 1), "+");
    move(14, 'Y', day(2021, 9, 1), true);
    use(14, kService, day(2021, 9, 20));
    run("UPDATE Livestock SET LSColour = '1'");
    const QString columns = QStringLiteral(
        "LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSMgtCode AS XLSMgtCode, LSMgtCode AS XLSMgtCodeSort, "
        "LSIDType AS XLSIDType, LSDOB AS XLSDOB, 'F' AS SexReal, LSSex AS Sex, LSBreed AS BrdOfficial, "
        "LSName AS XLSName, LSName AS XLSNameSort, 0 AS DateOffFarmSort, Val(LSColour & '') AS BrdNMREqu ");
    run("CREATE TABLE TEMP_CANDIDATESTEST (CandLSID LONG PRIMARY KEY)");
    run("INSERT INTO TEMP_CANDIDATESTEST VALUES (12)");
    run("INSERT INTO TEMP_CANDIDATESTEST VALUES (13)");
    run("INSERT INTO TEMP_CANDIDATESTEST VALUES (14)");
    db->CreateQueryDef(QStringLiteral("TEMP_BASETEST"),
                       QStringLiteral("SELECT ") + columns +
                           QStringLiteral("FROM Livestock WHERE Livestock.LSIDNo + 0 IN (SELECT CandLSID FROM "
                                          "TEMP_CANDIDATESTEST) AND (Livestock.LSSex = 'C')"));
    const std::vector<std::pair<const char*, QStringList>> tables = {
        {"conception", {"LSIDNo", "EventDateSort", "CalvedDateLong", "NoServes", "InCalf", "RecordType"}},
        {"in calf", {"LSIDNo", "CalvedDateLong", "LactationEndLong", "OnFarmLong", "OffFarmLong"}},
        {"service", {"LSIDNo", "EventType", "EventDate", "SrvNo", "Cancelled", "ServiceSuccess", "FailedFlag"}},
        {"periods", {"LSIDNo", "FirstServeDateSort"}},
        {"first calved", {"LSIDNo", "CalvedDate", "OnFarmLong", "OffFarmLong"}},
        {"movements", {"LSIDNo", "OnFarmLong", "OffFarmLong", "OffFarmType"}}};
    auto everything = [&](const QString& query, const QString& candidates = {}) {
        CAniReports rep;
        rep.GatherConceptionServiceHeatData(query, rsConception, rsInCalf, rsService, calvings, vwpDates,
                                            failedDates, animals, {}, {}, {}, {}, {}, false, false, {}, nullptr,
                                            nullptr, nullptr, &rsAnimals, {}, &rsPeriods, {}, &rsFirstCalved, false,
                                            &rsMoves, candidates);
        QStringList out{QString::number(calvings), QString::number(animals->Count())};
        const AdoRs sets[] = {rsConception, rsInCalf, rsService, rsPeriods, rsFirstCalved, rsMoves};
        for (std::size_t i = 0; i < tables.size(); ++i)
            out << QString::fromLatin1(tables[i].first) << rows(sets[i], tables[i].second);
        return lines(out);
    };
    db->CreateQueryDef(QStringLiteral("TEMP_PLAINTEST"),
                       QStringLiteral("SELECT ") + columns + QStringLiteral("FROM Livestock WHERE LSIDNo IN (12, 14)"));
    const std::string plain = everything(QStringLiteral("TEMP_PLAINTEST"));
    EXPECT_NE(plain.find("14|V|28/07/21"), std::string::npos) << plain;

    // The table handed over, bracketed or not, or none (every animal's
    // events and movements read): the same rows in every case.
    for (const char* table : {"TEMP_CANDIDATESTEST", "[TEMP_CANDIDATESTEST]", ""}) {
        EXPECT_EQ(everything(QStringLiteral("TEMP_BASETEST"), QString::fromLatin1(table)), plain) << table;
        EXPECT_EQ(everything(QStringLiteral("[TEMP_BASETEST]"), QString::fromLatin1(table)), plain) << table;
    }
    // The plain query's animals are candidates too: kept to the table, the
    // rows stay the same.
    EXPECT_EQ(everything(QStringLiteral("TEMP_PLAINTEST"), QStringLiteral("TEMP_CANDIDATESTEST")), plain);
    // The table is what is read: with 14 left out of it, none of her events
    // or movements reach the walk.
    run("DELETE FROM TEMP_CANDIDATESTEST WHERE CandLSID = 14");
    const std::string kept = everything(QStringLiteral("TEMP_PLAINTEST"), QStringLiteral("TEMP_CANDIDATESTEST"));
    EXPECT_EQ(kept.find("14|V|28/07/21"), std::string::npos) << kept;
    EXPECT_NE(kept.find("12|"), std::string::npos) << kept;
}

TEST_F(ConceptionWalk, BadQueryNameAndEmptySelection)
{
    try {
        CAniReports rep;
        rep.GatherConceptionServiceHeatData(QStringLiteral("Livestock; DROP TABLE Usage"), rsConception, rsInCalf,
                                            rsService, calvings, vwpDates, failedDates, animals);
        FAIL() << "a query name with SQL in it was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    try {
        CAniReports rep;
        rep.GatherConceptionServiceHeatData(QStringLiteral("Livestock"), rsConception, rsInCalf, rsService, calvings,
                                            vwpDates, failedDates, animals, {}, {}, {}, {}, {}, false, false, {},
                                            nullptr, nullptr, nullptr, nullptr, {}, nullptr, {}, nullptr, false,
                                            nullptr, QStringLiteral("TEMP_X) OR (1 = 1"));
        FAIL() << "a candidates' table name with SQL in it was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    gather();
    EXPECT_EQ(rsService->RecordCount(), 0);
    EXPECT_EQ(rsService->State(), jet::ado::adStateOpen);
    EXPECT_EQ(animals->Count(), 0);
}

} // namespace

} // namespace CAniReports_Conception_tests
