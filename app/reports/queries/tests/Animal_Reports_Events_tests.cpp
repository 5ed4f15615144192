// The events of the selected animals for the list of events for viewing and
// amending: which usages are listed, how each is worded and counted, the
// animal's age at it, and the filters.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

// Runs against a fresh data set holding two cows and eleven items; each test adds its own usages
// with use() and reads the list back through load(). Since load() keeps the order of the records,
// comparing whole lists checks the sort order as well as the contents.
class EventListData : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        xavora::g->g_sngMonthsFactor = 30.4f;
        // Dates in the SQL are month first, while the list shows them day first: cow 7 is born on
        // 1 June 2025, not 6 January.
        animal(1, "12", "#01/01/2025#");
        animal(2, "7", "#06/01/2025#");
        // The type, the fixed letter and the counted flag vary so that the tests can reach
        // different wordings. Item 9008 is never used on its own: it is the bull that a run with a
        // bull points to.
        item(9001, "ZM", "Metacam", "", true, 0);
        item(9002, "ZI", "Bull AI", "", false, 0);
        item(9003, "ZZ", "Stock Bull", "R", false, 0);
        item(9004, "ZZ", "Pregnancy Diagnosis", "P", false, 0);
        item(9005, "ZZ", "Weighing", "V", false, 0);
        item(9006, "ZR", "Mineral lick", "", true, 0);
        item(9007, "ZM", "Footbath", "", false, 14);
        item(9008, "ZI", "Hereford bull", "", false, 0);
        item(9009, "ZZ", "Mastitis", "Z", false, 0);
        item(9010, "ZZ", "Lameness", "L", false, 0);
        item(9011, "ZZ", "CMT", "X", false, 0);
    }
    void animal(long id, const char* code, const char* dob)
    {
        // The number fills both places marked %1, so animal 1 gets the ear tag UK1. The birth date
        // is pasted in unquoted and must bring its own # marks.
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSDOB) VALUES "
                           "(%1, 'B1', 'UK%1', '%2', %3)").arg(id).arg(QLatin1String(code), QLatin1String(dob)));
    }
    void item(long id, const char* type, const char* desc, const char* fixed, bool counted, long checkDays)
    {
        // Every item uses unit 1, which is why a single unit code serves for all the expected
        // rows. Texts go between single quotes as they are, so a description must not contain an
        // apostrophe.
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed, DSQtyFlag, DSChkInterval, "
                           "DSUseUoM) VALUES (%1, '%2', '%3', '%4', %5, %6, 1)")
                .arg(id).arg(QLatin1String(type), QLatin1String(desc), QLatin1String(fixed))
                .arg(counted ? QStringLiteral("True") : QStringLiteral("False")).arg(checkDays));
    }
    // The meaning of loc depends on the item: for a run with a bull it is the bull's item number,
    // for mastitis and lameness the place in a list of severities or lesions.
    void use(long id, long animal, long item, const char* date, double perDay = 0, long days = 0,
             const char* sub = "", long loc = 0, bool checked = false, const char* comment = "")
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseDSID, UseType, UseDate, UseQtyPerDay, "
                           "UseDays, UseSubType, UseDSLoc, UseChecked, UseDesc) VALUES "
                           "(%1, 'B1', %2, %3, 'U', %4, %5, %6, '%7', %8, %9, '%10')")
                .arg(id).arg(animal).arg(item).arg(QLatin1String(date)).arg(perDay).arg(days)
                .arg(QLatin1String(sub)).arg(loc).arg(checked ? QStringLiteral("True") : QStringLiteral("False"))
                .arg(QLatin1String(comment)));
    }
    // Each record as "date|code|event|qty|uom|comment|days|months|checked".
    QStringList load(const QString& query = {}, const vb::Variant& from = {}, const vb::Variant& to = {},
                     const QString& fixed = {}, std::int32_t animalNo = 0, const QString& extra = {},
                     bool withMoves = false)
    {
        std::shared_ptr<jet::ado::Recordset> rs;
        Animal_Reports::LoadLamenessEvents(query, rs, from, to, QString(), fixed, QString(), extra, animalNo, withMoves);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList f;
            // The order of these names fixes the places in the joined row. The other tests cut out
            // place 0 for the date and place 2 for the event, so a new field belongs at the end.
            for (const char* n : {"EventDate", "LSMgtCode", "Event", "Qty", "UoM", "Comment", "AgeAtRxDays",
                                  "AgeAtRxMonths", "Checked"})
                f << vb::NzStr(rs->Fields(QString::fromLatin1(n)).Value());
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(EventListData, EachUsageIsWordedCountedAndAgedAsTheListShowsIt)
{
    // Read from the data set, so the expected text holds whatever code unit 1 has there.
    const QString uom = Text(QStringLiteral("SELECT UoMCode FROM UoM WHERE UoMNo = 1"));
    // The quantity listed is the daily amount times the days: 2 a day over 3 days gives 6.0.
    use(1, 1, 9001, "#02/05/2026#", 2, 3, "", 0, false, "left hind");
    use(2, 1, 9002, "#02/10/2026#");
    // The first day counts as one of the ten, so a run from 1 March ends on 10 March; by the same
    // rule the one-day run below ends on the day it starts.
    use(3, 2, 9003, "#03/01/2026#", 0, 10, "", 9008);
    use(4, 2, 9004, "#03/20/2026#", 0, 0, "+");
    use(5, 1, 9004, "#03/21/2026#", 0, 0, "-");
    use(6, 1, 9005, "#03/22/2026#");            // weighed with no weight: left out
    // With a weight the weighing is listed, but its quantity stays blank because the item is not a
    // counted one.
    use(7, 1, 9005, "#03/23/2026#", 412);
    use(8, 1, 9006, "#03/24/2026#", 1, 1);    // a ration item: left out
    // The only checked usage, of the only item with a check interval, gives the only row ending in
    // Y.
    use(9, 2, 9007, "#03/25/2026#", 0, 0, "", 0, true);
    use(10, 2, 9003, "#03/26/2026#", 0, 1, "", 0);   // no bull named
    // Rows come in date order across both cows. The ages in months match completed calendar
    // months: cow 7 is 273 days old on 1 March 2026, which is 9 months, and still 9 at 298 days.
    EXPECT_EQ(load(), QStringList({
                          "05/02/26|12|Metacam|6.0|" + uom + "|left hind|400|13|",
                          "10/02/26|12|Served: Bull AI||||405|13|",
                          "01/03/26|7|Run with Hereford bull until 10/03/26||||273|9|",
                          "20/03/26|7|Pregnancy Diagnosis (Positive)||||292|9|",
                          "21/03/26|12|Pregnancy Diagnosis (Negative)||||444|14|",
                          "23/03/26|12|Weighing||||446|14|",
                          "25/03/26|7|Footbath||||297|9|Y",
                          "26/03/26|7|Run with ???? until 26/03/26||||298|9|",
                      }));
}

TEST_F(EventListData, TheSelectionTheDatesTheItemAndTheAnimalNarrowTheList)
{
    use(1, 1, 9001, "#02/05/2026#", 1, 1);
    use(2, 2, 9001, "#02/15/2026#", 1, 1);
    use(3, 2, 9004, "#03/20/2026#", 0, 0, "+");
    use(4, 1, 9007, "#04/02/2026#");
    Run(QStringLiteral("CREATE TABLE PickedAnimals (XLSIDNo LONG)"));
    Run(QStringLiteral("INSERT INTO PickedAnimals VALUES (2)"));
    // load() passes a query by name, so it has to be saved in the data set before the call. This
    // one selects cow 7 alone, leaving usages 2 and 3.
    db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), QStringLiteral("SELECT XLSIDNo FROM PickedAnimals"));

    auto dates = [](const QStringList& rows) {
        QStringList d;
        for (const QString& r : rows) d << r.section(QLatin1Char('|'), 0, 0);
        return d;
    };
    EXPECT_EQ(dates(load(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"))), QStringList({"15/02/26", "20/03/26"}));
    // Both limits are inclusive: the two rows expected fall exactly on the first and the last day.
    EXPECT_EQ(dates(load({}, vb::Variant(vb::DateSerial(2026, 2, 15)), vb::Variant(vb::DateSerial(2026, 3, 20)))),
              QStringList({"15/02/26", "20/03/26"}));
    // An empty string as the first date means no lower limit.
    EXPECT_EQ(dates(load({}, vb::Variant(QString()), vb::Variant(vb::DateSerial(2026, 2, 14)))),
              QStringList({"05/02/26"}));
    EXPECT_EQ(dates(load({}, {}, {}, QStringLiteral("P"))), QStringList({"20/03/26"}));
    // The whole text is compared with the item's letter, quotes included, and matches nothing.
    // Were it read as a condition, 'x' = 'x' would let other rows through.
    EXPECT_EQ(dates(load({}, {}, {}, QStringLiteral("P' OR 'x' = 'x"))), QStringList());
    EXPECT_EQ(dates(load({}, {}, {}, {}, 1)), QStringList({"05/02/26", "02/04/26"}));
}

TEST_F(EventListData, CasesShowTheirSeverityLesionAndQuartersAndMovementsJoinWhenAsked)
{
    use(1, 1, 9009, "#04/01/2026#");                   // no severity code
    // The same number 3 reads as SV for mastitis here and as SU for the lameness below, so each
    // kind has its own list.
    use(2, 1, 9009, "#04/02/2026#", 0, 0, "", 3);      // severity 3
    use(3, 1, 9009, "#04/03/2026#", 0, 0, "", 9);      // beyond the list: its first, empty entry
    use(4, 2, 9010, "#04/04/2026#", 0, 0, "", 3);      // solar ulcer
    // use() has no arguments for the quarters, so they are set afterwards. A quarter holding 1
    // appears as bare letters, and the CMT quarter holding 2 as FR(2).
    Run(QStringLiteral("UPDATE Usage SET UseQuarterFL = 1, UseQuarterBR = 1 WHERE UseID = 4"));
    use(5, 2, 9011, "#04/05/2026#");
    Run(QStringLiteral("UPDATE Usage SET UseQuarterFR = 2 WHERE UseID = 5"));
    auto events = [](const QStringList& rows) {
        QStringList e;
        for (const QString& r : rows) e << r.section(u'|', 2, 2);
        return e;
    };
    // Each quarter is followed by a space, and the colon stays when there are no quarters, so the
    // trailing spaces in these texts matter.
    EXPECT_EQ(events(load()), QStringList({"Mastitis: ", "Mastitis (SV): ", "Mastitis: ", "Lameness (SU): FL BR ",
                                           "CMT: FR(2) "}));

    // Movements join the list in date order: births, arrivals, departures and re-tags.
    for (const char* values : {"70, 2, 'B1', 'M', 'B', #01/06/2025#, ''", "71, 2, 'B1', 'R', '', #04/03/2026#, ''",
                               "72, 2, 'B1', 'M', 'YE', #04/10/2026#, 'Mart'", "73, 2, 'B1', 'M', 'IN', #04/11/2026#, ''"})
        Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSID, MoveLSIDType, MoveType, MoveIDType, MoveDate, "
                           "MoveDesc) VALUES (%1)").arg(QLatin1String(values)));
    // The re-tag row quotes this mark, which the insert above leaves out.
    Run(QStringLiteral("UPDATE Movements SET MoveIDMark = 'UK77' WHERE MoveID = 71"));
    const QStringList withMoves = load({}, {}, {}, {}, 0, {}, true);
    // On one day the rows go by the code's sort key: cow 7 before cow 12.
    EXPECT_EQ(events(withMoves), QStringList({"Birth", "Mastitis: ", "Mastitis (SV): ", "Re-Tag \"UK77\"", "Mastitis: ",
                                              "Lameness (SU): FL BR ", "CMT: FR(2) ", "Movement Off"}));
    // The departure of 10 April closes the list: the 'IN' movement of 11 April has no row. The
    // movement's description lands in the comment field.
    EXPECT_TRUE(withMoves.last().contains(QLatin1String("|Mart|")));
}

TEST_F(EventListData, TheExtraConditionTakesOnlyItemConditionsAndAnyOtherShowsTheBox)
{
    use(1, 1, 9004, "#03/20/2026#", 0, 0, "+");
    use(2, 1, 9001, "#03/21/2026#", 1, 1);
    // Conditions on the item's own fields may be joined with OR; only the pregnancy diagnosis
    // meets this one.
    EXPECT_EQ(load({}, {}, {}, {}, 0, QStringLiteral("deadstock.DSFixed = 'P' OR deadstock.DSGroup = 5")).size(), 1);
    // Refused in turn are brackets that would close the surrounding condition, a field of the
    // usage instead of the item, and an allowed condition joined to one that is not.
    for (const char* bad : {"1=1) OR (1=1", "Usage.UseID > 0", "deadstock.DSFixed = 'P' OR 1=1"}) {
        // Made anew for each text, so the count of boxes below belongs to that text alone.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // load() walks the records without testing the pointer, so a refused condition must still
        // hand back an open, empty recordset.
        EXPECT_EQ(load({}, {}, {}, {}, 0, QString::fromLatin1(bad)), QStringList()) << bad;
        EXPECT_EQ(dialogs.Asked().size(), 1u) << bad;
    }
}

} // namespace
