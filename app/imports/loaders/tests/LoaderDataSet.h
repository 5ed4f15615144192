#pragma once
// A fresh data set with a dairy herd (B1) and a sheep flock (S1) of the
// farm's own business, each with its asset nominal, in a program folder of
// its own, for the loaders that write the data set themselves.  Every row of
// every table can be taken as text, to show that a failed load left the data
// set exactly as it was.
#include "app/animals/rules/tests/TradeDataSet.h"

#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

#include <QFile>

namespace xavtest {

class LoaderDataSetTest : public TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        Run("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 3, 'S1', 'Sheep')");
        Run("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S3' WHERE STType = 'S1'");
        Run("UPDATE Control SET CFNextNA = 100, CFNextSLGNo = 300, CFNextStockID = 1000");
        VarSet::LoadFertilityDefaultDays();
        // Stocked items (medicines, semen) are revalued by the accounts
        // library, which this test program does not load.
        Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {};
        Update_DataSet::Services().GetFIFOStockValue = [](std::int32_t, float, vb::Date, vb::Currency& value, bool) {
            value = vb::Currency();
        };
    }
    void TearDown() override
    {
        try {
            while (xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0)
                xavora::pf->UnlockControl();
        } catch (...) {
        }
        Update_DataSet::ResetServices();
        TradeDataSetTest::TearDown();
    }

    QString WriteFile(const QString& name, const QString& text)
    {
        const QString path = home.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
        return path;
    }
    // Every row of every table, as text.
    QString Snapshot()
    {
        QString out;
        jet::TableDefs& defs = db->TableDefs();
        defs.Refresh();
        for (long i = 0; i < defs.Count(); ++i) {
            const QString name = defs.Item(i)->Name();
            if (name.startsWith(QStringLiteral("MSys"))) continue;
            out += QStringLiteral("[") + name + QStringLiteral("]\n");
            jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [") + name + QStringLiteral("]"),
                                                     jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                for (long f = 0; f < rs->Fields().Count(); ++f) out += vb::NzStr(rs->Fields(f).Value()) + QLatin1Char('\t');
                out += QLatin1Char('\n');
            }
            rs->Close();
        }
        return out;
    }
    // No level of the Control lock is held and another process could take it.
    bool LockFree()
    {
        if (xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0) return false;
        if (!Text(QStringLiteral("SELECT CFUserLock & CFProcessLock FROM Control")).isEmpty()) return false;
        if (!xavora::pf->LockControl(QStringLiteral("Check"), QStringLiteral("PC2"), true)) return false;
        xavora::pf->UnlockControl();
        return true;
    }
    std::int32_t AnimalByTag(const QString& tag)
    {
        return static_cast<std::int32_t>(Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '") + tag + QStringLiteral("'")));
    }

    ProgramFolder home;
};

} // namespace xavtest
