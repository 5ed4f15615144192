#pragma once
// The editable columns of a grid row, as the row's RowData marks them: the
// first digit is the first editable column and the digits after it the last
// one ("110": columns 1 to 10, "79": 7 to 9).  With no digits after the first,
// or digits that would name a column before it ("10"), the whole number is the
// first column and there is no upper limit ("8": 8 on, "10": 10 on).  A
// negative marker is the first column of its size alone ("-12": 12 on), for a
// first column that the digits cannot tell from a range.
namespace forms {

struct EditableColumns {
    long first = 0;
    long last = -1;   // -1: no upper limit
    bool Holds(long col) const { return col >= first && (last < 0 || col <= last); }
    bool Bounded() const { return last >= 0; }
};

EditableColumns EditableColumnsOf(long rowData);
// The marker of columns first to last; of first on when last is -1.
long EditableColumnsCode(long first, long last = -1);

} // namespace forms
