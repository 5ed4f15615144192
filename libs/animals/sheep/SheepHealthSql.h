#pragma once
// The searchable text of a usage in the sheep health events: the special
// text of the event (its quarters, mastitis severity and lameness lesion,
// when asked for) followed by its comment with a blank either side, so that
// a word search finds words of the comment too.
#include "libs/animals/reports/CAniReports.h"

#include <QString>

namespace ulvanimals::sheep {

inline QString SheepEventSpecialString(CAniReports& reports, bool blnWithEventText)
{
    const QString comment = QStringLiteral("' ' & Usage.UseDesc & ' '");
    if (!blnWithEventText) return QStringLiteral("(") + comment + QStringLiteral(")");
    QString severity, lesion;
    const QString text = reports.SetSpecialStringSQL(true, true, true, severity, lesion);
    return QStringLiteral("(") + text + QStringLiteral(" & ") + comment + QStringLiteral(")");
}

} // namespace ulvanimals::sheep
