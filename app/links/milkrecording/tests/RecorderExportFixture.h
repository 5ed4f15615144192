/*
 * Builds a small data set afresh for each test, with just the tables and columns the milk-recorder
 * export needs. SetUp sets the globals and creates the tables with one home customer, one dairy
 * and one beef enterprise; animals and events are left out, so a test adds them through the insert
 * helpers. Watermark then reads back the raw stored text, which lets a test compare it field by
 * field.
 */
#pragma once
// A scratch data set with what the milk-recorder export reads: a dairy
// enterprise "BD" kept by the home address with herd number 123456, a beef
// enterprise, the Control row, the parameter table and the event tables; the
// program folder is a temporary one.
#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Date.h"

namespace xavtest {

class RecorderExportTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines below change the globals and run SQL on
        // the data set.
        ScratchDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_blnRPT = false;
        // A fixed working date keeps checks on the age of an export independent of the real day.
        g.g_dtmToday = vb::DateSerial(2021, 3, 20);
        Run(QStringLiteral("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(30), STNAID LONG, STBNoFlag BIT)"));
        Run(QStringLiteral("CREATE TABLE Customers (NAID LONG, NARecType TEXT(1), NABusName TEXT(50), NAComment TEXT(50))"));
        Run(QStringLiteral("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSDeleteInd TEXT(1))"));
        Run(QStringLiteral("CREATE TABLE Usage (UseID LONG, UseLSIDType TEXT(2), UseLSID LONG, UseType TEXT(1), UseDate DATETIME)"));
        Run(QStringLiteral("CREATE TABLE Movements (MoveID LONG, MoveLSIDType TEXT(2), MoveLSID LONG, MoveDate DATETIME)"));
        Run(QStringLiteral("CREATE TABLE MilkAn (MAID LONG, MALSID LONG, MADate DATETIME)"));
        // Fifteen characters hold a herd number of up to 10 plus the suffix BMSAB.
        Run(QStringLiteral("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)"));
        Run(QStringLiteral("CREATE TABLE Control (CFDefMRO LONG, CFUserLock TEXT(20), CFProcessLock TEXT(30))"));
        // The single Control row; 0 means no default organisation has been chosen.
        Run(QStringLiteral("INSERT INTO Control (CFDefMRO) VALUES (0)"));
        // The part of NAComment after the bar is the herd number the export uses.
        Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAComment) VALUES (1, '^', 'Home Farm', 'UK123456|123456')"));
        Run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STNAID, STBNoFlag) VALUES ('BD', 'Dairy Herd', 1, False)"));
        // STBNoFlag True keeps BB out of the export herds; BD has False.
        Run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STNAID, STBNoFlag) VALUES ('BB', 'Beef Herd', 1, True)"));
    }
    void Cow(long id, const char* type = "BD")
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSDeleteInd) VALUES (%1, '%2', '')")
                .arg(id)
                .arg(QString::fromLatin1(type)));
    }
    // Events of an animal: a movement, a milk recording and a use, with the given identities.
    void Move(long id, long lsid, const char* usDate)
    {
        // Jet reads a #...# date month first, so 01/05/2021 is 5 January.
        Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveDate) VALUES (%1, 'BD', %2, #%3#)")
                .arg(id)
                .arg(lsid)
                .arg(QString::fromLatin1(usDate)));
    }
    void Recording(long id, long lsid, const char* usDate)
    {
        Run(QStringLiteral("INSERT INTO MilkAn (MAID, MALSID, MADate) VALUES (%1, %2, #%3#)")
                .arg(id)
                .arg(lsid)
                .arg(QString::fromLatin1(usDate)));
    }
    void Use(long id, long lsid, const char* usDate)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseType, UseDate) VALUES (%1, 'BD', %2, 'U', #%3#)")
                .arg(id)
                .arg(lsid)
                .arg(QString::fromLatin1(usDate)));
    }
    // Returns the stored value unparsed; the row's name is the herd number followed by BMSAB.
    QString Watermark(const char* herd = "123456")
    {
        return Text(QStringLiteral("SELECT PRMValue FROM Parameters WHERE PRMName = '%1BMSAB'").arg(QString::fromLatin1(herd)));
    }
    // A member, so the temporary program folder is in place before SetUp runs and lasts for the
    // whole test.
    ProgramFolder home;
};

} // namespace xavtest
