// The stock-item editor's applicable-to list: the livestock and land types
// (and, for products that are sold, the retail trade) an item may be used
// for, ticked in a drop-down list under the applicable-to box.
#include "app/config/editors/frmDeadStockDetail.h"

#include "app/Globals.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>
#include <QTimer>

// Offers the applicable-to codes as a tick list and turns the ticks back into the code string of
// the box. FillTypeList has to run first: it writes a Y or N and a code into two hidden grid
// columns, and ApplyTypeListTags reads exactly those. The retail row stands after the recordset's
// types and depends on the item type and the modules switched on. Focus opens and closes the list,
// with m_blnExchanging marking the short moment in which focus returns from the list to the box.
bool frmDeadStockDetail::retailRowOffered() const
{
    const auto& g = *xavora::g;
    return m_strType == QLatin1String("ZR") &&
           (g.g_intLMLevel > 0 || g.g_blnOrderProcessing || g.g_blnCD || g.g_blnRetailSales);
}

// The order of the tests matters, as several modules can be on together: the ledger name wins over
// the retail one. The configured name is consulted when order processing alone brought the row in.
// A name containing "Dairy", in upper or lower case, gives "Milk Round"; a blank one gives
// "Retail/Orders".
QString frmDeadStockDetail::retailRowDescription() const
{
    const auto& g = *xavora::g;
    if (g.g_intLMLevel > 0) return QStringLiteral("Ledger Products");
    if (g.g_blnRetailSales || g.g_blnCD) return QStringLiteral("Retail/Orders");
    const QString name = vb::NzStr(xavora::pf->GetCFField(QStringLiteral("CFSOPName")));
    return name.contains(QLatin1String("Dairy"), Qt::CaseInsensitive) ? QStringLiteral("Milk Round")
                                                                      : QStringLiteral("Retail/Orders");
}

void frmDeadStockDetail::FillTypeList()
{
    forms::FlexGrid& list = *msgTypeList;
    // Just under the applicable-to box.
    list.Move(fraDefinition->Left() + txtApplicableTo->Left() + 60,
              fraDefinition->Top() + txtApplicableTo->Top() + txtApplicableTo->Height() + 45,
              txtApplicableTo->Width() - 60, 255);
    const bool retail = retailRowOffered();
    long offered = 0;
    if (m_rsTypes && !(m_rsTypes->EOF_() && m_rsTypes->BOF_())) {
        // A DAO recordset counts the rows visited so far, so it must be run to its end before
        // RecordCount is the full number.
        m_rsTypes->MoveLast();
        offered = m_rsTypes->RecordCount();
        m_rsTypes->MoveFirst();
    }
    // One row is added for the headings and one for retail: 6 types with retail make 8 rows.
    list.Rows(offered + 1 + (retail ? 1 : 0));
    list.Cols(4);
    list.FixedRows(1);
    list.FixedCols(0);
    // Columns 0 and 3 have no width: they carry the Y/N tag and the code for the program, not for
    // the user.
    list.ColWidth(0, 0);
    list.ColWidth(3, 0);
    list.ColWidth(1, 600);
    list.ColWidth(2, 1560);
    xavora::pf->CalcFinalColWidth(list, 2);
    list.ColWidth(2, list.ColWidth(2) + xavora::g->g_lngScrollBarSize);
    // The list never scrolls: its description column ends at its right edge.
    const long room = long(list.Width()) - 75 - list.ColWidth(1);
    // With a list width of 2400, room is 2400 - 75 - 600 = 1725, and a description column of 1800
    // is cut to that. The test for a positive room keeps a very narrow box from setting a negative
    // width.
    if (list.ColWidth(2) > room && room > 0) list.ColWidth(2, room);
    const char* headings[] = {"TagText", "Tag", "Description", "Code"};
    for (int c = 0; c < 4; ++c) list.TextMatrix(0, c, QString::fromLatin1(headings[c]));

    QString text = txtApplicableTo->Text().trimmed().toUpper();
    // A semen source serves one livestock type.
    if (m_strType == QLatin1String("ZI")) text = text.left(1);
    // The counter outlives the loop: it ends on the first row after the types, where the retail
    // row goes. With no types that is row 1.
    long row = 1;
    if (offered > 0)
        for (m_rsTypes->MoveFirst(); !m_rsTypes->EOF_(); m_rsTypes->MoveNext(), ++row) {
            const QString code = vb::NzStr((*m_rsTypes)(QStringLiteral("LDSCode"))).trimmed().toUpper();
            list.TextMatrix(row, 2, vb::NzStr((*m_rsTypes)(QStringLiteral("LDSDesc"))).trimmed());
            list.TextMatrix(row, 3, code);
            // The blank test is needed because every string contains the empty one, so a type
            // without a code would show as ticked.
            list.TextMatrix(row, 0, !code.isEmpty() && text.contains(code) ? QStringLiteral("Y") : QStringLiteral("N"));
        }
    if (retail) {
        list.TextMatrix(row, 2, retailRowDescription());
        list.TextMatrix(row, 3, QStringLiteral("R"));
        list.TextMatrix(row, 0, text.contains(QLatin1Char('R')) ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    // The height set above was provisional; the real one follows from the rows. At a row height of
    // 240, 8 rows give 1935.
    list.Height(double(list.Rows() * list.RowHeight(0) + 15));
    list.ScrollBars(0);
    if (ulvTypeList) {
        // The tag column draws its ticks from the Y/N texts, so it is set up and refreshed after
        // the rows are filled.
        ulvTypeList->TagGrid(true);
        ulvTypeList->TagCol(1);
        ulvTypeList->TagTextCol(0);
        ulvTypeList->UpdateTags();
    }
}

// Codes are joined in row order, not in the order of ticking. If the B row stands above the S row,
// ticking S and then B still gives "BS".
void frmDeadStockDetail::ApplyTypeListTags()
{
    QString codes;
    for (long row = 1; row < msgTypeList->Rows(); ++row)
        if (msgTypeList->TextMatrix(row, 0) == QLatin1String("Y")) codes += msgTypeList->TextMatrix(row, 3);
    // An item sold before keeps its retail code while no retail row is offered.
    const auto& g = *xavora::g;
    const bool noRetailModule = g.g_intLMLevel == 0 && !g.g_blnOrderProcessing && !g.g_blnCD && !g.g_blnRetailSales;
    // Stored codes "BR" with B alone ticked give "BR" again. Without this, saving such an item
    // while the modules are off would silently drop its R.
    if (!m_blnNew && noRetailModule && m_strStoredTypeUse.contains(QLatin1Char('R')) && !codes.contains(QLatin1Char('R')))
        codes += QLatin1Char('R');
    // The retail state is taken before the box is rewritten, so the test below can tell whether
    // this change switched it.
    const bool hadRetail = appliesToRetail();
    // Equal text is not written again, which spares the box a needless change.
    if (txtApplicableTo->Text() != codes) txtApplicableTo->Text(codes);
    if (m_strType == QLatin1String("ZR") && hadRetail != appliesToRetail() && !m_blnLoading) LayoutRevenueItem();
}

void frmDeadStockDetail::ShowTypeList(bool blnShow)
{
    if (blnShow) {
        msgTypeList->Visible(true);
        msgTypeList->ZOrder(0);
        // A control can't take the focus while its form is hidden, so the list is then shown
        // without it.
        if (Visible()) msgTypeList->SetFocus();
    } else {
        msgTypeList->Visible(false);
    }
}

void frmDeadStockDetail::applicableToGotFocus()
{
    if (m_blnExchanging) {
        // Back from the list to the box: the focus moves on instead.
        m_blnExchanging = false;
        focusIfShown(cboGroup->Enabled() && cboGroup->Visible() ? static_cast<forms::Control*>(cboGroup) : txtDescription);
        return;
    }
    // When an earlier control fails its check the list stays closed, so it does not cover the
    // control that needs attention.
    if (!ValidatePrecedingControls(txtApplicableTo)) return;
    // Pending focus moves are worked off first. The next line then tests where the focus has
    // really settled and does not open the list for a box already left.
    QApplication::processEvents();
    if (ActiveControl() == txtApplicableTo && !msgTypeList->Visible()) ShowTypeList(true);
}

void frmDeadStockDetail::typeListLostFocus()
{
    msgTypeList->Visible(false);
    m_blnExchanging = true;
    // The zero timer clears the flag once the event loop runs again. A direct return to the box
    // still finds it set, while a later visit opens the list as usual. Tied to the form, the timer
    // does not fire after the form is gone.
    QTimer::singleShot(0, this, [this] { m_blnExchanging = false; });
}

void frmDeadStockDetail::typeListKeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyF4) {
        // The key is swallowed and a Tab sent in its place, so F4 closes the list by way of the
        // lost focus.
        KeyCode = 0;
        Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
    }
}
