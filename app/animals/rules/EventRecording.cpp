// Event recorders of single animals.
#include "app/animals/rules/EventRecording.h"

#include "platform/vb/Error.h"

#include <algorithm>

namespace Animal_Functions {

namespace {
[[noreturn]] void NotYet(const char* name)
{
    vb::Raise(429, QString::fromLatin1(name), QStringLiteral("Not yet available"));
}
} // namespace

std::int32_t AnimalCount(const AnimalsTable& arrAnimals)
{
    std::int32_t n = 0;
    for (const auto& el : arrAnimals)
        n = std::max<std::int32_t>(n, static_cast<std::int32_t>(el.size()) - 1);
    return n;
}

vb::Variant AnimalElement(const AnimalsTable& arrAnimals, std::int32_t intElement, std::int32_t lngAnimal)
{
    if (intElement < 0 || intElement >= static_cast<std::int32_t>(arrAnimals.size())) return {};
    const auto& el = arrAnimals[static_cast<std::size_t>(intElement)];
    if (lngAnimal < 0 || lngAnimal >= static_cast<std::int32_t>(el.size())) return {};
    return el[static_cast<std::size_t>(lngAnimal)];
}

bool IsPERefusalCode(const QString&, bool) { NotYet("IsPERefusalCode"); }
void ShowRefusal(const AnimalsTable&, std::int32_t, const QString&) { NotYet("ShowRefusal"); }
bool RecordHeat(const QString&, bool, const AnimalsTable&, std::int32_t, UsageArray&, const QString&,
                const jet::RecordsetPtr&, bool&, bool&, bool&) { NotYet("RecordHeat"); }
bool RecordCMT(const QString&, bool, const AnimalsTable&, std::int32_t, UsageArray&, const vb::Variant&,
               const vb::Variant&, const vb::Variant&, const vb::Variant&, const jet::RecordsetPtr&, bool&, bool&,
               bool&) { NotYet("RecordCMT"); }
bool RecordRun(const QString&, bool, const AnimalsTable&, std::int32_t, UsageArray&, vb::Date, vb::Date,
               const vb::Variant&, const QString&, const jet::RecordsetPtr&, bool&, bool&, bool&) { NotYet("RecordRun"); }
bool RecordMastitis(const QString&, bool, const AnimalsTable&, std::int32_t, UsageArray&, const vb::Variant&,
                    const vb::Variant&, const vb::Variant&, const vb::Variant&, bool, std::int32_t,
                    const jet::RecordsetPtr&, bool&, bool&, bool&) { NotYet("RecordMastitis"); }
bool RecordDryOff(const QString&, bool, const AnimalsTable&, std::int32_t, UsageArray&, const jet::RecordsetPtr&,
                  bool&, bool&, bool&) { NotYet("RecordDryOff"); }
bool RecordInsemination(const QString&, bool, const AnimalsTable&, const QString&, std::int32_t, UsageArray&,
                        const QString&, std::int32_t, vb::Date, const QString&, const QString&, std::int32_t,
                        const QString&, const vb::Variant&, const jet::RecordsetPtr&, bool&) { NotYet("RecordInsemination"); }
bool RecordAbortion(const QString&, bool, const AnimalsTable&, const QString&, std::int32_t, UsageArray&, vb::Date,
                    bool, const jet::RecordsetPtr&, bool&, bool&, bool&) { NotYet("RecordAbortion"); }
bool RecordPD(const QString&, bool, const AnimalsTable&, std::int32_t, const QString&, UsageArray&, bool, bool,
              std::int32_t, const QString&, std::int32_t, std::int32_t, std::int32_t, vb::Date, std::int32_t,
              const jet::RecordsetPtr&, bool&, bool&, bool, bool&) { NotYet("RecordPD"); }
bool RecordTreatment(const QString&, bool, bool, const AnimalsTable&, const QString&, std::int32_t, UsageArray&,
                     const QString&, std::int32_t, vb::Date, bool, bool, double, double, const QString&,
                     std::int32_t, const QString&, const vb::Variant&, std::int32_t, const QString&,
                     const jet::RecordsetPtr&, bool&) { NotYet("RecordTreatment"); }
bool RecordCostedTreatment(const QString&, bool, bool, const AnimalsTable&, const QString&, std::int32_t,
                           UsageArray&, const QString&, std::int32_t, vb::Date, bool, bool, bool, const QString&,
                           std::int32_t, const QString&, std::int32_t, const QString&, bool, double, vb::Currency,
                           const jet::RecordsetPtr&, bool&, const vb::Variant&, const vb::Variant&,
                           const vb::Variant&, const vb::Variant&) { NotYet("RecordCostedTreatment"); }
bool RecordQuarterEvent(const QString&, bool, const vb::Variant&, const vb::Variant&, UsageArray&,
                        const vb::Variant&, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                        const vb::Variant&, const jet::RecordsetPtr&, bool&) { NotYet("RecordQuarterEvent"); }
bool RecordEvent(const QString&, bool, const vb::Variant&, const vb::Variant&, UsageArray&,
                 const jet::RecordsetPtr&, bool&) { NotYet("RecordEvent"); }
bool RecordEventQuantity(const QString&, bool, const vb::Variant&, const vb::Variant&, UsageArray&, const QString&,
                         const jet::RecordsetPtr&, bool&) { NotYet("RecordEventQuantity"); }
bool RecordEventQuantityFlags(const QString&, bool, const vb::Variant&, const vb::Variant&, UsageArray&,
                              const QString&, const jet::RecordsetPtr&, bool&, bool&, bool&) { NotYet("RecordEventQuantityFlags"); }
bool RecordVetActionRequired(const QString&, bool, const vb::Variant&, const vb::Variant&, UsageArray&,
                             const QString&, bool, const jet::RecordsetPtr&, bool&, bool&, bool&) { NotYet("RecordVetActionRequired"); }
void FillEventUsageArray(UsageArray&, const QString&, std::int32_t, std::int32_t, vb::Date, const QString&,
                         std::int32_t, bool, vb::Currency, const QString&) { NotYet("FillEventUsageArray"); }

} // namespace Animal_Functions
