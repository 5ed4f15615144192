#pragma once
// The range texts users and callers write to restrict a number ("3", "1:5",
// "3+", ">=24", "ANY"): normalised and classified once for every range member.
#include <QString>

namespace ulvshared {

enum class RangeKind { Empty, Any, Match, Comparison, Range, Invalid };

struct RangeText {
    RangeKind kind = RangeKind::Empty;
    QString normalised;
    QString value;        // Match: the number as written
    QString comparison;   // Comparison: ">=3", "<= 3", ">3"...
    QString first, second; // Range: the two numbers as written
    // A range whose first number is larger than its second wraps round.
    bool wraps() const;
};

// Whether text is a plain decimal number (optional sign before or after,
// optional exponent, blanks around it) that a number field can hold: one that
// overflows ("1e400") is not.
bool IsRangeNumber(const QString& text);
// ";" as ":", capitals, trimmed, a leading "*D" marker dropped.
QString NormaliseRange(const QString& text);
RangeText ClassifyRange(const QString& text);

} // namespace ulvshared
