#pragma once
// The UlvAnimals component library.  Its classes register themselves with the
// class loader (XAVORA_REGISTER_CLASS) as they are added, each in the folder of
// its area; the program binds the library by file name through the loader.
#include <QString>

namespace ulvanimals {

// The library's base name, as the loader and the program's binding name it.
QString LibraryName();

} // namespace ulvanimals
