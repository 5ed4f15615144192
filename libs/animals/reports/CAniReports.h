#pragma once
// The animal library's report queries: the SQL texts and recordsets the
// program's screens and reports read.  Its members are kept in one source file
// per topic.
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace jet::ado { class Recordset; }

class CAniReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    CAniReports();
    ~CAniReports() override;

    // ---- Movements, passports and the movement service (CAniReports_Movements.cpp)


    // ---- Animal lists (CAniReports_Lists.cpp)


    // ---- One animal's progeny (CAniReports_Progeny.cpp)
    // The progeny summary of a dam: one line per calf or lamb and an average
    // line, in the 24 leading columns the animal record reads by position.
    // Until the progeny report is built the summary has no lines.
    void GetProgenySummary(std::shared_ptr<jet::ado::Recordset>& rsOut, std::int32_t lngLSIDNo,
                           const QString& strLSType, const vb::Variant& dtmDamDOB, bool blnIncludeFoster);


    // ---- end of the members
};
