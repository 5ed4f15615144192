// A cow's infection status from her cell counts, and the codes of a report
// month: its status, a new infection in lactation, the dry-period outcome and
// its success, and the dry-cow therapy code.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/udder/clsOZRIReports_CowHelpers.h"

using namespace ozri;

namespace {

// Keeps a cow's infection status up to date as cell counts arrive, then turns it into the codes of
// a month's slots. UpdateInfectionStatus takes one count at a time and holds up to three in
// m_alngInfSCCs, oldest first, with -1 for an empty place. SetDryPeriodOutcome reads that status
// and history, works out the month's codes and hands them to SetMonthStatusCodes, which stores
// those the report type uses. COUNCERT counts as infected here, so a doubtful cow stays on the
// path that can still clear her.
bool IsInfected(const QString& status)
{
    return status == QLatin1String("COINF") || status == QLatin1String("COCHRON") ||
           status == QLatin1String("COUNCERT");
}

} // namespace

// The limits 100 and 200 are fixed, while the threshold comes from the caller. With a threshold of
// 200, the counts 250, 180, 90, 80 give an uninfected cow COINF, COUNCERT, COUNCERT and CORECV in
// turn.
void clsOZRIReports::UpdateInfectionStatus(std::int32_t lngThreshold)
{
    const std::int32_t t = lngThreshold;
    const std::int32_t c = static_cast<std::int32_t>(vb::Round(m_dblSCC));
    const QString before = m_strCurrentINF;
    auto& h = m_alngInfSCCs;

    if (!IsInfected(before)) {
        // Uninfected or recovering: a count at or above the threshold infects.
        if (c >= t) {
            m_strCurrentINF = QStringLiteral("COINF");
            h = {c, -1, -1};
        }
        return;
    }

    const auto emptied = [&] {
        m_strCurrentINF = QStringLiteral("CORECV");
        h = {-1, -1, -1};
    };
    const QString uncertain = QStringLiteral("COUNCERT");

    // An infected cow with no count held: one count cannot clear her, it can at most make her
    // status uncertain.
    if (h[0] == -1) {
        h[0] = c;
        if (!(c >= t && c >= 100)) m_strCurrentINF = uncertain;
        return;
    }
    if (h[1] == -1) {
        h[1] = c;
        const std::int32_t h0 = h[0], h1 = h[1];
        if (h0 < 100 && h1 < 100) {
            emptied();
        } else if (h1 < 100 || h1 < t || (h1 < 200 && h0 < 200)) {
            m_strCurrentINF = uncertain;
        } else if (h0 >= t) {
            // Chronic needs both counts at or above the threshold, such as 250 then 260 against
            // 200; the branch above has already dealt with a low latest count.
            m_strCurrentINF = QStringLiteral("COCHRON");
        } else if (before == uncertain && h1 >= t) {
            m_strCurrentINF = QStringLiteral("COINF");
        }
        return;
    }
    if (h[2] == -1) {
        h[2] = c;
    } else {
        // The oldest count drops out, so the tests below see the latest three.
        h = {h[1], h[2], c};
    }
    const std::int32_t h0 = h[0], h1 = h[1], h2 = h[2];
    if ((h0 < 200 && h1 < 200 && h2 < 200) || (h1 < 100 && h2 < 100)) {
        emptied();
    } else if (h2 < 100 || h2 < t || (h2 < 200 && h1 < 200)) {
        m_strCurrentINF = uncertain;
    } else if (h0 < t && h1 < t) {
        // Both older counts are below the threshold, so a high one is an infection again and not
        // yet chronic: 180, 90, 250 against 200 turns COUNCERT into COINF.
        if (before == uncertain && h2 >= t) m_strCurrentINF = QStringLiteral("COINF");
    } else {
        m_strCurrentINF = QStringLiteral("COCHRON");
    }
}

void clsOZRIReports::SetDryPeriodOutcome(std::int32_t& lngCurMonth, std::int32_t lngCurrentMonth, bool blnSetData)
{
    // An uncertain recording in the history (held as 0) hides a new infection.
    const auto& h = m_alngInfSCCs;
    // The count before the latest is the one tested: {0, 250, -1} fails on its first place, while
    // {0, 250, 300} passes because 250 now stands before the latest.
    const bool historyPasses = h[2] == -1 ? (h[1] == -1 || h[0] != 0) : h[1] != 0;

    QString limi;
    if (!m_blnThirtyDayRec && !m_blnUncertainRec && historyPasses) {
        const QString now = m_strCurrentINF.trimmed();
        const QString was = m_strPreviousINF.trimmed();
        if (IsInfected(now) && (was == QLatin1String("COUNINF") || was == QLatin1String("CORECV")))
            limi = QStringLiteral("COLIMI");
    }

    const std::int32_t m = lngCurMonth;
    // A month outside the window writes nothing and leaves m_lngDPOutcomeMonth as it was.
    if (m > m_lngMonthsToReturn || m < 0) return;
    m_blnCowHasData = true;

    // Dry-period outcome: the status at drying-off against the thirty-day result.
    const QString dried = m_vntDryOffHistory[1].trimmed();
    const QString thirty = m_strThirtyDayINF.trimmed();
    QString dp, success;
    // No status at drying-off is taken as uninfected. COCHRON followed by COUNINF gives CODPCUR
    // and CODPSUC; an empty status followed by COINF gives CODPNEW and CODPFAIL; a thirty-day
    // CORECV gives neither code.
    const bool driedClean = dried.isEmpty() || dried == QLatin1String("COUNINF") || dried == QLatin1String("CORECV");
    if ((driedClean || IsInfected(dried)) && !thirty.isEmpty()) {
        if (thirty == QLatin1String("COUNINF")) {
            dp = driedClean ? QStringLiteral("CODPUNINF") : QStringLiteral("CODPCUR");
            success = QStringLiteral("CODPSUC");
        } else if (thirty == QLatin1String("COINF")) {
            dp = driedClean ? QStringLiteral("CODPNEW") : QStringLiteral("CODPNOCU");
            success = QStringLiteral("CODPFAIL");
        }
    }

    QString status;
    // The status already kept for the month is read only for a closing cow
    // whose outcome went into month 0.
    const QString kept = m_blnClosingCow && m_lngDPOutcomeMonth == 0
                             ? CowMonthSlot(QStringLiteral("CurrentStatus"), lngCurrentMonth).trimmed()
                             : QString();
    if (!kept.isEmpty()) {
        status = kept;
    } else if (!limi.isEmpty()) {
        status = limi;
    } else if (m_blnDry) {
        status = QStringLiteral("DRY");
    } else if (m_blnFirstRecPending && (dp == QLatin1String("CODPNOCU") || dp == QLatin1String("CODPNEW"))) {
        status = dp;
    } else {
        status = m_strCurrentINF;
    }

    // Set after the kept status was looked up, so that lookup goes by the month of the previous
    // outcome.
    m_lngDPOutcomeMonth = m;
    SetMonthStatusCodes(vb::Variant(m), status, m_strCurrentINF, dp, success, limi, m_strDCTStatus, blnSetData);
}

void clsOZRIReports::SetMonthStatusCodes(const vb::Variant& vntMonth, const QString& strStatus, const QString& strINF,
                                         const QString& strDP, const QString& strDPSuccess, const QString& strLIMI,
                                         const QString& strDCT, bool blnSetData)
{
    const std::int32_t m = vb::CLng(vntMonth);
    // The status is stored even when blnSetData is false; the other codes need both that flag and
    // a matching report type.
    PutMonthText(QStringLiteral("CurrentStatus"), m, strStatus, false);
    if (!blnSetData) return;

    const QString& rt = m_strRptType;
    if (IsType(rt, {"HPSCC", "HPMA", "HDSUM", "ISCC", "UHAL", "MCPS"}))
        PutMonthText(QStringLiteral("CurrentINF"), m, strINF, false);
    if (IsType(rt, {"HPSCC", "HPMA", "HDSUM"})) PutMonthText(QStringLiteral("CurrentDP"), m, strDP, false);
    if (rt == QLatin1String("HPSCC")) PutMonthText(QStringLiteral("CurrentDPSuccess"), m, strDPSuccess, false);
    if (IsType(rt, {"HPSCC", "HDSUM"})) PutMonthText(QStringLiteral("CurrentLIMI"), m, strLIMI, false);
    // This slot takes the status at drying-off, the one the outcome was judged by, and not
    // m_strPreviousINF.
    if (IsType(rt, {"ISCC", "UHAL"})) PutMonthText(QStringLiteral("PreviousINF"), m, m_vntDryOffHistory[1], false);
    if (rt == QLatin1String("DOLR")) PutMonthText(QStringLiteral("CurrentDCT"), m, strDCT, false);
}
