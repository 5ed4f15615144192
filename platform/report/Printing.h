#pragma once
// Printing a report's pages on a chosen printer with its orientation, paper
// size and margins.  A test (or a caller that prints elsewhere) installs a
// handler in place of the printer; no dialog is shown and nothing blocks.
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Twips.h"

#include <functional>
#include <vector>

namespace forms {
class Form;
}

namespace report {

struct PrintJob {
    QString JobName;
    PrinterSettings Printer;
    const std::vector<Page>* Pages = nullptr;
    int FromPage = 1, ToPage = 0; // 0: to the last page
    // Told the number of each page once it has been printed.
    std::function<void(int pageNumber)> PagePrinted;
};

using PrintHandler = std::function<bool(const PrintJob&)>;
// Installs the handler that takes print jobs in place of the printer (empty: the printer again).
void SetPrintHandler(PrintHandler handler);

// Prints the pages; false when the printer could not be opened.  The pages
// are drawn at their own size from the paper's top left corner, each on the
// paper turned as the page stands (wider than high: landscape; a square page
// as the printer is set).  Each page
// printed is told to the job's PagePrinted (a handler in place of the
// printer takes the job whole: every page of it counts as printed when the
// handler says it printed).
bool PrintPages(const PrintJob& job);
// Prints the report's pages; its PrintProgress hears of each page printed.
bool PrintReport(const Report& report, int fromPage = 1, int toPage = 0);

// The printer dialog over owner, titled title and starting on the printer
// set; what is chosen is set: the printer (or the PDF file written in its
// place) and the copies.  False when cancelled, the settings left as they were.
bool ChoosePrinter(PrinterSettings& printer, const QString& title, forms::Form* owner);

} // namespace report
