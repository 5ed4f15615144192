#pragma once
// A fresh data set with a dairy herd (B1) and a sheep flock (S1) of the
// farm's own business, each with its asset nominal, in a program folder of
// its own, for the loaders that write the data set themselves.  Every row of
// every table can be taken as text, to show that a failed load left the data
// set exactly as it was.
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/startup/VarSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

namespace xavtest {

class LoaderDataSetTest : public ImportRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ImportRunTest::SetUp());
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 3, 'S1', 'Sheep')");
        Run("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S3' WHERE STType = 'S1'");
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
        ImportRunTest::TearDown();
    }

    QString WriteFile(const QString& name, const QString& text) { return WriteBytes(name, vb::ToCp1252(text)); }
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
};

} // namespace xavtest
