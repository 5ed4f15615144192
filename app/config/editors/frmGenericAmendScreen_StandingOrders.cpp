// The generic amend screen's standing orders ("APS"): every document marked
// as a standing order with its frequency, next due date, nominal, cost
// centre and the document's net, VAT and gross; a standing order's
// frequency changed (its due date follows), or its mark deleted (the
// document itself stays).
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/InvoiceLedger.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

// The next date of a standing order: its document's date plus one period.
const char* const kStandingOrdersNextDate =
    "DateAdd(IIf(Planner.PLNJan > 12, 'ww', 'm'), IIf(Planner.PLNJan > 12, Planner.PLNJan - 12, Planner.PLNJan), "
    "Invoice.InvDate)";

// One of the document's line totals: every line of the same customer, date,
// reference and type.
QString standingOrdersDocumentSum(const QString& expression)
{
    return QStringLiteral("(SELECT Sum(%1) FROM Invoice AS DocLine WHERE DocLine.InvNAID = Invoice.InvNAID AND "
                          "DocLine.InvDate = Invoice.InvDate AND DocLine.InvRef = Invoice.InvRef AND "
                          "DocLine.InvType = Invoice.InvType)")
        .arg(expression);
}

} // namespace

void frmGenericAmendScreen::setUpStandingOrders()
{
    m_ulvmsgReport->SortLinks(QStringLiteral("3,4,5,6"));
    VarSet::LoadPeriodTypes(m_rsPeriods);
    m_ulvcboSOFrequency = std::make_unique<ulvCombo>();
    m_ulvcboSOFrequency->Client(cboSOFrequency);
    m_ulvcboSOFrequency->ListField(QStringLiteral("FullDescription"));
    m_ulvcboSOFrequency->ADORecordset(m_rsPeriods);
    // Back from a screen this one led to: the list as it was left (its sort
    // and the order it stood on).
    const auto& history = Public_Functions::DrillDownStack();
    if (!history.empty()) {
        const Public_Functions::DrillDownEntry& top = history.back();
        if (vb::NzStr(top[1]) == Name() && vb::NzStr(top[3]) == m_strRptType) m_ulvmsgReport->StoredState(vb::NzStr(top[2]));
    }
    m_ctlFocus = msgReport;
}

void frmGenericAmendScreen::layOutStandingOrders()
{
    // No selection: the grid runs from the top down to the order's details.
    fraEventSelection->Visible(false);
    fraGridHolder->Caption(QStringLiteral("Standing Orders Summary"));
    const double top = 90, bottom = fraSODetail->Top() - 60;
    fraGridHolder->Move(90, top, 11520, bottom - top);
    msgReport->Move(120, 240, 11280, bottom - top - 360);
    flexReport->Move(120, 240, 11280, bottom - top - 360);
    fraSODetail->Visible(true);
}

void frmGenericAmendScreen::loadStandingOrdersGrid()
{
    auto& g = *xavora::g;
    const QString money = ulvshared::SqlQuote(g.strCurFormat.isEmpty() ? QStringLiteral("0.00") : g.strCurFormat);
    const QString next = QString::fromLatin1(kStandingOrdersNextDate);
    const QString net = standingOrdersDocumentSum(QStringLiteral("Nz(DocLine.InvNet, 0)"));
    const QString vat = standingOrdersDocumentSum(QStringLiteral("Nz(DocLine.InvVAT, 0)"));
    const QString sql =
        QStringLiteral("SELECT Invoice.InvID, Invoice.InvType, Nz(Customers.NABusName, '') AS CusName, "
                       "Planner.PLNJan AS Freq, Format(IIf(Planner.PLNJan > 12, (Planner.PLNJan - 12) * 7, "
                       "Planner.PLNJan * 31), '00000') AS FreqSort, Format(%1, 'dd/mm/yy') AS Due, "
                       "'A' & Format(CLng(%1), '000000') AS DueSort, Invoice.InvRef, Invoice.InvNom, Invoice.InvCC, "
                       "Format(%2, %4) AS Net, Format(%3, %4) AS VAT, Format(%2 + %3, %4) AS Gross "
                       "FROM (Planner INNER JOIN Invoice ON Invoice.InvID = Planner.PLNIndex) "
                       "LEFT JOIN Customers ON Customers.NAID = Invoice.InvNAID "
                       "WHERE Planner.PLNType = 'S' ORDER BY %1, Invoice.InvID")
            .arg(next, net, vat, money);
    m_rsGrid = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    // The period's words in the frequency column.
    if (m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_()) && m_rsPeriods) {
        for (long r = msgReport->FixedRows(); r < msgReport->Rows(); ++r) {
            const QString code = msgReport->TextMatrix(r, 3).trimmed();
            if (xavora::DAO_ADO->AlignADORS(m_rsPeriods, code, QStringLiteral("Code")))
                msgReport->TextMatrix(r, 3, vb::NzStr(m_rsPeriods->Fields(QStringLiteral("FullDescription")).Value()));
        }
    }
    FormatStandingOrdersGrid();
    // The alignment walk scrolls the grid across; the list starts at its first column.
    msgReport->LeftCol(0);
}

void frmGenericAmendScreen::openStandingOrder(bool blnAdd)
{
    forms::FlexGrid& grid = *msgReport;
    const long row = grid.Row();
    const QString id = row >= grid.FixedRows() && grid.RowData(row) == 0
                           ? grid.TextMatrix(row, ColOf(QStringLiteral("InvID"))).trimmed()
                           : QString();
    if (blnAdd || !vb::IsNumeric(vb::Variant(id))) {
        forms::Beep();
        return;
    }
    const std::int32_t invID = vb::CLng(vb::Variant(id));
    SetSelectionMode(false);
    SetDetailFields(true);
    m_blnAmending = true;
    // The document's row, its lock tested (the user may retry).
    if (!DataBase_Update_Functions::OpenInvoiceForEdit(m_rsEdit, invID) || !m_rsEdit || m_rsEdit->EOF_()) {
        cmdAbandon_Click();
        forms::Beep();
        return;
    }
    std::int32_t period = 0;
    if (!Accounts_Functions::IsSO(invID, period)) {
        // No longer a standing order.
        cmdAbandon_Click();
        forms::Beep();
        return;
    }
    if (m_rsPeriods && xavora::DAO_ADO->AlignADORS(m_rsPeriods, QString::number(period), QStringLiteral("Code")))
        cboSOFrequency->Text(vb::NzStr(m_rsPeriods->Fields(QStringLiteral("FullDescription")).Value()));
    dtpSODue->Value(vb::Variant(NextDueDate(vb::CDate(m_rsEdit->Fields(QStringLiteral("InvDate")).Value()), period)));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdCommit->Enabled(true);
    cmdDelete->Enabled(true);
    if (Visible()) cboSOFrequency->SetFocus();
    m_ulvmsgReport->StoreState(ColOf(QStringLiteral("InvID")));
    highlightCurrentRow();
}

void frmGenericAmendScreen::commitStandingOrder()
{
    if (!m_rsEdit || m_rsEdit->EOF_()) return;
    const std::int32_t invID = vb::NzLng(m_rsEdit->Fields(QStringLiteral("InvID")).Value());
    // The frequency box was checked against the list, which stands on its period.
    if (!m_rsPeriods || !xavora::DAO_ADO->AlignADORS(m_rsPeriods, cboSOFrequency->Text().trimmed(), QStringLiteral("FullDescription"))) {
        forms::Beep();
        cboSOFrequency->SetFocus();
        return;
    }
    const std::int32_t period = vb::NzLng(m_rsPeriods->Fields(QStringLiteral("Code")).Value());
    if (!lockForCommit(QStringLiteral("Amend SO"))) return;
    try {
        Accounts_Functions::UpdateSO(invID, 0, period);
    } catch (const vb::Error&) {
        xavora::pf->UnlockControl();
        throw;
    }
    afterChangeRefresh();
}

void frmGenericAmendScreen::deleteStandingOrder()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || m_rsEdit->EOF_()) {
        cmdDelete->Enabled(false);
        return;
    }
    const std::int32_t invID = vb::NzLng(m_rsEdit->Fields(QStringLiteral("InvID")).Value());
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Confirm Delete of Standing Order - #") + QString::number(invID),
                                      forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool locked = pf.LockControl(QStringLiteral("Delete SO"), QString());
    cmdDelete->Enabled(false);
    if (!locked) {
        QApplication::restoreOverrideCursor();
        cmdAbandon->SetFocus();
        return;
    }
    try {
        // The mark goes; the document and its payments stay.
        Accounts_Functions::DeleteSO(invID);
    } catch (const vb::Error&) {
        pf.UnlockControl();
        QApplication::restoreOverrideCursor();
        throw;
    }
    afterChangeRefresh();
    QApplication::restoreOverrideCursor();
}
