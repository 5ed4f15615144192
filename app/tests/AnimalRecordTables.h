/*
 * Builds the schema and seed rows through one inline function, which runs a fixed list of Jet SQL
 * statements against the database it is handed. Control, Sex, StockTypes and Deadstock come back
 * with rows in them, while Livestock, LSAddInfo and Usage are left empty for the caller to fill.
 * Order matters within the list, as a table has to exist before its rows go in. No keys or indexes
 * are declared, so the tables themselves accept duplicate IDs.
 */
#pragma once
// The tables of animal records, stock items and usage rows, made in a
// scratch data set with the defaults of a real data set, for tests of the
// animal rules and the record layer.
#include "platform/jet/Database.h"

namespace xavtest {

// Needs an open database that holds none of these tables: the CREATE TABLE statements are
// unconditional, so a second call on the same database meets tables that already exist. The
// database stays the caller's, and nothing is dropped here afterwards.
inline void CreateAnimalRecordTables(jet::Database& db)
{
    // Adjacent literals join into one statement and only the comma after the last piece ends it,
    // so a lost comma would fuse two statements. The Sex, StockTypes and Deadstock inserts name no
    // columns: their values go by position, and a column added to one of those tables needs a
    // value in each of its rows. Seeded DSIDNo values run from 1 to 41, below the 100 put in
    // CFNextStockID. Some lookups match two rows: SexAT 'S' with Sex 'M' gives Ram Lamb and Ram,
    // and DSFixed 'R' gives 21 and 22, told apart by DSLTypeUse. Jet compares text without regard
    // to case, so 'M' also matches the 'm' of row 12.
    const char* const statements[] = {
        "CREATE TABLE Control (CFNextInv LONG DEFAULT 1, CFNextStockID LONG DEFAULT 1, CFUserLock TEXT(20), "
        "CFProcessLock TEXT(30), CFB1NextPayRef LONG DEFAULT 1, CFB2NextPayRef LONG DEFAULT 1)",
        "INSERT INTO Control (CFNextInv, CFNextStockID, CFUserLock, CFProcessLock, CFB1NextPayRef, CFB2NextPayRef) "
        "VALUES (1, 100, '', '', 1, 1)",
        "CREATE TABLE Livestock (LSIDType TEXT(2) DEFAULT \"ZZ\", LSIDNo LONG DEFAULT 0, LSEarTag TEXT(20) DEFAULT \"\", "
        "LSMgtCode TEXT(6) DEFAULT \"\", LSName TEXT(40) DEFAULT \"\", LSPedNo TEXT(20) DEFAULT \"\", "
        "LSEID TEXT(20) DEFAULT \"\", LSDeleteInd TEXT(1) DEFAULT \"\", LSDamID LONG DEFAULT 0, "
        "LSGenDamID LONG DEFAULT 0, LSSireID LONG DEFAULT 0, LSGroup LONG DEFAULT 0, LSDOB DATETIME DEFAULT #1/1/1961#, "
        "LSSex TEXT(1) DEFAULT \"Z\", LSBreed TEXT(5) DEFAULT \"ZZZZZ\", LSSize SINGLE DEFAULT 0, "
        "LSDepRate SINGLE DEFAULT 0, LSDepType TEXT(6) DEFAULT \"\", LSAddInfo1 LONG DEFAULT 0, "
        "LSAddInfo2 LONG DEFAULT 0, LSAddInfo3 LONG DEFAULT 0, LSComment TEXT(35) DEFAULT \"\", "
        "LSIACSArea SINGLE DEFAULT 0, LSColour TEXT(10) DEFAULT \"\", LSHealthInd TEXT(7) DEFAULT \"\")",
        "CREATE TABLE LSAddInfo (LSALSID LONG DEFAULT 0, LSABWEBV SINGLE DEFAULT 0, LSAGLEBV SINGLE DEFAULT 0, "
        "LSACEEBV SINGLE DEFAULT 0, LSACV LONG DEFAULT 0, LSA2DMEBV LONG DEFAULT 0, LSA2DGEBV LONG DEFAULT 0, "
        "LSA4DGEBV LONG DEFAULT 0, LSAMSEBV SINGLE DEFAULT 0, LSAMDEBV SINGLE DEFAULT 0, LSABFEBV SINGLE DEFAULT 0, "
        "LSABV LONG DEFAULT 0, LSAHealthInd TEXT(7) DEFAULT \"0\", LSAPV LONG DEFAULT 0)",
        "CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(15), SexReal TEXT(1), SexOff TEXT(3))",
        "INSERT INTO Sex VALUES ('B', 'F', 'Female', 'F', 'F')",
        "INSERT INTO Sex VALUES ('B', 'M', 'Male', 'M', 'M')",
        "INSERT INTO Sex VALUES ('S', 'E', 'Ewe', 'F', 'F')",
        "INSERT INTO Sex VALUES ('S', 'M', 'Ram Lamb', 'M', 'M')",
        "INSERT INTO Sex VALUES ('S', 'M', 'Ram', 'M', 'M')",
        "CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STCC TEXT(4), STNoLocs LONG)",
        "INSERT INTO StockTypes VALUES ('BD', False, 'CC1', 1)",
        "INSERT INTO StockTypes VALUES ('BB', True, 'CC2', 4)",
        "INSERT INTO StockTypes VALUES ('SE', True, '', 1)",
        "INSERT INTO StockTypes VALUES ('SG', False, '', 1)",
        "INSERT INTO StockTypes VALUES ('F1', False, '', 1)",
        "CREATE TABLE Deadstock (DSIDType TEXT(2) DEFAULT \"ZZ\", DSIDNo LONG DEFAULT 0, DSStkFlag YESNO DEFAULT True, "
        "DSDesc TEXT(50) DEFAULT \"\", DSFixed TEXT(1) DEFAULT \"\", DSLTypeUse TEXT(10) DEFAULT \"\")",
        "INSERT INTO Deadstock VALUES ('ZZ', 1, False, 'Birth', 'B', 'BSPGDVO')",
        "INSERT INTO Deadstock VALUES ('ZZ', 3, False, 'Pregnancy Diagnosis', 'P', 'BS')",
        "INSERT INTO Deadstock VALUES ('ZZ', 11, False, 'Change Location', 'M', 'BSPGDVO')",
        "INSERT INTO Deadstock VALUES ('ZZ', 12, False, 'Change Group/Herd', 'm', 'BDGPV')",
        "INSERT INTO Deadstock VALUES ('ZZ', 21, False, 'Run with Bull', 'R', 'B')",
        "INSERT INTO Deadstock VALUES ('ZZ', 22, False, 'Run with Ram', 'R', 'S')",
        "INSERT INTO Deadstock VALUES ('ZZ', 26, False, 'Foster', 'F', 'BDGPSV')",
        "INSERT INTO Deadstock VALUES ('ZR', 40, True, 'Milk sales', '', '')",
        "INSERT INTO Deadstock VALUES ('ZM', 41, False, 'Wormer', '', '')",
        "CREATE TABLE Usage (UseDSIDType TEXT(2) DEFAULT \"\", UseDSID LONG DEFAULT 0, UseLSIDType TEXT(2) DEFAULT \"\", "
        "UseLSID LONG DEFAULT 0, UseType TEXT(1) DEFAULT \"\", UseSubType TEXT(1) DEFAULT \"\", "
        "UseDate DATETIME DEFAULT #1/1/1961#, UseQtyPerDay SINGLE DEFAULT 0, UseDays LONG DEFAULT 0, "
        "UseDesc TEXT(30) DEFAULT \"\", UseValue CURRENCY DEFAULT 0, UseNAID LONG DEFAULT 0, "
        "UseBatchNo TEXT(15) DEFAULT \"\", UseCCNo TEXT(4) DEFAULT \"\", UseAssetNom TEXT(4) DEFAULT \"\", "
        "UseTradNom TEXT(4) DEFAULT \"\", UseNegAsset TEXT(4) DEFAULT \"\", UseNegTrad TEXT(4) DEFAULT \"\", "
        "UseNegCC TEXT(4) DEFAULT \"\", UseDSLoc LONG DEFAULT 0, UseLSSize SINGLE DEFAULT 0, UseID COUNTER, "
        "UseTrans TEXT(60) DEFAULT \"\", UseIDMark TEXT(30) DEFAULT \"\", UseSeasonNo LONG DEFAULT 0, "
        "UseAddInfo1 LONG DEFAULT 0, UseAvValue CURRENCY DEFAULT 0, UseDateEst DATETIME DEFAULT #1/1/1961#, "
        "UseQtyPerDayEst SINGLE DEFAULT 0, UseDaysEst LONG DEFAULT 0, UseSizeEst SINGLE DEFAULT 1, "
        "UseStatus SHORT DEFAULT 0, UseQuarterFL LONG DEFAULT 0, UseQuarterFR LONG DEFAULT 0, "
        "UseQuarterBL LONG DEFAULT 0, UseQuarterBR LONG DEFAULT 0, UseChecked YESNO DEFAULT False, "
        "UseLink LONG DEFAULT 0)",
    };
    // Runs the statements one by one in list order. dbFailOnError asks for a failed statement to
    // be reported, so that a rejected seed row does not pass unnoticed and surface later as a
    // puzzling test result. The SQL is plain ASCII, which fromLatin1 converts unchanged; text
    // beyond Latin-1 would need another conversion.
    for (const char* s : statements) db.Execute(QString::fromLatin1(s), jet::dbFailOnError);
}

} // namespace xavtest
