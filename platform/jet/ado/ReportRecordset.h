#pragma once
// Read-only ADO recordsets over rows the engine read ("report recordsets"):
// the engine's column types become ADO data types as the data-set provider
// reports them (Text adVarWChar, Memo adLongVarWChar, Long adInteger, ...).
#include "platform/jet/JetTypes.h"
#include "platform/jet/ado/Recordset.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace jet::ado {

DataTypeEnum AdoTypeOf(JetType type);

// The fields of a report recordset (nullable, Text 255 wide when no size is known).
std::vector<FieldDef> ReportFieldDefs(const QStringList& names, const std::vector<JetType>& types,
                                      const std::vector<int>& sizes = {});

// names, types (and text sizes, when known) give the fields in order; each row
// holds one value per field, taken as it is.  Raises adErrInvalidArgument when
// the lists disagree in length.
std::shared_ptr<Recordset> MakeReportRecordset(const QStringList& names, const std::vector<JetType>& types,
                                               std::vector<std::vector<vb::Variant>> rows,
                                               const std::vector<int>& sizes = {});

} // namespace jet::ado
