// The report screen's lay-out of the codes the entry sets up itself.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace {

// Takes the report form through the entry's steps for one report code, then reads the texts,
// enabled states and dates its controls were left with. The tests share the fixture's form and
// database, and most lay the same form out twice, so a second lay-out must overwrite what the
// first left in the boxes. Parameters rows and global flags are set before the lay-out that should
// pick them up.
class frmGenericAniReport_SetUp : public xavtest::ReportScreenFixture {
protected:
    // The entry's steps up to the lay-out of the code.
    bool SetUpCode(const QString& code, const QString& suffix = QString(), const QString& criteria1 = QString())
    {
        // The code and its suffix go onto the form before the lay-out, because HHA chooses its
        // event from the suffix.
        Code(code);
        form->m_Reports->m_strRptSuffix = suffix;
        form->LoadStatusList();
        form->SetUpCriteriaCombos(QString());
        // False means the lay-out does not handle the code, as with BMAR, so tests assert true
        // before they read the controls.
        return form->SetUpCodeScreen(QStringLiteral("B"), vb::Variant(xavora::g->g_dtmToday), QString(), 305, 600,
                                     QString(), criteria1);
    }
};

TEST_F(frmGenericAniReport_SetUp, TheVetsListShowsItsDayCountsWithTheirFallBacks)
{
    // With the table empty, each day count has to come from its fall-back.
    Run(QStringLiteral("DELETE FROM Parameters"));
    ASSERT_TRUE(SetUpCode(QStringLiteral("FTVA")));
    QStringList values;
    for (forms::TextBox* b : {form->txtVALNSB, form->txtVALPoNCFrom, form->txtVALPoNCTo, form->txtVALPrNCFrom,
                              form->txtVALPrNCTo, form->txtVALS2PD, form->txtVALVWP, form->txtVALMedInLast,
                              form->txtVALRemainOnRpt})
        values << b->Text();
    // The values follow the order of the boxes above: the seventh, 45, is txtVALVWP, the one the
    // stored BMVWP row replaces with 50 below.
    EXPECT_EQ(values, (QStringList{"25", "21", "35", "15", "60", "32", "45", "16", "60"}));
    EXPECT_TRUE(form->m_Reports->m_blnADOMode);
    EXPECT_EQ(form->m_Reports->m_strRptTitle, QStringLiteral("Vets Action List"));
    EXPECT_FALSE(form->chkVALMedication->Enabled());

    Run(QStringLiteral("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('BMVWP', '50')"));
    SetUpCode(QStringLiteral("FTVA"));
    EXPECT_EQ(form->txtVALVWP->Text(), QStringLiteral("50"));
}

TEST_F(frmGenericAniReport_SetUp, TheHerdHealthAnalysisFixesTheEventOfItsSuffix)
{
    // A suffix fixes the event, so both event boxes are closed to the user; without one, cboEvent1
    // stays open and the help page differs.
    ASSERT_TRUE(SetUpCode(QStringLiteral("HHA"), QStringLiteral("L")));
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Lame"));
    EXPECT_FALSE(form->cboEvent1->Enabled());
    EXPECT_FALSE(form->cboADOEvent1->Enabled());
    EXPECT_EQ(form->HelpContextID(), 2314);
    EXPECT_EQ(form->m_rsLesionTypes->RecordCount(), 5);
    // Under this code cboRSex holds a lactation range instead of a sex, and its label changes to
    // match.
    EXPECT_EQ(form->lblRSexLact->Caption(), QStringLiteral("Lact No."));
    EXPECT_EQ(form->cboRSex->Text(), QStringLiteral(">=1"));

    // The form still shows "Lame" from the first lay-out; K must replace it, and the lay-out still
    // succeeds although the event text is "Item Not Found".
    ASSERT_TRUE(SetUpCode(QStringLiteral("HHA"), QStringLiteral("K")));
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Item Not Found"));

    // Plain: the dairy herd's mastitis, with the choices open.
    forms::Unload(*form);
    // A new form is needed because the suffixed lay-outs closed cboEvent1, and the plain code is
    // expected to show it open.
    form = std::make_unique<frmGenericAniReport>();
    forms::Load(*form);
    ASSERT_TRUE(SetUpCode(QStringLiteral("HHA")));
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Mastitis"));
    EXPECT_TRUE(form->cboEvent1->Enabled());
    EXPECT_EQ(form->HelpContextID(), 873);
}

TEST_F(frmGenericAniReport_SetUp, TheFertilityActionTableOpensOnTheInstallationsView)
{
    // The flag is global and outlives the form, so the test sets it before each lay-out and puts
    // it back to false at the end for the tests that follow.
    xavora::g_blnTwoWeekView = false;
    ASSERT_TRUE(SetUpCode(QStringLiteral("FTAT")));
    EXPECT_EQ(form->cboADOEvent1->Text(), QStringLiteral("1 Week"));
    EXPECT_EQ(form->chkEvent4->Caption(), QStringLiteral("Include Due"));
    EXPECT_EQ(form->chkEvent4->Value(), 1);
    xavora::g_blnTwoWeekView = true;
    SetUpCode(QStringLiteral("FTAT"));
    EXPECT_EQ(form->cboADOEvent1->Text(), QStringLiteral("2 Week"));
    xavora::g_blnTwoWeekView = false;
}

TEST_F(frmGenericAniReport_SetUp, TheDiaryAndTheJohnesReportsUseTheirOwnLists)
{
    ASSERT_TRUE(SetUpCode(QStringLiteral("EMED")));
    EXPECT_EQ(form->chkShowLast6WeeksOnly->Caption(), QStringLiteral("Show Last 6 Weeks Only"));
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmGenericAniReport-EMED"));
    // Six weeks of seven days put the start of the range 42 days before the working date.
    EXPECT_EQ(vb::CDate(form->dtpPMBCriteriaFrom->Value()), xavora::g->g_dtmToday - 42);
    EXPECT_EQ(form->cboPMBCriteria1->Text(), QStringLiteral("ALL"));
    EXPECT_FALSE(form->cmdCommit->Enabled());
    // The stored number replaces the six weeks in the caption, which is built again at the next
    // lay-out.
    Run(QStringLiteral("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('PMBDiaryDef', '4')"));
    SetUpCode(QStringLiteral("EMED"));
    EXPECT_EQ(form->chkShowLast6WeeksOnly->Caption(), QStringLiteral("Show Last 4 Weeks Only"));

    // No test dates: the working date, with the choice closed.
    ASSERT_TRUE(SetUpCode(QStringLiteral("JRBY")));
    EXPECT_FALSE(form->cboADOEvent1->Enabled());
    EXPECT_EQ(vb::CDate(form->m_dtmTestDate), xavora::g->g_dtmToday);
    EXPECT_EQ(form->cboADOEvent2->Text(), QStringLiteral("Code"));
    EXPECT_EQ(form->m_Reports->m_strRptTitle, QStringLiteral("Johne's Results By"));
    EXPECT_FALSE(SetUpCode(QStringLiteral("BMAR")));  // a code the screen does not set up
}

} // namespace
