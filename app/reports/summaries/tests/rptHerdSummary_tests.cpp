// The herd mastitis summary and the block summary of a data set.
#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/reports/summaries/HerdSummaryPrint.h"
#include "app/reports/summaries/SummaryDesignerMakers.h"
#include "app/reports/summaries/rptHerdSummary.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/report/Controls.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A table counted from 1 (row 0 and column 0 unused), every cell the text
// "r.c" unless given.
vb::Variant table(int rows, int cols)
{
    // Each bound is one larger than asked so that the indexes match the counting from 1; table(19,
    // 4) has 20 outer slots, and t[12][2] holds "12.2". A label's text therefore tells which cell
    // it was filled from.
    vb::VariantArray t(size_t(rows) + 1);
    for (int r = 1; r <= rows; ++r) {
        vb::VariantArray row(size_t(cols) + 1);
        for (int c = 1; c <= cols; ++c) row[size_t(c)] = vb::Variant(QStringLiteral("%1.%2").arg(r).arg(c));
        t[size_t(r)] = vb::Variant(row);
    }
    return vb::Variant(t);
}

// Works on local copies of the rows and of the one row changed, then wraps them again. The table
// passed in is const, so a caller must take the returned one. The indexes are not checked: r and c
// must lie inside the table.
vb::Variant withCell(const vb::Variant& t, int r, int c, const vb::Variant& v)
{
    vb::VariantArray rows = t.ArrayRef();
    vb::VariantArray row = rows[size_t(r)].ArrayRef();
    row[size_t(c)] = v;
    rows[size_t(r)] = vb::Variant(row);
    return vb::Variant(rows);
}

rptHerdSummary::Figures figures()
{
    rptHerdSummary::Figures f;
    f.production = table(19, 4);
    // Rows 6 and 7 hold numbers rather than text because the benchmarking test expects them
    // formatted as money: 1234.5 becomes "£ 1234.50" and 12.0 becomes "£ 12.00".
    f.herd = withCell(withCell(table(7, 2), 6, 1, vb::Variant(1234.5)), 7, 1, vb::Variant(12.0));
    // Rows 1 to 4 become "10", "20", "30" and "40", whose sum is the 100 expected in
    // lblThisTotalHerd.
    for (int r = 1; r <= 4; ++r) f.herd = withCell(f.herd, r, 1, vb::Variant(QString::number(r * 10)));
    f.infection = table(6, 4);
    f.chart = table(3, 18);
    // The first five months have no label.
    for (int m = 1; m <= 5; ++m) f.chart = withCell(f.chart, 1, m, vb::Variant(QString()));
    // One index sits exactly on the limit and the other just above it, so the status of these
    // figures is DETERIORATING.
    f.ntiLact = 1.0;
    f.ntiDry = 1.01;
    return f;
}

TEST(rptHerdSummaryRules, IndexStatusAndChartMonths)
{
    // An index of exactly 1 still counts as improving. One index above 1 is enough to deteriorate,
    // whichever of the two it is and however low the other.
    EXPECT_EQ(rptHerdSummary::NTIStatus(1.0, 1.0), QStringLiteral("IMPROVING"));
    EXPECT_EQ(rptHerdSummary::NTIStatus(1.01, 0.5), QStringLiteral("DETERIORATING"));
    EXPECT_EQ(rptHerdSummary::NTIStatus(0.9, 1.01), QStringLiteral("DETERIORATING"));
    vb::Variant chart = table(3, 18);
    EXPECT_EQ(rptHerdSummary::ChartMonths(chart), std::make_pair(1, 18));
    // Row 1 of the chart holds the month labels. Blanking the first five moves the start of the
    // range to 6.
    for (int m = 1; m <= 5; ++m) chart = withCell(chart, 1, m, vb::Variant(QString()));
    EXPECT_EQ(rptHerdSummary::ChartMonths(chart), std::make_pair(6, 18));
    // With every label blank the range shrinks to the last month, (18, 18), instead of becoming
    // empty or running past the table.
    for (int m = 6; m <= 18; ++m) chart = withCell(chart, 1, m, vb::Variant(QString()));
    EXPECT_EQ(rptHerdSummary::ChartMonths(chart), std::make_pair(18, 18));
}

// Fixture that answers each dialog with a default answer and keeps its prompt in m_asked, so a
// test can check what the user would have been told.
class HerdSummaryDataSetTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            m_asked << r.prompt;
            return forms::DialogAnswer{};
        });
    }
    void TearDown() override
    {
        // The answerer captures this fixture, so it must be removed before the fixture is
        // destroyed.
        forms::Dialogs::SetAnswerer({});
        // These globals outlive a test. Left set, they would make a later report collect benchmark
        // figures instead of drawing its page.
        xavora::g_blnBenchmarkRun = false;
        xavora::g_strBenchmarkUserRef.clear();
        xavora::g_clsBenchmarkMain.reset();
        MainScreenFixture::TearDown();
    }
    QStringList m_asked;
};

TEST_F(HerdSummaryDataSetTest, APageWithoutRecordingsReportsAgainst1961)
{
    rptHerdSummary rpt;
    rpt.ThisEnterprise(xavora::g_strFirstBovineType);
    // The figures are handed over before the run, so the labels below can be traced to known
    // cells. No recording date is given, which is what brings in the 1961 fallback.
    rpt.UseFigures(figures());
    rpt.RunUnseen();
    ASSERT_EQ(rpt.Rpt().Pages().size(), 1u) << rpt.Rpt().ReportHeader().Height << " " << rpt.Rpt().Detail().Height;
    EXPECT_EQ(rpt.ThisRecordingDate(), vb::DateSerial(1961, 1, 1));
    EXPECT_EQ(rpt.PreviousRecordingDate(), vb::DateSerial(1961, 1, 1));
    for (const char* hidden : {"lblLastRec", "lblPrevFat", "lblPrevProt", "lblPrevSCC", "lblNextRecDate"})
        EXPECT_FALSE(rpt.Item(QString::fromLatin1(hidden))->Visible) << hidden;
    EXPECT_TRUE(rpt.Item(QStringLiteral("lblWarn"))->Visible);
    // Row 12, column 2 of the production table, the one table here with that many rows.
    EXPECT_EQ(rpt.Text(QStringLiteral("lblThisFat")), QStringLiteral("12.2"));
    EXPECT_EQ(rpt.Text(QStringLiteral("lblCMDryTMLY")), QStringLiteral("18.4"));
    EXPECT_EQ(rpt.Text(QStringLiteral("lbl12MthDPCUR")), QStringLiteral("3.3"));
    EXPECT_EQ(rpt.Text(QStringLiteral("lblThisTotalHerd")), QStringLiteral("100"));
    EXPECT_EQ(rpt.Text(QStringLiteral("lblNTIStatus")), QStringLiteral("DETERIORATING"));
    // The bulk values do not come from the tables, where no cell reads "0.00" or "0"; without
    // recordings they are shown as zeros.
    EXPECT_EQ(rpt.Text(QStringLiteral("lblBulkFat")), QStringLiteral("0.00"));
    EXPECT_EQ(rpt.Text(QStringLiteral("lblBulkSCC")), QStringLiteral("0"));
    EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Export")));
}

TEST_F(HerdSummaryDataSetTest, ABenchmarkingRunAddsTheFiguresInsteadOfDrawing)
{
    xavora::g_blnBenchmarkRun = true;
    xavora::g_strBenchmarkUserRef = QStringLiteral("R1");
    // The spaces round the symbol are deliberate: the expected values start with the symbol itself
    // and have a single space before the amount.
    xavora::g->g_strCurSymbol = QStringLiteral(" £ ");
    rptHerdSummary rpt;
    rpt.ThisEnterprise(xavora::g_strFirstBovineType);
    rpt.ThisRecordingDate(vb::DateSerial(2024, 5, 1));
    rpt.UseFigures(figures());
    rpt.RunUnseen();
    ASSERT_TRUE(xavora::g_clsBenchmarkMain);
    // The figures are filed under the user reference set above.
    const CBenchmarkingPtr set = xavora::g_clsBenchmarkMain->BenchmarkDataSets().Item(vb::Variant(QStringLiteral("R1")));
    ASSERT_TRUE(set);
    struct Case {
        const char* key;
        const char* value;
    };
    // HP111 to HP123 follow row 3 of the chart from the first labelled month: HP111 is month 6
    // ("3.6") and HP123, twelve further on, is month 18 ("3.18"). HP124 lies past the last month
    // and stays empty. HP141 is row 2 at month 6.
    const Case cases[] = {
        {"HP81", "£ 1234.50"}, {"HP82", "£ 12.00"}, {"PP101", "4.1"}, {"PP102", "4.2"}, {"HP41", "16.1"},
        {"HP74", "19.4"},      {"HP53", "18.2"},    {"PP14", "0.00"}, {"PP16", "0"},    {"HP1", "1.1"},
        {"HP12", "2.2"},       {"HP26", "6.3"},     {"HP32", "6.4"},  {"HP83", "1.00"}, {"HP84", "1.01"},
        {"HP111", "3.6"},      {"HP141", "2.6"},    {"HP123", "3.18"}, {"HP124", ""},
    };
    // The values are read as UTF-8 because of the pound sign; the keys are plain ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(set->GetBenchmarkingValue(QString::fromLatin1(c.key)), QString::fromUtf8(c.value)) << c.key;
    // Nothing was drawn.
    EXPECT_EQ(rpt.Text(QStringLiteral("lblThisFat")), QString());
}

TEST_F(HerdSummaryDataSetTest, ABlockSummaryWithoutRecordingsHoldsTheTwoOtherSummaries)
{
    // A one-page stand-in for the fertility summary, which has tests of its own.
    QList<bool> blockModes;
    const auto real = Xav_Functions_Vorlen::FertilitySummaryMaker();
    // The maker is replaced through the reference the function returns. The lambda refers to the
    // local blockModes, so it must not stay installed after this test.
    Xav_Functions_Vorlen::FertilitySummaryMaker() = [&blockModes](vb::Date, const QString&, CShowProgress*, bool block) {
        blockModes << block;
        auto page = std::make_shared<DesignerWindow>(QStringLiteral("rptFertilitySummary"));
        designer::PrintDetailOnce(page->Rpt());
        page->Rpt().Detail().Height = 500;
        return page;
    };
    // Puts the real maker back from a destructor, so that this also happens when a failed ASSERT
    // leaves the test early.
    struct Restore {
        Xav_Functions_Vorlen::SummaryMaker maker;
        ~Restore() { Xav_Functions_Vorlen::FertilitySummaryMaker() = maker; }
    } restore{real};
    QStringList texts;
    ASSERT_FALSE(xavora::g_strFirstBovineType.isEmpty());
    std::shared_ptr<rptPRPeriodEnd> block =
        Xav_Functions_Vorlen::MakeBlockSummary(nullptr, nullptr, vb::Date(), false, &texts);
    ASSERT_TRUE(block);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Creating Herd Fertility Summary (1 of 2)"),
                                  QStringLiteral("Creating Herd Summary (2 of 2)")}));
    // The fertility summary's page, then the dashboard's print.
    ASSERT_EQ(block->Rpt().Pages().size(), 2u);
    // One entry means the maker was called once, and true that it was asked for the block form.
    // Checked here, before the later runs append to the list.
    EXPECT_EQ(blockModes, QList<bool>{true});
    EXPECT_TRUE(block->ToolEnabled(QStringLiteral("Email")));

    // Exported to a PDF.
    const QString pdf = QDir(os::appPath()).filePath(QStringLiteral("block.pdf"));
    // A file left by an earlier run would make the check below pass without an export.
    QFile::remove(pdf);
    Xav_Functions_Vorlen::PrintBlockSummary(nullptr, nullptr, vb::Date(), false, QStringLiteral("X"), pdf);
    EXPECT_TRUE(QFile::exists(pdf));
    QFile::remove(pdf);

    // A print dialog cancelled abandons the run.
    xavora::g_strBlockPrinter.clear();
    // Replaces the fixture's answerer, so prompts are no longer collected in m_asked from here on.
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) {
        forms::DialogAnswer a;
        a.cancelled = true;
        return a;
    });
    Xav_Functions_Vorlen::PrintBlockSummary(nullptr, nullptr, vb::Date(), false, QStringLiteral("P"), QString());
    EXPECT_TRUE(xavora::g_blnAbandonRun);
    EXPECT_EQ(xavora::g_strRunMessage, QStringLiteral("Cancelled by user."));
    // Cleared by hand so that the next checks see what the next call sets.
    xavora::g_blnAbandonRun = false;
    xavora::g_strRunMessage.clear();

    // A printer that prints nothing is a failure, not the user's cancel:
    // chosen in the dialog or kept from the data set before.
    report::SetPrintHandler([](const report::PrintJob&) { return false; });
    // The fixture does not reset the print handler, so this does, even after an early return.
    struct RestorePrinting {
        ~RestorePrinting() { report::SetPrintHandler({}); }
    } restorePrinting;
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest& r) {
        forms::DialogAnswer a;
        if (r.kind == forms::DialogKind::Printer) a.text = QStringLiteral("Office");
        return a;
    });
    // With an empty name the printer comes from the dialog; with "Office" it is already kept.
    // After the failure the global must be as it was before: still empty in the first pass, still
    // "Office" in the second.
    for (const QString& kept : {QString(), QStringLiteral("Office")}) {
        SCOPED_TRACE(kept.toStdString());
        xavora::g_strBlockPrinter = kept;
        Xav_Functions_Vorlen::PrintBlockSummary(nullptr, nullptr, vb::Date(), false, QStringLiteral("P"), QString());
        EXPECT_FALSE(xavora::g_blnAbandonRun);
        EXPECT_EQ(xavora::g_strRunMessage, QStringLiteral("Printing failed."));
        EXPECT_EQ(xavora::g_strBlockPrinter, kept) << "a printer that failed is not kept for the next data set";
        xavora::g_strRunMessage.clear();
    }
    // A printer that prints keeps its name for the data sets after.
    report::SetPrintHandler([](const report::PrintJob&) { return true; });
    // The loop's last pass leaves "Office" here; without clearing it, the final check would pass
    // even if the dialog's choice were not stored.
    xavora::g_strBlockPrinter.clear();
    Xav_Functions_Vorlen::PrintBlockSummary(nullptr, nullptr, vb::Date(), false, QStringLiteral("P"), QString());
    EXPECT_FALSE(xavora::g_blnAbandonRun);
    EXPECT_EQ(xavora::g_strRunMessage, QString());
    EXPECT_EQ(xavora::g_strBlockPrinter, QStringLiteral("Office"));
    // The fixture's TearDown leaves this name alone, so it is cleared for the tests that follow.
    xavora::g_strBlockPrinter.clear();
}

TEST_F(HerdSummaryDataSetTest, NoDairyHerdNoBlockSummary)
{
    const QString herd = xavora::g_strFirstBovineType;
    // A type that matches no herd. The real one is put back at the end; the checks between are
    // EXPECTs, so a failure does not skip that.
    xavora::g_strFirstBovineType = QStringLiteral("ZZ");
    EXPECT_FALSE(Xav_Functions_Vorlen::MakeBlockSummary(nullptr, nullptr, vb::Date(), false));
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("Unable to locate the Dairy Herd to produce the reports with!")});
    xavora::g_strFirstBovineType = herd;
}

TEST(rptPRPeriodEnd, ThePrinterListHasARowEvenWithoutPrinters)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    std::map<long, QPrinterInfo> printers;
    Xav_Functions_Vorlen::LoadPrinterList(rs, printers);
    ASSERT_TRUE(rs);
    rs->MoveFirst();
    ASSERT_FALSE(rs->EOF_());
    // The outcome depends on the machine running the test, so both cases are covered.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(rs->RecordCount(), 1);
        // Code 0 marks the placeholder row and has no entry in the map; real printers are numbered
        // from 1, with one map entry a row.
        EXPECT_EQ(vb::NzLng(rs->Fields(QStringLiteral("Code")).Value()), 0);
        EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("PrinterName")).Value()), QStringLiteral("No Printers Installed"));
        EXPECT_TRUE(printers.empty());
    } else {
        EXPECT_EQ(long(printers.size()), rs->RecordCount());
        EXPECT_EQ(vb::NzLng(rs->Fields(QStringLiteral("Code")).Value()), 1);
    }
}

// Keys are padded with zeros on the left: 12 becomes eight zeros and "12". With equal widths,
// sorting the keys as text gives the order of the numbers.
TEST(rptPRPeriodEnd, SheetKeysAreTenDigits)
{
    EXPECT_EQ(rptPRPeriodEnd::SheetKey(0), QStringLiteral("0000000000"));
    EXPECT_EQ(rptPRPeriodEnd::SheetKey(12), QStringLiteral("0000000012"));
}

} // namespace
