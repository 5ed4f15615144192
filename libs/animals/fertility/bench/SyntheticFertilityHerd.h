/*
 * Builds the herd in three stages that must run in this order. The schema and lookup rows come
 * first, then one Livestock row per cow through a recordset, and last the Movements and Usage
 * rows, which are selected from the tables already filled. Usage is the cross product of
 * Livestock, Lact and Step, cut off at the working date, so its size grows with the cow count
 * without a loop over events. Nothing is random: the same cow count and date give the same animals
 * and events.
 */
#pragma once
// The synthetic herd the fertility benchmarks run over: the cows of the
// herd, born between 2014 and 2016, a lactation a year from two years old
// (calving, two services, a positive diagnosis, drying off), the events of
// the last lactation stopping at the working date.  The events are written
// set-wise from small tables of lactations and event offsets.
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QString>

// With dbFailOnError a statement that fails raises an error, so a run does not carry on with a
// partly filled herd.
inline void syntheticHerdRun(jet::Database& db, const QString& sql) { db.Execute(sql, jet::dbFailOnError); }

// Needs a database without these tables, since each is made by a plain CREATE TABLE; a second call
// on the same database fails at the first one. With cows at 0 the tables exist, but Livestock,
// Movements and Usage stay empty.
inline void MakeSyntheticFertilityHerd(jet::Database& db, vb::Date today, int cows)
{
    syntheticHerdRun(db, "CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG PRIMARY KEY, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSName TEXT(40), LSPedNo TEXT(20), LSDeleteInd TEXT(1), LSGroup LONG, LSDOB DATETIME, LSSex TEXT(1), "
            "LSBreed TEXT(5))");
    syntheticHerdRun(db, "CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveDate DATETIME, MoveIDType TEXT(2), MoveLastType TEXT(2))");
    syntheticHerdRun(db, "CREATE INDEX MoveLSID ON Movements (MoveLSID)");
    syntheticHerdRun(db, "CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), "
            "UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseDesc TEXT(30), UseDSLoc LONG, UseAddInfo1 LONG, UseChecked YESNO)");
    syntheticHerdRun(db, "CREATE INDEX UseLSID ON Usage (UseLSID)");
    syntheticHerdRun(db, "CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG PRIMARY KEY, DSDesc TEXT(50), DSFixed TEXT(1), "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSChkInterval LONG)");
    syntheticHerdRun(db, "CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(15), SexReal TEXT(1))");
    syntheticHerdRun(db, "CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
    syntheticHerdRun(db, "INSERT INTO StockTypes VALUES ('B1', False)");
    syntheticHerdRun(db, "INSERT INTO Sex VALUES ('B', 'C', 'Cow', 'F')");
    syntheticHerdRun(db, "INSERT INTO Deadstock VALUES ('ZZ', 1, 'Calving', 'B', 0, 0, 0)");
    syntheticHerdRun(db, "INSERT INTO Deadstock VALUES ('ZI', 2, 'AI Holstein', '', 0, 0, 0)");
    syntheticHerdRun(db, "INSERT INTO Deadstock VALUES ('ZZ', 3, 'PD', 'P', 0, 0, 0)");
    syntheticHerdRun(db, "INSERT INTO Deadstock VALUES ('ZZ', 5, 'Dry off', 'D', 0, 0, 0)");
    // Each lactation: calving, two services, a positive diagnosis, drying off.
    syntheticHerdRun(db, "CREATE TABLE Lact (N LONG)");
    // N runs from 0 to 9, so a cow has at most 10 lactations and 50 events, however late the
    // working date is.
    for (int n = 0; n < 10; ++n) syntheticHerdRun(db, QStringLiteral("INSERT INTO Lact VALUES (%1)").arg(n));
    // Days counts from the calving of the same lactation. Item and ItemType must match DSIDNo and
    // DSIDType of a Deadstock row, so the two sets of rows change together.
    syntheticHerdRun(db, "CREATE TABLE Step (Days LONG, Item LONG, ItemType TEXT(2), Result TEXT(1))");
    syntheticHerdRun(db, "INSERT INTO Step VALUES (0, 1, 'ZZ', '')");
    syntheticHerdRun(db, "INSERT INTO Step VALUES (60, 2, 'ZI', '')");
    syntheticHerdRun(db, "INSERT INTO Step VALUES (81, 2, 'ZI', '')");
    syntheticHerdRun(db, "INSERT INTO Step VALUES (125, 3, 'ZZ', '+')");
    syntheticHerdRun(db, "INSERT INTO Step VALUES (300, 5, 'ZZ', '')");

    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Livestock"), jet::dbOpenDynaset);
    const vb::Date firstBirth = vb::DateSerial(2014, 1, 1);
    for (int id = 1; id <= cows; ++id) {
        rs->AddNew();
        rs->Fields(QStringLiteral("LSIDType")) = vb::Variant(QStringLiteral("B1"));
        rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(id);
        // Padded with zeros to eight digits: id 42 gives UK00000042.
        rs->Fields(QStringLiteral("LSEarTag")) = vb::Variant(QStringLiteral("UK%1").arg(id, 8, 10, QLatin1Char('0')));
        rs->Fields(QStringLiteral("LSMgtCode")) = vb::Variant(QString::number(id));
        rs->Fields(QStringLiteral("LSDeleteInd")) = vb::Variant(QString());
        rs->Fields(QStringLiteral("LSGroup")) = vb::Variant(1);
        // Births repeat every 1000 cows: id 999 is born on 26 September 2016, and id 1000 is back
        // on 1 January 2014.
        rs->Fields(QStringLiteral("LSDOB")) = vb::Variant(firstBirth + double(id % 1000));
        rs->Fields(QStringLiteral("LSSex")) = vb::Variant(QStringLiteral("C"));
        rs->Fields(QStringLiteral("LSBreed")) = vb::Variant(QStringLiteral("HO"));
        rs->Update();
    }
    rs->Close();
    syntheticHerdRun(db, "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveDate, MoveIDType, MoveLastType) "
            "SELECT 'B1', LSIDNo, 'M', LSDOB, 'BE', 'M' FROM Livestock");
    // There is no join condition, only the date limit. A cow born on 1 January 2014 first calves
    // 730 days later, on 1 January 2016, and her first service follows on day 790. The select has
    // no ORDER BY, so UseID need not follow the dates.
    syntheticHerdRun(db, QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseDesc, UseDSLoc, UseAddInfo1, UseChecked) "
                           "SELECT Step.ItemType, Step.Item, 'B1', Livestock.LSIDNo, 'U', Step.Result, "
                           "Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days, 0, 0, '', 0, 0, False "
                           "FROM Livestock, Lact, Step WHERE Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days <= ") +
                ulvshared::SqlDate(today));
}
