#pragma once
// While one lives, the numbers taken from the Control row's counters of
// document numbers (CFNextInv: invoice lines, transfers) and of stock numbers
// (CFNextStockID: new animals, stock items) are counted here and written to
// the Control row once, when it ends, instead of once for every number; the
// next document number the record layer reads
// (Data_Handling::RefreshNextACCHash) is the one counted.  It takes effect
// only when this computer holds the Control lock already (an import holds it
// for the whole merge), so that no one else takes numbers meanwhile.  Ended
// by an error, it writes nothing: the caller's transaction is undone then.
// Nested ones leave the count to the outermost.

#include <QString>

#include <cstdint>

namespace DataBase_Update_Functions {

class ControlNumberBatch {
public:
    ControlNumberBatch();
    ~ControlNumberBatch();
    ControlNumberBatch(const ControlNumberBatch&) = delete;
    ControlNumberBatch& operator=(const ControlNumberBatch&) = delete;
    // Writes the counts to the Control row now (raises on failure); the
    // counts go on from there.
    void Write();

private:
    bool m_owner = false;
    int m_exceptions = 0;
};

// The counter's value as a live batch counts it (true), else false.
bool CountedControlNumber(const QString& strField, std::int32_t& lngNext);

// Sets the counted counter to lngNext: true when a live batch counts it
// (nothing is written then), else false.
bool CountControlNumber(const QString& strField, std::int32_t lngNext);

} // namespace DataBase_Update_Functions
