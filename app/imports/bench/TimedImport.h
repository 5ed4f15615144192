#pragma once
// The timed part of an import benchmark: the prepared import run while the
// clock runs.
#include "app/imports/driver/CImportFile.h"
#include "platform/forms/Dialogs.h"

#include <benchmark/benchmark.h>

namespace importbench {

// Runs the prepared import timed (the clock paused before and after).  A
// message shown to the user stops the benchmark with its text: false then.
inline bool TimedImport(benchmark::State& state, CImportFile& imp, const forms::ScriptedDialogs& dialogs)
{
    state.ResumeTiming();
    imp.ImportFileData();
    state.PauseTiming();
    if (dialogs.Asked().empty()) return true;
    state.SkipWithError(dialogs.Asked().front().prompt.toStdString().c_str());
    return false;
}

} // namespace importbench
