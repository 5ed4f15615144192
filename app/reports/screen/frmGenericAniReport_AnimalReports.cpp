// The report screen's fertility indices, fertility action table, animal
// relations and calves at foot: the set-up of the codes the other set-ups
// leave, and each run: the data built, shown in the report grid and laid out
// by the report object.
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// The records of an in-memory report recordset as rows under one heading
// row (the field names), one column per field.
void animalReportsBind(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    const long fields = rs->Fields().Count();
    grid.Redraw(false);
    // Cell settings reach every selected cell, as the layouts expect.
    grid.FillStyle(forms::flexFillRepeat);
    // Cutting the grid to its heading row drops the rows of an earlier run; AddItem then appends
    // below it, so 4 records end as 5 rows.
    grid.Rows(1);
    grid.FixedRows(1);
    grid.FixedCols(0);
    grid.LeftCol(0);
    // A recordset without fields still gets one column.
    grid.Cols(std::max(fields, 1L));
    for (long f = 0; f < fields; ++f) grid.TextMatrix(0, f, rs->Fields(static_cast<int>(f)).Name());
    // MoveFirst raises an error on an empty recordset, so an empty one leaves just the headings.
    if (rs->RecordCount() != 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            // AddItem splits its text into cells at the tabs: the values 12, blank and B become
            // one row of three cells, the middle one empty.
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        // The loop ends at EOF; going back to the first record lets the next reader of the same
        // recordset start from the top.
        rs->MoveFirst();
    }
    grid.Redraw(true);
}

// A whole number typed into a day-count box; anything else is a conversion
// error for the caller.
std::int32_t animalReportsDays(const forms::TextBox* box)
{
    // A missing box reads as empty text and so fails like a blank one, while " 42 " gives 42.
    return static_cast<std::int32_t>(vb::CLng(vb::Variant(box ? box->Text().trimmed() : QString())));
}

// Blank text or text that is no date gives a default Date instead of an error; LoadCalvesAtFoot
// relies on this for calving limits left open.
vb::Date animalReportsDate(const QString& text)
{
    const vb::Variant v(text);
    return !text.isEmpty() && vb::IsDate(v) ? vb::CDate(v) : vb::Date();
}

} // namespace

const QStringList& frmGenericAniReportAnimalReportCodes()
{
    // Built once, on the first call, so the returned reference stays valid. The list also decides
    // which codes SetUpAnimalReportScreen accepts in its last branch: a code added here gets the
    // plain set-up there.
    static const QStringList codes = {
        // Growth & Sales
        QStringLiteral("COST"), QStringLiteral("SALE"), QStringLiteral("MARG"), QStringLiteral("WEIG"),
        QStringLiteral("PPR"), QStringLiteral("CAF"), QStringLiteral("ANIR"), QStringLiteral("FEED"),
        QStringLiteral("MED"), QStringLiteral("NOAHH"),
        // Dairy Performance
        QStringLiteral("DCPR"), QStringLiteral("DMPR"), QStringLiteral("DYPR"), QStringLiteral("DLLS"),
        QStringLiteral("DLHS"), QStringLiteral("FIND"), QStringLiteral("FTAT"),
        // Sheep
        QStringLiteral("SMVT"), QStringLiteral("SLAM"), QStringLiteral("SLDN"), QStringLiteral("SLDT"),
        QStringLiteral("SLSW"), QStringLiteral("SFIN"), QStringLiteral("SSAL"), QStringLiteral("SEHS"),
        QStringLiteral("SSVP"), QStringLiteral("SFGN"), QStringLiteral("SMED"),
        // the sheep and goat movement book
        QStringLiteral("STM")};
    return codes;
}

// Returns true once a code has been set up, and false, with the screen untouched, for a code it
// does not know. The branches for single codes must stay ahead of the list check, because FIND,
// CAF and ANIR are in the list too and would otherwise get the plain set-up.
bool frmGenericAniReport::SetUpAnimalReportScreen()
{
    const QString code = m_Reports->m_strRpt;
    const vb::Date today = vb::DateOnly(xavora::g->g_dtmToday);
    auto adoGrid = [this] {
        // Used for FIND and CAF, whose loads fill m_rsADORptData. ANIR leaves it out, as its load
        // fills m_rsRptData.
        m_Reports->m_blnADOMode = true;
        if (flexReport) {
            flexReport->Rows(2);
            flexReport->FixedRows(1);
        }
    };
    if (code == QLatin1String("FIND")) {
        SetTitleWhenEmpty(QStringLiteral("Fertility Indices"));
        adoGrid();
        // The controls filled below are read back by LoadFertilityIndices: dtpEvent1 as report
        // date, dtpEvent2 as season start, and the three text boxes as wait, hold and in-calf
        // days. Captions and reading order have to change together.
        SetEventsSelection(QStringLiteral("2DE,3T"));
        screenlists::SetCaption(lbldtpEvent[1], QStringLiteral("Report Date"));
        screenlists::SetDate(dtpEvent1, today);
        screenlists::SetCaption(lbldtpEvent[2], QStringLiteral("Season Start"));
        PublicFunctions& pf = *xavora::pf;
        const QString start = pf.GetParameterField(QStringLiteral("BMFISeasonStart"), false, false, QString());
        // A stored season start that does not read as a date falls back to a year before today: on
        // 10 March, to 10 March of the previous year.
        screenlists::SetDate(dtpEvent2, vb::IsDate(vb::Variant(start)) ? vb::CDate(vb::Variant(start))
                                                          : vb::DateAdd(QStringLiteral("yyyy"), -1, today));
        screenlists::SetCaption(lbltxtEvent[1], QStringLiteral("Wait Period"));
        screenlists::SetCaption(lbltxtEvent[2], QStringLiteral("Service Hold"));
        screenlists::SetCaption(lbltxtEvent[3], QStringLiteral("ICR Days"));
        // The wait period starts at 42 on each set-up, while the next two come from stored
        // parameters. The user may overtype them, but the run needs whole numbers in all three.
        if (txtEvent1) txtEvent1->Text(QStringLiteral("42"));
        if (txtEvent2) txtEvent2->Text(pf.GetParameterField(QStringLiteral("BMFIServiceHold"), true, false, QStringLiteral("60")));
        if (txtEvent3) txtEvent3->Text(pf.GetParameterField(QStringLiteral("BMFIICRate"), true, false, QStringLiteral("100")));
        m_blnForceFormat = true;
        return true;
    }
    if (code == QLatin1String("CAF")) {
        SetTitleWhenEmpty(QStringLiteral("Current Calves At Foot"));
        adoGrid();
        SetEventsSelection(QString());
        if (optAtFoot) optAtFoot->Value(true);
        m_blnForceFormat = true;
        return true;
    }
    if (code == QLatin1String("ANIR")) {
        SetTitleWhenEmpty(QStringLiteral("Animal Relations"));
        SetEventsSelection(QString());
        // One animal, named by its ear tag or code in the stock-type box:
        // the herd filters do not apply.
        for (forms::Control* c : std::initializer_list<forms::Control*>{lblStatus, cboStatus, cboBreed, cboSex, cboAge,
                                                                        lblAgeUnit, lblWeight, cboWeight, lblGroup,
                                                                        cboPhysGroup})
            if (c) c->Visible(false);
        m_blnForceFormat = true;
        return true;
    }
    // The other reports of the chooser's animal groups: the plain grid under
    // the report's title; their own layouts set up the rest.
    if (frmGenericAniReportAnimalReportCodes().contains(code)) {
        // The code itself serves as the title to fall back on, for example MED.
        SetTitleWhenEmpty(code);
        SetEventsSelection(QString());
        m_blnForceFormat = true;
        return true;
    }
    return false;
}

void frmGenericAniReport::LoadFertilityActionTable(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    // Set before CreateBaseQuery, which builds the query from this same selection object.
    clsAniSelect.Returns->MgtCode = true;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    auto handling = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    // The cast also gives null for an object of another class. Leaving here keeps the report data
    // of an earlier run in place, since the members are assigned further down.
    if (!handling) return;   // the loader has told the user
    const vb::Date today = vb::DateOnly(xavora::g->g_dtmToday);
    std::shared_ptr<jet::ado::Recordset> actions;
    vb::DictionaryPtr days;
    // Fills both actions and days, which the formatting below needs together. An empty type is
    // sent as B1 here, not as the plain B that LoadAnimalRelations uses.
    handling->GetFertilityActionTableData(actions, today, days, baseQuery,
                                          r.m_strLSType.isEmpty() ? QStringLiteral("B1") : r.m_strLSType);
    r.m_rsADORptData = actions;
    m_dicReportData = days;
    // A check box the screen lacks counts as ticked, so its option stays on. A greyed box, value
    // 2, counts as not ticked.
    auto ticked = [](const forms::CheckBox* c) { return !c || c->Value() == 1; };
    // The text has to match exactly; any other choice, or no combo box, means not two weeks.
    const bool twoWeeks = cboADOEvent1 && cboADOEvent1->Text() == QLatin1String("2 Week");
    r.FormatFertilityActionTableData(today, days, twoWeeks, ticked(chkEvent1), ticked(chkEvent2), ticked(chkEvent3),
                                     ticked(chkEvent4));
}

void frmGenericAniReport::LoadFertilityIndices(std::shared_ptr<clsAniSelectSQL>& clsAniSelect)
{
    CReports& r = *m_Reports;
    // All five entries are converted before any data is fetched, so a bad date or day count raises
    // its error while the previous results are still in the members and grids.
    const vb::Date reportDate = vb::CDate(dtpEvent1->Value());
    const vb::Date seasonStart = vb::CDate(dtpEvent2->Value());
    const std::int32_t wait = animalReportsDays(txtEvent1);
    const std::int32_t hold = animalReportsDays(txtEvent2);
    const std::int32_t inCalfDays = animalReportsDays(txtEvent3);
    CAniReports data;
    QString total1, total2, table;
    // Takes hold before wait, whereas MakeFertilityIndicesRS below takes wait before hold. Both
    // are plain integers, so the compiler would not notice a swap.
    jet::RecordsetPtr list = data.GetFertilityReportData(
        QStringLiteral("FIND"), seasonStart, reportDate, clsAniSelect, total1, total2, r.m_strLSType, reportDate, hold,
        wait, 21, seasonStart, inCalfDays, 305, vb::Date(), vb::Date(), vb::Date(), vb::Date(), nullptr, nullptr,
        nullptr, 0, &table);
    // The list itself is not shown; the two tables on the screen come from MakeFertilityIndicesRS.
    if (list) list->Close();
    std::shared_ptr<jet::ado::Recordset> submission, conception;
    // Hands back both recordsets through its first two arguments and is also given
    // m_dblFertilityStats. The members then keep the recordsets after this method returns.
    r.MakeFertilityIndicesRS(submission, conception, m_dblFertilityStats, wait, seasonStart, hold);
    r.m_rsADORptData = submission;
    r.m_rsADORptData1 = conception;
    animalReportsBind(*flexReport, submission);
    // The layout is applied only when there are records; an empty table keeps its bare heading
    // row.
    if (submission->RecordCount() != 0) r.FormatSubmissionRate(*flexReport);
    if (flexReport1) {
        animalReportsBind(*flexReport1, conception);
        if (conception->RecordCount() != 0) r.FormatConceptionRate(*flexReport1);
        flexReport1->Visible(true);
    }
    for (forms::FlexGrid* grid : {flexReport, flexReport1}) {
        // A grid with 1 row and 1 fixed row has no data row to select, so it is skipped.
        if (!grid || grid->Rows() <= grid->FixedRows()) continue;
        grid->Row(grid->FixedRows());
        grid->Col(0);
        grid->LeftCol(0);
    }
}

void frmGenericAniReport::LayFertilityIndicesGrids()
{
    // Stacks the grids only when both exist. The first height must be set before the second top is
    // worked out from it: with the first grid at 600, the second starts at 600 + 3000 + 120 = 3720
    // and ends at 5120.
    if (!flexReport || !flexReport1) return;
    // The submission rates at the top of the report frame, the conception
    // table under them.
    flexReport->Height(3000);
    flexReport1->Left(flexReport->Left());
    flexReport1->Top(flexReport->Top() + flexReport->Height() + 120);
    flexReport1->Width(flexReport->Width());
    flexReport1->Height(1400);
    flexReport1->Visible(true);
}

void frmGenericAniReport::LoadAnimalRelations()
{
    CReports& r = *m_Reports;
    // The reference animal: the ear tag or management code typed into the
    // stock-type box.
    const QString typed = cboType ? cboType->Text().trimmed() : QString();
    // Stays 0 when nothing is typed or neither search finds a match, and the recordset is then
    // still asked for with 0.
    std::int32_t animal = 0;
    Temp_Shared_Stuff::AnimalMatch match;
    // The ear tag is tried first, so text that fits one animal's tag and another's management code
    // picks the animal with the tag.
    if (!typed.isEmpty() && Temp_Shared_Stuff::FindAnimalByEarTag(typed, match, true)) {
        animal = match.lngLSIDNo;
    } else if (!typed.isEmpty()) {
        Temp_Shared_Stuff::AnimalMatch byCode;
        if (Animal_Functions::FindAnimalByMgtCode(typed, byCode, true)) animal = byCode.lngLSIDNo;
    }
    // Only the first letter counts: B1 becomes B, and an empty type becomes B as well.
    const QString type = r.m_strLSType.isEmpty() ? QStringLiteral("B") : r.m_strLSType.left(1);
    CAniReports data;
    r.m_rsRptData = data.AnimalRelationsRecordset(animal, 5, true, type);
    // The plain layout comes first and the relations layout works on top of it.
    r.FormatPlainGrid();
    r.FormatAnimalRelationsGrid(type == QLatin1String("S"));
}

void frmGenericAniReport::LoadCalvesAtFoot(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    const clsAniSelectSelections& cows = *clsAniSelect.Selection;
    const QString pc = xavora::g->g_strPCID;
    // The PC's id ends both query names, so that PCs with different ids can run this report on one
    // data set without replacing each other's queries.
    const QString calvesQuery = QStringLiteral("TEMP_CAF_CALVES") + pc;
    // The candidate calves: the living animals of the report's type, born
    // from the birth date chosen on.
    {
        // A selection of its own leaves the caller's unchanged. Just the type and the birth date
        // are copied from it, so the group, lactation and calving limits do not narrow the calves;
        // they are passed separately below.
        clsAniSelectSQL calves;
        calves.Selection->LSIDType = cows.LSIDType;
        calves.Selection->Status = ASL_ALIVE;
        calves.Selection->DOBFrom = cows.DOBFrom;
        calves.SubQueryName = QStringLiteral("TEMP_CAF_SUBBASE") + pc;
        const QString sql = calves.sql();
        // CreateQueryDef fails when the name is already taken, so a query left by an interrupted
        // run has to go first.
        xavora::DAO_ADO->DBDeleteTempQuery(calvesQuery);
        xavora::g_dbDataSet->CreateQueryDef(calvesQuery, sql);
    }
    // True unless optWeaned is on, so a screen without that button gets the same run as one with
    // optAtFoot chosen.
    const bool sinceWeaning = !(optWeaned && optWeaned->Value());
    try {
        r.GetCalvesAtFootData(calvesQuery, QString(), cows.LSIDType, cows.Group, cows.PartGroupName, cows.LactRange(),
                              animalReportsDate(cows.LastCalvedFrom), animalReportsDate(cows.LastCalvedTo),
                              sinceWeaning);
    } catch (...) {
        // Both temporary queries are dropped on failure as well as on success, and the error then
        // goes on to the caller.
        xavora::DAO_ADO->DBDeleteTempQuery(calvesQuery);
        xavora::DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_CAF_SUBBASE") + pc);
        throw;
    }
    xavora::DAO_ADO->DBDeleteTempQuery(calvesQuery);
    xavora::DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_CAF_SUBBASE") + pc);
    // Without a recordset the grid is cut back to its fixed rows, so no rows of an earlier report
    // remain under the layout applied next.
    if (r.m_rsADORptData) animalReportsBind(*flexReport, r.m_rsADORptData);
    else flexReport->Rows(flexReport->FixedRows());
    r.FormatCalvesAtFootReport();
    // Column 0 is selected and scrolled to only when a data row exists.
    if (flexReport->Rows() > flexReport->FixedRows()) {
        flexReport->Col(0);
        flexReport->LeftCol(0);
    }
}
