#pragma once
// The milk-recorder event export: the organisations and export herds, the
// per-herd export watermark, the event selection and the export file.  The
// selection and the file are kept plain here until the milk-recording link is
// built in full.
#include "platform/vb/Date.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace forms { class Form; }
namespace jet::ado { class Recordset; }

namespace Animal_Functions {

using SABRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;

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

// ---- The herd's export watermark (a named parameter "<herd>BMSAB")
// A block of three identities with the recording date; zero identities are
// replaced by the largest of their table.  blnHasEarlierDate false leaves the
// earlier block's date empty when nothing was stored before.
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

// ---- The events to export and the export file
// The events of the enterprises (","-listed) with identities above those
// given, dated up to the recording date (and from records-from when every
// identity is 0): Kind ("M" movement, "R" milk recording, "U" usage), ID,
// LSID, EventDate, ordered by date.  The three query names come back empty:
// nothing temporary is made.
SABRecordsetPtr BuildSABEventsTable(const QString& strOrganisation, const QString& strEnterprises, long lngMoveID,
                                    long lngMAID, long lngUseID, vb::Date dtmRecDate, vb::Date dtmRecsFrom,
                                    QString& strQuery1, QString& strQuery2, bool blnReOutput, bool blnFullHerd,
                                    QString& strQuery3);
// Writes "\Export\DodidIZAOut.txt" under the program folder, one line per
// event; the identities come back as the highest exported (kept when none).
// No animal is rejected by the plain file, so blnRejected stays false.
bool WriteSABExportFile(const SABRecordsetPtr& rsEvents, const QString& strHerd, vb::Date dtmRecsFrom,
                        vb::Date dtmRecDate, long& lngMoveID, long& lngMAID, long& lngUseID, bool blnFirstExport,
                        const QString& strQuery, bool& blnRejected, bool& blnWarningsOnly,
                        const QString& strEnterprises, bool blnNMR, bool blnFullHerd,
                        const QString& strOrganisation);
// Keeps a numbered copy of the export file in "\Backup\" under the program
// folder; the copy's path.
QString BackupSABExportFile(const QString& strFileName, const QString& strOrganisation);

// The export file's path under the program folder.
QString SABExportFilePath();

} // namespace Animal_Functions
