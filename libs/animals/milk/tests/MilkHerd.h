/*
 * Creates empty tables in SetUp, lets a test fill them through small insert helpers and releases
 * the shared bindings in TearDown. The animal library is pointed at the same data set through
 * ulvanimals::g, so it sees the rows the helpers write. Nothing checks one helper's rows against
 * another's: movements and recordings belong to an animal just by the id a test passes.
 */
#pragma once
// A small dairy herd on a scratch data set for the milk members' tests:
// animals, management movements, milk recordings, milk prices, feed and
// calving rows, bound as the animal library's g and pf.  Every error box the
// members show is recorded; a test that expects none fails when one appears.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"

#include <QString>

#include <memory>

namespace milk_test {

class MilkHerd : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // The base goes first because g and pf, read just below, and run() depend on its set-up.
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_strPCID = QStringLiteral("0123456789AB");
        g->g_dtmToday = vb::DateSerial(2023, 3, 15);
        dialogs = std::make_unique<forms::ScriptedDialogs>();
        // animal() inserts without a column list, so its four values must follow the number and
        // order of these columns.
        run("CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG, LSDOB DATETIME, LSDeleteInd TEXT(1))");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveIDType TEXT(2))");
        run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, "
            "MAQty3 SINGLE, MAFat SINGLE, MAProtein SINGLE, MALactose SINGLE, MACellCount LONG)");
        // No helper writes to MilkPrice, Deadstock or Usage; they stay empty until a test inserts
        // rows itself.
        run("CREATE TABLE MilkPrice (MPDate DATETIME, MPPrice SINGLE, MPFat SINGLE, MPProt SINGLE, MPTP SINGLE, "
            "MPSA SINGLE, MPTBC SINGLE)");
        run("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
        run("CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSFixed TEXT(1), DSCost DOUBLE)");
        run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseDate DATETIME, UseDays LONG, UseQtyPerDay DOUBLE, UseNAID LONG)");
    }
    void TearDown() override
    {
        // With expectErrorBox set nothing is checked here, not even that a box appeared, so such a
        // test has to look at dialogs->Asked() itself.
        if (!expectErrorBox) {
            for (const auto& asked : dialogs->Asked()) ADD_FAILURE() << asked.prompt.toStdString();
        }
        dialogs.reset();
        // These bindings outlive the fixture object; left in place, they would carry over into the
        // next test.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }

    static vb::Date day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

    void animal(int id, const char* type = "B1", vb::Date dob = vb::DateSerial(2018, 1, 1))
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES ('%1', %2, %3, '')")
                .arg(QString::fromLatin1(type)).arg(id).arg(ulvshared::SqlDate(dob)));
    }
    // A management movement; `idType` B or P opens a stay on the farm, Y or Z closes it.
    void move(int id, vb::Date when, const char* type = "B1", const char* sub = "A", const char* idType = "PE")
    {
        run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType) "
                           "VALUES ('%1', %2, 'M', '%3', %4, '%5')")
                .arg(QString::fromLatin1(type)).arg(id).arg(QString::fromLatin1(sub)).arg(ulvshared::SqlDate(when))
                .arg(QString::fromLatin1(idType)));
    }
    // Figures left out are stored as 0, not Null. The SINGLE columns keep about seven digits, so
    // 3.2 comes back only close to the double 3.2.
    void rec(int id, vb::Date when, double q1, double q2 = 0, double q3 = 0, double fat = 0, double protein = 0,
             double lactose = 0, long cells = 0)
    {
        run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, "
                           "MACellCount) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                .arg(id).arg(ulvshared::SqlDate(when)).arg(q1).arg(q2).arg(q3).arg(fat).arg(protein).arg(lactose)
                .arg(cells));
    }
    void parameter(const char* name, const char* value)
    {
        // Both texts go in at one pass, so a value that holds %1 stays as it is. A second call
        // with the same name adds another row.
        run(QStringLiteral("INSERT INTO [Parameters] VALUES ('%1', '%2')")
                .arg(QString::fromLatin1(name), QString::fromLatin1(value)));
    }

    bool expectErrorBox = false;
    std::unique_ptr<forms::ScriptedDialogs> dialogs;
};

} // namespace milk_test
