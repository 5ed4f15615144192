#pragma once
// The pedigree export of the genealogy page: one comma-separated line per
// animal with its identity, birth, sex, first weight and last condition score
// and the ear tag, pedigree name and pedigree number of each ancestor up to
// four generations back.  Ancestors are named by their path from the animal:
// "S" the sire, "D" the genetic dam, "SD" the sire's dam, and so on.
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace forms {
class Form;
}

namespace Animal_Functions {

// One ancestor; the unknown ancestor has number 0 and empty texts.
struct AncestorEntry {
    std::int32_t lngLSIDNo = 0;
    QString strMgtCode;
    QString strEarTag;
    QString strName;
    QString strPedNo;
};
using AncestorTable = std::map<QString, AncestorEntry>;

// The path keys in order: the sire's side ("S", "SS", "SD", "SSS" ...) then
// the dam's side; the four-generation keys only with blnFourGenerations.
void LoadAncestorPathKeys(std::vector<QString>& vecKeysOut, bool blnFourGenerations);

// Stores the sire of lngLSIDNo under strKey + "S" and its genetic dam under
// strKey + "D" (the unknown entry when there is none, or for number 0 or an
// animal not found), replacing entries already there.
void AddParentsToAncestors(std::int32_t lngLSIDNo, const QString& strKey, AncestorTable& tblAncestors);

// A new table of the animal's ancestors: all 30 keys of four generations.
void LoadAncestors(std::int32_t lngLSIDNo, AncestorTable& tblAncestorsOut);

// Writes the pedigree file of the animals of strLSIDNoList (comma-separated
// LSIDNo).  Without a file name the user is asked for one (the folder given,
// or the desktop, as start); an empty answer ends it quietly.  Reports
// success or failure in a message box; lines written before a failure stay.
void ExportPedigreeCSV(const QString& strLSIDNoList, forms::Form* frmOwner, const QString& strFolder,
                       const QString& strFileName);

} // namespace Animal_Functions
