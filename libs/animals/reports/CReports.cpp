#include "libs/animals/reports/CReports.h"

#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvAnimals, CReports, CReports)

CReports::CReports() = default;
CReports::~CReports() = default;

void CReports::FormatJohnesFullTestDetails(bool blnForAnimalRecord, const vb::Variant&, bool, bool,
                                           vb::DictionaryPtr& dicStatusColours, bool)
{
    m_blnForAnimalRecord = blnForAnimalRecord;
    m_dicColours = dicStatusColours;
    FormatJohnesFullTestDetails2(true);
}

void CReports::FormatJohnesFullTestDetails2(bool blnRedraw)
{
    forms::FlexGrid* grid = m_flexReport;
    if (!grid) return;
    grid->Redraw(false);
    const long fields = m_rsADORptData ? m_rsADORptData->Fields().Count() : 0;
    long rows = 0;
    if (m_rsADORptData && !(m_rsADORptData->EOF_() && m_rsADORptData->BOF_())) rows = m_rsADORptData->RecordCount();
    grid->FixedCols(0);
    grid->Rows(1 + std::max(1L, rows));
    grid->FixedRows(1);
    grid->Cols(std::max(1L, fields));
    for (long c = 0; c < fields; ++c) {
        grid->TextMatrix(0, c, m_rsADORptData->Fields(static_cast<int>(c)).Name());
        grid->ColWidth(c, 1200);
    }
    if (rows > 0) {
        m_rsADORptData->MoveFirst();
        for (long r = 1; !m_rsADORptData->EOF_(); m_rsADORptData->MoveNext(), ++r)
            for (long c = 0; c < fields; ++c)
                grid->TextMatrix(r, c, vb::NzStr(m_rsADORptData->Fields(static_cast<int>(c)).Value()));
    }
    grid->Redraw(blnRedraw);
}

namespace {
[[noreturn]] void notBuilt(const char* what)
{
    vb::Raise(429, QStringLiteral("CReports.") + QLatin1String(what), QStringLiteral("Not built yet"));
}
} // namespace

void CReports::FormatPlainGrid() { notBuilt("FormatPlainGrid"); }
void CReports::FormatPlainADOGrid() { notBuilt("FormatPlainADOGrid"); }
void CReports::GetAnimalFertilityReportData(std::shared_ptr<clsAniSelectSQL>&, bool&, const QString&, const QString&,
                                            const vb::Variant&, bool, const vb::Variant&, const vb::Variant&, bool,
                                            const vb::Variant&, const vb::Variant&, bool, const vb::Variant&,
                                            const vb::Variant&, long, long)
{
    notBuilt("GetAnimalFertilityReportData");
}
void CReports::FormatFertilityGrid(bool, bool, bool) { notBuilt("FormatFertilityGrid"); }
void CReports::FormatFertilityGrid2(bool, bool, bool) { notBuilt("FormatFertilityGrid2"); }
void CReports::FormatFertilityGrid3(const QString&) { notBuilt("FormatFertilityGrid3"); }
void CReports::FormatUnexpectedEventsAfterPDPlus(vb::DictionaryPtr&) { notBuilt("FormatUnexpectedEventsAfterPDPlus"); }
void CReports::GetCalvingMonitorData(long, long, std::shared_ptr<clsAniSelectSQL>&, const QString&, vb::Variant&,
                                     std::vector<vb::Date>&)
{
    notBuilt("GetCalvingMonitorData");
}
void CReports::FormatCalvingMonitor(const vb::Variant&, const std::vector<vb::Date>&, long&, long&, QString&,
                                    const QString&, bool)
{
    notBuilt("FormatCalvingMonitor");
}
