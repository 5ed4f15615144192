// The fertility engine's completion of an animal: whether her due date stands
// on the reference date, and the dates behind the assumed-in-calf and
// not-in-calf lists.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/fertility/CFertility_Internal.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Error.h"

using namespace cfertility;

void CFertility::UpdateFertilityStatus(bool blnBlockReportUpdate)
{
    const bool upkeep = m_blnFertilityReports && !blnBlockReportUpdate;
    if (upkeep) {
        // An animal is completed for the lists once between two starts: a
        // repeat is refused before anything of it is written.
        Declarations& g = G("UpdateFertilityStatus");
        const vb::Variant key(m_lngLSIDNo);
        if (m_blnCompleted || g.g_dicDue->Exists(key) || g.g_dicCalved->Exists(key))
            throw vb::Error(457, QStringLiteral("CFertility.UpdateFertilityStatus"));
        WriteFertilityRow();
    }

    m_dtmStoredDue = m_dtmDue;

    // The due date stands once the predicted-due days have passed since the
    // service, or a positive PD confirms it, and only when it is later than
    // the animal last became open again.
    const bool confirmed = m_dtmPD > m_dtmLastOutFert && m_strPDResult == QLatin1String("+");
    const bool timeOk = m_dtmLastServed + double(m_lngPredictDue) <= m_dtmToday || confirmed || m_lngPredictDue == 0;
    const vb::Date confirming = confirmed ? m_dtmPD : m_dtmLastServed;
    if (!(timeOk && confirming > m_dtmLastOutFert)) m_dtmDue = vb::Date();

    m_dtmPDLimit = m_dtmToday - double(m_lngPDLimit);
    m_dtmNiCStart = m_dtmToday - double(m_lngNiCStart);

    if (!upkeep) return;
    m_blnCompleted = true;

    Declarations& g = G("UpdateFertilityStatus");
    const vb::Variant key(m_lngLSIDNo);
    if (IsSet(m_dtmDue))
        g.g_dicDue->Add(key, vb::Variant(vb::VariantArray{
                                 vb::Variant(), vb::Variant(m_dtmDue),
                                 vb::Variant(m_strPDResult == QLatin1String("+") ? QStringLiteral("P")
                                                                                 : QStringLiteral("S")),
                                 vb::Variant(m_lngLastSireDSID), vb::Variant(m_lngLactNo)}));
    if (m_vntCalvings.IsArray()) g.g_dicCalved->Add(key, m_vntCalvings);

    const vb::Date assumedInCalf = (m_dtmLastServed.serial > 0 && m_dtmDue.serial > 0 && !IsSet(m_dtmPD)
                                    && m_dtmLastServed < m_dtmPDLimit)
                                       ? m_dtmPDLimit
                                       : vb::Date();
    const vb::Date notInCalf = (m_dtmLastCalved.serial > 0 && !IsSet(m_dtmDue) && !IsSet(m_dtmCull)
                                && m_dtmLastCalved < m_dtmNiCStart)
                                   ? m_dtmNiCStart
                                   : vb::Date();

    UpdateReportDates(QStringLiteral("T"), m_dtmDue);
    SetReportListFlags(m_dtmLSDoB, m_dtmLastCalved, m_dtmCull, m_dtmDue, m_dtmLastServed, m_lngNoServes,
                       assumedInCalf, notInCalf, m_blnVetActionRequired);
    UpdateFertilityLists();
}
