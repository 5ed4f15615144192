#pragma once
// Opening the report chooser (frmReportTest) from outside its own files.
#include <QString>

namespace forms { class Form; }

// Loads the chooser, prepares it for the mode ("RPT" all reports, "RPT|UD"
// the user-designed ones), shows it modally over owner and unloads it.
void frmReportTestShow(const QString& strMode, forms::Form* owner);
