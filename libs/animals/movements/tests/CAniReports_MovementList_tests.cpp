// The holding register on a small herd: its rows, their order, event texts,
// sources and destinations, the filters, the selection and herd-book forms,
// ADO mode, and the error without a data set.
#include "libs/animals/movements/tests/MovementsHerd.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace CAniReports_MovementList_tests {

using movements_test::MovementsHerd;

// Runs MovementQuery8 in its several forms over one herd whose movements include a purchase, a
// re-tag, a move between own holdings, a birth, a sale and an ageing. SetUp keeps the ids of five
// movements so that tests can find those rows again, and Rows flattens a recordset to "ear
// tag|event" text, which makes both the choice of rows and their order part of each comparison.
// The last test stands outside the fixture, because it needs the global state without a data set.
class MovementList : public MovementsHerd {
protected:
    void SetUp() override
    {
        MovementsHerd::SetUp();
        Animal(1, "UK100001", D(2020, 1, 10));
        Animal(3, "UK100003", D(2020, 2, 1), "H");
        Animal(2, "UK100002", D(2022, 5, 1), "H");
        // Makes animal 1 the dam of animal 2, so the birth row has a dam's ear tag to show.
        run("UPDATE Livestock SET LSDamID = 1 WHERE LSIDNo = 2");
        Animal(7, "SHEEP7", D(2023, 3, 1), "L", "S1");
        // Animals 8 and 9 carry a Null and an "R" indicator. Both get a purchase below, so they
        // would turn up in the lists if the report let them through.
        Animal(8, "UK100008", D(2020, 1, 1), "C", "B1", "NULL");
        Animal(9, "UNKNOWN SIRE", D(2000, 1, 1), "B", "B1", "R");
        // The invoices carry the other party and the net amount: 11 and 13 name customer 3, 12
        // names customer 4. The movements below refer to them by number.
        Invoice(11, 3, 900);
        Invoice(12, 4, 1100);
        Invoice(13, 3, 800);
        purchase = Move(1, D(2021, 3, 1), "PE", 1, "A", 11);
        Move(3, D(2022, 5, 1), "PE", 1, "A", 13);
        // Three events share 1 May 2022 with a purchase and are written as internal, re-tag,
        // birth. The report must return birth, re-tag, internal, so the order of entry cannot pass
        // for the right one.
        internal = Move(1, D(2022, 5, 1), "I", 2, "B");
        retag = Retag(1, D(2022, 5, 1), "UK100001", "UK100001B");
        birth = Move(2, D(2022, 5, 1), "B", 1, "C");
        sale = Move(1, D(2023, 1, 10), "YE", 4, "Y", 12);
        // The date literal is month first, so this is 1 September 2023. That puts the ageing after
        // the sale of 10 January, as the expected lists have it.
        run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDocNo) "
            "VALUES ('S1', 7, 'Y', 'E', #09/01/2023#, 'L')");
        Move(8, D(2021, 3, 1), "PE", 1);
        Move(9, D(2021, 3, 1), "PE", 1);
    }

    // "ear tag|event" of every row, in the order given, joined by ", ".
    static std::string Rows(const jet::RecordsetPtr& rs)
    {
        QStringList out;
        // MoveFirst is skipped when there are no rows, as some filter cases expect. The rewind
        // lets this be called wherever the recordset stands; it ends past the last row and still
        // open, so callers move back before reading and close it themselves.
        if (!rs->EOF_()) rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value()) + QLatin1Char('|') +
                       vb::NzStr(rs->Fields(QStringLiteral("MovementType")).Value());
        return out.join(QStringLiteral(", ")).toStdString();
    }
    static std::string Rows(const QStringList& rows) { return rows.join(QStringLiteral(", ")).toStdString(); }

    long purchase = 0, internal = 0, retag = 0, birth = 0, sale = 0;
    CAniReports reports;
};

TEST_F(MovementList, EveryRowInDateAndKindOrderWithItsEventTexts)
{
    jet::RecordsetPtr rs;
    // All filters are left at their defaults, so this is the full register that the later tests
    // narrow down.
    reports.MovementQuery8(rs);
    // Reference animals and an animal whose delete indicator is Null are left
    // out; on one day finds, births and purchases come first, re-tags next.
    EXPECT_EQ(Rows(rs), Rows(QStringList({"UK100001|Purchase", "UK100003|Purchase", "UK100002|Birth", "UK100001|Re-Tag",
                                     "UK100001|Internal", "UK100001|Sold", "SHEEP7|Ageing Lamb -> Ewe"})));
    // The call leaves its query saved in the database under this name.
    EXPECT_TRUE(db->QueryDefs(QStringLiteral("TEMP_MOVEMENTSPC9")) != nullptr);

    // Sources and destinations: an invoice's party for a purchase, the previous
    // movement's destination otherwise; a holding number, else the name.
    struct Case { long moveID; const char* idType; long source; long dest; const char* from; const char* to; double net; };
    // The sale shows both rules at once: its destination 4 comes from invoice 12, and its source 2
    // from the internal move before it. The re-tag has neither end, so both ids are 0 and both
    // texts blank.
    const Case cases[] = {
        {purchase, "PE", 3, 1, "44/444/4444", "12/345/6789", 900},
        {retag, "R", 0, 0, "", "", 0},
        {birth, "B", 0, 1, "", "12/345/6789", 0},
        {sale, "YE", 2, 4, "12/345/0001", "County Market", 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveID);
        rs->FindFirst(QStringLiteral("MoveID = %1").arg(c.moveID));
        // Stops the test when the movement is missing, since the reads below would otherwise look
        // at some other row.
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("MoveIDType")).Value()), QString::fromLatin1(c.idType));
        EXPECT_EQ(vb::NzLng(rs->Fields(QStringLiteral("MoveSource")).Value()), c.source);
        EXPECT_EQ(vb::NzLng(rs->Fields(QStringLiteral("MoveDest")).Value()), c.dest);
        EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("NAMAFFHoldSource")).Value()), QString::fromLatin1(c.from));
        EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("NAMAFFHoldDest")).Value()), QString::fromLatin1(c.to));
        EXPECT_DOUBLE_EQ(vb::NzDbl(rs->Fields(QStringLiteral("InvNet")).Value()), c.net);
    }
    rs->FindFirst(QStringLiteral("MoveID = %1").arg(retag));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("MoveIDMark")).Value()), QStringLiteral("UK100001B"));
    // From 10 January 2020 to 1 May 2022 is 731 + 111 = 842 days. Ages are text padded on the left
    // to five characters, so the spaces are part of the expected value.
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("AgeInDays")).Value()), QStringLiteral("  842"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("AgeInMonths")).Value()), QStringLiteral("   28"));
    rs->FindFirst(QStringLiteral("MoveID = %1").arg(birth));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("LSEarTagDam")).Value()), QStringLiteral("UK100001"));
    rs->Close();
}

TEST_F(MovementList, FiltersOfTheCaller)
{
    // Each case holds its own call, because the filters sit at different places in a long argument
    // list and every earlier argument has to be filled in to reach them.
    struct Case {
        const char* name;
        std::function<void(jet::RecordsetPtr&)> call;
        QStringList rows;
    };
    // An Empty Variant sets no date limit. The cases capture it by reference, so it must live as
    // long as they do.
    const vb::Variant none;
    // Directions are matched exactly: "ON", "OFF" and "INT" filter, while lower-case "on" gives
    // the whole register. That same case passes -4 as the animal, which filters nothing either.
    const std::vector<Case> cases = {
        // A birth on the main holding is on; a move between own holdings is neither on nor off.
        {"on", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 0, {}, none, none, "ON"); },
         {"UK100001|Purchase", "UK100003|Purchase", "UK100002|Birth"}},
        {"off", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 0, {}, none, none, "OFF"); },
         {"UK100001|Sold"}},
        {"internal", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 0, {}, none, none, "INT"); },
         {"UK100001|Internal"}},
        {"unknown direction", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, -4, {}, none, none, "on"); },
         {"UK100001|Purchase", "UK100003|Purchase", "UK100002|Birth", "UK100001|Re-Tag", "UK100001|Internal",
          "UK100001|Sold", "SHEEP7|Ageing Lamb -> Ewe"}},
        {"re-tags", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 0, {}, none, none, {}, "R"); },
         {"UK100001|Re-Tag"}},
        {"no births", [&](jet::RecordsetPtr& rs) {
             // The final "B" takes births out of the "ON" rows, leaving the two purchases.
             reports.MovementQuery8(rs, false, false, 0, {}, none, none, "ON", {}, 0, 0, {}, false, nullptr, false, "B");
         },
         {"UK100001|Purchase", "UK100003|Purchase"}},
        {"to a date", [&](jet::RecordsetPtr& rs) {
             reports.MovementQuery8(rs, false, false, 0, {}, none, vb::Variant(D(2021, 12, 31)));
         },
         {"UK100001|Purchase"}},
        {"from a date", [&](jet::RecordsetPtr& rs) {
             // The first day is given as text, day first, and is included: 10/01/2023 is 10
             // January, the day of the sale. Blank text as the last day sets no limit.
             reports.MovementQuery8(rs, false, false, 0, {}, vb::Variant(QStringLiteral("10/01/2023")), vb::Variant(QString()));
         },
         {"UK100001|Sold", "SHEEP7|Ageing Lamb -> Ewe"}},
        {"one animal", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 2); }, {"UK100002|Birth"}},
        {"source", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 0, {}, none, none, {}, {}, 3); },
         {"UK100001|Purchase", "UK100003|Purchase"}},
        {"destination", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 0, {}, none, none, {}, {}, 0, 2); },
         {"UK100001|Internal"}},
        {"sheep types", [&](jet::RecordsetPtr& rs) {
             // One letter stands for every stock type beginning with it, so "S" finds the S1
             // sheep.
             reports.MovementQuery8(rs, false, false, 0, {}, none, none, {}, {}, 0, 0, {}, false, nullptr, false, {}, "S");
         },
         {"SHEEP7|Ageing Lamb -> Ewe"}},
        {"one stock type", [&](jet::RecordsetPtr& rs) {
             // A two-character type must match whole: the animal sold is not of type B2, so
             // nothing is left.
             reports.MovementQuery8(rs, false, false, 0, {}, none, none, "OFF", {}, 0, 0, {}, false, nullptr, false, {}, "B2");
         },
         {}},
        // A caller's text with an apostrophe is a pattern, never SQL.
        {"document pattern", [&](jet::RecordsetPtr& rs) {
             reports.MovementQuery8(rs, false, false, 0, {}, none, none, {}, {}, 0, 0, "UK1000' OR 'a' = 'a");
         },
         {}},
        {"document", [&](jet::RecordsetPtr& rs) { reports.MovementQuery8(rs, false, false, 0, {}, none, none, {}, {}, 0, 0, "L*"); },
         {"SHEEP7|Ageing Lamb -> Ewe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jet::RecordsetPtr rs;
        c.call(rs);
        EXPECT_EQ(Rows(rs), Rows(c.rows));
        rs->Close();
    }
}

TEST_F(MovementList, MovementReportWithASelectionKeepsItsColumnOrder)
{
    // The selection holds animals 1 and 2 only, so UK100003 and the sheep must be missing from the
    // result. The "K" before the ear tag marks where the sort text came from: finding "KUK100001"
    // in LSEarTagSort shows that the selection's column was used and not the animal's own.
    db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC9"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, 'K' & LSEarTag AS XLSEarTagSort, 'HOL' AS BrdOfficial, "
                                      "'BW' AS ClrCode FROM Livestock WHERE LSIDNo IN (1, 2)"));
    jet::RecordsetPtr rs;
    reports.MovementQuery8(rs, false, true, 0, QStringLiteral("TEMP_ANI_SELECT_BASEPC9"), {}, {}, {}, {}, 0, 0, {},
                           false, nullptr, true);
    QStringList names;
    for (long i = 0; i < rs->Fields().Count(); ++i) names << rs->Fields(i).Name();
    // Compared as a list, so a column that is added, dropped or moved fails the test, even if all
    // the values are right.
    EXPECT_EQ(names, QStringList({"LSIDNo", "MovementDate", "MovementDateSort", "AgeInDays", "AgeInMonths", "LSIDType",
                                  "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSDoB", "LSDoBSort", "LSSex", "BrdOfficial",
                                  "ClrCode", "LSEarTagDam", "LSEarTagDamSort", "MovementType", "NABusNameSource",
                                  "NAMAFFHoldSource", "NABusNameDest", "NAMAFFHoldDest", "LSEarTagSire", "MoveDocNo",
                                  "MoveDesc", "MoveLSID", "MoveType", "MoveSubType", "MoveQty", "MoveID", "MoveIDType",
                                  "MoveSource", "MoveDest", "MoveIDMark", "InvNet"}));
    EXPECT_EQ(Rows(rs), Rows(QStringList({"UK100001|Purchase", "UK100002|Birth", "UK100001|Re-Tag", "UK100001|Internal",
                                     "UK100001|Sold"})));
    // Rows left the recordset past its end, so it has to go back before the first row can be read.
    rs->MoveFirst();
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("MovementDate")).Value()), QStringLiteral("01/03/21"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("NABusNameSource")).Value()), QStringLiteral("Hill Farm"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("LSEarTagSort")).Value()), QStringLiteral("KUK100001"));
    rs->Close();
}

TEST_F(MovementList, HerdBookOrdersByEachAnimalsFirstDateAndAdoModeOpensTheSameRows)
{
    jet::RecordsetPtr rs;
    // The herd-book form keeps each animal's rows together: UK100001's sale of 2023 comes before
    // UK100002's birth of 2022, because its first date is the purchase of 2021.
    reports.MovementQuery8(rs, true);
    // The sheep's ageing row has no movement on or off to date it: it comes first.
    EXPECT_EQ(Rows(rs), Rows(QStringList({"SHEEP7|Ageing Lamb -> Ewe", "UK100001|Purchase", "UK100001|Re-Tag",
                                          "UK100001|Internal", "UK100001|Sold", "UK100002|Birth", "UK100003|Purchase"})));
    rs->Close();

    std::shared_ptr<jet::ado::Recordset> ado;
    jet::RecordsetPtr unused;
    // In ADO mode the rows come back through the pointer in the last argument, and the ordinary
    // recordset stays null, as checked below. The pattern "P*" keeps the purchases.
    reports.MovementQuery8(unused, false, false, 0, {}, {}, {}, {}, QStringLiteral("P*"), 0, 0, {}, true, &ado);
    ASSERT_TRUE(ado);
    QStringList tags;
    for (ado->MoveFirst(); !ado->EOF_(); ado->MoveNext()) tags << vb::NzStr(ado->Fields(QStringLiteral("LSEarTag")).Value());
    EXPECT_EQ(tags, QStringList({"UK100001", "UK100003"}));
    EXPECT_FALSE(unused);
}

TEST_F(MovementList, NorthernIrelandHerdRegisterAddsTheAddressColumns)
{
    // This home country, together with the herd-book flag and a selection, brings in the address
    // columns.
    g->g_strHomeCountry = QStringLiteral("I");
    // Customer 3 is the seller on invoice 11, so this address should appear in the CP columns of
    // animal 1's purchase.
    run("UPDATE Customers SET NAAdd1 = '1 Hill Road', NATown = 'Newry' WHERE NAID = 3");
    // Unlike the selection of the earlier test, this one also has SexDesc, which must come through
    // as the first column after InvNet.
    db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC9"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTagSort, 'HOL' AS BrdOfficial, "
                                      "'BW' AS ClrCode, 'Cow' AS SexDesc FROM Livestock WHERE LSIDNo = 1"));
    jet::RecordsetPtr rs;
    reports.MovementQuery8(rs, true, false, 0, QStringLiteral("TEMP_ANI_SELECT_BASEPC9"));
    QStringList names;
    // Passes over the first 30 columns and lists the rest, from MoveIDMark on.
    for (long i = 30; i < rs->Fields().Count(); ++i) names << rs->Fields(i).Name();
    EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(),
              "MoveIDMark,InvNet,SexDesc,CPNABusName,CPNAAdd1,CPNAAdd2,CPNAVillage,CPNATown,CPNACounty,CPNAPostCode,"
              "CTNABusName,CTNAAdd1,CTNAAdd2,CTNAVillage,CTNATown,CTNACounty,CTNAPostCode,CTNARecType");
    rs->MoveFirst();
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("MovementType")).Value()), QStringLiteral("Purchase"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("CPNAAdd1")).Value()), QStringLiteral("1 Hill Road"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("CTNARecType")).Value()), QStringLiteral("^B"));
    rs->Close();
}

TEST(CAniReports_MovementList, WithoutADataSetRaisesAClearError)
{
    // The test replaces the global state that other code shares, so the old value is kept here and
    // put back at the end.
    const auto saved = ulvanimals::g;
    CAniReports reports;
    // Covers both ways of having no data set: no global object at all, and one that exists but has
    // no database. Both must give the same error.
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound);
        ulvanimals::g = bound ? std::make_shared<Declarations>() : nullptr;
        jet::RecordsetPtr rs;
        try {
            reports.MovementQuery8(rs, false, false, 0, QString(), {}, {}, QStringLiteral("ON"));
            // Without this line a call that raised nothing would pass unnoticed, as the checks on
            // the error sit in the catch block.
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 91);
            EXPECT_EQ(e.Source(), QStringLiteral("CAniReports: MovementQuery8"));
            EXPECT_EQ(e.Description(), QStringLiteral("No data set is open"));
        }
        // The error comes before anything is opened, so the caller's recordset is still null.
        EXPECT_FALSE(rs);
    }
    ulvanimals::g = saved;
}

} // namespace CAniReports_MovementList_tests
