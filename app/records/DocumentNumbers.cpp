// The accounts ledger's counters in the Control row: the next line number,
// the document numbers and each bank account's cheque and payment-reference
// numbers; the bank reconciliation marks; reading one nominal code's row.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/records/ControlNumberBatch.h"
#include "app/records/Data_Handling.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace {

// Reads and advances the counters in the Control row, looks up nominal codes and stamps reconciled
// payments. Two values outlive the calls: the code of the last nominal opened by OpenNominalCode,
// and the list that LoadDocumentNumberFields fills, which is empty until that has run.
// GetNextDocumentNo writes through the shared Control recordset while that is locked and by a
// direct UPDATE otherwise. CommitBankReconciliation wraps its own work in a transaction.
jet::Database& DocNoDb() { return *xavora::g_dbDataSet; }
QString DocNoText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }

std::vector<std::array<QString, 2>>& DocNoFields()
{
    static std::vector<std::array<QString, 2>> fields;
    return fields;
}
QString& DocNoCurrentNominal()
{
    static QString code;
    return code;
}

// A bank account's code: "B" and its number.
bool DocNoIsBankCode(const QString& code)
{
    // The code becomes part of a Control field name, so nothing but a capital B with one to four
    // digits passes. Callers upper-case it first.
    static const QRegularExpression bank(QStringLiteral("^B[0-9]{1,4}$"));
    return bank.match(code).hasMatch();
}

} // namespace

namespace Data_Handling {

// A number from CountedControlNumber takes precedence over the stored one. If there is neither
// that nor a Control row, the global keeps its old value.
void RefreshNextACCHash()
{
    std::int32_t counted = 0;
    if (DataBase_Update_Functions::CountedControlNumber(QStringLiteral("CFNextInv"), counted)) {
        xavora::g->g_lngNextACCHash = counted;
        return;
    }
    jet::RecordsetPtr rs = DocNoDb().OpenRecordset(QStringLiteral("SELECT CFNextInv FROM Control"), jet::dbOpenSnapshot);
    if (!rs->EOF_()) xavora::g->g_lngNextACCHash = vb::NzLng(rs->Fields(0L).Value());
}

// Succeeds when exactly one row matches the letter and number. " B012 " is trimmed, split into B
// and 12, and remembered as B12. A false result can still leave rsOut replaced by a recordset that
// is not on a usable row.
bool OpenNominalCode(jet::RecordsetPtr& rsOut, const QString& strCode, bool blnLocked)
{
    try {
        const QString code = strCode.trimmed();
        bool numeric = false;
        const long number = code.mid(1).trimmed().toLong(&numeric);
        // Cleared before the checks, so that after a failure CurrentNominalCode is empty and does
        // not name the previous account.
        DocNoCurrentNominal().clear();
        if (code.size() < 2 || !numeric) return false;
        rsOut = DocNoDb().OpenRecordset(QStringLiteral("SELECT * FROM NominalCodes WHERE NomType = %1 AND NomNo = %2")
                                            .arg(ulvshared::SqlQuote(code.left(1)))
                                            .arg(number),
                                        blnLocked ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
        // Counting stops at two, which is enough to tell a duplicate. It moves the cursor off the
        // row, hence the MoveFirst below.
        long rows = 0;
        while (!rsOut->EOF_() && rows < 2) {
            ++rows;
            rsOut->MoveNext();
        }
        if (rows != 1) return false;
        rsOut->MoveFirst();
        DocNoCurrentNominal() = code.left(1) + QString::number(number);
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }
}

QString CurrentNominalCode() { return DocNoCurrentNominal(); }

// Records strNumber as used and moves the matching counter past it; strNumber itself is merely
// trimmed. With a counter at 105, using 105 sets 106, using 110 sets 111, and using 100 changes
// nothing. Text that is not a whole number, such as "A12", touches no counter.
void GetNextDocumentNo(QString& strNumber, const QString& strKind, const QString& strBank, const QString& strSide,
                       bool blnRef)
{
    strNumber = strNumber.trimmed();
    bool numeric = false;
    const qlonglong used = strNumber.toLongLong(&numeric);
    if (!numeric) return;
    try {
        QString field;
        const QString kind = strKind.trimmed().toUpper();
        // A kind, when given, decides alone, and the bank and side are not looked at. An unknown
        // kind leaves field empty and ends the call below.
        if (!kind.isEmpty()) {
            static const struct { const char* kind; const char* field; } kinds[] = {
                {"QUOTE", "CFNextQuoteNo"}, {"ORDER", "CFNextOrderNo"},   {"GOODS", "CFNextGoodsNo"},
                {"INVOICE", "CFNextSalesNo"}, {"CREDIT", "CFNextCreditNo"}};
            for (const auto& k : kinds)
                if (kind == QLatin1String(k.kind)) field = QString::fromLatin1(k.field);
        } else {
            const QString bank = strBank.trimmed().toUpper();
            const QString side = strSide.trimmed().toUpper();
            if (!DocNoIsBankCode(bank)) return;
            // The two sides use the fields the other way round. For B1 without blnRef, side P
            // takes CFB1NextChqNo and side S takes CFB1NextPayRef; blnRef swaps them.
            if (side == QLatin1String("P"))
                field = QStringLiteral("CF") + bank + (blnRef ? QStringLiteral("NextPayRef") : QStringLiteral("NextChqNo"));
            else if (side == QLatin1String("S"))
                field = QStringLiteral("CF") + bank + (blnRef ? QStringLiteral("NextChqNo") : QStringLiteral("NextPayRef"));
        }
        if (field.isEmpty()) return;
        // The counter is stored as a 32-bit number and used + 1 must still fit, so 2147483647 is
        // refused. The catch below drops error 3421 silently, leaving the counter as it was.
        if (used < -2147483647LL || used >= 2147483647LL)
            vb::Raise(3421, QStringLiteral("GetNextDocumentNo"), QStringLiteral("Data type conversion error."));
        const jet::RecordsetPtr& control = xavora::g->g_rsControl;
        // While the shared Control recordset is locked, the counter is read and written through
        // it, so the recordset and the stored row do not drift apart.
        const bool lockedHere = control && xavora::g->g_dicControlLocked.isSet()
                                && xavora::g->g_dicControlLocked->Count() >= 1;
        jet::RecordsetPtr rs =
            lockedHere ? control : DocNoDb().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
        if (rs->EOF_() || !rs->Fields().Contains(field)) return;
        // The field holds the next free number, so a lower one was passed earlier and must not
        // pull the counter back. A null counts as 0.
        if (used < vb::NzLng(rs->Fields(field).Value())) return;
        if (lockedHere) {
            rs->Edit();
            rs->Fields(field).SetValue(static_cast<std::int32_t>(used + 1));
            rs->Update();
        } else {
            DocNoDb().Execute(QStringLiteral("UPDATE Control SET %1 = %2").arg(field).arg(used + 1), jet::dbFailOnError);
        }
    } catch (const vb::Error& e) {
        if (e.Number() == 3421) return;
        ErrorHandling::ShowErrorAndEnd(e);
    }
}

const std::vector<std::array<QString, 2>>& DocumentNumberFields() { return DocNoFields(); }

// Builds label and value pairs in a local list and swaps it in at the end, so an error on the way
// leaves the earlier list intact. The label SALE reads the field that GetNextDocumentNo calls
// INVOICE.
void LoadDocumentNumberFields()
{
    jet::RecordsetPtr rsBanks = DocNoDb().OpenRecordset(
        QStringLiteral("SELECT NomType + cstr(NomNo) AS Code FROM NominalCodes WHERE NomDesc <> '@Empty' AND NomType = "
                       "'B' ORDER by NomNo ASC"),
        jet::dbOpenSnapshot);
    jet::RecordsetPtr rsControl = DocNoDb().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    std::vector<std::array<QString, 2>> fields;
    // A bank account may have no such field in Control; its entry is then listed with an empty
    // value.
    const auto value = [&rsControl](const QString& field) {
        if (rsControl->EOF_() || !rsControl->Fields().Contains(field)) return QString();
        return DocNoText(rsControl->Fields(field).Value());
    };
    fields.push_back({QStringLiteral("QUOTE"), value(QStringLiteral("CFNextQuoteNo"))});
    fields.push_back({QStringLiteral("ORDER"), value(QStringLiteral("CFNextOrderNo"))});
    fields.push_back({QStringLiteral("GOODS"), value(QStringLiteral("CFNextGoodsNo"))});
    fields.push_back({QStringLiteral("SALE"), value(QStringLiteral("CFNextSalesNo"))});
    // Prefix and number are joined into one text: "CN" and 57 give "CN57".
    fields.push_back({QStringLiteral("CREDIT"), value(QStringLiteral("CFCreditPrefix")) + value(QStringLiteral("CFNextCreditNo"))});
    for (; !rsBanks->EOF_(); rsBanks->MoveNext()) {
        const QString code = DocNoText(rsBanks->Fields(0L).Value()).trimmed();
        fields.push_back({code + QStringLiteral("ChqNo"), value(QStringLiteral("CF") + code + QStringLiteral("NextChqNo"))});
        fields.push_back({code + QStringLiteral("PayRef"), value(QStringLiteral("CF") + code + QStringLiteral("NextPayRef"))});
    }
    rsBanks->Close();
    rsControl->Close();
    DocNoFields() = std::move(fields);
}

// Max over no rows is null, which the query turns into 0, so an empty Payments table gives 0.
std::int32_t GetMaxPayID()
{
    jet::RecordsetPtr rs = DocNoDb().OpenRecordset(
        QStringLiteral("    SELECT    iif(isnull(max(PayID)),0,max(PayID)) AS MPayID FROM    Payments "), jet::dbOpenSnapshot);
    const std::int32_t id = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(QStringLiteral("MPayID")).Value());
    rs->Close();
    return id;
}

// E keeps the sign and R reverses it, so 100 becomes -100. The letters are compared as they are,
// and a small "e" raises the error.
vb::Currency PRADVFUV(const QString& strType, vb::Currency curAmount)
{
    if (strType == QLatin1String("E")) return curAmount;
    if (strType == QLatin1String("R")) return -curAmount;
    vb::Raise(22522, QStringLiteral("PRADVFUV"), QStringLiteral("Invalid Nominal for PR Adjustment"));
}

} // namespace Data_Handling

namespace DataBase_Update_Functions {

// Replaces the provisional mark -1 in PayBRec with the next reconciliation number. Marks and
// counter share one transaction, so a number cannot be given to payments without CFLastBR moving
// on.
bool CommitBankReconciliation(jet::RecordsetPtr& rsPayments)
{
    jet::Database& db = DocNoDb();
    db.BeginTrans();
    try {
        jet::RecordsetPtr rsControl = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        std::int32_t last = vb::NzLng(rsControl->Fields(QStringLiteral("CFLastBR")).Value());
        // With CFLastBR at 0 the first number given is 2; with 7 it is 8.
        if (last == 0) last = 1;
        if (rsPayments && !(rsPayments->BOF_() && rsPayments->EOF_())) {
            rsPayments->FindFirst(QStringLiteral("PayBRec = -1"));
            while (!rsPayments->NoMatch()) {
                rsPayments->Edit();
                rsPayments->Fields(QStringLiteral("PayBRec")).SetValue(last + 1);
                rsPayments->Update();
                // The search restarts from the top. The row just stamped no longer matches -1,
                // which is what brings the loop to its end.
                rsPayments->FindFirst(QStringLiteral("PayBRec = -1"));
            }
        }
        // The counter moves on even when no payment was marked.
        rsControl->Edit();
        rsControl->Fields(QStringLiteral("CFLastBR")).SetValue(last + 1);
        rsControl->Update();
        rsControl->Close();
        db.CommitTrans();
        return true;
    } catch (const vb::Error& e) {
        db.Rollback();
        if (rsPayments) {
            // The rows may still show values that were rolled back, so they are read again. A
            // failure here is ignored so that the original error is the one shown.
            try { rsPayments->Requery(); } catch (...) {}
        }
        ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }
}

} // namespace DataBase_Update_Functions
