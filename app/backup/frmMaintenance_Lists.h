#pragma once
// The maintenance screen's readers of the ADO lists behind its combos (the
// drives and the data-set files on them), shared by its transfer pages.
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"

#include <QString>

namespace maintenance_lists {

inline bool Empty(const frmMaintenance::AdoRs& rs) { return !rs || (rs->BOF_() && rs->EOF_()); }

// The current row's field as text; empty off the rows.
inline QString Field(const frmMaintenance::AdoRs& rs, const char* field)
{
    if (Empty(rs) || rs->EOF_() || rs->BOF_()) return {};
    return rs->Fields(field).Value().ToString();
}

// Moves to the row whose field holds text.
inline bool Align(const frmMaintenance::AdoRs& rs, const QString& text, const char* field)
{
    if (Empty(rs) || !xavora::DAO_ADO) return false;
    return xavora::DAO_ADO->AlignADORS(rs, text, QString::fromLatin1(field));
}

inline QString ProgName() { return xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora"); }

} // namespace maintenance_lists
