/*
 * Lends out one results collection, which a caller's pointer can keep alive after the holder.
 */
#include "libs/animals/model/CJohnesMain.h"

#include "platform/loader/Loader.h"

std::shared_ptr<CJohnesTests> CJohnesMain::JohnesTests()
{
    if (!m_tests) m_tests = std::make_shared<CJohnesTests>();
    return m_tests;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CJohnesMain, CJohnesMain)
