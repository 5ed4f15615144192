#pragma once
// The herd data behind the report screen's milk and score analyses, built
// from the data set for the animals of a saved selection query: the milk
// recording rows of the selected cows, the herd's monthly production table,
// and the score month table with the score records and each cow's scores by
// lactation stage.  Also the yield-per-cow and rolling fertility charts.
// These builders are kept simple: the herd summaries engine will replace them.
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace chart { class MSChart; }
namespace jet { class Recordset; }
namespace jet::ado { class Recordset; }

namespace Xav_Functions_Vorlen {

// One cow's score in one lactation stage of the lactation that began in a
// month row: the last score taken there.
struct StageScore {
    double score = 0;
    QString date;          // "dd/mm/yy"
    double dateSort = 0;
    long lactNo = 0;
    QString daysCalved;
    double daysCalvedSort = 0;
    long ageDays = 0, ageMonths = 0;
};
// Per animal number, in the order the animals were read: key
// (month row - 1) * 5 + stage - 1 (month rows 1 to 72, stages 1 to 5).
using StageScoreTable = std::vector<std::pair<std::int32_t, std::map<int, StageScore>>>;

// The milk recordings of the selected cows (strSelectionQuery, a saved
// selection query with the X-prefixed identity columns) on the herd's
// recording dates from dtmStartRecording on, one row per cow and date, in a
// stay on the farm and (strLactRange not empty) of a lactation in the range.
// Fields LSIDNo, LSMgtCode, RecordingPeriod (1 the chosen date to 24, then
// 0), RecordingDate ("dd/mm/yy"), RecordingDateSort, DiM, LactNoAtDate,
// Yield, Fat, Protein, SCC, RecordType ("RQ" in periods 1 to 24, else "R");
// only yields, fat and protein above 0; sorted by LSIDNo, RecordingDateSort.
// dicAnimals: animal number to (1 name, 2 name key, 3 code, 4 code key, 5
// sex, 6 breed, 7 0).  rsRecordingDates: the herd's recording dates (MADate),
// newest first, left on the chosen date; a chosen date not among them gives
// no rows.  rsAnimals (when given): the selection as read.
void BuildRecordingData(const QString& strSelectionQuery, std::shared_ptr<jet::ado::Recordset>& rsRows,
                        vb::DictionaryPtr& dicAnimals, vb::Date dtmStartRecording,
                        const std::shared_ptr<jet::ado::Recordset>& rsRecordingDates, const QString& strLactRange,
                        std::shared_ptr<jet::Recordset>* rsAnimals = nullptr);

// The herd's recording dates, newest first: field MADate.
std::shared_ptr<jet::ado::Recordset> HerdRecordingDates();

// The herd's monthly milk table of the cows of the stock type (one letter:
// every type beginning with it) from dtmStart to dtmEnd, rows 1 to the
// number of calendar months (23 + intMonthCount for an empty period),
// measures 1 to 6: 1 litres (bulk-tank litres on days the collections cover,
// else the cows' recorded daily yields), 2 cow-days in milk, 3 their
// lactation-curve weight, 4 average calving interval, 5 average lactation
// length, 6 average dry period (whole days, 0 without cows).
void BuildLactationYieldData(std::vector<std::vector<double>>& table, vb::Date dtmStart, vb::Date dtmEnd,
                             const QString& strStockType, int intMonthCount = 3);

// The yield-per-cow chart of the 24 three-month windows of the table that
// starts at dtmStart (0: no data): the rolling weighted litres per cow per
// day (a line), the rolling actual litres per cow per day and the month's
// actual litres per cow per day (bars).  In a national benchmarking run the
// figures go to the benchmark data set and nothing is drawn.
void DrawYieldPerCowChart(chart::MSChart& chart, const std::vector<std::vector<double>>& table, vb::Date dtmStart);

// The fertility efficiency chart of the 19 three-week periods ending on the
// report date, from the fertility period records (RecordType, ServePeriod,
// FirstServeDateSort, PDPlusDateSort): cows eligible, first served and PD+
// as bars, the rolling served and PD+ rates over three periods as lines.
// In a national benchmarking run the figures go to the benchmark data set
// and nothing is drawn.
void DrawRollingFertilityChart(vb::Date dtmReportDate, const std::shared_ptr<jet::ado::Recordset>& rsFertility,
                               chart::MSChart& chart, bool blnWideScaling, bool blnLimitedSpace);

// The score data of the selected animals (strSelectionQuery) for the score
// item ("Q" condition score, "1" mobility score), to the working date:
// monthTable 72 rows by 68 columns (see the report screen's analyses),
// the score records, the animal lines (1 name, 2 name sort key, 3 code,
// 4 code sort key, 5 sex, 6 breed, 7 current lactation number, 8 status),
// the scale, and the stage scores.
void BuildConditionScoreData(std::vector<std::vector<double>>& monthTable,
                             std::shared_ptr<jet::ado::Recordset>& rsScores, vb::DictionaryPtr& dicAnimalLines,
                             const QString& strLSType, vb::Date dtmWorkingDate, const QString& strSelectionQuery,
                             const QString& strScoreItem, long& lngScaleMin, long& lngScaleMax,
                             StageScoreTable& stageScores);

// The score class of a score on its scale (0 to 8): condition scores to 5
// in half points, to 9 in whole points; mobility scores from the minimum.
int ScoreClass(double dblScore, bool blnCondition, long lngScaleMin, long lngScaleMax);
// The lactation stage of a month since calving (1 to 12+): 2 calving, 3
// early, 4 mid, 5 late.
int StageOfMonth(int intMonth);

} // namespace Xav_Functions_Vorlen
