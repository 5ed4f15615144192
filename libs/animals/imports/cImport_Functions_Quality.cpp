// The quality of a farm's recent data: the raw counts gathered by the import
// or from the data set become one overall quality and five part qualities
// ("Cow Nos", "Fertility", "Milk Rec", "Mastitis", "Mobility"), each 0 to 100.
#include "libs/animals/imports/cImport_Functions.h"

#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDataElements = 12;
constexpr int kResults = 6;
constexpr int kQualityColumns = 8; // 3-month periods, column 1 the latest

const vb::Variant& element(const vb::VariantArray& a, std::size_t index)
{
    if (index >= a.size()) vb::Raise(9);
    return a[index];
}

// A count; never set counts as 0.
double count(const vb::Variant& v)
{
    return v.IsEmpty() ? 0.0 : vb::CDbl(v);
}

double clamp100(double p) { return std::clamp(p, 0.0, 100.0); }

// The event counts of a table's columns 1 to 8 (row 2); row 1 holds the
// periods' first days and must be there too.
std::array<double, kQualityColumns + 1> columnCounts(const vb::Variant& table)
{
    const vb::VariantArray& rows = table.ArrayRef();
    if (element(rows, 1).ArrayRef().size() <= kQualityColumns) vb::Raise(9);
    const vb::VariantArray& counts = element(rows, 2).ArrayRef();
    std::array<double, kQualityColumns + 1> out{};
    for (int c = 1; c <= kQualityColumns; ++c) out[c] = count(element(counts, c));
    return out;
}

QString quality(double penalty) { return vb::Format(vb::Variant(100.0 - penalty), QStringLiteral("#0.0")); }

} // namespace

vb::Variant cImport_Functions::CalculateDataQuality(const vb::Variant& vntQualityDataIn,
                                                    vb::Variant& vntQualityResultsOut)
{
    const vb::VariantArray& data = vntQualityDataIn.ArrayRef();
    vb::VariantArray results = vntQualityResultsOut.ArrayRef();
    if (results.size() <= kResults) vb::Raise(9);
    element(data, kDataElements);
    auto n = [&](int index) { return count(element(data, index)); };

    // Herd basis: calvings over 1.8; a herd without calvings divides by 1.
    std::int32_t basis = vb::CLng(vb::Variant(n(4) / 1.8));
    const bool noCalvings = basis == 0;
    if (noCalvings) basis = 1;
    const double a = basis;

    const double cowPenalty = noCalvings ? 100.0 : clamp100((n(2) + n(3)) / a * 100.0);
    const double fertilityPenalty = clamp100((9.0 - (n(5) + n(6) + n(7) + n(8)) / a) * 11.0);
    const double milkPenalty = clamp100((64.0 - n(9) / a) * 1.6);

    const auto mastitis = columnCounts(element(data, 10));
    double mastitisPenalty = 0;
    for (int c = kQualityColumns; c >= 1; --c) {
        const float r = static_cast<float>(mastitis[c] / a);
        const bool veryLow = r < 0.01f;
        const bool low = r < 0.12f;
        if (c >= 5) mastitisPenalty += (veryLow ? 8 : 0) + (low ? 4 : 0);
        else if (c >= 3) mastitisPenalty += (veryLow ? 4 : 0) + (low ? 8 : 0);
        else mastitisPenalty += low ? 12 : 0;
    }
    if (mastitisPenalty == 96) mastitisPenalty = 100;

    const auto lameness = columnCounts(element(data, 11));
    double mobilityPenalty = clamp100(50.0 - 10.0 * n(12) / a);
    for (int c = kQualityColumns; c >= 1; --c) {
        const float r = static_cast<float>(lameness[c] / a);
        if (c >= 3) mobilityPenalty += (r < 0.002f ? 4 : 0) + (r < 0.05f ? 2 : 0);
        else mobilityPenalty += r < 0.05f ? 6 : 0;
    }
    mobilityPenalty = clamp100(mobilityPenalty);
    if (mobilityPenalty == 98) mobilityPenalty = 100;

    results[2] = quality(cowPenalty);
    results[3] = quality(fertilityPenalty);
    results[4] = quality(milkPenalty);
    results[5] = quality(mastitisPenalty);
    results[6] = quality(mobilityPenalty);
    // The overall mean weighs the parts as shown, from their rounded texts.
    const double overall = (3 * vb::CDbl(results[2]) + 3 * vb::CDbl(results[3]) + 3 * vb::CDbl(results[4]) +
                            2 * vb::CDbl(results[5]) + vb::CDbl(results[6])) / 12.0;
    results[1] = clamp100(overall);
    vntQualityResultsOut = vb::Variant(std::move(results));
    return {};
}
