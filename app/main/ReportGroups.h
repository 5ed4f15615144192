#pragma once
// Report groups A, B and C: the animals the user has gathered for reports,
// kept in a table of this computer's own ("TEMP_XavRG_" + g_strPCID) so that
// users sharing a data set keep their own groups.  Every routine works on the
// given database, else on the open data set, and makes the table when it is
// missing.
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vb { class Dictionary; }
namespace jet::ado { class Recordset; }
namespace forms { class FlexGridModel; class Form; class Menu; }

namespace Xav_Functions {

// The name of this computer's report-group table.
QString ReportGroupTable();

// Puts animals into group strGroup ("A", "B" or "C", any case; another letter
// changes nothing).  The animals are the keys of dicAnimals when given; else
// the array when given; else the distinct values of the field strIDField over
// the rows of rsAnimals (an empty name raises 900090).  blnReplace empties
// the group first; blnMove takes the animals out of the other two groups.
// An error is shown in a message box and ends the routine.
void Xav_rptGrpAdd(const QString& strGroup, const QString& strIDField, bool blnMove, bool blnReplace,
                   const vb::Dictionary* dicAnimals, const std::vector<std::int32_t>* arrAnimals = nullptr,
                   const jet::RecordsetPtr& rsAnimals = nullptr, jet::DatabasePtr db = nullptr);

// Empties group strGroup ("A", "B" or "C", any case).
void Xav_rptGrpClear(const QString& strGroup, jet::DatabasePtr db = nullptr);

// Counts the animals of each group into g_iAnisInGroupA, B and C.
void Xav_rptGrpCount(jet::DatabasePtr db = nullptr);

// The animals of a grid into dicAnimals (emptied first), number as key and
// item.  The animal column is the one the column map dicDef gives "LSIDNo",
// else "LSID" (no animals when it gives neither); column 0 without a map.
// strMode "ALL": every row below the fixed rows; "SD": the rows below intRow,
// "SU": those above it, each as far as the next heading row (one whose
// animal cell reads "ALL", "SD" or "SU").  Only numeric cells count.
void Xav_rptGrpGetGridAnimals(const forms::FlexGridModel& grid, vb::Dictionary& dicAnimals, const vb::Dictionary* dicDef,
                              const QString& strMode, long intRow);

// Recounts the groups and captions and enables the form's report-group menu
// items for lngCount animals (1: "this animal", -1: an unknown number).
// With every group empty and animals in rsAnimals, offers them all to group
// A.  Returns the form's menu MnuXavGpMain (nullptr without a form).
forms::Menu* Xav_rptGrpSetMenu(long lngCount, forms::Form* frm, const jet::RecordsetPtr& rsAnimals = nullptr,
                               jet::DatabasePtr db = nullptr);

// The event types the vets' reports can be narrowed to, in memory and sorted
// by description (FullDescription, DSFixed, SLGNo, DSIDType, JType): the
// livestock fertility, observation and action groups (85, 86, 87), the
// condition score, lameness, mobility score and mastitis items (those of
// them used for the livestock type's first letter, every one when the type
// is empty) and "Treatments" (the medicines, type ZM).  A row narrows by its
// non-empty SLGNo, DSFixed or DSIDType; JType, the word joining them into one
// condition, is empty on every row.
void GetVetEventTypesRS(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& strLSType);

} // namespace Xav_Functions
