// Address labels for customers: see Label_Printing.h.
#include "app/reports/output/labels/Label_Printing.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptLabelSheet.h"
#include "app/reports/output/labels/clsLabelPrintSettings.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"

#include <QPageSize>
#include <algorithm>
#include <QPrinterInfo>

namespace Label_Printing {

namespace {

// The name callers pass for the list. The table itself also carries the computer's identifier,
// which LabelListTable adds.
const QString kListTable = QStringLiteral("TEMP_NAID_LIST");

// The one printer directory all the lookups below share, made on first use. Each lookup asks its
// own member and falls back to Qt when that member is empty, so a directory may replace just one
// answer.
PrinterDirectory& installed()
{
    static PrinterDirectory d;
    return d;
}

QStringList systemPrinters()
{
    if (installed().printers) return installed().printers();
    return QPrinterInfo::availablePrinterNames();
}
QString defaultPrinterName()
{
    if (installed().defaultPrinter) return installed().defaultPrinter();
    return QPrinterInfo::defaultPrinterName();
}
bool defaultPrinterWorks()
{
    // Qt gives a null printer info when there is no default printer, and that counts as not
    // working.
    if (installed().defaultPrinterWorks) return installed().defaultPrinterWorks();
    return !QPrinterInfo::defaultPrinter().isNull();
}
QList<int> paperSizesOf(const QString& device)
{
    if (installed().paperSizes) return installed().paperSizes(device);
    QList<int> out;
    // Given as Windows paper numbers, since PrintLabels compares them with the paper number in the
    // label settings.
    for (const QPageSize& size : QPrinterInfo::printerInfo(device).supportedPageSizes()) out << size.windowsId();
    return out;
}

// Empty as long as the program's globals do not exist, so a message title then starts with its
// tail.
QString progName() { return xavora::g ? xavora::g->g_strProgName : QString(); }

int message(const QString& prompt, int buttons, const QString& titleTail, forms::Form* owner)
{
    return modResize::MsgBoxCenterOnForm(prompt, buttons, progName() + titleTail, owner);
}

// The list table a run may read: this computer's label list only.
QString checkedListTable(const QString& strListTable)
{
    // The name is put straight into SQL text, so only two spellings pass: the exact general name,
    // or this computer's full name in any case. With the identifier "07", "temp_naid_list07" is
    // accepted. The result is this program's own spelling, never the caller's.
    const QString name = strListTable.trimmed();
    if (name == kListTable || name.compare(LabelListTable(), Qt::CaseInsensitive) == 0) return LabelListTable();
    vb::Raise(5, QStringLiteral("Label_Printing.PrintLabels"),
              QStringLiteral("The label list \"%1\" is not a label list of this program.").arg(name));
    return {};
}

// The id column of the label list: a plain column name.
QString checkedIDField(const QString& strIDField)
{
    // A blank name means NAID. This name also goes into SQL text, so anything but letters, digits
    // and underscores raises error 5: "Cust_ID" passes, "Cust ID" does not.
    const QString name = strIDField.trimmed().isEmpty() ? QStringLiteral("NAID") : strIDField.trimmed();
    for (const QChar ch : name)
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('_'))
            vb::Raise(5, QStringLiteral("Label_Printing.PrintLabels"),
                      QStringLiteral("The label list column \"%1\" is not a column name.").arg(name));
    return name;
}

} // namespace

// Replaces the whole directory, so members set earlier do not survive. An empty PrinterDirectory
// brings the system's answers back.
void SetPrinterDirectory(const PrinterDirectory& directory) { installed() = directory; }

QString LabelListTable()
{
    // The identifier keeps the lists of computers that share a data set apart. Without the globals
    // the plain name is used.
    return kListTable + (xavora::g ? xavora::g->g_strPCID : QString());
}

void AddToLabelList(std::int32_t lngID, bool blnNewList)
{
    // Error 91 is Visual Basic's "object variable not set": no data set is open.
    if (!xavora::g_dbDataSet) vb::Raise(91, QStringLiteral("Label_Printing.AddToLabelList"));
    jet::Database& db = *xavora::g_dbDataSet;
    const QString table = LabelListTable();
    // An existing table is emptied and kept; a missing one is made with its single column. With
    // blnNewList false nothing is made, so the table must already be there or the insert fails.
    if (blnNewList) {
        if (Shared_Functions::TempTableExists(table)) {
            db.Execute(QStringLiteral("DELETE FROM ") + table, jet::dbFailOnError);
        } else {
            db.Execute(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (NAID LONG)"), jet::dbFailOnError);
            // The table was made through SQL, so the collection is refreshed to take it in.
            db.TableDefs().Refresh();
        }
    }
    // The id goes in as the 32-bit number it is.
    db.Execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table).arg(lngID), jet::dbFailOnError);
}

// GetLabelPrintOptions asks in the parameter dialog: it lives with that
// dialog (app/reports/chooser/frmGetParams_Labels.cpp).

void PrintLabels(forms::Form* ownerForm, forms::Form* positionerForm, const QString& strListTable,
                 const QString& strIDField, const jet::RecordsetPtr& rsList, std::int16_t intSizeLikeOwner,
                 bool blnTestRun, std::shared_ptr<clsLabelPrintSettings> settings, std::int32_t lngSkip,
                 std::int32_t lngCopies, bool blnAlignmentSheet, bool blnPreview, const QString& strFreeText,
                 bool blnPrintDialog)
{
    if (!xavora::g_dbDataSet) vb::Raise(91, QStringLiteral("Label_Printing.PrintLabels"));
    jet::Database& db = *xavora::g_dbDataSet;
    // 1. The list.
    const QString table = checkedListTable(strListTable);
    const QString idField = checkedIDField(strIDField);
    // A live run without a list table ends silently. A test run goes on, as it does not read the
    // list.
    if (!blnTestRun && !Shared_Functions::TempTableExists(table)) return;
    // 2. Settings.
    if (!settings) {
        // Only settings made here are set up; an object passed in is used as it is.
        settings = std::make_shared<clsLabelPrintSettings>();
        settings->clsLPSSetUpParams();
    }
    // 3. Designer.
    std::unique_ptr<rptLabelSheet> designer;
    if (blnAlignmentSheet) designer = std::make_unique<rptLabelTest>();
    else designer = std::make_unique<rptLabelPrint>();
    // 4. Data.
    jet::RecordsetPtr rows, addresses;
    // A test run takes the whole customer table both as label rows and as addresses, so it needs
    // no list.
    if (blnTestRun) {
        rows = db.OpenRecordset(QStringLiteral("Select * from Customers "), jet::dbOpenSnapshot);
        addresses = db.OpenRecordset(QStringLiteral("Select * from Customers "), jet::dbOpenSnapshot);
    } else {
        rows = rsList;
        // The caller's rows are used only if there are any; otherwise the list table supplies
        // them. The addresses below come through the list table in both cases, so customers in
        // rsList must be in that table too.
        if (!xavora::DAO_ADO || !xavora::DAO_ADO->RSExistsNew(rows))
            rows = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + table, jet::dbOpenSnapshot);
        addresses = db.OpenRecordset(QStringLiteral("SELECT DISTINCTROW Customers.* FROM Customers INNER JOIN %1 ON "
                                                    "Customers.NAID = %1.%2")
                                         .arg(table, idField),
                                     jet::dbOpenSnapshot);
        // Without any address the run ends silently, unless there is free text to print.
        if (addresses->EOF_() && strFreeText.trimmed().isEmpty()) return;
        // The question comes only when both values are -1. PrintLabelForCustomer passes 0 and 1
        // and so is never asked. Abandoning the dialog ends the run before a printer is looked at.
        if (lngSkip == -1 && lngCopies == -1 &&
            !GetLabelPrintOptions(intSizeLikeOwner, ownerForm, lngSkip, lngCopies, false, false))
            return;
    }
    // A skip of -1 can still arrive here, from a test run or together with a given number of
    // copies. It then means no positions skipped.
    if (lngSkip < 0) lngSkip = 0;

    // A reference into the designer's own report, so the device name set below is the one the
    // report runs and prints with. It is valid only as long as the designer.
    report::PrinterSettings& printer = designer->Report().Printer;
    const QString labelPrinter = settings->PrinterName();
    const QStringList printers = systemPrinters();
    if (blnAlignmentSheet) {
        // 5. The alignment sheet needs the label printer itself.
        if (!printers.contains(labelPrinter)) {
            message(labelPrinter + QStringLiteral(" can not be found. Please set a valid Labels printer in the "
                                                  "'Database' Configuration option."),
                    forms::vbCritical, QStringLiteral(" - No Label Printer"), ownerForm);
            return;
        }
        printer.DeviceName = labelPrinter;
        // The name is read back after being set; an empty one means that it did not take, and the
        // run stops.
        if (printer.DeviceName.isEmpty()) {
            message(labelPrinter + QStringLiteral(" can not be set by Active Reports."), forms::vbCritical,
                    QStringLiteral(" - Printer Can Not Be Set"), ownerForm);
            return;
        }
    } else {
        // 6. The label printer, or the default printer when the user agrees.
        const bool labelPresent = printers.contains(labelPrinter);
        const QString defaultName = defaultPrinterName();
        // A default printer counts only if it has a name and is also in the list of printers.
        const bool defaultPresent = !defaultName.isEmpty() && printers.contains(defaultName);
        // Only a warning: the run goes on, and it appears even if the label printer is present.
        if (!defaultPrinterWorks())
            message(QStringLiteral("Your default printer appears now to be working correctly.\r\n"
                                   "Orvex Label Printing could behave eraticaly until this is fixed"),
                    forms::vbInformation, QStringLiteral(" - Default Priter Warning"), ownerForm);
        bool ready = false;
        if (labelPresent) {
            printer.DeviceName = labelPrinter;
            ready = !printer.DeviceName.isEmpty();
        }
        // The default printer is offered only when the label printer is not in the list. One that
        // is listed but does not take its name leads straight to the closing message below.
        if (!ready && !labelPresent && defaultPresent) {
            const int answer = message(QStringLiteral("The Printer ") + labelPrinter + QStringLiteral(" Can not be located.\r\n"
                                                                                       "Do you wish to print using your default printer instead?\r\n\r\n"
                                                                                       "[Default printer = ") +
                                           defaultName + QLatin1Char(']'),
                                       forms::vbYesNo | forms::vbQuestion, QStringLiteral(" - Use Default Printer"),
                                       ownerForm);
            if (answer != forms::vbYes) return;
            printer.DeviceName = defaultName;
            if (printer.DeviceName.isEmpty()) {
                message(QStringLiteral("Your Default printer - ") + defaultName +
                            QStringLiteral(" is currently not functioning correctly\r\n"
                                           "and so can not be used as a valid printer. Please enter a valid printer for label printing\r\n"
                                           "in Orvex Configuration and also assign a valid default printer using the windows control pannel"),
                        forms::vbCritical, QStringLiteral(" - No Avalible Printers"), ownerForm);
                return;
            }
            ready = true;
        }
        if (!ready) {
            // Neither printer can take the run: it ends here.
            message(QStringLiteral("The Printer ") + labelPrinter +
                        QStringLiteral(" Can not be located.\r\nPlease Use Orvex Configuration to assign an existing "
                                       "printer to Label Printing"),
                    forms::vbInformation, QStringLiteral(" - Printer Not Assigned"), ownerForm);
            return;
        }
        // 7. The sheet's paper.
        if (!paperSizesOf(printer.DeviceName).contains(settings->PaperSize())) {
            modResize::MsgBoxCenterOnForm(printer.DeviceName + QStringLiteral(" Can not print the selected label Sheet.\r\n"
                                                                              "Please select another and try again"),
                                          forms::vbInformation, progName() + QStringLiteral(" Label Print - Test Run"),
                                          ownerForm);
            return;
        }
    }

    // 8. Lay the labels out, then preview or print them.
    designer->SetUpParams(rows, addresses, blnTestRun, settings, std::int16_t(lngSkip), strFreeText);
    forms::Load(*designer);
    designer->RunReport();
    if (blnTestRun) {
        auto& pages = designer->Report().Pages();
        // A test run keeps its first two pages: of 5 pages the last 3 are dropped. The preview is
        // then given the report again so that it shows the shortened set.
        if (pages.size() > 2) pages.erase(pages.begin() + 2, pages.end());
        if (designer->Preview()) designer->Preview()->setReport(&designer->Report());
        message(QStringLiteral("Please note that this test run ADDS IN the shading of alternate labels.\r\n"
                               "This is for ease of alignment only and will not appear on live label runs."),
                forms::vbInformation, QStringLiteral(" Label Print - Test Run"), ownerForm);
    }
    if (blnPreview) {
        // Set before the preview is shown, because a modal form holds this function until it
        // closes.
        designer->frmPositioner(positionerForm);
        designer->ShowPreview(forms::vbModal, ownerForm);
    } else {
        // The user may choose another printer (or a file) and the copies.
        const bool print =
            !blnPrintDialog || report::ChoosePrinter(printer, progName() + QStringLiteral(" Label Printing"), ownerForm);
        // Without the dialog the print goes ahead at once. A cancelled dialog skips only this
        // call, and the designer is still unloaded below.
        if (print) report::PrintReport(designer->Report());
    }
    // Asked first because the form may no longer be loaded once a modal preview has closed.
    if (designer->Loaded()) forms::Unload(*designer);
}

void PrintLabelsFromRecordset(const jet::RecordsetPtr& rs, forms::Form* ownerForm, forms::Form* positionerForm,
                              std::int16_t intSizeLikeOwner, const QString& strIDField)
{
    bool listed = false;
    // Both ends at once means no rows, and MoveFirst needs at least one.
    if (rs && !(rs->BOF_() && rs->EOF_())) {
        rs->MoveFirst();
        std::int32_t last = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t id = vb::NzLng(rs->Fields(strIDField).Value());
            // Compared with the last id listed, not with the row before: 5, 5, 0, 5, 7 lists 5 and
            // 7, because the 0 does not change `last`. Repeats further apart stay, so 5, 7, 5
            // gives three labels; sort the recordset to get one each.
            if (id == 0 || (listed && id == last)) continue;
            // The first usable id starts the new list and the later ones add to it. The old list
            // is thus cleared only when there is something to put in its place.
            AddToLabelList(id, !listed);
            listed = true;
            last = id;
        }
    }
    if (!listed) {
        // Nothing to list: an old list is never printed in its place.
        message(QStringLiteral("Can't find anyone to print labels for!"), forms::vbExclamation, QString(), ownerForm);
        return;
    }
    // The two -1 values make PrintLabels ask, and the copies at -1 limit the question to the
    // labels to skip.
    PrintLabels(ownerForm, positionerForm, kListTable, QStringLiteral("NAID"), nullptr, intSizeLikeOwner, false, nullptr,
                -1, -1, false, false, QString(), true);
}

void PrintLabelForCustomer(std::int32_t lngID, forms::Form* ownerForm, bool blnAlignmentSheet, bool blnPrintDialog)
{
    // The list is started afresh, so it holds this customer alone and labels from an earlier run
    // do not come out with it.
    AddToLabelList(lngID, true);
    // Skip 0 and copies 1 suppress the options dialog, and the owner form also serves as the
    // positioner.
    PrintLabels(ownerForm, ownerForm, kListTable, QStringLiteral("NAID"), nullptr, 0, false, nullptr, 0, 1,
                blnAlignmentSheet, false, QString(), blnPrintDialog);
}

} // namespace Label_Printing
