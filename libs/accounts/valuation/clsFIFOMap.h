#pragma once
// The FIFO stock of one stock item while a valuation runs, one map per
// location.  Made for one valuation call and dropped at its end.
#include "libs/accounts/valuation/clsFIFOBatchNoMap.h"

#include <cstdint>

class clsFIFOMap {
public:
    void AddInvoice(const QString& strInvTypeIn, vb::Date dtmInvDateIn, float sngInvQtyIn, vb::Currency curInvNetIn,
                    const QString& strInvBatchNoIn, std::int32_t lngInvLocIn);
    // 0 for a location that never received anything (nothing is made).
    vb::Currency SubtractUsage(vb::Date dtmUseDateIn, float sngUseQtyIn, std::int32_t lngUseLocIn,
                               const QString& strUseBatchNoIn);

    const clsFIFOBatchNoMap* Find(std::int32_t lngLocIn) const;

private:
    std::map<std::int32_t, std::unique_ptr<clsFIFOBatchNoMap>> m_maps;
};
