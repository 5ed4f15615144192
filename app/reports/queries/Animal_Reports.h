#pragma once
// The report data queries of one animal and of the movement register that
// the animal screens and rules read.  Its members are kept in one source file
// per topic.
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace Animal_Reports {

// ---- Movement register audit (Animal_Reports_Register.cpp)
// Compares an amended animal, sale or movement record (mode "BB": the
// nine-value movement array) with its stored values for the register audit
// of Northern Ireland data sets.  The audit register is not kept yet: no
// texts come back and nothing is written.
bool CheckNIRegisterChange(const vb::VariantArray& vntValues, const QString& strMode, QStringList& strTexts,
                           bool blnFlag = false);


// ---- Services and fertility look-ups (Animal_Reports_Services.cpp)


// ---- Recorded sex changes (Animal_Reports_SexChanges.cpp)
// SQL of the recorded sex changes of individually recorded sheep (with
// blnSexChangesOnly; else their on and off movements too) up to and from the
// given date texts (empty: no limit), of one animal when lngLSIDNo is above
// 0; in animal and date order, so an animal's last row is its latest change.
// Columns MoveDate, MoveType, MoveIDType, NewSex, OldSex, LSIDNo, LSEarTag,
// LSMgtCode, LSSex, SexOff, SexDesc, LSDOB, Factor, NonDiaryFlock.  The
// holding form (strHolding not empty) is not yet available.
QString SexChangeQuery(const QString& strHolding, const QString& strDateTo, const QString& strDateFrom,
                       bool blnSexChangesOnly, std::int32_t lngLSIDNo = 0);


// ---- One animal's history (Animal_Reports_History.cpp)


// ---- end of the members

} // namespace Animal_Reports
