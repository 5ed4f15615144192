#include "app/config/InstalledPrinters.h"

#include <QPrinterInfo>

namespace InstalledPrinters {

namespace {
Source& installedPrintersSource()
{
    static Source source;
    return source;
}
} // namespace

PrinterList Current()
{
    if (const Source& source = installedPrintersSource()) return source();
    PrinterList out;
    // The platform names no port: where the printer stands is shown instead.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        out.Printers.push_back(Printer{info.printerName(), info.location()});
    out.DefaultDeviceName = QPrinterInfo::defaultPrinterName();
    return out;
}

void SetSource(Source source) { installedPrintersSource() = std::move(source); }

} // namespace InstalledPrinters
