// The sheep and goat movement book ("STM") on the report screen: the book is
// read once for the criteria of the panel above the views (the electronic
// identification, the action dates and the kind of movement), and each view
// tab lays out its part of it: the sheep or goat register and movements in
// the hierarchical grid (the movements with their running numbers at home
// and on the keep while they stand in date order, and their two total
// lines), and the numbers at the last 30 month ends as a chart.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/reports/analyses/AnalysisCharts.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvHGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QStringList>

#include <tuple>

namespace {

using screenlists::BindADO;
using screenlists::SetText;
using screenlists::ShowCtl;

bool movementBookIsMoves(const QString& key)
{
    return key == QLatin1String("STM_SMOV") || key == QLatin1String("STM_GMOV");
}

bool movementBookIsRegister(const QString& key)
{
    return key == QLatin1String("STM_SREG") || key == QLatin1String("STM_GREG");
}

bool movementBookIsGoats(const QString& key) { return key.startsWith(QLatin1String("STM_G")); }

// The kinds of movement the book can be limited to: arrivals or departures.
std::shared_ptr<jet::ado::Recordset> movementBookKinds()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 3}, {"FullDescription", jet::ado::adVarChar, 20}});
    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("ON")), vb::Variant(QStringLiteral("ON (Arrivals)"))});
    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("OFF")), vb::Variant(QStringLiteral("OFF (Departures)"))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

// A stock type of one species recorded animal by animal, the first, second
// ... in order; only types with animals on file when withAnimals ("" when
// there is none).
QString movementBookRecordedType(const QString& strLetter, int intWhich, bool withAnimals = true)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT STType FROM StockTypes WHERE STBNoFlag = True AND STType LIKE '") + strLetter +
            QStringLiteral("*'") +
            (withAnimals ? QStringLiteral(" AND STType IN (SELECT LSIDType FROM Livestock)") : QString()) +
            QStringLiteral(" ORDER BY STType"),
        jet::dbOpenSnapshot);
    for (int i = 1; !rs->EOF_(); rs->MoveNext(), ++i)
        if (i == intWhich) return vb::NzStr(rs->Fields(QStringLiteral("STType")).Value()).trimmed();
    return QString();
}

// The book's records as rows of the grid under its fixed rows, one column
// per field in field order.
void movementBookBindRows(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs, long fixedRows)
{
    const long fields = rs ? rs->Fields().Count() : 1;
    grid.Clear();
    grid.FillStyle(forms::flexFillRepeat);
    grid.FixedCols(0);
    grid.LeftCol(0);
    grid.Cols(std::max(fields, 1L));
    grid.Rows(fixedRows + 1);
    grid.FixedRows(fixedRows);
    grid.Rows(fixedRows);
    for (long r = 0; r < fixedRows; ++r) grid.RowHeight(r, -1);
    if (!rs || rs->RecordCount() == 0) return;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const long r = grid.Rows();
        grid.Rows(r + 1);
        grid.RowData(r, 0);
        for (long f = 0; f < fields; ++f) grid.TextMatrix(r, f, vb::NzStr(rs->Fields(static_cast<int>(f)).Value()));
    }
    rs->MoveFirst();
}

// The layout's widths are those of a narrower screen font: a column widens
// to the texts it shows (the farm's own business name as a source or a
// destination), none narrows; a heading over several columns ("Running
// Total" over Home and Keep) widens the last shown column under it; the
// column that fills the grid's width (fill) takes what is left again.  The
// total lines at the foot ("Owned: " over Home, Keep and Date) are such
// texts too: with the running numbers hidden their cell is Date alone.
void movementBookWidenToTexts(forms::FlexGrid& grid, long fill)
{
    forms::FlexWidenColumnsToTexts(grid, fill);
    for (long row = 0; row < grid.Rows(); ++row) {
        if (grid.RowHeight(row) == 0) continue;
        if (row >= grid.FixedRows() && grid.RowData(row) == 0) continue;   // a line of the book
        for (long c = 0; c < grid.Cols();) {
            const QRect block = grid.mergedRange(row, c);
            const long last = std::max<long>(c, block.right());
            if (block.width() > 1) {
                int have = 0;
                long widen = -1;
                for (long b = c; b <= last; ++b)
                    if (grid.ColWidth(b) > 0) {
                        have += forms::FlexTwipsToPixels(grid.ColWidth(b));
                        widen = b;
                    }
                const int need = forms::FlexCellTextWidth(grid, row, c);
                if (widen >= 0 && have < need)
                    grid.ColWidth(widen, grid.ColWidth(widen) + long(need - have) * forms::FlexGridModel::kTwipsPerPixel);
            }
            c = last + 1;
        }
    }
    if (fill >= 0 && fill < grid.Cols() && grid.ColWidth(fill) > 0) xavora::pf->CalcFinalColWidth(grid, fill);
}

// One row under the layout saying that nothing was found.
void movementBookNothingFound(forms::FlexGrid& grid)
{
    const long row = grid.FixedRows();
    grid.Rows(row + 1);
    for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(row, c, QStringLiteral("No Animals Found"));
    grid.MergeRow(row, true);
    grid.RowData(row, 1);
}

} // namespace

bool frmGenericAniReport::SetUpMovementBook()
{
    CReports& r = *m_Reports;
    if (r.m_strRpt != QLatin1String("STM")) return false;
    HideCalculating();
    SetTitleWhenEmpty(QStringLiteral("Sheep/Goat Movement Book"));
    r.m_blnADOMode = true;

    // The book covers the first sheep and the first goat stock type recorded
    // animal by animal with animals on file (two sheep types when the farm
    // keeps no goats), and the views follow those species (the sheep when
    // there are none); a farm with a keep holding counts its numbers on the
    // keep apart.
    auto& g = *xavora::g;
    const QString sheep = movementBookRecordedType(QStringLiteral("S"), 1);
    const QString goats = movementBookRecordedType(QStringLiteral("G"), 1);
    g.g_sPrimaryEnterprise = !sheep.isEmpty() ? sheep
                             : !goats.isEmpty() ? goats
                                                : movementBookRecordedType(QStringLiteral("S"), 1, false);
    g.g_sSecondaryEnterprise = !sheep.isEmpty() && !goats.isEmpty() ? goats
                               : !sheep.isEmpty()                  ? movementBookRecordedType(QStringLiteral("S"), 2)
                                                                   : QString();
    g.g_sMerivoAnimalType = !goats.isEmpty() && !sheep.isEmpty() ? QStringLiteral("B")
                            : !goats.isEmpty()                   ? QStringLiteral("G")
                                                                 : QStringLiteral("S");
    jet::RecordsetPtr keeps = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NAID FROM Customers WHERE NARecType LIKE '*K*'"), jet::dbOpenSnapshot);
    g.g_bMerivoUseKeep = !keeps->EOF_();
    BuildReportTabs();
    m_blnBookLoaded = false;

    if (flexReport) {
        flexReport->Rows(3);
        flexReport->FixedRows(2);
    }
    if (ulvflexReport) ulvflexReport->AllowSort(true);

    // The kind of movement: the report side's list, shown in the panel.
    m_rsADOEvent1 = movementBookKinds();
    BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QStringLiteral("ALL"));
    SetText(cboADOEvent1, QStringLiteral("ALL"));
    if (txtEvent1) txtEvent1->Text(QString());
    if (chkUseDate) chkUseDate->Value(0);

    // The panel over the views: the action dates, the kind of movement and
    // a piece of the electronic identification.
    for (int i = 1; i <= 7; ++i) ShowCtl(PMBLabel(i), false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{cboPMBCriteria2, cboPMBCriteria3, cboPMBCriteria4,
                                                                    cboPMBCriteria5, txtPMBCriteria2, chkPMBCriteria,
                                                                    cmdPMBToggle, cmdDateBack, cmdDateForward})
        ShowCtl(c, false);
    if (chkPMBUseDates) {
        chkPMBUseDates->Caption(QStringLiteral("Action Date"));
        chkPMBUseDates->Left(150);
        chkPMBUseDates->Value(0);
        chkPMBUseDates->Visible(true);
    }
    // The dates offered: the two years to the working date, as a new end
    // date sets them.
    const vb::Date today = vb::DateOnly(g.g_dtmToday);
    for (auto [label, picker, left, value] :
         {std::tuple{lblPMBCriteriaFrom, dtpPMBCriteriaFrom, 1500.0, vb::DateAdd(QStringLiteral("m"), -24, today) + 1},
          std::tuple{lblPMBCriteriaTo, dtpPMBCriteriaTo, 3450.0, today}}) {
        if (label) {
            label->Left(left);
            label->Visible(true);
        }
        if (picker) {
            picker->Left(left + (label == lblPMBCriteriaFrom ? 600 : 300));
            picker->Value(vb::Variant(value));
            picker->Enabled(false);
            picker->Visible(true);
        }
    }
    if (dtpFrom && dtpPMBCriteriaFrom) dtpFrom->Value(dtpPMBCriteriaFrom->Value());
    if (dtpTo && dtpPMBCriteriaTo) dtpTo->Value(dtpPMBCriteriaTo->Value());
    if (forms::Label* l = PMBLabel(1)) {
        l->Caption(QStringLiteral("Move Type"));
        l->Left(5250);
        l->Visible(true);
    }
    if (cboPMBCriteria1) {
        cboPMBCriteria1->Move(6250, cboPMBCriteria1->Top(), 1850);
        cboPMBCriteria1->Visible(true);
        BindADO(ulvcboPMBCriteria1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QStringLiteral("ALL"));
        SetText(cboPMBCriteria1, QStringLiteral("ALL"));
    }
    if (forms::Label* l = PMBLabel(2)) {
        l->Caption(QStringLiteral("EID"));
        l->Left(8300);
        l->Visible(true);
    }
    if (txtPMBCriteria1) {
        if (ulvtxtPMBCriteria1) ulvtxtPMBCriteria1->Use(QString());
        txtPMBCriteria1->MaxLength(20);
        txtPMBCriteria1->Move(8700, txtPMBCriteria1->Top(), 2000);
        txtPMBCriteria1->Text(QString());
        txtPMBCriteria1->Visible(true);
    }
    // The client a movement came from or went to: its own list of the
    // clients by name, offered once a kind of movement is chosen.
    m_rsBookBusinesses = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NAID, NABusName FROM Customers WHERE NABusName <> '' ORDER BY NABusName"),
        jet::dbOpenSnapshot);
    screenlists::BindDAO(ulvcboEvent1.get(), m_rsBookBusinesses, QStringLiteral("NABusName"), QStringLiteral("ALL"));
    SetText(cboEvent1, QStringLiteral("ALL"));
    if (cboEvent1) cboEvent1->Enabled(false);
    if (forms::Label* l = PMBLabel(3)) {
        l->Caption(QStringLiteral("Source / Destination"));
        l->Move(150, 750);
        l->Visible(true);
    }
    if (cboPMBCriteria3) {
        cboPMBCriteria3->Move(1850, 690, 3000);
        screenlists::BindDAO(ulvcboPMBCriteria3.get(), m_rsBookBusinesses, QStringLiteral("NABusName"),
                             QStringLiteral("ALL"));
        SetText(cboPMBCriteria3, QStringLiteral("ALL"));
        cboPMBCriteria3->Enabled(false);
        cboPMBCriteria3->Visible(true);
    }
    // The panel is walked with the tab key in the order its choices are
    // checked in, so that leaving one runs the book again.
    if (chkPMBUseDates) {
        int next = chkPMBUseDates->TabIndex();
        for (forms::Control* c : std::initializer_list<forms::Control*>{dtpPMBCriteriaFrom, dtpPMBCriteriaTo,
                                                                        cboPMBCriteria1, txtPMBCriteria1,
                                                                        cboPMBCriteria3})
            if (c) c->TabIndex(++next);
    }
    m_blnForceFormat = true;
    return true;
}

void frmGenericAniReport::LoadMovementBook()
{
    CReports& r = *m_Reports;
    // The panel's choices, as the run's criteria hold them.
    const bool useDates = chkUseDate && chkUseDate->Value() == 1;
    const vb::Date from = useDates ? screenlists::DateOf(dtpFrom) : vb::Date();
    const vb::Date to = useDates ? screenlists::DateOf(dtpTo) : vb::Date();
    QString moveType;
    if (ulvcboADOEvent1 && cboADOEvent1->Text() != ulvcboADOEvent1->EXTRA_FIRST_ITEM() &&
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, cboADOEvent1->Text(), QStringLiteral("FullDescription")))
        moveType = vb::NzStr(m_rsADOEvent1->Fields(QStringLiteral("Code")).Value());
    static const QRegularExpression anyAll(QStringLiteral("^(ANY|ALL) *$"), QRegularExpression::CaseInsensitiveOption);
    QString eid = txtEvent1 ? txtEvent1->Text().trimmed() : QString();
    if (anyAll.match(eid).hasMatch()) eid.clear();
    // The client, once a kind of movement is chosen.
    std::int32_t sourceOrDest = 0;
    if (!moveType.isEmpty() && ulvcboEvent1 && cboEvent1->Text() != ulvcboEvent1->EXTRA_FIRST_ITEM() &&
        xavora::DAO_ADO->AlignDAORS(m_rsBookBusinesses, cboEvent1->Text(), QStringLiteral("NABusName")))
        sourceOrDest = vb::NzLng(m_rsBookBusinesses->Fields(QStringLiteral("NAID")).Value());

    m_blnBookLoaded = false;
    try {
        m_AniReports->GetMerivoMovementData(m_rsBookRegisterSheep, m_rsBookRegisterGoats, m_rsBookMovesSheep,
                                            m_rsBookMovesGoats, m_vntBookNumbersSheep, m_vntBookNumbersGoats, from,
                                            to, moveType, eid, sourceOrDest);
    } catch (const vb::Error&) {
        m_rsBookRegisterSheep.reset();
        m_rsBookRegisterGoats.reset();
        m_rsBookMovesSheep.reset();
        m_rsBookMovesGoats.reset();
        r.m_rsADORptData.reset();
        r.m_rsADORptData1.reset();
        flexReport->Rows(flexReport->FixedRows());
        throw;
    }
    m_blnBookLoaded = true;
    const forms::Tab* tab = tabRptView->SelectedItem();
    ShowMovementBookView(tab ? tab->Key() : QString());
}

void frmGenericAniReport::ShowMovementBookView(const QString& strKey)
{
    CReports& r = *m_Reports;
    forms::FlexGrid& grid = *flexReport;
    const bool goats = movementBookIsGoats(strKey);
    r.m_rsADORptData1 = m_rsBookMovesGoats;

    if (strKey == QLatin1String("STM_SNOS") || strKey == QLatin1String("STM_GNOS")) {
        // The numbers at home (and on the keep) at the last 30 month ends.
        const auto& numbers = goats ? m_vntBookNumbersGoats : m_vntBookNumbersSheep;
        const bool keep = xavora::g->g_bMerivoUseKeep;
        auto data = AnalysisCharts::NewArray(30, keep ? 3 : 2);
        for (std::size_t i = 1; i <= 30; ++i) {
            data[i][1] = vb::Variant(vb::NzStr(numbers[i][1]));
            data[i][2] = vb::Variant(vb::NzDbl(numbers[i][2]));
            if (keep) data[i][3] = vb::Variant(vb::NzDbl(numbers[i][3]));
        }
        grid.Visible(false);
        const double width = fraRptGridHolder ? fraRptGridHolder->Width() - 240 : graReport->Width();
        const double height = fraRptGridHolder ? fraRptGridHolder->Height() - 240 : graReport->Height();
        AnalysisCharts::ResetChart(*graReport, true, true, width, height);
        graReport->Move(120, 120, width, height);
        AnalysisCharts::ChartSetUp s;
        s.chartType = chart::VtChChartType2dBar;
        s.xTitle = QStringLiteral("Month End");
        s.yTitle = goats ? QStringLiteral("Goats") : QStringLiteral("Sheep");
        s.legend = keep;
        s.legends = {QStringLiteral("Home"), QStringLiteral("Keep")};
        s.legendLocation = chart::VtChLocationTypeTop;
        AnalysisCharts::SetUpChart(*graReport, data, s);
        graReport->Visible(true);
        return;
    }

    graReport->Visible(false);
    grid.Visible(true);
    grid.Redraw(false);
    const bool moves = movementBookIsMoves(strKey);
    if (!moves && !movementBookIsRegister(strKey)) {
        grid.Redraw(true);
        return;
    }
    const auto& rs = moves ? (goats ? m_rsBookMovesGoats : m_rsBookMovesSheep)
                           : (goats ? m_rsBookRegisterGoats : m_rsBookRegisterSheep);
    r.m_rsADORptData = rs;
    movementBookBindRows(grid, rs, moves ? 2 : 1);
    if (ulvflexReport) ulvflexReport->SortRow(moves ? 1 : 0);
    if (!moves) {
        r.FormatMerivoReports(strKey);
        movementBookWidenToTexts(grid, vb::CLng(r.m_dicDef->Item(QStringLiteral("EID"))));
        if (grid.Rows() == grid.FixedRows()) movementBookNothingFound(grid);
        grid.Redraw(true);
        return;
    }
    // The lines stand in book order, which is date order: the running
    // numbers show, and the date column is the sorted one.
    r.FormatMerivoReports(strKey, 0, false);
    const long dateCol = vb::CLng(r.m_dicDef->Item(QStringLiteral("MovementDate")));
    const long subSort = vb::CLng(r.m_dicDef->Item(QStringLiteral("SubSort1")));
    for (long row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.TextMatrix(row, subSort, QString::number(row - grid.FixedRows() + 1));
    if (ulvflexReport) ulvflexReport->SortColumn_DataAlreadySorted(QString::number(dateCol));
    MovementBookSorted(dateCol, true);
    if (grid.Rows() == grid.FixedRows()) movementBookNothingFound(grid);
    grid.Redraw(true);
}

void frmGenericAniReport::MovementBookSortChanging()
{
    forms::FlexGrid& grid = *flexReport;
    while (grid.Rows() > grid.FixedRows() && grid.RowData(grid.Rows() - 1) != 0) grid.Rows(grid.Rows() - 1);
    const forms::Tab* tab = tabRptView->SelectedItem();
    if (!tab || !movementBookIsRegister(tab->Key())) return;
    // A register in another order is no longer in blocks by animal: every
    // line names its animal again and the blank rows between them go.
    const long eid = ColOf(QStringLiteral("EID")), dob = ColOf(QStringLiteral("DOB")),
               breed = ColOf(QStringLiteral("BreedDesc"));
    QString animal, shown[3];
    for (long row = grid.FixedRows(); row < grid.Rows();) {
        const QString lsid = grid.TextMatrix(row, 0);
        if (lsid.isEmpty()) {
            grid.RemoveItem(row);
            continue;
        }
        long c = 0;
        for (long col : {eid, dob, breed}) {
            if (lsid == animal && grid.TextMatrix(row, col).isEmpty()) grid.TextMatrix(row, col, shown[c]);
            shown[c++] = grid.TextMatrix(row, col);
        }
        animal = lsid;
        ++row;
    }
}

void frmGenericAniReport::MovementBookSorted(long lngSortCol, bool blnAscending)
{
    CReports& r = *m_Reports;
    const forms::Tab* tab = tabRptView->SelectedItem();
    const QString key = tab ? tab->Key() : QString();
    if (!movementBookIsMoves(key)) return;
    r.FormatMerivoReports2(key, lngSortCol, blnAscending);
    // The two total lines go last again.
    forms::FlexGrid& grid = *flexReport;
    const bool drawing = grid.Redraw();
    grid.Redraw(false);
    for (const QString& line : {r.m_strTotalLine, r.m_strTotalLine2}) {
        if (line.isEmpty()) continue;
        grid.AddItem(line);
        const long row = grid.Rows() - 1;
        grid.RowData(row, 1);
        // "Owned: " stands once over Home, Keep and Date.
        grid.MergeRow(row, true);
        grid.Row(row);
        grid.Col(0);
        grid.RowSel(row);
        grid.ColSel(grid.Cols() - 1);
        grid.CellFontBold(true);
    }
    movementBookWidenToTexts(grid, vb::CLng(r.m_dicDef->Item(QStringLiteral("Comment"))));
    if (grid.Rows() > grid.FixedRows()) {
        grid.Row(grid.FixedRows());
        grid.RowSel(grid.FixedRows());
        grid.ColSel(0);
    }
    grid.Redraw(drawing);
}
