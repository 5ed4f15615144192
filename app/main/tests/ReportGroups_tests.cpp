// Report groups A, B and C in this computer's own table.
#include "app/main/ReportGroups.h"
#include "app/tests/ScratchDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

namespace {

// Checks report groups A, B and C, kept as one row per animal in a table named after this
// computer, and after them the list of vet event types. The computer's identifier has to be set
// before the first call, since the table name ends with it. Table contents are read back as a
// single line of text by Groups(), so one comparison covers all animals and groups together.
// Messages are collected instead of shown, which lets a test tell a request that is silently
// ignored from one that is reported as an error.
class ReportGroupsTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavora::g->g_strPCID = QStringLiteral("ABCDEF012345");
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            // The prompt is kept and a default answer goes back at once, so an error message
            // cannot hold up the run.
            shown << r.prompt;
            return forms::DialogAnswer{};
        });
    }
    void TearDown() override
    {
        // The answerer holds a pointer to this fixture, so it is taken away before the fixture is
        // gone.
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
        // Sorted by animal, because the expected texts depend on a fixed row order.
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM TEMP_XavRG_ABCDEF012345 ORDER BY XavRGLSID"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QString g;
            // The letter completes the column name, XavRGA to XavRGC. The fixed order gives "AB"
            // whichever group was filled first, and an animal in no group still shows as "1:".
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
    // A stale count, to show that counting sets it back to 0 and also creates the table when it
    // does not exist yet.
    xavora::g->g_iAnisInGroupA = 5;
    Xav_Functions::Xav_rptGrpCount();
    EXPECT_TRUE(db->TableExists(QStringLiteral("TEMP_XavRG_ABCDEF012345")));
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 0);
}

TEST_F(ReportGroupsTest, AddReplaceMoveAndClearFollowEachOther)
{
    using namespace Xav_Functions;
    struct Step { const char* group; bool move, replace; std::initializer_list<int> ids; const char* after; };
    // The steps build on each other: each starts from the table the one before it left, so their
    // order matters.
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
    // After the steps A and B hold only animal 3 and C only animal 2, so each count is 1 although
    // the table has three rows.
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 1);
    EXPECT_EQ(xavora::g->g_iAnisInGroupB, 1);
    EXPECT_EQ(xavora::g->g_iAnisInGroupC, 1);
    Xav_rptGrpClear(QStringLiteral("c"));
    // Clearing takes the flag away but keeps the row: animal 2 stays as "2:".
    EXPECT_EQ(Groups(), QStringLiteral("1:,2:,3:AB"));
    // Not even the unknown group D brought up a message.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ReportGroupsTest, AnimalsComeFromAnArrayOrTheDistinctValuesOfARecordsetField)
{
    using namespace Xav_Functions;
    // Animal 7 is given twice but must end up as one row.
    const std::vector<std::int32_t> arr{7, 7, 8};
    Xav_rptGrpAdd(QStringLiteral("A"), QString(), false, false, nullptr, &arr);
    Run(QStringLiteral("CREATE TABLE Sel (LSIDNo LONG)"));
    // The repeated 9 gives one row, and 8, already in A from the array, gains B in its existing
    // row: "8:AB".
    for (int id : {9, 9, 8}) Run(QStringLiteral("INSERT INTO Sel VALUES (%1)").arg(id));
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Sel"), jet::dbOpenSnapshot);
    Xav_rptGrpAdd(QStringLiteral("B"), QStringLiteral("LSIDNo"), false, false, nullptr, nullptr, rs);
    EXPECT_EQ(Groups(), QStringLiteral("7:A,8:AB,9:B"));
    // A recordset without a field name is an error. It is reported in a message, not thrown to the
    // caller, and no animal reaches group C.
    Xav_rptGrpAdd(QStringLiteral("C"), QString(), false, false, nullptr, nullptr, rs);
    rs->Close();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error 900090")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(" in procedure Xav_rptGrpAdd of Module Xav_Functions")));
    EXPECT_EQ(Groups(), QStringLiteral("7:A,8:AB,9:B"));
}

TEST_F(ReportGroupsTest, GridAnimalsAreTakenByModeUpToTheNextHeading)
{
    forms::FlexGridModel grid;
    grid.Cols(2);
    grid.Rows(9);
    grid.FixedRows(1);
    // Column 1 holds the animals: row 0 is the fixed header, rows 1 and 5 are headings, and the
    // "x" in row 4 is neither a heading nor an animal. Animal 12 stands under both headings.
    const char* cells[] = {"Id", "ALL", "11", "12", "x", "SD", "13", "12", "14"};
    for (long r = 0; r < 9; ++r) grid.TextMatrix(r, 1, QString::fromUtf8(cells[r]));
    // Column 0 holds 100 to 108, different from column 1, so the keys show which column was read.
    for (long r = 0; r < 9; ++r) grid.TextMatrix(r, 0, QString::number(100 + r));
    vb::Dictionary map;
    // The map leads from a column name to its index. Without an LSID entry nothing is taken,
    // whereas no map at all means column 0.
    map.Add(QStringLiteral("LSID"), 1);
    vb::Dictionary noAnimalColumn;
    noAnimalColumn.Add(QStringLiteral("Name"), 1);
    struct Case { const vb::Dictionary* map; const char* mode; long row; const char* keys; };
    // The start row itself is not taken: "SD" from row 6 gives 107 and 108, not 106. "SU" from row
    // 5 passes over the "x" and meets 12 before 11. "ALL" reads past both headings and takes 12
    // once.
    const Case cases[] = {
        {&map, "ALL", 0, "11,12,13,14"},
        {&map, "SD", 1, "11,12"},       // down to the next heading
        {&map, "SU", 5, "12,11"},       // up to the heading above
        {&map, "SD", 5, "13,12,14"},
        {&noAnimalColumn, "ALL", 0, ""},
        {nullptr, "SD", 6, "107,108"},  // no map: column 0
    };
    for (const Case& c : cases) {
        vb::Dictionary animals;
        // An entry left from earlier use, which must be gone afterwards, even when no animal is
        // found.
        animals.Add(999, 999);
        Xav_Functions::Xav_rptGrpGetGridAnimals(grid, animals, c.map, QString::fromUtf8(c.mode), c.row);
        QStringList keys;
        for (const vb::Variant& k : animals.Keys()) keys << k.ToString();
        // The keys are joined in the order they come, so the direction of reading is checked as
        // well.
        EXPECT_EQ(keys.join(QLatin1Char(',')), QString::fromUtf8(c.keys)) << c.mode << c.row;
    }
}

TEST_F(ReportGroupsTest, TheMenuShowsTheGroupSizesAndOffersTheWholeSelectionWhenAllAreEmpty)
{
    using namespace Xav_Functions;
    forms::Form frm(QStringLiteral("frmTest"));
    forms::Menu* main = frm.AddMenu(QStringLiteral("MnuXavGpMain"), QStringLiteral("Report Groups"));
    // Each action has three items, one per group: no ending for A, "1" for B and "2" for C.
    for (const char* base : {"MnuXavGpAdd", "MnuXavGpReplace", "MnuXavGpMove", "MnuXavGpClear"})
        for (const char* end : {"", "1", "2"})
            frm.AddMenu(QLatin1String(base) + QLatin1String(end), QStringLiteral("x"), main);
    frm.AddMenu(QStringLiteral("MnuXavGpsp0"), QStringLiteral("-"), main);
    frm.AddMenu(QStringLiteral("MnuXavGpAddAll"), QStringLiteral("x"), main);
    auto menu = [&](const char* name) { return dynamic_cast<forms::Menu*>(frm.Controls().Item(QString::fromUtf8(name))); };
    Run(QStringLiteral("CREATE TABLE Sel (LSIDNo LONG)"));
    for (int id : {1, 2, 3}) Run(QStringLiteral("INSERT INTO Sel VALUES (%1)").arg(id));
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Sel"), jet::dbOpenDynaset);
    // A dynaset knows its full record count only once the last record has been reached, and the
    // whole selection caption needs all 3.
    rs->MoveLast();

    // With one animal the captions say "this animal". All groups are still empty, so replacing and
    // moving are disabled.
    EXPECT_EQ(Xav_rptGrpSetMenu(1, &frm, rs), main);
    EXPECT_EQ(menu("MnuXavGpAdd")->Caption(), QStringLiteral("Add this animal to Report Group 'A' (0)"));
    EXPECT_EQ(menu("MnuXavGpReplace1")->Caption(), QStringLiteral("Replace Report Group 'B' (0) with this animal"));
    EXPECT_EQ(menu("MnuXavGpClear2")->Caption(), QStringLiteral("Clear Report Group 'C'"));
    EXPECT_FALSE(menu("MnuXavGpReplace")->Enabled());
    EXPECT_FALSE(menu("MnuXavGpMove2")->Enabled());
    EXPECT_TRUE(menu("MnuXavGpAddAll")->Visible());
    EXPECT_EQ(menu("MnuXavGpAddAll")->Caption(), QStringLiteral("Add 3 animals (Whole Selection) to Report Group 'A' (0)"));

    const std::vector<std::int32_t> two{1, 2};
    Xav_rptGrpAdd(QStringLiteral("B"), QString(), false, false, nullptr, &two);
    // The 4 in the captions comes from the first argument, not from the recordset, which still has
    // 3 rows. With two animals in B, moving into the empty group A becomes possible, but only B
    // can be cleared.
    Xav_rptGrpSetMenu(4, &frm, rs);
    EXPECT_EQ(menu("MnuXavGpAdd1")->Caption(), QStringLiteral("Add 4 animals to Report Group 'B' (2)"));
    EXPECT_EQ(menu("MnuXavGpMove")->Caption(), QStringLiteral("Move 4 animals into Report Group 'A' (0)"));
    EXPECT_EQ(menu("MnuXavGpReplace2")->Caption(), QStringLiteral("Replace Report Group 'C' (0) with 4 animals"));
    EXPECT_TRUE(menu("MnuXavGpReplace1")->Enabled());
    EXPECT_TRUE(menu("MnuXavGpClear1")->Enabled());
    EXPECT_FALSE(menu("MnuXavGpClear")->Enabled());
    EXPECT_TRUE(menu("MnuXavGpMove")->Enabled());
    // The whole selection item and the separator go as soon as one group has animals.
    EXPECT_FALSE(menu("MnuXavGpAddAll")->Visible());
    EXPECT_FALSE(menu("MnuXavGpsp0")->Visible());
    rs->Close();
}

} // namespace

namespace {

// A fixture of its own, as these tests need neither the computer's identifier nor the collected
// messages.
class VetEventTypesTest : public xavtest::ScratchDataSetTest {};

// Each row as "FullDescription|DSFixed|SLGNo|DSIDType".
QStringList EventTypeRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    QStringList out;
    // Starts from the first record wherever the recordset was left.
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        for (const char* f : {"FullDescription", "DSFixed", "SLGNo", "DSIDType"})
            cells << vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value()).trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

TEST_F(VetEventTypesTest, TheGroupsTheScoreAndCaseItemsAndTreatmentsComeSortedByDescription)
{
    // A failed assertion inside the helper only leaves the helper; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    std::shared_ptr<jet::ado::Recordset> rs;
    Xav_Functions::GetVetEventTypesRS(rs, QStringLiteral("B"));
    // Rows of different kinds are sorted together: the groups have a number (85 to 87) and no
    // fixed code, the items a fixed code and 0, and Treatments only its type.
    EXPECT_EQ(EventTypeRows(rs), (QStringList{"Condition Score|Q|0|", "Lame|L|0|", "Livestock Actions||87|",
                                              "Livestock Fertility||85|", "Livestock Observations||86|",
                                              "Mastitis|Z|0|", "Mobility Score|1|0|", "Treatments||0|ZM"}));
    // Sheep have no condition or mobility score items in the blank data set.
    Xav_Functions::GetVetEventTypesRS(rs, QStringLiteral("S"));
    EXPECT_EQ(EventTypeRows(rs), (QStringList{"Lame|L|0|", "Livestock Actions||87|", "Livestock Fertility||85|",
                                              "Livestock Observations||86|", "Mastitis|Z|0|", "Treatments||0|ZM"}));
}

} // namespace
