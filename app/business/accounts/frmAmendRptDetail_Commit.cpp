// The report-group editor's shares grid (management account groups), its
// commit under the Control lock in one transaction, and its delete.
#include "app/business/accounts/frmAmendRptDetail.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/FieldNumber.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QApplication>

namespace {

// Rolls back on the workspace when there is one, otherwise on the database, the same choice made
// when the transaction began. A failure here is swallowed so that the caller can still report the
// error that caused it.
void rptDetailRollback()
{
    try {
        if (xavora::g_wsDataSet) xavora::g_wsDataSet->Rollback();
        else xavora::g_dbDataSet->Rollback();
    } catch (const std::exception&) {
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The shares grid

void frmAmendRptDetail::gridKeyPress(int& KeyAscii)
{
    // The codes of a P or B group are for viewing only, so the key is swallowed.
    if (m_type != QLatin1String("G")) {
        KeyAscii = 0;
        return;
    }
    // A digit on a data row opens the editor with that digit as its first text. The key is zeroed
    // so that it is not handled a second time.
    if (KeyAscii >= '0' && KeyAscii <= '9' && msgNomsInc->Row() >= msgNomsInc->FixedRows()) {
        const QString digit = QString(QChar(KeyAscii));
        KeyAscii = 0;
        OpenShareEdit(digit, false);
    }
}

void frmAmendRptDetail::gridDblClick()
{
    if (m_type != QLatin1String("G")) return;
    const long row = msgNomsInc->Row();
    if (row < msgNomsInc->FixedRows() || row >= msgNomsInc->Rows() - 1) return;
    // A double-click starts from the present share with all of it selected, so the first digit
    // typed replaces it.
    OpenShareEdit(msgNomsInc->TextMatrix(row, shareColumn()).trimmed(), true);
}

void frmAmendRptDetail::OpenShareEdit(const QString& strStart, bool blnSelectAll)
{
    if (m_type != QLatin1String("G")) return;
    if (msgNomsInc->Col() < shareColumn()) msgNomsInc->Col(shareColumn());
    // The box opens only over its cell in view: the grid scrolls to it first.
    if (!msgNomsInc->ShowEditorCell()) return;
    // The cell is remembered because the grid's current row may have changed by the time the share
    // is stored, for instance when the user clicks another row.
    m_editRow = msgNomsInc->Row();
    m_editCol = msgNomsInc->Col();
    // A cancel flag left from an earlier edit would make the box's LostFocus skip storing this
    // one.
    m_editCancelled = false;
    // Cell positions are relative to the grid, while the box belongs to the frame, so the grid's
    // own position is added.
    txtGridAmend->Move(msgNomsInc->Left() + msgNomsInc->CellLeft(), msgNomsInc->Top() + msgNomsInc->CellTop(),
                       msgNomsInc->CellWidth(), msgNomsInc->CellHeight());
    txtGridAmend->Text(strStart);
    txtGridAmend->Visible(true);
    txtGridAmend->ZOrder(0);
    if (blnSelectAll) {
        txtGridAmend->SelStart(0);
        txtGridAmend->SelLength(int(strStart.size()));
    } else {
        // The caret goes after the digit that opened the box, so typing 4 and then 5 gives 45 and
        // not 54.
        txtGridAmend->SelStart(int(strStart.size()));
    }
    if (Visible()) txtGridAmend->SetFocus();
}

void frmAmendRptDetail::editKeyPress(int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        // After a refusal the box stays open on the same row. After a store it is hidden, so the
        // loss of focus that follows finds no open edit and changes nothing.
        if (!StoreShareEdit()) return;
        // On to the next row's share.
        if (m_editRow + 1 < msgNomsInc->Rows()) msgNomsInc->Row(m_editRow + 1);
        msgNomsInc->Col(shareColumn());
        if (Visible()) msgNomsInc->SetFocus();
        return;
    }
    // Escape gets this far because the form's KeyDown handler steps aside while the box has the
    // focus.
    if (KeyAscii == 27) {
        KeyAscii = 0;
        DropShareEdit();
        return;
    }
    // Digits and Backspace (8) go through; other characters are swallowed with a beep. This keeps
    // signs and decimal points from being typed, and the upper limit is checked on storing.
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == 8) return;
    KeyAscii = 0;
    forms::Beep();
}

// Takes the box's text into the remembered grid row. It is called on Enter, on loss of focus and
// by cmdCommit_Click, so it returns true straight away when no edit is open.
bool frmAmendRptDetail::StoreShareEdit()
{
    if (!txtGridAmend->Visible() || m_editRow < msgNomsInc->FixedRows()) return true;
    // The box losing the focus to the refusal's own message stores nothing.
    if (m_storingShare) return false;
    // The flag is lowered by the destructor, so every way out of the method clears it, an
    // exception included. Left raised, it would block all later shares.
    struct Storing {
        bool& on;
        explicit Storing(bool& b) : on(b) { on = true; }
        ~Storing() { on = false; }
    } storing(m_storingShare);
    const QString text = txtGridAmend->Text().trimmed();
    // Nothing is no share; a share is a whole per cent, kept as a fraction of one.
    long share = 0;
    if (!text.isEmpty()) {
        ulvshared::NumberRule percent;
        percent.least = 0;
        percent.most = 100;
        const ulvshared::FieldNumber n = ulvshared::ReadFieldNumber(
            jet::JetType::Long, text, msgNomsInc->TextMatrix(0, shareColumn()).trimmed(), percent);
        if (!n.fits) {
            // The text stays in the box as typed, with the words.
            m_refusedShare = txtGridAmend->Text();
            forms::Beep();
            modResize::MsgBoxCenterOnForm(n.refusal, forms::vbInformation, xavora::g->g_strProgName, this);
            // The refused text is selected so that the next digit replaces it.
            if (Visible() && txtGridAmend->Visible()) {
                txtGridAmend->SetFocus();
                txtGridAmend->SelStart(0);
                txtGridAmend->SelLength(int(txtGridAmend->Text().size()));
            }
            return false;
        }
        share = long(n.value);
    }
    m_refusedShare.clear();
    // The share is written back as a plain number, so "045" becomes 45 and an empty box becomes 0.
    msgNomsInc->TextMatrix(m_editRow, shareColumn(), vb::Format(vb::Variant(std::int32_t(share)), QStringLiteral("#0")));
    // Column 3 holds what the other groups take of this account and does not change here. With 60
    // there and a new share of 25, the total in column 2 becomes 85.
    const long others = msgNomsInc->TextMatrix(m_editRow, 3).trimmed().toLong();
    msgNomsInc->TextMatrix(m_editRow, 2, QString::number(others + share));
    if (Enabled()) {
        txtGridAmend->Visible(false);
        txtGridAmend->Text(QString());
        txtGridAmend->BackColor(forms::vbWindowBackground);
    }
    return true;
}

void frmAmendRptDetail::DropShareEdit()
{
    // The flag must be raised before the box is hidden, because hiding it can raise LostFocus,
    // which would otherwise store the text being dropped.
    m_editCancelled = true;
    txtGridAmend->Visible(false);
    txtGridAmend->Text(QString());
    if (Visible()) msgNomsInc->SetFocus();
}

// ---------------------------------------------------------------------------
// Commit and delete

bool frmAmendRptDetail::nomTypesChosen() const { return cboNomTypes->Enabled(); }

// Writes a P or B group through m_rsGroup, either as a new row or over the current one. It starts
// no transaction of its own: cmdCommit_Click has opened one and rolls it back if an error leaves
// this method.
bool frmAmendRptDetail::commitPB()
{
    auto& g = *xavora::g;
    // Validation and the combo's events move this recordset too, so it is placed on the chosen
    // heading again before the number is read.
    xavora::DAO_ADO->AlignDAORS(m_rsHeadings, cboHeading->Text().trimmed(), QStringLiteral("RHDesc"));
    const std::int32_t heading = vb::NzLng((*m_rsHeadings)(QStringLiteral("RHNo")));
    // An empty code means that the nominal types box was disabled or matched nothing. When
    // amending, that is taken as "keep what is stored".
    QString code;
    if (nomTypesChosen() &&
        xavora::DAO_ADO->AlignADORS(m_rsNomTypes, cboNomTypes->Text().trimmed(), QStringLiteral("FullDescription")))
        code = vb::NzStr(m_rsNomTypes->Fields(QStringLiteral("Code")).Value()).trimmed();
    if (m_new) {
        // The new group's number comes from the control record and is raised by one further down:
        // if 41 is read, the group gets 41 and 42 is left for the next. The read and the raise
        // belong together under the Control lock.
        const std::int32_t no = vb::NzLng(g.g_rsControl->Fields(QStringLiteral("CFNextPLGroupNo")).Value());
        m_rsGroup->AddNew();
        m_rsGroup->Fields(QStringLiteral("PLGroupNo")).SetValue(vb::Variant(no));
        m_rsGroup->Fields(QStringLiteral("PLDesc")).SetValue(vb::Variant(txtDescription->Text().trimmed()));
        // Under heading 1 of the P report the box is disabled and gives no code, so "ER" is stored
        // for both kinds.
        m_rsGroup->Fields(QStringLiteral("PLNomTypes"))
            .SetValue(vb::Variant(m_type == QLatin1String("P") && heading == 1 ? QStringLiteral("ER") : code));
        m_rsGroup->Fields(QStringLiteral("PLSeq")).SetValue(vb::Variant(txtSeq->Text().trimmed()));
        m_rsGroup->Fields(QStringLiteral("PLRptHeadNo")).SetValue(vb::Variant(heading));
        m_rsGroup->Update();
        g.g_rsControl->Edit();
        g.g_rsControl->Fields(QStringLiteral("CFNextPLGroupNo")).SetValue(vb::Variant(std::int32_t(no + 1)));
        g.g_rsControl->Update();
        return true;
    }
    m_rsGroup->Edit();
    m_rsGroup->Fields(QStringLiteral("PLDesc")).SetValue(vb::Variant(txtDescription->Text().trimmed()));
    if (m_type == QLatin1String("P")) {
        // Heading 1 again decides the types by itself: blank for group 0, "ER" for the others.
        // Under other headings a locked group keeps its types.
        if (heading == 1) m_rsGroup->Fields(QStringLiteral("PLNomTypes")).SetValue(vb::Variant(m_id == 0 ? QString() : QStringLiteral("ER")));
        else if (!m_locked && !code.isEmpty()) m_rsGroup->Fields(QStringLiteral("PLNomTypes")).SetValue(vb::Variant(code));
    } else if (!code.isEmpty()) {
        m_rsGroup->Fields(QStringLiteral("PLNomTypes")).SetValue(vb::Variant(code));
    }
    m_rsGroup->Fields(QStringLiteral("PLSeq")).SetValue(vb::Variant(txtSeq->Text().trimmed()));
    m_rsGroup->Fields(QStringLiteral("PLRptHeadNo")).SetValue(vb::Variant(heading));
    m_rsGroup->Update();
    return true;
}

// Saves the group's own row, then replaces its shares with those in the grid. Like commitPB, it
// depends on the transaction opened by cmdCommit_Click.
void frmAmendRptDetail::commitG()
{
    jet::Database& db = *xavora::g_dbDataSet;
    const QString n = QString::number(m_id);
    const ulvshared::FieldNumber units = NumberOfUnits();
    const bool whole = units.fits;
    db.Execute(QStringLiteral("UPDATE CostCentreGroup SET CCGDesc = ") + ulvshared::SqlQuote(txtDescription->Text().trimmed()) +
                   QStringLiteral(", CCGCostUnit = ") + ulvshared::SqlQuote(cboCostUnit->Text().trimmed().left(10)) +
                   QStringLiteral(", CCGNoOfUnits = ") + QString::number(whole ? qint64(units.value) : 0) +
                   QStringLiteral(" WHERE CCGNo = ") + n,
               jet::dbFailOnError);
    // The old shares are removed as a whole and the grid's are inserted again, so an account whose
    // share was set to 0 simply has no row afterwards. The delete must come before the inserts.
    db.Execute(QStringLiteral("DELETE FROM CostCentreGroupContents WHERE CCGCCCGNo = ") + n, jet::dbFailOnError);
    m_rejectedShares.clear();
    for (long r = msgNomsInc->FixedRows(); r < msgNomsInc->Rows(); ++r) {
        const long share = msgNomsInc->TextMatrix(r, shareColumn()).trimmed().toLong();
        const QString cc = msgNomsInc->TextMatrix(r, 0).trimmed();
        // The blank row of an empty grid has no account number and is passed over here.
        if (share <= 0 || cc.isEmpty()) continue;
        try {
            // Shares are typed as per cents and stored as fractions, so 25 becomes 0.25.
            // QString::number writes a decimal point in every locale; a comma would split the
            // value in the SQL list.
            db.Execute(QStringLiteral("INSERT INTO CostCentreGroupContents (CCGCCCGNo, CCGCCostCentreNo, CCGCCostProportion) "
                                      "VALUES (") +
                           n + QStringLiteral(", ") + QString::number(cc.toLong()) + QStringLiteral(", ") +
                           QString::number(double(share) / 100.0, 'g', 6) + QLatin1Char(')'),
                       jet::dbFailOnError);
        } catch (const vb::Error&) {
            // A refused row is noted by name and the loop goes on, so the other shares are still
            // saved. Errors from the two statements before the loop are not caught here and undo
            // the whole commit.
            m_rejectedShares << msgNomsInc->TextMatrix(r, 1).trimmed();
        }
    }
}

// Validates, stores an open share, takes the lock, writes in one transaction, frees the lock and
// closes. The checks that may need the user come before the lock, so it is not held while they
// correct an entry.
void frmAmendRptDetail::cmdCommit_Click()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!ValidateUpToControl(cmdCommit)) return;
    // A share still being typed is stored first; one refused (and told) stops the commit.
    if (txtGridAmend->Visible() && !m_editCancelled &&
        (txtGridAmend->Text() == m_refusedShare || !StoreShareEdit()))
        return;
    // Without the lock nothing is written. The form stays open with its entries, and the focus
    // goes to Abandon.
    if (!pf.LockControl(QStringLiteral("Add/Amend Rpt Detail"), g.g_strCurrentDataSet)) {
        if (cmdAbandon->Visible() && cmdAbandon->Enabled()) cmdAbandon->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The workspace is used when there is one, otherwise the database. Commit and rollback must
    // make the same choice, or they would act on a different transaction.
    if (xavora::g_wsDataSet) xavora::g_wsDataSet->BeginTrans();
    else xavora::g_dbDataSet->BeginTrans();
    try {
        QString amended;
        if (m_type == QLatin1String("G")) {
            commitG();
            amended = QStringLiteral("G") + QString::number(m_id) + QStringLiteral(" - ") + txtDescription->Text().trimmed();
        } else if (m_type == QLatin1String("P") || m_type == QLatin1String("B")) {
            commitPB();
            amended = QStringLiteral("Rpt Group");
        } else {
            modResize::MsgBoxCenterOnForm(QStringLiteral("AmendRptDetail - Unknown Type on Commit"), forms::vbCritical,
                                          g.g_strProgName, this);
        }
        // frmAmendRptDetailShow returns true when it finds this text filled, for example "G3 -
        // Transport". It stays untouched for an unknown type.
        if (!amended.isEmpty()) g.g_strLastAmendedItem = amended;
        if (xavora::g_wsDataSet) xavora::g_wsDataSet->CommitTrans();
        else xavora::g_dbDataSet->CommitTrans();
    } catch (const vb::Error& e) {
        try {
            // An error between AddNew or Edit and Update leaves a pending change on the recordset.
            // It is dropped so that the user can commit again; a management group may have no such
            // recordset, hence the test.
            if (m_rsGroup) m_rsGroup->CancelUpdate();
        } catch (const vb::Error&) {
        }
        // The rollback comes before the lock is freed, so the unfinished changes are gone by the
        // time it is released. The form stays open with the entries as typed.
        rptDetailRollback();
        pf.UnlockControl();
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        ErrorHandling::ShowHandledError(e, QStringLiteral("frmAmendRptDetail.Commit"));
        return;
    }
    pf.UnlockControl();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Shares the data set would not take are said, not lost without a word.
    if (!m_rejectedShares.isEmpty())
        modResize::MsgBoxCenterOnForm(QStringLiteral("The shares of these Management Accounts could not be saved:\r\n\r\n") +
                                          m_rejectedShares.join(QStringLiteral("\r\n")),
                                      forms::vbExclamation, g.g_strProgName, this);
    // Closing comes last because the message about refused shares is centred on this form.
    forms::Unload(*this);
}

// Deletes under the same Control lock as a commit. A management group is only emptied, while a P
// or B group's row is removed.
void frmAmendRptDetail::cmdDelete_Click()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    auto toAbandon = [this] {
        if (cmdAbandon->Visible() && cmdAbandon->Enabled()) cmdAbandon->SetFocus();
    };
    if (!pf.LockControl(QStringLiteral("Delete Rpt Group"), g.g_strCurrentDataSet)) return toAbandon();
    jet::Database& db = *xavora::g_dbDataSet;
    try {
        if (m_type == QLatin1String("G")) {
            // The group's row is kept and marked "@Empty", so its number can be used again by
            // giving it a description. The mark and the removal of its shares go in one
            // transaction so that neither happens alone.
            if (xavora::g_wsDataSet) xavora::g_wsDataSet->BeginTrans();
            else db.BeginTrans();
            try {
                db.Execute(QStringLiteral("UPDATE CostCentreGroup SET CCGDesc = '@Empty' WHERE CCGNo = ") + QString::number(m_id),
                           jet::dbFailOnError);
                db.Execute(QStringLiteral("DELETE FROM CostCentreGroupContents WHERE CCGCCCGNo = ") + QString::number(m_id),
                           jet::dbFailOnError);
                if (xavora::g_wsDataSet) xavora::g_wsDataSet->CommitTrans();
                else db.CommitTrans();
            } catch (const vb::Error&) {
                rptDetailRollback();
                // Passed on to the outer handler, which frees the lock and shows the error.
                throw;
            }
        } else {
            jet::RecordsetPtr codes;
            bool includes = false;
            if (!m_new) {
                // The codes are read again because some may have been given to this group since
                // the form was set up.
                pf.LoadNominalCodes(codes, vb::NzStr(g.g_cnstAllValidNoms), false, false, false, vb::Variant(std::int32_t(m_id)));
                includes = codes && !(codes->EOF_() && codes->BOF_());
                if (codes) codes->Close();
            }
            // A disabled description marks a locked group. These cases are refused here whatever
            // the state of the button.
            if (m_new || !txtDescription->Enabled() || includes) {
                // The lock is freed before the message, so it is not held while the user reads it.
                pf.UnlockControl();
                modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to Delete this Item"), forms::vbExclamation,
                                              g.g_strProgName, this);
                return toAbandon();
            }
            // A single statement does the whole deletion, so no transaction is opened for it.
            db.Execute(QStringLiteral("DELETE FROM PLGroups WHERE PLGroupNo = ") + QString::number(m_id), jet::dbFailOnError);
        }
    } catch (const vb::Error& e) {
        pf.UnlockControl();
        ErrorHandling::ShowHandledError(e, QStringLiteral("frmAmendRptDetail.Delete"));
        return toAbandon();
    }
    pf.UnlockControl();
    // Any text here makes frmAmendRptDetailShow return true, so its caller learns of a deletion in
    // the same way as of a save.
    g.g_strLastAmendedItem = QStringLiteral("Delete Rpt Group");
    forms::Unload(*this);
}
