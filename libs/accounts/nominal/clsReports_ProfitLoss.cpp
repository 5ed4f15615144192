// The profit and loss statement: the closing monthly totals of this year and
// last year read through the report headings and groups, and laid into the
// caller's grid with section headings, subtotals and running totals.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Connection.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// Produces the profit and loss statement in two steps that share a fixed column order.
// LoadPLReportData queries revenue, expenditure and net for this year and last year, by group or,
// when detailed, by nominal code. FormatPLReport then works on the rows in the grid in three
// passes: it inserts headings and totals, formats amounts and drops zero lines, and blanks
// repeated descriptions. The passes depend on that order, since the later ones rely on the row
// types and marks left by the first. Both methods must be given the same choice of detail.
constexpr long kProfitLossBlue = 0xFF0000;
constexpr long kProfitLossHidden = static_cast<long>(0x80000005);
constexpr long kProfitLossLabel = static_cast<long>(0x80000012);

// A cell read as an amount when it holds a number (not blank).
bool profitLossAmount(const QString& text, vb::Currency& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t))) return false;
    out = vb::CCur(vb::Variant(t));
    return true;
}

} // namespace

// Replaces the caller's recordset before opening, so the earlier one is let go even when the open
// fails.
void clsReports::openStatement(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& sql)
{
    // Opened as the report helper opens a report, but an error of the engine
    // reaches the caller instead of leaving an unopened recordset behind.
    rsOut = std::make_shared<jet::ado::Recordset>();
    // Checked here because the connection is dereferenced on the next line.
    if (!G().ADOcnDll) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
    rsOut->Open(sql, *G().ADOcnDll, jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    // Going to the last row and back fetches the whole set and leaves it on the first row. An
    // empty set is skipped, as moving in it raises an error.
    if (DAO().ADORecordsExistNew(rsOut)) {
        rsOut->MoveLast();
        rsOut->MoveFirst();
    }
}

// The result comes back through rsOut; the returned Variant is empty. Engine errors pass through
// to the caller.
vb::Variant clsReports::LoadPLReportData(std::shared_ptr<jet::ado::Recordset>& rsOut, std::int32_t lngLastMnthCY,
                                         std::int32_t lngLastMnthLY, bool bDetailed)
{
    // Gives three sums for one year, where NomTotYearID 2 is this year and 1 is last year. Totals
    // of 1000 for R, 300 for E and 50 for W give Rev 1000, Duz 350 and Net 650. A heading with no
    // totals gives 0, because its Null year fails the test.
    auto amounts = [](const char* year) {
        const QString y = QLatin1String(year);
        return QStringLiteral("Sum(IIf(NomTotYearID=%1 AND NomType='R',NomTotVal,0)) AS %2Rev, "
                              "Sum(IIf(NomTotYearID=%1 AND (NomType='W' OR NomType='E'),NomTotVal,0)) AS %2Duz, "
                              "Sum(IIf(NomTotYearID=%1,IIf(NomType='R',NomTotVal,-NomTotVal),0)) AS %2Net")
            .arg(y == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"),
                 y == QLatin1String("2") ? QStringLiteral("CY") : QStringLiteral("LY"));
    };
    const QString fullDesc = QStringLiteral("NominalCodes.NomType & NominalCodes.NomNo & ' - ' & NominalCodes.NomDesc");
    // FormatPLReport finds columns by position, so this list and its restartColumnMap calls must
    // change together, in the detailed and the plain form.
    QString sql = QStringLiteral("SELECT First(PLBSRptHeadings.RHNo), RHDesc, PLDesc, RHType, CBool(RHPrint), ");
    if (bDetailed)
        sql += QStringLiteral("IIf(IsNull(NominalCodes.NomType),'',") + fullDesc + QStringLiteral(") AS NomFullDesc, ");
    // Tots is a placeholder that the formatter fills later; its non-breaking space reads as no
    // amount. The IS NULL tests in the WHERE clause keep headings that have no group or nominal
    // code, which the left joins return with Nulls.
    sql += amounts("2") + QStringLiteral(", Chr(160) AS Tots, ") + amounts("1")
           + QStringLiteral(", PLNomTypes FROM ((PLBSRptHeadings LEFT JOIN PLGroups ON PLBSRptHeadings.RHNo = "
                            "PLGroups.PLRptHeadNo) LEFT JOIN NominalCodes ON PLGroups.PLGroupNo = "
                            "NominalCodes.NomPLGroup) LEFT JOIN NomTotsMonthly ON NominalCodes.NomType & "
                            "NominalCodes.NomNo = NomTotsMonthly.NomTotNom WHERE RHRptType = 'P' AND "
                            "(NomTotNom IS NULL OR (NomTotYearID LIKE '[1-2]' AND (NomTotMonth = %1 OR "
                            "NomTotMonth = %2) AND NomTotType = 'C')) AND (NomNo > 0 OR PLDesc IS NULL) AND "
                            "(NominalCodes.NomType IS NULL OR NominalCodes.NomType LIKE '[WER]') GROUP BY RHDesc, "
                            "RHType, RHPrint, PLDesc, RHSeq, PLSeq, PLGroupNo, PLNomTypes")
                 .arg(lngLastMnthCY)
                 .arg(lngLastMnthLY);
    // Grouping by nominal code as well splits a group's single row into one row per code.
    if (bDetailed) sql += QStringLiteral(", ") + fullDesc + QStringLiteral(", NominalCodes.NomType, NominalCodes.NomNo");
    sql += QStringLiteral(" ORDER BY RHSeq, PLSeq, PLGroupNo");
    if (bDetailed) sql += QStringLiteral(", NominalCodes.NomType DESC, NominalCodes.NomNo");
    openStatement(rsOut, DAO().SetSQLForADOQuery(sql));
    return vb::Variant();
}

// Changes the grid in place, inserting and removing rows, so it is meant for a freshly filled
// grid; a second run would add the subtotals as well.
void clsReports::FormatPLReport(const bool& blnDetailedReport)
{
    // The two maps differ by NomFullDesc alone, which shifts the amount columns one place. Columns
    // are therefore looked up by key below.
    if (blnDetailedReport)
        restartColumnMap({"RHNo", "RHDesc", "PLDesc", "RHType", "RRHPrint", "NomFullDesc", "CYRev", "CYDuz", "CYNet",
                          "Tots", "LYRev", "LYDuz", "LYNet", "PLNomTypes"});
    else
        restartColumnMap({"RHNo", "RHDesc", "PLDesc", "RHType", "RRHPrint", "CYRev", "CYDuz", "CYNet", "Tots",
                          "LYRev", "LYDuz", "LYNet", "PLNomTypes"});
    const long cDesc = col("RHDesc"), cPL = col("PLDesc"), cType = col("RHType"), cPrint = col("RRHPrint");
    const long cRev = col("CYRev"), cDuz = col("CYDuz"), cNet = col("CYNet"), cTots = col("Tots");
    const long cLYNet = col("LYNet"), cTypes = col("PLNomTypes");
    vb::Currency secRev, secDuz, secNet, secLYNet, runNet, runLYNet;

    forms::FlexGrid& grid = reportGrid();
    const long cols = grid.Cols();
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    auto heading = [&grid](long c, long width, const QString& text, bool align) {
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        if (align) grid.CellAlignment(1);
    };
    heading(cDesc, 345, QStringLiteral("Heading"), true);
    heading(cPL, 2300, QStringLiteral("Heading"), true);
    // The detailed form shows the nominal description and leaves Revenue and Expenditure at zero
    // width, though their amounts are still read for the subtotals.
    if (blnDetailedReport) {
        heading(col("NomFullDesc"), 2520, QStringLiteral("Nominal Description"), true);
    } else {
        heading(cRev, 1260, QStringLiteral("Revenue"), true);
        heading(cDuz, 1260, QStringLiteral("Expenditure"), true);
    }
    heading(cNet, 1260, QStringLiteral("Year To Date"), true);
    heading(cTots, 1260, QString(), false);
    heading(cLYNet, 1260, QStringLiteral("Last Year"), true);
    // The first two titles have the same text, so merging the row shows them as one.
    grid.MergeRow(0, true);

    const long lastCol = grid.Cols() - 1;
    auto select = [&grid](long from, long to) {
        grid.Col(from);
        grid.ColSel(to);
    };
    // The query builds net as revenue less expenditure, so the sums of a section must agree too. A
    // mismatch is reported and formatting carries on.
    auto checkSection = [&] {
        if (secNet != secRev - secDuz)
            ErrorHandling::ShowErrorBox(999, QStringLiteral("FormatPLReport"),
                                        QStringLiteral("The section's net is not its revenue less its expenditure"));
    };

    // First pass: section headings, subtotals and running totals.
    QString secHeading, lastDesc;
    bool flagS = false, flagA = false;
    // The bound is taken before rows are inserted, so it leaves room for 1000 more; the test
    // against the current row count normally ends the loop.
    const long limit = grid.Rows() - 1 + 1000;
    for (long i = 1; i <= limit; ++i) {
        if (i > grid.Rows() - 1) break;
        grid.Row(i);
        grid.Col(cDesc);
        grid.CellForeColor(kProfitLossHidden);
        const QString type = grid.TextMatrix(i, cType);
        // S and A rows add to the open section. The first row of another type closes it, so a
        // section needs such a row after it to reach the running totals.
        if (type == QLatin1String("S") || type == QLatin1String("A")) {
            vb::Currency v;
            if (profitLossAmount(grid.TextMatrix(i, cRev), v)) secRev += v;
            if (profitLossAmount(grid.TextMatrix(i, cDuz), v)) secDuz += v;
            if (profitLossAmount(grid.TextMatrix(i, cNet), v)) secNet += v;
            if (profitLossAmount(grid.TextMatrix(i, cLYNet), v)) secLYNet += v;
            secHeading = grid.TextMatrix(i, cDesc);
            (type == QLatin1String("S") ? flagS : flagA) = true;
        } else {
            // In the detailed form these two sections get no subtotal row, yet their sums still go
            // into the running totals below.
            const bool detailedNoSubtotal =
                blnDetailedReport
                && (secHeading == QLatin1String("Trading") || secHeading == QLatin1String("Overheads"));
            if (flagS && !detailedNoSubtotal) {
                // The subtotal takes the place of the closing row, which moves to i + 1 and is
                // handled on the next turn, after the flags are cleared and the running totals
                // raised.
                grid.AddItem(QString(), i);
                grid.Row(i);
                checkSection();
                // Stored as plain numbers, since the second pass still has to read and format
                // them.
                grid.TextMatrix(i, cRev, vb::CStr(vb::Variant(secRev)));
                grid.TextMatrix(i, cDuz, vb::CStr(vb::Variant(secDuz)));
                grid.TextMatrix(i, cTots, vb::CStr(vb::Variant(secNet)));
                grid.TextMatrix(i, cLYNet, vb::CStr(vb::Variant(secLYNet)));
                if (secHeading != QLatin1String("Trading")) {
                    select(cDesc, cDuz);
                    grid.CellForeColor(kProfitLossHidden);
                    select(cNet, lastCol);
                    // Z tells the second pass to turn the sign. Overheads with expenditure 400 and
                    // no revenue have a net of -400 and show 400, while the running total still
                    // takes -400.
                    if (secHeading == QLatin1String("Overheads")) grid.TextMatrix(i, cTypes, QStringLiteral("Z"));
                } else {
                    // The word Trading in this column makes the second pass keep revenue and
                    // expenditure on the row; on rows without it they are blanked.
                    grid.TextMatrix(i, cDesc, QStringLiteral("Trading"));
                    select(cDesc, lastCol);
                }
                grid.CellAlignment(7);
                grid.CellForeColor(kProfitLossBlue);
                grid.CellFontUnderline(true);
            }
            if (flagS) {
                grid.Col(cDesc);
                runNet += secNet;
                runLYNet += secLYNet;
                secRev = secDuz = secNet = secLYNet = vb::Currency();
            }
            // When the section held both S and A rows, the branch above has already moved the sums
            // and zeroed them, so this adds nothing twice.
            if (flagA) {
                checkSection();
                runNet += secNet;
                runLYNet += secLYNet;
                secRev = secDuz = secNet = secLYNet = vb::Currency();
            }
            flagS = flagA = false;
        }
        // Read afresh, because row i may now be the inserted subtotal, whose type is empty.
        const QString typeNow = grid.TextMatrix(i, cType);
        const QString print = grid.TextMatrix(i, cPrint);
        if (typeNow == QLatin1String("S") && grid.TextMatrix(i, cDesc) != lastDesc && print == QLatin1String("-1")) {
            const QString text = grid.TextMatrix(i, cDesc).trimmed();
            // The tabs put the text in columns 1 and 2 and the type H in column 3; the equal texts
            // later merge into one heading.
            grid.AddItem(QLatin1Char('\t') + text + QLatin1Char('\t') + text + QStringLiteral("\tH"), i);
            grid.Row(i);
            select(cDesc, cPL);
            grid.CellFontBold(true);
            // Steps past the new heading so that i is on the S row again; without it that row,
            // already added to the sums, would be visited and added a second time.
            ++i;
            grid.Row(i);
        }
        if (grid.TextMatrix(i, cType) == QLatin1String("T") && grid.TextMatrix(i, cPrint) == QLatin1String("-1")) {
            select(cDesc, cPL);
            grid.CellForeColor(kProfitLossLabel);
            grid.CellFontBold(true);
            grid.TextMatrix(i, cPL, grid.TextMatrix(i, cDesc));
            grid.TextMatrix(i, cRev, QString());
            grid.TextMatrix(i, cDuz, QString());
            grid.TextMatrix(i, cNet, QString());
            // The running totals are not reset here. Trading of 650 followed by Overheads of -400
            // makes the successive T rows show 650 and then 250.
            grid.TextMatrix(i, cTots, vb::Format(vb::Variant(runNet), G().strCurFormat));
            grid.TextMatrix(i, cLYNet, vb::Format(vb::Variant(runLYNet), G().strCurFormat));
            select(cTots, cLYNet);
            grid.CellAlignment(7);
            grid.CellForeColor(kProfitLossBlue);
            grid.CellFontUnderline(true);
            grid.Col(cDesc);
        } else if (grid.TextMatrix(i, cType).trimmed() == QLatin1String("A")
                   && grid.TextMatrix(i, cPrint) == QLatin1String("0")) {
            grid.Col(cPL);
            grid.CellForeColor(kProfitLossLabel);
        }
        lastDesc = grid.TextMatrix(i, cDesc);
    }

    // Second pass: amounts in the money format, signs of costs, zero lines.
    auto money = [this](const QString& text, bool turn) {
        vb::Currency v;
        // Blank or non-numeric text is returned unchanged, so empty cells do not turn into zeros.
        if (!profitLossAmount(text, v)) return text;
        return vb::Format(vb::Variant(turn ? -v : v), G().strCurFormat);
    };
    auto isZero = [](const QString& text) {
        vb::Currency v;
        return profitLossAmount(text, v) && v == vb::Currency();
    };
    for (long i = 1; i <= grid.Rows() - 1; ++i) {
        const bool z = grid.TextMatrix(i, cTypes) == QLatin1String("Z");
        grid.TextMatrix(i, cTots, money(grid.TextMatrix(i, cTots), z));
        // On a Z row the last-year figure is turned here; the later call for the same cell sees no
        // E and keeps the sign.
        if (z) grid.TextMatrix(i, cLYNet, money(grid.TextMatrix(i, cLYNet), true));
        // Expenditure groups have a negative net in the query and are shown as positive amounts.
        const bool e = grid.TextMatrix(i, cTypes) == QLatin1String("E");
        grid.TextMatrix(i, cNet, money(grid.TextMatrix(i, cNet), e));
        grid.TextMatrix(i, cLYNet, money(grid.TextMatrix(i, cLYNet), e));
        const QString type = grid.TextMatrix(i, cType);
        const bool groupRow = type == QLatin1String("S") || type == QLatin1String("A") || type == QLatin1String("N");
        // This test must come before the heading column is blanked at the end of the loop body.
        if (grid.TextMatrix(i, cDesc) == QLatin1String("Trading")) {
            if (groupRow) {
                if (isZero(grid.TextMatrix(i, cRev)) && isZero(grid.TextMatrix(i, cDuz))
                    && isZero(grid.TextMatrix(i, cLYNet))) {
                    grid.RemoveItem(i);
                    // The row below has moved up into i, so stepping back keeps the loop from
                    // missing it.
                    --i;
                    continue;
                }
                grid.TextMatrix(i, cRev, money(grid.TextMatrix(i, cRev), false));
                grid.TextMatrix(i, cDuz, money(grid.TextMatrix(i, cDuz), false));
            } else if (grid.TextMatrix(i, 2).isEmpty()) {
                // Column 2 is empty on the inserted Trading subtotal, whose marker word has served
                // its purpose and is removed before the amounts are formatted.
                grid.TextMatrix(i, cDesc, QString());
                grid.TextMatrix(i, cRev, money(grid.TextMatrix(i, cRev), false));
                grid.TextMatrix(i, cDuz, money(grid.TextMatrix(i, cDuz), false));
            }
        } else {
            grid.TextMatrix(i, cRev, QString());
            grid.TextMatrix(i, cDuz, QString());
            // Blank cells count as 0 here. H and T rows are not group rows, so headings and totals
            // stay even when their amounts are empty.
            if (groupRow && vb::Val(grid.TextMatrix(i, cNet)) == 0 && vb::Val(grid.TextMatrix(i, cLYNet)) == 0) {
                grid.RemoveItem(i);
                --i;
                continue;
            }
        }
        if (type == QLatin1String("H") || type == QLatin1String("T")) {
            grid.MergeRow(i, true);
            grid.RowData(i, 5);
        } else {
            // Ordinary rows lose the heading text, which leaves it on the H and T rows that were
            // merged just above.
            grid.TextMatrix(i, cDesc, QString());
        }
    }

    // Third pass: each group's description once.
    QString remembered;
    // The count can be fixed here because this pass changes text without adding or removing rows.
    const long rows = grid.Rows();
    for (long i = 1; i <= rows - 1; ++i) {
        const QString desc = grid.TextMatrix(i, cPL);
        // For rows reading Sales, Sales, Sales, the first stays and the next two are blanked. A
        // match directly under an H or T row is kept, since the text above it is a heading and not
        // a group line.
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
}
