#pragma once
// A number typed for a field, read as the field will hold it: whether the
// field (a Byte, an Integer, a Long, a Single, a Double or a Currency) holds
// the number exactly as it was typed, and why not in words naming the field.
// Every box and cell that stores a typed number into such a field asks here
// and stores the value read, so that what is stored is what was shown.
#include "platform/jet/JetTypes.h"
#include "platform/vb/Currency.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vb { class Variant; }

namespace ulvshared {

// What a box or cell allows beyond what its field can hold.
struct NumberRule {
    std::optional<double> least, most;   // a narrower range than the field's own
    int places = -1;                     // the most decimals it takes (-1: what the field holds)
};

struct FieldNumber {
    bool fits = false;
    // Why the text does not fit, naming the field: "Visits must be a whole
    // number from 0 to 255."
    QString refusal;
    double value = 0;       // the number as the field holds it
    vb::Currency money;     // a Currency field's amount, exact
    int places = 0;         // the decimals typed that count (trailing zeros do not)
    // The value as the field's type: Byte, Integer, Long, Single, Double or Currency.
    vb::Variant Stored(jet::JetType type) const;
};

// Reads text (blanks around it ignored) typed for a field of the type named
// name: an optional sign, digits (a comma only between groups of three, as
// in "1,500"), an optional point with decimals and an optional exponent
// ("1e3").  A Byte, an Integer or a Long takes a whole number in its range;
// a Currency an amount of at most four decimals from -922337203685477.5808 to
// 922337203685477.5807, read in exact decimal, that the data set keeps as it
// is (MoneyKept); a Single or a Double a number
// in its range whose figures it keeps as typed (16777217 is not a Single: it
// would be kept as 16777216; nor is 1e-50, kept as 0).  Empty text is no
// number: a caller that allows it says what it means first.
FieldNumber ReadFieldNumber(jet::JetType type, const QString& text, const QString& name, const NumberRule& rule = {});

// The amount the data set reads back for one it keeps: a Currency field is
// stored as a double, which holds every amount of up to 15 figures but not
// every one of 16 to 19 (922337203685477.58 comes back as
// 922337203685477.5807).  Empty when it would not read back at all.
std::optional<vb::Currency> MoneyReadBack(vb::Currency amount);
bool MoneyKept(vb::Currency amount);

// The largest amount of money of at most `places` decimals (0 to 4) that the
// data set keeps as it is: 922337203685477.5807 with four, .50 with two.
vb::Currency LargestMoneyKept(int places = 4);

// The range a field of the type holds (whole-number and Currency fields;
// the largest finite magnitudes for a Single and a Double).
double FieldLeast(jet::JetType type);
double FieldMost(jet::JetType type);

} // namespace ulvshared
