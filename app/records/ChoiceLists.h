#pragma once
// Small in-memory choice lists the criteria panels fill their combo boxes
// from: the example number bands of a range criterion and the empty code
// list of the client record types.
#include <memory>

#include <QString>

namespace jet::ado { class Recordset; }

namespace Data_Handling {

// A new in-memory list with the one field Text (10 characters) holding the
// example range texts "0" (unless blnLeaveOutZero), ">=" followed by
// lngFrom, "<10" and "2:15", on its first row.
void MakeNumberBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut, long lngFrom, bool blnLeaveOutZero = false);

// ---- Band examples, report groups and pictures (ChoiceLists_Bands.cpp)
// The same one-field lists of other example range texts: days "<31", ">=31",
// "31:60"; wide "<1000", "120:800", ">=200", "500", "1000:900"; signed "<=0",
// "0:50", ">=100".
void MakeDayBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut);
void MakeWideBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut);
void MakeSignedBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut);
// RGID, RGType and RGDesc of every ReportGroup row, by RGDesc.
void LoadReportGroupsRS(std::shared_ptr<jet::ado::Recordset>& rsOut);
// FileName and FullDescription of the files of the program's "Graphics"
// folder (made when missing): a first row "None" with no file name, or the
// one row "None Found!" when it holds none.
void LoadGraphicsFilesRS(std::shared_ptr<jet::ado::Recordset>& rsOut);
// The first "QM32*.DAT" (else "HM32*.DAT") file in the root of the first ready
// removable or CD drive that holds one: its name and the drive's root ("E:\");
// False, the name empty, when no drive holds one.
bool FindRemovableDataFile(QString& strFileName, QString& strDriveRoot);
// ---- end of band examples, report groups and pictures

} // namespace Data_Handling

namespace Customer_Functions {

// A new in-memory list, open and static, with the fields Code (1 character)
// and FullDescription (21 characters) and no rows; the caller adds its rows.
std::shared_ptr<jet::ado::Recordset> MakeCodeListRS();

// ---- Sort codes: begin
// The customer sort code of a business name (three capitals of its main word).
QString MakeSortCode(const QString& strBusName);
// ---- Sort codes: end

} // namespace Customer_Functions
