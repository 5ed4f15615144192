/*
 * Converts between a row's numeric marker and its range of editable columns, the two functions
 * being inverses.
 */
#include "platform/forms/grid/EditableColumns.h"

#include <QString>

namespace forms {

EditableColumns EditableColumnsOf(long rowData)
{
    EditableColumns range;
    if (rowData < 0) {
        range.first = -rowData;
        return range;
    }
    const QString digits = QString::number(rowData);
    range.first = digits.left(1).toLong();
    if (digits.size() > 1) {
        const long last = digits.mid(1).toLong();
        if (last >= range.first)
            range.last = last;
        else
            range.first = digits.toLong();
    }
    return range;
}

// An open range is read back to see whether the plain number will do: 8 and 10 stay, but 12 would
// read as 1 to 2, so it becomes -12.
long EditableColumnsCode(long first, long last)
{
    if (last < 0) {
        const EditableColumns plain = EditableColumnsOf(first);
        return plain.first == first && !plain.Bounded() ? first : -first;
    }
    return (QString::number(first) + QString::number(last)).toLong();
}

} // namespace forms
