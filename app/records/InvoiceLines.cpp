// Invoice lines and their payments: adding a line (with its payment, its
// analysis row, its profit record and the revaluation of its stock item),
// deleting one while keeping the document's payments in step, whether a
// document may still change, and opening a line for editing.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QHash>

namespace {

jet::Database& InvLinesDb() { return *xavora::g_dbDataSet; }

bool InvLinesBlank(const vb::Variant& v)
{
    return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().trimmed().isEmpty());
}
QString InvLinesText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }
vb::Currency InvLinesMoney(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? vb::Currency() : vb::CCur(v); }
const vb::Variant& InvLinesAt(const vb::VariantArray& a, int i)
{
    static const vb::Variant empty;
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : empty;
}
void InvLinesPut(const jet::RecordsetPtr& rs, const char* field, const vb::Variant& v)
{
    if (!InvLinesBlank(v)) rs->Fields(QString::fromLatin1(field)).SetValue(v);
}
void InvLinesPutText(const jet::RecordsetPtr& rs, const char* field, const vb::Variant& v, int maxLen)
{
    if (!v.IsEmpty() && !v.IsNull()) rs->Fields(QString::fromLatin1(field)).SetValue(InvLinesText(v).left(maxLen));
}

// The refusals of adding a line: shown in the error box, the line not added.
constexpr long kInvLinesStockYearRefused = -2147213504;
constexpr long kInvLinesBadVatFlag = 10021;
constexpr long kInvLinesECVatBatch = 10022;

// How many InCallersTransaction scopes are open.
int g_invLinesCallersTransactionDepth = 0;

// A savepoint for one writer: everything it wrote goes when it fails.  Inside
// an InCallersTransaction (with a transaction open) there is none: the
// caller undoes its whole transaction when the writer fails.
class InvLinesSavepoint {
public:
    InvLinesSavepoint()
        : m_own(g_invLinesCallersTransactionDepth == 0 || InvLinesDb().TransactionLevel() == 0)
    {
        if (m_own) InvLinesDb().BeginTrans();
    }
    ~InvLinesSavepoint()
    {
        if (m_own && !m_done) {
            try { InvLinesDb().Rollback(); } catch (...) {}
        }
    }
    void Commit()
    {
        if (m_own) InvLinesDb().CommitTrans();
        m_done = true;
    }

private:
    bool m_own;
    bool m_done = false;
};

// Whether every line of the recordset belongs to the line's document (an
// import hands one recordset to the lines of many documents).
bool InvLinesOneDocument(const jet::RecordsetPtr& rs, const vb::VariantArray& line)
{
    const std::int32_t naid = InvLinesBlank(line[2]) ? 0 : vb::CLng(line[2]);
    const double date = InvLinesBlank(line[3]) ? 0 : vb::CDate(line[3]).serial;
    const QString ref = InvLinesText(line[4]).left(10).trimmed();
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant d = rs->Fields(QStringLiteral("InvDate")).Value();
        if (vb::NzLng(rs->Fields(QStringLiteral("InvNAID")).Value()) != naid || !d.IsDateType() || vb::CDate(d).serial != date
            || InvLinesText(rs->Fields(QStringLiteral("InvRef")).Value()).trimmed() != ref)
            return false;
    }
    return true;
}

// The stock types a StockTypeBatch keeps (for its data set only), by nominal.
struct InvLinesStockTypes {
    const jet::Database* db = nullptr;
    QHash<QString, QString> byNominal;
};
int g_invLinesStockTypeDepth = 0;
InvLinesStockTypes g_invLinesStockTypes;

// The stock type of the nominal, remembered while a StockTypeBatch lives.
QString InvLinesStockTypeOf(const QString& nominal)
{
    auto read = [&nominal] {
        return xavora::pf->GetNominalField(nominal, QStringLiteral("NomStkType")).trimmed();
    };
    if (g_invLinesStockTypeDepth == 0) return read();
    if (g_invLinesStockTypes.db != xavora::g_dbDataSet.get()) {
        g_invLinesStockTypes = InvLinesStockTypes();
        g_invLinesStockTypes.db = xavora::g_dbDataSet.get();
    }
    auto it = g_invLinesStockTypes.byNominal.constFind(nominal);
    if (it != g_invLinesStockTypes.byNominal.constEnd()) return *it;
    // A blank answer (a nominal not on file, shown to the user as an error)
    // is asked again next time, as without the batch.
    const QString type = read();
    if (!type.isEmpty()) g_invLinesStockTypes.byNominal.insert(nominal, type);
    return type;
}

// The condition that picks a document's lines.
QString InvLinesDocumentWhere(std::int32_t lngNAID, const vb::Variant& dtmDate, const QString& strRef)
{
    return QStringLiteral("InvNAID = ") + QString::number(lngNAID) + QStringLiteral(" AND InvDate = ")
           + ulvshared::SqlDate(vb::CDate(dtmDate)) + QStringLiteral(" AND InvRef = ") + ulvshared::SqlQuote(strRef);
}

bool InvLinesNoneFound(const QString& sql)
{
    jet::RecordsetPtr rs = InvLinesDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool none = rs->EOF_();
    rs->Close();
    return none;
}

// Whether the line about to be written as line id will be the only line of
// its document and have no payment: no line of the document is on file, none
// of the document's payments names the new number, the line brings none, and
// the line as written is found by the document's customer, day and reference.
// Settling such a document reads nothing but the line.
bool InvLinesOpensDocument(const vb::VariantArray& line, std::int32_t id, bool paid)
{
    if (paid || InvLinesBlank(line[2]) || InvLinesBlank(line[4]) || !line[3].IsDateType()) return false;
    const vb::Date day = vb::CDate(line[3]);
    if (vb::DateOnly(day).serial != day.serial) return false;
    const QString ref = InvLinesText(line[4]).left(10);
    if (ref.trimmed() != ref || ref.isEmpty()) return false;
    return InvLinesNoneFound(QStringLiteral("SELECT InvID FROM Invoice WHERE ")
                             + InvLinesDocumentWhere(vb::CLng(line[2]), line[3], ref)
                             + QStringLiteral(" UNION ALL SELECT PayID FROM Payments WHERE PayInvID = ")
                             + QString::number(id));
}

} // namespace

namespace invoiceledger {

StockTypeBatch::StockTypeBatch()
{
    if (g_invLinesStockTypeDepth++ == 0) g_invLinesStockTypes = InvLinesStockTypes();
}

StockTypeBatch::~StockTypeBatch()
{
    if (--g_invLinesStockTypeDepth == 0) g_invLinesStockTypes = InvLinesStockTypes();
}

InCallersTransaction::InCallersTransaction() { ++g_invLinesCallersTransactionDepth; }

InCallersTransaction::~InCallersTransaction() { --g_invLinesCallersTransactionDepth; }

// The lines and payments of one document, opened for updating.
void OpenDocumentRecordsets(std::int32_t lngNAID, const vb::Variant& dtmDate, const QString& strRef,
                            jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments)
{
    const QString where = InvLinesDocumentWhere(lngNAID, dtmDate, strRef);
    rsLines = InvLinesDb().OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE ") + where
                                             + QStringLiteral(" ORDER BY InvID"),
                                         jet::dbOpenDynaset);
    rsPayments = InvLinesDb().OpenRecordset(
        QStringLiteral("SELECT * FROM Payments WHERE PayInvID IN (SELECT InvID FROM Invoice WHERE ") + where
            + QStringLiteral(") ORDER BY PayID"),
        jet::dbOpenDynaset);
}

} // namespace invoiceledger

namespace DataBase_Update_Functions {

bool AddNewInvoiceLine(vb::VariantArray& vntLine, const jet::RecordsetPtr& rsLines,
                       const jet::RecordsetPtr& rsPayments, const vb::Variant& vntValue, std::int32_t& lngNextNo,
                       const vb::VariantArray* vntQuantities, const QString& strOrigin, bool blnFlag,
                       const QString& strPayOrigin)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (vntLine.size() < 27) vntLine.resize(27);
    const bool silent = !InvLinesBlank(vntValue) && vb::CBool(vntValue);
    const QString type = InvLinesText(vntLine[7]).trimmed();
    const QString nominal = InvLinesText(vntLine[5]).trimmed();
    const std::int32_t item = InvLinesBlank(vntLine[12]) ? 0 : vb::CLng(vntLine[12]);
    bool changed = false;
    std::int32_t id = 0;
    try {
        QString refusal;
        // A line without an on/off date is checked on its own date.
        const vb::Date onDate = vb::CDate(vntLine[3]);
        const vb::Date offDate = InvLinesBlank(vntLine[15]) ? onDate : vb::CDate(vntLine[15]);
        if (!Data_Handling::CheckOnOffDateYears(item, type, onDate, offDate, refusal))
            vb::Raise(kInvLinesStockYearRefused, QStringLiteral("AddNewInvoiceLine"), refusal);
        const double claim = InvLinesBlank(vntLine[17]) ? 0.0 : vb::CDbl(vntLine[17]);
        if (claim >= 0 && type != QLatin1String("P") && type != QLatin1String("S"))
            vb::Raise(kInvLinesBadVatFlag, QStringLiteral("Add Invoice Line"),
                      QStringLiteral("Invalid Vat Claim flag for Type '") + type + QStringLiteral("' Invoice"));
        const bool ecVat = InvLinesText(vntLine[11]).trimmed() == QLatin1String("VX");
        if (ecVat && !InvLinesText(vntLine[14]).trimmed().isEmpty())
            vb::Raise(kInvLinesECVatBatch, QStringLiteral("AddNewInvoiceLine"), QString());

        InvLinesSavepoint savepoint;
        invoiceledger::NextLineNumber number(QStringLiteral("Add Invoice Line"));
        id = number.Current() < 1 ? 1 : number.Current();
        const std::int32_t expected = InvLinesBlank(vntLine[1]) ? 0 : vb::CLng(vntLine[1]);
        changed = expected != 0 && expected != id;
        vntLine[1] = id;
        lngNextNo = id;

        // Paid at once: the payment's nominal, date, amount, reference and
        // reconciliation mark are elements 21 to 25.
        const QString payNom = InvLinesText(vntLine[21]).trimmed();
        const bool paid = !payNom.isEmpty() && payNom.toUpper() != QLatin1String("NP");
        // The due date of the line.
        vb::Date due;
        if (vntLine[19].IsDateType()) due = vb::CDate(vntLine[19]);
        // A line that opens a document of its own is written settled.
        const bool alone = !blnFlag && InvLinesOpensDocument(vntLine, id, paid);

        // The line goes into the document's recordset; without one, through
        // an import's kept recordset of new lines or one of its own.
        static const QString kNewLine = QStringLiteral("SELECT * FROM Invoice WHERE False");
        bool kept = false;
        const bool intoDocument = rsLines && rsLines->Updatable();
        jet::RecordsetPtr rs = intoDocument ? rsLines : animalrules::NewRowsRecordset(kNewLine, kept);
        try {
            rs->AddNew();
            rs->Fields(QStringLiteral("InvID")).SetValue(id);
            InvLinesPut(rs, "InvNAID", vntLine[2]);
            InvLinesPut(rs, "InvDate", vntLine[3]);
            InvLinesPutText(rs, "InvRef", vntLine[4], 10);
            InvLinesPutText(rs, "InvNom", vntLine[5], 4);
            if (!InvLinesBlank(vntLine[6])) InvLinesPutText(rs, "InvCC", vntLine[6], 4);
            InvLinesPutText(rs, "InvType", vntLine[7], 1);
            InvLinesPutText(rs, "InvDesc", vntLine[8], 30);
            InvLinesPut(rs, "InvNet", vntLine[9]);
            if (ecVat) {
                rs->Fields(QStringLiteral("InvBatchNo")).SetValue(InvLinesText(vntLine[10]).left(15));
                rs->Fields(QStringLiteral("InvVAT")).SetValue(vb::Currency());
            } else {
                InvLinesPut(rs, "InvVAT", vntLine[10]);
                InvLinesPutText(rs, "InvBatchNo", vntLine[14], 15);
            }
            InvLinesPutText(rs, "InvVATRate", vntLine[11], 2);
            InvLinesPut(rs, "InvStkID", vntLine[12]);
            InvLinesPut(rs, "InvLoc", vntLine[13]);
            InvLinesPut(rs, "InvOFDate", vntLine[15]);
            InvLinesPut(rs, "InvDuzDate", vntLine[16]);
            InvLinesPut(rs, "InvVatClaim", vntLine[17]);
            InvLinesPut(rs, "InvQty", vntLine[18]);
            InvLinesPut(rs, "InvDueDate", vntLine[19]);
            InvLinesPutText(rs, "InvPaidInd", vntLine[20], 1);
            InvLinesPut(rs, "InvSorDestID", vntLine[26]);
            rs->Fields(QStringLiteral("InvPRCreated")).SetValue(strOrigin.left(1));
            xavora::DAO_ADO->NoNullRecordLine(rs);
            if (alone) Shared_Orvex_Data_Functions().SettleLoneLine(*rs, due);
            rs->Update();
            if (intoDocument) rs->SetBookmark(rs->LastModified());
        } catch (...) {
            if (kept) animalrules::ForgetNewRows(kNewLine);
            if (intoDocument) {
                try { rs->CancelUpdate(); } catch (...) {}
            }
            throw;
        }
        if (!intoDocument && !kept) rs->Close();

        if (vntQuantities) AOAIAL(id, *vntQuantities);

        if (paid) {
            const bool intoPayments = rsPayments && rsPayments->Updatable();
            jet::RecordsetPtr rsPay = intoPayments ? rsPayments
                                                   : InvLinesDb().OpenRecordset(
                                                         QStringLiteral("SELECT * FROM Payments WHERE False"),
                                                         jet::dbOpenDynaset);
            rsPay->AddNew();
            rsPay->Fields(QStringLiteral("PayInvID")).SetValue(id);
            rsPay->Fields(QStringLiteral("PayNom")).SetValue(payNom.left(4));
            InvLinesPut(rsPay, "PayDate", vntLine[22]);
            InvLinesPut(rsPay, "PayAmnt", vntLine[23]);
            InvLinesPutText(rsPay, "PayRef", vntLine[24], 10);
            InvLinesPut(rsPay, "PayBRec", vntLine[25]);
            if (!strPayOrigin.isEmpty()) rsPay->Fields(QStringLiteral("PayPRCreated")).SetValue(strPayOrigin.left(1));
            xavora::DAO_ADO->NoNullRecordLine(rsPay);
            rsPay->Update();
            if (!intoPayments) rsPay->Close();
        }

        // The stock side of a line on a stock-item nominal: its profit record
        // and the revaluation of the item.
        if (item > 0 && !nominal.isEmpty()) {
            const QString stockType = InvLinesStockTypeOf(nominal);
            if (stockType.startsWith(QLatin1Char('Z'))) {
                const double qty = InvLinesBlank(vntLine[18]) ? 0.0 : vb::CDbl(vntLine[18]);
                if (stockType == QLatin1String("ZR") || (type == QLatin1String("P") && qty <= 0)
                    || (type == QLatin1String("S") && qty > 0)) {
                    vb::VariantArray profit(27);
                    profit[1] = id;
                    profit[3] = vntLine[3];
                    profit[5] = nominal;
                    profit[6] = QString();
                    profit[7] = type;
                    profit[12] = item;
                    profit[13] = vntLine[13];
                    profit[14] = ecVat ? vb::Variant(InvLinesText(vntLine[10]).left(15)) : vntLine[14];
                    profit[18] = vntLine[18];
                    const QString costCentre = stockType == QLatin1String("ZR")
                                                   ? QString()
                                                   : InvLinesText(pf.GetSTField(stockType, QStringLiteral("STCC")));
                    std::int32_t useID = 0;
                    AAPRofitRec(useID, profit, stockType, InvLinesText(pf.GetDSField(item, QStringLiteral("DSTradNom"))),
                                true, costCentre);
                }
                const vb::Variant ofDate = InvLinesBlank(vntLine[15]) ? vntLine[3] : vntLine[15];
                bool revalued = false;
                Stock_Valuation::SV_UpdateStockVal(revalued, item, QStringLiteral("Invoice"),
                                                   pf.YearDateOrdinal(vb::CDate(ofDate)));
            }
        }

        number.Save(id + 1);
        g.g_lngNextACCHash = id + 1;

        if (!blnFlag && !alone) {
            jet::RecordsetPtr lines = rsLines, payments = rsPayments;
            if (!intoDocument || !payments || !payments->Updatable() || !InvLinesOneDocument(rsLines, vntLine))
                invoiceledger::OpenDocumentRecordsets(InvLinesBlank(vntLine[2]) ? 0 : vb::CLng(vntLine[2]), vntLine[3],
                                                      InvLinesText(vntLine[4]).left(10), lines, payments);
            Shared_Orvex_Data_Functions().InvoiceChecker(lines, payments, due);
        }
        savepoint.Commit();
    } catch (const vb::Error& e) {
        if (e.Number() == kInvLinesStockYearRefused || e.Number() == kInvLinesBadVatFlag) {
            const ErrorHandling::ErrorBoxText box = ErrorHandling::ErrorText(e.Number(), e.Source(), e.Description());
            forms::MsgBox(box.prompt, box.buttons, g.g_strProgName);
        } else if (e.Number() == kInvLinesECVatBatch) {
            const ErrorHandling::ErrorBoxText box = ErrorHandling::ErrorText(0, QString(), QString());
            forms::MsgBox(box.prompt, box.buttons, g.g_strProgName);
        } else {
            ErrorHandling::ShowErrorAndEnd(e);
        }
        if (rsLines) {
            try { rsLines->Requery(); } catch (...) {}
        }
        if (rsPayments) {
            try { rsPayments->Requery(); } catch (...) {}
        }
        return false;
    }
    if (rsLines && !rsLines->EOF_()) {
        try { rsLines->MoveLast(); } catch (const vb::Error&) {}
    }

    if (changed && !silent)
        modResize::MsgBoxCenterOnForm(QStringLiteral("Another user has saved data - Your Invoice has been updated to #No ")
                                          + QString::number(id),
                                      forms::vbInformation, g.g_strProgName);

    if (g.g_blnAutoDepreciate && nominal.startsWith(QLatin1Char('A')) && !InvLinesBlank(vntLine[3])
        && pf.YearDateOrdinal(vb::CDate(vntLine[3])) == 0)
        Data_Handling::RecalculateDepreciation(nominal, false);
    return true;
}

bool OpenInvoiceForEdit(jet::RecordsetPtr& rsOut, std::int32_t lngInvID)
{
    auto& g = *xavora::g;
    for (;;) {
        try {
            rsOut = InvLinesDb().OpenRecordset(
                QStringLiteral("SELECT DISTINCTROW Invoice.* FROM Invoice WHERE InvID = ") + QString::number(lngInvID),
                jet::dbOpenDynaset);
            long rows = 0;
            for (; !rsOut->EOF_() && rows < 2; rsOut->MoveNext()) ++rows;
            if (rows == 1) {
                if (!invoiceledger::RecordLockFree(QStringLiteral("Invoice"), lngInvID))
                    vb::Raise(3027, QStringLiteral("OpenInvoiceForEdit"), QStringLiteral("Couldn't update; currently locked."));
            }
            if (!rsOut->BOF_() || !rsOut->EOF_()) rsOut->MoveFirst();
            return true;
        } catch (const vb::Error& e) {
            if (e.Number() == 3027) {
                const int answer = modResize::MsgBoxCenterOnForm(
                    QStringLiteral("The requested Invoice is not available for editing.\r\n\r\n"
                                   "This may be due to another user currently running Bank Reconcilation or VAT Period End."
                                   "\r\n\r\nDo you wish to try again or cancel the edit request?"),
                    forms::vbRetryCancel | forms::vbQuestion, g.g_strProgName);
                if (answer == forms::vbRetry) continue;
                return false;
            }
            ErrorHandling::ShowErrorAndEnd(e);
            return false;
        }
    }
}

} // namespace DataBase_Update_Functions
