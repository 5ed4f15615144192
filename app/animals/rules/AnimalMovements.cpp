// Recording movements and claim events; movement lookups and amendment.
#include "app/animals/rules/AnimalMovements.h"

#include "platform/vb/Error.h"

namespace IndividualAnimalStatusModule {

bool RecordAnimalMovement(std::int32_t, vb::Date, std::int32_t, std::int32_t, std::int32_t, const QString&,
                          const QString&, const QString&, bool, std::int32_t, std::int32_t, std::int32_t,
                          const QString&, const QString&, const QString&, std::int32_t, const QString&,
                          std::int32_t, std::int32_t, const QString&, bool, const QString&, float, bool)
{
    vb::Raise(429, QStringLiteral("RecordAnimalMovement"));
}

bool CreateBSPSClaim(std::int32_t, const QString&, vb::Date, std::int32_t)
{
    vb::Raise(429, QStringLiteral("CreateBSPSClaim"));
}

bool IsYoungOrMaleSex(const QString&, const QString&) { vb::Raise(429, QStringLiteral("IsYoungOrMaleSex")); }

bool AskCalvedDate(const QString&, vb::Date, vb::Date) { vb::Raise(429, QStringLiteral("AskCalvedDate")); }

} // namespace IndividualAnimalStatusModule

namespace Animal_Functions {

std::int32_t GetLastStandstillMovement(vb::Date, vb::Date&, const QString&, QString&)
{
    vb::Raise(429, QStringLiteral("GetLastStandstillMovement"));
}

std::int32_t GetBirthMovementID(std::int32_t) { vb::Raise(429, QStringLiteral("GetBirthMovementID")); }

void DeletePassportClaimEvents(std::int32_t) { vb::Raise(429, QStringLiteral("DeletePassportClaimEvents")); }

QString JoinRecordIDs(const jet::RecordsetPtr&, bool) { vb::Raise(429, QStringLiteral("JoinRecordIDs")); }

} // namespace Animal_Functions

namespace Temp_Shared_Stuff {

void OpenAnimalWithParentsRS(jet::RecordsetPtr&, std::int32_t)
{
    vb::Raise(429, QStringLiteral("OpenAnimalWithParentsRS"));
}

QString MovementReportOrderBy() { vb::Raise(429, QStringLiteral("MovementReportOrderBy")); }

std::int32_t GetBirthMoveRegStatus(std::int32_t) { vb::Raise(429, QStringLiteral("GetBirthMoveRegStatus")); }

} // namespace Temp_Shared_Stuff
