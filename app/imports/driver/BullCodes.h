#pragma once
// Recognising bulls: the codes under which AI semen is sold, and a bull's
// entry in the farm's semen list (the dictionary that
// Animal_Functions::LoadSemenList fills: entries of four texts, index 0
// unused: 1 pedigree name, 2 breed code, 3 pedigree number, 4 AI code).
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace Animal_Functions {

// True when the text, upper-cased and trimmed, is an AI bull code: "FO" and
// three digits after a space; one of A D F G H J N R S and four digits; or
// one of the known two-letter prefixes and four digits.
bool IsAIBullCode(const QString& strText);

// Looks the bull up in the semen list by AI code, pedigree number with breed,
// ear tag, then pedigree name without its trailing marks (also followed by
// " ET").  vntDetails (indices 1 to 4) gets the list's entry when found,
// else the caller's own values (the breed number when the breed is empty);
// strKeyFound names the key that matched.  True when found.
bool FindBullInList(const vb::DictionaryPtr& dicSemenList, vb::VariantArray& vntDetails, const QString& strAICode,
                    const QString& strPedNo, const QString& strEarTag, const QString& strPedName,
                    const QString& strBreed, QString& strKeyFound, std::int32_t lngBreedNMR,
                    const QString& strLSType);

} // namespace Animal_Functions
