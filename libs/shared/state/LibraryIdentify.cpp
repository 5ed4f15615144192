/*
 * Writes the program's shared objects into one library's own references. Since LibraryReferences
 * holds C++ references, assigning through m_references changes the library's variables themselves,
 * so they must outlive this object.
 */
#include "libs/shared/state/LibraryIdentify.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/loader/Loader.h"

namespace ulvshared {

LibraryIdentify::LibraryIdentify(const LibraryReferences& references)
    : m_references(references)
{
    // Runs for each new binding object, replacing any helper set earlier through SetDAO_ADO.
    m_references.DAO_ADO = std::dynamic_pointer_cast<DAO_ADO_Functions>(
        loader::GetInstance(QStringLiteral("UlvShared.dll"), QStringLiteral("DAO_ADO_Functions")));
    (void)loader::GetInstanceLastError();
}

void LibraryIdentify::SetCallerGlobal(const vb::ObjectPtr& glbIU) { m_references.CallerGlobal = glbIU; }
// The cast gives null for an object of another type, so a wrong or null argument empties the
// reference rather than keeping the old one.
void LibraryIdentify::Setg(const vb::ObjectPtr& og) { m_references.g = std::dynamic_pointer_cast<Declarations>(og); }
void LibraryIdentify::Setfp(const vb::ObjectPtr& ofp) { m_references.fp = std::dynamic_pointer_cast<FileAndPath>(ofp); }
void LibraryIdentify::SetDAO_ADO(const vb::ObjectPtr& oDAO_ADO)
{
    m_references.DAO_ADO = std::dynamic_pointer_cast<DAO_ADO_Functions>(oDAO_ADO);
}
void LibraryIdentify::Setpf(const vb::ObjectPtr& opf) { m_references.pf = std::dynamic_pointer_cast<PublicFunctions>(opf); }

} // namespace ulvshared
