// The generic amend screen's Commit, under the Control lock: the milk price
// of a month added, amended or written over another month's; an 'official'
// event's date and premium, or one premium block set over every listed
// event of a claim type; the outcome of a registration confirmation; the
// passports marked as received; the address labels of the listed (or the
// ticked) customers printed; a produce store's weekly check added or amended.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/CalvingOperations.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/reports/output/labels/Label_Printing.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>

namespace {

// A price box's number, 0 when it holds none.
double commitPriceOf(const forms::TextBox* box)
{
    // The text is trimmed first, so a box holding only spaces counts as blank and gives 0 without
    // a message.
    const vb::Variant text(box->Text().trimmed());
    return vb::IsNumeric(text) ? vb::CDbl(text) : 0.0;
}

// One set of prices in either of two forms. With simple set, only price is stored; otherwise fat,
// protein, transport, season and tbc are stored and price is not. The writers below choose by
// simple, so price and fat can both be filled from one box.
struct CommitMilkPrices {
    bool simple = false;
    double price = 0, fat = 0, protein = 0, transport = 0, season = 0, tbc = 0;
};

// Writes the prices into the record being edited or added.
void commitPutPrices(jet::Recordset& rs, const CommitMilkPrices& p)
{
    // The caller must already have called Edit or AddNew on rs, and must call Update afterwards.
    // All six fields are written each time, with 0 for the form not in use, so a record changed
    // from one form to the other keeps no old figures. With 28.5 in the first box, a simple price
    // gives MPPrice 28.5 and MPFat 0; a detailed one gives MPPrice 0 and MPFat 28.5.
    auto put = [&rs](const char* field, double v) { rs.Fields(QString::fromLatin1(field)).SetValue(vb::Variant(v)); };
    put("MPPrice", p.simple ? p.price : 0.0);
    put("MPFat", p.simple ? 0.0 : p.fat);
    put("MPProt", p.simple ? 0.0 : p.protein);
    put("MPTP", p.simple ? 0.0 : p.transport);
    put("MPSA", p.simple ? 0.0 : p.season);
    put("MPTBC", p.simple ? 0.0 : p.tbc);
}

// The statement that writes the prices over every row of a month.
QString commitOverwriteSql(vb::Date month, const CommitMilkPrices& p)
{
    // QString::number writes a decimal point whatever the user's locale, which the SQL text needs:
    // a decimal comma would read as a separator between values.
    auto n = [](double v) { return QString::number(v, 'g', 15); };
    // The zeroes follow the same rule as commitPutPrices, and the two must be changed together.
    // The match on MPDate is exact, so month has to be the first of the month, the date
    // commitMilkPrice stores.
    return QStringLiteral("UPDATE MilkPrice SET MPPrice = %1, MPFat = %2, MPProt = %3, MPTP = %4, MPSA = %5, MPTBC = %6 "
                          "WHERE MPDate = %7")
        .arg(n(p.simple ? p.price : 0.0), n(p.simple ? 0.0 : p.fat), n(p.simple ? 0.0 : p.protein),
             n(p.simple ? 0.0 : p.transport), n(p.simple ? 0.0 : p.season), n(p.simple ? 0.0 : p.tbc),
             ulvshared::SqlDate(month));
}

// The ids of the rows of a month, leaving out one.
QList<long> commitRowsOfMonth(vb::Date month, long lngLeaveOut)
{
    // Amending passes the record's own id, so that it does not count as a duplicate of itself;
    // adding passes 0, as the new record has no id yet.
    QList<long> ids;
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT MPID FROM MilkPrice WHERE MPDate = ") + ulvshared::SqlDate(month), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long id = vb::NzLng(rs->Fields(0L).Value());
        if (id != lngLeaveOut) ids << id;
    }
    rs->Close();
    return ids;
}

} // namespace

// Validates, then hands over to the commit for the screen's report type. A type not named in the
// chain ends in commitPassportReceipts, so a new type needs its own branch here. Each commit shown
// here that stores data takes the Control lock for itself and reports a database failure by
// throwing, which passes through here to the caller.
void frmGenericAmendScreen::cmdCommit_Click()
{
    const QString& type = m_strRptType;
    forms::Control* active = ActiveControl();
    // With no active control, cmdCommit stands in as the point up to which the controls are
    // checked. A failed check ends the commit before any lock or transaction is begun.
    if (!ValidatePrecedingControls(active ? active : cmdCommit)) return;
    if (type == QLatin1String("REJ") || type == QLatin1String("CEB") || type == QLatin1String("CES")) {
        // Nothing of their own to store: the closing step alone.
        cmdDelete->Enabled(false);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (type == QLatin1String("MPM")) commitMilkPrice();
        else if (type == QLatin1String("VAB")) commitOfficialEvents();
        else if (type == QLatin1String("APHIS")) commitConfirmations();
        else if (type == QLatin1String("LBR")) printCustomerLabels();
        else if (type == QLatin1String("PSWC")) commitWeeklyCheck();
        else if (type == QLatin1String("APS")) commitStandingOrder();
        else if (type == QLatin1String("BAU")) commitBlockUsage();
        else if (type == QLatin1String("AP")) commitPayment();
        else commitPassportReceipts();
    } catch (...) {
        // Qt keeps override cursors on a stack, so the one set above has to be taken off on the
        // failing path as well, or the wait cursor would stay after the error.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Settles first whether the month is already taken, asking the user if so, and only then opens the
// transaction, so no transaction is held open while the question waits. The lock is released by
// overwriteAsked on a cancel, by the catch block on a database error in the transaction, and by
// afterChangeRefresh on success.
void frmGenericAmendScreen::commitMilkPrice()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit) return;
    if (!lockForCommit(QStringLiteral("Add/Amend PSWC"))) return;
    // A price belongs to a month.
    const vb::Date picked = vb::CDate(dtpMPDate->Value());
    // Any day picked becomes the first of its month: 17 March is stored as 1 March. The duplicate
    // search and the overwrite compare whole dates, so they depend on this.
    const vb::Date month = vb::DateSerial(vb::Year(picked), vb::Month(picked), 1);
    dtpMPDate->Value(vb::Variant(month));
    CommitMilkPrices p;
    p.simple = chkMPSimple->Value() == 1;
    // One box serves both forms: its number is the whole price when simple is ticked and the fat
    // price when it is not.
    p.price = p.fat = commitPriceOf(txtMPPriceFat);
    p.protein = commitPriceOf(txtMPProtein);
    p.transport = commitPriceOf(txtMPTrans);
    p.season = commitPriceOf(txtMPSeason);
    p.tbc = commitPriceOf(txtMPTBC);

    // Cancel is the default button, so pressing Enter does not overwrite. On a refusal the lock is
    // already released and the focus is back on the date, so the caller only has to return.
    auto overwriteAsked = [&](const QString& first) {
        const int answer = modResize::MsgBoxCenterOnForm(
            first + QStringLiteral("\r\rDo you wish to overwrite it?"),
            forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName, this);
        if (answer == forms::vbOK) return true;
        pf.UnlockControl();
        if (Visible()) dtpMPDate->SetFocus();
        return false;
    };

    // Read before anything is changed, while m_rsEdit still stands on the record being amended.
    const long amendedID = m_blnAdding ? 0 : vb::NzLng(m_rsEdit->Fields(QStringLiteral("MPID")).Value());
    const QList<long> others = commitRowsOfMonth(month, amendedID);
    bool overwrite = false, deleteAmended = false;
    if (m_blnAdding) {
        if (!others.isEmpty()) {
            if (!overwriteAsked(QStringLiteral("A Record already exists for this Month/Year."))) return;
            overwrite = true;
        }
    } else {
        // Only a change of year or month counts as a move. A record amended within its own month
        // is updated in place without a question, even if the month holds other rows.
        const vb::Date was = vb::CDate(m_rsEdit->Fields(QStringLiteral("MPDate")).Value());
        const bool moved = vb::Year(was) != vb::Year(month) || vb::Month(was) != vb::Month(month);
        if (moved && !others.isEmpty()) {
            if (!overwriteAsked(QStringLiteral("Another Record already exists for this Month/Year."))) return;
            // The prices go into the rows already stored for the target month and the amended
            // record is deleted. For example, a March record moved to an existing April leaves
            // April with the new prices and no March record; without the deletion the old March
            // prices would remain.
            overwrite = deleteAmended = true;
        }
    }

    // The overwrite and the removal of the amended month are stored together.
    g.WSDll->BeginTrans();
    try {
        if (overwrite) {
            // dbFailOnError makes Jet raise an error when a row cannot be updated. Without it the
            // failure would pass unnoticed and the transaction would be committed.
            g.DBDll->Execute(commitOverwriteSql(month, p), jet::dbFailOnError);
            if (deleteAmended) m_rsEdit->Delete();
        } else if (m_blnAdding) {
            m_rsEdit->AddNew();
            m_rsEdit->Fields(QStringLiteral("MPDate")).SetValue(vb::Variant(month));
            commitPutPrices(*m_rsEdit, p);
            m_rsEdit->Update();
        } else {
            m_rsEdit->Edit();
            m_rsEdit->Fields(QStringLiteral("MPDate")).SetValue(vb::Variant(month));
            commitPutPrices(*m_rsEdit, p);
            m_rsEdit->Update();
        }
        g.WSDll->CommitTrans();
    } catch (const vb::Error&) {
        // CancelUpdate raises an error itself when no Edit or AddNew is pending, as after a failed
        // overwrite. That error is swallowed so that the rollback and the unlock still run and the
        // first error is the one thrown on.
        try {
            m_rsEdit->CancelUpdate();
        } catch (const vb::Error&) {
        }
        g.WSDll->Rollback();
        pf.UnlockControl();
        throw;
    }
    // Cleared only after the commit. If storing fails, the screen is still adding and another try
    // adds the record again instead of editing one.
    m_blnAdding = false;
    afterChangeRefresh();
    cmdDelete->Enabled(false);
}

// The common ending of the milk price, official event and weekly check commits. It releases the
// Control lock, so it must be called with the lock held and after the data is stored; the grid is
// then reloaded from what was stored.
void frmGenericAmendScreen::afterChangeRefresh()
{
    xavora::pf->UnlockControl();
    m_blnAmending = false;
    LoadReportGrid(true);
    SetSelectionMode(true);
    // The focus moves only to a grid that is visible and enabled on a visible screen, as a control
    // in another state cannot take it.
    if (Visible() && msgReport->Visible() && msgReport->Enabled()) msgReport->SetFocus();
    SetDetailFields(false);
    cmdAbandon->Caption(QStringLiteral("&Exit"));
}

// Works in one of two ways: with the block box ticked, the premium is set over the listed events
// and their dates are left alone; otherwise the one event in m_rsEdit gets its date and premium.
// Either way the changes are in one transaction, so a block is stored whole or not at all.
void frmGenericAmendScreen::commitOfficialEvents()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!lockForCommit(QStringLiteral("Amend BSPS"))) return;
    const bool blockSet = chkBlockSet->Value() == 1;
    g.WSDll->BeginTrans();
    try {
        if (blockSet) {
            // The listed events, in ear-tag order then date.
            QStringList ids;
            const long idCol = ColOf(QStringLiteral("UseID"));
            for (long r = msgReport->FixedRows(); r < msgReport->Rows(); ++r) {
                const vb::Variant id(msgReport->TextMatrix(r, idCol).trimmed());
                // Rows with a non-zero RowData or without a numeric id are passed over. CLng turns
                // each id into a plain whole number before it is joined into the SQL text.
                if (msgReport->RowData(r) == 0 && vb::IsNumeric(id)) ids << QString::number(vb::CLng(id));
            }
            const QString premiumText = txtPremium->Text().trimmed();
            const vb::Currency premium =
                vb::IsNumeric(vb::Variant(premiumText)) ? vb::CCur(vb::Variant(premiumText)) : vb::Currency();
            vb::Currency perEvent, remainder;
            // The division into perEvent and remainder is made here from the number of listed ids;
            // the loop below gives the remainder to a single event.
            BlockSetShares(premium, static_cast<long>(ids.size()), optTotal->Value(), txtPremium->Enabled(), perEvent,
                           remainder);
            // With no events listed the IN list would be empty, which is not valid SQL.
            if (!ids.isEmpty()) {
                // Right-aligns the tag in 14 characters, so that the fixed positions used in the
                // sort below hold for shorter tags and for a missing one. The sort takes
                // characters 1 to 8, then 10 to 14, then 9: ABCDEFGHIJKLMN is ordered as
                // ABCDEFGHJKLMNI. The LEFT JOIN keeps events that have no matching animal.
                const QString tag = QStringLiteral("Right(Space(14) & Nz(Livestock.LSEarTag, ''), 14)");
                jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
                    QStringLiteral("SELECT Usage.UseID FROM Usage LEFT JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo "
                                   "WHERE Usage.UseID IN (%1) ORDER BY 'A' & Left(%2, 8) & Mid(%2, 10, 5) & Mid(%2, 9, 1) & "
                                   "Left(Nz(Livestock.LSIDType, '') & '   ', 3) & 'Z', Usage.UseDate, Usage.UseID")
                        .arg(ids.join(u','), tag),
                    jet::dbOpenSnapshot);
                QList<long> ordered;
                for (; !rs->EOF_(); rs->MoveNext()) ordered << vb::NzLng(rs->Fields(0L).Value());
                rs->Close();
                for (int i = 0; i < ordered.size(); ++i) {
                    // The last event in the sorted order takes the remainder, so the order decides
                    // which one differs. If three events had shares of 33.33 and a remainder of
                    // 0.01, they would get 33.33, 33.33 and 33.34, together 100.00.
                    const vb::Currency value = i == ordered.size() - 1 ? perEvent + remainder : perEvent;
                    // Four decimals are the full precision of a Currency, and the 'f' format keeps
                    // exponents out of the statement.
                    g.DBDll->Execute(QStringLiteral("UPDATE Usage SET UseValue = %1 WHERE UseID = %2")
                                         .arg(QString::number(value.ToDouble(), 'f', 4))
                                         .arg(ordered[i]),
                                     jet::dbFailOnError);
                }
            }
        } else if (m_rsEdit) {
            m_rsEdit->Edit();
            m_rsEdit->Fields(QStringLiteral("UseDate")).SetValue(dtpActionDate->Value());
            // A disabled premium box leaves the stored value untouched. An enabled box that is
            // blank or not numeric stores 0.
            if (txtPremium->Enabled()) {
                const vb::Variant premium(txtPremium->Text().trimmed());
                m_rsEdit->Fields(QStringLiteral("UseValue")).SetValue(vb::IsNumeric(premium) ? vb::Variant(vb::CCur(premium)) : vb::Variant(0.0));
            }
            m_rsEdit->Update();
        }
        g.WSDll->CommitTrans();
    } catch (const vb::Error&) {
        // Only the single event uses an edit on m_rsEdit; the block is written by statements,
        // which the rollback alone undoes.
        if (m_rsEdit && !blockSet) {
            try {
                m_rsEdit->CancelUpdate();
            } catch (const vb::Error&) {
            }
        }
        g.WSDll->Rollback();
        pf.UnlockControl();
        throw;
    }
    afterChangeRefresh();
    // Unticked once the block is stored, so that the next commit does not set a whole block again
    // unless it is asked for.
    if (chkBlockSet->Value() != 0) chkBlockSet->Value(0);
    cmdDelete->Enabled(false);
}

// On true the caller holds the lock and has to release it. On false nothing is held: the caller
// must return at once, without unlocking, and the focus has gone to the Abandon button.
bool frmGenericAmendScreen::lockForCommit(const QString& strLock)
{
    if (xavora::pf->LockControl(strLock, QString())) return true;
    cmdAbandon->SetFocus();
    cmdDelete->Enabled(false);
    return false;
}

// Turns the chosen outcome and the ticks in the grid into lists of passed and failed records, one
// pair for each run of rows sharing a transaction and record type, and stores them all in one
// transaction. Afterwards it moves on to the first confirmation still waiting.
void frmGenericAmendScreen::commitConfirmations()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!lockForCommit(QStringLiteral("APHIS Confirmation"))) return;
    const QString status = cboPassFail->Text().trimmed().toUpper();
    // Any other text in the box, a blank included, sets none of the three. Nothing is then stored,
    // but the list of waiting confirmations is still read again below.
    const bool allPassed = status == QLatin1String("ALL PASSED"), allFailed = status == QLatin1String("ALL FAILED"),
               someFailed = status == QLatin1String("SOME FAILED");
    forms::FlexGrid& grid = *msgReport;
    const long colID = ColOf(QStringLiteral("LSIDNo")), colType = ColOf(QStringLiteral("RecordType")),
               colRecord = ColOf(QStringLiteral("RecordID")), colTID = ColOf(QStringLiteral("MoveRegTransactionID")),
               colTag = ColOf(QStringLiteral("TagText"));
    g.WSDll->BeginTrans();
    try {
        if (allPassed || allFailed || someFailed) {
            QString groupTID, groupType;
            QStringList passed, failed;
            // Stores what was collected for the current group, then empties both lists for the
            // next one. Failed records are set to MRS_READY with an empty transaction id, while
            // passed ones are set to MRS_CONFIRMED_APHIS under the group's own id. A group with a
            // blank transaction id or record type is dropped without being stored.
            auto writeGroup = [&] {
                if (!groupTID.trimmed().isEmpty() && !groupType.trimmed().isEmpty()) {
                    // Record type S tells SetRegResultForRecords that the ids are those of events;
                    // all the ids of one call are of one kind, which is why a change of type also
                    // starts a new group.
                    const bool events = groupType == QLatin1String("S");
                    if (!failed.isEmpty()) {
                        Animal_Functions::SetRegResultForRecords(MRS_READY, QString(), failed.join(u','), events, QString());
                        if (xavora::g_blnScheduleSwitches[3]) g.g_blnSchUp = true;
                    }
                    if (!passed.isEmpty()) {
                        Animal_Functions::SetRegResultForRecords(MRS_CONFIRMED_APHIS, groupTID, passed.join(u','), events,
                                                                 QString());
                        if (xavora::g_blnScheduleSwitches[3]) g.g_blnSchUp = true;
                    }
                }
                passed.clear();
                failed.clear();
            };
            for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
                if (!vb::IsNumeric(vb::Variant(grid.TextMatrix(r, colID)))) continue;   // the file headers
                const QString tid = grid.TextMatrix(r, colTID), recordType = grid.TextMatrix(r, colType);
                // The first row also comes through here, when both lists are still empty and
                // writeGroup stores nothing. Rows of one group that are not adjacent are merely
                // stored in several calls.
                if (tid != groupTID || recordType != groupType) {
                    writeGroup();
                    groupTID = tid;
                    groupType = recordType;
                }
                const vb::Variant record(grid.TextMatrix(r, colRecord).trimmed());
                if (!vb::IsNumeric(record)) continue;
                const QString id = QString::number(vb::CLng(record));
                // Ticks count only under SOME FAILED. With records 11, 12 and 13 listed and 12
                // ticked, 12 fails and 11 and 13 pass; under ALL PASSED the tick is ignored and
                // all three pass.
                if (allFailed || (someFailed && grid.TextMatrix(r, colTag) == QLatin1String("Y"))) failed << id;
                else passed << id;
            }
            // The last group has no following row to set off its writing, so without this call it
            // would be lost.
            writeGroup();
        }
        g.WSDll->CommitTrans();
    } catch (const vb::Error&) {
        g.WSDll->Rollback();
        pf.UnlockControl();
        throw;
    }
    pf.UnlockControl();
    // The confirmations still waiting, or the screen closes.
    m_rsConfirmIDs = Animal_Reports::APHISConfirmationQuery(QString(), true, false);
    // BOF and EOF true together mean that the recordset is empty.
    if (!m_rsConfirmIDs || (m_rsConfirmIDs->BOF_() && m_rsConfirmIDs->EOF_())) {
        forms::Unload(*this);
        // Nothing on the screen is used after the unload, hence the return straight away.
        return;
    }
    m_ulvcboConfirmationID->DAORecordset(m_rsConfirmIDs);
    m_rsConfirmIDs->MoveFirst();
    Public_Functions::SetTextQuiet(cboConfirmationID, vb::NzStr(m_rsConfirmIDs->Fields(QStringLiteral("MoveRegReceiptID")).Value()));
    Public_Functions::SetTextQuiet(cboPassFail, QString());
    m_strLastStatus.clear();
    LoadReportGrid(true);
    cmdDelete->Enabled(false);
}

// Handles the ticked rows by their MethodType: C marks the passport as received, P creates a
// claim, and a row with another value is passed over. One date serves them all, and a failure on
// one row rolls back the others too.
void frmGenericAmendScreen::commitPassportReceipts()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!lockForCommit(QStringLiteral("Mark Passport Receipts"))) return;
    forms::FlexGrid& grid = *msgReport;
    const long colID = ColOf(QStringLiteral("LSIDNo")), colMethod = ColOf(QStringLiteral("MethodType")),
               colTag = ColOf(QStringLiteral("TagText"));
    const vb::Date passportDate = vb::CDate(dtpPassportDate->Value());
    g.WSDll->BeginTrans();
    try {
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, colTag) != QLatin1String("Y")) continue;
            const vb::Variant animal(grid.TextMatrix(r, colID).trimmed());
            if (!vb::IsNumeric(animal)) continue;
            const QString method = grid.TextMatrix(r, colMethod).trimmed();
            if (method == QLatin1String("C"))
                Animal_Functions::MarkPassportReceived(vb::CLng(animal), vb::Format(vb::Variant(passportDate), QStringLiteral("dd/mm/yyyy")));
            else if (method == QLatin1String("P"))
                IndividualAnimalStatusModule::CreateBSPSClaim(vb::CLng(animal), QStringLiteral("P"), passportDate, 0);
        }
        g.WSDll->CommitTrans();
    } catch (const vb::Error&) {
        g.WSDll->Rollback();
        pf.UnlockControl();
        throw;
    }
    pf.UnlockControl();
    g.g_blnSchUp = true;
    // LoadReportGrid reports through noRows whether the reload found anything. With no rows left
    // there is nothing more to mark, and the screen closes.
    bool noRows = false;
    LoadReportGrid(false, true, noRows);
    if (noRows) {
        forms::Unload(*this);
        return;
    }
    cmdDelete->Enabled(false);
}

// Changes no records of the screen's own, so it runs without the Control lock or a transaction.
// Cancelling the options leaves before the label list is touched.
void frmGenericAmendScreen::printCustomerLabels()
{
    std::int32_t skip = 0, copies = 0;
    // cmdCommit_Click has already set the wait cursor. The arrow is laid over it while the user
    // answers the dialog, and the restore brings the wait cursor back for the printing.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool go = Label_Printing::GetLabelPrintOptions(0, this, skip, copies, false, false);
    QApplication::restoreOverrideCursor();
    if (!go) return;
    forms::FlexGrid& grid = *msgReport;
    const long colID = ColOf(QStringLiteral("NAID")), colTag = ColOf(QStringLiteral("TAGTEXT"));
    bool ticked = false;
    // Stops at the first tick found. If there is none, the loop below takes every listed customer;
    // if there is one, only the ticked customers.
    for (long r = grid.FixedRows(); r < grid.Rows() && !ticked; ++r) ticked = grid.TextMatrix(r, colTag) == QLatin1String("Y");
    bool first = true;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (ticked && grid.TextMatrix(r, colTag) != QLatin1String("Y")) continue;
        const vb::Variant id(grid.TextMatrix(r, colID).trimmed());
        if (!vb::IsNumeric(id)) continue;
        // A copies value below 1 still gives one entry. Two customers with 3 copies make 6 calls,
        // and only the very first of them passes first as true.
        for (std::int32_t c = 0; c < std::max<std::int32_t>(copies, 1); ++c) {
            Label_Printing::AddToLabelList(vb::CLng(id), first);
            first = false;
        }
    }
    if (first) return;   // nobody listed
    Label_Printing::PrintLabels(this, this, QStringLiteral("TEMP_NAID_LIST"), QStringLiteral("NAID"), nullptr, 0, false,
                                nullptr, skip, copies, false, false, QString(), false);
}

// Stores a single record through m_rsEdit, so there is no transaction: a failure before Update
// completes is undone with CancelUpdate.
void frmGenericAmendScreen::commitWeeklyCheck()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit) return;
    if (!lockForCommit(QStringLiteral("Add/Amend PSWC"))) return;
    // A new check is formatted by freshly read defaults; an amended one uses those already held in
    // m_psWCDef.
    if (m_blnAdding) m_psWCDef = VarSet::GetPSWCDefaults();
    try {
        if (m_blnAdding) m_rsEdit->AddNew();
        else m_rsEdit->Edit();
        auto put = [this](const QString& field, const vb::Variant& v) { m_rsEdit->Fields(field).SetValue(v); };
        put(QStringLiteral("PSWCStoreLocation"),
            vb::Variant(static_cast<std::int32_t>(chosenIn(m_rsStores, cboLocation, QStringLiteral("SLGDesc"), QStringLiteral("SLGNo")))));
        put(QStringLiteral("PSWCNAID"),
            vb::Variant(static_cast<std::int32_t>(chosenIn(m_rsOperators, cboOperator, QStringLiteral("NABusName"), QStringLiteral("NAID")))));
        put(QStringLiteral("PSWCDate"), vb::Variant(vb::DateOnly(vb::CDate(dtpDate->Value()))));
        put(QStringLiteral("PSWCBirds"), vb::Variant(chkBirds->Value() == 1));
        put(QStringLiteral("PSWCRodents"), vb::Variant(chkRodents->Value() == 1));
        for (int i = 0; i < 8; ++i) {
            QString text = txtTemp[static_cast<size_t>(i)]->Text();
            // The defaults hold three entries for each check, of which the second gives its type
            // and the third its decimals. For i = 2 these are entries 7 and 8. An entry that is
            // not there reads as empty, so its check is handled as text.
            if (m_psWCDef.value(3 * i + 1).trimmed() == QLatin1String("N")) {
                // A number in its decimals; any other text as it stands (the
                // format leaves it as it is), no longer than the field.
                const vb::Variant v(text.trimmed());
                text = vb::Format(v, Public_Functions::GetNumberFormat(m_psWCDef.value(3 * i + 2).trimmed().toInt()))
                           .left(10);
            } else {
                text = text.left(10);
                if (m_blnAdding && i == 4) text = text.trimmed();
            }
            // The letter follows the index, from PSWCCheckA for 0 to PSWCCheckH for 7, so the
            // order of the boxes in txtTemp must match the order of the fields.
            put(QStringLiteral("PSWCCheck") + QChar(QLatin1Char(char('A' + i))), vb::Variant(text));
        }
        // The follow-up action's field holds 60 characters, as its box.
        put(QStringLiteral("PSWCDesc"), vb::Variant(txtAction->Text().left(60)));
        m_rsEdit->Update();
    } catch (const vb::Error&) {
        try {
            m_rsEdit->CancelUpdate();
        } catch (const vb::Error&) {
        }
        pf.UnlockControl();
        throw;
    }
    (void)g;
    m_blnAdding = false;
    afterChangeRefresh();
    cmdDelete->Enabled(false);
}
