#pragma once
// Printing a report's pages on a chosen printer with its orientation, paper
// size and margins.  A test (or a caller that prints elsewhere) installs a
// handler in place of the printer; no dialog is shown and nothing blocks.
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Twips.h"

#include <functional>
#include <vector>

namespace report {

struct PrintJob {
    QString JobName;
    PrinterSettings Printer;
    const std::vector<Page>* Pages = nullptr;
    int FromPage = 1, ToPage = 0; // 0: to the last page
};

using PrintHandler = std::function<bool(const PrintJob&)>;
// Installs the handler that takes print jobs in place of the printer (empty: the printer again).
void SetPrintHandler(PrintHandler handler);

// Prints the pages; false when the printer could not be opened.  The pages
// are drawn at their own size from the paper's top left corner.
bool PrintPages(const PrintJob& job);
bool PrintReport(const Report& report, int fromPage = 1, int toPage = 0);

} // namespace report
