// The customer record form's commit: the last checks, the questions about
// holdings, and the write of the row under the Control lock in one
// transaction.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/records/Customer_Functions.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/ui/modResize.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>

// Saves the form and closes it if the save succeeded. The button handler makes sure there is a
// sort code and calls CommitCustomer, which asks its questions, takes the Control lock and then
// either hands a delivery address to the owning form or writes the row in a transaction.
// WriteCustomerFields only fills a row already put into add or edit mode, so its caller has to
// store it. Once the lock is taken, each return path shown releases it, and a caught error also
// rolls back a transaction still open. The rest of the program learns what was saved from
// g_strLastAmendedItem, set just before a successful return.
void frmCustDetail::cmdCommit_Click()
{
    // Override cursors stack in Qt, so each way out of this method must restore exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only a new record has its sort code made from the business name. On an existing record a
    // blank code counts as the user's own change and is refused below.
    if (m_new && txtNASeq->Text().trimmed().isEmpty())
        txtNASeq->Text(Customer_Functions::MakeSortCode(txtNABusName->Text().trimmed()));
    if (txtNASeq->Text().trimmed().isEmpty()) {
        txtNASeq->SetFocus();
        forms::Beep();
        QApplication::restoreOverrideCursor();
        return;
    }
    const bool done = CommitCustomer();
    QApplication::restoreOverrideCursor();
    // CommitCustomer can unload the form itself when a new record gets no number, so the form is
    // closed here only after a success and while it is still loaded.
    if (done && Loaded()) {
        if (m_rsCustomer && xavora::DAO_ADO->RSExistsNew(m_rsCustomer)) m_rsCustomer->Close();
        m_rsCustomer.reset();
        forms::Unload(*this);
    }
}

// Copies the boxes into the current row of rs, which must already be in AddNew or Edit. Nothing is
// stored until the caller calls Update or AddCustomerRecord.
void frmCustDetail::WriteCustomerFields(jet::Recordset& rs)
{
    const QString type = typeText();
    auto set = [&rs](const char* field, const vb::Variant& value) { rs.Fields(QString::fromLatin1(field)).SetValue(value); };
    set("NAUserRef", txtNAUserRef->Text().trimmed());
    set("NARecType", type);
    // A saved delivery address carries its own number in its name. For record 1234 the prefix
    // #1234: takes 6 of the 35 characters, leaving 29 for the name. A new one has no number yet,
    // so only the name is written, cut to the same length.
    if (m_delivery && !m_new)
        set("NABusName", (QStringLiteral("#") + QString::number(m_naid) + QStringLiteral(":") + txtNABusName->Text().trimmed()).left(35));
    else if (m_delivery)
        set("NABusName", txtNABusName->Text().trimmed().left(35));
    else
        set("NABusName", txtNABusName->Text().trimmed());
    // These boxes are stored exactly as typed, untrimmed. A field that needs converting or depends
    // on the record type must stay out of this table and be set separately.
    const struct {
        const char* field;
        forms::TextBox* box;
    } plain[] = {{"NAName", txtNAName},           {"NASeq", txtNASeq},           {"NAAdd1", txtNAAdd1},
                 {"NAAdd2", txtNAAdd2},           {"NAVillage", txtNAVillage},   {"NATown", txtNATown},
                 {"NACounty", txtNACounty},       {"NAPostCode", txtNAPostCode}, {"NAWorkTel", txtNAWorkTel},
                 {"NAHomeTel", txtNAHomeTel},     {"NAMobileTel", txtNAMobileTel}, {"NAMobileTel2", txtNAMobileTel2},
                 {"NAMobileTel3", txtNAMobileTel3}, {"NAFaxTel", txtNAFaxTel},   {"NAEMailADD", txtNAEMailADD},
                 {"NABankName", txtNABankName},   {"NAAccNo", txtNAAccNo},       {"NAAutoRef", txtNAAutoRef},
                 {"NAAccName", txtNAAccName},     {"NABeneRef", txtNABeneRef},   {"NADebitCard", txtNADebitCard},
                 {"NAVATNo", txtNAVATNo},         {"NAFABBL", txtNAFABBL},       {"NAACCS", txtNAACCS},
                 {"NAOrganic", txtNAOrganic}};
    for (const auto& p : plain) set(p.field, p.box->Text());
    set("NASortCode", maskedToStore(mebNASortCode, m_sortCode, Public_Functions::FormatSortCode));
    set("NAMAFFHold", maskedToStore(mebNAMAFFHold, m_holding, Public_Functions::FormatCPHFromMask));
    // With the country box disabled the field is not touched, so an existing row keeps its country
    // code.
    if (datacboNACountryCode->Enabled()) set("NACountryCode", chosenCode(m_rsCountry, datacboNACountryCode->Text()));
    set("NAOtherRef", (m_new ? type : m_storedType).contains(QLatin1Char('T')) && txtRevOfficeNo->Visible()
                          ? txtRevOfficeNo->Text()
                          : txtNAOtherRef->Text());
    // For these types one field holds two values, the upper-cased comment and the herd number,
    // parted by a bar: "abc" and "12" are stored as ABC|12.
    if (type.contains(QLatin1Char('@')) || type.contains(QLatin1Char('^')))
        set("NAComment", txtNAComment->Text().toUpper() + QStringLiteral("|") + txtHerdNo->Text());
    else
        set("NAComment", txtNAComment->Text());
    // The group is chosen only when adding, so amending a record leaves its group alone.
    if (m_new) {
        // The first customer group (by description); none leaves the default group to the adding.
        jet::RecordsetPtr groups = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'X2' ORDER BY SLGDesc"), jet::dbOpenSnapshot);
        set("NAGroup", groups->EOF_() ? vb::Variant(0) : groups->Fields(0).Value());
        groups->Close();
    }
    set("NADiscount", vb::Val(txtNADiscount->Text()));
    set("NACost", Public_Functions::AmountFromText(txtNACost->Text()));
    set("NAInvType", chosenCode(m_rsInvType, cboNAInvType->Text()));
    set("NAPayType", chosenCode(m_rsPayType, cboNAPayType->Text()));
    // Status A is stored as an empty string, so code reading the field must treat blank as A.
    const QString status = chosenCode(m_rsStatus, cboNAStatus->Text());
    set("NAStatus", status == QLatin1String("A") ? QString() : status);
    set("NAParent", m_delivery ? static_cast<std::int32_t>(std::max(0L, m_parentNAID)) : 0);
    set("NAStatementMode", QString(chkStatementEmail->Value() == 1 ? QStringLiteral("E") : QString()) +
                               (chkStatementFax->Value() == 1 ? QStringLiteral("F") : QString()));
}

// True only if the last run was not itself a direct debit run and this member has a notification.
// The flag starts as true, so unless GetLastLMRun clears it the answer is no and the notification
// is not looked up.
bool frmCustDetail::MemberNotifiedForDirectDebit(std::int32_t lngNAID)
{
    Shared_Orvex_Data_Functions ledger;
    bool directDebitRun = true;
    ledger.GetLastLMRun(directDebitRun);
    return !directDebitRun && ledger.HasDDNotification(lngNAID);
}

// Returns true once the record is committed or handed to the owning form, and false if the user
// backs out, a check fails or the save is undone. The questions that can stop the save come before
// LockControl, so the lock is not held while the user decides on them.
bool frmCustDetail::CommitCustomer()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // 1.
    if (txtNASeq->Text().trimmed().isEmpty()) {
        txtNASeq->SetFocus();
        forms::Beep();
        return false;
    }
    // 2.
    QString type = TypeTextFromGrid();
    // 3. A member told to pay by direct debit in the last statement run.
    if (!m_new && g.g_intLMLevel > 0 && listed(m_rsPayType, cboNAPayType->Text()) && type.contains(QLatin1Char('F')) &&
        m_storedPayType == QLatin1String("D") && chosenCode(m_rsPayType, cboNAPayType->Text()) != QLatin1String("D") &&
        MemberNotifiedForDirectDebit(static_cast<std::int32_t>(m_naid))) {
        // Cancel is the default button, so pressing Enter without reading keeps the member in the
        // direct debit run.
        if (modResize::MsgBoxCenterOnForm(
                QStringLiteral("This member was notified to pay by Direct Debit in the last statement run\rChanging the "
                               "payment option will EXCLUDE them from the Direct Debit Processing run\r\rAre you sure "
                               "you wish to change the payment method?"),
                forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbQuestion, g.g_strProgName, this) != forms::vbOK) {
            // The payment type is on the Bank Details page, so that tab is selected before the box
            // gets the focus.
            tabCustomer->SelectedItem(tabCustomer->Item(QStringLiteral("BNos")));
            cboNAPayType->SetFocus();
            forms::Beep();
            return false;
        }
    }
    // 4. Associating or un-associating a holding that movements name.
    bool rebuildMoves = false;
    // Comparing the two contains results finds only a change of the @ mark. Going from F@ to F or
    // back asks the question, while F@ to C@ does not. The movements are searched only after such
    // a change.
    if (!m_new && m_storedType.contains(QLatin1Char('@')) != type.contains(QLatin1Char('@')) &&
        pf.MovementsLinkedToNAID(static_cast<std::int32_t>(m_naid))) {
        const bool removing = m_storedType.contains(QLatin1Char('@'));
        const QString question =
            removing ? QStringLiteral("Un-associating a holding will cause previous 'Internal' movements to be converted "
                                      "to 'External' movments\n\nAre you sure you wish to un-associate this holding?")
                     : QStringLiteral("Associating a holding will cause previous 'External' movements to be converted "
                                      "to 'Internal' movments\n\nAre you sure you wish to associate this holding?");
        if (modResize::MsgBoxCenterOnForm(question, forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbQuestion,
                                          g.g_strProgName, this) != forms::vbOK) {
            cboNARecType->SetFocus();
            return false;
        }
        // Only noted here. The rebuild has to wait until the row with the new type has been
        // written.
        rebuildMoves = true;
    }
    // 6.1 A bank account needs its title.
    if (!m_bankCode.isEmpty() && bankTitleMissing()) return false;
    // 5. A refused lock saves nothing and leaves the form open (its own message has said why).
    if (!pf.LockControl(QStringLiteral("Add/Amend Customer"), QString())) return false;

    // A delivery address of a customer not yet saved goes into its owner's pending table.
    if (m_delivery && m_parentNAID == 0 && m_owner) {
        // Works on a copy and passes the whole table back to the owner. m_entry counts from 1, so
        // 2 replaces the element at index 1; 0, or a number past the end, adds a new entry.
        DeliveryTable table = m_pending;
        if (m_entry > 0 && m_entry <= static_cast<int>(table.size()))
            table[static_cast<std::size_t>(m_entry - 1)] = entryFromFields();
        else
            table.push_back(entryFromFields());
        m_owner->SetDeliveryAddressArrayForNewCust(table);
        // Nothing was written to the database on this path, but the lock was already taken and
        // must be released before returning.
        pf.UnlockControl();
        g.g_strLastAmendedItem = txtNABusName->Text();
        return true;
    }
    // From here on the form's own recordset is used, so it must be open. The catch block needs the
    // reference too, to cancel a half-finished edit.
    jet::Recordset& rs = *m_rsCustomer;
    bool inTrans = false;
    try {
        g.WSDll->BeginTrans();
        // Set only after BeginTrans has succeeded, so the catch block never rolls back a
        // transaction that was not started.
        inTrans = true;
        std::int32_t naid = static_cast<std::int32_t>(m_naid);
        if (m_new) {
            // 7.
            rs.AddNew();
            WriteCustomerFields(rs);
            naid = DataBase_Update_Functions::AddCustomerRecord(m_rsCustomer);
            // Zero means no record was added. The transaction and the lock are released and the
            // form is closed, and returning false keeps the button handler from unloading it a
            // second time.
            if (naid == 0) {
                g.WSDll->Rollback();
                inTrans = false;
                g.g_rsControl->Requery();
                pf.UnlockControl();
                forms::Unload(*this);
                return false;
            }
            // The number is kept on the form as well. Delivery addresses entered before the
            // customer was saved can be written only now that they have a parent number to refer
            // to.
            m_naid = naid;
            if (!m_delivery && !m_pending.empty()) SaveNewDeliveryAddresses(naid);
        } else {
            // 8.1 An operator with a login stays an operator.
            if (m_storedType.contains(QLatin1Char('O')) && !type.contains(QLatin1Char('O'))) {
                // Looks for a login belonging to this record. The loop stops at the first match,
                // and a missing recordset counts as no login.
                bool all = false;
                jet::RecordsetPtr logins = Data_Handling::GetLoginUsersRS(all);
                bool hasLogin = false;
                for (; logins && !logins->EOF_() && !hasLogin; logins->MoveNext())
                    hasLogin = vb::NzLng(logins->Fields(QStringLiteral("LONAID")).Value()) == m_naid;
                if (logins) logins->Close();
                if (hasLogin) {
                    modResize::MsgBoxCenterOnForm(QStringLiteral("This operator has a password set.\r\n\r\nYou must "
                                                                 "remove their password before you can remove them "
                                                                 "from the Operators List."),
                                                  forms::vbInformation, g.g_strProgName, this);
                    // The save goes on with the operator mark put back. The box is changed along
                    // with the local variable because WriteCustomerFields takes the type from
                    // typeText(), not from this variable.
                    type += QStringLiteral("O");
                    cboNARecType->Text(type);
                }
            }
            // 8.2
            rs.Edit();
            WriteCustomerFields(rs);
            // The row must be stored before the group moves are rebuilt, so that the rebuild finds
            // the new type.
            rs.Update();
            // 8.3
            if (rebuildMoves) ToolKit::RebuildGroupMovesFromMovements(0);
        }
        // 6.3 The bank's nominal, opening balance and next numbers.
        if (!m_bankCode.isEmpty()) writeBankAccount(naid);
        // 9. The saved row, read back.
        jet::RecordsetPtr saved = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(naid), jet::dbOpenSnapshot);
        auto field = [&saved](const char* name) { return vb::NzStr(saved->Fields(QString::fromLatin1(name)).Value()); };
        // A record of type ^ also feeds shared settings: the home country, the organic flag, the
        // ear tag settings and the business name in the Control row and the globals. They are
        // taken from the row as read back, not from the boxes.
        if (field("NARecType").contains(QLatin1Char('^'))) {
            g.g_strHomeCountry = field("NACountryCode");
            g.g_bOrganic = !field("NAOrganic").trimmed().isEmpty();
            DataSetSettings::SetEarTagSettings(*xavora::g_dbDataSet);
            g.g_rsControl->Edit();
            g.g_rsControl->Fields(QStringLiteral("CFBusinessName")).SetValue(field("NABusName"));
            g.g_rsControl->Update();
            g.strCompName = field("NABusName");
        }
        // 9.3 The additional information, for a record added now or on file.
        if (!m_delivery || m_entry == 0) WriteAddInfo(naid);
        // What is reported depends on how the form was opened. Bank B1 titled Current gives "B1 -
        // Current", NADispName joins the user reference and the name, another result field gives
        // its own value, and otherwise the business name is used.
        QString result;
        if (!m_bankCode.isEmpty())
            result = m_bankCode + QStringLiteral(" - ") + txtNomDesc->Text().trimmed();
        else if (m_resultField == QLatin1String("NADispName"))
            result = (field("NAUserRef") + QStringLiteral(" ") + field("NABusName")).trimmed();
        else if (!m_resultField.isEmpty())
            result = vb::NzStr(saved->Fields(m_resultField).Value());
        else
            result = field("NABusName");
        saved->Close();
        g.WSDll->CommitTrans();
        // Cleared straight after the commit, so an error in a later step does not try to roll back
        // finished work.
        inTrans = false;
        pf.UnlockControl();
        g.g_strLastAmendedItem = result;
        return true;
    } catch (const vb::Error& e) {
        // Nothing of a failed save stays: rolled back, the lock free, the form open.
        try {
            // A pending AddNew or Edit is cancelled before the rollback. An error while cancelling
            // is swallowed so that the rollback and the unlock still happen.
            if (rs.EditMode() != 0) rs.CancelUpdate();
        } catch (const vb::Error&) {
        }
        if (inTrans) g.WSDll->Rollback();
        // The shared Control recordset may still show values that were just rolled back, so it is
        // read again. A failure here is ignored because the lock has to be released either way.
        try {
            g.g_rsControl->Requery();
        } catch (const vb::Error&) {
        }
        // The lock is released before the error is shown, so it is not held while the message
        // waits for an answer.
        pf.UnlockControl();
        ErrorHandling::ShowHandledError(e, QStringLiteral("frmCustDetail.CommitCustomer"));
        return false;
    }
}
