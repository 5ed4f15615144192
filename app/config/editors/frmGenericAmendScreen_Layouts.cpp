// The generic amend screen's layout of the 'official' (scheme claim) events
// grid, and the shares a block set writes into the listed events.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <cstdint>

namespace {

// Aligns the column as a whole, then its cells below the fixed rows. CellAlignment acts on the
// current cell, so the loop has to move Row and Col, and the position found on entry is put back
// at the end.
void layoutsAlignData(forms::FlexGrid& grid, long col, long alignment)
{
    const long row = grid.Row(), current = grid.Col();
    grid.ColAlignment(col, alignment);
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        grid.Row(r);
        grid.Col(col);
        grid.CellAlignment(alignment);
    }
    grid.Row(row);
    grid.Col(current);
}

} // namespace

// Works on the rows loadOfficialEventsGrid has just bound, and has to run before the total line is
// added, because the loop below would count that line as an event.
void frmGenericAmendScreen::FormatOfficialEventsGrid()
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *msgReport;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    m_dicCols.clear();
    m_dicCols.insert(QStringLiteral("LSIDNo"), 0);
    m_dicCols.insert(QStringLiteral("Premium"), 29);
    m_dicCols.insert(QStringLiteral("UseID"), 30);
    // Fifty columns match the query's 34 named ones and its fillers X34 to X49. They start hidden
    // and without headings, and the table below opens those to be shown.
    grid.Cols(50);
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.ColWidth(c, 0);
        grid.TextMatrix(0, c, QString());
    }
    const bool days = g.g_blnDaysView;
    struct Column {
        long col, width;
        const char* heading;
        long headAlign, dataAlign;
    };
    // A data alignment of 0 leaves the cells alone, and a null heading stands for the premium
    // heading with the currency symbol. Columns 13 and 16 trade widths with the days view, so one
    // age column shows at a time.
    const Column columns[] = {
        {1, 0, "T", 1, 0},          {2, 500, "T", 1, 0},          {4, 0, "EarTag", 1, 0},        {5, 1430, "EarTag", 1, 0},
        {7, 0, "Code", 1, 0},       {8, 730, "Code", 1, 0},       {10, 0, "D-o-B", 4, 4},        {11, 900, "D-o-B", 4, 4},
        {13, days ? 800 : 0, "Age (D)", 7, 7}, {14, 0, "Age (D)", 7, 7}, {16, days ? 0 : 800, "Age (M)", 7, 7},
        {17, 0, "Age (M)", 7, 7},   {19, 0, "Sex", 4, 4},         {20, 700, "Sex", 4, 4},        {22, 0, "Breed", 1, 0},
        {23, 700, "Breed", 1, 0},   {26, 1200, "Event", 1, 0},    {27, 900, "Date", 4, 4},       {29, 1200, nullptr, 1, 7}};
    const QString premiumHeading = QStringLiteral("Premium ") + g.g_strCurSymbol.trimmed();
    for (const Column& c : columns) {
        grid.TextMatrix(0, c.col, c.heading ? QString::fromLatin1(c.heading) : premiumHeading);
        grid.ColAlignmentFixed(c.col, c.headAlign);
        grid.ColWidth(c.col, c.width);
    }
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    long actions = 0, animals = 0;
    vb::Currency premiums;
    if (rows) {
        grid.Enabled(true);
        for (const Column& c : columns)
            if (c.dataAlign != 0) layoutsAlignData(grid, c.col, c.dataAlign);
        QString lastAnimal;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            ++actions;
            const QString animal = grid.TextMatrix(r, 0);
            // The copy into the empty column on the right is made on an animal's first row, so its
            // details show once. Neighbours are compared, so an animal's rows must stand together:
            // animals 7, 7 and 9 give 3 actions and 2 animals.
            if (r == grid.FixedRows() || animal != lastAnimal) {
                for (long c : {1, 4, 7, 10, 13, 16, 19, 22}) grid.TextMatrix(r, c + 1, grid.TextMatrix(r, c));
                ++animals;
                lastAnimal = animal;
            }
            const vb::Variant premium(grid.TextMatrix(r, 29));
            if (vb::IsNumeric(premium)) premiums += vb::CCur(premium);
        }
    } else {
        grid.Enabled(false);
        if (Visible() && ActiveControl() == msgReport && cmdAbandon->Visible() && cmdAbandon->Enabled()) cmdAbandon->SetFocus();
    }
    // The counts fall into columns 4 and 5, the premiums into 29.
    m_strTotalLine = QString(4, QLatin1Char('\t')) + QString::number(actions) + QStringLiteral(" Actions\t") +
                     QString::number(animals) + QStringLiteral(" Animals") + QString(24, QLatin1Char('\t')) +
                     vb::Format(vb::Variant(premiums), g.strCurFormat.isEmpty() ? QStringLiteral("0.00") : g.strCurFormat);
    grid.Redraw(redraw);
}

// Without a premium both results stay zero. When the premium is not a total, each event gets it
// whole and n is not used; when it is a total, a count of zero or less leaves both results at
// zero, which also avoids a division by zero.
void frmGenericAmendScreen::BlockSetShares(vb::Currency curPremium, long n, bool blnTotal, bool blnPremiumEnabled,
                                           vb::Currency& curPerEvent, vb::Currency& curRemainder)
{
    curPerEvent = vb::Currency();
    curRemainder = vb::Currency();
    if (!blnPremiumEnabled) return;
    if (blnTotal) {
        if (n <= 0) return;
        // Whole cents of premium / n, a half going to the even cent, in whole numbers.
        const std::int64_t den = static_cast<std::int64_t>(n) * 100;
        const std::int64_t magnitude = curPremium.raw < 0 ? -curPremium.raw : curPremium.raw;
        std::int64_t cents = magnitude / den;
        const std::int64_t rest = magnitude % den;
        if (2 * rest > den || (2 * rest == den && cents % 2 != 0)) ++cents;
        curPerEvent = vb::Currency::FromRaw((curPremium.raw < 0 ? -cents : cents) * 100);
        // The remainder makes the shares add up to the total again, and it can be negative. 100.00
        // over 3 gives 33.33 and 0.01 left; 200.00 over 3 gives 66.67 and -0.01; 0.05 over 2 is an
        // exact half and stays at the even 0.02, leaving 0.01.
        curRemainder = vb::Currency::FromRaw(curPremium.raw - curPerEvent.raw * n);
    } else {
        curPerEvent = curPremium;
    }
}
