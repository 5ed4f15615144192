#pragma once
// Opening the customer, supplier, employee and bank record editor
// (frmCustDetail) from outside its own files.  Loading this code also gives
// the customer combos (data group 1) their F2 (add) and F3 (amend).
#include <QString>
#include <QStringList>

namespace forms { class Form; }

struct frmCustDetailArgs {
    bool blnNew = false;          // in and out
    long lngNAID = 0;
    QString strNewName;
    QString strBankCode;
    QString strRecType = QStringLiteral("B");
    QString strFocusControl;
    bool blnPayroll = false;
    QString strLastAmendedField = QStringLiteral("NABusName");
    bool blnDeliveryAddress = false;
    bool blnCleanDelivery = false;
    long lngParentNAID = -1;
    QString strDeliveryAddress;
    QStringList strDeliveryAddresses;
};

// Loads the editor, sets it up and shows it modally over showOver; True when
// the record was saved (g_strLastAmendedItem holds what the caller's field
// reads).  A bank code opens the bank account's record (its nominal, opening
// balance and next numbers too); delivery-address records show the notice.
bool frmCustDetailShow(frmCustDetailArgs& args, forms::Form* showOver);
