/*
 * Builds a scratch database for tests of the movement queries and points the animal and shared
 * libraries' global pointers at it. SetUp creates the tables and the fixed lookup and customer
 * rows. A test then adds animals, movements, re-tags, customers and invoices through the helpers
 * and reads results back as plain text or numbers to compare. DAO code and ADO code work on the
 * same data, because the ADO connection is made over the DAO database. TearDown lets go of the
 * globals before the base class takes the data set down.
 */
#pragma once
// A small herd on a scratch data set for the movement, passport and
// notification queries: the farm's main holding (1), an associated holding
// (2), an outside farm (3), a market (4) and a knacker (5); animals,
// movements chained by their previous row, invoices, transactions, sexes,
// breeds, stock items, usages and group moves, bound as the animal library's
// g, pf and DAO_ADO, with helpers that add rows by date.
#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "tests/TestSupport.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Connection.h"
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

#include <map>

namespace movements_test {

class MovementsHerd : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use the g, pf and database that the base class
        // provides.
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        dao = std::make_shared<DAO_ADO_Functions>();
        ulvanimals::DAO_ADO = dao;
        ulvshared::DAO_ADO = dao;
        g->ADOcnDll = std::make_shared<jet::ado::Connection>(g->DBDll);
        g->g_strPCID = QStringLiteral("PC9");
        g->g_strHomeCountry = QStringLiteral("E");
        // A fixed working date keeps results that depend on g_dtmToday the same whenever the tests
        // run.
        g->g_dtmToday = vb::DateSerial(2024, 6, 1);
        g->g_sngMonthsFactor = 30.4f;
        // LSIDNo has no key here, so adding the same animal number twice is not refused and a join
        // would return its rows twice. Animal fills this table by position, so a column added or
        // moved here must be matched there.
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSName TEXT(40), LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), "
            "LSBreed TEXT(5), LSColour TEXT(4), LSDamID LONG, LSGenDamID LONG, LSSireID LONG)");
        // The defaults matter: Move and Retag name only some of the columns, so quantity starts at
        // 1 and the registration columns at 0 or empty text instead of Null.
        run("CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveIDType TEXT(2), MoveDocNo TEXT(20), MoveDesc TEXT(30), "
            "MoveQty SINGLE DEFAULT 1, MoveIDMark TEXT(20), MoveDestination LONG DEFAULT 0, MovePrevID LONG DEFAULT 0, "
            "MoveInvID LONG DEFAULT 0, MoveRegStatus LONG DEFAULT 0, MoveRegTID TEXT(14) DEFAULT '', MoveRegRow LONG DEFAULT 0, "
            "MoveRegStatus2 LONG DEFAULT 0, MoveRegTID2 TEXT(15) DEFAULT '', MoveRegRow2 LONG DEFAULT 0)");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(40), NAMAFFHold TEXT(20), NARecType TEXT(20), "
            "NAAdd1 TEXT(30), NAAdd2 TEXT(30), NAVillage TEXT(30), NATown TEXT(30), NACounty TEXT(30), "
            "NAPostCode TEXT(10), NASeq LONG)");
        run("CREATE TABLE Invoice (InvID LONG, InvSOrDestID LONG, InvNet CURRENCY)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(20), SexReal TEXT(1), SexOff TEXT(1))");
        run("CREATE TABLE MoveRegTransactions (MRTTID TEXT(15), MRTRID TEXT(20))");
        run("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdEngEqu TEXT(5), BrdIreEqu TEXT(5))");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(50), DSFixed TEXT(1), DSLTypeUse TEXT(10), "
            "DSMilkQDays LONG)");
        run("CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), "
            "UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseDSLoc LONG DEFAULT 0, "
            "UseAddInfo1 LONG DEFAULT 0, UseBatchNo TEXT(15), UseTrans TEXT(30), UseDesc TEXT(30))");
        run("CREATE TABLE GroupMove (GPMID COUNTER PRIMARY KEY, GPMLSID LONG, GPMGroup LONG, GPMDate DATETIME, "
            "GPMLDate DATETIME, GPMPrimary YESNO, GPMSysDel YESNO)");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(25))");
        // Pads the code on the left to six characters so that codes sort as text: 'M7' becomes
        // '0000M7'.
        db->CreateQueryDef(QStringLiteral("MgtCodeSort"),
                           QStringLiteral("SELECT LSIDNo, Right('000000' & LSMgtCode, 6) AS MgtCodeSort FROM Livestock"));
        // The address columns and NASeq are not named in these inserts and so stay Null. A
        // movement refers to these rows by NAID, so a destination of 4 means the market.
        run("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) VALUES (1, 'Home Farm', '12/345/6789', '^B')");
        run("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) VALUES (2, 'Out Farm', '12/345/0001', '@')");
        run("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) VALUES (3, 'Hill Farm', '44/444/4444', 'B')");
        run("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) VALUES (4, 'County Market', '', 'S')");
        run("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) VALUES (5, 'Knacker', '55/555/5555', 'M')");
        // Several codes share one real sex: 'C' and 'H' both have SexReal 'F', so a filter on the
        // code and one on the real sex give different animals.
        for (const char* s : {"('B','C','Cow','F','F')", "('B','H','Heifer','F','F')", "('B','B','Bull','M','M')",
                              "('B','S','Steer','M','M')", "('S','L','Lamb','F','F')", "('S','E','Ewe','F','F')"})
            run(QStringLiteral("INSERT INTO Sex VALUES ") + QLatin1String(s));
        run("INSERT INTO Breed VALUES ('HO', 'B', 'HOL', 'HO')");
        run("INSERT INTO StockTypes VALUES ('B1', 'Dairy Cattle')");
    }
    void TearDown() override
    {
        // The globals share ownership of these objects, so they are released here to keep one
        // test's state from reaching the next.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ulvshared::DAO_ADO.reset();
        g->ADOcnDll.reset();
        ulvtest::ScratchDataSet::TearDown();
    }

    static vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
    static QString Lit(vb::Date d) { return ulvshared::SqlDate(d); }

    // Fills %1 twice, so animal 7 gets management code 'M7'. The text "NULL" for ind stores a
    // database Null in LSDeleteInd, while the default stores empty text, which lets a test cover
    // both forms of "not deleted". Tag, type and sex are placed between quotes as they are, so
    // they must contain no apostrophe.
    void Animal(long id, const QString& tag, vb::Date dob, const QString& sex = QStringLiteral("C"),
                const QString& type = QStringLiteral("B1"), const QString& ind = {})
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', '%3', 'M%1', '', '', '', %4, %5, '%6', 'HO', 'BW', "
                           "0, 0, 0)")
                .arg(id)
                .arg(type, tag, ind == QLatin1String("NULL") ? QStringLiteral("Null") : ulvshared::SqlQuote(ind),
                     Lit(dob), sex));
    }
    // A movement row, chained to the animal's previous one; returns its MoveID.
    long Move(long lsid, vb::Date date, const QString& idType, long dest, const QString& sub = QStringLiteral("A"),
              long inv = 0, const QString& moveType = QStringLiteral("M"))
    {
        // The chain follows the order of the calls, not the dates, so add an animal's movements
        // oldest first. Its first row gets 0.
        const long prev = last.count(lsid) ? last[lsid] : 0;
        run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, "
                           "MoveDestination, MovePrevID, MoveInvID) VALUES ('B1', %1, '%2', '%3', %4, '%5', %6, %7, %8)")
                .arg(lsid)
                .arg(moveType, sub, Lit(date), idType)
                .arg(dest)
                .arg(prev)
                .arg(inv));
        const long id = Long("SELECT Max(MoveID) FROM Movements");
        // Only type "M" rows become links. After "M" rows 1 and 2, a row 3 of another type points
        // back to 2, and so does the next "M" row.
        if (moveType == QLatin1String("M")) last[lsid] = id;
        return id;
    }
    // Each row of a statement as its fields' texts joined by "|", the rows
    // joined by ", ".
    std::string Rows(const QString& sql, const QStringList& fields)
    {
        // Row order is whatever the statement gives, so a test comparing several rows needs an
        // ORDER BY. No rows give an empty string.
        auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        QStringList rows;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) cells << vb::NzStr(rs->Fields(f).Value());
            rows << cells.join(QLatin1Char('|'));
        }
        rs->Close();
        return rows.join(QStringLiteral(", ")).toStdString();
    }
    void Customer(long id, const char* name, const char* holding, const char* recType)
    {
        run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) VALUES (%1, '%2', '%3', '%4')")
                .arg(id)
                .arg(QLatin1String(name), QLatin1String(holding), QLatin1String(recType)));
    }
    // A re-tag: the old tag in MoveDocNo, the new one in MoveIDMark.
    long Retag(long lsid, vb::Date date, const QString& oldTag, const QString& newTag)
    {
        // Leaves MovePrevID at its default 0 and does not touch last, so a re-tag never enters the
        // movement chain.
        run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDocNo, "
                           "MoveIDMark) VALUES ('B1', %1, 'R', '', %2, %3, %4)")
                .arg(lsid)
                .arg(Lit(date), ulvshared::SqlQuote(oldTag), ulvshared::SqlQuote(newTag)));
        // The counter grows with each insert, so the highest MoveID is the row just added.
        return Long("SELECT Max(MoveID) FROM Movements");
    }
    void Invoice(long id, long party, double net)
    {
        run(QStringLiteral("INSERT INTO Invoice VALUES (%1, %2, %3)").arg(id).arg(party).arg(net));
    }
    // Reads the first field of the first row. No rows also give 0, so a 0 alone does not prove
    // that a row exists.
    long Long(const QString& sql)
    {
        auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        const long v = rs->EOF_() ? 0 : long(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
        return v;
    }
    // The values of one column of every row, as text.
    static QStringList Column(const jet::RecordsetPtr& rs, const QString& field)
    {
        QStringList out;
        // Rewinds a recordset that is partly read; moving to the first row of an empty one would
        // raise an error. The caller's recordset is left open at its end.
        if (!rs->EOF_()) rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(field).Value());
        return out;
    }
    QStringList Column(const QString& sql, const QString& field)
    {
        auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        QStringList out = Column(rs, field);
        rs->Close();
        return out;
    }

    std::shared_ptr<DAO_ADO_Functions> dao;
    // Latest "M" movement number by animal number, read by Move to set MovePrevID.
    std::map<long, long> last;
};

} // namespace movements_test
