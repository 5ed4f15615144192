// The movement register audit of Northern Ireland data sets.
#include "app/reports/queries/Animal_Reports.h"

namespace Animal_Reports {

bool CheckNIRegisterChange(const vb::VariantArray&, const QString&, QStringList& strTexts, bool)
{
    strTexts.clear();
    return true;
}

} // namespace Animal_Reports
