// The configuration explorer's cache of stock quantities, and two small
// routines kept with it that nothing calls.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"

namespace {

bool StockCacheTypeComputedAtOnce(const QString& type)
{
    static const QStringList types{"ZC", "ZF", "ZG", "ZI", "ZM", "ZR", "ZS", "ZZ"};
    return types.contains(type);
}

} // namespace

float frmConfiguration::StockQuantityOfItem(long lngDSIDNo, bool blnRefresh)
{
    const auto cached = m_stockQuantities.constFind(lngDSIDNo);
    if (cached != m_stockQuantities.constEnd() && !blnRefresh) return *cached;
    if (cached != m_stockQuantities.constEnd()) m_stockQuantities[lngDSIDNo] = 0;
    const QString type = vb::NzStr(xavora::pf->GetDSField(static_cast<std::int32_t>(lngDSIDNo), QStringLiteral("DSIDType")));
    long item = lngDSIDNo;
    QString itemType = type;
    bool wholeType = false;
    if (StockCacheTypeComputedAtOnce(type)) {
        if (m_stockTypeComputed.value(type)) {
            itemType.clear();   // this item alone
        } else {
            item = 0;
            wholeType = true;
        }
    }
    vb::Dictionary computed;
    xavora::pf->GetStockOfDeadStockItem(static_cast<std::int32_t>(item), nullptr, QString(), itemType, &computed);
    for (const vb::Variant& k : computed.Keys())
        m_stockQuantities[static_cast<long>(k.ToDouble())] += static_cast<float>(computed.Item(k).ToDouble());
    if (wholeType) m_stockTypeComputed[type] = true;
    // An item without movements is kept with 0.
    return m_stockQuantities[lngDSIDNo];
}

long frmConfiguration::GetFirstUseFDescriptionID()
{
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("Select * From [Description] Where [DesUse] = 'F'"), jet::dbOpenSnapshot);
    long id = 0;
    if (!rs->EOF_()) id = static_cast<long>(rs->Fields(QStringLiteral("DesID")).Value().ToDouble());
    rs->Close();
    return id;
}

QString frmConfiguration::ExtractMapperName(int MapperType, const QString& strFullPathName)
{
    if (MapperType == 1) return QStringLiteral("PT Mapper");
    if (MapperType == 2) return QStringLiteral("MAPS 7");
    if (MapperType != 0) return QString();
    if (strFullPathName.trimmed().isEmpty()) return QStringLiteral("Not Set");
    // The file's name without its extension; a path shorter than one gives
    // what is left of the name.
    const QString stem = strFullPathName.left(std::max<qsizetype>(0, strFullPathName.size() - 4));
    return stem.mid(stem.lastIndexOf(u'\\') + 1);
}
