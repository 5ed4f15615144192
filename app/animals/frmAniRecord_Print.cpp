// The print preview of the individual animal record: the animal's details
// over sections printed from the hidden print grids (filled by the same
// formatting routines as the pages) or from the genealogy.
#include "app/animals/frmAniRecord.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <QApplication>

namespace {

bool printHasRecords(const frmAniRecord::AdoRecordsetPtr& rs)
{
    return rs && !(rs->BOF_() && rs->EOF_());
}

} // namespace

void frmAniRecord::PreparePrintGrid(const QString& strTabKey)
{
    const QString key = strTabKey.isEmpty() ? SelectedTabKey().toUpper() : strTabKey.toUpper();
    if (key == QLatin1String("GENE")) {
        // Four texts per animal: sex or role, ear tag, full name, pedigree number.
        const struct {
            const char* role;
            forms::Label *tag, *name, *pedNo;
        } panes[] = {
            {nullptr, lblPedEarTag, lblpedname, lblPedNo},
            {"M", lblSPedEarTag, lblSPedName, lblSPedNo},
            {"F - Genetic", lblDPedEarTag, lblDPedName, lblDPedNo},
            {"F - Surrogate", lblSurDPedEarTag, lblSurDPedName, lblSurDPedNo},
            {"M", lblGSSPedEarTag, lblGSSPedName, lblGSSPedNo},
            {"F", lblGSDPedEarTag, lblGSDPedName, lblGSDPedNo},
            {"M", lblGDSPedEarTag, lblGDSPedName, lblGDSPedNo},
            {"F", lblGDDPedEarTag, lblGDDPedName, lblGDDPedNo},
        };
        m_strGenealogyPrint.clear();
        for (const auto& p : panes) {
            m_strGenealogyPrint << (p.role ? QString::fromLatin1(p.role) : m_strRealSex)
                                << (p.tag ? p.tag->Caption() : QString()) << (p.name ? p.name->ToolTipText() : QString())
                                << (p.pedNo ? p.pedNo->Caption() : QString());
        }
        return;
    }
    auto reset = [](forms::FlexGrid* grid, long rows, long fixed, long width) {
        grid->Clear();
        grid->Rows(3);
        grid->FixedRows(1);
        grid->Cols(2);
        grid->FixedCols(0);
        grid->Rows(rows);
        grid->FixedRows(fixed);
        grid->Width(width);
    };
    bool forPrint = true;
    if (key == QLatin1String("HOME")) {
        reset(flexReport, 3, 2, 10305);
        if (printHasRecords(m_rsHealth)) BindGrid(flexReport, m_rsHealth);
        FormatHealth(flexReport, true);
    } else if (key == QLatin1String("HIST")) {
        reset(flexReport, 2, 1, 10305);
        BindGrid(flexReport, m_rsCalves);
        FormatCalves(flexReport, forPrint);
    } else if (key == QLatin1String("RECORD")) {
        reset(flexReport, 2, 1, 10305);
        BindGrid(flexReport, m_rsMilk);
        FormatRecordings(flexReport);
    } else if (key == QLatin1String("MAFF")) {
        reset(flexReport1, 3, 2, 7500);
        BindGrid(flexReport1, m_rsMoves);
        FormatMovements(flexReport1, forPrint);
    } else if (key == QLatin1String("FEED")) {
        reset(flexReport2, 3, 2, 10305);
        if (printHasRecords(m_rsFeed)) BindGrid(flexReport2, m_rsFeed);
        FormatFeed(flexReport2, forPrint);
    }
}

void frmAniRecord::cmdPrint_Click()
{
    const QString key = SelectedTabKey().toUpper();
    rptGenericFlexSubReportMain rpt;
    QString title;
    bool location = false;
    int inset = 0;
    if (key == QLatin1String("GENE")) {
        rpt.OrientationLandscape();
        PreparePrintGrid(QStringLiteral("GENE"));
        rpt.SetSubReportDetail(QString(), true, QString());
        rpt.SetGenealogyData(m_strGenealogyPrint);
        title = QStringLiteral("Genealogy");
    } else if (key == QLatin1String("HOME") || key == QLatin1String("MAFF") || key == QLatin1String("FEED")) {
        rpt.OrientationPortrait();
        PreparePrintGrid(QStringLiteral("HOME"));
        rpt.SetSubReportDetail((xavora::g->g_blnDaysView ? QStringLiteral("-100,0") : QStringLiteral("0,-100")) +
                                   QStringLiteral(",0,0,-95,-195,-300,-50"),
                               false, QStringLiteral("Events"));
        rpt.SubReportGrid(flexReport);
        const auto shown = [this](long col) {
            return col < flexReport->Cols() && flexReport->ColWidth(col) > 0 ? QStringLiteral("100,") : QStringLiteral("0,");
        };
        const QString moveWidths = shown(0) + shown(1) + QStringLiteral("0,200,600,600,300,300,300");
        PreparePrintGrid(QStringLiteral("MAFF"));
        rpt.SetSubReportDetail(moveWidths, false, TabCaption(QStringLiteral("MAFF")));
        rpt.SubReportGrid(flexReport1);
        PreparePrintGrid(QStringLiteral("FEED"));
        rpt.SetSubReportDetail(QStringLiteral("0,0,0,-10,0,-10,0,0,0,0,-55,0,0,-25,-25,-500,0"), false,
                               TabCaption(QStringLiteral("FEED")));
        rpt.SubReportGrid(flexReport2);
        title = QStringLiteral("Animal Events");
        location = true;
    } else if (key == QLatin1String("HIST")) {
        rpt.OrientationLandscape();
        PreparePrintGrid(QStringLiteral("HIST"));
        rpt.SetSubReportDetail(m_blnSheep ? QStringLiteral("0,-150,0,0,0,0,0,0,0,0,-50,0,0,0,-100,-100,0,0,0,0,0,0,300")
                                          : QStringLiteral("0,-150,-45,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-60,0,0,0,-60,0"),
                               false, QString());
        rpt.SubReportGrid(flexReport);
        title = TabCaption(QStringLiteral("HIST"));
    } else if (key == QLatin1String("RECORD")) {
        rpt.OrientationPortrait();
        PreparePrintGrid(QStringLiteral("RECORD"));
        rpt.SetSubReportDetail(QStringLiteral("0,75,75,75,75,0,0,0,0,0,0,0,0,0"), false, QString());
        rpt.SubReportGrid(flexReport);
        title = TabCaption(QStringLiteral("RECORD"));
        inset = 50;
    } else {
        return;   // the breeding-value and Johne's pages have no preview
    }
    // The field dictionary as names and indexes; the location choice goes into the details.
    QHash<QString, int> fields;
    if (m_dicFields)
        for (const vb::Variant& k : m_dicFields->Keys()) fields.insert(vb::NzStr(k), int(m_dicFields->Item(k).ToLong()));
    const auto it = fields.find(QStringLiteral("IncludeLocationDetail"));
    if (it != fields.end() && it.value() >= 0) {
        if (std::size_t(it.value()) >= m_vntPrintDetails.size()) m_vntPrintDetails.resize(std::size_t(it.value()) + 1);
        m_vntPrintDetails[std::size_t(it.value())] = vb::Variant(location);
    }
    rpt.AniDetailsIn(m_vntPrintDetails, title, fields);
    rpt.FontSize(9);
    if (inset > 0) rpt.Inset(inset);
    rpt.ShowAsDropChild(true);
    rpt.FormToReturnTo(QStringLiteral("frmAniRecord"));
    forms::Load(rpt);
    rpt.Show(forms::vbModal, this);
    if (rpt.Loaded()) forms::Unload(rpt);
}
