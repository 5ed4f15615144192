#pragma once
// What the cost-centre report grids read of the calling accounts form beyond
// its controls: the extra first item ("all cost centres") of a combo-box
// wrapper the form keeps by name.  The form implements it.
#include <QString>

namespace ulvaccounts {

class CostCentreReportForm {
public:
    virtual ~CostCentreReportForm() = default;
    // The EXTRA_FIRST_ITEM of the form's wrapper strWrapperName ("" when it
    // has none); a name the form does not know raises 438.
    virtual QString WrapperExtraFirstItem(const QString& strWrapperName) const = 0;
};

} // namespace ulvaccounts
