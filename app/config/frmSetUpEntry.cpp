/*
 * Runs the set-up wizard as one modal step and decides, from a flag in the open data set, whether
 * a session must pass through it before going on.
 */
#include "app/config/frmSetUpEntry.h"

#include "app/Globals.h"
#include "app/config/frmSetUp.h"
#include "app/main/UnattendedRuns.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

bool frmSetUpShow(long lngNAID, const QString& strUnused2, const QString& strUnused4, bool blnInitialSetUp,
                  forms::Form* showOver)
{
    frmSetUp wizard;
    forms::Load(wizard);
    wizard.frmSetUpSetUpParams(lngNAID, strUnused2, vb::Variant(), strUnused4, blnInitialSetUp);
    if (wizard.Prepared()) forms::Dialogs::ShowModalForm(wizard, showOver);
    // Read before the unload, so the result rests on the commit alone. A wizard that failed to
    // prepare is never shown and gives False.
    const bool committed = wizard.Committed();
    if (wizard.Loaded()) forms::Unload(wizard);
    return committed;
}

void frmSetUpOfferOnNewDataSet()
{
    if (!xavora::g || !xavora::g_dbDataSet) return;
    // The unattended runs: benchmarking and block reporting over many data
    // sets, and an auto-run started for a task of its own.
    if (xavora::g_blnBenchmarkRun || xavora::g_blnBlockReportRun) return;
    // The auto-run flag alone does not skip the offer; a mode must be named too.
    if (xavora::g->g_blnAutoRunDataSet && !xavora::g->g_strAutoRunMode.isEmpty()) return;
    jet::RecordsetPtr rs =
        xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFSetup FROM Control"), jet::dbOpenSnapshot);
    // EOF is tested first, so an empty Control table counts as done and no field is read without a
    // row.
    const bool done = rs->EOF_() || vb::CBool(rs->Fields(0L).Value());
    rs->Close();
    if (done) return;
    frmSetUpShow(xavora::g->g_lngHomeNAID, QString(), QString(), true, nullptr);
}
