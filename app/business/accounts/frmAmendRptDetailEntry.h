#pragma once
// Opening the accounts report-group editor (frmAmendRptDetail) from outside
// its own files.
#include <QString>

namespace forms { class Form; }

// lngDetailNo the group's number, strRptType "P" profit-and-loss group, "B"
// balance-sheet group or "G" management-account group, strDescription its
// text (all in and out).  Loads the editor, sets it up and shows it modally
// over showOver; True when the group was saved.
bool frmAmendRptDetailShow(long& lngDetailNo, QString& strRptType, QString& strDescription, forms::Form* showOver);
