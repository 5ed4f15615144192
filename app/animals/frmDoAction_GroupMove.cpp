// The Do Action dialog's group move: one animal to a new management group, or
// one group-move record amended or deleted.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/records/Data_Handling.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

// Holds the wait cursor for one scope. Qt keeps override cursors on a stack, so the destructor's
// restore pairs with the set on each way out, including a return after a refusal and a rethrown
// exception.
struct GroupMoveCursorGuard {
    GroupMoveCursorGuard() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~GroupMoveCursorGuard() { QApplication::restoreOverrideCursor(); }
};

// Cuts the time of day, because refreshGroupFrom compares whole dates: a picker value of 5 March
// 14:30 would otherwise count a move of 5 March as earlier. A picker without a date gives a
// default vb::Date.
vb::Date pickerDate(forms::DTPicker* p)
{
    const vb::Variant v = p->Value();
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::DateOnly(vb::CDate(v));
}

} // namespace

// Loads the groups into the combo and keeps the recordset open, since the amend set-up and
// proceedGroupMove look the chosen group up in it. At scope 0 the whole type is passed on; at
// another scope its first letter alone, so "BXY" becomes "B".
void frmDoAction::fillGroupList()
{
    m_cbo[1]->Reset();
    const QString type = m_groupScope == 0 ? m_strParameterOne : m_strParameterOne.left(1);
    m_rsGroups = Animal_Functions::LoadLocGroupListRS(type);
    cboLSGroup->Clear();
    if (m_rsGroups && m_rsGroups->RecordCount() > 0) {
        for (m_rsGroups->MoveFirst(); !m_rsGroups->EOF_(); m_rsGroups->MoveNext())
            cboLSGroup->AddItem(vb::NzStr(m_rsGroups->Fields("FullDescription").Value()));
        m_rsGroups->MoveFirst();
    }
    m_cbo[1]->Data_Group(6);
    m_cbo[1]->STR1stAmendParam(type);
}

// A second parameter below 1 means a new move and ends early; 1 or more names the record to amend.
// Both lists are filled first, because the amend part searches them. False comes back when the
// record cannot be loaded.
bool frmDoAction::setUpGroupMove()
{
    auto& g = *xavora::g;
    dtpLSGroupDate->Value(vb::Variant(g.g_dtmToday));
    m_rsOperators = Data_Handling::GetOperatorsRS(QStringLiteral("NASeq"));
    cboLSGroupOperator->Clear();
    for (; m_rsOperators && !m_rsOperators->EOF_(); m_rsOperators->MoveNext())
        cboLSGroupOperator->AddItem(vb::NzStr(m_rsOperators->Fields(QStringLiteral("NABusName")).Value()));
    // BOF and EOF true together mean there are no rows, so the rewind is left out for an empty
    // recordset.
    if (m_rsOperators && !(m_rsOperators->BOF_() && m_rsOperators->EOF_())) m_rsOperators->MoveFirst();
    cboLSGroupOperator->Text(cboLSGroupOperator->ListCount() > 0 ? cboLSGroupOperator->List(0) : QString());
    m_cbo[0]->Data_Group(1);
    m_cbo[0]->STR1stAmendParam(QStringLiteral("O"));
    m_cbo[0]->STR2ndAmendParam(QStringLiteral("an Operator"));
    fillGroupList();
    cboLSGroup->Text(cboLSGroup->ListCount() > 0 ? cboLSGroup->List(0) : QString());
    txtLSGroupComment->Text(QString());
    cmdDelete->Enabled(false);
    if (m_lngParameterTwo < 1) {
        Caption(QStringLiteral("Move Animal to New Group"));
        return true;
    }

    jet::RecordsetPtr rs;
    vb::VariantArray move;
    if (!Temp_Shared_Stuff::LoadGroupMove(m_lngParameterTwo, rs, move)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Failed to locate the Group Move record to amend!"), forms::vbCritical,
                                      g.g_strProgName, this);
        return false;
    }
    // From here on the move array alone is read, so the recordset can be closed at once.
    if (rs) rs->Close();
    // With the flag set the date is locked. Without it the date can be changed, and the controls
    // are placed to make room for the group the animal comes from.
    if (m_blnParameterOne) {
        lblDoAction(8)->Visible(true);
        m_dtp->Enabled(false);
    } else {
        lblDoAction(8)->Visible(false);
        m_dtp->Enabled(true);
        lblDoAction(7)->Top(1500);
        cboLSGroup->Top(1440);
        lblDoAction(6)->Top(1890);
        txtLSGroupComment->Top(1830);
        lblDoAction(9)->Visible(true);
        cboLSGroupFrom->Visible(true);
        cboLSGroupFrom->Enabled(false);
        m_rsOtherMoves = Temp_Shared_Stuff::OpenGroupMovesRS(QString::number(m_lngParameterOne),
                                                             vb::DateSerial(9999, 12, 31), m_lngParameterTwo);
    }
    // The record's date has to be in the picker, and the from box visible, before refreshGroupFrom
    // runs: it reads the picker and leaves at once when the box is hidden.
    dtpLSGroupDate->Value(move[2]);
    refreshGroupFrom();
    if (positionOn(m_rsOperators, QStringLiteral("NAID"), vb::NzStr(move[7])))
        cboLSGroupOperator->Text(vb::NzStr(m_rsOperators->Fields(QStringLiteral("NABusName")).Value()));
    // Compares group numbers, not descriptions, and on a match leaves m_rsGroups on that row with
    // its description in the combo.
    auto findGroup = [this, &move]() {
        if (!m_rsGroups || m_rsGroups->RecordCount() == 0) return false;
        for (m_rsGroups->MoveFirst(); !m_rsGroups->EOF_(); m_rsGroups->MoveNext())
            if (vb::CLng(m_rsGroups->Fields("SLGNo").Value()) == vb::CLng(move[6])) {
                cboLSGroup->Text(vb::NzStr(m_rsGroups->Fields("FullDescription").Value()));
                return true;
            }
        return false;
    };
    // The record's group may lie outside the list for the exact type. The list is then reloaded
    // for the first letter of the type and searched once more.
    if (!findGroup()) {
        m_groupScope = 1;
        fillGroupList();
        findGroup();
    }
    txtLSGroupComment->Text(vb::NzStr(move[8]));
    // Delete is offered when element 4 is null, empty or false; a true value keeps it off.
    cmdDelete->Enabled(!(move[4].IsNull() || move[4].IsEmpty() ? false : vb::CBool(move[4])));
    // Set last, so a set-up that failed above leaves both cmdDelete_Click and proceedGroupMove out
    // of amend mode.
    m_amend = true;
    Caption(QStringLiteral("Amend Group Movement"));
    return true;
}

void frmDoAction::refreshGroupFrom()
{
    if (!cboLSGroupFrom->Visible()) return;
    cboLSGroupFrom->Text(QString());
    if (!m_rsOtherMoves || (m_rsOtherMoves->BOF_() && m_rsOtherMoves->EOF_())) return;
    const vb::Date chosen = pickerDate(dtpLSGroupDate);
    // The move in force just before the chosen date.
    bool found = false;
    long group = 0;
    // The last row that fits wins, so the rows must come in ascending date order. With moves on 1
    // January and 10 February, a chosen date of 1 March gives the February group; 10 February
    // itself gives the January one, as the test is strict.
    for (m_rsOtherMoves->MoveFirst(); !m_rsOtherMoves->EOF_(); m_rsOtherMoves->MoveNext()) {
        const vb::Date d = vb::DateOnly(vb::CDate(m_rsOtherMoves->Fields(QStringLiteral("GPMDate")).Value()));
        if (d < chosen) {
            found = true;
            group = vb::CLng(m_rsOtherMoves->Fields(QStringLiteral("GPMGroup")).Value());
        }
    }
    if (found)
        cboLSGroupFrom->Text(xavora::pf->GetSLGField(group, QString(), QStringLiteral("SLGDesc"), true, true));
}

// The two look-ups at the top do more than check: they leave the recordsets on the chosen rows,
// and the operator and group numbers are then read from those rows.
void frmDoAction::proceedGroupMove()
{
    auto& g = *xavora::g;
    // Without an operator or a group on file the move cannot name one.
    if (!positionOn(m_rsOperators, QStringLiteral("NABusName"), cboLSGroupOperator->Text()) ||
        !positionOn(m_rsGroups, QStringLiteral("FullDescription"), cboLSGroup->Text())) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Please choose an Operator and a Group from the lists."),
                                      forms::vbExclamation, g.g_strProgName, this);
        return;
    }
    const long op = vb::CLng(m_rsOperators->Fields(QStringLiteral("NAID")).Value());
    const long group = vb::CLng(m_rsGroups->Fields("SLGNo").Value());
    const QString groupType = vb::NzStr(m_rsGroups->Fields("SLGType").Value()).trimmed();
    const vb::Date date = pickerDate(dtpLSGroupDate);
    GroupMoveCursorGuard cursor;
    if (m_amend) {
        showBusy(QStringLiteral("Amending Group Move"));
        jet::RecordsetPtr rs;
        vb::VariantArray move;
        // The record is read again so that the elements this dialog does not change go back as
        // they were; 2, 6, 7 and 8 are replaced.
        Temp_Shared_Stuff::LoadGroupMove(m_lngParameterTwo, rs, move);
        if (rs) rs->Close();
        move[2] = vb::Variant(date);
        move[6] = vb::Variant(std::int32_t(group));
        move[7] = vb::Variant(std::int32_t(op));
        move[8] = vb::Variant(txtLSGroupComment->Text().trimmed());
        Temp_Shared_Stuff::AmendGroupMove(m_lngParameterTwo, move, true, false);
        hideBusy();
        finish(QStringLiteral("Amend Group Move"));
        return;
    }
    showBusy(QStringLiteral("Adding Group Move"));
    // A group of another type also changes the animal's own type and needs a movement record. The
    // transaction keeps the type, the group move and the movement together, so none of them is
    // saved alone.
    const bool changesType = groupType != m_strParameterOne;
    jet::Database& db = *xavora::g_dbDataSet;
    db.BeginTrans();
    try {
        if (changesType)
            db.Execute(QStringLiteral("UPDATE Livestock SET LSIDType = ") + ulvshared::SqlQuote(groupType) +
                           QStringLiteral(" WHERE LSIDNo = ") + QString::number(m_lngParameterOne),
                       jet::dbFailOnError);
        const vb::VariantArray move = Temp_Shared_Stuff::NewGroupMoveArray(
            m_lngParameterOne, date, group, op, txtLSGroupComment->Text().trimmed());
        QString message;
        if (!Temp_Shared_Stuff::AddGroupMove(move, nullptr, !changesType, message)) {
            // A refused move changes nothing: neither the type nor a movement.
            db.Rollback();
            hideBusy();
            if (message.isEmpty()) message = QStringLiteral("The Group Move could not be added - no record added.");
            modResize::MsgBoxCenterOnForm(message, forms::vbExclamation, g.g_strProgName, this);
            return;
        }
        if (changesType) {
            const long business = vb::CLng(xavora::pf->GetSTField(groupType, QStringLiteral("STNAID")));
            // A false result is turned into an error, so that the catch block below takes back the
            // type change and the group move as well.
            if (!IndividualAnimalStatusModule::RecordAnimalMovement(
                    m_lngParameterOne, date, 1, business, 0, QString(), txtLSGroupComment->Text(),
                    QStringLiteral("**") + m_strParameterOne + QStringLiteral(" To ") + groupType + QStringLiteral("**"),
                    false, op, 0))
                vb::Raise(50662, QStringLiteral("Create Movement Record"), QStringLiteral("Unable to Create Movement to New Location"));
        }
        db.CommitTrans();
    } catch (...) {
        // The error is passed on after the rollback, so finish is not reached for a move that was
        // not saved.
        db.Rollback();
        hideBusy();
        throw;
    }
    hideBusy();
    finish(QStringLiteral("Add Group Move"));
}

// Works for a loaded record in mode LSG alone. Cancel is the default button, so pressing Enter at
// the question keeps the record.
void frmDoAction::cmdDelete_Click()
{
    auto& g = *xavora::g;
    if (!m_amend || m_strMode != QLatin1String("LSG")) return;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure you wish to delete this Group Move Record?"),
                                      forms::vbQuestion | forms::vbOKCancel | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK)
        return;
    GroupMoveCursorGuard cursor;
    showBusy(QStringLiteral("Deleting Group Move"));
    Temp_Shared_Stuff::DeleteGroupMove(m_lngParameterTwo, true);
    hideBusy();
    finish(QStringLiteral("Delete Group Move"));
}
