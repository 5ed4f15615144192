#pragma once
// The FIFO stock of one item and location, one map per batch number.
#include "libs/accounts/valuation/clsFIFOInvoiceMap.h"

#include <map>
#include <memory>

class clsFIFOBatchNoMap {
public:
    void AddInvoice(const QString& strInvTypeIn, vb::Date dtmInvDateIn, float sngInvQtyIn, vb::Currency curInvNetIn,
                    const QString& strInvBatchNoIn);
    // 0 for a batch that never received anything (nothing is made).
    vb::Currency SubtractUsage(vb::Date dtmUseDateIn, float sngUseQtyIn, const QString& strUseBatchNoIn);

    // The key of a batch number: trimmed, in capitals, followed by "X".
    static QString BatchKey(const QString& strBatchNoIn);
    const clsFIFOInvoiceMap* Find(const QString& strBatchNoIn) const;
    std::size_t Count() const { return m_maps.size(); }

private:
    std::map<QString, std::unique_ptr<clsFIFOInvoiceMap>> m_maps;
};
