// The report screen's view tabs driven by the user's clicks and keys: the
// criteria and report views and what each enables, F6's days and months on
// any report code, the tab cover, the print button, the option lists, the
// cautions and the mastitis switch.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/analyses/ReportViewRules.h"
#include "app/tests/RealInput.h"
#include "app/ui/API_Calls.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/jet/ado/Recordset.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

class ReportViewTabsScreen : public xavtest::ReportScreenFixture {
protected:
    // The not-served list, as the chooser opens it, shown on the screen.
    void openList(const QString& code = QStringLiteral("FTNS"), const QString& pdfName = QString())
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(code, QStringLiteral("B"), today, today, QString(), vb::Variant(), 305,
                                             600, QString(), 0, QString(), false, false, QString(), QString(),
                                             QString(), QString(), QString(), QStringLiteral("Not Served"), QString(),
                                             nullptr, vb::Variant(), vb::Variant(), pdfName);
        form->resize(1280, 1024);
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
    }
    QStringList tabKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= form->tabRptView->Count(); ++i) keys << form->tabRptView->Item(i)->Key();
        return keys;
    }
    QString selected() const
    {
        const forms::Tab* t = form->tabRptView->SelectedItem();
        return t ? t->Key() : QString();
    }
};

TEST_F(ReportViewTabsScreen, CriteriaAndReportViewsByClicks)
{
    openList();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    EXPECT_EQ(tabKeys(), (QStringList{"REPORT", "CRITERIA"}));
    EXPECT_EQ(selected(), "REPORT");
    EXPECT_EQ(form->m_strLastTabKey, "REPORT");
    // An empty list has nothing to print.
    EXPECT_FALSE(form->cmdPrint->Enabled());
    EXPECT_FALSE(form->cmdCommit->Enabled());

    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("CRITERIA")));
    EXPECT_EQ(form->m_strLastTabKey, "CRITERIA");
    EXPECT_TRUE(form->fraRptCriteria->Visible());
    EXPECT_FALSE(form->fraRptGridHolder->Visible());
    EXPECT_FALSE(form->cmdPrint->Enabled());
    EXPECT_TRUE(form->cmdCommit->Enabled());
    EXPECT_EQ(form->cmdCommit->Caption(), "Show Report");
    EXPECT_EQ(form->lblAgeUnit->Caption(), xavora::g->g_blnDaysView ? "(Days)" : "(Mnths)");

    // "Show Report" goes to the report view.
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(selected(), "REPORT");
    EXPECT_TRUE(form->fraRptGridHolder->Visible());
    EXPECT_FALSE(form->fraRptCriteria->Visible());
    // The report view is no list of its own for the run it shows.
    EXPECT_FALSE(form->IsListTabSelected(QStringLiteral("REPORT")));
    EXPECT_TRUE(form->IsListTabSelected(QStringLiteral("CRITERIA")));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

// F6 flips days and months and back on any report code, also on one that has
// nothing to lay out again, and leaves no hourglass and no frozen window.
TEST_F(ReportViewTabsScreen, F6OnAnyCodeFlipsTheUnitAndLeavesTheScreenUsable)
{
    openList();
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("CRITERIA")));
    const bool days = xavora::g->g_blnDaysView;
    for (const char* code : {"FTNS", "STM", "WEIG", "DCON"}) {
        SCOPED_TRACE(code);
        form->m_Reports->m_strRpt = QString::fromLatin1(code);
        xavtest::Press(form->tabRptView->widget(), Qt::Key_F6);
        EXPECT_EQ(xavora::g->g_blnDaysView, !days);
        EXPECT_EQ(form->lblAgeUnit->Caption(), !days ? "(Days)" : "(Months)");
        xavtest::Press(form->tabRptView->widget(), Qt::Key_F6);
        EXPECT_EQ(xavora::g->g_blnDaysView, days);
        EXPECT_EQ(API_Calls::LockedWindow(), 0);
        EXPECT_NE(form->cursor().shape(), Qt::WaitCursor);
    }
    // Activation applies the unit without changing it.
    forms::Control::Raise(form->Activate);
    EXPECT_EQ(xavora::g->g_blnDaysView, days);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_EQ(ends, 0);
}

TEST_F(ReportViewTabsScreen, ADocumentNameLeavesTheFirstViewUnshown)
{
    Code(QStringLiteral("FTNS"));
    form->m_strPDFName = QStringLiteral("notserved");
    form->BuildReportTabs();
    form->SelectStartTab(false, -1, QString());
    EXPECT_EQ(selected(), "REPORT");
    EXPECT_EQ(form->m_strLastTabKey, "");   // no click ran
    // A requested tab is chosen when the strip has it, and skipped otherwise.
    Code(QStringLiteral("FTPR"));
    form->BuildReportTabs();
    form->SelectStartTab(false, -1, QStringLiteral("SHCUSUM"));
    EXPECT_EQ(selected(), "SHCUSUM");
    form->SelectStartTab(false, 2, QStringLiteral("NOSUCH"));
    EXPECT_EQ(selected(), "CONCEPTION");
}

TEST_F(ReportViewTabsScreen, TabCoverOverTheQualityViewWithoutRecordings)
{
    Code(QStringLiteral("MMP"));
    form->m_blnHerdRecordingDates = false;
    form->resize(1280, 1024);
    form->Show(forms::vbModeless);
    form->BuildReportTabs();
    QCoreApplication::processEvents();
    auto* label = form->Find<forms::Label>(QStringLiteral("lblTabCover"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Quality Analysis");
    EXPECT_TRUE(form->picTabCover->Visible());
    EXPECT_TRUE(form->picTabCover->Enabled());
    // The cover takes the label's size; the label sits at its corner.
    EXPECT_EQ(form->picTabCover->Width(), label->Width());
    EXPECT_EQ(label->Left(), 0);
    form->m_blnHerdRecordingDates = true;
    form->BuildReportTabs();
    EXPECT_FALSE(form->picTabCover->Visible());
}

TEST_F(ReportViewTabsScreen, PrintButtonFollowsTheViewAndTheData)
{
    struct Case {
        const char* code;
        const char* lastKey;
        bool ado;
        int rows;
        bool enabled;
    } cases[] = {
        {"HPSCC", "CRITERIA", false, 0, false}, {"HPSCC", "LNIR", false, 0, true},
        {"MOLA", "DATAINTEGRITY", false, 0, true}, {"SPRM", "REPORT", false, 0, true},
        {"FTNS", "REPORT", true, 0, false},       {"FTNS", "REPORT", true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Code(QString::fromLatin1(c.code));
        form->m_strLastTabKey = QString::fromLatin1(c.lastKey);
        form->m_Reports->m_blnADOMode = c.ado;
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adInteger);
        rs->Open();
        for (int i = 0; i < c.rows; ++i) {
            rs->AddNew();
            rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(i + 1);
            rs->Update();
        }
        form->m_Reports->m_rsADORptData = rs;
        form->SetPrintButtonState();
        EXPECT_EQ(form->cmdPrint->Enabled(), c.enabled);
    }
}

TEST_F(ReportViewTabsScreen, OptionListsByKind)
{
    auto texts = [](const std::shared_ptr<jet::ado::Recordset>& rs) {
        QStringList out;
        if (!rs || (rs->BOF_() && rs->EOF_())) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()) + QLatin1Char('=') +
                       vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value());
        return out;
    };
    std::shared_ptr<jet::ado::Recordset> rs;
    frmGenericAniReport::AddFertilityRateOptions(rs, QStringLiteral("S"));
    EXPECT_EQ(texts(rs), (QStringList{"H=Herd Summary", "C=Calved Month"}));
    frmGenericAniReport::AddFertilityRateOptions(rs, QStringLiteral("C"));
    EXPECT_EQ(texts(rs), (QStringList{"F=First Serves", "R=Return Serves"}));
    // Another kind gives an open, empty list.
    frmGenericAniReport::AddFertilityRateOptions(rs, QStringLiteral("X"));
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(texts(rs).isEmpty());
    frmGenericAniReport::AddMilkIndicatorOptions(rs, false);
    EXPECT_EQ(texts(rs).first(), "FP=Fat/Protein Ratio > 1.4");
    EXPECT_EQ(texts(rs).size(), 4);
    frmGenericAniReport::AddMilkIndicatorOptions(rs, true);
    EXPECT_EQ(texts(rs).last(), "SC=SCC");
}

TEST_F(ReportViewTabsScreen, CautionsOnlyForTheFertilityCharts)
{
    Code(QStringLiteral("FTSH"));
    form->ShowGraphCaution(true, QStringLiteral("P"));
    form->ShowGraphCaution(true, QStringLiteral("D"));
    EXPECT_TRUE(form->lblWarn->Caption().startsWith(QString::fromLatin1(reportviews::kDateCaution)));
    EXPECT_TRUE(form->lblWarn->Caption().endsWith(QString::fromLatin1(reportviews::kPregnancyCaution)));
    form->ShowGraphCaution(false, QStringLiteral("D"));
    EXPECT_EQ(form->lblWarn->Caption(), QString::fromLatin1(reportviews::kPregnancyCaution));
    // The cell count analysis has none: either call empties and hides the label.
    Code(QStringLiteral("HPSCC"));
    form->ShowGraphCaution(true, QStringLiteral("D"));
    EXPECT_EQ(form->lblWarn->Caption(), "");
    EXPECT_FALSE(form->lblWarn->Visible());
}

TEST_F(ReportViewTabsScreen, MastitisSwitchOnlyOnTheCellCountAnalysis)
{
    // Elsewhere it beeps and runs nothing.
    Code(QStringLiteral("FTNS"));
    const bool loaded = form->m_blnReportLoaded;
    form->chkEvent1->Value(0);
    form->cmdMastitisToggle_Click();
    EXPECT_EQ(form->chkEvent1->Value(), 0);
    EXPECT_EQ(form->m_blnReportLoaded, loaded);
}

} // namespace
