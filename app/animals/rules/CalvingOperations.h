#pragma once
// Small operations around calvings, fertility dates, condition scores, milk
// summaries and passports.
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace Animal_Functions {

// The date of the animal's latest calving record on or before the latest
// date (a text; ignored when not a date) into dtmOut and as the result; the
// zero date when none.
vb::Date GetLastCalvingDate(std::int32_t lngLSIDNo, vb::Date& dtmOut, const QString& strLatestDate = QString());
// Writes calving records for lactations intFirstLact to intLastLact going
// back from the date, 410 days apart and never before the floor (the latest
// calving, or the date of birth).  False when writing one failed.
bool AddCalvingsBeforeDate(std::int32_t lngLSIDNo, const QString& strLSType, std::int32_t intLastLact,
                           const vb::Date& dtmDate, const QString& strDesc, std::int32_t lngNAID, bool blnFirstOnDate,
                           std::int32_t intFirstLact = 1);
// The latest fertility event (of animals of a livestock type when given).
vb::Date GetLastFertilityEventDate(const QString& strLSType = QString());
// Code (year the period ends), FullDescription "94/95", PeriodStart,
// PeriodEnd, CalvingStart.
std::shared_ptr<jet::ado::Recordset> LoadSeasonYearsRS();
// The latest condition score; 3 for a cattle cow without one, else 0.
float GetLastConditionScore(std::int32_t lngLSIDNo, bool blnUpToToday = false);
// Fourteen values, pairs of display and sort values: cell count, days, fat %,
// kg per day, value per kg, protein %, kg (elements 1 to 14; 0 unused).
std::array<vb::Variant, 15> GetLactationMilkSummary(std::int32_t lngLSIDNo, const QString& strLSType,
                                                    const QString& strFirstDate, const QString& strSecondDate);
// The animal's CPP12 form event becomes a passport ("P"), moved to a later
// passport date.
void MarkPassportReceived(std::int32_t lngLSIDNo, const QString& strPassportDate);
// Gathers the fertility data again of the animals due whose last sire is the item.
void RegatherDueForSire(std::int32_t lngDSIDNo);

} // namespace Animal_Functions
