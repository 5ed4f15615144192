#pragma once
// Births (calvings and lambings) applied to a dam: the birth record, the
// calves or lambs made as new animals with their castration-at-birth and
// birth-weight records, and for progeny born dead an immediate death.  They
// share the animals table, usage array, event codes and result flags of the
// event recorders.
#include "app/animals/rules/EventRecording.h"

#include <QString>

#include <cstdint>

namespace Animal_Functions {

// One entry per calf or lamb (a batch table: element first, entry second,
// both from 1).  Elements: 1 sex code, or "X" (only counted) or "D" (born
// dead); 2 management code; 3 ear tag; 4 birth weight; 5 group; 6 breed;
// 7 colour; 8 passport/castration flag (above 0: passport entry, and for a
// male lamb castration at birth); 10 comment (lambs only).
using ProgenyTable = Temp_Shared_Stuff::BatchTable;

// Applies a birth with a table of individual progeny.  True when the birth
// was written or amended, False when refused.
bool ApplyBirthEvent(const QString& strEventCode, bool blnSheep, bool blnAmend, const AnimalsTable& arrAnimals,
                     std::int32_t lngAnimal, UsageArray& vntUsage, const ProgenyTable& arrProgeny, vb::Date dtmDate,
                     const QString& strStockType, const QString& strEventName, const QString& strLSType,
                     const QString& strDesc, std::int32_t lngBusiness, bool blnBirthWeight, std::int32_t intProgeny,
                     std::int32_t lngGenDam, std::int32_t lngSire, bool blnClear, std::int32_t lngUseDSLoc,
                     bool blnNICode, const QString& strNICode, const QString& strBatch,
                     const QString& strNICodeCounted, bool& blnSTLoaded, bool& blnSexChange,
                     const jet::RecordsetPtr& rsUsage, bool& blnPE, bool& blnPERefused, bool blnAnyFemale);

// Applies a birth with counts of male, female and unknown-sex progeny, each
// added as a counted batch.
bool ApplyBirthEventByCount(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                            std::int32_t lngAnimal, UsageArray& vntUsage, const QString& strStockType,
                            vb::Date dtmDate, std::int32_t lngUseDSLoc, std::int32_t lngGroupSize,
                            std::int32_t lngMales, std::int32_t lngFemales, std::int32_t lngUnknown,
                            const QString& strBreed, const QString& strDesc, bool& blnSTLoaded,
                            const QString& strEventName, const jet::RecordsetPtr& rsUsage, bool& blnPE,
                            bool blnAnyFemale);

// A dam that has given birth takes the sex of a dam of her kind: a heifer
// ("H") that calves becomes a cow ("C"), a gimmer or ewe lamb that lambs a
// ewe, as an import makes a calved female of the file.  What the sex-change
// flag of a birth asks of its caller, and what a calving entered on the
// screens does; a male, another kind and an animal not on file are left.
void TakeDamSexAfterBirth(std::int32_t lngLSIDNo);

} // namespace Animal_Functions
