#pragma once
// The choice of an official herd file for the livestock reconciliation.
#include <QString>

namespace forms { class CommonDialog; }

namespace Animal_Functions {

// Shows the open-file dialog for a herd file (the Northern Ireland herd list
// with blnNIHerdList, else the cattle-tracing herd file) and returns the
// chosen path, empty when cancelled.
QString FindImportFile(forms::CommonDialog& CD, bool blnNIHerdList);

} // namespace Animal_Functions
