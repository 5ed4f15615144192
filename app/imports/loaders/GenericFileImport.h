#pragma once
// Writing a generic event file (a herd line, then one record per animal
// event, each animal's block opened by its Entered Herd record) straight into
// the open data set, without the import engine: customers, animals, parents,
// stock items, then the parent links and the events.
//
// The whole import is one transaction under the Control lock: a file that
// fails anywhere leaves the data set as it was and the lock free.  Each
// loader, called on its own, is one transaction as well and likewise commits
// or rolls back and frees its lock on every path.
//
// Cattle ("B...") and sheep ("S...") stock types are handled; for any other
// the loaders read nothing.  Lines are counted from the herd line (line 1).
#include "platform/vb/Collections.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace Animal_Functions {

// Upper-cased, trimmed business name -> Customers.NAID.
using GenericCustomerMap = QHash<QString, std::int32_t>;

// An animal of the file or a parent: its number, stock type and sex code.
struct GenericAnimal {
    std::int32_t lsid = 0;
    QString stockType;
    QString sex;
};
// Upper-cased identification (ear tag) -> animal.
using GenericAnimalMap = QHash<QString, GenericAnimal>;

// "D|" or "S|" and the upper-cased pedigree number -> the placeholder
// parent's LSIDNo.
using GenericPlaceholderMap = QHash<QString, std::int32_t>;

// Record code -> the stock item its events are recorded against.
struct GenericItem {
    std::int32_t dsid = 0;
    QString dsType;
};
using GenericItemMap = QHash<int, GenericItem>;

// Upper-cased sire or bull identification -> its semen item and the sire.
struct GenericSemen {
    std::int32_t dsid = 0;
    QString dsType;
    std::int32_t sireLSID = 0;
};
using GenericSemenMap = QHash<QString, GenericSemen>;

// The whole import: the file's opening is checked, then customers, animals,
// parents, stock items and the events are written in one transaction.  No
// answer: every refusal and failure is told to the user, and a failure leaves
// nothing written.  strSource "NMR" or "CIS" makes a bare "B" mean the first
// dairy enterprise.
void ImportGenericFile(const QString& strPath, const QString& strSource, const QString& strStockType);

// Every source (Entered Herd field 18, not "HOME BRED") and destination (Dead
// or Sold field 4) named in the file as a customer, created when missing.
// True when committed; False when the lock was refused or after a failure
// (told to the user; nothing kept).
bool LoadGenericImportCustomers(const QString& strPath, GenericCustomerMap& customers, const QString& strStockType);

// An animal with its arrival for each Entered Herd record whose ear tag is
// not yet an animal of the stock type's kind; a further Entered Herd record
// of the same tag (an animal that left and came back) maps to the same
// animal.  True when committed, False as above.
bool LoadGenericImportLivestock(const QString& strPath, GenericAnimalMap& animals,
                                const GenericCustomerMap& customers, const vb::DictionaryPtr& breeds,
                                const QString& strSource, const QString& strStockType);

// The dam and sire of each Entered Herd record, found or created as
// reference animals (under a placeholder name when only a pedigree number is
// given).  True when committed, False as above.
bool LoadGenericImportParents(const QString& strPath, GenericAnimalMap& animals, const vb::DictionaryPtr& breeds,
                              GenericPlaceholderMap& placeholders, const QString& strSource,
                              const QString& strStockType);

// The stock item of each record code and the semen items of the service
// sires and run-with bulls, created when missing.  True when committed,
// False as above.
bool LoadGenericImportDeadstock(const QString& strPath, GenericItemMap& items, GenericSemenMap& semen,
                                const vb::DictionaryPtr& breeds, const QString& strSource,
                                const QString& strStockType);

// The LSIDNo of a male animal whose ear tag is the identification (with
// blnTwoCharacterPrefix also one whose tag is any two characters followed by
// it) or else whose pedigree number is; with blnAnyMale any male sex of its
// kind, else exactly the sire sex of the kind letter.  0 when none.
std::int32_t FindSireAnimal(const QString& strIdentification, const QString& strStockTypeLetter,
                            bool blnTwoCharacterPrefix, bool blnAnyMale);

} // namespace Animal_Functions
