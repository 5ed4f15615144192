// The analysis row of an invoice line, the full-and-final settlement of a
// purchase or sales invoice, and unique references for system documents.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/DataBase_Update_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

jet::Database& AnalysisDb() { return *xavora::g_dbDataSet; }
// A short array is allowed: slots beyond its end read as Empty, which AnalysisNumber turns into 0.
const vb::Variant& AnalysisAt(const vb::VariantArray& a, int i)
{
    static const vb::Variant empty;
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : empty;
}
double AnalysisNumber(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? 0.0 : vb::CDbl(v); }

// A dynaset, because the callers edit, add or delete through it. It is at EOF when the line has no
// analysis row.
jet::RecordsetPtr AnalysisRows(std::int32_t lngInvID)
{
    return AnalysisDb().OpenRecordset(QStringLiteral("SELECT * FROM InvoiceAn WHERE IAInvID = ") + QString::number(lngInvID),
                                      jet::dbOpenDynaset);
}

// An amount brought to the money format and back.
vb::Currency AnalysisRounded(vb::Currency amount)
{
    // Currency carries four decimals, so the trip through text drops what the format does not
    // show: with 0.00, 12.3456 becomes 12.35. A blank format setting falls back to two decimals.
    const QString fmt = xavora::g->strCurFormat.isEmpty() ? QStringLiteral("0.00") : xavora::g->strCurFormat;
    return vb::CCur(vb::Variant(vb::Format(vb::Variant(amount), fmt)));
}

// Marks every line of the document as closed by settlement.
void AnalysisMarkSettled(const jet::RecordsetPtr& rsLines)
{
    // Needs at least one line and leaves the recordset at its end, so a caller has to find its
    // line again afterwards.
    for (rsLines->MoveFirst(); !rsLines->EOF_(); rsLines->MoveNext()) {
        rsLines->Edit();
        rsLines->Fields(QStringLiteral("InvPRCreated")).SetValue(QStringLiteral("S"));
        rsLines->Update();
    }
}

} // namespace

namespace DataBase_Update_Functions {

// Finds the row by the line's InvID and then deletes, edits or adds it. Values come from slots 1
// to 5; slot 0 is not read.
bool AOAIAL(std::int32_t lngInvID, const vb::VariantArray& vntAnalysis)
{
    try {
        double sum = 0;
        // Absolute values are summed so that amounts of opposite sign, such as 5 and -5, do not
        // cancel out and pass for an empty analysis.
        for (int i = 1; i <= 5; ++i) sum += std::fabs(AnalysisNumber(AnalysisAt(vntAnalysis, i)));
        const bool present = sum != 0;
        jet::RecordsetPtr rs = AnalysisRows(lngInvID);
        if (!rs->EOF_()) {
            if (!present) {
                rs->Delete();
                rs->Close();
                return true;
            }
            rs->Edit();
        } else {
            rs->AddNew();
            rs->Fields(QStringLiteral("IAInvID")).SetValue(lngInvID);
        }
        static const char* const fields[] = {"IACur1", "IACur2", "IACur3", "IACur4"};
        for (int i = 0; i < 4; ++i)
            rs->Fields(QString::fromLatin1(fields[i])).SetValue(vb::CCur(vb::Variant(AnalysisNumber(AnalysisAt(vntAnalysis, i + 1)))));
        rs->Fields(QStringLiteral("IASng1")).SetValue(static_cast<float>(AnalysisNumber(AnalysisAt(vntAnalysis, 5))));
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
        rs->Close();
        return true;
    } catch (const vb::Error& e) {
        // No transaction is begun here, so the one undone is the caller's, with everything written
        // in it before. The error goes on with its number and description kept and this function's
        // name put around the source.
        if (AnalysisDb().TransactionLevel() > 0) AnalysisDb().Rollback();
        throw vb::Error(e.Number(), QStringLiteral("AOAIAL (") + e.Source() + QLatin1Char(')'), e.Description());
    }
}

// A line without an analysis row is no failure: the answer is True either way.
bool DIAL(std::int32_t lngInvID)
{
    try {
        jet::RecordsetPtr rs = AnalysisRows(lngInvID);
        if (!rs->EOF_()) rs->Delete();
        rs->Close();
        return true;
    } catch (const vb::Error& e) {
        // As in AOAIAL, an error undoes the caller's open transaction before it is passed on.
        if (AnalysisDb().TransactionLevel() > 0) AnalysisDb().Rollback();
        throw vb::Error(e.Number(), QStringLiteral("DIAL (") + e.Source() + QLatin1Char(')'), e.Description());
    }
}

// Copies the first line of the given type into a negative line and marks the existing lines as
// settled. With the invoice's own date the new line joins the invoice; otherwise it forms a
// document of its own and two opposite payments balance the two. Steps done before a False stay
// written until the caller rolls back.
bool AddFullAndFinalSettlement(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, const QString& strVatRate,
                               vb::Currency curVAT, vb::Currency curAmount, const QString& strType, vb::Date dtmDate)
{
    if (!rsLines || (rsLines->BOF_() && rsLines->EOF_())) return false;
    // Both amounts are rounded before the net is worked out, so net and VAT add up exactly to the
    // rounded gross.
    const vb::Currency vat = AnalysisRounded(curVAT);
    const vb::Currency amount = AnalysisRounded(curAmount);
    const QString criteria = QStringLiteral("InvType = ") + ulvshared::SqlQuote(strType);
    // Puts rsLines on the first line of the type. It is repeated after each marking run, which
    // ends past the last line, because the calls that follow receive the recordset as it stands.
    const auto seekLine = [&] {
        rsLines->MoveFirst();
        rsLines->FindFirst(criteria);
        return !rsLines->NoMatch();
    };
    if (!seekLine()) return false;

    // Reads from the current line, so all the values must be fetched before AnalysisMarkSettled
    // moves the recordset.
    const auto field = [&rsLines](const char* name) { return rsLines->Fields(QString::fromLatin1(name)).Value(); };
    // Slots count from 1, and those after 20 stay Empty.
    vb::VariantArray line(27);
    line[1] = 0;
    line[2] = field("InvNAID");
    line[5] = field("InvNom");
    line[6] = field("InvCC");
    line[7] = field("InvType");
    line[8] = QStringLiteral("#") + QString::number(vb::CLng(field("InvID"))) + QStringLiteral(" - Full & Final Settlement");
    line[9] = -(amount - vat);
    line[10] = -vat;
    line[11] = strVatRate;
    line[12] = 0;
    line[13] = 0;
    line[14] = QString();
    line[15] = QString();
    // Gross 120 with VAT 20 gives a net of -100 and VAT of -20, which takes the full 120 off.
    line[16] = QString();
    line[17] = 0;
    line[18] = 0;
    line[19] = field("InvDueDate");
    line[20] = field("InvPaidInd");
    const vb::Variant storedDate = field("InvDate");
    const std::int32_t naid = vb::NzLng(field("InvNAID"));
    std::int32_t next = 0;

    // Only the day counts, not the time. A stored value that is not a date fails the first test
    // and leads to a separate document.
    if (storedDate.IsDateType() && vb::DateOnly(vb::CDate(storedDate)).serial == vb::DateOnly(dtmDate).serial) {
        // The stored date and reference are reused because, with the customer, they identify the
        // document the line belongs to.
        line[3] = storedDate;
        line[4] = field("InvRef");
        AnalysisMarkSettled(rsLines);
        if (!seekLine()) return false;
        if (!AddNewInvoiceLine(line, rsLines, rsPayments, true, next, nullptr, QStringLiteral("S"), false,
                               QStringLiteral("S")))
            return false;
        Shared_Orvex_Data_Functions().InvoiceChecker(rsLines, rsPayments, vb::Date(0), QStringLiteral("S"));
        return true;
    }

    AnalysisMarkSettled(rsLines);
    if (!seekLine()) return false;
    // The settlement document works on recordsets of its own, so its line is not added to those of
    // the invoice.
    jet::RecordsetPtr rsSummary, rsNewLines, rsNewPayments;
    Accounts_Functions::GetInvoiceLines(rsSummary, rsNewLines, rsNewPayments, 0, QStringLiteral("02/01/61"),
                                        QStringLiteral("XXX"), QStringLiteral("P"));
    // The settlement document's reference must be free on its own date.
    const QString ref = Data_Handling::GetUniqueInvoiceRef(QStringLiteral("SYS"), naid, dtmDate, strType, 1);
    line[3] = vb::DateOnly(dtmDate);
    line[4] = ref;
    // The invoice is paid with the amount and the new document below with its negative, both
    // through C1 under the same reference and date: 120 and -120 leave C1 unchanged.
    bool ok = Shared_Orvex_Data_Functions().AddPayment(strType, rsLines, rsPayments, QStringLiteral("C1"), amount, ref,
                                                       vb::DateOnly(dtmDate), QStringLiteral("S"));
    if (ok) {
        ok = AddNewInvoiceLine(line, rsNewLines, rsNewPayments, true, next, nullptr, QStringLiteral("S"), false,
                               QStringLiteral("S"));
        // The new document as it now stands, for its payment.
        rsNewLines->Close();
        rsNewPayments->Close();
        rsNewLines.reset();
        rsNewPayments.reset();
        // Uses the same customer, date and reference the line was written with; a difference in
        // any of them would not find the new document.
        if (ok) invoiceledger::OpenDocumentRecordsets(naid, line[3], ref, rsNewLines, rsNewPayments);
        if (ok)
            ok = Shared_Orvex_Data_Functions().AddPayment(strType, rsNewLines, rsNewPayments, QStringLiteral("C1"), -amount,
                                                          ref, vb::DateOnly(dtmDate), QStringLiteral("S"));
        if (ok) Shared_Orvex_Data_Functions().InvoiceChecker(rsNewLines, rsNewPayments, vb::Date(0), QStringLiteral("S"));
    }
    // The pointers may be null here, as they were reset before the reopening, which is skipped
    // when the line could not be added.
    if (rsNewLines) rsNewLines->Close();
    if (rsNewPayments) rsNewPayments->Close();
    return ok;
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

QString GetUniqueInvoiceRef(const QString& strPrefix, std::int32_t lngNAID, vb::Date dtmDate, const QString& strType,
                            std::int32_t lngStart)
{
    // With SYS1 and SYS2 in use and a start of 1, the third pass returns SYS3. The reference is
    // not reserved, so it is free only until another invoice takes it.
    for (std::int32_t n = lngStart;; ++n) {
        const QString ref = strPrefix + QString::number(n);
        if (!xavora::DAO_ADO->DoesInvExist(lngNAID, dtmDate, ref, strType)) return ref;
    }
}

} // namespace Data_Handling
