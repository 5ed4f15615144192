// The WHERE clause of a client list from the engine's client filter criteria.
#include "app/reports/designer/CReportingModule.h"

// Client lists are not opened by any screen yet: no criterion limits them.
QString CReportingModule::BuildCustomerWhere() const
{
    return {};
}
