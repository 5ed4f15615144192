#pragma once
// The report data queries of one animal and of the movement register that
// the animal screens and rules read.  Its members are kept in one source file
// per topic.
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace jet::ado { class Recordset; }
namespace chart { class MSChart; }

namespace Animal_Reports {

// ---- Movement register audit (Animal_Reports_Register.cpp)
// Compares an amended animal, sale or movement record (mode "BB": the
// nine-value movement array) with its stored values for the register audit
// of Northern Ireland data sets.  The audit register is not kept yet: no
// texts come back and nothing is written.
bool CheckNIRegisterChange(const vb::VariantArray& vntValues, const QString& strMode, QStringList& strTexts,
                           bool blnFlag = false);


// ---- Services and fertility look-ups (Animal_Reports_Services.cpp)
// The animal's latest service (a usage row of an item with DSFixed "U" or
// "R", or of stock type "ZI") dated before dtmDate with no calving between it
// and dtmDate.  True when found: lngUseIDOut, dtmServiceOut (its date),
// vntItemOut (its item), sngGroupSizeOut (UseLSSize) and lngWeeksOut, the
// calendar weeks (weeks starting on Sunday) from the service to dtmDate; all
// 0 or empty when none.  This least form answers every mode as mode 2.
bool FindMatchingService(std::int32_t lngLSIDNo, vb::Date dtmDate, vb::Variant& vntItemOut, float& sngGroupSizeOut,
                         int intMode, std::int32_t lngDays, bool& blnFoundOut, std::int32_t& lngUseIDOut,
                         vb::Date& dtmServiceOut, std::int32_t& lngWeeksOut);


// ---- Recorded sex changes (Animal_Reports_SexChanges.cpp)
// SQL of the recorded sex changes of individually recorded sheep (with
// blnSexChangesOnly; else their on and off movements too) up to and from the
// given date texts (empty: no limit), of one animal when lngLSIDNo is above
// 0; in animal and date order, so an animal's last row is its latest change.
// Columns MoveDate, MoveType, MoveIDType, NewSex, OldSex, LSIDNo, LSEarTag,
// LSMgtCode, LSSex, SexOff, SexDesc, LSDOB, Factor, NonDiaryFlock.  The
// holding form (strHolding not empty) is not yet available.
QString SexChangeQuery(const QString& strHolding, const QString& strDateTo, const QString& strDateFrom,
                       bool blnSexChangesOnly, std::int32_t lngLSIDNo = 0);


// ---- One animal's history (Animal_Reports_History.cpp)
// The history recordsets of one animal that its record shows, each with the
// fields its page lays out.  Until the history queries are built the health,
// feed and milk recordsets come back without lines; the movements list the
// animal's movements.
using HistoryRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;
// Health, fertility and observation lines, and with blnFeed the feed and
// weight lines.  strHistoryKind: F for a breeding female (cattle sex code C,
// sheep E), W otherwise; intDateWidthLevel the widest date form used (0-2).
void GetAniHealth(HistoryRecordsetPtr& rsHealth, std::int32_t lngLSIDNo, const QString& strSex,
                  const QString& strLSType, const vb::Variant& dtmDOB, QString& strHistoryKind,
                  int& intDateWidthLevel, bool blnFeed, HistoryRecordsetPtr& rsFeed, bool blnFlag1 = false,
                  bool blnFlag2 = false);
// The animal's movements in date order: AgeDays, AgeMonths, UseDateSort,
// UseDate, Type, Event, DaysFromPrevM, DaysPrevToday, PValue, UseBatchNo,
// UseType, MoveIDType, MoveSource, UseID.
void GetAniMovements(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const vb::Variant& dtmDOB,
                     bool blnFlag = false);
// The milk history per lactation and recording; sheep raise "Cannot Process
// Sheep Yet".
void GetMilkSummary(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const QString& strLSType,
                    const vb::Variant& dtmDOB, const vb::Variant& dtmTo);


// ---- Milk-recording entry (Animal_Reports_Recording.cpp)
// The rows of the bulk entry grid of milk recordings on dtmDate, as a
// snapshot: LSIDNo, LSIDType, MAID, LSMgtCode, XLSMgtCodeSort, XLSName,
// PQtyTot, CQtyTot, PDiff, MAQty1-3, MAFat, MAProtein, MALactose,
// MACellCount, MASampleID (the hand-held form adds PrevRecording; the file
// form adds SeqNo1 after MAID and SeqNo2 after the name, then the selection's
// previous calving date).  strQueryName: the animal selection (the hand-held
// form: the query of its animals).  Stored form: the selection's animals with
// their recording of the date (unless blnOthersOnly) and the bulk tanks
// (stock types "M...", unless blnNoOthers); strIDMethod "MGT" shows the
// management code, any other the line number.  Parlour form: the waiting
// parlour-link rows of the date (of strLSIDType when given).  File form:
// the imported recordings of the date.  Ordered by the first letter of the
// stock type, then bulk tanks by name and the others by their code.
jet::RecordsetPtr RecordingFileCompareQuery(const QString& strQueryName, vb::Date dtmDate, bool blnOthersOnly,
                                            bool blnNoOthers, bool blnHandHeld, bool blnParlour,
                                            const QString& strLSIDType, const QString& strIDMethod,
                                            bool blnFile = false, const QString& strProgType = {});
// The latest recording date (MilkAn, or XMilkAn with blnImported) of the
// animals of a stock type (one letter: every type beginning with it),
// before dtmBefore when it is not 0.  None: blnNoneOut True and dtmDefault,
// or the posting date when that is 0.
vb::Date GetPrevRecordingDate(const QString& strLSIDType, bool& blnNoneOut, vb::Date dtmDefault = vb::Date(),
                              const QString& strTypePattern = {}, vb::Date dtmBefore = vb::Date(),
                              bool blnImported = false);


// ---- The events of the selected animals (Animal_Reports_Events.cpp)
// Loads the treatments and other item usages of cattle into rsOut, one
// record per usage, for the list of events for viewing and amending: LSIDNo,
// RecID, RecType, EventDate ("dd/mm/yy"), EventDateSort (day number),
// LSMgtCode, LSMgtCodeSort, Event, Qty, QtySort, UoM, Comment, LactNo,
// AgeAtRxDays, AgeAtRxMonths, Checked.  strAniQuery: the saved selection
// query (column XLSIDNo; empty for every animal).  Dates that are empty
// apply no limit, nor do empty texts or an animal number of 0;
// strExtraCondition is a condition on the usage, item and animal tables.
// This form lists the usages only (the with-movements flag adds nothing yet)
// and words an event by its item, a service, a run with a bull and a
// pregnancy diagnosis.  Ordered by date, then the code's sort key.
void LoadLamenessEvents(const QString& strAniQuery, std::shared_ptr<jet::ado::Recordset>& rsOut,
                        const vb::Variant& dtmFrom = vb::Variant(), const vb::Variant& dtmTo = vb::Variant(),
                        const QString& strGroup = {}, const QString& strFixed = {}, const QString& strIDType = {},
                        const QString& strExtraCondition = {}, std::int32_t lngLSIDNo = 0,
                        bool blnWithMovements = false);


// ---- end of the members

// ---- Health, milk and movement histories, services, recordings, event lists and feeds


// ---- end of the histories, recordings and feeds

// ---- Reconciliation, official herd files, Northern Ireland register, sheep numbers


// ---- end of the reconciliation and register members

// ---- Usage lists, animal lists, fertility benchmarking, feed to yield, small look-ups, surrogate dams
} // namespace Animal_Reports
class clsAniSelectSQL;
namespace vb { class Dictionary; }
namespace Animal_Reports {

// Usage listing (Animal_Reports_UsageList.cpp).  The usages of type "U" of a
// stock type between two dates (either may be missing; the end day counts
// whole), of item lngDSIDNo (0 any), batch LIKE strBatchPattern (empty any),
// operator lngNAID (0 any), planned (UseStatus 1) or actual ones: a snapshot
// of the listing, and in rsUsageOut the same Usage rows as a dynaset.  Field
// types (first letter "F") get the field listing, the others the animal
// listing over a selection of the type.
jet::RecordsetPtr GetUsageListRS(const QString& strLSType, const vb::Variant& dtmStart, const vb::Variant& dtmEnd,
                                 std::int32_t lngDSIDNo, const QString& strBatchPattern, std::int32_t lngNAID,
                                 jet::RecordsetPtr& rsUsageOut, bool blnPlanned);
// The animal listing over the saved selection strBaseQuery (a plain name)
// and, in strUseIDSQL, the SELECT of its UseID; strFilter is a condition the
// program wrote on Usage.
QString AnimalUsageListSQL(const QString& strBaseQuery, bool blnGroupRecorded, QString& strUseIDSQL,
                           const QString& strFilter);
// The field listing of the field type (quoted), likewise.
QString FieldUsageListSQL(const QString& strFieldType, QString& strUseIDSQL, const QString& strFilter);

// Animal lists over a selection (Animal_Reports_AnimalLists.cpp).
// Saves the selection's sql as strQueryName and lists its animals of the type
// letter: a stock sheet (strSheet "S") or a milk sheet ("M").
jet::RecordsetPtr GetRecordingSheetRS(const QString& strQueryName, clsAniSelectSQL& clsAniSelect,
                                      const QString& strTypeLetter, const QString& strSheet);
// The animals of the saved selection of unknown status (blnUnknownOnly), or
// with their last use (blnLastUse); with lngDSIDNo only those without a usage
// of that item in the period (dates Empty: open).
jet::RecordsetPtr GetUnknownAniRS(const QString& strQueryName, const QString& strTypeLetter, bool blnUnknownOnly,
                                  bool blnLastUse, const vb::Variant& dtmFrom, const vb::Variant& dtmTo,
                                  std::int32_t lngDSIDNo);
// The diary's animal list; dicColumns maps column names to positions from 0.
// strOrder: field names of the list, each optionally followed by ASC or DESC,
// separated by commas (empty: ear-tag order); anything else is refused.
jet::RecordsetPtr GetDiaryAnimalsRS(const QString& strQueryName, bool blnGroupRecorded, int intListingMode,
                                    const QString& strOrder, std::shared_ptr<vb::Dictionary>& dicColumns, bool blnMgtCodeFallback);
// The entry-level herd list by a comma list of animal numbers or by criteria.
jet::RecordsetPtr GetPembleHerdListRS(const QString& strLSType, const QString& strOnFarmFrom,
                                      const QString& strOnFarmTo, std::int32_t lngSourceID, std::int32_t lngGroup,
                                      const QString& strBreedCode, const vb::Variant& vntUnused1,
                                      const vb::Variant& vntUnused2, const vb::Variant& vntUnused3,
                                      const vb::Variant& vntUnused4, const QString& strSex, const QString& strRealSex,
                                      std::int32_t lngStatus, const QString& strWeightRange,
                                      const QString& strAgeRange, const vb::Variant& vntUnused5,
                                      const QString& strLactRange, const QString& strPartGroupName,
                                      const QString& strEarTag, bool blnExactEarTag, const vb::Variant& vntUnused6,
                                      const QString& strLSIDNoList);
// The ear-tag sort key of a stock sheet as SQL over the columns given.
QString SheetEarTagSortSQL(const QString& strEarTagColumn, const QString& strTypeColumn);

// Fertility benchmarking file (Animal_Reports_FertilityBenchmark.cpp).  One
// service of a cow's season as written.
struct BenchmarkService {
    vb::Date date;
    QString sireName, sirePedNo, sireBreed;
};
// One cow's block of the file.
struct BenchmarkCow {
    QString cowID, ukTag;
    vb::Date calving;
    std::vector<BenchmarkService> services;
    bool pregnant = false;
    vb::Variant lactNo;
};
// One fertility event of a cow as the file's walk reads it: sKind "B"
// calving, "P" pregnancy diagnosis, "A" abortion, "S" insemination, anything
// else ignored.
struct BenchmarkEvent {
    std::int32_t lsid = 0;
    QString earTag, mgtCode;
    vb::Variant lactNoToDate;
    vb::Date date;
    QString kind, subType;
    QString sireName, sireEarTag, sirePedNo, sireBreed;
};
// The cows to write for the season dtmStart-dtmEnd (calvings from
// dtmEarliestCalving) from their events, in animal and date order.
std::vector<BenchmarkCow> FertilityBenchmarkCows(const std::vector<BenchmarkEvent>& events, vb::Date dtmStart,
                                                 vb::Date dtmEnd, vb::Date dtmEarliestCalving);
// The file's text: declaration, dataset and one block per cow; values escaped.
QString FertilityBenchmarkXML(const std::vector<BenchmarkCow>& cows);
// Writes "<start year>_<end year>.xml" in the Export folder for the season
// dtmStart-dtmEnd (calvings from dtmEarliestCalving), copies it to the
// desktop folder "Fertility Benchmarking Upload" and tells the user.
void WriteFertilityBenchmarkXML(vb::Date dtmStart, vb::Date dtmEnd, vb::Date dtmEarliestCalving,
                                const QString& strLSType);

// Feed to yield (Animal_Reports_FeedToYield.cpp).  The allowance of every
// animal of rsAnimals (field XLSIDNo) on dtmDate by table lngTable into
// dicAllowances (animal number to allowance); lngCountOut the animals.
// Raises 8456 for an unknown table.
void CowFeedToYieldCalc(jet::RecordsetPtr& rsAnimals, vb::Date dtmDate, std::int32_t lngYieldAllowance,
                        std::int32_t lngTable, std::shared_ptr<vb::Dictionary>& dicAllowances, std::int32_t& lngCountOut);
// One cow's allowance by the table row rsTable is on; raises 8757 when the
// cow has neither a calving nor a birth date row.
float CowFeedToYieldCalc1(std::int32_t lngLSIDNo, vb::Date dtmDate, std::int32_t lngYieldAllowance,
                          jet::Recordset& rsTable);
// The feed for the litres of sngYield between the previous used band's top
// and sngTop at sngRate; three zeros start a new calculation.
float FeedForYieldBand(float sngYield, float sngTop, float sngRate);

// Small look-ups (Animal_Reports_Lookups.cpp).
std::int32_t GetSheepBirthEventLoc(std::int32_t lngLSIDNo, vb::Date dtmDate);
bool NoAnimalsOfType(const QString& strLSIDType);
vb::Date GetDeathDate(std::int32_t lngLSIDNo);
// Arrays of 5 (index 0 unused).
void AverageWithPrevious(double dbl1, double dbl2, double dbl3, double dbl4, std::vector<double>& dblCurrent,
                         const std::vector<double>& dblFlags, std::vector<double>& dblPrevious, bool blnAllPositions);
// strSource: a plain table or saved-query name (refused otherwise).
QString CostSummaryBySexSQL(const QString& strSource);
void IgnoreObject(const std::shared_ptr<void>& obj);
vb::Variant ReturnEmpty(const vb::Variant& vntAny);

// Surrogate dams and calves awaiting registration (Animal_Reports_Registration.cpp).
void GetSurrogateDamsRS(jet::RecordsetPtr& rsOut, vb::Date dtmDate, const QString& strLSType,
                        std::int32_t lngLeaveOut1, std::int32_t lngLeaveOut2);
jet::RecordsetPtr GetUnregisteredCalvesRS(vb::Date dtmDate);



// ---- end of the lists and look-ups


// ---- Charts (Animal_Reports_Charts.cpp)
// Draws the 18-month chart of cows and heifers calved and due: data rows 1 to
// 18, column 1 the month, columns 2 to 5 cows calved, cows due, heifers
// calved and maiden heifers due (stacked bars, a fixed scale from 0).
void DrawCalvedDueChart(chart::MSChart& chart, const std::vector<std::vector<vb::Variant>>& data);
// The scale of that chart for its largest monthly total: its maximum and
// major divisions.
void CalvedDueScale(double dblLargestTotal, double& dblMaxOut, int& intMajorOut);

} // namespace Animal_Reports
