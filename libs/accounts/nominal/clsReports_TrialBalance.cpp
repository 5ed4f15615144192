// The trial balance: the monthly nominal totals of this year and last year
// gathered into this computer's working table, turned into debits and
// credits, and laid into the caller's grid under a heading per nominal type
// and record type.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

namespace {

// Builds the trial balance in a working table named for this computer, then lays the resulting
// lines into a grid. TBReportQuery refills the table from the monthly totals with amounts on the
// debit side, moves the credit accounts across, and returns the sorted lines and the two totals.
// FormatTBReport takes those totals as parameters and groups the grid rows by code letter and
// record type. It relies on the query's sort order, because it starts a new group wherever either
// of them changes.
constexpr long kTrialBalanceBlue = 0xFF0000;

// A side of a line: the amount on its own side when above 0, else the other
// side's amount turned when that is below 0.
QString trialBalanceSide(const char* own, const char* other)
{
    // With a debit of -50 and a credit of 0, the debit side gives 0 and the credit side gives 50,
    // so a negative amount shows as a positive one on the opposite side.
    return QStringLiteral("IIf(%1>0,%1,IIf(%2<0,-%2,0))").arg(QLatin1String(own), QLatin1String(other));
}

// The first letter of the code picks the heading. The record type is added for stocks, assets and
// liabilities, the codes whose opening balances and movements are listed apart.
QString trialBalanceHeading(const QString& code, const QString& recType)
{
    QString suffix;
    if (recType == QLatin1String("O")) suffix = QStringLiteral(" (Opening)");
    else if (recType == QLatin1String("A")) suffix = QStringLiteral(" (Addition)");
    else if (recType == QLatin1String("D")) suffix = QStringLiteral(" (Disposal)");
    else if (recType == QLatin1String("L")) suffix = QStringLiteral(" (Depreciation)");
    else if (recType == QLatin1String("C")) suffix = QStringLiteral(" (Closing)");
    // An empty code is read as a null character and falls to the default, since at(0) needs at
    // least one character.
    switch (code.isEmpty() ? QChar().unicode() : code.at(0).unicode()) {
    case 'E': return QStringLiteral("EXPENSES");
    case 'R': return QStringLiteral("REVENUES");
    case 'S': return QStringLiteral("STOCKS") + suffix;
    case 'A': return QStringLiteral("ASSETS") + suffix;
    case 'L': return QStringLiteral("LIABILITIES") + suffix;
    case 'B': return QStringLiteral("BANK");
    case 'C': return QStringLiteral("CASH");
    case 'P': return QStringLiteral("PROFIT B/F");
    case 'X': return QStringLiteral("DEBTORS");
    case 'Y': return QStringLiteral("CREDITORS");
    case 'V': return QStringLiteral("VAT NOT CLAIMED");
    case 'W': return QStringLiteral("STOCK REVALUATION");
    default: return QString();
    }
}

// A money cell read as a number (an empty or non-numeric cell reads 0).
vb::Currency trialBalanceAmount(const QString& text)
{
    const vb::Variant v(text.trimmed());
    if (text.trimmed().isEmpty() || !vb::IsNumeric(v)) return vb::Currency();
    return vb::CCur(v);
}

} // namespace

// The returned recordset is null when blnReturnDAORS is false, but the table is still rebuilt and
// the SQL text and totals are still handed out where pointers were given.
jet::RecordsetPtr clsReports::TBReportQuery(std::int32_t lngFirstMnthCY, std::int32_t lngLastMnthCY,
                                            std::int32_t lngFirstMnthLY, std::int32_t lngLastMnthLY,
                                            vb::Currency* curDebitTotOut, vb::Currency* curCreditTotOut,
                                            bool blnIncLastYear, bool blnOpeningIn, QString* strSQLOut,
                                            bool blnReturnDAORS)
{
    Declarations& g = G();
    jet::Database& db = *g.DBDll;
    const QString table = QStringLiteral("[TEMP_TB_DATA") + g.g_strPCID + QLatin1Char(']');
    // Remembered for later: an existing table must be emptied before filling, and a table made by
    // this call is dropped if filling fails.
    const bool existed = DAO().TempTableExists(QStringLiteral("TEMP_TB_DATA") + g.g_strPCID);
    if (!existed) {
        db.Execute(QStringLiteral("CREATE TABLE ") + table
                       + QStringLiteral(" (TBNomCode TEXT(4), TBNomDesc TEXT(30), TBRecType TEXT(1), "
                                        "TBCYDebit CURRENCY, TBCYCredit CURRENCY, TBLYDebit CURRENCY, "
                                        "TBLYCredit CURRENCY)"),
                   jet::dbFailOnError);
    }
    db.TableDefs().Refresh();

    // Both years' sums go into the debit columns with 0 as credit; an update further down moves
    // those that belong on the other side.
    const QString insert =
        QStringLiteral("INSERT INTO ") + table
        + QStringLiteral(" (TBNomCode, TBNomDesc, TBRecType, TBCYDebit, TBCYCredit, TBLYDebit, TBLYCredit) "
                         "SELECT NomTotNom, NomDesc, NomTotType, Sum(IIf(NomTotYearID=2,NomTotVal,0)), 0, "
                         "Sum(IIf(NomTotYearID=1,NomTotVal,0)), 0 FROM NomTotsMonthly LEFT JOIN NominalCodes ON "
                         "NomTotsMonthly.NomTotNom = NominalCodes.NomType & NominalCodes.NomNo WHERE ");
    const QString groupBy = QStringLiteral(" GROUP BY NomTotNom, NomDesc, NomTotType");
    const QString cy1 = QString::number(lngFirstMnthCY), ly1 = QString::number(lngFirstMnthLY);
    const QString cyN = QString::number(lngLastMnthCY), lyN = QString::number(lngLastMnthLY);
    QStringList fills;
    // The opening balance takes O records of the first month and leaves out codes beginning with
    // E, R or W. Codes P1 to P9 are excluded in both forms.
    if (blnOpeningIn) {
        fills << insert
                     + QStringLiteral("NomTotYearID LIKE '[1-2]' AND NomTotNom NOT LIKE 'P[1-9]' AND NomTotNom LIKE "
                                      "'[!ERW]*' AND (NomTotMonth = %1 OR NomTotMonth = %2) AND NomTotType = 'O'")
                           .arg(cy1, ly1)
                     + groupBy;
    } else {
        // Codes outside S, A, L and P take their closing total at the last month, while those four
        // take their opening total at the first month.
        fills << insert
                     + QStringLiteral("NomTotYearID LIKE '[1-2]' AND NomTotNom NOT LIKE 'P[1-9]' AND ((NomTotNom LIKE "
                                      "'[!SALP]*' AND (NomTotMonth = %1 OR NomTotMonth = %2) AND NomTotType = 'C') OR "
                                      "(NomTotNom LIKE '[SALP]*' AND (NomTotMonth = %3 OR NomTotMonth = %4) AND "
                                      "NomTotType = 'O'))")
                           .arg(cyN, lyN, cy1, ly1)
                     + groupBy;
        // Adds the movements of stocks, assets and liabilities as separate lines beside their
        // opening balances. There is no month test, so a year's records of these types are summed
        // together.
        fills << insert
                     + QStringLiteral("NomTotNom LIKE '[SAL]*' AND NomTotType LIKE '[ADGL]' AND NomTotYearID LIKE "
                                      "'[1-2]'")
                     + groupBy;
    }

    // One transaction for the whole rebuild of the working table: a
    // statement the engine refuses leaves the table as it was.
    db.BeginTrans();
    try {
        if (existed) db.Execute(QStringLiteral("DELETE FROM ") + table, jet::dbFailOnError);
        for (const QString& fill : fills) db.Execute(fill, jet::dbFailOnError);
        // G lines become L lines first, because the next update selects by record type and would
        // otherwise leave them on the debit side.
        db.Execute(QStringLiteral("UPDATE ") + table
                       + QStringLiteral(" SET TBRecType = 'L', TBCYDebit = -TBCYDebit WHERE TBRecType = 'G'"),
                   jet::dbFailOnError);
        // Moves the lines that are credits by nature. A revenue total of 1000 stored as debit
        // becomes credit 1000 and debit 0; a total of -1000 becomes credit -1000, which the SELECT
        // then shows as debit 1000.
        db.Execute(QStringLiteral("UPDATE ") + table
                       + QStringLiteral(" SET TBCYCredit = TBCYDebit, TBCYDebit = 0, TBLYCredit = TBLYDebit, "
                                        "TBLYDebit = 0 WHERE TBNomCode LIKE '[PR]*' OR (TBNomCode LIKE '[SA]*' AND "
                                        "TBRecType LIKE '[DL]') OR (TBNomCode LIKE 'L*' AND TBRecType LIKE '[OA]') OR "
                                        "TBNomCode LIKE 'Y1' OR TBNomCode LIKE 'X2'"),
                   jet::dbFailOnError);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        // The table was created before the transaction began, so the rollback does not remove it
        // and it is dropped separately.
        if (!existed) {
            try {
                db.Execute(QStringLiteral("DROP TABLE ") + table);
                db.TableDefs().Refresh();
            } catch (const vb::Error&) {
                // the next call empties a table left behind
            }
        }
        // Rethrows the error that stopped the rebuild; an error from the drop has been swallowed
        // by the inner handler and does not replace it.
        throw;
    }

    const QString cyDebit = trialBalanceSide("TBCYDebit", "TBCYCredit");
    const QString cyCredit = trialBalanceSide("TBCYCredit", "TBCYDebit");
    QString sql = QStringLiteral("SELECT ' ' AS Heading, TBNomCode, TBNomDesc, TBRecType, ") + cyDebit
                  + QStringLiteral(" AS CYDebit, ") + cyCredit + QStringLiteral(" AS CYCredit");
    if (blnIncLastYear)
        sql += QStringLiteral(", ") + trialBalanceSide("TBLYDebit", "TBLYCredit") + QStringLiteral(" AS LYDebit, ")
               + trialBalanceSide("TBLYCredit", "TBLYDebit") + QStringLiteral(" AS LYCredit");
    // The position of the letter in the list gives the order: E is 1, R is 2, and a letter not
    // listed sorts last as 99. The rest of the code sorts as a number, so E2 comes before E10, and
    // it must therefore be numeric.
    sql += QStringLiteral(" FROM ") + table
           + QStringLiteral(" ORDER BY IIf(InStr('ERSWALCBXYVP',Left(TBNomCode,1))=0,99,"
                            "InStr('ERSWALCBXYVP',Left(TBNomCode,1))), InStr('OADLC',TBRecType), "
                            "CLng(Mid(TBNomCode,2))");
    if (strSQLOut) *strSQLOut = sql;
    jet::RecordsetPtr lines;
    if (blnReturnDAORS) lines = db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);

    vb::Currency debit, credit;
    {
        // Totals use the same side expressions as the lines, so they add up what is shown. Codes
        // starting with M are left out of the totals, though the line query does not exclude them.
        jet::RecordsetPtr tots =
            db.CreateQueryDef(QString(), QStringLiteral("SELECT Sum(") + cyDebit + QStringLiteral(") AS CYDebitTot, Sum(")
                                             + cyCredit + QStringLiteral(") AS CYCreditTot FROM ") + table
                                             + QStringLiteral(" WHERE TBNomCode NOT LIKE 'M*'"))
                ->OpenRecordset(jet::dbOpenSnapshot);
        if (!(tots->BOF_() && tots->EOF_())) {
            const vb::Variant d = tots->Fields(QStringLiteral("CYDebitTot")).Value();
            const vb::Variant c = tots->Fields(QStringLiteral("CYCreditTot")).Value();
            // Sum over no rows gives Null, which becomes 0 here.
            debit = d.IsNull() ? vb::Currency() : vb::CCur(d);
            credit = c.IsNull() ? vb::Currency() : vb::CCur(c);
        }
        tots->Close();
    }
    // A difference of up to 0.0125 counts as a balanced trial balance.
    const vb::Currency diff = debit - credit;
    // Debits of 1000.00 against credits of 999.99 are reported as 1000.00 on both sides; a gap of
    // 0.02 is left visible. The lines themselves are not altered.
    if (diff <= vb::Currency::FromRaw(125) && diff >= vb::Currency::FromRaw(-125)) credit = debit;
    if (curDebitTotOut) *curDebitTotOut = debit;
    if (curCreditTotOut) *curCreditTotOut = credit;
    return lines;
}

// Reads and rewrites the rows already in the grid. The totals are printed as passed in, not added
// up from the rows.
void clsReports::FormatTBReport(const vb::Currency& curDebitTot, const vb::Currency& curCreditTot)
{
    forms::FlexGrid& grid = reportGrid();
    const QString symbol = G().g_strCurSymbol.trimmed();
    // The six columns follow the first six fields of the query: heading, code, description, record
    // type, debit and credit.
    grid.Cols(6);
    grid.Row(0);
    auto heading = [&grid](long c, long width, const QString& text, long alignment) {
        grid.Col(c);
        grid.ColWidth(c, width);
        // A negative alignment means width alone. It is used for the record type, which stays at
        // zero width but is read below for grouping.
        if (alignment < 0) return;
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    heading(0, 2300, QStringLiteral("Account Type"), 1);
    heading(1, 900, QStringLiteral("Code"), 1);
    heading(2, 2800, QStringLiteral("Description"), 1);
    heading(3, 0, QString(), -1);
    heading(4, 2000, QStringLiteral("Debit ") + symbol, 7);
    heading(5, 2000, QStringLiteral("Credit ") + symbol, 7);
    grid.MergeRow(0, true);

    // Leaves before the totals row is added, so an empty report shows no totals.
    if (!DAO().ADORecordsExistNew(m_rsRptData)) {
        PF().SetNoRecordsGrid(grid);
        return;
    }

    QString groupCode, groupLetter, groupType;
    long r = 1;
    // The row count is read again on each turn because rows are inserted and removed inside the
    // loop.
    while (r <= grid.Rows() - 1) {
        grid.Row(r);
        grid.Col(0);
        const vb::Currency debit = trialBalanceAmount(grid.TextMatrix(r, 4));
        const vb::Currency credit = trialBalanceAmount(grid.TextMatrix(r, 5));
        if (debit == vb::Currency() && credit == vb::Currency()) {
            // After a removal r stays put, as the next row has moved into its place. A grid must
            // keep one row below its fixed rows, so the last one is stepped over instead of
            // removed.
            if (grid.Rows() > grid.FixedRows() + 1) {
                grid.RemoveItem(r);
            } else {
                ++r;
            }
            continue;
        }
        // Blanks the zero side; the amounts were read before this, so the later tests do not
        // depend on the cell text.
        if (debit == vb::Currency()) grid.TextMatrix(r, 4, QString());
        if (credit == vb::Currency()) grid.TextMatrix(r, 5, QString());
        const QString code = grid.TextMatrix(r, 1);
        const QString letter = code.left(1);
        const QString recType = grid.TextMatrix(r, 3);
        // P codes form a group per code, while other letters share one heading for the same record
        // type.
        if (recType != groupType || letter != groupLetter
            || (groupLetter == QLatin1String("P") && code != groupCode)) {
            // For a group starting at row 5, the blank goes in at 5 and the line moves to 6.
            // Stepping r past the blank matters, since a row with no amounts would be removed as a
            // zero line.
            if (r > 1) {
                grid.AddItem(QString(), r);
                ++r;
                grid.Row(r);
            }
            groupCode = code;
            groupLetter = letter;
            groupType = recType;
            grid.Col(0);
            // The heading sits in the first column of the group's first line, not in a row of its
            // own.
            grid.TextMatrix(r, 0, trialBalanceHeading(code, recType));
            grid.CellFontBold(true);
            if (letter == QLatin1String("V") || letter == QLatin1String("W")) grid.TextMatrix(r, 2, QString());
        }
        if (debit != vb::Currency()) grid.TextMatrix(r, 4, moneyText(debit));
        if (credit != vb::Currency()) grid.TextMatrix(r, 5, moneyText(credit));
        ++r;
    }

    // The loop ends with r one past the last row, so the totals go in at the bottom.
    grid.AddItem(QString(), r);
    grid.Row(r);
    grid.TextMatrix(r, 4, moneyText(curDebitTot));
    grid.TextMatrix(r, 5, moneyText(curCreditTot));
    grid.Col(4);
    grid.ColSel(5);
    grid.CellForeColor(kTrialBalanceBlue);
    grid.CellFontUnderline(true);

    // The alignment is set after the last insertion so that the selection reaches down to the
    // totals row.
    grid.Row(grid.FixedRows());
    grid.RowSel(grid.Rows() - 1);
    grid.Col(0);
    grid.ColSel(2);
    grid.CellAlignment(1);
    grid.Col(4);
    grid.ColSel(5);
    grid.CellAlignment(7);
}
