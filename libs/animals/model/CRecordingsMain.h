#pragma once
// The holder of an animal's milk recordings.
#include "libs/animals/model/CRecordings.h"

class CRecordingsMain : public vb::Object, public ulvanimals::HasIdentify {
public:
    // Made on first read, the same afterwards.
    std::shared_ptr<CRecordings> Recordings();

private:
    std::shared_ptr<CRecordings> m_recordings;
};
