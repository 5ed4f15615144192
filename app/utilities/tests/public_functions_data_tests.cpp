// Public_Functions on a scratch data set: where stock items are used,
// customers added on the fly, parents, breeds, groups and accounting years.
#include "app/utilities/Public_Functions.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace public_functions_data_tests {

namespace {

using namespace Public_Functions;

class Public_Functions_Data : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g->g_strPCID = QStringLiteral("PC1");
    }
};

TEST_F(Public_Functions_Data, StockItemsInUseAreNotDeletable)
{
    Run("CREATE TABLE Usage (UseID COUNTER, UseDSID LONG, UseType TEXT(1))");
    Run("CREATE TABLE StockTake (STKDSID LONG)");
    Run("CREATE TABLE Invoice (InvStkID LONG)");
    Run("INSERT INTO Usage (UseDSID, UseType) VALUES (6, 'M')");
    Run("INSERT INTO Usage (UseDSID, UseType) VALUES (7, 'U')");
    Run("INSERT INTO StockTake (STKDSID) VALUES (7)");
    Run("INSERT INTO Invoice (InvStkID) VALUES (8)");
    struct Case { const char* item; bool deletable, usageFree; const char* where; };
    const Case withoutOrders[] = {{"5", true, true, ""}, {"6", true, true, ""}, {" 7 ", false, false, "Usage,StockTake"},
                                  {"8", false, true, "Invoice"}, {"9", true, true, ""}};
    for (const Case& c : withoutOrders) {
        bool usageFree = !c.usageFree;
        QString where = QStringLiteral("x");
        EXPECT_EQ(CanDeleteDSItem(c.item, usageFree, where), c.deletable) << c.item;
        EXPECT_EQ(usageFree, c.usageFree) << c.item;
        EXPECT_EQ(where, QString::fromLatin1(c.where)) << c.item;
    }
    // Orders count once the data set has them.
    Run("CREATE TABLE Orders (OrdDSID LONG)");
    Run("INSERT INTO Orders (OrdDSID) VALUES (9)");
    bool usageFree = false;
    QString where;
    EXPECT_FALSE(CanDeleteDSItem("9", usageFree, where));
    EXPECT_TRUE(usageFree);
    EXPECT_EQ(where, "Orders");
    // Not an item number: refused, nothing read.
    EXPECT_THROW(CanDeleteDSItem("9 OR 1=1", usageFree, where), vb::Error);
}

class Public_Functions_Customers : public Public_Functions_Data {
protected:
    void SetUp() override
    {
        Public_Functions_Data::SetUp();
        for (const char* t : {"Customers", "StockLocGroup"})
            xavdefs::ApplyTable(*db, *p_DataDefinition::Definition(QString::fromLatin1(t)));
        Run("ALTER TABLE Customers ADD COLUMN NAGroup LONG");
        Run("CREATE TABLE Control (CFNextNA LONG, CFUserLock TEXT(20), CFProcessLock TEXT(30))");
        Run("INSERT INTO Control (CFNextNA) VALUES (40)");
        Run("INSERT INTO Customers (NAID, NARecType, NABusName, NASeq) VALUES (12, 'O', 'O''Neill Farms', 'ONE')");
        Run("INSERT INTO Customers (NAID, NARecType, NABusName, NASeq) VALUES (13, 'S', 'Dairy Co', 'DAI')");
    }
    forms::ScriptedDialogs dialogs;
};

TEST_F(Public_Functions_Customers, NewNamesAreAddedAndExistingOnesAmendedOrRefused)
{
    QString name = QStringLiteral("  Hill Top Vets "), type = QStringLiteral("V");
    EXPECT_EQ(AutoAddCustomer(name, type, false, false), 40);
    EXPECT_EQ(Text("SELECT NASeq & '|' & NARecType FROM Customers WHERE NAID = 40 AND NABusName = 'Hill Top Vets'"), "HIL|V");
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 41);
    EXPECT_TRUE(Text("SELECT CFProcessLock FROM Control").isEmpty());   // the lock is given back

    // An existing name with an apostrophe gains the letter once.
    name = QStringLiteral("O'Neill Farms");
    type = QStringLiteral("B");
    EXPECT_EQ(AutoAddCustomer(name, type, false, true), 12);
    EXPECT_EQ(AutoAddCustomer(name, type, false, true), 12);
    EXPECT_EQ(Text("SELECT NARecType FROM Customers WHERE NAID = 12"), "OB");

    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    type = QStringLiteral("BS");
    EXPECT_EQ(AutoAddCustomer(name, type, false, true), 0);
    name = QStringLiteral("Dairy Co");
    type = QStringLiteral("S");
    EXPECT_EQ(AutoAddCustomer(name, type, false, false), 0);
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, "Auto Amend Customer - Cannot adjust for Multiple Types!");
    EXPECT_EQ(dialogs.Asked()[1].prompt, "A Customer already exists with this name!");
    EXPECT_EQ(Long("SELECT Count(*) FROM Customers"), 3);
}

TEST_F(Public_Functions_Data, ParentRolesBreedsGroupsAndYears)
{
    Run("CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG, LSSireID LONG, LSDamID LONG, LSGenDamID LONG, "
        "LSBreed TEXT(5), LSDeleteInd TEXT(1))");
    Run("CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSAddInfo1 LONG)");
    Run("INSERT INTO Livestock VALUES ('B1', 10, 1, 2, 3, 'HO', '')");
    Run("INSERT INTO Livestock VALUES ('FA', 11, 4, 0, 0, 'HO', 'R')");   // a stock type beginning F does not count
    Run("INSERT INTO Livestock VALUES ('S1', 12, 0, 0, 0, 'TEX', 'R')");
    Run("INSERT INTO Deadstock VALUES ('ZI', 20, 5)");
    struct Role { long id; const char* role; };
    for (const Role& r : {Role{1, "S"}, Role{2, "D"}, Role{3, "GD"}, Role{4, ""}, Role{5, "I"}, Role{6, ""}})
        EXPECT_EQ(GetParentRole(r.id), QString::fromLatin1(r.role)) << r.id;

    EXPECT_TRUE(AnimalsOfTypeExist("S1", false));
    EXPECT_FALSE(AnimalsOfTypeExist("S1", true));
    EXPECT_FALSE(AnimalsOfTypeExist("P1", false));

    Run("CREATE TABLE StockTypes (STType TEXT(2), STNAID LONG, STDFBreed TEXT(5))");
    Run("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1))");
    Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGNAID LONG)");
    Run("INSERT INTO StockTypes (STType, STNAID, STDFBreed) VALUES ('S1', 7, 'SUF')");
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGNAID) VALUES ('X2', 101, 8)");
    for (const char* b : {"'HO', 'B'", "'SUF', 'S'", "'TEX', 'S'", "'JAC', 'S'"})
        Run(QStringLiteral("INSERT INTO Breed (BrdCode, BrdLiveType) VALUES (%1)").arg(QLatin1String(b)));
    struct Breed { const char* code; const char* type; bool deletable; const char* reasons; };
    for (const Breed& b : {Breed{"HO", "B", false, "Can't Delete Bovine Breed,Livestock"},
                           Breed{"SUF", "S", false, "StockTypes"}, Breed{"TEX", "S", false, "Livestock"},
                           Breed{"JAC", "S", true, ""}}) {
        QString reasons;
        EXPECT_EQ(CanDeleteBreed(b.code, b.type, true, reasons), b.deletable) << b.code;
        EXPECT_EQ(reasons, QString::fromLatin1(b.reasons)) << b.code;
    }
    EXPECT_EQ(Long("SELECT Count(*) FROM Breed"), 4);   // check only
    QString reasons;
    EXPECT_TRUE(CanDeleteBreed("JAC", "S", false, reasons));
    EXPECT_EQ(Long("SELECT Count(*) FROM Breed WHERE BrdCode = 'JAC'"), 0);

    // The answer is the opposite of the name, as the callers expect.
    EXPECT_FALSE(IsNAIDUsedByGroups(7));
    EXPECT_FALSE(IsNAIDUsedByGroups(8));
    EXPECT_TRUE(IsNAIDUsedByGroups(9));

    Run("CREATE TABLE YearEnds (YEID COUNTER, YEDate DATETIME)");
    Run("INSERT INTO YearEnds (YEDate) VALUES (#12/31/1899#)");
    Run("INSERT INTO YearEnds (YEDate) VALUES (#12/31/1999#)");
    EXPECT_TRUE(IsFirstAccountingYear());
    Run("INSERT INTO YearEnds (YEDate) VALUES (#12/31/2000#)");
    EXPECT_FALSE(IsFirstAccountingYear());
}

} // namespace

} // namespace public_functions_data_tests
