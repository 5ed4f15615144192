#include "app/reports/summaries/HerdSummaryPrint.h"

#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "app/reports/summaries/SummaryDesignerMakers.h"
#include "app/reports/summaries/clsCanvasTextDrawer.h"
#include "app/reports/summaries/rptHerdSummary.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/ui/CShowProgress.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Exports.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QApplication>

namespace Xav_Functions_Vorlen {

namespace {

forms::Form* openForm(const QString& name)
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

// A step's text where the user watches: the run screen's current grid cell in
// a block-reporting run, else the chooser's action label.
void showStep(const QString& text, bool fromChooser, QStringList* texts)
{
    if (texts) *texts << text;
    if (xavora::g_blnBlockReportRun) {
        if (forms::Form* run = openForm(QStringLiteral("frmXavFixData")))
            if (auto* grid = run->Find<forms::FlexGrid>(QStringLiteral("msgData"))) grid->Text(text);
    } else if (fromChooser) {
        if (forms::Form* chooser = openForm(QStringLiteral("frmReportTest")))
            if (auto* lbl = chooser->Find<forms::Label>(QStringLiteral("lblAction"))) lbl->Caption(text);
    } else {
        return;
    }
    QApplication::processEvents();
}

void harvest(DesignerWindow& designer, rptPRPeriodEnd::SheetList& sheets)
{
    if (!designer.HasRun()) designer.ReportDesigner::RunReport();
    AddPagesToSheets(designer.Rpt(), sheets);
}

} // namespace

void LoadPrinterList(std::shared_ptr<jet::ado::Recordset>& rsPrinters, std::map<long, QPrinterInfo>& dicPrinters)
{
    rsPrinters = std::make_shared<jet::ado::Recordset>();
    rsPrinters->Fields().Append(QStringLiteral("Code"), jet::ado::adInteger);
    rsPrinters->Fields().Append(QStringLiteral("PrinterName"), jet::ado::adVarWChar, 100);
    rsPrinters->Fields().Append(QStringLiteral("Default"), jet::ado::adBoolean);
    rsPrinters->Open();
    dicPrinters.clear();
    const QStringList fields{QStringLiteral("Code"), QStringLiteral("PrinterName"), QStringLiteral("Default")};
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty()) {
        rsPrinters->AddNew(fields, vb::VariantArray{vb::Variant(std::int32_t(0)),
                                                    vb::Variant(QStringLiteral("No Printers Installed")), vb::Variant(false)});
        rsPrinters->Update();
        return;
    }
    const QString defaultName = QPrinterInfo::defaultPrinter().printerName();
    long code = 0;
    for (const QPrinterInfo& p : printers) {
        ++code;
        rsPrinters->AddNew(fields, vb::VariantArray{vb::Variant(std::int32_t(code)), vb::Variant(p.printerName()),
                                                    vb::Variant(p.printerName() == defaultName)});
        rsPrinters->Update();
        dicPrinters[code] = p;
    }
}

void AddPagesToSheets(const report::Report& rpt, rptPRPeriodEnd::SheetList& sheets)
{
    for (const report::Page& page : rpt.Pages()) {
        auto sheet = std::make_shared<clsCanvasTextDrawer>();
        sheet->c(std::make_shared<report::Page>(page));
        sheets[rptPRPeriodEnd::SheetKey(long(sheets.size()))] = sheet;
    }
}

std::shared_ptr<rptPRPeriodEnd> MakeBlockSummary(CShowProgress* progress, forms::Form* owner, vb::Date reportDate,
                                                 bool fromChooser, QStringList* texts)
{
    auto& g = *xavora::g;
    if (!owner) owner = xavora::MainScreenForm();
    if (reportDate.serial == 0) reportDate = g.g_dtmToday;

    // The herd: the first cattle type among the cattle stock types.
    jet::RecordsetPtr types;
    xavora::pf->LoadStockTypes(types, QStringLiteral("STName"), QStringLiteral("B"));
    const bool found = types && !types->EOF_() &&
                       xavora::DAO_ADO->AlignDAORS(types, xavora::g_strFirstBovineType, QStringLiteral("STType"));
    if (types) types->Close();
    if (!found || xavora::g_strFirstBovineType.isEmpty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to locate the Dairy Herd to produce the reports with!"),
                                      forms::vbExclamation, g.g_strProgName, owner);
        return nullptr;
    }
    const QString stockType = xavora::g_strFirstBovineType;

    // The recording the summaries report on: the latest one not after the date.
    vb::Date recording;
    {
        Animal_Functions::DateListPtr thisHerd, all;
        Animal_Functions::GetRecordingDatesRS(stockType, thisHerd, all);
        // Every recording date of the herd, newest first.
        if (all && all->RecordCount() > 0) {
            for (all->MoveFirst(); !all->EOF_(); all->MoveNext()) {
                const vb::Variant v = all->Fields(QStringLiteral("MADate")).Value();
                if (v.IsNull() || v.IsEmpty()) continue;
                const vb::Date d = vb::DateOnly(vb::CDate(v));
                if (d <= vb::DateOnly(reportDate)) {
                    recording = d;
                    break;
                }
            }
        }
        if (thisHerd) thisHerd->Close();
        if (all) all->Close();
    }
    const bool hasRecording = recording.serial > 0;

    auto sheets = std::make_shared<rptPRPeriodEnd::SheetList>();
    if (hasRecording) {
        showStep(QStringLiteral("Creating Herd Mastitis Summary (1 of 4)"), fromChooser, texts);
        rptHerdSummary herd;
        herd.ThisRecordingDate(recording);
        herd.ThisEnterprise(stockType);
        herd.PrgBarClass(progress);
        herd.BlockReportingMode = true;
        herd.RunUnseen();
        QApplication::processEvents();
        AddPagesToSheets(herd.Rpt(), *sheets);
        if (progress) progress->EndProgressDetail();
    }

    showStep(QStringLiteral("Creating Herd Fertility Summary ") +
                 (hasRecording ? QStringLiteral("(2 of 4)") : QStringLiteral("(1 of 2)")),
             fromChooser, texts);
    if (progress) progress->EndProgressDetail();
    if (auto fertility = MakeFertilitySummary(reportDate, stockType, progress, true)) harvest(*fertility, *sheets);
    if (progress) progress->EndProgressDetail();

    if (hasRecording) {
        showStep(QStringLiteral("Creating Herd Production Summary (3 of 4)"), fromChooser, texts);
        if (auto production = MakeProductionSummary(recording, stockType, nullptr, true)) harvest(*production, *sheets);
    }

    showStep(QStringLiteral("Creating Herd Summary ") +
                 (hasRecording ? QStringLiteral("(4 of 4)") : QStringLiteral("(2 of 2)")),
             fromChooser, texts);
    {
        rptHerdSummaryFS fs;
        fs.HeaderLines(rptHerdSummaryFS::HeaderLinesOf(xavora::MainScreenForm()));
        fs.BlockReportingMode = true;
        harvest(fs, *sheets);
    }

    auto container = std::make_shared<rptPRPeriodEnd>();
    container->ShowAsDropChild(true);
    container->FormOwner(owner);
    container->FormCaption(QStringLiteral("All Summaries"));
    container->Sheets(sheets);
    container->RunReport();
    return container;
}

void PrintBlockSummary(CShowProgress* progress, forms::Form* owner, vb::Date reportDate, bool fromChooser,
                       const QString& outputCode, const QString& pdfFile)
{
    using namespace xavora;
    if (!owner) owner = MainScreenForm();
    std::shared_ptr<rptPRPeriodEnd> container = MakeBlockSummary(progress, owner, reportDate, fromChooser);
    if (!container) return;

    if (fromChooser) {
        frmGenericAniReportArgs args;
        args.strRptIn = QStringLiteral("ALLSUM");
        args.strLSTypeIn = QStringLiteral("B");
        args.dtmDateFromIn = vb::Variant(g->g_dtmToday);
        args.dtmDateTo = vb::Variant(g->g_dtmToday);
        args.strRptTitleIn = QStringLiteral("All Summaries");
        report::Report* shown = &container->Rpt();
        forms::Form* screen = frmGenericAniReportOpenSummary(args, container, shown);
        if (!screen) return;
        if (forms::Form* chooser = openForm(QStringLiteral("frmReportTest"))) forms::Unload(*chooser);
        if (forms::Form* intro = MainScreenForm()) intro->Hide();
        screen->Show(forms::vbModeless);
        return;
    }

    if (outputCode == QLatin1String("P")) {
        if (g_blnBlockReportRun) showStep(QStringLiteral("Printing Block Summary"), false, nullptr);
        report::Report& r = container->Rpt();
        bool printed = false;
        bool cancelled = false;
        if (!g_strBlockPrinter.isEmpty()) {
            r.Printer.DeviceName = g_strBlockPrinter;
            printed = report::PrintReport(r);
        } else {
            cancelled = !report::ChoosePrinter(r.Printer, QStringLiteral("Printing Block Summary"), owner);
            if (!cancelled) printed = report::PrintReport(r);
            // The following data sets print on the printer chosen; a file is
            // asked for again.
            if (printed && r.Printer.OutputFile.isEmpty()) g_strBlockPrinter = r.Printer.DeviceName;
        }
        // Only the user's cancel abandons the run; a printer that printed
        // nothing is told as the data set's failure.
        if (cancelled) {
            g_blnAbandonRun = true;
            g_strRunMessage = QStringLiteral("Cancelled by user.");
        } else if (!printed || container->PagesPrinted() == 0) {
            g_strRunMessage = QStringLiteral("Printing failed.");
        }
        if (forms::Form* run = openForm(QStringLiteral("frmXavFixData")))
            if (auto* grid = run->Find<forms::FlexGrid>(QStringLiteral("msgData"))) grid->Refresh();
        QApplication::processEvents();
        return;
    }
    if (outputCode == QLatin1String("X")) {
        if (g_blnBlockReportRun) showStep(QStringLiteral("Exporting Block Summary"), false, nullptr);
        report::PdfExport pdf;
        pdf.FileName = pdfFile;
        pdf.Export(container->Rpt().Pages());
        return;
    }
    container->ShowPreview(forms::vbModal, owner);
}

} // namespace Xav_Functions_Vorlen
