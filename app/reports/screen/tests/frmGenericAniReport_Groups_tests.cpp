// The report screen's report groups: the menu's add, replace, move and clear
// on the animals picked, the whole selection into group A, and the "Limit
// To" list's texts and tool tips.
#include "app/reports/screen/tests/ReviewScreenFixture.h"

#include "app/main/ReportGroups.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"

namespace {

using xavtest::ReviewScreenFixture;

class frmGenericAniReport_Groups : public ReviewScreenFixture {
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        auto& items = f().lvPMBCriteriaGrp->ListItems();
        items.Clear();
        for (const char* k : {"A", "B", "C"}) items.Add(0, QString::fromLatin1(k), QString());
    }
    void pick(std::initializer_list<int> ids)
    {
        f().m_dicGroupAnimals = std::make_shared<vb::Dictionary>();
        for (int id : ids) f().m_dicGroupAnimals->Add(vb::Variant(QString::number(id)), vb::Variant(QString::number(id)));
    }
    void click(const char* item) { f().Find<forms::Menu>(QString::fromLatin1(item))->Click(); }
    QStringList texts()
    {
        QStringList out;
        auto& items = f().lvPMBCriteriaGrp->ListItems();
        for (int i = 1; i <= items.Count(); ++i) out << items.Item(i)->Text();
        return out;
    }
};

TEST_F(frmGenericAniReport_Groups, AddReplaceMoveAndClear)
{
    pick({1, 2, 3});
    click("MnuXavGpAdd");
    click("MnuXavGpAdd");   // the same animals again: the group does not grow
    pick({3});
    click("MnuXavGpAdd2");
    EXPECT_EQ(texts(), (QStringList{"Report Group 'A' (3)", "Report Group 'B' (0)", "Report Group 'C' (1)"}));

    pick({2, 3});
    click("MnuXavGpMove1");   // out of A (and C) into B
    EXPECT_EQ(texts(), (QStringList{"Report Group 'A' (1)", "Report Group 'B' (2)", "Report Group 'C' (0)"}));

    pick({7});
    click("MnuXavGpReplace1");
    EXPECT_EQ(texts(), (QStringList{"Report Group 'A' (1)", "Report Group 'B' (1)", "Report Group 'C' (0)"}));

    click("MnuXavGpClear");
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 0);
    // Nothing picked: the items do nothing.
    f().m_dicGroupAnimals.reset();
    click("MnuXavGpAdd2");
    EXPECT_EQ(xavora::g->g_iAnisInGroupC, 0);

    f().lvPMBCriteriaGrp_MouseMove(600);
    EXPECT_EQ(f().lvPMBCriteriaGrp->ToolTipText(), QStringLiteral("Report Group 'C' (0)"));
    f().lvPMBCriteriaGrp_MouseMove(100);
    EXPECT_EQ(f().lvPMBCriteriaGrp->ToolTipText(), QStringLiteral("Report Group 'A' (0)"));
}

TEST_F(frmGenericAniReport_Groups, TheWholeSelectionGoesIntoGroupA)
{
    for (int id : {11, 12, 13})
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('B1', %1, 'T%1')").arg(id));
    f().m_rsAnimals = db->OpenRecordset(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDNo BETWEEN 11 AND 13"));
    pick({11});
    click("MnuXavGpAddAll");
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 3);
}

} // namespace
