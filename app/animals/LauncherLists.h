#pragma once
// The code lists of the action and report launcher: which entries a mode,
// other mode and area offer, in which order and with which titles, and the
// list of saved user-designed reports that fills the launcher's first
// parameter combo.  Lists are in-memory recordsets built afresh on each call.
#include <QString>
#include <QStringList>

#include <memory>

namespace jet::ado { class Recordset; }

namespace LauncherLists {

using AdoRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;

// The list for an area: fields Code (text 8), FullDescription (text 47) and
// Invalid (true: shown as unavailable).  Only the Others area ("OT") has
// entries.  When the list sets the caption of the launcher's actions frame,
// *frameCaption gets it; otherwise *frameCaption is left alone.
AdoRecordsetPtr BuildCodeList(const QString& strMode, const QString& strOtherMode, const QString& strArea,
                              bool blnAllOptions, QString* frameCaption = nullptr);

// The saved user-designed reports: "ARN" "Design a New Report", then one entry
// per "UDDR*.ULV" file of the program's "Advanced Reports" folder (code a
// running number followed by "ARS", title the report name cut to 32
// characters).  Fields Code (text 6), FullDescription (text 42), Invalid.
AdoRecordsetPtr BuildUserReportList();

// The folder of the saved user-designed reports.
QString UserReportFolder();

// The file names behind BuildUserReportList's rows, in the same order (the
// first, "Design a New Report", has none and gives "").  A report is deleted
// by the file its entry came from, never by its cut title.
QStringList UserReportFileNames();

} // namespace LauncherLists
