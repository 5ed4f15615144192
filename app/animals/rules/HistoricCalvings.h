#pragma once
// Historic calvings: a herd whose records start late knows its older cows'
// ages but not their earlier calvings.  The run compares each female's
// calvings on record with the lactation her age suggests and writes the
// missing ones as system-generated calving records at plausible dates in the
// past (with an assumed service by "UNKNOWN BULL" where her present
// pregnancy implies one), or removes the extra system-generated ones.
#include <cstdint>

namespace forms {
class Form;
}

namespace Animal_Functions {

// The expected lactation number, 0 to 14, of a cow of that age in whole months.
std::int32_t LactationFromAgeMonths(std::int32_t lngAgeMonths);

// Runs over the fertility engine's g_dicFemaleBovines under the Control lock
// and in one transaction.  True when the run completed and was committed;
// False when the lock was refused or an error rolled the run back (the user
// is then told).  With blnRemoveExtra the oldest recorded calvings of a cow
// with more calvings than her age suggests are removed too.
bool CreateExtraLactationCalvings(forms::Form* frmOwner, bool blnRemoveExtra);

} // namespace Animal_Functions
