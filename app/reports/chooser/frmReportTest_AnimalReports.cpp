// The report chooser's animal report dispatcher: the growth and sales, dairy
// performance and sheep reports of the "&Reports" tab.  Each opens the
// generic animal report screen on its code, which holds the report's own
// criteria.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "platform/vb/Date.h"

const QStringList& frmReportTest::AnimalReportCodes() { return frmGenericAniReportAnimalReportCodes(); }

bool frmReportTest::PerformAnimalReportAction(int intMode, int /*intComboNo*/, const QString& strCode)
{
    if (!AnimalReportCodes().contains(strCode)) return false;
    switch (intMode) {
    case 2:
        // The report screen holds these reports' criteria: the chooser only
        // offers to run the report or to open it on its criteria.
        SetEventsSelection(QString(), true, true);
        break;
    case 0:
    case 1: {
        const bool sheep = strCode.startsWith(QLatin1Char('S')) && strCode != QLatin1String("SALE");
        ReportScreenArgs args;
        args.strRptIn = strCode;
        args.strLSTypeIn = sheep ? QStringLiteral("S") : QStringLiteral("B");
        args.blnShowReportCriteriaIn = intMode == 1;
        args.strRptTitleIn = m_strReportTitle;
        args.dtmDateFromIn = vb::Variant(xavora::g->g_dtmToday);
        args.dtmDateTo = vb::Variant(xavora::g->g_dtmToday);
        args.vntUseDateVal = vb::Variant(false);
        openReportScreen(args, false);
        break;
    }
    default:
        break;
    }
    return true;
}
