#pragma once
// The block summary: one data set's four one-page summaries (herd mastitis,
// herd fertility, herd production and the dashboard's herd summary) made one
// after another, their pages kept as sheets and handed to the summary sheet
// container, which shows, prints or exports them as one document.
#include "app/reports/summaries/rptPRPeriodEnd.h"

#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

#include <QPrinterInfo>

#include <map>
#include <memory>

class CShowProgress;
namespace forms { class Form; }
namespace report { class Report; }
namespace jet::ado { class Recordset; }

namespace Xav_Functions_Vorlen {

// The four summaries as sheets of a container that has run (owner nullptr:
// the main screen; reportDate 0: the working date).  nullptr, after the
// warning "Unable to locate the Dairy Herd to produce the reports with!",
// when the herd's first cattle type is not among the cattle stock types.
// The progress texts go to the run screen's grid in a block-reporting run,
// else to the chooser's action label when called from the chooser, and into
// texts when given.
std::shared_ptr<rptPRPeriodEnd> MakeBlockSummary(CShowProgress* progress, forms::Form* owner, vb::Date reportDate,
                                                 bool fromChooser, QStringList* texts = nullptr);

// The block summary: made as above, then, from the chooser, shown in the
// report screen under "ALLSUM" in the chooser's place; otherwise printed
// ("P": on the printer chosen for the run, the first time through the print
// dialog), exported to pdfFile ("X") or shown modally over the owner.
void PrintBlockSummary(CShowProgress* progress, forms::Form* owner, vb::Date reportDate, bool fromChooser,
                       const QString& outputCode, const QString& pdfFile);

// The installed printers: a list with Code (1, 2, 3 ... in the system's
// order), PrinterName (the device name) and Default (the default printer),
// and the printers by that code; with none installed, the one row Code 0
// "No Printers Installed".
void LoadPrinterList(std::shared_ptr<jet::ado::Recordset>& rsPrinters, std::map<long, QPrinterInfo>& dicPrinters);

// Adds every page of a report, in order, to the sheet list under the next keys.
void AddPagesToSheets(const report::Report& rpt, rptPRPeriodEnd::SheetList& sheets);

} // namespace Xav_Functions_Vorlen
