#pragma once
// How a date a user types is read, wherever it is typed: a date box, a grid
// cell or a text box.  One reading for all of them, so that the date typed is
// the date kept whichever box takes it.
#include "platform/vb/Date.h"

#include <QString>

namespace forms {

// The date typed, the way people write dates ("30/09/2025", "30/9/2025",
// "1/9/25", "30-09-2025", "30 Sep 2025"), read with the runtime's date
// reading, day first (a month over 12 is no date: "12/13/2023" is not
// read as 13 December); digits alone ("30092025", "300925") are the day, the
// month and the year.  A time typed with the date is kept.  False when the
// text is no date, or one without its year ("3/4", "30 Sep"), or a time alone.
// timeTyped, when given, tells whether a time was typed ("00:00" too).
bool ReadTypedDate(const QString& text, vb::Date& out, bool* timeTyped = nullptr);

} // namespace forms
