// The data-quality score: raw counts to the overall and five part qualities.
#include "libs/animals/imports/cImport_Functions.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// A period table: row 1 the periods' first days, row 2 the counts (index 0 unused).
vb::Variant table(const std::array<double, 8>& counts)
{
    // Nine elements with the first left Empty let the columns be addressed from 1 to 8, so
    // counts[0] lands in column 1.
    vb::VariantArray days(9), row(9);
    for (int c = 1; c <= 8; ++c) {
        days[c] = 45000 - 91 * c;
        row[c] = counts[c - 1];
    }
    return vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(days), vb::Variant(row)});
}

// Everything starts at zero, so a case sets only the counts it is about.
struct Counts {
    double unCalved = 0, anomalies = 0, calvings = 0, heats = 0, services = 0, pds = 0, dryOffs = 0, milk = 0;
    std::array<double, 8> mastitis{}, lameness{};
    double mobility = 0;
};

// Gives each count its fixed element number. The order matters, as the score finds its input by
// position alone.
vb::Variant qualityData(const Counts& c)
{
    vb::VariantArray a(13);
    a[1] = 999; // not read
    a[2] = c.unCalved;
    a[3] = c.anomalies;
    a[4] = c.calvings;
    a[5] = c.heats;
    a[6] = c.services;
    a[7] = c.pds;
    a[8] = c.dryOffs;
    a[9] = c.milk;
    a[10] = table(c.mastitis);
    a[11] = table(c.lameness);
    a[12] = c.mobility;
    return vb::Variant(std::move(a));
}

std::vector<QString> qualities(const Counts& c)
{
    cImport_Functions f;
    vb::Variant results(vb::VariantArray(7));
    const vb::Variant data = qualityData(c);
    // The call returns Empty; the qualities arrive only through the results array.
    EXPECT_TRUE(f.CalculateDataQuality(data, results).IsEmpty());
    std::vector<QString> out;
    for (int i = 1; i <= 6; ++i) out.push_back(results.ArrayRef()[i].ToString());
    // The overall quality stays a Double while the parts are texts, which is why one expectation
    // reads 100 and the others 100.0.
    EXPECT_EQ(results.ArrayRef()[1].Type(), vb::VarType::Double);
    EXPECT_EQ(results.ArrayRef()[2].Type(), vb::VarType::String);
    return out;
}

std::array<double, 8> all(double n) { return {n, n, n, n, n, n, n, n}; }

} // namespace

TEST(cImport_Functions_Quality, RawCountsGiveTheOverallAndPartQualities)
{
    using Q = std::vector<QString>;
    struct Case {
        const char* name;
        Counts counts;
        Q expected; // overall, cow numbers, fertility, milk recording, mastitis, mobility
    };
    // Each count just reaches full marks on a basis of 100: 6400 measures are 64 for each unit,
    // and 12 mastitis events give 0.12, no longer below the limit.
    Counts full;
    full.calvings = 180; // herd basis 100
    full.heats = 900;
    full.milk = 6400;
    full.mastitis = all(12);
    full.lameness = all(5);
    full.mobility = 500;
    Counts one;
    one.calvings = 1; // basis 1, cow numbers computed normally
    one.unCalved = 0;
    Counts anomalies = full;
    anomalies.unCalved = 10;
    anomalies.anomalies = 15; // penalty 25
    Counts lowMastitis = full;
    lowMastitis.mastitis = all(0);
    lowMastitis.mastitis[7] = 5; // column 8 from 0.01 to below 0.12: 88
    Counts recentMastitis = full;
    recentMastitis.mastitis = all(0);
    recentMastitis.mastitis[0] = 5; // column 1 such a ratio: 96, made 100
    Counts halfMilk = full;
    halfMilk.milk = 3200; // (64 - 32) * 1.6 = 51.2
    // The overall quality takes a quarter each of cow numbers, fertility and milk recording, a
    // sixth of mastitis and a twelfth of mobility. With mastitis at 12 it loses 88 / 6 and becomes
    // 85.33; with milk recording at 48.8 it loses 51.2 / 4 and becomes 87.2.
    const Case cases[] = {
        {"nothing recorded", Counts{}, Q{"0.25", "0.0", "1.0", "0.0", "0.0", "0.0"}},
        {"everything recorded", full, Q{"100", "100.0", "100.0", "100.0", "100.0", "100.0"}},
        {"one calving", one, Q{"25.25", "100.0", "1.0", "0.0", "0.0", "0.0"}},
        {"anomalies", anomalies, Q{"93.75", "75.0", "100.0", "100.0", "100.0", "100.0"}},
        {"little mastitis long ago", lowMastitis, Q{"85.3333333333333", "100.0", "100.0", "100.0", "12.0", "100.0"}},
        {"little mastitis lately", recentMastitis, Q{"83.3333333333333", "100.0", "100.0", "100.0", "0.0", "100.0"}},
        {"half the milk recording", halfMilk, Q{"87.2", "100.0", "100.0", "48.8", "100.0", "100.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qualities(c.counts), c.expected);
    }
}

TEST(cImport_Functions_Quality, CallerArraysAreCheckedAndTheInputKept)
{
    cImport_Functions f;
    Counts c;
    c.calvings = 18;
    const vb::Variant data = qualityData(c);
    vb::Variant results(vb::VariantArray(7));
    f.CalculateDataQuality(data, results);
    // The calculation must not write back into the caller's counts.
    EXPECT_EQ(data.ArrayRef()[4].ToDouble(), 18);

    // The results array is taken by value, so each call fills a copy of its own.
    auto errorOf = [&](const vb::Variant& in, vb::Variant out) -> long {
        try {
            f.CalculateDataQuality(in, out);
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0;
    };
    vb::VariantArray shortData = data.ArrayRef();
    // Twelve elements end at index 11, so reading the mobility count at 12 is out of range.
    shortData.resize(12);
    EXPECT_EQ(errorOf(vb::Variant(shortData), vb::Variant(vb::VariantArray(7))), 9);
    // Six elements leave no place for the last part at index 6.
    EXPECT_EQ(errorOf(data, vb::Variant(vb::VariantArray(6))), 9);
    // An Empty value is not an array at all, which is a type mismatch and not a bad index.
    EXPECT_EQ(errorOf(data, vb::Variant()), 13);
    vb::VariantArray textCount = data.ArrayRef();
    textCount[5] = "many";
    EXPECT_EQ(errorOf(vb::Variant(textCount), vb::Variant(vb::VariantArray(7))), 13);
    vb::VariantArray noTable = data.ArrayRef();
    // A number where a period table belongs fails in the same way as a text where a count belongs.
    noTable[10] = 3;
    EXPECT_EQ(errorOf(vb::Variant(noTable), vb::Variant(vb::VariantArray(7))), 13);
    vb::VariantArray emptyCounts = data.ArrayRef();
    // An Empty count is taken as zero, unlike a text, and raises nothing.
    emptyCounts[2] = vb::Variant();
    EXPECT_EQ(errorOf(vb::Variant(emptyCounts), vb::Variant(vb::VariantArray(7))), 0);
}
