#pragma once
// Creating and amending animal and batch records through the livestock field
// array, and two small animal-record operations.
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace IndividualAnimalStatusModule {

// The livestock field array: one value per element, numbered from 1 (index 0
// is not used), so an array of n elements has size n + 1.  The record layer's
// LoadLSIDtoArray reads a record into the same order.
using LSFieldArray = std::vector<vb::Variant>;

enum LSField : int {
    lsfIDType = 1,
    lsfIDNo = 2,        // filled when loaded; not read by create or amend
    lsfEarTag = 3,
    lsfMgtCode = 4,
    lsfName = 5,
    lsfPedNo = 6,
    lsfEID = 7,         // trimmed and cut to 20 characters when written
    lsfDeleteInd = 8,
    lsfDamID = 9,
    lsfGenDamID = 10,
    lsfSireID = 11,
    lsfGroup = 12,
    lsfDOB = 13,
    lsfSex = 14,
    lsfBreed = 15,
    lsfSize = 16,
    lsfDepRate = 17,
    lsfDepType = 18,
    lsfAddInfo1 = 19,
    lsfAddInfo2 = 20,
    lsfAddInfo3 = 21,
    lsfComment = 22,
    lsfIACSArea = 23,
    lsfColour = 24,     // trimmed and cut to 10 characters when written
    lsfHealthInd = 25,  // optional: written only when present and not Empty
    lsfFirstBreedingValue = 26,
    lsfLastBreedingValue = 37,
};
constexpr int kLSFieldCount = 37;

// The field name of each element, index 1 to 37 (index 0 empty): the
// Livestock fields, then the twelve breeding values of LSAddInfo.
const QStringList& LSFieldNames();

// A new array of kLSFieldCount elements, all Empty.
LSFieldArray NewLSFieldArray();

// Adds a Livestock row from the array and returns its new animal number,
// taken from Control.CFNextStockID under the Control lock.  A batch type keeps
// only type, sex, breed and additional information and gets the tag "#" +
// number; an individual animal with an empty tag gets "#" + number when
// blnPlaceholderTag is set.  Errors are passed on with the source
// "<3> CreateLSRecord" and the previous source and description in the text.
std::int32_t CreateLSRecord(const LSFieldArray& vntFields, bool blnPlaceholderTag = false);

// While one lives, CreateLSRecord writes the new rows of its data set through
// one prepared insert, in whatever transaction the caller holds, instead of
// a recordset's added row each: the rows stored are the same (each field
// Empty, Null or blank where it is not a text takes the default a recordset's
// new row is given), and a row the table refuses raises as before and is
// not written.  Whether each kind of animal is kept as a batch is looked up
// once.  A caller making many animals in a row (a batch of trades) holds one.
class NewAnimalRows {
public:
    NewAnimalRows();
    ~NewAnimalRows();
    NewAnimalRows(const NewAnimalRows&) = delete;
    NewAnimalRows& operator=(const NewAnimalRows&) = delete;
};

// Rewrites the animal's Livestock row from the array (element 2 not read)
// and, for an array of more than 35 elements, its breeding-value row.  A
// missing animal raises 60451 "Cannot Locate Record".  Returns true.
bool AmendLSRecord(const LSFieldArray& vntFields, std::int32_t lngLSIDNo);

// While a LivestockAmendBatch lives, for an animal it knows to have no row
// of breeding values: the animal's row read into an array as
// Data_Handling::LoadLSIDtoArray reads it, changed by the caller, and written
// back as AmendLSRecord writes it, the row read once.  False, with nothing
// read into the caller or written, for any other animal or a row not found
// alone: the caller then loads and amends the usual way.
bool AmendLSRecordAsRead(std::int32_t lngLSIDNo, const std::function<void(LSFieldArray&)>& change);

// Any animal (a batch's row read ahead, or her row read now), with her row of
// breeding values: read once into an array as Data_Handling::LoadLSIDtoArray
// reads them, changed by the caller, and written back through the same
// recordsets as AmendLSRecord writes them when change answers true; nothing
// is written when it answers false.  False, with nothing read into the caller
// or written, for a row not found alone: the caller then loads and amends the
// usual way (which raises what a load or an amendment raises).
bool AmendLSRecordWhereChanged(std::int32_t lngLSIDNo, const std::function<bool(LSFieldArray&)>& change);

// An animal's sire, genetic dam and dam (elements lsfSireID, lsfGenDamID and
// lsfDamID), as her row holds them.
using LSParents = std::array<vb::Variant, 3>;

// AmendLSRecordWhereChanged for a change of the parents alone, for an animal
// whose row a LivestockAmendBatch read ahead and that it knows to have no row
// of breeding values: the row and its new row of breeding values end as
// AmendLSRecordWhereChanged leaves them, with only the fields that write can
// change read.  False, with nothing read into the caller or written, for any
// other animal: the caller then goes through AmendLSRecordWhereChanged.
bool AmendLSParentsWhereChanged(std::int32_t lngLSIDNo, const std::function<bool(LSParents&)>& change);

} // namespace IndividualAnimalStatusModule

namespace Animal_Functions {

// Sets the animal's date of birth; nothing when the animal does not exist.
void SetAnimalDOB(std::int32_t lngLSIDNo, vb::Date dtmDOB);

// The new sex of the animal's last recorded sex change; false when it has
// none.
bool GetLatestNewSex(std::int32_t lngLSIDNo, QString& strNewSex);

} // namespace Animal_Functions
