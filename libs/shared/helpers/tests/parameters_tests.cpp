// Named parameters, the Control and PRControl rows, the Control lock across
// two connections to one data set, option strings and the small lookups.
#include "libs/shared/state/Identify.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Params : ulvtest::ScratchDataSet {
    p_DataDefinition defs;
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        g->g_strPCID = QStringLiteral("PC1");
        g->g_strProgName = QStringLiteral("Xavora");
        defs.Create_TblDef_Parameters(*db);
        defs.Create_TblDef_Control(*db);
        defs.Create_TblDef_Customers(*db);
        run("INSERT INTO Control (CFVerNo, CFDefPay, CFLastYE, CFThisYE, CFNextNA) "
            "VALUES ('7.4.051', 'CA', #03/31/2023#, #03/31/2024#, 12)");
    }
    void param(const QString& name, const QString& value)
    {
        run(QStringLiteral("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('%1', '%2')").arg(name, value));
    }
    QString controlText(const QString& field)
    {
        auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM Control"), jet::dbOpenSnapshot);
        const vb::Variant v = rs->Fields(0).Value();
        return v.IsNull() ? QString() : v.ToString();
    }
};

TEST_F(Params, GetParameterFieldDefaultsSignsAndCase)
{
    param(QStringLiteral("BMVWP"), QStringLiteral("45"));
    param(QStringLiteral("ACInvHeader"), QStringLiteral(" Farm Ltd "));
    param(QStringLiteral("SMAutoAge"), QStringLiteral("abc"));
    param(QStringLiteral("DuzBreedReplace"), QStringLiteral("1"));

    struct Case { const char* name; bool numeric, sign; const char* def; const char* expected; };
    const Case cases[] = {
        {"BMVWP", true, true, "50", "-45"},          // stored, signed name: negated
        {"bmvwp ", false, false, "", "45"},          // name trimmed, any case
        {"BMSrv2PD", true, true, "50", "50"},        // default never negated
        {"BMFATRetP", true, false, "x", "0"},        // non-numeric default for a number
        {"BMFATRetP", false, false, " 18 ", "18"},   // default trimmed
        {"SMAutoAge", true, true, "-1", "abc"},      // stored text unchanged
        {"ACInvHeader", false, true, "", " Farm Ltd "},  // stored value not trimmed
        {"DuzBreedReplace", false, false, "", ""},   // home country not "O"
        {"DuzBrdRepSet", false, false, "7", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf->GetParameterField(QString::fromLatin1(c.name), c.numeric, c.sign, QString::fromLatin1(c.def)),
                  QString::fromLatin1(c.expected)) << c.name;

    g->g_strHomeCountry = QStringLiteral("O");
    EXPECT_EQ(pf->GetParameterField(QStringLiteral("DuzBreedReplace")), QStringLiteral("1"));

    // A caller's name cannot change the statement.
    param(QStringLiteral("A''B"), QStringLiteral("q"));
    EXPECT_EQ(pf->GetParameterField(QStringLiteral("a'b")), QStringLiteral("q"));
    EXPECT_EQ(pf->GetParameterField(QStringLiteral("x' OR 'a'='a")), QString());

    // Another database handed in is used instead of g.DBDll; a null one is filled.
    jet::DatabasePtr none;
    EXPECT_EQ(pf->GetParameterField(QStringLiteral("BMVWP"), false, false, {}, &none), QStringLiteral("45"));
    EXPECT_EQ(none, g->DBDll);
}

// A value its readers cannot take, stored before the boxes checked it, reads
// as the reader's default (never "--5"), so the data set opens with it.
TEST_F(Params, AStoredValueOutsideItsReadersRangeReadsAsTheDefault)
{
    const QString nines(300, QLatin1Char('9'));
    struct Case { const char* name; QString stored; bool sign; const char* expected; };
    const Case cases[] = {
        {"BMVWP", QStringLiteral("5000000000"), true, "45"},
        {"BMVWP", QStringLiteral("-5"), true, "45"},
        {"BMSrv2PD", QStringLiteral("1.5"), true, "45"},
        {"BMAssumePD", nines, false, "45"},
        {"BMFRDue2", QStringLiteral("abc"), false, "45"},
        {"BMHdForValidRec", QStringLiteral("2147483648"), false, "45"},
        {"BMFRNSB1", QStringLiteral("9999"), true, "-9999"},
        {"BMHdForValidRec", QStringLiteral("2147483647"), false, "2147483647"},
        {"SMAutoAge", QStringLiteral("5000000000"), false, "5000000000"},   // not a number of days
        // A number its check takes in another form reads as plain figures, so
        // that the sign put before it leaves a number.
        {"BMVWP", QStringLiteral("-0"), true, "-0"},
        {"BMVWP", QStringLiteral("+5"), true, "-5"},
        {"BMSrv2PD", QStringLiteral(" 12 "), true, "-12"},
        {"BMFRRet1", QStringLiteral("1e2"), true, "-100"},
        {"BMFRDue1", QStringLiteral("007"), true, "-7"},
        {"BMDryPLen", QStringLiteral("60.0"), false, "60"},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("DELETE FROM Parameters"));
        param(QString::fromLatin1(c.name), c.stored);
        EXPECT_EQ(pf->GetParameterField(QString::fromLatin1(c.name), true, c.sign, QStringLiteral("45")),
                  QString::fromLatin1(c.expected)) << c.name << " " << c.stored.left(20).toStdString();
        // What the fertility windows read it with takes it.
        if (ulvshared::FindParameterLimit(QString::fromLatin1(c.name)))
            EXPECT_NO_THROW(vb::CLng(vb::Variant(pf->GetParameterField(QString::fromLatin1(c.name), true, c.sign))))
                << c.name << " " << c.stored.left(20).toStdString();
    }
}


TEST_F(Params, AddAmendParameterFieldReportsChanges)
{
    bool changed = false;
    pf->Add_Amend_Parameter_Field(QStringLiteral(" CMRElapse "), QStringLiteral(" 7"), false, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(pf->GetParameterField(QStringLiteral("CMRElapse")), QStringLiteral(" 7"));
    pf->Add_Amend_Parameter_Field(QStringLiteral("CMRElapse"), QStringLiteral(" 7"), false, &changed);
    EXPECT_FALSE(changed);
    pf->Add_Amend_Parameter_Field(QStringLiteral("CMRElapse"), QStringLiteral("8"), false, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(g->DBDll->Query(QStringLiteral("SELECT * FROM Parameters")).rows.size(), 1u);

    // Blank with delete: a change is reported whether a row existed or not.
    pf->Add_Amend_Parameter_Field(QStringLiteral("CMRElapse"), QStringLiteral("  "), true, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(pf->GetParameterField(QStringLiteral("CMRElapse"), false, false, QStringLiteral("none")), QStringLiteral("none"));
    changed = false;
    pf->Add_Amend_Parameter_Field(QStringLiteral("Missing"), QString(), true, &changed);
    EXPECT_TRUE(changed);
    // Blank without delete stores the blank value.
    pf->Add_Amend_Parameter_Field(QStringLiteral("NextMRecDate"), QStringLiteral(" "), false, &changed);
    EXPECT_EQ(pf->GetParameterField(QStringLiteral("NextMRecDate"), false, false, QStringLiteral("d")), QStringLiteral(" "));
}

TEST_F(Params, ControlAndPayrollFields)
{
    forms::ScriptedDialogs dialogs;
    EXPECT_EQ(pf->GetCFField(QStringLiteral("CFNextNA")).ToLong(), 12);
    EXPECT_EQ(pf->GetCFField(QStringLiteral("CFThisYE")).Type(), vb::VarType::Date);
    // A field that is not there, or text that is not a field name: error box, empty result.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_TRUE(pf->GetCFField(QStringLiteral("CFNoSuchField")).IsEmpty());
    EXPECT_TRUE(pf->GetCFField(QStringLiteral("CFNextNA FROM Control; DROP TABLE Control --")).IsEmpty());
    EXPECT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Error - 5")));

    g->DBDll->Execute(QStringLiteral("CREATE TABLE PRControl (PRCFPAYECreditorNAID LONG)"));
    g->DBDll->Execute(QStringLiteral("INSERT INTO PRControl VALUES (40)"));
    EXPECT_EQ(pf->GetPRCFField(QStringLiteral("PRCFPAYECreditorNAID")).ToLong(), 40);
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->GetPRCFField(QStringLiteral("1; DELETE FROM PRControl")); }), 5);
    EXPECT_NE(xavtest::ErrorOf([&] { pf->GetPRCFField(QStringLiteral("PRCFNothing")); }), 0);
}

TEST_F(Params, VatAndTaxOfficeNumbers)
{
    forms::ScriptedDialogs dialogs;
    g->g_lngHomeNAID = 1;
    g->DBDll->Execute(QStringLiteral("INSERT INTO Customers (NAID, NASeq, NABusName, NAVatNo) VALUES (1, '1', 'Home', 'GB123-456 78')"), jet::dbFailOnError);
    g->DBDll->Execute(QStringLiteral("INSERT INTO Customers (NAID, NASeq, NABusName, NAOtherRef) VALUES (40, '1', 'Tax', '7')"), jet::dbFailOnError);
    g->DBDll->Execute(QStringLiteral("CREATE TABLE PRControl (PRCFPAYECreditorNAID LONG)"));
    g->DBDll->Execute(QStringLiteral("INSERT INTO PRControl VALUES (40)"));
    EXPECT_EQ(pf->VatRegNo(), QStringLiteral("GB12345678"));
    EXPECT_EQ(pf->TaxOfficeNumber(), QStringLiteral("007"));
    // No home customer: the customer helper's own box, then empty text.
    g->g_lngHomeNAID = 99;
    dialogs.Answer(forms::vbOK);
    EXPECT_EQ(pf->VatRegNo(), QString());
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("No Record returned for NAID 99")));
}

TEST_F(Params, NestedLockWritesTheRowOnlyAtTheOuterLevels)
{
    ASSERT_TRUE(pf->LockControl(QStringLiteral("Update Stock Values and a very long process text"), QStringLiteral("Anne")));
    EXPECT_EQ(controlText(QStringLiteral("CFUserLock")), QStringLiteral("Anne"));
    EXPECT_EQ(controlText(QStringLiteral("CFProcessLock")), QStringLiteral("Update Stock Values and a very"));
    ASSERT_TRUE(pf->LockControl(QStringLiteral("Add Milk Analysis"), QString()));
    EXPECT_EQ(g->g_dicControlLocked->Count(), 2);
    EXPECT_EQ(g->g_dicControlLocked->Item(vb::Variant(std::int32_t(1))).ToString(), QStringLiteral("ADD MILK ANALYSIS"));
    // The inner level did not touch the row.
    EXPECT_EQ(controlText(QStringLiteral("CFUserLock")), QStringLiteral("Anne"));

    pf->UnlockControl();
    EXPECT_EQ(g->g_dicControlLocked->Count(), 1);
    EXPECT_TRUE(g->g_rsControl != nullptr);
    EXPECT_EQ(controlText(QStringLiteral("CFUserLock")), QStringLiteral("Anne"));

    pf->UnlockControl();
    EXPECT_EQ(g->g_dicControlLocked->Count(), 0);
    EXPECT_EQ(g->g_rsControl, nullptr);
    EXPECT_EQ(controlText(QStringLiteral("CFUserLock")), QString());
    EXPECT_EQ(controlText(QStringLiteral("CFProcessLock")), QString());

    // Releasing without a held lock fails to the caller.
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->UnlockControl(); }), 91);
}

TEST_F(Params, ReportingOnlyUserIsRefused)
{
    forms::ScriptedDialogs dialogs;
    g->g_blnRPT = true;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(pf->LockControl(QStringLiteral("Amend Fert Headings"), QString()));
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.\r\r"
                             "Please contact your Administrator / Ulvor for further assistance if required."));
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora"));
    EXPECT_TRUE(pf->LockControl(QStringLiteral("Amend Fert Headings"), QString(), false, true));
    pf->UnlockControl();
}

TEST_F(Params, LockHeldByAnotherComputer)
{
    // A second program on another computer holds the lock on the same file.
    auto g2 = std::make_shared<Declarations>();
    g2->g_strPCID = QStringLiteral("PC2");
    g2->DBDll = jet::Database::Open(path(), key());
    auto pf2 = std::make_shared<PublicFunctions>();
    pf2->Setg(g2);
    ASSERT_TRUE(pf2->LockControl(QStringLiteral("Update Program Options"), QStringLiteral("Bob")));

    forms::ScriptedDialogs dialogs;
    EXPECT_FALSE(pf->LockControl(QStringLiteral("Add Milk Analysis"), QString(), true));
    EXPECT_TRUE(dialogs.Asked().empty());

    // Two silent retries, then the question; OK asks again after two more, Cancel gives up.
    dialogs.Answer(forms::vbOK).Answer(forms::vbCancel);
    EXPECT_FALSE(pf->LockControl(QStringLiteral("Add Milk Analysis"), QString()));
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("Unable to Add/Amend/Delete Data!\rUser Bob is running Update Program Options\r"
                             "Do you wish to try again?"));
    EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbInformation | forms::vbOKCancel);
    EXPECT_EQ(g->g_strResponse, QStringLiteral("2"));
    EXPECT_EQ(g->g_rsControl, nullptr);

    // Released there, the lock can be taken here.
    pf2->UnlockControl();
    g2->DBDll->Close();
    EXPECT_TRUE(pf->LockControl(QStringLiteral("Add Milk Analysis"), QString()));
    pf->UnlockControl();
}

TEST_F(Params, ReadOnlyControlGivesUpWithTheErrorBox)
{
    // Control as a saved query over a join cannot be written: the lock is refused
    // after a bounded number of attempts, with the library error box.
    g->DBDll->Execute(QStringLiteral("DROP TABLE Control"));
    g->DBDll->Execute(QStringLiteral("CREATE TABLE CtlData (CFUserLock TEXT(20), CFProcessLock TEXT(30))"));
    g->DBDll->Execute(QStringLiteral("INSERT INTO CtlData VALUES ('', '')"));
    g->DBDll->CreateQueryDef(QStringLiteral("Control"),
                             QStringLiteral("SELECT DISTINCT CFUserLock, CFProcessLock FROM CtlData"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(pf->LockControl(QStringLiteral("Update Stock Values"), QString()));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Error - 3027"))) << dialogs.LastAsked().prompt.toStdString();
    // The engine's lock was given back: another computer can take it.
    EXPECT_TRUE(g->DBDll->TryLock(QStringLiteral("Control"), QStringLiteral("PC9"), QString()));
}

TEST_F(Params, OptionStringsAndVersions)
{
    EXPECT_EQ(pf->TranslateParamString(QStringLiteral("2212"), 5), 0);
    EXPECT_EQ(pf->TranslateParamString(QStringLiteral("2212"), 4), 2);
    EXPECT_EQ(pf->TranslateParamString(QStringLiteral("2212"), 2, QStringLiteral("0100")), -2);
    EXPECT_EQ(pf->TranslateParamString(QStringLiteral("2212"), 1, QStringLiteral("0100")), 2);
    EXPECT_EQ(pf->TranslateParamString(QStringLiteral("2212"), 4, QStringLiteral("01")), 2);
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->TranslateParamString(QStringLiteral("2212"), 0); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->TranslateParamString(QStringLiteral("2x12"), 2); }), 13);

    g->g_strOptionsImplemented = QStringLiteral("1234");
    EXPECT_EQ(pf->GetMaximumOptionsImplemented(3), 3);
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->GetMaximumOptionsImplemented(53); }), 13);

    EXPECT_EQ(pf->DataVersionAsString(QStringLiteral("7.4.051")), QStringLiteral("000007.000004.000051"));
    EXPECT_EQ(pf->DataVersionAsString(QStringLiteral("7")), QStringLiteral("000007.000000.000000"));
    EXPECT_LT(pf->DataVersionAsString(QStringLiteral("7.4.51")), pf->DataVersionAsString(QStringLiteral("7.10.1")));

    EXPECT_EQ(pf->GetPDBPrefix(1), QStringLiteral("BM"));
    EXPECT_EQ(pf->GetPDBPrefix(1, true), QStringLiteral("BOV"));
    EXPECT_EQ(pf->GetPDBPrefix(4), QStringLiteral("SD"));
    EXPECT_EQ(pf->GetPDBPrefix(6), QString());
}

TEST_F(Params, HerdIdentifierFromRecentBirths)
{
    jet::Database& db = *g->DBDll;
    db.Execute(QStringLiteral("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(14), LSDOB DATETIME)"));
    db.Execute(QStringLiteral("CREATE TABLE Movements (MoveLSID LONG, MoveIDType TEXT(1), MoveDate DATETIME)"));
    EXPECT_EQ(pf->GetUID(), QString());
    auto birth = [&](int id, const QString& tag, int day) {
        const QString date = QStringLiteral("#05/%1/2023#").arg(day);
        db.Execute(QStringLiteral("INSERT INTO Livestock VALUES (%1, 'B1', '%2', %3)").arg(id).arg(tag, date));
        db.Execute(QStringLiteral("INSERT INTO Movements VALUES (%1, 'B', %2)").arg(id).arg(date));
    };
    // Seven of the ten most recent births share the herd prefix.
    for (int i = 1; i <= 7; ++i) birth(i, QStringLiteral("UK12345600%1").arg(i), 10 + i);
    for (int i = 8; i <= 10; ++i) birth(i, QStringLiteral("UK98765400%1").arg(i), 10 + i);
    // Older, invalid, short or sheep rows do not count.
    birth(11, QStringLiteral("UK98765400011"), 1);
    birth(12, QStringLiteral("INVALID000012"), 28);
    birth(13, QStringLiteral("UK9876"), 29);
    db.Execute(QStringLiteral("INSERT INTO Livestock VALUES (14, 'S1', 'UK9876540014', #05/30/2023#)"));
    db.Execute(QStringLiteral("INSERT INTO Movements VALUES (14, 'B', #05/30/2023#)"));
    EXPECT_EQ(pf->GetUID(), QStringLiteral("UK123456"));

    // With six of ten it reaches no 70 per cent.
    db.Execute(QStringLiteral("UPDATE Livestock SET LSEarTag = 'UK9876540077' WHERE LSIDNo = 7"));
    EXPECT_EQ(pf->GetUID(), QString());
}

// The ten rows are those the one query taking the ten first of every birth
// row by date gives: among animals born on one day the first stored first,
// an animal once for each birth movement, and the newest animals with no
// birth movement passed over, however many there are.
TEST_F(Params, HerdIdentifierRowsAsTheOneQueryTakesThem)
{
    jet::Database& db = *g->DBDll;
    db.Execute(QStringLiteral("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(14), LSDOB DATETIME)"));
    db.Execute(QStringLiteral("CREATE TABLE Movements (MoveLSID LONG, MoveIDType TEXT(1), MoveDate DATETIME)"));
    auto oneQuery = [&] {
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT TOP 10 Livestock.LSEarTag FROM Livestock LEFT JOIN Movements ON Livestock.LSIDNo = "
                           "Movements.MoveLSID Where (((Livestock.LSDOB) = [Movements].[MoveDate]) And "
                           "((Livestock.LSIDType) Like 'B*') And ((Movements.MoveIDType) = 'B')) AND LSEartag NOT "
                           "LIKE 'INVALID*' AND Len(LSEarTag) > 8 ORDER BY Livestock.LSDOB DESC;"),
            jet::dbOpenSnapshot);
        QStringList tags;
        for (; !rs->EOF_(); rs->MoveNext()) tags << rs->Fields(0L).Value().ToString().left(8);
        return tags;
    };
    int next = 100;
    auto animal = [&](const QString& prefix, int day, const QString& kind, int moveDay, int moves = 1) {
        const int id = next++;
        db.Execute(QStringLiteral("INSERT INTO Livestock VALUES (%1, 'B1', '%2%3', #05/%4/2023#)")
                       .arg(id).arg(prefix).arg(id, 6, 10, QLatin1Char('0')).arg(day));
        for (int i = 0; i < moves; ++i)
            db.Execute(QStringLiteral("INSERT INTO Movements VALUES (%1, '%2', #05/%3/2023#)").arg(id).arg(kind).arg(moveDay));
    };
    const QString a = QStringLiteral("UK111111"), b = QStringLiteral("UK222222");

    // Twenty newest bought in or moved after birth: no rows.
    for (int i = 0; i < 20; ++i) animal(a, 28, i % 2 ? QStringLiteral("P") : QStringLiteral("B"), i % 2 ? 28 : 29);
    // Five of A on the 25th, then on the 20th two of A stored before six of
    // B: the first stored give seven of ten to A (the last stored would give
    // five of each).
    for (int i = 0; i < 5; ++i) animal(a, 25, QStringLiteral("B"), 25);
    for (int i = 0; i < 2; ++i) animal(a, 20, QStringLiteral("B"), 20);
    for (int i = 0; i < 6; ++i) animal(b, 20, QStringLiteral("B"), 20);
    EXPECT_EQ(oneQuery(), (QStringList{a, a, a, a, a, a, a, b, b, b}));
    EXPECT_EQ(pf->GetUID(), a);

    // Two of B born on the 26th, each with two birth movements, count twice
    // each: six of A in ten (once each, seven).
    animal(b, 26, QStringLiteral("B"), 26, 2);
    animal(b, 26, QStringLiteral("B"), 26, 2);
    EXPECT_EQ(oneQuery().count(a), 6);
    EXPECT_EQ(pf->GetUID(), QString());

    // Nine of B newer than all: the second movement of the last falls past
    // the tenth row, B holds ten of ten.
    for (int i = 0; i < 8; ++i) animal(b, 27, QStringLiteral("B"), 27);
    animal(b, 27, QStringLiteral("B"), 27, 3);
    EXPECT_EQ(oneQuery().count(b), 10);
    EXPECT_EQ(pf->GetUID(), b);
}

} // namespace
