// The Johne's disease reports' print: the lists through the hierarchical
// grid designer with their status colours, interpretation notes and herd
// summary block; with a PDF name the report goes straight to that file in
// "SPOOL" and nothing is shown.
#include "app/reports/output/frmGenericAniReport_PrintState.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/reports/output/JohnesPrintText.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/reports/output/designers/rptGraph.h"
#include "platform/chart/MSChart.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Path.h"
#include "platform/report/Report.h"
#include "platform/vb/Format.h"

#include <QHash>

void frmGenericAniReport::WriteSpoolPDF(const QString& strName, const std::function<void(const QString& path)>& write)
{
    // Only a plain file name is taken: no folder, no way out of "SPOOL".
    const QString name = strName.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name == QLatin1String(".") || name == QLatin1String("..")) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("The report was not written: \"") + strName +
                                          QStringLiteral("\" is not a plain file name."),
                                      forms::vbExclamation, xavora::g->g_strProgName, this);
        return;
    }
    xavora::fp->checkBackupDir(QStringLiteral("SPOOL"));
    write(os::joinPath(os::joinPath(os::appPath(), QStringLiteral("SPOOL")), name));
}

void frmGenericAniReport::PrintJohnesReport(QStringList& HeaderLines)
{
    const QString code = m_Reports->m_strRpt;
    const bool lists = code == QLatin1String("JFTD") || code == QLatin1String("JCSR") || code == QLatin1String("JRBY") ||
                       code == QLatin1String("JHSF");
    if (code == QLatin1String("JHSG")) {
        PrintJohnesChart(HeaderLines);
        return;
    }
    if (!lists) return;

    // 1. The interpretation notes.
    QStringList footer;
    if (code != QLatin1String("JRBY")) footer = johnesprint::InterpretationFooter();
    // 2. A heading line of the code, or the herd summary block.
    if (code == QLatin1String("JCSR")) {
        const vb::Variant d = dtpEvent1->Value();
        HeaderLines << (lbldtpEvent[1] ? lbldtpEvent[1]->Caption() : QString()) + QStringLiteral(": ") +
                           (d.IsEmpty() || vb::IsNull(d) ? QString() : vb::Format(d, QStringLiteral("dd/mm/yyyy")));
    } else if (code == QLatin1String("JRBY")) {
        HeaderLines << (lblcboADOEvent[1] ? lblcboADOEvent[1]->Caption() : QString()) + QStringLiteral(": ") +
                           cboADOEvent1->Text().trimmed();
    }
    const QStringList block = johnesprint::HerdSummaryBlock(code, m_strJohnesHerdSummary);

    // 3. The designer.
    auto d = std::make_shared<rptGenericFlexReport>();
    if (!footer.isEmpty()) d->ReportFooterLines(footer);
    // The status colours kept by the load; the current status list keeps its
    // own, its first dictionary then holding the coloured lines.
    const bool csr = code == QLatin1String("JCSR");
    d->ColourTableDef(johnesprint::ColourTable(code, csr ? m_dicReportData1 : m_dicReportData));
    d->FormToReturnTo(QStringLiteral("frmGenericAniReport"));
    if (code == QLatin1String("JFTD") || code == QLatin1String("JRBY"))
        d->OrientationPortrait();
    else
        d->OrientationLandscape();
    if (code == QLatin1String("JCSR")) {
        QHash<long, long> lines;
        if (m_dicReportData)
            for (const vb::Variant& k : m_dicReportData->Keys())
                if (vb::IsNumeric(k) && vb::IsNumeric(m_dicReportData->Item(k)))
                    lines.insert(vb::CLng(k), vb::CLng(m_dicReportData->Item(k)));
        d->ColouredLinesDictionary(lines);
    }
    d->HeaderLines(HeaderLines);
    if (code == QLatin1String("JFTD")) {
        d->Inset(m_Reports->m_strRptSuffix == QLatin1String("S") ? 2270 : 1370);
    } else if (code == QLatin1String("JCSR")) {
        d->Inset(1480);
    } else if (code == QLatin1String("JHSF")) {
        d->Inset(480);
        d->AdditionalHeaderLines(block);
    } else {
        d->Inset(0);
        d->ColumnCount(4);
        d->ShowSectionHdr(true);
        d->CompactFooter(true);
        d->FooterIsGroup(true);
    }
    d->GridControl(flexReport);
    d->hgrid(flexReport);
    forms::Load(*d);

    // 4. A PDF in "SPOOL", or the preview.
    if (!m_strPDFName.isEmpty()) {
        WriteSpoolPDF(m_strPDFName, [&d](const QString& path) {
            d->RunReport();
            Active_Reports_Functions::WriteExport(Active_Reports_Functions::ekPdf, d->Report(), nullptr, -1, path);
        });
        forms::Unload(*d);
        return;
    }
    d->ShowPreview();
    Printing().designers.push_back(d);
}

void frmGenericAniReport::PrintJohnesChart(QStringList& HeaderLines)
{
    // 1. The herd summary block; 2. the chart designer.
    const QStringList block = johnesprint::HerdSummaryBlock(QStringLiteral("JHSG"), m_strJohnesHerdSummary);
    auto d = std::make_shared<rptGraph>();
    d->ColourTableDef(johnesprint::ColourTable(QStringLiteral("JHSG"), m_dicReportData));
    d->title(m_Reports->m_strRptTitle);
    d->FormToReturnTo(this);
    d->HeaderLines(HeaderLines);
    d->AdditionalHeaderLines(block);
    d->Graph1(*graReport);
    // 3. A PDF in "SPOOL", or the preview.
    if (!m_strPDFName.isEmpty()) {
        d->ShowModal(true);
        forms::Load(*d);
        WriteSpoolPDF(m_strPDFName, [&d](const QString& path) {
            Active_Reports_Functions::WriteExport(Active_Reports_Functions::ekPdf, d->Rpt(), nullptr, -1, path);
        });
        forms::Unload(*d);
        return;
    }
    forms::Load(*d);
    d->Show();
    Printing().designers.push_back(d);
}
