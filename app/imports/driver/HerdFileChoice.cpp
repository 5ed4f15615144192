/*
 * Asks the user for an import file through the common open-file dialog. The overloads that take
 * flags or a single switch first reduce them to one ImportFileKind, then pass it to the overload
 * that sets up and shows the dialog. The caller's dialog object is used, so the settings made here
 * remain on it afterwards.
 */
#include "app/imports/driver/HerdFileChoice.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

namespace Animal_Functions {

namespace {

// Points at string literals, so a copy stays valid after kindText returns. A filter alternates
// description and pattern, separated by bars; the CDL one holds two such pairs.
struct KindText {
    const char* title;
    const char* filter;
};

KindText kindText(ImportFileKind kind)
{
    switch (kind) {
    case ImportFileKind::NIHerdList: return {"Find NI Herd List Holding File", "NI Herd List (.csv)|*.csv"};
    case ImportFileKind::Westfalia: return {"Find Westfalia Import File", "Westfalia File (.ADS)|*.ADS"};
    case ImportFileKind::GenericEvents:
        return {"Find Generic Import (Brisant) File", "Generic Import File (.txt;.csv)|*.txt;*.csv"};
    case ImportFileKind::CDL:
        return {"Find CDL File", "CDL Extract File (CDL.EXE)|CDL.EXE|CDL Data File (.DAT)|*.DAT"};
    case ImportFileKind::EDIDAP: return {"Find EDI-DAP File", "EDI-DAP File (.DAT)|*.DAT"};
    case ImportFileKind::Interherd: return {"Find Interherd Data File", "Interherd (.EDB)|*.EDB"};
    case ImportFileKind::Usage: return {"Find Usage Data File", "Usage (.CSV)|*.CSV"};
    case ImportFileKind::BreedPlan: return {"Find Breed Plan Data File", "Usage (.DAT)|*.DAT"};
    case ImportFileKind::Lely: return {"Find Lely Data File", "Lely File (.2)|*.2"};
    case ImportFileKind::GenericAnimal:
        return {"Find Generic Animal Data File", "Generic Animal File (.CSV)|*.CSV"};
    // Leaves the switch for the shared return below, which also serves a value outside the
    // enumeration.
    case ImportFileKind::CattleOnHolding: break;
    }
    return {"Find BCMS Cattle On Holding File", "Cattle On Holding (.CSV;.txt)|*.CSV;*.txt"};
}

} // namespace

QString FindImportFile(forms::CommonDialog& CD, ImportFileKind kind)
{
    const KindText text = kindText(kind);
    // Makes a cancelled dialog raise error 32755, which the handler below turns into an empty
    // path.
    CD.CancelError = true;
    CD.DialogTitle = QString::fromLatin1(text.title);
    CD.Filter = QString::fromLatin1(text.filter);
    CD.Flags = forms::cdlOFNFileMustExist;
    CD.InitDir = ImportFileStartFolder();
    // Cleared so that a name left from an earlier use of the same dialog is not offered again.
    CD.FileName.clear();
    try {
        CD.ShowOpen();
    } catch (const vb::Error& e) {
        if (e.Number() == 32755) return QString();
        throw;
    }
    return CD.FileName;
}

ImportFileKind ImportFileKindOf(const std::array<bool, 10>& blnKinds)
{
    // The index is cast straight to the kind, so the flags must follow the enumeration's order:
    // flag 3 gives CDL and flag 9 GenericAnimal. CattleOnHolding, value 10, has no flag.
    for (std::size_t i = 0; i < blnKinds.size(); ++i)
        if (blnKinds[i]) return static_cast<ImportFileKind>(i);
    return ImportFileKind::CattleOnHolding;
}

QString FindImportFile(forms::CommonDialog& CD, const std::array<bool, 10>& blnKinds)
{
    return FindImportFile(CD, ImportFileKindOf(blnKinds));
}

QString ImportFileStartFolder()
{
    // No diskette drive is ever present: the test for a ready drive "A"
    // always answers no, and the dialog opens in the program folder.
    constexpr bool diskInDriveA = false;
    return diskInDriveA ? QStringLiteral("A:\\") : os::appPath();
}

QString FindImportFile(forms::CommonDialog& CD, bool blnNIHerdList)
{
    return FindImportFile(CD, blnNIHerdList ? ImportFileKind::NIHerdList : ImportFileKind::CattleOnHolding);
}

} // namespace Animal_Functions
