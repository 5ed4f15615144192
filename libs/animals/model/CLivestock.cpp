/*
 * Keeps one animal's record and works out its milk yields. Init clears the record and drops the
 * old containers; each getter then makes its container on first request, with a listener on
 * calvings, usages and movements. While SetLactations is on, the listeners fill the lactation and
 * on-farm rows, which the yield methods read together with the milk recordings. Events must
 * therefore arrive in date order, and those added while it is off are not replayed. Worked-out
 * yields are kept until SyncRecordings finds changed recordings.
 */
#include "libs/animals/model/CLivestock.h"

#include "platform/loader/Loader.h"
#include "platform/vb/Variant.h"

#include <cmath>

XAVORA_REGISTER_CLASS(UlvAnimals, CLivestock, CLivestock)

namespace {

// A date's day number: its serial rounded to a whole day, halves to even.
std::int32_t dayNumber(double serial) { return static_cast<std::int32_t>(vb::Round(serial)); }
// An afternoon time rounds up to the next day: 100.75 becomes 101, while 100.5 becomes 100.
std::int32_t dayNumber(vb::Date d) { return dayNumber(d.serial); }

// Whole days from one date to another, as the calendar counts them.
std::int32_t wholeDays(double from, double to)
{
    // Each end drops its time of day before the subtraction, so 100.9 to 101.1 is 1 day, not 0.
    return static_cast<std::int32_t>(std::floor(to) - std::floor(from));
}

} // namespace

CLivestock::CLivestock() = default;
CLivestock::~CLivestock() { DetachContainers(); }

// An empty listener unhooks the callback. This has to run before the pointers are dropped, as
// afterwards a container kept alive elsewhere can no longer be reached from here.
void CLivestock::DetachContainers()
{
    // A container someone else still holds must not call back into this
    // animal once it has dropped the container or has gone.
    if (m_Movements) m_Movements->SetMovementAddedListener({});
    if (m_Usages) m_Usages->SetUsageAddedListener({});
    if (m_Calvings) m_Calvings->SetUsageAddedListener({});
}

void CLivestock::Init(const QString& strEarTag, const QString& strEID,
                      const QString& strMainIdentification, std::int32_t lngLSID, bool blnParent)
{
    ResetAnimalDetails(blnParent);
    // ResetAnimalDetails does not touch these four fields, so Init sets them itself.
    EarTag = strEarTag;
    EID = strEID;
    Identifier = strMainIdentification;
    LSIDNo = lngLSID;
}

void CLivestock::ResetAnimalDetails(bool blnParent)
{
    DetachContainers();
    // Empty containers, made afresh when first asked for.
    m_MilkRecordings.reset();
    m_Movements.reset();
    m_Usages.reset();
    m_Calvings.reset();
    m_JohnesResults.reset();
    // From here on the getters may make containers; before the first Init they return null.
    m_containersDue = true;
    // The new parents have not been through Init: they have no parents of their own and their
    // containers stay null. Running Init on one with blnParent True adds no further generation.
    if (!blnParent) {
        m_Sire = std::make_shared<CLivestock>();
        m_GeneticDam = std::make_shared<CLivestock>();
        m_SurrogateDam = std::make_shared<CLivestock>();
    }
    LSComment.clear();
    LSDepRate = 0;
    LSGroup = 0;
    LSGroupDesc.clear();
    LSDeleteInd.clear();
    Sex.clear();
    SexReal.clear();
    m_Breed.clear();
    BreedNMR = 0;
    Colour.clear();
    LactNo = 0;
    FHNo.clear();
    MgtCode.clear();
    MROID.clear();
    PedNo.clear();
    PedName.clear();
    DOB = vb::DateSerial(1985, 1, 1);
    DOBDefault = false;
}

std::shared_ptr<CUsagesMain> CLivestock::Calvings() const
{
    if (!m_Calvings && m_containersDue) {
        m_Calvings = std::make_shared<CUsagesMain>();
        // The animal owns its containers, so their events never outlive it.
        auto* self = const_cast<CLivestock*>(this);
        // The listener is set as the container is made, before any caller can add a calving to it.
        m_Calvings->SetUsageAddedListener(
            [self](vb::Date d, const QString& k, const QString& id) { self->m_Calvings_UsageAdded(d, k, id); });
    }
    return m_Calvings;
}

std::shared_ptr<CUsagesMain> CLivestock::Usages() const
{
    if (!m_Usages && m_containersDue) {
        m_Usages = std::make_shared<CUsagesMain>();
        auto* self = const_cast<CLivestock*>(this);
        m_Usages->SetUsageAddedListener(
            [self](vb::Date d, const QString& k, const QString& id) { self->m_Usages_UsageAdded(d, k, id); });
    }
    return m_Usages;
}

std::shared_ptr<CRecordingsMain> CLivestock::MilkRecordings() const
{
    // No listener is needed here: SyncRecordings finds changes by comparison when a yield is asked
    // for.
    if (!m_MilkRecordings && m_containersDue) m_MilkRecordings = std::make_shared<CRecordingsMain>();
    return m_MilkRecordings;
}

std::shared_ptr<CMovementsMain> CLivestock::Movements() const
{
    if (!m_Movements && m_containersDue) {
        m_Movements = std::make_shared<CMovementsMain>();
        auto* self = const_cast<CLivestock*>(this);
        m_Movements->SetMovementAddedListener(
            [self](vb::Date d, const QString& k, const QString& t) { self->m_Movements_MovementAdded(d, k, t); });
    }
    return m_Movements;
}

std::shared_ptr<CJohnesMain> CLivestock::JohnesResults() const
{
    if (!m_JohnesResults && m_containersDue) m_JohnesResults = std::make_shared<CJohnesMain>();
    return m_JohnesResults;
}

void CLivestock::SetBreed(const QString& value)
{
    // A code of up to nine digits 0-9 (every breed code a file gives) is
    // its own whole number: written without zeros in front.
    if (!value.isEmpty() && value.size() <= 9) {
        std::int32_t whole = 0;
        qsizetype i = 0;
        for (; i < value.size(); ++i) {
            const char16_t c = value.at(i).unicode();
            if (c < u'0' || c > u'9') break;
            whole = whole * 10 + std::int32_t(c - u'0');
        }
        if (i == value.size()) {
            // "07" is rewritten as "7", while "0" and "12" are kept as they stand.
            m_Breed = value.size() == 1 || value.at(0) != QLatin1Char('0') ? value : QString::number(whole);
            BreedNMR = whole;
            return;
        }
    }
    // Signs, decimals and longer numbers come this way: "2.5" is rounded half to even and stored
    // as "2".
    if (vb::IsNumeric(vb::Variant(value))) {
        // A number beyond a breed code's range raises Overflow (6), as CLng does.
        const std::int32_t whole = vb::CLng(vb::Variant(vb::Round(vb::CDbl(vb::Variant(value)))));
        m_Breed = QString::number(whole);
        BreedNMR = whole;
    } else {
        m_Breed = value;
    }
}

std::int32_t CLivestock::CalvingCount() const
{
    // Reads the pointer directly, since Calvings() would make a container just to count nothing.
    return m_Calvings ? static_cast<std::int32_t>(m_Calvings->Usages()->count()) : 0;
}

// Gives the new calving its row and closes the one before. The calving must already be in the
// collection when this runs, as the count n picks row n - 1.
void CLivestock::m_Calvings_UsageAdded(vb::Date dtmUseDate, const QString&, const QString&)
{
    if (!SetLactations) return;
    const std::int32_t n = CalvingCount();
    if (n == 1) {
        // The first calving starts a fresh table of ten rows; the eleventh makes it grow to
        // fifteen.
        m_Lactations.assign(10, LactationRow{});
    } else {
        // A table switched on after calvings arrived grows until the row fits.
        while (n > static_cast<std::int32_t>(m_Lactations.size()))
            m_Lactations.resize(m_Lactations.size() + 5);
    }
    LactationRow& row = m_Lactations[n - 1];
    row.lactNo = n;
    row.calvingDay = dayNumber(dtmUseDate);
    // A lactation without a dry-off ends the day before the next calving: one on day 1400 closes
    // the earlier row at 1399. An end already set by a dry-off is kept.
    if (n > 1 && m_Lactations[n - 2].endDay == 0)
        m_Lactations[n - 2].endDay = dayNumber(dtmUseDate.serial - 1);
    LactNo = n;
}

// A dry-off closes the latest lactation whatever its own date, so it has to arrive after its
// calving and before the next one.
void CLivestock::m_Usages_UsageAdded(vb::Date dtmUseDate, const QString&,
                                     const QString& sDSIdentifier)
{
    if (!SetLactations || sDSIdentifier != QLatin1String("D")) return;
    const std::int32_t n = CalvingCount();
    if (n < 1 || n > static_cast<std::int32_t>(m_Lactations.size())) return;
    m_Lactations[n - 1].endDay = dayNumber(dtmUseDate);
}

void CLivestock::m_Movements_MovementAdded(vb::Date dtmMoveDate, const QString&,
                                           const QString& sMoveType)
{
    if (!SetLactations) return;
    if (sMoveType == QLatin1String("B") || sMoveType == QLatin1String("P")) {
        // The table starts with one blank row and rows are only ever added, so back() is valid.
        // The first arrival fills the blank row; later ones append.
        if (m_OnFarm.back().on.serial > 0) m_OnFarm.push_back(OnFarmRow{});
        m_OnFarm.back() = OnFarmRow{dtmMoveDate, vb::Date()};
        const std::size_t rows = m_OnFarm.size();
        // A stay whose departure was not recorded ends the day before the new arrival.
        if (rows >= 2 && m_OnFarm[rows - 2].off.serial == 0)
            m_OnFarm[rows - 2].off = vb::Date{dtmMoveDate.serial - 1};
    } else if (sMoveType == QLatin1String("Y") || sMoveType == QLatin1String("Z")) {
        // A departure with no arrival before it is ignored, and the blank row, with 0 at both
        // ends, sets no limit to the stay.
        if (m_OnFarm.back().on.serial > 0) m_OnFarm.back().off = dtmMoveDate;
    }
}

// ---- Milk yields

std::vector<CLivestock::RecordingDay> CLivestock::CurrentRecordings() const
{
    std::vector<RecordingDay> recs;
    if (!m_MilkRecordings) return recs;
    for (const auto& r : m_MilkRecordings->Recordings()->NewEnum())
        recs.push_back(RecordingDay{r->RecordingDate.serial, r->RecordedDays, r->TotQty()});
    return recs;
}

const std::vector<CLivestock::RecordingDay>& CLivestock::SyncRecordings()
{
    // The recordings are compared where they are held; their list is made
    // again only when they differ from those the yields were worked out from.
    bool same = m_seenRecordings.empty();
    if (m_MilkRecordings) {
        const auto recordings = m_MilkRecordings->Recordings();
        // The counts must match first, because the loop below indexes m_seenRecordings by
        // position.
        same = recordings->count() == static_cast<long>(m_seenRecordings.size());
        std::size_t i = 0;
        if (same)
            recordings->ForEachItem([&](const CRecording& r) {
                if (same && !(RecordingDay{r.RecordingDate.serial, r.RecordedDays, r.TotQty()} == m_seenRecordings[i]))
                    same = false;
                ++i;
            });
    }
    if (!same) {
        ClearYieldCaches();
        m_seenRecordings = CurrentRecordings();
    }
    return m_seenRecordings;
}

// A lactKg of 0 marks a row as not worked out, so GetLactationAmounts computes it again.
void CLivestock::ClearYieldCaches()
{
    for (LactationRow& row : m_Lactations) row.lactKg = row.kg305 = 0;
    m_dicYield365.clear();
}

// Moves lPeriod, counted from 1, forward to the stay that holds dtm. It never goes back, so dates
// must be passed in rising order. A date outside the stays ends on the last row, which is why
// callers test that row's end again.
void CLivestock::FindOnFarmPeriod(vb::Date dtm, std::int32_t& lPeriod) const
{
    const auto last = static_cast<std::int32_t>(m_OnFarm.size());
    while (lPeriod < last) {
        const OnFarmRow& row = m_OnFarm[lPeriod - 1];
        if (dtm.serial < row.on.serial || (row.off.serial != 0 && dtm.serial > row.off.serial))
            ++lPeriod;
        else
            break;
    }
}

// Finds the first row from lLactNo on whose next calving is later than dtm or missing. When none
// is found both numbers stay as they were, so callers start them at a value they can accept.
void CLivestock::FindLactationAtDate(vb::Date dtm, std::int32_t& lLactNo,
                                     std::int32_t& l305LactNo, bool bFullLactation) const
{
    const auto rows = static_cast<std::int32_t>(m_Lactations.size());
    const std::int32_t d = dayNumber(dtm);
    auto c = [&](std::int32_t i) { return m_Lactations[i - 1].calvingDay; };
    std::int32_t found = 0;
    for (std::int32_t i = lLactNo > 0 ? lLactNo : 1; i <= rows; ++i) {
        if (c(i) == 0) return;
        if (i == rows ? d >= c(i) : (c(i + 1) == 0 || d < c(i + 1))) {
            found = i;
            break;
        }
    }
    if (found == 0) return;
    const std::int32_t i = found;
    const double e = m_Lactations[i - 1].endDay;
    // The calving day is day 1, so 305 days are complete 304 days later: with calving 3 on day
    // 1000, day 1304 gives 3 and day 1303 gives 2.
    const std::int32_t rule305 = wholeDays(c(i), dtm.serial) >= 304 ? i : i - 1;
    if (e == 0) {
        // An open lactation is not a full one, so the row before is taken; for the first calving
        // that is 0, meaning none.
        lLactNo = bFullLactation ? i - 1 : i;
        l305LactNo = rule305;
    } else if (d >= e || !bFullLactation) {
        lLactNo = i;
        l305LactNo = i;
    } else {
        lLactNo = i - 1;
        l305LactNo = rule305;
    }
}

// Adds up the recordings between calving and end, each as its daily yield times the days it stands
// for. They must be in date order, as the stay search and the 305-day count both run forward.
void CLivestock::ComputeLactation(std::int32_t n, const std::vector<RecordingDay>& recs,
                                  double& dLactKg, double& d305Kg) const
{
    dLactKg = 0;
    d305Kg = 0;
    std::int32_t days = 0;
    std::int32_t period = 1;
    bool notConfirmed = true;
    const double c = m_Lactations[n - 1].calvingDay;
    const double e = m_Lactations[n - 1].endDay;
    FindOnFarmPeriod(vb::Date{c}, period);
    const double periodStart = m_OnFarm[period - 1].on.serial;
    const bool calvedOnFarm = c >= periodStart;
    for (const RecordingDay& r : recs) {
        const std::int32_t rd = dayNumber(r.date);
        if (rd < c || (e > 0 && rd > e)) continue;
        FindOnFarmPeriod(vb::Date{r.date}, period);
        const double off = m_OnFarm[period - 1].off.serial;
        // Days recorded after the stay ended use up the 305 days but add no milk.
        if (off != 0 && r.date > off) {
            days += r.recordedDays;
            continue;
        }
        // If the calving came before this stay, a recording must be dated before the stay began or
        // within 59 days of calving; otherwise both totals become 0 below.
        if (!calvedOnFarm && notConfirmed && (r.date < periodStart || r.date <= c + 59))
            notConfirmed = false;
        const double q = r.daily;
        dLactKg += q * r.recordedDays;
        // With 290 days counted and a recording standing for 30, the 305-day total takes 15 of
        // them and the full total all 30.
        if (days < 305)
            d305Kg += days + r.recordedDays <= 305 ? q * r.recordedDays : q * (305 - days);
        days += r.recordedDays;
    }
    if (notConfirmed && !calvedOnFarm) {
        dLactKg = 0;
        d305Kg = 0;
    }
}

// A date above 0 picks the lactation; otherwise the number in lLactNo does, and 0 or a null
// pointer gives zero yields. The numbers used are written back through the pointers, except on an
// early return.
void CLivestock::GetLactationAmounts(double& dLactKg, double& d305Kg, vb::Date dtmLactAtDate,
                                     std::int32_t* lLactNo, std::int32_t* l305LactNo,
                                     bool bFullLactation)
{
    dLactKg = 0;
    d305Kg = 0;
    const std::int32_t calvings = CalvingCount();
    if (!SetLactations || calvings < 1 || m_Lactations.empty()) return;
    std::int32_t lact = lLactNo ? *lLactNo : 0;
    std::int32_t lact305 = l305LactNo ? *l305LactNo : 0;
    if (dtmLactAtDate.serial > 0) {
        lact = 0;
        lact305 = 0;
        FindLactationAtDate(dtmLactAtDate, lact, lact305, bFullLactation);
    } else {
        lact305 = lact;
        if (lact > calvings || lact < 0) return;
    }
    if (lLactNo) *lLactNo = lact;
    if (l305LactNo) *l305LactNo = lact305;

    const std::vector<RecordingDay>& recs = SyncRecordings();
    auto lactation = [&](std::int32_t n, double& kg, double& kg305) {
        LactationRow& row = m_Lactations[n - 1];
        if (row.lactKg > 0) {
            kg = row.lactKg;
            kg305 = row.kg305;
            return;
        }
        ComputeLactation(n, recs, kg, kg305);
        row.lactKg = kg;
        row.kg305 = kg305;
    };
    double kept305 = 0;
    // An open lactation 3 on its 100th day gives its own yield so far beside the 305-day yield of
    // lactation 2.
    if (lact305 != lact && lact305 > 0) {
        double kg = 0;
        lactation(lact305, kg, kept305);
    }
    if (lact > 0) lactation(lact, dLactKg, d305Kg);
    if (lact305 != lact) {
        d305Kg = kept305;
        if (lact == 0) dLactKg = 0;
    }
}

void CLivestock::Get365Yield(vb::Date dtm365End, double& d365Yield, std::int32_t* l365EligibleDays,
                             vb::Date dtm365Start, bool bCalendarYear, std::int32_t* lLactNo)
{
    d365Yield = 0;
    std::int32_t eligible = 0;
    std::int32_t lact = 0;
    if (l365EligibleDays) *l365EligibleDays = 0;
    if (lLactNo) *lLactNo = 0;
    if (!SetLactations || CalvingCount() < 1 || m_Lactations.empty()) return;

    // Both ends count: an end on day 1000 gives a start on 636. A calendar year ending 31 December
    // 2004 starts on 1 January 2004 and has 366 days.
    if (dtm365Start.serial == 0) {
        dtm365Start = bCalendarYear
            ? vb::Date{vb::DateAdd(QStringLiteral("yyyy"), -1, dtm365End).serial + 1}
            : vb::Date{dtm365End.serial - 364};
    }
    const std::vector<RecordingDay>& recs = SyncRecordings();
    const std::int32_t key = dayNumber(dtm365End);
    const std::int32_t startDay = dayNumber(dtm365Start);
    const auto cached = m_dicYield365.find(key);
    // One result is kept per end day, so asking with another start works it out again and replaces
    // it.
    if (cached != m_dicYield365.end() && cached->second.startDay == startDay) {
        d365Yield = cached->second.yield;
        if (l365EligibleDays) *l365EligibleDays = cached->second.eligibleDays;
        if (lLactNo) *lLactNo = cached->second.lactNo;
        return;
    }

    const double start = dtm365Start.serial;
    const double end = dtm365End.serial;
    bool notConfirmed = true;
    std::int32_t period = 1;
    FindOnFarmPeriod(dtm365Start, period);
    const double periodStart = m_OnFarm[period - 1].on.serial;
    const bool startOnFarm = start >= periodStart;
    for (const RecordingDay& r : recs) {
        // A recording covers the days up to its date: 30 days recorded on day 110 cover 81 to 110.
        const double first = r.date - (r.recordedDays - 1);
        if (r.date < start || first > end) continue;
        std::int32_t scratch305 = 0;
        // lact carries over, so the search for the next recording resumes at the row last found.
        FindLactationAtDate(vb::Date{r.date}, lact, scratch305, false);
        if (lact <= 0) continue;
        FindOnFarmPeriod(vb::Date{r.date}, period);
        const double off = m_OnFarm[period - 1].off.serial;
        if (off != 0 && r.date > off) continue;
        if (!startOnFarm && notConfirmed && r.date < periodStart) notConfirmed = false;
        std::int32_t days = r.recordedDays;
        // For days 81 to 110, a window ending on 100 keeps 30 - 10 = 20 days, and one starting on
        // 95 keeps 15 + 1 = 16.
        if (r.date > end)
            days = r.recordedDays - wholeDays(end, r.date);
        else if (first < start)
            days = wholeDays(start, r.date) + 1;
        if (days > 0) d365Yield += static_cast<double>(r.daily) * days;
        eligible += days;
    }
    // An animal that arrived after the window began needs a recording from before its arrival, or
    // the yield is 0; the eligible days are still reported.
    if (notConfirmed && !startOnFarm) d365Yield = 0;

    m_dicYield365[key] = Yield365{d365Yield, eligible, lact, startDay};
    if (l365EligibleDays) *l365EligibleDays = eligible;
    if (lLactNo) *lLactNo = lact;
}

// A number without a calving leaves both dates at serial 0; an open lactation has only its end at
// 0.
void CLivestock::GetLactationDetail(std::int32_t lLactNo, vb::Date& dtmLactStart,
                                    vb::Date& dtmLactEnd) const
{
    dtmLactStart = vb::Date();
    dtmLactEnd = vb::Date();
    const std::int32_t calvings = CalvingCount();
    if (!SetLactations || calvings < 1 || lLactNo < 1 || lLactNo > calvings
        || lLactNo > static_cast<std::int32_t>(m_Lactations.size()))
        return;
    dtmLactStart = vb::Date{m_Lactations[lLactNo - 1].calvingDay};
    dtmLactEnd = vb::Date{m_Lactations[lLactNo - 1].endDay};
}
