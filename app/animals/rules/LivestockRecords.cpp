// Creating and amending animal and batch records.
#include "app/animals/rules/LivestockRecords.h"

#include "platform/vb/Error.h"

namespace IndividualAnimalStatusModule {

const QStringList& LSFieldNames()
{
    static const QStringList names = {
        QString(),        "LSIDType",  "LSIDNo",    "LSEarTag",   "LSMgtCode",  "LSName",     "LSPedNo",
        "LSEID",          "LSDeleteInd", "LSDamID", "LSGenDamID", "LSSireID",   "LSGroup",    "LSDOB",
        "LSSex",          "LSBreed",   "LSSize",    "LSDepRate",  "LSDepType",  "LSAddInfo1", "LSAddInfo2",
        "LSAddInfo3",     "LSComment", "LSIACSArea", "LSColour",  "LSHealthInd", "LSABWEBV",  "LSAGLEBV",
        "LSACEEBV",       "LSACV",     "LSA2DMEBV", "LSA2DGEBV",  "LSA4DGEBV",  "LSAMSEBV",   "LSAMDEBV",
        "LSABFEBV",       "LSABV",     "LSAPV"};
    return names;
}

LSFieldArray NewLSFieldArray() { return LSFieldArray(kLSFieldCount + 1); }

std::int32_t CreateLSRecord(const LSFieldArray&, bool) { vb::Raise(429, QStringLiteral("CreateLSRecord"), QStringLiteral("Not yet available")); }
bool AmendLSRecord(const LSFieldArray&, std::int32_t) { vb::Raise(429, QStringLiteral("AmendLSRecord"), QStringLiteral("Not yet available")); }

} // namespace IndividualAnimalStatusModule

namespace Animal_Functions {
void SetAnimalDOB(std::int32_t, vb::Date) { vb::Raise(429, QStringLiteral("SetAnimalDOB"), QStringLiteral("Not yet available")); }
bool GetLatestNewSex(std::int32_t, QString&) { vb::Raise(429, QStringLiteral("GetLatestNewSex"), QStringLiteral("Not yet available")); }
} // namespace Animal_Functions
