/*
 * Runs one modal session of the report chooser on a stack-held form, unloading it afterwards if
 * still loaded.
 */
#include "app/reports/chooser/frmReportTestEntry.h"

#include "app/reports/chooser/frmReportTest.h"

void frmReportTestShow(const QString& strMode, forms::Form* owner)
{
    frmReportTest chooser;
    forms::Load(chooser);
    chooser.frmReportTestSetUpParams(strMode);
    chooser.Show(forms::vbModal, owner);
    if (chooser.Loaded()) forms::Unload(chooser);
}
