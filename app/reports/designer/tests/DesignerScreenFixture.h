#pragma once
// The report designer screen's tests on a small herd: a program folder of
// their own, a copy of the blank data set opened as the program's, the
// designer's program-wide values and a scenario's herd built up to the
// working date of 15 June 2024.
#include "app/reports/designer/frmReportingModule.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Form.h"
#include "platform/vb/Date.h"

#include <QByteArray>

#include <memory>

namespace xavtest {

class DesignerScreenTest : public ScratchDataSetTest {
protected:
    // Call first in SetUp, through ASSERT_NO_FATAL_FAILURE.
    void SetUpHerd(const QByteArray& scenario)
    {
        ASSERT_TRUE(home.isValid());
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        ulvanimals::g = xavora::g;
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        xavora::g->g_blnDaysView = false;
        const vb::Date today = vb::DateSerial(2024, 6, 15);
        HerdFixture::SetFixtureGlobals(today);
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        ASSERT_NO_FATAL_FAILURE(BuildScenarioHerd(dir.filePath(QStringLiteral("herd.txt")), scenario, today));
        xavora::g->g_dtmToday = today;
    }
    // Unloads the screen if a test left it loaded.
    void CloseScreen()
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
    }

    ProgramFolder home;
    std::unique_ptr<frmReportingModule> form;
};

} // namespace xavtest
