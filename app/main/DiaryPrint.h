#pragma once
// The diary's print: the grid as the user sees it (only the tagged rows when
// some are tagged), with the filters in the header lines.
#include <QString>
#include <QStringList>

class frmSchedule;

namespace Diary {

// The header lines of the diary print for the form's filters.
QStringList DiaryHeaderLines(const frmSchedule& frm);
// The area key by which the preview offers export and e-mail.
QString DiaryExportArea();
// Shows the diary's grid in the report preview; the diary hides meanwhile
// and comes back when the preview closes.
void PrintDiaryGrid(frmSchedule& frm);

} // namespace Diary
