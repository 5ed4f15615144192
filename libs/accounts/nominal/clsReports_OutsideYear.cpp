// The entry numbers reached at a year end, and the invoice lines and payments
// entered in one accounting year but dated in another, listed in sections.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"

namespace {

// Lists entries whose year of input differs from the year of their date, laid out in titled
// sections. GetYearEndsHashs supplies the last invoice and payment numbers at a year end and at
// the one before it. OCYReportData uses such numbers with the two year-end dates to build a union
// query that codes both years of a row as P, C or F. FormatOutsideCurrentYearReport reads those
// codes back from zero-width grid columns, so the query's column order and row order must both
// suit it.
constexpr long kOutsideYearBlue = 0xFF0000;

// A numeric field of a snapshot row; Null reads 0.
std::int32_t outsideYearNumber(const jet::RecordsetPtr& rs, const char* field)
{
    const vb::Variant v = rs->Fields(QString::fromLatin1(field)).Value();
    return v.IsNull() || v.IsEmpty() ? 0 : vb::CLng(v);
}

// The codes come from the IIf expressions in OCYReportData. Another code gives an empty string,
// which leaves the heading without that word.
QString outsideYearWord(const QString& letter)
{
    if (letter == QLatin1String("P")) return QStringLiteral("Previous");
    if (letter == QLatin1String("F")) return QStringLiteral("Future");
    if (letter == QLatin1String("C")) return QStringLiteral("This");
    return QString();
}

// P and S are invoice types, while Pay is the literal that the payment half of the query puts in
// the same column.
QString outsideYearEntries(const QString& type)
{
    if (type == QLatin1String("P")) return QStringLiteral("PURCHASES");
    if (type == QLatin1String("S")) return QStringLiteral("SALES");
    if (type == QLatin1String("Pay")) return QStringLiteral("PAYMENTS");
    return QString();
}

} // namespace

// Returns false with the four outputs untouched when YearEnds is empty or holds no row for the
// date, so the result must be tested before the numbers are used.
bool clsReports::GetYearEndsHashs(vb::Date dtmEOYDateIn, std::int32_t& lngTYELastInv, std::int32_t& lngTYELastPay,
                                  std::int32_t& lngLYELastInv, std::int32_t& lngLYELastPay)
{
    jet::Database& db = *G().DBDll;
    // Newest first matters twice: the first row is the latest year end, and the row after a match
    // is the year end before it.
    jet::RecordsetPtr years =
        db.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM YearEnds ORDER BY YEDate DESC"))
            ->OpenRecordset(jet::dbOpenSnapshot);
    bool found = false;
    if (!(years->BOF_() && years->EOF_())) {
        years->MoveFirst();
        const vb::Date latest = vb::CDate(years->Fields(QStringLiteral("YEDate")).Value());
        // A date past the latest recorded year end has no row of its own, so its limits come from
        // the running state and the latest row serves as last year. With CFNextInv 640 and a
        // latest YELastInv of 500, the invoice results are 640 and 500.
        if (dtmEOYDateIn > latest) {
            jet::RecordsetPtr control = db.CreateQueryDef(QString(), QStringLiteral("SELECT CFNextInv FROM Control"))
                                            ->OpenRecordset(jet::dbOpenSnapshot);
            jet::RecordsetPtr pay =
                db.CreateQueryDef(QString(), QStringLiteral("Select max(PayID) as MPayID FROM Payments"))
                    ->OpenRecordset(jet::dbOpenSnapshot);
            lngTYELastInv = control->EOF_() ? 0 : outsideYearNumber(control, "CFNextInv");
            // No payment yet: the highest number is Null, read as 0.
            lngTYELastPay = pay->EOF_() ? 0 : outsideYearNumber(pay, "MPayID");
            lngLYELastInv = outsideYearNumber(years, "YELastInv");
            lngLYELastPay = outsideYearNumber(years, "YELastPay");
            control->Close();
            pay->Close();
            found = true;
        } else {
            // The match is on the exact date. EOF is tested first because a field cannot be read
            // once the rows have run out.
            while (!years->EOF_() && vb::CDate(years->Fields(QStringLiteral("YEDate")).Value()) != dtmEOYDateIn)
                years->MoveNext();
            if (years->EOF_()) {
                forms::MsgBox(QStringLiteral("GetYearEndsHashs: Trying to get information for a year end that does "
                                             "not exist"),
                              forms::vbOKOnly);
            } else {
                lngTYELastInv = outsideYearNumber(years, "YELastInv");
                lngTYELastPay = outsideYearNumber(years, "YELastPay");
                // The next row is the previous year end. For rows holding 500 and 300, asking for
                // the first gives 500 and 300; asking for the second, with nothing older, gives
                // 300 and 0.
                years->MoveNext();
                lngLYELastInv = years->EOF_() ? 0 : outsideYearNumber(years, "YELastInv");
                lngLYELastPay = years->EOF_() ? 0 : outsideYearNumber(years, "YELastPay");
                found = true;
            }
        }
    }
    years->Close();
    return found;
}

// Builds one SELECT for invoices and one for payments, each picking rows entered in the year but
// dated outside it. With blnIncludeExtras a second pair picks the reverse: dated in the year but
// entered outside it. Rows outside on both counts appear in neither pair.
jet::RecordsetPtr clsReports::OCYReportData(vb::Date dtmTYE, vb::Date dtmLYE, vb::Date /*dtmPYE*/,
                                            std::int32_t lngLYELastInv, std::int32_t lngLYELastPay,
                                            std::int32_t lngTYELastInv, std::int32_t lngTYELastPay,
                                            bool blnIncludeExtras, QString* strSQLOut, bool blnReturnDAORS)
{
    Declarations& g = G();
    const QString tye = ulvshared::SqlDate(dtmTYE), lye = ulvshared::SqlDate(dtmLYE);
    const QString marker = ulvshared::SqlDate(vb::CDate(g.g_dtmPOTranDate));
    // The query formats the amount itself, so Amnt reaches the grid as text with the currency
    // symbol in front.
    const QString amountFormat = ulvshared::SqlQuote(g.g_strCurSymbol.trimmed() + g.strCurFormat);
    // A year-end date belongs to the year it closes: last year's end itself is P, the day after it
    // is C, and this year's end is still C.
    auto yearOf = [&](const char* field) {
        return QStringLiteral("IIf(%1 <= %2,'P',IIf(%1 > %3,'F','C'))").arg(QLatin1String(field), lye, tye);
    };
    // Entry numbers stand in for the date of input. With limits 300 and 500, number 300 gives P,
    // 301 and 500 give C, and 501 gives F.
    auto inputOf = [](const char* field, std::int32_t last, std::int32_t thisYear) {
        return QStringLiteral("IIf(%1 <= %2,'P',IIf(%1 > %3,'F','C'))")
            .arg(QLatin1String(field))
            .arg(last)
            .arg(thisYear);
    };
    // The bounds must stay the same as in inputOf, open below and closed above, or a row could be
    // picked for one year and labelled with another.
    auto enteredThisYear = [](const char* field, std::int32_t last, std::int32_t thisYear, bool inside) {
        const QString in = QStringLiteral("(%1 > %2 AND %1 <= %3)").arg(QLatin1String(field)).arg(last).arg(thisYear);
        return inside ? in : QStringLiteral("NOT ") + in;
    };
    auto datedThisYear = [&](const char* field, bool inside) {
        const QString in = QStringLiteral("(%1 > %2 AND %1 <= %3)").arg(QLatin1String(field), lye, tye);
        return inside ? in : QStringLiteral("NOT ") + in;
    };
    // Leaves out invoices that carry the marker date and also have a non-zero InvVatClaim; the
    // date alone does not exclude a row.
    const QString notMarked = QStringLiteral(" AND NOT (Invoice.InvDate = ") + marker
                              + QStringLiteral(" AND Invoice.InvVatClaim <> 0)");

    // The column names of the whole union come from its first SELECT, which is this one, so the
    // aliases that ORDER BY uses must be kept here.
    auto invoicePart = [&](bool extras) {
        return QStringLiteral("SELECT '1' AS UnionSort, ") + yearOf("Invoice.InvDate") + QStringLiteral(" AS YearSort, ")
               + inputOf("Invoice.InvID", lngLYELastInv, lngTYELastInv)
               + QStringLiteral(" AS InputYearSort, Invoice.InvType AS InvType, Invoice.InvID AS HashNo, "
                                "Invoice.InvRef AS OCYRef, Format(Invoice.InvDate,'dd/mm/yy') AS OCYDate, "
                                "Invoice.InvNom AS Nom, Invoice.InvCC AS CostC, Customers.NABusName AS CustomerName, "
                                "Format(Invoice.InvNet + Invoice.InvVat,")
               + amountFormat
               + QStringLiteral(") AS Amnt FROM Invoice LEFT JOIN Customers ON Invoice.InvNAID = Customers.NAID "
                                "WHERE (Invoice.InvType = 'P' OR Invoice.InvType = 'S') AND ")
               + enteredThisYear("Invoice.InvID", lngLYELastInv, lngTYELastInv, !extras) + QStringLiteral(" AND ")
               + datedThisYear("Invoice.InvDate", extras) + notMarked;
    };
    // Columns match the invoice SELECT by position, without aliases. The year of input is judged
    // by PayID, but the number shown is PayInvID, the invoice paid.
    auto paymentPart = [&](bool extras) {
        return QStringLiteral("SELECT '2', ") + yearOf("Payments.PayDate") + QStringLiteral(", ")
               + inputOf("Payments.PayID", lngLYELastPay, lngTYELastPay)
               + QStringLiteral(", 'Pay', Payments.PayInvID, Payments.PayRef, Format(Payments.PayDate,'dd/mm/yy'), "
                                "Payments.PayNom, Invoice.InvCC, Customers.NABusName, Format(Payments.PayAmnt,")
               + amountFormat
               + QStringLiteral(") FROM (Payments LEFT JOIN Invoice ON Invoice.InvID = Payments.PayInvID) LEFT JOIN "
                                "Customers ON Invoice.InvNAID = Customers.NAID WHERE ")
               + enteredThisYear("Payments.PayID", lngLYELastPay, lngTYELastPay, !extras) + QStringLiteral(" AND ")
               + datedThisYear("Payments.PayDate", extras) + notMarked;
    };

    QString sql = invoicePart(false);
    if (blnIncludeExtras) sql += QStringLiteral(" UNION ALL ") + invoicePart(true);
    sql += QStringLiteral(" UNION ALL ") + paymentPart(false);
    if (blnIncludeExtras) sql += QStringLiteral(" UNION ALL ") + paymentPart(true);
    // Descending order puts P first, then F, then C. Rows of one section must be adjacent, because
    // the formatter starts a heading at each change of these codes.
    sql += QStringLiteral(" ORDER BY UnionSort, YearSort DESC, InputYearSort DESC, InvType, HashNo");
    // The text is handed out even when the query is not run and the method returns null.
    if (strSQLOut) *strSQLOut = sql;
    if (!blnReturnDAORS) return nullptr;
    return g.DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
}

std::shared_ptr<vb::Dictionary> clsReports::FormatOutsideCurrentYearReport()
{
    // These keys name the query's columns by position, so a column added to the SELECT must be
    // added here at the same place.
    restartColumnMap({"UnionSort", "YearSort", "InputYearSort", "InvType", "HashNo", "OCYRef", "OCYDate", "Nom",
                      "CostC", "CustomerName", "Amnt"});
    forms::FlexGrid& grid = reportGrid();
    grid.Cols(dicDef().Count());
    // Columns start at zero width and heading() widens the ones to be shown; the sort codes stay
    // in the grid, unseen, for the grouping below.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    auto heading = [&](const char* key, const QString& text, long width, long alignment) {
        const long c = col(key);
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    heading("HashNo", QStringLiteral("Inv #No"), 800, 7);
    heading("OCYRef", QStringLiteral("Ref"), 2000, 1);
    heading("OCYDate", QStringLiteral("Date"), 1000, 1);
    heading("Nom", QStringLiteral("A/C"), 500, 1);
    heading("CostC", QStringLiteral("Mgt"), 500, 1);
    heading("CustomerName", QStringLiteral("Customer"), 3000, 1);
    heading("Amnt", G().g_strCurSymbol.trimmed() + QStringLiteral("(Gross)"), 1000, 7);

    // Takes the alignment given to the heading cell and applies it to a selection running from row
    // 0 to the last row of that column.
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.Row(0);
        grid.Col(c);
        const long alignment = grid.CellAlignment();
        grid.RowSel(grid.Rows() - 1);
        grid.CellAlignment(alignment);
    }
    if (grid.Rows() > grid.FixedRows()) grid.Row(grid.FixedRows());
    grid.Col(0);
    // AddSectionHeadingRow raises this count through its reference as it inserts rows; otherwise
    // the loop below would stop short of the rows pushed down.
    std::int32_t lastRow = std::int32_t(grid.Rows() - grid.FixedRows());

    if (!DAO().ADORecordsExistNew(m_rsRptData)) {
        PF().SetNoRecordsGrid(grid);
        return m_dicDef;
    }

    const long cUnion = col("UnionSort"), cYear = col("YearSort"), cInput = col("InputYearSort"), cType = col("InvType");
    QString current;
    for (std::int32_t r = 0; r <= lastRow; ++r) {
        if (r > grid.Rows() - 1) break;
        const QString unionSort = grid.TextMatrix(r, cUnion).trimmed();
        // Skips rows without a numeric sort code, such as a title row.
        if (unionSort.isEmpty() || !vb::IsNumeric(vb::Variant(unionSort))) continue;
        const QString key = unionSort + QLatin1Char('|') + grid.TextMatrix(r, cYear) + QLatin1Char('|')
                            + grid.TextMatrix(r, cType) + QLatin1Char('|') + grid.TextMatrix(r, cInput);
        // The heading takes the place of the current row and r ends on it. The next turn meets the
        // pushed-down data row, whose key now equals current, so it is tagged in the else branch.
        if (key != current) {
            current = key;
            AddSectionHeadingRow(outsideYearWord(grid.TextMatrix(r, cYear)) + QStringLiteral(" Year's ")
                                     + outsideYearEntries(grid.TextMatrix(r, cType)) + QStringLiteral(" Input in ")
                                     + outsideYearWord(grid.TextMatrix(r, cInput)) + QStringLiteral(" Year"),
                                 r, lastRow);
        } else {
            grid.RowData(r, 1);
        }
    }
    if (grid.Rows() > grid.FixedRows()) {
        // Adds a closing blank row, then makes the first line under the first heading the current
        // row.
        grid.AddItem(QString(), grid.Rows());
        grid.Row(grid.FixedRows() + 1);
    }
    return m_dicDef;
}

// Inserts a heading before lngRow, preceded by a blank row unless it is the first. Both counters
// are moved for the caller: a heading due at row 5 puts the blank at 5 and the heading at 6,
// leaves lngRow at 6 and raises lngLastRow by 2.
void clsReports::AddSectionHeadingRow(const QString& strText, std::int32_t& lngRow, std::int32_t& lngLastRow)
{
    forms::FlexGrid& grid = reportGrid();
    if (lngRow != 1) {
        grid.AddItem(QString(), lngRow);
        grid.RowData(lngRow, 4);
        ++lngLastRow;
        ++lngRow;
    }
    grid.AddItem(QString(), lngRow);
    grid.MergeRow(lngRow, true);
    grid.Row(lngRow);
    grid.Col(0);
    grid.ColSel(grid.Cols() - 2);
    grid.CellFontBold(true);
    grid.CellForeColor(kOutsideYearBlue);
    grid.CellAlignment(1);
    grid.RowData(lngRow, 5);
    // A merged row joins neighbouring cells holding the same text, so the heading is repeated
    // across the columns. Those before HashNo stay empty, which leaves the row without a sort
    // code.
    for (long c = col("HashNo"); c < grid.Cols(); ++c) grid.TextMatrix(lngRow, c, strText);
    ++lngLastRow;
}
