#pragma once
#include "app/records/Data_Handling.h"

#include <memory>

namespace jet {
class TableInserter;
}

// While one lives, the usage routines of the record layer remember what they
// read of each stock item (its fixed code, stock flag, nominals, cost and
// follow-up interval, with its stock type's), for the open data set only,
// instead of reading it again for every row.  A caller writing many usage
// rows in a row (an import) holds one around the calls; the rows written are
// the same.  An item must not change while one lives.

namespace Data_Handling {

class UsageBatch {
public:
    UsageBatch();
    ~UsageBatch();
    UsageBatch(const UsageBatch&) = delete;
    UsageBatch& operator=(const UsageBatch&) = delete;
};

// Many new Usage rows of an import written into the caller's transaction
// through one prepared insert, each as CreateSimpleUsageRecord writes it into
// a recordset of the table kept for all of them (the same values, the
// defaults NoNullRecordLine gives the fields left Null, the same revaluing
// and fertility rules, the same errors), without a recordset keeping the
// rows.  A table whose defaults cannot be read (a date default that is no
// date) has its rows written by CreateSimpleUsageRecord itself.  Rows not
// committed are undone when the writer goes.
class UsageInserter {
public:
    UsageInserter();
    ~UsageInserter();
    UsageInserter(const UsageInserter&) = delete;
    UsageInserter& operator=(const UsageInserter&) = delete;

    // As CreateSimpleUsageRecord(vntUsage, kept recordset, false, false,
    // blnNoRevalue, nullptr, blnNoGroupMove, nullptr, blnNoFertility, true).
    void Add(const UsageArray& vntUsage, bool blnNoRevalue, bool blnNoFertility, bool blnNoGroupMove = true);
    // Makes the rows stay.
    void Commit();

private:
    struct Column {
        int element;               // the array's element written, 0 for none
        bool text;                 // a text or memo field
        vb::Variant fallback;      // what a Null value becomes (its default, or Null)
        bool fallbackBound = false;   // the row before wrote the fallback: the next one keeps it
        // The value shared by every row (never changed) the row before wrote
        // into the field, if it was one: the next one giving it keeps it.
        const vb::Variant* boundShared = nullptr;
    };
    void prepare();
    // The row just written handed to the fertility read's listener.
    void handOver() const;

    bool m_prepared = false;
    bool m_statusFields = false;   // the table has the status fields
    std::vector<Column> m_columns;
    std::unique_ptr<jet::TableInserter> m_rows;
    // The places of the fields a fertility read takes (UseLSID, UseLSIDType,
    // UseDate, UseDSID, UseDSIDType, UseSubType, UseDays, UseDesc,
    // UseChecked, UseDSLoc) among the insert's columns; none when one of
    // them is not written or the insert gives the counter.
    std::vector<int> m_handed;
    jet::RecordsetPtr m_rsUsage;   // the rows written one by one, when the defaults cannot be read
};

// A usage row written with an animal's trade (a sale weight) while a
// UsageBatch lives and a transaction is open: through one UsageInserter kept
// for the batch, as CreateSimpleUsageRecord(vntUsage, kept recordset, false,
// false, false, nullptr, false, nullptr, false, true) writes it.  Its rows are
// made to stay when the batch ends.  False, nothing written, when no batch
// lives, no transaction is open or the batch is another data set's: the
// caller writes the row itself.
bool AddTradeUsage(const UsageArray& vntUsage);

} // namespace Data_Handling
