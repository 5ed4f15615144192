/*
 * Gives empty header lines and an empty export area, and prints nothing.
 */
#include "app/main/DiaryPrint.h"

#include "app/main/frmSchedule.h"

namespace Diary {

QStringList DiaryHeaderLines(const frmSchedule&) { return {}; }
QString DiaryExportArea() { return {}; }
void PrintDiaryGrid(frmSchedule&) {}

} // namespace Diary
