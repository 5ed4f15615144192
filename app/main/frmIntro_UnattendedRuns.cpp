// The unattended runs' state, and the main screen's part of them.
#include "app/main/UnattendedRuns.h"

#include "app/reports/summaries/HerdSummaryData.h"
#include "app/Globals.h"
#include "app/main/frmIntro.h"
#include "app/utilities/ProgramLog.h"
#include "platform/forms/Form.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <array>

namespace xavora {

// State shared by the unattended runs. unattendedRunWork uses the benchmark flag to choose between
// herd summaries and the block summary, and does nothing while g_strRunMessage holds text.
bool g_blnBenchmarkRun = false;
bool g_blnBlockReportRun = false;
QString g_strRunMessage;
QString g_strBlockReportOutput;
vb::Date g_dtmBlockRunDate;
vb::Date g_dtmBenchmarkMilkRecording;
vb::Date g_dtmLastMilkRecording;
vb::Date g_dtmBlockRunMilkRecording;
vb::Date g_dtmBenchmarkDate;
vb::Date g_dtmLastActionDate;
QString g_strBenchmarkUserRef;
bool g_blnAbandonRun = false;
QString g_strBlockPrinter;

namespace {
// A static inside a function is built on first use, so a handler can be set during start-up
// whatever the order in which other globals are built.
HerdSummariesHandler& herdSummaries()
{
    static HerdSummariesHandler h;
    return h;
}
BlockSummaryHandler& blockSummary()
{
    static BlockSummaryHandler h;
    return h;
}
std::function<FirstMonthRecords()>& monthlyRecords()
{
    static std::function<FirstMonthRecords()> p;
    return p;
}
QString dmy(vb::Date d) { return vb::ToQDate(d).toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

// Setting an empty handler is allowed: the run functions test for it and write a log line instead
// of calling it.
void SetHerdSummariesHandler(HerdSummariesHandler handler) { herdSummaries() = std::move(handler); }
void SetBlockSummaryHandler(BlockSummaryHandler handler) { blockSummary() = std::move(handler); }
void SetMonthlyRecordsProvider(std::function<FirstMonthRecords()> provider) { monthlyRecords() = std::move(provider); }

void RunHerdSummaries(vb::Date dtmWorking, vb::Date dtmLastRecording)
{
    if (herdSummaries()) herdSummaries()(dtmWorking, dtmLastRecording);
    else ProgramLog::Write(QStringLiteral("Herd summaries not available for ") + g->g_strCurrentDataSet);
}

void PrintBlockSummary(forms::Form* owner, vb::Date dtmReport, const QString& strOutput, const QString& strFile)
{
    if (blockSummary()) blockSummary()(owner, dtmReport, strOutput, strFile);
    else ProgramLog::Write(QStringLiteral("Block summary not available for ") + g->g_strCurrentDataSet);
}

// The result ends in a slash, so a file name can be appended directly.
QString BlockReportFolder(const QString& strProgramFolder)
{
    return strProgramFolder + QStringLiteral("/Export/Block Reports/");
}

QString BlockReportFileName(const QString& strProgramFolder, const QString& strCaption)
{
    // The caption names a file inside the report folder: nothing in it may
    // lead out of that folder or be refused by the file system.
    QString name;
    // Each forbidden or control character becomes one underscore: "A/B: 1" gives "A_B_ 1.PDF".
    for (QChar c : strCaption) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*') ||
            c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|') || c.unicode() < 32)
            name += QLatin1Char('_');
        else
            name += c;
    }
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // Leading dots are already gone here, so a caption of "..", like a blank one, ends up as
    // "DataSet.PDF".
    if (name.trimmed().isEmpty()) name = QStringLiteral("DataSet");
    return BlockReportFolder(strProgramFolder) + name + QStringLiteral(".PDF");
}

// Writes the herd counts of 13 months as CSV: one summary line per month and, if asked, one detail
// line per animal and month. Records are fixed-width text read by zero-based position. With no
// records the summary still has its 13 lines, all zero.
void WriteHerdCountsFiles(const QString& strFolder, const FirstMonthRecords& records,
                          const std::function<vb::Date(int)>& monthEnd, bool blnDetail)
{
    constexpr int kMonths = 13;
    // Blank or non-numeric text yields 0 with ok false, so a damaged field counts as nothing.
    auto number = [](const QString& s, bool& ok) {
        const QString t = s.trimmed();
        const long v = t.toLong(&ok);
        return ok ? v : 0L;
    };
    QString summary = QStringLiteral(
        "Month End,L1+ Days Herd,L1+ Head Herd,L1+ Days Milk,L1+ Head Milk,L1+ Days Dry,L1+ Head Dry,"
        "Male Days Herd,Male Head Herd,L0 Days Herd,L0 Head Herd,All Days Herd,All Head Herd\r\n");
    QString detail = QStringLiteral(
        "LSIDNo,Eartag,Code,Month End,L1+ Days Herd,L1+ Head Herd,L1+ Days Milk,L1+ Head Milk,L1+ Days Dry,"
        "L1+ Head Dry,Male Days Herd,Male Head Herd,L0 Days Herd,L0 Head Herd,All Days Herd,All Head Herd\r\n");
    for (int m = 0; m < kMonths; ++m) {
        std::array<long, 12> sums{};
        const QString endText = dmy(monthEnd(m));
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            // An animal may have fewer than 13 months; the absent ones are skipped.
            if (m >= it.value().size()) continue;
            // Padding to 179 characters lets the last field, at 177 and 178, be read from a short
            // record.
            const QString rec = it.value().at(m).leftJustified(179, QLatin1Char(' '));
            if (rec.trimmed().isEmpty()) continue;
            // The slots follow the heading order in pairs of days and head, so v[0] and v[1] are
            // the first two count columns.
            std::array<long, 12> v{};
            bool ok = false;
            const long days = number(rec.mid(173, 2), ok);
            if (days > 0) {
                const QString sex = rec.mid(73, 1).toUpper();
                const long lact = number(rec.mid(146, 2), ok);
                const bool hasLact = ok && lact > 0;
                // A female with lactation 2, 30 days in the herd, 25 in milk and 5 dry gives
                // 30,1,25,1,5,1, then four zeros, then 30,1. A female without a positive lactation
                // number goes to the L0 pair instead.
                if (sex == QStringLiteral("F") && hasLact) {
                    v[0] = days;
                    v[1] = 1;
                    bool okMilk = false, okDry = false;
                    const long milk = number(rec.mid(177, 2), okMilk);
                    const long dry = number(rec.mid(175, 2), okDry);
                    if (okMilk && milk > 0) { v[2] = milk; v[3] = 1; }
                    if (okDry && dry >= 1) { v[4] = dry; v[5] = 1; }
                } else if (sex == QStringLiteral("M")) {
                    v[6] = days;
                    v[7] = 1;
                } else if (sex == QStringLiteral("F")) {
                    v[8] = days;
                    v[9] = 1;
                }
                // The "All" pair counts an animal with days in the herd even if its sex is neither
                // F nor M.
                v[10] = days;
                v[11] = 1;
                for (int i = 0; i < 12; ++i) sums[i] += v[i];
            }
            // This stands outside the days test, so a non-blank record with no days still gets a
            // detail line of zeros.
            if (blnDetail) {
                detail += QString::number(it.key()) + QLatin1Char(',') + rec.mid(0, 19) + QLatin1Char(',') +
                          rec.mid(38, 6) + QLatin1Char(',') + endText;
                for (long x : v) detail += QLatin1Char(',') + QString::number(x);
                detail += QStringLiteral("\r\n");
            }
        }
        summary += endText;
        for (long x : sums) summary += QLatin1Char(',') + QString::number(x);
        summary += QStringLiteral("\r\n");
    }
    os::replaceFile(strFolder + QStringLiteral("/XavRawData.csv"), vb::ToCp1252(summary));
    if (blnDetail) os::replaceFile(strFolder + QStringLiteral("/XavRawDataDetail.csv"), vb::ToCp1252(detail));
}

} // namespace xavora

// ---- The main screen's share ----------------------------------------------------

void frmIntro::unattendedRunWork()
{
    using namespace xavora;
    auto& gs = *g;
    if (!g_strRunMessage.isEmpty()) return;
    if (g_blnBenchmarkRun) {
        RunHerdSummaries(gs.g_dtmToday, g_dtmBenchmarkMilkRecording);
        return;
    }
    QString file;
    // Only output "X" needs a file name; for other outputs the name stays empty.
    if (g_strBlockReportOutput == QStringLiteral("X")) {
        fp->checkBackupDir(QStringLiteral("Export/Block Reports"));
        file = BlockReportFileName(os::appPath(), Xav_Functions_Vorlen::GetDataSetCaption());
    }
    forms::Form* owner = nullptr;
    // The owner stays null when no form of that name is open.
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QStringLiteral("frmXavFixData")) owner = f;
    PrintBlockSummary(owner, g_dtmBlockRunDate, g_strBlockReportOutput, file);
}

void frmIntro::WriteHerdCountsDump()
{
    using namespace xavora;
    // Without a provider the record set is empty, and the dump then holds zeros.
    const FirstMonthRecords records = monthlyRecords() ? monthlyRecords()() : FirstMonthRecords();
    const QString folder = os::appPath();
    // The detail file is written only if XavTestOutputDetail.txt exists in the program folder; its
    // content is not read.
    WriteHerdCountsFiles(folder, records, [](int m) { return g->GetReportMonthEnd(m); },
                         QFile::exists(folder + QStringLiteral("/XavTestOutputDetail.txt")));
}
