// A cow's movement history from the movement list query laid out on the
// report screen's grid: her purchase, her calf's birth, her re-tag (with the
// old and the new tag on two rows) and her sale with the buyer's holding.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/tests/Screenshots.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace frmGenericAniReport_MovementHistory_tests {

namespace {

// Adds nothing to the report screen fixture; it only gives the test below its own suite name.
class MovementHistoryScreen : public xavtest::ReportScreenFixture {};

// Runs the movement query on a scenario herd, copies its records into the grid by hand and lets
// the form's report object format them. The sale in the scenario names the new tag, because by
// then the re-tag has taken place.
TEST_F(MovementHistoryScreen, ReTagShowsTheOldAndTheNewTag)
{
    const vb::Date today = vb::DateSerial(2024, 6, 15);
    BuildScenarioHerd("2021-03-10 purchase UK123456100099 sex=C dob=2019-04-02 seller=\"Hill Farm\"\n"
                      "2022-02-08 calving UK123456100099 calf=UK123456100120 sex=H\n"
                      "2022-11-20 retag UK123456100099 new=UK123456100199\n"
                      "2023-03-11 sale UK123456100199 buyer=\"County Market\" price=1200\n",
                      today);
    // The query gets its animals through a saved selection passed by name, so this must exist
    // before MovementQuery8 runs. It takes in the whole Livestock table, the calf included.
    xavora::g_dbDataSet->CreateQueryDef(
        QStringLiteral("TEMP_ANI_SELECT_BASETESTPC"),
        QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTagSort, LSBreed AS BrdOfficial, "
                       "LSColour AS ClrCode FROM Livestock"));
    CAniReports reports;
    jet::RecordsetPtr none;
    std::shared_ptr<jet::ado::Recordset> rs;
    reports.MovementQuery8(none, false, true, 0, QStringLiteral("TEMP_ANI_SELECT_BASETESTPC"), {}, {}, {}, {}, 0, 0,
                           {}, true, &rs, true, {}, QStringLiteral("B"));
    ASSERT_TRUE(rs);
    ASSERT_GT(rs->RecordCount(), 0);

    // The report screen shown on its report tab (the herd's reconciliation),
    // then its grid bound to the movements as the screen binds a report: a
    // heading row and one row per record.
    const vb::Variant day(today);
    form->frmGenericAniReportSetUpParams(QStringLiteral("LREC"), QStringLiteral("B"), day, day, QString(),
                                         vb::Variant(false), 0, 0, QString(), ERT_FARM_AUDIT, QString(), false, false,
                                         QString(), QString(), QString(), QString(), QString(), QString(), QString());
    form->resize(1280, 1024);
    form->Show(forms::vbModeless);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    // Cut down to the heading row, so that AddItem puts the first record in row 1; with one column
    // per field, field f lands in column f.
    forms::FlexGrid& grid = *form->flexReport;
    grid.Clear();
    grid.FixedRows(1);
    grid.Rows(1);
    grid.Cols(rs->Fields().Count());
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        // A null becomes an empty text, which keeps its place between the tabs and stops later
        // fields from sliding a column to the left.
        for (long f = 0; f < rs->Fields().Count(); ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
        grid.AddItem(cells.join(u'\t'));
    }
    // The copying loop ran to the end of the records, so the recordset is put back on its first
    // one before the report object gets it.
    rs->MoveFirst();
    CReports& r = *form->m_Reports;
    r.m_rsADORptData = rs;
    r.m_strLSType = QStringLiteral("B");
    r.FormatMovements();

    QStringList rows;
    // Looks the column up by field name in the report's definitions, so the checks do not depend
    // on column order. The name must be defined there, as the result is dereferenced unchecked.
    auto cell = [&](long row, const char* key) {
        return grid.TextMatrix(row, vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))));
    };
    // The heading row is left out, so rows[i] stands for grid row i + 1.
    for (long i = 1; i < grid.Rows(); ++i)
        rows << cell(i, "MovementType") + u'|' + cell(i, "NABusNameSource") + u'|' + cell(i, "NABusNameDest");
    // Gives the index of the first matching row, or -1. The closing bar in "Re-Tag|" makes the
    // whole movement type match, not just its beginning.
    auto rowStarting = [&rows](const char* start) {
        for (long i = 0; i < rows.size(); ++i)
            if (rows[i].startsWith(QString::fromLatin1(start))) return i;
        return -1L;
    };
    const long retag = rowStarting("Re-Tag|");
    ASSERT_GE(retag, 0) << rows.join(u',').toStdString();
    EXPECT_EQ(rows[retag], QStringLiteral("Re-Tag|OldTag:|UK123456100099"));
    // The second row of a re-tag has no movement type, so it can only be found by its place
    // directly under the first.
    EXPECT_EQ(rows[retag + 1], QStringLiteral("|NewTag:|UK123456100199"));
    EXPECT_GE(rowStarting("Birth||"), 0) << rows.join(u',').toStdString();
    EXPECT_GE(rowStarting("Purchase|Hill Farm|"), 0);
    // The sale must come below both re-tag rows; a missing sale gives -1 and fails here too.
    EXPECT_GT(rowStarting("Sold|"), retag + 1);
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*form, QStringLiteral("movement_history.png"));
    form->Hide();
}

} // namespace

} // namespace frmGenericAniReport_MovementHistory_tests
