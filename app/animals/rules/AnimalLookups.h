#pragma once
// Finding animals of the open data set by what a person types or a file
// carries: ear tag, management code, electronic identifier; one animal's row
// with its status; the default management code of young stock; electronic
// identifiers waiting in the tag bucket.  None of them shows anything.
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Temp_Shared_Stuff {

// A batch table of animals not yet saved: indexed [element][row], both from 1
// (index 0 unused).  Elements read: 1 stock type, 3 ear tag, 14 sex code,
// 23 ear tag given as the dam, 25 ear tag given as the sire.
using UnsavedAnimals = std::vector<std::vector<vb::Variant>>;

// What an animal lookup found.  Fields the lookup does not reach keep what
// the caller put there.
struct AnimalMatch {
    std::int32_t lngLSIDNo = 0;
    QString strStatus;      // status letter ("E" for deleted; "UM", "UD", "US" from the unsaved animals)
    QString strRealSex;     // "M", "F" or empty
    QString strLSIDType;
    QString strLSSex;
    bool blnNoEarTag = false;
    bool blnDiary = false;  // the type is kept as groups
    std::int32_t lngMatches = 0;
};

// Looks the ear tag (trimmed) up among the animals that are not field
// records.  True when one or several animals match (several: LSIDNo 0 and the
// match count), or when a row of the unsaved animals (other than
// lngSkipRow) carries it; false otherwise.
bool FindAnimalByEarTag(const QString& strEarTag, AnimalMatch& match, bool blnExact = true,
                        bool blnIndividualOnly = false, const QString& strLSType = QString(),
                        std::int32_t lngSkipRow = 0, const UnsavedAnimals* vntUnsaved = nullptr);

// While one lives, an exact FindAnimalByEarTag of a tag that no animal on
// file carries (in any case, trailing blanks aside) is answered without a
// search: the tags on file are read once, at the first such look-up, and
// each animal record made since (CreateLSRecord) tells its own.  A caller
// making many animals in a row (an import) holds one around the calls and
// changes no animal's tag meanwhile otherwise.
class KnownEarTags {
public:
    KnownEarTags();
    ~KnownEarTags();
    KnownEarTags(const KnownEarTags&) = delete;
    KnownEarTags& operator=(const KnownEarTags&) = delete;
};

// The tag an animal record was just made with (what was put into its field).
void NoteNewEarTag(const vb::Variant& vntTag);

// The animal row with its status: the ear tag, the status letter ("E" for a
// deleted animal, otherwise a set indicator as it stands, else the worked-out
// status) and the loaded row.  A missing animal raises 99091 unless
// blnQuiet, which answers false.
bool GetLSIDNoDetail(std::int32_t lngLSIDNo, bool blnQuiet, QString& strEarTag, QString* strStatus = nullptr,
                     std::vector<vb::Variant>* vntRow = nullptr, vb::DictionaryPtr* dicFields = nullptr);

} // namespace Temp_Shared_Stuff

namespace Animal_Functions {

// The same lookup by management code (compared as given); no status.
bool FindAnimalByMgtCode(const QString& strMgtCode, Temp_Shared_Stuff::AnimalMatch& match, bool blnExact = true,
                         bool blnIndividualOnly = false);

// LSIDNo of the first animal of any kind whose trimmed tag equals the
// trimmed tag; with blnIgnoreSpaces a tag differing only in blanks also
// matches.  0 when none.
std::int32_t GetLSIDNoByEarTag(const QString& strEarTag, bool blnIgnoreSpaces = false);

// True and the LSIDNo of an animal (not a field record, not lngExcludeLSIDNo)
// holding the electronic identifier; numeric identifiers compare as numbers.
bool GetLSIDNoByEID(const QString& strEID, std::int32_t lngExcludeLSIDNo, std::int32_t& lngLSIDNo);

// The default management code of young stock from the animal number at the
// end of the ear tag: "Y" + five digits or "YS" + four.
QString MgtCodeFromEarTag(const QString& strEarTag);

// The electronic identifier waiting in the optional tag bucket for the ear
// tag (removed from the bucket with blnRemove); empty when none.
QString GetTagBucketEID(const QString& strEarTag, bool blnRemove);

// Stores the LSIDNo in the working list's row of the animal's ear tag (padded
// to 30 characters) when that row has none yet.
void SetLSIDNoInTagList(std::int32_t lngLSIDNo, const jet::RecordsetPtr& rsList);

} // namespace Animal_Functions
