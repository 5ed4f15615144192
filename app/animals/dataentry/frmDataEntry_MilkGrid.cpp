// The milk-recording grid: one row per cow, and per bulk tank, with its
// recording of one date, from the criteria, the parlour links, the
// hand-held device's records or the recording organisation's file; its
// layout and the processing panel's order-by options.
#include "app/animals/dataentry/frmDataEntry.h"

#include <functional>
#include <utility>

#include "app/Globals.h"
#include "app/animals/rules/CowLists.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>

using dataentry::QuietGrid;

namespace {

// The grid's keys for the row source's fields where they differ.
QString keyOfField(const QString& field)
{
    // The rest of the form looks columns up by the keys on the right. A source that names a field
    // differently has to be translated here, or ColOf won't find its column and the code will
    // treat it as absent.
    if (field == QLatin1String("XLSMgtCodeSort")) return QStringLiteral("LSMgtCodeSort");
    if (field == QLatin1String("XLSName")) return QStringLiteral("LSName");
    if (field == QLatin1String("MACellCount")) return QStringLiteral("MACellTBC");
    return field;
}

QString trimmedText(const forms::ComboBox* c) { return c->Text().trimmed(); }

// Kept as text so it can be compared directly with the strings remembered in m_loaded.
QString checkText(const forms::CheckBox* c) { return QString::number(c->Value()); }

} // namespace

QString frmDataEntry::MilkSelectionQueryName() const
{
    // The g_strPCID suffix keeps the temporary queries of different values apart in one database.
    // Creating and deleting must both go through these two methods, so that the names match.
    return QStringLiteral("TEMP_DATAENTRY_MILK_SUBQ") + xavora::g->g_strPCID;
}

QString frmDataEntry::MilkBaseQueryName() const
{
    return QStringLiteral("TEMP_DATAENTRY_MILK_Q") + xavora::g->g_strPCID;
}

// Decides whether a reload is needed, picks the row source, binds it and has
// FormatMilkRecordingGrid lay it out. While blnDataChanged is set no rows are fetched or bound, so
// what the user typed stays in the grid.
void frmDataEntry::LoadMilkRecordingGrid(bool blnForce)
{
    auto& g = *xavora::g;
    const QString date = vb::NzStr(dtpStkDate->Value());
    // The criteria are compared with those of the last load, so coming back to the grid with the
    // same ones costs no query. A criterion added to the form has to be added here and to the
    // block that remembers them below.
    const bool reload = blnForce || m_loaded.strType != trimmedText(cboType) ||
                        m_loaded.strMilkEnterprise != trimmedText(cboParamOne) ||
                        m_loaded.strCowID != trimmedText(cboCowID) || m_loaded.strNoRecs != trimmedText(cboNoRecs) ||
                        vb::NzStr(m_loaded.dtmDate) != date || m_loaded.strFatProtein != checkText(chkFatProtein) ||
                        m_loaded.strLactose != checkText(chkLactose) ||
                        m_loaded.strCellCounts != checkText(chkCellCounts) ||
                        m_loaded.strSampleIDs != checkText(chkSampleIDs);
    if (!reload) return;

    // The panel is laid exactly over the grid's frame and brought to the front, hiding the grid
    // while it is rebuilt.
    fraCalculating->Move(fraStock->Left(), fraStock->Top(), fraStock->Width(), fraStock->Height());
    fraCalculating->Enabled(true);
    fraCalculating->Visible(true);
    fraCalculating->ZOrder(0);
    lblAction->Caption(QStringLiteral("Re-Calculating for Entry of ") + strTitle);
    // Lets the panel paint before the queries keep the thread busy. Other waiting events are
    // handled at this point as well.
    QCoreApplication::processEvents();

    // Started afresh on each load; FormatMilkRecordingGrid fills them from the rows' sample
    // numbers.
    dicKeyByAnimal = std::make_shared<vb::Dictionary>();
    dicAnimalByKey = std::make_shared<vb::Dictionary>();
    // Its destructor runs on every way out, an exception included, so the temporary query is
    // removed and the covering panel doesn't stay over the grid.
    struct Cleanup {
        frmDataEntry* f;
        ~Cleanup()
        {
            xavora::DAO_ADO->DBDeleteTempQuery(f->MilkBaseQueryName());
            f->fraCalculating->Left(-20000000);
            f->fraCalculating->Enabled(false);
            f->fraCalculating->Visible(false);
        }
    } cleanup{this};

    if (!blnDataChanged) {
        // A query of this name may be left from an earlier run, and CreateQueryDef fails on a name
        // already in use.
        xavora::DAO_ADO->DBDeleteTempQuery(MilkBaseQueryName());
        const vb::Date on = vb::DateOnly(vb::CDate(dtpStkDate->Value()));
        if (blnOZRI) {
            g.DBDll->CreateQueryDef(MilkBaseQueryName(), BuildOZRICowSelection(MilkSelectionQueryName()));
            // Compares against the processing's own recording date where it holds one, otherwise
            // against the date in the picker.
            rsGrid = Animal_Reports::RecordingFileCompareQuery(
                MilkBaseQueryName(), vb::IsDate(dtmRecordingDate) ? vb::CDate(dtmRecordingDate) : on, false, true,
                false, false, QString(), QStringLiteral("MRO"), true, strProgType);
        } else if (blnParlourLinks) {
            // The linked table is there only when parlour data was brought in. Without it rsGrid
            // is null, and the grid is cut down to its heading row further on.
            if (g.DBDll->TableExists(QStringLiteral("PARLOUR_LINKS_MILK_IN_MAIN")))
                rsGrid = Animal_Reports::RecordingFileCompareQuery(QString(), on, false, false, false, true,
                                                                   strEnterpriseType, QStringLiteral("MGT"));
            else
                rsGrid = nullptr;
        } else if (!strRecQuery.isEmpty()) {
            // Here too a missing table gives a null rsGrid instead of an error from the query.
            rsGrid = g.DBDll->TableExists(QStringLiteral("POCKET_BOV_IN_MAIN"))
                         ? Animal_Reports::RecordingFileCompareQuery(strRecQuery, on, false, true, true, false,
                                                                     QString(), QStringLiteral("MGT"))
                         : nullptr;
            if (rsGrid) {
                // One line with PrevRecording set is enough to raise the warning flag. The loop
                // leaves the recordset at its end, so it is moved back to the start for binding,
                // but only if it has rows, since MoveFirst raises an error on an empty one.
                for (; !rsGrid->EOF_(); rsGrid->MoveNext())
                    if (vb::CBool(rsGrid->Fields(QStringLiteral("PrevRecording")).Value())) blnWarnRecorded = true;
                if (rsGrid->RecordCount() > 0) rsGrid->MoveFirst();
            }
        } else {
            // The words count as the tank choice only if the combo really offers them as its extra
            // first item; the same text typed by hand is handled as a status or ear tag.
            const bool bulkTanks = cboType->Text() == QLatin1String("Bulk Tanks") &&
                                   ulvcboType->EXTRA_FIRST_ITEM() == QLatin1String("Bulk Tanks");
            QString stType = MilkEnterpriseType();
            // Without an enterprise chosen in the list, the first letter of the form's own type is
            // used: "DC" would give "D".
            if (stType.isEmpty() || cboParamOne->ListIndex() < 0) stType = strEnterpriseType.left(1);
            bool byEarTag = false;
            // For tanks no cow selection is created; the comparison query is told by its bulkTanks
            // argument instead.
            if (!bulkTanks) {
                auto sel = Animal_Functions::NewAnimalSelection();
                sel->SubQueryName = MilkSelectionQueryName();
                sel->Selection->LSIDType = stType;
                // The status is asked for as on the recording date, not today, so an earlier date
                // brings up the cows as they stood then.
                sel->Selection->DateStatusAt = vb::Format(vb::Variant(on), QStringLiteral("dd/mm/yyyy"));
                // Text matching a status description selects by that status. Anything else is
                // taken as an ear tag, which byEarTag passes on to the comparison query.
                if (adoStatus && xavora::DAO_ADO->AlignADORS(adoStatus, cboType->Text(), QStringLiteral("FullDescription"))) {
                    sel->Selection->Status = vb::CLng(adoStatus->Fields(QStringLiteral("Code")).Value());
                } else {
                    sel->Selection->EarTag = cboType->Text();
                    byEarTag = true;
                }
                sel->Returns->MRecPrevCalvedDate = true;
                sel->Returns->MROID = MRO_WITH_MCODE;
                g.DBDll->CreateQueryDef(MilkBaseQueryName(), sel->sql());
            }
            // MGT, the management code, stands unless the chosen cow identity supplies another
            // code. FormatMilkRecordingGrid works out the same value for its headings, so the two
            // must be changed together.
            QString method = QStringLiteral("MGT");
            if (adoCowID && xavora::DAO_ADO->AlignADORS(adoCowID, cboCowID->Text(), QStringLiteral("FullDescription")))
                method = vb::NzStr(adoCowID->Fields(QStringLiteral("Code")).Value()).trimmed();
            rsGrid = Animal_Reports::RecordingFileCompareQuery(MilkBaseQueryName(), on, bulkTanks,
                                                               blnFromInterfaces || byEarTag, false, false, QString(),
                                                               method);
        }
    }

    // The new source may have other columns than the last one, so no column is fixed while it is
    // bound; FormatMilkRecordingGrid fixes them again.
    msgStock->FixedCols(0);
    if (!blnDataChanged) {
        if (rsGrid) {
            BindGrid(rsGrid);
            if (rsGrid->RecordCount() > 0) {
                // A DAO recordset counts only the records visited so far, so it is run to its end
                // first. Only then does the count mean anything against the grid's rows: 300
                // records in a grid with 299 data rows bring the message.
                rsGrid->MoveLast();
                rsGrid->MoveFirst();
                if (rsGrid->RecordCount() != msgStock->Rows() - msgStock->FixedRows())
                    forms::MsgBox(QStringLiteral("An error has occurred.\r\rSome records cannot be displayed!"),
                                  forms::vbExclamation, g.g_strProgName);
            }
        } else {
            // No source means no rows: only the heading is left, which is what the rest of the
            // form takes for an empty grid.
            msgStock->Rows(1);
            msgStock->FixedRows(1);
        }
    }
    FormatMilkRecordingGrid();
    if (msgStock->Rows() > msgStock->FixedRows()) {
        msgStock->TopRow(msgStock->FixedRows());
        for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r)
            for (long c = 0; c < msgStock->FixedCols(); ++c) msgStock->setCellBackColor(r, c, forms::vbButtonFace);
        msgStock->Row(msgStock->FixedRows());
        // The cursor is put on the first column that can be typed in; FormatMilkRecordingGrid has
        // just worked it out, so this can't come before that call.
        msgStock->Col(lngFirstEntryCol);
    }
    // Remembered only at the end. If the load breaks off with an error, the old values stay, and
    // the next call sees a difference and tries again.
    m_loaded.strType = trimmedText(cboType);
    m_loaded.strMilkEnterprise = trimmedText(cboParamOne);
    m_loaded.strCowID = trimmedText(cboCowID);
    m_loaded.strNoRecs = trimmedText(cboNoRecs);
    m_loaded.dtmDate = dtpStkDate->Value();
    m_loaded.strFatProtein = checkText(chkFatProtein);
    m_loaded.strLactose = checkText(chkLactose);
    m_loaded.strCellCounts = checkText(chkCellCounts);
    m_loaded.strSampleIDs = checkText(chkSampleIDs);

    if (!blnDataChanged) {
        ulvcboCowID->Enabled(true);
        // Rows from hand entry leave type and date open to change and have nothing to skip. Those
        // of a device or parlour batch can be passed over, so the delete button becomes "&Skip".
        if (strRecQuery.isEmpty() && !blnParlourLinks) {
            ulvcboType->Enabled(true);
            dtpStkDate->Enabled(true);
            cmdDelete->Enabled(false);
        } else if (!blnOZRI) {
            cmdDelete->Caption(QStringLiteral("&Skip"));
            cmdDelete->Enabled(true);
            cmdCommit->Enabled(true);
        }
        cmdAbandon->Caption(QStringLiteral("&Exit"));
    }
}

// Turns the raw bound columns into the recording grid: it maps field names to column numbers,
// hides whatever isn't in the heading table, and then goes over the rows. The column map must come
// first, as ColOf and MilkCell depend on it.
void frmDataEntry::FormatMilkRecordingGrid()
{
    const QuietGrid quiet(msgStock);
    // Raised until the last line of the method, while cells are being moved to and rewritten; an
    // early return added in between must lower it.
    blnLoadingGrid = true;
    // A newly laid grid has not been checked, so the next commit runs CheckMilkAnomalies again
    // instead of asking for confirmation.
    blnAnomalies = false;
    // The column map from the row source's field names (the hand-held
    // source's PrevRecording takes the place of the line colour).
    dicCols = std::make_shared<vb::Dictionary>();
    long cols = msgStock->Cols();
    for (long c = 0; c < cols; ++c) {
        const QString key = keyOfField(msgStock->TextMatrix(0, c));
        // The first column of a name wins; adding the same key twice would raise an error.
        if (!key.isEmpty() && !dicCols->Exists(key)) dicCols->Add(key, static_cast<std::int32_t>(c));
    }
    if (dicCols->Exists(QStringLiteral("PrevRecording"))) {
        dicCols->Add(QStringLiteral("LineColour"), dicCols->Item(QStringLiteral("PrevRecording")));
    } else if (!dicCols->Exists(QStringLiteral("LineColour"))) {
        // A source without a colour column gets one at the right-hand end. With 20 columns,
        // numbered 0 to 19, the new one is number 20 and the grid then has 21.
        dicCols->Add(QStringLiteral("LineColour"), static_cast<std::int32_t>(cols));
        msgStock->Cols(++cols);
    }
    ulvmsgStock->ColouredLines(true);
    ulvmsgStock->LineColourCol(ColOf(QStringLiteral("LineColour")));
    // All columns start hidden, and the heading table opens those to be shown. Hidden ones, such
    // as LSIDNo and MAID, still hold the values that the commit reads.
    for (long c = 0; c < cols; ++c) msgStock->ColWidth(c, 0);
    msgStock->Row(0);

    // The number of milkings per day, which decides how many quantity columns show. The processing
    // brings its own; otherwise it is the code behind the chosen description.
    long count = blnOZRI ? lngRecordingCount : 0;
    if (!blnOZRI && adoNoRecs && xavora::DAO_ADO->AlignADORS(adoNoRecs, cboNoRecs->Text(), QStringLiteral("FullDescription")))
        count = vb::CLng(adoNoRecs->Fields(QStringLiteral("Code")).Value());
    // The stored figures can raise the count, so that no quantity already recorded is hidden. With
    // 1 chosen and a row holding 9.5 in MAQty2 it becomes 2; a value in MAQty3 makes it 3, and the
    // search stops.
    if (count < 3) {
        for (long r = msgStock->FixedRows(); r < msgStock->Rows() && count < 3; ++r) {
            int k = 1;
            for (const char* key : {"MAQty1", "MAQty2", "MAQty3"}) {
                const QString v = MilkCell(r, QLatin1String(key));
                if (vb::IsNumeric(vb::Variant(v)) && vb::CDbl(vb::Variant(v)) > 0 && count < k) count = k;
                ++k;
            }
        }
    }
    // In the processing the count found in the rows serves only the column widths, and its own
    // number is kept. Elsewhere the raised count is kept.
    lngRecordingCount = blnOZRI ? lngRecordingCount : count;

    QString method = QStringLiteral("MGT");
    if (adoCowID && xavora::DAO_ADO->AlignADORS(adoCowID, cboCowID->Text(), QStringLiteral("FullDescription")))
        method = vb::NzStr(adoCowID->Fields(QStringLiteral("Code")).Value()).trimmed();
    const bool fatProtein = chkFatProtein->Value() == 1 && !blnOZRI;
    struct Heading {
        const char* key;
        QString text;
        long width;
        long alignment;
    };
    const bool byLine = blnOZRI || method != QLatin1String("MGT");
    // A width of 0 keeps a column hidden. Quantities depend on the count, the analysis columns on
    // their check boxes, and in the processing the latter are hidden in any case.
    const Heading headings[] = {
        // "Line No" takes the width that keeps it whole beside the sort arrow.
        {"LSMgtCode", byLine ? QStringLiteral("Line No") : QStringLiteral("Code"), byLine ? 1000 : 800, 1},
        {"LSName", QStringLiteral("Cow Name"), 1500, 1},
        {"PQtyTot", QStringLiteral("PreR"), 900, 7},
        {"CQtyTot", QStringLiteral("TotR"), 900, 7},
        {"PDiff", QStringLiteral("% Diff"), 900, 7},
        {"MAQty1", QStringLiteral("Qty1"), count > 0 ? 900 : 0, 7},
        {"MAQty2", QStringLiteral("Qty2"), count > 1 ? 900 : 0, 7},
        {"MAQty3", QStringLiteral("Qty3"), count > 2 ? 900 : 0, 7},
        {"MAFat", QStringLiteral("Fat%"), fatProtein ? 900 : 0, 7},
        {"MAProtein", QStringLiteral("Pro%"), fatProtein ? 900 : 0, 7},
        {"MALactose", QStringLiteral("Lac%"), chkLactose->Value() == 1 && !blnOZRI ? 900 : 0, 7},
        {"MACellTBC", QStringLiteral("Cell/BScan"), chkCellCounts->Value() == 1 && !blnOZRI ? 1050 : 0, 1},
        {"MASampleID", QStringLiteral("Sample ID"), chkSampleIDs->Value() == 1 && !blnOZRI ? 1000 : 0, 1},
    };
    for (const Heading& h : headings) {
        const long c = ColOf(QLatin1String(h.key));
        // Not every source has all of these fields; one that is missing is passed over.
        if (c < 0) continue;
        msgStock->TextMatrix(0, c, h.text);
        msgStock->ColWidth(c, h.width);
        msgStock->ColAlignment(c, h.alignment);
        msgStock->ColAlignmentFixed(c, h.alignment);
    }
    // The bold setting works on the current cell, so the cursor has to visit each heading in turn.
    for (long c = 0; c < cols; ++c) {
        msgStock->Row(0);
        msgStock->Col(c);
        msgStock->CellFontBold(true);
    }

    const long idCol = ColOf(QStringLiteral("LSIDNo"));
    const long typeCol = ColOf(QStringLiteral("LSIDType"));
    const long nameCol = ColOf(QStringLiteral("LSName"));
    const long codeCol = ColOf(QStringLiteral("LSMgtCode"));
    const long sampleCol = ColOf(QStringLiteral("MASampleID"));
    if (msgStock->Rows() > msgStock->FixedRows()) {
        // Names and figures of the data rows right-aligned, the headings as laid.
        msgStock->ColAlignment(nameCol, 7);
        // Runs by position, so it relies on the figures lying side by side from PQtyTot to
        // MACellTBC. If PQtyTot is absent its number is negative and the loop doesn't start.
        for (long c = ColOf(QStringLiteral("PQtyTot")); c >= 0 && c <= ColOf(QStringLiteral("MACellTBC")); ++c)
            msgStock->ColAlignment(c, 7);
        msgStock->WordWrap(false);
        blnGridHasData = false;
        for (long r = msgStock->FixedRows(); r < msgStock->Rows(); ++r) {
            const QString animal = msgStock->TextMatrix(r, idCol);
            const QString sample = sampleCol >= 0 ? msgStock->TextMatrix(r, sampleCol).trimmed() : QString();
            if (!sample.isEmpty()) {
                const vb::Variant id(vb::CLng(vb::Variant(animal)));
                // In both directions the first entry is kept. With sample 14 on animals 101 and
                // 205, both animals lead to 14, but 14 leads back to 101 only.
                if (!dicKeyByAnimal->Exists(id)) dicKeyByAnimal->Add(id, sample);
                if (!dicAnimalByKey->Exists(sample)) dicAnimalByKey->Add(sample, id);
            }
            RecalcRowYield(r, true);
            const bool tank = msgStock->TextMatrix(r, typeCol).startsWith(QLatin1Char('M'));
            // Colour and bold also apply to the current cell, so row and column are set first.
            // Both are set for cows too, as a cell may still carry a tank's look from an earlier
            // load.
            msgStock->Row(r);
            msgStock->Col(nameCol);
            msgStock->CellForeColor(tank ? 0xFF0000 : forms::vbButtonText);
            msgStock->CellFontBold(tank);
            // On a row whose code is BLANK a zero yield is shown as the word. WriteMilkRows then
            // counts it as something entered, while asSingle turns it back into 0.
            if (codeCol >= 0 && msgStock->TextMatrix(r, codeCol) == QLatin1String("BLANK"))
                for (const char* key : {"MAQty1", "MAQty2", "MAQty3"}) {
                    const long c = ColOf(QLatin1String(key));
                    const QString v = msgStock->TextMatrix(r, c);
                    if (vb::IsNumeric(vb::Variant(v)) && vb::CDbl(vb::Variant(v)) == 0)
                        msgStock->TextMatrix(r, c, QStringLiteral("BLANK"));
                }
        }
    }
    // Everything up to the difference column is fixed. The boundary matters beyond the display:
    // WriteMilkRows looks for entries only to the right of it.
    msgStock->FixedCols(ColOf(QStringLiteral("PDiff")) + 1);
    // Hidden columns are stepped over, so the cursor can't start in one. If no visible column
    // follows, the earlier value stays.
    for (long c = msgStock->FixedCols(); c < cols; ++c)
        if (msgStock->ColWidth(c) > 0) {
            lngFirstEntryCol = c;
            break;
        }
    msgStock->Col(lngFirstEntryCol);
    // The pair of column numbers is handed over as text, "2,7" for a code in column 2 with its
    // sort key in column 7.
    ulvmsgStock->SortLinks(QString::number(codeCol) + QLatin1Char(',') + QString::number(ColOf(QStringLiteral("LSMgtCodeSort"))));
    ulvmsgStock->SortColumn(QString::number(codeCol));
    ulvmsgStock->ClearSortColArrow(codeCol);
    blnLoadingGrid = false;
}

// Only builds the SQL text for the processing's cows; the caller stores it as the base query. The
// name passed in is the one given to the selection's sub-query.
QString frmDataEntry::BuildOZRICowSelection(const QString& strSubQueryNameIn)
{
    auto sel = Animal_Functions::NewAnimalSelection();
    sel->SubQueryName = strSubQueryNameIn;
    auto& r = *sel->Returns;
    r.EarTag = r.DOBDetail = r.SourceData = r.LSType = r.PedDetail = r.MRecPrevCalvedDate = r.MilkStatus = true;
    r.MROID = MRO_WITH_MCODE;
    auto& s = *sel->Selection;
    s.LSIDType = strEnterpriseType;
    // Without a recording date in the processing, the selection falls back on today's date.
    const vb::Date on = vb::IsDate(dtmRecordingDate) ? vb::CDate(dtmRecordingDate) : xavora::g->g_dtmToday;
    s.DateStatusAt = vb::Format(vb::Variant(on), QStringLiteral("dd/mm/yyyy"));
    s.Status = ASL_ALIVE;
    s.RealSex = QStringLiteral("F");
    // One day later than the status date above: a recording of 10 March 2024 gives 10/03/2024 for
    // the status and 11/03/2024 here.
    s.FirstCalvedBy = vb::Format(vb::Variant(on + 1), QStringLiteral("dd/mm/yyyy"));
    return sel->sql();
}

// Sorts by the first sequence number and shows it in place of the second. Nothing is reloaded, so
// values typed in the grid stay.
void frmDataEntry::optOZRIOrderSeq_Click()
{
    const long seq1 = ColOf(QStringLiteral("SeqNo1"));
    const long seq2 = ColOf(QStringLiteral("SeqNo2"));
    // Without this column there is nothing to sort by, and the order and widths are left alone.
    if (seq1 < 0) return;
    ulvmsgStock->SwapSortColumn(seq1);
    ulvmsgStock->SortColumn(QString::number(seq1));
    msgStock->ColWidth(seq1, 1000);
    if (seq2 >= 0) msgStock->ColWidth(seq2, 0);
}

// The counterpart of optOZRIOrderSeq_Click: it sorts by line number, hides SeqNo1 and shows
// SeqNo2. The two handlers have to undo each other's widths, or both sequence columns would end up
// visible.
void frmDataEntry::optOZRIOrderLine_Click()
{
    const long code = ColOf(QStringLiteral("LSMgtCode"));
    const long seq1 = ColOf(QStringLiteral("SeqNo1"));
    const long seq2 = ColOf(QStringLiteral("SeqNo2"));
    if (code < 0) return;
    ulvmsgStock->SwapSortColumn(code);
    ulvmsgStock->SortColumn(QString::number(code));
    // Either sequence column may be absent while the code column is there, so each is tested on
    // its own before its width is set.
    if (seq1 >= 0) msgStock->ColWidth(seq1, 0);
    if (seq2 >= 0) msgStock->ColWidth(seq2, 1000);
}
