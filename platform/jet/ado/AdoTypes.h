#pragma once
// ADO's enumerations, numbered as ADO numbers them, and the error numbers the
// ADO face raises.
#include <QString>

namespace jet::ado {

enum DataTypeEnum : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adGUID = 72,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

enum FieldAttributeEnum : int {
    adFldUnspecified = -1,
    adFldUpdatable = 4,
    adFldFixed = 16,
    adFldIsNullable = 32,
    adFldMayBeNull = 64,
};

enum ObjectStateEnum : int { adStateClosed = 0, adStateOpen = 1 };

enum CursorTypeEnum : int {
    adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3
};

enum LockTypeEnum : int {
    adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};

enum CursorLocationEnum : int { adUseServer = 2, adUseClient = 3 };

enum FilterGroupEnum : int { adFilterNone = 0, adFilterPendingRecords = 1 };

enum SearchDirectionEnum : int { adSearchBackward = -1, adSearchForward = 1 };

enum BookmarkEnum : int { adBookmarkCurrent = 0, adBookmarkFirst = 1, adBookmarkLast = 2 };

enum PositionEnum : long { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };

enum EditModeEnum : int { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

enum GetRowsOptionEnum : long { adGetRowsRest = -1 };

// Error numbers raised by the ADO face (texts in AdoErrors.cpp).
enum ErrorValueEnum : long {
    adErrInvalidArgument = 3001,
    adErrNoCurrentRecord = 3021,
    adErrFeatureNotAvailable = 3251,
    adErrItemNotFound = 3265,
    adErrObjectInCollection = 3367,
    adErrIllegalOperation = 3219,
    adErrObjectClosed = 3704,
    adErrObjectOpen = 3705,
    // A value that cannot be stored in a field (wrong type, too long, Null
    // into a field that takes no Null).
    adErrMultipleStep = -2147217887L,
};

} // namespace jet::ado
