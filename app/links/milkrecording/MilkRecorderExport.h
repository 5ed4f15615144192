#pragma once
// The milk-recorder event export: the organisations and export herds, the
// per-herd export watermark, the event queries and the events table, the
// export file with its rejections and added records, and the file backups.
#include "app/links/milkrecording/RejectionLog.h"
#include "platform/vb/Date.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace forms { class Form; }
namespace jet { class Recordset; }
namespace jet::ado { class Recordset; }

namespace Animal_Functions {

using SABRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;
using SABEventsPtr = std::shared_ptr<jet::Recordset>;

// ---- Organisations and export herds

// One export herd: the "|"-joined enterprise codes kept under the herd
// number, and the keeper of the first enterprise found.
struct SABHerd {
    QString strEnterprises;
    long lngNAID = 0;
};
// Export herds keyed by milk-recording herd number, in the order found.
using SABHerdDictionary = std::vector<std::pair<QString, SABHerd>>;

// The milk-recording organisations (Code, FullDescription): 0 "None" only
// when asked for, 1 "NMR", 2 "UDF", 4 "CIS", 5 "OZRI".
SABRecordsetPtr GetMROListRS(bool blnIncludeNone);
// Fills the dictionary (made new) with the dairy herds and their herd
// numbers; False after warning the user when there is none to export.
bool LoadSABHerds(SABHerdDictionary& dicHerds);
// Code, FullDescription ("herd (names)"), Enterprises of the export herds,
// on the first row.
SABRecordsetPtr GetSABHerdsRS(const SABHerdDictionary& dicHerds);
// True when any of the "|"-listed enterprises holds non-reference animals.
bool EnterprisesHaveAnimals(const QString& strEnterprises);
// The number of milk recordings dated on the day.
long CountMilkRecordingsOnDate(vb::Date dtmDate);

// The data set's default organisation as a short code ("NMR", "CIS", or
// "MRO" when none is set and the prompt is skipped) and the caption of its
// link button.  With none set and the prompt not skipped the user is asked
// for one until he answers; the answer is stored under the Control lock.
// When the lock is refused three times the default stays unset and the
// answer is as when the prompt is skipped.
void GetDefaultMROLink(forms::Form* owner, QString& strCode, QString& strCaption, bool blnSkipPrompt);
// How GetDefaultMROLink asks for the organisation: the list (Code,
// FullDescription) over the owner; answers the chosen Code, or 0 when the
// user gave none.  The default asks in an input box by name.
using MROPrompt = std::function<long(forms::Form* owner, const SABRecordsetPtr& rsList)>;
void SetMROPrompt(MROPrompt prompt);

// ---- The herd's export watermark (the named parameter "<herd>BMSAB")

// The longest herd number whose watermark name fits the parameter table.
inline constexpr int kSABMaxHerdNumberLength = 10;
// False, after telling the user of the limit, when the herd number is too
// long for its watermark to be kept.
bool SABHerdNumberFits(const QString& strHerd, forms::Form* owner = nullptr);

// Writes a new latest block of the three identities and the recording date;
// zero identities are replaced by the largest of their table.  A normal
// export moves the stored latest block into second place, a re-output
// replaces it; with nothing stored the earlier block is zeros and the
// earlier date (left empty when blnHasEarlierDate is false).  Dates are
// written "dd/mm/yyyy".
void SaveSABExportParams(const QString& strHerd, long lngMoveID, long lngMAID, long lngUseID, vb::Date dtmRecDate,
                         bool blnHasEarlierDate, vb::Date dtmEarlierDate, bool blnReOutput);
// True when the watermark is set (check-zero: when no export came before the
// latest); dtmOut is the latest export's recording date or the zero date.
bool GetSABExportParams(const QString& strHerd, bool blnCheckZero, vb::Date& dtmOut);
// The two blocks of the watermark; all zero and found false when absent;
// found true (and all zero) whenever blnIgnore is set.
void SplitSABExportParams(const QString& strHerd, bool& blnFound, long& lngMoveID, long& lngMAID, long& lngUseID,
                          vb::Date& dtmLast, long& lngPrevMoveID, long& lngPrevMAID, long& lngPrevUseID,
                          vb::Date& dtmPrevFrom, bool blnIgnore);
// True when the latest export's recording date is less than 6 days before the
// working date (or after it).
bool WasSABExportRecent(const QString& strHerd);
// Asks for the system password and clears the watermark; blnRecent is set
// only when it was cleared.  True when cleared.
bool ClearSABExportParams(const QString& strHerd, const QString& strOrganisation, bool& blnRecent,
                          forms::Form* owner);

// ---- The events to export

// The SELECT text of one kind of event (the letters of the export: "R", "D",
// "P-", "BAR", "P+", "A", "L", "M", "S", "B", "X", "N", "NI", "Z", "Y", "YI",
// "MS", "H", "TB", "W", "BCS", "LS", "CMT"; an empty letter with a stock item
// selects that item's usages), over the herd animal query (alias TQ), with
// identities above the watermark or dated after the start date, up to the
// recording date.  Empty for the transfers when either code list is empty.
QString GetSABEventSQL(const QString& strOrganisation, const QString& strLetter, const QString& strHerdQuery,
                       long lngWatermark, vb::Date dtmRecDate, const QString& strStartDate, bool blnFullMode,
                       const QString& strDSIDType = {}, long lngDSIDNo = 0, const QString& strDSDesc = {},
                       const QString& strHerdCodes = {}, const QString& strOtherCodes = {});

// Gathers the events of the enterprises (a comma list) into this computer's
// working table and opens it in export order.  The three saved queries it
// made (herd animals, base, selection result) come back for the caller to
// delete when it has finished.
SABEventsPtr BuildSABEventsTable(const QString& strOrganisation, const QString& strEnterprises, long lngMoveID,
                                 long lngMAID, long lngUseID, vb::Date dtmRecDate, vb::Date dtmRecsFrom,
                                 QString& strHerdQuery, QString& strBaseQuery, bool blnReOutput, bool blnFullHerd,
                                 QString& strResultQuery);

// ---- The export file

// Per animal identity: 1 AI bull code, 2 ear tag (or "#" and the identity
// when the tag is the AI code), 3 pedigree number (empty when it is the AI
// code), 4 latest arrival date, 5 latest departure date (0 when none).
struct SABSireDetails {
    QString strAICode;
    QString strEarTag;
    QString strPedNo;
    vb::Date dtmArrived;
    vb::Date dtmLeft;
};
using SABSireDictionary = std::map<long, SABSireDetails>;
// Fills the entry of the animal unless it is there already.
void LoadSABSireDetails(long lngLSIDNo, SABSireDictionary& dicSires, vb::Date dtmStatus);

// Writes "\Export\DodidIZAOut.txt" under the program folder: the herd line
// and one line per event written, refusing animals whose line number cannot
// be used and adding the still-birth, calving and dry-off records the
// recorder needs; the identities come back raised to the highest met.  The
// refused animals and the added dry-offs go to the rejection log
// (blnRejected: a log was written).  False, with a message, when there is
// nothing to export or the herd number is too long.
bool WriteSABExportFile(const SABEventsPtr& rsEvents, const QString& strHerd, vb::Date dtmRecsFrom,
                        vb::Date dtmRecDate, long& lngMoveID, long& lngMAID, long& lngUseID, bool blnFirstExport,
                        const QString& strHerdQuery, bool& blnRejected, bool& blnWarningsOnly,
                        const QString& strEnterprises, bool blnTwoDigitYear, bool blnFullHerd,
                        const QString& strOrganisation);

// Keeps the last ten saved export files in "\Backup\" under the program
// folder ("DodidIZA.CIS00" the newest), each after a comment block; nothing
// when the saved file does not exist.
void BackupSABExportFile(const QString& strFileName, const QString& strOrganisation);

// The export file's path under the program folder.
QString SABExportFilePath();

} // namespace Animal_Functions
