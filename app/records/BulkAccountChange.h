#pragma once
// Rewriting the nominal codes that usage, profit and stock-take records
// carry when a stock item, an enterprise or a group changes its account, and
// moving every posting of one nominal or cost centre to another.
#include <QString>

#include <cstdint>

namespace forms { class Form; }

namespace Block_Update_Delete {

// Which records follow a new code.
enum class AccountChangeKind {
    StockItem,   // the item's usage and profit records and stock takes
    Enterprise,  // the profit records of a livestock type
    GroupType,   // the revenue nominal of the type's groups and its profit records
    Group        // the profit records of the animals now in one group
};

// Rewrites the records of the kind from the accounting year the answer of
// the year-start list names ("ALL" every record, "NONE" none, "0" the
// current year, "-1" last year ...); the groups of a type take the code
// whatever the answer.  An answer not in the list changes no record and
// says so.  lngKey is the stock item or the group; strType the livestock
// type.
void ChangeAccountsSince(AccountChangeKind kind, const QString& strType, std::int32_t lngKey,
                         const QString& strNewCode, const QString& strAnswer);

// The dialogs that ask from which year on (in the parameter dialog's own
// files): True when answered, whatever the answer; False when cancelled.
bool ChangeDSTradingAc(std::int32_t lngDSIDNo, const QString& strNewCode, forms::Form* frmOwner);
bool ChangeEnterpriseProfitAc(const QString& strType, const QString& strNewCode, forms::Form* frmOwner);
bool ChangeLSGroupTypeProfitAc(const QString& strType, const QString& strNewCode, forms::Form* frmOwner);
bool ChangeLSGroupProfitAc(const QString& strType, std::int32_t lngGroup, const QString& strNewCode,
                           forms::Form* frmOwner);

// Moves every posting of the old nominal code or cost centre ("M") to the
// new one from the date text on ("ALL"/"ANY" every date, "NONE" or empty
// nothing).  A nominal type other than S, E, R, A, L raises 43535 after the
// Invoice lines have moved.
void NominalTransfer(const QString& strOld, const QString& strNew, const QString& strDate);

} // namespace Block_Update_Delete
