#pragma once
// Opening the stock-item editor (frmDeadStockDetail) from outside its own
// files.
#include <cstdint>

#include <QString>

namespace forms { class Form; }

// Loads the editor for the item lngDSIDNo (0: a new item of the type
// strType in the group lngGroup, described strDesc, applying to
// strDefaultTypes; blnFromLedger for a new item opened from the ledger), sets
// it up, shows it modally over showOver when the set-up says so and unloads
// it.  lngGroup comes back as the item's group.  True when the item was
// saved (g_strLastAmendedItem says which).
bool frmDeadStockDetailShow(std::int32_t lngDSIDNo, const QString& strType, std::int32_t& lngGroup,
                            const QString& strDesc, const QString& strDefaultTypes, bool blnFromLedger,
                            forms::Form* showOver);
