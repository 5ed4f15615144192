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
