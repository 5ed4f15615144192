// Nominal codes, invoices and transfers: the accounts lookups and checks that
// every part of the system shares.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace {

// A comparison that fails a check only when both sides hold a value and differ.
bool differs(const vb::Variant& a, const vb::Variant& b)
{
    if (a.IsNull() || b.IsNull()) return false;
    return vb::Compare(a, b) != 0;
}

// The whole row count of a recordset that has rows, leaving it on its first row.
long countRows(jet::Recordset& rs)
{
    if (rs.BOF_() && rs.EOF_()) return 0;
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    return n;
}

// An ORDER BY text made only of field names, each optionally ASC or DESC.
bool isSafeOrderBy(const QString& text)
{
    const QStringList items = text.split(QLatin1Char(','));
    for (const QString& item : items) {
        QStringList words = item.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2) return false;
        if (words.size() == 2) {
            const QString dir = words[1].toUpper();
            if (dir != QStringLiteral("ASC") && dir != QStringLiteral("DESC")) return false;
        }
        if (!ulvshared::IsSafeFieldName(words[0])) return false;
    }
    return true;
}

[[noreturn]] void invalidNominalCall()
{
    vb::Raise(vb::vbObjectError + 3000, QStringLiteral("LoadNominalCodes"),
              QStringLiteral("Invalid Call on Loading Nominal Codes"));
}

} // namespace

std::int32_t PublicFunctions::TransferSign(const QString& strAccThisSideIn, const QString& StrAccOtherSideIn)
{
    static const QString valid = QStringLiteral("SALERBCVPM");
    static const QString order = QStringLiteral("BCERSALVP");
    static const QString debitSide = QStringLiteral("BCESAV");
    static const QString creditSide = QStringLiteral("RLP");
    const QString t = strAccThisSideIn.trimmed().left(1).toUpper();
    const QString o = StrAccOtherSideIn.trimmed().left(1).toUpper();
    // A search for an empty letter succeeds at the first place, as the text search does.
    auto posIn = [](const QString& letters, const QString& c) -> int {
        return c.isEmpty() ? 1 : static_cast<int>(letters.indexOf(c)) + 1;
    };
    if (posIn(valid, t) == 0)
        forms::MsgBox(QStringLiteral("TransferSign: - Invalid 'This' account: ") + strAccThisSideIn, forms::vbOKOnly);
    if (posIn(valid, o) == 0)
        forms::MsgBox(QStringLiteral("TransferSign: - Invalid 'Other' account: ") + StrAccOtherSideIn, forms::vbOKOnly);
    const int posT = posIn(order, t);
    const int posO = posIn(order, o);
    const bool tDebit = posIn(debitSide, t) > 0;
    const bool oCredit = posIn(creditSide, o) > 0;
    return (posO < posT && tDebit == oCredit) ? -1 : 1;
}

bool PublicFunctions::ValidTransfer(const jet::RecordsetPtr& rsIn)
{
    jet::Recordset& rs = *rsIn;
    rs.FindFirst(QStringLiteral("InvNAID <> 0"));
    if (!rs.NoMatch()) return false;
    if (countRows(rs) != 2) return false;

    rs.MoveFirst();
    auto f = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).Value(); };
    auto bankSideBalanced = [&]() {
        const vb::Variant nom = f("InvNom");
        if (nom.IsNull()) return true;
        const QString first = nom.ToString().left(1);
        if (first != QStringLiteral("B") && first != QStringLiteral("C")) return true;
        return !differs(f("PayNom"), nom) && !differs(f("PayAmnt"), f("InvNet"));
    };

    if (differs(f("InvType"), QStringLiteral("F"))) return false;
    const vb::Variant naid = f("InvNAID");
    const vb::Variant date = f("InvDate");
    const vb::Variant ref = f("InvRef");
    const vb::Variant net = f("InvNet");
    if (!bankSideBalanced()) return false;

    rs.MoveNext();
    if (differs(f("InvType"), QStringLiteral("T"))) return false;
    if (differs(f("InvNAID"), naid) || differs(f("InvDate"), date)) return false;
    const vb::Variant ref2 = f("InvRef");
    if (!ref.IsNull() && !ref2.IsNull() && ref2.ToString().trimmed() != ref.ToString().trimmed()) return false;
    const vb::Variant net2 = f("InvNet");
    if (!net.IsNull() && !net2.IsNull()) {
        // The two halves of a transfer carry the same amount; their signs
        // come from the kinds of the two accounts and are not compared.
        const double a = vb::CDbl(net), b = vb::CDbl(net2);
        if (std::fabs(a) != std::fabs(b)) return false;
    }
    if (!bankSideBalanced()) return false;
    return true;
}

vb::Variant PublicFunctions::GetInvField(std::int32_t lngInvIDIn, const QString& strFieldRqdIn)
{
    vb::Variant result;
    try {
        ulvshared::RequireSafeFieldName(strFieldRqdIn, QStringLiteral("GetInvField"));
        auto rs = db().OpenRecordset(QStringLiteral("SELECT ") + strFieldRqdIn + QStringLiteral(" FROM Invoice WHERE InvID = ")
                                         + QString::number(lngInvIDIn),
                                     jet::dbOpenSnapshot);
        const long n = countRows(*rs);
        if (n == 0)
            vb::Raise(34510, QStringLiteral("GetInvField"),
                      QStringLiteral("No Record returned for InvID ") + QString::number(lngInvIDIn));
        if (n > 1)
            vb::Raise(34511, QStringLiteral("GetInvField"),
                      QStringLiteral("Multiple Records returned for InvID ") + QString::number(lngInvIDIn));
        result = rs->Fields(0).Value();
        rs->Close();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
    }
    return result;
}

QString PublicFunctions::GetNominalField(const QString& strNomCodeIn, const QString& strFieldRqd, bool blnSilent)
{
    QString result;
    try {
        ulvshared::RequireSafeFieldName(strFieldRqd, QStringLiteral("GetNominalField"));
        auto rs = db().OpenRecordset(QStringLiteral("SELECT ") + strFieldRqd
                                         + QStringLiteral(" FROM NominalCodes WHERE cstr(nomType) + cstr(nomNo) = ")
                                         + ulvshared::SqlQuote(strNomCodeIn),
                                     jet::dbOpenSnapshot);
        const long n = countRows(*rs);
        if (n != 1) {
            rs->Close();
            if (blnSilent) return {};
            if (n == 0)
                vb::Raise(34410, QStringLiteral("GetNominalField"),
                          QStringLiteral("No Record returned for Nominal -  ") + strNomCodeIn);
            vb::Raise(34411, QStringLiteral("GetNominalField"),
                      QStringLiteral("Multiple Records returned for Nominal - ") + strNomCodeIn);
        }
        const vb::Variant v = rs->Fields(0).Value();
        rs->Close();
        if (v.IsNull()) vb::Raise(94);
        result = v.ToString();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
    }
    return result;
}

void PublicFunctions::LoadNominalCodes(jet::RecordsetPtr& rsOut, const QString& strType, bool blnAll, bool blnNoStock,
                                       bool blnOnlyEmpty, const vb::Variant& vntPLGroup, bool blnLoadByDSParams,
                                       const QString& strStkType, std::int32_t lngSTBNoFlagNeg2isAny,
                                       const QString& sOrderByIn)
{
    const QString validNoms = g->g_cnstAllValidNoms.ToString();
    const QString types = strType.toUpper();
    if (types.isEmpty()) invalidNominalCall();
    for (QChar c : types)
        if (!validNoms.contains(c)) invalidNominalCall();
    // Caller texts that stand in the SQL as names or numbers must be just that.
    const bool hasPLGroup = !vntPLGroup.IsEmpty() && !vb::IsNothing(vntPLGroup);
    if (hasPLGroup && !vb::IsNumeric(vntPLGroup)) invalidNominalCall();
    if (!sOrderByIn.trimmed().isEmpty() && !isSafeOrderBy(sOrderByIn)) invalidNominalCall();

    QString sql = QStringLiteral("SELECT NomType + cstr(NomNo) AS [Code], NomType + cstr(NomNo) + ' - ' + NomDesc AS "
                                 "[FullNomCode], NomStkType, NomDFVAT, NomDFCostC, DesDesc "
                                 "FROM (NominalCodes LEFT JOIN Description ON NominalCodes.NomDFDescNo = "
                                 "Description.DesID) LEFT JOIN StockTypes ON NominalCodes.NomStkType = "
                                 "StockTypes.STType ");
    const qsizetype whereStart = sql.size();
    if (blnAll) sql += QStringLiteral("WHERE ");
    else if (blnOnlyEmpty) sql += QStringLiteral("WHERE (NomDesc = '@Empty') AND ");
    else sql += QStringLiteral("WHERE (NomDesc <> '@Empty') AND ");
    sql += QStringLiteral("(left(NomType,1) LIKE ") + ulvshared::SqlQuote(QLatin1Char('[') + types + QLatin1Char(']'))
           + QStringLiteral(" AND ");
    if (blnNoStock)
        sql += QStringLiteral("(iif(left(NomType,1) LIKE '[AS]',(NomStkType = '' OR NomStkType = 'ZA'),NomStkType = "
                              "'')) AND ");
    if (!strStkType.isEmpty())
        sql += QStringLiteral("(left(NomStkType,") + QString::number(strStkType.size()) + QStringLiteral(") LIKE ")
               + ulvshared::SqlQuote(QLatin1Char('[') + strStkType + QLatin1Char(']'))
               + QStringLiteral(" OR NomStkType = '') AND ");
    if (blnLoadByDSParams) {
        if (std::abs(g->g_intACCLevel) < 1) sql += QStringLiteral("(left(NomType,1) LIKE '[S]' OR NomStkType = '') AND ");
        if (std::abs(g->g_intBMLevel) < 1)
            sql += QStringLiteral("(left(NomStkType,1) LIKE '[!B]' OR NomStkType = '') AND ");
        if (std::abs(g->g_intSMLevel) < 1)
            sql += QStringLiteral("(left(NomStkType,1) LIKE '[!S]' OR NomStkType = '') AND ");
        if (std::abs(g->g_intFMLevel) < 1) {
            sql += QStringLiteral("(left(NomStkType,1) LIKE '[!F]' OR NomStkType = '') AND ");
            if (!g->g_blnStockControl)
                sql += QStringLiteral("(NomStkType <> 'ZF' AND NomStkType <> 'ZS' AND NomStkType <> 'ZC') AND ");
        }
        if (!g->g_blnStockControl && g->g_blnNoAnis)
            sql += QStringLiteral("(NomStkType <> 'ZG' AND NomStkType <> 'ZM' AND NomStkType <> 'ZI') AND ");
        if (!g->g_blnStockControl && g->g_blnNoLStock) sql += QStringLiteral("(NomStkType <> 'ZR') AND ");
    }
    sql.chop(4);
    sql += QStringLiteral(") ");
    // An account without a stock type holds Null there (the field takes no
    // empty text): the conditions read it as the empty text.
    sql = sql.left(whereStart) + sql.mid(whereStart).replace(QStringLiteral("NomStkType"), QStringLiteral("Nz(NomStkType,'')"));
    if (hasPLGroup) sql += QStringLiteral("AND (NomPLGroup = ") + vb::CStr(vb::CDbl(vntPLGroup)) + QStringLiteral(") ");
    if (lngSTBNoFlagNeg2isAny != -2)
        sql += QStringLiteral("AND STBNoFlag = ") + QString::number(lngSTBNoFlagNeg2isAny) + QStringLiteral(" ");
    sql += QStringLiteral("ORDER BY ")
           + (sOrderByIn.isEmpty() ? QStringLiteral(" NomSeq ASC, NomNo ASC") : sOrderByIn);
    rsOut = db().CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
}

vb::Variant PublicFunctions::IsVatRateUsed(const QString& sVatCodeIn)
{
    const QString pattern = ulvshared::SqlQuote(QStringLiteral("?") + sVatCodeIn.mid(1));
    QStringList queries = {
        QStringLiteral("SELECT TOP 1 InvVatRate From Invoice Where InvVatRate LIKE ") + pattern,
        QStringLiteral("SELECT TOP 1 PILVATRate From PrintedInvoiceLines Where PILVATRate LIKE ") + pattern,
    };
    DAO_ADO_Functions dao;
    if (dao.DBTempTableExists(g->DBDll, QStringLiteral("ORDERS")))
        queries << QStringLiteral("SELECT TOP 1 OrdVATRate From Orders WHERE OrdStatus = 5 AND OrdVATRate LIKE ") + pattern;
    queries << QStringLiteral("SELECT TOP 1 NomDFVat From NominalCodes WHERE NomDFVat LIKE ") + pattern;
    for (const QString& sql : queries) {
        auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
        const bool found = !(rs->BOF_() && rs->EOF_());
        rs->Close();
        if (found) return vb::Variant(true);
    }
    return vb::Variant(false);
}

QString PublicFunctions::TranslatePRCreated(const QString& s)
{
    if (s == QStringLiteral("1") || s == QStringLiteral("2")) return QStringLiteral("Accrual");
    if (s == QStringLiteral("3") || s == QStringLiteral("4")) return QStringLiteral("PrePayment");
    if (s == QStringLiteral("L")) return QStringLiteral("Ledger Statemented");
    if (s == QStringLiteral("S")) return QStringLiteral("Ledger Generated");
    if (s == QStringLiteral("P") || s == QStringLiteral("Y")) return QStringLiteral("Payroll Generated");
    if (s == QStringLiteral("M")) return QStringLiteral("Month End Stock Transfer");
    if (s == QStringLiteral("Q")) return QStringLiteral("QL Import/Export");
    if (s == QStringLiteral("A")) return QStringLiteral("Auto YE Accrual");
    return QStringLiteral("System Generated");
}
