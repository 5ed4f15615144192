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
// LSMgtCode, LSSex, SexOff, SexDesc, LSDOB, Factor, NonDiaryFlock.  The
// holding form (strHolding not empty) is not yet available.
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


// ---- end of the histories, recordings and feeds

// ---- Reconciliation, official herd files, Northern Ireland register, sheep numbers


// ---- end of the reconciliation and register members

// ---- Usage lists, animal lists, fertility benchmarking, feed to yield, small look-ups, surrogate dams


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
