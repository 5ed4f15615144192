#pragma once
// What the report screen's print keeps between presses: the embedded viewer
// and the summary it shows, the notes panel's block list and scroll bar, and
// the designers whose previews are open (each lives until its preview closes).
#include "app/reports/screen/frmGenericAniReport.h"

#include <QPointer>

#include <memory>
#include <vector>

class clsBlockDisplay;
namespace forms { class VScrollBar; }
namespace report { class ReportPreview; }

struct frmGenericAniReport::PrintState {
    // The embedded viewer's preview (made when a summary is first shown) and
    // the summary it shows.
    QPointer<report::ReportPreview> viewer;
    report::Report* rptSummary = nullptr;
    // The notes panel.
    std::shared_ptr<clsBlockDisplay> objNotes;
    forms::VScrollBar* scrNotes = nullptr;
    // Designers whose previews are open: released when the screen goes.
    std::vector<std::shared_ptr<void>> designers;
};
