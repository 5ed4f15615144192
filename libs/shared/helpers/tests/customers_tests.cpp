// Customers: lists by type and number, new customers and the placeholder row.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/DaoConstants.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Runs against a scratch data set holding a one-row Control table and seven customers whose type
// letters, sequence letters and references are chosen so that each filter of LoadCustomers picks a
// different set. GoogleTest builds a new fixture for each test, so a customer added or a number
// taken in one test is not seen by the next. The expected id lists below depend on the rows in
// SetUp: a changed type or reference there changes several cases at once.
struct Customers : ulvtest::ScratchDataSet {
    // Stands in for the user. An answer is queued before the call that shows a message, and Asked
    // or LastAsked tells afterwards what was shown.
    forms::ScriptedDialogs script;

    void SetUp() override
    {
        // Goes first because db and g, used below, are inherited from the base class.
        ScratchDataSet::SetUp();
        for (const char* t : {"Customers", "StockLocGroup"})
            xavdefs::ApplyTable(*db, *p_DataDefinition::Definition(QString::fromLatin1(t)));
        // Fields that later data versions add to the customer table.
        for (const char* f : {"NAGroup LONG", "NAInvType TEXT(1)", "NADiscount DOUBLE", "NAPayType TEXT(1)",
                              "NAStatementMode LONG"})
            run(QStringLiteral("ALTER TABLE Customers ADD COLUMN ") + QLatin1String(f));
        run("CREATE TABLE Control (CFNextNA LONG, CFUserLock TEXT(20), CFProcessLock TEXT(30))");
        // 305 is the number the next new customer takes. The tests of new customers and of the
        // placeholder row expect exactly this value.
        run("INSERT INTO Control (CFNextNA) VALUES (305)");
        run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt) VALUES ('X2', 101, 'Clients', 0, 'N')");
        // The group marked 'Y' as default. A new customer saved without a group is expected to end
        // up in 102, not in 101.
        run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt) VALUES ('X2', 102, 'Default', 0, 'Y')");
        g->g_strPCID = QStringLiteral("PC1");
        // Matches the "@" row with NAID 1 below, which the home flag of LoadCustomers adds to a
        // list.
        g->g_lngHomeNAID = 1;
        add(1, "@", "Home Farm", "A", "101");
        add(12, "O", "Operator One", "B", "201");
        add(13, "OB", "Both Ltd", "C", "301");
        add(14, "BD", "Delivery", "D", "202");
        add(15, "V", "Vet Practice", "E", "401");
        add(16, "B", "Buyer", "F", "203");
        // The name comes from the same function the program uses, so that the flag leaving out the
        // maker has a row to match. The temporary byte array lives until add returns, which keeps
        // the pointer valid.
        add(17, "S", PublicFunctions::MakerBusinessName().toLatin1().constData(), "G", "501");
    }
    // The reference goes into the statement without quotes, so it has to be a number such as 101;
    // the other texts are quoted here.
    void add(int id, const char* type, const char* name, const char* seq, const char* ref)
    {
        run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NASeq, NAUserRef) VALUES (%1, '%2', '%3', '%4', %5)")
                .arg(id).arg(QLatin1String(type)).arg(QLatin1String(name)).arg(QLatin1String(seq)).arg(QLatin1String(ref)));
    }
    // Gives the ids in the order of the recordset. A null or empty recordset gives an empty list,
    // since MoveFirst fails where there is no row. Afterwards the recordset stands at its end, so
    // a caller that wants to read fields has to move back first.
    static QList<int> ids(const jet::RecordsetPtr& rs)
    {
        QList<int> out;
        if (!rs || (rs->BOF_() && rs->EOF_())) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << vb::CLng(rs->Fields(QStringLiteral("NAID")).Value());
        return out;
    }
};

TEST_F(Customers, ListsByTypeNumbersAndExclusions)
{
    struct Case { const char* type; const char* exclude; vb::Variant naids; bool home, noMaker; const char* prefix; QList<int> expected; };
    // Letters are matched one by one in either case, and a comma between them changes nothing: "o"
    // finds types O and OB. "B" without D, V, T or O leaves 16, as 13 is OB and 14 is BD. Numbers
    // are added to the types, and neither an excluded letter nor the maker flag removes a number
    // asked for by name. The prefix "2" works with a type or an exclusion, but with neither of
    // them all seven rows come back.
    const Case cases[] = {
        {"o", "", {}, false, false, "", {12, 13}},
        {"O,B", "", {}, false, false, "", {12, 13, 14, 16}},
        {"OB", "", {}, false, false, "", {12, 13, 14, 16}},
        {"B", "D~VTO", {}, false, false, "", {16}},
        {"", "", QStringLiteral("12,15"), false, false, "", {12, 15}},
        {"", "O", QStringLiteral("12,15"), false, false, "", {12, 15}},
        {"O", "", QStringLiteral("12,15"), false, false, "", {12, 13, 15}},
        {"", "", {}, true, false, "", {1}},
        {"O", "", {}, true, false, "", {1, 12, 13}},
        {"", "@", {}, false, true, "", {12, 13, 14, 15, 16}},
        {"", "", QStringLiteral("17"), false, true, "", {17}},
        {"B", "", {}, false, false, "2", {14, 16}},
        {"", "", {}, false, false, "2", {1, 12, 13, 14, 15, 16, 17}},
        {"", "V", {}, false, false, "2", {12, 14, 16}},
        {"O", "", 12, false, false, "", {12, 13}},
    };
    for (const Case& c : cases) {
        jet::RecordsetPtr rs;
        pf->LoadCustomers(rs, QString::fromLatin1(c.type), false, c.naids, QString::fromLatin1(c.exclude), false, false,
                          false, false, false, QString::fromLatin1(c.prefix), c.home, false, false, false, false, c.noMaker);
        QList<int> got = ids(rs);
        // Sorted because these cases are about which rows come back; the order is checked in the
        // next test.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected) << c.type << " / " << c.exclude << " / " << c.naids.ToString().toStdString();
    }
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(Customers, ColumnsOrderAndRefusedCalls)
{
    jet::RecordsetPtr rs;
    pf->LoadCustomers(rs, QStringLiteral("OB"), false, {}, {}, false, true, true, true, true);
    // 12 leads although "Both Ltd" (13) would come first by name.
    EXPECT_EQ(ids(rs).first(), 12);
    // Needed because ids() has left the recordset at its end.
    rs->MoveFirst();
    // The display name is the reference, a blank and the business name.
    EXPECT_EQ(rs->Fields(QStringLiteral("NADispName")).Value().ToString(), QStringLiteral("201 Operator One"));
    EXPECT_EQ(rs->Fields(QStringLiteral("FullDescription")).Value().ToString(), QStringLiteral("Operator One"));
    EXPECT_TRUE(rs->Fields().Contains(QStringLiteral("NAInvType")));
    EXPECT_FALSE(rs->Fields().Contains(QStringLiteral("NAAdd1")));
    // The home flag is false here, so row 1 is in the list because of the "@" among the type
    // letters. The changed flags also bring in the address and payment columns.
    pf->LoadCustomers(rs, QStringLiteral("O@"), false, {}, {}, true, false, false, false, true, {}, false, true, false,
                      false, true);
    EXPECT_EQ(ids(rs), (QList<int>{1, 12, 13}));
    EXPECT_TRUE(rs->Fields().Contains(QStringLiteral("NAAdd1")));
    EXPECT_TRUE(rs->Fields().Contains(QStringLiteral("NAPayType")));

    // A type outside the list, or numbers that are not numbers, build nothing and say so.
    for (const auto& [type, naids] : {std::pair<const char*, vb::Variant>{"O1", {}},
                                      {"O", QStringLiteral("12) OR (1=1")}}) {
        // A fresh pointer for each call, so that a recordset from an earlier call can't hide that
        // nothing was built.
        jet::RecordsetPtr none;
        script.Answer(forms::vbOK);
        pf->LoadCustomers(none, QString::fromLatin1(type), false, naids);
        EXPECT_FALSE(none) << type;
        EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("Invalid Call on Loading Customer List")));
    }
    // A quote in the reference prefix stays text.
    pf->LoadCustomers(rs, QStringLiteral("O"), false, {}, {}, false, false, false, false, false, QStringLiteral("2'"));
    EXPECT_TRUE(ids(rs).isEmpty());
}

TEST_F(Customers, NewCustomersTakeTheNextNumber)
{
    // The Control lock is taken before the number is drawn and released after the row is saved.
    pf->LockControl(QStringLiteral("Test"), QString(), true, true);
    auto rs = g->DBDll->OpenRecordset(QStringLiteral("Customers"), jet::dbOpenDynaset);
    rs->AddNew();
    // The text is 17 characters long and padded with 18 x to 35.
    rs->Fields(QStringLiteral("NABusName")).SetValue(vb::Variant(QStringLiteral("Delivery address ").leftJustified(35, QLatin1Char('x'))));
    rs->Fields(QStringLiteral("NARecType")).SetValue(vb::Variant(QStringLiteral("D")));
    rs->Fields(QStringLiteral("NASeq")).SetValue(vb::Variant(QStringLiteral("Z")));
    EXPECT_EQ(pf->AddNewCustomer(rs), 305);
    pf->UnlockControl();
    EXPECT_EQ(vb::CLng(rs->Fields(QStringLiteral("NAID")).Value()), 305);
    // "#305:" is put in front and the name is cut back to 35 characters, so 13 of the 18 x are
    // left.
    EXPECT_EQ(rs->Fields(QStringLiteral("NABusName")).Value().ToString(),
              QStringLiteral("#305:Delivery address ").leftJustified(35, QLatin1Char('x')));
    // No group was set above; 102 is the default group from SetUp.
    EXPECT_EQ(vb::CLng(rs->Fields(QStringLiteral("NAGroup")).Value()), 102);
    auto control = g->DBDll->OpenRecordset(QStringLiteral("SELECT CFNextNA FROM Control"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(control->Fields(0).Value()), 306);
}

TEST_F(Customers, PlaceholderRowIsAddedOnce)
{
    const std::int32_t first = pf->GetNOTRECORDEDNAID();
    EXPECT_EQ(first, 305);
    // The second call finds the row of the first and takes no new number.
    EXPECT_EQ(pf->GetNOTRECORDEDNAID(), first);
    auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT NASeq, NARecType FROM Customers WHERE NABusName = 'Not Recorded'"),
                                      jet::dbOpenSnapshot);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(0).Value().ToString(), QStringLiteral("X"));
    // GetNOTRECORDEDNAID leaves no lock on Control behind.
    EXPECT_FALSE(g->DBDll->LockedBy(QStringLiteral("Control")).has_value());
}

TEST_F(Customers, PlaceholderIsNotAddedUnderAnotherComputersLock)
{
    // PC2 is not the computer of this data set, which SetUp names PC1, so the lock counts as
    // somebody else's.
    g->DBDll->Lock(QStringLiteral("Control"), QStringLiteral("PC2"), QStringLiteral("Fred"), QStringLiteral("Stock take"));
    // Cancel gives up waiting for the lock; the result is then 0 and no row is written.
    script.Answer(forms::vbCancel);
    EXPECT_EQ(pf->GetNOTRECORDEDNAID(), 0);
    ASSERT_TRUE(g->DBDll->LockedBy(QStringLiteral("Control")).has_value());
    auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NABusName = 'Not Recorded'"),
                                      jet::dbOpenSnapshot);
    EXPECT_TRUE(rs->EOF_());
}

} // namespace
