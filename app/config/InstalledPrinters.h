#pragma once
// The printers installed in the system, as the configuration explorer lists
// them: device name and port of each, in the platform's order, and the
// system's default printer.  Read from the platform's printer list unless a
// replacement source is set (the tests set one).
#include <QString>

#include <functional>
#include <vector>

namespace InstalledPrinters {

struct Printer {
    QString DeviceName;
    QString Port;
};

struct PrinterList {
    std::vector<Printer> Printers;
    QString DefaultDeviceName;
};

PrinterList Current();

// Replaces the platform's printer list; an empty source restores it.
using Source = std::function<PrinterList()>;
void SetSource(Source source);

} // namespace InstalledPrinters
