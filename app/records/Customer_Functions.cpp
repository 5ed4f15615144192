// Adding a customer row (from a recordset or from arrays of values), and the
// sort code of a business name.
#include "app/records/Customer_Functions.h"
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace DataBase_Update_Functions {

// Hands the row to AddNewCustomer, which gives the new NAID. A null rsNew is raised as error 91
// inside the try, so it takes the same path as a failed save: edit dropped, message unless silent,
// answer 0.
std::int32_t AddCustomerRecord(const jet::RecordsetPtr& rsNew, bool blnSilent)
{
    try {
        if (!rsNew) vb::Raise(91, QStringLiteral("AddCustomerRecord"));
        return xavora::pf->AddNewCustomer(rsNew);
    } catch (const vb::Error&) {
        try {
            // CancelUpdate is called only while an edit or AddNew is pending. Its own try keeps a
            // failing cancel from hiding the message and the 0 answer.
            if (rsNew && rsNew->EditMode() != 0) rsNew->CancelUpdate();
        } catch (const vb::Error&) {
        }
        if (!blnSilent)
            modResize::MsgBoxCenterOnForm(QStringLiteral("An error occurred whilst adding the customer.\r\n\r\n"
                                                         "New Customer NOT Added!"),
                                          forms::vbExclamation, xavora::g->g_strProgName);
        return 0;
    }
}

} // namespace DataBase_Update_Functions

namespace Customer_Functions {

// Uses the program's shared customer functions object when there is one and a temporary one
// otherwise, so a sort code can be made before the globals are set up.
QString MakeSortCode(const QString& strBusName)
{
    if (xavora::g && xavora::g->C_customerFunctions) return xavora::g->C_customerFunctions->CreateSortCode(strBusName);
    return clsCustomerFunctions().CreateSortCode(strBusName);
}

// The position in this list is the contract with the caller: value 0 goes to NAUserRef, value 4 to
// NABusName, value 36 to NAParent. Inserting or moving a name shifts the values after it into
// other columns. NAID is absent because AddCustomerFromArrays sets it from the counter.
const std::vector<QString>& CustomerArrayFields()
{
    static const std::vector<QString> fields = {
        QStringLiteral("NAUserRef"),   QStringLiteral("NARecType"),     QStringLiteral("NASeq"),
        QStringLiteral("NAName"),      QStringLiteral("NABusName"),     QStringLiteral("NAAdd1"),
        QStringLiteral("NAAdd2"),      QStringLiteral("NAVillage"),     QStringLiteral("NATown"),
        QStringLiteral("NACounty"),    QStringLiteral("NAPostCode"),    QStringLiteral("NAWorkTel"),
        QStringLiteral("NAHomeTel"),   QStringLiteral("NAMobileTel"),   QStringLiteral("NAFaxTel"),
        QStringLiteral("NAEMailADD"),  QStringLiteral("NABankName"),    QStringLiteral("NASortCode"),
        QStringLiteral("NAAccNo"),     QStringLiteral("NAAutoRef"),     QStringLiteral("NAAccName"),
        QStringLiteral("NABeneRef"),   QStringLiteral("NADebitCard"),   QStringLiteral("NAVATNo"),
        QStringLiteral("NAMAFFHold"),  QStringLiteral("NACountryCode"), QStringLiteral("NAFABBL"),
        QStringLiteral("NAACCS"),      QStringLiteral("NAOrganic"),     QStringLiteral("NAOtherRef"),
        QStringLiteral("NAComment"),   QStringLiteral("NAGroup"),       QStringLiteral("NACost"),
        QStringLiteral("NADiscount"),  QStringLiteral("NAInvType"),     QStringLiteral("NAStatus"),
        QStringLiteral("NAParent")};
    return fields;
}

// Works by position like CustomerArrayFields, from ZDBRecType at 0 to ZDBGeneral at 15. ZDBNAID is
// left out because it is filled with the new customer's number.
const std::vector<QString>& CustomerDBArrayFields()
{
    static const std::vector<QString> fields = {
        QStringLiteral("ZDBRecType"),    QStringLiteral("ZDBName"),       QStringLiteral("ZDBSecretary"),
        QStringLiteral("ZDBSLevel"),     QStringLiteral("ZDBSPMode"),     QStringLiteral("ZDBSExpiryDate"),
        QStringLiteral("ZDBSComment"),   QStringLiteral("ZDBOtherEMail"), QStringLiteral("ZDBBCMS"),
        QStringLiteral("ZDBNetwork"),    QStringLiteral("ZDBDOSProgs"),   QStringLiteral("ZDBOrvexProgs"),
        QStringLiteral("ZDBUpdateMode"), QStringLiteral("ZDBOrvexVer"),   QStringLiteral("ZDBOtherProgs"),
        QStringLiteral("ZDBGeneral")};
    return fields;
}

namespace {

// Stops at the shorter of the two lists. Five customer values fill NAUserRef to NABusName and
// leave NAAdd1 onwards unset; values beyond the last field are ignored. The recordset must already
// be in AddNew or Edit.
void customerFunctionsFillRow(jet::Recordset& rs, const std::vector<QString>& fields,
                              const std::vector<vb::Variant>& values)
{
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
        rs.Fields(fields[i]).SetValue(values[i]);
}

} // namespace

// Saves the Customers row, then the raised counter, then the optional UlvorDB row, all under one
// number. With blnTransOpen nothing is rolled back here: the Customers row may already be saved
// when a later step fails, so a caller who gets 0 must undo its own transaction.
std::int32_t AddCustomerFromArrays(const std::vector<vb::Variant>& vntCustomer,
                                   const std::vector<vb::Variant>& vntCustomerDB, bool blnSilent, bool blnTransOpen)
{
    auto& g = *xavora::g;
    const bool ownTrans = !blnTransOpen;
    jet::RecordsetPtr rsCust, rsDB;
    // Used on both the success and the error path. A pending edit is cancelled before the close,
    // and each recordset has its own try so that trouble with the first does not leave the second
    // open.
    auto closeBoth = [&] {
        for (jet::RecordsetPtr* rs : {&rsCust, &rsDB}) {
            try {
                if (*rs && (*rs)->EditMode() != 0) (*rs)->CancelUpdate();
                if (*rs) (*rs)->Close();
            } catch (const vb::Error&) {
            }
            rs->reset();
        }
    };
    // Set only once BeginTrans has succeeded, so the error path never rolls back a transaction
    // that was not started here.
    bool began = false;
    try {
        if (ownTrans) {
            g.WSDll->BeginTrans();
            began = true;
        }
        // The NAID = 0 filter keeps the numbered customers from being loaded; the recordset is
        // only needed for appending.
        rsCust = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NAID = 0"),
                                                    jet::dbOpenDynaset);
        const bool withDB = !vntCustomerDB.empty();
        if (withDB)
            rsDB = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM UlvorDB WHERE ZDBNAID = 0"),
                                                      jet::dbOpenDynaset);
        // Checked before any row is written, since both the number and its successor go through
        // this recordset.
        if (!g.g_rsControl) vb::Raise(91, QStringLiteral("AddCustomerFromArrays"));
        const std::int32_t naid = vb::CLng(g.g_rsControl->Fields(QStringLiteral("CFNextNA")).Value());

        rsCust->AddNew();
        rsCust->Fields(QStringLiteral("NAID")).SetValue(vb::Variant(naid));
        customerFunctionsFillRow(*rsCust, CustomerArrayFields(), vntCustomer);
        // Runs after the values are filled in and before Update, because a short value array
        // leaves fields of the new row unset.
        xavora::DAO_ADO->NoNullRecordLine(rsCust);
        rsCust->Update();

        // The counter moves on only after the customer row is saved. With CFNextNA at 418 the
        // customer becomes 418 and the counter 419.
        g.g_rsControl->Edit();
        g.g_rsControl->Fields(QStringLiteral("CFNextNA")).SetValue(vb::Variant(naid + 1));
        g.g_rsControl->Update();

        if (withDB) {
            rsDB->AddNew();
            // The same number links this row to the Customers row just added.
            rsDB->Fields(QStringLiteral("ZDBNAID")).SetValue(vb::Variant(naid));
            customerFunctionsFillRow(*rsDB, CustomerDBArrayFields(), vntCustomerDB);
            xavora::DAO_ADO->NoNullRecordLine(rsDB);
            rsDB->Update();
        }
        // Both recordsets are closed before the commit. If the commit itself raises, began is
        // still true and the handler rolls back.
        closeBoth();
        if (began) g.WSDll->CommitTrans();
        return naid;
    } catch (const vb::Error& e) {
        closeBoth();
        try {
            // The shared Control recordset outlives this call, so an edit left pending on it would
            // get in the way of the next user of the counter.
            if (g.g_rsControl && g.g_rsControl->EditMode() != 0) g.g_rsControl->CancelUpdate();
        } catch (const vb::Error&) {
        }
        if (began) {
            g.WSDll->Rollback();
            // The Control row read again: a number raised inside the rolled back work is gone.
            try {
                if (g.g_rsControl) g.g_rsControl->Requery();
            } catch (const vb::Error&) {
            }
        }
        if (!blnSilent)
            modResize::MsgBoxCenterOnForm(QStringLiteral("An error occurred whilst adding the customer.\r\n\r\n"
                                                         "New Customer NOT Added! - (")
                                              + e.Description() + QStringLiteral(")"),
                                          forms::vbInformation, g.g_strProgName);
        return 0;
    }
}

} // namespace Customer_Functions
