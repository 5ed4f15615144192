#pragma once
// The open-file dialog for a file to import: its title, filter, start folder
// and the rule that the file must exist, by the kind of file wanted.
#include <QString>

#include <array>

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
// The same by one flag per kind, in the order of ImportFileKind from the NI
// herd list to the generic animal file: the first flag set wins, none set
// gives the cattle-on-holding file.
QString FindImportFile(forms::CommonDialog& CD, const std::array<bool, 10>& blnKinds);
// The kind the first set flag names.
ImportFileKind ImportFileKindOf(const std::array<bool, 10>& blnKinds);
// The dialog's start folder: a diskette drive with a disk in it, else the
// program folder.  This system has no diskette drive.
QString ImportFileStartFolder();
// The herd-list reconciliation's choice: the NI herd list with
// blnNIHerdList, else the cattle-on-holding file.
QString FindImportFile(forms::CommonDialog& CD, bool blnNIHerdList);

} // namespace Animal_Functions
