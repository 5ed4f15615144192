#pragma once
// The herd data behind the report screen's milk and score analyses, built
// from the data set for the animals of a saved selection query: the milk
// recording rows of the selected cows, the herd's monthly production table,
// and the score month table with the score records and each cow's scores by
// lactation stage.  Also the yield-per-cow and rolling fertility charts.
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
namespace summarydata { struct AnimalMove; struct ItemUse; }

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
// pCattleMoves: the cattle's movements as a fertility event table's
// cattleMoves holds them (SummaryEvents.h), read in place of the movements
// again; pCattleUsages: the cattle's usages of the calving and drying-off
// items as its cattleUsages holds them, in place of the usages read again.
void BuildLactationYieldData(std::vector<std::vector<double>>& table, vb::Date dtmStart, vb::Date dtmEnd,
                             const QString& strStockType, int intMonthCount = 3,
                             const std::vector<summarydata::AnimalMove>* pCattleMoves = nullptr,
                             const std::vector<summarydata::ItemUse>* pCattleUsages = nullptr);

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

// The score data of a herd for the score item ("Q" condition score, "1"
// mobility score) over the 72 report months to dtmReportDate (month end 1 the
// report date itself, then the month ends before it):
// - monthTable (rows 1-72, columns 1-68, from 1): 1 the month end; 2-10 the
//   month's scores by bucket; 11-19 by lactation-month slot the cows' monthly
//   scores (months without one filled in); 20-28, 29-37, 38-46, 47-55, 56-64
//   by calving month the stage averages of stages 2, 3, 4, 5 and 1; 65 cows on
//   the farm in the month; 66 and 67 cows with a monthly score in that month of
//   the current (slots 1-12) and previous (13-24) lactation; 68 cows that
//   reached that month of lactation while on the farm.  Slot 12 - k is month k
//   after the current calving, 24 - k after the previous one.
// - rsScores: the observed scores of report months 1-72, the filled months
//   (Calculated "L") and the estimated stages ("M").
// - dicAnimalLines: per animal {1 name, 2 name sort, 3 code, 4 code sort,
//   5 sex, 6 breed, 7 lactations counted, 8 CurrentStatus}.
// - lngScaleMin/Max: the scale; stageScores per animal and calving month the
//   stage averages (key (month - 1) * 5 + stage - 1).
// strSelectionQuery names a saved selection (column XLSIDNo); strLSType's
// first letter picks the usages and movements.  rsAnimalsOut receives the
// animals read; strLactRange (a range text, empty for every lactation) and
// blnCurrentLactOnly limit the scores taken.
void BuildConditionScoreData(std::vector<std::vector<double>>& monthTable,
                             std::shared_ptr<jet::ado::Recordset>& rsScores, vb::DictionaryPtr& dicAnimalLines,
                             const QString& strLSType, vb::Date dtmReportDate, const QString& strSelectionQuery,
                             const QString& strScoreItem, long& lngScaleMin, long& lngScaleMax,
                             StageScoreTable& stageScores, std::shared_ptr<jet::Recordset>* rsAnimalsOut = nullptr,
                             const QString& strLactRange = QString(), bool blnCurrentLactOnly = false);

// The score class of a score on its scale (0 to 8): the bucket counted from
// base 0 (below).
int ScoreClass(double dblScore, bool blnCondition, long lngScaleMin, long lngScaleMax);
// A score's column among nine counted from intBase: below the minimum the
// base, above the maximum base + maximum - c (c 1 on a scale from 1, else 0);
// on the condition-score scale 1 to 5 base + 2 x (s - 1) in half points,
// otherwise base + s - c; s is the score to the nearest half (halves of
// halves to the even half), the column to the nearest whole (halves to even).
int ScoreBucket(double dblScore, int intBase, bool blnCondition, long lngScaleMin, long lngScaleMax);
// A value to the nearest half, a value exactly between going to the even half.
double ScoreToHalf(double dblScore);
// The scale of the score item from its smallest and largest recorded value:
// "Q" 1 to 9 when the largest is over 5, else 1 to 5; other items 1 to 5
// when the smallest is over 0, else 0 to 3.
void ScoreScale(const QString& strScoreItem, double dblRecordedMin, double dblRecordedMax, long& lngScaleMin,
                long& lngScaleMax);
// The lactation stage of a score lngDays from its calving (1 dry period, 2
// calving, 3 to 5 early to late; 0 between): lngDaysFromPrevDryOff the days
// since the previous drying off, lngDaysToDryOff the days to this
// lactation's drying off, each INT32_MIN when there is none.
int ScoreStage(std::int32_t lngDays, std::int32_t lngDaysFromPrevDryOff, std::int32_t lngDaysToDryOff);
// The lactation stage of a month since calving (1 to 12+): 2 calving, 3
// early, 4 mid, 5 late.
int StageOfMonth(int intMonth);

} // namespace Xav_Functions_Vorlen
