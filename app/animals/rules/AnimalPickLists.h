#pragma once
// The small in-memory lists the criteria combos of the report screens, the
// bulk data-entry grid, the report designer and the "Do Action" dialog are
// filled from: animal statuses, movement kinds, age, weight and day bands,
// numbers of milkings, cow identification methods, weighing devices, stock
// location groups and places of disposal.  Each call builds a new list.
#include "platform/jet/ado/Recordset.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Animal_Functions {

using PickListPtr = std::shared_ptr<jet::ado::Recordset>;

// Animal statuses with letter codes (Code text 1, FullDescription text 17).
// strLSType: one or two letters, first letter "B" or "S" (else 203455
// "Invalid LSType", the list then empty); strContext "F" leaves the claim
// rows out.
void LoadAniStatusList(PickListPtr& rsList, const QString& strLSType, bool blnLeaveOutDisposals = false,
                       const QString& strContext = QString());
// The same with the animal selection's numeric status codes (Code long).
void LoadAniStatusListNew(PickListPtr& rsList, const QString& strLSType, bool blnLeaveOutDisposals = false,
                          const QString& strContext = QString());
// The trimmed text of one numeric status code; empty when not listed.
QString GetAniStatusDesc(const QString& strLSType, std::int32_t lngCode, bool blnLeaveOutDisposals = false,
                         const QString& strContext = QString());

// Movement kinds (Code text 4, FullDescription text 15) for a direction filter
// ("", "ON", "OFF", "INT", "IEXT"), or with blnDirectionList the directions.
void LoadMovementTypeList(PickListPtr& rsList, const QString& strLSKind, const QString& strDirection = QString(),
                          bool blnDirectionList = false, bool blnArrivalKillWording = false,
                          bool blnLeaveOutInternal = false);

// Numbers of milkings 0 to 3 (Code big integer, FullDescription text 1).
PickListPtr LoadNoOfRecordingsList(bool blnLeaveOutZero = false);
// "MGT" Management Code, "MRO" MRO Line Number.
PickListPtr LoadCowIDMethodList();
// Weighing devices (Code text 3, FullDescription text 30).
PickListPtr LoadWeighingDeviceList();
// The device's text as the list holds it (padded); empty when not listed.
QString GetWeighingDeviceDesc(const QString& strCode);
// Entry types of the bulk data-entry grid (Code text 1, Text text 25).
void LoadEntryTypeList(PickListPtr& rsList, bool blnMilkRows = false, bool blnNoEarTag = false,
                       bool blnNotSeen = false, bool blnLineNo = false);
// Animal fields to sort by (Code text 4, Text text 11).
void LoadSortFieldList(PickListPtr& rsList, const QString& strLSType);
// The management groups of a stock type (SLGNo, SLGType, FullDescription);
// for a one-letter kind each text carries its type in brackets.
PickListPtr LoadLocGroupListRS(const QString& strLSType);

} // namespace Animal_Functions

namespace Temp_Shared_Stuff {

// Age bands (Text text 10), in days with g_blnDaysView, else in months.
void LoadAgeBandList(Animal_Functions::PickListPtr& rsList);
// Weight bands (Text text 10), cattle or other.
void LoadWeightBandList(Animal_Functions::PickListPtr& rsList, const QString& strLSType);
// Day bands (Text text 10).
void LoadDaysBandList(Animal_Functions::PickListPtr& rsList);
// "M" Movable, "R" Restricted, on its first row.
void LoadMovableList(Animal_Functions::PickListPtr& rsList);
// Places of disposal from "APHIS.ULV" in the program folder, kind "D" deaths
// (Disposal, Place) or "S" still-births (Code, FullDescription); empty
// without the file.
Animal_Functions::PickListPtr LoadAPHISDisposalList(bool blnOneRowPerLine, const QString& strKind);

} // namespace Temp_Shared_Stuff
