#pragma once
// Program-wide values of the open data set that neither g nor the program's
// other globals hold: filled when a data set opens (and again when the
// options concerned are saved).
#include <QString>

#include <array>

namespace xavora {

// The diary's automatic checks, numbered from 1 (element 0 unused): 1 VAT
// return due, 2 debtors and creditors, 3 passport and movement notifications
// (always on), 4 employees' birthdays; further switches as the data set
// stores them.
inline constexpr int cnstMaxScheduleSwitches = 20;
extern std::array<bool, cnstMaxScheduleSwitches + 1> g_blnScheduleSwitches;

// The field module option: the first value of Control.CFFMParams; RB209
// information is recorded when it is above 0.
extern int g_intFMRecordRB209;

// The open data set is an archive copy (Control.CFArchive): read-only until
// it is unlocked or closed.
extern bool g_blnArchiveData;

// Held from the Control row: LERAPS ratings are recorded, and the name of the
// order-processing module.
extern bool g_blnCFLerapsFlag;
extern QString g_strCFSOPName;

// Passports are marked as received automatically.
extern bool g_blnAutoMarkAsReceived;

// The ten fertiliser-analysis headings of Control (CFFertHead01 to 10),
// element 0 unused.
extern std::array<QString, 11> g_strFertHeadings;

} // namespace xavora
