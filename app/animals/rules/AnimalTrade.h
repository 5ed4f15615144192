#pragma once
// Buying, selling, recording the death of, or making appear, one animal or a
// batch of group-kept animals: the animal's record (with reference records
// for parents not yet on file), the invoice line, the movement, the first
// group move, passport and scheme entries, sale weights and follow-up events.
// Each call writes one animal's records in one transaction: a failing step
// leaves none of them.  Works on the open data set (xavora::g_dbDataSet).
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/Data_Handling.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Temp_Shared_Stuff {

// Batch tables (BatchTable: [element][row], both from 1, index 0 unused)
// are those of FosterDamsAndGroupFeeds.h.

// Event arrays to add after a purchase, per row of the table (index = row):
// each a usage array, element 0 unused.
using FollowUpEvents = std::vector<std::vector<vb::VariantArray>>;

// Buys ("P"), sells or records the death ("S") of, or makes appear ("A") the
// animal of row lngRow of vntTable (see the element tables of the purchase,
// sale and appearance rows).  Arrays vntPayments (six values), vntDetails
// (movement details, element 0 unused) and vntEvents may be null.  Document
// recordsets rsLines/rsPayments are opened for a purchase when unset, closed
// or empty.  Gives the LSIDNo of the animal bought or made to appear, 0 for
// a sale.  Errors carry the numbers and texts of the purchase and sale
// routine; nothing of the failing animal stays written.  A caller that holds
// a transaction it undoes whole on any error (an import of many animals)
// passes blnCallersTransaction: the animal's rows then go straight into that
// transaction instead of a nested one of their own (with no transaction open
// they still get their own).
std::int32_t AddAniPurchOrSale(const BatchTable& vntTable, long lngRow, const QString& strMode,
                               std::int32_t lngInvNAID, std::int32_t lngOtherNAID, std::int32_t lngHoldingNAID,
                               vb::Date dteInvDate, vb::Date dteMoveDate, const QString& strInvRef,
                               const QString& strVATRate, int intVATClaim, const QString& strInvType,
                               jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                               const vb::VariantArray* vntPayments = nullptr, vb::Date dteDueDate = vb::Date(),
                               const vb::VariantArray* vntDetails = nullptr, const QString& strAssetNom = QString(),
                               const FollowUpEvents* vntEvents = nullptr, const vb::Variant& vntPassOn = 0,
                               const QString& strMoveTime = QString(), const vb::Variant& vntUnused = vb::Variant(),
                               bool blnPassport = false, bool blnProfit = false,
                               const QString& strDamBreed = QString(), const QString& strDamPedNo = QString(),
                               const QString& strGenDamBreed = QString(), const QString& strGenDamPedNo = QString(),
                               const QString& strSireBreed = QString(), const QString& strSirePedNo = QString(),
                               bool blnCallersTransaction = false);

// While one lives, the look-ups that every animal of a batch repeats and that
// the batch itself never changes are read once: the business recorded as the
// operator of the movements, the sex codes of each kind of animal, the first
// stock nominal of each stock type, the record type of each business the
// animals come from, which businesses are on file, which kinds of animal are
// kept as groups, the ear tags on file (see KnownEarTags) and whether the data
// set holds any feed record (with none a sale has none to end, and the
// batch's trades write none) and the fixed items (a missing one is told once
// for the batch, see FixedItemsBatch); a sale straight after the purchase that made
// the animal's record knows its kind; the new animals' rows are written
// through one prepared insert (see NewAnimalRows).  A caller making many
// animals in a row (an import) holds one around the calls; nothing else
// changes.
class TradeBatch {
public:
    TradeBatch();
    ~TradeBatch();
    TradeBatch(const TradeBatch&) = delete;
    TradeBatch& operator=(const TradeBatch&) = delete;

private:
    // The animals' ear tags looked up for their purchases.
    KnownEarTags m_tags;
    // The new animals' rows, written through one prepared insert.
    IndividualAnimalStatusModule::NewAnimalRows m_newRows;
    // The fixed items, each looked up once and a missing one told once.
    Data_Handling::FixedItemsBatch m_fixedItems;
};

// What a caller that knows every trade of an animal to come (an import of a
// whole file) tells the purchase it makes under this: the animal leaves the
// farm once more, on dtmLeaves (blnLeaves), or stays, and no trade of hers
// follows that.  While a TradeBatch lives and the trades run in the caller's
// transaction, a purchase that makes the animal's record then writes her
// first group move as the rebuild of her group moves from her movements will
// leave it (her primary stay, ending on the day she leaves or open), where
// nothing can read or change it before then: no events follow the purchase
// and, for one that leaves, the data set holds no feed record (whose group
// feeds the rebuild would otherwise recount).  A guess the rebuild does not
// bear out is rewritten by it, as every first group move was.
class KnownFirstStay {
public:
    KnownFirstStay(bool blnLeaves, vb::Date dtmLeaves);
    ~KnownFirstStay();
    KnownFirstStay(const KnownFirstStay&) = delete;
    KnownFirstStay& operator=(const KnownFirstStay&) = delete;
};

// Whether the business lngNAID is on file.  While a TradeBatch lives, a
// business once found is not looked up again (an import never removes one).
bool BusinessOnFile(std::int32_t lngNAID);

// Posts a two-sided nominal transfer numbered from Control.CFNextInv: from
// strNom1 to strNom2 (swapped when blnReverse), origin code "Y" when empty.
// A bank first nominal ("B...") advances that bank's next payment reference.
void PostNominalTransfer(vb::Date dteDate, const QString& strRef, const QString& strLineText, const QString& strNom1,
                         const QString& strNom2, vb::Currency curAmount, const QString& strDesc,
                         const QString& strOrigin = QString(), bool blnReverse = false);

} // namespace Temp_Shared_Stuff
