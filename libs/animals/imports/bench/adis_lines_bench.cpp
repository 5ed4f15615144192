// 100,000 ADIS value lines cut into their elements (goal: under 1 s): one
// definition line of ten elements (counts, quantities with implied decimals,
// texts, missing values), every element of every line read.
#include "libs/animals/imports/cImport_Functions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 100000;

// Each item is written to the definition line as 11 characters: code (8), length (2), decimals
// (1). The third gives 00000003062, so lengths must stay below 100 and decimals below 10.
struct Item {
    const char* code;
    int length;
    int decimals;
    bool numeric;
};

const Item kItems[] = {
    {"00000001", 15, 0, false}, {"00000002", 8, 0, false},  {"00000003", 6, 2, true},
    {"00000004", 4, 1, true},   {"00000005", 2, 0, true},   {"00000006", 5, 0, true},
    {"00000007", 12, 0, false}, {"00000008", 3, 3, true},   {"00000009", 4, 0, true},
    {"00000010", 10, 0, false},
};

QString field(int line, const Item& item)
{
    if ((line + item.length) % 17 == 0) return QString(item.length, QLatin1Char('?'));
    QString text = item.numeric ? QString::number((line * 7919 + item.length) % 10000)
                                : QStringLiteral("UK%1").arg(line);
    return text.rightJustified(item.length, QLatin1Char(' '), true);
}

void BM_AdisDataLinesCutIntoElements(benchmark::State& state)
{
    QString definition = QStringLiteral("DN203846");
    for (const Item& item : kItems)
        definition += QString::fromLatin1(item.code) + QStringLiteral("%1%2").arg(item.length, 2, 10, QLatin1Char('0')).arg(item.decimals);
    std::vector<QString> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        QString line = QStringLiteral("VN203846");
        // Fields follow the order of kItems, as in the definition, because their positions are
        // derived from it.
        for (const Item& item : kItems) line += field(i, item);
        lines.push_back(line);
    }
    std::vector<QString> codes;
    for (const Item& item : kItems) codes.push_back(QString::fromLatin1(item.code));

    cImport_Functions functions;
    for (auto _ : state) {
        // Both prefixes are eight characters long, so items and fields start at position 9.
        // Building the map is part of the measured time.
        const auto map = functions.SetADISDictionary(definition, 9);
        std::size_t chars = 0;
        for (const QString& line : lines)
            for (std::size_t e = 0; e < codes.size(); ++e)
                chars += functions.GetADIDDataElement(codes[e], line, *map, kItems[e].numeric).size();
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(chars);
    }
    state.SetLabel("100,000 lines of 10 elements, goal < 1 s");
}
BENCHMARK(BM_AdisDataLinesCutIntoElements)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
