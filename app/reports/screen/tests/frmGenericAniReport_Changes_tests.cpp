// The report screen's criteria as they change: whether a run is needed and
// whether only the display changed, the lists that follow the leading
// combos, the copies between the filters and the criteria panel, and the
// date buttons.
#include "app/reports/screen/tests/ReviewScreenFixture.h"

#include "app/ui/ulvCombo.h"
#include "platform/vb/Format.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"

namespace {

using xavtest::ReviewScreenFixture;

class frmGenericAniReport_Changes : public ReviewScreenFixture {
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        // Runs asked for by the handlers are refused: these tests watch the criteria only.
        f().m_blnLoadInProgress = true;
    }
    // The state right after a run.
    void settle(long group = 0)
    {
        bool displayOnly = false;
        f().CriteriaChanged(group, displayOnly);
        f().StoreCriteriaSnapshot(group);
    }
    bool changed(bool& displayOnly, long group = 0) { return f().CriteriaChanged(group, displayOnly); }
    vb::Variant date(int y, int m, int d) { return vb::Variant(vb::DateSerial(y, m, d)); }
    QString text(forms::DTPicker* p) { return vb::Format(p->Value(), QStringLiteral("dd/mm/yyyy")); }
};

TEST_F(frmGenericAniReport_Changes, VetsListDisplayOptionsOnlyReformat)
{
    code("FTVA", true);
    f().txtVALRemainOnRpt->Text(QStringLiteral("10"));
    settle();
    bool displayOnly = false;
    EXPECT_FALSE(changed(displayOnly));

    f().chkVALDetailed->Value(1);
    EXPECT_TRUE(changed(displayOnly));
    EXPECT_TRUE(displayOnly);
    EXPECT_FALSE(changed(displayOnly));   // the snapshot took the new value at once

    f().txtVALRemainOnRpt->Text(QStringLiteral("20"));
    EXPECT_TRUE(changed(displayOnly));
    EXPECT_FALSE(displayOnly);

    // A display change beside a real one elsewhere is a real change.
    f().chkVALMedication->Value(1);
    f().cboAge->Text(QStringLiteral(">=12"));
    EXPECT_TRUE(changed(displayOnly));
    EXPECT_FALSE(displayOnly);
}

TEST_F(frmGenericAniReport_Changes, WhatCountsAsAChangeByCode)
{
    bool displayOnly = false;
    // A code without event criteria: only the animal criteria decide.
    code("FTNB");
    settle();
    f().txtEvent1->Text(QStringLiteral("5"));
    EXPECT_FALSE(changed(displayOnly));
    f().cboWeight->Text(QStringLiteral("<500"));
    EXPECT_TRUE(changed(displayOnly));

    // The herd-file detail lists change on every call.
    code("FDCD");
    settle();
    EXPECT_TRUE(changed(displayOnly));

    // "View Comment" 1 of the bull performance is display-only.
    code("SVPF");
    settle();
    f().chkEvent1->Value(1);
    EXPECT_TRUE(changed(displayOnly));
    EXPECT_TRUE(displayOnly);

    // DCPR compares its first text box alone.
    code("DCPR");
    f().txtEvent1->Text(QStringLiteral("a"));
    settle();
    f().txtEvent2->Text(QStringLiteral("changed"));
    EXPECT_FALSE(changed(displayOnly));
    f().txtEvent1->Text(QStringLiteral("b"));
    EXPECT_TRUE(changed(displayOnly));
}

TEST_F(frmGenericAniReport_Changes, ReportGroupsGroupsAndPatterns)
{
    auto& items = f().lvPMBCriteriaGrp->ListItems();
    items.Clear();
    for (const char* k : {"A", "B", "C"}) items.Add(0, QString::fromLatin1(k), QString::fromLatin1(k));
    bool displayOnly = false;
    code("FTNB");
    settle(5);
    EXPECT_FALSE(changed(displayOnly, 5));
    EXPECT_TRUE(changed(displayOnly, 6));
    items.Item(2)->Checked(true);
    EXPECT_TRUE(changed(displayOnly, 5));
    // The events diary does not look at the groups.
    code("EMED", true);
    settle(5);
    items.Item(2)->Checked(false);
    EXPECT_FALSE(changed(displayOnly, 5));

    // A group pattern differing only in the case of its letters is no change.
    code("FTNB");
    f().cboPhysGroup->Text(QStringLiteral("Heif*"));
    settle(5);
    f().cboPhysGroup->Text(QStringLiteral("HEIF*"));
    EXPECT_FALSE(changed(displayOnly, 5));
}

TEST_F(frmGenericAniReport_Changes, AfterAResetEmptyEventCriteriaFindNoEventChange)
{
    code("TBMS", true);
    f().ResetCriteriaSnapshot();
    bool displayOnly = false;
    EXPECT_FALSE(f().CompareEventCriteria(0, displayOnly));
    code("CALM");
    f().txtEvent1->Text(QStringLiteral("30"));
    EXPECT_TRUE(f().CompareEventCriteria(0, displayOnly));
    EXPECT_EQ(f().m_strEventSnap[7], QStringLiteral("30"));
    EXPECT_FALSE(f().CompareEventCriteria(-1, displayOnly));
    EXPECT_TRUE(f().m_strEventSnap[7].isEmpty());
}

TEST_F(frmGenericAniReport_Changes, HerdHealthFiltersAndCriteriaCopyOneWayPerSide)
{
    code("HHA", false, "CRITERIA");
    f().cboStatus->Text(QStringLiteral("Alive"));
    EXPECT_EQ(f().cboPMBCriteria1->Text(), QStringLiteral("Alive"));
    selectTab("INCIDENTS");
    f().cboPMBCriteria1->Text(QStringLiteral("Sold"));
    EXPECT_EQ(f().cboStatus->Text(), QStringLiteral("Sold"));

    // The filter's end date sets a 24-month range ending on it.
    f().dtpPMBCriteriaTo->Value(date(2024, 3, 15));
    EXPECT_EQ(text(f().dtpTo), QStringLiteral("15/03/2024"));
    EXPECT_EQ(text(f().dtpFrom), QStringLiteral("16/03/2022"));
    EXPECT_EQ(text(f().dtpPMBCriteriaFrom), QStringLiteral("16/03/2022"));
}

TEST_F(frmGenericAniReport_Changes, EventChoicesLayOutTheirDependents)
{
    code("STM");
    f().m_rsADOEvent1 = list("FullDescription", {"ON Purchase", "OFF Sale"}, "Code", {"ON", "OFF"});
    f().cboADOEvent1->Text(QStringLiteral("ON Purchase"));
    f().cboADOEvent1_Change();
    EXPECT_EQ(f().lblRGroup->Caption(), QStringLiteral("Source"));
    f().cboADOEvent1->Text(QStringLiteral("OFF Sale"));
    f().cboADOEvent1_Change();
    EXPECT_EQ(f().lblRGroup->Caption(), QStringLiteral("Destination"));
    f().cboADOEvent1->Text(QString());   // its extra first item
    f().cboADOEvent1_Change();
    EXPECT_EQ(f().lblRGroup->Caption(), QStringLiteral("Source / Destination"));
    EXPECT_FALSE(f().cboEvent1->Enabled());

    code("PPR");
    f().m_rsADOEvent1 = list("FullDescription", {"Purchase", "Transfer In"}, "Code", {"P", "T"});
    f().cboADOEvent1->Text(QStringLiteral("Purchase"));
    f().cboADOEvent1_Change();
    EXPECT_EQ(f().chkUseDate->Caption(), QStringLiteral("Purch. Date"));
    f().cboADOEvent1->Text(QStringLiteral("Transfer In"));
    f().cboADOEvent1_Change();
    EXPECT_EQ(f().chkUseDate->Caption(), QStringLiteral("Transfer In Date"));

    code("RECS");
    f().m_rsADOEvent1 = list("Text", {"Management Code", "Line Number"}, "Code", {"MGT", "LNE"});
    f().m_rsADOEvent2 = list("Text", {"By Management", "Other"}, "Code", {"M", "X"});
    f().txtEvent1->Text(QStringLiteral("x"));
    f().cboADOEvent2->Text(QStringLiteral("By Management"));
    f().cboADOEvent2_Change();
    EXPECT_EQ(f().cboADOEvent1->Text(), QStringLiteral("Management Code"));
    EXPECT_FALSE(f().cboADOEvent1->Enabled());
    EXPECT_TRUE(f().txtEvent1->Text().isEmpty());
}

TEST_F(frmGenericAniReport_Changes, TheLagPanelOfTheHerdHealthAnalysis)
{
    code("HHA");
    Run(QStringLiteral("UPDATE Deadstock SET DSStkFlag = False WHERE DSFixed = 'L'"));
    f().m_rsEvents = db->OpenRecordset(QStringLiteral("SELECT * FROM Deadstock WHERE DSFixed IN ('L', 'Z')"));
    f().m_rsLesionTypes = list("FullDescription", {"Digital Dermatitis", "Foul", "Solar Ulcer", "White Line Lesion", "Other"},
                               "Lag", {"7", "7", "150", "150", "150"});
    f().m_rsEvents->MoveFirst();
    while (vb::NzStr(f().m_rsEvents->Fields(QStringLiteral("DSFixed")).Value()) != QLatin1String("L")) f().m_rsEvents->MoveNext();
    const QString lameness = vb::NzStr(f().m_rsEvents->Fields(QStringLiteral("DSDesc")).Value());
    f().cboEvent1->Text(lameness);
    f().LayOutHHAPanel();
    EXPECT_TRUE(f().fraHHA->Visible());
    EXPECT_EQ(f().lblHHALag[0]->Caption(), QStringLiteral("Digital Dermatitis"));
    EXPECT_EQ(f().lblHHALag[4]->Caption(), QStringLiteral("Other"));
    EXPECT_EQ(f().lblHHALagVal[2]->Caption(), QStringLiteral("150"));
    EXPECT_EQ(f().lblHHAHeader[3]->Caption(), QStringLiteral("0.1"));
    EXPECT_EQ(f().lblHHAHeader[4]->Caption(), QStringLiteral("Rate/Cow/Year"));
    EXPECT_FALSE(f().txtHHALag->Visible());

    f().cboEvent1->Text(QStringLiteral("no such event"));
    f().LayOutHHAPanel();
    EXPECT_FALSE(f().fraHHA->Visible());
    EXPECT_EQ(f().lblcboADOEvent[3]->Caption(), QStringLiteral("Severity/Lesion Type"));
    EXPECT_FALSE(f().cboADOEvent3->Enabled());
}

TEST_F(frmGenericAniReport_Changes, DateButtonsStepTheRangeOfTheTab)
{
    code("FTCO", false, "PERFORM");
    f().chkUseDate->Value(1);
    f().dtpFrom->Value(date(2024, 1, 1));
    f().dtpTo->Value(date(2024, 3, 31));
    f().cmdDateForward_Click();
    EXPECT_EQ(text(f().dtpFrom), QStringLiteral("01/04/2024"));
    EXPECT_EQ(text(f().dtpTo), QStringLiteral("30/06/2024"));
    f().dtpFrom->Value(date(2024, 1, 1));
    f().dtpTo->Value(date(2024, 3, 31));
    f().cmdDateBack_Click();
    EXPECT_EQ(text(f().dtpFrom), QStringLiteral("02/10/2023"));
    EXPECT_EQ(text(f().dtpTo), QStringLiteral("31/12/2023"));

    selectTab("EFFICIENCY");
    f().dtpEvent2->Value(date(2024, 5, 10));
    f().cmdDateForward_Click();
    EXPECT_EQ(text(f().dtpEvent2), QStringLiteral("06/12/2024"));
    f().dtpEvent2->Value(date(2024, 5, 10));
    f().cmdDateBack_Click();
    EXPECT_EQ(text(f().dtpEvent2), QStringLiteral("13/10/2023"));

    selectTab("CONCEPTION");
    f().dtpEvent1->Value(date(2024, 2, 29));
    f().cmdDateForward_Click();
    EXPECT_EQ(text(f().dtpEvent1), QStringLiteral("28/02/2025"));

    code("FTSH", false, "TIMING");
    f().chkUseDate1->Value(0);
    f().dtpFrom1->Value(date(2024, 1, 1));
    f().cmdDateBack_Click();
    EXPECT_EQ(text(f().dtpFrom1), QStringLiteral("01/01/2024"));

    selectTab("SHCUSUM");
    f().dtpEvent1->Value(date(2024, 2, 29));
    f().cmdDateForward_Click();
    EXPECT_EQ(text(f().dtpEvent1), QStringLiteral("29/02/2024"));
}

TEST_F(frmGenericAniReport_Changes, QualityStepsWalkTheRecordingDates)
{
    code("MMP", false, "QUALITY");
    QStringList dates;
    for (int i = 0; i < 30; ++i) dates << QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0'));
    f().m_rsADOEvent1 = list("FullDescription", dates);
    f().m_rsADOEvent1->Move(1);   // the second-newest recording
    f().cmdDateForward_Click();
    EXPECT_EQ(f().cboADOEvent1->Text(), QStringLiteral("D00"));
    f().cboADOEvent1->Text(QStringLiteral("kept"));
    f().cmdDateForward_Click();   // already on the newest: back to it, no new choice
    EXPECT_EQ(f().cboADOEvent1->Text(), QStringLiteral("kept"));
    f().cmdDateBack_Click();
    EXPECT_EQ(f().cboADOEvent1->Text(), QStringLiteral("D24"));
    f().cmdDateBack_Click();      // a shorter step at the end of the list
    EXPECT_EQ(f().cboADOEvent1->Text(), QStringLiteral("D29"));
}

TEST_F(frmGenericAniReport_Changes, ToggleAndLabels)
{
    code("FTCO", false, "PERFORM");
    f().cmdPMBToggle->Caption(QStringLiteral("In Calf"));
    f().cmdPMBToggle_Click();
    EXPECT_EQ(f().cmdPMBToggle->Caption(), QStringLiteral("In Calf"));
    selectTab("100D");
    f().cmdPMBToggle_Click();
    EXPECT_EQ(f().cmdPMBToggle->Caption(), QStringLiteral("Empty"));
    f().cmdPMBToggle_Click();
    EXPECT_EQ(f().cmdPMBToggle->Caption(), QStringLiteral("In Calf"));

    code("HPSCC");
    f().chkEvent1->Value(1);
    f().chkEvent1_Click();
    EXPECT_EQ(f().cmdMastitisToggle->Caption(), QStringLiteral("Ignore Mastitis"));
}

} // namespace
