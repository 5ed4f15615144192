// Recordsets kept open for adding rows while a KeptNewRows lives.
#include "app/animals/rules/KeptNewRows.h"

#include "app/Globals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QHash>

namespace animalrules {

namespace {

// Recordsets keyed by the exact SQL text, so two spellings of one selection get two recordsets.
// They all belong to the data set in db.
struct KeptRecordsets {
    const jet::Database* db = nullptr;
    QHash<QString, jet::RecordsetPtr> bySelection;
};
int g_depth = 0;
KeptRecordsets g_kept;

// An error from Close is dropped: this also runs from the KeptNewRows destructor, where an
// escaping exception would end the program.
void CloseQuietly(const jet::RecordsetPtr& rs)
{
    if (!rs) return;
    try {
        rs->Close();
    } catch (const vb::Error&) {
    }
}

void ForgetAll()
{
    for (const jet::RecordsetPtr& rs : std::as_const(g_kept.bySelection)) CloseQuietly(rs);
    g_kept = KeptRecordsets();
}

} // namespace

KeptNewRows::KeptNewRows()
{
    // Lives may nest: only the outermost clears the memory, here and when it ends.
    if (g_depth++ == 0) ForgetAll();
}

KeptNewRows::~KeptNewRows()
{
    if (--g_depth == 0) ForgetAll();
}

jet::RecordsetPtr NewRowsRecordset(const QString& strEmptySelection, bool& kept)
{
    kept = g_depth > 0;
    if (!kept) return xavora::g_dbDataSet->OpenRecordset(strEmptySelection, jet::dbOpenDynaset);
    if (g_kept.db != xavora::g_dbDataSet.get()) {
        ForgetAll();
        g_kept.db = xavora::g_dbDataSet.get();
    }
    // A reference into the hash: if the open raises, a null entry stays, which the next call fills
    // and CloseQuietly skips.
    jet::RecordsetPtr& rs = g_kept.bySelection[strEmptySelection];
    if (!rs) rs = xavora::g_dbDataSet->OpenRecordset(strEmptySelection, jet::dbOpenDynaset);
    return rs;
}

void ForgetNewRows(const QString& strEmptySelection)
{
    const auto it = g_kept.bySelection.find(strEmptySelection);
    if (it == g_kept.bySelection.end()) return;
    CloseQuietly(it.value());
    g_kept.bySelection.erase(it);
}

} // namespace animalrules
