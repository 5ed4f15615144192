#pragma once
// The data side of the herd udder-health reports: what the herd cell-count
// and mastitis performance reports, the udder-health action list and the
// monthly cow performance summary make of the working table that the engine
// run leaves behind.  The report routines run the engine and then call these;
// each reads only the working table of this computer and the caller's
// selection query, so they can be handed a table filled by any means.
#include "app/reports/queries/SelectionColumns.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace modOZRI_Indices {

// A report table while it is built: rows and columns counted from 1 (index 0
// of either dimension unused), each cell a text or a whole number.
using OZRIReportTable = std::vector<std::vector<vb::Variant>>;
// The table as the report screen takes it: an array of rows, each an array of
// cells, element 0 of both unused.
vb::Variant ReportTableVariant(const OZRIReportTable& table);

// "TEMP_OZRI_TABLE" followed by the computer's identifier (the engine's name).
QString OZRIWorkingTableName();

// The conditions that follow a statement's WHERE clause: the lactation range
// on TT.LactationNo, the days-in-milk range on TT.DiM and the infection code
// on TT.CurrentINF, each opened by AND; with blnCodeOnly the code alone.
// A range text that is no range, or a code that is none of the engine's
// udder-health codes, is refused before it comes near a statement: the
// report routines ask for the conditions before their engine run.
QString ReportConditions(const QString& strLactNoRange, const QString& strDiMRange, const QString& strCurrentINF,
                         bool blnCodeOnly = false);

// The selected animals of a drill-down: the snapshot of the selection query
// (left at its first row) and a dictionary from XLSIDNo (32-bit) to an array
// whose elements 1 to 7 are XLSName, XLSNameSort, XLSMgtCode, XLSMgtCodeSort,
// Sex, BrdOfficial and LactNo (element 0 unused).
// A herd run's own read of its selection query is taken in place of reading
// the query again, once, when the same data set is open and the query is
// still the same.
void LoadSelectedAnimals(const QString& strAniSelectQuery, vb::DictionaryPtr& dicAnimals, jet::RecordsetPtr& rsAnimals);
// Keeps the selection a run read (the snapshot of strAniSelectQuery) for the
// next LoadSelectedAnimals; a null snapshot forgets what was kept.
void KeepRunSelection(const QString& strAniSelectQuery, const jet::RecordsetPtr& rsSelection);

// Herd cell-count performance: the five monthly tables (18 rows each) from the
// working table of an "HPSCC" run, and the drill-down lines behind them.
void BuildHPSCCTables(OZRIReportTable& vntLNIR, OZRIReportTable& vntHSCC, OZRIReportTable& vntDPIR,
                      OZRIReportTable& vntDPNIR, OZRIReportTable& vntDPCR, const QString& strLactNoRange,
                      const QString& strDiMRange, const QString& strCurrentINF);
std::shared_ptr<jet::ado::Recordset> BuildHPSCCLines(const QString& strLactNoRange, const QString& strDiMRange,
                                                     const QString& strCurrentINF);

// Herd mastitis performance: the eight tables from the working table of an
// "HPMA" run, and the drill-down lines of cases by origin and severity.
void BuildHPMATables(OZRIReportTable& vntCowCases, OZRIReportTable& vntQuarterCases, OZRIReportTable& vntSeverity12,
                     OZRIReportTable& vntHerdMonthly, OZRIReportTable& vntLactRates, OZRIReportTable& vntDryRates,
                     OZRIReportTable& vntOverallRates, OZRIReportTable& vntOrigin12, const QString& strLactNoRange,
                     const QString& strDiMRange, const QString& strCurrentINF);
std::shared_ptr<jet::ado::Recordset> BuildHPMALines(const QString& strCurrentINF);

// The udder-health action list (41 fields) and the monthly cow performance
// list (38 fields) of the report month, from the working table of a "UHAL" or
// "MCPS" run joined to the selection query: open snapshots the caller closes.
// Runs the engine for a list report ("UHAL" or "MCPS") over the whole
// selection at the recording date, once its criteria have been checked: the
// run counts every case, the criteria limit only the rows the list shows.
void RunForList(const QString& strReportType, vb::Date dtmRecDate, const QString& strEnterprise,
                const QString& strAniSelectQuery, const QString& strLactNoRange, const QString& strDiMRange,
                const QString& strCurrentINF);

jet::RecordsetPtr OpenUHALList(const QString& strAniSelectQuery, const QString& strLactNoRange,
                               const QString& strDiMRange, const QString& strCurrentINF);
// The cow performance list shows the selection's due-date text (DueDate)
// when it reads as a date; with strDueDays, the due day numbers (DueDateCalc,
// 0 for none) of that saved query or table (XLSIDNo, DueDateCalc), which may
// be the selection itself.
jet::RecordsetPtr OpenMCPSList(const QString& strAniSelectQuery, const QString& strLactNoRange,
                               const QString& strDiMRange, const QString& strCurrentINF,
                               const QString& strDueDays = QString());

// Herd summary: what the figures of the herd summary report are made from
// besides the engine's monthly details.
struct HerdSummaryInputs {
    std::int32_t lngLastYearsMonth = 0;   // N: the slot of the date a year before the report date
    vb::Date dtmThisRecDate;              // the report's recording date
    double dblMilkPrice = 0;              // pounds per litre
    std::int32_t lngSrv2PD = 35;          // days from service to pregnancy diagnosis
    double dblCostMild = 0, dblCostSevere = 0, dblCostFatal = 0;   // a clinical case by severity
    // The cows the run passed over (not among the monthly details): their
    // services count in the fertility figures as their months would.
    std::vector<OZRIPassedOverCow> passedOverCows;
};
// The udder-health, production, herd, fertility and clinical-mastitis figures
// of the herd summary (19 x 4, 7 x 2, 6 x 4 and 3 x 18 tables and the two NTI
// ratios) from the monthly details and field map of an "HDSUM" run.
// incrementProgress, when given, is called at each step the report shows.
void BuildHerdSummaryFigures(const vb::DictionaryPtr& dicMonthlyDetails, const vb::DictionaryPtr& dicMDMap,
                             const HerdSummaryInputs& inputs, OZRIReportTable& vntFigures,
                             OZRIReportTable& vntHerdCounts, OZRIReportTable& vntInfection,
                             OZRIReportTable& vntSCCChart, double& dblNTILact, double& dblNTIDry,
                             const std::function<void()>& incrementProgress = {});

namespace detail {
// The statement of a saved animal selection's numbers alone, in its rows'
// order of numbers: the selection's own statement (grouped by the animal's
// number, the first column) without its other columns and the left joins
// that only they read.  Empty when the statement is of no shape it can be
// read so (the selection is then read whole).  The second reads the saved
// query named, through queries that read another whole.
QString SelectionNumbersSQL(const QString& strSelectionSQL);
QString SelectionNumbersSQL(jet::Database& db, const QString& strAniSelectQuery);
// The same with the columns named kept (the numbers' first), and those
// their expressions read by name (app/reports/queries/SelectionColumns.h).
using Report_Functions::SelectionColumnsSQL;
// That statement saved as strQueryName, and its name; the selection's own
// name when there is none, or when it cannot be saved (a name the
// conditions read without its table's, whose join was left out).
QString SaveSelectionNumbers(jet::Database& db, const QString& strAniSelectQuery, const QString& strQueryName);
// One selection of the listed cows alone (numbers joined by commas) that
// gives their due dates, saved as <strPrefix>_Q<PC> with its sub query
// <strPrefix>_SUBQ<PC>, handed to read and taken away, all in one
// transaction.
void ReadDueDateSelection(const QString& strEnterprise, const QString& strCowList, const QString& strPrefix,
                          const std::function<void(jet::Database&, const QString&)>& read);
// The due dates (DueDateSort) that selection gives the cows, worked out
// from the run's notes of their events (latestEvents), in the order of the
// animals' numbers; false, with none, where the notes cannot tell them as
// the selection would (then the selection is asked).
bool DueDatesFromEvents(jet::Database& db, const QString& strEnterprise, const std::vector<std::int32_t>& cows,
                        const CowLatestEventsMap& latestEvents,
                        std::vector<std::pair<std::int32_t, vb::Variant>>& dueDates);
} // namespace detail

} // namespace modOZRI_Indices
