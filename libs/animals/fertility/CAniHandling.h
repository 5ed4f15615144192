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
    // Works out the fertility data of the animals again (lngLSIDNo: of that
    // animal only).  Nothing is kept yet.
    void GatherFertilityData(const vb::Variant& dtmWorking = vb::Variant(), std::int32_t lngLSIDNo = 0,
                             const QString& strLSType = QStringLiteral("B"), std::int32_t lngGroup = 0,
                             const QString& strSex = QString(), std::int32_t intStatus = 1,
                             bool blnExcludeReference = true);
    // Works out the days-at-risk figures of the animal again.  Nothing is kept yet.
    void SetLivestockDaysAtRisk(const QString& strEnterprise = QStringLiteral("B"), std::int32_t lngLSIDNo = 0);


    // ---- Milk recordings, lactation figures and days at risk (CAniHandling_Milk.cpp)


    // ---- Johne's disease tests (CAniHandling_Johnes.cpp)


    // ---- end of the members
};
