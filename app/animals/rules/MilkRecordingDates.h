#pragma once
// The dates on which the herd was milk recorded: the latest, pick lists of
// them, lists thinned to one date a week or a month, the latest milk
// analysis, and the head count that makes a recording date valid.
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Animal_Functions {

using DateListPtr = std::shared_ptr<jet::ado::Recordset>;

// The valid recording dates of the stock type within the options
// (rsThisHerd) and all the enterprise's valid dates (rsAllDates), newest
// first, from the animal library.
void GetRecordingDatesRS(const QString& strLSType, DateListPtr& rsThisHerd, DateListPtr& rsAllDates,
                         bool blnUseMonths = false, bool blnOnlyLastDateInFinalMonth = false, std::int32_t lngTopN = 0,
                         const QString& strDateFrom = QString(), const QString& strDateTo = QString(),
                         bool blnDateOnlyAsText = false, bool blnCellCountRecordings = false,
                         bool blnAllDatesWhenNoIndividualRecordings = false);
// The latest valid recording date of the stock type; date zero when none.
vb::Date GetLastRecordingDate(const QString& strLSType, bool blnCellCountRecordings = false);
// Whether there are recordings (of the stock type's animals when one is given).
bool MilkRecordingsExist(const QString& strLSType, bool blnUseValidDates);
// The days with yields (Code day number, FullDescription "dd/mm/yy"), newest
// first, of animals already on the farm, up to a date when one is given.
DateListPtr LoadMilkYieldDatesRS(const QString& strLatestDate = QString());
// "WW", "M" or "A": the gap after the chosen (or newest) date of the list.
QString GetRecordingDateInterval(const DateListPtr& rsDates, const QString& strChosenDate = QString());
// The newest date and then at most one date in each week ("ww") or month
// ("m") before it; other intervals give the list as it is.
DateListPtr ThinRecordingDates(const DateListPtr& rsDates, const QString& strLatestDate, const QString& strInterval);
// The SQL of an enterprise's recording dates (MADate, RecFlag "O" with
// individual recordings, else "Y"), over the saved query of each recording's
// stock type at the time (g_strPCID & "TEMP_RECORDINGS_SQL_Q"), made afresh.
QString RecordingDatesByEnterpriseSQL(const QString& strLSType, bool blnCellCountRecordings, bool blnKeepYieldDates);
// The enterprise's recording dates (of the animals of a saved query, XLSIDNo,
// when one is named) as a date list, or only its SQL with blnSQLOnly.
void LoadRecordingDatesByEnterprise(const QString& strLSType, DateListPtr& rsDates, bool blnUseMonths,
                                    bool blnOnlyLastDateInFinalMonth, const QString& strQueryName,
                                    std::int32_t lngTopN, const QString& strDateFrom, const QString& strDateTo,
                                    bool blnSQLOnly, QString& strSQLOut, const QString& strAlias = QString(),
                                    bool blnDateOnlyAsText = false, bool blnCellCountRecordings = false);
// The latest milk analysis (of the animals of a saved query, XLSIDNo, when
// one is named) on or after the earliest date; date zero when none.
vb::Date GetLastMilkAnalysisDate(const QString& strQueryName = QString(), const vb::Date& dtmEarliest = vb::Date());
// BMHdForValidRec, worked out from the cows in milk and stored when it is 0.
std::int32_t GetNoCowsForValidRecording(const QString& strLSType = QString());

} // namespace Animal_Functions
