/*
 * Turns a planning line into the cow's text fields and, for a new record, works backwards in time
 * to a history. With a lactation number it fills both date lists from the latest calving down to
 * the first and puts the birth before that; without one it sets only birth date, sex and the
 * no-calvings flag. The list accessors read what that step left behind, and a call for an existing
 * record leaves the lists, sex and birth date untouched.
 */
#include "libs/animals/model/CQuotaCow.h"

#include "libs/shared/state/Declarations.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace {

// A date as text: its date part in the short date format.
QString asText(vb::Date d) { return vb::FormatDateTime(vb::Variant(vb::DateOnly(d)), 2); }

vb::Date element(const std::optional<std::vector<vb::Date>>& list, std::int32_t i)
{
    if (!list) vb::Raise(13, QStringLiteral("CQuotaCow"));
    if (i < 0 || i >= static_cast<std::int32_t>(list->size())) vb::Raise(9, QStringLiteral("CQuotaCow"));
    return (*list)[i];
}

std::int32_t highest(const std::optional<std::vector<vb::Date>>& list)
{
    // The lists have one element more than the lactation number: four elements give 3.
    return list ? static_cast<std::int32_t>(list->size()) - 1 : 0;
}

// The same day and month two years earlier (29 February gives 28 February).
vb::Date twoYearsBefore(vb::Date d) { return vb::DateAdd(QStringLiteral("yyyy"), -2, d); }

} // namespace

vb::Date CQuotaCow::GetCalvingDate(std::int32_t lngElementIn) const { return element(m_calvings, lngElementIn); }
vb::Date CQuotaCow::GetDryDate(std::int32_t lngElementIn) const { return element(m_dryDates, lngElementIn); }
std::int32_t CQuotaCow::GetNumberOfCalvings() const { return highest(m_calvings); }
std::int32_t CQuotaCow::GetNumberOfDryDates() const { return highest(m_dryDates); }

void CQuotaCow::SetQuotaCowDetails(bool blnNewRecordIn, const QString& strCowType1, const QString& strCowType2,
                                   const QString& strCowType3, vb::Date dtmCowDate1, vb::Date dtmCowDate2,
                                   vb::Date dtmCowDate3, const QString& strCodeIn, std::int32_t lngLactNoIn,
                                   bool blnCullIn, vb::Date dtmCullDateIn)
{
    const QString type1 = vb::Trim(strCowType1), type2 = vb::Trim(strCowType2), type3 = vb::Trim(strCowType3);
    m_NewRecord = blnNewRecordIn;
    m_Code = vb::Trim(strCodeIn);
    m_LactNo = lngLactNoIn;
    m_LastCalved = type1 == QLatin1String("Last Calved") ? asText(dtmCowDate1) : QString();
    // The first slot wins when both carry a service.
    if (type1 == QLatin1String("Last Served")) m_LastServed = asText(dtmCowDate1);
    else if (type2 == QLatin1String("Last Served")) m_LastServed = asText(dtmCowDate2);
    else m_LastServed.clear();
    if (type2 == QLatin1String("Dry Date")) m_DryDate = asText(dtmCowDate2);
    else if (type3 == QLatin1String("Dry Date")) m_DryDate = asText(dtmCowDate3);
    else m_DryDate.clear();
    m_Cull = blnCullIn;
    if (m_Cull) m_CullDate = asText(dtmCullDateIn);

    if (!m_NewRecord) return;
    const auto& g = ulvanimals::g;
    // Without the shared state the day counts are 0 and the recording date is the default date.
    const std::int32_t dryDays = g ? g->g_lngDryDays : 0;
    const std::int32_t calvingIndex = g ? g->g_lngCalvingIndex : 0;
    const vb::Date lastRecording = g ? g->g_dtmLastRecordingDate : vb::Date();

    if (m_LactNo != 0) {
        // Must come before the casts to size_t below, which would turn a negative number into a
        // huge one.
        if (m_LactNo < 0) vb::Raise(9, QStringLiteral("CQuotaCow.SetQuotaCowDetails"));
        // Up to 120 the setting is itself the length of the dry period; above that it is taken off
        // the calving index, so an index of 400 and a setting of 305 give 95 days.
        const std::int32_t dryPeriod = dryDays <= 120 ? dryDays : calvingIndex - dryDays;
        vb::Date base = lastRecording;
        vb::Date parsed;
        // The calving date is read back from its text; if that fails, the last recording date
        // stays the base.
        if (!m_LastCalved.isEmpty() && vb::TryParseDate(m_LastCalved, parsed)) base = parsed;
        m_calvings.emplace(static_cast<size_t>(m_LactNo) + 1, vb::Date());
        m_dryDates.emplace(static_cast<size_t>(m_LactNo) + 1, vb::Date());
        // Lactation 3 puts calving 3 on the base, calving 2 410 days earlier and calving 1 820
        // days earlier. Dry dates 3 and 2 lie one dry period before their own calving; dry date 1
        // and element 0 of both lists keep the default date.
        for (std::int32_t n = m_LactNo; n >= 1; --n) {
            (*m_calvings)[n] = base;
            if (n > 1) (*m_dryDates)[n] = base - dryPeriod;
            base = base - 410;
        }
        m_DOB = twoYearsBefore((*m_calvings)[1]);
        m_Sex = QStringLiteral("C");
        m_NoCalvings = false;
    } else {
        m_DOB = twoYearsBefore(lastRecording);
        m_Sex = QStringLiteral("H");
        m_NoCalvings = true;
    }
    m_DOF = m_DOB;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CQuotaCow, CQuotaCow)
