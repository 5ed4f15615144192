#pragma once
// Small helpers shared by the engine's cow members: day numbers, day counts
// and the report-type tests they make over and over.
#include "platform/vb/Date.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace ozri {

// The whole number of days since 30 December 1899, as the month slots hold dates.
inline double DayNo(vb::Date d)
{
    return std::floor(d.serial);
}

// Whether a date is set (the zero date stands for none).
inline bool IsSet(vb::Date d)
{
    return DayNo(d) != 0.0;
}

// Whole days from one date to another (negative when the second is earlier).
inline double DaysFrom(vb::Date from, vb::Date to)
{
    return DayNo(to) - DayNo(from);
}

// Whether the report type is one of the codes (compared exactly, as the
// codes are plain letters; asked for every row, so compared in place).
inline bool IsType(const QString& strRptType, std::initializer_list<const char*> codes)
{
    const QChar* type = strRptType.constData();
    const qsizetype size = strRptType.size();
    for (const char* code : codes) {
        qsizetype i = 0;
        while (i < size && code[i] != '\0' && type[i].unicode() == static_cast<unsigned char>(code[i])) ++i;
        if (i == size && code[i] == '\0') return true;
    }
    return false;
}

// The absent count of a herd recording day on which a cow in milk had no recording.
constexpr double kAbsentCount = 99999;
// A recording without a count taken as high (shortly after a mastitis case).
constexpr double kPredictedHighCount = 99998;
// The same while the cure follow-up is worked out.
constexpr double kPredictedHighCure = 99997;

} // namespace ozri
