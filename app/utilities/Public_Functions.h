#pragma once
// Program-wide helpers of the screens: system diary entries, passwords,
// notices, status texts, text formats, small data-set questions and the
// drill-down array of opened screens.
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <vector>

namespace forms { class Control; class Form; class MaskEdBox; }

namespace Public_Functions {

// ---- Activation of the main screen and of subclassed forms
// The main screen's activation handler: g.g_blnIntroFormIsActive follows
// whether the main screen is the active window.
void IntroWindowProc(bool blnActive);
// Attaches IntroWindowProc to the form's activation events, keeping the
// handlers the form already had (they still run afterwards).  Sets
// g.g_IntroOldMessageHandler non-zero; False when no form is given.
bool HookIntroWindow(forms::Form* frmIntro);
// The activation handler of a subclassed form: passes every event on.
void SelectWindowProc(bool blnActive);
bool HookSelectWindow(forms::Form* frm);

// ---- System diary entries
// Runs the system entry of the diary row rsSchedule stands on, by its
// SchSysType.  "1UP" asks for a program update and presses the main screen's
// "&Closedown"; "P..." asks for the three fertility parameters; "I..." (a
// disease) opens the diary unless it is run from there; every other code
// whose screen is not there yet shows the not-yet-available notice.
// blnReshowCaller is set when the caller (the diary) should show itself again.
// True when an update, a chooser or a non-empty list was run.  The recordset is
// closed afterwards (not for "1UP").  (It opens screens: its code is with
// them, in app/main/Public_Functions_System.cpp.)
bool RunSystemEntry(jet::RecordsetPtr& rsSchedule, forms::Form* frmCaller, bool blnPRMode, bool& blnReshowCaller);

// ---- Controls and keys
// Sets a text box's or combo box's text (trimmed) with g.blnIgnoreClick held,
// caret at 0; the whole text is selected when the control is the active control
// of its visible form, else nothing.
void SetTextQuiet(forms::Control* ctlIn, const QString& strText);
// Sends keystrokes ("{TAB}", "{Down}", "{UP}", "{F1}", plain characters) to the
// widget that has the focus; blnWait delivers them before returning.
void DoSendKeys(const QString& strKeys, bool blnWait = false);

// ---- Passwords and notices
// Asks for a password in the general parameter dialog.  Level 0: the
// installation's system password; level g.g_lngHomeNAID: the administrator's
// password; level -1: strSuppliedPwd, or the installation's super password
// when none is supplied.  Another positive level raises 1000.  True when the
// entry matches; "Invalid Password" and False when it does not; False when
// abandoned.  (Its code is with the dialog, in
// app/reports/chooser/frmGetParams_Password.cpp.)
bool GetSysPwd(const QString& strFormCaption, forms::Form* frmOwner, long lngLevel,
               const QString& strNotice = QString(), const QString& strSuppliedPwd = QString(),
               int lngHelpContextID = 0);
// Where the installation keeps its passwords (as salted hashes) in the
// settings store; none stored means the default "SUPER".
inline const char* const kSysPwdApp = "Xavora";
inline const char* const kSysPwdSection = "Settings";
inline const char* const kSystemPasswordKey = "SystemPassword";
inline const char* const kSuperPasswordKey = "SuperPassword";

// The modal notice that a facility is not yet available, over the owner
// form; the second line is extraLine, by default "It should be released in
// the next Update to the Program".  (Its code is with the form, in
// app/ui/frmNotYet_Show.cpp.)
void ShowNotYetAvailable(forms::Form* owner, const QString& extraLine = QString());

// ---- Status texts
// Raise 10199 for a letter they do not know.
QString GetAnimalStatusText(const QString& strStatus);
QString GetCIDStatusText(const QString& strStatus);
// "S", "D", "GD" or "I" for the animal's first role as a parent, "" for none.
QString GetParentRole(long lngLSIDNo);

// ---- Customers, breeds and stock items
// The customer of that business name: added when missing, given the record
// type when present and blnAmendType; 0 when refused.
long AutoAddCustomer(QString& strBusName, QString& strRecType, bool blnControlLocked, bool blnAmendType);
// Whether the breed may be deleted; the reasons against it comma-joined.
// Not check-only and deletable: the breed row is deleted.
bool CanDeleteBreed(const QString& strBreedCode, const QString& strLSType, bool blnCheckOnly, QString& strReasons);
// Whether the stock item is used in none of Usage (type U), StockTake,
// Invoice and Orders.  blnUsageFree: no usage and no stock-take rows;
// strWhereUsed: the tables that use it, comma-joined.
bool CanDeleteDSItem(const QString& strDSIDNo, bool& blnUsageFree, QString& strWhereUsed);

// ---- Text formats
QString FormatCPHFromMask(const QString& strMasked);
QString FormatSortCode(const QString& strMasked);
QString FormatFourDigits(const QString& strIn, bool blnDigitsOnly);
// True when the text holds only characters a file name may hold; otherwise
// the others are removed from it and the answer is False.
bool StripInvalidChars(QString& strText);
QString GetNumberFormat(int intDecimals);
// An amount read back the way it is shown ("1,234.50", with or without the
// data set's currency symbol); text that is no number reads as far as it is
// one, as Val reads it.
double AmountFromText(const QString& strShown);
// A stored value put into a masked box: as it stands when the mask takes it
// whole, else typed in as a user types it (a literal of the mask given in the
// value is stepped over) as far as the mask takes it; the rest of the box is
// left for the user to type.  Never refused.
void SetMaskedText(forms::MaskEdBox& box, const QString& strValue);

// ---- Data-set questions
bool AnimalsOfTypeExist(const QString& strSTType, bool blnIgnoreReference);
bool IsFirstAccountingYear();
// True when NO group and no stock type uses the customer (callers rely on the
// answer being the opposite of the name).
bool IsNAIDUsedByGroups(long lngNAID);

// ---- Files and backups
// Makes the program folder's "SPOOL" folder and deletes its "*.OUT" files.
void ClearSpoolOutFiles();
// Whether the start-up should remind the user of an external backup.
bool IsBackupDue(bool blnSuppress);

// ---- The drill-down array: one entry per opened screen, the newest last.
// Each entry holds 33 values numbered from 1 (index 0 is not used); value 1
// is the screen's form name.
constexpr int kDrillDownValues = 33;
using DrillDownEntry = std::vector<vb::Variant>;
const std::vector<DrillDownEntry>& DrillDownStack();
// Pushes an entry: the form name and values 2, 3 ... (at most 32; more raise 9).
void DrillDownAdd(const QString& strFormName, const QList<vb::Variant>& vntValues = {});
// Removes the newest entry (none: nothing happens).
void PopFormHistory();

} // namespace Public_Functions
