/*
 * Makes the recordings collection when first asked for, so an unread holder has none.
 */
#include "libs/animals/model/CRecordingsMain.h"

#include "platform/loader/Loader.h"

std::shared_ptr<CRecordings> CRecordingsMain::Recordings()
{
    if (!m_recordings) m_recordings = std::make_shared<CRecordings>();
    return m_recordings;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CRecordingsMain, CRecordingsMain)
