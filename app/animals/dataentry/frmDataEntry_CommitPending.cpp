// Stand-ins for the commit steps of the stock take, stock valuation, retail
// price and field map modes, whose own files write them: until
// a mode's file is linked its Commit writes nothing.  They are weak: the real
// definition replaces its stand-in at link time.
#include "app/animals/dataentry/frmDataEntry.h"

#define XAVORA_STAND_IN __attribute__((weak))

XAVORA_STAND_IN void frmDataEntry::CommitStockTakeStep() {}

XAVORA_STAND_IN void frmDataEntry::CommitStockValuationStep() {}

XAVORA_STAND_IN void frmDataEntry::CommitRetailPricesStep() {}

XAVORA_STAND_IN void frmDataEntry::CommitFieldMapStep() {}
