#pragma once
// Creation of component classes by library file name and class name, as the
// program binds UlvShared, UlvAnimals and UlvAccounts.
//
// Each library registers a factory for each of its public classes when it is
// loaded (XAVORA_REGISTER_CLASS in a .cpp of the library, or RegisterClass).
// GetInstance takes the library in any of the original's forms
// ("C:\Prog\UlvShared.dll", "UlvShared.dll", "UlvShared"), matches it by its
// base name without regard to case, loads the shared library when none of its
// classes is registered yet, and creates the object.
#include "platform/vb/Object.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace loader {

using Factory = std::function<vb::ObjectPtr()>;

// Registers (or replaces) the factory of libraryName.className.  libraryName is
// the base name ("UlvShared"); any of the forms above is reduced to it.
void RegisterClass(const QString& libraryName, const QString& className, Factory factory);
// Removes one registration (tests, a library being unloaded).
void UnregisterClass(const QString& libraryName, const QString& className);

// A new object of the class, or null when it cannot be made; the reason is
// then kept for GetInstanceLastError ("Library not found: <path>",
// "Class not found: UlvShared.Declarations", ...).  A success clears it.
vb::ObjectPtr GetInstance(const QString& libraryPath, const QString& className);
QString GetInstanceLastError();

// Whether the loader is there to use: always, as it is part of the program.
bool LoaderAvailable();

// The base name of a library given in any form: "C:\Prog\UlvShared.dll" ->
// "UlvShared"; "/x/libUlvShared.so" -> "UlvShared".
QString LibraryBaseName(const QString& libraryPath);

// The class names registered for a library, sorted.
QStringList RegisteredClasses(const QString& libraryName);

// The files tried for a library, in order: lib<Name>.so and <Name>.so in the
// folder given with the path (when it has one), the program folder and the
// executable's folder.
QStringList LibraryCandidates(const QString& libraryPath);

} // namespace loader

// Registers Type (default-constructed, held in a vb::ObjectPtr) as
// Library.ClassName at load time.  Use once per class in a .cpp file:
//   XAVORA_REGISTER_CLASS(UlvShared, Declarations, Declarations)
#define XAVORA_REGISTER_CLASS(Library, ClassName, Type)                                     \
    namespace {                                                                             \
    const bool xavoraRegistered_##Library##_##ClassName = [] {                              \
        ::loader::RegisterClass(QStringLiteral(#Library), QStringLiteral(#ClassName),       \
                                [] { return ::vb::ObjectPtr(std::make_shared<Type>()); });   \
        return true;                                                                        \
    }();                                                                                    \
    }
