#pragma once
// Literals for the SQL the system writes in the engine's dialect: every text
// or date that comes from outside the statement goes in through these, never
// by pasting or by doubling apostrophes in place.
#include "platform/vb/Date.h"

#include <QString>

namespace ulvshared {

// The body of a string literal: every apostrophe doubled, no delimiters.  For
// literals built from several pieces (a LIKE pattern around a user's text).
QString SqlEscape(const QString& text);
// A text as a string literal: between apostrophes, every apostrophe doubled.
QString SqlQuote(const QString& text);
// A date as a date literal "#mm/dd/yyyy#" (the time of day is dropped).
QString SqlDate(vb::Date d);
// A date and time as a date literal "#mm/dd/yyyy hh:nn:ss#".
QString SqlDateTime(vb::Date d);
// Whether a text is whole numbers joined by commas ("12,7,300"), fit to go
// into SQL as an IN list as it stands; an empty text passes only when
// allowEmpty.  Any length: a herd's list may hold many thousand numbers.
bool IsNumberList(QStringView text, bool allowEmpty = false);

} // namespace ulvshared
