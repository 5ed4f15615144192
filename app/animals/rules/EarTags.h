#pragma once
// Checking and normalising ear tags, the identity items of movement and
// passport records, the next tag of a herd and the parent tags typed on an
// animal record.
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>

namespace forms {
class Label;
class TextBox;
} // namespace forms

namespace IndividualAnimalStatusModule {

// Character classes of the tag checks: 1 a digit, 2 a printable character
// (space to tilde) other than "|", 3 a letter, 4 a space; a negative class
// is exactly the character of that code.  Class 0 raises 2003.
bool CheckTagChars(const QString& strText, int intClass, int intCount);

// True when the tag is a valid ear tag (the short form knows only the
// twelve-character UK layouts).  strFormatted: the tag, or, without a country
// code, the tag after two spaces padded to 14 characters.  Always true while
// ear tags are not checked.
bool CheckEarTag(const QString& strTag, bool blnShortForm, QString& strFormatted);

// True when the typed tag is acceptable; leaves it normalised in strTag
// (trimmed, upper-cased, for cattle the country prefix added when born from
// 1 September 1998).  dtmDOB of day zero: no date of birth.
bool ValidateEarTag(QString& strTag, vb::Date dtmDOB, bool blnAllowUnknown, const QString& strStockType);

// The stored form of an imported tag, empty when it cannot be made valid.
QString FormatCheckedEarTag(const QString& strTag);

// Identity items of a movement record (100 to 106) and of a passport
// record (0 to 11): true when valid; strOut the value trimmed and
// upper-cased, or the formatted tag.  Another item raises 2057.
bool ValidateMovementItem(const QString& strValue, int intItem, QString& strOut);
bool ValidatePassportItem(const QString& strValue, int intItem, QString& strOut);

// The tag that follows the given one.
QString NextEarTag(const QString& strTag, const QString& strStockType);
// The next free tag of the herd (the prefix itself when it has none).
QString NextEarTagForHerd(const QString& strPrefix);

} // namespace IndividualAnimalStatusModule

namespace Temp_Shared_Stuff {

// Checks the parent tag typed for an animal (kind "S" sire, "D" dam, "GD"
// genetic dam) and answers the parent's LSIDNo (0 when none or refused).  An
// empty tag looks nothing up.  A refusal shows its text on the parent's
// label and sets blnError; a valid tag is normalised in place.
std::int32_t ValidateParentEarTag(bool& blnError, QString& strParentTag, const QString& strParentKind,
                                  const QString& strStockType, forms::Label* lblSire, forms::Label* lblDam,
                                  forms::Label* lblGenDam, const QString& strOwnTag = QString(),
                                  const QString& strSireTag = QString(), const QString& strDamTag = QString(),
                                  const QString& strGenDamTag = QString());

// The same for the parent boxes of a form: checks the kind's box and fills
// the number of that parent.
std::int32_t GenericParentTagValidator(bool& blnError, const QString& strParentKind, const QString& strOwnTag,
                                       forms::TextBox* txtDam, forms::TextBox* txtGenDam, forms::TextBox* txtSire,
                                       forms::Label* lblSire, forms::Label* lblDam, forms::Label* lblGenDam,
                                       std::int32_t& lngDamID, std::int32_t& lngGenDamID, std::int32_t& lngSireID,
                                       const QString& strStockType);

} // namespace Temp_Shared_Stuff
