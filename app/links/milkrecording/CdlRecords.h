#pragma once
// The pieces of the CDL data file that need no data set: the field forms,
// the header line, the fixed breed table, the short pedigree name and the
// choice of an animal's number.
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

namespace NMR_Handling::cdl {

// A date as "yyyymmdd"; empty for no date (the serial 0).
QString Ymd(vb::Date d);
// A date field read from the data set; empty when Null, empty or not a date.
QString Ymd(const vb::Variant& v);
// A stored value in its plain text form; empty when Null.
QString Plain(const vb::Variant& v);
// "###0.00", "###0.0" and "###0": at least one digit before the point.
QString Fixed(double value, int decimals);

// The first line of the file: the working date, the clock time and the
// program's name and version.
QString HeaderLine(vb::Date today, vb::Date clock, const QString& program, const QString& version);

// The 99 lines of the fixed breed table, in order.
QStringList BreedTableLines();

// The pedigree name with its commas removed, followed by the comma that
// separates it from the next field, shortened to 24 characters by the
// word rule of the name shortener: written in place of a field and its comma.
QString ShortNameWithSeparator(const QString& pedName);

// The number written in field 2 of an animal's records.
class AnimalNumbering {
public:
    explicit AnimalNumbering(bool numberUnnumbered) : m_number(numberUnnumbered) {}
    // The number of an animal: the first run of digits of its milk-recording
    // number when from 1 to 9999 (leading zeros kept); otherwise, when
    // numbering is on, the next of 9999, 9998, ... 1, 1 for a calved cow and
    // the last five characters of the trimmed ear tag (when a number, else
    // "0") for any other animal.  False when numbering is off and the
    // animal has no usable number.
    bool Next(const QString& mroid, long lactNo, const QString& earTag, QString& number);

private:
    bool m_number;
    int m_counter = 9999;
};

} // namespace NMR_Handling::cdl
