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

class CAniReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    CAniReports();
    ~CAniReports() override;

    // ---- Movements, passports and the movement service (CAniReports_Movements.cpp)


    // ---- Animal lists (CAniReports_Lists.cpp)
    // The animals of a stock type (one letter: every type beginning with it)
    // as the herd list shows them, read-only, by management code: LSIDNo,
    // LSEarTag, LSMgtCode, LSIDType, LSSex, LSDOB, LSPedName, LSEID,
    // CurrentStatus.  Reference and deleted animals are left out.
    jet::RecordsetPtr LoadAniSelectGridRecords2(const QString& strLSType);


    // ---- One animal's progeny (CAniReports_Progeny.cpp)


    // ---- end of the members
};
