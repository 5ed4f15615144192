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
