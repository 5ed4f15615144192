/*
 * Reads and writes customer rows, their contacts and their UlvorDB extension rows in the open data
 * set, and derives titles, surnames, sort codes and country texts from plain strings. The database
 * members first get the data set through BoundDataSet, then build SQL in which values are numbers
 * or quoted text and column names come from the table itself. Contact rows are inserted by
 * AddContacts, both for a single add and for a whole amendment, which runs it inside its
 * transaction. Failures travel as vb::Error; depending on the member they end in a box, a False or
 * empty result, or reach the caller. The name helpers use fixed word lists and need no data set.
 */
#include "libs/shared/customers/clsCustomerFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvShared, clsCustomerFunctions, clsCustomerFunctions)

namespace {

// Gives the shared state only when a data set is open. Otherwise it raises 91, the VB error for an
// object that is not set, so callers can use DBDll without a null check of their own. The source
// text names the member in the error.
Declarations& BoundDataSet(const QString& source)
{
    Declarations& g = ulvshared::G();
    if (!g.DBDll) vb::Raise(91, source);
    return g;
}

// A column name the caller gives, checked against the table's own columns
// and written as the table spells it.
QString ColumnOf(jet::Database& db, const QString& table, const QString& name, const QString& source)
{
    // The result is joined into SQL text, where a column name cannot be passed as a parameter. The
    // name must therefore pass IsSafeFieldName and also exist in the table; anything else raises
    // 3265, and the message shows the name as the caller gave it.
    const QString trimmed = name.trimmed();
    if (!ulvshared::IsSafeFieldName(trimmed) || !db.TableDefs()(table)->Fields().Contains(trimmed))
        vb::Raise(3265, source, QStringLiteral("Not a field of ") + table + QStringLiteral(": ") + name);
    return db.TableDefs()(table)->Fields()(trimmed).Name();
}

// The one row of the named column of a table's row whose key is the number, as
// text.  No row (33410) and several rows (33411) raise unless silent, which
// gives empty text instead.
QString SingleField(const QString& table, const QString& key, std::int32_t id, const QString& strFieldRqd,
                    bool blnSilent, const QString& source)
{
    // The silent flag covers only the two row-count cases. A missing data set, an unknown column
    // or a Null value still raises, whatever the flag says.
    Declarations& g = BoundDataSet(source);
    const QString column = ColumnOf(*g.DBDll, table, strFieldRqd, source);
    // A QueryDef with an empty name is temporary and is not saved in the database. Table and key
    // come from this file's own callers, the column from ColumnOf, and the id is written as a
    // number, so no quoting is needed.
    jet::QueryDefPtr qd = g.DBDll->CreateQueryDef(QString(), QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ")
                                                                   + table + QStringLiteral(" WHERE ") + key
                                                                   + QStringLiteral(" = ") + QString::number(id));
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
    if (rs->BOF_() && rs->EOF_()) {
        rs->Close();
        if (blnSilent) return {};
        vb::Raise(33410, source, QStringLiteral("No Record returned for NAID ") + QString::number(id));
    }
    // DAO counts only the rows visited so far, so RecordCount is complete only after MoveLast.
    // MoveLast needs at least one row, which is why the empty case is dealt with first.
    rs->MoveLast();
    if (rs->RecordCount() != 1) {
        rs->Close();
        if (blnSilent) return {};
        vb::Raise(33411, source, QStringLiteral("Multiple Records returned for NAID ") + QString::number(id));
    }
    // A Null cannot be given as text (94, as the original's conversion).
    const QString value = vb::CStr(rs->Fields(0).Value());
    rs->Close();
    return value;
}

// The plain box some members report their errors in: number, "-", description.
void ShowPlainError(const vb::Error& e)
{
    // An error 3265 is shown as "3265-" followed by its description.
    forms::MsgBox(QString::number(e.Number()) + QStringLiteral("-") + e.Description(), forms::vbOKOnly);
}

// For clean-up inside error handlers: the recordset may be null because opening it failed, and a
// second error while closing must not replace the one being handled.
void CloseQuietly(const jet::RecordsetPtr& rs)
{
    if (!rs) return;
    try {
        rs->Close();
    } catch (const vb::Error&) {
    }
}

// Adds the rows of a contact input array; forcedOwner, when given, is the
// customer every row belongs to whatever its owner column holds.
void AddContacts(const clsCustomerFunctions::VariantTable& contacts, bool blnCustomerContact,
                 std::optional<std::int32_t> addressId, std::optional<std::int32_t> forcedOwner)
{
    // Shared by NA_Add_New_Contact and NA_Amend_Customer. It opens no transaction and shows no
    // message; it either adds the rows or throws, and leaves both matters to its caller. Rows
    // saved before a failure are undone only if a surrounding transaction is rolled back.
    Declarations& g = BoundDataSet(QStringLiteral("NA_Add_New_Contact"));
    // Column 0 is unused, so columns 1 to 5 need a table of at least six columns. Error 9 is the
    // VB subscript error.
    if (contacts.size() < 6) vb::Raise(9, QStringLiteral("NA_Add_New_Contact"));
    // The owner column sets the row count, and row 0 is never read: a column of size 4 holds
    // contacts 1 to 3. The other columns may be longer but not shorter, which the loop below
    // checks before anything is written.
    const std::size_t rows = contacts[1].size();
    for (int c = 2; c <= 5; ++c)
        if (contacts[c].size() < rows) vb::Raise(9, QStringLiteral("NA_Add_New_Contact"));
    // The recordset is used only for AddNew; the rows its WHERE clause selects are never read
    // here.
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        blnCustomerContact ? QStringLiteral("SELECT * FROM Contact WHERE CNAID = 0")
                           : QStringLiteral("SELECT * FROM Contact WHERE CNAAddressID = 0"),
        jet::dbOpenDynaset);
    try {
        for (std::size_t r = 1; r < rows; ++r) {
            const vb::Variant& type = contacts[2][r];
            // A row without a contact type counts as blank and is skipped, not treated as an
            // error, so a caller may pass a table with unused rows.
            if (type.IsNull() || type.IsEmpty() || vb::CStr(type).isEmpty()) continue;
            rs->AddNew();
            // A contact belongs either to a customer or to an address, and the key of the other
            // side is set to 0. The given owner, or the given address, wins over column 1 of the
            // row.
            if (blnCustomerContact) {
                rs->Fields(QStringLiteral("CNAAddressID")).SetValue(vb::Variant(std::int32_t(0)));
                rs->Fields(QStringLiteral("CNAID"))
                    .SetValue(forcedOwner ? vb::Variant(*forcedOwner) : contacts[1][r]);
            } else {
                rs->Fields(QStringLiteral("CNAAddressID"))
                    .SetValue(addressId ? vb::Variant(*addressId) : contacts[1][r]);
                rs->Fields(QStringLiteral("CNAID")).SetValue(vb::Variant(std::int32_t(0)));
            }
            rs->Fields(QStringLiteral("CNAContactType")).SetValue(type);
            rs->Fields(QStringLiteral("CNAContactName")).SetValue(contacts[3][r]);
            rs->Fields(QStringLiteral("CNAContactNo")).SetValue(contacts[4][r]);
            rs->Fields(QStringLiteral("CNAContactComments")).SetValue(contacts[5][r]);
            rs->Update();
        }
    } catch (...) {
        // A pending AddNew is cancelled before the recordset is closed. The error is then thrown
        // on, so that the caller can roll back or report it.
        if (rs->EditMode() != 0) rs->CancelUpdate();
        CloseQuietly(rs);
        throw;
    }
    rs->Close();
}

// The order matters, since RemoveInfoFromBusName takes the first ending that matches. "& Co"
// stands before "Co", so "Smith & Co" becomes "Smith"; the other way round it would become "Smith
// &". Case does not matter, as both sides are upper-cased for the comparison.
const QStringList& BusinessWords()
{
    static const QStringList words{
        QStringLiteral("Ltd"),         QStringLiteral("Limited"),      QStringLiteral("PLC"),
        QStringLiteral("& Co"),        QStringLiteral("and Co"),       QStringLiteral("Co"),
        QStringLiteral("Company"),     QStringLiteral("& Partner"),    QStringLiteral("and Partner"),
        QStringLiteral("& Partners"),  QStringLiteral("and Partners"), QStringLiteral("Partnership"),
        QStringLiteral("& Son"),       QStringLiteral("And Son"),      QStringLiteral("& Sons"),
        QStringLiteral("And Sons"),    QStringLiteral("& Daughter"),   QStringLiteral("And Daughter"),
        QStringLiteral("& Daughters"), QStringLiteral("And Daughters"), QStringLiteral("Esq"),
        QStringLiteral("Farm"),        QStringLiteral("Farms"),        QStringLiteral("Farming"),
        QStringLiteral("College"),     QStringLiteral("University"),   QStringLiteral("& Bros"),
        QStringLiteral("And Bros"),    QStringLiteral("& Brothers"),   QStringLiteral("And Brothers"),
        QStringLiteral("Trading")};
    return words;
}

// No forms with a full stop are needed here, because stops have become spaces before the titles
// are compared. The order is free, since the longest match is used.
const QStringList& BusinessTitles()
{
    static const QStringList titles{QStringLiteral("Mr"),       QStringLiteral("Mrs"),    QStringLiteral("Miss"),
                                    QStringLiteral("Ms"),       QStringLiteral("Sir"),    QStringLiteral("Mr & Mrs"),
                                    QStringLiteral("Dr"),       QStringLiteral("Messrs"), QStringLiteral("Major")};
    return titles;
}

// Entries must be in capitals, because SplitContactName upper-cases the first word before looking
// it up. Forms with a full stop are listed separately since that method keeps punctuation.
const QStringList& PersonTitles()
{
    static const QStringList titles{
        QStringLiteral("DR"),   QStringLiteral("DR."),   QStringLiteral("MR"),   QStringLiteral("MR."),
        QStringLiteral("MRS"),  QStringLiteral("MRS."),  QStringLiteral("MS"),   QStringLiteral("MS."),
        QStringLiteral("MISS"), QStringLiteral("MISS."), QStringLiteral("CLLR"), QStringLiteral("CLLR."),
        QStringLiteral("REV"),  QStringLiteral("REV."),  QStringLiteral("SIR"),  QStringLiteral("SIR."),
        QStringLiteral("MR & MRS")};
    return titles;
}

// Both pointers refer to zero-terminated UTF-16 literals that live for the whole run, so nothing
// has to be freed.
struct CountryCode {
    const char16_t* code;
    const char16_t* text;
};
// Serves both the lookup in GetCountryCodeText and the rows of GetCountryCodesRS, which appear in
// this order. A code must stay one character, and a text at most 16, the width of the
// FullDescription column; "Northern Ireland" already fills it.
constexpr CountryCode kCountryCodes[] = {
    {u"E", u"England"}, {u"X", u"Ireland (Eire)"}, {u"I", u"Northern Ireland"},
    {u"S", u"Scotland"}, {u"W", u"Wales"},         {u"O", u"Other"},
};

} // namespace

// Position is meaning here: callers' detail arrays use the same indexes. NA_Amend_Customer relies
// on index 0 being the key NAID and index 2 being NARecType, and the list must hold exactly
// CustomerColumns names, because the loops run to that constant.
const QStringList& clsCustomerFunctions::CustomerColumnNames()
{
    static const QStringList names{
        QStringLiteral("NAID"),        QStringLiteral("NAUserRef"),     QStringLiteral("NARecType"),
        QStringLiteral("NASeq"),       QStringLiteral("NAName"),        QStringLiteral("NABusName"),
        QStringLiteral("NAAdd1"),      QStringLiteral("NAAdd2"),        QStringLiteral("NAVillage"),
        QStringLiteral("NATown"),      QStringLiteral("NACounty"),      QStringLiteral("NAPostCode"),
        QStringLiteral("NAWorkTel"),   QStringLiteral("NAHomeTel"),     QStringLiteral("NAMobileTel"),
        QStringLiteral("NAFaxTel"),    QStringLiteral("NAEMailADD"),    QStringLiteral("NABankName"),
        QStringLiteral("NASortCode"),  QStringLiteral("NAAccNo"),       QStringLiteral("NAAutoRef"),
        QStringLiteral("NAAccName"),   QStringLiteral("NABeneRef"),     QStringLiteral("NADebitCard"),
        QStringLiteral("NAVATNo"),     QStringLiteral("NAMAFFHold"),    QStringLiteral("NACountryCode"),
        QStringLiteral("NAFABBL"),     QStringLiteral("NAACCS"),        QStringLiteral("NAOrganic"),
        QStringLiteral("NAOtherRef"),  QStringLiteral("NAComment"),     QStringLiteral("NAGroup"),
        QStringLiteral("NACost"),      QStringLiteral("NADiscount"),    QStringLiteral("NAInvType"),
        QStringLiteral("NAStatus"),    QStringLiteral("NAParent")};
    return names;
}

// Index 0 is the key that links the row to its customer. It is written only when the row is first
// added; the rest line up with the 17-element detail array.
const QStringList& clsCustomerFunctions::UlvorDBColumnNames()
{
    static const QStringList names{
        QStringLiteral("ZDBNAID"),        QStringLiteral("ZDBRecType"),    QStringLiteral("ZDBName"),
        QStringLiteral("ZDBSecretary"),   QStringLiteral("ZDBSLevel"),     QStringLiteral("ZDBSPMode"),
        QStringLiteral("ZDBSExpiryDate"), QStringLiteral("ZDBSComment"),   QStringLiteral("ZDBOtherEMail"),
        QStringLiteral("ZDBBCMS"),        QStringLiteral("ZDBNetwork"),    QStringLiteral("ZDBDOSProgs"),
        QStringLiteral("ZDBOrvexProgs"),  QStringLiteral("ZDBUpdateMode"), QStringLiteral("ZDBOrvexVer"),
        QStringLiteral("ZDBOtherProgs"),  QStringLiteral("ZDBGeneral")};
    return names;
}

// ---- Customer records

QString clsCustomerFunctions::NA_GetNAField(std::int32_t lngNAID, const QString& strFieldRqd, bool blnSilent)
{
    try {
        return SingleField(QStringLiteral("Customers"), QStringLiteral("NAID"), lngNAID, strFieldRqd, blnSilent,
                           QStringLiteral("NA_GetNAField"));
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return {};
    }
}

QString clsCustomerFunctions::GetUlvorDBField(std::int32_t lngNAID, const QString& strFieldRqd)
{
    try {
        return SingleField(QStringLiteral("UlvorDB"), QStringLiteral("ZDBNAID"), lngNAID, strFieldRqd, false,
                           QStringLiteral("GetUlvorDBField"));
    } catch (const vb::Error& e) {
        ShowPlainError(e);
        return {};
    }
}

bool clsCustomerFunctions::NA_Update_NAStatus(std::int32_t lngNAIDIn, const QString& strStatusIn)
{
    try {
        Declarations& g = BoundDataSet(QStringLiteral("NA_Update_NAStatus"));
        // With dbFailOnError a failed update raises an error instead of passing unnoticed, and the
        // handler below turns that into False.
        g.DBDll->Execute(QStringLiteral("UPDATE Customers SET NAStatus = ") + ulvshared::SqlQuote(strStatusIn)
                             + QStringLiteral(" WHERE NAID = ") + QString::number(lngNAIDIn),
                         jet::dbFailOnError);
        // A customer number with no row changed nothing: not a success.
        return g.DBDll->RecordsAffected() > 0;
    } catch (const vb::Error&) {
        return false;
    }
}

vb::Variant clsCustomerFunctions::NA_Load_Customer_Array(std::int32_t lngNAIDIn, vb::VariantArray& vntDetailsOut,
                                                         vb::VariantArray* vntUlvorDBDetailsOut)
{
    jet::RecordsetPtr rsCustomer;
    jet::RecordsetPtr rsUlvorDB;
    try {
        Declarations& g = BoundDataSet(QStringLiteral("NA_Load_Customer_Array"));
        rsCustomer = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(lngNAIDIn), jet::dbOpenSnapshot);
        // The extension recordset is opened only when the caller passes an array for it; a null
        // rsUlvorDB then means "not asked for" further down.
        if (vntUlvorDBDetailsOut)
            rsUlvorDB = g.DBDll->OpenRecordset(
                QStringLiteral("SELECT * FROM UlvorDB WHERE ZDBNAID = ") + QString::number(lngNAIDIn),
                jet::dbOpenSnapshot);
        const QStringList& columns = CustomerColumnNames();
        // A customer with no row leaves the array as the caller passed it.
        vb::VariantArray details(CustomerColumns);
        // The values are collected in a local array and handed over only when all 38 have been
        // read, so an error part-way cannot leave the caller with a mix of old and new customer
        // data.
        for (int i = 0; i < CustomerColumns; ++i) details[i] = rsCustomer->Fields(columns[i]).Value();
        vntDetailsOut = std::move(details);
        rsCustomer->Close();
        // Cleared after closing, so that an error in the UlvorDB part below does not make the
        // handler close this recordset a second time.
        rsCustomer.reset();
        if (rsUlvorDB) {
            // A customer without an extension row is normal: no error is raised and the caller's
            // UlvorDB array stays as it was passed. This array is filled in place, unlike the
            // customer one, so an error while reading leaves it partly filled.
            if (!(rsUlvorDB->BOF_() && rsUlvorDB->EOF_())) {
                const QStringList& dbColumns = UlvorDBColumnNames();
                vntUlvorDBDetailsOut->assign(UlvorDBColumns, vb::Variant());
                for (int i = 0; i < UlvorDBColumns; ++i)
                    (*vntUlvorDBDetailsOut)[i] = rsUlvorDB->Fields(dbColumns[i]).Value();
            }
            rsUlvorDB->Close();
        }
    } catch (const vb::Error& e) {
        CloseQuietly(rsCustomer);
        CloseQuietly(rsUlvorDB);
        ShowPlainError(e);
    }
    return {};
}

std::int32_t clsCustomerFunctions::GetCustomerNAIDFromNABusName(const QString& strValueToMatch)
{
    // Empty text returns before the data set is needed, so this case gives 0 even when none is
    // open.
    if (strValueToMatch.isEmpty()) return 0;
    Declarations& g = BoundDataSet(QStringLiteral("GetCustomerNAIDFromNABusName"));
    // There is no ORDER BY, so when several customers share the business name, callers must not
    // depend on which one is returned.
    jet::QueryDefPtr qd = g.DBDll->CreateQueryDef(
        QString(), QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = ") + ulvshared::SqlQuote(strValueToMatch));
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
    std::int32_t naid = 0;
    if (!(rs->BOF_() && rs->EOF_())) {
        rs->MoveFirst();
        naid = vb::CLng(rs->Fields(0).Value());
    }
    rs->Close();
    return naid;
}

// The columns differ from those AddContacts expects: here the type is in column 4, there in column
// 2. A loaded table must be rearranged before it is given to NA_Add_New_Contact or
// NA_Amend_Customer.
vb::Variant clsCustomerFunctions::NA_Load_Contact_Array(std::int32_t lngIDIn, bool blnCustomerContact,
                                                        VariantTable* vntContactDetailsOut)
{
    jet::RecordsetPtr rs;
    try {
        Declarations& g = BoundDataSet(QStringLiteral("NA_Load_Contact_Array"));
        rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Contact WHERE ")
                                        + (blnCustomerContact ? QStringLiteral("CNAID = ")
                                                              : QStringLiteral("CNAAddressID = "))
                                        + QString::number(lngIDIn),
                                    jet::dbOpenSnapshot);
        long n = 0;
        if (!(rs->BOF_() && rs->EOF_())) {
            rs->MoveLast();
            n = rs->RecordCount();
            rs->MoveFirst();
        }
        // One extra row and column keep the indexes starting at 1. Two contacts give 8 columns of
        // 3 entries, with row 0 and column 0 left empty.
        VariantTable table(8, std::vector<vb::Variant>(static_cast<std::size_t>(n) + 1));
        // The caller's table is replaced before any row is read, so old contacts do not remain. A
        // customer without contacts gives columns that hold only the unused row 0.
        if (vntContactDetailsOut) *vntContactDetailsOut = table;
        VariantTable& out = vntContactDetailsOut ? *vntContactDetailsOut : table;
        const vb::Variant zero(std::int32_t(0));
        for (long r = 1; r <= n && !rs->EOF_(); ++r, rs->MoveNext()) {
            out[1][r] = rs->Fields(QStringLiteral("CNAContactID")).Value();
            out[2][r] = blnCustomerContact ? zero : rs->Fields(QStringLiteral("CNAAddressID")).Value();
            out[3][r] = blnCustomerContact ? rs->Fields(QStringLiteral("CNAID")).Value() : zero;
            out[4][r] = rs->Fields(QStringLiteral("CNAContactType")).Value();
            out[5][r] = rs->Fields(QStringLiteral("CNAContactName")).Value();
            out[6][r] = rs->Fields(QStringLiteral("CNAContactNo")).Value();
            out[7][r] = rs->Fields(QStringLiteral("CNAContactComments")).Value();
        }
        rs->Close();
    } catch (const vb::Error& e) {
        CloseQuietly(rs);
        ShowPlainError(e);
    }
    return {};
}

bool clsCustomerFunctions::NA_Add_New_Contact(const VariantTable& vntContactDetails, bool blnCustomerContact,
                                              std::optional<std::int32_t> lngHDAddressIDIn)
{
    try {
        // The address number applies only to address contacts; for customer contacts AddContacts
        // ignores it and takes the owner from column 1.
        AddContacts(vntContactDetails, blnCustomerContact, lngHDAddressIDIn, std::nullopt);
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

// The order of work is to open the recordsets, check, then write the customer, the extension row
// and the contacts, and commit. Any vb::Error on the way jumps to the one handler at the end. When
// blnAlreadyInTrans is set, this method neither commits nor rolls back, so on False the caller
// must roll back its own transaction.
bool clsCustomerFunctions::NA_Amend_Customer(std::int32_t lngNAIDIn, const vb::VariantArray& vntDetailsIn,
                                             const vb::VariantArray* vntUlvorDBDetailsIn,
                                             const VariantTable* vntContactDetailsIn, bool blnSilentIn,
                                             bool blnAlreadyInTrans, bool blnHerdMode)
{
    const QString source = QStringLiteral("NA_Amend_Customer");
    Declarations* g = nullptr;
    bool inTrans = false;
    jet::RecordsetPtr rsCustomer;
    jet::RecordsetPtr rsUlvorDB;
    bool contactBoxShown = false;
    try {
        g = &BoundDataSet(source);
        // The amendment's transaction is on the data set it writes, so a
        // failure anywhere leaves the customer, its extension row and its
        // contacts as they were.
        if (!blnAlreadyInTrans) {
            g->DBDll->BeginTrans();
            inTrans = true;
        }
        rsCustomer = g->DBDll->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(lngNAIDIn), jet::dbOpenDynaset);
        // An empty array counts as not given, so the extension row is left alone. The same rule
        // holds for the contacts below.
        const bool withUlvorDB = vntUlvorDBDetailsIn && !vntUlvorDBDetailsIn->empty();
        if (withUlvorDB)
            rsUlvorDB = g->DBDll->OpenRecordset(
                QStringLiteral("SELECT * FROM UlvorDB WHERE ZDBNAID = ") + QString::number(lngNAIDIn),
                jet::dbOpenDynaset);
        // An empty table leaves the stored contacts unchanged. To remove all of them, pass six
        // columns that hold only row 0: the delete then runs and AddContacts finds nothing to add.
        const bool withContacts = vntContactDetailsIn && !vntContactDetailsIn->empty();

        // The array size and the existence of the customer are checked before Edit, so neither
        // case leaves an edit pending. Error 3021 is DAO's "no current record".
        if (vntDetailsIn.size() < static_cast<std::size_t>(CustomerColumns)) vb::Raise(9, source);
        if (rsCustomer->BOF_() && rsCustomer->EOF_())
            vb::Raise(3021, source, QStringLiteral("No Record returned for NAID ") + QString::number(lngNAIDIn));
        DAO_ADO_Functions dao;
        const QStringList& columns = CustomerColumnNames();
        rsCustomer->Edit();
        // Starts at 1 because index 0 is NAID, the key by which the row was found; it is never
        // rewritten.
        for (int i = 1; i < CustomerColumns; ++i) {
            if (i == 2 && blnHerdMode) continue;   // herd mode never changes the record type
            rsCustomer->Fields(columns[i]).SetValue(vntDetailsIn[i]);
        }
        // Called after the fields are set and before Update, while the row is still being edited.
        dao.NoNullRecordLine(rsCustomer);
        rsCustomer->Update();

        if (rsUlvorDB) {
            if (vntUlvorDBDetailsIn->size() < static_cast<std::size_t>(UlvorDBColumns)) vb::Raise(9, source);
            const QStringList& dbColumns = UlvorDBColumnNames();
            // A customer may have no extension row yet. It is then added with its key, and both
            // branches leave the row open for the shared loop and Update below.
            if (rsUlvorDB->BOF_() && rsUlvorDB->EOF_()) {
                rsUlvorDB->AddNew();
                rsUlvorDB->Fields(dbColumns[0]).SetValue(vb::Variant(lngNAIDIn));
            } else {
                rsUlvorDB->Edit();
            }
            for (int i = 1; i < UlvorDBColumns; ++i) rsUlvorDB->Fields(dbColumns[i]).SetValue((*vntUlvorDBDetailsIn)[i]);
            dao.NoNullRecordLine(rsUlvorDB);
            rsUlvorDB->Update();
        }

        if (withContacts) {
            // Contacts are replaced, not matched one by one: all of the customer's rows go and the
            // given ones are added afresh. CNAContactID is not carried over from the old rows.
            g->DBDll->CreateQueryDef(QString(), QStringLiteral("DELETE FROM Contact WHERE CNAID = ")
                                                    + QString::number(lngNAIDIn))
                ->Execute(jet::dbFailOnError);
            // The contacts belong to this customer whatever owner the array names.
            try {
                AddContacts(*vntContactDetailsIn, true, std::nullopt, lngNAIDIn);
            } catch (const vb::Error& e) {
                ErrorHandling::ShowErrorBox(e.Number(), e);
                // Remembered so that the outer handler, which the rethrown error reaches next,
                // does not show a second box for the same failure.
                contactBoxShown = true;
                throw;
            }
        }

        if (inTrans) {
            g->DBDll->CommitTrans();
            // Cleared only once the commit has succeeded: a failing commit is still rolled back,
            // while an error in closing the recordsets does not try to roll back a finished
            // transaction.
            inTrans = false;
        }
        rsCustomer->Close();
        if (rsUlvorDB && DAO_ADO_Functions().RSExistsNew(rsUlvorDB)) rsUlvorDB->Close();
        return true;
    } catch (const vb::Error& e) {
        // Pending edits are cancelled and the recordsets closed before the rollback. An edit mode
        // of 0 means that no edit is under way.
        if (rsCustomer && rsCustomer->EditMode() != 0) rsCustomer->CancelUpdate();
        if (rsUlvorDB && rsUlvorDB->EditMode() != 0) rsUlvorDB->CancelUpdate();
        CloseQuietly(rsCustomer);
        CloseQuietly(rsUlvorDB);
        // Only a transaction begun here is rolled back. An error from Rollback itself is
        // swallowed, so that the box still describes the first failure and the result is still
        // False.
        if (inTrans) {
            try {
                g->DBDll->Rollback();
            } catch (const vb::Error&) {
            }
        }
        // The contact step has shown its own box already.
        if (!blnSilentIn && !contactBoxShown)
            forms::MsgBox(QStringLiteral("An error occurred whilst amending the customer.\n\nCustomer NOT Amended! - (")
                              + e.Description() + QStringLiteral(")"),
                          forms::vbInformation, g ? g->g_strProgName : QString());
        return false;
    }
}

std::int32_t clsCustomerFunctions::NA_Customer_Exists(const QString& strFieldName, const vb::Variant& vntFieldValueIn,
                                                      bool blnMultipleRecords, bool blnSilent)
{
    Declarations& g = BoundDataSet(QStringLiteral("NA_Customer_Exists"));
    // A name that is not a column of Customers is an error to the caller (3265).
    const jet::Field& field = g.DBDll->TableDefs()(QStringLiteral("Customers"))->Fields()(strFieldName.trimmed());
    QString value;
    // The literal must suit the column's type, or Jet rejects the comparison. The text "12"
    // becomes the number 12 for a Long column and quoted text for a text column. A value that
    // cannot be converted raises to the caller, as this part is outside the try blocks.
    switch (field.Type()) {
    case jet::JetType::Long:
    case jet::JetType::Integer:
        value = QString::number(vb::CLng(vntFieldValueIn));
        break;
    case jet::JetType::Boolean:
        value = vntFieldValueIn.ToBool() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    default:
        value = ulvshared::SqlQuote(vb::CStr(vntFieldValueIn));
        break;
    }
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE ") + field.Name() + QStringLiteral(" = ") + value,
        jet::dbOpenSnapshot);
    std::int32_t naid = 0;
    // From here a failing step is passed over.
    try {
        if (!(rs->BOF_() && rs->EOF_())) rs->MoveLast();
    } catch (const vb::Error&) {
    }
    // Stays 0 if the count cannot be read; the search then goes on as if there were no duplicates.
    long count = 0;
    try {
        count = rs->RecordCount();
    } catch (const vb::Error&) {
    }
    // Two matching rows give 0 when several are not allowed. When they are, the NAID of the first
    // row of the result is returned.
    if (!blnMultipleRecords && count >= 2) {
        CloseQuietly(rs);
        if (!blnSilent)
            forms::MsgBox(QStringLiteral("Multiple records exists, unable to run function in selected mode"),
                          forms::vbCritical | forms::vbOKOnly, QStringLiteral("Xavora"));
        return 0;
    }
    try {
        if (!(rs->BOF_() && rs->EOF_())) {
            rs->MoveFirst();
            naid = vb::CLng(rs->Fields(QStringLiteral("NAID")).Value());
        }
    } catch (const vb::Error&) {
    }
    CloseQuietly(rs);
    return naid;
}

// ---- Names and codes

void clsCustomerFunctions::SplitContactName(const QString& strWholeName, QString& strTitle, QString& strFore1,
                                            QString& strFore2, QString& strSur, QString* strOtherFores)
{
    // Runs of spaces are reduced to one so that splitting at single spaces yields no empty words.
    QString name = strWholeName.trimmed();
    while (name.contains(QStringLiteral("  "))) name.replace(QStringLiteral("  "), QStringLiteral(" "));
    // All outputs, including the title, keep what the caller had in them.
    if (name.isEmpty()) return;

    // Every word kept, however many (numbers dropped).
    QStringList words;
    const QString joinedTitle = QStringLiteral("Mr & Mrs ");
    qsizetype start = 0;
    for (;;) {
        const qsizetype space = name.indexOf(QLatin1Char(' '), start);
        if (space < 0) {
            const QString last = name.mid(start);
            if (!vb::IsNumeric(vb::Variant(last))) words << last;
            break;
        }
        QString word;
        // The joint title contains spaces, so it is taken as one word before ordinary splitting.
        // "Mr & Mrs John Smith" gives "Mr & Mrs", "John" and "Smith". This test is case-sensitive
        // and applies only at the very start of the name.
        if (words.isEmpty() && start == 0 && name.startsWith(joinedTitle)) {
            word = joinedTitle.trimmed();
            start = joinedTitle.size();
        } else {
            word = name.mid(start, space - start);
            start = space + 1;
        }
        if (!vb::IsNumeric(vb::Variant(word))) words << word;
    }

    const qsizetype c = words.size();
    // Reached when the name held nothing but numbers: the title is cleared, while the forenames
    // and surname keep the caller's values.
    if (c == 0) {
        strTitle.clear();
        return;
    }
    // A single word is taken as the surname, even if it is in the list of titles.
    if (c == 1) {
        strTitle.clear();
        strFore1.clear();
        strFore2.clear();
        strSur = words[0];
        return;
    }
    const bool hasTitle = PersonTitles().contains(words[0].toUpper());
    // The first word that is a forename, and the first of the other forenames.
    const qsizetype first = hasTitle ? 1 : 0;
    strTitle = hasTitle ? words[0] : QString();
    strSur = words[c - 1];
    // For "Dr Ann Beth Cara Evans" there are 5 words and first is 1, so 3 forenames: "Ann" and
    // "Beth" fill the two outputs and "Cara" goes to the others. Without a title first is 0 and
    // the count starts at the first word.
    const qsizetype forenames = c - 1 - first;   // words between the title and the surname
    strFore1 = forenames >= 1 ? words[first] : QString();
    strFore2 = forenames >= 2 ? words[first + 1] : QString();
    if (forenames >= 3 && strOtherFores) {
        // Further forenames are appended to what the caller's string already holds; with fewer
        // than three forenames it is not touched.
        QString others = *strOtherFores;
        for (qsizetype i = first + 2; i < c - 1; ++i) others += QLatin1Char(' ') + words[i];
        *strOtherFores = others.trimmed();
    }
}

QString clsCustomerFunctions::RemoveInfoFromBusName(const QString& strIn, bool* blnFirstOut)
{
    QString text = strIn;
    // Stops and commas become spaces, not nothing, so "J.Smith" stays two words. After trimming,
    // an ending such as "Ltd." can match "Ltd".
    text.replace(QLatin1Char('.'), QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char(' '));
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    // Cuts from the first opening bracket to the last closing one, with everything between: "Hill
    // (North) Farm (2)" becomes "Hill".
    if (open >= 0 && close >= 0 && open < close) text = text.left(open) + text.mid(close + 1);
    text = text.trimmed();
    bool firstOut = true;
    if (!text.isEmpty()) {
        // Each removal starts the list again, as business names often carry several endings:
        // "Smith & Sons Ltd" loses "Ltd", then "& Sons", and leaves "Smith". The loop ends because
        // each round shortens the text, and empty text matches no word.
        bool removed = true;
        while (removed) {
            removed = false;
            for (const QString& word : BusinessWords()) {
                if (text.right(word.size()).toUpper() == word.toUpper()) {
                    text = text.left(text.size() - std::min(text.size(), word.size())).trimmed();
                    removed = true;
                    break;
                }
            }
        }
        // The longest title wins, so "Mr & Mrs Hill" loses all 8 characters of the title and not
        // just "Mr". Only one title is removed.
        qsizetype longest = 0;
        for (const QString& title : BusinessTitles())
            if (text.left(title.size()).toUpper() == title.toUpper() && title.size() > longest) longest = title.size();
        if (longest > 0) text = text.mid(longest).trimmed();
        firstOut = false;
    }
    if (blnFirstOut) *blnFirstOut = firstOut;
    // If stripping uses up the whole name, as with "Farm Ltd", the name is returned as it was
    // given, so a non-empty input never gives an empty result.
    return text.isEmpty() ? strIn : text;
}

QString clsCustomerFunctions::CreateSortCode(const QString& strIn, std::int32_t lLen)
{
    bool firstOut = false;
    // The sort word of a cleaned name is normally its last one: "Mr J Brown" becomes "J Brown",
    // then "BROWN", and with a length of 3 the code is "BRO".
    QString text = RemoveInfoFromBusName(strIn, &firstOut);
    if (text.contains(QLatin1Char(' ')))
        text = firstOut ? text.left(text.indexOf(QLatin1Char(' '))) : text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
    text = text.toUpper();
    return lLen >= 1 ? text.left(lLen) : text;
}

QString clsCustomerFunctions::GetCountryCodeText(const QString& strCode)
{
    // The comparison is exact and case-sensitive, so "E" gives "England" but "e" gives "Unknown".
    for (const CountryCode& c : kCountryCodes)
        if (strCode == QString::fromUtf16(c.code)) return QString::fromUtf16(c.text);
    return QStringLiteral("Unknown");
}

std::shared_ptr<jet::ado::Recordset> clsCustomerFunctions::GetCountryCodesRS()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    // ADO needs the fields of a recordset without a data source to be defined before Open. It also
    // needs the client-side cursor chosen below, as no server holds the rows.
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 1);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adChar, 16);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    for (const CountryCode& c : kCountryCodes) {
        const QString code = QString::fromUtf16(c.code);
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")).setValue(vb::Variant(code));
        rs->Fields(QStringLiteral("FullDescription")).setValue(vb::Variant(GetCountryCodeText(code)));
        rs->Update();
    }
    // Each AddNew moves to the new row, so a caller that wants to read the list from the start
    // must call MoveFirst.
    return rs;
}
