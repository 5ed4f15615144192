#pragma once
// The e-mail details form (frmEMailData) from outside its own files.
#include "app/reports/queries/Report_Functions.h"

namespace forms { class Form; }

// Shows the form modally over owner with the details given and puts back
// what the user entered; False (and Abandoned set) when the user left.
bool frmEMailDataAsk(Report_Functions::EmailDetails& details, forms::Form* owner);

// Makes the report module's mail hand-off ask through this form.
void frmEMailDataRegister();
