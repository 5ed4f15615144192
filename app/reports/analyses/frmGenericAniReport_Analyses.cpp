// What the report screen's herd analyses share (see the header).
#include "app/reports/analyses/frmGenericAniReport_Analyses.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/TabStrip.h"

namespace analysisviews {

QString CountLine(const forms::FlexGrid& grid, long lngAnimals)
{
    const QString text = QStringLiteral("Total of %1 ").arg(lngAnimals) +
                         xavora::pf->DoPlural(std::int32_t(lngAnimals), QStringLiteral("Animal"), true);
    QStringList fields;
    bool shown = false;
    for (long c = 0; c < grid.Cols(); ++c) {
        shown = shown || grid.ColWidth(c) > 0;
        fields << (shown ? text : QString());
    }
    return fields.join(QLatin1Char('\t'));
}

QString SelectedTabKey(const frmGenericAniReport& f)
{
    const forms::Tab* tab = f.tabRptView ? f.tabRptView->SelectedItem() : nullptr;
    return tab ? tab->Key() : QString();
}

} // namespace analysisviews
