#pragma once
// The parameter dialog laid out for the question from which year on past
// records follow a new account (its own files and tests only).
#include <QString>

#include <memory>

class frmGetParams;
namespace jet::ado { class Recordset; }

// The warning in a panel at the top, the year combo (first row "ALL") under
// its two-line caption.
void frmGetParamsSetUpAccountChange(frmGetParams& dlg, const QString& strCaption, const QString& strLabel,
                                    const QString& strInfo, const std::shared_ptr<jet::ado::Recordset>& rsYears);
