/*
 * Starts the herd details from two texts; a repeated Init leaves the other fields alone.
 */
#include "libs/animals/model/CHerdDetails.h"

#include "platform/loader/Loader.h"

void CHerdDetails::Init(const QString& strHerdNumber, const QString& strHerdIdentifier)
{
    m_HerdNumber = strHerdNumber;
    m_HerdIdentifier = strHerdIdentifier;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CHerdDetails, CHerdDetails)
