#pragma once
// The holder of an animal's Johne's results.
#include "libs/animals/model/CJohnesTests.h"

class CJohnesMain : public vb::Object, public ulvanimals::HasIdentify {
public:
    // Made on first read, the same afterwards.
    std::shared_ptr<CJohnesTests> JohnesTests();

private:
    std::shared_ptr<CJohnesTests> m_tests;
};
