#pragma once
// While one lives, the document numbers that invoice lines and transfers take
// from Control.CFNextInv are counted here and written to the Control row once,
// when it ends, instead of once for every line; the next number the record
// layer reads for a document (Data_Handling::RefreshNextACCHash) is the one
// counted.  It takes effect only when this computer holds the Control lock
// already (an import holds it for the whole merge), so that no one else takes
// numbers meanwhile.  Ended by an error, it writes nothing: the caller's
// transaction is undone then.  Nested ones leave the count to the outermost.

#include <cstdint>

namespace DataBase_Update_Functions {

class InvoiceNumberBatch {
public:
    InvoiceNumberBatch();
    ~InvoiceNumberBatch();
    InvoiceNumberBatch(const InvoiceNumberBatch&) = delete;
    InvoiceNumberBatch& operator=(const InvoiceNumberBatch&) = delete;
    // Writes the count to the Control row now (raises on failure); the count
    // goes on from there.
    void Write();

private:
    bool m_owner = false;
    int m_exceptions = 0;
};

// The counted next number when a batch is live (true), else false.
bool CountedInvoiceNumber(std::int32_t& lngNext);

} // namespace DataBase_Update_Functions
