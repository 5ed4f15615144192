// The sample sequence sheet of the recording organisation's processing: one
// box of 60 places (57 samples and 3 pilot places), in packing order, with
// the cow numbers already known from the imported recordings of the date,
// the store of a cow number typed under a sample's sequence number, and the
// commit of a box: its cow numbers written to the date's imported lines, then
// the next box, or the yields once the last box is done.
#include "app/animals/dataentry/frmDataEntry.h"

#include <functional>
#include <optional>
#include <utility>

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvGrid.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"

using dataentry::QuietGrid;

namespace {

// Box n covers the sequence numbers from 57n - 56 to 57n, so box 1 holds 1 to 57 and box 2 holds
// 58 to 114. The pilot places take no number.
constexpr long kSamplesPerBox = 57;

// A cow number as the sheet shows it: trimmed, upper case, a number without
// leading noughts.
QString sheetCowNumber(const vb::Variant& value)
{
    QString cow = vb::NzStr(value).trimmed().toUpper();
    // "0045" becomes "45", while "a12" is no number and stays "A12". Typed and imported numbers
    // pass through the same form, as the dictionaries compare plain text.
    if (vb::IsNumeric(vb::Variant(cow))) cow = vb::Format(vb::Variant(vb::CDbl(vb::Variant(cow))), QStringLiteral("###0"));
    return cow;
}

} // namespace

// The dictionary is built anew on each call, so an extra accepted by StoreSequenceValue is still
// known afterwards only if it has reached the date's lines by then.
void frmDataEntry::LoadKnownCows(vb::Date on)
{
    // The recording date's cows: those of the processing's selection (the
    // enterprise's cows alive and calved by then) by management code, and the
    // line numbers of the date's imported lines.  Each cow number gives the
    // animal it stands for (0: none).
    auto& g = *xavora::g;
    dicKnownCows = std::make_shared<vb::Dictionary>();
    // CreateQueryDef fails on a name that is already in the database, so a query left from an
    // earlier run has to go first.
    xavora::DAO_ADO->DBDeleteTempQuery(MilkBaseQueryName());
    g.DBDll->CreateQueryDef(MilkBaseQueryName(), BuildOZRICowSelection(MilkSelectionQueryName()));
    jet::RecordsetPtr cows = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSMgtCode FROM [") + MilkBaseQueryName() +
            QStringLiteral("] AS TQ INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo"),
        jet::dbOpenSnapshot);
    for (; !cows->EOF_(); cows->MoveNext()) {
        const QString cow = sheetCowNumber(cows->Fields(QStringLiteral("LSMgtCode")).Value());
        // The first animal met keeps a cow number. As the herd is read before the imported lines,
        // a herd animal wins over a line that gives the same number to another animal.
        if (!cow.isEmpty() && !dicKnownCows->Exists(vb::Variant(cow)))
            dicKnownCows->SetItem(vb::Variant(cow), vb::Variant(vb::NzLng(cows->Fields(QStringLiteral("LSIDNo")).Value())));
    }
    cows->Close();
    jet::RecordsetPtr lines = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT XMALSID, XMALineNo FROM XMilkAn WHERE XMADate = ") + ulvshared::SqlDate(on),
        jet::dbOpenSnapshot);
    for (; !lines->EOF_(); lines->MoveNext()) {
        const QString cow = sheetCowNumber(lines->Fields(QStringLiteral("XMALineNo")).Value());
        if (!cow.isEmpty() && !dicKnownCows->Exists(vb::Variant(cow)))
            dicKnownCows->SetItem(vb::Variant(cow), vb::Variant(vb::NzLng(lines->Fields(QStringLiteral("XMALSID")).Value())));
    }
    lines->Close();
}

// The order matters: the cows by sequence number and the known cows are read first, then the sheet
// is painted from them. The two temporary queries go last, once LoadKnownCows has closed what it
// opened on them.
void frmDataEntry::LoadSequenceSheet()
{
    auto& g = *xavora::g;
    // Without a valid recording date the sheet works on today. WriteSequenceSheet picks its date
    // by the same rule, so the lines read here are the ones written there.
    const vb::Date on = vb::IsDate(dtmRecordingDate) ? vb::DateOnly(vb::CDate(dtmRecordingDate)) : g.g_dtmToday;
    rsGrid = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM XMilkAn WHERE XMADate = ") + ulvshared::SqlDate(on) +
                                        QStringLiteral(" AND XMASampleID <> ''"),
                                    jet::dbOpenSnapshot);
    dicSeqCows = std::make_shared<vb::Dictionary>();
    for (; !rsGrid->EOF_(); rsGrid->MoveNext()) {
        const vb::Variant sample = rsGrid->Fields(QStringLiteral("XMASampleID")).Value();
        // A sample number that is not numeric has no place on the sheet, and CLng would raise an
        // error on it.
        if (!vb::IsNumeric(sample)) continue;
        const std::int32_t seq = vb::CLng(sample);
        const QString cow = sheetCowNumber(rsGrid->Fields(QStringLiteral("XMALineNo")).Value());
        // Lines of all boxes are kept, not just those of the box on show, so a duplicate in an
        // earlier box can be noticed. When two lines carry the same sample number, the one read
        // last stays. The keys are 32-bit integers, as in the later lookups.
        if (seq <= lngSampleCount) dicSeqCows->SetItem(vb::Variant(seq), vb::Variant(cow));
    }
    LoadKnownCows(on);
    FormatSequenceSheet();
    xavora::DAO_ADO->DBDeleteTempQuery(MilkBaseQueryName());
    xavora::DAO_ADO->DBDeleteTempQuery(MilkSelectionQueryName());
}

// Six pairs of rows hold the box: an odd row with the sequence numbers and, under it, an even row
// with the cow numbers. Ten columns give 60 places, and the top fixed row is hidden by a height of
// nought.
void frmDataEntry::FormatSequenceSheet()
{
    // Painting moves the current cell many times. The guard keeps that from running the cell event
    // handlers, and its destructor gives them back however the method is left.
    const QuietGrid quiet(msgStock);
    blnLoadingGrid = true;
    ulvmsgStock->PartialAmend(true);
    msgStock->Redraw(false);
    msgStock->Clear();
    // The fixed counts go to nought while the size changes and are set again once the grid has 13
    // rows and 11 columns, as a grid needs more rows and columns than it has fixed ones.
    msgStock->FixedRows(0);
    msgStock->FixedCols(0);
    msgStock->Cols(11);
    msgStock->Rows(13);
    msgStock->FixedRows(1);
    msgStock->FixedCols(1);
    msgStock->RowHeight(0, 0);
    for (long c = 0; c < 11; ++c) msgStock->ColWidth(c, 1000);
    msgStock->WordWrap(true);
    if (!dicSeqCows) dicSeqCows = std::make_shared<vb::Dictionary>();
    // The first sequence number of the box: 57 - 56 = 1 for box 1, 171 - 56 = 115 for box 3.
    long s = kSamplesPerBox * lngBoxNumber - 56;
    auto paint = [this](long r, long c, const QString& text, long alignment, bool face) {
        msgStock->TextMatrix(r, c, text);
        // Alignment and back colour apply to the current cell, so Row and Col must be set before
        // them; TextMatrix takes its own position.
        msgStock->Row(r);
        msgStock->Col(c);
        msgStock->CellAlignment(alignment);
        if (face) msgStock->CellBackColor(forms::vbButtonFace);
    };
    for (long r = 1; r <= 12; ++r) {
        msgStock->RowHeight(r, 515);
        const bool seqRow = r % 2 == 1;
        // Every second pair gives up its last column to a pilot place, which makes 6 x 10 - 3 = 57
        // sample places.
        const bool pilotPair = r == 3 || r == 4 || r == 7 || r == 8 || r == 11 || r == 12;
        // RowData holds the first and last column that may be edited. Sequence rows get 0, and a
        // cow row stops at column 9 where column 10 is the pilot place.
        msgStock->RowData(r, seqRow ? 0 : forms::EditableColumnsCode(1, pilotPair ? 9 : 10));
        bool firstEmpty = true;
        for (long c = 0; c <= 10; ++c) {
            if (c == 0) {
                paint(r, c, seqRow ? QStringLiteral("Sequence Number") : QStringLiteral("Cow Number"), 0, true);
            } else if (c == 10 && pilotPair) {
                paint(r, c, seqRow ? QStringLiteral("PILOT") : QStringLiteral("LEAVE EMPTY"), 4, true);
            } else if (seqRow) {
                paint(r, c, QString::number(s), 4, true);
                ++s;
            } else {
                // The sequence number is read back from the row above, which the previous pass of
                // the loop has already painted.
                const long h = vb::CLng(vb::Variant(msgStock->TextMatrix(r - 1, c)));
                if (h > lngSampleCount) {
                    paint(r, c, QString(), 4, true);
                    if (firstEmpty) {
                        // The first place past the last sample cuts the editable columns short.
                        // With 60 samples, box 2 starts at 58, column 4 would be 61, and so
                        // columns 1 to 3 stay open. When column 1 is already past the end, the row
                        // is closed. Later places must not set this again, as they would widen the
                        // range.
                        msgStock->RowData(r, c == 1 ? 0 : forms::EditableColumnsCode(1, c - 1));
                        firstEmpty = false;
                    }
                } else {
                    const vb::Variant* cow = dicSeqCows->Find(vb::Variant(static_cast<std::int32_t>(h)));
                    paint(r, c, cow ? vb::NzStr(*cow) : QString(), 4, false);
                }
            }
        }
    }
    // The current cell ends on the first cow number place, since row 1 holds only sequence
    // numbers.
    msgStock->Row(2);
    msgStock->Col(msgStock->FixedCols());
    msgStock->Redraw(true);
    fraStock->Caption(QStringLiteral("Enter details for box ") + QString::number(lngBoxNumber));
    fraStock->FontBold(true);
    fraStock->ForeColor(forms::vbBlue);
    blnLoadingGrid = false;
}

// Puts the typed text into its stored form, checks its length, looks it up among the known cows
// and then among the places already filled. False means the entry is refused; on true, strValue
// holds the code that was stored.
bool frmDataEntry::StoreSequenceValue(QString& strValue)
{
    const auto& g = *xavora::g;
    QString code = strValue.trimmed().toUpper();
    // A place without a cow is stored as the word BLANK and not as an empty text, because
    // WriteSequenceSheet passes over empty cells.
    if (code.isEmpty() || code == QLatin1String("EMPTY") || code == QLatin1String("MISS") ||
        code == QLatin1String("MISSIN"))
        code = QStringLiteral("BLANK");
    const auto isNumber = [](const QString& text) { return vb::IsNumeric(vb::Variant(text)); };
    if (isNumber(code)) code = vb::Format(vb::Variant(vb::CDbl(vb::Variant(code))), QStringLiteral("###0"));
    // The recordings keep a cow number of up to six characters.
    constexpr int kCowNumberLength = 6;
    // The length is tested after the leading noughts are gone, so "0001234" counts as four
    // characters and passes.
    if (code.size() > kCowNumberLength) {
        const QString field = lngEditRow >= 0 && lngEditRow < msgStock->Rows() ? msgStock->TextMatrix(lngEditRow, 0).trimmed()
                                                                               : QString();
        return RefuseTooLong(field.isEmpty() ? QStringLiteral("The cow number") : field, kCowNumberLength);
    }

    if (!dicKnownCows) dicKnownCows = std::make_shared<vb::Dictionary>();
    // BLANK and codes that start with BULK stand for no cow, so they are not looked up.
    const bool always = code == QLatin1String("BLANK") || code.startsWith(QLatin1String("BULK"));
    if (!always && !dicKnownCows->Exists(vb::Variant(code))) {
        // A number typed short of its trailing noughts: the first longer
        // known code wins.
        bool found = false;
        if (isNumber(code)) {
            // "12" is tried as "120", "1200", "12000" and "120000"; the test on five characters
            // keeps the result within six. A number that is known as typed never comes here.
            for (QString longer = code; longer.size() <= 5 && !found;) {
                longer += QLatin1Char('0');
                if (dicKnownCows->Exists(vb::Variant(longer))) {
                    code = longer;
                    found = true;
                }
            }
        }
        if (!found) {
            if (modResize::MsgBoxCenterOnForm(QStringLiteral("Unknown cow, would you like to add to extras list?"),
                                              forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                                              g.g_strProgName) != forms::vbYes)
                return false;
            // An extra stands for no animal of the herd.
            dicKnownCows->SetItem(vb::Variant(code), vb::Variant(std::int32_t(0)));
        }
    }

    if (!dicSeqCows) dicSeqCows = std::make_shared<vb::Dictionary>();
    // The place is known by the sequence number in the cell above the edited one.
    const vb::Variant position(static_cast<std::int32_t>(
        lngEditRow > 0 ? vb::CLng(vb::Variant(msgStock->TextMatrix(lngEditRow - 1, lngEditCol))) : 0));
    const vb::Variant* held = dicSeqCows->Find(position);
    // The old value is copied because the next SetItem replaces what the pointer refers to, and a
    // refusal has to put it back.
    const std::optional<vb::Variant> before = held ? std::optional<vb::Variant>(*held) : std::nullopt;
    // The code goes in before the duplicate question, so that the walk over the keys meets its own
    // position and stops there.
    dicSeqCows->SetItem(position, vb::Variant(code));
    // BLANK may stand under many samples and raises no question; a BULK code is still compared.
    if (code != QLatin1String("BLANK")) {
        int answer = forms::vbYes;
        for (const vb::Variant& other : dicSeqCows->Keys()) {
            if (vb::CLng(other) == vb::CLng(position)) break;
            if (vb::NzStr(*dicSeqCows->Find(other)) != code) continue;
            answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("Duplicate cow, are you sure you have entered the correct code?"),
                forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName);
        }
        if (answer != forms::vbYes) {
            // The place keeps what it held before.
            if (before) dicSeqCows->SetItem(position, *before);
            else dicSeqCows->Remove(position);
            return false;
        }
    }
    strValue = code;
    return true;
}

// Works from the cells on the screen, so one call writes one box. CommitSequenceSheet runs it
// through RunCommitTransaction, and an error here is meant to travel up to that call.
void frmDataEntry::WriteSequenceSheet()
{
    // The cow number under each sample place of the box goes to the date's
    // imported line of that sample number (a line made for it when there is
    // none); a line that already reads so is left as it is.
    auto& g = *xavora::g;
    const vb::Date on = vb::IsDate(dtmRecordingDate) ? vb::DateOnly(vb::CDate(dtmRecordingDate)) : g.g_dtmToday;
    // A dynaset, since the lines are edited and added to; the loads above read through snapshots.
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM XMilkAn WHERE XMADate = ") +
                                                      ulvshared::SqlDate(on) + QStringLiteral(" AND XMASampleID <> ''"),
                                                  jet::dbOpenDynaset);
    for (long r = 2; r <= 12; r += 2) {
        for (long c = 1; c <= 10; ++c) {
            const vb::Variant above(msgStock->TextMatrix(r - 1, c));
            if (!vb::IsNumeric(above)) continue;   // the pilot places
            const std::int32_t seq = vb::CLng(above);
            const QString cow = msgStock->TextMatrix(r, c).trimmed();
            if (seq > lngSampleCount || cow.isEmpty()) continue;
            // A cow number that is not among the known ones is written with animal 0, just like an
            // extra.
            const vb::Variant* known = dicKnownCows ? dicKnownCows->Find(vb::Variant(cow)) : nullptr;
            const std::int32_t animal = known && vb::IsNumeric(*known) ? vb::CLng(*known) : 0;
            bool found = false;
            // Each place searches from the top again, as the last search ran to the end. MoveFirst
            // raises an error on an empty recordset, hence the count.
            if (rs->RecordCount() > 0) rs->MoveFirst();
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Variant sample = rs->Fields(QStringLiteral("XMASampleID")).Value();
                // The sample number is stored as text but compared as a number, so "007" matches
                // 7.
                if (!vb::IsNumeric(sample) || vb::CLng(sample) != seq) continue;
                found = true;
                // The search goes on after a match, so each line with this sample number is
                // brought up to date. The match is noted before this test, otherwise an unchanged
                // line would get a second one beside it.
                if (sheetCowNumber(rs->Fields(QStringLiteral("XMALineNo")).Value()) == cow) continue;
                rs->Edit();
                rs->Fields(QStringLiteral("XMALineNo")).SetValue(vb::Variant(cow));
                rs->Fields(QStringLiteral("XMALSID")).SetValue(vb::Variant(animal));
                rs->Update();
            }
            if (found) continue;
            rs->AddNew();
            rs->Fields(QStringLiteral("XMADate")).SetValue(vb::Variant(on));
            rs->Fields(QStringLiteral("XMASampleID")).SetValue(vb::Variant(QString::number(seq)));
            rs->Fields(QStringLiteral("XMALineNo")).SetValue(vb::Variant(cow));
            rs->Fields(QStringLiteral("XMALSID")).SetValue(vb::Variant(animal));
            rs->Update();
        }
    }
    rs->Close();
}

// The box number, the change flag and the mode move on only after the box has been written.
void frmDataEntry::CommitSequenceSheet()
{
    auto& g = *xavora::g;
    const bool written = RunCommitTransaction(QString(), [this] { WriteSequenceSheet(); }, [&g](const vb::Error& e) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("The cow numbers of this box could not be saved:\r\n\r\n") +
                                          e.Description(),
                                      forms::vbExclamation, g.g_strProgName);
    });
    // After a failed write the same box stays on the screen, still marked as changed, and can be
    // committed again.
    if (!written) {
        FocusOn(msgStock);
        return;
    }
    blnDataChanged = false;
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    // With 60 samples, 57 < 60 leads to box 2 and then 114 < 60 ends the sheet. Exactly 57 samples
    // need just one box.
    if (kSamplesPerBox * lngBoxNumber < lngSampleCount) {
        // The next box.
        ++lngBoxNumber;
        // The number is raised before the load, because FormatSequenceSheet works out its first
        // sequence number from it.
        LoadGrid(false, true);
        FocusOn(msgStock);
        return;
    }
    // The last box done: on to the yields, with the cow numbers now on the
    // date's lines.
    blnSeqDone = true;
    // The form is set up again from its own present values; the changed mode and the sequence-done
    // flag are what take it on to the yields.
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MRECOZRI");
    a.strFilterIn = cboType->Text();
    a.strEnterpriseTypeIn = strEnterpriseType;
    a.dtmDateIn = dtmRecordingDate;
    a.lngNAIDIn = lngNAID;
    a.strIntroModeIn = strIntroMode;
    a.lngSampleCountIn = lngSampleCount;
    a.lngRecordingCountIn = lngRecordingCount;
    a.lngBoxNumberIn = lngBoxNumber;
    a.lngDiskIDIn = lngDiskID;
    a.strProgTypeIn = strProgType;
    a.blnSeqDoneIn = true;
    a.blnYieldsDoneIn = blnYieldsDone;
    a.varLeftHeadersIn = varLeftHeaders;
    a.varRightHeadersIn = varRightHeaders;
    a.dtmLastRecordingIn = dtmLastRecording;
    a.blnSingleYieldIn = blnSingleYield;
    a.sngHoursSinceLastIn = sngHoursSinceLast;
    a.dtmRecTimeIn = dtmRecTime;
    a.frmOwnerIn = frmOwner;
    a.blnAmendIn = blnAmend;
    frmDataEntrySetUpParams(a);
    cmdCommit->Caption(QStringLiteral("&Commit"));
}
