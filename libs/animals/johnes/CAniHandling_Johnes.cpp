// Johne's disease: the status rules (a cow's status after each of her
// results, whether she is due a test), the status texts and colours, and the
// plain access to the results and the imported sample lines.
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <algorithm>

namespace {

// These rules turn stored test results into a status code, the code into text, sort number and
// colours, and the animal's history into a yes or no on testing again. JT_GetStatus keeps the
// running series of one animal in members of CAniHandling, so each call depends on the calls
// before it and results must arrive oldest first. JT_GetResultsData supplies them in that date
// order, and JT_ProcessSelection feeds them through for the animals found on the imported sample
// lines. JT_GetStatusString works from the code alone and keeps nothing between calls.
struct StatusRow {
    const char* code;
    const char* text;
    const char* shortText;
    const char* veryShort;
    int sort;
    int r, g, b;
    int rt, gt, bt;
};

// The sort numbers rise with severity, from 0 for unknown to 4 for positive, so a descending sort
// lists the positive animals first. The first colour triple is the status colour, the second the
// darker or equal shade handed out for text.
constexpr StatusRow kNegative{"-", "Currently Negative", "Currently Neg", "Negative", 1, 0, 255, 0, 0, 128, 0};
constexpr StatusRow kUncertain{"U", "Uncertain", "Uncertain", "Uncertain", 2, 255, 128, 0, 234, 117, 0};
constexpr StatusRow kProvisional{"PP", "Provisionally Positive", "Provisionally Pos", "Prov Pos", 3, 255, 128, 255,
                                 255, 80, 255};
constexpr StatusRow kPositive{"P", "Positive", "Positive", "Positive", 4, 255, 0, 0, 255, 0, 0};
// The fallback for an empty code and for every code the lookup does not recognise.
constexpr StatusRow kUnknown{"", "Unknown", "Unknown", "Unknown", 0, 192, 192, 192, 80, 80, 80};
// A Windows system colour, marked by the high bit, not a red, green and blue value. It must not be
// split into components.
constexpr std::int32_t kButtonFace = static_cast<std::int32_t>(0x8000000F);

} // namespace

// sStatus is both input and output: it arrives as a code and leaves as display text. A caller that
// still needs the code must keep a copy, because passing the text back in would match no code and
// give "Unknown". Each output pointer may be null and is then skipped.
vb::Variant CAniHandling::JT_GetStatusString(QString& sStatus, std::int32_t* lStatusSort, std::int32_t* lStatusColour,
                                             bool bShortDesc, std::int32_t* lStatusColourR,
                                             std::int32_t* lStatusColourG, std::int32_t* lStatusColourB,
                                             bool bForBulkTank, std::int32_t* lStatusColourRText,
                                             std::int32_t* lStatusColourGText, std::int32_t* lStatusColourBText,
                                             bool bVeryShortDesc)
{
    const StatusRow* row = &kUnknown;
    // For a bulk tank a provisional positive is shown as a full positive, so this test has to
    // stand before the plain "PP" test.
    if (sStatus == QLatin1String("-")) row = &kNegative;
    else if (sStatus == QLatin1String("P") || (sStatus == QLatin1String("PP") && bForBulkTank)) row = &kPositive;
    else if (sStatus == QLatin1String("PP")) row = &kProvisional;
    else if (sStatus == QLatin1String("U")) row = &kUncertain;
    sStatus = QString::fromLatin1(bVeryShortDesc ? row->veryShort : (bShortDesc ? row->shortText : row->text));
    if (lStatusSort) *lStatusSort = row->sort;
    // The packed form has red in the lowest byte: uncertain is 255 + 256 * 128 + 65536 * 0 =
    // 33023. Unknown gives the system colour here, while the separate components below still give
    // grey 192, 192, 192.
    if (lStatusColour) *lStatusColour = row == &kUnknown ? kButtonFace : row->r + 256 * row->g + 65536 * row->b;
    if (lStatusColourR) *lStatusColourR = row->r;
    if (lStatusColourG) *lStatusColourG = row->g;
    if (lStatusColourB) *lStatusColourB = row->b;
    if (lStatusColourRText) *lStatusColourRText = row->rt;
    if (lStatusColourGText) *lStatusColourGText = row->gt;
    if (lStatusColourBText) *lStatusColourBText = row->bt;
    return vb::Variant();
}

// Adds one result to the animal's series and returns the status after it. The date is not used, so
// the order of the calls alone decides what counts as earlier. Another animal number or bReset
// starts a new series, and the returned code reflects at most the last three results plus the
// positive latch.
QString CAniHandling::JT_GetStatus(std::int32_t lLSIDNo, std::int16_t iResult, vb::Date, bool bReset,
                                   QString* sResultString, bool bFullResultsString)
{
    // The word describes this single result, not the status: 0 is negative, 2 is positive and any
    // other number reads as uncertain.
    if (sResultString) {
        if (iResult == 0) *sResultString = bFullResultsString ? QStringLiteral("Negative") : QStringLiteral("Neg");
        else if (iResult == 2) *sResultString = bFullResultsString ? QStringLiteral("Positive") : QStringLiteral("Pos");
        else *sResultString = bFullResultsString ? QStringLiteral("Uncertain") : QStringLiteral("Unc");
    }
    // Animal number 0 can't continue a series, so a call with 0 leaves the next animal to start
    // afresh. The report code uses this to clear what an earlier run left behind.
    if (m_jtSeriesLSID != 0 && !bReset && lLSIDNo == m_jtSeriesLSID) {
        ++m_jtSeriesCount;
    } else {
        m_jtSeriesLSID = lLSIDNo;
        m_jtSeriesCount = 1;
    }
    if (m_jtSeriesCount == 1) {
        m_jtWindow.assign(1, iResult);
        m_jtPositive = false;
    } else {
        // The window holds the newest result and at most two before it, so the oldest is dropped
        // before the new one is added.
        if (m_jtWindow.size() == 3) m_jtWindow.erase(m_jtWindow.begin());
        m_jtWindow.push_back(iResult);
    }
    const std::int16_t r = iResult;
    // One positive result is only provisional; a full positive needs a second one.
    if (m_jtSeriesCount == 1) return r == 0 ? QStringLiteral("-") : r == 2 ? QStringLiteral("PP") : QStringLiteral("U");
    if (m_jtSeriesCount == 2) {
        const std::int16_t r1 = m_jtWindow[0];
        if (r1 == 0 && r == 0) return QStringLiteral("-");
        if (r1 == 2 && r == 2) {
            m_jtPositive = true;
            return QStringLiteral("P");
        }
        return r == 2 ? QStringLiteral("PP") : QStringLiteral("U");
    }
    const std::int16_t r1 = m_jtWindow[0], r2 = m_jtWindow[1];
    // Once positive, the animal stays positive until its series restarts, whatever later results
    // say.
    if (m_jtPositive) return QStringLiteral("P");
    if (r1 == 0 && r2 == 0 && r == 0) return QStringLiteral("-");
    // Two positives within three results are enough, even with another result between them. The
    // results 2, 0, 2 give "PP", "U", "P", while 2, 0, 0, 0 gives "PP", "U", "U", "-", since three
    // negatives in a row are needed to clear the animal.
    if ((r == 2 && (r1 == 2 || r2 == 2)) || (r1 == 2 && r2 == 2)) {
        m_jtPositive = true;
        return QStringLiteral("P");
    }
    return r == 2 ? QStringLiteral("PP") : QStringLiteral("U");
}

// Decides from the order of its checks: no earlier test means test now, even for a positive cow; a
// positive cow is then left out; few tests or an unclear status mean test now. Only negative cows
// with more than two tests get an age-based interval.
bool CAniHandling::JT_TestNow(std::int32_t lLCNo, vb::Date dLastTest, vb::Date dNewTest, const QString& sCurStatus,
                              std::int16_t iTestCount, vb::Date dDOB)
{
    if (vb::DateOnly(dLastTest).serial == 0.0) return true;
    // Whole days between the tests, with the time of day cut off both dates first.
    const long interval = static_cast<long>(vb::Int(dNewTest.serial)) - static_cast<long>(vb::Int(dLastTest.serial));
    long months = 0;
    // Age is the difference in calendar months and ignores the day of the month: birth in January
    // 2018 and a test in August 2023 give 5 * 12 + 7 = 67. Without a birth date, lactation 3
    // stands in as 52 months and 4 or more as 67, which are the two thresholds below.
    if (vb::DateOnly(dDOB).serial != 0.0)
        months = (vb::Year(dNewTest) - vb::Year(dDOB)) * 12L + (vb::Month(dNewTest) - vb::Month(dDOB));
    else
        months = lLCNo == 3 ? 52 : lLCNo >= 4 ? 67 : 0;
    if (sCurStatus == QLatin1String("P")) return false;
    if (iTestCount <= 2) return true;
    if (sCurStatus != QLatin1String("-")) return true;
    // The higher age must be tested first, or a cow of 70 months would fall under the 160-day rule
    // instead of the 360-day one.
    if (months >= 67) return interval >= 360;
    if (months >= 52) return interval >= 160;
    return true;
}

namespace {

// Raises error 91, the Visual Basic error for an object that is not set, under the caller's name.
// The returned reference belongs to the shared state and is valid only while that state keeps its
// database.
jet::Database& johnesDatabase(const char* op)
{
    const std::shared_ptr<Declarations>& state = ulvanimals::g;
    if (!state || !state->DBDll) vb::Raise(91, QString::fromLatin1(op));
    return *state->DBDll;
}

} // namespace

void CAniHandling::JT_GetResultsData(jet::RecordsetPtr& rsData, std::int32_t lngRecordID)
{
    QString sql = QStringLiteral("SELECT    * FROM JOHNESAN AS TT WHERE ");
    // A positive number selects one animal. Zero or less selects every animal's results from 0
    // upwards, which leaves out negative result codes.
    sql += lngRecordID > 0 ? QStringLiteral("   TT.JALSID = ") + QString::number(lngRecordID) + QStringLiteral(" ")
                           : QStringLiteral("   TT.JAResult >= 0 ");
    // The date order is what JT_GetStatus relies on. Animals are interleaved when all are read, so
    // a caller must pick out one animal's rows before building a series.
    sql += QStringLiteral(" Order by TT.JADate");
    rsData = johnesDatabase("CAniHandling.JT_GetResultsData").OpenRecordset(sql, jet::dbOpenDynaset);
}

// Answers false, not with an error, when no database is open or the query fails, so it can be
// asked before anything else is loaded.
bool CAniHandling::JT_CheckData()
{
    const std::shared_ptr<Declarations>& state = ulvanimals::g;
    if (!state || !state->DBDll) return false;
    try {
        jet::RecordsetPtr rs = state->DBDll->OpenRecordset(QStringLiteral("SELECT    TOP 1 JAID FROM JOHNESAN"),
                                                           jet::dbOpenSnapshot);
        const bool any = !rs->EOF_();
        rs->Close();
        return any;
    } catch (const vb::Error&) {
        // A data set without the Johne's table has no results.
        return false;
    }
}

// Copies the sample lines into an in-memory recordset. With no lines, rsData is left exactly as it
// was passed in, so a null pointer afterwards tells the caller that there was nothing to load.
vb::Variant CAniHandling::JT_LoadRSXMA(std::shared_ptr<jet::ado::Recordset>& rsData)
{
    jet::RecordsetPtr lines =
        johnesDatabase("CAniHandling.JT_LoadRSXMA").OpenRecordset(QStringLiteral("SELECT * FROM XMilkAn    "),
                                                                  jet::dbOpenSnapshot);
    if (lines->EOF_()) {
        lines->Close();
        return vb::Variant();
    }
    rsData = std::make_shared<jet::ado::Recordset>();
    // The columns have to be defined before Open, and rows can be added only after it.
    rsData->Fields().Append(QStringLiteral("Seq"), jet::ado::adSingle);
    rsData->Fields().Append(QStringLiteral("Code"), jet::ado::adVarWChar, 11);
    rsData->Fields().Append(QStringLiteral("PlateId"), jet::ado::adSingle);
    rsData->Fields().Append(QStringLiteral("PlateLoc"), jet::ado::adVarWChar, 3);
    rsData->Fields().Append(QStringLiteral("LSID"), jet::ado::adSingle);
    rsData->Open();
    // The table's own names for the fields the lines are read by: the sample
    // identifier, line number, plate and plate location, and the animal link.
    for (; !lines->EOF_(); lines->MoveNext()) {
        rsData->AddNew();
        const vb::Variant seq = (*lines)(QStringLiteral("XMASampleID"));
        rsData->Fields(QStringLiteral("Seq")) = vb::Variant(vb::IsNumeric(seq) ? vb::CSng(seq) : 0.0f);
        rsData->Fields(QStringLiteral("Code")) = vb::Variant(vb::NzStr((*lines)(QStringLiteral("XMALineNo"))));
        rsData->Fields(QStringLiteral("LSID")) = vb::Variant(vb::CSng(vb::Nz((*lines)(QStringLiteral("XMALSID")), 0)));
        const vb::Variant plate = (*lines)(QStringLiteral("XMAJAPlateID"));
        // A line without a plate leaves both plate columns unset; the location is copied only
        // together with a plate number.
        if (!plate.IsNull()) {
            rsData->Fields(QStringLiteral("PlateId")) = vb::Variant(vb::CSng(plate));
            rsData->Fields(QStringLiteral("PlateLoc")) =
                vb::Variant(vb::NzStr((*lines)(QStringLiteral("XMAJAPlateLoc"))));
        }
        rsData->Update();
    }
    lines->Close();
    return vb::Variant();
}

// Runs the results of each selected animal through JT_GetStatus and drops the returned codes. What
// remains is the series state in the members, which belongs to the last animal processed.
vb::Variant CAniHandling::JT_ProcessSelection(std::int32_t lngLSIDNo)
{
    std::shared_ptr<jet::ado::Recordset> lines;
    JT_LoadRSXMA(lines);
    if (!lines) return vb::Variant();
    jet::RecordsetPtr results;
    JT_GetResultsData(results, lngLSIDNo);
    if (lines->RecordCount() > 0) lines->MoveFirst();
    for (; !lines->EOF_(); lines->MoveNext()) {
        const std::int32_t animal = vb::CLng(lines->Fields(QStringLiteral("LSID")).Value());
        // Lines not linked to an animal have number 0 and are skipped; a selection above 0 also
        // limits the lines to that animal.
        if (animal == 0 || (lngLSIDNo > 0 && animal != lngLSIDNo)) continue;
        // Both end marks at once mean an empty recordset, on which MoveFirst would fail.
        if (results->EOF_() && results->BOF_()) break;
        // The results are opened once and scanned from the start for every line, which yields this
        // animal's rows in date order.
        for (results->MoveFirst(); !results->EOF_(); results->MoveNext()) {
            if (vb::NzLng((*results)(QStringLiteral("JALSID"))) != animal) continue;
            const vb::Variant result = (*results)(QStringLiteral("JAResult"));
            if (!vb::IsNumeric(result)) continue;
            JT_GetStatus(animal, vb::CInt(result), vb::CDate(vb::Nz((*results)(QStringLiteral("JADate")), 0)));
        }
    }
    results->Close();
    lines->Close();
    return vb::Variant();
}
