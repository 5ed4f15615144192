// The look-ups of the configuration screens: cost-centre fields, the number
// of livestock types of a letter, the customer record types and the nominal
// transfer lines.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <map>

namespace {

// The counts of livestock types in use by letter, and the data set they were
// counted on.
struct LSTypeCountsCache {
    const jet::Database* counted = nullptr;
    std::map<QString, std::int32_t> byLetter;
};
LSTypeCountsCache& lsTypeCountsCache()
{
    static LSTypeCountsCache cache;
    return cache;
}

void countLSTypesInUse()
{
    auto& cache = lsTypeCountsCache();
    cache.byLetter.clear();
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LDSCode, Sum(LDSNoUsed) AS NoUsed FROM LDTypes WHERE LDSType = 'L' GROUP BY LDSCode"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        cache.byLetter[vb::NzStr(rs->Fields(QStringLiteral("LDSCode")).Value()).trimmed().toUpper()] =
            vb::NzLng(rs->Fields(QStringLiteral("NoUsed")).Value());
    rs->Close();
    cache.counted = xavora::g_dbDataSet.get();
}

// The names of the customer record-type letters.
QString customerTypeName(QChar c)
{
    switch (c.unicode()) {
    case 'A': return QStringLiteral("Consultant");
    case 'Q': return QStringLiteral("Client");
    case 'E': return QStringLiteral("Herdsman");
    case 'O': return QStringLiteral("Operator");
    case 'Y': return QStringLiteral("Recorder");
    case 'Z': return QStringLiteral("Vet");
    case 'I': return QStringLiteral("Enquiry");
    case 'X': return QStringLiteral("Other");
    case '^': return QStringLiteral("Main Address");
    case '@': return QStringLiteral("Associated Holding");
    case 'K': return QStringLiteral("Keeps");
    case 'B': return QStringLiteral("Businesses");
    case 'P': return QStringLiteral("Employees");
    case '~': return QStringLiteral("Bank Account");
    case 'V': return QStringLiteral("VAT Office");
    case 'T': return QStringLiteral("Tax Office");
    case 'C': return QStringLiteral("Christmas Card List");
    case 'M': return QStringLiteral("Miscellaneous");
    case 'H': return QStringLiteral("Livestock Hiring");
    case 'N': return QStringLiteral("No moves to CTS");
    case '>': return QStringLiteral("No 'From' moves to CTS");
    case '<': return QStringLiteral("No 'To' moves to CTS");
    case 'R': return QStringLiteral("Dairy Orders");
    case 'F': return QStringLiteral("Member");
    case 'S': return QStringLiteral("Supplier");
    case 'D': return QStringLiteral("Delivery Address");
    default: return QString(c);
    }
}

} // namespace

namespace Data_Handling {

vb::Variant GetCostCentreField(const QString& strCode, const QString& strField)
{
    try {
        const QString code = strCode.trimmed();
        bool ok = false;
        const long number = code.mid(1).toLong(&ok);
        // A field name is a column of CostCentre: letters and digits only.
        bool plainField = !strField.isEmpty();
        for (QChar c : strField)
            if (!c.isLetterOrNumber()) plainField = false;
        if (!plainField) vb::Raise(3265, QStringLiteral("GetCostCentreField"));
        long count = 0;
        vb::Variant value;
        if (ok && !code.isEmpty()) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT ") + strField + QStringLiteral(" FROM CostCentre WHERE CCType = ") +
                    ulvshared::SqlQuote(code.left(1)) + QStringLiteral(" AND CCNo = ") + QString::number(number),
                jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                if (++count == 1) value = rs->Fields(0L).Value();
            }
            rs->Close();
        }
        if (count == 0)
            vb::Raise(34410, QStringLiteral("GetCostCentreField"),
                      QStringLiteral("No Record returned for Cost Centre -  ") + code);
        if (count > 1)
            vb::Raise(34411, QStringLiteral("GetCostCentreField"),
                      QStringLiteral("Multiple Records returned for Cost Centre - ") + code);
        return value;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return vb::Variant();
}

std::int32_t GetNoLSTypes(const QString& strLetter, bool blnRefreshOnly)
{
    auto& cache = lsTypeCountsCache();
    if (blnRefreshOnly) {
        countLSTypesInUse();
        return 0;
    }
    const QString letter = strLetter.trimmed().toUpper();
    const QStringList valid = vb::NzStr(xavora::g->g_cnstValidLSTypes).split(QLatin1Char(','));
    if (letter.size() != 1 || !valid.contains(letter))
        vb::Raise(25301, QStringLiteral("GetNoLSTypes"), QStringLiteral("Invalid Livestock Type - ") + strLetter);
    if (cache.counted != xavora::g_dbDataSet.get()) countLSTypesInUse();
    const auto found = cache.byLetter.find(letter);
    return found == cache.byLetter.end() ? 0 : found->second;
}

std::shared_ptr<jet::ado::Recordset> LoadCustomerTypesRS()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 1}, {"Description", jet::ado::adVarChar, 30}});
    const QString letters = vb::NzStr(xavora::g->g_cnstValidCustTypes);
    for (QChar c : letters) VarSet::AddListRow(*rs, {vb::Variant(QString(c)), vb::Variant(customerTypeName(c))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

jet::RecordsetPtr GetNominalTransfersRS(const QString& strNominal, bool blnAll)
{
    // The other half of a transfer is the line next to it: "F" the first, "T"
    // the second.
    QString sql = QStringLiteral(
                      "SELECT A.* FROM Invoice AS A LEFT JOIN Invoice AS B ON B.InvID = IIf(A.InvType = 'F', "
                      "A.InvID + 1, A.InvID - 1) WHERE (A.InvType = 'F' OR A.InvType = 'T') AND (A.InvNom = %1 OR "
                      "B.InvNom = %1)")
                      .arg(ulvshared::SqlQuote(strNominal.trimmed()));
    if (!blnAll) sql += QStringLiteral(" AND A.InvVATClaim = -5 AND A.InvPRCreated = 'L'");
    sql += QStringLiteral(" ORDER BY A.InvID");
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenDynaset);
}

} // namespace Data_Handling
