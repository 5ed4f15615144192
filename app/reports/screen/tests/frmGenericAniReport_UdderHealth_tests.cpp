// The udder-health reports and the drying-off lists on the report screen, run
// on a small scenario herd: each code's run fills its grid or tabs with the
// sort it comes in, a header click keeps the bands, groups and total rows
// where they belong, and a point of the cell-count charts opens the animals
// behind it.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/main/Dashboard.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/report/Twips.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <cmath>

namespace {

using xavtest::ReportScreenFixture;

class UdderHealthScreen : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 4, 10);
        HerdFixture::SetFixtureGlobals(today);
        // Five cows calved on 1 January 2024, recorded monthly: on the last
        // recording one is over 200, one under, one absent, one not tested
        // and one had mastitis five days before.
        QByteArray text;
        for (int cow = 1; cow <= 5; ++cow)
            text += QStringLiteral("2022-01-10 purchase UK70000%1 sex=C dob=2019-03-01\n").arg(cow).toLatin1();
        for (int cow = 1; cow <= 5; ++cow)
            text += QStringLiteral("2024-01-01 calving UK70000%1 calf=UK70001%1 sex=B\n").arg(cow).toLatin1();
        for (const char* date : {"2024-02-10", "2024-03-10"})
            for (int cow = 1; cow <= 5; ++cow)
                text += QStringLiteral("%1 milk UK70000%2 yield=30 fat=4.0 protein=3.2 cells=%3\n")
                            .arg(QLatin1String(date))
                            .arg(cow)
                            .arg(cow == 1 && QLatin1String(date) == QLatin1String("2024-03-10") ? 260 : 90 + cow)
                            .toLatin1();
        text += "2024-04-05 mastitis UK700005 quarters=FL severity=mild\n"
                "2024-04-10 milk UK700001 yield=28 fat=4.1 protein=3.3 cells=450\n"
                "2024-04-10 milk UK700002 yield=31 fat=3.9 protein=3.1 cells=150\n"
                "2024-04-10 milk UK700003 yield=27 fat=4.0 protein=3.2 cells=99999\n"
                "2024-04-10 milk UK700004 yield=29 fat=4.2 protein=3.3 cells=0\n"
                "2024-04-10 milk UK700005 yield=22 fat=4.4 protein=3.4 cells=0\n";
        BuildScenarioHerd(text, today);
        form->resize(1280, 1024);
    }
    void open(const QString& code)
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(code, QStringLiteral("B"), today, today, QString(), vb::Variant(false), 60,
                                             400);
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
    }
    // Runs the report as "Show Report" does.
    void run()
    {
        ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        QCoreApplication::processEvents();
    }
    QString selectedTab() const
    {
        return form->tabRptView->SelectedItem() ? form->tabRptView->SelectedItem()->Key() : QString();
    }
    // The rows below the headings: the row data of each, and its text in a column.
    std::vector<long> rowData() const
    {
        std::vector<long> marks;
        forms::FlexGrid& grid = *form->msgReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) marks.push_back(grid.RowData(r));
        return marks;
    }
    QStringList column(const char* key) const
    {
        QStringList cells;
        forms::FlexGrid& grid = *form->msgReport;
        const long c = form->ColOf(QString::fromLatin1(key));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) cells << grid.TextMatrix(r, c);
        return cells;
    }
    // Sorts the plain grid by the column of the key, as a header click does.
    void sortBy(const char* key)
    {
        form->ulvmsgReport->SortColumn(QString::number(form->ColOf(QString::fromLatin1(key))));
        QCoreApplication::processEvents();
    }
};

TEST_F(UdderHealthScreen, EachCowListFillsItsGridMarkedSortedByItsOwnColumn)
{
    struct Case {
        const char* code;
        const char* sortKey;   // the column the list comes sorted by
        const char* suffix;    // the direction written beside it
        int cows;              // cows listed
    } cases[] = {
        {"ISCC", "ISCC", ",DESC", 5},
        {"MCPS", "LSMgtCode", ",ASC", 5},
        {"SCCAL", "CurrentStatus", ",ASC", 4},
        {"DOLC", "DryDate", ",ASC", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (form->Loaded()) forms::Unload(*form);
        form = std::make_unique<frmGenericAniReport>();
        forms::Load(*form);
        form->resize(1280, 1024);
        open(QString::fromLatin1(c.code));
        if (!form->m_Reports->m_rsRptData || form->m_Reports->m_rsRptData->RecordCount() == 0) run();
        ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        ASSERT_TRUE(form->m_Reports->m_rsRptData);
        EXPECT_EQ(form->m_Reports->m_rsRptData->RecordCount(), c.cows);
        // Each cow has her row in the grid.
        long cowRows = 0;
        for (long row : rowData()) cowRows += row == 0;
        EXPECT_EQ(cowRows, c.cows) << column("LSMgtCode").join(u'|').toStdString();
        EXPECT_EQ(form->ulvmsgReport->SortColumn(),
                  QString::number(form->ColOf(QString::fromLatin1(c.sortKey))) + QLatin1String(c.suffix));
        EXPECT_TRUE(form->msgReport->Visible());
        xavtest::KeepScreenshot(*form, QStringLiteral("udder_list_%1.png").arg(QString::fromLatin1(c.code).toLower()));
        shown.clear();
    }
}

// The printed action list: the texts of neighbouring columns, headings and
// figures alike, stand apart on their lines ("No. Cases" beside "Qrt(s)", a
// count beside its quarters, the contribution beside the status).
TEST_F(UdderHealthScreen, ThePrintedActionListKeepsAGapBetweenItsColumns)
{
    open(QStringLiteral("SCCAL"));
    if (!form->m_Reports->m_rsRptData || form->m_Reports->m_rsRptData->RecordCount() == 0) run();
    ASSERT_TRUE(xavtest::Click(form->cmdPrint));
    QCoreApplication::processEvents();
    rptGenericGridDesigner* designer = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGenericReport") && f->Loaded()) designer = dynamic_cast<rptGenericGridDesigner*>(f);
    ASSERT_NE(designer, nullptr);
    const report::Report& rpt = designer->Report();
    if (const QString dir = xavtest::ArtefactsFolder(); !dir.isEmpty()) {
        report::PdfExport pdf;
        pdf.FileName = QDir(dir).filePath(QStringLiteral("udder_health_action_list.pdf"));
        pdf.Export(rpt);
    }
    ASSERT_FALSE(rpt.Pages().empty());
    // Where each text prints across its line, in twips.
    struct Shown {
        QString text;
        int top, left, right, alignment;
    };
    std::vector<Shown> shown;
    const int margin = rpt.PageSettings.LeftMargin;
    for (const report::PageItem& it : rpt.Pages().front().items()) {
        if (it.kind != report::ItemKind::Text || it.text.trimmed().isEmpty() || it.rect.width() <= 0) continue;
        int widest = 0;
        for (const QString& word : it.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, report::TextWidth(word, it.font));
        // No text is cut by the room kept at its sides: a word that fits its
        // column fits the room for text.
        for (const auto& col : designer->Columns())
            if (it.rect.left() >= margin + col.left && it.rect.right() < margin + col.left + col.width &&
                widest <= col.width)
                EXPECT_LE(widest, it.rect.width()) << it.text.toStdString();
        const QFontMetricsF fm(report::TwipsFont(it.font));
        const int flags = Qt::TextWordWrap | (it.alignment == 1 ? Qt::AlignRight : it.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        const QRectF inTwips = fm.boundingRect(QRectF(0, 0, it.rect.width(), 1e7), flags, it.text);
        const int width = int(std::ceil(std::min(inTwips.width(), double(it.rect.width()))));
        int left = it.rect.left();
        if (it.alignment == 1) left = it.rect.right() + 1 - width;
        if (it.alignment == 2) left = it.rect.left() + (it.rect.width() - width) / 2;
        shown.push_back({it.text, it.rect.top(), left, left + width, it.alignment});
    }
    // A figure or heading set to the right of its column and the text set to
    // the left of the next one stand apart.
    int pairs = 0;
    for (const Shown& a : shown)
        for (const Shown& b : shown) {
            if (&a == &b || a.top != b.top || b.left < a.left || a.alignment != 1 || b.alignment != 0) continue;
            bool next = true;
            for (const Shown& c : shown)
                if (&c != &a && &c != &b && c.top == a.top && c.left >= a.left && c.left < b.left) next = false;
            if (!next) continue;
            ++pairs;
            EXPECT_GE(b.left - a.right, 45) << '"' << a.text.toStdString() << "\" then \"" << b.text.toStdString() << '"';
        }
    EXPECT_GE(pairs, 6);
    forms::Unload(*designer);
}

TEST_F(UdderHealthScreen, CellCountsKeepTheirBandsAndTotalThroughASort)
{
    open(QStringLiteral("ISCC"));
    if (!form->m_Reports->m_rsRptData || form->m_Reports->m_rsRptData->RecordCount() == 0) run();
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    // By count: a band header (5) over each band, the blue total (1) last.
    const std::vector<long> byCount{5, 0, 5, 0, 5, 0, 0, 5, 0, 1};
    EXPECT_EQ(rowData(), byCount) << column("ISCC").join(u'|').toStdString();
    EXPECT_TRUE(column("ISCC").contains(QStringLiteral("Mastitis")));
    EXPECT_TRUE(column("ISCC").contains(QStringLiteral("No Test")));
    EXPECT_TRUE(column("ISCC").contains(QStringLiteral("Absent")));
    EXPECT_EQ(column("LSID").last(), "ALL");
    EXPECT_TRUE(column("LSMgtCode").last().startsWith(QStringLiteral("5 Cows Listed")));

    // By management code: the bands go, the total stays last, once.
    sortBy("LSMgtCode");
    EXPECT_EQ(rowData(), (std::vector<long>{0, 0, 0, 0, 0, 1}));
    // And back by count: the bands come back.
    sortBy("ISCC");
    EXPECT_EQ(rowData().size(), byCount.size());
    EXPECT_EQ(rowData().back(), 1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

TEST_F(UdderHealthScreen, DryingOffListPutsItsTotalBackLastAfterASort)
{
    open(QStringLiteral("DOLC"));
    if (!form->m_Reports->m_rsRptData || form->m_Reports->m_rsRptData->RecordCount() == 0) run();
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    // Five cows and the total under them.
    EXPECT_EQ(rowData(), (std::vector<long>{0, 0, 0, 0, 0, 1}));
    sortBy("LSMgtCode");
    EXPECT_EQ(rowData(), (std::vector<long>{0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

TEST_F(UdderHealthScreen, CellCountAnalysisDrawsItsTablesAndOpensTheCowsBehindAPoint)
{
    open(QStringLiteral("HPSCC"));
    if (!form->m_ReportsHelper->m_blnSCCData) run();
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    ASSERT_TRUE(form->m_ReportsHelper->m_blnSCCData);
    QStringList keys;
    for (int i = 1; i <= form->tabRptView->Count(); ++i) keys << form->tabRptView->Item(i)->Key();
    EXPECT_EQ(keys, (QStringList{"CRITERIA", "LNIR", "HSCC", "DPIR", "DPNIR", "DPCR", "SCCDETAIL"}));
    EXPECT_EQ(selectedTab(), "LNIR");
    EXPECT_TRUE(form->graReport->Visible());
    EXPECT_GT(form->graReport->RowCount(), 0);
    xavtest::KeepScreenshot(*form, QStringLiteral("udder_scc_lnir.png"));

    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("HSCC")));
    EXPECT_TRUE(form->graReport->Visible());
    const int months = form->graReport->RowCount();
    ASSERT_GT(months, 0);

    // The latest month's "% > 200K" bar: the cow over 200 on the last recording.
    form->m_ReportsHelper->ChartPointClicked(2, months);
    EXPECT_EQ(selectedTab(), "SCCDRILLDOWN");
    EXPECT_TRUE(form->msgReport->Visible());
    // One cow, then the blank row (4) and the total (1) under her.
    EXPECT_EQ(rowData(), (std::vector<long>{0, 4, 1}));
    EXPECT_EQ(column("Level").first(), "High SCC");
    EXPECT_EQ(form->m_Reports->m_strTotalLine.split(u'\t').last(), "Total of 1 Animal");
    xavtest::KeepScreenshot(*form, QStringLiteral("udder_scc_drilldown.png"));

    // Back to the chart it came from.
    EXPECT_FALSE(form->ReturnFromDrillDown());
    EXPECT_EQ(selectedTab(), "HSCC");
    EXPECT_LT(form->TabIndexOf(QStringLiteral("SCCDRILLDOWN")), 0);

    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("SCCDETAIL")));
    EXPECT_TRUE(form->msgReport->Visible());
    EXPECT_FALSE(form->graReport->Visible());
    const QStringList items = column("Item");
    EXPECT_EQ(items.first(), "Lactation New Infection Rates (%)");
    EXPECT_TRUE(items.contains(QStringLiteral("Dry Period Cure Rate (%)")));
    EXPECT_EQ(rowData().front(), 5);
    xavtest::KeepScreenshot(*form, QStringLiteral("udder_scc_detail.png"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

TEST(CellCountAnalysis, DrillCodesOfTheChartSeries)
{
    struct Case {
        const char* view;
        long series;
        const char* code;
    } cases[] = {{"LNIR", 1, "LL1"}, {"LNIR", 2, ""},    {"LNIR", 3, "LL1"}, {"HSCC", 1, "HH1"}, {"HSCC", 3, "HH2"},
                 {"HSCC", 4, ""},    {"DPIR", 2, "FF2"}, {"DPNIR", 1, "NN1"}, {"DPCR", 3, "CC2"}, {"SCCDETAIL", 1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(GenericAnimalReportsHelper::SCCDrillCode(QString::fromLatin1(c.view), c.series), c.code)
            << c.view << " " << c.series;
}

TEST_F(UdderHealthScreen, MastitisAnalysisOpensOnItsMonthlyCowCases)
{
    open(QStringLiteral("HPMA"));
    if (!form->m_ReportsHelper->m_blnMastitisData) run();
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    ASSERT_TRUE(form->m_ReportsHelper->m_blnMastitisData);
    EXPECT_EQ(selectedTab(), "CMAC");
    EXPECT_TRUE(form->graReport->Visible());
    EXPECT_TRUE(form->m_varAnalysisCells6.IsArray());
    xavtest::KeepScreenshot(*form, QStringLiteral("udder_hpma_cmac.png"));
}

TEST_F(UdderHealthScreen, MastitisContributionOpensOnItsClinicalShare)
{
    open(QStringLiteral("MACON"));
    if (!form->m_ReportsHelper->m_blnMastitisData) run();
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    ASSERT_TRUE(form->m_ReportsHelper->m_blnMastitisData);
    EXPECT_EQ(selectedTab(), "CLINICAL");
    EXPECT_TRUE(form->graReport->Visible());
    // The case of 5 April, a first case of lactation origin.
    ASSERT_TRUE(form->m_Reports->m_rsADORptData);
    EXPECT_GE(form->m_Reports->m_rsADORptData->RecordCount(), 1);
    xavtest::KeepScreenshot(*form, QStringLiteral("udder_macon_clinical.png"));
}

TEST_F(UdderHealthScreen, LamenessActionListRunsOnAHerdWithoutScoringOccasions)
{
    // The herd has no mobility scores: the list comes back empty, with the
    // one scoring-date element 0, and nothing is refused.
    open(QStringLiteral("HLAL"));
    if (!form->m_Reports->m_rsADORptData) run();
    ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    ASSERT_TRUE(form->m_Reports->m_rsADORptData);
    EXPECT_EQ(form->m_Reports->m_rsADORptData->RecordCount(), 0);
    ASSERT_TRUE(form->m_varAnalysisCells.IsArray());
    EXPECT_EQ(form->m_varAnalysisCells.ArrayRef().size(), 1u);
    EXPECT_TRUE(form->m_Reports->m_blnADOMode);
    xavtest::KeepScreenshot(*form, QStringLiteral("udder_hlal.png"));
}

TEST_F(UdderHealthScreen, DashboardCellCountGaugeOpensTheAnalysisOnItsHighCountView)
{
    // A main screen without graphs: no gauge's state of an earlier screen
    // stands in the way of the drill-down.
    forms::Form intro(QStringLiteral("frmIntro"));
    intro.show();
    xavora::LoadDashboard(intro);
    xavora::DashboardSlotDrillDown(intro, 6);
    QCoreApplication::processEvents();
    frmGenericAniReport* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<frmGenericAniReport*>(w); f && f != form.get() && f->isVisible()) opened = f;
    ASSERT_NE(opened, nullptr) << shown.join(u'|').toStdString();
    EXPECT_EQ(opened->m_Reports->m_strRpt, "HPSCC");
    ASSERT_TRUE(opened->tabRptView->SelectedItem());
    EXPECT_EQ(opened->tabRptView->SelectedItem()->Key(), "HSCC");
    EXPECT_TRUE(opened->m_ReportsHelper->m_blnSCCData);
    EXPECT_TRUE(opened->graReport->Visible());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    xavtest::KeepScreenshot(*opened, QStringLiteral("udder_dashboard_hscc.png"));
    forms::Unload(*opened);
}

} // namespace
