#pragma once
// The conversion chain: one row per data version from 0.3.23 to 7.4.51, in
// the order the rows run.  A row's work is found in the works registry by its
// version (ConversionSteps.h); rows with nothing of their own are entry points
// only.  The statements a row runs after its work set the driver's state.
#include "app/conversion/driver/ConversionSteps.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace Update_DataSet {

enum class RowWork { Registered, Nothing };

// Statements after a row's work.
enum ChainThen : unsigned {
    ThenKeepBackup = 1,        // the backup zip stays after a successful conversion
    ThenPassedStep2p2p15 = 2,  // m_blnPassedStep2p2p15 = True
    ThenPassedStep2p3p5 = 4,   // m_blnPassedStep2p3p5 = True
    ThenEndOfChain = 8,        // the conversion has finished
};

struct ChainRow {
    const char* version;  // "2.3.4"
    RowWork work;
    unsigned then;        // ChainThen flags
};

const std::vector<ChainRow>& ConversionChain();

// A version text made comparable: three parts (missing parts empty), each the
// last six characters of "000000" followed by the part, joined with ".":
// "7.4.051" -> "000007.000004.000051", "2.3" -> "000002.000003.000000".
QString NormalisedDataVersion(const QString& version);

// The index of the first row whose normalised version is greater than
// normalisedDataVer; ConversionChain().size() when there is none.
std::size_t ChainEntryRow(const QString& normalisedDataVer);

// The work the driver runs for a row: a stand-in when one is installed,
// else the registered work; nullptr when the row's work is missing.
const StepWork* ChainRowWork(const QString& version);

// Tests put their own works in place of the registered ones: the lookup
// answers for every version (nullptr: missing).  An empty lookup restores the
// registry.
using StandInLookup = std::function<const StepWork*(const QString& version)>;
void SetStandInWorks(StandInLookup lookup);

} // namespace Update_DataSet
