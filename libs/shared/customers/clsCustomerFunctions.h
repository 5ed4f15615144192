#pragma once
// Customer helpers: single fields and whole records of Customers, their
// contacts (Contact) and customer-database extension rows (UlvorDB); the
// contact-name, business-name, sort-code and country-code helpers.  One object
// serves the run (g.C_customerFunctions); every member works on g's open data
// set.
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace jet::ado {
class Recordset;
}

// identifyClass (from HasIdentify): the object's binding object, made on first read.
class clsCustomerFunctions : public vb::Object, public HasIdentify {
public:
    // A two-dimensional array indexed [column][row], as the contact members
    // take and give them.
    using VariantTable = std::vector<std::vector<vb::Variant>>;

    // Sizes of the detail arrays: Customers columns NAID..NAParent (0-37) and
    // UlvorDB columns ZDBNAID..ZDBGeneral (0-16).
    static constexpr int CustomerColumns = 38;
    static constexpr int UlvorDBColumns = 17;
    // The Customers columns in detail-array order, and the UlvorDB ones.
    static const QStringList& CustomerColumnNames();
    static const QStringList& UlvorDBColumnNames();

    // ---- Customer records

    // The named field of the Customers row with this NAID, as text.  No row:
    // empty when silent, else error 33410; more than one row: 33411.  Errors
    // are shown in the library error box and the result is then empty.
    QString NA_GetNAField(std::int32_t lngNAID, const QString& strFieldRqd, bool blnSilent = false);

    // Sets NAStatus of the customer.  True when the statement ran and changed
    // the row; False when no row matched or on any error (no message).
    bool NA_Update_NAStatus(std::int32_t lngNAIDIn, const QString& strStatusIn);

    // Fills vntDetailsOut (0-37, the Customers columns) and, when asked and the
    // customer has one, vntUlvorDBDetailsOut (0-16) from the UlvorDB row.
    // Errors are shown in a plain box; the arrays keep what was filled or
    // passed.  The result is always empty.
    vb::Variant NA_Load_Customer_Array(std::int32_t lngNAIDIn, vb::VariantArray& vntDetailsOut,
                                       vb::VariantArray* vntUlvorDBDetailsOut = nullptr);

    // The NAID of a customer whose NABusName is the text (any one of several),
    // 0 when none or the text is empty.  Errors go to the caller.
    std::int32_t GetCustomerNAIDFromNABusName(const QString& strValueToMatch);

    // The contacts of a customer (blnCustomerContact) or of an address into
    // vntContactDetailsOut, [0..7][0..n], row r = contact r; columns 1
    // CNAContactID, 2 CNAAddressID (0 for a customer's), 3 CNAID (0 for an
    // address's), 4-7 type, name, number, comments.  Errors are shown in a
    // plain box.  The result is always empty.
    vb::Variant NA_Load_Contact_Array(std::int32_t lngIDIn, bool blnCustomerContact = false,
                                      VariantTable* vntContactDetailsOut = nullptr);

    // Adds the contacts of the input array ([1..5][1..n]: owner, type, name,
    // number, comments; rows with an empty or Null type skipped).  An address's
    // contacts take lngHDAddressIDIn as their address when it is given.
    // Errors are shown in the library error box and give False.
    bool NA_Add_New_Contact(const VariantTable& vntContactDetails, bool blnCustomerContact = false,
                            std::optional<std::int32_t> lngHDAddressIDIn = std::nullopt);

    // Writes the customer (indexes 1-37; NARecType kept in herd mode), its
    // UlvorDB row when details are given (added when missing) and replaces its
    // contacts when contacts are given, all in one transaction unless the
    // caller is already in one.  Any failure rolls the whole amendment back
    // and gives False (with a message unless silent).
    bool NA_Amend_Customer(std::int32_t lngNAIDIn, const vb::VariantArray& vntDetailsIn,
                           const vb::VariantArray* vntUlvorDBDetailsIn = nullptr,
                           const VariantTable* vntContactDetailsIn = nullptr, bool blnSilentIn = false,
                           bool blnAlreadyInTrans = false, bool blnHerdMode = false);

    // The NAID of the customer whose strFieldName equals the value; 0 when
    // none, or when several match and blnMultipleRecords is False (a box
    // unless silent).  A name that is not a Customers column is an error to
    // the caller.
    std::int32_t NA_Customer_Exists(const QString& strFieldName, const vb::Variant& vntFieldValueIn,
                                    bool blnMultipleRecords = false, bool blnSilent = false);

    // The named field of the customer's UlvorDB row as text; errors (no row:
    // 33410, several: 33411) are shown in a plain box and give empty text.
    QString GetUlvorDBField(std::int32_t lngNAID, const QString& strFieldRqd);

    // ---- Names and codes

    // Splits a person's whole name into title, forenames and surname; further
    // forenames are added to strOtherFores.  An empty name changes nothing.
    void SplitContactName(const QString& strWholeName, QString& strTitle, QString& strFore1, QString& strFore2,
                          QString& strSur, QString* strOtherFores = nullptr);
    // A business name without punctuation, a bracketed part, trailing business
    // words and a leading title.  blnFirstOut: True when nothing was left (the
    // name itself is then returned).
    QString RemoveInfoFromBusName(const QString& strIn, bool* blnFirstOut = nullptr);
    // A short upper-case sort code from a business name (lLen <= 0: the whole
    // word).
    QString CreateSortCode(const QString& strIn, std::int32_t lLen = 3);
    // The text of a one-letter country code, "Unknown" for any other.
    QString GetCountryCodeText(const QString& strCode);
    // The country codes (Code, FullDescription) as an in-memory recordset,
    // standing on its last row.
    std::shared_ptr<jet::ado::Recordset> GetCountryCodesRS();
};
