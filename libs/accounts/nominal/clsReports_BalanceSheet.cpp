// The balance sheet: the closing monthly totals of this year and last year
// read through the balance-sheet headings and groups, laid into the caller's
// grid with section headings, subtotals, running totals and the closing line,
// and an imbalance explained by its year-end reasons.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/accounts/valuation/CValuation.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

namespace {

// The grid takes colours with blue in the high byte, so 0xFF0000 is blue and 0x0000FF would be
// red.
constexpr long kBalanceSheetBlue = 0xFF0000;

// Reads a grid cell as money. Blank or non-numeric text gives false and leaves out as it was, so a
// caller may add the value only after a true result.
bool balanceSheetAmount(const QString& text, vb::Currency& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t))) return false;
    out = vb::CCur(vb::Variant(t));
    return true;
}

} // namespace

// Builds and opens the query for the balance sheet rows. The result comes back through rsOut and
// the return value is an empty Variant in either mode. The selected columns stand in the same
// order as the keys FormatBSReport gives to restartColumnMap, so a column added, dropped or moved
// here has to change there too.
vb::Variant clsReports::LoadBSReportData(std::shared_ptr<jet::ado::Recordset>& rsOut, std::int32_t lngFirstMnthCY,
                                         std::int32_t lngLastMnthCY, std::int32_t lngFirstMnthLY,
                                         std::int32_t lngLastMnthLY, bool bDetailed)
{
    const QString format = ulvshared::SqlQuote(G().strCurFormat);
    auto value = [&format](int year, const char* alias) {
        // One year's amount is the sum of its totals after two possible sign changes. Accounts
        // starting with L, R or P, and Y1 and X2, are negated, and headings 28, 30 and 32 negate
        // once more. A stored -500 on an L account shows as 500 under heading 25 but as -500 under
        // heading 30. Rows of the other year add 0, so both years come out of one grouped row.
        return QStringLiteral("Format(Sum(IIf(NomTotYearID=%1,IIf(NomTotNom LIKE '[LRP]*' OR NomTotNom = 'Y1' OR "
                              "NomTotNom = 'X2',-NomTotVal,NomTotVal),0)*IIf(PLBSRptHeadings.RHNo = 28 OR "
                              "PLBSRptHeadings.RHNo = 30 OR PLBSRptHeadings.RHNo = 32,-1,1)),%2) AS %3")
            .arg(year)
            .arg(format, QLatin1String(alias));
    };
    const QString fullDesc = QStringLiteral("NominalCodes.NomType & NominalCodes.NomNo & ' - ' & NominalCodes.NomDesc");
    QString sql = QStringLiteral("SELECT First(PLBSRptHeadings.RHNo), RHDesc, PLDesc, RHType, RHPrint, ");
    if (bDetailed)
        sql += QStringLiteral("IIf(IsNull(NominalCodes.NomType),'',") + fullDesc + QStringLiteral(") AS NomFullDesc, ");
    // The .arg calls bind to the last literal alone, so a percent sign in the currency format is
    // not taken for a placeholder. Account P0 is read from its type O totals at the first months,
    // and the other accounts from their type C totals at the last months. The left joins and the
    // RHType = 'T' tests keep total headings that have no account or amount behind them. Heading
    // 32 also takes in group 0.
    sql += value(2, "CYVal") + QStringLiteral(", ' ' AS SubTots, ' ' AS Dummy, ") + value(1, "LYVal")
           + QStringLiteral(", PLNomTypes, RHSeq, PLSeq, PLGroupNo FROM ((PLBSRptHeadings LEFT JOIN PLGroups ON "
                            "(PLBSRptHeadings.RHNo = PLGroups.PLRptHeadNo) OR (PLBSRptHeadings.RHNo = 32 AND "
                            "PLGroups.PLGroupNo = 0)) LEFT JOIN NominalCodes ON PLGroups.PLGroupNo = "
                            "NominalCodes.NomPLGroup) LEFT JOIN NomTotsMonthly ON NominalCodes.NomType & "
                            "NominalCodes.NomNo = NomTotsMonthly.NomTotNom WHERE RHRptType = 'B' AND "
                            "(NominalCodes.NomType NOT LIKE '[ERW]' OR NominalCodes.NomType IS NULL) AND "
                            "(RHType = 'T' OR (NomTotYearID LIKE '[1-2]' AND (((NomTotMonth = %1 OR NomTotMonth = "
                            "%2) AND NomTotNom = 'P0' AND NomTotType = 'O') OR ((NomTotMonth = %3 OR NomTotMonth = "
                            "%4) AND NomTotNom <> 'P0' AND NomTotType = 'C')))) AND (NomTotVal <> 0 OR RHType = "
                            "'T') GROUP BY RHDesc, RHType, RHPrint, PLDesc, RHSeq, PLSeq, PLGroupNo, PLNomTypes")
                 .arg(lngFirstMnthCY)
                 .arg(lngFirstMnthLY)
                 .arg(lngLastMnthCY)
                 .arg(lngLastMnthLY);
    // Grouping by the account as well turns one row per group into one row per account.
    if (bDetailed) sql += QStringLiteral(", ") + fullDesc + QStringLiteral(", NominalCodes.NomType, NominalCodes.NomNo");
    // FormatBSReport finds sections by comparing neighbouring rows, so the rows of one heading
    // must arrive together and in report order.
    sql += QStringLiteral(" ORDER BY RHSeq, PLSeq, PLGroupNo");
    if (bDetailed) sql += QStringLiteral(", NominalCodes.NomType DESC, NominalCodes.NomNo");
    openStatement(rsOut, DAO().SetSQLForADOQuery(sql));
    return vb::Variant();
}

// Walks the loaded rows once, inserting headings, subtotals and blank lines as it goes, then
// tidies repeated names, adds the closing line and tests the balance. strMessage is changed only
// when a reason for an imbalance is found. It should come in empty, because the later steps append
// to it and put an introduction before whatever it holds.
void clsReports::FormatBSReport(bool blnDetailedReport, QString& strMessage)
{
    CValuation valuation;
    if (blnDetailedReport)
        restartColumnMap({"Expr1000", "RHDesc", "PLDesc", "RHType", "RHPrint", "NomFullDesc", "CYVal", "SubTots",
                          "Dummy", "LYVal", "PLNomTypes", "RHSeq", "PLSeq", "PLGroupNo"});
    else
        restartColumnMap({"Expr1000", "RHDesc", "PLDesc", "RHType", "RHPrint", "CYVal", "SubTots", "Dummy", "LYVal",
                          "PLNomTypes", "RHSeq", "PLSeq", "PLGroupNo"});
    const long cNo = col("Expr1000"), cDesc = col("RHDesc"), cPL = col("PLDesc"), cType = col("RHType");
    const long cCY = col("CYVal"), cSub = col("SubTots"), cLY = col("LYVal");
    // The sec pair adds up the section now open, and the run pair carries the closed sections.
    vb::Currency secCY, secLY, runCY, runLY;
    bool open = false;
    QString lastDesc;
    std::int32_t lastNo = 0;
    const QString format = G().strCurFormat;
    auto money = [&format](vb::Currency v) { return vb::Format(vb::Variant(v), format); };

    forms::FlexGrid& grid = reportGrid();
    const long cols = grid.Cols();
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    auto heading = [&grid](long c, long width, const QString& text, long alignment) {
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    // Both cells get the same text because a merged row joins neighbouring cells with equal
    // content.
    heading(cDesc, 345, QStringLiteral("Heading"), 1);
    heading(cPL, 2300, QStringLiteral("Heading"), 1);
    if (blnDetailedReport) heading(col("NomFullDesc"), 2300, QStringLiteral("Nominal Description"), 1);
    heading(cCY, 1260, QStringLiteral("Year To Date"), 7);
    heading(cSub, 1260, QString(), 7);
    heading(cLY, 1260, QStringLiteral("Last Year"), 7);
    grid.MergeRow(0, true);

    auto select = [&grid](long from, long to) {
        grid.Col(from);
        grid.ColSel(to);
    };
    auto blueLine = [&] {
        select(cCY, cLY);
        grid.CellForeColor(kBalanceSheetBlue);
        grid.CellFontUnderline(true);
    };
    // Inserts the subtotal above row i and moves it into the running totals. The row that was at i
    // moves down and is met again on the next pass, now with no section open.
    auto closeSection = [&](long i) {
        grid.AddItem(QString(), i);
        grid.Row(i);
        grid.TextMatrix(i, cCY, money(secCY));
        grid.TextMatrix(i, cLY, money(secLY));
        blueLine();
        grid.Col(cNo);
        // The subtotal line has no number of its own, so the section's number comes from the line
        // above. Sections 25 and 26 add and the others subtract: 1000 in 25, 500 in 26 and 300 in
        // 27 leave a running total of 1200.
        const double closed = vb::Val(grid.TextMatrix(i - 1, cNo));
        if (closed == 25 || closed == 26) {
            runCY += secCY;
            runLY += secLY;
        } else {
            runCY -= secCY;
            runLY -= secLY;
        }
        secCY = secLY = vb::Currency();
        open = false;
    };

    // The row count grows during the walk, so the end is tested against the live count, and this
    // limit bounds the number of passes.
    const long limit = grid.Rows() + 1000;
    for (long i = 1; i <= limit; ++i) {
        if (i > grid.Rows() - 1) break;
        grid.Row(i);
        grid.Col(cNo);
        const QString type = grid.TextMatrix(i, cType);
        const double number = vb::Val(grid.TextMatrix(i, cNo));
        // A new section takes two passes when another is still open: the first inserts the old
        // subtotal, the second inserts the new heading. The data row itself is added up on the
        // pass after that.
        if (type == QLatin1String("S") && (grid.TextMatrix(i, 1) != lastDesc || number != lastNo)) {
            if (open) {
                closeSection(i);
            } else {
                secCY = secLY = vb::Currency();
                const QString desc = grid.TextMatrix(i, cDesc);
                // The description goes into two columns so that they merge, and type H keeps the
                // heading from being counted as a data row.
                grid.AddItem(grid.TextMatrix(i, cNo) + QLatin1Char('\t') + desc + QLatin1Char('\t') + desc
                                 + QStringLiteral("\tH"),
                             i);
                grid.Row(i);
                select(cDesc, cPL);
                grid.CellFontBold(true);
                grid.MergeRow(i, true);
                grid.RowData(i, 4);
                open = true;
            }
        } else if (type == QLatin1String("S") && number == lastNo) {
            // Blank or non-numeric amounts are passed over and leave the section total unchanged.
            vb::Currency v;
            if (balanceSheetAmount(grid.TextMatrix(i, cCY), v)) secCY += v;
            if (balanceSheetAmount(grid.TextMatrix(i, cLY), v)) secLY += v;
        } else if (open) {
            closeSection(i);
        } else if (type == QLatin1String("T")) {
            grid.MergeRow(i, true);
            select(cDesc, cPL);
            grid.CellFontBold(true);
            grid.RowData(i, 4);
            grid.TextMatrix(i, cPL, grid.TextMatrix(i, cDesc));
            grid.TextMatrix(i, cCY, QString());
            // A total heading shows the closed sections so far and does not reset them, so later
            // totals carry on from here.
            grid.TextMatrix(i, cSub, money(runCY));
            grid.TextMatrix(i, cLY, money(runLY));
            blueLine();
            grid.Col(cNo);
            grid.AddItem(QString(), i + 1);
        }
        // Row i may by now be an inserted line, so these values are read from the grid again. The
        // description must be remembered before it is blanked below, or the next row of the same
        // section would look like a new one.
        lastDesc = grid.TextMatrix(i, cDesc);
        const vb::Variant no(grid.TextMatrix(i, cNo));
        // Subtotal and blank lines have no number and leave lastNo standing.
        if (!grid.TextMatrix(i, cNo).trimmed().isEmpty() && vb::IsNumeric(no)) lastNo = vb::CLng(no);
        // The type is read afresh because the earlier value belongs to the row that was pushed
        // down. Using it would wipe the description of a heading just inserted.
        if (grid.TextMatrix(i, cType) == QLatin1String("S")) grid.TextMatrix(i, cDesc, QString());
    }

    // Blanks a group name that repeats the one last remembered: three accounts of one group show
    // name, blank, blank. Empty cells do not reset the memory, and a name directly below an H or T
    // row is kept.
    QString remembered;
    const long rows = grid.Rows();
    for (long i = 1; i <= rows - 1; ++i) {
        const QString desc = grid.TextMatrix(i, cPL);
        if (desc == remembered) {
            const QString above = grid.TextMatrix(i - 1, cType);
            if (above == QLatin1String("H") || above == QLatin1String("T")) {
                remembered.clear();
            } else {
                grid.TextMatrix(i, cPL, QString());
            }
        } else if (!desc.isEmpty()) {
            remembered = desc;
        }
    }

    // The last section has no row after it to close it, so its totals are still in secCY and secLY
    // and make the closing line.
    grid.AddItem(QString());
    const long last = grid.Rows() - 1;
    grid.Row(last);
    grid.TextMatrix(last, cSub, money(secCY));
    grid.TextMatrix(last, cLY, money(secLY));
    blueLine();

    grid.Row(grid.FixedRows());
    grid.RowSel(grid.Rows() - 1);
    grid.Col(cCY);
    grid.ColSel(cLY);
    grid.CellAlignment(7);

    // The sheet balances when the running total equals the last section. The formatted texts are
    // compared, so a difference that rounds away in the currency format does not count.
    if (money(runCY) == money(secCY)) return;
    const QChar cr = QLatin1Char('\r');
    const std::int32_t year = PF().YearDateOrdinal(m_dtmThisYE);
    if (!valuation.DoYEStocktakeRecordsExist(year, 0, 0, false)) return;
    if (PF().DoRevenueGoodsHaveStockTake(year))
        strMessage = QStringLiteral("You have Goods Received/Despatched Notes for Revenue Items within the current year.")
                     + cr
                     + QStringLiteral("You must convert these items to Invoices (even if the Invoice is dated next "
                                      "year) before")
                     + cr + QStringLiteral("you complete Year End.");
    // Both reasons can apply at once, and a blank line then parts them.
    if (!PF().DoAllStockedDeadstockHaveStockTake(year)) {
        if (!strMessage.isEmpty()) strMessage += QString(cr) + cr;
        strMessage += QStringLiteral("You have some Deadstock Items that you have not yet entered a closing stocktake for.")
                      + cr
                      + QStringLiteral("You must enter a closing stocktake for all items before you complete Year End.");
    }
    if (!strMessage.isEmpty())
        strMessage = QStringLiteral("Please Note: Your Balance sheet is showing an imbalance for the following reasons:")
                     + cr + cr + strMessage;
}
