#pragma once
// The diary's system entries: the codes in SchSysType that the diary and the
// main screen's reminders grid show differently or run.
#include <QString>

namespace Diary {

// Codes of system entries.
inline const QString kUpdateEntry = QStringLiteral("1UP");      // close down for a program update
inline const QString kParametersEntry = QStringLiteral("P");    // "PVWP": the fertility parameters
inline const QString kDiseaseEntry = QStringLiteral("I");       // "I" + disease code + sort order

// The code of a disease's vaccination or check entry: "I", the disease code
// padded with spaces to five characters and the sort order as four digits,
// ten characters in all.
QString DiseaseEntryCode(const QString& strInfCode, int intSortOrder);

// Entries the diary shows red and bold.
bool IsShownRedAndBold(const QString& strSysType);
// Entries the farm diary shows even inside the payroll and ledger groups.
bool IsShownInFarmDiary(const QString& strSysType);
// Disease entries, which open the diary's disease panel.
bool IsDiseaseEntry(const QString& strSysType);

} // namespace Diary
