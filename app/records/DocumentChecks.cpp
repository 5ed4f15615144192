// Whether a document line or a whole document may be amended, the arithmetic
// of a document line and the column map of the order-line grid.
#include "app/records/Accounts_Functions.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace {

// The rate in per cent of a code of the net-and-gross VAT list; 0 when the
// code is not listed.
double documentChecksVATRate(const QString& strCode)
{
    VarSet::AdoRecordsetPtr rs;
    VarSet::LoadVATRates(rs, QStringLiteral("NG"));
    double rate = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (vb::NzStr(rs->Fields("Code").Value()).compare(strCode.trimmed(), Qt::CaseInsensitive) == 0) {
            rate = vb::Val(vb::NzStr(rs->Fields("Rate").Value()));
            break;
        }
    return rate;
}

// Puts a recordset back on a noted position when it was a valid one.
void documentChecksRestore(const jet::RecordsetPtr& rs, long position)
{
    if (position >= 0) rs->SetAbsolutePosition(position);
}

vb::Currency documentChecksFormatted(vb::Currency c)
{
    return vb::CCur(vb::Variant(vb::Format(vb::Variant(c), xavora::g->strCurFormat)));
}

} // namespace

namespace Accounts_Functions {

bool CAIA(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments, QString& strReason)
{
    try {
        if (!xavora::DAO_ADO->RSExistsNew(rsLines) || !xavora::DAO_ADO->RSExistsNew(rsPayments)) return false;
        const long payPosition = rsPayments->AbsolutePosition();
        bool result = true;
        if (vb::NzLng((*rsLines)(QStringLiteral("InvVatClaim"))) > 0) {
            result = false;
            strReason = QStringLiteral("No Amend: Vat Claimed");
        }
        const QString origin = vb::NzStr((*rsLines)(QStringLiteral("InvPRCreated"))).trimmed();
        if (!origin.isEmpty() && origin != QLatin1String("Q")) {
            result = false;
            strReason = QStringLiteral("No Amend: ") + xavora::pf->TranslatePRCreated(origin);
        }
        if (xavora::g->g_intACCLevel == 1) {
            bool reconciled = false;
            if (!(rsPayments->EOF_() && rsPayments->BOF_()))
                for (rsPayments->MoveFirst(); !rsPayments->EOF_() && !reconciled; rsPayments->MoveNext())
                    reconciled = vb::NzLng((*rsPayments)(QStringLiteral("PayBRec"))) != 0;
            if (reconciled) {
                result = false;
                strReason = QStringLiteral("No Amend: Payment Reconciled / Under Reconciliation");
            }
            documentChecksRestore(rsPayments, payPosition);
        }
        return result;
    } catch (const vb::Error& caught) {
        vb::Error e = caught;
        e.source = QStringLiteral("CAIA Function");
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return false;
}

bool CAIL(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments)
{
    try {
        const long linePosition = rsLines->AbsolutePosition();
        const long payPosition = rsPayments->AbsolutePosition();
        bool claimed = false, origin = false, reconciled = false;
        if (!(rsLines->EOF_() && rsLines->BOF_()))
            for (rsLines->MoveFirst(); !rsLines->EOF_(); rsLines->MoveNext()) {
                claimed = claimed || vb::NzLng((*rsLines)(QStringLiteral("InvVatClaim"))) > 0;
                origin = origin || !vb::NzStr((*rsLines)(QStringLiteral("InvPRCreated"))).trimmed().isEmpty();
            }
        if (!(rsPayments->EOF_() && rsPayments->BOF_()))
            for (rsPayments->MoveFirst(); !rsPayments->EOF_(); rsPayments->MoveNext())
                reconciled = reconciled || vb::NzLng((*rsPayments)(QStringLiteral("PayBRec"))) != 0;
        documentChecksRestore(rsLines, linePosition);
        documentChecksRestore(rsPayments, payPosition);
        return !(claimed || origin || reconciled);
    } catch (const vb::Error& caught) {
        vb::Error e = caught;
        e.source = QStringLiteral("CAIL Function");
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return false;
}

void CalcLineValues(const QString& strVATCode, vb::Currency curAmount, vb::Currency& curNet, vb::Currency& curGross,
                    vb::Currency& curVAT, double& dblMultiplier, bool blnKeepMultiplier, std::int32_t lngMode,
                    const QString& strDocTypes, bool blnOrder, bool blnFromUnitPrice, vb::Currency curUnitPrice,
                    double dblQty, double dblDiscount, bool blnWithVAT, bool blnVATSign, bool blnFormat)
{
    curNet = curGross = curVAT = vb::Currency();
    vb::Currency amount = curAmount;
    if (blnFromUnitPrice) {
        amount = curUnitPrice * (dblQty * (1.0 - dblDiscount / 100.0));
        dblMultiplier = 1;
    }
    if (!blnWithVAT) {
        curNet = amount;
    } else {
        const double rate = documentChecksVATRate(strVATCode);
        bool gross = strVATCode.trimmed().left(1).toUpper() == QLatin1String("G");
        if (blnOrder && lngMode != 2) {
            if (vb::Like(strDocTypes, QStringLiteral("[QOG]"))) {
                gross = false;
                if (!blnKeepMultiplier) dblMultiplier = 1;
            } else {
                dblMultiplier = 1;
            }
        }
        if (gross) {
            curNet = vb::Currency::FromDouble(amount.ToDouble() / (100.0 + rate) * 100.0 * dblMultiplier);
            curGross = amount;
            curVAT = blnVATSign ? curGross - curNet : curNet - curGross;
        } else {
            curNet = amount * dblMultiplier;
            curVAT = curNet * (rate / 100.0);
            curGross = curNet + curVAT;
        }
    }
    if (blnFormat) {
        curNet = documentChecksFormatted(curNet);
        curGross = documentChecksFormatted(curGross);
        curVAT = documentChecksFormatted(curVAT);
    }
}

void LoadOrderLineColumnMap(const vb::DictionaryPtr& dicMap)
{
    static const char* const keys[] = {"Array", "ArrayID", "Type",    "Qty",    "Desc",   "DateRqd", "UnitVal",
                                       "LineDiscount", "VAT", "NetVal", "TrueNet", "VATVal", "Colour"};
    dicMap->RemoveAll();
    std::int32_t column = 0;
    for (const char* key : keys) dicMap->Add(vb::Variant(QString::fromLatin1(key)), vb::Variant(column++));
}

} // namespace Accounts_Functions
