// One animal's health history as its record shows it: the words of each
// event, the day counts of the fertility layout, courses as date spans, the
// weighing summary and the weights grid, the layout chosen, and a failure
// shown in a box with no lines.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/tests/AnimalQueryData.h"

#include "libs/animals/reports/CAniReports.h"
#include "platform/forms/Dialogs.h"

namespace {

class HealthHistory : public xavtest::AnimalQueryData {
protected:
    void SetUp() override
    {
        AnimalQueryData::SetUp();
        // 85 is the data set's "Livestock Fertility" group.
        item(9001, "ZZ", "Calved", "B", 85);
        item(9002, "ZI", "Bull AI", "", 85);
        item(9003, "ZZ", "Pregnancy Diagnosis", "P", 85);
        item(9004, "ZM", "Metacam", "", 0, 0, 0, true);
        item(9005, "ZZ", "Weighing", "V");
        item(9006, "ZZ", "Ran With Bull", "R", 85);
        item(9007, "ZB", "Stock Bull");
        item(9008, "ZZ", "Johnes Test", "N");
        item(9009, "ZZ", "Condition Score", "Q");
        item(9010, "ZZ", "Lameness", "L");
    }
    struct Result {
        QString kind;
        int width = 0;
        std::shared_ptr<jet::ado::Recordset> health, feed;
    };
    Result history(long animal, const char* sex, const char* type = "B1", bool detailed = false)
    {
        Result r;
        const vb::Variant dob = Value(QStringLiteral("SELECT LSDOB FROM Livestock WHERE LSIDNo = %1").arg(animal));
        Animal_Reports::GetAniHealth(r.health, animal, QString::fromLatin1(sex), QString::fromLatin1(type), dob, r.kind,
                                     r.width, true, r.feed, detailed);
        return r;
    }
    static QStringList withoutDueDate(QStringList lines)
    {
        lines.removeIf([](const QString& l) { return l.contains(QLatin1String("Due Date")); });
        return lines;
    }
};

TEST_F(HealthHistory, AFertilityHistoryWordsEachEventCountsItsDaysAndSpansCourses)
{
    animal(1, "B1", "C", day(2020, 1, 1));
    use(1, 1, 9001, day(2024, 3, 1));
    use(2, 1, 9002, day(2024, 5, 1), QStringLiteral("UseBatchNo = 'B7'"));
    use(3, 1, 9001, day(2025, 2, 10));
    use(4, 1, 9006, day(2025, 4, 1), QStringLiteral("UseDSLoc = 9007, UseDays = 30"));
    use(5, 1, 9004, day(2026, 4, 28), QStringLiteral("UseDays = 5, UseQtyPerDay = 2, UseValue = 12.5"));
    use(6, 1, 9004, day(2026, 5, 10), QStringLiteral("UseDays = 3, UseQtyPerDay = 1"));
    use(7, 1, 9008, day(2026, 5, 20), QStringLiteral("UseSubType = '+'"));
    use(8, 1, 9009, day(2026, 5, 21), QStringLiteral("UseQtyPerDay = 2.5"));
    use(9, 1, 9010, day(2026, 5, 22), QStringLiteral("UseQuarterFL = 1, UseQuarterBR = 1"));
    const QString uom = Text(QStringLiteral("SELECT UoMCode FROM UoM WHERE UoMNo = 1"));

    Result r = history(1, "C");
    EXPECT_EQ(r.kind, QStringLiteral("F"));
    EXPECT_EQ(r.width, 2);
    EXPECT_EQ(withoutDueDate(rows(r.health, {"DateFrom", "Type", "Event", "Cost", "DaysFromCalf", "DaysFromPrev"})),
              QStringList({
                  "01/03/24|Calved|||" "|1521",
                  "01/05/24|Inseminate|Bull AI (B7)||61|61",
                  "10/02/25|Calved|||346|285",
                  // A run with a bull is a span of its days too.
                  "01..30/04/25|Ran With Bull|Ran with  Stock Bull||50|50",
                  "28/04..02/05/26||10 " + uom + " Metacam|12.50||",
                  "10..12/05/26||3 " + uom + " Metacam|||",
                  "20/05/26|Johnes Test|Positive|||",
                  "21/05/26|Condition Score|2.5|||",
                  "22/05/26|Lameness|FL BR|||",
              }));

    // The detailed words put the kind alone in Type.
    Result d = history(1, "C", "B1", true);
    EXPECT_EQ(withoutDueDate(rows(d.health, {"Type", "Event"})).mid(1, 4),
              QStringList({"Srv: Bull AI (B7)|", "Calved|", "Ran with  Stock Bull|", "10 " + uom + " Metacam|"}));
}

// The data set names its livestock groups (a new one: fertility 85,
// observations 86, actions 87): the days of its fertility events are counted
// and its observations worded by those names, not by fixed numbers.
TEST_F(HealthHistory, TheDataSetsOwnFertilityAndObservationGroupsCount)
{
    ASSERT_EQ(Text(QStringLiteral("SELECT SLGDesc FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo = 86")),
              QStringLiteral("Livestock Observations"));
    item(9101, "ZZ", "Calving", "B", 85);
    item(9102, "ZZ", "PD", "P", 85);
    item(9103, "ZZ", "Stiff Gait", "", 86);
    item(9104, "ZZ", "Foster", "", 87);
    animal(2, "B1", "C", day(2020, 1, 1));
    use(1, 2, 9101, day(2024, 3, 1));
    use(2, 2, 9102, day(2024, 5, 1), QStringLiteral("UseSubType = '+'"));
    use(3, 2, 9103, day(2024, 5, 2));
    use(4, 2, 9104, day(2024, 5, 3));

    Result r = history(2, "C");
    const QStringList lines = withoutDueDate(rows(r.health, {"DateFrom", "Type", "DaysFromCalf", "DaysFromPrev"}));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("01/03/24|Calving||1521"));
    EXPECT_EQ(lines[1], QStringLiteral("01/05/24|PD (Positive)|61|61"));
    EXPECT_EQ(lines[2], QStringLiteral("02/05/24|Observations||"));
    EXPECT_EQ(lines[3], QStringLiteral("03/05/24|Livestock Actions||"));
}

TEST_F(HealthHistory, WeighingsCloseTheHistoryAndChainTheirGainsInTheWeightsGrid)
{
    animal(2, "B1", "S", day(2025, 1, 1));
    use(1, 2, 9005, day(2026, 1, 10), QStringLiteral("UseSubType = 'L', UseQtyPerDay = 300"));
    use(2, 2, 9005, day(2026, 3, 10), QStringLiteral("UseSubType = 'L', UseQtyPerDay = 360, UseBatchNo = 'R3'"));
    use(3, 2, 9005, day(2026, 3, 10), QStringLiteral("UseSubType = 'L', UseQtyPerDay = 365"));
    use(4, 2, 9005, day(2026, 4, 1), QStringLiteral("UseSubType = 'D', UseQtyPerDay = 200"));

    Result r = history(2, "S");
    EXPECT_EQ(r.kind, QStringLiteral("W"));
    // The first of two live weighings on the latest day stays the summary.
    EXPECT_EQ(withoutDueDate(rows(r.health, {"DateFrom", "Type", "Event", "DaysFromPrev", "UseID"})),
              QStringList({"10/03/26|Weighing|360 Kgs  (R3)|59|2", "01/04/26|Weighing|200 Kgs |22|4"}));
    EXPECT_EQ(rows(r.feed, {"DateFrom", "DateTo", "Event", "EventType", "DaysFromPrev", "WeightGain", "DLWG", "Grade"}),
              QStringList({
                  "|10/01/26|300.0 Kgs|L||||",
                  "11/01/26|10/03/26|360.0 Kgs|L|59|60.0|1.02|R3",
                  "10/03/26|10/03/26|365.0 Kgs|L|0|5.0|0.00|",
                  // A carcass weighing does not break the live chain.
                  "|01/04/26|200.0 Kgs|D||||",
              }));
}

// A served cow diagnosed in calf shows the day she is due (the selection
// works it out as a day number), after her events; one not in calf shows none.
TEST_F(HealthHistory, AServedCowInCalfShowsHerDueDate)
{
    animal(11, "B1", "C", day(2020, 1, 1));
    use(1, 11, 9001, day(2025, 3, 1));
    use(2, 11, 9002, day(2025, 5, 20));
    use(3, 11, 9003, day(2025, 7, 1), QStringLiteral("UseSubType = '+'"));
    animal(12, "B1", "C", day(2020, 1, 1));
    use(4, 12, 9001, day(2025, 3, 1));
    use(5, 12, 9002, day(2025, 5, 20));
    use(6, 12, 9003, day(2025, 7, 1), QStringLiteral("UseSubType = '-'"));

    const QStringList due =
        rows(history(11, "C").health, {"DateFrom", "Type", "DaysFromCalf"}).filter(QStringLiteral("Due Date"));
    EXPECT_EQ(due, QStringList({"27/02/26|Due Date|363"}));
    EXPECT_TRUE(rows(history(12, "C").health, {"Type"}).filter(QStringLiteral("Due Date")).isEmpty());
}

TEST_F(HealthHistory, TheLayoutFollowsTheTypeTheSexAndAnyService)
{
    animal(3, "B1", "H", day(2024, 1, 1));
    use(1, 3, 9003, day(2026, 2, 1), QStringLiteral("UseSubType = '-'"));
    animal(4, "B1", "H", day(2024, 1, 1));
    use(2, 4, 9002, day(2026, 2, 1));
    animal(5, "SE", "E", day(2024, 1, 1));
    animal(6, "SE", "R", day(2024, 1, 1));
    animal(7, "B1", "C", day(2024, 1, 1));
    struct Case {
        long animal;
        const char* sex;
        const char* type;
        const char* kind;
    } cases[] = {{3, "H", "B1", "W"}, {4, "H", "B1", "F"}, {5, "E", "SE", "F"}, {6, "R", "SE", "W"}, {7, "C", "B1", "F"}};
    for (const Case& c : cases) EXPECT_EQ(history(c.animal, c.sex, c.type).kind, QLatin1String(c.kind)) << c.animal;
}

TEST_F(HealthHistory, AnUnknownAnimalTypeShowsTheErrorBoxAndGivesNoLines)
{
    animal(8, "P1", "F", day(2024, 1, 1));
    use(1, 8, 9004, day(2026, 2, 1));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    Result r = history(8, "F", "P1");
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QLatin1String("98541")));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QLatin1String("Unknown Animal Type")));
    EXPECT_TRUE(r.health->EOF_() && r.health->BOF_());
    EXPECT_EQ(r.health->Fields().Count(), 14);
    EXPECT_TRUE(r.feed->EOF_() && r.feed->BOF_());
}

TEST_F(HealthHistory, TheMilkSummaryOfASheepShowsTheErrorBoxAndGivesNoLines)
{
    animal(9, "SE", "E", day(2022, 1, 1));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    std::shared_ptr<jet::ado::Recordset> milk;
    Animal_Reports::GetMilkSummary(milk, 9, QStringLiteral("SE"), vb::Variant(vb::DateSerial(2022, 1, 1)),
                                   vb::Variant(vb::DateSerial(2026, 6, 15)));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QLatin1String("Cannot Process Sheep Yet")));
    EXPECT_TRUE(milk->EOF_() && milk->BOF_());
    EXPECT_EQ(milk->Fields(0).Name(), QStringLiteral("MySort"));
}

// A cow calved twice: her first lactation ends the day before the second
// calving.  With no recording at all, or none after that end, the finished
// lactation stands alone; a recording after it brings the current one, to
// the end of her time on the farm.
TEST_F(HealthHistory, TheMilkSummaryGivesTheCurrentLactationOnlyForARecordingAfterTheLastFinished)
{
    struct Case {
        const char* recorded;   // a recording's date, or none
        QStringList lactations;
    };
    const Case cases[] = {
        {nullptr, {"1|01/10/23|264"}},
        {"2023-08-10", {"1|01/10/23|264"}},
        {"2023-11-10", {"1|01/10/23|264", "2|30/06/24|272"}},
    };
    long id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded ? c.recorded : "no recording");
        ++id;
        animal(id, "B1", "C", day(2020, 1, 1));
        use(id * 10 + 1, id, 9001, day(2023, 1, 10));
        use(id * 10 + 2, id, 9001, day(2023, 10, 2));
        if (c.recorded) {
            const QDate d = QDate::fromString(QString::fromLatin1(c.recorded), Qt::ISODate);
            Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (%1, %2, 25)")
                    .arg(id)
                    .arg(day(d.year(), d.month(), d.day())));
        }
        std::shared_ptr<jet::ado::Recordset> milk;
        Animal_Reports::GetMilkSummary(milk, id, QStringLiteral("B1"), vb::Variant(vb::DateSerial(2020, 1, 1)),
                                       vb::Variant(vb::DateSerial(2024, 6, 30)));
        QStringList lactations = rows(milk, {"LCNo", "CalfDate", "DiM"});
        lactations.removeIf([](const QString& l) { return l.startsWith(u'|'); });
        EXPECT_EQ(lactations, c.lactations);
    }
}

TEST_F(HealthHistory, GroupFeedsGiveTheAnimalItsShareAndARunningDailyFeedALine)
{
    animal(10, "B1", "S", day(2025, 1, 1));
    group(5, "B1", "Stores");
    stay(1, 10, 5, day(2026, 3, 1));                                    // still in the group
    item(9020, "ZG", "Silage");
    Run(QStringLiteral("UPDATE Deadstock SET DSCost = 0.5 WHERE DSIDNo = 9020"));
    // A running daily feed of 3 a head a day from 1 June; a drop feed of 300
    // (30 a day) over ten days whose group counted 100 animal-days, 10 of
    // them hers.
    use(1, 0, 9020, day(2026, 6, 1), QStringLiteral("UseNAID = 4, UseAddInfo1 = 5, UseQtyPerDayEst = 3, UseDays = 0"));
    use(2, 0, 9020, day(2026, 5, 1),
        QStringLiteral("UseNAID = 6, UseAddInfo1 = 5, UseQtyPerDay = 30, UseDays = 10, UseLSSize = 100, UseValue = 60, "
                       "UseSeasonNo = 7"));
    Result r = history(10, "S");
    // Only the running daily feed is a history line, spanning to the working date.
    EXPECT_EQ(withoutDueDate(rows(r.health, {"DateFrom", "Type", "Event", "Cost"})),
              QStringList({"01/06/26|Daily Feed|45 " + Text(QStringLiteral("SELECT UoMCode FROM UoM WHERE UoMNo = 1")) +
                               " Silage|22.50"}));
    EXPECT_EQ(rows(r.feed, {"DateFrom", "DateTo", "Type", "Quantity", "EventType", "Cost"}),
              QStringList({"01/05/26|10/05/26|Drop Feed|30|C|6.00", "01/06/26||Daily Feed|45|A|22.50"}));

    CAniReports reports;
    std::shared_ptr<vb::Dictionary> costs;
    auto none = reports.GetGroupFeedsRecords(10, {}, {}, {}, &costs, true);
    EXPECT_TRUE(none->EOF_() && none->BOF_());
    EXPECT_NEAR(vb::CDbl(costs->Item(vb::Variant(std::int32_t(10)))), 28.5, 1e-9);
}

// A season quantity sits on the first group's usage only; the animals of
// every group of the season share it by their days over the season's
// animal-days.
TEST_F(HealthHistory, SeasonFeedIsSharedOverEveryGroupOfTheSeason)
{
    animal(11, "B1", "S", day(2025, 1, 1));
    group(5, "B1", "Stores");
    group(6, "B1", "Heifers");
    stay(2, 11, 6, day(2026, 3, 1));
    item(9020, "ZG", "Silage");
    use(3, 0, 9020, day(2026, 5, 1),
        QStringLiteral("UseNAID = 6, UseAddInfo1 = 5, UseQtyPerDay = 30, UseDays = 10, UseLSSize = 100, UseValue = 60, "
                       "UseSeasonNo = 8"));
    use(4, 0, 9020, day(2026, 5, 1),
        QStringLiteral("UseNAID = 6, UseAddInfo1 = 6, UseQtyPerDay = 0, UseDays = 10, UseLSSize = 100, UseValue = 0, "
                       "UseSeasonNo = 8"));
    CAniReports reports;
    auto rs = reports.GetGroupFeedsRecords(11);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_NEAR(vb::CDbl(rs->Fields("FeedQuantity").Value()), 15, 1e-9);
    EXPECT_NEAR(vb::CDbl(rs->Fields("FeedCost").Value()), 3, 1e-9);
}

} // namespace
