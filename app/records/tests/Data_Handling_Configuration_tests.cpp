// The record layer's look-ups and writes of the configuration screens, on a
// copy of the reference data set.
#include "app/Globals.h"
#include "app/records/Accounts_Reports.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/StockItemRecords.h"
#include "app/startup/DataSetGlobals.h"
#include "app/records/Stock_Valuation.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace Data_Handling_Configuration_tests {

// Gives each test a blank data set with no user at the screen. Prompts of the dialogs asked for
// are collected in boxes and requests to end the program are counted in ends, so a test can check
// an error path by its text and its count and then carry on.
class ConfigurationRecords : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        // ASSERT_NO_FATAL_FAILURE leaves SetUp when the data set could not be opened, so the
        // recordset and the handlers below are not set up on a failed one.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // The Control row is reached through this global recordset. It is opened as a dynaset
        // because the tests of the description, heading and year-end writers need an updatable
        // one.
        xavora::g->g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        // Each prompt is recorded and a default answer returned at once, so no box waits for a
        // click.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            boxes << r.prompt;
            return forms::DialogAnswer{};
        });
        // Ending the program only raises the count here, so the lines after a refused call still
        // run and can look at its result.
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        // Both handlers hold a pointer to this fixture, so they are taken out before it goes. The
        // global recordset is released before the base class tears the data set down.
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        xavora::g->g_rsControl = nullptr;
        ScratchDataSetTest::TearDown();
    }
    QStringList boxes;
    int ends = 0;
};

// The counts are kept per data set: a row added later counts after a refresh.
TEST_F(ConfigurationRecords, LivestockTypesAreCountedByLetterOfTheLivestockKindRows)
{
    // A new data set carries one livestock-kind row per letter already.
    Run("DELETE FROM LDTypes WHERE LDSType = 'L'");
    // The second argument reloads the counts. This first reload takes them while no livestock-kind
    // row exists, so nothing counted earlier can reach the figures below.
    Data_Handling::GetNoLSTypes(QString(), true);
    Run("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSNoUsed) VALUES ('L', 'B', 'Dairy', 1)");
    Run("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSNoUsed) VALUES ('L', 'B', 'Beef', 2)");
    // This row carries the letter S but is of kind X. If rows were picked by letter alone, S would
    // come to 4 below instead of 0.
    Run("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSNoUsed) VALUES ('X', 'S', 'Not livestock', 4)");
    Data_Handling::GetNoLSTypes(QString(), true);
    // The LDSNoUsed figures are summed, not the rows counted: 1 + 2 gives 3, where two rows would
    // give 2.
    EXPECT_EQ(Data_Handling::GetNoLSTypes(QStringLiteral("B")), 3);
    EXPECT_EQ(Data_Handling::GetNoLSTypes(QStringLiteral("S")), 0);
    Run("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSNoUsed) VALUES ('L', 'S', 'Sheep', 1)");
    // The sheep row is in the table by now, but the answer still comes from the counts of the last
    // refresh.
    EXPECT_EQ(Data_Handling::GetNoLSTypes(QStringLiteral("S")), 0);
    Data_Handling::GetNoLSTypes(QString(), true);
    // The letter is matched whatever its case: "s" finds the count kept for S.
    EXPECT_EQ(Data_Handling::GetNoLSTypes(QStringLiteral("s")), 1);
    EXPECT_EQ(Data_Handling::GetNoLSTypes(QString(), true), -1) << "a refresh answers True";
    EXPECT_EQ(ends, 0);
    // A letter that is no livestock type: the program's error box, and 0.
    int shown = 0;
    // "BS" is refused although B and S are each accepted alone, so the argument has to be one
    // single letter. Each refusal adds exactly one box and one program end, which is why both are
    // compared with the same running number.
    for (const char* bad : {"Q", "BS", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Data_Handling::GetNoLSTypes(QString::fromLatin1(bad)), 0);
        ASSERT_EQ(boxes.size(), ++shown);
        EXPECT_TRUE(boxes.last().contains("25301")) << boxes.last().toStdString();
        EXPECT_TRUE(boxes.last().contains(QString::fromLatin1(bad) + " is an invalid LS Code)")) << boxes.last().toStdString();
        EXPECT_EQ(ends, shown);
    }
}

TEST_F(ConfigurationRecords, CostCentreFieldOfExactlyOneRowElseTheErrorBox)
{
    Run("INSERT INTO CostCentre (CCNo, CCDesc, CCType) VALUES (7, 'Dairy', 'M')");
    // The key is the type letter followed by the number: "M7" finds the row with CCType 'M' and
    // CCNo 7.
    EXPECT_EQ(vb::NzStr(Data_Handling::GetCostCentreField(QStringLiteral("M7"), QStringLiteral("CCDesc"))), "Dairy");
    EXPECT_EQ(ends, 0);
    // No row has number 8, so the box with 34410 is shown and the program end is asked for once.
    // What the call returns is not looked at.
    Data_Handling::GetCostCentreField(QStringLiteral("M8"), QStringLiteral("CCDesc"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("34410")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("No Record returned for Cost Centre -  M8"));
    EXPECT_EQ(ends, 1);
}

// A pair's halves are next to each other; the automatic depreciation pairs
// carry claim -5 and origin "L".
TEST_F(ConfigurationRecords, TransfersTouchingANominalOnEitherHalf)
{
    Run("DELETE FROM Invoice");
    // Each line holds the two halves of one transfer, F and then T, with consecutive InvIDs. The
    // look-up relies on that neighbourhood to find the other half.
    const char* rows[] = {
        "101, 'F', 'A1', -5, 'L'", "102, 'T', 'E7', -5, 'L'",   // depreciation of A1
        "103, 'F', 'E3', 0, ''",   "104, 'T', 'A1', 0, ''",     // a transfer onto A1
        "105, 'F', 'E3', 0, ''",   "106, 'T', 'E4', 0, ''",     // neither half on A1
    };
    for (const char* r : rows)
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom, InvVATClaim, InvPRCreated) VALUES (%1)")
                .arg(QString::fromLatin1(r)));
    // Joins the InvIDs in the order the recordset gives them, starting from the row it stands on.
    // A recordset without rows gives an empty text.
    auto ids = [](const jet::RecordsetPtr& rs) {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QStringLiteral("InvID")).Value());
        return out.join(',');
    };
    // Both halves of a pair come back even though only one is on A1: 102 is on E7 and 103 on E3.
    // With false only the depreciation pair is left, and 105 and 106 appear in neither list.
    EXPECT_EQ(ids(Data_Handling::GetNominalTransfersRS(QStringLiteral("A1"), true)), "101,102,103,104");
    EXPECT_EQ(ids(Data_Handling::GetNominalTransfersRS(QStringLiteral("A1"), false)), "101,102");
    // The quotes in the nominal have to stay part of the value looked for. Read as SQL, the
    // condition would be true for every row and all six would come back.
    EXPECT_EQ(ids(Data_Handling::GetNominalTransfersRS(QStringLiteral("A1' OR 'x'='x"), true)), "");
}

TEST_F(ConfigurationRecords, DescriptionsFertHeadingsAndYearEndsWriteThroughTheControlRow)
{
    Run("UPDATE Control SET CFNextDes = 40, CFFertHead01 = 'N', CFFertHead02 = ''");
    // The row was changed by a statement of its own, so the open recordset is run again to take up
    // the values the writers work from.
    xavora::g->g_rsControl->Requery();
    EXPECT_TRUE(DataBase_Update_Functions::AddDescription(nullptr, QStringLiteral("Hoof trim"), QStringLiteral("E"),
                                                          QStringLiteral("A")));
    // The new description takes the number held in CFNextDes, 40, and the counter then moves on to
    // 41 for the next one.
    EXPECT_EQ(Text("SELECT DesDesc & '|' & DesUse & DesSeq FROM Description WHERE DesID = 40"), "Hoof trim|EA");
    EXPECT_EQ(Long("SELECT CFNextDes FROM Control"), 41);

    // Slot 0 asks for the first free heading: 01 holds N and 02 is empty, so 2 is used and
    // returned. A slot that is named, such as 7, is used as given even while 03 to 06 are free.
    EXPECT_EQ(DataBase_Update_Functions::SaveFertHeading(0, QStringLiteral("P")), 2);
    EXPECT_EQ(DataBase_Update_Functions::SaveFertHeading(7, QStringLiteral("Mg")), 7);
    EXPECT_EQ(Text("SELECT CFFertHead02 & CFFertHead07 FROM Control"), "PMg");
    // There are ten headings, so 11 is refused with 0. The same 0 comes back for slot 0 once the
    // loop below has filled all ten.
    EXPECT_EQ(DataBase_Update_Functions::SaveFertHeading(11, QStringLiteral("x")), 0);
    for (int i = 1; i <= 10; ++i) DataBase_Update_Functions::SaveFertHeading(i, QStringLiteral("K"));
    EXPECT_EQ(DataBase_Update_Functions::SaveFertHeading(0, QStringLiteral("S")), 0);

    const long yearEnds = Long("SELECT COUNT(*) FROM YearEnds");
    const vb::Date newest = vb::DateSerial(2030, 3, 31);
    EXPECT_TRUE(DataBase_Update_Functions::SaveYearEnd(vb::Variant(newest), 1, 0, 55, true));
    // On an empty table the save adds a row. Where year ends exist already the number of rows has
    // to stay the same, so saving a newer one does not lengthen the table.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM YearEnds"), yearEnds == 0 ? 1 : yearEnds);
    EXPECT_EQ(Text("SELECT TOP 1 Format(YEDate, 'dd/mm/yyyy') & '|' & YEStampBy & '|' & YELastPay FROM YearEnds ORDER "
                   "BY YEDate DESC"),
              "31/03/2030|2|55");
}

TEST_F(ConfigurationRecords, NominalCodesAreAddedWholeOrNotAtAll)
{
    // The second argument is the number to continue after and the third is how many codes to add:
    // after 20, three codes are 21, 22 and 23. Each gets the description "@Empty".
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("E"), 20, 3));
    EXPECT_EQ(Column("SELECT NomNo & NomDesc FROM NominalCodes WHERE NomType = 'E' AND NomNo > 20 ORDER BY NomNo")
                  .join(','),
              "21@Empty,22@Empty,23@Empty");
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, "AddedNominal");
    // Type M is written to CostCentre instead of NominalCodes, with the same numbering: one code
    // after 30 is 31.
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("M"), 30, 1));
    EXPECT_EQ(Text("SELECT CCDesc FROM CostCentre WHERE CCType = 'M' AND CCNo = 31"), "@Empty");

    // The calls above left their mark here. It is cleared so that the refused call can be seen to
    // set none.
    xavora::g->g_strLastAmendedItem.clear();
    EXPECT_FALSE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("Q"), 0, 1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("45340")) << boxes[0].toStdString();
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    // The third code already exists: none of the three is kept.
    const long before = Long("SELECT COUNT(*) FROM NominalCodes");
    Run("CREATE UNIQUE INDEX NomTypeNo ON NominalCodes (NomType, NomNo)");
    // Continuing after 19 asks for 20, 21 and 22. The index does not allow 21 and 22 a second
    // time, so the call fails and the count has to be what it was before.
    EXPECT_FALSE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("E"), 19, 3));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM NominalCodes"), before);
}

// Groups 88 and 89 are never listed; the arable headings 80 to 84 only for
// fields, 85 to 87 only for animals.  Each type's own row comes first, its
// name in capitals, the tasks before every other type; a group type left
// out keeps its type's row without its groups.
TEST_F(ConfigurationRecords, StockTypeGroupsOfAnEnterprise)
{
    // Lists the stock types and groups as texts of type, group number and description. A type's
    // own row has the group number 0.
    auto groups = [&](const char* letter, const char* include = "", const char* excludeGroups = "", bool add = false) {
        std::shared_ptr<jet::ado::Recordset> rs;
        DeadStockTest::LoadStockTypeGroupsRS(rs, QString::fromLatin1(letter), false, add, QString::fromLatin1(include),
                                             QString::fromLatin1(excludeGroups));
        QStringList rows;
        for (; !rs->EOF_(); rs->MoveNext())
            rows << vb::NzStr(rs->Fields("STType").Value()) + ' ' + vb::NzStr(rs->Fields("SLGNo").Value()) + ' ' +
                        vb::NzStr(rs->Fields("FullDescription").Value());
        return rows;
    };
    const QString tasks = "ZZ 0 " + Text("SELECT STName FROM StockTypes WHERE STType = 'ZZ'").toUpper();
    const QStringList cattle = groups("B", "ZZ"), fields = groups("F", "ZZ");
    ASSERT_FALSE(cattle.isEmpty());
    EXPECT_EQ(cattle[0], tasks);
    // Compares the second word, the group number, as a whole, so 8 would not be found in 80.
    auto holds = [](const QStringList& rows, int no) {
        for (const QString& r : rows)
            if (r.section(' ', 1, 1) == QString::number(no)) return true;
        return false;
    };
    for (int heading : {80, 84}) {
        EXPECT_FALSE(holds(cattle, heading)) << heading;
        EXPECT_TRUE(holds(fields, heading)) << heading;
    }
    for (int hidden : {88, 89}) EXPECT_FALSE(holds(fields, hidden) || holds(cattle, hidden)) << hidden;
    // These headings are checked only where the data set has them, since a missing row could be
    // listed for neither enterprise.
    for (int heading = 85; heading <= 87; ++heading)
        if (Long(QStringLiteral("SELECT COUNT(*) FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo = %1").arg(heading))) {
            EXPECT_TRUE(holds(cattle, heading)) << heading;
            EXPECT_FALSE(holds(fields, heading)) << heading;
        }

    // Every type of the enterprise, the tasks first; medicines left out keep
    // their row but not their groups.
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 150, 'Wormers')");
    const QStringList all = groups("B", "", "'ZR','ZM'", true);
    ASSERT_GE(all.size(), 3);
    // With the last flag set, the rows for ARABLE and ANIMAL come before the tasks.
    EXPECT_EQ(all.mid(0, 3), (QStringList{"FM 0 ARABLE", "AM 0 ANIMAL", tasks}));
    EXPECT_TRUE(all.join('|').contains("ZM 0 ")) << all.join('|').toStdString();
    EXPECT_FALSE(all.join('|').contains("Wormers"));
    // The same group is listed when nothing is left out, so its absence above comes from the
    // exclusion.
    EXPECT_TRUE(groups("B").join('|').contains("ZM 150 Wormers"));
}

// Each row by its condition: the restricted list leaves out the farm's own
// letters, R follows order processing or the contractor's diary, F and S the
// ledger-members module, D the delivery flag; client mode lists the client
// types alone.
TEST_F(ConfigurationRecords, CustomerTypesAreListedByTheirConditions)
{
    auto& g = *xavora::g;
    // The flags are program-wide. Resetting them in a destructor also covers the test being left
    // early by an exception.
    struct Restore {
        ~Restore()
        {
            xavora::g->g_blnOrderProcessing = xavora::g->g_blnCD = false;
            xavora::g->g_intLMLevel = 0;
            xavora::g_strCFSOPName.clear();
        }
    } restore;
    struct Case {
        bool restricted, delivery, client, orders, diary;
        int members;
        const char* sopName;
        const char* codes;
        const char* orderName;
    };
    // In the third row R, F, S and D all follow the unrestricted letters, and R takes the
    // configured name. With "Farm Shop" on a restricted list R keeps "Retail/Orders". Client mode
    // gives the same eight codes with every other flag on as with all of them off.
    const Case cases[] = {
        {true, true, false, false, false, 0, "", "KABOCMHD", ""},
        {false, false, false, false, false, 0, "Dairy Orders", "^@KABOP~VTCMHN><R", "Retail/Orders"},
        {false, true, false, true, false, 1, "Dairy Orders", "^@KABOP~VTCMHN><RFSD", "Dairy Orders"},
        {true, false, false, false, true, 0, "", "KABOCMHR", "Retail/Orders"},
        {true, false, false, true, false, 2, "Farm Shop", "KABOCMHRFS", "Retail/Orders"},
        {true, true, true, true, true, 1, "Dairy", "AQEOYZIX", ""},
        {false, false, true, false, false, 0, "", "AQEOYZIX", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        g.g_blnOrderProcessing = c.orders;
        g.g_blnCD = c.diary;
        g.g_intLMLevel = c.members;
        xavora::g_strCFSOPName = QString::fromLatin1(c.sopName);
        // The codes are handed back through this text. It starts empty for each case because codes
        // that are already there are left alone, as the end of the test shows.
        QString codes;
        auto rs = Data_Handling::LoadCustomerTypesRS(c.restricted, c.delivery, c.client, codes);
        EXPECT_EQ(codes, c.codes);
        QString listed, orderName;
        QStringList names;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const QString code = vb::NzStr(rs->Fields("Code").Value());
            listed += code;
            names << vb::NzStr(rs->Fields("Description").Value());
            if (code == "R") orderName = names.last();
        }
        EXPECT_EQ(listed, c.codes);
        EXPECT_EQ(orderName, c.orderName);
        if (c.client) EXPECT_EQ(names.join(','), "Consultant,Client,Herdsman,Operator,Recorder,Vet,Enquiry,Other");
        // Restricted lists share their first seven rows. The conditional ones come after them and
        // are cut off here.
        if (QString::fromLatin1(c.codes).startsWith("KABO"))
            EXPECT_EQ(names.mid(0, 7).join(','),
                      "Keeps,Consultant,Businesses,Operators,Christmas Card List,Miscellaneous,Livestock Hiring");
    }
    // Codes given are left as they are.
    QString given = QStringLiteral("KB");
    Data_Handling::LoadCustomerTypesRS(false, true, false, given);
    EXPECT_EQ(given, "KB");
}

// Asked of the accounts library's valuation: the stock takes on this year's end.
TEST_F(ConfigurationRecords, YearEndStockTakesAreAskedOfTheValuation)
{
    xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31), QString());
    Run("DELETE FROM StockTake");
    EXPECT_FALSE(Stock_Valuation::YEStocktakeRecordsExist(0, 0, 0, false));
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKYERec) VALUES (7, 'ZM', #3/31/2024#, 1, "
        "True)");
    // With zeros the row dated on the year end 31 March 2024 is enough. The 8 in the next call
    // fits neither the row's item 7 nor its location 1, so the answer is False.
    EXPECT_TRUE(Stock_Valuation::YEStocktakeRecordsExist(0, 0, 0, false));
    EXPECT_FALSE(Stock_Valuation::YEStocktakeRecordsExist(0, 8, 0, false));
}

} // namespace Data_Handling_Configuration_tests
