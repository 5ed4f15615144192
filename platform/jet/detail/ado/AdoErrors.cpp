/*
 * Turns an ADO error number into a thrown vb::Error that carries ADO's own message. RaiseAdo looks
 * the text up through AdoErrorText at the moment of the throw, so callers supply just the number
 * and the source.
 */
#include "platform/jet/detail/ado/AdoErrors.h"

#include "platform/vb/Error.h"

namespace jet::ado {

QString AdoErrorText(long number)
{
    switch (number) {
    case adErrInvalidArgument:
        return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
    case adErrNoCurrentRecord:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
    case adErrFeatureNotAvailable:
        return QStringLiteral("Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype.");
    case adErrItemNotFound:
        return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    case adErrObjectInCollection:
        return QStringLiteral("Object is already in collection. Cannot append.");
    case adErrIllegalOperation:
        return QStringLiteral("Operation is not allowed in this context.");
    case adErrObjectClosed:
        return QStringLiteral("Operation is not allowed when the object is closed.");
    case adErrObjectOpen:
        return QStringLiteral("Operation is not allowed when the object is open.");
    case adErrMultipleStep:
        return QStringLiteral("Multiple-step operation generated errors. Check each status value.");
    // A number without a case gets a null QString rather than an error. RaiseAdo still throws
    // then, with the number intact and the description empty, so a newly used number needs its own
    // case to carry a text.
    default:
        return {};
    }
}

void RaiseAdo(long number, const QString& source)
{
    throw vb::Error(number, source, AdoErrorText(number));
}

} // namespace jet::ado
