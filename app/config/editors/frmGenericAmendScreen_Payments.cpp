// The generic amend screen's payments and receipts ("AP"): the payments of
// the accounts' documents (and of the member ledger when opened from it) by
// reference, pay account and dates, with their payment and receipt columns,
// netted by day when sorted by date; one payment's account, reference,
// amount and date amended (its document's paid state checked again), its
// bank reconciliation mark cleared with the system password, or the payment
// deleted.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/records/Accounts_Functions.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/accounts/ledgers/clsReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>

namespace {

// Formats with the user's currency format, or with two decimals when none is set.
QString paymentsMoney(vb::Currency c)
{
    const QString& f = xavora::g->strCurFormat;
    return vb::Format(vb::Variant(c), f.isEmpty() ? QStringLiteral("0.00") : f);
}

// The origins of an invoice line whose payments may be amended here.
bool paymentsOriginAllowed(const QString& code)
{
    // The comparison is exact apart from surrounding blanks, so a lower-case code is refused. An
    // empty origin is allowed.
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("P") || c == QLatin1String("Y") || c == QLatin1String("L") || c == QLatin1String("S");
}

} // namespace

// Prepares the selection and detail controls before the first load. m_blnFromLedger must already
// be set, as it decides whether the payment type list is filled, and m_ulvcboSelLMPayType must
// already exist, because unlike the other wrappers it is not created here.
void frmGenericAmendScreen::setUpPayments(const vb::Variant& dtmStart, const vb::Variant& dtmEnd, const QString& strPayNom,
                                          const QString& strPayRef)
{
    auto& g = *xavora::g;
    FormatPaymentsGrid(true);
    // Letters typed into the reference filter become capitals; digits and control keys pass
    // unchanged.
    txtSelPayRef->KeyPress = [](int& KeyAscii) {
        const QChar c(KeyAscii);
        if (c.isLetter()) KeyAscii = c.toUpper().unicode();
    };
    // The bank, cash and loan accounts, one copy for the selection ("ANY" first) and one for the payment.
    VarSet::LoadBankNominals(m_rsBankSel, true);
    // Looking up an account moves the recordset's current record, so with two copies a search for
    // the filter does not disturb the lookup for the payment being amended.
    VarSet::LoadBankNominals(m_rsBank, true);
    // Ties a combo to its accounts by description. The starting text is set after the recordset is
    // attached, "ANY" for the filter and blank for the payment.
    auto accounts = [](std::unique_ptr<ulvCombo>& wrapper, forms::ComboBox* combo, const AdoRecordsetPtr& rs, bool any) {
        wrapper = std::make_unique<ulvCombo>();
        wrapper->Client(combo);
        wrapper->ListField(QStringLiteral("FullDescription"));
        wrapper->MatchLen(1);
        wrapper->Data_Group(4);
        if (any) {
            wrapper->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
            wrapper->NoF2(true);
        }
        wrapper->ADORecordset(rs);
        Public_Functions::SetTextQuiet(combo, any ? QStringLiteral("ANY") : QString());
    };
    accounts(m_ulvcboSelPayNom, cboSelPayNom, m_rsBankSel, true);
    accounts(m_ulvcboPayNom, cboPayNom, m_rsBank, false);
    m_ulvtxtPayRef = std::make_unique<UlvTextBox>();
    m_ulvtxtPayRef->Client(txtPayRef);
    m_ulvtxtPayRef->Use(QStringLiteral("R"));
    m_ulvtxtPayAmount = std::make_unique<UlvTextBox>();
    m_ulvtxtPayAmount->Client(txtPayAmount);
    m_ulvtxtPayAmount->Use(QStringLiteral("C"));
    if (m_blnFromLedger) {
        VarSet::LoadPaymentDirections(m_rsPayDirections);
        m_ulvcboSelLMPayType->ListField(QStringLiteral("FullDescription"));
        m_ulvcboSelLMPayType->MatchLen(1);
        m_ulvcboSelLMPayType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
        m_ulvcboSelLMPayType->ADORecordset(m_rsPayDirections);
        Public_Functions::SetTextQuiet(cboSelLMPayType, QStringLiteral("ALL"));
    }
    // The dates: as given, else to the end of the working date's month.
    if (vb::IsDate(dtmStart)) dtpSelDFrom->Value(vb::Variant(vb::CDate(dtmStart)));
    else dtpSelDFrom->Value(vb::Variant(vb::DateSerial(vb::Year(g.g_dtmToday), vb::Month(g.g_dtmToday), 1)));
    if (vb::IsDate(dtmEnd)) {
        dtpSelDTo->Value(vb::Variant(vb::CDate(dtmEnd)));
    } else {
        // Going one month ahead and taking off that date's day number lands on the last day of the
        // working month: 15 March gives 15 April less 15 days, 31 March. 31 January is clipped to
        // the end of February and still comes back to 31 January.
        const vb::Date next = vb::DateAdd(QStringLiteral("m"), 1, g.g_dtmToday);
        dtpSelDTo->Value(vb::Variant(next - double(vb::Day(next))));
    }
    // A given account is preselected by its code. An unknown code leaves the "ANY" set above.
    if (!strPayNom.trimmed().isEmpty() && xavora::DAO_ADO->AlignADORS(m_rsBankSel, strPayNom.trimmed(), QStringLiteral("Code")))
        Public_Functions::SetTextQuiet(cboSelPayNom, vb::NzStr(m_rsBankSel->Fields(QStringLiteral("FullDescription")).Value()));
    if (!strPayRef.trimmed().isEmpty()) txtSelPayRef->Text(strPayRef.trimmed());
    m_ctlFocus = flexReport;
}

// Places the frames for this report type. The selection frame's height is set before the grid's
// position is worked out from it, and the grid frame fills what is left above the payment details
// with a gap of 60 on both sides. Both grids get the same place within it.
void frmGenericAmendScreen::layOutPayments()
{
    fraEventSelection->Caption(QStringLiteral("Only Show Payments With - "));
    fraEventSelection->Move(90, 90);
    fraEventSelection->Visible(true);
    fraPaymentsSelect->Visible(true);
    chkBlockSet->Visible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblSelDFrom, dtpSelDFrom, lblSelDTo, dtpSelDTo})
        c->Visible(true);
    lblSelLMPayType->Visible(m_blnFromLedger);
    cboSelLMPayType->Visible(m_blnFromLedger);
    // Without the ledger's payment type the selection is two rows high.
    fraPaymentsSelect->Height(m_blnFromLedger ? 1410 : 1050);
    fraGridHolder->Caption(QStringLiteral("Payments Summary"));
    // With a selection frame at 300 and 1050 high, the grid frame would start at 300 + 1050 + 60 =
    // 1410. From the ledger the frame is 360 higher and the grid frame loses that height.
    const double top = fraPaymentsSelect->Top() + fraPaymentsSelect->Height() + 60, bottom = fraPaymentDetails->Top() - 60;
    fraGridHolder->Move(90, top, 11520, bottom - top);
    msgReport->Move(120, 240, 11280, bottom - top - 360);
    flexReport->Move(120, 240, 11280, bottom - top - 360);
    fraPaymentDetails->Visible(true);
    if (m_blnFromLedger) {
        // A ledger payment's amount is not amended here.
        Label10->Visible(false);
        txtPayAmount->Visible(false);
        m_ulvtxtPayAmount->Enabled(false);
    }
    if (m_lngPayInvID != 0) {
        // One document's payments: every selection but the dates is fixed.
        Public_Functions::SetTextQuiet(cboSelPayNom, QStringLiteral("ANY"));
        cboSelPayNom->Enabled(false);
        txtSelPayRef->Text(QString());
        txtSelPayRef->Enabled(false);
        // Unticking and locking the date box makes loadPaymentsGrid pass empty dates, so the
        // document's payments are listed without a date limit.
        chkUseDate->Value(0);
        chkUseDate->Enabled(false);
    }
}

// Restores the selection saved on the top drill-down entry: the grid state, reference, account,
// date tick and the two dates. The entry is read but stays on the stack. An empty stack, or an
// entry of another form, leaves the screen as setUpPayments made it.
void frmGenericAmendScreen::restorePaymentsFromDrillDown()
{
    const auto& history = Public_Functions::DrillDownStack();
    if (history.empty()) return;
    const Public_Functions::DrillDownEntry& top = history.back();
    const QString form = vb::NzStr(top[1]);
    if (form != Name() && form != QLatin1String("frmGenericAmendScreen-LM")) return;
    const QString state = vb::NzStr(top[2]);
    if (!state.isEmpty()) GridWrapperInUse()->StoredState(state);
    txtSelPayRef->Text(vb::NzStr(top[4]));
    // The pay account by its code (or the code its shown text begins with);
    // a text that names no account leaves "ANY", as the list would refuse it.
    const QString account = vb::NzStr(top[5]).trimmed();
    QString shown = QStringLiteral("ANY");
    // The part before the first " - " is looked up as the code, so "1200 - Current" and a plain
    // "1200" find the same account.
    if (!account.isEmpty() && account != shown && m_rsBankSel &&
        xavora::DAO_ADO->AlignADORS(m_rsBankSel, account.section(QStringLiteral(" - "), 0, 0).trimmed(), QStringLiteral("Code")))
        shown = vb::NzStr(m_rsBankSel->Fields(QStringLiteral("FullDescription")).Value());
    Public_Functions::SetTextQuiet(cboSelPayNom, shown);
    const vb::Variant& ticked = top[6];
    // Empty and null are tested before CBool, which would fail on a null, and both count as
    // unticked. The date boxes then follow the tick.
    chkUseDate->Value(!ticked.IsEmpty() && !ticked.IsNull() && vb::CBool(ticked) ? 1 : 0);
    dtpSelDFrom->Enabled(chkUseDate->Value() == 1);
    dtpSelDTo->Enabled(chkUseDate->Value() == 1);
    if (vb::IsDate(top[7])) dtpSelDFrom->Value(vb::Variant(vb::CDate(top[7])));
    if (vb::IsDate(top[8])) dtpSelDTo->Value(vb::Variant(vb::CDate(top[8])));
    m_ctlFocus = flexReport;
}

// Gives the account code behind the shown description, or an empty text for no choice, "ANY" or no
// match. loadPaymentsGrid takes the empty text as no account filter, and commitPayment takes it as
// a reason to leave the stored account alone.
QString frmGenericAmendScreen::chosenPayAccount(const AdoRecordsetPtr& rs, forms::ComboBox* combo) const
{
    const QString text = combo->Text().trimmed();
    if (!rs || text.isEmpty() || text.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0) return {};
    if (!xavora::DAO_ADO->AlignADORS(rs, text, QStringLiteral("FullDescription"))) return {};
    return vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed();
}

// Collects the filters, has clsReports query the payments, then binds and formats the grid. The
// binding must come before the formatting, which sets headings and widths and works out the totals
// from the bound cells.
void frmGenericAmendScreen::loadPaymentsGrid()
{
    const bool range = chkUseDate->Value() == 1;
    const vb::Variant from = range ? dtpSelDFrom->Value() : vb::Variant();
    const vb::Variant to = range ? dtpSelDTo->Value() : vb::Variant();
    // The direction stays empty, meaning no filter, unless the screen was opened from the ledger
    // and a listed type other than "ALL" is chosen.
    QString direction;
    if (m_blnFromLedger && m_rsPayDirections) {
        const QString text = cboSelLMPayType->Text().trimmed();
        if (text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0 &&
            xavora::DAO_ADO->AlignADORS(m_rsPayDirections, text, QStringLiteral("FullDescription")))
            direction = vb::NzStr(m_rsPayDirections->Fields(QStringLiteral("Code")).Value());
    }
    auto reports = std::dynamic_pointer_cast<clsReports>(m_objReports);
    // Without the reports object there is nothing to query, so the load stops with an error
    // instead of showing an empty list as if there were no payments.
    if (!reports) vb::Raise(429, QStringLiteral("frmGenericAmendScreen Load Data"), QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll clsReports"));
    // The ledger's own payments only where the data set keeps a ledger.
    const bool ledger = m_blnFromLedger && xavora::DAO_ADO->TempTableExists(QStringLiteral("LMInvoices"));
    m_rsADOGrid = reports->GetPayments(txtSelPayRef->Text().trimmed(), chosenPayAccount(m_rsBankSel, cboSelPayNom), from, to, false,
                                       false, std::int32_t(m_lngPayInvID), nullptr, 0, ledger, direction);
    const bool rows = m_rsADOGrid && !(m_rsADOGrid->BOF_() && m_rsADOGrid->EOF_());
    bindGrid(*flexReport, nullptr, m_rsADOGrid.get());
    FormatPaymentsGrid(false);
    // The message row for an empty list is written after the formatting, which would otherwise
    // work over it.
    if (!rows) {
        flexReport->MergeCells(2);
        showNoRecords(*flexReport, forms::vbRed);
    }
    flexReport->Enabled(true);
}

// Sets up the 30 columns and the name-to-number map that ColOf relies on. The table's order has to
// match the columns that GetPayments returns, since it is bound by position. With blnHeadingsOnly
// the work ends before the recordset is looked at, so setUpPayments can call it before a load.
void frmGenericAmendScreen::FormatPaymentsGrid(bool blnHeadingsOnly)
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *flexReport;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    const QString sym = g.g_strCurSymbol.trimmed();
    const bool ledger = m_blnFromLedger;
    bool typeColumn = false;
    // A failed check counts as no such orders, which keeps the type column hidden outside the
    // ledger and lets the screen open.
    try {
        typeColumn = Accounts_Functions::ContractorsLedgerOrdersExist(2);
    } catch (const vb::Error&) {
    }
    const struct {
        const char* field;
        long width;
        const char* heading;
        long align;
    } cols[] = {{"RecType", typeColumn || ledger ? 300 : 0, "T", 4},
                {"PayInvID", 0, "", 1},
                {"DispInvID", ledger ? 0 : 700, "1st #No", 1},
                {"NAID", 0, "NAID", 1},
                {"NAUserRef", ledger ? 750 : 0, ledger ? "C.Ref" : "", 1},
                {"NABusName", 2290, "Customer", 1},
                {"InvDate", ledger ? 0 : 820, "I. Date", 1},
                {"InvDateSort", 0, "", 1},
                {"InvRef", ledger ? 0 : 1100, "Inv Ref", 1},
                {"PayDate", 820, "P. Date", 1},
                {"PayDateSort", 0, "", 1},
                {"PayNom", 750, "P. Acc", 1},
                {"PayRef", 970, "P. Ref", 1},
                {"PayBRec", 0, "", 1},
                {"Rec'ed", 600, "Rec", 1},
                {"PayAmnt", 1025, nullptr, 7},
                {"PayAmntSort", 0, "", 1},
                {"PaymentTotal", 0, "", 1},
                {"PaymentTotalPayment", 1025, nullptr, 7},
                {"PaymentTotalPaymentSort", 0, "", 1},
                {"PaymentTotalReceipt", 1025, nullptr, 7},
                {"PaymentTotalReceiptSort", 0, "", 1},
                {"PayNomSort", 0, "", 1},
                {"PayRefSort", 0, "", 1},
                {"IsTransfer", 0, "", 1},
                {"InvDateReal", 0, "", 1},
                {"PayID", 0, "", 1},
                {"NABusNameSort", 0, "", 1},
                {"Sort", 0, "", 1},
                {"SubSort1", 0, "", 1}};
    m_dicCols.clear();
    grid.Cols(30);
    if (grid.Rows() < 1) grid.Rows(1);
    for (long c = 0; c < 30; ++c) {
        m_dicCols.insert(QString::fromLatin1(cols[c].field), c);
        grid.ColWidth(c, cols[c].width);
        QString heading = cols[c].heading ? QString::fromLatin1(cols[c].heading) : QString();
        // The three money headings are null in the table because they carry the currency symbol,
        // known at run time. Their numbers must follow if columns are moved.
        if (c == 15) heading = QStringLiteral("Amount ") + sym;
        if (c == 18) heading = QStringLiteral("Payment ") + sym;
        if (c == 20) heading = QStringLiteral("Receipt ") + sym;
        grid.TextMatrix(0, c, heading);
        grid.ColAlignmentFixed(c, cols[c].align);
    }
    // Pairs of a shown column and the hidden one that sorts it, for example 9 PayDate with 10
    // PayDateSort. The displayed dates and formatted amounts would sort as text in the wrong
    // order.
    m_ulvflexReport->SortLinks(QStringLiteral("5,27,6,7,9,10,11,22,12,23,15,16,18,19,20,21"));
    m_ulvflexReport->SetFixedSortColumns(28, 1);
    if (!ledger) xavora::pf->CalcFinalColWidth(grid, 5);
    if (blnHeadingsOnly) return;
    const bool rows = m_rsADOGrid && !(m_rsADOGrid->BOF_() && m_rsADOGrid->EOF_());
    if (rows) {
        for (long c : {0L, 14L}) grid.ColAlignment(c, forms::flexAlignCenterCenter);
        for (long c = 15; c <= 21; ++c) grid.ColAlignment(c, forms::flexAlignRightCenter);
        // After a load the totals are netted by day, as the rows are taken to arrive in date
        // order.
        CalcPaymentTotals(true);
    } else if (Visible() && ActiveControl() == flexReport && cmdAbandon->Visible() && cmdAbandon->Enabled()) {
        cmdAbandon->SetFocus();
    }
    grid.Redraw(redraw);
}

// Fills the payment and receipt columns from the row amounts. By date, neighbouring rows with the
// same PayDateSort form a group whose net stands on its last row; otherwise the rows show their
// own amounts. Grouping looks at neighbours, so by-date totals suit a grid sorted by date.
void frmGenericAmendScreen::CalcPaymentTotals(bool blnByDate)
{
    forms::FlexGrid& grid = *flexReport;
    // Nothing to total, or the columns are not mapped yet. Leaving here also avoids setting the
    // current row to one that does not exist.
    if (grid.Rows() <= grid.FixedRows() || ColOf(QStringLiteral("PayAmntSort")) < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const long side = ColOf(QStringLiteral("PaymentTotal")), amount = ColOf(QStringLiteral("PayAmnt")),
               amountSort = ColOf(QStringLiteral("PayAmntSort")), pay = ColOf(QStringLiteral("PaymentTotalPayment")),
               paySort = ColOf(QStringLiteral("PaymentTotalPaymentSort")), rec = ColOf(QStringLiteral("PaymentTotalReceipt")),
               recSort = ColOf(QStringLiteral("PaymentTotalReceiptSort")), key = ColOf(QStringLiteral("PayDateSort"));
    // Side "P" counts as money out and is negated; other sides count as money in. An amount that
    // is not numeric counts as zero.
    auto signedAmount = [&](long r) {
        const vb::Variant v(grid.TextMatrix(r, amountSort).trimmed());
        const vb::Currency c = vb::IsNumeric(v) ? vb::CCur(v) : vb::Currency();
        return grid.TextMatrix(r, side).trimmed() == QLatin1String("P") ? vb::Currency::FromRaw(-c.raw) : c;
    };
    auto clear = [&](long r, long text, long sort) {
        grid.TextMatrix(r, text, QString());
        grid.TextMatrix(r, sort, QStringLiteral("0"));
    };
    // A net of zero or more goes to the receipt column and a negative one, without its sign, to
    // the payment column. The opposite pair is cleared so that figures from an earlier sort do not
    // remain. The hidden sort cell holds the plain number beside the formatted text.
    auto writeNet = [&](long r, vb::Currency net) {
        const bool receipt = net.raw >= 0;
        const vb::Currency shown = receipt ? net : vb::Currency::FromRaw(-net.raw);
        grid.TextMatrix(r, receipt ? rec : pay, paymentsMoney(shown));
        grid.TextMatrix(r, receipt ? recSort : paySort, vb::CStr(vb::Variant(shown)));
        clear(r, receipt ? pay : rec, receipt ? paySort : recSort);
    };
    const long first = grid.FixedRows();
    // Without netting, side "S" goes to receipts and the rest to payments. The text and its sort
    // value are copied together so that sorting keeps matching what is shown.
    if (!blnByDate) {
        for (long r = first; r < grid.Rows(); ++r) {
            if (!vb::IsNumeric(vb::Variant(grid.TextMatrix(r, amountSort).trimmed()))) continue;
            const bool sale = grid.TextMatrix(r, side).trimmed() == QLatin1String("S");
            grid.TextMatrix(r, sale ? rec : pay, grid.TextMatrix(r, amount));
            grid.TextMatrix(r, sale ? recSort : paySort, grid.TextMatrix(r, amountSort));
            clear(r, sale ? pay : rec, sale ? paySort : recSort);
        }
    } else {
        QString lastKey;
        bool seen = false;
        vb::Currency running;
        for (long r = first; r < grid.Rows(); ++r) {
            if (!vb::IsNumeric(vb::Variant(grid.TextMatrix(r, amountSort).trimmed()))) continue;
            const QString k = grid.TextMatrix(r, key).toUpper();
            // Another row of the same day takes the running net over from the row above, whose
            // figures are cleared. A payment of 50.00 followed by a sale of 80.00 on one day first
            // shows 50.00 as a payment, then ends with the first row blank and 30.00 as a receipt
            // on the second.
            if (seen && k == lastKey) {
                clear(r - 1, pay, paySort);
                clear(r - 1, rec, recSort);
                running += signedAmount(r);
            } else {
                // A change of day writes the finished net on the last row of the day before. The
                // final group has no following row to trigger this, so it is written after the
                // loop.
                if (seen) writeNet(r - 1, running);
                running = signedAmount(r);
                if (!seen) writeNet(r, running);
            }
            lastKey = k;
            seen = true;
        }
        if (seen) writeNet(grid.Rows() - 1, running);
    }
    QApplication::restoreOverrideCursor();
    grid.Row(first);
}

// Checks that the row may be amended, loads the payment by its PayID and fills the boxes, then
// locks what this payment may not change. The locking steps come after SetDetailFields has opened
// the fields, and the state of the Delete button is read from what they leave.
void frmGenericAmendScreen::openPayment(bool blnAdd)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    forms::FlexGrid& grid = *flexReport;
    const long row = grid.Row();
    // Reads a cell of the current row by column name, trimmed, and gives an empty text above the
    // data rows, which makes the first test fail there.
    auto cell = [&](const char* key) { return row >= grid.FixedRows() ? grid.TextMatrix(row, ColOf(QString::fromLatin1(key))).trimmed() : QString(); };
    // 1.
    const QString recType = cell("RecType");
    // Rows of type "A" and "L" can be opened, and an "A" row also needs a numeric document number.
    // Adding is refused. These tests and the origin check come before the mode changes, so a
    // refusal leaves the list as it was.
    if ((recType != QLatin1String("A") && recType != QLatin1String("L")) || blnAdd ||
        (recType == QLatin1String("A") && !vb::IsNumeric(vb::Variant(cell("DispInvID"))))) {
        forms::Beep();
        return;
    }
    const std::int32_t payID = vb::CLng(vb::Variant(cell("PayID")));
    // 2. Payments of generated documents are amended where they were made.
    if (recType == QLatin1String("A")) {
        Shared_Orvex_Data_Functions shared;
        // The document is looked up from the payment itself rather than from the number displayed
        // in the grid.
        const std::int32_t invID = vb::NzLng(shared.GetPayField(payID, QStringLiteral("PayInvID")));
        const QString origin = vb::NzStr(pf.GetInvField(invID, QStringLiteral("InvPRCreated")));
        if (!paymentsOriginAllowed(origin)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("This payment was made against a ") + pf.TranslatePRCreated(origin) +
                                              QStringLiteral(" Invoice.\rYou cannot amend this type of record."),
                                          forms::vbExclamation, g.g_strProgName, this);
            return;
        }
    }
    // 3.
    SetSelectionMode(false);
    SetDetailFields(true);
    m_blnAmending = true;
    // 4.
    auto reports = std::dynamic_pointer_cast<clsReports>(m_objReports);
    if (!reports) vb::Raise(429, QStringLiteral("Amend Payments"), QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll clsReports"));
    reports->GetPaymentRS(m_rsEdit, QString::number(payID));
    // 5.
    const QString payNom = vb::NzStr(m_rsEdit->Fields(QStringLiteral("PayNom")).Value()).trimmed();
    // The combo shows descriptions while the payment stores a code, so the code must be found in
    // the list before the box can be filled. The lookup also leaves m_rsBank on the record whose
    // description is read in step 7.
    if (!m_rsBank || !xavora::DAO_ADO->AlignADORS(m_rsBank, payNom, QStringLiteral("Code")))
        vb::Raise(66780, QStringLiteral("Amend Payments"), QStringLiteral("Unable to find previous Payment Account"));
    // 6.
    if (recType == QLatin1String("L")) m_ulvtxtPayAmount->Enabled(false);
    // 7.
    Public_Functions::SetTextQuiet(cboPayNom, vb::NzStr(m_rsBank->Fields(QStringLiteral("FullDescription")).Value()));
    txtPayRef->Text(vb::NzStr(m_rsEdit->Fields(QStringLiteral("PayRef")).Value()));
    txtPayAmount->Text(paymentsMoney(vb::CCur(m_rsEdit->Fields(QStringLiteral("PayAmnt")).Value())));
    dtpPayDate->Value(m_rsEdit->Fields(QStringLiteral("PayDate")).Value());
    // The date's change handler is called directly, so it runs with the loaded date.
    dtpPayDate_Change();
    // 8.
    if (g.g_intACCLevel <= 1) m_ulvtxtPayAmount->Enabled(false);
    // 9. A reconciled payment keeps its account and amount.
    if (vb::NzLng(vb::Variant(cell("PayBRec"))) != 0) {
        cboPayNom->Enabled(false);
        m_ulvtxtPayAmount->Enabled(false);
        // The date of a reconciled payment stays open. Step 10 has to follow this, because a
        // reconciled transfer must end with its date closed.
        dtpPayDate->Enabled(true);
    }
    // 10. A transfer is amended with the transfer.
    if (cell("IsTransfer") == QLatin1String("Y")) {
        cboPayNom->Enabled(false);
        m_ulvtxtPayAmount->Enabled(false);
        dtpPayDate->Enabled(false);
    }
    // 11.
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdCommit->Enabled(true);
    // For an accounts payment Delete follows the amount box, so it is read after steps 8 to 10.
    // For a ledger payment, whose amount is closed anyway, the account, reference and date must
    // all be open.
    cmdDelete->Enabled(recType == QLatin1String("A") ? txtPayAmount->Enabled()
                                                     : cboPayNom->Enabled() && txtPayRef->Enabled() && dtpPayDate->Enabled());
    // 12.
    if (Visible()) {
        if (cboPayNom->Enabled()) cboPayNom->SetFocus();
        else txtPayRef->SetFocus();
        // The column under the mouse decides the first box when that box is open, so a
        // double-click on the date starts in the date. A click elsewhere keeps the account, or the
        // reference when the account is closed.
        const long col = grid.MouseCol();
        if (col == ColOf(QStringLiteral("PayDate")) && dtpPayDate->Enabled()) dtpPayDate->SetFocus();
        else if (col == ColOf(QStringLiteral("PayRef"))) txtPayRef->SetFocus();
        else if ((col == ColOf(QStringLiteral("PayAmnt")) || col == ColOf(QStringLiteral("PaymentTotalPayment")) ||
                  col == ColOf(QStringLiteral("PaymentTotalReceipt"))) &&
                 txtPayAmount->Enabled())
            txtPayAmount->SetFocus();
    }
    // 13.
    m_ulvflexReport->StoreState(ColOf(QStringLiteral("PayID")));
    highlightCurrentRow();
}

// Reloads the document's lines and payments after a payment was changed or deleted and passes them
// to InvoiceChecker. It must follow the write, so that the new state is read, and come before the
// grid is reloaded, because the document is identified from the row's cells. Transfers and rows
// not of type "A" are skipped.
void frmGenericAmendScreen::recheckPaymentDocument(long row)
{
    forms::FlexGrid& grid = *flexReport;
    auto cell = [&](const char* key) { return grid.TextMatrix(row, ColOf(QString::fromLatin1(key))).trimmed(); };
    if (cell("IsTransfer") == QLatin1String("Y") || cell("RecType") != QLatin1String("A")) return;
    jet::RecordsetPtr summary, lines, payments;
    // InvDateReal holds the date as a number, which is turned into the day-first text that is
    // passed on with the customer and reference to find the document.
    const QString date = vb::Format(vb::Variant(vb::Date(vb::NzDbl(vb::Variant(cell("InvDateReal"))))), QStringLiteral("dd/mm/yyyy"));
    Accounts_Functions::GetInvoiceLines(summary, lines, payments, vb::NzLng(vb::Variant(cell("NAID"))), date, cell("InvRef"),
                                        QStringLiteral("PS"));
    Shared_Orvex_Data_Functions().InvoiceChecker(lines, payments);
    // The recordsets were opened for this check alone, so those that exist are closed again.
    for (jet::RecordsetPtr* rs : {&summary, &lines, &payments})
        if (*rs && xavora::DAO_ADO->RSExistsNew(*rs)) (*rs)->Close();
}

// The common end of a commit and a delete. It releases the lock they took and reloads the list,
// then returns to selection mode. The focus goes to the grid before the detail fields are closed,
// so that it is not left on a disabled box.
void frmGenericAmendScreen::paymentsRefresh()
{
    xavora::pf->UnlockControl();
    m_blnAmending = false;
    LoadReportGrid(true);
    SetSelectionMode(true);
    if (Visible() && flexReport->Visible() && flexReport->Enabled()) flexReport->SetFocus();
    SetDetailFields(false);
    cmdAbandon->Caption(QStringLiteral("&Exit"));
}

// Writes the boxes back to the payment, or clears its reconciliation mark when the reference box
// holds the special text tested below. The year question comes before the lock, so the lock is not
// held while the user thinks. Both outcomes end in paymentsRefresh.
void frmGenericAmendScreen::commitPayment()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || m_rsEdit->EOF_()) return;
    // 1. A date moved into another accounting year is asked about first.
    QString question;
    const vb::Date oldDate = vb::CDate(m_rsEdit->Fields(QStringLiteral("PayDate")).Value());
    const vb::Date newDate = vb::DateOnly(vb::CDate(dtpPayDate->Value()));
    // Cancel is the default button. Choosing it keeps the payment open with the focus on the date,
    // and nothing has been written yet.
    if (VarSet::ConfirmYearChange(oldDate, newDate, question, false, QStringLiteral("Payment ")) &&
        modResize::MsgBoxCenterOnForm(question, forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK) {
        dtpPayDate->SetFocus();
        cmdDelete->Enabled(false);
        return;
    }
    // 2.
    if (!lockForCommit(QStringLiteral("Amend Payments"))) return;
    // Kept before the write, because recheckPaymentDocument needs the payment's row in the grid as
    // it was loaded.
    const long row = flexReport->Row();
    try {
        // This text in the reference box asks for un-reconciling, so it is not stored as a
        // reference, and changes made in the other boxes are not saved either.
        if (txtPayRef->Text().trimmed() != QLatin1String("%%%%")) {
            // 3.
            const QString account = chosenPayAccount(m_rsBank, cboPayNom);
            const vb::Currency amount = vb::CCur(vb::Variant(txtPayAmount->Text().trimmed()));
            // The raw values are compared, so an amount retyped in another format is no change.
            // The schedule flag is raised for a real difference, and only with switch 2 on.
            if (amount.raw != vb::CCur(m_rsEdit->Fields(QStringLiteral("PayAmnt")).Value()).raw && xavora::g_blnScheduleSwitches[2])
                g.g_blnSchUp = true;
            m_rsEdit->Edit();
            // An account that is not found in the list leaves the stored PayNom unchanged rather
            // than blanking it.
            if (!account.isEmpty()) m_rsEdit->Fields(QStringLiteral("PayNom")).SetValue(vb::Variant(account));
            m_rsEdit->Fields(QStringLiteral("PayAmnt")).SetValue(vb::Variant(amount));
            m_rsEdit->Fields(QStringLiteral("PayDate")).SetValue(vb::Variant(newDate));
            m_rsEdit->Fields(QStringLiteral("PayRef")).SetValue(vb::Variant(txtPayRef->Text().trimmed()));
            m_rsEdit->Update();
            // The payment is saved and its recordset released before the document check reads the
            // payments again.
            m_rsEdit->Close();
            m_rsEdit.reset();
            recheckPaymentDocument(row);
        } else if (Public_Functions::GetSysPwd(QStringLiteral("Un-Reconcile Payment"), this, 0)) {
            // 4. Only the reconciliation mark goes.
            m_rsEdit->Edit();
            // Account, amount, date and reference stay as stored. When the password is refused
            // nothing is written, and the refresh below still closes the payment.
            m_rsEdit->Fields(QStringLiteral("PayBRec")).SetValue(vb::Variant(std::int16_t(0)));
            m_rsEdit->Update();
        }
    } catch (const vb::Error&) {
        // The lock is normally released by paymentsRefresh, which an error skips, so it is
        // released here before the error goes on to the caller.
        pf.UnlockControl();
        throw;
    }
    // 5.
    paymentsRefresh();
}

// Deletes the open payment and rechecks its document in one transaction. The steps before it can
// still stop without a change: no record, no confirmation, no lock, or a payment that is not of
// type "A".
void frmGenericAmendScreen::deletePayment()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || m_rsEdit->EOF_()) {
        cmdDelete->Enabled(false);
        return;
    }
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Confirm Delete of Payment"),
                                      forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    const bool locked = pf.LockControl(QStringLiteral("Delete Payment"), QString());
    // Disabled whether or not the lock was gained, so the same payment cannot be deleted a second
    // time from here.
    cmdDelete->Enabled(false);
    if (!locked) {
        cmdAbandon->SetFocus();
        return;
    }
    const long row = flexReport->Row();
    if (flexReport->TextMatrix(row, ColOf(QStringLiteral("RecType"))).trimmed() != QLatin1String("A")) {
        // A ledger payment is deleted with the ledger.
        pf.UnlockControl();
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unexpected attempt to delete a Ledger Payment!"), forms::vbCritical,
                                      g.g_strProgName, this);
        return;
    }
    // The delete and the document check stand or fall together. If the check fails after the
    // delete, the rollback brings the payment back, so the document's paid state does not disagree
    // with its payments.
    g.WSDll->BeginTrans();
    try {
        m_rsEdit->Delete();
        m_rsEdit->Close();
        m_rsEdit.reset();
        // The grid has not been reloaded yet, so the row still describes the deleted payment and
        // leads to its document.
        recheckPaymentDocument(row);
        g.WSDll->CommitTrans();
    } catch (const vb::Error&) {
        // The rollback comes before the lock is released, so other users are not let in while the
        // transaction is open.
        g.WSDll->Rollback();
        pf.UnlockControl();
        throw;
    }
    paymentsRefresh();
    // Raised after the commit and the refresh, so a delete that was rolled back does not set the
    // flag.
    if (xavora::g_blnScheduleSwitches[2]) g.g_blnSchUp = true;
}
