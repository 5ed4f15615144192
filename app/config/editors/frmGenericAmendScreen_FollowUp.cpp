// The generic amend screen's actions and events to follow up ("CEB", "CES"):
// the treatments and events of the kind whose item asks for a follow-up
// check and that are not yet checked, by enterprise and event, as the
// diary's follow-up reminders find them; a double-click ticks or clears a
// row's "Checked" mark.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/animals/rules/CowLists.h"
#include "app/startup/DataSetGlobals.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"

namespace {

// Lowers the setting-up flag on every way out.
struct FollowUpSetUpGuard {
    bool& flag;
    // The flag is lowered to false, not to its earlier value, so one guard must not be nested
    // inside another on the same flag.
    explicit FollowUpSetUpGuard(bool& f) : flag(f) { flag = true; }
    ~FollowUpSetUpGuard() { flag = false; }
};

} // namespace

// Fills the two criteria combos and lays out the headings; loadFollowUpGrid fetches the rows. Both
// recordsets stay in members because the chosen names are looked up in them again on each load.
void frmGenericAmendScreen::setUpFollowUp()
{
    FollowUpSetUpGuard settingUp(m_blnSettingUp);
    auto& pf = *xavora::pf;
    // The enterprise as for the 'official' events.
    pf.LoadStockTypes(m_rsStockTypes, QStringLiteral("STName"), m_strEnterprise);
    m_ulvcboSelLSType = std::make_unique<ulvCombo>();
    m_ulvcboSelLSType->Client(cboSelLSType);
    m_ulvcboSelLSType->ListField(QStringLiteral("STName"));
    m_ulvcboSelLSType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    m_ulvcboSelLSType->DAORecordset(m_rsStockTypes);
    QString enterprise = QStringLiteral("ALL");
    // A stock type code in m_strStockType is turned into the name the combo lists. A code of under
    // two characters, an empty recordset or a code with no match leaves ALL.
    if (m_strStockType.size() >= 2 && m_rsStockTypes && !(m_rsStockTypes->BOF_() && m_rsStockTypes->EOF_()))
        for (m_rsStockTypes->MoveFirst(); !m_rsStockTypes->EOF_(); m_rsStockTypes->MoveNext())
            if (vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STType")).Value()) == m_strStockType) {
                enterprise = vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STName")).Value());
                break;
            }
    Public_Functions::SetTextQuiet(cboSelLSType, enterprise);
    // The kind's items that ask for a follow-up check, by description.
    pf.GetDSforLS(m_rsFollowUpEvents, m_strEnterprise, {}, {}, {}, false, false, {}, 0, {}, true, true);
    m_ulvcboSelEvent = std::make_unique<ulvCombo>();
    m_ulvcboSelEvent->Client(cboSelEvent);
    m_ulvcboSelEvent->ListField(QStringLiteral("DSDesc"));
    m_ulvcboSelEvent->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    m_ulvcboSelEvent->DAORecordset(m_rsFollowUpEvents);
    Public_Functions::SetTextQuiet(cboSelEvent, QStringLiteral("ALL"));
    FormatFollowUpGrid(true);
    if (xavora::g_blnScheduleSwitches[2]) xavora::g->g_blnSchUp = true;
    m_ctlFocus = flexReport;
}

void frmGenericAmendScreen::layOutFollowUp()
{
    // No dates: every follow-up not yet checked is listed, and the enterprise
    // and event frame alone holds the criteria.
    fraEventSelection->Visible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkBlockSet, chkUseDate, lblSelDFrom, dtpSelDFrom, lblSelDTo, dtpSelDTo})
        c->Visible(false);
    fraBSPSSelect->Caption(QStringLiteral("Only Show Actions/Events to Follow Up With - "));
    fraBSPSSelect->Move(90, 90);
    fraBSPSSelect->Visible(true);
    lblSelEvent->Caption(QStringLiteral("Event"));
    fraGridHolder->Caption(QStringLiteral("Actions/Events to Follow Up"));
    placeGridHolder(870);
}

// Turns the combo's name back into its STType code. ALL, blank text and a name that is not found
// all give an empty string, which loadFollowUpGrid replaces with m_strEnterprise, so an unmatched
// name lists the same as ALL.
QString frmGenericAmendScreen::chosenSelStockType() const
{
    const QString text = cboSelLSType->Text().trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 || !m_rsStockTypes) return {};
    // This puts the recordset on the matching row, so the field may be read only after it has
    // succeeded.
    if (!xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, text, QStringLiteral("STName"))) return {};
    return vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STType")).Value()).trimmed();
}

// The same lookup by DSDesc, with 0 standing for no particular event: ALL, blank text and an
// unmatched description all give it.
long frmGenericAmendScreen::chosenFollowUpEvent() const
{
    const QString text = cboSelEvent->Text().trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 || !m_rsFollowUpEvents) return 0;
    if (!xavora::DAO_ADO->AlignDAORS(m_rsFollowUpEvents, text, QStringLiteral("DSDesc"))) return 0;
    return vb::NzLng(m_rsFollowUpEvents->Fields(QStringLiteral("DSIDNo")).Value());
}

void frmGenericAmendScreen::loadFollowUpGrid()
{
    const QString stockType = chosenSelStockType();
    m_rsADOGrid = Animal_Functions::OpenTreatmentChecksDueRS(stockType.isEmpty() ? m_strEnterprise : stockType, QString(), QString(),
                                                             static_cast<std::int32_t>(chosenFollowUpEvent()), false);
    const bool rows = m_rsADOGrid && !(m_rsADOGrid->BOF_() && m_rsADOGrid->EOF_());
    bindGrid(*flexReport, nullptr, m_rsADOGrid.get());
    FormatFollowUpGrid(false);
    if (!rows) {
        flexReport->MergeCells(2);
        showNoRecords(*flexReport, forms::vbRed);
    }
    flexReport->Enabled(true);
    // A fresh list has no new marks to store; gridTagChanged enables Commit once a row is ticked.
    cmdCommit->Enabled(false);
}

// A field's place in cols is its column number, and the numbers passed further down (12, 15, 16
// and the sort pairs) rely on that order. A column put in before DSDesc would move it from 12 to
// 13, and the later numbers would have to change too. Columns of width 0 carry keys and sort
// values the user does not see.
void frmGenericAmendScreen::FormatFollowUpGrid(bool blnHeadingsOnly)
{
    forms::FlexGrid& grid = *flexReport;
    // The earlier Redraw state is put back at the end instead of true, so a caller that has frozen
    // the grid finds it still frozen.
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    const struct {
        const char* field;
        long width;
        const char* heading;
        long align;
    } cols[] = {{"LSIDNo", 0, "", 1},         {"LSIDType", 500, "T", 1},      {"LSEarTag", 1800, "Eartag", 1},
                {"LSEarTagSort", 0, "", 1},   {"LSMgtCode", 1000, "Code", 1}, {"LSMgtCodeSort", 0, "", 1},
                {"LSBreed", 690, "Breed", 1}, {"LSSex", 750, "Sex", 4},       {"UseID", 0, "", 1},
                {"UseDSID", 0, "", 1},        {"UseDate", 1000, "Date", 4},   {"UseDateSort", 0, "", 1},
                {"DSDesc", 1800, "Event", 1}, {"CheckDate", 1000, "Check Date", 4}, {"CheckDateSort", 0, "", 1},
                {"Tag", 750, "Checked", 1},   {"TagText", 0, "", 1}};
    m_dicCols.clear();
    grid.Cols(17);
    if (grid.Rows() < 1) grid.Rows(1);
    for (long c = 0; c < 17; ++c) {
        m_dicCols.insert(QString::fromLatin1(cols[c].field), c);
        grid.ColWidth(c, cols[c].width);
        grid.TextMatrix(0, c, QString::fromLatin1(cols[c].heading));
        grid.ColAlignmentFixed(c, cols[c].align);
    }
    // The event names take the width the other columns leave.
    xavora::pf->CalcFinalColWidth(grid, 12);
    // Shown column and sort column in pairs: 10 with 11 orders UseDate by UseDateSort, 2 with 3
    // the ear tag, 4 with 5 the code, and 13 with 14 the check date.
    m_ulvflexReport->SortLinks(QStringLiteral("10,11,2,3,4,5,13,14"));
    m_ulvflexReport->TagGrid(true);
    m_ulvflexReport->TagCol(15);
    m_ulvflexReport->TagTextCol(16);
    // When the load found no rows, the focus moves from the empty grid to Abandon, but only if the
    // grid holds it and Abandon is visible and enabled.
    if (!blnHeadingsOnly) {
        const bool rows = m_rsADOGrid && !(m_rsADOGrid->BOF_() && m_rsADOGrid->EOF_());
        if (rows) xavora::pf->DoCellAlignment(grid);
        else if (Visible() && ActiveControl() == flexReport && cmdAbandon->Visible() && cmdAbandon->Enabled())
            cmdAbandon->SetFocus();
    }
    grid.Redraw(redraw);
}

void frmGenericAmendScreen::followUpRowAction()
{
    forms::FlexGrid& grid = *flexReport;
    const long row = grid.Row();
    const long id = ColOf(QStringLiteral("UseID")), tag = ColOf(QStringLiteral("TagText"));
    // Heading rows are left alone, and so is a row whose UseID is not a number, since it has no
    // record to tick. The negative tests cover columns that ColOf does not find.
    if (row < grid.FixedRows() || id < 0 || tag < 0 || !vb::IsNumeric(vb::Variant(grid.TextMatrix(row, id)))) return;
    // A click on the mark itself has ticked or cleared it already.
    if (grid.MouseCol() == ColOf(QStringLiteral("Tag"))) return;
    // TagText holds Y for a ticked row, so the double-click flips it: Y goes to UnTagRow, anything
    // else to TagRow.
    if (grid.TextMatrix(row, tag) == QLatin1String("Y")) m_ulvflexReport->UnTagRow(row);
    else m_ulvflexReport->TagRow(row);
}
