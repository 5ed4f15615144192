// The generic amend screen: opening the grid's current row (or an empty
// record for a new entry) in the detail frame, ready for Commit or Delete.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "app/ui/ulvGrid.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

#include <QApplication>

namespace {

// A null price counts as 0 and shows as 0.00000.
QString openPriceText(const jet::RecordsetPtr& rs, const char* field)
{
    return vb::Format(vb::Variant(vb::NzDbl(rs->Fields(QString::fromLatin1(field)).Value())), QStringLiteral("#0.00000"));
}

} // namespace

// The report type and the grid kind must both fit, so a known type on the wrong grid beeps like an
// unknown one. Block usage takes no blnAdd, and the two CE types go to the flex grid's
// double-click handler.
void frmGenericAmendScreen::AmendCurrentRow(bool blnAdd)
{
    if (!m_blnFlexGrid && m_strRptType == QLatin1String("MPM")) openMilkPrice(blnAdd);
    else if (!m_blnFlexGrid && m_strRptType == QLatin1String("VAB")) openOfficialEvent(blnAdd);
    else if (!m_blnFlexGrid && m_strRptType == QLatin1String("PSWC")) openWeeklyCheck(blnAdd);
    else if (!m_blnFlexGrid && m_strRptType == QLatin1String("APS")) openStandingOrder(blnAdd);
    else if (!m_blnFlexGrid && m_strRptType == QLatin1String("BAU")) openBlockUsage();
    else if (m_blnFlexGrid && m_strRptType == QLatin1String("AP")) openPayment(blnAdd);
    else if (m_blnFlexGrid && (m_strRptType == QLatin1String("CEB") || m_strRptType == QLatin1String("CES"))) flexReport_DblClick();
    else forms::Beep();   // the other lists open nothing row by row in this build
}

// Opens the row's price, or a new entry when asked to add or when the row is the add-new line,
// marked by row data 3. A row with neither that mark nor a numeric ID, or a position above the
// data rows, beeps before the screen leaves selection mode.
void frmGenericAmendScreen::openMilkPrice(bool blnAdd)
{
    forms::FlexGrid& grid = *msgReport;
    const long row = grid.Row();
    const bool addNewLine = row >= grid.FixedRows() && grid.RowData(row) == 3;
    const QString id = row >= grid.FixedRows() ? grid.TextMatrix(row, ColOf(QStringLiteral("ID"))).trimmed() : QString();
    if (!blnAdd && !addNewLine && !vb::IsNumeric(vb::Variant(id))) {
        forms::Beep();
        return;
    }
    SetSelectionMode(false);
    SetDetailFields(true);
    m_blnAmending = true;
    // Simple or complex pricing is the user's choice on a new entry and on an amended one.
    chkMPSimple->Enabled(true);
    if (blnAdd || addNewLine) {
        Animal_Reports::GetMilkPriceRS(m_rsEdit, QStringLiteral("0"), true, false);
        m_blnAdding = true;
        dtpMPDate->Value(vb::Variant(xavora::g->g_dtmToday));
        cmdAbandon->Caption(QStringLiteral("&Abandon"));
        cmdCommit->Enabled(true);
        cmdDelete->Enabled(false);
        if (Visible()) dtpMPDate->SetFocus();
        // A new entry leaves early: there is no stored record to fill the boxes from and no priced
        // row to remember or highlight.
        return;
    }
    m_blnAdding = false;
    Animal_Reports::GetMilkPriceRS(m_rsEdit, QString::number(vb::CLng(vb::Variant(id))), false, false);
    dtpMPDate->Value(m_rsEdit->Fields(QStringLiteral("MPDate")).Value());
    // A fat price other than zero marks complex pricing with its five components. Otherwise the
    // single price from MPPrice is shown, in the same box that holds the fat price in the complex
    // case.
    if (vb::NzDbl(m_rsEdit->Fields(QStringLiteral("MPFat")).Value()) != 0) {
        chkMPSimple->Value(0);
        // The click handler is called directly, before the prices are written, so that whatever it
        // does to the boxes cannot overwrite the values loaded below.
        chkMPSimple_Click();
        txtMPPriceFat->Text(openPriceText(m_rsEdit, "MPFat"));
        txtMPProtein->Text(openPriceText(m_rsEdit, "MPProt"));
        txtMPTrans->Text(openPriceText(m_rsEdit, "MPTP"));
        txtMPSeason->Text(openPriceText(m_rsEdit, "MPSA"));
        txtMPTBC->Text(openPriceText(m_rsEdit, "MPTBC"));
    } else {
        chkMPSimple->Value(1);
        chkMPSimple_Click();
        txtMPPriceFat->Text(openPriceText(m_rsEdit, "MPPrice"));
    }
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdCommit->Enabled(true);
    cmdDelete->Enabled(true);
    if (Visible()) dtpMPDate->SetFocus();
    m_ulvmsgReport->StoreState(ColOf(QStringLiteral("ID")));
    highlightCurrentRow();
}

// Colours the whole current row by stretching the selection from the first to the last column and
// setting the cell colour once under fill style 1. The fill style is put back afterwards, or later
// single-cell changes would spread over a selection, and the current column returns to where the
// user had it.
void frmGenericAmendScreen::highlightCurrentRow()
{
    forms::FlexGrid& grid = *GridInUse();
    QApplication::processEvents();
    const long saveFill = grid.FillStyle();
    const long col = grid.Col();
    grid.FillStyle(1);
    grid.Col(0);
    grid.RowSel(grid.Row());
    grid.ColSel(grid.Cols() - 1);
    grid.CellBackColor(0xFFFF00);
    grid.FillStyle(saveFill);
    grid.Col(col);
    grid.Refresh();
}

// A row with a numeric UseID is opened for amending. Adding, or a row without such an ID, leads to
// the block set instead, which needs the total line (row data 1), one chosen claim type other than
// "P" and an enabled block set box.
void frmGenericAmendScreen::openOfficialEvent(bool blnAdd)
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *msgReport;
    const long row = grid.Row();
    const QString id = row >= grid.FixedRows() ? grid.TextMatrix(row, ColOf(QStringLiteral("UseID"))).trimmed() : QString();
    if (blnAdd || !vb::IsNumeric(vb::Variant(id))) {
        // The total line: every listed event of one claim type at once.
        const QString claim = chosenClaimCode();
        const bool totalLine = row >= grid.FixedRows() && grid.RowData(row) == 1;
        if (claim.isEmpty() || claim == QLatin1String("P") || !totalLine || !chkBlockSet->Enabled()) {
            forms::Beep();
            return;
        }
        // With a date range in force the box is ticked at once. Without one the user is asked
        // first, because the block set would reach the chosen type's claims of whatever date;
        // answering No changes nothing.
        if (chkUseDate->Value() == 1) {
            chkBlockSet->Value(1);
        } else if (modResize::MsgBoxCenterOnForm(QStringLiteral("No Date Range has been selected.\rAll ") + cboSelEvent->Text() +
                                                     QStringLiteral(" claims will be block set.\rDo you wish to continue?"),
                                                 forms::vbYesNo | forms::vbQuestion, g.g_strProgName, this) == forms::vbYes) {
            chkBlockSet->Value(1);
        }
        return;
    }
    SetSelectionMode(false);
    SetDetailFields(true);
    m_blnAmending = true;
    // The list is a snapshot, so the event may have been deleted since. The screen is already in
    // amend mode here, and cmdAbandon_Click is used to back out of it.
    if (!Data_Handling::LoadUsageRecord(m_rsEdit, vb::CLng(vb::Variant(id))) || !m_rsEdit || m_rsEdit->EOF_()) {
        // Gone since the list was loaded.
        cmdAbandon_Click();
        forms::Beep();
        return;
    }
    const QString subType = vb::NzStr(m_rsEdit->Fields(QStringLiteral("UseSubType")).Value());
    if (m_rsClaimTypes && xavora::DAO_ADO->AlignADORS(m_rsClaimTypes, subType, QStringLiteral("Code")))
        cboEvent->Text(vb::NzStr(m_rsClaimTypes->Fields(QStringLiteral("FullDescription")).Value()));
    dtpActionDate->Value(m_rsEdit->Fields(QStringLiteral("UseDate")).Value());
    // The length test matters because contains looks for a substring: an empty type, or a text
    // such as "12", would otherwise pass as a type with a premium.
    if (subType.size() == 1 && QStringLiteral("12BSDE").contains(subType)) {
        txtPremium->Text(vb::Format(m_rsEdit->Fields(QStringLiteral("UseValue")).Value(),
                                    g.strCurFormat.isEmpty() ? QStringLiteral("0.00") : g.strCurFormat));
    } else {
        txtPremium->Enabled(false);
    }
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdCommit->Enabled(true);
    cmdDelete->Enabled(true);
    if (Visible()) {
        if (cboEvent->Enabled()) cboEvent->SetFocus();
        else dtpActionDate->SetFocus();
        // This comes last so that opening from the Premium column lands in the premium box, unless
        // the claim type has none and the box is disabled.
        if (grid.Col() == ColOf(QStringLiteral("Premium")) && txtPremium->Enabled()) txtPremium->SetFocus();
    }
    m_ulvmsgReport->StoreState(ColOf(QStringLiteral("UseID")));
    highlightCurrentRow();
}

// One query serves both cases. The ID is converted when amending and not when adding, since the
// add-new line need not hold a number, and m_blnAdding must therefore be set before the recordset
// is opened.
void frmGenericAmendScreen::openWeeklyCheck(bool blnAdd)
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *msgReport;
    const long row = grid.Row();
    const bool addNewLine = row >= grid.FixedRows() && grid.RowData(row) == 3;
    const QString id = row >= grid.FixedRows() ? grid.TextMatrix(row, ColOf(QStringLiteral("ID"))).trimmed() : QString();
    if (!blnAdd && !addNewLine && !vb::IsNumeric(vb::Variant(id))) {
        forms::Beep();
        return;
    }
    SetSelectionMode(false);
    SetDetailFields(true);
    m_blnAmending = true;
    m_blnAdding = blnAdd || addNewLine;
    m_rsEdit = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM ProduceStoreWeeklyChecks WHERE PSWCID = %1")
                                          .arg(m_blnAdding ? 0 : vb::CLng(vb::Variant(id))),
                                      jet::dbOpenDynaset);
    if (m_blnAdding) {
        dtpDate->Value(vb::Variant(g.g_dtmToday));
        cmdDelete->Enabled(false);
    } else {
        // The check was deleted after the list was loaded, so the amend mode entered above is
        // abandoned. A new entry skips this test, as its query by key 0 is meant to bring no
        // record.
        if (m_rsEdit->EOF_()) {
            cmdAbandon_Click();
            forms::Beep();
            return;
        }
        dtpDate->Value(m_rsEdit->Fields(QStringLiteral("PSWCDate")).Value());
        if (xavora::DAO_ADO->AlignDAORS(m_rsStores, QString::number(vb::NzLng(m_rsEdit->Fields(QStringLiteral("PSWCStoreLocation")).Value())),
                                        QStringLiteral("SLGNo")))
            cboLocation->Text(vb::NzStr(m_rsStores->Fields(QStringLiteral("SLGDesc")).Value()));
        if (xavora::DAO_ADO->AlignDAORS(m_rsOperators, QString::number(vb::NzLng(m_rsEdit->Fields(QStringLiteral("PSWCNAID")).Value())),
                                        QStringLiteral("NAID")))
            cboOperator->Text(vb::NzStr(m_rsOperators->Fields(QStringLiteral("NABusName")).Value()));
        chkBirds->Value(vb::CBool(m_rsEdit->Fields(QStringLiteral("PSWCBirds")).Value()) ? 1 : 0);
        chkRodents->Value(vb::CBool(m_rsEdit->Fields(QStringLiteral("PSWCRodents")).Value()) ? 1 : 0);
        // The eight boxes map to the fields PSWCCheckA to PSWCCheckH by letter: box 0 reads A and
        // box 7 reads H.
        for (int i = 0; i < 8; ++i)
            txtTemp[static_cast<size_t>(i)]->Text(
                vb::NzStr(m_rsEdit->Fields(QStringLiteral("PSWCCheck") + QChar(QLatin1Char(char('A' + i)))).Value()));
        txtAction->Text(vb::NzStr(m_rsEdit->Fields(QStringLiteral("PSWCDesc")).Value()));
        cmdDelete->Enabled(true);
        m_ulvmsgReport->StoreState(ColOf(QStringLiteral("ID")));
        highlightCurrentRow();
    }
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdCommit->Enabled(true);
    if (Visible()) dtpDate->SetFocus();
}
