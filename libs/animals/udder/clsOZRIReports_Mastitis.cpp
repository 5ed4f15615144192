// Mastitis cases of the cow in hand: quarter by quarter, whether a record
// is a new case or part of one running, of dry-period or lactation origin,
// the first of its quarter, and whether the cow as a whole has a new case;
// the counts go into the months the report type uses.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/Identify.h"
#include "libs/animals/udder/clsOZRIReports_CowHelpers.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/RangeText.h"
#include "platform/vb/Error.h"

#include <QHash>

#include <vector>

using namespace ozri;

namespace {

// Sorts mastitis records into new and running cases and adds the new ones to the month counters.
// ProcessMastitis filters a record by report type, date and ranges, then judges it on two levels:
// each affected quarter against its own last date, and the cow against her last case of the same
// kind. Clinical and subclinical cases keep separate dates, quarters and cure marks. These last
// from one call to the next and are compared forwards, so a cow's records have to arrive in date
// order.
const QString kUnknownRange = QStringLiteral("Unknown Range Selector Type");

// An empty range counts as readable because it means no filter; ProcessMastitis skips the range
// test for it.
bool Readable(const QString& strRange)
{
    return strRange.isEmpty() || ulvshared::ClassifyRange(strRange).kind != ulvshared::RangeKind::Invalid;
}

// Quarter codes of the action list, by quarter row (ANI_HEALTH_QUARTER).
const char* const kQuarterCodes[5] = {"UK", "RH", "LH", "RF", "LF"};

} // namespace

void clsOZRIReports::CheckMastitisRanges(const QString& strLactNoRange, const QString& strDiMRange)
{
    if (!Readable(strLactNoRange) || !Readable(strDiMRange))
        vb::Raise(10000, ErrSource, kUnknownRange);
}

// Whether a text can be read is remembered per object, but the answers are shared by all objects
// on the thread. They may therefore depend on nothing but the range text and the value.
bool clsOZRIReports::MeetsRange(const QString& strRange, double dblValue)
{
    auto known = m_hshRangeReadable.constFind(strRange);
    if (known == m_hshRangeReadable.constEnd()) known = m_hshRangeReadable.insert(strRange, Readable(strRange));
    // A run with a text that cannot be read stops here with one error.
    if (!known.value()) vb::Raise(10000, ErrSource, kUnknownRange);
    // A herd's cases ask the same few lactation numbers and days in milk over
    // and over: each answer is worked out once per range text.
    thread_local QHash<QString, QHash<double, bool>> answers;
    // Emptied before the reference below is taken, since clearing later would leave that reference
    // dangling. The table holds at most 65 range texts.
    if (answers.size() > 64) answers.clear();
    QHash<double, bool>& forRange = answers[strRange];
    const auto done = forRange.constFind(dblValue);
    if (done != forRange.constEnd()) return done.value();
    bool meets = false;
    if (ulvanimals::pf) {
        meets = ulvanimals::pf->IsValueInRange(strRange, vb::Variant(dblValue));
    } else {
        PublicFunctions functions;
        meets = functions.IsValueInRange(strRange, vb::Variant(dblValue));
    }
    // Once a range holds 100000 answers, further values are still answered but worked out each
    // time.
    if (forRange.size() < 100000) forRange.insert(dblValue, meets);
    return meets;
}

void clsOZRIReports::ProcessMastitis(vb::Date dtmMastitisDate, std::int32_t lngMastitisQFL,
                                     std::int32_t lngMastitisQFR, std::int32_t lngMastitisQBL,
                                     std::int32_t lngMastitisQBR, bool blnMastitisSubClinical,
                                     std::int32_t lngMastitisSeverity, std::int32_t lngThisMonth,
                                     std::int32_t& lngCurMonth, const QString& strLactNoRangeIn,
                                     const QString& strDiMRangeIn, bool blnSetData)
{
    const vb::Date d = dtmMastitisDate;
    const bool sub = blnMastitisSubClinical;
    const QString& rt = m_strRptType;
    // A reference, so the assignments below update the cow's own date for this kind of case.
    vb::Date& lastCase = sub ? m_dtmLastSMDate : m_dtmLastCMDate;

    if (!IsType(rt, {"HPMA", "ISCC", "MCPS", "UHAL", "DOLR", "HDSUM"})) {
        // The cell-count reports only remember the latest case.
        if (d <= m_dtmRecordingDate) lastCase = d;
        return;
    }

    // Without a calving date neither the days in milk nor the origin of a case can be worked out.
    if (d > m_dtmRecordingDate || !IsSet(m_dtmCalvingDate)) return;
    if (!strLactNoRangeIn.isEmpty() && !MeetsRange(strLactNoRangeIn, m_lngLactNo)) return;
    if (!strDiMRangeIn.isEmpty() && !MeetsRange(strDiMRangeIn, 1 + DaysFrom(m_dtmCalvingDate, d))) return;

    auto& quarters = sub ? m_avntQuarterSM : m_avntQuarterCM;
    auto& cure = sub ? m_avntSMCure : m_avntCMCure;
    const std::int32_t m = lngThisMonth;
    const double elapse = m_lngCMRElapse;
    const bool write = blnSetData && m >= 0;
    const bool hpma = rt == QLatin1String("HPMA");
    const bool herd = IsType(rt, {"HPMA", "HDSUM"});

    // Looks at all five rows of this kind, the unknown quarter included. The answer changes once a
    // row gets its date at the end of the loop below.
    auto noCaseYet = [&] {
        for (const QuarterCase& q : quarters) {
            if (IsSet(q.dtmDate)) return false;
        }
        return true;
    };

    std::vector<int> rows;
    const std::int32_t given[4] = {lngMastitisQFL, lngMastitisQFR, lngMastitisQBL, lngMastitisQBR};
    for (int i = 0; i < 4; ++i) {
        // Turns the argument order into quarter rows: front left is 4, front right 3, back left 2
        // and back right 1, matching kQuarterCodes. A record that names no quarter goes to row 0.
        if (given[i] != 0) rows.push_back(4 - i);
    }
    if (rows.empty()) rows.push_back(0);

    bool cowCase = false, cowCaseDry = false, cowRepeat = false;
    for (const int q : rows) {
        QuarterCase& quarter = quarters[q];

        // The period's first case fixes the origin of every later one.
        const bool origin =
            noCaseYet() ? DayNo(d) < DayNo(m_dtmCalvingDate) + 31 : quarter.blnDryOrigin;
        // Copied to every row so that a quarter whose first case comes later inherits it. With
        // calving on day 1000, a first case on day 1030 is of dry-period origin and one on day
        // 1031 is not.
        for (QuarterCase& each : quarters) each.blnDryOrigin = origin;

        const bool firstOfQuarter = !IsSet(quarter.dtmDate);
        // With an elapse of 7 and a last record on day 100, day 107 still belongs to the running
        // case and day 108 starts a new one.
        const bool newCase = firstOfQuarter || DayNo(d) > DayNo(quarter.dtmDate) + elapse;

        if (!newCase) {
            cure[2] = cure[3] = cure[4] = -1;
        } else {
            // The marks belong to the cow and not to a quarter: when one record opens cases in
            // several quarters, the last of them decides the second mark.
            cure = {true, firstOfQuarter, -1, -1, -1};
            if (write) {
                if (sub) {
                    if (hpma) {
                        PutMonthValue(QStringLiteral("SM"), m, 1, SlotMode::AddInMonth);
                        if (origin && !firstOfQuarter) PutMonthValue(QStringLiteral("SMDR"), m, 1, SlotMode::AddInMonth);
                        if (!origin && !firstOfQuarter) PutMonthValue(QStringLiteral("SMLR"), m, 1, SlotMode::AddInMonth);
                    }
                } else {
                    if (IsType(rt, {"MCPS", "UHAL"}))
                        PutMonthValue(QStringLiteral("CMCasesToDate"), m, 1, SlotMode::AddFromMonthOn);
                    // The last case date is set to this day after the first quarter, so further
                    // quarters of the same record do not count the cow again.
                    if (rt == QLatin1String("ISCC") && DayNo(d) != DayNo(m_dtmLastCMDate))
                        PutMonthValue(QStringLiteral("CMCowCasesToDate"), m, 1, SlotMode::AddFromMonthOn);
                    if (IsType(rt, {"ISCC", "DOLR"}))
                        PutMonthValue(QStringLiteral("CMLastDate"), m, DayNo(d), SlotMode::FromMonthOn);
                    if (rt == QLatin1String("UHAL") && firstOfQuarter) {
                        QString affected = CowMonthSlot(QStringLiteral("CMQuartersAffected"), m).trimmed();
                        const QString code = QLatin1String(kQuarterCodes[q]);
                        // Keeps a quarter from being listed twice. All five codes with their four
                        // separators take 14 characters, which fits the field's 15.
                        if (!affected.contains(code)) {
                            affected = affected.isEmpty() ? code : affected + QLatin1Char('\\') + code;
                            PutMonthText(QStringLiteral("CMQuartersAffected"), m, affected, true);
                        }
                    }
                    if (herd) {
                        PutMonthValue(QStringLiteral("CM"), m, 1, SlotMode::AddInMonth);
                        if (origin) PutMonthValue(QStringLiteral("CMD"), m, 1, SlotMode::AddInMonth);
                        if (origin && !firstOfQuarter) PutMonthValue(QStringLiteral("CMDR"), m, 1, SlotMode::AddInMonth);
                        if (!origin && !firstOfQuarter) PutMonthValue(QStringLiteral("CMLR"), m, 1, SlotMode::AddInMonth);
                    }
                    if (hpma) {
                        static const char* const severities[5] = {"CMUnknown", "CMMild", "CMModerate", "CMSevere",
                                                                  "CMToxic"};
                        // A severity outside 1 to 4 is counted as unknown.
                        const int s = lngMastitisSeverity >= 1 && lngMastitisSeverity <= 4 ? lngMastitisSeverity : 0;
                        PutMonthValue(QLatin1String(severities[s]), m, 1, SlotMode::AddInMonth);
                    }
                }
            }
            // The cow as a whole (a clinical case only within the window).
            if (sub || m >= 0) {
                // Asked before this quarter's date is stored below; afterwards the answer would be
                // false for every case.
                const bool firstOfPeriod = noCaseYet();
                if (!sub && firstOfPeriod && blnSetData && herd)
                    PutMonthValue(QStringLiteral("CMCowAffected"), m, 1, SlotMode::InMonth);
                // Quarters falling ill close together make one cow case: with an elapse of 7, one
                // on day 100 and another on day 105 are two quarter cases but a single cow case.
                if (!IsSet(lastCase) || DayNo(d) > DayNo(lastCase) + elapse) {
                    cowCase = true;
                    if (origin) cowCaseDry = true;
                    if (!firstOfPeriod) cowRepeat = true;
                }
            }
        }
        // Moved on for a running case too, so the elapse counts from the latest record: with 7
        // days, records on days 100, 106 and 112 are all one case.
        quarter.dtmDate = d;
        lastCase = d;
    }

    // Written after the loop, so one record adds at most one cow case however many quarters it
    // names.
    if (blnSetData && herd && cowCase && !(rt == QLatin1String("HDSUM") && sub)) {
        const QString x = sub ? QStringLiteral("SM") : QStringLiteral("CM");
        PutMonthValue(x + QStringLiteral("CowCase"), m, 1, SlotMode::AddInMonth);
        if (rt == QLatin1String("HDSUM")) {
            static const char* const severities[5] = {"CMCowUnknown", "CMCowMild", "CMCowModerate", "CMCowSevere",
                                                      "CMCowToxic"};
            const int s = lngMastitisSeverity >= 1 && lngMastitisSeverity <= 4 ? lngMastitisSeverity : 0;
            PutMonthValue(QLatin1String(severities[s]), m, 1, SlotMode::AddInMonth);
        }
        if (cowCaseDry) {
            // Subclinical cases have no such counter among the monthly fields, so a repeat of
            // dry-period origin shows in SMCowCaseDR alone.
            if (!(sub && hpma)) PutMonthValue(x + QStringLiteral("CowCaseD"), m, 1, SlotMode::AddInMonth);
            if (cowRepeat) PutMonthValue(x + QStringLiteral("CowCaseDR"), m, 1, SlotMode::AddInMonth);
        } else if (cowRepeat) {
            PutMonthValue(x + QStringLiteral("CowCaseLR"), m, 1, SlotMode::AddInMonth);
        }
    }

    (sub ? m_lngSMCureMonth : m_lngCMCureMonth) = lngCurMonth;
}
