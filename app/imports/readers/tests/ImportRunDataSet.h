#pragma once
// A fresh data set with a dairy herd (B1) set up as the program leaves it,
// into which a test imports a herd file whole, as the user's import does.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

namespace xavtest {

class ImportRunTest : public TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        // The dairy herd's business and asset nominal, as a set-up data set has them.
        Run("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'");
        Run("UPDATE Control SET CFNextNA = 100, CFNextSLGNo = 300, CFNextStockID = 1000");
        VarSet::LoadFertilityDefaultDays();
    }
    // Runs the import of that type on the file; any message shown fails the test.
    void Import(int type, const QString& path, bool recordingsOnly)
    {
        CImportFile imp;
        imp.Init(type);
        imp.Enterprise(QStringLiteral("B1"));
        imp.RecordingsLoad(recordingsOnly);
        imp.ImportFile(path);
        forms::ScriptedDialogs dialogs;
        imp.ImportFileData();
        for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
    }
    ProgramFolder home;
};

} // namespace xavtest
