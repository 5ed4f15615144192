/*
 * Collects benchmarking figures per user reference, under keys made of a section code and a field,
 * and writes them out as one comma-separated text divided into seven sections. CanRunBenchmarking
 * tests an opened data set's dates with CheckBenchmarkFreshness and, when they pass, makes its
 * entry in the shared store g_clsBenchmarkMain. AddBenchmarkingField then fills the entry, and
 * WriteBenchmarkFile has BenchmarkFileText ask the store for the rows of each section. The entry
 * has to be made before its figures are added, because Create replaces an existing entry together
 * with the figures it held.
 */
#include "app/reports/summaries/CBenchmark.h"

#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/main/UnattendedRuns.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace xavora {
std::shared_ptr<CBenchmarkMain> g_clsBenchmarkMain;
std::array<std::array<long, 4>, 13> g_lngBenchHerdMonths{};
} // namespace xavora

namespace {

// Row and header both loop to this number, so titles and values stay in step: 4 leading columns
// and 250 fields make 254 columns.
constexpr int kFieldsPerSection = 250;

QString dmyyyy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); }

// Text of a value as the file holds it: the file is read by other programs
// and is not quoted, so commas and line breaks become blanks.
QString fileText(const QString& s)
{
    // Works on a copy and swaps one character for one blank, so the length stays the same: "A,B"
    // becomes "A B", and a CR LF pair becomes two blanks.
    QString t = s;
    for (QChar& c : t)
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return t;
}

QString valueText(const vb::Variant& v)
{
    // Empty and null are caught before the conversion, so that both give an empty column.
    if (v.IsEmpty() || v.IsNull()) return QString();
    return vb::CStr(v);
}

} // namespace

// ---- CBenchmarking ----------------------------------------------------------------------------

void CBenchmarking::Init(const QString& sUserReference, vb::Date dtmBenchmarkingDate, vb::Date dtmLastRecordingDate,
                         vb::Date dtmLastActionDate)
{
    m_userReference = sUserReference;
    // The dates are tested one by one, so an unset date passed in leaves the one already held,
    // while the reference above is replaced in any case.
    if (dtmBenchmarkingDate.serial > 0) m_benchmarkingDate = dtmBenchmarkingDate;
    if (dtmLastRecordingDate.serial > 0) m_lastRecordingDate = dtmLastRecordingDate;
    if (dtmLastActionDate.serial > 0) m_lastActionDate = dtmLastActionDate;
}

void CBenchmarking::AddBenchmarkingField(const QString& sBenchmarkingField, const vb::Variant& vBenchmarkingValue)
{
    // QHash::insert would overwrite an existing value, so the test is what keeps the first one: 12
    // followed by 15 under the same key leaves 12.
    if (!m_values.contains(sBenchmarkingField)) m_values.insert(sBenchmarkingField, vBenchmarkingValue);
}

QString CBenchmarking::GetBenchmarkingValue(const QString& sBenchmarkingField) const
{
    auto it = m_values.constFind(sBenchmarkingField);
    return it == m_values.constEnd() ? QString() : valueText(*it);
}

// ---- CBenchmarkDataSets -----------------------------------------------------------------------

int CBenchmarkDataSets::indexOf(const vb::Variant& vntIndexKey) const
{
    if (vntIndexKey.IsEmpty() || vntIndexKey.IsNull()) return -1;
    // The type of the Variant decides, not its content: the number 3 is the third entry, whereas
    // the text "3" is looked up as a key. Callers pass user references as text for that reason,
    // even if they consist of digits. Positions count from 1 and the result from 0, with -1 for
    // nothing found.
    if (vntIndexKey.IsNumericType()) {
        const long pos = vb::CLng(vntIndexKey);
        return pos >= 1 && pos <= long(m_items.size()) ? int(pos - 1) : -1;
    }
    const QString key = vb::CStr(vntIndexKey);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].key.compare(key, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

bool CBenchmarkDataSets::Add(const CBenchmarkingPtr& newItem, const QString& Key, const vb::Variant& Before,
                             const vb::Variant& After)
{
    // Keys are compared without regard to case, so "ab1" is refused when "AB1" is taken.
    if (!newItem || indexOf(vb::Variant(Key)) >= 0) return false;
    size_t at = m_items.size();
    // Before takes precedence, After counts only when Before finds nothing, and if neither finds
    // an entry the item goes to the end. With three entries, Before = 2 inserts at index 1 and
    // After = 2 at index 2.
    if (const int b = indexOf(Before); b >= 0) at = size_t(b);
    else if (const int a = indexOf(After); a >= 0) at = size_t(a) + 1;
    m_items.insert(m_items.begin() + long(at), Entry{Key, newItem});
    return true;
}

void CBenchmarkDataSets::Remove(const vb::Variant& vntIndexKey)
{
    if (const int i = indexOf(vntIndexKey); i >= 0) m_items.erase(m_items.begin() + i);
}

CBenchmarkingPtr CBenchmarkDataSets::Item(const vb::Variant& vntIndexKey) const
{
    const int i = indexOf(vntIndexKey);
    return i >= 0 ? m_items[size_t(i)].item : nullptr;
}

std::vector<CBenchmarkingPtr> CBenchmarkDataSets::NewEnum() const
{
    // The list is a copy holding shared pointers, so entries may be added or removed while a
    // caller walks it, and the sets in it stay alive.
    std::vector<CBenchmarkingPtr> all;
    all.reserve(m_items.size());
    for (const Entry& e : m_items) all.push_back(e.item);
    return all;
}

CBenchmarkingPtr CBenchmarkDataSets::Create(const QString& sUserReference, vb::Date dtmBenchmarkingDate,
                                            vb::Date dtmLastRecordingDate, vb::Date dtmLastActionDate)
{
    auto made = std::make_shared<CBenchmarking>();
    made->Init(sUserReference, dtmBenchmarkingDate, dtmLastRecordingDate, dtmLastActionDate);
    // The old entry goes first, otherwise the reference would stand twice and Item would find the
    // stale one. A data set made again therefore moves to the end of the row order, and a pointer
    // still held to the old set no longer leads to the stored one.
    Remove(vb::Variant(sUserReference));
    m_items.push_back(Entry{sUserReference, made});
    return made;
}

void CBenchmarkDataSets::AddBenchmarkingField(const QString& sUserReference, const QString& sReport,
                                              const QString& sBenchmarkingField,
                                              const vb::Variant& vBenchmarkingValue)
{
    CBenchmarkingPtr set = Item(vb::Variant(sUserReference));
    if (!set) set = Create(sUserReference, vb::Date(), vb::Date(), vb::Date());
    // Section "fertility performance" with field "12" gives the key "FP12". A section that is not
    // known gives an empty code, and the key is then the field alone.
    const QString key = Xav_Functions_Vorlen::BenchmarkSectionCode(sReport) + sBenchmarkingField.toUpper();
    if (!m_catalogue.contains(key)) m_catalogue.insert(key, QString());
    set->AddBenchmarkingField(key, vBenchmarkingValue);
}

QString CBenchmarkDataSets::BenchmarkingSectionRow(const QString& sUserReference, const QString& sReport) const
{
    const CBenchmarkingPtr set = Item(vb::Variant(sUserReference));
    if (!set) return QString();
    // Commas are taken out of the reference here, not turned into blanks as in the other values:
    // "AB,12" is written as "AB12". fileText then only has line breaks left to replace.
    QString reference = set->UserReference();
    reference.remove(QLatin1Char(','));
    QString row = fileText(reference) + QLatin1Char(',') + dmyyyy(set->BenchmarkingDate()) + QLatin1Char(',') +
                  dmyyyy(set->LastRecordingDate()) + QLatin1Char(',') + dmyyyy(set->LastActionDate());
    const QString code = Xav_Functions_Vorlen::BenchmarkSectionCode(sReport);
    if (code.isEmpty()) return row;
    // The comma is added before the catalogue is asked, so a field without a value still takes up
    // its column and the later ones keep their places.
    for (int n = 1; n <= kFieldsPerSection; ++n) {
        const QString key = code + QString::number(n);
        row += QLatin1Char(',');
        if (m_catalogue.contains(key)) row += fileText(set->GetBenchmarkingValue(key));
    }
    return row;
}

void CBenchmarkDataSets::WriteBenchmarkingSection(QTextStream& lBenchmarkFile, const QString& sUserReference,
                                                  const QString& sReport) const
{
    // Without this test a reference that has no data set would still put an empty line into the
    // file, since its row is an empty text.
    if (!Item(vb::Variant(sUserReference))) return;
    lBenchmarkFile << BenchmarkingSectionRow(sUserReference, sReport) << "\r\n";
}

QString CBenchmarkDataSets::GetReportSectionHeader(const QString& sReport) const
{
    QString header = QStringLiteral("HerdPrefix,Date,LRDate,LADate");
    const QString code = Xav_Functions_Vorlen::BenchmarkSectionCode(sReport);
    if (code.isEmpty()) return header;
    for (int n = 1; n <= kFieldsPerSection; ++n) header += QLatin1Char(',') + code + QString::number(n);
    return header;
}

namespace Xav_Functions_Vorlen {

const std::vector<std::pair<QString, QString>>& BenchmarkSections()
{
    // Codes and names must stay in upper case, because BenchmarkSectionCode raises only the text
    // it is given before comparing. The order here is also the order in which BenchmarkFileText
    // writes the sections.
    static const std::vector<std::pair<QString, QString>> sections = {
        {QStringLiteral("HD"), QStringLiteral("HERD DETAILS")},
        {QStringLiteral("HS"), QStringLiteral("HERD SUMMARY")},
        {QStringLiteral("PP"), QStringLiteral("PRODUCTION PERFORMANCE")},
        {QStringLiteral("FP"), QStringLiteral("FERTILITY PERFORMANCE")},
        {QStringLiteral("FE"), QStringLiteral("FERTILITY EFFICIENCY")},
        {QStringLiteral("HP"), QStringLiteral("HEALTH PERFORMANCE")},
        {QStringLiteral("YS"), QStringLiteral("HEIFER STATISTICS")}};
    return sections;
}

QString BenchmarkSectionCode(const QString& sReport)
{
    const QString r = sReport.toUpper();
    for (const auto& [code, name] : BenchmarkSections())
        if (r == code || r == name) return code;
    return QString();
}

BenchmarkFreshness CheckBenchmarkFreshness(vb::Date dtmBenchmarkDate, vb::Date dtmLastRecording,
                                           vb::Date dtmLastAction, bool blnUnlimited)
{
    BenchmarkFreshness f;
    // The window opens two months before the benchmark date, or 1000 months when unlimited. For a
    // benchmark date of 15 June it starts on 15 April: a date on that day still passes and 14
    // April is too old. Later dates have no upper limit here.
    const vb::Date windowStart = vb::DateAdd(QStringLiteral("m"), -(blnUnlimited ? 1000 : 2), dtmBenchmarkDate);
    const bool haveAction = dtmLastAction.serial > 0, haveRecording = dtmLastRecording.serial > 0;
    // Ages are compared only when both dates are set. If either is missing the data set is refused
    // with a message on what is missing, and the age of the other date is not mentioned.
    if (haveAction && haveRecording) {
        const bool actionOld = dtmLastAction < windowStart, recordingOld = dtmLastRecording < windowStart;
        if (!actionOld && !recordingOld) {
            f.blnAccepted = true;
            return f;
        }
        QString m = QStringLiteral("Data too old: ");
        if (actionOld)
            m += QStringLiteral("Last Action: ") + vb::Format(vb::Variant(dtmLastAction), QStringLiteral("dd/mm/yy"));
        if (recordingOld) {
            if (actionOld) m += QStringLiteral(" and");
            m += QStringLiteral(" Last Recording: ") +
                 vb::Format(vb::Variant(dtmLastRecording), QStringLiteral("dd/mm/yy"));
        }
        f.strMessage = m.trimmed();
        return f;
    }
    QString m;
    if (!haveAction) m = QStringLiteral("No Last Action Date set");
    if (!haveRecording) {
        if (!m.isEmpty()) m += QStringLiteral(" and ");
        m += QStringLiteral("No Recording Date set");
    }
    f.strMessage = m;
    return f;
}

bool CanRunBenchmarking(const QString& sUserReference)
{
    using namespace xavora;
    auto& gs = *g;
    // The results of the data set opened before are cleared first, so that a refusal cannot leave
    // its reference, message or recording date standing.
    g_strBenchmarkUserRef.clear();
    g_strRunMessage.clear();
    g_dtmBenchmarkMilkRecording = vb::Date();
    gs.g_rsRecordingsByEnterprise.reset();

    Animal_Functions::DateListPtr thisHerd, all;
    Animal_Functions::GetRecordingDatesRS(g_strFirstBovineType, thisHerd, all);
    const vb::Date benchmarkDay = vb::DateOnly(g_dtmBenchmarkDate);
    if (all && all->RecordCount() > 0) {
        for (all->MoveFirst(); !all->EOF_(); all->MoveNext()) {
            const vb::Variant v = all->Fields(QStringLiteral("MADate")).Value();
            if (v.IsNull() || v.IsEmpty()) continue;
            // Times are cut off on both sides, so a recording on the benchmark day itself counts.
            // The walk stops at the first date that fits, so the result is the latest one only as
            // long as the list runs from newest to oldest.
            const vb::Date d = vb::DateOnly(vb::CDate(v));
            if (d <= benchmarkDay) {
                g_dtmBenchmarkMilkRecording = d;
                break;
            }
        }
    }
    if (thisHerd) thisHerd->Close();
    if (all) all->Close();

    // The mere presence of this file in the program folder widens the window from 2 to 1000
    // months; its content is not read.
    const bool unlimited = os::fileExists(os::joinPath(os::appPath(), QStringLiteral("UnlimitedBench.ulv")));
    const BenchmarkFreshness f =
        CheckBenchmarkFreshness(g_dtmBenchmarkDate, g_dtmBenchmarkMilkRecording, gs.g_dtmToday, unlimited);
    if (f.blnAccepted) {
        g_strBenchmarkUserRef = sUserReference;
        if (!g_clsBenchmarkMain) g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
        // The same three dates that were just tested go into the entry, with g_dtmToday as the
        // last action date. An entry already held under this reference is replaced along with its
        // figures.
        g_clsBenchmarkMain->BenchmarkDataSets().Create(sUserReference, g_dtmBenchmarkDate,
                                                       g_dtmBenchmarkMilkRecording, gs.g_dtmToday);
    } else {
        g_strRunMessage = f.strMessage;
    }
    // The answer is read back from the global reference, so it is true only if the data set was
    // accepted and its reference is not empty.
    return !g_strBenchmarkUserRef.isEmpty();
}

QString BenchmarkFileName(vb::Date dtmBenchmarkDate, const QString& strUserNo)
{
    return vb::Format(vb::Variant(dtmBenchmarkDate), QStringLiteral("yymmdd")) + QStringLiteral("XavBenchMark") +
           strUserNo + QStringLiteral(".csv");
}

QString BenchmarkFileText(const CBenchmarkDataSets& dataSets, bool blnWithHeaders)
{
    QString text;
    const auto& sections = BenchmarkSections();
    for (size_t s = 0; s < sections.size(); ++s) {
        const QString& name = sections[s].second;
        text += QLatin1Char('[') + name + QStringLiteral("]\r\n");
        if (blnWithHeaders) text += dataSets.GetReportSectionHeader(name) + QStringLiteral("\r\n");
        // Each row is looked up again by the set's own reference, so an entry has to be stored
        // under that reference, as Create does; under another key its line would come out empty.
        for (const CBenchmarkingPtr& set : dataSets.NewEnum())
            text += dataSets.BenchmarkingSectionRow(set->UserReference(), name) + QStringLiteral("\r\n");
        if (s + 1 < sections.size()) text += QStringLiteral("\r\n");
    }
    return text;
}

bool WriteBenchmarkFile(vb::Date dtmBenchmarkDate, const QString& strTargetPath, bool blnWithHeaders, bool blnNoZip)
{
    using namespace xavora;
    fp->checkBackupDir(QStringLiteral("SPOOL"));
    const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
    const QString file = os::joinPath(spool, BenchmarkFileName(dtmBenchmarkDate, g->MY_USER_NO));
    // When no store has been made yet, an empty one stands in: the file is still written, with its
    // section names but without rows.
    static const CBenchmarkDataSets none;
    const CBenchmarkDataSets& sets = g_clsBenchmarkMain ? g_clsBenchmarkMain->BenchmarkDataSets() : none;
    // The file goes to the national statistics' programs: in the Windows code
    // page, as every file for outside programs.
    os::replaceFile(file, vb::ToCp1252(BenchmarkFileText(sets, blnWithHeaders)));
    // Has to be known before the copy: if the chosen path is the spool file itself, removing the
    // target first would delete the only file there is.
    const bool chosenIsSpoolFile =
        !strTargetPath.isEmpty() && QFileInfo(strTargetPath).absoluteFilePath() == QFileInfo(file).absoluteFilePath();
    if (!strTargetPath.isEmpty() && !chosenIsSpoolFile) {
        // QFile::copy does not overwrite, so an existing target is removed beforehand. Both
        // failures raise an error and leave the spool file in place.
        if (QFile::exists(strTargetPath) && !QFile::remove(strTargetPath))
            vb::Raise(70, QStringLiteral("WriteBenchmarkFile"), QStringLiteral("Permission denied: ") + strTargetPath);
        if (!QFile::copy(file, strTargetPath))
            vb::Raise(75, QStringLiteral("WriteBenchmarkFile"), QStringLiteral("Path/File access error: ") + strTargetPath);
    }
    if (!blnNoZip) {
        const QString zip = os::joinPath(spool, QStringLiteral("XavBenchMark") + g->MY_USER_NO + QStringLiteral(".zip"));
        // By now the copy at the target path has been made, so false speaks only of the zip.
        if (!fp->zipfile(file, vb::Variant(zip), QString(), true)) return false;   // the file stays to be sent again
    }
    // The spool copy goes, with or without the zip; a place the user chose
    // in the spool folder itself keeps its file.
    if (!chosenIsSpoolFile) QFile::remove(file);
    return true;
}

} // namespace Xav_Functions_Vorlen
