#pragma once
// The program's end, whichever way it comes (the last window closed, a
// refused start, an error that ends the program).

namespace xavora {

// Every data set the program holds open is closed and the global state's
// handles on it let go, so that nothing of the data set is left for the
// clean-up after main (which comes after the cipher's own clean-up).
void CloseDataSetsForExit();

} // namespace xavora
