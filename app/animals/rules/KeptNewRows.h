#pragma once
// New rows added through kept recordsets.  While a KeptNewRows lives, the
// record routines that add one row at a time (a new animal, a movement, a
// claim event) add their rows through one recordset kept open for each
// selection and the open data set, instead of opening one for each row.  A
// caller adding many rows in a row (an import) holds one around the calls;
// the rows written are the same.
#include "platform/jet/Recordset.h"

#include <QString>

namespace animalrules {

class KeptNewRows {
public:
    KeptNewRows();
    ~KeptNewRows();
    KeptNewRows(const KeptNewRows&) = delete;
    KeptNewRows& operator=(const KeptNewRows&) = delete;
};

// A dynaset of the selection (one that selects no rows) to add rows through:
// the kept one while a KeptNewRows lives (kept comes back true), else a new
// one, which the caller closes.
jet::RecordsetPtr NewRowsRecordset(const QString& strEmptySelection, bool& kept);

// Closes and forgets the kept recordset of the selection: after an error
// half-way through a new row, the next row starts on a fresh one.
void ForgetNewRows(const QString& strEmptySelection);

} // namespace animalrules
