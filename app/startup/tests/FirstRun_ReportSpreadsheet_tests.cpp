// The Beef Sale report of a herd with beef stores sold, from the main
// screen by mouse: its print preview's "Export" clicked twice, once for the
// spreadsheet and once for CSV.  Each file holds the columns and rows the
// print shows: no working columns of the report, the headings once, the
// figures as numbers, one sheet.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/main/frmIntro.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "app/tests/ShownReports.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace FirstRun_ReportSpreadsheet_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// Three steers bought together into one group, weighed, then sold on two dates. UK700003 has no
// September weight, so its last figure before the sale is the 260 of January. The 1500 paid for
// UK700001 is looked up again in the spreadsheet check, and the three tags in both exports, so a
// change here must be carried there.
const char kStoresSold[] =
    "2025-01-10 purchase UK700001 sex=S dob=2024-01-01 type=B2 group=Stores price=600 seller=\"Hill Farm\"\n"
    "2025-01-10 purchase UK700002 sex=S dob=2024-02-01 type=B2 group=Stores price=500 seller=\"Hill Farm\"\n"
    "2025-01-10 purchase UK700003 sex=S dob=2024-02-10 type=B2 group=Stores price=550 seller=\"Hill Farm\"\n"
    "2025-01-10 weight UK700001 value=300\n"
    "2025-01-10 weight UK700002 value=250\n"
    "2025-01-10 weight UK700003 value=260\n"
    "2025-09-01 weight UK700001 value=600\n"
    "2025-09-01 weight UK700002 value=500\n"
    "2025-10-01 sale UK700001 buyer=\"County Market\" price=1500 weight=610\n"
    "2025-10-01 sale UK700002 buyer=\"County Market\" price=1250 weight=505\n"
    "2025-10-08 sale UK700003 buyer=\"County Market\" price=1300 weight=520\n";

// An xlsx file is a zip of XML parts; "unzip -p" writes one part to standard output without
// unpacking to disk. When the tool fails or the part is absent the result is simply empty, which
// is why the test pairs its "does not contain" checks with ones that need real content.
QByteArray unzipMember(const QString& zip, const QString& member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

} // namespace

TEST_F(FirstRun, TheBeefSaleExportsWhatItsPrintShows)
{
    using namespace xavtest;
    // Asked before the farm is made, so a machine without the tool skips at once instead of after
    // the slow setup.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) GTEST_SKIP() << "unzip not installed";
    HerdFixture::Options options = ScenarioFarm(kStoresSold);
    options.cows = 10;
    options.years = 1;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options));
    frmIntro* intro = ShownMainScreen();
    ASSERT_NE(intro, nullptr);

    // The save dialog is given the file and the kind the test wants.
    NotedBoxes boxes;
    // References into the noted boxes, not copies: assigning to them later changes what the save
    // dialog is answered with at the next click.
    QString& exportFile = boxes.fileGiven;
    QString& kind = boxes.kind;
    QStringList& said = boxes.said;

    {
        forms::ScriptedDialogs dialogs;
        // Queued before the click below, because the chooser is modal and must be worked while
        // that click is still in progress. The cast to a reference throws if another form comes up
        // instead.
        dialogs.WhileModal([&](forms::Form& form) {
            auto& chooser = dynamic_cast<frmReportTest&>(form);
            EXPECT_TRUE(ClickNode(*chooser.tvTreeView, QStringLiteral("GAS")));
            EXPECT_TRUE(ClickListItem(*chooser.lvListView, QStringLiteral("SALE")));
            EXPECT_TRUE(Click(chooser.cmdGoReport));
        });
        ASSERT_TRUE(Click(intro->cmdAdvancedReports));
    }
    frmGenericAniReport* screen = xavtest::ShownReportScreen();
    ASSERT_NE(screen, nullptr) << said.join('|').toStdString();
    forms::Control::Raise(screen->Activate);
    EXPECT_TRUE(WaitUntilActive(*screen));
    // Where the screen opens with printing still disabled, its commit button is pressed first; the
    // assertion after it needs printing enabled either way.
    if (!screen->cmdPrint->Enabled() && screen->cmdCommit->Visible() && screen->cmdCommit->Enabled())
        Click(screen->cmdCommit);
    ASSERT_TRUE(screen->cmdPrint->Enabled());
    ASSERT_TRUE(Click(screen->cmdPrint));
    QCoreApplication::processEvents();
    ReportDesigner* preview = xavtest::ShownPreview();
    ASSERT_NE(preview, nullptr) << said.join('|').toStdString();
    QToolButton* exporting = xavtest::PreviewTool(*preview->Preview(), QStringLiteral("Export"));
    ASSERT_NE(exporting, nullptr);

    // The spreadsheet.
    exportFile = home.filePath(QStringLiteral("export-sale.xlsx"));
    kind = QStringLiteral("Excel");
    ASSERT_TRUE(Click(exporting));
    const QByteArray workbook = unzipMember(exportFile, QStringLiteral("xl/workbook.xml"));
    // The space after "sheet" keeps the enclosing "sheets" element from being counted.
    EXPECT_EQ(workbook.count("<sheet "), 1) << "one sheet: " << workbook.toStdString();
    const QByteArray strings = unzipMember(exportFile, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray sheet = unzipMember(exportFile, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Cell texts of the workbook are looked for in its shared strings part, so a working column's
    // heading would turn up there.
    for (const char* working : {"LSIDNo", "LSIDTypeSort", "LSEarTagSort", "DestDateSort", "AgeInDaysSort", "XDestNAID"})
        EXPECT_FALSE(strings.contains(working)) << working;
    for (const char* tag : {"UK700001", "UK700002", "UK700003"}) EXPECT_TRUE(strings.contains(tag)) << tag;
    // The headings fill every column (none is empty), and the sale prices
    // are numbers.
    const QRegularExpression dim(QStringLiteral("<dimension ref=\"A1:([A-Z]+)[0-9]+\"/>"));
    const auto d = dim.match(QString::fromUtf8(sheet));
    ASSERT_TRUE(d.hasMatch()) << sheet.left(300).toStdString();
    const QString lastColumn = d.captured(1);
    // Column letters to a count: "H" gives 8, "AC" gives 26 + 3 = 29. The two-letter form reads
    // only the second letter, so it holds from AA to AZ.
    const int width = lastColumn.size() == 1 ? lastColumn[0].unicode() - 'A' + 1 : 26 + lastColumn[1].unicode() - 'A' + 1;
    int fullest = 0;
    // The lazy match stops at the first closing tag, so each match is one row. The fullest row
    // must have as many cells as the sheet's stated width.
    const QRegularExpression rowXml(QStringLiteral("<row [^>]*>(.*?)</row>"));
    for (auto m = rowXml.globalMatch(QString::fromUtf8(sheet)); m.hasNext();)
        fullest = std::max(fullest, int(m.next().captured(1).count(QStringLiteral("<c "))));
    EXPECT_EQ(fullest, width) << "no empty columns";
    // A text cell would hold an index into the shared strings here, not the price itself.
    EXPECT_TRUE(sheet.contains("<v>1500</v>")) << "the sale price of UK700001 as a number";

    // The CSV.
    exportFile = home.filePath(QStringLiteral("export-sale.csv"));
    kind = QStringLiteral("CSV");
    // The same button of the same open preview again; only the file and kind set above differ.
    ASSERT_TRUE(Click(exporting));
    QFile csv(exportFile);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray rows = csv.readAll();
    for (const char* working : {"LSIDNo", "LSIDTypeSort", "LSEarTagSort", "DestDateSort", "AgeInDaysSort", "XDestNAID"})
        EXPECT_FALSE(rows.contains(working)) << working << "\n" << rows.toStdString();
    for (const char* tag : {"UK700001", "UK700002", "UK700003"}) EXPECT_TRUE(rows.contains(tag)) << tag;
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
    // The preview goes first, then the report screen, if it is shown again once pending events
    // have run.
    forms::Unload(*preview);
    QCoreApplication::processEvents();
    if (frmGenericAniReport* back = xavtest::ShownReportScreen()) forms::Unload(*back);
    EXPECT_EQ(ends, 0);
}

} // namespace FirstRun_ReportSpreadsheet_tests
