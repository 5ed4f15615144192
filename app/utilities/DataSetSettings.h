#pragma once
// Settings read from an open data set into the global state, shared by the
// opening of a data set and its conversion: the stored data version, the
// year ends and the ear-tag rules.
#include "platform/jet/Database.h"

#include <QString>

namespace DataSetSettings {

// The stored data version of a data set: CFDataVerNo, else CFVerNo (the last
// present of the two wins); empty when Control has neither or no row.
QString ReadDataVersion(jet::Database& db);

// Sets the year ends of the data set as it stands: g.g_dtmThisYE from
// Control.CFThisYE, g.g_dtmLastYE from Control.CFLastYE (or, in later data
// versions, the newest row of YearEnds) and the list of earlier year ends
// (Control.CFPreviousYEDates, or the other YearEnds rows newest first, or
// "31/12/1899" when neither exists) into the shared year-end list; a Control
// row without CFThisYE leaves them as they are.  Raises 3078 when the data
// set has no Control table and 3021 when Control has no row.
void LoadYearEnds(jet::Database& db);

// Ear-tag globals from g_strHomeCountry: the Irish colours, and the tag
// length (18 without validation for the countries "O" and "I", else the
// longest LSTagSize the data set keeps, at least 14).
void SetEarTagSettings(jet::Database& db);

} // namespace DataSetSettings
