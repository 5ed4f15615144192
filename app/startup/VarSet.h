#pragma once
// Opening and closing a data set: the list of data sets in the program
// folder, a new data set made from the reference data set, the opening with
// its lock-file wait, conversion and global variables, and the closing.
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace VarSet {

// The data-set files of the program folder and the reference data set made
// with every build.
inline const QString cnstDataSetExtension = QStringLiteral(".VDF");
inline const QString cnstRefData = QStringLiteral("Blank.000");

struct LoadDataSetOptions {
    bool blnSkipConversion = false;   // the two switches that skip the conversion
    bool blnSkipConversion2 = false;
    bool blnPassOn = false;           // handed to the conversion
    bool blnUnattended = false;       // no progress, no questions
    bool blnBatchMode = false;        // the two unattended batch modes: errors are
    bool blnBatchMode2 = false;       // kept for the caller instead of shown
};

// Opens the data set (empty path: g_strCurrentDataSet in the program folder):
// waits up to 15 seconds while a backup holds its ".lck" file, opens it,
// converts an older data set and fills the global variables.  True when the
// data set is open.  In the batch modes a failure's text goes to
// strLoadErrorOut instead of a message box.
bool LoadDataSet(const QString& strDataSetPathIn, const LoadDataSetOptions& options = {},
                 QString* strLoadErrorOut = nullptr);

// Closes the open data set (database, connection and workspace) and logs it.
void CloseDataSet();

// Globals from the open data set's Control row, home address and diary groups.
void SetMainVariables();

// Fills g.g_dicFertDefDays from the cattle and sheep fertility parameters of
// the open data set: keys 1 to 11, each {empty, start offset, end offset} in
// days from the working date.
void LoadFertilityDefaultDays();

// One data set of the program folder.
struct DataSetListEntry {
    QString name;           // file name without extension
    QString fullName;       // CFFullName
    QString businessName;   // CFBusinessName
    vb::Date lastWritten;   // the file's last write
    long demoData = 0;      // CFDemoDataNoIs012IsYes
    bool readable = true;   // false: the file could not be opened as a data set
};

// The data sets ("*.VDF") of a folder (empty: the program folder), by name.
// Files left under their working name by an interrupted close-down get their
// name back first.
std::vector<DataSetListEntry> GetDataSetList(const QString& strFolderIn = {});

// Gives the data-set file at the path its name back when it was left under
// its working name ("A_BAK_" + name, beside it) by an interrupted close-down
// of an older version or by a power cut; waits while another computer's
// close-down holds the data set's lock file.  Nothing happens when there is
// no such file.
void TakeBackWorkingName(const QString& strDataSetPathIn);

// A new data set named strNameIn in the program folder, a copy of the
// reference data set whose animal enterprises without an owner belong to the
// farm (the home business) and whose sheep codes are each kept once; its
// full path.  Raises 5 for a name that is empty or
// holds characters a file name cannot take, 58 when the data set exists and
// 53 when the reference data set is missing.
QString NewDataSet(const QString& strNameIn, const QString& strFolderIn = {});

// ---- Logging in and option strings

// The login made while a data set opens: sets g_lngEffectiveUserNAID and
// answers False when the user gives up (the data set is then not opened).
// The default is the login of the data set's login method (Logins.h).
using LoginHook = std::function<bool()>;
// Replaces the login (an empty hook puts the default back).
void SetLoginHook(LoginHook hook);
bool LoginToDataSet();

// The 52-digit option string an area permission string grants: a user's
// (blnDataSet False) or the data set's active modules (True).
QString LoginPermissionsToOptions(const QString& strPermissionsIn, bool blnDataSet);
// An area permission string as stored: 15 characters, "1" for a digit above
// 0, "2" kept at positions 10 and 11.
QString NormaliseLoginPermissions(const QString& strPermissionsIn);
// The area permission string that an option string stands for.
QString OptionsToLoginPermissions(const QString& strOptionsIn);

// ---- Globals of the open data set

// g.g_dicSheepSex afresh: sheep sex code -> description (trimmed).
void LoadSheepSexDictionary();
// The diary settings of Control.CFScheduleParams: system records, automatic
// statistics, automatic depreciation (only with the accounts option above 1)
// and the diary switches (switch 3 always on).
void LoadScheduleParams();
// The year ends from Control and YearEnds; without the accounts module the
// fixed far dates.  blnResetWorkingDate: the working date becomes today.
void SetYearEndDates(bool blnResetWorkingDate = false);
// The dates that follow the working date (the average-price start dates 18
// and 9 months before it); returns the date.
vb::Date SetWorkingDateGlobals(vb::Date dtmDateIn, bool blnControlLockedIn = false,
                               bool blnNoAutoDepreciateIn = false);
// Herd kind and cattle caption, sheep record mode, current livestock type,
// field module option, archive copy, LERAPS switch, order-processing name and
// the passport option, from the stock types and the Control row.
void SetHerdAndControlGlobals();
// g.g_dicPredictDue afresh: 0 for every animal type, "B" and "S" from the
// parameters BMPredictDue and SMPredictDue when numeric.
void LoadPredictDueDays();
// The gestation length in days of each animal livestock type, from the
// data set's comma list (one value per type, in the order of the valid
// types); a type without a number gets 0.
void LoadGestationDays();
// The ten fertiliser-analysis headings of Control.
void LoadFertilityHeadings();

// ---- Lists for pick lists and grids

using AdoRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;

// Sexes of a livestock type (Sex, SexDesc, SexReal), with "*" Male unless
// strSexOnly is "F" and "?" Female unless it is "M", by description.
void LoadSexCodes(AdoRecordsetPtr& rsOut, const QString& strLSType, const QString& strSexOnly = {},
                  const vb::Variant& vntSexExclude = vb::Variant());
// Every sex: SexAT & Sex -> SexDesc (trimmed).
vb::DictionaryPtr LoadSexDictionary();
// Colours (ClrCode, ClrDesc) of a livestock type, by description.
jet::RecordsetPtr LoadColours(const QString& strKindIn);
// Code / FullDescription: C Cull, D Died, S Sold.
void LoadExitReasons(AdoRecordsetPtr& rsOut);

// One transfer recipient of a data set, from the [EmailData] section of the
// data-set list file (lines of data-set name, recipient name and the mail
// address scrambled; "[comma]" stands for a comma in a name).
struct TransferRecipient {
    QString dataSet;   // the data set's name, without ".VDF"
    QString name;      // the recipient's name
    QString address;   // the mail address, unscrambled
};
// The transfer recipients of every data set, in file order: recipient row n
// is element n - 1.  Empty when there are none.
std::vector<TransferRecipient> TransferRecipientList();
// The distinct holding numbers (NAMAFFHold) of the customers.
void LoadHoldingNumbers(jet::RecordsetPtr& rsOut);
// Code / FullDescription of the stock types.
void LoadStockTypeCodes(AdoRecordsetPtr& rsOut);
// The stock-take dates, newest first: this year's end (its end entry), the
// other dates holding stock takes, last year's end (its start entry) and the
// earlier year ends; STDate, STDesc ("dd/mm/yyyy" with " (End)", " (Start)"
// or " (Year End)" for those entries) and STSpecial (True for a date without
// stock takes).
AdoRecordsetPtr LoadStockTakeDates();
// Cost centres ("C"), cost-centre groups ("G") or both ("CG"): Code,
// FullDescription, CCCostUnit, CCNoOfUnits; "@Empty" rows only with
// blnIncludeEmpty.  Another kind raises 20001.
void LoadCostCentres(AdoRecordsetPtr& rsOut, bool blnIncludeEmpty, const QString& strKindsIn);
// Bank, cash and loan nominal codes (Code, FullDescription, NomType, NomNo),
// with "NP" "Not Paid" when blnNotPaid is set, or when blnP is not set and
// the accounts level is above 1.
void LoadBankNominals(AdoRecordsetPtr& rsOut, bool blnP = false, bool blnNotPaid = false);
// Code / FullDescription of the claim types.
void LoadClaimTypes(AdoRecordsetPtr& rsOut);
// Deadstock items of a type (group 0: every group), ordered by the
// program's own order clause; active-only: those with a livestock use.
void LoadDeadstockItems(jet::RecordsetPtr& rsOut, const QString& strTypeIn, const QString& strOrderClauseIn,
                        std::int32_t lngGroupIn = 0, bool blnActiveOnly = false);
// Descriptions of an area of use (with those used everywhere unless
// blnThisAreaOnly); no area: all.  Read-only unless blnDynaset.
void LoadDescriptions(jet::RecordsetPtr& rsOut, const QString& strAreaIn, bool blnThisAreaOnly = false,
                      bool blnDynaset = false);
// Code / FullDescription of the areas a description is used in.
void LoadDescriptionUses(AdoRecordsetPtr& rsOut);
// LDTypes rows of a kind letter and its code letters, by description.
void LoadLDTypes(jet::RecordsetPtr& rsOut, const QString& strCodesIn, const QString& strKindIn,
                 bool blnDynaset = false);
// Soil types with their RB209 soil type, or (blnRB209Only) the RB209 soil types.
void LoadGroundTypes(jet::RecordsetPtr& rsOut, bool blnRB209Only = false);
// RB209 crop groups (RBCGID, RBCGDesc).
void LoadRB209CropGroups(jet::RecordsetPtr& rsOut);
// Report headings of the profit and loss ("P") or balance sheet ("B")
// reports other than totals; lngHeadingIn -1 for all.  Another type raises
// 44330.
void LoadPLBSRptHeadings(jet::RecordsetPtr& rsOut, const QString& strRptTypeIn = {}, std::int32_t lngHeadingIn = -1);
// P & L groups with their headings (list form), or with blnByNumber the
// updatable row of one group.  A bad call shows the error box and ends.
void LoadPLGroups(jet::RecordsetPtr& rsOut, const QString& strNomTypesIn = {}, const QString& strRptTypeIn = {},
                  std::int32_t lngGroupNoIn = -1, bool blnByNumber = false, std::int32_t lngHeadingIn = -1);
// Code / FullDescription of the period types.
void LoadPeriodTypes(AdoRecordsetPtr& rsOut);
// Code / FullDescription: F Receipts, S Payments.
void LoadPaymentDirections(AdoRecordsetPtr& rsOut);
// StockLocGroup rows of a type numbered 80 to 100, by description.
void LoadReservedGroups(jet::RecordsetPtr& rsOut, const QString& strTypeIn, bool blnDynaset = false);
// Units of measure other than placeholders, ordered by a field.
void LoadUnitsOfMeasure(jet::RecordsetPtr& rsOut, const QString& strOrderFieldIn = QStringLiteral("UoMCode"));
// VAT codes (Code, FullDescription, Rate); "NG" lists each numeric code as
// a net and a gross row.  Unless blnAll, a type text that is empty, longer
// than two letters or holds a letter other than N and G raises 33560.
void LoadVATRates(AdoRecordsetPtr& rsOut, const QString& strTypesIn, bool blnIncludeEmpty = false,
                  bool blnAll = false);
// Code "0" to "8" / FullDescription / ToolTipText of the VAT calculations.
void LoadVATCalcKeys(AdoRecordsetPtr& rsOut);
// Level / FullDescription of the sprayer ("ZZ") or chemical ("ZC") LERAPS
// ratings; another type raises 22352.
void GetLERAPSRatings(AdoRecordsetPtr& rsOut, const QString& strTypeIn);
// Control.CFPSWCDef split at commas.
QStringList GetPSWCDefaults();
// The Deadstock row of an item.
void OpenDeadstockRecord(jet::RecordsetPtr& rsOut, std::int32_t lngDSIDNoIn);

// ---- Single values

// A field of the Sex row of a type and code; 33425 unless exactly one row.
vb::Variant GetSex(const QString& strTypeIn, const QString& strSexIn, const QString& strFieldIn);
// A field of a Colour row: "Error!" when silent, else 33425 through the error
// box, unless exactly one row.
vb::Variant GetColour(const QString& strTypeIn, const QString& strColourIn, const QString& strFieldIn,
                      bool blnSilent = false);
// A field of a Breed row by code (or milk-recording breed number when not 0):
// "????" when silent and missing, else 34410 / 34411 end the program.
vb::Variant GetBreedField(const QString& strBreedIn, const QString& strFieldIn, const QString& strLSTypeIn = {},
                          bool blnSilent = false, std::int32_t lngNMRBreedIn = 0);
// BrdDesc of a breed of a livestock type; "Unknown Breed" when missing and
// silent (or breeds are replaced), else 33421 through the error box.
QString GetBreedDesc(const QString& strLSTypeIn, const QString& strBreedIn, bool blnSilent = false);
// The cattle breed whose milk-recording number is given; empty when none.
QString GetBreedCodeFromNMR(std::int32_t lngNMRBreedIn, std::int32_t* lngNMRBreedOut = nullptr);
// STName of a two-letter stock type: 33400 for another length, 33401 unless
// exactly one row (empty when silent).
QString GetSTName(const QString& strSTTypeIn, bool blnSilent = false);
// In the "OZRI" auto-run mode: the report chooser's first criterion becomes the
// stock type named by characters 7 and 8 of the mode text ("C|<name>,").
void SetAutoRunReportCriteria();
// LDTypes name of "L" + livestock letter.
QString GetLDName(const QString& strCodeIn);
// SLGDesc of a StockLocGroup row (its type back through strTypeOut):
// "Error!" when silent, else 33416 ends the program, unless exactly one row.
QString GetSLGName(std::int32_t lngSLGNoIn, const QString& strTypeIn, bool blnSilent = false, bool blnAnyType = false,
                   QString* strTypeOut = nullptr);
// The first part of a customer's comment (before "|"), trimmed.
QString GetClientComments(std::int32_t lngNAIDIn);
// The 1-based position of the feed-type field in the usage array.
std::int32_t GetFeedTypeFieldIndex();
// The newest year end of YearEnds (date zero when none).
vb::Date GetLatestYearEnd();
// The other year ends, newest first, joined by ",".
QString GetYearEndList();
// True (empty text) for a date in the current accounting year, else False
// with "*NEXT YR*", "*LAST YR*" or "*PREV YR*".
bool GetYearLabel(vb::Date dtmIn, QString& strLabelOut);
// True with the question when the two dates lie in different accounting years.
bool ConfirmYearChange(vb::Date dtmOldIn, vb::Date dtmNewIn, QString& strQuestionOut, bool blnDirection = false,
                       const QString& strTypeTextIn = {});
// Closing texts of mails carrying a report or a data set.
QString GetReportEmailText();
QString GetDataEmailText();

} // namespace VarSet
