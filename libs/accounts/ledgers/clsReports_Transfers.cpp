// Transfers of money between the business's own accounts: two Invoice lines
// without a customer, the from line ("F") and the to line ("T") numbered one
// after it.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Control.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/RangeControls.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

// Selects transfer lines from Invoice and turns each from/to pair into one row.
// CreateTransferQuery builds the filter and opens the lines in InvId order; ReturnTransfers
// depends on that order because it pairs records by position. Both optional filters test columns
// that ReturnTransfers requires to be equal within a pair, the date and the reference, so a pair
// is kept or dropped as a whole. An empty argument sets no limit. ReturnTransfers catches its own
// vb::Error failures, so a caller sees either a message or a shorter list.
void clsReports::CreateTransferQuery(jet::RecordsetPtr& rsOut, const QString& strStartDate,
                                     const QString& strEndDate, const QString& strTranRef)
{
    const QString ref = ulvshared::SqlEscape(strTranRef);
    QString sql = QStringLiteral("Select InvNAID,InvId,InvDate,InvRef,InvNom,InvType,InvDesc,InvNet,InvVAT,InvVatClaim,"
                                 "InvPRCreated from Invoice ");
    sql += QStringLiteral("WHERE InvNAID = 0 AND ");
    const bool hasStart = !strStartDate.isEmpty(), hasEnd = !strEndDate.isEmpty();
    // Jet reads a date between # signs month first whatever the regional settings, hence the
    // conversion. Both limits are inclusive.
    if (hasStart && hasEnd)
        sql += QStringLiteral("InvDate BETWEEN #") + PF().DateToUSstr(strStartDate) + QStringLiteral("# AND #")
               + PF().DateToUSstr(strEndDate) + QStringLiteral("# AND ");
    else if (hasStart)
        sql += QStringLiteral("InvDate >= #") + PF().DateToUSstr(strStartDate) + QStringLiteral("# AND ");
    else if (hasEnd)
        sql += QStringLiteral("InvDate <= #") + PF().DateToUSstr(strEndDate) + QStringLiteral("# AND ");
    if (!ref.isEmpty()) sql += QStringLiteral("InvRef = '") + ref + QStringLiteral("' AND ");
    // The brackets matter: AND binds tighter than OR, so without them every "T" line would pass
    // whatever its date, reference or customer number.
    sql += QStringLiteral("(InvType = 'F' or InvType = 'T')");
    sql += QStringLiteral("ORDER BY InvId ASC");
    // An empty name makes a temporary query that is not stored in the database. The snapshot type
    // supports the FindFirst used by ReturnTransfers.
    jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(QString(), sql);
    rsOut = qd->OpenRecordset(jet::dbOpenSnapshot);
}

void clsReports::ReturnTransfers(jet::RecordsetPtr& rsIn, std::shared_ptr<jet::ado::Recordset>& rsOut,
                                 forms::Control* ctrProgressBar)
{
    try {
        jet::Recordset& in = *rsIn;
        const bool rows = !(in.BOF_() && in.EOF_());
        if (rows) {
            // Going to the last record makes RecordCount complete, since DAO counts only the
            // records visited so far.
            in.MoveLast();
            in.MoveFirst();
            const QString first = in(QStringLiteral("InvType")).ToString();
            if (first == QLatin1String("F")) {
                in.FindFirst(QStringLiteral("InvType <> 'T' AND InvType <> 'F'"));
                if (!in.NoMatch())
                    vb::Raise(2001, QStringLiteral("ReturnTransfers"), QStringLiteral("Mixed Types in Recordset"));
                // The search moved the current record, so the walk has to be set back to the
                // start.
                in.MoveFirst();
            } else if (first == QLatin1String("T")) {
                vb::Raise(2001, QStringLiteral("Return Transfers Function"),
                          QStringLiteral("1st Record in Transfer file is To"));
            } else {
                vb::Raise(2001, QStringLiteral("Return Transfers Function"), QStringLiteral("1st Record has Invalid Type"));
            }
        }

        auto out = std::make_shared<jet::ado::Recordset>();
        out->Fields().Append(QStringLiteral("TranNAID"), jet::ado::adInteger);
        out->Fields().Append(QStringLiteral("TranID"), jet::ado::adInteger);
        out->Fields().Append(QStringLiteral("TranDate"), jet::ado::adChar, 10);
        // TranDate is day-first text and would sort wrongly: "05/04/24" comes before "10/03/24".
        // The date serial sorts by time, 45361 for 10 March 2024 and 45387 for 5 April 2024.
        out->Fields().Append(QStringLiteral("TranDateSort"), jet::ado::adInteger);
        out->Fields().Append(QStringLiteral("TranDesc"), jet::ado::adChar, 30);
        out->Fields().Append(QStringLiteral("TranRef"), jet::ado::adChar, 10);
        out->Fields().Append(QStringLiteral("TranNet"), jet::ado::adCurrency);
        out->Fields().Append(QStringLiteral("TranFromNom"), jet::ado::adChar, 10);
        out->Fields().Append(QStringLiteral("TranToNom"), jet::ado::adChar, 10);
        out->Fields().Append(QStringLiteral("TranVatClaim"), jet::ado::adInteger);
        out->Fields().Append(QStringLiteral("TranPRCreated"), jet::ado::adChar, 1);
        out->setCursorType(jet::ado::adOpenStatic);
        out->Open();
        // Handed over while still empty, so that rows added before a later matching error still
        // reach the caller.
        rsOut = out;

        auto* bar = dynamic_cast<forms::ProgressBar*>(ctrProgressBar);
        const bool withBar = rows && bar && PF().Exists(ctrProgressBar);
        if (rows && withBar) {
            in.MoveLast();
            bar->Max(in.RecordCount());
        }
        if (rows) {
            in.MoveFirst();
            if (withBar) bar->Value(1);
            const long count = in.RecordCount();
            vb::Variant fromID, fromNAID, fromDate, fromRef, fromNom, fromDesc, fromNet;
            // Null equals nothing here, not even another Null, so a pair whose descriptions are
            // both Null is a matching error.
            auto same = [](const vb::Variant& a, const vb::Variant& b) {
                if (a.IsNull() || b.IsNull()) return false;
                return vb::CStr(a) == vb::CStr(b);
            };
            for (long n = 1; n <= count; ++n) {
                // Position decides the role: odd records are from lines, even ones to lines. With
                // an odd count the last record is remembered but adds no row.
                if (n % 2 == 1) {
                    fromID = in(QStringLiteral("InvID"));
                    fromNAID = in(QStringLiteral("InvNAID"));
                    fromDate = in(QStringLiteral("InvDate"));
                    fromRef = in(QStringLiteral("InvRef"));
                    fromNom = in(QStringLiteral("InvNom"));
                    fromDesc = in(QStringLiteral("InvDesc"));
                    fromNet = in(QStringLiteral("InvNet"));
                    vb::CStr(fromNom);   // a missing account ends the member
                } else {
                    const bool matches = same(in(QStringLiteral("InvNAID")), fromNAID)
                                         && same(in(QStringLiteral("InvDate")), fromDate)
                                         && same(in(QStringLiteral("InvRef")), fromRef)
                                         && same(in(QStringLiteral("InvDesc")), fromDesc)
                                         && vb::NzStr(in(QStringLiteral("InvType"))) == QLatin1String("T");
                    // Names the from line, which is numbered one below the current to line: for
                    // InvID 12 the text ends in 11.
                    const QString matchError = QStringLiteral("Transfer Matching Error on Hash ")
                                               + QString::number(vb::CLng(in(QStringLiteral("InvID"))) - 1);
                    if (!matches) vb::Raise(3001, QStringLiteral("Return Transfers"), matchError);
                    const vb::Currency net = vb::CCur(in(QStringLiteral("InvNet")));
                    const vb::Currency remembered = vb::CCur(fromNet);
                    // The two amounts may be equal or opposite, so 250.00 matches both 250.00 and
                    // -250.00. The raw values are compared, which leaves no rounding tolerance.
                    if (!(net.raw == remembered.raw || net.raw == -remembered.raw))
                        vb::Raise(3001, QStringLiteral("Return Transfers"), matchError);
                    const QString toNom = vb::CStr(in(QStringLiteral("InvNom")));
                    const QString fromAccount = vb::CStr(fromNom);
                    // A pair from account P0 still has to pass the checks above, but gets no row.
                    if (fromAccount != QLatin1String("P0")) {
                        const std::int32_t sign = PF().TransferSign(fromAccount, toNom);
                        // Converted before AddNew, so a failing conversion does not leave a
                        // half-filled new record.
                        const vb::Date date = vb::CDate(fromDate);
                        out->AddNew();
                        out->Fields("TranNAID").setValue(fromNAID);
                        out->Fields("TranID").setValue(fromID);
                        out->Fields("TranDate").setValue(vb::Variant(vb::Format(vb::Variant(date), QStringLiteral("DD/MM/YY"))));
                        out->Fields("TranDateSort").setValue(vb::Variant(vb::CLng(vb::Variant(date.serial))));
                        out->Fields("TranDesc").setValue(fromDesc);
                        out->Fields("TranRef").setValue(fromRef);
                        // The amount is the from line's, with its sign set by the two accounts.
                        // The VAT claim and PRCreated values below come from the to line instead.
                        out->Fields("TranNet").setValue(vb::Variant(remembered * double(sign)));
                        out->Fields("TranFromNom").setValue(vb::Variant(fromAccount));
                        out->Fields("TranToNom").setValue(vb::Variant(toNom));
                        out->Fields("TranVatClaim").setValue(in(QStringLiteral("InvVatClaim")));
                        out->Fields("TranPRCreated").setValue(in(QStringLiteral("InvPRCreated")));
                        out->Update();
                    }
                }
                // The bar starts at 1, so it reaches Max one record early; the test stops it from
                // going past. With 4 records it shows 1, 2, 3, 4 and stays at 4.
                if (withBar && bar->Value() != bar->Max()) bar->Value(bar->Value() + 1);
                if (!in.EOF_()) in.MoveNext();
            }
        }
        in.Close();
        out->setSort(QStringLiteral("TranDateSort ASC, TranID ASC"));
    } catch (const vb::Error& e) {
        // A wrong input file is told to the user; any other failure ends the
        // list where it stopped.
        if (e.Number() == 2001)
            forms::MsgBox(e.Description(), forms::vbOKOnly | forms::vbCritical, e.Source());
    }
}
