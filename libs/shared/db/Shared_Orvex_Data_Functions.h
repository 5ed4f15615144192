#pragma once
// Shared_Orvex_Data_Functions: the shared routines that keep the accounts
// documents and their payments in step.  InvoiceChecker settles one document:
// it checks that the lines and payments belong together, merges its payments
// and sets every line's paid state and due date anew.  It reads the no-date
// value and the working date through the library's global state object.
// The record helpers read and mark one animal or movement of the open data
// set (g.DBDll) and choose the area a screen opens on.
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

class Shared_Orvex_Data_Functions : public vb::Object {
public:
    // Settles one document.  rsInv holds its lines (one customer, date and
    // reference, in InvID order) and rsPay their payments, both updatable.
    //  - A line of another customer, date or reference raises 4351, a payment
    //    of no line of the document 4352.
    //  - The main type is the first line's; the document's amount is the net
    //    plus VAT of the lines of that type less that of the other lines.
    //    When the other lines make it negative, the main type changes between
    //    "P" and "S" and the amount changes sign.
    //  - Payments with the same nominal, date, reference and reconciliation
    //    mark become one payment on the first line of the main type (the
    //    amounts of payments of lines of another type count negative); the
    //    others of the group are deleted.  strPayMarkerIn, when given, goes
    //    into PayPRCreated of the kept payments.
    //  - InvPaidInd of every line: "P" part paid, "F" paid, "O" overpaid; "N"
    //    without payments (or "F" when the document comes to nothing).  The
    //    purchase and sale lines of a document not fully paid are due on
    //    dtmDueDateIn, or (with no date given) on the working date where they
    //    still carry the no-date value; a fully paid document's lines carry
    //    the no-date value.
    // Errors are shown in the error box and end the check; what was changed
    // before stays.
    void InvoiceChecker(const jet::RecordsetPtr& rsInv, jet::RecordsetPtr& rsPay, vb::Date dtmDueDateIn = vb::Date(0),
                        const QString& strPayMarkerIn = {});
    // What InvoiceChecker makes of a document whose only line is the one in
    // rsNew's edit buffer (no other line, no payment): its paid state and due
    // date set in the buffer, so that the line is written settled.
    void SettleLoneLine(jet::Recordset& rsNew, vb::Date dtmDueDateIn = vb::Date(0));
    // The same for a line about to be written with these values, as its
    // fields store them: its paid state into vntPaidInd, and its due date
    // into vntDueDate, which holds the line's own (true when it changed).
    bool SettleLoneLineValues(const vb::Variant& vntNet, const vb::Variant& vntVAT, const vb::Variant& vntType,
                              vb::Variant& vntPaidInd, vb::Variant& vntDueDate, vb::Date dtmDueDateIn = vb::Date(0));

    // Sets LSDeleteInd of the animal lngLSIDNo to strIndicator; with
    // blnKeepSold an animal already "S" keeps it.  Returns True.  No such
    // animal, or several, raises 99191.
    bool ChangeLSDeleteInd(std::int32_t lngLSIDNo, const QString& strIndicator, bool blnKeepSold = false);

    // The value of a field of the movement lngMoveID; strFields may name
    // several fields, comma-separated, which come back as an array of their
    // values in that order.  No such movement, or several, raises 35425; a
    // name that is not a field of Movements raises 5.
    vb::Variant GetMoveField(std::int32_t lngMoveID, const QString& strFields);

    // The area a screen opens on, given the other mode in use: OT with a
    // mode of its own (or the member or milk ledger when licensed), else the
    // first licensed of ACC, BM, FM, SM, OT, and DS when none.  Returned
    // through strArea and kept as g_strLastArea.
    void SetDefaultArea(QString& strArea, const QString& strOtherMode);

    // The customer number of the "Not Recorded" business, added when
    // missing; blnControlLocked says the caller holds the Control lock.  0
    // when it cannot be had.
    std::int32_t GetNOTRECORDEDNAID(bool blnControlLocked);

    // ---- Payments of a document (Shared_Orvex_Data_Functions_Payments.cpp)
    // Adds a payment to a purchase ("P") or sales ("S") document: rsLines and
    // rsPayments are its lines and payments (updatable).  The payment hangs
    // on the first line of the side's type, else on one of the other type
    // with the amount negated; PayBRec 0, PayPRCreated the marker.  The
    // paid state is then rebuilt.  A side other than "P" or "S" (10030), a
    // transfer (10031) or a document with no line to hang the payment on
    // (10032) is shown in the error box, as is any other error: False.
    bool AddPayment(const QString& strSide, const jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                    const QString& strNominal, const vb::Variant& vntAmount, const QString& strRef,
                    const vb::Variant& vntDate, const QString& strMarker = {});
    // A field of the Payments row lngPayID: none raises 34510, several 34511
    // (source "GetPayField").
    vb::Variant GetPayField(std::int32_t lngPayID, const QString& strField);
    // ---- end of payments of a document
    // ---- Member ledger runs (Shared_Orvex_Data_Functions_MemberLedger.cpp)
    // The latest member-ledger run (LMUpdatedRuns, the highest LMRRunNo),
    // 0 when none; blnDirectDebitRun its LMRDirectDebitRun, True when there
    // is no run.
    std::int32_t GetLastLMRun(bool& blnDirectDebitRun);
    // True when a direct-debit notification (LMDDNotification) is on file
    // for the member.
    bool HasDDNotification(std::int32_t lngNAID);
    // ---- end of Member ledger runs
};
