#pragma once
// The holder of an import's stock items, made by the import engine.
#include "libs/animals/Identify.h"
#include "libs/animals/model/CDeadstockList.h"
#include "platform/vb/Object.h"

#include <memory>

class CDeadstockMain : public vb::Object, public ulvanimals::HasIdentify {
public:
    // The one list of the import, made on first read.
    std::shared_ptr<CDeadstockList> DeadstockList();

private:
    std::shared_ptr<CDeadstockList> m_list;
};
