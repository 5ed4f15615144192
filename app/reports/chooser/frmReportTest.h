#pragma once
// The report chooser ("Select Report"): the report catalogue by area, group
// and report code, the user's favourites, the criteria panel of the chosen
// report and the dispatch of a report to the screen that produces it.
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

#include <QString>

class frmReportTest : public forms::Form {
public:
    frmReportTest();
    ~frmReportTest() override;

    // ==== Catalogue, form, favourites, user-designed reports

    // ==== end of the catalogue

    // ==== Action dispatch, herd reports, criteria panel, validation

    // ==== end of the dispatch
};
