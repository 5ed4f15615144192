// The generic amend screen's grid events, the switch between selection and
// edit mode, the total and add-new lines that survive a sort, and the print
// preview.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/ui/API_Calls.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

bool gridTypeIs(const QString& type, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (type == QLatin1String(c)) return true;
    return false;
}

// The hourglass and the frozen window of a sort, released on every way out.
struct AmendSortFreeze {
    bool froze = false;
    explicit AmendSortFreeze(forms::Form& form)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Locks only when no window is locked already, and froze records that this object did it.
        // If an outer step holds the lock, the destructor leaves it alone, so the window is not
        // released before that step ends.
        if (xavora::g && xavora::g->g_lngLockedWindow == 0) {
            API_Calls::SetLockedWindow(API_Calls::WindowHandle(&form));
            froze = true;
        }
    }
    ~AmendSortFreeze()
    {
        if (froze) API_Calls::SetLockedWindow(0);
        QApplication::restoreOverrideCursor();
    }
};

// The previews opened from the screen, kept until the next one or the end of the run.
std::unique_ptr<rptGenericGridDesigner>& amendPreview()
{
    // Static because a preview that is not shown modally must outlive the PrintPreview call that
    // opened it.
    static std::unique_ptr<rptGenericGridDesigner> preview;
    return preview;
}

} // namespace

// Switches the screen between picking rows (true) and editing (false). With blnKeepGrid the grid
// is left alone and only the criteria change; gridTagChanged uses this so that more rows can be
// ticked while the criteria are locked.
void frmGenericAmendScreen::SetSelectionMode(bool blnEnable, bool blnKeepGrid)
{
    const QString& type = m_strRptType;
    if (!blnEnable) {
        // 1.
        if (type != QLatin1String("BAU") && m_rsEdit && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(m_rsEdit)) {
            // Going into edit mode closes and drops an open m_rsEdit, so a record to be edited
            // must be opened after this call. BAU is exempt and keeps its recordset.
            m_rsEdit->Close();
            m_rsEdit.reset();
        }
    }
    // 2.
    if (!blnKeepGrid) {
        const long colour = blnEnable ? forms::vbWindowBackground : forms::vb3DLight;
        if (m_blnFlexGrid) {
            flexReport->Enabled(blnEnable);
            Shared_Functions::SortFlexGrid(flexReport, colour);
        } else {
            msgReport->Enabled(blnEnable);
            msgReport->BackColor(colour);
        }
    }
    // 3.
    std::vector<forms::Control*> selection;
    const bool dates = gridTypeIs(type, {"VAB", "AP", "PSWC", "MPM", "BAU"});
    if (gridTypeIs(type, {"VAB", "CEB", "CES"})) selection = {cboSelLSType, cboSelEvent};
    else if (type == QLatin1String("AP")) {
        // A non-zero m_lngPayInvID leaves the AP criteria and dates out altogether, so they stay
        // enabled or disabled as they were.
        if (m_lngPayInvID == 0) selection = {txtSelPayRef, cboSelPayNom, cboSelLMPayType};
    } else if (type == QLatin1String("PSWC")) selection = {cboSelLocation, cboSelOperator};
    else if (type == QLatin1String("BAU")) selection = {cboBlockSelEventType, cboBlockSelEvent};
    else if (type == QLatin1String("APHIS")) selection = {cboConfirmationID, cboPassFail};
    for (forms::Control* c : selection) c->Enabled(blnEnable);
    if (dates && !(type == QLatin1String("AP") && m_lngPayInvID != 0)) {
        chkUseDate->Enabled(blnEnable);
        // The two dates follow the tick as well as the mode: with chkUseDate clear they stay
        // disabled even when selection is enabled.
        const bool pair = blnEnable && chkUseDate->Value() == 1;
        dtpSelDFrom->Enabled(pair);
        dtpSelDTo->Enabled(pair);
    }
}

// Opens or closes the detail controls of the current list. Closing also blanks their texts, so the
// next record does not start with what the last one showed. blnHideDate counts only for VAB.
void frmGenericAmendScreen::SetDetailFields(bool blnOpen, bool blnHideDate)
{
    const QString& type = m_strRptType;
    if (type == QLatin1String("VAB")) {
        cboEvent->Enabled(false);
        dtpActionDate->Enabled(blnOpen && !blnHideDate);
        dtpActionDate->Visible(blnOpen && !blnHideDate);
        txtPremium->Enabled(blnOpen);
        if (!blnOpen) {
            cboEvent->Text(QString());
            txtPremium->Text(QString());
            picPremiumType->Visible(false);
            picPremiumType->Enabled(false);
            optPerHead->Value(true);
        }
    } else if (type == QLatin1String("APS")) {
        cboSOFrequency->Enabled(blnOpen);
        dtpSODue->Visible(blnOpen);
        dtpSODue->Enabled(false);
        if (!blnOpen) cboSOFrequency->Text(QString());
    } else if (type == QLatin1String("AP")) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{cboPayNom, txtPayAmount, txtPayRef, dtpPayDate})
            c->Enabled(blnOpen);
        dtpPayDate->Visible(blnOpen);
        if (!blnOpen) {
            cboPayNom->Text(QString());
            txtPayAmount->Text(QString());
            txtPayRef->Text(QString());
            lblPayDateWarn->Visible(false);
            tmrPayDateWarn->Enabled(false);
        }
    } else if (type == QLatin1String("PSWC")) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{cboLocation, cboOperator, dtpDate, chkBirds, chkRodents, txtAction})
            c->Enabled(blnOpen);
        dtpDate->Visible(blnOpen);
        for (int i = 0; i < 8; ++i) {
            // The definitions run three entries to a box with the caption first: box 0 reads entry
            // 0, box 2 entry 6 and box 7 entry 21. A missing entry reads as empty, so a short list
            // leaves the remaining boxes disabled.
            const QString caption = m_psWCDef.value(3 * i).trimmed();
            txtTemp[static_cast<size_t>(i)]->Enabled(blnOpen && !caption.isEmpty());
        }
        if (!blnOpen) {
            cboLocation->Text(QString());
            cboOperator->Text(QString());
            for (forms::TextBox* t : txtTemp) t->Text(QString());
            txtAction->Text(QString());
            chkBirds->Value(0);
            chkRodents->Value(0);
        }
    } else if (type == QLatin1String("MPM")) {
        dtpMPDate->Enabled(blnOpen);
        dtpMPDate->Visible(blnOpen);
        if (blnOpen) {
            dtpMPDate->Format(3);
            dtpMPDate->CustomFormat(QStringLiteral("MMM/yyy"));
        } else {
            // Only closing touches chkMPSimple here; opening the detail leaves it as it stands.
            chkMPSimple->Enabled(false);
        }
        for (forms::TextBox* t : {txtMPPriceFat, txtMPProtein, txtMPTBC, txtMPSeason, txtMPTrans}) {
            t->Enabled(blnOpen);
            if (!blnOpen) t->Text(QString());
        }
    } else if (type == QLatin1String("BAU")) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{dtpBlockActionDate, cboBlockAction, txtBlockQty, txtBlockBatchNo,
                                                                        cboBlockOperator, txtBlockComment})
            c->Enabled(blnOpen);
        dtpBlockActionDate->Visible(blnOpen);
        if (!blnOpen) {
            cboBlockAction->Text(QString());
            txtBlockQty->Text(QString());
            txtBlockBatchNo->Text(QString());
            cboBlockOperator->Text(QString());
            txtBlockComment->Text(QString());
        }
    }
    // Printing is possible only while no detail is open. Closing also turns off Delete and Commit,
    // except that for LBR Commit is turned on.
    cmdPrint->Enabled(!blnOpen);
    if (!blnOpen) {
        cmdDelete->Enabled(false);
        cmdCommit->Enabled(type == QLatin1String("LBR"));
    }
}

// Takes off the line that AddTotalLine put on, known by its RowData mark: 3 for an add-new line, 1
// for a total. A last row without the mark stays, so calling this with no such line in place
// removes nothing.
void frmGenericAmendScreen::RemoveTotalLine()
{
    forms::FlexGrid& grid = *msgReport;
    const long last = grid.Rows() - 1;
    // A lone data row is never removed: with FixedRows 1 and Rows 2, 1 >= 1 returns. If that row
    // is the add-new line of an empty list, AddTotalLine writes it over again.
    if (last < 0 || grid.FixedRows() >= grid.Rows() - 1) return;
    const long marker = gridTypeIs(m_strRptType, {"PSWC", "MPM"}) ? 3 : 1;
    if (grid.RowData(last) == marker) grid.RemoveItem(last);
}

// Puts the total or add-new line at the bottom from the tab-separated m_strTotalLine. PSWC and MPM
// get their add-new line even without records; VAB, APS and BAU get a total only when there are
// records and the text is not blank.
void frmGenericAmendScreen::AddTotalLine()
{
    forms::FlexGrid& grid = *msgReport;
    const QString& type = m_strRptType;
    const bool addNew = gridTypeIs(type, {"PSWC", "MPM"});
    const bool hasRecords = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    if (!hasRecords && !addNew) return;
    if (!gridTypeIs(type, {"VAB", "APS", "BAU", "PSWC", "MPM"})) return;
    if (!addNew && m_strTotalLine.trimmed().isEmpty()) return;
    const long row = grid.Row(), col = grid.Col();
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    long line = 0;
    if (!hasRecords && grid.Rows() == grid.FixedRows() + 1) {
        // The empty grid's one row becomes the add-new line.
        line = grid.FixedRows();
        // Columns beyond the text are blanked, which clears what the row held before: with two
        // cells and four columns, columns 2 and 3 become empty.
        const QStringList cells = m_strTotalLine.split(QLatin1Char('\t'));
        for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(line, c, cells.value(c));
    } else {
        grid.AddItem(m_strTotalLine);
        line = grid.Rows() - 1;
    }
    // RemoveTotalLine looks for this mark, so both must choose the same number for the same list
    // types.
    grid.RowData(line, addNew ? 3 : 1);
    const long saveFill = grid.FillStyle();
    // Fill style 1 applies a cell setting to the whole selection, hence the full row is selected
    // first. Row and Col come before RowSel and ColSel because setting them shrinks the selection
    // to one cell.
    grid.FillStyle(1);
    grid.Row(line);
    grid.Col(0);
    grid.RowSel(line);
    grid.ColSel(grid.Cols() - 1);
    if (addNew) {
        grid.MergeCells(2);
        grid.MergeRow(line, true);
        grid.CellAlignment(forms::flexAlignLeftCenter);
        grid.CellForeColor(forms::vbRed);
    } else {
        if (type != QLatin1String("BAU")) grid.CellAlignment(forms::flexAlignRightCenter);
        grid.CellForeColor(forms::vbBlue);
        grid.CellFontUnderline(true);
        if (type == QLatin1String("VAB")) {
            grid.Col(0);
            // Columns 0 to 23 go back to the left; those after 23 keep the right alignment just
            // given to the whole line.
            grid.ColSel(23);
            grid.CellAlignment(forms::flexAlignLeftCenter);
        } else if (type == QLatin1String("BAU")) {
            for (const char* key : {"Qty", "UoM"}) {
                const long c = ColOf(QString::fromLatin1(key));
                if (c < 0) continue;
                grid.Col(c);
                grid.ColSel(c);
                grid.CellAlignment(QLatin1String(key) == QLatin1String("Qty") ? forms::flexAlignRightCenter
                                                                              : forms::flexAlignLeftCenter);
            }
        }
    }
    grid.FillStyle(saveFill);
    // The old position is held within the grid: row 12 in a grid that now has 10 rows becomes row
    // 9.
    grid.Row(std::min(row, grid.Rows() - 1));
    grid.Col(std::min(col, grid.Cols() - 1));
    grid.Redraw(redraw);
}

// Return and F3 amend the current row, F2 does so with the flag set, and F8 opens the detail.
// KeyCode is zeroed before the action runs, so the key already counts as used whatever the action
// does.
void frmGenericAmendScreen::gridKeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == forms::vbKeyReturn || KeyCode == forms::vbKeyF3) {
        KeyCode = 0;
        AmendCurrentRow(false);
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        AmendCurrentRow(true);
    } else if (KeyCode == forms::vbKeyF8) {
        KeyCode = 0;
        OpenRowDetail();
    }
}

void frmGenericAmendScreen::msgReport_DblClick()
{
    const QString& type = m_strRptType;
    if (type == QLatin1String("VAB") || type == QLatin1String("PSWC") || type == QLatin1String("MPM")) {
        AmendCurrentRow(false);
    } else if (type == QLatin1String("APS")) {
        // The grid selects whole rows: the column is the one under the pointer.
        if (msgReport->MouseCol() != ColOf(QStringLiteral("InvID"))) AmendCurrentRow(false);
    } else if (type == QLatin1String("BAU")) {
        // As the screen's hint says: a double-click opens the block amendment.
        AmendCurrentRow(false);
    } else if (type == QLatin1String("LBR")) {
        OpenRowDetail();
    }
}

void frmGenericAmendScreen::flexReport_DblClick()
{
    if (!m_blnFlexGrid) return;
    const QString& type = m_strRptType;
    if (type == QLatin1String("AP")) {
        const long c = ColOf(QStringLiteral("DispInvID"));
        // A double-click on a numeric DispInvID cell does not open the amendment; on another
        // column, or where that cell is blank, it does.
        if (c >= 0 && flexReport->Col() == c &&
            vb::IsNumeric(vb::Variant(flexReport->TextMatrix(flexReport->Row(), c))))
            return;
        AmendCurrentRow(false);
    } else if (type == QLatin1String("REJ")) {
        openRejectedAnimal();
    } else if (type == QLatin1String("CEB") || type == QLatin1String("CES")) {
        followUpRowAction();
    }
}

void frmGenericAmendScreen::OpenRowDetail()
{
    const QString& type = m_strRptType;
    if (type == QLatin1String("VAB") || type == QLatin1String("PSWC") || type == QLatin1String("MPM"))
        AmendCurrentRow(false);
    else if (type == QLatin1String("LBR"))
        openCustomer();
}

// Counts the data rows whose cell is exactly Y. Fixed rows are passed over, and a negative column
// number, as for a column that was not found, gives 0.
long frmGenericAmendScreen::tagCount(long tagTextCol) const
{
    const forms::FlexGrid& grid = *GridInUse();
    long n = 0;
    if (tagTextCol < 0) return 0;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, tagTextCol) == QLatin1String("Y")) ++n;
    return n;
}

void frmGenericAmendScreen::gridTagChanged(bool blnFlex)
{
    const QString& type = m_strRptType;
    if (blnFlex) {
        if (type != QLatin1String("CEB") && type != QLatin1String("CES")) return;
        m_ulvflexReport->UpdateTags(1);
        // While a row is ticked the criteria are disabled, so the list stays the one the user is
        // ticking in. Clearing the last tick enables them again and disables Commit.
        const bool any = m_ulvflexReport->TagCount() > 0;
        SetSelectionMode(!any, true);
        cmdCommit->Enabled(any);
        return;
    }
    if (type == QLatin1String("APHIS") && cboPassFail->Text().trimmed().toUpper() == QLatin1String("SOME FAILED"))
        cmdCommit->Enabled(APHISCommitAllowed());
    else if (type == QLatin1String("PREC"))
        cmdCommit->Enabled(PassportCommitAllowed());
}

// Has to run before the rows are reordered, or the total or add-new line would be sorted in among
// the records. ulvmsgReport_SortChange puts it back at the bottom.
void frmGenericAmendScreen::ulvmsgReport_SortChanging()
{
    if (gridTypeIs(m_strRptType, {"VAB", "APS", "PSWC", "MPM", "BAU"})) RemoveTotalLine();
}

void frmGenericAmendScreen::ulvmsgReport_SortChange(long lngSortCol, bool blnASC)
{
    AmendSortFreeze freeze(*this);
    const QString& type = m_strRptType;
    if (type == QLatin1String("VAB")) {
        // The columns are arranged before the line goes on, so that its alignment by column number
        // meets the final layout.
        ArrangeOfficialEventsColumns(lngSortCol, blnASC);
        AddTotalLine();
    } else if (gridTypeIs(type, {"APS", "PSWC", "MPM"})) {
        AddTotalLine();
    } else if (type == QLatin1String("BAU")) {
        SetSizeColumns();
        AddTotalLine();
    } else if (type == QLatin1String("LBR") || type == QLatin1String("PREC")) {
    } else {
        // A list type not named above stops with this error, so a new list that sorts in this grid
        // needs a branch here, even an empty one like that of LBR and PREC.
        vb::Raise(88001, QStringLiteral("frmGenericAmendScreen ulvmsgReport_SortChange"), QStringLiteral("Unknown Report Type"));
    }
}

// Serves both sides of a sort, told apart by blnAfter. Before the sort byDate stays false; after a
// sort on PayRefSort, for example, it is true, while a sort on a column outside the six named
// leaves it false. CalcPaymentTotals runs either way.
void frmGenericAmendScreen::ulvflexReport_Sort(bool blnAfter, long lngSortCol)
{
    AmendSortFreeze freeze(*this);
    const QString& type = m_strRptType;
    if (type == QLatin1String("AP")) {
        // Sorted by pay date, account or reference, each day shows its net figure.
        bool byDate = false;
        if (blnAfter)
            for (const char* key : {"PayDate", "PayDateSort", "PayNom", "PayNomSort", "PayRef", "PayRefSort"})
                if (lngSortCol == ColOf(QString::fromLatin1(key))) byDate = true;
        CalcPaymentTotals(byDate);
        return;
    }
    if (type == QLatin1String("CEB") || type == QLatin1String("CES")) return;
    vb::Raise(88001, QStringLiteral("frmGenericAmendScreen ulvflexReport_SortChange"), QStringLiteral("Unknown Report Type"));
}

void frmGenericAmendScreen::chkUseDate_Click()
{
    // A ticked but disabled box counts as off. The list is reloaded only once the form is visible,
    // so a tick set while the form is being prepared loads nothing.
    const bool on = chkUseDate->Value() == 1 && chkUseDate->Enabled();
    dtpSelDFrom->Enabled(on);
    dtpSelDTo->Enabled(on);
    if (Visible()) LoadReportGrid(false);
}

// The caption decides what the button does: with &Exit it closes the form, with any other text it
// abandons the edit and becomes &Exit again.
void frmGenericAmendScreen::cmdAbandon_Click()
{
    if (cmdAbandon->Caption() == QLatin1String("&Exit")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        forms::Unload(*this);
        QApplication::restoreOverrideCursor();
        return;
    }
    m_blnAmending = false;
    // Selection mode comes back first, because the grid must be enabled before it can take the
    // focus; the detail is closed only after that.
    SetSelectionMode(true);
    if (forms::FlexGrid* grid = GridInUse(); Visible() && grid->Visible() && grid->Enabled()) grid->SetFocus();
    SetDetailFields(false);
    cmdAbandon->Caption(QStringLiteral("&Exit"));
    if (m_strRptType == QLatin1String("VAB")) chkBlockSet->Value(0);
}

void frmGenericAmendScreen::PrintPreview()
{
    ValidatePrecedingControls(ActiveControl());
    const QString& type = m_strRptType;
    if (!gridTypeIs(type, {"LBR", "REJ", "APHIS", "PREC"})) {
        if (gridTypeIs(type, {"VAB", "APS", "AP", "PSWC", "MPM", "BAU", "CEB", "CES"})) {
            // No print layout is defined for these lists.
            forms::Beep();
            return;
        }
        vb::Raise(28001, QStringLiteral("frmGenericAmendScreen Print"), QStringLiteral("Unknown Report Type"));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList header{m_strTitle};
    auto& preview = amendPreview();
    // The last preview is unloaded and then destroyed before a new one is built, so at most one is
    // kept.
    if (preview && preview->Loaded()) forms::Unload(*preview);
    preview.reset();
    // Built in a local pointer and moved into the kept slot only when fully set up, so an error on
    // the way leaves that slot empty.
    std::unique_ptr<rptGenericGridDesigner> rpt;
    if (type == QLatin1String("REJ")) {
        auto flex = std::make_unique<rptGenericFlexReport>();
        flex->FormToReturnTo(Name());
        if (m_strRejFileType == QLatin1String("CIS")) {
            header << QStringLiteral("CIS Export");
            flex->Inset(345);
        }
        flex->OtherCaption(m_strTitle);
        flex->OrientationPortrait();
        flex->HeaderLines(header);
        flex->ShowTagCol(true);
        flex->TagCol(ColOf(QStringLiteral("Tag")));
        flex->TagTextCol(ColOf(QStringLiteral("TagText")));
        flex->GridControl(flexReport);
        flex->hgrid(flexReport);
        rpt = std::move(flex);
    } else {
        auto grid = std::make_unique<rptGenericReport>();
        grid->FormToReturnTo(Name());
        if (type == QLatin1String("LBR")) {
            header = QStringList{QStringLiteral("Customer List")};
            grid->WidthAdjust(QStringLiteral("0,0,0,0,100,100,700,700,500,500,440"));
            grid->OrientationLandscape();
            grid->Inset(350);
            grid->FontSize(10);
            grid->ShowTagCol(true);
            grid->TickCount(tagCount(ColOf(QStringLiteral("TAGTEXT"))));
            grid->TagCol(ColOf(QStringLiteral("TAG")));
            grid->TagTextCol(ColOf(QStringLiteral("TAGTEXT")));
        } else {
            header << (type == QLatin1String("APHIS") ? cboPassFail->Text().trimmed() : QString());
            grid->ShowTagCol(true);
            grid->TagCol(ColOf(QStringLiteral("Tag")));
            grid->TagTextCol(ColOf(QStringLiteral("TagText")));
            grid->Inset(type == QLatin1String("APHIS") ? 1003 : 747);
            grid->OrientationPortrait();
        }
        grid->HeaderLines(header);
        grid->GridControl(msgReport);
        grid->hgrid(msgReport);
        rpt = std::move(grid);
    }
    QApplication::restoreOverrideCursor();
    preview = std::move(rpt);
    // REJ is shown modally over this form, while the others take its place. The lambda reads the
    // static slot, not the local pointer, which has been emptied by the move.
    if (type == QLatin1String("REJ")) {
        preview->ShowPreview(forms::vbModal, this);
    } else {
        ReportDesigner::ShowInPlaceOf(*this, [&preview] { preview->ShowPreview(); });
    }
}

void frmGenericAmendScreen::msgReport_MouseMove(double X, double Y)
{
    (void)X;
    (void)Y;
    if (m_strRptType != QLatin1String("LBR")) return;
    forms::FlexGrid& grid = *msgReport;
    const long r = grid.MouseRow(), c = grid.MouseCol();
    // The pointer can be over a heading or outside the cells; the tip is then cleared, so it does
    // not go on showing the text of the last cell.
    if (r >= grid.FixedRows() && c >= grid.FixedCols() && r < grid.Rows() && c < grid.Cols())
        grid.ToolTipText(grid.TextMatrix(r, c));
    else
        grid.ToolTipText(QString());
}
