// Counts of how complete and plausible the imported data are, gathered while
// the tidy-up goes through the animals: implausible dates and ages, females
// that never calved, and the events and recordings of the last 24 months.
// The import helper turns them into scores, which the import object hands
// out through its quality events while the import runs.
#include "app/imports/driver/ImportTidyUp.h"

#include "app/Globals.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CUsages.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>

namespace {

// Positions of the quality array.
enum : int {
    // These index the 13 places that ToVariant hands out. Places 10 and 11 are absent because the
    // mastitis and lameness tables go there, and 0 and 1 are never filled.
    kNoCalving = 2,
    kSuspect = 3,
    kCalvings = 4,
    kHeats = 5,
    kServices = 6,
    kPregnancyTests = 7,
    kDryingOff = 8,
    kRecordingValues = 9,
    kMobility = 12,
};

// The comparison is strict, so 2 January 1990 itself passes and 1 January 1990 is implausible.
const vb::Date kEarliestPlausible = vb::DateSerial(1990, 1, 2);
// Stands for no leaving date. It has to be excluded by name, as it would otherwise count as a date
// after the reference date.
const vb::Date kNoDateGiven = vb::DateSerial(9999, 12, 31);

} // namespace

// The boundaries get older as q rises, so the first one before the date gives its quarter. With
// boundaries of 15 March 2024 and 15 December 2023, 10 February 2024 fails the first, passes the
// second and counts in quarter 2. A date equal to a boundary goes to the older quarter, and one on
// or before the eighth isn't counted.
void ImportTidyUp::QuarterTable::Add(vb::Date dtmUse)
{
    for (int q = 1; q <= 8; ++q) {
        if (firstDay[static_cast<std::size_t>(q)] < dtmUse.serial) {
            ++events[static_cast<std::size_t>(q)];
            return;
        }
    }
}

vb::Variant ImportTidyUp::QualityCounts::ToVariant() const
{
    // Each table becomes three places: the first empty, then the boundaries, then the counts. Both
    // inner arrays have nine places so that quarters 1 to 8 serve as indexes directly.
    auto table = [](const QuarterTable& t) {
        vb::VariantArray days(9), counts(9);
        for (std::size_t q = 1; q <= 8; ++q) {
            days[q] = t.firstDay[q];
            counts[q] = t.events[q];
        }
        return vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(std::move(days)), vb::Variant(std::move(counts))});
    };
    vb::VariantArray a(13);
    // A count of zero is not written, so its place keeps the array's initial value; the two tables
    // are written even when all their counts are zero.
    for (int i : {kNoCalving, kSuspect, kCalvings, kHeats, kServices, kPregnancyTests, kDryingOff, kRecordingValues,
                  kMobility})
        if (position[static_cast<std::size_t>(i)] != 0) a[static_cast<std::size_t>(i)] = position[static_cast<std::size_t>(i)];
    a[10] = table(mastitis);
    a[11] = table(lameness);
    return vb::Variant(std::move(a));
}

// The reference date is the latest calving or single-letter event of the
// file (not weights), never after the working date; the window is the 24
// months before it, cut into eight quarters.
void ImportTidyUp::QualitySetUp()
{
    // Clears the counts and the last reported step, so this must run before the first animal is
    // counted; the dates set below are what the later checks compare with.
    m_quality = QualityCounts{};
    m_lngLastStep = 0;
    vb::Date latest;
    for (const auto& a : m_animals) {
        if (a->CalvingsMade())
            a->Calvings()->Usages()->ForEachItem([&latest](const CUsage& c) {
                if (c.UseDate > latest) latest = c.UseDate;
            });
        if (a->UsagesMade())
            a->Usages()->Usages()->ForEachItem([&latest](const CUsage& u) {
                if (u.DSIdentifier.size() == 1 && u.DSIdentifier != QLatin1String("V") && u.UseDate > latest)
                    latest = u.UseDate;
            });
    }
    const vb::Date today = xavora::g->g_dtmToday;
    m_dtmReference = latest > today ? today : latest;
    m_dtmWindowStart = vb::DateAdd(QStringLiteral("m"), -24, m_dtmReference);
    for (int q = 1; q <= 8; ++q) {
        // Each boundary is reckoned from the reference date, not from the one before, as short
        // months would otherwise shift it: from 31 May 2024, six months back is 30 November, but
        // two steps of three by way of 29 February give 29 November.
        const auto boundary = static_cast<std::int32_t>(vb::DateAdd(QStringLiteral("m"), -3 * q, m_dtmReference).serial);
        m_quality.mastitis.firstDay[static_cast<std::size_t>(q)] = boundary;
        m_quality.lameness.firstDay[static_cast<std::size_t>(q)] = boundary;
    }
}

// One animal can add several to the suspect count, one for each check it fails. The birth, arrival
// and age checks run only when the arrival is later than the leaving date, which includes a
// leaving date of zero.
void ImportTidyUp::QualityCountAnimal(const CLivestock& animal, vb::Date dtmOnFarm, vb::Date dtmOffFarm)
{
    auto& p = m_quality.position;
    auto implausible = [&](vb::Date d) { return d > m_dtmReference || d < kEarliestPlausible; };
    if (dtmOnFarm > dtmOffFarm) {
        if (implausible(animal.DOB)) ++p[kSuspect];
        if (implausible(dtmOnFarm)) ++p[kSuspect];
        // Counts month boundaries, not full months: born 31 January 2022 with a reference date of
        // 1 June 2024 gives 29, which is already over the limit of 28.
        const long age = vb::DateDiff(QStringLiteral("m"), animal.DOB, m_dtmReference);
        if ((animal.Sex == QLatin1String("B") || animal.Sex == QLatin1String("S")) && age > 28) ++p[kSuspect];
        const bool noCalvings = CalvingCount(animal) == 0;
        if ((animal.Sex == QLatin1String("H") || animal.Sex == QLatin1String("C")) && noCalvings && age > 30)
            ++p[kNoCalving];
    }
    if (dtmOffFarm != kNoDateGiven && dtmOffFarm > m_dtmReference) ++p[kSuspect];
    if (dtmOffFarm.serial > 0 && dtmOffFarm < dtmOnFarm) ++p[kSuspect];
}

void ImportTidyUp::QualityCountUsage(const CUsage& usage)
{
    auto& p = m_quality.position;
    enum { kHeat, kPregnancyTest, kDryOff, kMobilityScore, kMastitis, kLameness };
    // The item numbers are looked up at the first usage and kept, which spares a lookup for each
    // one. The letters must stay in the order of the enum above, since its values index the
    // results.
    if (!m_qualityItemsRead) {
        const char* const fixed[] = {"H", "P", "D", "1", "Z", "L"};
        for (std::size_t i = 0; i < m_qualityItems.size(); ++i)
            m_qualityItems[i] = FixedItemNumber(QString::fromLatin1(fixed[i]));
        m_qualityItemsRead = true;
    }
    auto is = [&](int item) {
        const std::int32_t no = m_qualityItems[static_cast<std::size_t>(item)];
        // An item number of zero or less matches nothing, so a usage whose own number is 0 isn't
        // taken for it.
        return no > 0 && usage.UseDSID == no;
    };
    const bool service = usage.UseDSIDType == QLatin1String("ZI");
    // For this import type only mastitis, lameness and services count; the return keeps heats,
    // pregnancy tests, drying off and mobility out.
    if (m_imp.m_intImportType == CImportFile::kEventsFromTreatment) {
        if (is(kMastitis))
            m_quality.mastitis.Add(usage.UseDate);
        else if (is(kLameness))
            m_quality.lameness.Add(usage.UseDate);
        else if (service && InWindow(usage.UseDate))
            ++p[kServices];
        return;
    }
    // Zero is no counter's place, so it can mean that nothing is left to count. Mastitis and
    // lameness leave it at zero because Add does its own date test.
    int position = 0;
    if (is(kHeat))
        position = kHeats;
    else if (is(kPregnancyTest))
        position = kPregnancyTests;
    else if (is(kDryOff))
        position = kDryingOff;
    else if (is(kMobilityScore))
        position = kMobility;
    else if (is(kMastitis))
        m_quality.mastitis.Add(usage.UseDate);
    else if (is(kLameness))
        m_quality.lameness.Add(usage.UseDate);
    else if (service)
        position = kServices;
    if (position != 0 && InWindow(usage.UseDate)) ++p[static_cast<std::size_t>(position)];
}

void ImportTidyUp::QualityCountCalving(const CUsage& calving)
{
    if (InWindow(calving.UseDate)) ++m_quality.position[kCalvings];
}

void ImportTidyUp::QualityCountRecordings(const CLivestock& animal)
{
    if (!animal.MilkRecordingsMade()) return;
    animal.MilkRecordings()->Recordings()->ForEachItem([this](const CRecording& r) {
        if (!InWindow(r.RecordingDate)) return;
        // Adds the number of values present, not one per recording: quantity and fat alone add 2,
        // all four add 4, and a quantity by itself adds nothing.
        const int values = (r.TotQty() > 0) + (r.Fat > 0) + (r.Protein > 0) + (r.CellCount > 0);
        if (values >= 2) m_quality.position[kRecordingValues] += values;
    });
}

// After each animal: the progress display when there is one, else at most
// twenty intermediate reports, one per five per cent of the animals.
void ImportTidyUp::QualityProgress(long lngDone, long lngAnimalsOut)
{
    if (CShowProgress* progress = m_imp.m_ShowProgress) {
        progress->UpdateProgressDetail(lngDone, QString());
        QCoreApplication::processEvents();
        return;
    }
    if (lngAnimalsOut <= 0) return;
    const double part = double(lngDone) / double(lngAnimalsOut) * 20.0;
    // Below half a step past the last report the whole number it rounds to
    // is no further on.
    if (part < double(m_lngLastStep) + 0.5) return;
    // Format rounds halves up, where CLng alone would round them to the even number: 2.5 becomes
    // 3, not 2. With 200 animals the first report comes at the fifth, where 0.5 becomes step 1, or
    // 5 per cent.
    const long step = vb::CLng(vb::Variant(vb::Format(vb::Variant(part), QStringLiteral("#0"))));
    if (step <= m_lngLastStep) return;
    m_lngLastStep = step;
    QualityReport(m_imp.m_ImportedAnimals->Animals()->count(), static_cast<float>(step * 5), false);
}

// The counts are not cleared here, so each report covers all animals so far. The scores are
// calculated even when nobody listens for them, and the animal count is announced first.
void ImportTidyUp::QualityReport(long lngAnimals, float sngPercent, bool bFinalCall)
{
    if (m_imp.QualityUpdated) m_imp.QualityUpdated(lngAnimals, sngPercent);
    vb::Variant results(vb::VariantArray(7));
    m_imp.m_ImportFunctions->CalculateDataQuality(m_quality.ToVariant(), results);
    if (m_imp.QualityResultsUpdated) m_imp.QualityResultsUpdated(results, bFinalCall);
}
