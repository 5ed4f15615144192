// The milk-recording commit: "Proceed" from the criteria, the anomaly check
// of the yields, the writing of the day's rows into MilkAn (with the source
// rows of the hand-held device and of the parlour links, in one transaction
// under the Control row lock), the warning of sample numbers used twice, and
// what follows: the in-parlour feed question, the next parlour batch or the
// form closed.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/ui/API_Calls.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/ado/Recordset.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QHash>

#include <array>

namespace {

// The colour an anomalous row is painted in.
constexpr long kAnomalyColour = 16776960;

bool numeric(const QString& text) { return vb::IsNumeric(vb::Variant(text)); }

// Text that isn't a number, such as an empty cell or the word BLANK, becomes 0 here, because CSng
// would raise an error on it.
float asSingle(const QString& text) { return numeric(text) ? vb::CSng(vb::Variant(text)) : 0.0f; }

// The picker's value can carry a time of day. It is cut off because the date is later compared for
// equality, with MADate in the SQL and by serial in AfterMilkCommit.
vb::Date recordingDate(const forms::DTPicker& dtp) { return vb::DateOnly(vb::CDate(dtp.Value())); }

} // namespace

// A row is suspicious when its total is above 70 or when one yield is more than five times
// another. Yields of 30 and 5 are flagged, since 30 > 25, while 25 and 5 pass, since 25 is not
// above 25.
bool frmDataEntry::MilkYieldsAnomalous(const QString& strTotal, const QString& strQty1, const QString& strQty2,
                                       const QString& strQty3)
{
    // A total of exactly 70 passes. A total that isn't a number skips this test only; the single
    // yields are still compared.
    if (numeric(strTotal) && vb::CDbl(vb::Variant(strTotal)) > 70) return true;
    const std::array<float, 3> q{asSingle(strQty1), asSingle(strQty2), asSingle(strQty3)};
    // Both orders of a pair are tried, so it doesn't matter which yield is the larger. The smaller
    // one must be above 0, otherwise a cow with an unrecorded milking would be flagged for any
    // yield at all.
    for (std::size_t a = 0; a < q.size(); ++a)
        for (std::size_t b = 0; b < q.size(); ++b)
            if (a != b && q[b] > 0 && q[a] > 5 * q[b]) return true;
    return false;
}

// A column the current source doesn't have reads as empty text, so callers need not test for it
// and the grid is never indexed with a negative column.
QString frmDataEntry::MilkCell(long row, const QString& key) const
{
    const long col = ColOf(key);
    return col < 0 ? QString() : msgStock->TextMatrix(row, col);
}

// Back from the yields of the processing to its sample sequence sheets,
// keeping the processing's values; typed yields are lost, so the user is
// asked first.
void frmDataEntry::StepBackToSequenceSheets()
{
    // Without changes there is nothing to lose and the question is left out. "No" is the default
    // button, so a hasty Enter keeps the yields.
    if (blnDataChanged &&
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("If you go back now you will lose the Yields you have just entered!\r\n\r\n"
                           "You can 'Finish' this screen and go back to the Sequence Sheets by re-starting the "
                           "process.\r\n\r\nAre you sure you wish to go back?"),
            forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, xavora::g->g_strProgName) != forms::vbYes) {
        FocusOn(cmdDelete);
        return;
    }
    ShowSequenceSheets();
}

void frmDataEntry::ShowSequenceSheets()
{
    // The processing's values (date, counts, box) stay in the form; the
    // set-up of the modes has no place for this stage, so it is set up here.
    API_Calls::LockedWindowGuard frozen(this);
    // The new resizer sleeps while the layout is rebuilt and wakes only once the grid is loaded.
    fobjResizer = modResize::CreateFormResizer(*this, nullptr, false);
    msgStock->TopRow(msgStock->FixedRows());
    fobjResizer->Sleep(true);
    // Stays raised until LoadGrid is done. An early return added in between would have to lower it
    // again and wake the resizer.
    blnSettingUp = true;
    // The user has agreed by now to give up the typed yields, or there were none, so nothing
    // counts as changed any more.
    blnDataChanged = false;
    strMode = QStringLiteral("SEQ");
    // Boxes count from 1; a box already reached is kept, so the user returns to the sheet they
    // left.
    if (lngBoxNumber < 1) lngBoxNumber = 1;
    ResetLayout();
    SetModeCaption(QStringLiteral("Milk Recording"), 278);
    Caption(xavora::pf->SetTitle(Caption()));
    // Commit saves a box's cow numbers and moves on to the next box, and
    // after the last one back to the yields.
    cmdCommit->Caption(QStringLiteral("&Commit"));
    cmdCommit->Enabled(true);
    cmdDelete->Enabled(false);
    LoadGrid(false, true);
    blnSettingUp = false;
    fobjResizer->WakeUp(false);
}

// The button's caption decides what a press means: move on to the grid, step back, or commit. A
// commit passes the anomaly gate, writes in a transaction, looks for repeated sample numbers and
// only then hands over to AfterMilkCommit.
void frmDataEntry::CommitMilkRecording()
{
    auto& g = *xavora::g;
    const QString caption = cmdCommit->Caption();
    // On the criteria the button only moves on to the grid.
    if (caption == QLatin1String("Proceed") && !blnSkipRequested) {
        // With blnSkipRequested set, neither this branch nor the "&Back" one is taken, and the
        // press goes on to the commit whatever the caption says.
        SelectMilkTab(QStringLiteral("DETAIL"));
        FocusOn(msgStock);
        return;
    }
    if (caption == QLatin1String("&Back") && blnOZRI && !blnSkipRequested) {
        StepBackToSequenceSheets();
        return;
    }
    // The flag is up when an earlier press found anomalies. The rows are not tested again then;
    // the user's confirmation takes the place of the check, until FormatMilkRecordingGrid lowers
    // the flag.
    if (blnAnomalies) {
        const int answer = modResize::MsgBoxCenterOnForm(
            QStringLiteral("Please confirm anomalies have been checked and amended/accepted?"),
            forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, g.g_strProgName);
        g.g_strResponse = QString::number(answer);
        if (answer != forms::vbYes) {
            FocusOn(msgStock);
            return;
        }
    } else if (!CheckMilkAnomalies()) {
        return;
    }
    // Lowered only past the anomaly gate, so a skip held up there still counts at the next press,
    // and one request serves one commit.
    blnSkipRequested = false;
    // Keeps a second press from storing the same batch again. Each way out that leaves the form
    // open has to enable the button again: the two failure paths here, and AfterMilkCommit once
    // the next batch is loaded.
    if (blnParlourLinks) cmdCommit->Enabled(false);

    const vb::Date date = recordingDate(*dtpStkDate);
    // Read before the write and handed on, so that the follow-up works with the type that was
    // current when the commit began.
    const QString stType = MilkEnterpriseType();
    const bool written = RunCommitTransaction(
        QStringLiteral("Add Milk Analysis"),
        [&] {
            WriteMilkRows(date);
            // Marked in the same transaction as the rows, so the device's records can't count as
            // processed while their yields were not stored. Parlour batches are left out, as
            // AfterMilkCommit deletes those.
            if (!strRecQuery.isEmpty() && !blnParlourLinks) MarkPocketMilkProcessed();
        },
        [&](const vb::Error& e) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to save the Milk Recordings!\r\r") + e.Description(),
                                          forms::vbExclamation | forms::vbOKOnly, g.g_strProgName);
            if (blnParlourLinks) cmdCommit->Enabled(true);
            FocusOn(cmdAbandon);
        });
    if (!written) {
        // Covers a false result however it came about; enabling the button a second time after the
        // error handler does no harm.
        if (blnParlourLinks) cmdCommit->Enabled(true);
        return;
    }
    // Lowered only after a successful write, so a failed one leaves the entries marked as changed.
    // It must also come before any reload, because LoadMilkRecordingGrid fetches no rows while it
    // is up.
    blnDataChanged = false;
    // True means the user wants to amend the sample numbers. The form then stays open, and the
    // follow-up waits for the next commit.
    if (WarnDuplicateSampleIDs(date)) return;
    AfterMilkCommit(date, stType);
}

// Returns true when no cow's row is suspicious. Otherwise it paints the rows, raises blnAnomalies
// and returns false, so the next press of the button asks for confirmation. It expects the flag to
// be down on entry, which its caller sees to.
bool frmDataEntry::CheckMilkAnomalies()
{
    const long typeCol = ColOf(QStringLiteral("LSIDType"));
    const long colourCol = ColOf(QStringLiteral("LineColour"));
    long first = -1;
    {
    // The inner block ends the lock before the message box comes up, so the painted rows can be
    // seen behind it.
    API_Calls::LockedWindowGuard frozen(this);
    for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
        // Types beginning with M are bulk tanks; the limits are meant for a single cow's milk.
        if (msgStock->TextMatrix(r, typeCol).startsWith(QLatin1Char('M'))) continue;
        if (!MilkYieldsAnomalous(MilkCell(r, QStringLiteral("CQtyTot")), MilkCell(r, QStringLiteral("MAQty1")),
                                 MilkCell(r, QStringLiteral("MAQty2")), MilkCell(r, QStringLiteral("MAQty3"))))
            continue;
        blnAnomalies = true;
        for (long c = 0; c < msgStock->Cols(); ++c) msgStock->setCellBackColor(r, c, kAnomalyColour);
        // The colour also goes into the column that ulvmsgStock takes its line colours from, so
        // the two agree.
        if (colourCol >= 0) msgStock->TextMatrix(r, colourCol, QString::number(kAnomalyColour));
        if (first < 0) first = r;
    }
    }
    if (!blnAnomalies) return true;
    modResize::MsgBoxCenterOnForm(QStringLiteral("There appears to be some anomalies in the yields entered. "
                                                 "Anomalous yields have been highlighted for you to check."),
                                  forms::vbInformation | forms::vbOKOnly, xavora::g->g_strProgName);
    // A row number is certain here: the flag was down on entry, and the loop that raises it also
    // notes the first row.
    msgStock->Row(first);
    FocusOn(msgStock);
    return false;
}

// Each row ends in one of four ways: a stored recording is edited, or deleted if the row was
// emptied; a row without one is added, or skipped if nothing was entered. It has to run inside the
// caller's transaction, since an error half-way leaves earlier rows already written.
void frmDataEntry::WriteMilkRows(vb::Date date)
{
    auto& g = *xavora::g;
    // The day's stored recordings, found by their number; in the processing,
    // whose grid numbers the imported lines instead, by their animal.
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM MilkAn WHERE MilkAn.MADate = ") + ulvshared::SqlDate(date), jet::dbOpenDynaset);
    // Maps each key to a bookmark, which spares a search for every grid row. Bookmarks belong to
    // this recordset alone, so it must stay open until the last row is done.
    QHash<std::int32_t, vb::Variant> stored;
    const QString storedKey = blnOZRI ? QStringLiteral("MALSID") : QStringLiteral("MAID");
    while (!rs->EOF_()) {
        // If two records share a key, the later one replaces the earlier and is the one that gets
        // edited.
        stored.insert(vb::CLng(rs->Fields(storedKey).Value()), rs->Bookmark());
        rs->MoveNext();
    }
    const long idCol = ColOf(QStringLiteral("LSIDNo"));
    const long typeCol = ColOf(QStringLiteral("LSIDType"));
    const long maidCol = ColOf(QStringLiteral("MAID"));
    const long cellCol = ColOf(QStringLiteral("MACellTBC"));
    const long lastCol = ColOf(QStringLiteral("MASampleID"));
    for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
        const bool tank = msgStock->TextMatrix(r, typeCol).startsWith(QLatin1Char('M'));
        // What was entered on the row: the cells that count, one after the other.
        QString content;
        // Begins after the fixed columns, because names, codes and totals are filled in on
        // untouched rows too and would make every row look entered.
        for (long c = msgStock->FixedCols(); c <= lastCol; ++c) {
            const QString text = msgStock->TextMatrix(r, c).trimmed();
            // A zero counts as nothing entered, except in a tank's cell column, where 0 is a
            // reading. Cells "0", "12.5" and "A7" give "12.5A7"; cells "0" and "0" give nothing.
            // The word BLANK is not numeric and so counts, though its yield is stored as 0.
            if (!numeric(text) || vb::CDbl(vb::Variant(text)) != 0 || (tank && c == cellCol)) content += text;
        }
        // The stored recording the row stands for: the number in its MAID
        // cell; in the processing, its animal's recording of the day (an
        // imported line matched to no cow has nobody to store against).
        QString key = msgStock->TextMatrix(r, blnOZRI ? idCol : maidCol).trimmed();
        if (blnOZRI) {
            if (!numeric(key) || vb::CLng(vb::Variant(key)) <= 0) continue;
            // An empty key sends the row to the adding branch below: an animal numbered 812
            // without a recording that day gets a new one if anything was entered.
            if (!stored.contains(vb::CLng(vb::Variant(key)))) key.clear();
        }
        if (numeric(key)) {
            const auto found = stored.constFind(vb::CLng(vb::Variant(key)));
            // The grid names a recording that the day no longer has, for instance one deleted
            // since loading. The error ends the whole write instead of quietly adding the row
            // anew.
            if (found == stored.constEnd()) vb::Raise(3021, QStringLiteral("frmDataEntry"),
                                                      QStringLiteral("No current record."));
            rs->SetBookmark(found.value());
            if (content.isEmpty()) {
                rs->Delete();
                continue;
            }
            rs->Edit();
        } else if (!content.isEmpty()) {
            rs->AddNew();
        } else {
            continue;
        }
        rs->Fields(QStringLiteral("MALSID")).SetValue(vb::CLng(vb::Variant(msgStock->TextMatrix(r, idCol))));
        rs->Fields(QStringLiteral("MADate")).SetValue(date);
        for (const char* key : {"MAQty1", "MAQty2", "MAQty3", "MAFat", "MAProtein", "MALactose"})
            rs->Fields(QLatin1String(key)).SetValue(asSingle(MilkCell(r, QLatin1String(key)).trimmed()));
        const QString cell = msgStock->TextMatrix(r, cellCol).trimmed();
        // One grid column feeds two fields: a cow's figure goes to MACellCount as a number, a
        // tank's to MATBC as text. The other field is reset, so no old value stays behind.
        rs->Fields(QStringLiteral("MACellCount")).SetValue(tank ? 0.0f : asSingle(cell));
        rs->Fields(QStringLiteral("MATBC")).SetValue(tank ? cell : QString());
        rs->Fields(QStringLiteral("MASampleID")).SetValue(MilkCell(r, QStringLiteral("MASampleID")));
        // Completes the Edit or AddNew begun above; without it the new values would be dropped
        // when the recordset moves on.
        rs->Update();
    }
    rs->Close();
}

// Runs after the write and reads the stored rows, so it also finds numbers shared with animals
// that are not in this grid. Returns true only if the user chooses to amend them now.
bool frmDataEntry::WarnDuplicateSampleIDs(vb::Date date)
{
    auto& g = *xavora::g;
    // Rows without a sample number are left out; grouped together they would look like one number
    // used many times.
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT DISTINCT first(MilkAn.MASampleID) AS SampleID, Count(MilkAn.MALSID) AS NoAnis "
                       "FROM MilkAn WHERE MilkAn.MADate = ") +
            ulvshared::SqlDate(date) + QStringLiteral(" AND MilkAn.MASampleID <> '' GROUP BY MilkAn.MASampleID"),
        jet::dbOpenSnapshot);
    QStringList duplicated;
    for (; !rs->EOF_(); rs->MoveNext())
        if (vb::CLng(rs->Fields(QStringLiteral("NoAnis")).Value()) > 1)
            duplicated << vb::NzStr(rs->Fields(QStringLiteral("SampleID")).Value());
    rs->Close();
    const long n = duplicated.size();
    if (n == 0) return false;
    const QString s = n == 1 ? QString() : QStringLiteral("s");
    const QString text = QStringLiteral("The following Sample ID") + s + QStringLiteral(" (") +
                         duplicated.join(QStringLiteral(", ")) + QStringLiteral(") ") +
                         (n == 1 ? QStringLiteral("has a") : QStringLiteral("have")) + QStringLiteral(" duplicate value") +
                         s + QStringLiteral(" on ") + vb::Format(vb::Variant(date), QStringLiteral("dd/mm/yyyy")) +
                         QStringLiteral(" in other enterprises.\r");
    // The top entry of the stack tells which form this one was opened from. The empty test comes
    // first because back() needs at least one entry.
    const auto& stack = Public_Functions::DrillDownStack();
    const bool fromAnimal = !stack.empty() && vb::NzStr(stack.back()[1]) == QLatin1String("frmAniRecord");
    // In these cases the user is only told, and the commit goes on to its follow-up. Parlour links
    // must stay among them, as their commit button is still disabled at this point.
    if (blnParlourLinks || !strRecQuery.isEmpty() || fromAnimal) {
        modResize::MsgBoxCenterOnForm(text + QStringLiteral("Amend the item") + s +
                                          QStringLiteral(" as required on completing this process."),
                                      forms::vbInformation | forms::vbOKOnly, g.g_strProgName);
        return false;
    }
    if (modResize::MsgBoxCenterOnForm(text + QStringLiteral("Do you wish to amend the Sample ID") + s + QStringLiteral("?"),
                                      forms::vbQuestion | forms::vbYesNo, g.g_strProgName) != forms::vbYes)
        return false;
    // Rows just added have no number in their MAID cell yet. Committed again without this reload,
    // they would be added a second time.
    LoadGrid(false, true);
    const long col = ColOf(QStringLiteral("MASampleID"));
    if (col >= 0) msgStock->Col(col);
    FocusOn(msgStock);
    return true;
}

// The parlour batch's own type comes first, then the current row of rsStockTypes, then the form's
// type. The EOF and BOF tests are needed because reading a field without a current row raises an
// error.
QString frmDataEntry::MilkEnterpriseType() const
{
    if (blnParlourLinks) return strEnterpriseType;
    if (rsStockTypes && !rsStockTypes->EOF_() && !rsStockTypes->BOF_())
        return vb::NzStr(rsStockTypes->Fields(QStringLiteral("STType")).Value());
    return strEnterpriseType;
}

// Leaves word of what was amended, then offers the feed question, and last closes the form or
// moves on to the next parlour batch. The dates are compared before DeleteParlourBatch is called,
// as the batch is part of the decision.
void frmDataEntry::AfterMilkCommit(vb::Date date, const QString& stType)
{
    auto& g = *xavora::g;
    const auto& stack = Public_Functions::DrillDownStack();
    if (!stack.empty() && vb::NzStr(stack.back()[1]) == QLatin1String("frmAniRecord"))
        g.g_strLastAmendedItem = QStringLiteral("MREC");
    if (!strRecQuery.isEmpty() && !blnParlourLinks) g.g_strLastAmendedItem = QStringLiteral("Commit PB Milk Recordings");
    // Let go so that nothing goes on using a recordset opened before the rows just written.
    g.g_rsRecordingsByEnterprise = nullptr;

    bool none = false;
    // The call comes first in the expression because it fills none, which is tested after it; if
    // no recording was found, the returned date has no meaning.
    const bool latest = Animal_Reports::GetPrevRecordingDate(stType, none).serial == date.serial && !none;
    const bool statusChosen =
        adoStatus && xavora::DAO_ADO->AlignADORS(adoStatus, cboType->Text(), QStringLiteral("FullDescription"));
    const vb::Variant last = GetLastParlourBatchDate(stType);
    // The value may hold no date at all, so it is tested before CDate.
    const bool lastBatch = vb::IsDate(last) && vb::CDate(last).serial == date.serial;
    // Feed is offered only for the newest recording of the type. Yields entered for last week when
    // this week's are already stored bring no question.
    const bool offer = ((lastBatch && blnParlourLinks) || statusChosen) && latest;
    if (offer && modResize::MsgBoxCenterOnForm(QStringLiteral("Do you wish to re-calculate In-Parlour Feed?"),
                                               forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                                               g.g_strProgName) == forms::vbYes) {
        // The batch has been stored, so it goes on this path too, or it would come up again the
        // next time.
        if (blnParlourLinks) DeleteParlourBatch();
        // The type follows the colon, so whoever reads strLastForm after the form is gone knows
        // what to re-calculate.
        g.strLastForm = QStringLiteral("frmDataEntry-RECALCIP:") + stType;
        forms::Unload(*this);
        return;
    }
    if (!blnParlourLinks) {
        forms::Unload(*this);
        return;
    }
    // Must go before the next batch is looked for, so that the one just stored is no longer a
    // candidate.
    DeleteParlourBatch();
    if (LoadNextParlourBatch()) {
        LoadGrid(false, true);
        // Undoes the disabling in CommitMilkRecording; without it the next batch could not be
        // committed.
        cmdCommit->Enabled(true);
    } else {
        forms::Unload(*this);
    }
}
