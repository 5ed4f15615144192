// The chooser's flock summaries on a small flock, as a user reaches them: by
// real clicks the genetics summary of the recorded ewes against the rams and
// the financial summary of a flock recorded as groups, each laid out in the
// report screen, checked by the layout check and kept as a picture.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace frmReportTest_SheepReports2_tests {

namespace {

// Two ewes and a ram bought, all recorded one by one; the first ewe has a
// ewe lamb and a ram lamb by the ram, both kept.
const char* const kSheepLambsFlock = R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller="Ram Breeders" price=400
2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M
)";

// A flock recorded as groups: fifty ewes bought for 4000, thirty lambs
// born, ten lambs sold for 900.
const char* const kSheepGroupFlock = R"(
2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller="Hill Farm" mark=UK0123 price=4000
2024-04-01 flock S1 move=born sex=L breed=TEX count=30
2024-06-01 flock S1 move=sold sex=L breed=TEX count=10 buyer="County Market" price=900
)";

class frmReportTest_SheepSummaries : public xavtest::ScenarioDataSet {
protected:
    void make(const char* scenario)
    {
        ASSERT_NO_FATAL_FAILURE(MakeFromScenario(scenario, QStringLiteral("SS.VDF")));
        ulvanimals::g = xavora::g;
        xavora::g->g_intBMLevel = 1;
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        frmReportTest::g_strAreaState.clear();
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            if (r.kind == forms::DialogKind::ModalForm && r.form) forms::Unload(*r.form);
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            return a;
        });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        if (frmGenericAniReport* r = report()) forms::Unload(*r);
        if (chooser && chooser->Loaded()) forms::Unload(*chooser);
        chooser.reset();
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        ScenarioDataSet::TearDown();
    }
    // The farm's own business as a farm names it, rather than the blank
    // data set's placeholder.
    void giveTheFarmAName()
    {
        db->Execute(QStringLiteral("UPDATE Customers SET NABusName = 'Home Farm' WHERE NABusName = "
                                   "'Your Busines/Trading Name'"));
    }
    static frmGenericAniReport* report()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) return r;
        return nullptr;
    }
    // Chooses the sheep group and the report in the chooser by mouse, then
    // presses its run button: the report screen it opens.
    frmGenericAniReport* run(const QString& code)
    {
        chooser = std::make_unique<frmReportTest>();
        forms::Load(*chooser);
        chooser->frmReportTestSetUpParams(QStringLiteral("RPT"));
        chooser->Move(0, 0, chooser->Width(), chooser->Height());
        chooser->Show(forms::vbModeless);
        xavtest::WaitUntilActive(*chooser);
        EXPECT_TRUE(xavtest::ClickNode(*chooser->tvTreeView, QStringLiteral("SHP")));
        EXPECT_TRUE(xavtest::ClickListItem(*chooser->lvListView, code));
        EXPECT_TRUE(xavtest::Click(chooser->cmdGoReport));
        frmGenericAniReport* r = report();
        EXPECT_NE(r, nullptr) << shown.join('|').toStdString();
        if (r) {
            r->Move(0, 0, 1280 * 15, 1000 * 15);
            QCoreApplication::processEvents();
        }
        return r;
    }
    void lookAt(frmGenericAniReport& r, const QString& picture)
    {
        for (const QString& f : xavtest::LayoutFaults(r)) ADD_FAILURE() << f.toStdString();
        xavtest::KeepScreenshot(r, picture);
    }
    // The trimmed texts of a grid's shown, non-empty cells of one row.
    static QString shownRow(const forms::FlexGrid& g, long row)
    {
        QStringList cells;
        for (long c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) > 0 && !g.TextMatrix(row, c).trimmed().isEmpty()) cells << g.TextMatrix(row, c).trimmed();
        return cells.join('|');
    }

    std::unique_ptr<frmReportTest> chooser;
    QStringList shown;
    int ends = 0;
};

TEST_F(frmReportTest_SheepSummaries, GeneticsSummaryOfTheEwesAgainstTheRams)
{
    ASSERT_NO_FATAL_FAILURE(make(kSheepLambsFlock));
    const long ram = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450009'"));
    db->Execute(QStringLiteral("UPDATE Livestock SET LSSireID = %1 WHERE LSDamID > 0").arg(ram));
    frmGenericAniReport* r = run(QStringLiteral("SFGN"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_Reports->m_strRpt, "SFGN");
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_TRUE(g.Visible());
    ASSERT_GT(g.Rows(), 1) << shown.join('|').toStdString();
    // One row per ewe on the farm (the ram lamb is no ewe), one column per
    // ram; the ram against his own daughter shares a quarter.
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(shownRow(g, 0), "Ewe|Ewe|Ewe|Ram");
    EXPECT_EQ(shownRow(g, 1), "EarTag|Code|Sex|UK0123450009");
    EXPECT_EQ(shownRow(g, 2), "UK0123450001|UK0123450001|Ewe|0 %");
    EXPECT_EQ(shownRow(g, 3), "UK0123450002|UK0123450002|Ewe|0 %");
    EXPECT_EQ(shownRow(g, 4), "UK0123450101|450101|Ewe Lamb|25 %");
    lookAt(*r, QStringLiteral("sheep_summaries_1_genetics_summary.png"));
    // The quarter is in the first band's green; no share is left selected.
    EXPECT_EQ(g.RowSel(), 2);
    g.Row(4);
    g.Col(3);
    EXPECT_EQ(g.CellForeColor(), 32768);
    EXPECT_EQ(ends, 0);
}

// One financial summary: per class (Store, Ewe Lamb, Ram Lamb, Unclassified,
// Ewe, Gimmer, Ram) and in total, what was bought, what was sold and the margin.
struct FinanceCase {
    const char* scenario;
    const char* bought;
    const char* sold;
    const char* margin;
    const char* picture;
};

class frmReportTest_SheepFinance : public frmReportTest_SheepSummaries,
                                   public ::testing::WithParamInterface<FinanceCase> {};

TEST_P(frmReportTest_SheepFinance, FinancialSummaryFromTheChooser)
{
    const FinanceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(make(c.scenario));
    giveTheFarmAName();
    frmGenericAniReport* r = run(QStringLiteral("SFIN"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_TRUE(g.Visible());
    QStringList lines;
    for (long row = 0; row < g.Rows(); ++row)
        if (const QString line = shownRow(g, row); !line.isEmpty()) lines << line;
    const QStringList expected = {
        "Store|Ewe Lamb|Ram Lamb|Unclassified|Ewe|Gimmer|Ram|Total",
        "Costs :",
        c.bought,
        "Health Costs  :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
        "Feed Costs  :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
        "Sale Costs  :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
        QString::fromLatin1(c.bought).replace(QStringLiteral("Animals Bought  :"), QStringLiteral("Totals :")),
        "Sales :",
        c.sold,
        "Other Sales  :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
        QString::fromLatin1(c.sold).replace(QStringLiteral("Animals Sold  :"), QStringLiteral("Totals :")),
        c.margin,
    };
    EXPECT_EQ(lines, expected);
    lookAt(*r, QString::fromLatin1(c.picture));
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flocks, frmReportTest_SheepFinance,
    ::testing::Values(
        // Fifty ewes bought for 4000 and ten ewe lambs sold for 900.
        FinanceCase{kSheepGroupFlock, "Animals Bought  :|0.00|0.00|0.00|0.00|4,000.00|0.00|0.00|4,000.00",
                    "Animals Sold  :|0.00|900.00|0.00|0.00|0.00|0.00|0.00|900.00", "Gross Margin:|-3,100.00",
                    "sheep_summaries_2_financial_summary.png"}));

} // namespace

} // namespace frmReportTest_SheepReports2_tests
