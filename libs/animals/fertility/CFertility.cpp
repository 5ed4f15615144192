// The fertility engine's run set-up and per-animal state.
#include "libs/animals/fertility/CFertility.h"

#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvAnimals, CFertility, CFertility)

namespace {
[[noreturn]] void notYet(const char* proc)
{
    throw vb::Error(429, QStringLiteral("CFertility.") + QString::fromUtf8(proc));
}
} // namespace

CFertility::CFertility() = default;
CFertility::~CFertility() = default;

void CFertility::Init_Class() { notYet("Init_Class"); }
void CFertility::CreateFertilityRecordset(std::int32_t, const QString&, const QString&, const QString&, const QString&,
                                          bool, bool, const QString&, const QString&, vb::Date, bool, bool)
{
    notYet("CreateFertilityRecordset");
}
void CFertility::SetUpReportsDictionaries() { notYet("SetUpReportsDictionaries"); }
void CFertility::InitialiseAnimal(std::int32_t, vb::Date, const QString&, const QString&, const QString&,
                                  const QString&, const QString&, bool)
{
    notYet("InitialiseAnimal");
}
void CFertility::SetEventType() { notYet("SetEventType"); }
void CFertility::ProcessFertilityRecord() { notYet("ProcessFertilityRecord"); }
bool CFertility::ValidServeForLSType() const { notYet("ValidServeForLSType"); }
void CFertility::UpdateFertilityStatus(bool) { notYet("UpdateFertilityStatus"); }
vb::Date CFertility::DueConfirmedDate() const { notYet("DueConfirmedDate"); }
vb::Variant CFertility::ResetDueToStored() { notYet("ResetDueToStored"); }
void CFertility::UpdateFemaleAnimals() { notYet("UpdateFemaleAnimals"); }
void CFertility::RemoveOffFarmAnimal() { notYet("RemoveOffFarmAnimal"); }
