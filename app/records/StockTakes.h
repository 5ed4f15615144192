#pragma once
// Stock takes and stock by batch: rewriting a stock-take row from the
// stock-take array (adding one: StockItemRecords.h), and which batches of an
// item lie at which location, oldest first, from invoice lines, usage rows
// and stock-controlled order lines.  Works on the open data set
// (xavora::g_dbDataSet) and passes database errors to the caller.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Database_Update_Orvex_Only {

// Rewrites the StockTake row rsStockTake stands on from positions 1 to 15 of
// the stock-take array (as AddStockTakeRecord writes them), Null fields
// taking their defaults.  True.
bool AmendStockTakeRecord(const jet::RecordsetPtr& rsStockTake, const vb::VariantArray& vntValues);

} // namespace Database_Update_Orvex_Only

namespace Data_Handling {

// The stock movements of an item (0: all) at a location (0: all) grouped by
// item, location and batch: IDNo, SLGNo, SLGDesc, xDate (the first
// movement), the batch number and Qty (in less out), from invoice lines,
// usage rows and, when the data set has an Orders table, stock-controlled
// order lines; ordered by item, location and batch.
QString GetStockByBatchSQL(std::int32_t lngDSIDNo, std::int32_t lngLocation);

// The batches in stock of an item at a location (either 0: all) as an
// in-memory list (BatchNo, LocID, LocDesc, StockQty, FirstDate), oldest
// first; with blnExcludeNoBatch stock without a batch number is left out.
// An empty list holds the single row "None Found" with StockQty 1.
std::shared_ptr<jet::ado::Recordset> LoadStockBatchesRS(std::int32_t lngDSIDNo, std::int32_t lngLocation,
                                                        bool blnExcludeNoBatch = false);

} // namespace Data_Handling
