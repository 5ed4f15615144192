/*
 * Reads the distinct recording dates of the MilkAn table, newest first, and copies them into a
 * recordset that stands apart from the database. A small helper makes that recordset from a list
 * of column names and types, and the copy passes the dates through DayOf before storing them.
 */
#include "app/reports/summaries/HerdAnalysisData.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/summaries/SummaryFields.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

AdoPtr newRecordset(const std::vector<std::pair<const char*, jet::ado::DataTypeEnum>>& columns)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const auto& [name, type] : columns)
        rs->Fields().Append(QString::fromLatin1(name), type, type == jet::ado::adVarChar ? 255 : 0,
                            jet::ado::adFldIsNullable);
    rs->setCursorLocation(jet::ado::adUseClient);
    // The columns have to be in place before the open, since a recordset without a source takes
    // its shape from the fields appended to it.
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

using summarydata::DayOf;

} // namespace

std::shared_ptr<jet::ado::Recordset> HerdRecordingDates()
{
    auto rs = newRecordset({{"MADate", jet::ado::adDate}});
    jet::RecordsetPtr dates = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT DISTINCT MADate FROM MilkAn ORDER BY MADate DESC"), jet::dbOpenSnapshot);
    for (; !dates->EOF_(); dates->MoveNext()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::Date(DayOf((*dates)(QStringLiteral("MADate"))))));
        rs->Update();
    }
    // With no recordings there is no first row to go to, so the empty recordset is returned as it
    // stands.
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}


} // namespace Xav_Functions_Vorlen
