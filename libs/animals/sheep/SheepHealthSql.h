#pragma once
// The searchable text of a usage in the sheep health events: the special
// text of the event (its quarters, mastitis severity and lameness lesion,
// when asked for) followed by its comment with a blank either side, so that
// a word search finds words of the comment too.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace ulvanimals::sheep {

inline QString SheepEventSpecialString(CAniReports& reports, bool blnWithEventText)
{
    QString severity, lesion;
    return reports.SetSpecialStringSQL(blnWithEventText, blnWithEventText, blnWithEventText, severity, lesion);
}

// The conditions on the usages of the health events and assurance data, of
// flock records and recorded sheep alike, in this order; texts go in as
// literals.
inline QString SheepHealthEventFilters(const vb::Variant& from, const vb::Variant& to, const QString& strDSTypeIn,
                                std::int32_t lngDSGroupIn, std::int32_t lngDSIDNoIn, const QString& strBatchNoIn,
                                const QString& strCommentIn, std::int32_t lngOperatorIn)
{
    namespace sh = ulvanimals::sheep;
    using ulvshared::SqlQuote;
    QString f;
    if (sh::SheepDateGiven(from))
        f += QStringLiteral(" AND (Usage.UseDate >= ") + ulvshared::SqlDateTime(vb::CDate(from)) + QStringLiteral(") ");
    if (sh::SheepDateGiven(to))
        f += QStringLiteral(" AND (Usage.UseDate <= ") + ulvshared::SqlDateTime(vb::CDate(to)) + QStringLiteral(") ");
    if (!strDSTypeIn.isEmpty()) f += QStringLiteral("AND (Deadstock.DSIDType = ") + SqlQuote(strDSTypeIn) + QStringLiteral(") ");
    if (lngDSGroupIn != 0) f += QStringLiteral("AND (Deadstock.DSGroup = %1) ").arg(lngDSGroupIn);
    if (lngDSIDNoIn != 0) f += QStringLiteral("AND (Deadstock.DSIDNo = %1) ").arg(lngDSIDNoIn);
    if (!strBatchNoIn.isEmpty()) f += QStringLiteral("AND (Usage.UseBatchNo LIKE ") + SqlQuote(strBatchNoIn) + QStringLiteral(") ");
    if (!strCommentIn.isEmpty())
        f += QStringLiteral("AND (ucase(Usage.UseDesc) LIKE ") + SqlQuote(strCommentIn.toUpper()) + QStringLiteral(") ");
    if (lngOperatorIn != 0) f += QStringLiteral("AND (Usage.UseNAID = %1) ").arg(lngOperatorIn);
    return f;
}

} // namespace ulvanimals::sheep
