#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/vb/Error.h"

frmGenericAniReport::frmGenericAniReport() : forms::Form(QStringLiteral("frmGenericAniReport"))
{
    Caption(QStringLiteral("Report"));
}

frmGenericAniReport::~frmGenericAniReport() = default;

void frmGenericAniReport::frmGenericAniReportSetUpParams(
    const QString&, const QString&, const vb::Variant&, const vb::Variant&, const QString&, const vb::Variant&, long,
    long, const QString&, long, const QString&, bool, bool, const QString&, const QString&, const QString&,
    const QString&, const QString&, const QString&, const QString&, report::Report*, const vb::Variant&,
    const vb::Variant&, const QString&, const QString&, const vb::DictionaryPtr&)
{
    vb::Raise(429, QStringLiteral("frmGenericAniReportSetUpParams"), QStringLiteral("Not built yet"));
}
