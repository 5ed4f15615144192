// The report screen's livestock reconciliations and herd production summary
// on a small scenario herd: the herd on a date and its user-controlled sort,
// the reconciliation against a national herd file, a herd file that cannot be
// read, and the herd's group entries.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/queries/Animal_Reports.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ReconciliationScreen : public xavtest::ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 6, 15);
        HerdFixture::SetFixtureGlobals(today);
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        BuildScenarioHerd("2021-03-10 purchase UK123456100099 sex=C dob=2019-04-02\n"
                          "2022-02-08 calving UK123456100099 calf=UK123456100120 sex=H\n"
                          "2022-05-01 purchase UK123456100153 sex=C dob=2020-01-01\n"
                          "2023-03-11 sale UK123456100099\n"
                          "2024-06-14 purchase UK123456100131 sex=B dob=2023-06-15\n",
                          today);
        form->resize(1280, 1024);
    }
    // The ear tags of the grid's animal rows (those with a record number), in
    // order; the headings, counts and totals the layout adds between them are
    // left out.
    std::vector<std::string> tags() const
    {
        std::vector<std::string> out;
        forms::FlexGrid& grid = *form->flexReport;
        const long col = form->ColOf(QStringLiteral("LSEarTag"));
        const long id = form->ColOf(QStringLiteral("LSIDNo"));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            bool number = false;
            grid.TextMatrix(r, id).trimmed().toLong(&number);
            if (number) out.push_back(grid.TextMatrix(r, col).trimmed().toStdString());
        }
        return out;
    }
    // The texts of the grid's rows in the ear-tag column, every row.
    QStringList earTagColumn() const
    {
        QStringList out;
        forms::FlexGrid& grid = *form->flexReport;
        const long col = form->ColOf(QStringLiteral("LSEarTag"));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) out << grid.TextMatrix(r, col).trimmed();
        return out;
    }
    void open(const QString& code, long type, const QString& file = QString())
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(code, QStringLiteral("B"), today, today, QString(), vb::Variant(false), 0, 0,
                                             file, type, QString(), false, false, QString(), QString(), QString(),
                                             QString(), QString(), QString(), QString());
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
    }
    // On the criteria tab, moves the "Report Type" list one entry with an
    // arrow key and shows the report again.
    void chooseType(Qt::Key key, int times = 1)
    {
        ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("CRITERIA")));
        forms::ComboBox* c = form->cboADOEvent1;
        ASSERT_TRUE(xavtest::Click(c->widget()));
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < times; ++i) xavtest::Press(c->widget(), key);
        ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    }
};

TEST_F(ReconciliationScreen, TheHerdOnTheDayAndItsOwnSort)
{
    open(QStringLiteral("LREC"), ERT_FARM_AUDIT);
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_EQ(form->cboADOEvent1->Text(), "Farm Audit");
    // Joined the day before first, then the herd by age band.
    EXPECT_EQ(tags(), (std::vector<std::string>{"UK123456100131", "UK123456100120", "UK123456100153"}));
    // Under its section and sub-group headings, the counts in the headings.
    const QStringList audit = earTagColumn();
    ASSERT_GE(audit.size(), 2);
    EXPECT_EQ(audit[0], "Additions");
    EXPECT_TRUE(audit.contains("Existing")) << audit.join(u'|').toStdString();
    EXPECT_EQ(form->flexReport->ColWidth(form->ColOf(QStringLiteral("Empty1"))), 2800) << "the comment column";
    xavtest::KeepScreenPicture(*form, QStringLiteral("livestock_reconciliation.png"));

    // "User Controlled Sort" builds the compared records once ...
    chooseType(Qt::Key_Down);
    EXPECT_EQ(form->cboADOEvent1->Text(), "User Controlled Sort");
    EXPECT_EQ(form->m_lngLastReconciliationType, ERT_USER_CONTROLLED);
    auto held = form->m_Reports->m_rsADORptData;
    ASSERT_TRUE(held);
    EXPECT_EQ(held->RecordCount(), 3);
    // ... and "BCMS Statement" after it only sorts them again.
    chooseType(Qt::Key_Up, 2);
    EXPECT_EQ(form->cboADOEvent1->Text(), "BCMS Statement");
    EXPECT_EQ(form->m_Reports->m_rsADORptData, held);
    EXPECT_EQ(held->Sort(), Animal_Reports::ReconciliationOrderBy());
    EXPECT_EQ(tags(), (std::vector<std::string>{"UK123456100120", "UK123456100153", "UK123456100131"}));
    // The herd on the holding closes with its three blue total lines.
    const QStringList statement = earTagColumn();
    ASSERT_GE(statement.size(), 7);
    EXPECT_EQ(statement.mid(statement.size() - 3),
              QStringList({"Total Cattle On Holding: 3", "Total Male Cattle On Holding: 1",
                           "Total Female Cattle On Holding: 2"}));
    forms::FlexGrid& grid = *form->flexReport;
    EXPECT_EQ(grid.cellFormat(grid.Rows() - 1, form->ColOf(QStringLiteral("LSEarTag"))).foreColor, 16711680);
    EXPECT_EQ(form->flexReport->TextMatrix(0, form->ColOf(QStringLiteral("GenDamID"))), "Genetic Dam ID");
    xavtest::KeepScreenPicture(*form, QStringLiteral("livestock_reconciliation_statement.png"));
    EXPECT_EQ(ends, 0);
    form->Hide();
}

TEST_F(ReconciliationScreen, TheNationalHerdFileGivesTheDateAndTheDifferences)
{
    const QString path = dir.filePath(QStringLiteral("herd.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CTS,H,HOLDING,14/06/2024\n"
            "1,A,01,UK123456100120,HO,F,08/02/2022,UK123456100099,,,08/02/2022\n"
            "2,A,01,UK999999900001,HF,F,01/01/2021,,,,01/02/2021\n"
            "3,T\n");
    f.close();
    open(QStringLiteral("BCMS"), 0, path);
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    EXPECT_EQ(vb::CDate(form->dtpEvent1->Value()), vb::DateSerial(2024, 6, 14)) << "the file's date";
    ASSERT_TRUE(form->m_rsHerdListFile);
    EXPECT_EQ(form->m_rsHerdListFile->RecordCount(), 2);
    // On 14/06/2024: the calf is in the file with a different breed or the
    // same; the cow bought in 2022 is not in the file; the file's unknown
    // animal is listed first.
    const std::vector<std::string> listed = tags();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "UK999999900001");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "UK123456100153"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "UK123456100131"), listed.end()) << "bought on the file's date";
    EXPECT_EQ(ends, 0);
    xavtest::KeepScreenPicture(*form, QStringLiteral("herd_file_reconciliation.png"));
    form->Hide();
}

TEST_F(ReconciliationScreen, AHerdFileThatCannotBeReadIsShownAndLosesNothing)
{
    open(QStringLiteral("NIHL"), 0, dir.filePath(QStringLiteral("missing.csv")));
    EXPECT_EQ(ends, 0) << "no report error ends the program";
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("File not found"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(form->m_rsHerdListFile);
    EXPECT_EQ(vb::CDate(form->dtpEvent1->Value()), xavora::g->g_dtmToday);
    if (form->Loaded()) form->Hide();
}

TEST_F(ReconciliationScreen, HerdProductionSummaryReadsTheGroupEntries)
{
    open(QStringLiteral("MHPS"), 0);
    EXPECT_EQ(ends, 0);
    jet::RecordsetPtr rs = form->m_Reports->m_rsRptData;
    ASSERT_TRUE(rs);
    long entries = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        ++entries;
        EXPECT_FALSE(vb::NzStr((*rs)(QStringLiteral("DateIn"))).isEmpty());
    }
    EXPECT_GT(entries, 0);
    // Laid out in the report grid, one row per entry.
    forms::FlexGrid& grid = *form->msgReport;
    EXPECT_EQ(grid.Rows() - grid.FixedRows(), entries);
    EXPECT_EQ(grid.TextMatrix(grid.FixedRows(), form->ColOf(QStringLiteral("SLGDesc"))).trimmed().isEmpty(), false);
    xavtest::KeepScreenPicture(*form, QStringLiteral("herd_production_summary.png"));
    if (form->Loaded()) form->Hide();
}

} // namespace
