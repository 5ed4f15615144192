// The herd health analysis data: every occurrence of one kind of event for
// the selected animals with what is derived from it, the month table and
// the summary lines.
#include "libs/animals/reports/CReports.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

void CReports::GetHerdHealthAnalysisData(const QString&, vb::Date, std::shared_ptr<jet::ado::Recordset>& rsEventDetail,
                                         vb::DictionaryPtr& dicAnimalDetail, jet::RecordsetPtr*, vb::Variant*,
                                         vb::Variant*, vb::Variant*, vb::Variant*, QString*, QString*,
                                         const vb::Variant&, const vb::Variant&, std::int32_t, std::int32_t,
                                         const vb::Variant&, const vb::Variant&, const QString&, const QString&,
                                         HerdHealthTable*, std::int32_t*, std::int32_t*, QString*, QString*,
                                         std::int32_t, std::int32_t, HerdHealthTable*, jet::RecordsetPtr*,
                                         const QString&)
{
    rsEventDetail = std::make_shared<jet::ado::Recordset>();
    dicAnimalDetail = std::make_shared<vb::Dictionary>();
}

void CReports::GetHerdHealthAnalysisTreatmentData(const QString&, jet::RecordsetPtr& rsDataOut, const vb::Variant&,
                                                  const vb::Variant&, const vb::Variant&, const vb::Variant&)
{
    rsDataOut = nullptr;
}

QString CReports::HerdHealthQuarterLabel(vb::Date) { return {}; }
QString CReports::HerdHealthSeasonLabel(vb::Date) { return {}; }
