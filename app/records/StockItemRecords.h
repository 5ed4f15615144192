#pragma once
// The stock item reads and writes the bulk data-entry grid's stock, price and
// field modes go through: the stocked items with their highest location, the
// retail items, an item's field row and its write-back, a stock-take row, the
// retail location groups and the mapping settings.  They work on the open
// data set (xavora::g_dbDataSet) and pass database errors to the caller.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace DeadStockTest {

// The further columns of the stock item list.
struct DSItemColumns {
    bool blnCost = false;        // DSCost, DSASV
    bool blnConversion = false;  // DSUoMConv
    bool blnNominals = false;    // DSTradNom, STAssetNom, STCC
    bool blnVAT = false;         // NomDFVAT of the trading nominal
    bool blnNonStocked = false;  // the items not held in stock instead
    bool blnUserRef = false;     // DSUserRef
};

// Read-only: the stocked items of the selection ("ALL", "ANY" or empty:
// every type; "FM" field items; "AM" animal items; "MIXZG" group feeds with
// the field-use retail items; else one stock type) with DSIDNo, DSIDType,
// STName, SLGDesc (the item's group), DSDesc and the purchase unit code as
// UoPCode (the use unit with blnUseUnits), then the columns asked for; of
// items whose DSLTypeUse holds strLetter (not for "FM", "AM", "MIXZG") and of
// group lngGroup (above 0), ordered by the fixed stock-type order (empty key
// for "ZA", the code for "ZW" and "ZZ", "ZY" for "ZR" and "1" for the other
// field types, else the type name), then by type name and description.
// lngHighestLocation gets the highest stock location (below 80) of the
// selection's types (0 when none, and for "MIXZG").
jet::RecordsetPtr LoadDSItemsRS(const QString& strType, std::int32_t& lngHighestLocation, bool blnUseUnits = false,
                                const DSItemColumns& columns = DSItemColumns(), const QString& strLetter = QString(),
                                std::int32_t lngGroup = 0);

// Read-only: the items whose use codes hold "R" (retail), of one group (0:
// all): DSIDNo, SLGNo, StockDescs ("group,description"), StockPrices
// ("retail price,cost price"), DSUoMConv, Units ("purchase unit,use unit,VAT
// code of the trading nominal") and DSDiscount, by group description, group
// number and description.
jet::RecordsetPtr LoadRetailStockItemsRS(std::int32_t lngGroup);

// The item's Deadstock fields in positions 1 to 33 (0 unused): 1 DSIDType,
// 2 DSIDNo, 3 DSStkFlag ... 29 DSTradNom, 30 DSRetailPrice, 31 DSDiscount,
// 32 DSCC, 33 DSAvPDate.  Raises the component error 4001 (-2147217503)
// "DSID n NOT Found" (source "LoadDSIDtoArray") unless the item is found
// exactly once.
bool LoadDSIDtoArray(std::int32_t lngDSIDNo, vb::VariantArray& vntFields);

// Read-only: the item's Deadstock row with its type's STAssetNom and STCC
// (every item for 0).
jet::RecordsetPtr OpenDSItemRS(std::int32_t lngDSIDNo);

// The Deadstock field names of the positions LoadDSIDtoArray fills.
const QStringList& DSFieldOrder();

// A new in-memory list (STType, SLGNo, FullDescription) of the stock types
// that hold events ("Z" types, or those of strInclude; tasks left out with
// blnExcludeSystemTypes) usable by the livestock type, the system's own
// first, each followed by its groups but those of the group types quoted in
// strExcludeGroupTypes: the type's own row has SLGNo 0 and its name in
// capitals.  With blnAddFieldAndAnimal two rows "ARABLE" (FM) and "ANIMAL"
// (AM) come first.  Headings 80 to 84 stand only for fields (or no type),
// 85 to 87 only for animals (or no type), 88 and 89 never.
void LoadStockTypeGroupsRS(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& strLSType,
                           bool blnExcludeSystemTypes = false, bool blnAddFieldAndAnimal = false,
                           const QString& strInclude = QString(), const QString& strExcludeGroupTypes = QString());

// True when the item has a usage row (itself, or as the location of a fixed
// "U" or "R" item's row) or a stock take.
bool DSItemInUse(std::int32_t lngDSIDNo);

// After the item's unit conversion changed from sngOld to sngNew, rescales
// its stored quantities: mode 1 purchase and sale lines and orders, 2 usage
// rows, 3 stock takes, 4 all of them (any other: nothing).  An item used
// nowhere is left alone.
void RescaleDSQuantities(std::int32_t lngDSIDNo, float sngOld, float sngNew, std::int32_t intMode);

// Read-only: the groups (SLGDesc, SLGDescDisplay without a leading "Arable ")
// of the items of a livestock letter, group list ("0" or empty: all), stock
// type, fixed letters to leave out, stocked flag, stock types to leave out
// (comma-separated), included fixed letters and check-interval flag; an item
// given is listed in any case.
jet::RecordsetPtr LoadDSGroupsRS(const QString& strLSType, const QString& strGroups, const QString& strDSIDType,
                                 const QString& strFixedExclude = QString(), bool blnStockedOnly = false,
                                 const QString& strTypesExclude = QString(), std::int32_t lngDSIDInclude = 0,
                                 const QString& strFixedInclude = QString(), bool blnCheckInterval = false);

// The cattle event types: the "ZZ" items of fixed codes "ABDHLOPQXZ1" ("T"
// too in Ireland) and the item given, then Movement On (unless
// blnNoMovementOn), Served, Movement Off, Treat and Other Event, sorted by
// Sort (first letter of the description, a class letter, the description).
std::shared_ptr<jet::ado::Recordset> LoadEventTypesRS(std::int32_t lngDSIDInclude, bool blnTreat,
                                                      bool blnNoMovementOn);

} // namespace DeadStockTest

namespace DataBase_Update_Functions {

// Writes the stock item field array (positions 1 and 3 to 33 as
// LoadDSIDtoArray gives them; 34 and 35, when present and numeric, the
// follow-up and vet-action days through ChangeDSReminderDays) to the item.
// A changed average stock value of a "ZR" item revalues its stock ("ASV"); a
// changed cost or average-price date recalculates its average value.  Raises
// 60451 (source "<3> AmendDSItem|Amend Deadstock Record") unless the item is
// found exactly once; any error comes back with "<3> AmendDSItem|" before its
// source.  The caller holds the Control lock.  True.
bool AmendDSItem(const vb::VariantArray& vntFields, std::int32_t lngDSIDNo);

} // namespace DataBase_Update_Functions

namespace Database_Update_Orvex_Only {

// Adds one StockTake row from positions 1 to 15: STKDSID, STKDSIDType,
// STKDate, STKDSLoc, STKQtySeen, STKValueSeen, STKFIFOValueSeen, STKRevalue,
// STKQtyGain, STKValueGain, STKAmended, STKYERec, STKAssetNom, STKNegCC,
// STKTradNom; Null fields take their defaults.  True when added.
bool AddStockTakeRecord(const vb::VariantArray& vntValues);

} // namespace Database_Update_Orvex_Only

namespace Data_Handling {

// Read-only: the distinct SLGNo, SLGDesc, SLGDFalt, SLGType and SLGNAID of
// the "ZR" groups that hold items usable for retail, by SLGDesc.
jet::RecordsetPtr LoadRetailGroupsRS();

// The Control row's mapping program and its parameter and file lists (split
// at commas).  Always true.
bool LoadMapSettings(QString& strProgram, QStringList& strParams, QStringList& strFiles);

} // namespace Data_Handling

