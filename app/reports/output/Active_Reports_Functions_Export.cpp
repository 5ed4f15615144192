/*
 * Exports a report to a file the user picks, or writes it as a PDF and passes that to the mail
 * routine. ExportReport builds the save dialog from ExportFilter, turns the chosen filter position
 * into a kind with ExportKindAt and lets WriteExport do the writing. ExportFilter and ExportKindAt
 * must be called with the same grid and restriction flags, because a filter position has a meaning
 * only within the list it came from. EmailReportAsPDF skips the dialog but shares ProposedFileName
 * and ExportFolder with it.
 */
#include "app/reports/output/Active_Reports_Functions.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QGuiApplication>

namespace Active_Reports_Functions {

namespace {

const QString kExportSection = QStringLiteral("ExportReports");
const QString kLocationKey = QStringLiteral("Location");
const QString kSettingsApp = QStringLiteral("Xavora");

// The filter entries, by kind.
const QString kRtf = QStringLiteral("Rich Text (*.rtf)|*.rtf|");
const QString kTxt = QStringLiteral("Text (*.txt)|*.txt|");
const QString kCsv = QStringLiteral("CSV (*.csv)|*.csv|");
// This entry and the PDF one have no closing bar, unlike those above, so the joining bar after
// Excel is added where the full list is built and the list never ends in one.
const QString kXlsx = QStringLiteral("Excel (*.xlsx)|*.xlsx");
const QString kPdf = QStringLiteral("PDF (*.pdf)|*.pdf");

} // namespace

QString ExportFolder()
{
    return os::nativePath(os::joinPath(os::appPath(), QStringLiteral("Export")));
}

QString ProposedFileName(const QString& strCaption)
{
    // The preview's caption begins with the program's name (SetTitle): that
    // decoration goes too, so the name is the report's title alone.
    QString title = Shared_Functions::GetPrintPreviewTitle(strCaption);
    const QString lead = xavora::g->g_strProgName + QStringLiteral(" - ");
    // The length test keeps a title that is nothing but the prefix, which would otherwise become
    // an empty name. With a program name of "P" the prefix is four characters long, so "P - Herd
    // List" becomes "Herd List".
    if (title.startsWith(lead) && title.size() > lead.size()) title = title.mid(lead.size());
    return FileAndPath::CleanStringForFileName(title).trimmed();
}

ExportChoice ExportFilter(bool blnHasGrid, bool PdfOnly, bool RtfAndPdfOnly)
{
    if (PdfOnly) return {kPdf, 1};
    if (RtfAndPdfOnly) return {kRtf + kPdf, 2};
    ExportChoice c;
    c.Filter = kRtf + kTxt + (blnHasGrid ? kCsv : QString()) + kXlsx + QStringLiteral("|") + kPdf;
    // The preselected entry counts from 1. With a grid the third of five entries is CSV; without
    // one the list has four entries and the fourth is PDF.
    c.FilterIndex = blnHasGrid ? 3 : 4;
    return c;
}

int ExportKindAt(int intFilterIndex, bool blnHasGrid, bool PdfOnly, bool RtfAndPdfOnly)
{
    if (PdfOnly) return ekPdf;
    if (RtfAndPdfOnly) return intFilterIndex == 2 ? ekPdf : ekRichText;
    // Without a grid the CSV entry is left out, so positions after Text are one short of their
    // kind: 3 (Excel) becomes 4 and 4 (PDF) becomes 5. This ties the numbering of the kinds to the
    // order of the full filter list.
    if (!blnHasGrid && intFilterIndex > 2) return intFilterIndex + 1;
    return intFilterIndex;
}

void WriteExport(int intKind, const report::Report& Report, forms::Control* Grid, long TickTextCol,
                 const QString& strFileName)
{
    switch (intKind) {
    case ekRichText: {
        report::RtfExport e;
        e.FileName = strFileName;
        e.Export(Report);
        break;
    }
    case ekText: {
        report::TextExport e;
        e.FileName = strFileName;
        e.Export(Report);
        break;
    }
    // CSV is the one kind written from the grid and not from the report. It is offered only when a
    // grid was given, and ExportKindAt skips its number otherwise.
    case ekCsv:
        Shared_Functions::CreateCSVFromGrid(Grid, strFileName, false, TickTextCol);
        break;
    case ekExcel: {
        report::XlsExport e;
        e.FileName = strFileName;
        e.Export(Report);
        break;
    }
    // PDF also takes any kind that no case above names.
    default: {
        report::PdfExport e;
        e.FileName = strFileName;
        e.Export(Report);
        break;
    }
    }
}

void ExportReport(const report::Report& Report, const QString& strCaption, forms::CommonDialog* Dialog,
                  forms::Control* Grid, bool PdfOnly, bool RtfAndPdfOnly, long TickTextCol)
{
    try {
        // Ctrl held offers the full list where only PDF would be.
        if (PdfOnly && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)) PdfOnly = false;
        const ExportChoice choice = ExportFilter(Grid != nullptr, PdfOnly, RtfAndPdfOnly);

        const QString folder = ExportFolder();
        if (!os::folderExists(folder)) xavora::fp->checkBackupDir(QStringLiteral("Export"));
        QString start;
        // The remembered folder is only a convenience: if it can't be read or no longer exists,
        // the dialog starts in the export folder instead.
        try {
            start = os::getSetting(kSettingsApp, kExportSection, kLocationKey);
            if (!start.isEmpty() && !os::folderExists(os::nativePath(start))) start.clear();
        } catch (...) {
            start.clear();
        }
        if (start.isEmpty()) start = folder;

        Dialog->InitDir = start;
        Dialog->Flags = 22;
        Dialog->Filter = choice.Filter;
        Dialog->FilterIndex = choice.FilterIndex;
        Dialog->FileName = ProposedFileName(strCaption);
        // Makes a cancelled dialog arrive as an error, which the handler below recognises by its
        // number and ends quietly.
        Dialog->CancelError = true;
        Dialog->ShowSave();
        if (Dialog->FileName.isEmpty()) return;
        const QString chosen = Dialog->FileName;
        // The folder is remembered before the file is written, so it stays remembered even when
        // the export then fails.
        os::saveSetting(kSettingsApp, kExportSection, kLocationKey, os::folderPart(chosen));

        // The filter position is read back after the dialog closes, since the user may have picked
        // another type than the proposed one.
        const int kind = ExportKindAt(Dialog->FilterIndex, Grid != nullptr, PdfOnly, RtfAndPdfOnly);
        WriteExport(kind, Report, Grid, TickTextCol, chosen);
    } catch (const vb::Error& e) {
        if (e.number == 32755) return;
        modResize::MsgBoxCenterOnForm(QStringLiteral("An Error occured Exporting the Report!\r\rReport NOT exported correctly"),
                                      forms::vbExclamation, xavora::g->g_strProgName);
    }
}

QString EmailReportAsPDF(const report::Report& Report, const QString& strCaption, forms::Form* Owner,
                         bool AnyRecipient, const QString& strQuestion, long lngRecipientNAID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on each way out, including an error raised by the export
    // or the mailing, which this method does not catch.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QString name = ProposedFileName(strCaption);
    xavora::fp->checkBackupDir(QStringLiteral("Export"));
    const QString pdf = os::nativePath(os::joinPath(ExportFolder(), name + QStringLiteral(".PDF")));
    report::PdfExport e;
    e.FileName = pdf;
    e.Export(Report);
    // A data set without a farm name gives the report's name alone.
    const QString farm = xavora::g->strCompName.trimmed();
    const QString subject = (farm.isEmpty() ? QString() : farm + QStringLiteral(" - ")) + name +
                            QStringLiteral(" (produced by ") + xavora::g->g_strProgName + QStringLiteral(")");
    Report_Functions::EmailFileTransfer(pdf, lngRecipientNAID, Owner, QString(), subject, 0, QStringLiteral("PDF"),
                                        AnyRecipient, strQuestion, QString(), QString(), QString(), QString());
    // The path is returned whether or not the mail was sent; the result of EmailFileTransfer is
    // not passed on.
    return pdf;
}

} // namespace Active_Reports_Functions
