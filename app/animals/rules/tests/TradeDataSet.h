#pragma once
// A copy of the reference data set opened as the program's, with a
// neighbour (5), the dairy herd's asset nominal S2 and a heifer group (201),
// for the purchase, sale and feed rules.
#include "app/tests/ScratchDataSet.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/Globals.h"
#include "libs/animals/Identify.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace xavtest {

// An empty batch table of the given elements and rows (index 0 unused).
inline Temp_Shared_Stuff::BatchTable NewBatchTable(int elements, int rows)
{
    return Temp_Shared_Stuff::BatchTable(static_cast<std::size_t>(elements + 1),
                                         std::vector<vb::Variant>(static_cast<std::size_t>(rows + 1)));
}

// A purchase row of a dairy heifer into the group 201, with its dam's and
// sire's tags where given.
inline Temp_Shared_Stuff::BatchTable HeiferPurchaseRow(const QString& tag, const QString& damTag = {}, const QString& sireTag = {})
{
    Temp_Shared_Stuff::BatchTable t = NewBatchTable(43, 1);
    t[1][1] = QStringLiteral("B1");
    t[3][1] = tag;
    t[12][1] = 201;
    t[13][1] = vb::DateSerial(2019, 4, 2);
    t[14][1] = QStringLiteral("H");
    t[15][1] = QStringLiteral("HO");
    t[23][1] = damTag;
    t[25][1] = sireTag;
    t[29][1] = 950.0;
    t[31][1] = 0.0;
    t[37][1] = 0;
    return t;
}

class TradeDataSetTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        xavora::ClearOpenDataSet();
        const QString path = dir.filePath(QStringLiteral("trade.000"));
        ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), path));
        db = jet::Database::Open(path, ulvshared::DataSetPassword());
        xavora::SetOpenDataSet(db);
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("PC1");
        xavora::g->g_lngHomeNAID = 1;
        xavora::g->g_dtmToday = D(2021, 6, 1);
        // A neighbour, the dairy herd's asset nominal S2 and a group.
        Run("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (5, 'B', 'Neighbour')");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 2, 'B1', "
            "'Dairy Cows')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 201, 'Heifers')");
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ScratchDataSetTest::TearDown();
    }

    static vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
    long Count(const QString& table) { return Long(QStringLiteral("SELECT COUNT(*) FROM ") + table); }
};

} // namespace xavtest
