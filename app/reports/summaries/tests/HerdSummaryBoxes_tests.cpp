// The block summary's Herd Mastitis Summary on a small recorded herd, as the
// block run prints it: every text stays whole inside the boxes drawn round
// it, off their lines (the figures of the date columns and the row names
// included).
#include "app/Globals.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/summaries/HerdSummaryPrint.h"
#include "app/reports/summaries/rptPRPeriodEnd.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/PaintedTexts.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace {

class HerdSummaryBoxes : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        HerdFixture::Options options;
        options.cows = 30;
        options.years = 2;
        options.seed = 7;
        options.endDate = m_end;
        HerdFixture::BuildHerd(options);
        HerdFixture::SetFixtureGlobals(m_end);
        // The recording dates the opening kept were read before the herd was there.
        xavora::g->g_rsRecordingsByEnterprise.reset();
    }
    const vb::Date m_end = vb::DateSerial(2025, 6, 30);
};

TEST_F(HerdSummaryBoxes, TheHerdMastitisSummaryKeepsItsTextsWholeAndOffItsBoxLines)
{
    forms::ScriptedDialogs dialogs;
    QStringList texts;
    std::shared_ptr<rptPRPeriodEnd> block = Xav_Functions_Vorlen::MakeBlockSummary(nullptr, nullptr, m_end, false, &texts);
    ASSERT_TRUE(block);
    const auto& pages = block->Rpt().Pages();
    ASSERT_GE(pages.size(), 4u);
    // The block's first page is the Herd Mastitis Summary.
    for (const QString& fault : xavtest::TextsUnderBoxLines(pages[0])) ADD_FAILURE() << fault.toStdString();
    for (const QString& fault : xavtest::TextsCutOff(pages[0])) ADD_FAILURE() << fault.toStdString();
}

} // namespace
