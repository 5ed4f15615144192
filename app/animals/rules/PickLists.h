#pragma once
// Small lists for combo boxes and grids (predict options, weekdays, active
// states, payment methods, Johne's results), the labels of the data set's
// named parameters with the udder-health defaults, which sex an event item may
// be recorded on, and the comments recently used.  Nothing here writes to the
// data set.
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Vorlen {

using PickListPtr = std::shared_ptr<jet::ado::Recordset>;

PickListPtr LoadPredictOptionList();
PickListPtr LoadWeekdayList();
PickListPtr LoadActiveStatusList();
PickListPtr LoadPaymentMethodList();
PickListPtr LoadJohnesResultList();

// 1 "Sunday"/"Sun" ... 7 "Saturday"/"Sat"; any other number gives empty
// texts and leaves strShortName as it was.
QString GetWeekdayName(std::int32_t intDay, QString* strShortName = nullptr);

// The labelled parameters of the data set, keyed by the upper-case name, each
// a 1-based array: 1 the label, 2 the value.  Pattern "BM" or "SM": names
// beginning with it; "OZRI": the udder-health and the cattle parameters it
// uses, with the udder-health defaults added; anything else: every row.
void LoadParameterLabels(vb::DictionaryPtr& dicLabels, const QString& strPattern);
// The twelve udder-health parameters with their labels and defaults.
void LoadUdderHealthParameterDefaults(vb::DictionaryPtr& dicDefaults);
// Adds each udder-health parameter missing from the dictionary with its default.
void AddUdderHealthParameterLabels(vb::DictionaryPtr& dicLabels);

// Per item (DSIDNo) usable by the stock type: a 1-based array of the sex the
// event may be recorded on ("F", "M" or empty) and "L" when the female must be
// in milk.
void LoadEventSexRules(const QString& strLSType, vb::DictionaryPtr& dicRules);

// Whether every type-use letter of the item (the letters given, else its
// DSLTypeUse) begins a valid animal stock type.  With blnRefresh the list of
// valid types is only read again and the answer is false.
bool IsItemForValidAniTypes(std::int32_t lngDSIDNo, const QString& strTypeUse = QString(), bool blnRefresh = false);

// The distinct comments (UsageComment) used in the months up to dtmDate: of
// usage rows (limited to an item when lngDSIDNo is not 0), or with
// blnMovements of arrivals (blnArrivals) or departures.
void LoadRecentComments(PickListPtr& rsComments, const vb::Date& dtmDate, std::int32_t lngDSIDNo,
                        std::int32_t intMonths, const QString& strLSType, bool blnMovements, bool blnArrivals);

} // namespace Vorlen
