// One animal's history as its record shows it.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace Animal_Reports {

namespace {

using jet::JetType;

HistoryRecordsetPtr emptyRecordset(const QStringList& names, const std::vector<JetType>& types)
{
    return jet::ado::MakeReportRecordset(names, types, {});
}

QString movementKind(const QString& strIDType, const QString& strMoveType)
{
    const QString k = strIDType.trimmed();
    if (strMoveType == QLatin1String("N") || k == QLatin1String("A")) return QStringLiteral("Arrival");
    if (k == QLatin1String("B")) return QStringLiteral("Birth");
    if (k.startsWith(QLatin1Char('P'))) return QStringLiteral("Purchase");
    if (k.startsWith(QLatin1Char('Y'))) return QStringLiteral("Sale");
    if (k.startsWith(QLatin1Char('Z'))) return QStringLiteral("Death");
    return QStringLiteral("Move");
}

} // namespace

void GetAniHealth(HistoryRecordsetPtr& rsHealth, std::int32_t, const QString& strSex, const QString& strLSType,
                  const vb::Variant&, QString& strHistoryKind, int& intDateWidthLevel, bool blnFeed,
                  HistoryRecordsetPtr& rsFeed, bool, bool)
{
    rsHealth = emptyRecordset(
        {QStringLiteral("AgeDays"), QStringLiteral("AgeMonths"), QStringLiteral("DateFromSort"), QStringLiteral("DateFrom"),
         QStringLiteral("Type"), QStringLiteral("Event"), QStringLiteral("Comment"), QStringLiteral("Operator"),
         QStringLiteral("Cost"), QStringLiteral("DaysFromCalf"), QStringLiteral("DaysFromPrev"),
         QStringLiteral("DaysPrevToday"), QStringLiteral("UseID"), QStringLiteral("UseDSIDType")},
        {JetType::Long, JetType::Long, JetType::Double, JetType::Text, JetType::Text, JetType::Text, JetType::Text,
         JetType::Text, JetType::Currency, JetType::Long, JetType::Long, JetType::Long, JetType::Long, JetType::Text});
    const bool sheep = strLSType.startsWith(QLatin1Char('S')) || strLSType.startsWith(QLatin1Char('G'));
    strHistoryKind = (!sheep && strSex == QLatin1String("C")) || (sheep && strSex == QLatin1String("E"))
                         ? QStringLiteral("F")
                         : QStringLiteral("W");
    intDateWidthLevel = 0;
    if (!blnFeed) return;
    rsFeed = emptyRecordset(
        {QStringLiteral("AgeDays"), QStringLiteral("AgeMonths"), QStringLiteral("DateFromSort"), QStringLiteral("DateFrom"),
         QStringLiteral("DateToSort"), QStringLiteral("DateTo"), QStringLiteral("Type"), QStringLiteral("Event"),
         QStringLiteral("Quantity"), QStringLiteral("EventType"), QStringLiteral("DaysFromPrev"),
         QStringLiteral("WeightGain"), QStringLiteral("DLWG"), QStringLiteral("Grade"), QStringLiteral("Cost"),
         QStringLiteral("Comment"), QStringLiteral("UseID")},
        {JetType::Long, JetType::Long, JetType::Double, JetType::Text, JetType::Double, JetType::Text, JetType::Text,
         JetType::Text, JetType::Double, JetType::Text, JetType::Long, JetType::Double, JetType::Double, JetType::Text,
         JetType::Currency, JetType::Text, JetType::Long});
}

void GetAniMovements(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const vb::Variant& dtmDOB, bool)
{
    const QStringList names{QStringLiteral("AgeDays"),       QStringLiteral("AgeMonths"),   QStringLiteral("UseDateSort"),
                            QStringLiteral("UseDate"),       QStringLiteral("Type"),        QStringLiteral("Event"),
                            QStringLiteral("DaysFromPrevM"), QStringLiteral("DaysPrevToday"), QStringLiteral("PValue"),
                            QStringLiteral("UseBatchNo"),    QStringLiteral("UseType"),     QStringLiteral("MoveIDType"),
                            QStringLiteral("MoveSource"),    QStringLiteral("UseID")};
    const std::vector<JetType> types{JetType::Long, JetType::Long, JetType::Double, JetType::Text, JetType::Text,
                                     JetType::Text, JetType::Long, JetType::Long,   JetType::Currency,
                                     JetType::Long, JetType::Text, JetType::Text,   JetType::Long, JetType::Long};
    std::vector<std::vector<vb::Variant>> rows;
    const auto& g = *xavora::g;
    const double today = g.g_dtmToday.serial;
    const bool hasDOB = !dtmDOB.IsNull() && !dtmDOB.IsEmpty() && !vb::NzStr(dtmDOB).isEmpty();
    const double dob = hasDOB ? vb::CDate(dtmDOB).serial : 0;
    const float months = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375f;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Movements.*, Customers.NABusName FROM Movements LEFT JOIN Customers ON "
                       "Movements.MoveDestination = Customers.NAID WHERE MoveLSID = %1 AND MoveType IN ('M','N') "
                       "ORDER BY MoveDate, MoveSubType, MoveID")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    double previous = -1;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const double when = std::floor(vb::CDate(rs->Fields(QStringLiteral("MoveDate")).Value()).serial);
        const long age = hasDOB ? static_cast<long>(when - dob) : 0;
        const QString kind = vb::NzStr(rs->Fields(QStringLiteral("MoveIDType")).Value());
        rows.push_back({vb::Variant(static_cast<std::int32_t>(age)),
                        vb::Variant(static_cast<std::int32_t>(std::trunc(age / months))), vb::Variant(when),
                        vb::Variant(vb::Format(vb::Variant(vb::Date(when)), QStringLiteral("dd/mm/yy"))),
                        vb::Variant(movementKind(kind, vb::NzStr(rs->Fields(QStringLiteral("MoveType")).Value()))),
                        vb::Variant(vb::NzStr(rs->Fields(QStringLiteral("NABusName")).Value())),
                        previous < 0 ? vb::Variant() : vb::Variant(static_cast<std::int32_t>(when - previous)),
                        vb::Variant(static_cast<std::int32_t>(today - when)), vb::Variant(),
                        vb::Variant(static_cast<std::int32_t>(vb::NzLng(rs->Fields(QStringLiteral("MoveInvID")).Value()))),
                        vb::Variant(QStringLiteral("M")), vb::Variant(kind),
                        vb::Variant(static_cast<std::int32_t>(vb::NzLng(rs->Fields(QStringLiteral("MoveSource")).Value()))),
                        vb::Variant(static_cast<std::int32_t>(vb::NzLng(rs->Fields(QStringLiteral("MoveID")).Value())))});
        previous = when;
    }
    rs->Close();
    rsOut = jet::ado::MakeReportRecordset(names, types, std::move(rows));
}

void GetMilkSummary(HistoryRecordsetPtr& rsOut, std::int32_t, const QString& strLSType, const vb::Variant&,
                    const vb::Variant&)
{
    if (strLSType.startsWith(QLatin1Char('S')))
        vb::Raise(5, QStringLiteral("GetMilkSummary"), QStringLiteral("Cannot Process Sheep Yet"));
    rsOut = emptyRecordset(
        {QStringLiteral("Ordinal"), QStringLiteral("LCNo"), QStringLiteral("CalfDate"), QStringLiteral("CalfDateSort"),
         QStringLiteral("Yield"), QStringLiteral("DiM"), QStringLiteral("KgPerDay"), QStringLiteral("PoundsPerKg"),
         QStringLiteral("FatPC"), QStringLiteral("ProteinPC"), QStringLiteral("LactosePC"), QStringLiteral("CellCount"),
         QStringLiteral("MOC"), QStringLiteral("MOCPerDay"), QStringLiteral("UseID")},
        {JetType::Long, JetType::Long, JetType::Text, JetType::Double, JetType::Double, JetType::Long, JetType::Double,
         JetType::Double, JetType::Double, JetType::Double, JetType::Double, JetType::Long, JetType::Double,
         JetType::Double, JetType::Long});
}

} // namespace Animal_Reports
