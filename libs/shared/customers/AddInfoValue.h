#pragma once
// What a client's additional-information field can hold, checked where it is
// typed: a value on the customer form's page, a criterion on the client
// list's selection.  Every character may be typed; a text the field cannot
// hold is refused with a message that names the field and the rule.
#include "platform/jet/JetTypes.h"

#include <QString>

namespace ulvshared {

// One extra field: the type and size of its column in Customers_AddInfo, and
// the name the user knows it by.
struct AddInfoField {
    jet::JetType type = jet::JetType::Text;
    int size = 0;
    QString name;
};

// The column type behind a type letter and size, for a field whose column is
// not at hand ("I" of size 1 is a Byte; "D" is a Double).
jet::JetType AddInfoJetType(const QString& letter, int size);

// A value typed for the field.  True when the field can hold it, with
// `stored` the text the cell keeps (a date in full, "TRUE" or "FALSE" in
// capitals, a number trimmed); False with `refusal` the message to show.
bool CheckAddInfoValue(const AddInfoField& field, const QString& text, QString& stored, QString& refusal);

// A criterion typed for the field: for a number field a number or a range
// ("5", ">5", "5+", "1:10", "ANY") whose every number the field can hold;
// for the other fields a value as above.
bool CheckAddInfoCriterion(const AddInfoField& field, const QString& text, QString& stored, QString& refusal);

} // namespace ulvshared
