#pragma once
// The CDL export: one cattle herd of the open data set written as a CDL data
// file (header, herds, animals, events, milk, bulk tank, sires and the breed
// table), and its packing into "cdl.zip" holding "CDL.DAT".
#include <QString>

#include <functional>

class CheckResetProgress;
namespace forms {
class Form;
}

namespace NMR_Handling {

// Writes the CDL data file of the herd of stock type strLSIDType to
// strFilePath.  The data file is written under a temporary name beside it and
// renamed at the end, so an export that stops part-way leaves no half-written
// file of that name.  blnAliveOnly limits the animals to the living ones,
// blnFemalesOnly to females; with blnNumberUnnumbered false an animal without
// a usable number is refused into "\Rejected\CDLRejectedAnimals.LOG" and no
// file is left.  The progress window is updated when given.  Its own
// messages are shown here; errors (999001 "Failure in Sire Matching" and the
// like, 34410 for a stock type whose default breed is missing) reach the
// caller.
void ProcessCDLExport(const QString& strFilePath, const QString& strLSIDType, bool blnAliveOnly,
                      bool blnNumberUnnumbered, bool blnFemalesOnly, CheckResetProgress* progress = nullptr);

// The entry point: asks where to save (strTarget empty; the default name
// "cdl.zip"), shows the progress window over frmOwner, exports into
// "\SPOOL\CDL.dat" and packs that file into the zip as "CDL.DAT".  The pack
// is read back and checked; when it fails the data file stays and "CDL Export
// Error" is shown.  Shows its own messages; no error leaves it.
void CDLExportWrapper(const QString& strLSIDType, forms::Form* frmOwner, const QString& strTarget);

// The folder the save dialog opens in: the root of the first mounted
// removable medium; empty (the dialog's own default) when there is none.
QString CDLDefaultSaveFolder();

} // namespace NMR_Handling
