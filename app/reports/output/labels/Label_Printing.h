#pragma once
// Address labels for customers on sheets of labels.  A run puts the
// customers into this computer's label list table ("TEMP_NAID_LIST" and the
// computer's identifier, one row per label), asks how many positions of a
// part-used sheet to skip (and for some callers how many copies), checks the
// label printer, and lays the labels out with a label sheet designer from
// the data set's label settings, then previews or prints them.
#include "platform/jet/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace forms { class Form; }
class clsLabelPrintSettings;

namespace Label_Printing {

// This computer's label list table.
QString LabelListTable();

// Adds one label for the customer lngID to the list; blnNewList empties the
// list first (making the table when it is missing).  Database errors pass to
// the caller.
void AddToLabelList(std::int32_t lngID, bool blnNewList);

// Asks the options in the parameter dialog over ownerForm.  lngCopies -1 on
// entry asks the labels to skip only; blnCopiesOnly the copies only.  False
// when the user abandoned, or the copies answer was not a number when copies
// were asked with the skip.
bool GetLabelPrintOptions(std::int16_t intSizeLikeOwner, forms::Form* ownerForm, std::int32_t& lngSkip,
                          std::int32_t& lngCopies, bool blnCopiesOnly, bool blnCollectText);

// A label run.  strListTable "TEMP_NAID_LIST" stands for this computer's list
// table; rsList the label rows when given and not empty; settings nothing:
// the data set's stored ones; lngSkip and lngCopies both -1: asked.  With
// blnAlignmentSheet the alignment test sheet, else the label designer; with
// blnPreview it is shown modally over ownerForm, else printed (after the
// print dialog over ownerForm when blnPrintDialog; cancelled: nothing printed).
void PrintLabels(forms::Form* ownerForm, forms::Form* positionerForm, const QString& strListTable,
                 const QString& strIDField, const jet::RecordsetPtr& rsList, std::int16_t intSizeLikeOwner,
                 bool blnTestRun, std::shared_ptr<clsLabelPrintSettings> settings, std::int32_t lngSkip,
                 std::int32_t lngCopies, bool blnAlignmentSheet, bool blnPreview, const QString& strFreeText,
                 bool blnPrintDialog);

// Labels for the customers of a recordset: a new list of the values of its
// column strIDField, from its first row (a value repeating the one before is
// listed once, 0 never), then a run that asks the labels to skip and shows
// the print dialog.  A recordset without rows (or without any id) tells
// "Can't find anyone to print labels for!".
void PrintLabelsFromRecordset(const jet::RecordsetPtr& rs, forms::Form* ownerForm, forms::Form* positionerForm,
                              std::int16_t intSizeLikeOwner, const QString& strIDField);

// One label for one customer, printed (no preview).
void PrintLabelForCustomer(std::int32_t lngID, forms::Form* ownerForm, bool blnAlignmentSheet, bool blnPrintDialog);

// The system's printers as a label run sees them.  Tests install their own
// (an empty member keeps the system's answer).
struct PrinterDirectory {
    std::function<QStringList()> printers;           // device names
    std::function<QString()> defaultPrinter;          // "" when there is none
    std::function<bool()> defaultPrinterWorks;        // the default printer probe
    std::function<QList<int>(const QString&)> paperSizes;   // paper numbers a printer offers
};
void SetPrinterDirectory(const PrinterDirectory& directory);

} // namespace Label_Printing
