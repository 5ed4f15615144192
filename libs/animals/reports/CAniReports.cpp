/*
 * Destroying the report object also drops any performance selection still kept.
 */
#include "libs/animals/reports/CAniReports.h"

CAniReports::CAniReports() = default;
CAniReports::~CAniReports() { DropPerfSelection(); }
