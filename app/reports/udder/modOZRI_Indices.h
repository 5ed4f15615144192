#pragma once
// The udder-health reports: the run driver that works the udder-health engine
// (clsOZRIReports of the animal library) for one report at a time, its herd
// event loop, and the report data built on what the engine leaves behind:
// the rows of the per-computer working table TEMP_OZRI_TABLE<g_strPCID>, or,
// for the herd summary and the lameness list, the engine's herd monthly
// details.  Its members are kept in one source file per report.
//
// Tables handed to the report screen (vntLNIR ..., vntFigures ...) are
// two-dimensional variant arrays counted from 1: a vb::Variant holding an
// array of rows (element 0 unused), each row an array of cells (element 0
// unused); a cell is a text or a whole number.  They are made afresh by the
// routine whatever the caller passed in.
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace jet::ado { class Recordset; }
class CShowProgress;

struct OZRIPassedOverCow;

namespace modOZRI_Indices {

using AdoRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;

// A cow's latest calving of a lactation (a calving product, usage type "U")
// and her latest service or implant, over all her events the run reads
// (those after the run's recording date too); 0 where she has none.
struct CowLatestEvents {
    double calved = 0;
    double served = 0;
    bool hasCalved = false;
    bool hasServed = false;
    // Her calvings, services, implants, pregnancy diagnoses and abortions,
    // by their products' codes (the events read by product number alone;
    // unsure when any is read otherwise or its day is no plain number).
    struct FertilityEvent {
        double day = 0;
        char kind = 0;              // 'B', 'U', 'P', 'A', or 'S' for a service (a product without a code)
        bool counted = false;       // a calving of usage type "U"
        char result = 0;            // a diagnosis' "+" or "-"
        std::int32_t product = 0;
        vb::Variant sire;           // an implant's sire (UseDSLoc)
    };
    std::vector<FertilityEvent> fertility;
    bool unsure = false;
};
using CowLatestEventsMap = std::unordered_map<std::int32_t, CowLatestEvents>;

// ---- The run driver (modOZRI_Indices_Run.cpp)
// Each row a run makes for the working table, as the engine hands it on (the
// columns' names and the row's values, in the order the rows are made): true
// writes the row into the table.
using WrittenRowFn = std::function<bool(const std::vector<QString>& columns, const std::vector<vb::Variant>& values)>;
// Runs the engine once for the report type strRptType ("HPSCC", "HPMA",
// "ISCC", "MCPS", "UHAL", "DOLR", "HDSUM", "BASEDETAIL"): sets it up, has the
// report months built and the working table made afresh, feeds it the herd
// (ProcessHerdEvents) and ends the run.  The six table types leave their rows
// in TEMP_OZRI_TABLE<g_strPCID>; "HDSUM" and "BASEDETAIL" hand back the herd
// monthly details and their field map instead.  strAniSelectQuery empty: the
// default selection of the enterprise's females is built for the run and
// deleted after it.  With blnAddLastYearsDate one month more than asked for
// is kept (the slot of last year's date).  blnNoRecordings: the enterprise
// has no milk-recording dates (the run still goes on).
// One run per computer at a time: a run asked for while another is going
// (its progress lets the screens work) is refused with an error.  Range texts
// that are no range refuse the run before anything is written.  fnWrittenRow,
// when given, is handed each row of a table type and decides which of them
// the table keeps.  latestEvents, when given, is filled for every cow handed
// to the engine (the events are then read with their usage type).
void ProcessUdderHealthIndices(const QString& strRptType, vb::Date dtmRecordingDate, const QString& strEnterprise,
                               const QString& strAniSelectQuery, bool blnUseMonths, bool blnCurrentLactEventsOnly,
                               bool blnRecDateIsCurrent, const QString& strLactNoRange, const QString& strDiMRange,
                               std::int32_t lngMonthsToReturn, bool blnAddAllAnimals, bool blnAddLastYearsDate,
                               std::int32_t& lngLastYearsMonth, std::int32_t& lngLast3Month, bool blnUseActualRecDate,
                               bool blnPredictHighSCCFromCM, vb::DictionaryPtr& dicMonthlyDetails,
                               vb::DictionaryPtr& dicMDMap, CShowProgress* objProgress, bool& blnNoRecordings,
                               const WrittenRowFn& fnWrittenRow = {},
                               std::vector<OZRIPassedOverCow>* passedOverCows = nullptr,
                               CowLatestEventsMap* latestEvents = nullptr);

// True while an udder-health run is going on this computer.
bool UdderHealthRunActive();

// The default selection of a run: the enterprise's females with due date,
// ear tag, management code, lactation number, pedigree, destination and sale
// data; the full statement is saved as strQueryName and the base query of the
// cows as strSubQueryName.
void CreateIndicesSelectionQuery(const QString& strQueryName, const QString& strSubQueryName,
                                 const QString& strLSIDType);

// ---- The herd event loop (modOZRI_Indices_HerdEvents.cpp)
// Feeds the engine of the current run every selected cow's arrivals, events,
// milk recordings and departures up to dtmRecordingDate in date order, from
// five sorted streams read once each.  rsMonthEnds: the month ends of the
// run (fields RecordingDate and Month, oldest first).  Only "HDSUM" starts
// objProgress; any type updates it per cow.  With rsSelection the selection
// query is read whole into it (in its own order) and the cows taken from it.
// rsRecordingsRead: every recording with its fields, read already (a
// snapshot in stored order), taken in place of a read of them.
void ProcessHerdEvents(const QString& strRptType, const QString& strAniSelectQuery, vb::Date dtmRecordingDate,
                       AdoRecordsetPtr& rsMonthEnds, std::int32_t lngMonthsToReturn, std::int32_t& lngFirstMonth,
                       bool blnAddLastYearsDate, const QString& strLactNoRange, const QString& strDiMRange,
                       CShowProgress* objProgress, std::int32_t lngLastYearsMonth,
                       jet::RecordsetPtr* rsSelection = nullptr, const jet::RecordsetPtr& rsRecordingsRead = nullptr,
                       CowLatestEventsMap* latestEvents = nullptr);

// ---- Herd summary: udder health, production, herd and fertility, clinical
// mastitis and losses (modOZRI_HerdSummary*.cpp)
// Runs the engine in herd-summary mode and reduces its monthly details to
// the herd summary's figures, formatted as texts: vntFigures (19 x 4),
// vntHerdCounts (7 x 2), vntInfection (6 x 4), vntSCCChart (3 x 18) and the
// two NTI ratios.  curMilkPrice in pounds per litre; objProgress may be null.
void GetHerdSummaryUdderHealth(const QString& strHerdEnterprise, vb::Date dtmThisRecDate, vb::Date dtmLastYearDate,
                               const QString& strAnimalQuery, vb::Variant& vntFigures, vb::Variant& vntHerdCounts,
                               vb::Variant& vntInfection, vb::Variant& vntSCCChart, double& dblNTILact,
                               double& dblNTIDry, vb::Currency curMilkPrice, CShowProgress* objProgress);

// ---- Herd cell-count performance (modOZRI_HerdCellCount.cpp)
// The five monthly tables of the report (new infections in lactation, high
// cell counts, dry-period infection, non-infection and cure rates), over 22
// months back from dtmRecDate.  Ranges in the notation of
// DAO_ADO_Functions::AddRangeToQueryNew (empty: all); strCurrentINF one of the
// udder-health codes or empty.
void RunHPSCCReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                    vb::Variant& vntLNIR, vb::Variant& vntHSCC, vb::Variant& vntDPIR, vb::Variant& vntDPNIR,
                    vb::Variant& vntDPCR, const QString& strLactNoRange, const QString& strDiMRange,
                    const QString& strCurrentINF, bool blnPredictHighSCCFromCM);
// The drill-down lines of the cell-count report from the working table the
// report left behind, the selected animals by XLSIDNo, and a snapshot of the
// selection left at its first row.  The result is empty.
vb::Variant GetHPSCCAnimalLines(const QString& strAniSelectQuery, AdoRecordsetPtr& rsLines,
                                vb::DictionaryPtr& dicAnimals, jet::RecordsetPtr& rsAnimals,
                                const QString& strLactNoRange, const QString& strDiMRange,
                                const QString& strCurrentINF);

// ---- Herd mastitis performance (modOZRI_HerdMastitis.cpp)
// The eight tables of the mastitis analysis over 30 calendar months back
// from dtmRecDate.  blnNoRecordings: the herd has no milk-recording dates.
void RunHPMAReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   vb::Variant& vntCowCases, vb::Variant& vntQuarterCases, vb::Variant& vntSeverity12,
                   vb::Variant& vntHerdMonthly, vb::Variant& vntLactRates, vb::Variant& vntDryRates,
                   vb::Variant& vntOverallRates, vb::Variant& vntOrigin12, const QString& strLactNoRange,
                   const QString& strDiMRange, const QString& strCurrentINF, bool& blnNoRecordings);
// The drill-down lines of the mastitis report (no lactation or days-in-milk
// range), as GetHPSCCAnimalLines.  The result is empty.
vb::Variant GetHPMAAnimalLines(const QString& strAniSelectQuery, AdoRecordsetPtr& rsLines,
                               vb::DictionaryPtr& dicAnimals, jet::RecordsetPtr& rsAnimals,
                               const QString& strCurrentINF);

// ---- Individual cell counts (modOZRI_CellCounts.cpp)
// Runs the engine for "ISCC" at dtmRecDate and opens the report's rows: one
// per selected cow with a row at the recording, her counts of the last
// recordings, status words and bands.  rsReport is owned by the caller.
void RunISCCReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   jet::RecordsetPtr& rsReport, const QString& strLactNoRange, const QString& strDiMRange,
                   const QString& strCurrentINF);

// ---- Drying-off list (modOZRI_DryingOff.cpp)
// Runs the engine for "DOLR" at dtmRecDate (the herd's latest recording
// date) and opens the drying-off list of the cows in strFertilityTable (the
// fertility list table of the drying-off list).  The three last texts are
// accepted and not used.  rsReport is owned by the caller.
void RunDOLRReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   const QString& strFertilityTable, jet::RecordsetPtr& rsReport,
                   const QString& strUnused1 = QString(), const QString& strUnused2 = QString(),
                   const QString& strUnused3 = QString());

// ---- Udder-health action list (modOZRI_ActionList.cpp)
// Runs the engine for "UHAL" and opens the action list (41 fields).
void RunUHALReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   jet::RecordsetPtr& rsReport, const QString& strLactNoRange, const QString& strDiMRange,
                   const QString& strCurrentINF);

// ---- Monthly cow performance (modOZRI_CowPerformance.cpp)
// Runs the engine for "MCPS" and opens the cow performance list (38 fields).
void RunMCPSReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   jet::RecordsetPtr& rsReport, const QString& strLactNoRange, const QString& strDiMRange,
                   const QString& strCurrentINF);

} // namespace modOZRI_Indices
