// The flock summaries on the report screen's plain grid: the genetics
// summary ("SFGN": every chosen ewe against every ram, each cell the share
// of ancestry the pair has in common) and the financial summary ("SFIN":
// costs and sales per sheep class and their gross margin).
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QScopeGuard>

bool frmGenericAniReport::SetUpSheepSummaries()
{
    const QString code = m_Reports->m_strRpt;
    if (code != QLatin1String("SFGN") && code != QLatin1String("SFIN")) return false;
    HideCalculating();
    SetTitleWhenEmpty(code == QLatin1String("SFGN") ? QStringLiteral("Genetics Summary")
                                                    : QStringLiteral("Financial Summary"));
    SetEventsSelection(QString());
    m_Reports->m_blnADOMode = false;
    m_blnForceFormat = true;
    return true;
}

void frmGenericAniReport::LoadSheepGeneticsSummary(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    jet::Database& db = *xavora::g_dbDataSet;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    // The female sheep of the selection (the selection names no stock type
    // for this report: the cows of a mixed farm are no ewes), and every
    // recorded ram of the data set: the rams a chosen ewe could be put to
    // need not be chosen.
    const QString ewes = TempName(QStringLiteral("TEMP_SI_GEN_EWES"));
    const QString rams = TempName(QStringLiteral("TEMP_SI_GEN_RAMS"));
    auto dropQueries = qScopeGuard([&] {
        xavora::DAO_ADO->DBDeleteTempQuery(ewes);
        xavora::DAO_ADO->DBDeleteTempQuery(rams);
        xavora::DAO_ADO->DBDeleteTempQuery(baseQuery);
    });
    xavora::DAO_ADO->DBDeleteTempQuery(ewes);
    xavora::DAO_ADO->DBDeleteTempQuery(rams);
    db.CreateQueryDef(ewes, QStringLiteral("SELECT B.XLSIDNo AS XLSIDNo FROM (") + baseQuery
                                + QStringLiteral(" AS B INNER JOIN Livestock AS L ON B.XLSIDNo = L.LSIDNo) INNER JOIN Sex "
                                                 "AS X ON (L.LSSex = X.Sex AND Left(L.LSIDType,1) = X.SexAT) "
                                                 "WHERE Left(L.LSIDType,1) = 'S' AND X.SexReal = 'F'"));
    db.CreateQueryDef(rams, QStringLiteral("SELECT L.LSIDNo AS XLSIDNo FROM Livestock AS L INNER JOIN Sex AS X ON "
                                           "(L.LSSex = X.Sex AND Left(L.LSIDType,1) = X.SexAT) WHERE "
                                           "Left(L.LSIDType,1) = 'S' AND L.LSSex = 'R' AND X.SexReal = 'M'"));
    // The ram group: every ram, or the one typed by ear tag or management code.
    QString status = QStringLiteral("ANY");
    if (cboGenMale && !cboGenMale->Text().trimmed().isEmpty() &&
        !(ulvcboGenMale && cboGenMale->Text() == ulvcboGenMale->EXTRA_FIRST_ITEM()))
        status = cboGenMale->Text().trimmed();
    auto pedigrees = [&](const QString& animals, bool female, const QString& sheepStatus) {
        const QString sql = m_AniReports->SIReportQueryString(animals, QStringLiteral("SFGN"), {}, {}, {}, {}, 0, {}, {},
                                                              {}, {}, {}, {}, 0, 0, {}, {}, 0, 0, {}, {}, 0, {}, false,
                                                              false, female, sheepStatus);
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        // Read whole now: the work queries go when the run ends.
        if (!(rs->EOF_() && rs->BOF_())) {
            rs->MoveLast();
            rs->MoveFirst();
        }
        return rs;
    };
    try {
        r.m_rsRptData = pedigrees(ewes, true, QStringLiteral("ANY"));
        r.m_rsRptData2 = pedigrees(rams, false, status);
    } catch (const vb::Error&) {
        r.m_rsRptData.reset();
        r.m_rsRptData2.reset();
        msgReport->Rows(msgReport->FixedRows());
        throw;
    }
    r.FormatSIGeneticsSummary();
    // The layout's widths are those of a narrower screen font: a column
    // widens to the texts it shows, none narrows.
    forms::FlexWidenColumnsToTexts(*msgReport);
    // The layout's last cell is no selection of the user's: the band colours
    // stay readable.
    forms::FlexGrid& grid = *msgReport;
    if (grid.Rows() > grid.FixedRows()) {
        grid.Row(grid.FixedRows());
        grid.Col(0);
        grid.RowSel(grid.FixedRows());
        grid.ColSel(0);
    }
}

void frmGenericAniReport::LoadSheepFinancialSummary()
{
    CReports& r = *m_Reports;
    jet::Database& db = *xavora::g_dbDataSet;
    const QString flock = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
    const QString individual = TempName(QStringLiteral("TEMP_IS_SELECT_BASE"));
    const QString individualReport = TempName(QStringLiteral("TEMP_IS_REPORT_BASE"));
    const bool withIndividual = m_blnAllStockTypes || !m_blnDiaryStockType;
    const bool useDates = chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo;
    const vb::Variant from = useDates ? dtpFrom->Value() : vb::Variant();
    const vb::Variant to = useDates ? dtpTo->Value() : vb::Variant();
    auto feedCosts = std::make_shared<vb::Dictionary>();
    try {
        r.m_rsRptData = m_AniReports->SDCostData(flock, from, to, withIndividual, withIndividual ? individual : QString(),
                                                 withIndividual ? individualReport : QString());
        // The recorded sheep whose group feeds are shared out among them.
        if (withIndividual) {
            r.m_rsRptData2 = db.OpenRecordset(QStringLiteral("SELECT XLSIDNo FROM ") + individual, jet::dbOpenSnapshot);
            CAniReports feeds;
            feeds.GetGroupFeedsRecords(0, individual,
                                       useDates ? vb::NzStr(from) : QString(), useDates ? vb::NzStr(to) : QString(),
                                       &feedCosts, true);
        } else {
            r.m_rsRptData2 = db.OpenRecordset(QStringLiteral("SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDNo = 0"),
                                              jet::dbOpenSnapshot);
        }
    } catch (const vb::Error&) {
        r.m_rsRptData.reset();
        r.m_rsRptData2.reset();
        msgReport->Rows(msgReport->FixedRows());
        throw;
    }
    r.FormatSDFinancialSummary(feedCosts, QString(), QString());
}
