#pragma once
// The printed accounts document on the second generation of the report
// component: the same members and layout as rptInvoice, with the printer's
// render mode (RenderMode, from ReportDesigner) and the second generation's
// toolbar and window resizer.
#include "app/business/accounts/rptInvoice.h"

class rptInvoice2 : public rptInvoice {
public:
    rptInvoice2();
};
