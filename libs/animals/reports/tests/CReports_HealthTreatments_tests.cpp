// The health treatment list: headings and views, each animal's identity and
// marked sort keys on its first row, withdrawal dates still running in red,
// and the total row of actions, animals and cost.
#include "libs/animals/reports/tests/DairyReportScreen.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

namespace CReports_HealthTreatments_tests {

namespace {

// Runs the health treatment layout on in-memory grids and checks the widths, headings, sort keys,
// colours and total row it leaves behind. SetUp swaps in fresh globals and turns this key list
// into the column dictionary, so a key's position here is its column number in both grids.
// action() joins its cells in the same order and col() looks the numbers up again, which lets the
// tests name columns by key. The literal column numbers in the expected sorting settings and the
// 42-field total line still depend on this order, so inserting or moving a key shifts them.
const char* const kKeys[] = {
    "LSIDNo", "LSIDType", "DLSIDType", "LSIDTypeSort", "LSEarTag", "DLSEarTag", "LSEarTagSort", "LSMgtCode",
    "DLSMgtCode", "LSMgtCodeSort", "LSGroup", "LSBreed", "DLSBreed", "LSBreedSort", "LSSex", "DLSSex", "LSSexSort",
    "Source", "DSource", "SourceSort", "SourceDateTmp", "SourceDate", "DSourceDate", "SourceDateSort",
    "AgeAtSourceInDays", "DAgeAtSourceInDays", "AgeAtSourceInDaysSort", "AgeAtSourceInMonths",
    "DAgeAtSourceInMonths", "AgeAtSourceInMonthsSort", "ActionDesc", "Qty", "UoM", "UseDate", "UseDateSort",
    "QuarEndDateMeat", "QuarEndDateMeatSort", "QuarEndDateMilk", "QuarEndDateMilkSort", "AgeAtTreatmentInDays",
    "AgeAtTreatmentInMonths", "Cost", "CostSort", "BatchNo", "OpName", "UseDSIDType", "UseDSID", "UseSubType",
    "UseQtyPerDay", "UseDays", "UseDesc", "Checked", "UseID"};

class HealthList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Holds shared pointers to the earlier globals, so they stay alive while the tests use the
        // fresh ones and TearDown can put them back.
        saved = {ulvanimals::g, ulvanimals::DAO_ADO};
        ulvanimals::g = std::make_shared<Declarations>();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // The spaces around the symbol are deliberate input: the heading is expected as "Cost £",
        // with one space and none at the end.
        ulvanimals::g->g_strCurSymbol = QStringLiteral(" £ ");
        ulvanimals::g->strCurFormat = QStringLiteral("#,##0.00");
        // The working date is fixed because the withdrawal colours are judged against it; the rows
        // below end on, before and after 1 May 2024.
        ulvanimals::g->g_dtmToday = vb::DateSerial(2024, 5, 1);
        ulvanimals::g->g_blnDaysView = true;
        r.frmWorking = &screen;
        r.m_flexReport = screen.flexReport;
        r.m_msgReport = screen.msgReport;
        r.HelperClass(events);
        r.m_strRpt = QStringLiteral("MED");
        r.m_dicDef = std::make_shared<vb::Dictionary>();
        // Count() is the number of keys added so far, so the first key gets column 0, the second
        // column 1, and so on.
        for (const char* k : kKeys) r.m_dicDef->Add(QString::fromLatin1(k), std::int32_t(r.m_dicDef->Count()));
        // Both grids are prepared alike because the report code decides which one is laid out:
        // "MED" and "DCON" use flexReport, "SMED" uses msgReport. One heading row is left, so the
        // first action lands on row 1.
        for (forms::FlexGrid* g : {screen.flexReport, screen.msgReport}) {
            g->Cols(long(std::size(kKeys)));
            g->Rows(1);
            g->FixedRows(1);
        }
    }
    void TearDown() override { std::tie(ulvanimals::g, ulvanimals::DAO_ADO) = saved; }
    // A single record with a dummy field. The grid's contents come from action() instead, so its
    // value is not meant to match any row.
    static std::shared_ptr<jet::ado::Recordset> someRecords()
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("X"), jet::ado::adInteger, 4, jet::ado::adFldIsNullable);
        rs->Open();
        rs->AddNew();
        rs->Fields(QStringLiteral("X")) = vb::Variant(1);
        rs->Update();
        return rs;
    }
    // Pads the day serial to ten digits, the width of the "0000000000" that stands for no date, so
    // the keys compare correctly as text: 1 May 2024 becomes "0000045413".
    static QString day(int y, int m, int d) { return QStringLiteral("%1").arg(long(vb::DateSerial(y, m, d).serial), 10, 10, QLatin1Char('0')); }
    // An action of an animal, given as {key: text} over the animal's identity.
    void action(forms::FlexGrid& grid, int id, const char* mgtSort, std::map<QString, QString> cells = {})
    {
        std::map<QString, QString> all{{"LSIDNo", QString::number(id)}, {"LSIDType", "B1"}, {"LSIDTypeSort", "B1Z"},
                                       {"LSEarTag", QStringLiteral("UK%1").arg(id)}, {"LSEarTagSort", QStringLiteral("A%1Z").arg(id)},
                                       {"LSMgtCode", QString::number(id)}, {"LSMgtCodeSort", mgtSort}, {"LSBreed", "HO"},
                                       {"LSBreedSort", "HOZ"}, {"LSSex", "C"}, {"LSSexSort", "CZ"}, {"ActionDesc", "Penicillin"},
                                       {"QuarEndDateMeatSort", "0000000000"}, {"QuarEndDateMilkSort", "0000000000"}};
        // The caller's cells override the defaults. A key that is not in kKeys is dropped without
        // notice, since the loop below picks up just the listed ones; listed keys without a value
        // become empty cells.
        for (const auto& [k, v] : cells) all[k] = v;
        QStringList out;
        for (const char* k : kKeys) out << all[QString::fromLatin1(k)];
        grid.AddItem(out.join(QLatin1Char('\t')));
    }
    // The key must be in kKeys, because the result of the lookup is dereferenced directly.
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid().TextMatrix(row, col(key)); }
    forms::FlexGrid& grid() const { return *screen.flexReport; }

    dairytest::Screen screen;
    std::shared_ptr<dairytest::Events> events = std::make_shared<dairytest::Events>();
    // Declared after screen and events and therefore destroyed before them, as it is given
    // pointers to the screen's grids and a share of the events.
    CReports r;
    std::tuple<std::shared_ptr<Declarations>, std::shared_ptr<DAO_ADO_Functions>> saved;
};

TEST_F(HealthList, FirstRowsShowTheAnimalAndTheTotalRowCloses)
{
    // The withdrawal ends on the working date itself, the edge case that still counts as running.
    action(grid(), 123, "", {{"Cost", "12.50"}, {"QuarEndDateMeat", "01/05/24"}, {"QuarEndDateMeatSort", day(2024, 5, 1)}});
    action(grid(), 123, "", {{"Cost", ""}, {"QuarEndDateMilk", "30/04/24"}, {"QuarEndDateMilkSort", day(2024, 4, 30)}});
    action(grid(), 123, "", {{"Cost", "1,007.50"}, {"QuarEndDateMilk", "02/05/24"}, {"QuarEndDateMilkSort", day(2024, 5, 2)}});
    // A second animal with no cost and a ready-made management key, where the rows of animal 123
    // pass an empty one.
    action(grid(), 7, "     7Z");
    r.m_rsADORptData = someRecords();
    r.FormatHealth(-1, true);

    // Sorting settings as the column map places them.
    EXPECT_EQ(events->flex.links, "1,3,2,3,4,6,5,6,7,9,8,9,11,13,12,13,14,16,15,16,17,19,18,19,21,23,22,23,24,26,25,26,"
                                  "27,26,28,26,33,34,35,36,37,38,40,39,41,42");
    // These are the sort key columns of the identity fields, from LSIDTypeSort (3) to
    // AgeAtSourceInMonthsSort (29); the 34 below is UseDateSort.
    EXPECT_EQ(events->flex.special, "3,6,9,13,16,19,23,26,29");
    EXPECT_EQ(events->flex.specialSub, "34");
    EXPECT_TRUE(events->flex.swapped.empty());
    // The grouped view shows the display copies.
    EXPECT_EQ(grid().ColWidth(col("DLSEarTag")), 1440);
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 0);
    EXPECT_EQ(grid().TextMatrix(0, col("Cost")), "Cost £");
    EXPECT_EQ(grid().TextMatrix(0, col("Checked")), "Chkd");
    EXPECT_EQ(grid().ColWidth(col("Checked")), 500);
    EXPECT_EQ(grid().ColWidth(col("BatchNo")), 1000);
    EXPECT_EQ(grid().ColWidth(col("AgeAtTreatmentInDays")), 600);

    // Animal 123: identity on its first row only, its keys marked.
    EXPECT_EQ(cell(1, "DLSEarTag"), "UK123");
    EXPECT_EQ(cell(2, "DLSEarTag"), "");
    // The empty key is filled with the ten-digit number, then marked "*" on the animal's first row
    // and "@" on its later ones. "*" has the lower character code, so a comparison by code keeps
    // the identity row in front.
    EXPECT_EQ(cell(1, "LSMgtCodeSort"), "0000000123*");
    EXPECT_EQ(cell(2, "LSMgtCodeSort"), "0000000123@");
    EXPECT_EQ(cell(3, "LSMgtCodeSort"), "0000000123@");
    EXPECT_EQ(cell(1, "LSEarTagSort"), "A123*");
    EXPECT_EQ(cell(2, "LSEarTagSort"), "A123Z");
    // An existing key is kept in front of the number: "     7Z" loses its padding and final Z,
    // giving "7", then "0000000007" and the mark.
    EXPECT_EQ(cell(4, "LSMgtCodeSort"), "70000000007*");
    // Withdrawal still running on the working date: red; ended the day before: not.
    EXPECT_EQ(grid().cellFormat(1, col("QuarEndDateMeat")).foreColor, 255);
    EXPECT_NE(grid().cellFormat(2, col("QuarEndDateMilk")).foreColor, 255);
    EXPECT_EQ(grid().cellFormat(3, col("QuarEndDateMilk")).foreColor, 255);
    EXPECT_NE(grid().cellFormat(4, col("QuarEndDateMeat")).foreColor, 255);
    EXPECT_EQ(grid().cellFormat(1, col("UseDate")).alignment, 4);

    // The total row.
    const QStringList t = r.m_strTotalLine.split(QLatin1Char('\t'));
    // The line covers columns 0 to 41 and so ends with Cost; the columns after it get no field.
    ASSERT_EQ(t.size(), 42);
    EXPECT_EQ(t[col("LSEarTag")], "4 Actions");
    EXPECT_EQ(t[col("DLSEarTag")], "2 Animals");
    // 12.50 and 1,007.50 add up to 1,020.00: the thousands separator has to be read correctly and
    // the two blank costs count as nothing.
    EXPECT_EQ(t[col("Cost")], "1,020.00");
    // One heading, four actions and the total row, which is therefore row 5.
    ASSERT_EQ(grid().Rows(), 6);
    EXPECT_EQ(grid().RowData(5), 1);
    EXPECT_EQ(grid().cellFormat(5, col("Cost")).foreColor, 0xFF0000);
    EXPECT_EQ(grid().cellFormat(5, col("Cost")).alignment, 7);
    EXPECT_EQ(grid().cellFormat(5, col("ActionDesc")).alignment, 1);
}

TEST_F(HealthList, TheSortColumnChoosesTheView)
{
    action(grid(), 1, "1Z");
    r.m_rsADORptData = someRecords();
    r.FormatHealth(col("LSEarTag"), true, true);
    // The sort was asked for on the plain ear tag column, which the grouped view hides, so it is
    // moved to the visible display copy.
    EXPECT_EQ(events->flex.swapped, std::vector<long>{col("DLSEarTag")});
    EXPECT_EQ(grid().ColWidth(col("UseDesc")), 1945);
    EXPECT_EQ(grid().ColWidth(col("BatchNo")), 0);
    EXPECT_EQ(grid().TextMatrix(0, col("OpName")), "Operator*");

    struct Case { long sortCol; bool grouped; bool swaps; };
    // Identity columns and -1 give the grouped view, while ActionDesc and Cost give the plain one.
    // A swap is expected just for LSSex, as DLSEarTag already is a display copy.
    const Case cases[] = {{-1, true, false}, {col("DLSEarTag"), true, false}, {col("LSSex"), true, true},
                          {col("ActionDesc"), false, false}, {col("Cost"), false, false}};
    ulvanimals::g->g_blnDaysView = false;
    for (const Case& c : cases) {
        // The recorded swaps pile up over calls, so they are emptied before each case.
        events->flex.swapped.clear();
        r.FormatHealth2(c.sortCol, true);
        EXPECT_EQ(grid().ColWidth(col("DLSEarTag")), c.grouped ? 1440 : 0) << c.sortCol;
        EXPECT_EQ(grid().ColWidth(col("LSEarTag")), c.grouped ? 0 : 1440) << c.sortCol;
        EXPECT_EQ(events->flex.swapped.size(), c.swaps ? 1u : 0u) << c.sortCol;
        EXPECT_EQ(grid().ColWidth(col("AgeAtTreatmentInMonths")), 600);
        EXPECT_TRUE(grid().Redraw());
    }
}

TEST_F(HealthList, WithoutRowsOnlyTheHeadingsAndAnotherCodesGrid)
{
    // A marker text that shows the total line is left untouched when the grid has no actions.
    r.m_strTotalLine = QStringLiteral("earlier");
    r.m_strRpt = QStringLiteral("DCON");
    r.FormatHealth(-1, true);
    EXPECT_EQ(r.m_strTotalLine, "earlier");
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(grid().ColWidth(col("Checked")), 0);
    EXPECT_EQ(grid().TextMatrix(0, col("ActionDesc")), "Action");

    // "SMED" lays out the plain grid through its own wrapper.
    r.m_strRpt = QStringLiteral("SMED");
    action(*screen.msgReport, 5, "5Z", {{"Cost", "7.50"}});
    r.FormatHealth(col("LSMgtCode"), true);
    // Heading on row 0, the action on row 1, the total on row 2. No recordset is assigned in this
    // test, so the row in the grid is enough to get a total.
    EXPECT_EQ(screen.msgReport->RowData(2), 1);
    EXPECT_EQ(events->plain.swapped, std::vector<long>{col("DLSMgtCode")});
    EXPECT_EQ(r.m_strTotalLine.split(QLatin1Char('\t'))[col("Cost")], "7.50");
    EXPECT_EQ(screen.msgReport->ColWidth(col("Checked")), 500);
}

} // namespace

} // namespace CReports_HealthTreatments_tests
