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



// ---- Services and fertility look-ups (Animal_Reports_Services.cpp)
// The service (insemination, natural service of fixed code "R", embryo
// transfer "U") of the female that best explains the date: intMode 0 a birth
// on dtmDate (the nearest day plus gestation), 1 a pregnancy diagnosis of
// intWeeksPregnant weeks on dtmDate, 2 the last service before dtmDate;
// never across a calving.  Found: lngSireOut (the sire item's DSAddInfo1),
// lngDonorOut (embryo transfer only), blnNaturalOut, dtmExpectedOut (the
// service plus the type's gestation, plus the semen's days) and lngWeeksOut
// (calendar weeks from the service to the date).  None: the outputs keep
// the caller's values and blnNaturalOut is set.
void FindMatchingService(std::int32_t lngLSIDNo, vb::Date dtmDate, std::int32_t& lngSireOut, std::int32_t& lngDonorOut,
                         int intMode, std::int32_t intWeeksPregnant, bool& blnNaturalOut, vb::Date& dtmExpectedOut,
                         std::int32_t& lngWeeksOut);


// ---- Recorded sex changes (Animal_Reports_SexChanges.cpp)
// SQL of the recorded sex changes of individually recorded sheep (with
// blnSexChangesOnly; else their on and off movements too) up to and from the
// given date texts (empty: no limit), of one animal when lngLSIDNo is above
// 0; in animal and date order, so an animal's last row is its latest change.
// Columns MoveDate, MoveType, MoveIDType, NewSex, OldSex, LSIDNo, LSEarTag,
// LSMgtCode, LSSex, SexOff, SexDesc, LSDOB, Factor, NonDiaryFlock.  With a
// holding number (checked against a holding number's form, else error 5) the
// factor counts the movements onto and off that holding.
QString SexChangeQuery(const QString& strHolding, const QString& strDateTo, const QString& strDateFrom,
                       bool blnSexChangesOnly, std::int32_t lngLSIDNo = 0);


// ---- One animal's history (Animal_Reports_Health.cpp, _Milk.cpp, _Movements.cpp)
// The history recordsets of one animal that its record shows, each with the
// fields its page lays out, read by position.  A failure shows the error box
// and gives the recordsets without lines.
using HistoryRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;
// Health, fertility and observation lines (AgeDays, AgeMonths, DateFromSort,
// DateFrom, Type, Event, Comment, Operator, Cost, DaysFromCalf,
// DaysFromPrev, DaysPrevToday, UseID, UseDSIDType), closed by the latest
// live and carcass weighing and the due date, and with blnFeed the feed and
// weight lines (AgeDays, AgeMonths, DateFromSort, DateFrom, DateToSort,
// DateTo, Type, Event, Quantity, EventType, DaysFromPrev, WeightGain, DLWG,
// Grade, Cost, Comment, UseID); both by date.  strHistoryKind: "F" the
// fertility layout, "W" the weighing layout; intDateWidthLevel is raised to
// the widest date form used (0-2).  blnDetailedTypes words the kind alone
// in Type; blnFromLastCalving starts at the last calving.
void GetAniHealth(HistoryRecordsetPtr& rsHealth, std::int32_t lngLSIDNo, const QString& strSex,
                  const QString& strLSType, const vb::Variant& dtmDOB, QString& strHistoryKind,
                  int& intDateWidthLevel, bool blnFeed, HistoryRecordsetPtr& rsFeed, bool blnDetailedTypes = false,
                  bool blnFromLastCalving = false);
// The animal's scheme claims, movements and group entries: AgeDays,
// AgeMonths, UseDateSort ("A", day number, closing letter), UseDate, Type,
// Event, DaysFromPrevM, DaysPrevToday, PValue, UseBatchNo, UseType,
// MoveIDType, MoveSource, UseID; with blnSort in UseDateSort order.
void GetAniMovements(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const vb::Variant& dtmDOB,
                     bool blnSort = false);
// The claim records (usages of type "S") of cattle not deleted: of the
// saved animal query strAniQuery (else every animal), of one animal, of the
// comma-separated subtypes and dates when given; ordered by ear tag and
// date.  strSQLOut receives the SQL.
jet::RecordsetPtr GetDisplayBSPSRecs(const QString& strAniQuery, std::int32_t lngLSIDNo, const QString& strSubTypes,
                                     const vb::Variant& dtmFrom, const vb::Variant& dtmTo, QString& strSQLOut);
// A dairy cow's milk recordings and one line closing each lactation
// (MySort, LCNo, CalfDate, CalfDateSort, Yield, DiM, KgPerDay, PoundsPerKg,
// FatPC, ProteinPC, LactosePC, CellCount, MOC, MOCPerDay, UseID), by
// MySort.  dtmTo: the end of her time on the farm (0: worked out).  Sheep
// ("Cannot Process Sheep Yet") and other types show the error box.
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
// animals of a stock type before dtmBefore when it is not 0: with
// strTypeLetters the type's first letter and one of those letters, else a
// one-letter code takes every type beginning with it, a longer one that
// type.  None: blnNoneOut True and dtmDefault, or the marker date when that
// is 0.
vb::Date GetPrevRecordingDate(const QString& strLSIDType, bool& blnNoneOut, vb::Date dtmDefault = vb::Date(),
                              const QString& strTypeLetters = {}, vb::Date dtmBefore = vb::Date(),
                              bool blnImported = false);
// The recordings (every MilkAn column) of the animals of type "M1" in the
// month of dtmDate, by date and animal; on the first row when there is one.
void GetMonthRecordingsRS(jet::RecordsetPtr& rsOut, vb::Date dtmDate);


// ---- The events of the selected animals (Animal_Reports_Events.cpp)
// Loads the treatments and other item usages of cattle into rsOut, one
// record per usage, for the list of events for viewing and amending: LSIDNo,
// RecID, RecType, EventDate ("dd/mm/yy"), EventDateSort (day number),
// LSMgtCode, LSMgtCodeSort, Event, Qty, QtySort, UoM, Comment, LactNo,
// AgeAtRxDays, AgeAtRxMonths, Checked.  strAniQuery: the saved selection
// query (column XLSIDNo; empty for every animal).  Dates that are empty
// apply no limit, nor do empty texts or an animal number of 0;
// strExtraCondition: conditions on deadstock.DSGroup (a number),
// deadstock.DSFixed or deadstock.DSIDType (quoted texts) joined by AND or
// OR, nothing else.  The event is worded by its item, a service, a run with
// a bull, a diagnosis' result, a lesion or severity code and the quarters or
// feet marked.  blnWithMovements adds the births, arrivals, departures and
// re-tags, all then in date and code order.  A failure shows the error box
// and gives no records.
void LoadLamenessEvents(const QString& strAniQuery, std::shared_ptr<jet::ado::Recordset>& rsOut,
                        const vb::Variant& dtmFrom = vb::Variant(), const vb::Variant& dtmTo = vb::Variant(),
                        const QString& strGroup = {}, const QString& strFixed = {}, const QString& strIDType = {},
                        const QString& strExtraCondition = {}, std::int32_t lngLSIDNo = 0,
                        bool blnWithMovements = false);


// ---- end of the members

// ---- Health, milk and movement histories, services, recordings, event lists and feeds
// Milk prices and recording estimates (Animal_Reports_MilkPrices.cpp).
// Every MilkPrice column, updatable: of the ids listed (digits and commas;
// empty all), or the latest only; none raises 234433 "Unable to locate Milk
// Price Records" unless blnNoErrorWhenNone.
void GetMilkPriceRS(jet::RecordsetPtr& rsOut, const QString& strIDList, bool blnNoErrorWhenNone, bool blnLatestOnly);
// The prices of a date range (either may be empty) for display: MPID,
// MPDate ("mmm/yyyy"), MPDateSort and the prices "#0.00000", by date.
jet::RecordsetPtr GetMilkPriceList(const vb::Variant& dtmFrom, const vb::Variant& dtmTo);
// The cow's latest recording date before dtmDate; none: the marker date and
// blnNotFoundOut set.
vb::Date GetAniPrevRecordingDate(std::int32_t lngLSIDNo, vb::Date dtmDate, bool& blnNotFoundOut);
// Select-list text over one cow's recordings aliased TQ (MADate, DateLong,
// MAQty): Last<M>Date, Last<M>, Next<M>Date, Next<M> and Smoothed<M> for the
// measure M ("Yield" the three milkings, else the field "MA" + M).
QString SmoothedMeasureSQL(const QString& strMeasure, std::int32_t lngLSIDNo);
// Fills the missing (0) yield and, unless blnYieldOnly, fat, protein and
// lactose of the cow's recording on dtmDate from her neighbouring recordings
// of the same lactation.
void EstimateMissingRecording(std::int32_t lngLSIDNo, vb::Date dtmDate, double& dblYield, double& dblFat,
                              double& dblProtein, double& dblLactose, bool blnYieldOnly = false);


// The fertility action chart's data (Animal_Reports_FertilityActions.cpp):
// for every female bovine on the farm (of strAnimalType: empty every "B"
// type, one letter the types beginning with it, else that type; of
// strBreed when given) her fertility events of the nine weeks before the
// period (Planned "A") and her planned bulling watches, services,
// diagnoses, calvings and drying off (Planned "P") over intWeeks whole
// weeks from the Monday of the reference day's week (the next Monday at a
// weekend; dtmReference 0: the working date), handed back in
// dtmPeriodStartOut.  Columns LSIDNo, Code, EventDate, Event, EventSort,
// Planned, DaysFromCalving ("H" before a calving), DaysFromCalvingSort,
// ExpectedActionDateLong (her latest planned day number, 999999 none);
// sorted "DaysFromCalvingSort,ExpectedActionDateLong,Code,LSIDNo,EventDate,
// EventSort".  A cow with nothing planned and no event from the period (or
// its week before, for more than two weeks) is left out.
void GetPlannedFertilityActions(std::shared_ptr<jet::ado::Recordset>& rsOut, vb::Date dtmReference,
                                vb::Date& dtmPeriodStartOut, const QString& strAnimalType, int intWeeks,
                                const QString& strBreed = {});

// Feeds and management groups (Animal_Reports_GroupFeeds.cpp).
// The in-parlour feed usages (methods 0 and 1) of the feed item on the day,
// of the animals listed (digits and commas; empty every animal), updatable.
void GetGroupFeedUsageRS(std::int32_t lngDSIDNo, vb::Date dtmDay, const QString& strLSIDList, jet::RecordsetPtr& rsOut);
// The feeds running on the day merged per feed, method and management group
// (of lngGroup when not 0; of the enterprise strEnterprise: one letter a
// type beginning with it, longer that type): FeedID, FeedName,
// AnimalEnterprise, AnimalGroup, AnimalGroupDesc, FeedMethod,
// FeedMethodSort, FeedStartDate(-Sort), FeedEndDate(-Sort), FeedQty,
// FeedQtySort, FeedNoHead; sorted "AnimalGroupDesc, FeedStartDateSort,
// FeedName".
void GetGroupFeedReportRS(std::shared_ptr<jet::ado::Recordset>& rsOut, vb::Date dtmDay, std::int32_t lngGroup,
                          const QString& strEnterprise);
// The memberships of the group open on the day.
std::int32_t CountAnimalsInGroupAt(vb::Date dtmDay, std::int32_t lngGroup);
// The animal's management group on the day, 0 when none.
std::int32_t GetAnimalGroupAt(vb::Date dtmDay, std::int32_t lngLSIDNo);

// ---- end of the histories, recordings and feeds

// ---- Reconciliation, official herd files, Northern Ireland register, sheep numbers

// Livestock reconciliation (Animal_Reports_Reconciliation.cpp).  The herd of
// the selection query on dtmDate by its movements before that date (on the
// holding strHolding, or the farm's own locations when empty), reconciled as
// ertType against the official file records when given; the records of
// ExtensificationReportTest::BuildReconciliationRecords with CalfDateSort.
std::shared_ptr<jet::ado::Recordset> GetReconciliationRS(const QString& strQueryName, vb::Date dtmDate,
                                                         const QString& strHolding, long ertType,
                                                         const std::shared_ptr<jet::ado::Recordset>& rsFile);
// The standard order of the compared reconciliations.
QString ReconciliationOrderBy();

// Official herd files (Animal_Reports_HerdListFile.cpp).  Reads the national
// cattle-on-holding file (its header's date into dtmFileDate) or, with
// blnNIFormat, the Northern Ireland herd list file (dtmFileDate the working
// date) into an in-memory recordset of file records: RecType, LSIDNo (0 when
// no animal has the tag), LSEarTag, LSEID, Breed, Sex, LSColour, DOB,
// DOBSort, GeneticDam, SurrogateDam, Sire, OnDate, OnDateSort, LastCalved,
// Status, MgtCode.  A missing file raises 53, one that cannot be read 75.
std::shared_ptr<jet::ado::Recordset> ReadHerdListFile(const QString& strPath, vb::Date& dtmFileDate, bool blnNIFormat);

// Northern Ireland register audit (Animal_Reports_Register.cpp).
// One change found by CheckNIRegisterChange: the change letter, the old and
// new values as shown, the old and new stored codes (colour, breed and
// business changes) and the deletion flag of the check.
struct NIRegisterChange {
    QString Type, OldShown, NewShown, OldCode, NewCode;
    bool Deleted = false;
};
// Adds the amendment table NIRegisterAudit with its indexes to db.
void CreateNIRegisterAuditTable(jet::Database& db);
// The changes an amendment of an animal record (strMode "LS") or a movement
// record (other modes) makes to the stored values, for Northern Ireland
// cattle; vntValues are the record's values after the amendment, indexed from
// 1.  True when at least one change was found (listed in the changes).
bool CheckNIRegisterChange(const vb::VariantArray& vntValues, const QString& strMode,
                           std::vector<NIRegisterChange>& changes, bool blnDelete = false);
// The amendments of the animal (0: all) with each dam's tag change repeated
// for her calves (as "M", or "G" for genetic dams that are not the dam), in
// animal, amendment date and number order; a read-only snapshot.
jet::RecordsetPtr NIRegisterAuditQuery(std::int32_t lngLSIDNo);

// Northern Ireland herd register (Animal_Reports_NIHerdRegister.cpp).  The
// printable rows of the register movements (by reference, in animal and date
// order) with each animal's amendments under it.
std::shared_ptr<jet::ado::Recordset> BuildNIHerdRegister(jet::RecordsetPtr& rsMovements);

// APHIS confirmations (Animal_Reports_APHIS.cpp).  The notifications waiting
// for confirmation (births, deaths, still-births) of the receipt identifier
// strConfirmationID, or with blnIdentifierList the distinct receipt
// identifiers (MoveRegReceiptID); a read-only snapshot.
jet::RecordsetPtr APHISConfirmationQuery(const QString& strConfirmationID, bool blnIdentifierList,
                                         bool blnEmptyIDSelectsNothing);
// Whether births, deaths or still-births wait for confirmation.
bool APHISConfirmationsOutstanding(bool& blnBirths, bool& blnDeaths, bool& blnStillBirths);

// Sheep numbers (Animal_Reports_SexChanges.cpp).  The old sex of the
// animal's first sex change in rsChanges (rows of SexChangeQuery with sex
// changes only) into strSex; unchanged when it has none.
void FindFirstOldSex(const jet::RecordsetPtr& rsChanges, std::int32_t lngLSIDNo, QString& strSex);
// The individually recorded sheep on the farm on the working date with the
// sex code of the cell (1-7, "LMSGERU"); 0 counts again; 0 outside the cells.
std::int32_t IndividualSheepNumbersBySex(int intCell);
// The animal's sex before its first sex change and the day of that change;
// without a change its sex now and the day before its first movement.  An
// animal with no movement raises hexadecimal 80040032.
void GetFirstAgeingSex(std::int32_t lngLSIDNo, QString& strSexOut, vb::Date& dtmDateOut);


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
