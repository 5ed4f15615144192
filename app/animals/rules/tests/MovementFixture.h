/*
 * Builds a scratch database for each test and gives the tests short calls to fill it and read it
 * back. SetUp prepares the shared globals, creates the tables and adds the fixed rows; a derived
 * fixture calls it first and then adds its own. The helpers write plain SQL rows without going
 * through the program's rules, so a test decides exactly what the code it runs will find. Ids
 * passed to the helpers must agree with each other and with the fixed rows, because the tables
 * declare no links between them.
 */
#pragma once
// A small data set with the tables the status walk, the movement recorder
// and the registration rules read: the farm's main address (1), an
// associated holding (2), two outside businesses (3, 4), a cattle and a
// sheep stock type, batch sheep, and the system items the walk reads.
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "libs/animals/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace xavtest {

class MovementDataSetTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base goes first: the lines below use its globals and its open database.
        ScratchDataSetTest::SetUp();
        // Both names now share one object, so the values set next through xavora::g are also seen
        // through ulvanimals::g.
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("PC1");
        // A fixed day keeps results that depend on today the same on every run.
        xavora::g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        // LSIDNo is not a key here, so calling Animal twice with one id leaves two rows instead of
        // failing.
        Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), "
            "LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), LSGroup LONG, LSDamID LONG, "
            "LSGenDamID LONG, LSSireID LONG, LSBreed TEXT(4), LSComment TEXT(60), LSColour TEXT(4), LSDepType TEXT(2), "
            "LSName TEXT(30))");
        Run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        // The counter numbers the rows, and the zero defaults let Move name only a few fields.
        // MoveRegTID and MoveRegTID2 have no default and start as Null, while MovePrevID starts at
        // 0, so a test that needs a chain of movements sets it with its own UPDATE.
        Run("CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveOperator SINGLE DEFAULT 0, MoveEMailFlag LONG DEFAULT 0, "
            "MoveDesc TEXT(30), MoveSource LONG DEFAULT 0, MoveDestination LONG DEFAULT 0, MoveDocNo TEXT(15), "
            "MoveInvID LONG DEFAULT 0, MoveQty SINGLE DEFAULT 1, MoveTrans TEXT(30), MoveIDMark TEXT(30), "
            "MovePrevID LONG DEFAULT 0, MoveIDType TEXT(2), MoveLastType TEXT(2), MoveRegRow LONG DEFAULT 0, "
            "MoveRegTID TEXT(14), MoveRegStatus LONG DEFAULT 0, MoveRegRow2 LONG DEFAULT 0, MoveRegTID2 TEXT(15), "
            "MoveRegStatus2 LONG DEFAULT 0, MoveTransReg TEXT(20), MoveTransHours SINGLE DEFAULT 0, "
            "MoveDummy YESNO DEFAULT False)");
        // The Invoice helper inserts by position, so a new or moved column here means changing its
        // VALUES list as well.
        Run("CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvNom TEXT(4), InvSorDestID LONG, InvNet CURRENCY, "
            "InvPaidInd TEXT(1), InvVATClaim LONG, InvDate DATETIME)");
        Run("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NAMAFFHold TEXT(20), NABusName TEXT(40))");
        Run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo LONG, NomDesc TEXT(30), NomStkType TEXT(2), "
            "NomDFVAT TEXT(1), NomDFCostC TEXT(4), NomDFDescNo LONG, NomSeq LONG)");
        Run("CREATE TABLE Description (DesID LONG, DesDesc TEXT(30))");
        Run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSFixed TEXT(2), DSLTypeUse TEXT(10), "
            "DSMeatQDays LONG, DSMilkQDays LONG, DSAddInfo1 LONG, DSAddInfo2 LONG)");
        Run("CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), "
            "UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseDesc TEXT(30), UseNAID LONG, UseBatchNo TEXT(15), UseAddInfo1 LONG, UseDSLoc LONG, UseLSSize SINGLE, "
            "UseStatus INTEGER)");
        Run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(20), SexReal TEXT(1))");
        // This table comes from the conversion step's own routine, so its columns are not repeated
        // here.
        Update_DataSet::CreateTableGroupMove(*db);
        // Tests pass these numbers as movement destinations and invoice businesses: a sale to the
        // market, for example, goes to 4.
        Run("INSERT INTO Customers VALUES (1, '^B', '12/345/6789', 'Home Farm')");
        Run("INSERT INTO Customers VALUES (2, '@', '12/345/0001', 'Out Farm')");
        Run("INSERT INTO Customers VALUES (3, 'B', '44/444/4444', 'Neighbour')");
        Run("INSERT INTO Customers VALUES (4, 'S', '55/555/5555', 'Market')");
        Run("INSERT INTO StockTypes VALUES ('BD', False)");
        Run("INSERT INTO StockTypes VALUES ('SE', True)");
        Run("INSERT INTO StockTypes VALUES ('SG', False)");
        // Each delete and insert pair leaves one row for its code, whether or not one was there
        // before.
        Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'B'");
        Run("INSERT INTO Sex VALUES ('B', 'B', 'Bull', 'M')");
        Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'S'");
        Run("INSERT INTO Sex VALUES ('B', 'S', 'Steer', 'M')");
        Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'C'");
        Run("INSERT INTO Sex VALUES ('B', 'C', 'Cow', 'F')");
        // System items: calving, weighing, condition score; a medicine.
        Run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'B', 'B', 0, 0, 0, 0)");
        Run("INSERT INTO Deadstock VALUES (2, 'ZZ', 'V', 'B', 0, 0, 0, 0)");
        Run("INSERT INTO Deadstock VALUES (3, 'ZZ', 'Q', 'B', 0, 0, 0, 0)");
        // The values go in by position: 28 lands in DSMeatQDays and 4 in DSMilkQDays.
        Run("INSERT INTO Deadstock VALUES (4, 'ZM', '', 'B', 28, 4, 0, 0)");
    }
    void TearDown() override
    {
        // Lets go of this fixture's share of the globals before the base tears down.
        ulvanimals::g.reset();
        ScratchDataSetTest::TearDown();
    }

    static vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
    // Jet reads a date between # signs month first, whatever the regional settings: 1 June 2020
    // becomes #6/1/2020#, and day first it would be read as 6 January.
    static QString Lit(vb::Date d) { return QStringLiteral("#%1/%2/%3#").arg(vb::Month(d)).arg(vb::Day(d)).arg(vb::Year(d)); }

    // An empty tag is replaced by one made from the id, so animal 7 gets UK123456007. The ind
    // argument goes to LSDeleteInd, and dam and sire are stored as 0.
    void Animal(long id, const QString& type, vb::Date dob, const QString& tag = {}, const QString& ind = {},
                const QString& sex = QStringLiteral("C"))
    {
        // The id fills %1, then a single call fills %2 to %6 in one pass, so a percent sign inside
        // one text is not taken for the next marker.
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSEID, LSDeleteInd, LSDOB, LSSex, "
                           "LSGroup, LSDamID, LSGenDamID, LSSireID) VALUES (%1, '%2', '%3', '', '', '%4', %5, '%6', 0, 0, 0, 0)")
                .arg(id).arg(type, tag.isEmpty() ? QStringLiteral("UK12345600%1").arg(id) : tag, ind, Lit(dob), sex));
    }
    // The caller picks the id, unlike Move. The invoice starts unpaid, with no VAT claim and a
    // fixed date of 1 January 2000; a test that needs other values updates the row afterwards.
    void Invoice(long id, const QString& type, long business, double net = 0.0)
    {
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, '%2', 'S1', %3, %4, '', 0, #01/01/2000#)")
                .arg(id).arg(type).arg(business).arg(net));
    }
    // A movement written directly (no rebuild); returns its MoveID.
    long Move(long lsid, const QString& type, const QString& sub, vb::Date date, long dest, long inv = 0,
              const QString& idType = {})
    {
        // The kind is written as 'BD' whatever the animal's own type, and MoveSource is left at
        // its default of 0.
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                           "MoveDestination, MoveInvID, MoveIDType) VALUES ('BD', %1, '%2', '%3', %4, %5, %6, '%7')")
                .arg(lsid).arg(type, sub, Lit(date)).arg(dest).arg(inv).arg(idType));
        // The counter rises with each insert and nothing is inserted in between, so the highest
        // number is the new row's.
        return Long("SELECT Max(MoveID) FROM Movements");
    }
    // The kind is 'BD' here too. Fields not named, such as UseStatus, stay Null.
    void Use(long lsid, const QString& type, const QString& sub, vb::Date date, long dsid = 0, double qty = 0,
             long days = 1)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseDSID, "
                           "UseQtyPerDay, UseDays) VALUES ('BD', %1, '%2', '%3', %4, %5, %6, %7)")
                .arg(lsid).arg(type, sub, Lit(date)).arg(dsid).arg(qty).arg(days));
    }
    // The rows come in the order they were inserted, not by date, so a movement added late with an
    // early date is last. The field goes into the SQL as text.
    QStringList Moves(const char* field, long lsid)
    {
        return Column(QStringLiteral("SELECT %1 FROM Movements WHERE MoveLSID = %2 ORDER BY MoveID").arg(field).arg(lsid));
    }

    // Animals the status walk refuses, and the words it refuses each with:
    // 7 has no movements, only an event; 8 only a type N record; 9 was sold
    // first (after an event of her own when `eventBeforeSale`); 99 is not
    // on file.
    struct Refused {
        long id;
        // For 99 this is the end of the error's source, for the others its whole description.
        const char* description;
    };
    // Uses up animals 7, 8 and 9 and invoice 90, so a test calling it must keep clear of those ids
    // and call it once.
    std::vector<Refused> AnimalsThatNeverArrived(bool eventBeforeSale)
    {
        Animal(7, "BD", D(2020, 1, 1));
        Use(7, "U", "", D(2020, 2, 1), 2, 100);
        Animal(8, "BD", D(2020, 1, 1));
        Move(8, "N", "A", D(2020, 2, 1), 1, 0, "A");
        Animal(9, "BD", D(2020, 1, 1));
        // The event on 5 January comes before the sale on 1 February; the expected words for 9 are
        // the same with or without it.
        if (eventBeforeSale) Use(9, "S", "P", D(2020, 1, 5));
        Invoice(90, "S", 4);
        Move(9, "M", "Y", D(2020, 2, 1), 4, 90);
        // Nothing is inserted for 99, which makes it the animal not on file.
        return {{7, "Animal Never Came On-Farm: #7"},
                {8, "Animal has no Movements: #8"},
                {9, "Animal Never Came On-Farm: #9"},
                {99, "Animal Not Found: 99"}};
    }
    // The refusal of animal r: error 2003 with its words (an animal not on
    // file names itself at the end of the error's source).
    static void ExpectRefusedAs(const vb::Error& e, const Refused& r)
    {
        // Printing the id tells which animal failed when the caller loops over the list.
        EXPECT_EQ(e.Number(), 2003) << r.id;
        if (r.id == 99)
            EXPECT_TRUE(e.Source().endsWith(QString::fromLatin1(r.description))) << e.Source().toStdString();
        else
            EXPECT_EQ(e.Description(), QString::fromLatin1(r.description));
    }
};

} // namespace xavtest
