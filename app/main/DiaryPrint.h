#pragma once
// The diary's print: the grid as the user sees it (only the tagged rows when
// some are tagged, the Done ticks printed), headed by the diary's filters, in
// the report preview.  The diary hides meanwhile and comes back when the
// preview closes.
#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>
#include <memory>

class frmSchedule;
namespace forms { class FlexGridModel; }
class rptGenericReport;

namespace Diary {

// What the print of a grid is given.
struct GridPrintSettings {
    QStringList HeaderLines;
    int HelpContext = 0;
    long TagCol = -1, TagTextCol = -1;
    long TickCount = 0;            // above 0: only rows whose tag text is "Y" print
    long TagCol2 = -1, TagTextCol2 = -1;
    bool ShowTagCol2 = false;      // the second tick column prints
    QString ExportArea;            // "FM", "BM", "SM" or ""
    QString WidthAdjust;           // per-column width changes in twips
    QString FormToReturnTo;
};

// The settings of the diary's print for the form as it stands.
GridPrintSettings DiarySettings(const frmSchedule& frm);
// The grid designer of the grid's print, laid out from the settings.
std::unique_ptr<rptGenericReport> MakeGridDesigner(const GridPrintSettings& settings, forms::FlexGridModel& grid);
// Shows the diary's print in the preview; the diary hides until it closes.
void PrintDiaryGrid(frmSchedule& frm);

} // namespace Diary
