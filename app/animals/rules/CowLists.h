#pragma once
// Lists of animals and single facts about an animal that the animal selection
// answers: the cows of a herd in management-code order, whether a cow is in
// milk, an animal's current status, the animals on a CPP12 form, the state of
// the farm-data export set-up, treatments whose check is due, the ear tags of
// a kind and the kind of animals the data set mainly holds.
#include "app/animals/rules/AnimalPickLists.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"

#include <QString>

#include <cstdint>
#include <memory>

class clsAniSelectSQL;

namespace Animal_Functions {

// A new animal selection made through the program's library loader (raises
// 429 when the animal library cannot make one).
std::shared_ptr<clsAniSelectSQL> NewAnimalSelection();

// Read-only, ordered by management code: the animals of a stock type, of a
// real sex ("" any), a status (0 any; status 16 at strStatusDate or the
// working date), always with lngMustList (0 none), within a lactation range.
jet::RecordsetPtr OpenCowListRS(const QString& strLSType, const QString& strRealSex = QString(),
                                std::int32_t lngStatus = 0, const QString& strStatusDate = QString(),
                                std::int32_t lngMustList = 0, const QString& strLactRange = QString());
bool IsCowInMilk(std::int32_t lngLSIDNo);
// The animal's current status text; empty when it is not found.
QString GetAnimalCurrentStatus(std::int32_t lngLSIDNo);
// The live animals whose claim state is "C" (the CPP12 form).
void OpenCPP12AnimalsRS(jet::RecordsetPtr& rsOut);
// "N", "B", "R", "H", "M" or empty text.
QString GetExportSetupState();
// The treatments whose follow-up check is due (ADO, read-only).
std::shared_ptr<jet::ado::Recordset> OpenTreatmentChecksDueRS(const QString& strLSType, const QString& strFromDate,
                                                              const QString& strCheckBy, std::int32_t lngDSIDNo,
                                                              bool blnCheckDueByToday);
// Trimmed ear tag -> LSIDNo of the animals of the stock type's kind, the
// first animal met keeping a tag, leaving out two animals (0 none).
void FillEarTagDictionary(vb::Dictionary& dic, const QString& strLSType, std::int32_t lngLeaveOut1 = 0,
                          std::int32_t lngLeaveOut2 = 0);
// "B" or "S".
QString GetMainAnimalKind();

} // namespace Animal_Functions
