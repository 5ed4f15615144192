// Animal lookups: single fields, dam lines, calvings, milk recordings,
// Johne's pick lists, movement links and the group and location lists.
#include "libs/shared/state/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Builds the tables the lookups read in a scratch data set. Three come from the program's own
// table definitions; the rest are made by hand with a handful of columns, so a lookup that starts
// to read another column needs it added here.
struct AnimalFixture : ulvtest::ScratchDataSet {
    void SetUp() override
    {
        // The base has to run first, because the tables are then created in its db.
        ScratchDataSet::SetUp();
        for (const char* t : {"Livestock", "JohnesAn", "RB209CropGroup"})
            xavdefs::ApplyTable(*db, *p_DataDefinition::Definition(QString::fromLatin1(t)));
        run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, MAQty3 SINGLE)");
        run("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(25), STBNoFlag YESNO)");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo INTEGER, SLGDesc TEXT(25), SLGDFalt YESNO, "
            "SLGNAID LONG, SLGCC TEXT(4), SLGRevNom TEXT(4))");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(1))");
        run("CREATE TABLE Usage (UseID COUNTER, UseDSID LONG, UseLSID LONG, UseDate DATETIME)");
        run("CREATE TABLE Movements (MoveLSID LONG, MoveType TEXT(1), MoveInvID LONG, MoveDestination LONG)");
        run("CREATE TABLE Invoice (InvID LONG, InvSorDestID LONG)");
        run("CREATE TABLE Customers (NAID LONG, NAName TEXT(35))");
    }
    // Adds a female whose ear tag is UK and her number. A dam of 0 means none, and the dam need
    // not exist, which the dam line tests rely on. The date of birth is not set.
    void animal(int id, int dam, const char* type = "B1")
    {
        run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDamID, LSSex, LSBreed) "
                           "VALUES (%1, '%2', 'UK%1', %3, 'F', 'HO')")
                .arg(id).arg(QString::fromLatin1(type)).arg(dam));
    }
};

TEST_F(AnimalFixture, FieldsOfAnAnimal)
{
    animal(1, 0);
    forms::ScriptedDialogs script;
    EXPECT_EQ(pf->GetLSField(1, QStringLiteral("LSEarTag")).ToString(), QStringLiteral("UK1"));
    // A field with nothing in it gives Null, while the failed lookups below give Empty, so a
    // caller can tell the two apart.
    EXPECT_TRUE(pf->GetLSField(1, QStringLiteral("LSDOB")).IsNull());
    // One answer for each of the three failing lookups, queued before they run. The Pending check
    // at the end proves that each of them showed its message.
    script.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_TRUE(pf->GetLSField(5, QStringLiteral("LSEarTag")).IsEmpty());
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("No Record returned for LSIDNo 5")));
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("33510")));
    EXPECT_TRUE(pf->GetLSField(1, QStringLiteral("NoSuchField")).IsEmpty());
    // A field name with more SQL behind it ends like an unknown field: a message and Empty.
    EXPECT_TRUE(pf->GetLSField(1, QStringLiteral("LSEarTag FROM Livestock; --")).IsEmpty());
    EXPECT_EQ(script.Pending(), 0);
}

// Follows LSDamID upwards until an animal has no dam. The data also holds a dam that is missing, a
// loop of three and an animal that is her own dam, so the walk has to end without relying on a
// clean line.
TEST_F(AnimalFixture, TopOfTheDamLine)
{
    animal(1, 0);
    animal(2, 1);
    animal(3, 2);
    animal(4, 99);        // dam deleted
    animal(5, 6);         // a loop: 5 -> 6 -> 7 -> 5
    animal(6, 7);
    animal(7, 5);
    animal(8, 8);         // its own dam
    animal(9, 0);
    animal(10, 9);
    auto all = db->OpenRecordset(QStringLiteral("SELECT * FROM Livestock"), jet::dbOpenSnapshot);
    struct Case { int id; int top; };
    // In the loop the answer is the last animal reached before one would repeat: 5, 6, 7 gives 7,
    // and 6, 7, 5 gives 5. Animal 8 is her own dam and so her own top.
    for (const Case& c : {Case{1, 1}, Case{3, 1}, Case{2, 1}, Case{5, 7}, Case{6, 5}, Case{8, 8}, Case{10, 9}}) {
        EXPECT_EQ(pf->GetMostAncientDam(c.id), c.top) << c.id;
        // The same answers must come from a recordset the caller already holds.
        EXPECT_EQ(pf->GetMostAncientDam(c.id, all), c.top) << c.id;
    }
    // A dam that is not recorded at all ends the line too.
    auto nullDam = db->OpenRecordset(QStringLiteral("SELECT LSIDNo, IIf(LSIDNo = 9, Null, 9) AS LSDamID FROM Livestock"),
                                     jet::dbOpenSnapshot);
    EXPECT_EQ(pf->GetMostAncientDam(10, nullDam), 9);
    // The error names the animal that could not be found, not the one asked about: 50 is missing
    // itself, but for 4 it is her dam, 99.
    for (const auto& [id, missing] : {std::pair{50, 50}, std::pair{4, 99}}) {
        try { pf->GetMostAncientDam(id); FAIL(); }
        catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2099);
            EXPECT_EQ(e.Source(), QStringLiteral("GetMostAncientDam"));
            EXPECT_EQ(e.Description(), QString::number(missing) + QStringLiteral(" I can't find my Mummy!"));
        }
    }
}

// Covers the calving check, which goes from a usage row to the deadstock item it used, and the
// latest milk recording, which adds up the three quantities of a day.
TEST_F(AnimalFixture, CalvingsAndMilkRecordings)
{
    run("INSERT INTO Deadstock VALUES (1, 'B')");
    run("INSERT INTO Deadstock VALUES (2, 'b')");
    run("INSERT INTO Deadstock VALUES (3, '')");
    run("INSERT INTO Usage (UseDSID, UseLSID, UseDate) VALUES (1, 10, #03/04/2011#)");
    run("INSERT INTO Usage (UseDSID, UseLSID, UseDate) VALUES (3, 11, #03/04/2011#)");
    // SQL date literals put the month first, so #03/04/2011# is 4 March; the next line makes sure
    // it is not taken for 3 April. Animal 11 has a usage on the same day, but her item is not
    // marked B.
    EXPECT_TRUE(pf->DoesCalvingRecordExist(10, D(2011, 3, 4)));
    EXPECT_FALSE(pf->DoesCalvingRecordExist(10, D(2011, 4, 3)));
    EXPECT_FALSE(pf->DoesCalvingRecordExist(11, D(2011, 3, 4)));
    // The day is asked for, whatever the time of day the date or the
    // calving carries.
    run("INSERT INTO Usage (UseDSID, UseLSID, UseDate) VALUES (1, 12, #03/06/2011 18:30:00#)");
    // A time is a fraction of a day, so it can be added to a date.
    const double noon = vb::TimeSerial(12, 0, 0).serial;
    EXPECT_TRUE(pf->DoesCalvingRecordExist(10, D(2011, 3, 4) + noon));
    // One second into the next day is already another day.
    EXPECT_FALSE(pf->DoesCalvingRecordExist(10, D(2011, 3, 5) + vb::TimeSerial(0, 0, 1).serial));
    EXPECT_TRUE(pf->DoesCalvingRecordExist(12, D(2011, 3, 6)));
    EXPECT_TRUE(pf->DoesCalvingRecordExist(12, D(2011, 3, 6) + noon));
    EXPECT_FALSE(pf->DoesCalvingRecordExist(12, D(2011, 3, 7)));
    // One second before midnight must not round up to the day of the calving.
    EXPECT_FALSE(pf->DoesCalvingRecordExist(12, D(2011, 3, 5) + vb::TimeSerial(23, 59, 59).serial));

    // Starts with a real date to show that the lookup clears it when there is no recording.
    vb::Date when = D(2000, 1, 1);
    EXPECT_EQ(pf->GetLastMilkRecording(0, &when), 0.0f);
    EXPECT_EQ(when, vb::Date());
    run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (10, #05/01/2011#, 10, 8.5, 0)");
    run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (11, #06/01/2011#, 12, 1, 1)");
    run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (10, #04/01/2011#, 1, 1, 1)");
    // The April row was inserted after the May one, so this shows the latest is chosen by date and
    // not by order of entry: 10 + 8.5 + 0.
    EXPECT_FLOAT_EQ(pf->GetLastMilkRecording(10, &when), 18.5f);
    EXPECT_EQ(when, D(2011, 5, 1));
    // Animal 0 stands for all animals, so the newest recording is that of animal 11: 12 + 1 + 1.
    EXPECT_FLOAT_EQ(pf->GetLastMilkRecording(0, &when), 14.0f);   // the whole herd
    EXPECT_EQ(when, D(2011, 6, 1));
    run("UPDATE MilkAn SET MAQty3 = Null WHERE MALSID = 11");
    // A missing quantity is not taken as 0: the sum raises error 94, invalid use of Null.
    EXPECT_EQ(xavtest::ErrorOf([&] { pf->GetLastMilkRecording(11); }), 94);
}

// Flattens a pick list to "Code=FullDescription" so that rows and their order are compared in one
// go. The count is tested first because ADO raises an error on MoveFirst when there are no rows.
QStringList rowsOf(jet::ado::Recordset& rs)
{
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        out << rs.Fields(QStringLiteral("Code")).Value().ToString() + QLatin1Char('=')
                   + rs.Fields(QStringLiteral("FullDescription")).Value().ToString();
    return out;
}

// With no tests recorded the list is still created, only empty. After that each date appears once,
// newest first, though 15 January was recorded twice.
TEST_F(AnimalFixture, JohnesPickLists)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    pf->LoadJohnesTestDates(rs);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    run("INSERT INTO JohnesAn (JADate) VALUES (#01/15/2011#)");
    run("INSERT INTO JohnesAn (JADate) VALUES (#01/15/2011#)");
    run("INSERT INTO JohnesAn (JADate) VALUES (#03/02/2010#)");
    // The code of a date row is its serial number in whole days, written as text.
    const QString jan15 = QString::number(long(D(2011, 1, 15).serial));
    const QString mar2 = QString::number(long(D(2010, 3, 2).serial));
    const QString jun1 = QString::number(long(D(2010, 6, 1).serial));
    pf->LoadJohnesTestDates(rs);
    EXPECT_EQ(rowsOf(*rs), (QStringList{jan15 + "=15/01/11", mar2 + "=02/03/10"}));
    // Extra dates come day first, separated by bars. Text that is no date is dropped, as are dates
    // already listed, and the remaining one takes its place in date order between the recorded
    // two.
    pf->LoadJohnesTestDates(rs, QStringLiteral("15/01/2011|nonsense|01/06/2010|01/06/2010"));
    EXPECT_EQ(rowsOf(*rs), (QStringList{jan15 + "=15/01/11", jun1 + "=01/06/10", mar2 + "=02/03/10"}));

    pf->LoadJohnesResultsBy(rs);
    EXPECT_EQ(rowsOf(*rs), (QStringList{"C=Code", "R=Result"}));
}

// A movement counts when its type is Y, M or N, its animal is not of a diary type, and it reaches
// the customer directly or through its invoice. Rows that fail one condition go in first, so each
// later answer of true comes from the row just added.
TEST_F(AnimalFixture, MovementsLinkedToACustomer)
{
    run("INSERT INTO StockTypes VALUES ('B1', 'Dairy', False)");
    run("INSERT INTO StockTypes VALUES ('S1', 'Flock', False)");   // a diary type
    run("INSERT INTO StockTypes VALUES ('S2', 'Ewes', True)");
    animal(1, 0, "B1");
    animal(2, 0, "S1");
    animal(3, 0, "S2");
    run("INSERT INTO Customers VALUES (7, 'Mart')");
    run("INSERT INTO Invoice VALUES (50, 7)");
    run("INSERT INTO Movements VALUES (1, 'X', 0, 7)");     // not a Y, M or N movement
    run("INSERT INTO Movements VALUES (2, 'M', 0, 7)");     // diary type
    EXPECT_FALSE(pf->MovementsLinkedToNAID(7));
    // The destination is 0 here, so customer 7 can be reached only through invoice 50.
    run("INSERT INTO Movements VALUES (3, 'Y', 50, 0)");    // through the invoice's source
    EXPECT_TRUE(pf->MovementsLinkedToNAID(7));
    EXPECT_FALSE(pf->MovementsLinkedToNAID(8));
    run("INSERT INTO Movements VALUES (1, 'N', 0, 8)");
    EXPECT_TRUE(pf->MovementsLinkedToNAID(8));
}

// Groups and locations share one table and are told apart by number. The rows sit on both sides of
// the limits, and several types reuse number 101, so a wrong filter changes the numbers returned.
TEST_F(AnimalFixture, GroupAndLocationLists)
{
    run("INSERT INTO StockTypes VALUES ('B1', 'Dairy', False)");
    run("INSERT INTO StockTypes VALUES ('B2', 'Beef', True)");
    run("INSERT INTO StockTypes VALUES ('S1', 'Flock', False)");
    run("INSERT INTO RB209CropGroup (RBCGID, RBCGDesc) VALUES (3, 'Cereals')");
    struct Row { const char* type; int no; const char* desc; int naid; };
    for (const Row& r : {Row{"B1", 1, "Shed", 0}, Row{"B1", 101, "Milkers", 0}, Row{"B1", 102, "Dry", 0},
                         Row{"B2", 101, "Bullocks", 0}, Row{"B1", 85, "Heading", 0}, Row{"S1", 5, "Fold", 0},
                         Row{"S1", 12, "Far fold", 0}, Row{"S1", 103, "Ewes", 0}, Row{"ZR", 60, "Grain store", 0},
                         Row{"ZS", 104, "Wheat", 3}})
        run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt, SLGNAID) VALUES ('%1', %2, '%3', False, %4)")
                .arg(QString::fromLatin1(r.type)).arg(r.no).arg(QString::fromLatin1(r.desc)).arg(r.naid));

    auto numbers = [](const jet::RecordsetPtr& rs) {
        std::vector<int> out;
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out.push_back((*rs)(QStringLiteral("SLGNo")).ToLong());
        return out;
    };
    struct Case { const char* type; bool locations; bool headings; const char* order; std::vector<int> nos; };
    // With no order given, rows come by description: Bullocks, Dry, Milkers gives 101, 102, 101.
    // Number 85 appears only when headings are asked for. Location 12 is listed under "**" but not
    // under "S", where locations stop at 9.
    const Case cases[] = {
        {"b", false, false, "", {101, 102, 101}},          // groups above 100 of every B type, by description
        {"B1", false, false, "SLGNo DESC", {102, 101}},
        {"B1", false, true, "SLGNo", {85, 101, 102}},
        {"**", true, false, "SLGNo", {1, 5, 12, 60}},     // locations up to 79 of every type
        {"ZR", true, false, "", {60}},
        {"S", true, false, "", {5}},                      // locations up to 9
    };
    jet::RecordsetPtr rs;
    for (const Case& c : cases) {
        QString type = QString::fromLatin1(c.type);
        pf->LoadLSGroups(rs, type, c.locations, false, QString::fromLatin1(c.order), c.headings);
        EXPECT_EQ(numbers(rs), c.nos) << c.type;
        // The type is passed by reference and comes back in capitals, so a caller's variable
        // changes.
        EXPECT_EQ(type, type.toUpper());
    }
    QString type = QStringLiteral("B");
    // The last argument keeps dairy types only, so Bullocks, of type B2, drops out and Dry comes
    // before Milkers.
    pf->LoadLSGroups(rs, type, false, false, {}, false, {}, false, false, {}, false, true);
    EXPECT_EQ(numbers(rs), (std::vector<int>{102, 101}));   // dairy types only
    type = QStringLiteral("**");
    // Numbers 102 and 103 and type B2 are excluded, leaving 101 of B1 and 104 of ZS. The crop
    // group description is joined in through SLGNAID, which is 3 for the last row.
    pf->LoadLSGroups(rs, type, false, false, QStringLiteral("SLGNo"), false, QStringLiteral("102, 103"), false, false,
                     {}, true, false, QStringLiteral("'B2'"));
    EXPECT_EQ(numbers(rs), (std::vector<int>{101, 104}));
    rs->MoveLast();
    EXPECT_EQ((*rs)(QStringLiteral("RBCGDesc")).ToString(), QStringLiteral("Cereals"));
    type = QStringLiteral("S");
    // The fourth argument asks for a recordset that can be edited, which the Updatable check
    // confirms.
    pf->LoadLSGroups(rs, type, false, true, {}, false, {}, false, false, QStringLiteral("103"));
    EXPECT_EQ(numbers(rs), (std::vector<int>{103}));
    EXPECT_TRUE(rs->Updatable());

    // An unknown letter, a type that is too long and one without a letter all give the same error.
    // Each gets its own variable because the call can change it.
    for (const char* bad : {"Q1", "B12", "1"}) {
        QString t = QString::fromLatin1(bad);
        try { pf->LoadLSGroups(rs, t); FAIL() << bad; }
        catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), -2147220503);
            EXPECT_EQ(e.Description(), QStringLiteral("Invalid Call on Loading Livestock Groups"));
        }
    }
    type = QStringLiteral("B");
    // The type is valid here, so the error has to come from the order text, and on the next line
    // from the list of excluded numbers. Any error number will do.
    EXPECT_NE(xavtest::ErrorOf([&] { pf->LoadLSGroups(rs, type, false, false, QStringLiteral("SLGDesc; DROP TABLE X")); }), 0);
    EXPECT_NE(xavtest::ErrorOf([&] { pf->LoadLSGroups(rs, type, false, false, {}, false, QStringLiteral("1) OR (1=1")); }), 0);
}

} // namespace
