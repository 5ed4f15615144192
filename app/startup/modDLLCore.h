#pragma once
// Binding of the component libraries (UlvShared, UlvAnimals, UlvAccounts)
// through the class loader: each library's binding object is checked for the
// version the program requires, and is handed the program's objects (its
// application object, g, FileAndPath, PublicFunctions); every library object
// made later gets the same hand-over through its identifyClass.
#include "libs/shared/state/CallerApplication.h"
#include "platform/vb/Object.h"

#include <QString>
#include <functional>
#include <vector>

namespace forms { class Form; }

// The program's application object as the libraries read it: the program
// folder, the help file and the loaded forms.
class ProgramApplication : public ulvshared::CallerApplication {
public:
    QString Path() const;
    QString HelpFile() const override;
    const std::vector<forms::Form*>& Forms() const;
};

namespace modDLLCore {

// The version every library must report.
inline const QString cnstRequiredDLLVersion = QStringLiteral("7.6.000");

// The program-wide objects made from the libraries at start-up.
extern vb::ObjectPtr g_objApplication;   // the ProgramApplication handed to every library
extern vb::ObjectPtr g_objAnimalsMain;   // CAnimalsMain of UlvAnimals, kept for the run
extern vb::ObjectPtr g_objAccFunctions;  // CAccFunctions of UlvAccounts

// Two versions match when they have the same number of parts (split at ".")
// and each part is equal as a number: "7.6.000" matches "7.6.0", not "7.6.1"
// or "7.6".
bool VersionsMatch(const QString& a, const QString& b);

// Checks one library (file name in any form: "UlvShared.dll", "UlvShared"):
// the loader must be there (5535), the library must give an Identify object
// (5536) whose version matches the required one (5537).  Its Identify
// object; on failure the error box is shown and the program ends
// (ErrorHandling), and null comes back should the end return.
vb::ObjectPtr VerifyDLL(const QString& strDLLName);

// A new object of class strClass from library strDLL in folder strFolder
// (empty: the program folder and a backslash, written back), handed the
// program's objects through its identifyClass.  Null when it cannot be made,
// after the message "COULD NOT LOAD DLL CLASS" with the file, the class and
// the loader's reason.
vb::ObjectPtr CreateDLLObject(const QString& strDLL, const QString& strClass, QString& strFolder);
vb::ObjectPtr CreateDLLObject(const QString& strDLL, const QString& strClass);

// Hands the program's application object, g, FileAndPath and
// PublicFunctions, in this order, to a binding object (any library's
// Identify).  False when the object is not one.
bool HandOverGlobals(const vb::ObjectPtr& identify);
// The binding object of a library object (its identifyClass); null when it has none.
vb::ObjectPtr IdentifyOf(const vb::ObjectPtr& object);

// Binds the three libraries in the order they require: UlvShared checked; g,
// FileAndPath, DAO_ADO_Functions and PublicFunctions made from it (with g's
// start-up values); CAccFunctions made from UlvAccounts; the program flag set
// on g; then UlvShared, UlvAnimals and UlvAccounts checked and their Identify
// objects handed the program's objects; last the program-wide CAnimalsMain.
// False when a step failed (the program has then been ended).
bool BindLibraries();

// Whether the loader is there; tests replace the check (empty: the loader's own).
void SetLoaderCheck(std::function<bool()> check);

} // namespace modDLLCore
