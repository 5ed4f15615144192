#pragma once
// Opening the generic animal report screen (frmGenericAniReport) from outside
// its own files.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace forms { class Form; }
namespace jet::ado { class Recordset; }
namespace report { class Report; }

// The arguments of frmGenericAniReportSetUpParams, with its defaults.
struct frmGenericAniReportArgs {
    QString strRptIn, strLSTypeIn = QStringLiteral("B");
    vb::Variant dtmDateFromIn, dtmDateTo;
    QString strEarTagIn;
    vb::Variant vntUseDateVal;
    long lngDryStartIn = 305, lngDryEndIn = 600;
    QString strBCMSFileNameIn;
    long ertReconciliationTypeIn = 0;
    QString strExtraIn;
    bool blnExtraIn = false;
    bool blnShowReportCriteriaIn = false;
    QString strCriteria1In, strCriteria2In, strCriteria3In, strCriteria4In, strCriteria5In;
    QString strRptTitleIn, strTabRequiredIn;
    // A summary designer's report, shown in the screen's viewer (not owned).
    report::Report* rptActiveReportIn = nullptr;
};

// Loads a report screen that lives on its own once shown (deleted when it is
// unloaded) and sets it up; nullptr when it had nothing to show (it has then
// unloaded itself).  The caller shows it.
forms::Form* frmGenericAniReportOpen(const frmGenericAniReportArgs& args);

// Opens a report screen as frmGenericAniReportOpen does; when it has
// something to show, beforeShow runs, it shows modeless (living on until it
// is unloaded) and afterShow runs.  False when it had nothing to show.
bool frmGenericAniReportShow(const frmGenericAniReportArgs& args, const std::function<void()>& beforeShow,
                             const std::function<void()>& afterShow);

// Opens a report screen that shows a finished summary report (its code in
// args: "FTAC", "HDSUM", "FTSUM", "PRSUM", "HOV" or "ALLSUM") in its
// embedded viewer.  The screen keeps the designer that made the report until
// it is unloaded.  nullptr when it had nothing to show.
forms::Form* frmGenericAniReportOpenSummary(const frmGenericAniReportArgs& args, std::shared_ptr<forms::Form> designer,
                                            report::Report* rpt);

// The codes of the animal reports the chooser groups as "Growth & Sales",
// "Dairy Performance" and "Sheep", all of which the screen sets up.
const QStringList& frmGenericAniReportAnimalReportCodes();

// The number-band choices of the report criteria, from lngFrom.
std::shared_ptr<jet::ado::Recordset> frmGenericAniReportNumberBandChoices(long lngFrom);
