// The medicine record book: its two heading rows by stock type and farm, the
// column widths and alignments, and the diary's group treatments added as
// rows with their withdrawal periods, filtered by the report's criteria.
#include "libs/animals/reports/tests/DairyReportScreen.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace CReports_HealthMedicines_tests {

namespace {

// As the map is filled from this list, the position is the column number. Qty (20) and UoM (21)
// share QtySort (19), which stands before them.
const char* const kKeys[] = {
    "ActionDesc", "UseDate", "UseDateSort", "LSEarTag", "DLSEarTag", "LSEarTagSort", "OpName",
    "DateTreatmentFinished", "DateTreatmentFinishedSort", "QuarEndDateMeat", "QuarEndDateMeatSort", "QuarEndDateMilk",
    "QuarEndDateMilkSort", "QuarEndDateOrganicMeat", "QuarEndDateOrganicMeatSort", "QuarEndDateOrganicMilk",
    "QuarEndDateOrganicMilkSort", "QuarEndDateOther", "QuarEndDateOtherSort", "QtySort", "Qty", "UoM", "BatchNo",
    "SLGDesc", "UseDesc", "UseID", "LSIDNo"};
// A carriage return alone breaks the lines inside a heading cell.
const QString CR = QString(QChar(13));

class MedicineBook : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_lngETagLength = 14;
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(40))");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSGroup LONG, DSDesc TEXT(40), DSMeatQDays LONG, "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSAddInfo2 LONG)");
        run("CREATE TABLE Diary (SchID LONG, SchGroup LONG, SchDate DATETIME, SchDesc TEXT(200))");
        // Withdrawal days per medicine: 28 for meat, 4 for milk and 56 in DSAddInfo2, which the
        // organic meat date is worked out from. The other two rows have type ZZ in different
        // groups, so the filter test can tell type from group.
        run("INSERT INTO Deadstock VALUES (1, 'ZM', 7, 'Penicillin', 28, 4, 0, 56)");
        run("INSERT INTO Deadstock VALUES (2, 'ZZ', 5, 'Hoof Spray', 1, 0, 0, 0)");
        // The doubled apostrophe is SQL's way of writing one inside a quoted text; the stored name
        // is Farmer's Drench.
        run("INSERT INTO Deadstock VALUES (3, 'ZZ', 7, 'Farmer''s Drench', 0, 0, 0, 0)");
        r.frmWorking = &screen;
        r.m_flexReport = screen.flexReport;
        r.HelperClass(events);
        r.m_strLSType = QStringLiteral("B");
        r.m_dicDef = std::make_shared<vb::Dictionary>();
        for (const char* k : kKeys) r.m_dicDef->Add(QString::fromLatin1(k), std::int32_t(r.m_dicDef->Count()));
        grid().Cols(long(std::size(kKeys)));
        // Two heading rows and one empty data row, the state in which the report adds its first
        // entry.
        grid().Rows(3);
        grid().FixedRows(2);
        // Stands in for the screen, which loads the group's diary entries into g_rsSchedule when
        // the report asks for them. The counter shows whether it was asked.
        events->LoadNOAHReminders = [this](long& groupNo) {
            ++reloads;
            g->g_rsSchedule = db->OpenRecordset(
                QStringLiteral("SELECT SchID, SchDate, SchDesc FROM Diary WHERE SchGroup = %1 ORDER BY SchID").arg(groupNo),
                jet::dbOpenSnapshot);
        };
    }
    void TearDown() override
    {
        // The recordset was opened on the scratch database, so it is let go before the base
        // fixture takes that down.
        g->g_rsSchedule.reset();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }
    // Adds an entry to diary group 3, the number the tests give the NR group. Jet reads a date
    // between # signs as month first, so 03/10/2024 is 10 March. Apostrophes in the text are
    // doubled for the SQL.
    void diary(int id, const char* date, const char* text)
    {
        run(QStringLiteral("INSERT INTO Diary VALUES (%1, 3, #%2#, '%3')").arg(id).arg(QLatin1String(date))
                .arg(QString::fromLatin1(text).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid().TextMatrix(row, col(key)); }
    forms::FlexGrid& grid() const { return *screen.flexReport; }
    long add(const QString& batch = {}, const QString& type = {}, long group = 0, const QString& event = {},
             const QString& op = {})
    {
        // The count comes back through the first argument; starting at -1 tells a real 0 from a
        // call that set nothing.
        long n = -1;
        r.AddNoahRemindersToGrid(n, batch, type, group, event, op, false);
        return n;
    }

    dairytest::Screen screen;
    std::shared_ptr<dairytest::Events> events = std::make_shared<dairytest::Events>();
    CReports r;
    int reloads = 0;
};

TEST_F(MedicineBook, HeadingsFollowTheStockTypeAndTheFarm)
{
    r.FormatNOAHHealth(false);
    EXPECT_EQ(grid().TextMatrix(1, col("ActionDesc")), "Name of" + CR + "veterinary" + CR + "medicine");
    EXPECT_EQ(grid().TextMatrix(1, col("OpName")), "Person" + CR + "administering" + CR + "medicine");
    EXPECT_EQ(grid().RowHeight(1), 750);
    EXPECT_EQ(grid().TextMatrix(0, col("ActionDesc")), " ");
    // The columns under this heading repeat the same text, and the merged row shows equal
    // neighbours as one wide cell.
    EXPECT_EQ(grid().TextMatrix(0, col("QuarEndDateMilk")), "Date withdrawal period ended");
    EXPECT_EQ(grid().TextMatrix(1, col("QuarEndDateOther")), "Other");
    EXPECT_EQ(grid().ColWidth(col("QuarEndDateOther")), 800);
    EXPECT_EQ(grid().ColWidth(col("QuarEndDateOrganicMeat")), 0);
    // The column is hidden on this farm but has its heading all the same.
    EXPECT_EQ(grid().TextMatrix(0, col("QuarEndDateOrganicMeat")), "Date withdrawal period ended");
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 1550);
    EXPECT_EQ(grid().ColWidth(col("UseDesc")), 0);
    EXPECT_EQ(grid().ColWidth(col("UseID")), 0);
    // Equal texts again, so that quantity and unit appear under one merged heading.
    EXPECT_EQ(grid().TextMatrix(1, col("Qty")), grid().TextMatrix(1, col("UoM")));
    EXPECT_TRUE(grid().MergeRow(0));
    EXPECT_TRUE(grid().MergeRow(1));
    // Quantities are right-aligned in the data rows, while their heading in row 1 is left-aligned.
    EXPECT_EQ(grid().cellFormat(2, col("Qty")).alignment, 7);
    EXPECT_EQ(grid().cellFormat(1, col("Qty")).alignment, 1);
    EXPECT_EQ(grid().cellFormat(1, col("QuarEndDateMeat")).alignment, 4);
    EXPECT_EQ(grid().cellFormat(2, col("ActionDesc")).alignment, 1);
    // Pairs of a column and its sort column; Qty and UoM both go by 19, so a click on either gives
    // the same order.
    EXPECT_EQ(events->flex.links, "1,2,3,5,4,5,7,8,9,10,13,14,11,12,15,16,17,18,20,19,21,19");

    // Products on an organic sheep farm, with the comment.
    g->g_bOrganic = true;
    r.m_strLSType = QStringLiteral("S");
    r.FormatNOAHHealth(true, QStringLiteral("zm"));
    // The trailing breaks pad the heading to three lines, so the text stands at the top of the
    // cell.
    EXPECT_EQ(grid().TextMatrix(1, col("OpName")), "Operator" + CR + CR);
    EXPECT_EQ(grid().TextMatrix(1, col("DateTreatmentFinished")), "Date action" + CR + "finished" + CR);
    EXPECT_EQ(grid().TextMatrix(1, col("SLGDesc")), "Source of" + CR + "the product" + CR);
    EXPECT_EQ(grid().RowHeight(1), 550);
    EXPECT_EQ(grid().TextMatrix(1, col("QuarEndDateOrganicMilk")), "Milk (Organic)");
    // The organic setting reverses the earlier picture: the organic milk column opens and "Other"
    // closes.
    EXPECT_EQ(grid().ColWidth(col("QuarEndDateOrganicMilk")), 800);
    EXPECT_EQ(grid().ColWidth(col("QuarEndDateOther")), 0);
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 2535);
    EXPECT_EQ(grid().ColWidth(col("UseDesc")), 1600);
    EXPECT_EQ(grid().TextMatrix(1, col("UseDesc")), "Comment" + CR);
}

TEST_F(MedicineBook, GroupTreatmentsOfTheDiaryBecomeRows)
{
    // The report finds its diary entries through this NR group; its number, 3, is the one diary()
    // writes.
    run("INSERT INTO StockLocGroup VALUES ('NR', 3, 'Group Treatments (NOAH)')");
    // The text is a comma-separated list: medicine, animals, person, quantity, unit, batch and
    // source. The spaces around the parts test the trimming, and the eighth part must not run into
    // the source.
    diary(11, "03/10/2024", " Penicillin , Heifers, Tom, 20, ml, B123, Vet Store, extra");
    diary(12, "03/11/2024", "Hoof Spray");
    diary(13, "03/12/2024", "Farmer's Drench, Calves");
    r.m_rsADORptData = std::make_shared<jet::ado::Recordset>();   // no uses in the book
    r.FormatNOAHHealth(false);
    // The result is the number of entries added, not the number of rows in the grid.
    EXPECT_EQ(add(), 3);
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(grid().Rows(), 5);   // the first entry took the empty row below the headings
    EXPECT_EQ(cell(2, "UseID"), "NR|11");
    EXPECT_EQ(cell(2, "ActionDesc"), "Penicillin");
    EXPECT_EQ(cell(2, "UseDate"), "10/03/24");
    EXPECT_EQ(cell(2, "DateTreatmentFinished"), "10/03/24");
    // The sort column holds the date's serial number, since dd/mm/yy text would not sort by time.
    EXPECT_EQ(cell(2, "UseDateSort"), QString::number(long(vb::DateSerial(2024, 3, 10).serial)));
    EXPECT_EQ(cell(2, "QuarEndDateMeat"), "06/04/24");   // 28 days, the day of treatment the first
    EXPECT_EQ(cell(2, "QuarEndDateMilk"), "13/03/24");
    // 56 days with 10 March as the first end on 4 May. The next line stays empty because that
    // period is 0 days.
    EXPECT_EQ(cell(2, "QuarEndDateOrganicMeat"), "04/05/24");
    EXPECT_EQ(cell(2, "QuarEndDateOrganicMilk"), "");
    EXPECT_EQ(cell(2, "LSEarTag"), "Heifers");
    EXPECT_EQ(cell(2, "OpName"), "Tom");
    EXPECT_EQ(cell(2, "QtySort"), "20");
    EXPECT_EQ(cell(2, "UoM"), "ml");
    EXPECT_EQ(cell(2, "BatchNo"), "B123");
    EXPECT_EQ(cell(2, "SLGDesc"), "Vet Store");
    // The heading rows are merged, but in a data row merging would run equal neighbours, such as
    // empty cells, together.
    EXPECT_FALSE(grid().MergeRow(2));
    // One day of withdrawal ends on the day itself; the name alone leaves the rest empty.
    EXPECT_EQ(cell(3, "QuarEndDateMeat"), "11/03/24");
    // 0 days of milk withdrawal give no date at all, unlike the 1 day for meat, which gives the
    // day of treatment.
    EXPECT_EQ(cell(3, "QuarEndDateMilk"), "");
    EXPECT_EQ(cell(3, "LSEarTag"), "");
    // An apostrophe in the name finds its medicine.
    EXPECT_EQ(cell(4, "LSEarTag"), "Calves");
    EXPECT_EQ(cell(4, "QuarEndDateMeat"), "");
}

TEST_F(MedicineBook, TheCriteriaFilterTheDiaryRows)
{
    run("INSERT INTO StockLocGroup VALUES ('NR', 3, 'Group Treatments (NOAH)')");
    diary(11, "03/10/2024", "Penicillin, Heifers, Tom, 20, ml, B123");
    diary(12, "03/11/2024", "Hoof Spray");
    diary(13, "03/12/2024", "Farmer's Drench, Calves, Ann");
    // This medicine has no Deadstock row, so the type and group test has nothing to compare it
    // with.
    diary(14, "03/13/2024", "Unknown Tonic, Cows, Tom");
    r.m_rsADORptData = std::make_shared<jet::ado::Recordset>();
    r.FormatNOAHHealth(false);
    struct Case { const char* what; QString batch, type; long group; QString event, op; long rows; };
    // Batch, medicine and person are written in another case than the diary has them, so a match
    // shows that case is ignored. Type and group widen each other: Penicillin comes in by type ZM,
    // Hoof Spray by group 5, and the unknown tonic is kept as well.
    const Case cases[] = {
        {"no criteria", {}, {}, 0, {}, {}, 4},
        {"batch", QStringLiteral("b123"), {}, 0, {}, {}, 1},
        {"type ZM or group 5", {}, QStringLiteral("ZM"), 5, {}, {}, 3},   // the drench (ZZ, 7) is left out
        {"medicine", {}, {}, 0, QStringLiteral("HOOF SPRAY"), {}, 1},
        {"person", {}, {}, 0, {}, QStringLiteral("tom"), 2},
    };
    for (const Case& c : cases) {
        // Drops the rows the previous case added; the check itself uses the returned count, not
        // the grid.
        grid().Rows(3);
        EXPECT_EQ(add(c.batch, c.type, c.group, c.event, c.op), c.rows) << c.what;
    }
    // Without the diary group nothing is asked of the screen.
    run("DELETE FROM StockLocGroup");
    // The cases above have already called the screen, so the counter starts again before the
    // check.
    reloads = 0;
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(reloads, 0);
}

} // namespace

} // namespace CReports_HealthMedicines_tests
