// The report screen's animal selection: the criteria boxes and report groups
// written onto the selection object, the columns by report code, the animal
// typed into the stock-type box, and the sheep paths.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Error.h"

namespace {

class frmGenericAniReport_Selection : public xavtest::ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        // The flock's sheep are numbered individually.
        Run(QStringLiteral("UPDATE StockTypes SET STBNoFlag = True WHERE STType = 'S1'"));
        Run(QStringLiteral("INSERT INTO StockTypes (STType, STName) VALUES ('B2', 'Beef Herd')"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 5, 'Heifers')"));
    }
    // Lays the panel out for the code and describes the animals on a new
    // selection object.
    std::shared_ptr<clsAniSelectSQL> Describe(const QString& code, const std::function<void()>& choose = {},
                                              const QString& sheet = QString(), std::int32_t* found = nullptr)
    {
        Code(code, m_lsType);
        form->SetUpCriteriaCombos(QString());
        form->cboType->Enabled(true);
        if (choose) choose();
        auto sel = std::make_shared<clsAniSelectSQL>();
        sel->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC");
        std::int32_t out = -7;
        form->LoadRptData(sel, out, sheet, 0);
        if (found) *found = out;
        return sel;
    }
    QString m_lsType = QStringLiteral("B");
};

TEST_F(frmGenericAniReport_Selection, TheCriteriaBoxesGiveTheSelectionOfTheCattlePath)
{
    // "ALL" stands for the report's animal type; a wildcard group is matched by name.
    auto sel = Describe(QStringLiteral("PPR"), [this] {
        form->cboType->Text(QStringLiteral("ALL"));
        form->cboPhysGroup->Text(QStringLiteral("Heif*"));
        form->cboSex->Text(QStringLiteral("ANY"));
    });
    EXPECT_EQ(sel->Selection->LSIDType, QStringLiteral("B"));
    EXPECT_EQ(sel->Selection->Group, 0);
    EXPECT_EQ(sel->Selection->PartGroupName, QStringLiteral("Heif*"));
    EXPECT_TRUE(sel->Selection->Sex.isEmpty());
    EXPECT_TRUE(sel->Selection->RealSex.isEmpty());
    EXPECT_FALSE(sel->Selection->LSIDTypeTB);
    // A wildcard group text that is no pattern is matched as written.
    sel = Describe(QStringLiteral("PPR"), [this] {
        form->cboType->Text(QStringLiteral("ALL"));
        form->cboPhysGroup->Text(QStringLiteral("Pen [2*"));
        form->cboSex->Text(QStringLiteral("ANY"));
    });
    EXPECT_EQ(sel->Selection->PartGroupName, QStringLiteral("Pen [[]2[*]"));

    // A chosen stock type and group; "Female" sets only the real sex.
    sel = Describe(QStringLiteral("TBMS"), [this] {
        form->cboType->Text(QStringLiteral("Beef Herd"));
        form->cboType_Change();
        form->cboPhysGroup->Text(QStringLiteral("ANY"));
        form->cboSex->Text(QStringLiteral("Female"));
        form->cboSex->ListIndex(form->cboSex->ListIndex());
    });
    EXPECT_EQ(sel->Selection->LSIDType, QStringLiteral("B2"));
    EXPECT_EQ(sel->Selection->Group, 0);
    EXPECT_TRUE(sel->Selection->PartGroupName.isEmpty());
    EXPECT_TRUE(sel->Selection->LSIDTypeTB);
    EXPECT_TRUE(sel->Selection->Sex.isEmpty());
    EXPECT_TRUE(sel->Returns->TBTesting);
    EXPECT_TRUE(sel->Returns->EarTag);
    EXPECT_TRUE(sel->Returns->DOBDetail);
}

TEST_F(frmGenericAniReport_Selection, TheColumnsFollowTheReportCode)
{
    struct Case {
        const char* code;
        const char* sheet;
        bool lastLWeight, milkStatus, lastCalved, prevCalved, sourceData, dueDate, lactNo, pedDetail;
        MRO_MROID_RETURN mroid;
    };
    const Case cases[] = {
        {"RECS", "M", false, true, false, false, false, false, false, false, MRO_WITH_MCODE},
        {"RECS", "S", true, false, false, false, false, false, false, false, MRO_WITH_MCODE},
        {"RECS", "X", false, false, false, false, false, false, false, false, MRO_WITH_MCODE},
        {"LCSR", "", false, false, true, true, false, false, false, false, MRO_NONE},
        // The herd health analysis reads the calvings itself.
        {"HHA", "", false, false, false, false, false, false, false, false, MRO_NONE},
        {"HPSCC", "", false, false, false, false, true, true, true, false, MRO_NONE},
        {"ISCC", "", false, false, false, false, false, false, false, false, MRO_NONE},
        // The action list reads the lactation numbers; the cow performance
        // list works out the due dates of its cows itself; the drying-off
        // lists read the rest.
        {"SCCAL", "", false, false, false, false, false, false, true, false, MRO_NONE},
        {"MCPS", "", false, false, false, false, false, false, false, false, MRO_NONE},
        {"DOLC", "", false, false, false, false, true, true, true, true, MRO_NONE},
        {"FTNS", "", false, false, false, false, false, false, false, false, MRO_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto sel = Describe(QString::fromLatin1(c.code), {}, QString::fromLatin1(c.sheet));
        const clsAniSelectReturns& r = *sel->Returns;
        EXPECT_EQ(r.LastLWeight, c.lastLWeight);
        EXPECT_EQ(r.MilkStatus, c.milkStatus);
        EXPECT_EQ(r.QuaranteenStatus, c.milkStatus);
        EXPECT_EQ(r.TreatmentRequired, c.milkStatus);
        EXPECT_EQ(r.LastCalved, c.lastCalved);
        EXPECT_EQ(r.PrevCalved, c.prevCalved);
        EXPECT_EQ(r.SourceData, c.sourceData);
        EXPECT_EQ(r.DueDate, c.dueDate);
        EXPECT_EQ(r.LactNo, c.lactNo);
        EXPECT_EQ(r.SaleData, c.sourceData);
        EXPECT_EQ(r.DestinationData, c.sourceData);
        EXPECT_EQ(r.PedDetail, c.pedDetail);
        EXPECT_EQ(r.MROID, c.mroid);
    }
}

TEST_F(frmGenericAniReport_Selection, AnAnimalTypedIntoTheStockTypeBoxIsSelectedByItsTag)
{
    auto sel = Describe(QStringLiteral("LCSR"), [this] { form->cboType->Text(QStringLiteral("UK123456700011")); });
    EXPECT_EQ(sel->Selection->EarTag, QStringLiteral("UK123456700011"));
    EXPECT_EQ(sel->Selection->LSIDType, QStringLiteral("B"));
    // On this path the scoring report does not take the last calving.
    EXPECT_FALSE(sel->Returns->LastCalved);
    EXPECT_TRUE(sel->Returns->PrevCalved);

    // The relations report looks the animal up instead, and leaves the
    // number alone when no animal has that tag or code.
    std::int32_t found = 0;
    Describe(QStringLiteral("SREL"), [this] { form->cboType->Text(QStringLiteral("NOSUCH")); }, {}, &found);
    EXPECT_EQ(found, -7) << "unchanged when no animal matches";
    EXPECT_TRUE(form->m_Reports->m_strRpt == QStringLiteral("SREL"));
}

TEST_F(frmGenericAniReport_Selection, TheReportGroupsAreTakenOnlyWhenTheListHasThem)
{
    auto sel = Describe(QStringLiteral("PPR"));
    EXPECT_FALSE(sel->Selection->ReportGroupA);
    auto& items = form->lvPMBCriteriaGrp->ListItems();
    items.Clear();
    items.Add(0, QStringLiteral("A"), QStringLiteral("A"))->Checked(false);
    items.Add(0, QStringLiteral("B"), QStringLiteral("B"))->Checked(true);
    items.Add(0, QStringLiteral("C"), QStringLiteral("C"))->Checked(false);
    sel = Describe(QStringLiteral("PPR"));
    EXPECT_FALSE(sel->Selection->ReportGroupA);
    EXPECT_TRUE(sel->Selection->ReportGroupB);
    EXPECT_FALSE(sel->Selection->ReportGroupC);
}

TEST_F(frmGenericAniReport_Selection, SheepCodesWithoutAPathLeaveTheSelectionAsCreated)
{
    m_lsType = QStringLiteral("S");
    const auto sheep = [this] { form->cboType->Text(QStringLiteral("Sheep")); };
    // A code outside every list takes the two passes, which do nothing for it.
    for (const char* code : {"STM", "SFGN", "SXXX"}) {
        SCOPED_TRACE(code);
        auto sel = Describe(QString::fromLatin1(code), sheep);
        EXPECT_TRUE(sel->Selection->LSIDType.isEmpty());
        EXPECT_FALSE(sel->IndividualStyle);
        EXPECT_FALSE(sel->Returns->LastCalved);
    }
}

TEST_F(frmGenericAniReport_Selection, SheepSelectionsOfBothSidesAreSavedUnderTheComputersNames)
{
    m_lsType = QStringLiteral("S");
    // Individually numbered flock: the individual selection only.
    auto sel = Describe(QStringLiteral("HHA"), [this] { form->cboType->Text(QStringLiteral("Sheep")); });
    EXPECT_TRUE(sel->IndividualStyle);
    EXPECT_FALSE(sel->Returns->LastCalved);   // the analysis reads the lambings itself
    EXPECT_FALSE(form->m_blnAllStockTypes);

    // The two passes of a movements summary save both queries.
    xavora::g_intSheepRecordMode = 2;
    sel = Describe(QStringLiteral("SPRM"), [this] { form->cboType->Text(QStringLiteral("Sheep")); });
    EXPECT_TRUE(sel->Sheep_Mix_Selection);
    EXPECT_FALSE(sel->IndividualStyle);
    EXPECT_EQ(sel->SubQueryName, QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC"));
    EXPECT_NO_THROW(db->QueryDefs()(QStringLiteral("TEMP_IS_SELECT_BASETESTPC")));
    EXPECT_NO_THROW(db->QueryDefs()(QStringLiteral("TEMP_ANI_SELECT_BASETESTPC")));
}

} // namespace
