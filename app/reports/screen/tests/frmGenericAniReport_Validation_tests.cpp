// The report screen's checks in focus order: the walk over the controls
// before the focused one, the checks of single controls (the vets' list day
// counts, breeds by official code, the fertility action table's boxes, the
// report frame), and two screens open at once each walking their own list.
#include "app/reports/screen/tests/ReviewScreenFixture.h"

#include "app/ui/ulvCombo.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"

namespace {

using xavtest::ReviewScreenFixture;

class frmGenericAniReport_Validation : public ReviewScreenFixture {
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        f().m_blnLoadInProgress = true;   // reruns asked for by the checks are refused
    }
    bool check(const char* name) { return f().ValidateCriteriaControl(QString::fromLatin1(name)); }
    // Only the vets' list boxes of the screen's validation order stay shown.
    static void onlyVetsBoxes(frmGenericAniReport& s)
    {
        s.BuildValidationList();
        for (forms::Control* c : s.m_validationList)
            if (!c->Name().startsWith(QLatin1String("txtVAL"))) c->Visible(false);
        s.fraVAL->Visible(true);
    }
};

TEST_F(frmGenericAniReport_Validation, VetsListDayCounts)
{
    code("FTVA", true);
    struct Case {
        const char* box;
        const char* text;
        bool ok;
    } cases[] = {{"txtVALVWP", "abc", false}, {"txtVALVWP", "-3", false}, {"txtVALVWP", "0", true},
                 {"txtVALRemainOnRpt", "14", true}, {"txtVALPrNCFrom", "-2", false}};
    for (const Case& c : cases) {
        f().Find<forms::TextBox>(QString::fromLatin1(c.box))->Text(QString::fromLatin1(c.text));
        EXPECT_EQ(check(c.box), c.ok) << c.box << " " << c.text;
    }

    f().txtVALPoNCFrom->Text(QStringLiteral("-1"));
    f().txtVALPoNCTo->Text(QStringLiteral("30"));
    EXPECT_TRUE(check("txtVALPoNCFrom"));
    EXPECT_EQ(f().txtVALPoNCTo->Text(), QStringLiteral("-1"));

    f().txtVALPoNCFrom->Text(QStringLiteral("10"));
    f().txtVALPoNCTo->Text(QStringLiteral("5"));
    EXPECT_FALSE(check("txtVALPoNCFrom"));
    for (const char* to : {"0", "-1"}) {
        f().txtVALPoNCTo->Text(QString::fromLatin1(to));
        EXPECT_TRUE(check("txtVALPoNCFrom")) << to;
        EXPECT_FALSE(check("txtVALPoNCTo")) << to;
    }
}

TEST_F(frmGenericAniReport_Validation, TheWalkBeepsOncePerFailingControlBeforeTheFocusedOne)
{
    code("FTVA", true);
    onlyVetsBoxes(f());
    for (forms::TextBox* t : {f().txtVALNSB, f().txtVALVWP, f().txtVALS2PD, f().txtVALRemainOnRpt, f().txtVALPrNCFrom,
                              f().txtVALPrNCTo, f().txtVALPoNCFrom, f().txtVALPoNCTo, f().txtVALMedInLast})
        t->Text(QStringLiteral("0"));
    f().txtVALVWP->Text(QStringLiteral("x"));
    f().txtVALS2PD->Text(QStringLiteral("y"));
    m_beeps = 0;
    EXPECT_FALSE(f().ValidatePrecedingControls(f().txtVALMedInLast));
    EXPECT_EQ(m_beeps, 2);
    // A control ahead of the failing ones checks nothing that fails.
    m_beeps = 0;
    EXPECT_TRUE(f().ValidatePrecedingControls(f().txtVALNSB));
    EXPECT_EQ(m_beeps, 0);
    // A control outside the list checks the whole list.
    m_beeps = 0;
    EXPECT_FALSE(f().ValidatePrecedingControls(f().chkVALDetailed));
    EXPECT_EQ(m_beeps, 2);
    EXPECT_EQ(xavora::g->ValidationObjList->Count(), long(f().m_validationList.size()));
    // A control that is not enabled is passed over.
    f().txtVALVWP->Enabled(false);
    f().txtVALS2PD->Enabled(false);
    m_beeps = 0;
    EXPECT_TRUE(f().ValidatePrecedingControls(f().chkVALDetailed));
}

TEST_F(frmGenericAniReport_Validation, ASecondScreenWalksItsOwnControls)
{
    code("FTVA", true);
    onlyVetsBoxes(f());
    f().txtVALVWP->Text(QStringLiteral("x"));
    EXPECT_FALSE(f().ValidatePrecedingControls(f().chkVALDetailed));

    frmGenericAniReport second;
    forms::Load(second);
    second.AttachReviewHandlers();
    second.m_Reports->m_strRpt = QStringLiteral("FTVA");
    second.m_blnLoadInProgress = true;
    onlyVetsBoxes(second);
    for (forms::TextBox* t : {second.txtVALNSB, second.txtVALVWP, second.txtVALS2PD, second.txtVALRemainOnRpt,
                              second.txtVALPrNCFrom, second.txtVALPrNCTo, second.txtVALPoNCFrom, second.txtVALPoNCTo,
                              second.txtVALMedInLast})
        t->Text(QStringLiteral("1"));
    // The same form name, but the second screen checks its own (valid) boxes.
    EXPECT_TRUE(second.ValidatePrecedingControls(second.chkVALDetailed));
    EXPECT_NE(xavora::g->strCurValidationList, f().m_strValidationStamp);
    EXPECT_FALSE(f().ValidatePrecedingControls(f().chkVALDetailed));
    forms::Unload(second);
}

TEST_F(frmGenericAniReport_Validation, FertilityActionTableNeedsOneViewCommentBox)
{
    code("FTAT", true);
    for (forms::CheckBox* c : {f().chkEvent1, f().chkEvent2, f().chkEvent3, f().chkEvent4}) c->Value(0);
    for (const char* name : {"chkEvent1", "chkEvent3"}) EXPECT_FALSE(check(name)) << name;
    f().chkEvent4->Value(1);
    EXPECT_TRUE(check("chkEvent1"));
    code("FTNB");
    f().chkEvent4->Value(0);
    EXPECT_TRUE(check("chkEvent1"));
}

TEST_F(frmGenericAniReport_Validation, BreedByOfficialCodeShowsItsDescription)
{
    code("FTNB");
    Run(QStringLiteral("CREATE TABLE TestBreeds (BrdCode TEXT(5), BrdDesc TEXT(30), BrdOfficial TEXT(10))"));
    Run(QStringLiteral("INSERT INTO TestBreeds (BrdCode, BrdDesc, BrdOfficial) VALUES ('HO', 'Holstein', 'HOL')"));
    f().m_rsBreeds = db->OpenRecordset(QStringLiteral("SELECT * FROM TestBreeds"));
    f().cboBreed->Text(QStringLiteral("HOL"));
    EXPECT_TRUE(check("cboBreed"));
    EXPECT_EQ(f().cboBreed->Text(), QStringLiteral("Holstein"));
    f().cboBreed->Text(QStringLiteral("XYZ"));
    EXPECT_FALSE(check("cboBreed"));
    f().cboBreed->Text(QStringLiteral("ANY"));
    EXPECT_TRUE(check("cboBreed"));
}

TEST_F(frmGenericAniReport_Validation, RangesAndTheReportFrame)
{
    code("FTNB");
    struct Case {
        const char* text;
        bool ok;
    } ranges[] = {{">=1", true}, {"2:15", true}, {"0", true}, {"ANY", true}, {"abc", false}};
    for (const Case& c : ranges) {
        f().cboLactNo->Text(QString::fromLatin1(c.text));
        EXPECT_EQ(check("cboLactNo"), c.ok) << c.text;
    }

    // The stock-type filter: a type name passes, an animal only for the codes that take one.
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSSex, LSDOB, LSDeleteInd) "
                       "VALUES ('B1', 801, 'UK801', '81', 'F', #2020-01-01#, 'N')"));
    f().m_rsStockTypes = db->OpenRecordset(QStringLiteral("SELECT * FROM StockTypes"));
    const QString typeName = vb::NzStr(f().m_rsStockTypes->Fields(QStringLiteral("STName")).Value());
    f().cboType->Text(typeName);
    EXPECT_TRUE(check("cboRType"));
    f().cboType->Text(QStringLiteral("UK801"));
    EXPECT_TRUE(check("cboRType"));
    f().cboType->Text(QStringLiteral("nothing of the kind"));
    EXPECT_FALSE(check("cboRType"));
    code("ANIR");
    f().cboType->Text(typeName);
    EXPECT_FALSE(check("cboRType"));
    r().m_strLSType = QStringLiteral("S");
    code("SMVT");
    f().cboType->Text(QStringLiteral("UK801"));
    EXPECT_FALSE(check("cboRType"));
}

} // namespace

namespace {

// The events diary's cow filter: a cow's management code turns "Show Last 6
// Weeks Only" off and disables it; the extra first item enables it again; a
// code that no cow has fails and leaves the box enabled.
TEST_F(frmGenericAniReport_Validation, DiaryCowFilterAndTheSixWeeksBox)
{
    code("EMED", true);
    Run(QStringLiteral("CREATE TABLE TestDiaryCows (XLSIDNo LONG, XLSMgtCode TEXT(20))"));
    Run(QStringLiteral("INSERT INTO TestDiaryCows VALUES (5, '105')"));
    f().m_rsEvents = db->OpenRecordset(QStringLiteral("SELECT * FROM TestDiaryCows"));
    f().ulvcboRType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    lay({"LSIDNo"}, {{"5"}});
    f().chkShowLast6WeeksOnly->Value(1);

    f().cboRType->Text(QStringLiteral("105"));
    EXPECT_TRUE(check("cboRType"));
    EXPECT_EQ(f().chkShowLast6WeeksOnly->Value(), 0);
    EXPECT_FALSE(f().chkShowLast6WeeksOnly->Enabled());

    f().cboRType->Text(QStringLiteral("999"));
    EXPECT_FALSE(check("cboRType"));
    EXPECT_TRUE(f().chkShowLast6WeeksOnly->Enabled());

    f().chkShowLast6WeeksOnly->Enabled(false);
    f().cboRType->Text(QStringLiteral("ALL"));
    EXPECT_TRUE(check("cboRType"));
    EXPECT_TRUE(f().chkShowLast6WeeksOnly->Enabled());
}

} // namespace

// The window system may hand a control of a screen being closed the focus on
// its way out: the screen, its report objects gone, checks nothing.
TEST_F(frmGenericAniReport_Validation, AClosedScreenChecksNothingWhenAControlTakesTheFocus)
{
    frmGenericAniReport closed;
    forms::Load(closed);
    closed.AttachReviewHandlers();
    closed.m_Reports->m_strRpt = QStringLiteral("FTVA");
    closed.m_blnLoadInProgress = true;
    onlyVetsBoxes(closed);
    closed.txtVALVWP->Text(QStringLiteral("x"));
    forms::Unload(closed);
    ASSERT_EQ(closed.m_Reports, nullptr);
    m_beeps = 0;
    EXPECT_TRUE(closed.ValidatePrecedingControls(closed.chkVALDetailed));
    forms::Control::Raise(closed.chkVALDetailed->GotFocus);
    EXPECT_EQ(m_beeps, 0);
}
