// One animal's claims, movements and group entries, and the service that
// best explains a later event.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/tests/AnimalQueryData.h"

namespace {

// Each test inserts animals and dated events through the base fixture's helpers, runs one report
// query and compares the result with literal rows or values. MovementHistory adds nothing to that
// base, while MatchingService first puts in a common set of items and one animal, which its tests
// then extend with dated uses. Its find() makes the call and returns a Found, whose starting
// values show which outputs were written. The inserts have to come before the query they are meant
// to affect.
class MovementHistory : public xavtest::AnimalQueryData {};

TEST_F(MovementHistory, ClaimsMovesReTagsAndGroupEntriesComeInDateOrder)
{
    animal(1, "B1", "S", day(2024, 1, 1));
    group(5, "B1", "Calves");
    group(6, "B1", "Finishers");
    // The claim is inserted ahead of the moves although its date falls after the first two, so its
    // fifth place in the result comes from the query's ordering and not from insertion.
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSID, UseLSIDType, UseType, UseSubType, UseDate, UseValue) "
                       "VALUES (50, 1, 'B1', 'S', 'Q', #3/1/2024#, 80)"));
    move(10, 1, "M", "B", day(2024, 1, 1), QStringLiteral("MoveSubType = 'B'"));
    move(11, 1, "R", "", day(2024, 2, 1), QStringLiteral("MoveDocNo = 'UK1', MoveIDMark = 'UK9'"));
    move(12, 1, "M", "YE", day(2024, 4, 1), QStringLiteral("MoveSubType = 'Y'"));
    // This entry is flagged and starts on the birth date, which gives "Born into"; the unflagged
    // one from 10 February gives "Moved to".
    stay(20, 1, 5, day(2024, 1, 1), day(2024, 2, 9), true);
    stay(21, 1, 6, day(2024, 2, 10));

    std::shared_ptr<jet::ado::Recordset> rs;
    Animal_Reports::GetAniMovements(rs, 1, vb::Variant(vb::DateSerial(2024, 1, 1)), true);
    // The sort key is "A", the day serial padded to six digits, then a letter that settles the
    // order within a day. On 1 January 2024, serial 45292, B puts the birth ahead of the group
    // entry's Z.
    EXPECT_EQ(rows(rs, {"UseDateSort", "UseDate", "Type", "Event", "DaysFromPrevM", "PValue", "UseType", "AgeDays"}),
              QStringList({
                  "A045292B|01/01/24|Movement|Birth|||M|0",
                  "A045292Z|01/01/24|Join Group|Born into Calves|||P|0",
                  "A045323X|01/02/24|Re-Tag|UK1->UK9|||R|31",
                  "A045332Z|10/02/24|Change Group|Moved to Finishers|||G|40",
                  // An unknown claim subtype reads "Not Telling" with no premium.
                  "A045352B|01/03/24|BSPS|Not Telling|||S|60",
                  // The sale counts from the birth across the re-tag; no invoice shows 0.
                  "A045383Y|01/04/24|Movement|Sold|91|0.00|M|91",
              }));

    // A primary entry on another day than the birth reads as a purchase.
    animal(2, "B1", "S", day(2024, 1, 1));
    stay(22, 2, 5, day(2024, 5, 1), day(1961, 1, 1), true);
    Animal_Reports::GetAniMovements(rs, 2, vb::Variant(vb::DateSerial(2024, 1, 1)), true);
    EXPECT_EQ(rows(rs, {"Event"}), QStringList({"Purchased into Calves"}));
    animal(3, "B1", "S", day(2024, 1, 1));
    Animal_Reports::GetAniMovements(rs, 3, vb::Variant(vb::DateSerial(2024, 1, 1)), true);
    // Both ends being true at once is how ADO marks an empty recordset, so an animal with no
    // events yields no rows at all.
    EXPECT_TRUE(rs->EOF_() && rs->BOF_());
}

TEST_F(MovementHistory, ClaimRecordsOfASelectionByTheirSubtypes)
{
    animal(1, "B1", "S", day(2024, 1, 1));
    animal(2, "B1", "S", day(2024, 1, 1));
    // Claim 62 belongs to animal 2, which is not in Picked, and its subtype is not in the
    // requested list. The dates are month first, as Jet reads them, so #3/2/2024# is 2 March.
    for (const char* values : {"60, 1, '1', #3/1/2024#, 80", "61, 1, 'P', #3/2/2024#, 5", "62, 2, '2', #3/3/2024#, 70"})
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSID, UseSubType, UseDate, UseValue, UseLSIDType, UseType) "
                           "VALUES (%1, 'B1', 'S')").arg(QLatin1String(values)));
    Run(QStringLiteral("CREATE TABLE Picked (XLSIDNo LONG)"));
    Run(QStringLiteral("INSERT INTO Picked VALUES (1)"));
    db->CreateQueryDef(QStringLiteral("TEMP_CLAIMS_QPC1"), QStringLiteral("SELECT XLSIDNo, 'HO' AS BrdOfficial, 'HO' AS "
                                                                          "BrdOfficialSort FROM Picked"));
    QString sql;
    auto rs = Animal_Reports::GetDisplayBSPSRecs(QStringLiteral("TEMP_CLAIMS_QPC1"), 0, QStringLiteral("1,P"), {}, {}, sql);
    QStringList claims;
    for (; !rs->EOF_(); rs->MoveNext())
        claims << vb::NzStr(rs->Fields(QStringLiteral("ClaimType")).Value()) + u'|' +
                      vb::NzStr(rs->Fields(QStringLiteral("Premium")).Value()) + u'|' +
                      vb::NzStr(rs->Fields(QStringLiteral("UseDate")).Value());
    // The passport row has a stored value of 5 but its premium stays blank, whereas the first
    // claim shows its 80 with two decimals.
    EXPECT_EQ(claims, QStringList({"First Claim|80.00|01/03/24", "Passport||02/03/24"}));
    EXPECT_FALSE(sql.isEmpty());
}

class MatchingService : public xavtest::AnimalQueryData {
protected:
    void SetUp() override
    {
        AnimalQueryData::SetUp();
        item(9001, "ZZ", "Calved", "B");
        item(9002, "ZI", "Semen A", "", 0, 501, 3);     // sire 501, three days longer
        item(9003, "ZI", "Semen B", "", 0, 502, 0);     // sire 502
        item(9004, "ZZ", "Natural Service", "R");
        item(9005, "ZB", "Stock Bull", "", 0, 503);
        animal(1, "B1", "C", day(2018, 1, 1));
    }
    // The numbers start at -1, which is no item's sire here, so a result still at -1 means the
    // call left that output alone.
    struct Found {
        std::int32_t sire = -1, donor = -1, weeks = -1;
        bool natural = false;
        vb::Date expected;
    };
    // The date arrives as SQL literal text, the form the insert helpers also take, so the database
    // itself converts it with CDate before the call.
    Found find(int mode, const QString& date, int weeksPregnant = 0)
    {
        Found f;
        const vb::Date d = vb::CDate(Value(QStringLiteral("SELECT CDate(%1)").arg(date)));
        Animal_Reports::FindMatchingService(1, d, f.sire, f.donor, mode, weeksPregnant, f.natural, f.expected, f.weeks);
        return f;
    }
};

TEST_F(MatchingService, EachModeTakesItsServiceAndNeverReachesAcrossACalving)
{
    // The calving on 20 October 2023 splits these uses: this service lies on one side, the three
    // of 2024 on the other.
    use(1, 1, 9003, day(2023, 1, 10));                                  // before the calving
    use(2, 1, 9001, day(2023, 10, 20));
    use(3, 1, 9002, day(2024, 1, 1));
    use(4, 1, 9003, day(2024, 1, 22));                                  // 21 days later
    // The natural service names no sire itself; UseDSLoc points to the stock bull's item 9005, and
    // sire 503 is found through that.
    use(5, 1, 9004, day(2024, 2, 12), QStringLiteral("UseDSLoc = 9005"));

    struct Case {
        int mode;
        QString date;
        int weeks;
        std::int32_t sire;
        bool natural;
    } cases[] = {
        {2, day(2024, 2, 1), 0, 502, false},    // the later of two inseminations
        {2, day(2024, 3, 1), 0, 503, true},     // a natural service, the bull's sire
        // Birth: 01/01/24 + 283 + 3 = 13/10/24; 22/01/24 + 283 = 31/10/24.
        {0, day(2024, 10, 13), 0, 501, false},
        {0, day(2024, 10, 30), 0, 502, false},
        {1, day(2024, 3, 1), 8, 501, false},    // 8 weeks (56 days): 01/01 lies 60 days back, 22/01 39
        // Before the calving only the first service is there, never after it.
        {2, day(2023, 5, 1), 0, 502, false},
    };
    // The mode and date are printed with a failure because the cases share these two checks, and a
    // failed EXPECT lets the remaining cases run.
    for (const Case& c : cases) {
        const Found f = find(c.mode, c.date, c.weeks);
        EXPECT_EQ(f.sire, c.sire) << c.mode << " " << c.date.toStdString();
        EXPECT_EQ(f.natural, c.natural) << c.mode << " " << c.date.toStdString();
    }
    const Found birth = find(0, day(2024, 10, 13));
    // The expected date includes the three extra days of item 9002; with 283 days alone it would
    // be 10 October.
    EXPECT_EQ(birth.expected.serial, vb::DateSerial(2024, 10, 13).serial);
    // Weeks are Sunday boundaries passed: Mon 22/01/24 to Thu 01/02/24 is one.
    EXPECT_EQ(find(2, day(2024, 2, 1)).weeks, 1);
}

TEST_F(MatchingService, WithNoServiceTheOutputsKeepTheCallersValues)
{
    use(1, 1, 9003, day(2023, 1, 10));
    use(2, 1, 9001, day(2023, 10, 20));
    const Found f = find(2, day(2024, 2, 1));
    EXPECT_EQ(f.sire, -1);
    EXPECT_EQ(f.weeks, -1);
    // Found starts this flag at false, so true here shows that it is written even when no service
    // matches, unlike the sire and the weeks.
    EXPECT_TRUE(f.natural);
}

} // namespace
