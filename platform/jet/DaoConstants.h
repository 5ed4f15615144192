#pragma once
// Numbers of the data-access objects' options, as DAO numbers them.

namespace jet {

enum RecordsetTypeEnum : int {
    dbOpenTable = 1,        // opened as a dynaset
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,
};

enum RecordsetOptionEnum : int {
    dbDenyWrite = 1,
    dbReadOnly = 4,
    dbAppendOnly = 8,
    dbFailOnError = 128,
    dbSeeChanges = 512,
};

enum FieldAttributeEnum : int {
    dbFixedField = 1,
    dbVariableField = 2,
    dbAutoIncrField = 16,
};

enum TableDefAttributeEnum : int {
    dbAttachedTable = 1073741824,   // a table linked from another data set
};

enum RelationAttributeEnum : int {
    dbRelationUpdateCascade = 256,
    dbRelationDeleteCascade = 4096,
};

} // namespace jet
