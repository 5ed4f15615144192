#pragma once
// Routines of the conversion module that are not tied to one data version:
// the group-move and additional-animal-information tables, the sampled date
// of laboratory jobs, the older FIFO revaluation of one stock item and a
// yes/no text test.  They work on the data set they are given and handle
// no errors: a failure reaches the calling step and the driver.
//
// The steps also call services of the animal and accounts libraries that are
// reached here through replaceable entries (ConversionServices), so that a
// library can plug its routine in and tests can watch the calls.
#include "platform/jet/Database.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <map>

#include <cstdint>
#include <functional>
#include <vector>

namespace Update_DataSet {

// Creates the table GroupMove (nine fields, no index).  An existing table fails.
void CreateTableGroupMove(jet::Database& db);
// Creates the table LSAddInfo (thirteen fields, no index).  An existing table fails.
void CreateTableLSAddInfo(jet::Database& db);
// Adds LabJobs.LJSampledDate and fills it from the job date, or from the
// date of the job's recording where it has one.
void AddLabJobsSampledDate(jet::Database& db);
// Revalues one stock item's usages with the older FIFO valuation for the
// accounting year of g_dtmLastYE .. g_dtmThisYE.
void DoOldFIFOValuation(std::int32_t DSIDNo);
// Copies the rows of Deadstock that match where into new items: values is
// the field list with some names replaced by expressions, joined with the
// Control row for its counters (without the fail-on-error option).
void CopyDeadstockItems(jet::Database& db, const QString& values, const QString& where);
// A comma list cut or extended to count items (added items empty), with the
// given items (numbered from 0) set.
QString ResizeCommaList(const QString& list, int count, const std::map<int, QString>& items);
// The same edit on a text field of the single Control row.
void EditControlList(jet::Database& db, const QString& field, int count, const std::map<int, QString>& items);
// A Breed row of the eight columns: code, description, live type, NMR number,
// English, Scottish, Welsh and Irish equivalents.  With default options a
// code already present is passed over; with fail-on-error it fails.
void InsertBreed(jet::Database& db, const QString& code, const QString& desc, const QString& liveType, int nmr,
                 const QString& eng, const QString& sco, const QString& wel, const QString& ire,
                 bool failOnError = false);
// The first operator (NAID order, an operator that is the main address
// first), else the home customer.
std::int32_t FirstOperatorOrHome(jet::Database& db);
// "movement" for 1, "movements" otherwise; SHEEP, HA, EACH and words ending
// in S unchanged.
QString DoPluralSimple(long count, const QString& word);

// Opens the lines of one document (customer, date and reference) of the given
// type letter ("P" or "S": purchase and sale lines) in InvID order with their
// payments, and has the shared checker rebuild its payments and paid state
// (no due date, no payment origin).  A document without lines is left alone;
// the checker reports a document it cannot settle in the error box and the
// conversion goes on.
void RecheckDocument(jet::Database& db, const vb::Variant& naid, const vb::Variant& date, const vb::Variant& ref,
                     const QString& typeLetter);

// True when the trimmed text begins with Y or y.
bool IsYes(const QString& strIn);

// A bull of the semen list.
struct SemenListRow {
    QString PedName;
    std::int32_t BreedCode = 0;
    QString FHNo;
    QString PedNo;
};

// Services of other libraries that the steps call, each given the animal
// (LSIDNo, 0 for all) or the stock item (DSIDNo).
struct ConversionServices {
    // Loads the semen list into rows; false when the list file is missing.
    // The default reads "SemenList.ulv" of the program folder.
    std::function<bool(std::vector<SemenListRow>& rows)> LoadSemenList;
    // The rows loaded (kept while g_blnHUKIListLoaded is True).
    std::vector<SemenListRow> SemenList;
    // Rewrites the movement chain and system group moves of the animals.
    std::function<void(std::int32_t lngLSIDNo)> RebuildGroupMovesFromMovements;
    // Rewrites the foster-dam chain of the animals' fostering events.
    std::function<void(std::int32_t lngLSIDNo)> RebuildFosterDams;
    // The accounts library's older FIFO revaluation of one stock item.
    std::function<void(std::int32_t lngDSIDNo)> OldDoFIFOValWithThisYEBlockNonZR;
    // The stock valuation front end: revalues one item for the accounting
    // year of the ordinal (0 current, -1 last ...) in the mode given.
    std::function<void(std::int32_t DSIDNo, const QString& strMode, std::int32_t lngYearOrdinal)> SV_UpdateStockVal;
    // The FIFO value of a quantity of the item used on a date.
    std::function<void(std::int32_t DSIDNo, float sngQty, vb::Date dtmUsed, vb::Currency& curValueOut,
                       bool blnForceFullValue)>
        GetFIFOStockValue;
    // Refreshes the item's average value from a date (short date text) to a
    // date (empty: no end); the no-item-update flag leaves the item row alone.
    std::function<void(std::int32_t DSIDNo, const QString& strDateFrom, const QString& strDateTo, bool blnNoItemUpdate,
                       bool blnUseSuppliedValue, vb::Currency curSuppliedValue)>
        UpdateAverageValue;
    // Posts the item's automatic year-end accruals (mode 1) or pre-payments
    // (mode 2) across the year end.
    std::function<void(std::int32_t DSIDNo, vb::Date dtmYearEnd, std::int32_t lngMode)> YEAutoAccrualPrePays;
};

// The services in use.  The group-move and foster-dam rebuilds default to
// doing nothing; the valuation services default to the stock valuation front
// end (Stock_Valuation), which the record layer's revaluations also go
// through; the accrual service defaults to raising that the accounts library
// could not be loaded.
ConversionServices& Services();
// Puts back the defaults.
void ResetServices();

} // namespace Update_DataSet
