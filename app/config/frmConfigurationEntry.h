#pragma once
// Opening the configuration explorer (frmConfiguration) from outside its own
// files.
#include <QString>

namespace forms { class Form; }

// Loads the explorer and sets it up.  As a drop-down child (blnSubForm) it is
// shown modally over showOver and unloaded; True when an item action saved
// something (g_strLastAmendedItem names it).  Otherwise it is shown without
// owner, showOver (the main screen) hides itself, and False is returned: the
// explorer brings the main screen back when it closes.
bool frmConfigurationShow(long lngParentTop, long lngParentLeft, bool blnSubForm, long intParentWidth,
                          const QString& strTreeKey, const QString& strEmptyListItemKey,
                          const QString& strListItemKey, const QString& strNewItemText,
                          const QString& strNewItemType, bool blnPRModeIn, forms::Form* showOver);

namespace xavora {

// The explorer shown without owner, while it is loaded; nullptr otherwise.
forms::Form* ConfigurationExplorer();

// Tells the explorer shown without owner, when there is one, that the
// account balances are to be worked out again (the working date moved under
// automatic depreciation).
void ConfigurationAccountBalancesDue();

// Registers the explorer and the unit editor as what the lookup combos' F2
// and F3 open (the data groups of nominal codes, payment accounts, cost
// centres and units); done once when the program's code is loaded.
void RegisterComboEditors();

} // namespace xavora
