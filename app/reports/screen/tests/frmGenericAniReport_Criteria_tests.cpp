// The report screen's criteria: the shared combos by code, the criteria panel
// of the analyses, the event rows of a request, the stock-type choice and the
// filter panel.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QFontMetrics>

namespace {

class frmGenericAniReport_Criteria : public xavtest::ReportScreenFixture {
protected:
    QStringList Items(forms::ComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    }
    // Each control comes after the one before it in the focus order.
    static bool InFocusOrder(const std::vector<forms::Control*>& controls)
    {
        for (std::size_t i = 1; i < controls.size(); ++i)
            if (controls[i]->TabIndex() <= controls[i - 1]->TabIndex()) return false;
        return true;
    }
    void SetUpCode(const QString& code, const QString& lactDefault = QString())
    {
        Code(code);
        form->LoadStatusList();
        form->SetUpCriteriaCombos(lactDefault);
    }
};

TEST_F(frmGenericAniReport_Criteria, TheSharedCombosFollowTheCode)
{
    // One cattle stock type: shown by name, with no "ALL".
    SetUpCode(QStringLiteral("FTNS"));
    EXPECT_EQ(form->cboRType->Text(), QStringLiteral("The Dairy Herd"));
    EXPECT_FALSE(Items(form->cboRType).contains(QStringLiteral("ALL")));
    EXPECT_EQ(form->cboType->Text(), QStringLiteral("The Dairy Herd"));
    EXPECT_FALSE(form->cboType->Enabled());
    EXPECT_TRUE(form->m_blnLactNoForSex);
    EXPECT_EQ(form->lblRSexLact->Caption(), QStringLiteral("Lact No."));
    EXPECT_EQ(form->cboRSex->Text(), QStringLiteral(">=1"));
    EXPECT_EQ(Items(form->cboLactNo), (QStringList{"ANY", "0", ">=1", "<10", "2:15"}));

    SetUpCode(QStringLiteral("FTRL"));
    EXPECT_EQ(form->cboRSex->Text(), QStringLiteral(">=0"));
    SetUpCode(QStringLiteral("DLLS"));
    EXPECT_TRUE(Items(form->cboLactNo).contains(QStringLiteral(">=2")));
    EXPECT_EQ(form->cboRSex->Text(), QStringLiteral(">=1"));
    SetUpCode(QStringLiteral("FTNS"), QStringLiteral("2:15"));
    EXPECT_EQ(form->cboRSex->Text(), QStringLiteral("2:15"));

    // Outside lactation mode the report sex box filters by sex; a second
    // cattle stock type brings "ALL".
    Run(QStringLiteral("INSERT INTO StockTypes (STType, STName) VALUES ('B2', 'Beef Herd')"));
    SetUpCode(QStringLiteral("PPR"));
    EXPECT_FALSE(form->m_blnLactNoForSex);
    EXPECT_EQ(form->lblRSexLact->Caption(), QStringLiteral("Sex"));
    EXPECT_EQ(form->cboRSex->Text(), QStringLiteral("ANY"));
    EXPECT_EQ(form->cboRType->Text(), QStringLiteral("ALL"));
    EXPECT_EQ(form->ulvcboType->EXTRA_FIRST_ITEM(), QStringLiteral("ALL"));
}

TEST_F(frmGenericAniReport_Criteria, EventRowsStandWhereTheRequestPutsThem)
{
    Code(QStringLiteral("HHA"));
    form->SetEventsSelection(QStringLiteral("1CA,1CD,2T,1CHK"));
    EXPECT_EQ(form->cboADOEvent1->Top(), 330);
    EXPECT_EQ(form->cboEvent1->Top(), 720);
    EXPECT_EQ(form->txtEvent1->Top(), 1110);
    EXPECT_EQ(form->txtEvent2->Top(), 1500);
    EXPECT_EQ(form->chkEvent1->Top(), 1950);
    EXPECT_EQ(form->lblcboADOEvent[1]->Top(), 390);
    ASSERT_EQ(form->m_colEventControls.size(), 5u);
    EXPECT_EQ(form->m_colEventControls[0], form->cboADOEvent1);
    EXPECT_EQ(form->m_colEventControls[4], form->chkEvent1);
    EXPECT_TRUE(InFocusOrder(form->m_colEventControls));

    // Two date ranges, a combo and two check boxes; a second request
    // replaces the list of the first.
    form->SetEventsSelection(QStringLiteral("2D,1CA,2CHK"));
    EXPECT_EQ(form->m_colEventControls[0], form->chkUseDate);
    EXPECT_EQ(form->m_colEventControls[4], form->dtpFrom1);
    EXPECT_EQ(form->m_colEventControls[6], form->cboADOEvent1);
    EXPECT_TRUE(InFocusOrder(form->m_colEventControls));
    EXPECT_EQ(form->cboADOEvent1->Top(), 1110);
    EXPECT_EQ(form->chkEvent2->Top(), 1950);
    EXPECT_EQ(form->m_colEventControls.size(), 9u);

    form->SetEventsSelection(QStringLiteral("0D"));
    EXPECT_TRUE(form->m_colEventControls.empty());
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("No Events Selections are available for this Report"));

    // A kind outside the six ends the program through the error box.
    form->SetEventsSelection(QStringLiteral("1X"));
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("GenericAniReport - SetEventsSelection | "))) << shown.last().toStdString();
}

TEST_F(frmGenericAniReport_Criteria, TheAnalysesLayTheirPanelOutWithTheParameters)
{
    // The blank data set's service-to-PD is 42 days; "BMAssumePD" is missing.
    SetUpCode(QStringLiteral("FTCO"));
    ASSERT_TRUE(form->SetCodeCriteria(QStringLiteral("FTCO"), QStringLiteral("B"), {}, {}, {}, {}, 305, 600, {}, 0, {},
                                      false, false, {}, {}, {}, {}, {}, {}, {}, nullptr));
    const vb::Date today = xavora::g->g_dtmToday;
    EXPECT_EQ(form->m_Reports->m_strRptTitle, QStringLiteral("Fertility Performance"));
    EXPECT_EQ(form->HelpContextID(), 2310);
    EXPECT_EQ(form->chkUseDate->Caption(), QStringLiteral("Calved"));
    EXPECT_EQ(vb::CDate(form->dtpTo->Value()), today - 350);
    EXPECT_EQ(vb::CDate(form->dtpEvent2->Value()), today - 42);
    EXPECT_EQ(vb::CDate(form->dtpEvent1->Value()), today - 811);
    EXPECT_EQ(form->chkEvent1->Caption(), QStringLiteral("Assume PD+ [50]"));
    EXPECT_EQ(form->cboADOEvent1->Text(), QStringLiteral(">=1"));
    EXPECT_TRUE(form->lblGeneralInfo->Caption().startsWith(
        QStringLiteral("Calved Date selection only applies to Fertility Performance.\r\n\r\n")));
    EXPECT_TRUE(form->m_blnForceFormat);

    // A caller's title stays; a code outside the table is refused.
    Code(QStringLiteral("FTSH"));
    form->m_Reports->m_strRptTitle = QStringLiteral("Heats");
    Run(QStringLiteral("UPDATE Parameters SET PRMValue = '35' WHERE PRMName = 'BMSrv2PD'"));
    form->SetCodeCriteria(QStringLiteral("FTSH"), QStringLiteral("B"), {}, {}, {}, {}, 305, 600, {}, 0, {}, false, false,
                          {}, {}, {}, {}, {}, {}, {}, nullptr);
    EXPECT_EQ(form->m_Reports->m_strRptTitle, QStringLiteral("Heats"));
    EXPECT_EQ(vb::CDate(form->dtpTo->Value()), today - 35);
    EXPECT_EQ(form->chkUseDate1->Value(), 1);
    EXPECT_FALSE(form->SetCodeCriteria(QStringLiteral("XXXX"), QStringLiteral("B"), {}, {}, {}, {}, 305, 600, {}, 0, {},
                                       false, false, {}, {}, {}, {}, {}, {}, {}, nullptr));
}

TEST_F(frmGenericAniReport_Criteria, TheMilkAnalysisStartsTwentyFiveOrTwentySixMonthsBeforeTheLatestYield)
{
    struct Case {
        const char* date;
        int year, month;
    };
    for (const Case& c : {Case{"2020-06-10", 2018, 4}, Case{"2020-06-11", 2018, 5}}) {
        SCOPED_TRACE(c.date);
        Run(QStringLiteral("DELETE FROM MilkAn"));
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (1, #%1#, 10, 0, 0)")
                .arg(QString::fromLatin1(c.date)));
        SetUpCode(QStringLiteral("MMP"));
        form->SetCodeCriteria(QStringLiteral("MMP"), QStringLiteral("B"), {}, {}, {}, {}, 305, 600, {}, 0, {}, false, false,
                              {}, {}, {}, {}, {}, {}, {}, nullptr);
        EXPECT_EQ(vb::CDate(form->m_dtmYieldWindowStart), vb::DateSerial(c.year, c.month, 1));
    }
    // No recording dates for the herd: an empty, disabled start date.
    EXPECT_EQ(form->cboADOEvent1->Text(), QString());
    EXPECT_FALSE(form->cboADOEvent1->Enabled());
    EXPECT_FALSE(form->cboADOEvent2->Enabled());
}

TEST_F(frmGenericAniReport_Criteria, TheFilterPanelShowsTheCodesValues)
{
    Code(QStringLiteral("CALM"));
    form->SetFilterCriteria(0, 0, {}, {}, false);
    EXPECT_EQ(form->txtPMBCriteria1->Text(), QStringLiteral("999"));
    EXPECT_EQ(form->txtPMBCriteria2->Text(), QStringLiteral("20"));
    EXPECT_EQ(form->PMBLabel(1)->Caption(), QStringLiteral("Due Days Before Today"));
    Run(QStringLiteral("DELETE FROM Parameters WHERE PRMName LIKE 'BMFRDue*'"));
    form->SetFilterCriteria(0, 0, {}, {}, false);
    EXPECT_EQ(form->txtPMBCriteria1->Text(), QStringLiteral("0"));
    EXPECT_EQ(form->txtPMBCriteria2->Text(), QStringLiteral("0"));

    Code(QStringLiteral("DOLD"));
    form->SetFilterCriteria(305, 600, vb::Variant(vb::DateSerial(2021, 5, 1)), {}, false);
    EXPECT_EQ(form->txtPMBCriteria1->Text(), QStringLiteral("600"));
    EXPECT_EQ(vb::CDate(form->dtpPMBCriteriaFrom->Value()), vb::DateSerial(2021, 5, 1));
    Code(QStringLiteral("DOLC"));
    form->SetFilterCriteria(305, 600, {}, {}, false);
    EXPECT_EQ(form->txtPMBCriteria1->Text(), QStringLiteral("305"));
    EXPECT_EQ(form->txtPMBCriteria2->Text(), QStringLiteral("600"));
    EXPECT_EQ(form->PMBLabel(2)->Caption(), QStringLiteral("To "));

    // Scoring: the two list-order combos stand on one spot.
    SetUpCode(QStringLiteral("LCSR"));
    form->SetFilterCriteria(0, 0, {}, {}, false);
    // At the label's left + 700, moved on past the label's words where they reach further.
    const forms::Label* order = form->PMBLabel(4);
    EXPECT_EQ(form->cboPMBCriteria4->Left(), std::max(order->Left() + 700, order->Left() + order->Width() + 15));
    EXPECT_EQ(form->cboPMBCriteria4->Left(), form->cboPMBCriteria5->Left());
    EXPECT_EQ(form->cboPMBCriteria4->Top(), 690);
    EXPECT_EQ(form->cboPMBCriteria4->Text(), QStringLiteral("Linear - Calendar"));
    EXPECT_EQ(form->cboPMBCriteria5->Text(), QStringLiteral("Comparison"));
}

// Every code's filter panel: each label with a caption ends before the
// control beside it, in the label's own words and font (the captions the set-up
// only names are shown later with the combos it places for them).
TEST_F(frmGenericAniReport_Criteria, NoFilterLabelRunsUnderTheControlBesideIt)
{
    // The combos (by number) a code places for its caption-only labels.
    const struct {
        const char* code;
        std::vector<int> shownLater;
    } cases[] = {
        {"HPSCC", {}}, {"ISCC", {}}, {"MCPS", {}}, {"SCCAL", {}}, {"HPMA", {}}, {"DOLC", {}}, {"DOLD", {}},
        {"CALM", {}}, {"HHA", {}}, {"STM", {}}, {"LCSR", {4, 5}}, {"MACON", {}}, {"MBCS", {3, 4}},
        {"HLMOB", {3, 4}}, {"EMED", {}}, {"FTCO", {}}, {"FTPR", {}}, {"MMP", {}},
    };
    const auto rect = [](const forms::Control* c) {
        return QRectF(c->Left(), c->Top(), c->Width(), c->Height());
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        forms::Unload(*form);
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
        SetUpCode(QString::fromLatin1(k.code));
        std::vector<forms::Control*> later;
        for (int n : k.shownLater)
            later.push_back(std::array<forms::Control*, 6>{nullptr, form->cboPMBCriteria1, form->cboPMBCriteria2,
                                                           form->cboPMBCriteria3, form->cboPMBCriteria4,
                                                           form->cboPMBCriteria5}[std::size_t(n)]);
        std::vector<forms::Control*> panel;
        for (forms::Control* c : form->controlList())
            if (c->Container() == static_cast<forms::Control*>(form->fraPembleCriteria)) {
                c->Visible(false);
                panel.push_back(c);
            }
        form->SetFilterCriteria(0, 0, vb::Variant(xavora::g->g_dtmToday), vb::Variant(xavora::g->g_dtmToday), false);
        for (int n = 1; n <= 7; ++n) {
            forms::Label* l = form->PMBLabel(n);
            if (l->Caption().trimmed().isEmpty() || l->Caption().startsWith(QStringLiteral("Label"))) continue;
            // Cut no shorter than its words.
            EXPECT_LE(QFontMetrics(l->widget()->font()).horizontalAdvance(l->Caption()), l->widget()->width())
                << xavtest::ControlLabel(l).toStdString() << " \"" << l->Caption().toStdString() << "\"";
            for (forms::Control* c : panel) {
                const bool shown = c->Visible() || std::find(later.begin(), later.end(), c) != later.end();
                if (c == l || !shown) continue;
                EXPECT_FALSE(rect(l).intersects(rect(c)))
                    << xavtest::ControlLabel(l).toStdString() << " \"" << l->Caption().toStdString()
                    << "\" runs under " << xavtest::ControlLabel(c).toStdString() << " (" << l->Left() << ","
                    << l->Top() << " " << l->Width() << "x" << l->Height() << " against " << c->Left() << ","
                    << c->Top() << " " << c->Width() << "x" << c->Height() << ")";
            }
        }
    }
}

TEST_F(frmGenericAniReport_Criteria, AnAnimalTypedAsStockTypeClosesTheOtherCriteria)
{
    Run(QStringLiteral("INSERT INTO StockTypes (STType, STName) VALUES ('B2', 'Beef Herd')"));
    SetUpCode(QStringLiteral("PPR"));
    form->cboType->Enabled(true);
    form->cboBreed->Text(QStringLiteral("ANY"));
    form->cboType->Text(QStringLiteral("UK12345"));
    EXPECT_FALSE(form->cboBreed->Enabled());
    EXPECT_FALSE(form->cboPhysGroup->Enabled());
    EXPECT_FALSE(form->cboSex->Enabled());
    EXPECT_EQ(form->cboAge->Text(), QStringLiteral("ANY"));
    EXPECT_EQ(form->cboRSex->Text(), QStringLiteral("ANY"));
    // Choosing a stock type opens them again.
    form->cboType->Text(QStringLiteral("Beef Herd"));
    EXPECT_TRUE(form->cboBreed->Enabled());
    EXPECT_TRUE(form->cboSex->Enabled());
    form->cboType->Text(QStringLiteral("ALL"));
    EXPECT_TRUE(form->cboPhysGroup->Enabled());
}

} // namespace

// "Fertility Performance" as the user meets it: the entry's set-up, the form
// shown, and on its criteria page exactly the event controls the code asks for, in
// their rows, none over another and every caption whole.
TEST_F(frmGenericAniReport_Criteria, FertilityPerformanceShowsOnlyItsControlsInPlace)
{
    const vb::Variant today(xavora::g->g_dtmToday);
    form->frmGenericAniReportSetUpParams(QStringLiteral("FTCO"), QStringLiteral("B"), today, today, QString(),
                                         vb::Variant(), 305, 600, QString(), 0, QString(), false, true, QString(),
                                         QString(), QString(), QString(), QString(), QString());
    form->show();
    QApplication::processEvents();
    const QStringList wanted = {"chkUseDate", "lblDateFrom", "dtpFrom", "lblDateTo", "dtpTo", "dtpEvent1",
                                "dtpEvent2", "cboADOEvent1", "chkEvent1", "lblGeneralInfo"};
    QStringList shownEvents;
    for (forms::Control* c : form->controlList())
        if (c->Container() == static_cast<forms::Control*>(form->fraEventCriteriaHolder) && c->widget() && c->widget()->isVisibleTo(form.get())
            && !c->Name().startsWith(QStringLiteral("lbldtpEvent")) && !c->Name().startsWith(QStringLiteral("lblcbo")))
            shownEvents << c->Name();
    shownEvents.sort();
    QStringList expected = wanted;
    expected.sort();
    EXPECT_EQ(shownEvents, expected);
    for (int i : {1, 2})
        EXPECT_TRUE(form->lbldtpEvent[i]->widget()->isVisibleTo(form.get())) << i;
    EXPECT_TRUE(form->lblcboADOEvent[1]->widget()->isVisibleTo(form.get()));
    EXPECT_FALSE(form->lblcboADOEvent[2]->widget()->isVisibleTo(form.get()));

    // The criteria page, as the set-up leaves it and after a visit to a view.
    // The filter panel, with its report-group list and date buttons, belongs
    // to the views: the criteria page shows none of it.
    const auto criteriaFaults = [&] {
        QApplication::processEvents();
        EXPECT_FALSE(form->fraPembleCriteria->widget()->isVisibleTo(form.get()));
        return xavtest::LayoutFaults(*form).join(QLatin1Char('\n')).toStdString();
    };
    ASSERT_EQ(form->tabRptView->SelectedItem()->Key(), QStringLiteral("CRITERIA"));
    EXPECT_EQ(criteriaFaults(), std::string());
    // Each control of the page whole inside its frame, not cut off by it.
    for (forms::Control* c : form->controlList()) {
        if (!c->widget() || !c->widget()->isVisibleTo(form.get()) || !c->Container() ||
            !form->fraRptCriteria->widget()->isAncestorOf(c->widget()))
            continue;
        const QRect inFrame(c->widget()->pos(), c->widget()->size());
        EXPECT_TRUE(c->Container()->widget()->rect().contains(inFrame))
            << xavtest::ControlLabel(c).toStdString() << " is cut off by " << c->Container()->Name().toStdString();
    }
    ASSERT_GT(form->tabRptView->Count(), 1);
    form->tabRptView->SelectedItem(form->tabRptView->Item(2));
    QApplication::processEvents();
    EXPECT_TRUE(form->fraPembleCriteria->widget()->isVisibleTo(form.get())) << "the views have their filter panel";
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("CRITERIA")));
    EXPECT_EQ(criteriaFaults(), std::string());
    // Sizing the window, which lays the filter panel out again, leaves it away.
    form->Width(form->Width() + 1500);
    EXPECT_EQ(criteriaFaults(), std::string());
    form->hide();
}

// A list report's filter panel: its report groups are ticked as a user does,
// by clicking a group and pressing the space bar.
TEST_F(frmGenericAniReport_Criteria, AReportGroupIsTickedInTheFilterPanel)
{
    const vb::Variant today(xavora::g->g_dtmToday);
    form->frmGenericAniReportSetUpParams(QStringLiteral("FTNS"), QStringLiteral("B"), today, today, QString());
    form->show();
    QApplication::processEvents();
    QTreeWidget* list = form->lvPMBCriteriaGrp->tree();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 3);
    xavtest::Click(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
    QTest::keyClick(list, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(form->lvPMBCriteriaGrp->ListItems().Item(QStringLiteral("A"))->Checked());
    EXPECT_FALSE(form->lvPMBCriteriaGrp->ListItems().Item(QStringLiteral("B"))->Checked());
    form->hide();
}
