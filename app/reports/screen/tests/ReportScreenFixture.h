#pragma once
// A report screen loaded on a copy of the blank data set (one cattle stock
// type "B1" and one sheep stock type "S1"), with the working date fixed and
// the error box and the program's end recorded instead of shown.
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/ScratchDataSet.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"

#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <memory>

namespace xavtest {

class ReportScreenFixture : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 20);
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        xavora::g_intSheepRecordMode = 0;
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            return forms::DialogAnswer{};
        });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
    }
    void TearDown() override
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        xavora::g_intSheepRecordMode = 2;
        ScratchDataSetTest::TearDown();
    }
    // The report's code and animal type, as the entry stores them.
    void Code(const QString& code, const QString& lsType = QStringLiteral("B"))
    {
        form->m_Reports->m_strRpt = code;
        form->m_Reports->m_strLSType = lsType;
        form->m_Reports->m_strRptTitle.clear();
    }

    // Writes the herd of a scenario text (docs/fixtures.md) into the data set,
    // ending on the given working date.
    void BuildScenarioHerd(const QByteArray& scenario, vb::Date today)
    {
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(dir.filePath(QStringLiteral("herd.txt")), scenario, today));
        xavora::g->g_dtmToday = today;
    }

    std::unique_ptr<frmGenericAniReport> form;
    QStringList shown;
    int ends = 0;
};

} // namespace xavtest
