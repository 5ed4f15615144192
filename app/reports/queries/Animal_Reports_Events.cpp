// The events of the selected animals for the list of events for viewing and
// amending: every usage of an item by a bovine animal, worded for reading.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace Animal_Reports {

namespace {

using jet::JetType;

bool given(const vb::Variant& v)
{
    return !v.IsEmpty() && !v.IsNull() && !vb::NzStr(v).trimmed().isEmpty();
}

QString text(jet::Recordset& rs, const char* field)
{
    return vb::NzStr(rs.Fields(QString::fromLatin1(field)).Value());
}

double number(jet::Recordset& rs, const char* field)
{
    const vb::Variant v = rs.Fields(QString::fromLatin1(field)).Value();
    return v.IsNull() || v.IsEmpty() ? 0.0 : vb::CDbl(v);
}

QString shortDate(double serial) { return vb::Format(vb::Variant(vb::Date(serial)), QStringLiteral("dd/mm/yy")); }

// The event's words: the item, "Served: " before a service, a run with a bull
// until its last day, the result of a pregnancy diagnosis.
QString eventText(jet::Recordset& rs, double useDate)
{
    const QString fixed = text(rs, "DSFixed").trimmed();
    if (fixed == QLatin1String("R")) {
        QString bull = text(rs, "BullDesc");
        if (bull.isEmpty()) bull = QStringLiteral("????");
        return QStringLiteral("Run with ") + bull + QStringLiteral(" until ") +
               shortDate(useDate + number(rs, "UseDays") - 1);
    }
    QString out;
    if (text(rs, "DSIDType").trimmed() == QLatin1String("ZI")) out = QStringLiteral("Served: ");
    out += text(rs, "DSDesc");
    if (fixed == QLatin1String("P"))
        out += text(rs, "UseSubType") == QLatin1String("+") ? QStringLiteral(" (Positive)") : QStringLiteral(" (Negative)");
    return out;
}

} // namespace

void LoadLamenessEvents(const QString& strAniQuery, std::shared_ptr<jet::ado::Recordset>& rsOut,
                        const vb::Variant& dtmFrom, const vb::Variant& dtmTo, const QString& strGroup,
                        const QString& strFixed, const QString& strIDType, const QString& strExtraCondition,
                        std::int32_t lngLSIDNo, bool /*blnWithMovements*/)
{
    using ulvshared::SqlDate;
    using ulvshared::SqlQuote;
    if (!xavora::g_dbDataSet || !xavora::g) vb::Raise(91, QStringLiteral("Animal_Reports.LoadLamenessEvents"));
    const Declarations& g = *xavora::g;

    QString from = QStringLiteral("Livestock");
    if (!strAniQuery.trimmed().isEmpty())
        from = QStringLiteral("([%1] AS TQ INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo)")
                   .arg(strAniQuery.trimmed());
    QString sql = QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSMgtCode, Livestock.LSDOB, MgtCodeSort.MgtCodeSort, Usage.UseID, "
        "Usage.UseType, Usage.UseDate, Usage.UseDesc, Usage.UseQtyPerDay, Usage.UseDays, Usage.UseSubType, "
        "Usage.UseChecked, Deadstock.DSDesc, Deadstock.DSFixed, Deadstock.DSIDType, Deadstock.DSQtyFlag, "
        "Deadstock.DSChkInterval, UoM.UoMCode, RunBull.DSDesc AS BullDesc "
        "FROM ((((%1 INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
        "INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID) "
        "LEFT JOIN Deadstock AS RunBull ON RunBull.DSIDNo = Usage.UseDSLoc) "
        "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM) "
        "LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo "
        "WHERE Usage.UseLSIDType LIKE 'B*' AND Usage.UseType = 'U' AND Deadstock.DSIDType NOT IN ('ZR', 'ZG') "
        "AND (Deadstock.DSFixed <> 'V' OR Usage.UseQtyPerDay <> 0)").arg(from);
    if (!strGroup.trimmed().isEmpty())
        sql += QStringLiteral(" AND Deadstock.DSGroup = %1").arg(vb::CLng(vb::Variant(strGroup.trimmed())));
    if (!strFixed.trimmed().isEmpty()) sql += QStringLiteral(" AND Deadstock.DSFixed = ") + SqlQuote(strFixed.trimmed());
    if (!strIDType.trimmed().isEmpty())
        sql += QStringLiteral(" AND Deadstock.DSIDType = ") + SqlQuote(strIDType.trimmed());
    if (!strExtraCondition.trimmed().isEmpty()) sql += QStringLiteral(" AND (") + strExtraCondition + QLatin1Char(')');
    if (given(dtmFrom)) sql += QStringLiteral(" AND Usage.UseDate >= ") + SqlDate(vb::CDate(dtmFrom));
    if (given(dtmTo)) sql += QStringLiteral(" AND Usage.UseDate <= ") + SqlDate(vb::CDate(dtmTo));
    if (lngLSIDNo != 0) sql += QStringLiteral(" AND Livestock.LSIDNo = %1").arg(lngLSIDNo);
    sql += QStringLiteral(" ORDER BY Usage.UseDate, MgtCodeSort.MgtCodeSort, Usage.UseID");

    const QStringList names{QStringLiteral("LSIDNo"),        QStringLiteral("RecID"),     QStringLiteral("RecType"),
                            QStringLiteral("EventDate"),     QStringLiteral("EventDateSort"),
                            QStringLiteral("LSMgtCode"),     QStringLiteral("LSMgtCodeSort"),
                            QStringLiteral("Event"),         QStringLiteral("Qty"),       QStringLiteral("QtySort"),
                            QStringLiteral("UoM"),           QStringLiteral("Comment"),   QStringLiteral("LactNo"),
                            QStringLiteral("AgeAtRxDays"),   QStringLiteral("AgeAtRxMonths"),
                            QStringLiteral("Checked")};
    const std::vector<JetType> types{JetType::Long,   JetType::Long,   JetType::Text,   JetType::Text,
                                     JetType::Long,   JetType::Text,   JetType::Text,   JetType::Text,
                                     JetType::Text,   JetType::Single, JetType::Text,   JetType::Text,
                                     JetType::Text,   JetType::Long,   JetType::Long,   JetType::Text};
    const double monthsFactor = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375;

    std::vector<std::vector<vb::Variant>> rows;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const double useDate = std::floor(number(*rs, "UseDate"));
        const double dob = std::floor(number(*rs, "LSDOB"));
        const QString fixed = text(*rs, "DSFixed").trimmed();
        const bool service = text(*rs, "DSIDType").trimmed() == QLatin1String("ZI");
        const bool counted = vb::CBool(rs->Fields(QStringLiteral("DSQtyFlag")).Value()) && !service;
        const double perDay = number(*rs, "UseQtyPerDay");
        QString qty, uom;
        float qtySort = 0;
        if (counted) {
            const double total = perDay * number(*rs, "UseDays");
            qty = vb::Format(vb::Variant(total), QStringLiteral("0.0"));
            qtySort = float(total);
            uom = fixed == QLatin1String("U") ? QStringLiteral("Eggs") : text(*rs, "UoMCode");
        } else if (fixed == QLatin1String("Q")) {
            qty = vb::Format(vb::Variant(perDay), QStringLiteral("0.0"));
        } else if (fixed == QLatin1String("1")) {
            qty = vb::Format(vb::Variant(perDay), QStringLiteral("###0"));
        }
        // Whole days; months by the months factor on whole numbers, as the
        // engine's integer division takes them.
        const long ageDays = long(useDate - dob);
        const long ageMonths = long(std::llround(double(ageDays)) / std::llround(monthsFactor));
        QString checked;
        if (number(*rs, "DSChkInterval") > 0)
            checked = vb::CBool(rs->Fields(QStringLiteral("UseChecked")).Value()) ? QStringLiteral("Y") : QStringLiteral("N");
        rows.push_back({vb::Variant(std::int32_t(number(*rs, "LSIDNo"))), vb::Variant(std::int32_t(number(*rs, "UseID"))),
                        vb::Variant(text(*rs, "UseType")), vb::Variant(shortDate(useDate)),
                        vb::Variant(std::int32_t(useDate)), vb::Variant(text(*rs, "LSMgtCode")),
                        vb::Variant(text(*rs, "MgtCodeSort")), vb::Variant(eventText(*rs, useDate)), vb::Variant(qty),
                        vb::Variant(qtySort), vb::Variant(uom), vb::Variant(text(*rs, "UseDesc")), vb::Variant(QString()),
                        vb::Variant(std::int32_t(ageDays)), vb::Variant(std::int32_t(ageMonths)), vb::Variant(checked)});
    }
    rs->Close();
    rsOut = jet::ado::MakeReportRecordset(names, types, std::move(rows));
}

} // namespace Animal_Reports
