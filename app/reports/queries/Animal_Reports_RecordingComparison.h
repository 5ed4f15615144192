#pragma once
// The milk recording comparison of the selected animals.
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace jet::ado { class Recordset; }
class clsAniSelectSQL;

namespace Animal_Reports {

// The daily yields of the selected animals on the latest seven recording
// dates on or before dtmReport (of the caller's date list, or of every
// recording when it is null, thinned to one a week "ww" or a month "m"),
// with the change and the days from the animal's recording on the date
// before, and (rsAveragesOut) the average yields at the latest four dates of
// cows and of heifers by the month they last calved.  rsAnimalsOut: LSIDNo,
// LSIDType, LSMgtCode ("BULK" and the rest of the type for a bulk line, which
// comes last), LSMgtCodeSort, LSEarTag (with blnEarTags), LSName, LactNo,
// LCDate, LCDateSort, Status ("D" dry), ConScore, then per position i of 1
// to 7: RiDateLong, RiYield, RiYieldSort, RiPctDiff and RiPctDiffSort (1 to
// 6 only), RiDaysFromLast.  rsAveragesOut: LineDesc, Number, AniType,
// MonthCalved, AniTypeSort, MonthCalvedSort, then per position 1 to 4:
// RiNumber, RiAverage, RiTotal, RiTotalPct; sorted "AniTypeSort,
// MonthCalvedSort".  clsSelection (criteria set by the caller) is used and
// released; strHeadingsOut gets the seven dates as "dd/mm/yy"; the caller's
// date list is left on the report date.
void GetRecordingComparisonRS(std::shared_ptr<jet::ado::Recordset>& rsAnimalsOut,
                              std::shared_ptr<jet::ado::Recordset>& rsAveragesOut, vb::Date dtmReport,
                              std::shared_ptr<clsAniSelectSQL>& clsSelection, QStringList& strHeadingsOut,
                              std::shared_ptr<jet::ado::Recordset>& rsRecordingDates, bool blnEarTags,
                              const QString& strInterval);

} // namespace Animal_Reports
