#pragma once
// A small herd on a scratch data set for the individual base query: the
// tables and fields the selection reads, the saved query MgtCodeSort, and
// animals whose columns are worked out by hand in the tests.
//
//  1 cow "UK100001", two calvings (10/01/2020, 10/01/2021), served three times
//    since, in treatment, TB clear after a positive the day before, line no 7
//  2 cow, calved 01/03/2020, served and diagnosed in calf, dried off
//  3 cow, calved 01/06/2020, served five times since
//  4 cow, sold 01/05/2021 with a live weight 30 days before, served
//  5 heifer, never calved, served with a sire adjusting the gestation by 2
//  6 bull, dead 01/04/2021 with a live weight 31 days before, sire of 7, 8
//  7 heifer calf of 1 (dam and genetic dam), weaned
//  8 bull calf of the placeholder dam 9, genetic dam 1
//  9 the placeholder "Unknown Dam" (a reference animal)
// 10 ewe, scanned in lamb
// 11 heifer calf of 1
#include "libs/animals/Identify.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/vb/Date.h"

#include <QString>

namespace selectiontest {

class IndividualHerd : public ulvtest::ScratchDataSet {
protected:
    static QString pcid() { return QStringLiteral("A1B2C3D4E5F6"); }

    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = dao;
        g->g_strPCID = pcid();
        g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        g->g_sngMonthsFactor = 30.4f;
        g->g_strHomeCountry = QStringLiteral("E");
        g->g_dicGest->Add(QStringLiteral("B"), 283);
        g->g_dicGest->Add(QStringLiteral("S"), 147);
        g->g_dicPredictDue->Add(QStringLiteral("B"), 0);
        g->g_dicPredictDue->Add(QStringLiteral("S"), 0);
        tables();
        herd();
    }

    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ulvtest::ScratchDataSet::TearDown();
    }

    // "yyyy-mm-dd" as a date literal.
    static QString d(const char* iso)
    {
        const QString t = QString::fromLatin1(iso);
        return QStringLiteral("#%1/%2/%3#").arg(t.mid(5, 2), t.mid(8, 2), t.left(4));
    }

    void tables()
    {
        run("CREATE TABLE Livestock (LSIDNo LONG NOT NULL, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), LSName TEXT(40), "
            "LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), LSBreed TEXT(4), "
            "LSColour TEXT(4), LSGroup LONG, LSDamID LONG, LSGenDamID LONG, LSSireID LONG, LSComment TEXT(100))");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexDesc TEXT(20))");
        run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdDesc TEXT(30), BrdNMREqu TEXT(4), "
            "BrdEngEqu TEXT(4), BrdIreEqu TEXT(4), BrdWelEqu TEXT(4), BrdScoEqu TEXT(4))");
        run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1), ClrDesc TEXT(20))");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STNoLocs INTEGER)");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveLastType TEXT(4), MoveInvID LONG, "
            "MoveDestination LONG, MoveSubType TEXT(1), MoveDate DATETIME, MoveType TEXT(1), MoveIDType TEXT(2), "
            "MoveDesc TEXT(30), MoveIDMark TEXT(20), MoveDocNo TEXT(20), MoveTrans TEXT(10))");
        run("CREATE TABLE Invoice (InvID LONG, InvSorDestID LONG, InvNet CURRENCY, InvVAT CURRENCY, InvNAID LONG)");
        run("CREATE TABLE Customers (NAID LONG, NARecType TEXT(4), NABusName TEXT(40))");
        run("CREATE TABLE Usage (UseID COUNTER, UseLSID LONG, UseDSID LONG, UseDSLoc LONG, UseType TEXT(1), "
            "UseSubType TEXT(1), UseDate DATETIME, UseDSIDType TEXT(2), UseNAID LONG, UseDesc TEXT(50), "
            "UseQtyPerDay DOUBLE, UseDays LONG, UseBatchNo TEXT(20), UseAddInfo1 DOUBLE)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2), DSIDType TEXT(2), DSDesc TEXT(30), DSMeatQDays LONG, "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSAddInfo2 LONG, DSLTypeUse TEXT(10))");
        run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 DOUBLE, MAQty2 DOUBLE, MAQty3 DOUBLE, "
            "MAFat DOUBLE, MAProtein DOUBLE, MACellCount LONG)");
        run("CREATE TABLE LSAddInfo (LSALSID LONG, LSABWEBV TEXT(10), LSAGLEBV TEXT(10), LSACEEBV TEXT(10), LSACV TEXT(10), "
            "LSA2DMEBV TEXT(10), LSA2DGEBV TEXT(10), LSA4DGEBV TEXT(10), LSAMSEBV TEXT(10), LSAMDEBV TEXT(10), "
            "LSABFEBV TEXT(10), LSABV TEXT(10), LSAPV TEXT(10))");
        run("CREATE TABLE GroupMove (GPMLSID LONG, GPMGroup LONG, GPMDate DATETIME, GPMLDate DATETIME)");
        AddBaseQuerySources(*db);
    }

    void animal(int id, const char* type, const char* tag, const char* mgt, const char* sex, const char* dob,
                int dam = 0, int genDam = 0, int sire = 0, const char* ind = "", const char* breed = "HO")
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', '%3', '%4', '', '', '', '%5', %6, '%7', '%8', 'BW', 1, "
                           "%9, %10, %11, '')")
                .arg(id)
                .arg(QString::fromLatin1(type), QString::fromLatin1(tag), QString::fromLatin1(mgt), QString::fromLatin1(ind),
                     d(dob), QString::fromLatin1(sex), QString::fromLatin1(breed))
                .arg(dam)
                .arg(genDam)
                .arg(sire));
    }

    // A main movement; last types "P" arrival, "S" final departure.
    void move(int id, const char* lastType, const char* date, const char* idType, const char* sub = "", int dest = 0)
    {
        run(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveLastType, MoveInvID, MoveDestination, MoveSubType, "
                           "MoveDate, MoveType, MoveIDType, MoveDesc, MoveIDMark, MoveDocNo, MoveTrans) VALUES (%1, '%2', 0, "
                           "%3, '%4', %5, 'M', '%6', '', '', '', '')")
                .arg(id)
                .arg(QString::fromLatin1(lastType))
                .arg(dest)
                .arg(QString::fromLatin1(sub), d(date), QString::fromLatin1(idType)));
    }

    void use(int id, int item, const char* date, const char* sub = "", const char* desc = "", double qty = 0,
             int days = 1, int naid = 0, const char* type = "U", const char* dsType = "")
    {
        run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseDSLoc, UseType, UseSubType, UseDate, UseDSIDType, "
                           "UseNAID, UseDesc, UseQtyPerDay, UseDays, UseBatchNo, UseAddInfo1) VALUES (%1, %2, 0, '%3', "
                           "'%4', %5, '%6', %7, '%8', %9, %10, '', 0)")
                .arg(id)
                .arg(item)
                .arg(QString::fromLatin1(type), QString::fromLatin1(sub), d(date), QString::fromLatin1(dsType))
                .arg(naid)
                .arg(QString::fromLatin1(desc))
                .arg(qty)
                .arg(days));
    }

    void herd()
    {
        run("INSERT INTO Sex VALUES ('B', 'C', 'F', 'Cow')");
        run("INSERT INTO Sex VALUES ('B', 'H', 'F', 'Heifer')");
        run("INSERT INTO Sex VALUES ('B', 'B', 'M', 'Bull')");
        run("INSERT INTO Sex VALUES ('S', 'E', 'F', 'Ewe')");
        run("INSERT INTO Breed VALUES ('HO', 'B', 'Holstein', '01', 'HOL', 'HOI', 'HOW', 'HOS')");
        run("INSERT INTO Breed VALUES ('TX', 'S', 'Texel', '09', 'TEX', 'TEI', 'TEW', 'TES')");
        run("INSERT INTO Colour VALUES ('BW', 'B', 'Black and White')");
        run("INSERT INTO StockLocGroup VALUES ('B', 1, 'Milkers')");
        run("INSERT INTO StockTypes VALUES ('B1', False, 2)");
        run("INSERT INTO StockTypes VALUES ('S1', True, 0)");
        run("INSERT INTO Customers VALUES (1, '^', 'Home Farm')");
        run("INSERT INTO Customers VALUES (2, '', 'Mart')");
        run("INSERT INTO Customers VALUES (3, '', 'Vet One')");
        run("INSERT INTO Customers VALUES (4, '', 'Vet Two')");
        // Items: the fixed system items, a semen straw, a medicine and a feed.
        run("INSERT INTO Deadstock VALUES (1, 'B', 'ZB', 'Calving', 0, 0, 0, 0, 'BS')");
        run("INSERT INTO Deadstock VALUES (2, 'D', 'ZD', 'Dry Off', 0, 0, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (3, 'V', 'ZV', 'Weight', 0, 0, 0, 0, 'BS')");
        run("INSERT INTO Deadstock VALUES (4, 'H', 'ZH', 'Heat', 0, 0, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (5, 'P', 'ZP', 'PD', 0, 0, 0, 0, 'BS')");
        run("INSERT INTO Deadstock VALUES (6, 'A', 'ZA', 'Abortion', 0, 0, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (8, 'Q', 'ZQ', 'Condition', 0, 0, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (9, 'N', 'ZN', 'TB Test', 0, 0, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (10, 'W', 'ZW', 'Weaning', 0, 0, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (11, 'G', 'ZS', 'Suspend', 0, 0, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (20, '', 'ZI', 'Bull AI', 0, 2, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (21, '', 'ZM', 'Penicillin', 10, 5, 0, 0, 'B')");
        run("INSERT INTO Deadstock VALUES (22, '', 'ZG', 'Nuts', 0, 0, 0, 0, 'B')");

        animal(1, "B1", "UK100001", "1", "C", "2015-01-01");
        animal(2, "B1", "UK100002", "2", "C", "2015-01-01");
        animal(3, "B1", "UK100003", "3", "C", "2015-01-01");
        animal(4, "B1", "UK100004", "4", "C", "2015-01-01");
        animal(5, "B1", "UK100005", "5", "H", "2019-01-01");
        animal(6, "B1", "UK100006", "6", "B", "2014-01-01");
        animal(7, "B1", "UK100007", "7", "H", "2020-02-01", 1, 1, 6);
        animal(8, "B1", "UK100008", "8", "B", "2020-02-02", 9, 1, 6);
        animal(9, "B1", "Unknown Dam", "", "C", "2000-01-01", 0, 0, 0, "R");
        animal(10, "S1", "UK200010", "10", "E", "2018-01-01", 0, 0, 0, "", "TX");
        animal(11, "B1", "UK100011", "11", "H", "2021-01-10", 1, 1, 0);
        // Arrivals ("P"), the latest main movement ("M") to the home farm
        // while on it, the final departures ("S").
        for (int id : {1, 2, 3, 5, 7, 8, 11}) move(id, "PM", "2015-01-01", "B", "", 1);
        for (int id : {4, 6}) move(id, "P", "2015-01-01", "B", "", 1);
        move(10, "PM", "2018-03-01", "P", "", 1);
        move(4, "SM", "2021-05-01", "YE", "Y", 2);
        move(6, "SM", "2021-04-01", "ZE", "Z", 2);

        // Cow 1: two calvings, three services since the last, a course of
        // three days started two days ago, a condition score, TB tests.
        use(1, 1, "2020-01-10");
        use(1, 1, "2021-01-10", "", "Easy");
        use(1, 20, "2021-02-20", "", "", 0, 1, 0, "U", "ZI");
        use(1, 20, "2021-03-15", "", "", 0, 1, 0, "U", "ZI");
        use(1, 20, "2021-04-10", "", "", 0, 1, 0, "U", "ZI");
        use(1, 21, "2021-05-30", "", "", 1, 3);
        use(1, 8, "2021-05-01", "", "", 2.5);
        use(1, 10, "2020-12-01");
        use(1, 9, "2021-02-28", "+", "reactor", 0, 1, 4);
        use(1, 9, "2021-03-01", "", "clear", 0, 1, 3);
        // Cow 2: calved, served, scanned in calf, dried off; treated tomorrow;
        // two tests on one day, clear and positive.
        use(2, 1, "2020-03-01");
        use(2, 20, "2020-05-01", "", "", 0, 1, 0, "U", "ZI");
        use(2, 5, "2020-06-15", "+", "", 0, 42);
        use(2, 2, "2020-12-01");
        use(2, 21, "2021-06-02", "", "", 1, 3);
        use(2, 9, "2021-03-01", "", "clear", 0, 1, 3);
        use(2, 9, "2021-03-01", "+", "pos", 0, 1, 4);
        // Cow 3: five services after calving.
        use(3, 1, "2020-06-01");
        for (const char* day : {"2020-08-01", "2020-09-01", "2020-10-01", "2020-11-01", "2020-12-01"})
            use(3, 20, day, "", "", 0, 1, 0, "U", "ZI");
        // Cow 4: sold; served before; weighed 30 days before the sale.
        use(4, 1, "2020-06-01");
        use(4, 20, "2020-08-01", "", "", 0, 1, 0, "U", "ZI");
        use(4, 3, "2021-04-01", "", "sale", 600);
        // Heifer 5: weighed twice, served.
        use(5, 3, "2020-01-01", "", "first", 100);
        use(5, 3, "2020-06-01", "", "second", 200);
        use(5, 20, "2020-09-01", "", "", 0, 1, 0, "U", "ZI");
        use(5, 5, "2020-09-01", "+");
        // Bull 6: weighed 31 days before his death; a suckler claim 5 months ago.
        use(6, 3, "2021-03-01", "", "", 900);
        use(6, 0, "2021-01-01", "S", "", 0, 1, 0, "S");
        // Calf 7: weaned; a first claim 3 months ago.
        use(7, 10, "2021-04-01");
        use(7, 0, "2021-03-01", "1", "", 0, 1, 0, "S");
        // Ewe 10: lambed, scanned in lamb.
        use(10, 1, "2020-03-01");
        use(10, 5, "2020-11-01", "+");

        // Cow 1: two milk recordings, the later without a cell count;
        // breeding values.  Cow 2: fed nuts.  Cow 3: milking suspended.
        run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount) "
            "VALUES (1, #02/01/2021#, 10, 10, 5, 4.1, 3.2, 150)");
        run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount) "
            "VALUES (1, #03/01/2021#, 12, 12, 6, 4.0, 3.3, 0)");
        run("INSERT INTO LSAddInfo (LSALSID, LSABWEBV, LSA2DMEBV) VALUES (1, '5', '7')");
        use(2, 22, "2021-05-01", "", "", 3, 30);
        use(3, 11, "2021-01-05");
        run("UPDATE Usage SET UseAddInfo1 = 1 WHERE UseDSID = 11");
        run("INSERT INTO MROLineNos VALUES (1, 7)");
    }

    std::shared_ptr<DAO_ADO_Functions> dao = std::make_shared<DAO_ADO_Functions>();
};

} // namespace selectiontest
