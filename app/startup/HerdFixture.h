#pragma once
// A dairy herd made for tests and benchmarks: a random herd grown from a seed
// (purchases, births, heats, services, diagnoses, dry-offs, treatments, group
// moves, milk recordings, sales and deaths over a number of years) and/or the
// dated animals and events of a scenario file (docs/fixtures.md).  Everything
// is written through the system's own routines where one exists, on the open
// data set, in one transaction: a failure leaves nothing written.
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <random>
#include <vector>

namespace HerdFixture {

// Random numbers that come out the same with every standard library: the
// engine is fixed by the standard, the ranges are our own.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}
    // An integer from lo to hi, both included.
    int Int(int lo, int hi);
    // A real number from 0 up to, not including, 1.
    double Real();
    bool Chance(double p) { return Real() < p; }

private:
    std::mt19937_64 m_engine;
};

struct Options {
    int cows = 3000;            // cows bought in at the start
    int years = 10;             // years of farming, ending on endDate
    std::uint64_t seed = 1;
    bool randomHerd = true;     // false: the scenario file only
    // The random herd's mastitis and lameness cases and condition scores,
    // drawn from a second random stream and written after the rest of the
    // herd, so that the herd's other rows are the same with or without them.
    bool healthEvents = true;
    // Five Johne's tests of each cow at the herd's quarterly test dates, from
    // a random stream of their own and written last, so that the herd's other
    // rows are the same with or without them.
    bool johnesTests = true;
    // Mobility scoring sessions of the milking herd (quarterly, on the
    // fifteenth of February, May, August and November), from a random stream
    // of their own and written after everything else, so that the herd's
    // other rows are the same with or without them.
    bool mobilityScores = true;
    QString scenarioFile;       // read after the random herd; empty: none
    QString farmName;           // the farm's own business name; empty: the blank data's
    vb::Date endDate = vb::DateSerial(2025, 12, 31);
};

// What was written.
struct Summary {
    long purchases = 0, births = 0, calvings = 0, heats = 0, services = 0, diagnoses = 0, dryOffs = 0,
         treatments = 0, groupMoves = 0, milkRecordings = 0, sales = 0, deaths = 0, refused = 0;
    long flockMoves = 0, sheep = 0, lambings = 0;
    long mastitis = 0, lameness = 0, scores = 0, johnes = 0, vetActions = 0, retags = 0, mobilityScores = 0;
    long invoiceLines = 0, payments = 0;
    long weighings = 0, groupFeeds = 0;
    double seconds = 0.0;
};

// One line of a scenario: "<yyyy-mm-dd> <kind> <ear tag> key=value ...".
struct ScenarioLine {
    int lineNo = 0;
    vb::Date date;
    QString kind;
    QString tag;
    QMap<QString, QString> values;
};

// The error number of a scenario that cannot be read or applied; the
// description starts "Scenario line <n>: ".
constexpr long kScenarioError = 31990;

// Reads a scenario text (every line checked before anything is written); a
// bad line raises kScenarioError naming it.
std::vector<ScenarioLine> ParseScenario(const QString& text);
// As ParseScenario on a file (UTF-8); a missing file raises 53.
std::vector<ScenarioLine> ReadScenarioFile(const QString& path);

// Builds the herd on the open data set (xavora::g_dbDataSet): the stock type,
// groups, businesses, sires and medicines it needs, the random herd, then the
// scenario file's lines, all in one transaction.
Summary BuildHerd(const Options& options);

// The data set file target made from a copy of the reference data set
// blankPath holding the herd; nothing is left at target when a step fails.
// The data set is closed again afterwards.
Summary MakeHerdDataSet(const QString& blankPath, const QString& target, const Options& options);

// Sets the program-wide values the routines read for a fixture data set just
// opened (computer identifier, home holding, working date, bovine type).
void SetFixtureGlobals(vb::Date today);

} // namespace HerdFixture
