// The customer list for address labels ("LBR"): the customers narrowed by
// type, county, postcode and a word of the comment, ticked for labels, and
// the customer's record opened from a row with the ticks kept over the reload.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/business/customers/frmCustDetailEntry.h"
#include "app/ui/Resizer.h"
#include "app/ui/ulvGrid.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace {

const char* const kCustomerKeys[] = {"NAID", "NASeq", "TAG", "TAGTEXT", "Customer", "Contact", "Add1",
                                     "Add2", "Village", "Town", "County", "PostCode", "NAParent"};

} // namespace

// Blank counties are left out, and so are Null ones, because a comparison with Null is not true in
// Jet.
jet::RecordsetPtr frmGenericAmendScreen::LoadCounties()
{
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("Select distinct NACounty from customers where trim(NaCounty) <> '' "), jet::dbOpenSnapshot);
}

// Each empty argument drops its condition, so four empty ones list all customers. The others are
// joined with AND and quoted through SqlQuote before they go into the SQL.
jet::RecordsetPtr frmGenericAmendScreen::LoadCustomerList(const QString& strType, const QString& strCounty,
                                                          const QString& strPostCode, const QString& strComment)
{
    using ulvshared::SqlQuote;
    // Customers is joined to itself to find the parent. A row with a parent shows the parent's
    // business name but its own contact and address. The LEFT JOIN keeps the customers that have
    // no parent.
    QString sql = QStringLiteral(
        "SELECT Customers.NAID, Customers.NASeq, '' AS Tag, '' AS TAGTEXT, "
        "IIf(Nz(Customers.NAParent, 0) <> 0, Parent.NABusName, Customers.NABusName) AS Customer, "
        "Customers.NAName AS Contact, Customers.NAAdd1 AS [Address Line 1], Customers.NAAdd2 AS [Address Line 2], "
        "Customers.NAVillage AS Village, Customers.NATown AS Town, Customers.NACounty AS County, "
        "Customers.NAPostCode AS PostCode, Customers.NAParent "
        "FROM Customers LEFT JOIN Customers AS Parent ON Customers.NAParent = Parent.NAID");
    QStringList where;
    // NARecType can hold several codes, so the type is looked for anywhere in it: "O" is found in
    // "CO" at position 2, and any position above 0 counts.
    if (!strType.isEmpty()) where << QStringLiteral("InStr(Customers.NARecType, ") + SqlQuote(strType) + QStringLiteral(") > 0");
    if (!strCounty.isEmpty()) where << QStringLiteral("[Customers].[NACounty] Like ") + SqlQuote(strCounty);
    // The postcode may be typed with wildcards; the comment's letters stand
    // for themselves.
    if (!strPostCode.isEmpty()) where << QStringLiteral("[Customers].[NAPostCode] Like ") + SqlQuote(vb::LikeTyped(strPostCode));
    // The stars are Jet's wildcards and let the word stand anywhere in the comment. They are added
    // after LikeLiteral, which would otherwise turn them into plain characters as well.
    if (!strComment.isEmpty())
        where << QStringLiteral("Customers.NAComment Like ") +
                     SqlQuote(QStringLiteral("*") + vb::LikeLiteral(strComment) + QStringLiteral("*"));
    if (!where.isEmpty()) sql += QStringLiteral(" Where ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" Order By Customers.NASeq ");
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
}

// Reads the four criteria from the screen, reloads the grid and puts back the ticks held in
// m_taggedNAIDs.
void frmGenericAmendScreen::loadCustomerGrid()
{
    QString type;
    const QString shown = cboCusType->Text().trimmed();
    // The type's code is looked up from the description shown. "ANY", or a text that matches no
    // description, leaves the code empty and so doesn't narrow the list.
    if (shown.compare(QLatin1String("ANY"), Qt::CaseInsensitive) != 0 && m_rsCusTypes &&
        !(m_rsCusTypes->BOF_() && m_rsCusTypes->EOF_())) {
        for (m_rsCusTypes->MoveFirst(); !m_rsCusTypes->EOF_(); m_rsCusTypes->MoveNext())
            if (vb::NzStr(m_rsCusTypes->Fields(QStringLiteral("Description")).Value()).trimmed().compare(shown, Qt::CaseInsensitive) == 0) {
                type = vb::NzStr(m_rsCusTypes->Fields(QStringLiteral("Code")).Value());
                break;
            }
    }
    const QString county = cboCounty->Text().trimmed();
    m_rsGrid = LoadCustomerList(type, county.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0 ? QString() : county,
                                txtPostCode->Text(), txtComment->Text());
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    FormatCustomerGrid();
    // Recording the customer column as already sorted fits the query's order: FormatCustomerGrid
    // links column 4 to column 1, NASeq, by which the rows arrive.
    if (m_ulvmsgReport->StoredSortColumn().isEmpty())
        m_ulvmsgReport->SortColumn_DataAlreadySorted(QString::number(ColOf(QStringLiteral("Customer"))));
    // The customers ticked before the reload are ticked again.
    forms::FlexGrid& grid = *msgReport;
    const long idCol = ColOf(QStringLiteral("NAID")), textCol = ColOf(QStringLiteral("TAGTEXT"));
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    if (rows) {
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            bool ok = false;
            const long id = grid.TextMatrix(r, idCol).toLong(&ok);
            // Each row gets a definite "Y" or "N". A NAID that can't be read as a number counts as
            // unticked.
            grid.TextMatrix(r, textCol, ok && m_taggedNAIDs.contains(id) ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        m_ulvmsgReport->UpdateTags(1);
    }
    m_ulvmsgReport->TagGrid(rows);
    // The set serves one reload only. Left filled, it would bring back ticks the user has since
    // removed.
    m_taggedNAIDs.clear();
}

// Takes columns by position and hides all but the nine listed. The widths come last, because they
// are measured from the texts and headings in the grid.
void frmGenericAmendScreen::FormatCustomerGrid()
{
    forms::FlexGrid& grid = *msgReport;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    // 1.
    m_dicCols.clear();
    for (long c = 0; c < 13; ++c) m_dicCols.insert(QString::fromLatin1(kCustomerKeys[c]), c);
    grid.Cols(13);
    for (long c = 0; c < 13; ++c) grid.ColWidth(c, 0);
    // 2.
    const struct {
        long col;
        const char* heading;
        long width;
    } shown[] = {{2, "Tag", 500},       {4, "Customer", 0},        {5, "Contact", 2000}, {6, "Address Line 1", 1200},
                 {7, "Address Line 2", 1200}, {8, "Village", 1000}, {9, "Town", 1000},   {10, "County", 1000},
                 {11, "PostCode", 1000}};
    for (long c = 0; c < 13; ++c) grid.TextMatrix(0, c, QString());
    for (const auto& s : shown) {
        grid.TextMatrix(0, s.col, QString::fromLatin1(s.heading));
        grid.ColWidth(s.col, s.width);
    }
    grid.ColAlignment(2, forms::flexAlignCenterCenter);
    // 3.
    if (fobjResizer) fobjResizer->ControlSize_ResetToDefault(msgReport->Name(), false);
    // Every shown column is at least as wide as its longest text; the
    // customer's name takes the width left over, or its own when that is more.
    forms::FlexWidenColumnsToTexts(grid, 4);
    // Column 4 gets the remaining width only after the others have been widened; done earlier, the
    // remainder would be wrong.
    xavora::pf->CalcFinalColWidth(*msgReport, 4);
    long widest = 0;
    for (long r = 0; r < grid.Rows(); ++r) widest = std::max<long>(widest, forms::FlexCellTextWidth(grid, r, 4));
    // The measured text width is turned into the grid's units at 15 to one, with one unit to
    // spare: a widest text of 200 needs (200 + 1) * 15 = 3015.
    if (grid.ColWidth(4) < (widest + 1) * 15) grid.ColWidth(4, (widest + 1) * 15);
    // Pairs with the reset above, so the widths are worked out at the default size and then scaled
    // back. Both calls depend on the same pointer and must stay together.
    if (fobjResizer) fobjResizer->ControlSize_Restore(msgReport->Name(), false);
    // 4.
    m_ulvmsgReport->SortLinks(QStringLiteral("4,1"));
    grid.Redraw(redraw);
}

// Opens the customer of the current row and reloads the list only if something was amended.
void frmGenericAmendScreen::openCustomer()
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *msgReport;
    const long row = grid.Row();
    bool ok = false;
    // ok stays false when the current row is a fixed one or its NAID isn't a number, and the
    // method then only beeps.
    const long naid = row >= grid.FixedRows() ? grid.TextMatrix(row, ColOf(QStringLiteral("NAID"))).toLong(&ok) : 0;
    // 1.
    if (!ok) {
        forms::Beep();
        return;
    }
    // 2.
    const long parent = grid.TextMatrix(row, ColOf(QStringLiteral("NAParent"))).toLong();
    // A row with a parent opens the parent's record, with the focus on "DELADD". With NAID 12 and
    // NAParent 5, record 5 is opened; with NAParent 0 or empty, record 12.
    const long id = parent != 0 ? parent : naid;
    const QString focus = parent != 0 ? QStringLiteral("DELADD") : QString();
    frmCustDetailArgs args;
    args.blnNew = false;
    args.lngNAID = id;
    args.strRecType.clear();
    args.strFocusControl = focus;
    args.strLastAmendedField = QStringLiteral("NABusName");
    frmCustDetailShow(args, this);
    // 3.
    if (!g.g_strLastAmendedItem.isEmpty()) {
        // The ticks live only in the grid's cells, so they are collected by NAID before the reload
        // replaces the rows. loadCustomerGrid ticks the same customers again, wherever they now
        // stand.
        m_taggedNAIDs.clear();
        const long textCol = ColOf(QStringLiteral("TAGTEXT")), idCol = ColOf(QStringLiteral("NAID"));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, textCol) == QLatin1String("Y")) m_taggedNAIDs.insert(grid.TextMatrix(r, idCol).toLong());
        // Must come before the reload, while the grid still holds the rows whose state is stored
        // under their NAID.
        m_ulvmsgReport->StoreState(idCol);
        LoadReportGrid(true);
        // Cleared so that the next customer opened and closed without a change isn't taken for an
        // amended one.
        g.g_strLastAmendedItem.clear();
    }
}
