/*
 * Builds the rptInvoice document under its own name as version 2.
 */
#include "app/business/accounts/rptInvoice2.h"

rptInvoice2::rptInvoice2() : rptInvoice(QStringLiteral("rptInvoice2"), 2) {}
