#pragma once
// Event recorders of single animals: one operation per kind of event (heat,
// Californian mastitis test, run, mastitis, drying off, insemination,
// abortion, pregnancy diagnosis, treatments and a few general ones).  Each
// takes one animal out of the caller's animals table, checks the event may be
// applied to it, fills the usage array and writes (or amends) the Usage row
// through the record layer.
//
// Every recorder answers True when it wrote, amended or (for the event code
// "LSP", an animal being bought in) only prepared its record, and False when
// it refused or was cancelled.  The result flags are cleared first.  A refusal
// shows "Animal - " + the animal's identifier + two carriage returns + the
// refusal text, with the information icon and the program name as title.
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/records/Data_Handling.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Animal_Functions {

// The caller's table of animals: a batch table indexed by element first and
// animal second, both from 1.  Elements read: 1 LSIDNo, 2 real sex ("F" a
// female), 3 sex code, 4 the identifier shown in messages, 6 the number of
// animals a group record stands for.  The number of animals is the upper
// bound of the animal dimension.
using AnimalsTable = Temp_Shared_Stuff::BatchTable;

// The usage array (element 0 unused) that the record layer turns into a
// Usage row.
using UsageArray = Data_Handling::UsageArray;

// A new table of intElements elements by intRows animals, all Empty.
AnimalsTable NewAnimalsTable(int intElements, int intRows);

// Number of animals in the table (the upper bound of its animal dimension).
std::int32_t AnimalCount(const AnimalsTable& arrAnimals);

// One value of the table; Empty when the element or animal is out of range.
vb::Variant AnimalElement(const AnimalsTable& arrAnimals, std::int32_t intElement, std::int32_t lngAnimal);

// True for the event codes whose refusal sets the PE-refusal flag: "PEPBM",
// "PEPFM", "PEPSM", "PEALM", "PEPLW" and "PEAB" + one character (with
// blnWithALC also "PEALC").
bool IsPERefusalCode(const QString& strEventCode, bool blnWithALC = false);

// Shows the refusal message of one animal.
void ShowRefusal(const AnimalsTable& arrAnimals, std::int32_t lngAnimal, const QString& strText);

bool RecordHeat(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                std::int32_t lngAnimal, UsageArray& vntUsage, const QString& strDesc,
                const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE, bool& blnPERefused);

bool RecordCMT(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
               std::int32_t lngAnimal, UsageArray& vntUsage, const vb::Variant& vntFL,
               const vb::Variant& vntFR, const vb::Variant& vntBL, const vb::Variant& vntBR,
               const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE, bool& blnPERefused);

bool RecordRun(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
               std::int32_t lngAnimal, UsageArray& vntUsage, vb::Date dtmFirst, vb::Date dtmLast,
               const vb::Variant& vntLocation, const QString& strDesc, const jet::RecordsetPtr& rsUsage,
               bool& blnRefused, bool& blnPE, bool& blnPERefused);

// intSeverity: a MASTITIS_SEVERITY value.
bool RecordMastitis(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                    std::int32_t lngAnimal, UsageArray& vntUsage, const vb::Variant& vntFL,
                    const vb::Variant& vntFR, const vb::Variant& vntBL, const vb::Variant& vntBR,
                    bool blnSubClinical, std::int32_t intSeverity, const jet::RecordsetPtr& rsUsage,
                    bool& blnRefused, bool& blnPE, bool& blnPERefused);

bool RecordDryOff(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                  std::int32_t lngAnimal, UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage,
                  bool& blnRefused, bool& blnPE, bool& blnPERefused);

// Builds the usage array itself; strLSType is used for "LSP".
bool RecordInsemination(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                        const QString& strLSType, std::int32_t lngAnimal, UsageArray& vntUsage,
                        const QString& strItemType, std::int32_t lngItem, vb::Date dtmDate,
                        const QString& strStraws, const QString& strDesc, std::int32_t lngBusiness,
                        const QString& strBatch, const vb::Variant& vntLocation,
                        const jet::RecordsetPtr& rsUsage, bool& blnPE);

bool RecordAbortion(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals,
                    const QString& strLSType, std::int32_t lngAnimal, UsageArray& vntUsage, vb::Date dtmDate,
                    bool blnCalving, const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE,
                    bool& blnPERefused);

bool RecordPD(const QString& strEventCode, bool blnAmend, const AnimalsTable& arrAnimals, std::int32_t lngAnimal,
              const QString& strLSType, UsageArray& vntUsage, bool blnPositive, bool blnSire,
              std::int32_t intDaysOrWeeks, const QString& strDesc, std::int32_t lngPrevSireItem,
              std::int32_t lngSireItem, std::int32_t lngServiceUseID, vb::Date dtmServiceDate,
              std::int32_t lngBusiness, const jet::RecordsetPtr& rsUsage, bool& blnRefused, bool& blnPE,
              bool blnWeeks, bool& blnPERefused);

bool RecordTreatment(const QString& strEventCode, bool blnGroupRecord, bool blnAmend,
                     const AnimalsTable& arrAnimals, const QString& strLSType, std::int32_t lngAnimal,
                     UsageArray& vntUsage, const QString& strItemType, std::int32_t lngItem, vb::Date dtmDate,
                     bool blnExplicitSize, bool blnOverall, double dblQuantity, double dblDays,
                     const QString& strDesc, std::int32_t lngBusiness, const QString& strBatch,
                     const vb::Variant& vntLocation, std::int32_t lngExplicitSize, const QString& strIDMark,
                     const jet::RecordsetPtr& rsUsage, bool& blnPE);

bool RecordCostedTreatment(const QString& strEventCode, bool blnGroupRecord, bool blnAmend,
                           const AnimalsTable& arrAnimals, const QString& strLSType, std::int32_t lngAnimal,
                           UsageArray& vntUsage, const QString& strItemType, std::int32_t lngItem,
                           vb::Date dtmDate, bool blnExplicitSize, bool blnQuantity, bool blnValue,
                           const QString& strDesc, std::int32_t lngBusiness, const QString& strBatch,
                           std::int32_t lngExplicitSize, const QString& strIDMark, bool blnOverall,
                           double dblQuantity, vb::Currency curValue, const jet::RecordsetPtr& rsUsage,
                           bool& blnPE, const vb::Variant& vntFL, const vb::Variant& vntFR,
                           const vb::Variant& vntBL, const vb::Variant& vntBR);

bool RecordQuarterEvent(const QString& strEventCode, bool blnAmend, const vb::Variant& vntIgnored1,
                        const vb::Variant& vntIgnored2, UsageArray& vntUsage, const vb::Variant& vntFL,
                        const vb::Variant& vntFR, const vb::Variant& vntBL, const vb::Variant& vntBR,
                        const vb::Variant& vntLocation, const jet::RecordsetPtr& rsUsage, bool& blnPE);

bool RecordEvent(const QString& strEventCode, bool blnAmend, const vb::Variant& vntIgnored1,
                 const vb::Variant& vntIgnored2, UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage,
                 bool& blnPE);

bool RecordEventQuantity(const QString& strEventCode, bool blnAmend, const vb::Variant& vntIgnored1,
                         const vb::Variant& vntIgnored2, UsageArray& vntUsage, const QString& strQuantity,
                         const jet::RecordsetPtr& rsUsage, bool& blnPE);

// As RecordEventQuantity; the two further flags are cleared and never set.
bool RecordEventQuantityFlags(const QString& strEventCode, bool blnAmend, const vb::Variant& vntIgnored1,
                              const vb::Variant& vntIgnored2, UsageArray& vntUsage, const QString& strQuantity,
                              const jet::RecordsetPtr& rsUsage, bool& blnPE, bool& blnFlag1, bool& blnFlag2);

// Amending a record linked to another asks before saving a changed date or
// description.  The two flags other than blnPE are cleared and never set.
bool RecordVetActionRequired(const QString& strEventCode, bool blnAmend, const vb::Variant& vntIgnored1,
                             const vb::Variant& vntIgnored2, UsageArray& vntUsage, const QString& strIgnored,
                             bool blnChecked, const jet::RecordsetPtr& rsUsage, bool& blnFlag1, bool& blnPE,
                             bool& blnFlag2);

// Fills a new 24-element usage array for one event.
void FillEventUsageArray(UsageArray& vntUsage, const QString& strItemType, std::int32_t lngItem,
                         std::int32_t lngLSIDNo, vb::Date dtmDate, const QString& strDesc,
                         std::int32_t lngBusiness, bool blnValue, vb::Currency curValue,
                         const QString& strEventCode);

} // namespace Animal_Functions
