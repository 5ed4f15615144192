/*
 * Prints a range of a job's pages, through the installed print handler if there is one and
 * otherwise through QPrinter. PrintReport builds the job from a report and its settings, and
 * ChoosePrinter fills such settings from a dialog beforehand. The handler is one shared setting
 * for the whole program, so installing it affects each later print call.
 */
#include "platform/report/Printing.h"

#include "platform/forms/Dialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <utility>

namespace report {

namespace {
PrintHandler& handler()
{
    // Made on first use, and empty until SetPrintHandler is called. Setting an empty handler
    // brings QPrinter back.
    static PrintHandler h;
    return h;
}

QPageSize::PageSizeId pageSizeId(int paper)
{
    switch (paper) {
    case ddPaperLetter: return QPageSize::Letter;
    case ddPaperLegal: return QPageSize::Legal;
    case ddPaperA3: return QPageSize::A3;
    case ddPaperA5: return QPageSize::A5;
    default: return QPageSize::A4;
    }
}
} // namespace

void SetPrintHandler(PrintHandler h) { handler() = std::move(h); }

namespace {
// The pages of the job, first and last (1-based; last < first when none).
std::pair<int, int> jobRange(const PrintJob& job)
{
    // With 10 pages, FromPage 3 and ToPage 0 give 3 to 10, and a ToPage of 15 is cut to 10. A
    // FromPage of 0 starts at page 1.
    const int count = job.Pages ? int(job.Pages->size()) : 0;
    const int last = job.ToPage > 0 ? std::min(job.ToPage, count) : count;
    return {std::max(1, job.FromPage), last};
}
} // namespace

bool PrintPages(const PrintJob& job)
{
    const auto [first, last] = jobRange(job);
    if (handler()) {
        if (!handler()(job))
            return false;
        // The handler takes the job as a whole, so progress is reported page by page only after it
        // has succeeded.
        if (job.PagePrinted)
            for (int i = first; i <= last; ++i)
                job.PagePrinted(i);
        return true;
    }
    // Nothing to print counts as success and doesn't touch a printer.
    if (!job.Pages || job.Pages->empty())
        return true;
    QPrinter printer(QPrinter::HighResolution);
    // An output file wins over a device name; with neither, QPrinter stays on the default printer.
    if (!job.Printer.OutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.Printer.OutputFile);
    } else if (!job.Printer.DeviceName.isEmpty()) {
        printer.setPrinterName(job.Printer.DeviceName);
    }
    if (!printer.isValid())
        return false;
    printer.setDocName(job.JobName);
    printer.setCopyCount(std::max(1, job.Printer.Copies));
    printer.setPageSize(QPageSize(pageSizeId(job.Printer.PaperSize)));
    // Puts the origin at the corner of the paper instead of the printable area, as the pages'
    // coordinates expect.
    printer.setFullPage(true);
    // Each page prints in its own orientation: a job of several reports
    // holds portrait pages and landscape ones.
    const auto orientationOf = [&job](int i) {
        const Page& page = (*job.Pages)[size_t(i - 1)];
        // The page's shape decides; the printer setting counts only for a square page.
        if (page.Width() != page.Height())
            return page.Width() > page.Height() ? QPageLayout::Landscape : QPageLayout::Portrait;
        return job.Printer.Orientation == ddOLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    };
    // begin() opens the first page, so its orientation must be set by then; later pages set theirs
    // before newPage().
    printer.setPageOrientation(orientationOf(first));
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // Turns twips into device dots: at 600 dots to the inch, 600 / 1440 is about 0.417.
    const double scale = printer.resolution() / double(TwipsPerInch);
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            printer.setPageOrientation(orientationOf(i));
            if (!printer.newPage()) {
                p.end();
                return false;
            }
        }
        // Without the save and restore, each page's scale would multiply onto the one before.
        p.save();
        p.scale(scale, scale);
        (*job.Pages)[size_t(i - 1)].paint(p);
        p.restore();
        if (job.PagePrinted)
            job.PagePrinted(i);
    }
    return p.end();
}

bool PrintReport(const Report& report, int fromPage, int toPage)
{
    PrintJob job;
    job.JobName = report.Caption;
    job.Printer = report.Printer;
    // The job only points at the report's pages, so the report must not change them while printing
    // runs.
    job.Pages = &report.Pages();
    job.FromPage = fromPage;
    job.ToPage = toPage;
    job.PagePrinted = report.PrintProgress;
    return PrintPages(job);
}

bool ChoosePrinter(PrinterSettings& printer, const QString& title, forms::Form* owner)
{
    forms::DialogRequest ask;
    ask.kind = forms::DialogKind::Printer;
    ask.title = title;
    ask.fileName = printer.DeviceName;
    ask.form = owner;
    const forms::DialogAnswer chosen = forms::Dialogs::Ask(ask);
    if (chosen.cancelled)
        return false;
    // Assigned even when empty, so that choosing a real printer clears an earlier output file,
    // which PrintPages would otherwise prefer. When a file is chosen, the device name stays as it
    // was.
    printer.OutputFile = chosen.outputFile;
    if (chosen.outputFile.isEmpty() && !chosen.text.isEmpty())
        printer.DeviceName = chosen.text;
    printer.Copies = std::max(1, chosen.copies);
    return true;
}

} // namespace report
