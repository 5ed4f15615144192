/*
 * Hands out one shared list, made on demand; callers hold the same object, never a copy.
 */
#include "libs/animals/model/CDeadstockMain.h"

#include "platform/loader/Loader.h"

std::shared_ptr<CDeadstockList> CDeadstockMain::DeadstockList()
{
    if (!m_list) m_list = std::make_shared<CDeadstockList>();
    return m_list;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CDeadstockMain, CDeadstockMain)
