// Report groups A, B and C in this computer's own table.
#include "app/main/ReportGroups.h"
#include "app/tests/ScratchDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/vb/Collections.h"

namespace {

class ReportGroupsTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavora::g->g_strPCID = QStringLiteral("ABCDEF012345");
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            return forms::DialogAnswer{};
        });
    }
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    static vb::Dictionary Animals(std::initializer_list<int> ids)
    {
        vb::Dictionary d;
        for (int id : ids) d.Add(id, id);
        return d;
    }
    // Each animal of the table with its groups: "1:AB,2:C".
    QString Groups()
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM TEMP_XavRG_ABCDEF012345 ORDER BY XavRGLSID"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QString g;
            for (const char* c : {"A", "B", "C"})
                if (vb::CBool(rs->Fields(QStringLiteral("XavRG") + QLatin1String(c)).Value())) g += QLatin1String(c);
            out << QString::number(vb::CLng(rs->Fields(QStringLiteral("XavRGLSID")).Value())) + QLatin1Char(':') + g;
        }
        rs->Close();
        return out.join(QLatin1Char(','));
    }
    QStringList shown;
};

TEST_F(ReportGroupsTest, TheTableCarriesTheComputersIdentifierAtTheEnd)
{
    EXPECT_EQ(Xav_Functions::ReportGroupTable(), QStringLiteral("TEMP_XavRG_ABCDEF012345"));
    xavora::g->g_iAnisInGroupA = 5;
    Xav_Functions::Xav_rptGrpCount();
    EXPECT_TRUE(db->TableExists(QStringLiteral("TEMP_XavRG_ABCDEF012345")));
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 0);
}

TEST_F(ReportGroupsTest, AddReplaceMoveAndClearFollowEachOther)
{
    using namespace Xav_Functions;
    struct Step { const char* group; bool move, replace; std::initializer_list<int> ids; const char* after; };
    const Step steps[] = {
        {"A", false, false, {1, 2}, "1:A,2:A"},
        {"b", false, false, {2, 3}, "1:A,2:AB,3:B"},      // any case; a second group added
        {"C", true, false, {2}, "1:A,2:C,3:B"},           // moved out of A and B
        {"A", false, true, {3}, "1:,2:C,3:AB"},           // A replaced
        {"D", false, true, {1, 2, 3}, "1:,2:C,3:AB"},     // no such group: nothing changes
    };
    for (const Step& s : steps) {
        const vb::Dictionary d = Animals(s.ids);
        Xav_rptGrpAdd(QString::fromUtf8(s.group), QString(), s.move, s.replace, &d);
        EXPECT_EQ(Groups(), QString::fromUtf8(s.after)) << s.group;
    }
    Xav_rptGrpCount();
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 1);
    EXPECT_EQ(xavora::g->g_iAnisInGroupB, 1);
    EXPECT_EQ(xavora::g->g_iAnisInGroupC, 1);
    Xav_rptGrpClear(QStringLiteral("c"));
    EXPECT_EQ(Groups(), QStringLiteral("1:,2:,3:AB"));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ReportGroupsTest, AnimalsComeFromAnArrayOrTheDistinctValuesOfARecordsetField)
{
    using namespace Xav_Functions;
    const std::vector<std::int32_t> arr{7, 7, 8};
    Xav_rptGrpAdd(QStringLiteral("A"), QString(), false, false, nullptr, &arr);
    Run(QStringLiteral("CREATE TABLE Sel (LSIDNo LONG)"));
    for (int id : {9, 9, 8}) Run(QStringLiteral("INSERT INTO Sel VALUES (%1)").arg(id));
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Sel"), jet::dbOpenSnapshot);
    Xav_rptGrpAdd(QStringLiteral("B"), QStringLiteral("LSIDNo"), false, false, nullptr, nullptr, rs);
    EXPECT_EQ(Groups(), QStringLiteral("7:A,8:AB,9:B"));
    Xav_rptGrpAdd(QStringLiteral("C"), QString(), false, false, nullptr, nullptr, rs);
    rs->Close();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error 900090")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(" in procedure Xav_rptGrpAdd of Module Xav_Functions")));
    EXPECT_EQ(Groups(), QStringLiteral("7:A,8:AB,9:B"));
}

} // namespace
