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

// The milk recording rows of the selected cows (strSelectionQuery, a saved
// query with the column XLSIDNo) made on or after dtmStartRecording, whose
// yield, fat and protein are above 0 and whose lactation at the recording
// lies in strLactRange (every lactation when empty).  Fields LSIDNo,
// LSMgtCode, RecordingPeriod, RecordingDate ("dd/mm/yy"), RecordingDateSort,
// DiM, LactNoAtDate, Yield, Fat, Protein, SCC, RecordType; the start
// recording and the next 23 herd recordings get periods 1 to 24 and "QR",
// the others 0 and "R"; sorted by LSIDNo, RecordingDateSort.  dicAnimals:
// animal number to (1 name, 2 name sort key, 3 code, 4 code sort key, 5 sex,
// 6 breed).  rsRecordingDates: the herd's recording dates (MADate), newest
// first.
void BuildRecordingData(const QString& strSelectionQuery, std::shared_ptr<jet::ado::Recordset>& rsRows,
                        vb::DictionaryPtr& dicAnimals, vb::Date dtmStartRecording,
                        const std::shared_ptr<jet::ado::Recordset>& rsRecordingDates, const QString& strLactRange);

// The herd's recording dates, newest first: field MADate.
std::shared_ptr<jet::ado::Recordset> HerdRecordingDates();

// The herd's monthly production table of the animals of the stock type
// (its first letter), one row per month from dtmFirstDay to dtmLastDay,
// rows and columns from 1: 1 litres, 2 cow-days in milk, 3 weighted
// cow-days (a standard lactation curve, days past 305 as 305, a flatter
// curve for first lactations), 4 average calving interval, 5 average
// lactation length, 6 average dry period, the averages as whole days.
void BuildLactationYieldData(std::vector<std::vector<double>>& table, vb::Date dtmFirstDay, vb::Date dtmLastDay,
                             const QString& strText, const QString& strStockType);

// Litres per cow per day of each month of the 24-month window from
// dtmFirstMonth + 2 months (bars) against the rolling three-month litres
// per weighted cow-day (a line).
void DrawYieldPerCowChart(chart::MSChart& chart, const std::vector<std::vector<double>>& table,
                          vb::Date dtmFirstMonth);

// The rolling three-month rates of first services and of pregnancies over
// the 24 months to the report date, from fertility rows with the fields
// FirstServeDateSort, PDPlusDateSort and LastCalvedLong.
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
