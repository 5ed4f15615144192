#pragma once
// The animal library's handling object: the fertility, milk, days-at-risk and
// Johne's work it does on the open data set (g.DBDll) for the program.  Its
// members are kept in one source file per topic.
#include "libs/animals/Identify.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

class CAniHandling : public vb::Object, public ulvanimals::HasIdentify {
public:
    CAniHandling();
    ~CAniHandling() override;

    // ---- Fertility data of the animals (CAniHandling_Fertility.cpp)


    // ---- Milk recordings, lactation figures and days at risk (CAniHandling_Milk.cpp)


    // ---- Johne's disease tests (CAniHandling_Johnes.cpp)


    // ---- end of the members
};
