// The bulk data entry screen's small layout procedures: the stock frame's
// standard place, age in days or months, the yield columns to type and the
// field map grid's heading.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"

long frmDataEntry::ColOf(const QString& strKey) const
{
    if (!dicCols) return -1;
    const vb::Variant* col = dicCols->Find(vb::Variant(strKey));
    return col ? long(vb::CLng(*col)) : -1;
}

void frmDataEntry::ResetStockFrame()
{
    fraStock->Height(5805);
    fraStock->Top(960);
    fraStock->Left(90);
    msgStock->Height(5430);
}

void frmDataEntry::ShowAgeColumn(bool blnRedraw)
{
    if (blnRedraw) msgStock->Redraw(false);
    const bool days = xavora::g->g_blnDaysView;
    const long inDays = ColOf(QStringLiteral("AgeInDays"));
    const long inMonths = ColOf(QStringLiteral("AgeInMonths"));
    if (inDays >= 0 && inDays < msgStock->Cols()) msgStock->ColWidth(inDays, days ? 400 : 0);
    if (inMonths >= 0 && inMonths < msgStock->Cols()) msgStock->ColWidth(inMonths, days ? 0 : 400);
    if (blnRedraw) msgStock->Redraw(true);
}

// n: the recording whose yield is typed (1 to 3), 0 for all of the day's.
void frmDataEntry::ShowYieldColumns(int n)
{
    const long pDiff = ColOf(QStringLiteral("PDiff"));
    const long qty1 = ColOf(QStringLiteral("MAQty1"));
    if (pDiff < 0 || qty1 < 0) return;   // no milk grid laid out
    msgStock->Redraw(false);
    if (pDiff + 1 < msgStock->Cols()) msgStock->FixedCols(pDiff + 1);
    const long shown = n > 0 ? n : std::clamp<long>(lngRecordingCount, 1, 3);
    for (int i = 1; i <= 3; ++i) {
        const long col = ColOf(QStringLiteral("MAQty") + QString::number(i));
        if (col >= 0 && col < msgStock->Cols()) msgStock->ColWidth(col, i <= shown ? 1000 : 0);
    }
    if (n > 0 && qty1 + n - 1 < msgStock->Cols()) msgStock->FixedCols(qty1 + n - 1);
    msgStock->Redraw(true);
}

void frmDataEntry::FormatMapGrid()
{
    blnLoadingGrid = true;
    if (mhgGrid2->Rows() > 0 && mhgGrid2->Cols() > 1) {
        mhgGrid2->TextMatrix(0, 0, QStringLiteral("Map #"));
        mhgGrid2->ColWidth(0, 700);
        mhgGrid2->ColWidth(1, 0);
        xavora::pf->CalcFinalColWidth(*mhgGrid2, 1);
    }
    blnLoadingGrid = false;
}
