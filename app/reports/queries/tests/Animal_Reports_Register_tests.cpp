// The Northern Ireland register audit: what an amendment of an animal or a
// movement changes, the amendments read back with the dams' retags repeated
// for their calves, and the herd register laid out from register movements.
#include "app/reports/queries/Animal_Reports.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/Identify.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

using Animal_Reports::NIRegisterChange;

// Checks the Northern Ireland register functions against a small herd stored in a blank data set.
// A test hands CheckNIRegisterChange the values an amendment would leave, and what differs from
// the stored rows comes back as changes that Texts flattens to strings. NIRegisterAuditQuery and
// BuildNIHerdRegister go from stored rows to report rows. HerdRegister adds the table RM to the
// same herd, so that its tests feed movements in a fixed order. Where audit rows are needed,
// CreateNIRegisterAuditTable has to run before they are inserted.
class RegisterAudit : public xavtest::ScratchDataSetTest {
protected:
    // The base set-up and the blank data set come first, because the inserts need its tables. The
    // home country has to be "I" here: with another one CheckNIRegisterChange reports no change at
    // all.
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // The animals library reads its globals through its own pointer, so it is given the same
        // object. Settings made through xavora::g afterwards then reach both.
        ulvanimals::g = xavora::g;
        xavora::g->g_strHomeCountry = QStringLiteral("I");
        Run("INSERT INTO Colour (ClrCode, ClrDesc, ClrLiveType) VALUES ('XA', 'Test Black', 'B')");
        Run("INSERT INTO Colour (ClrCode, ClrDesc, ClrLiveType) VALUES ('XB', 'Test Red', 'B')");
        Run("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (901, 'Hill Farm', 'S')");
        Run("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (902, 'County Market', 'C')");
        // These four rows back the amendment cases: 101 has neither dam nor colour, 102 has both,
        // 103 has a dam but no colour, and 104 has a colour under an INVALID tag.
        Animal(101, "UK9 123456 00001", 0, "");       // a cow
        Animal(102, "UK9 123456 00002", 101, "XA");   // her calf, black
        Animal(103, "UK9 123456 00003", 101, "");     // another calf
        Animal(104, "INVALID 1", 0, "XA");
        // Jet reads a date between # marks month first, so #05/01/2024# is 1 May 2024. The sale of
        // 102 to customer 901 on that day is what the movement test amends.
        Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, "
            "MoveDocNo, MoveIDMark, MoveIDType) VALUES (501, 'B1', 102, 'M', 'Y', #05/01/2024#, 901, 'D1', '', 'YS')");
    }
    // The library's pointer is let go before the base class takes down the data set, so it does
    // not carry this test's globals into the next one.
    void TearDown() override
    {
        ulvanimals::g.reset();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Stores an animal with the given tag, dam and colour. Birth date, breed and genetic dam are
    // fixed to the values AnimalValues also gives, so they never show up as differences. A dam of
    // 0 means none.
    void Animal(long id, const char* tag, long dam, const char* colour)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDamID, LSGenDamID, LSSex, LSDOB, LSBreed, "
                           "LSColour) VALUES ('B1', %1, '%2', %3, 0, 'H', #01/01/2022#, 'HO', '%4')")
                .arg(id)
                .arg(QLatin1String(tag))
                .arg(dam)
                .arg(QLatin1String(colour)));
    }
    // The record values of an animal after an amendment, numbered from 1.
    static vb::VariantArray AnimalValues(const char* type, long id, const char* tag, long dam, const char* colour)
    {
        // The array itself counts from 0, so value 1 sits in v[0] and the colour, value 24, in
        // v[23]. Slots not set below stay default variants.
        vb::VariantArray v(24);
        v[0] = vb::Variant(QString::fromLatin1(type));
        v[1] = vb::Variant(std::int32_t(id));
        v[2] = vb::Variant(QString::fromLatin1(tag));
        v[8] = vb::Variant(std::int32_t(dam));
        v[9] = vb::Variant(std::int32_t(0));
        v[12] = vb::Variant(vb::DateSerial(2022, 1, 1));
        v[14] = vb::Variant(QStringLiteral("HO"));
        v[23] = vb::Variant(QString::fromLatin1(colour));
        return v;
    }
    // Joins the five text fields with bars and keeps the empty ones, so a dam change without codes
    // ends in two bars: "M|old|new||". The Deleted flag is not part of the string and has to be
    // checked apart.
    static std::vector<std::string> Texts(const std::vector<NIRegisterChange>& changes)
    {
        std::vector<std::string> out;
        for (const auto& c : changes)
            out.push_back(QStringList{c.Type, c.OldShown, c.NewShown, c.OldCode, c.NewCode}.join(u'|').toStdString());
        return out;
    }
};

// Runs amendments of the stored animals through the comparison. The values are only compared, not
// saved, so the cases do not affect one another and the same animal can be used several times.
TEST_F(RegisterAudit, AnimalAmendmentsListWhatChanged)
{
    // Dams are shown by tag, not by number: 103 is stored with dam 101, and giving dam 102 yields
    // "M|UK9 123456 00001|UK9 123456 00002||". A colour change also fills the code fields, here XA
    // and XB. When tag and dam change together, the E row comes before the M row.
    const struct {
        const char* what;
        vb::VariantArray values;
        std::vector<std::string> changes;
    } cases[] = {
        {"a dam given", AnimalValues("B1", 103, "UK9 123456 00003", 102, ""),
         {"M|UK9 123456 00001|UK9 123456 00002||"}},
        {"the dam taken away", AnimalValues("B1", 102, "UK9 123456 00002", 0, "XA"),
         {"M|UK9 123456 00001|NO DAM RECORDED||"}},
        {"a first colour: no row", AnimalValues("B1", 101, "UK9 123456 00001", 0, "XB"), {}},
        {"a colour changed", AnimalValues("B1", 102, "UK9 123456 00002", 101, "XB"),
         {"C|Test Black|Test Red|XA|XB"}},
        {"a retag and a new dam", AnimalValues("B1", 103, "UK9 123456 00013", 0, ""),
         {"E|UK9 123456 00003|UK9 123456 00013||", "M|UK9 123456 00001|NO DAM RECORDED||"}},
        {"an INVALID tag without amendments", AnimalValues("B1", 104, "UK9 123456 00004", 101, "XB"), {}},
        {"a sheep", AnimalValues("S1", 103, "UK9 123456 00013", 0, ""), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NIRegisterChange> changes;
        // The return value must agree with the list: true when at least one change was added,
        // false when there is none. A fresh list for each case keeps earlier rows out.
        EXPECT_EQ(Animal_Reports::CheckNIRegisterChange(c.values, QStringLiteral("LS"), changes), !c.changes.empty());
        EXPECT_EQ(Texts(changes), c.changes);
    }
    // Outside Northern Ireland nothing is compared.
    xavora::g->g_strHomeCountry = QStringLiteral("E");
    std::vector<NIRegisterChange> changes;
    // Both the tag and the dam differ from the stored row of 103, so a comparison would have
    // something to report. The empty result therefore comes from the home country.
    EXPECT_FALSE(Animal_Reports::CheckNIRegisterChange(AnimalValues("B1", 103, "X", 102, ""), QStringLiteral("LS"), changes));
    EXPECT_TRUE(changes.empty());
}

// With "BB" the values describe a movement instead of an animal: here type, animal 102, movement
// 501, then the buyer in the sixth place and the date in the eighth.
TEST_F(RegisterAudit, MovementAmendmentsAndDeletedSales)
{
    // The sale moved to another buyer and another day: S then O.
    vb::VariantArray v{vb::Variant(QStringLiteral("B1")), vb::Variant(std::int32_t(102)), vb::Variant(std::int32_t(501)),
                       vb::Variant(std::int32_t(0)),      vb::Variant(std::int32_t(0)),   vb::Variant(std::int32_t(902)),
                       vb::Variant(QString()),            vb::Variant(vb::DateSerial(2024, 5, 3)), vb::Variant(QString())};
    std::vector<NIRegisterChange> changes;
    // The stored sale has buyer 901 on 1 May, the values have 902 on 3 May. The S row carries the
    // names and the customer codes, while the O row carries the two dates and leaves its codes
    // empty.
    EXPECT_TRUE(Animal_Reports::CheckNIRegisterChange(v, QStringLiteral("BB"), changes));
    EXPECT_EQ(Texts(changes), (std::vector<std::string>{"S|Hill Farm|County Market|901|902", "O|01/05/2024|03/05/2024||"}));
    // The sale deleted: its date and buyer, no stored value read.
    changes.clear();
    // For a deletion the fields of the one S row change meaning: the date takes the old text and
    // the new code, the buyer the new text and the old code. The date is 3 May, from the values,
    // and not the stored 1 May.
    EXPECT_TRUE(Animal_Reports::CheckNIRegisterChange(v, QStringLiteral("BB"), changes, true));
    EXPECT_EQ(Texts(changes), (std::vector<std::string>{"S|03/05/2024|County Market|902|03/05/2024"}));
    // Texts leaves this flag out, so without this line a deletion not marked as such would pass.
    EXPECT_TRUE(changes.front().Deleted);
}

// One stored amendment has to come back as three rows: the retag of 101 itself, and a dam change
// for 102 and 103, whose LSDamID is 101.
TEST_F(RegisterAudit, ADamsRetagShowsUnderEachOfHerCalves)
{
    // The table has to exist before the insert below. The tests that leave it out show that the
    // comparison and the register work without it.
    Animal_Reports::CreateNIRegisterAuditTable(*db);
    Run("INSERT INTO NIRegisterAudit (NIALSID, NIADateAmended, NIARecType, NIAOldRec, NIANewRec, NIAReason) "
        "VALUES (101, #03/01/2024#, 'E', 'UK9 123456 00001', 'UK9 123456 00011', 'Lost tag')");
    jet::RecordsetPtr rs = Animal_Reports::NIRegisterAuditQuery(0);
    std::vector<std::string> rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows.push_back(QStringLiteral("%1 %2").arg(vb::NzLng((*rs)(QStringLiteral("NIALSID")))).arg(vb::NzStr((*rs)(QStringLiteral("NIARecType")))).toStdString());
    // Number and type are compared in sequence, so the order of the query counts too: the dam
    // first, then her calves.
    EXPECT_EQ(rows, (std::vector<std::string>{"101 E", "102 M", "103 M"}));
    // With the table, an INVALID tag that has amendments is followed.
    Run("INSERT INTO NIRegisterAudit (NIALSID, NIADateAmended, NIARecType) VALUES (104, #03/01/2024#, 'C')");
    std::vector<NIRegisterChange> changes;
    // Animal 104 gave no change in the earlier test, when it had no audit row. Now it has one, and
    // the step from XA to XB is reported. The tag is passed as stored, so no E row is expected.
    EXPECT_TRUE(Animal_Reports::CheckNIRegisterChange(AnimalValues("B1", 104, "INVALID 1", 0, "XB"), QStringLiteral("LS"),
                                                      changes));
    EXPECT_EQ(Texts(changes), (std::vector<std::string>{"C|Test Black|Test Red|XA|XB"}));
}

// Register movements as the register's query gives them (animal, date order).
class HerdRegister : public RegisterAudit {
protected:
    // The herd is set up first, because the register looks up customers 901 and 902 when it words
    // an amendment.
    void SetUp() override
    {
        RegisterAudit::SetUp();
        // RM has the column names the register builder reads, plus Seq, which gives the tests
        // control over the row order. Address columns that Move does not fill stay null.
        Run("CREATE TABLE RM (LSIDNo LONG, LSEarTag TEXT(20), ClrCode TEXT(8), BrdOfficial TEXT(5), SexDesc TEXT(35), "
            "LSDOB DATETIME, MoveType TEXT(1), MoveIDType TEXT(2), MovementDate DATETIME, MoveDocNo TEXT(20), "
            "MoveIDMark TEXT(20), LSEarTagDam TEXT(20), NAMAFFHoldSource TEXT(20), CPNABusName TEXT(35), "
            "CPNAAdd1 TEXT(35), CPNAAdd2 TEXT(35), CPNAVillage TEXT(35), CPNATown TEXT(35), CPNACounty TEXT(35), "
            "CPNAPostCode TEXT(10), NAMAFFHoldDest TEXT(20), CTNABusName TEXT(35), CTNAAdd1 TEXT(35), CTNAAdd2 TEXT(35), "
            "CTNAVillage TEXT(35), CTNATown TEXT(35), CTNACounty TEXT(35), CTNAPostCode TEXT(10), CTNARecType TEXT(5), "
            "Seq LONG)");
    }
    // Adds one register movement. The date is pasted without quotes, so callers pass it with its #
    // marks, month first. The towns are fixed, Newry for the source and Armagh for the
    // destination, even when no holding or name is given.
    void Move(long seq, long id, const char* tag, const char* type, const char* kind, const char* date,
              const char* doc = "", const char* mark = "", const char* dam = "", const char* from = "",
              const char* fromName = "", const char* to = "", const char* toName = "", const char* toType = "")
    {
        // Markers are filled from the lowest number up: seq and id take %1 and %2, the nine
        // strings %3 to %11 and the last three %12 to %14. A new column means renumbering the
        // markers and keeping the arguments in that order.
        Run(QStringLiteral("INSERT INTO RM (Seq, LSIDNo, LSEarTag, ClrCode, BrdOfficial, SexDesc, LSDOB, MoveType, "
                           "MoveIDType, MovementDate, MoveDocNo, MoveIDMark, LSEarTagDam, NAMAFFHoldSource, CPNABusName, "
                           "CPNATown, NAMAFFHoldDest, CTNABusName, CTNATown, CTNARecType) VALUES (%1, %2, '%3', 'BLK', "
                           "'HO', 'Heifer', #01/01/2022#, '%4', '%5', %6, '%7', '%8', '%9', '%10', '%11', 'Newry', "
                           "'%12', '%13', 'Armagh', '%14')")
                .arg(seq)
                .arg(id)
                .arg(QLatin1String(tag), QLatin1String(type), QLatin1String(kind), QLatin1String(date),
                     QLatin1String(doc), QLatin1String(mark), QLatin1String(dam), QLatin1String(from),
                     QLatin1String(fromName))
                .arg(QLatin1String(to), QLatin1String(toName), QLatin1String(toType)));
    }
    // Reads RM in Seq order, builds the register and turns each of its rows into eleven cells
    // joined by bars, with nulls as empty text and padding trimmed.
    std::vector<std::string> Register()
    {
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM RM ORDER BY Seq"), jet::dbOpenSnapshot);
        auto out = Animal_Reports::BuildNIHerdRegister(rs);
        std::vector<std::string> rows;
        for (out->MoveFirst(); !out->EOF_(); out->MoveNext()) {
            QStringList cells;
            // This order is the key to the expected strings. Amendment rows use the same columns
            // for other content: the heading "Amendments:" stands under Retag, the date under
            // ClrCode, the user under SexDesc and the action or reason under LSDOB.
            for (const char* f : {"RowType", "LSEarTag", "Retag", "ClrCode", "SexDesc", "LSDOB", "LSDamEarTag", "ADate",
                                  "FromText", "DDate", "ToText"})
                cells << vb::NzStr(out->Fields(f).Value()).trimmed();
            rows.push_back(cells.join(u'|').toStdString());
        }
        return rows;
    }
};

// Covers the plain layout, with no audit table made. The first row of an animal holds its details
// and dates; holding, name, town and document number follow on rows of their own, and empty
// holdings, names and numbers take no row.
TEST_F(HerdRegister, BlocksRetagsAndAmendments)
{
    // A calf born and sold; a bought heifer that died on the farm; a cow
    // sold without a purchase or dam; an animal retagged twice.
    Move(1, 102, "UK9 123456 00002", "M", "BE", "#02/01/2022#", "", "", "UK9 123456 00001");
    // The calf was born here, so its arrival date and source stay empty and its dam is shown. The
    // sale on 1 June 2024 fills the leaving side.
    Move(2, 102, "UK9 123456 00002", "M", "YS", "#06/01/2024#", "D9", "", "", "", "", "70-111-0001", "Mart Ltd");
    Move(3, 103, "UK9 123456 00003", "M", "PE", "#03/01/2022#", "D1", "", "", "70-222-0002", "Hill Farm");
    Move(4, 103, "UK9 123456 00003", "M", "ZD", "#04/01/2024#", "", "", "", "", "", "", "Own", "^");
    // The destination type "^" turns the death into "Died - Buried on Farm". The name "Own" and
    // the town are then left out.
    Move(5, 104, "UK9 123456 00004", "M", "YS", "#04/01/2024#");
    // An animal that leaves without a purchase, birth or dam gets "ERROR!!" as its arrival date.
    // Its buyer has no holding or name, so the fixed town Armagh follows directly.
    Move(6, 105, "UK9 123456 00005", "R", "", "#02/01/2023#", "UK9 OLD 1", "UK9 MID 1");
    // A retag row has the old tag as document number and the new one as mark. The two retags are
    // joined into one line from OLD 1 to NEW 1, without MID 1, and the later date, 1 March 2023,
    // is put in brackets below.
    Move(7, 105, "UK9 123456 00005", "R", "", "#03/01/2023#", "UK9 MID 1", "UK9 NEW 1");
    EXPECT_EQ(Register(),
              (std::vector<std::string>{
                  "|UK9 123456 00002||BLK|Heifer|01/01/22|UK9 123456 00001|||01/06/24|Sold To:",
                  "||||||||||70-111-0001",
                  "||||||||||Mart Ltd",
                  "||||||||||Armagh",
                  "||||||||||Doc No: D9",
                  "|UK9 123456 00003||BLK|Heifer|01/01/22||01/03/22|70-222-0002|01/04/24|Died - Buried on Farm",
                  "||||||||Hill Farm||",
                  "||||||||Newry||",
                  "||||||||Doc No: D1||",
                  "|UK9 123456 00004||BLK|Heifer|01/01/22||ERROR!!||01/04/24|Sold To:",
                  "||||||||||Armagh",
                  "|UK9 OLD 1|UK9 NEW 1|BLK|Heifer|01/01/22|||||",
                  "||(01/03/23)||||||||",
              }));
}

// An animal that is bought, sold and bought back gets two blocks, and its amendments are divided
// between them by date.
TEST_F(HerdRegister, AmendmentsSplitBetweenStays)
{
    Animal_Reports::CreateNIRegisterAuditTable(*db);
    // Dated 1 February 2023, before the sale on 1 March 2023, so it belongs under the first stay.
    // With no NIANAID the user is shown as "Farmer".
    Run("INSERT INTO NIRegisterAudit (NIALSID, NIADateAmended, NIARecType, NIAOldRec, NIANewRec, NIAReason) "
        "VALUES (103, #02/01/2023#, 'A', '01/03/2022', '02/03/2022', 'Wrong day')");
    // Dated 1 June 2024, after the second purchase on 1 May 2024, so it belongs under the second
    // stay. NIANAID 902 gives the user, and the codes 901 and 902 are shown as customer names.
    Run("INSERT INTO NIRegisterAudit (NIALSID, NIADateAmended, NIARecType, NIAOldRec, NIANewRec, NIAReason, NIANAID) "
        "VALUES (103, #06/01/2024#, 'S', '901', '902', 'Buyer', 902)");
    // Holding and name of the seller are the same text, which the register prints once. Newry
    // therefore follows at once, beside the buyer's holding number.
    Move(1, 103, "UK9 123456 00003", "M", "PE", "#03/01/2022#", "", "", "", "70-222-0002", "70-222-0002");
    Move(2, 103, "UK9 123456 00003", "M", "YS", "#03/01/2023#", "", "", "", "", "", "70-111-0001", "Mart Ltd");
    Move(3, 103, "UK9 123456 00003", "M", "PE", "#05/01/2024#", "", "", "", "70-111-0001", "Mart Ltd");
    // The two address columns fill independently, so the buyer's lines run on after the seller's
    // have ended. An amendment block has a blank A row, the H heading, the change, its reason and
    // another blank A row.
    EXPECT_EQ(Register(),
              (std::vector<std::string>{
                  "|UK9 123456 00003||BLK|Heifer|01/01/22||01/03/22|70-222-0002|01/03/23|Sold To:",
                  "||||||||Newry||70-111-0001",
                  "||||||||||Mart Ltd",
                  "||||||||||Armagh",
                  "A||||||||||",
                  "H||Amendments:|Date|User|Action/Reason|||||",
                  "A|||01/02/23|Farmer|On Farm Date - From: 01/03/22 Changed To: 02/03/22.|||||",
                  "A|||||Wrong day|||||",
                  "A||||||||||",
                  "|UK9 123456 00003||BLK|Heifer|01/01/22||01/05/24|70-111-0001||",
                  "||||||||Mart Ltd||",
                  "||||||||Newry||",
                  "A||||||||||",
                  "H||Amendments:|Date|User|Action/Reason|||||",
                  "A|||01/06/24|County Market|Sold To - From: Hill Farm Changed To: County Market.|||||",
                  "A|||||Buyer|||||",
                  "A||||||||||",
              }));
}

} // namespace
