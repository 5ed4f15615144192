// The herd summaries on a small recorded herd, called directly as the
// unattended runs call them for each data set: the block summary's four
// summaries (the Herd Mastitis Summary's texts whole inside its boxes, off
// their lines), and a benchmarking run from the freshness check to the file.
#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/HerdSummaryPrint.h"
#include "app/reports/summaries/HerdSummaryRun.h"
#include "app/reports/summaries/rptHerdSummary.h"
#include "app/reports/summaries/rptPRPeriodEnd.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/PaintedTexts.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HerdSummariesOnAHerd : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        HerdFixture::Options options;
        options.cows = 30;
        options.years = 2;
        options.seed = 7;
        options.endDate = m_end;
        HerdFixture::BuildHerd(options);
        HerdFixture::SetFixtureGlobals(m_end);
        // The recording dates the opening kept were read before the herd was there.
        xavora::g->g_rsRecordingsByEnterprise.reset();
    }
    void TearDown() override
    {
        xavora::g_blnBenchmarkRun = false;
        xavora::g_strBenchmarkUserRef.clear();
        xavora::g_strRunMessage.clear();
        xavora::g_clsBenchmarkMain.reset();
        MainScreenFixture::TearDown();
    }
    const vb::Date m_end = vb::DateSerial(2025, 6, 30);
};

TEST_F(HerdSummariesOnAHerd, TheBlockSummaryHoldsAllFourSummaries)
{
    forms::ScriptedDialogs dialogs;
    QStringList texts;
    std::shared_ptr<rptPRPeriodEnd> block = Xav_Functions_Vorlen::MakeBlockSummary(nullptr, nullptr, m_end, false, &texts);
    ASSERT_TRUE(block);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Creating Herd Mastitis Summary (1 of 4)"),
                                  QStringLiteral("Creating Herd Fertility Summary (2 of 4)"),
                                  QStringLiteral("Creating Herd Production Summary (3 of 4)"),
                                  QStringLiteral("Creating Herd Summary (4 of 4)")}));
    EXPECT_GE(block->Rpt().Pages().size(), 4u) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(HerdSummariesOnAHerd, ABenchmarkingRunFromTheFreshnessCheckToTheFile)
{
    xavora::g_blnBenchmarkRun = true;
    xavora::g_dtmBenchmarkDate = m_end;
    xavora::g_dtmLastActionDate = xavora::g->g_dtmToday;
    xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    ASSERT_TRUE(Xav_Functions_Vorlen::CanRunBenchmarking(QStringLiteral("HERD,7"))) << xavora::g_strRunMessage.toStdString();
    EXPECT_GT(xavora::g_dtmBenchmarkMilkRecording.serial, 0);
    Xav_Functions_Vorlen::RunHerdSummaries(xavora::g->g_dtmToday, xavora::g_dtmBenchmarkMilkRecording);

    const CBenchmarkingPtr set =
        xavora::g_clsBenchmarkMain->BenchmarkDataSets().Item(vb::Variant(QStringLiteral("HERD,7")));
    ASSERT_TRUE(set);
    // Every section the run and its summaries fill has figures.
    for (const char* key : {"HP81", "HP83", "PP14", "FP248", "FP250", "HD40", "YS1", "YS21", "HP171", "HP185"})
        EXPECT_FALSE(set->GetBenchmarkingValue(QString::fromLatin1(key)).isEmpty()) << key;
    const QString text = Xav_Functions_Vorlen::BenchmarkFileText(xavora::g_clsBenchmarkMain->BenchmarkDataSets(), true);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("HERD7,30/06/2025,"))) << lines[2].toStdString();
    EXPECT_EQ(lines[2].count(QLatin1Char(',')), 253);
}

// The block's pages as the block run prints them: every text of every page
// stays whole inside its box (the footer's "Printed From" line on these
// portrait pages, the captions of the herd details), and the Herd Mastitis
// Summary's texts stay off the lines of the boxes drawn round them (the
// figures of the date columns and the row names included).
TEST_F(HerdSummariesOnAHerd, TheBlocksPagesKeepTheirTextsWholeAndOffTheirBoxLines)
{
    forms::ScriptedDialogs dialogs;
    QStringList texts;
    std::shared_ptr<rptPRPeriodEnd> block = Xav_Functions_Vorlen::MakeBlockSummary(nullptr, nullptr, m_end, false, &texts);
    ASSERT_TRUE(block);
    const auto& pages = block->Rpt().Pages();
    ASSERT_GE(pages.size(), 4u);
    for (const QString& fault : xavtest::TextsUnderBoxLines(pages[0])) ADD_FAILURE() << fault.toStdString();
    for (size_t i = 0; i < pages.size(); ++i)
        for (const QString& fault : xavtest::TextsCutOff(pages[i]))
            ADD_FAILURE() << "page " << i + 1 << ": " << fault.toStdString();
}

// The block run's Print, to a PDF file chosen in the print dialog: every
// summary's pages on paper turned as they stand (the three summaries
// portrait, the Herd Summary landscape), each page whole, down to the lowest
// text of its foot.
TEST_F(HerdSummariesOnAHerd, TheBlockPrintPutsEachSummaryOnPaperTurnedItsOwnWay)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("block.pdf"));
    std::vector<report::Page> pages;
    {
        forms::ScriptedDialogs dialogs;
        std::shared_ptr<rptPRPeriodEnd> block = Xav_Functions_Vorlen::MakeBlockSummary(nullptr, nullptr, m_end, false);
        ASSERT_TRUE(block);
        pages = block->Rpt().Pages();
    }
    ASSERT_GE(pages.size(), 4u);
    for (const QString& fault : xavtest::TextsCutOff(pages)) ADD_FAILURE() << fault.toStdString();
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&pdf](const forms::DialogRequest& r) {
            forms::DialogAnswer a;
            if (r.kind == forms::DialogKind::Printer) a.outputFile = pdf;
            else a.cancelled = true;
            return a;
        });
        xavora::g_strBlockPrinter.clear();
        Xav_Functions_Vorlen::PrintBlockSummary(nullptr, nullptr, m_end, false, QStringLiteral("P"), QString());
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].kind, forms::DialogKind::Printer);
    }
    EXPECT_TRUE(xavora::g_strRunMessage.isEmpty()) << xavora::g_strRunMessage.toStdString();
    if (const QString kept = xavtest::ArtefactsFolder(); !kept.isEmpty()) {
        QFile::remove(QDir(kept).filePath(QStringLiteral("block_print.pdf")));
        QFile::copy(pdf, QDir(kept).filePath(QStringLiteral("block_print.pdf")));
    }

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QString::number(pages.size()), pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString told = QString::fromUtf8(info.readAllStandardOutput());
    std::vector<std::pair<double, double>> sizes;
    const QRegularExpression sizeLine(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    for (auto m = sizeLine.globalMatch(told); m.hasNext();) {
        const auto one = m.next();
        sizes.emplace_back(one.captured(1).toDouble(), one.captured(2).toDouble());
    }
    ASSERT_EQ(sizes.size(), pages.size()) << told.toStdString();
    bool portrait = false, landscape = false;
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const bool wide = pages[i].Width() > pages[i].Height();
        (wide ? landscape : portrait) = true;
        EXPECT_EQ(sizes[i].first > sizes[i].second, wide) << sizes[i].first << " x " << sizes[i].second;
        // The paper holds the whole page: its lowest text is printed.
        const report::PageItem* lowest = nullptr;
        for (const report::PageItem& it : pages[i].items())
            if (it.kind == report::ItemKind::Text && !it.text.trimmed().isEmpty() &&
                (!lowest || it.rect.bottom() > lowest->rect.bottom()))
                lowest = &it;
        ASSERT_NE(lowest, nullptr);
        EXPECT_LE(lowest->rect.bottom() / 20.0, std::max(sizes[i].first, sizes[i].second) + 1);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(i + 1), QStringLiteral("-l"),
                                                 QString::number(i + 1), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        const QString word = lowest->text.simplified().section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(printed.contains(word)) << "\"" << lowest->text.toStdString() << "\" at the foot, not in:\n"
                                            << printed.toStdString();
    }
    EXPECT_TRUE(portrait && landscape) << "the block holds pages of both kinds";
}

} // namespace
