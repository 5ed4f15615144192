// The fertility engine's run set-up, parameters and per-animal start.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/fertility/CFertility_Internal.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

// Loads the run's day-count parameters, resets the engine's state before each animal's events, and
// supplies the date helpers that the engine's other code shares. Init_Class reads the cattle
// settings, and CreateFertilityRecordset later reads the species part again for its own livestock
// type. InitialiseAnimal must run before an animal's events are applied, because the event and
// completion steps build on the members it resets. Shared lists are reached through G, which
// raises an error when the global state object does not exist.
XAVORA_REGISTER_CLASS(UlvAnimals, CFertility, CFertility)

namespace cfertility {

Declarations& G(const char* proc)
{
    if (!ulvanimals::g) throw vb::Error(91, QStringLiteral("CFertility.") + QString::fromUtf8(proc));
    return *ulvanimals::g;
}

// Null and Empty become the zero date, which the engine takes as not set.
vb::Date DateOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return vb::Date();
    return vb::CDate(v);
}

// Tests for non-zero, so a negative serial (a day before the date system's zero day) counts as set
// here, though tests written as serial > 0 leave it out.
bool IsSet(vb::Date d) { return d.serial != 0.0; }

// Each date is cut to its day before subtracting, so 45000.9 to 45001.1 is 1 day although under
// five hours pass; the result is negative when to is the earlier day.
std::int32_t WholeDays(vb::Date from, vb::Date to)
{
    return static_cast<std::int32_t>(vb::Int(to.serial) - vb::Int(from.serial));
}

std::int32_t DayNumber(vb::Date d) { return static_cast<std::int32_t>(vb::Int(d.serial)); }

} // namespace cfertility

using namespace cfertility;

CFertility::CFertility() = default;
CFertility::~CFertility() = default;

std::int32_t CFertility::ParameterDays(const QString& strKey, const QString& strDefault) const
{
    if (!ulvanimals::pf) throw vb::Error(91, QStringLiteral("CFertility.ParameterDays"));
    return vb::CLng(vb::Variant(ulvanimals::pf->GetParameterField(strKey, true, false, strDefault)));
}

QString CFertility::Species() const { return m_strLSType.left(1); }

// Gives 0 when the species has no entry, which a caller cannot tell from a stored 0.
std::int32_t CFertility::Gestation() const
{
    const vb::Variant* days = G("Gestation").g_dicGest->Find(vb::Variant(Species()));
    return days ? vb::NzLng(*days) : 0;
}

// The species letter is the prefix of each key, so B reads BMVWP, BMAssumePD and so on. A species
// without a predicted-due entry gets 0, and UpdateFertilityStatus then lets a due date stand
// without waiting any days after the service.
void CFertility::ReadSpeciesParameters(const QString& strSpecies)
{
    const vb::Variant* predict = G("ReadSpeciesParameters").g_dicPredictDue->Find(vb::Variant(strSpecies));
    m_lngPredictDue = predict ? vb::NzLng(*predict) : 0;
    m_lngVWP = ParameterDays(strSpecies + QStringLiteral("MVWP"), QStringLiteral("45"));
    m_lngAssumePD = ParameterDays(strSpecies + QStringLiteral("MAssumePD"), QStringLiteral("50"));
    m_lngServe2PD = ParameterDays(strSpecies + QStringLiteral("MSrv2PD"), QStringLiteral("50"));
    m_lngReturnPeriod = ParameterDays(strSpecies + QStringLiteral("MFATRetP"), QStringLiteral("18"));
    m_lngNotSeenBulling1 = ParameterDays(strSpecies + QStringLiteral("MFRNSB1"), QStringLiteral("25"));
}

void CFertility::Init_Class()
{
    m_lngDaysInMilk = ParameterDays(QStringLiteral("BMFRDryCalve1"));
    m_lngDryDays = ParameterDays(QStringLiteral("BMDryPLen"));
    m_lngICRDays = ParameterDays(QStringLiteral("BMFIICRate"));
    m_lngServiceHold = ParameterDays(QStringLiteral("BMFIServiceHold"), QStringLiteral("50"));
    m_lngMastitisLapse = ParameterDays(QStringLiteral("CMRElapse"), QStringLiteral("7"));
    // Fixed in code, unlike the mastitis lapse above, which a parameter can change.
    m_lngLameLapse = 7;
    m_lngPDLimit = ParameterDays(QStringLiteral("BMFRPDLimit"));
    m_lngNiCStart = ParameterDays(QStringLiteral("BMFRNiCStart"), QStringLiteral("200"));
    m_strLSType = QStringLiteral("B");
    ReadSpeciesParameters(QStringLiteral("B"));
    m_blnDairy = true;
}

void CFertility::InitialiseAnimal(std::int32_t lngLSIDNo, vb::Date dtmLSDoB, const QString& strEarTag,
                                  const QString& strMgtCode, const QString& strSexReal, const QString& strLSIDType,
                                  const QString& strBreed, bool bDairy)
{
    m_lngLSIDNo = lngLSIDNo;
    m_dtmLSDoB = dtmLSDoB;
    m_strEarTag = strEarTag;
    m_strMgtCode = strMgtCode;
    m_strSexReal = strSexReal;
    m_strLSIDType = strLSIDType;
    m_strBreed = strBreed;
    m_blnDairy = bDairy;

    m_lngLactNo = 0;
    // Until a calving is applied the birth date stands in for it, so the not-in-calf test in
    // UpdateFertilityStatus counts from birth.
    m_dtmLastCalved = dtmLSDoB;
    m_dtmFirstServed = m_dtmLastServed = m_dtmLastServedPeriod = m_dtmNextHeat = m_dtmLastDueDate = vb::Date();
    m_dtmLastHeat = m_dtmPD = m_dtmLastPDInLact = m_dtmDry = m_dtmDryDue = m_dtmDryCalved = m_dtmDue = vb::Date();
    m_dtmCull = m_dtmLastOutFert = m_dtmLastFirstServed = m_dtmLastLastServed = m_dtmPreviousCalved = vb::Date();
    m_dtmLastDry = m_dtmLastFertility = m_dtmVetAction = m_dtmUEAfterPDPlus = m_dtmFirstPDPlus = vb::Date();
    m_dtmServedBeforeAbort = m_dtmLastMastitisCase = m_dtmLastLameCase = vb::Date();
    m_lngNoServes = m_lngNoServesInHeat = m_lngLastSireDSID = m_lngLastLactNo = m_lngLastNoServes = 0;
    m_lngMastitisCowCase = m_lngLameCowCase = m_lngLastMastitisCowCase = m_lngLastLameCowCase = 0;
    m_lngBCSCurrent = m_lngBCSCalving = m_lngFertilityLevel = 0;
    m_strLastSireName.clear();
    m_strLastSirePedNo.clear();
    m_strLastSireDSDesc.clear();
    m_strPDResult.clear();
    m_strLastAction.clear();
    m_strFertilityStatus.clear();
    m_strVetActionComment.clear();
    m_strLastUEAfterPDPlus.clear();
    m_blnInCalf100 = false;
    m_blnEmpty200 = true;
    m_blnVetActionRequired = false;
    m_vntCalvings = vb::Variant();
    // A new dictionary rather than a cleared one, so anything still sharing the previous animal's
    // keeps its contents.
    m_dicUEAfterPDPlus = std::make_shared<vb::Dictionary>();
    // UpdateFertilityStatus refuses a second completion with report upkeep while this is true.
    m_blnCompleted = false;

    if (!m_blnFertilityReports) return;
    ResetReportSlots(false);
    Declarations& g = G("InitialiseAnimal");
    const vb::Variant key(m_lngLSIDNo);
    // Entries from an earlier pass must go first, since UpdateFertilityStatus raises error 457 if
    // the animal is already in the due or calved list.
    for (vb::Dictionary* list : {g.g_dicCalved.get().get(), g.g_dicDue.get().get(), g.g_dicFemaleBovines.get().get()})
        if (list->Exists(key)) list->Remove(key);
    RemoveFertilityRow();
}

// A positive diagnosis gives its own date. With no diagnosis at all, a service on serial 45000 and
// 50 assumed days give 45050. A diagnosis with any other result gives zero, as does a missing due
// date, so the answer can change once UpdateFertilityStatus has cleared Due.
vb::Date CFertility::DueConfirmedDate() const
{
    if (m_dtmDue.serial <= 0) return vb::Date();
    if (m_dtmPD.serial > 0 && m_strPDResult == QLatin1String("+")) return m_dtmPD;
    if (m_dtmLastServed.serial > 0 && !IsSet(m_dtmPD)) return m_dtmLastServed + double(m_lngAssumePD);
    return vb::Date();
}

// Call only after UpdateFertilityStatus has run for this animal, as that is where the copy is
// taken. The entry already made in the due list is left as it is, and the returned value is just
// Empty.
vb::Variant CFertility::ResetDueToStored()
{
    m_dtmDue = m_dtmStoredDue;
    return vb::Variant();
}
