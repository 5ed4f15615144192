#pragma once
// The report screen's callback object: handed to the screen's report object,
// which raises its events while it lays a report out; the screen handles them
// (AddTotals, RemoveTotals).
#include "libs/animals/reports/CReports.h"

class GenericAnimalReportsHelper : public CReportsEvents {};
