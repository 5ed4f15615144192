// Milk records waiting from the parlour software and from the hand-held
// device: the next batch (one date and stock type) of the parlour links, the
// latest date still waiting, the rows marked done or removed after a commit,
// and the Skip button.  Both tables are linked from outside: a data set
// without them has no batch.  The stock type, which comes from the imported
// rows, is compared by the program and never written into a statement.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"

namespace {

// These names serve only the existence checks; the statements below spell the tables out again, so
// a renamed table has to be changed in both places.
const QString kParlourTable = QStringLiteral("PARLOUR_LINKS_MILK_IN_MAIN");
const QString kPocketTable = QStringLiteral("POCKET_BOV_IN_MAIN");

bool tableExists(const QString& name) { return xavora::g->DBDll->TableExists(name); }

// Drops the time of day, so the picker's value can be compared by equality with the date columns.
vb::Date pickedDate(const forms::DTPicker& dtp) { return vb::DateOnly(vb::CDate(dtp.Value())); }

} // namespace

bool frmDataEntry::LoadNextParlourBatch()
{
    // The test comes before the query because opening a recordset on a table that is not there
    // raises an error.
    if (!tableExists(kParlourTable)) return false;
    // Grouping gives one row per pair of date and type, and the order puts the earliest date
    // first, then the lowest type. With 02/05 type B and 03/05 type A waiting, the row read is
    // 02/05 type B.
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT First(PLM.PMRecDate) AS FirstDate, First(PLM.PMLSIDType) AS FirstLSIDType "
                       "FROM PARLOUR_LINKS_MILK_IN_MAIN AS PLM WHERE PLM.PMProcessed = False "
                       "GROUP BY PLM.PMRecDate, PLM.PMLSIDType ORDER BY PLM.PMRecDate, PLM.PMLSIDType"),
        jet::dbOpenSnapshot);
    bool found = false;
    // Only the first group is looked at. A Null date fails IsDate, and then the screen's date,
    // caption and type stay untouched and the answer is false.
    if (!rs->EOF_() && vb::IsDate(rs->Fields(QStringLiteral("FirstDate")).Value())) {
        const vb::Date first = vb::DateOnly(vb::CDate(rs->Fields(QStringLiteral("FirstDate")).Value()));
        dtpStkDate->Value(vb::Variant(first));
        fraStock->Caption(QStringLiteral("Recording Date: ") + vb::Format(vb::Variant(first), QStringLiteral("dd/mm/yyyy")));
        strEnterpriseType = vb::NzStr(rs->Fields(QStringLiteral("FirstLSIDType")).Value());
        // The combo text follows the type only when a matching stock type is found; otherwise it
        // keeps its old text, and the batch still counts as found.
        if (rsStockTypes && xavora::DAO_ADO->AlignDAORS(rsStockTypes, strEnterpriseType, QStringLiteral("STType")))
            cboParamOne->Text(vb::NzStr(rsStockTypes->Fields(QStringLiteral("STName")).Value()).trimmed());
        found = true;
    }
    rs->Close();
    return found;
}

vb::Variant frmDataEntry::GetLastParlourBatchDate(const QString& strSTTypeIn)
{
    // No batch is reported as a zero date, not as an Empty Variant, so a caller has to test the
    // date itself.
    if (!tableExists(kParlourTable)) return vb::Variant(vb::Date());
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT PLM.PMRecDate, PLM.PMLSIDType FROM PARLOUR_LINKS_MILK_IN_MAIN AS PLM "
                       "WHERE PLM.PMProcessed = False"),
        jet::dbOpenSnapshot);
    vb::Date last;
    bool any = false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        // An empty argument takes in every stock type; otherwise the texts must match exactly,
        // including case.
        if (!strSTTypeIn.isEmpty() && vb::NzStr(rs->Fields(QStringLiteral("PMLSIDType")).Value()) != strSTTypeIn) continue;
        const vb::Variant d = rs->Fields(QStringLiteral("PMRecDate")).Value();
        if (!vb::IsDate(d)) continue;
        const vb::Date on = vb::CDate(d);
        // The flag makes the first valid date win whatever its serial is. Without it, a date would
        // have to beat the zero serial that last starts with.
        if (!any || on.serial > last.serial) last = on;
        any = true;
    }
    rs->Close();
    return vb::Variant(last);
}

void frmDataEntry::MarkPocketMilkProcessed()
{
    if (!tableExists(kPocketTable)) return;
    const QString stType = MilkEnterpriseType();
    // A dynaset is needed because the rows are edited. The left join keeps records whose animal is
    // not in Livestock; their type reads as empty text, so they are passed over unless the
    // screen's type is empty too.
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT POCKET_BOV_IN_MAIN.UseProcessed, Livestock.LSIDType FROM POCKET_BOV_IN_MAIN "
                       "LEFT JOIN Livestock ON POCKET_BOV_IN_MAIN.UseLSID = Livestock.LSIDNo "
                       "WHERE POCKET_BOV_IN_MAIN.UseDSID = -3 AND POCKET_BOV_IN_MAIN.UseDate = ") +
            ulvshared::SqlDate(pickedDate(*dtpStkDate)) + QStringLiteral(" AND POCKET_BOV_IN_MAIN.UseProcessed = False"),
        jet::dbOpenDynaset);
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (vb::NzStr(rs->Fields(QStringLiteral("LSIDType")).Value()) != stType) continue;
        // Edit has to come before the field is set, and Update before MoveNext, or the change is
        // lost. A marked row stays in the open dynaset, so the loop is not disturbed by its own
        // changes.
        rs->Edit();
        rs->Fields(QStringLiteral("UseProcessed")).SetValue(true);
        rs->Update();
    }
    rs->Close();
}

// The parlour records of the batch on screen: marked processed (a skip) or removed (a commit).
void frmDataEntry::MarkParlourBatch(bool blnDelete)
{
    if (!tableExists(kParlourTable)) return;
    const QString stType = MilkEnterpriseType();
    // PMProcessed is not part of the condition, so a commit also removes rows of this date and
    // type that were marked earlier.
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM PARLOUR_LINKS_MILK_IN_MAIN WHERE PMRecDate = ") +
            ulvshared::SqlDate(pickedDate(*dtpStkDate)),
        jet::dbOpenDynaset);
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (vb::NzStr(rs->Fields(QStringLiteral("PMLSIDType")).Value()) != stType) continue;
        // The try block sits inside the loop so that one failing row does not stop the others.
        try {
            if (blnDelete) {
                // After Delete the current record is gone and may not be read; the loop's MoveNext
                // steps off it.
                rs->Delete();
            } else {
                rs->Edit();
                rs->Fields(QStringLiteral("PMProcessed")).SetValue(true);
                rs->Update();
            }
        } catch (const vb::Error&) {
            // A row that cannot be changed is left as it is.
            if (rs->EditMode() != 0) rs->CancelUpdate();
        }
    }
    rs->Close();
}

void frmDataEntry::DeleteParlourBatch() { MarkParlourBatch(true); }

void frmDataEntry::cmdDelete_Click()
{
    // The button acts only in milk recording mode, and not while the screen is still being set up.
    if (blnSettingUp || strMode != QLatin1String("MREC")) return;
    RunGuarded(QStringLiteral("cmdDelete_Click"), [this] {
        if (!strRecQuery.isEmpty() && !blnParlourLinks) {
            MarkPocketMilkProcessed();
            xavora::g->g_strLastAmendedItem = QStringLiteral("Skip PB Milk Recordings");
            forms::Unload(*this);
        } else if (blnParlourLinks) {
            // Marking has to come first. LoadNextParlourBatch takes the first unprocessed batch,
            // which would be this one again, and it overwrites the date and type by which
            // MarkParlourBatch finds its rows.
            MarkParlourBatch(false);
            if (LoadNextParlourBatch()) LoadGrid(false, true);
            else forms::Unload(*this);
        } else if (blnOZRI) {
            // The flag is raised before the call so that the commit can tell a skip from a normal
            // commit.
            blnSkipRequested = true;
            cmdCommit_Click();
        } else {
            forms::Beep();
        }
    });
}
