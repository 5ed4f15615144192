#pragma once
// Shared_Functions: small helpers the screens share: text, arrays, labels,
// tabs, tree nodes, help pages, grids as comma-separated files, export folders
// and mail addresses.  (The password encoding lives in Passwords.h.)
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace forms {
class Control;
class Form;
class Label;
class Node;
class TabStrip;
class FlexGrid;
}

namespace Shared_Functions {

// The text with every occurrence of strSearch replaced; compare 0 binary
// (case-sensitive), 1 text (case ignored).
QString ReplaceText(const QString& strText, const QString& strSearch, const QString& strReplace, int intCompare = 0);
// Whether the database (none: the open data set) holds a table of that name.
bool TempTableExists(const QString& strTableName, jet::DatabasePtr* dbToUse = nullptr);
// The value as text, Null giving "".
QString NoNull(const vb::Variant& vntValue);
// Whether the control (or form) is there.
bool Exists(const forms::Control* ctl);
bool Exists(const forms::Form* frm);

void SetStatusLabel(forms::Label* lbl, bool blnError, const QString& strText);
void SetLinkLabelHover(forms::Label* lbl, bool blnHovered);
// True and the tab's 1-based index when a tab has that key; else False and
// lngIndex unchanged.
bool FindTabByKey(forms::TabStrip* tabs, const QString& strKey, long& lngIndex);
bool IsNodeValid(const forms::Node* node);

// Opens the help page of the context number from the "Help" folder of the
// program folder; a page that is not there gives "Sorry - the requested Help
// Page cannot be found! (Page n)".
void ShowHelpPage(forms::Form* owner, long lngHelpContextID);
// What opens a help page file (the desktop's viewer); tests replace it.  An
// empty opener restores the desktop's.
void SetHelpPageOpener(std::function<bool(const QString& path)> opener);

// Binary digits, lowest bit first (6 -> "011").
QString ToBinaryString(long lngValue);
QString GetPrintPreviewTitle(const QString& strCaption);

// Writes a grid to a new comma-separated text file; False (after a message)
// when it cannot.  A control that is not a grid raises 3587.
bool CreateCSVFromGrid(forms::Control* grdIn, const QString& strFilePath, bool blnIncludeHidden, long lngTickCol = -1);
// The grid row at y twips (fixed rows included), -1 for none.
long GetGridRow(double y, forms::FlexGrid* grd);
// Colours every non-fixed cell and keeps the current row.  It does not sort.
void SortFlexGrid(forms::FlexGrid* grd, long lngColour);

bool FindInArray(const std::vector<vb::Variant>& vntArray, const vb::Variant& vntValue, long& lngIndex);
bool FindInArray2D(const std::vector<std::vector<vb::Variant>>& vntRows, const vb::Variant& vntValue, long lngColumn,
                   long& lngRow);

QString PadString(const QString& strText, int intWidth, QChar chrPad = QLatin1Char(' '), bool blnPadLeft = false);
bool IsAllDigits(const QString& strText);

// The export folder kept under a setting name (the first line of "<name>.ulv"
// in the program folder); otherwise the program folder's "Export", made when
// missing.
QString GetExportFolder(const QString& strSettingName);
void SetExportFolder(const QString& strSettingName, const QString& strFolder);

bool IsValidEmailAddress(const QString& strAddress);

// The places a backup or transfer can go to or come from, as a new in-memory
// list: "DriveLetter" (3), "FullDescription" (50), and "FullPath" with the
// documents row.  Drives in letter order (removable media, fixed drives other
// than the program folder's, network drives, CD/DVD drives when asked), then
// the mail rows ("@0"; when sending also "@-1" the technical vet support and,
// when asked, "@" + row number for each transfer recipient of the last data
// set), then the documents row "MD0" (with blnMyDocsBackupsOnly only when its
// "Ulvor" folder holds a backup).
void LoadDriveList(std::shared_ptr<jet::ado::Recordset>& rsOut, bool blnCDDrives, bool blnMailRows,
                   bool blnRecipientRows, bool blnMyDocuments, bool blnMyDocsBackupsOnly, bool blnMailOnly,
                   bool blnSending);

} // namespace Shared_Functions
