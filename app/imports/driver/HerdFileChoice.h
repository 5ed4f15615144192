#pragma once
// The open-file dialog for a file to import: its title, filter, start folder
// and the rule that the file must exist, by the kind of file wanted.
#include <QString>

namespace forms { class CommonDialog; }

namespace Animal_Functions {

// The kinds of import file, in the order in which the dialog prefers them.
enum class ImportFileKind {
    NIHerdList,
    Westfalia,
    GenericEvents,
    CDL,
    EDIDAP,
    Interherd,
    Usage,
    BreedPlan,
    Lely,
    GenericAnimal,
    CattleOnHolding,
};

// Shows the open-file dialog for the kind of file and returns the chosen
// path, empty when cancelled.  Errors of the dialog other than the
// cancellation pass to the caller.
QString FindImportFile(forms::CommonDialog& CD, ImportFileKind kind);
// The herd-list reconciliation's choice: the NI herd list with
// blnNIHerdList, else the cattle-on-holding file.
QString FindImportFile(forms::CommonDialog& CD, bool blnNIHerdList);

} // namespace Animal_Functions
