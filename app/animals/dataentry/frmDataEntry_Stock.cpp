// The bulk data entry screen's stock take, stock valuation, retail price,
// feed result, field map and line-number modes: their set-up, their row
// sources and their grid layouts (the grids themselves are filled by
// frmDataEntry_StockGrids.cpp).
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/animals/dataentry/frmDataEntry_StockGrids.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/records/StockItemRecords.h"
#include "app/startup/VarSet.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// The column map of the stock grids into the form's dictionary.
void KeepColumns(vb::DictionaryPtr& dic, const DataEntryStock::ColumnMap& cols)
{
    // The dictionary is emptied before it is filled, as Add raises an error on a key that is
    // already there and columns of an earlier layout would otherwise remain.
    if (!dic) dic = std::make_shared<vb::Dictionary>();
    dic->RemoveAll();
    for (auto it = cols.begin(); it != cols.end(); ++it) dic->Add(vb::Variant(it.key()), vb::Variant(std::int32_t(it.value())));
}

// Keys the dictionary lacks are left out of the result, and without a dictionary the map comes
// back empty.
DataEntryStock::ColumnMap ColumnsOf(const vb::DictionaryPtr& dic, const QStringList& keys)
{
    DataEntryStock::ColumnMap out;
    if (!dic) return out;
    for (const QString& k : keys)
        if (dic->Exists(vb::Variant(k))) out.insert(k, dic->Item(vb::Variant(k)).ToLong());
    return out;
}

// The row of an ADO list whose field reads text; false (the list left on its
// first row) when none does.
bool AlignList(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& text, const QString& field)
{
    if (!rs || rs->RecordCount() == 0) return false;
    return xavora::DAO_ADO->AlignADORS(rs, text, field);
}

// The year end before the data set's first accounting year; the last year
// end while the data set's year ends are not loaded.
vb::Variant OpeningYearLYE()
{
    try {
        return vb::Variant(xavora::pf->GetOpeningYearLYE());
    } catch (const vb::Error& e) {
        // Error 9 is VB's "subscript out of range", taken here as the sign that the year ends are
        // not loaded. Any other error is passed on.
        if (e.Number() != 9) throw;
        return vb::Variant(xavora::g->g_dtmLastYE);
    }
}

} // namespace

// ---------------------------------------------------------------- set-up

bool frmDataEntry::SetUpStockTake(const frmDataEntryArgs& args)
{
    // The lists, the date and the chosen type are set before LoadGrid, because
    // BuildStockTakeColumns reads them from the controls. The date must be in place by then, as it
    // goes straight through CDate.
    auto& g = *xavora::g;
    if (fobjResizer)
        fobjResizer->setControlProperties(fraSel1->Name(), false, false, false, false, true, false, 1, 1);
    fraSel1->Visible(true);
    cmdPrint->Caption(QStringLiteral("&Print Stk Sheet"));
    fraSel1->Caption(QStringLiteral("Stock Take Details"));
    lblParamOne->Caption(QStringLiteral("Type"));
    lblDate->Caption(QStringLiteral("Date"));
    lblFeed->Visible(false);
    cboParamOne->Visible(false);
    dtmOpeningYearLYE = OpeningYearLYE();
    VarSet::LoadStockTypeCodes(adoStockTypeCodes);
    ulvcboType->ListField(QStringLiteral("FullDescription"));
    ulvcboType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    ulvcboType->ADORecordset(adoStockTypeCodes);

    vb::Date date;
    // The date is kept within the current accounting year. With year ends on 31 March, a today on
    // or before the earlier one gives 1 April, the first day of the year, and a today after the
    // later one gives that later 31 March.
    if (g.g_dtmToday > g.g_dtmLastYE && g.g_dtmToday <= g.g_dtmThisYE) date = g.g_dtmToday;
    else if (g.g_dtmToday <= g.g_dtmLastYE) date = g.g_dtmLastYE + 1;
    else date = g.g_dtmThisYE;
    dtpStkDate->Value(vb::Variant(date));

    ulvmsgStock->PartialAmend(true);
    rtbWarning->Left(cboType->Left() + cboType->Width() + 200);

    // When the lock is not granted, the set-up stops here with false and no grid is loaded.
    if (!xavora::pf->LockControl(QStringLiteral("StockTake"), QString())) return false;
    cboType->Text(args.strFilterIn);
    // "ALL" is the extra item of the combo and no row of the list, so there is nothing to move to
    // for it.
    if (args.strFilterIn != QLatin1String("ALL")) AlignList(adoStockTypeCodes, args.strFilterIn, QStringLiteral("FullDescription"));
    LoadGrid(false, true);
    return true;
}

// Shows the prices of one group, or of all. Like SetUpFeedResults, it switches Commit off after
// the load and returns false even though the grid has been loaded, so a caller can't take that
// result as a failure.
bool frmDataEntry::SetUpRetailPrices(const frmDataEntryArgs& args)
{
    fraSel1->Visible(true);
    cmdPrint->Caption(QStringLiteral("&Print"));
    fraSel1->Caption(QStringLiteral("Retail Price Details"));
    lblDate->Caption(QStringLiteral("Group"));
    dtpStkDate->Visible(false);
    lblParamOne->Visible(false);
    lblFeed->Visible(false);
    cboParamOne->Visible(false);
    // The type combo lists the groups in this mode and moves to the spot of the hidden date
    // picker.
    cboType->Left(dtpStkDate->Left());
    rsGroups = Data_Handling::LoadRetailGroupsRS();
    ulvcboType->ListField(QStringLiteral("SLGDesc"));
    ulvcboType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    ulvcboType->DAORecordset(rsGroups);
    // A group that is empty or not in the list falls back to "ALL", so the combo never starts on a
    // text that BuildRetailPriceColumns can't find.
    const bool known = !args.strFilterIn.isEmpty()
                       && xavora::DAO_ADO->AlignDAORS(rsGroups, args.strFilterIn, QStringLiteral("SLGDesc"));
    cboType->Text(known ? args.strFilterIn : QStringLiteral("ALL"));
    ulvmsgStock->PartialAmend(true);
    LoadGrid(false, true);
    cmdCommit->Enabled(false);
    return false;
}

// Returns true only when there is at least one stock take date. Without one, no grid is loaded and
// the warning's visibility is not touched.
bool frmDataEntry::SetUpStockValuation(const frmDataEntryArgs&)
{
    auto& g = *xavora::g;
    fraSel1->Visible(true);
    cboStkValDates->Visible(true);
    cmdPrint->Caption(QStringLiteral("&Print"));
    cmdPrint->Enabled(true);
    fraSel1->Caption(QStringLiteral("Stock Valuation Details"));
    lblDate->Caption(QStringLiteral("Date"));
    dtpStkDate->Visible(false);
    lblParamOne->Visible(false);
    cboType->Visible(false);
    lblFeed->Visible(false);
    cboParamOne->Visible(false);
    // The date label takes the place of the hidden type label, beside the dates.
    lblDate->Move(lblParamOne->Left(), lblParamOne->Top(), lblParamOne->Width(), lblParamOne->Height());
    dtmOpeningYearLYE = OpeningYearLYE();
    rtbWarning->Move(cboStkValDates->Left() + cboStkValDates->Width() + 200, cboStkValDates->Top() + 40, 7000, 195);
    rtbWarning->TextRTF(DataEntryStock::ValuationWarningText());

    bool result = false;
    std::shared_ptr<jet::ado::Recordset> dates = VarSet::LoadStockTakeDates();
    ulvcboStkValDates->ListField(QStringLiteral("STDesc"));
    ulvcboStkValDates->ADORecordset(dates);
    // The form and the combo share this one recordset, and BuildValuationColumns takes the date
    // from its current row. It therefore has to be set, and moved to its first row, before
    // LoadGrid.
    adoStkValDates = dates;
    if (dates && dates->RecordCount() > 0) {
        dates->MoveFirst();
        cboStkValDates->Text(vb::NzStr(dates->Fields(QStringLiteral("STDesc")).Value()));
        const vb::Date first = vb::CDate(dates->Fields(QStringLiteral("STDate")).Value());
        // The warning shows when the first date is neither the end of this accounting year nor the
        // year end before the first one.
        rtbWarning->Visible(first != g.g_dtmThisYE && vb::Variant(first) != dtmOpeningYearLYE);
        // Set only when the single date on the list is a special one; a special date among several
        // does not count here.
        blnSpecialValuation =
            dates->RecordCount() == 1 && vb::CBool(dates->Fields(QStringLiteral("STSpecial")).Value());
        ulvmsgStock->PartialAmend(true);
        LoadGrid(false, true);
        result = true;
    }
    // An option value below 1 holds the user to the date already shown; the grid for it has been
    // loaded by now.
    if (xavora::pf->TranslateParamString(g.g_strOptionsDataMax, 1) < 1) cboStkValDates->Enabled(false);
    return result;
}

// Takes over the feed, the cows and the results handed in, then loads the grid from them. When
// amending with lngNAID at 0, the user may also choose between the start of the feed and a date of
// their own.
bool frmDataEntry::SetUpFeedResults(const frmDataEntryArgs& args)
{
    fraSel1->Visible(true);
    cmdPrint->Caption(QStringLiteral("&Print"));
    cmdPrint->Enabled(true);
    ulvdtpStkDate->Enabled(false);
    fraSel1->Caption(QStringLiteral("Feed Details"));
    lblParamOne->Caption(QStringLiteral("Cows"));
    lblDate->Caption(QStringLiteral("Date"));
    lblFeed->Caption(QStringLiteral("Feed"));
    cboParamOne->Enabled(false);
    // Keeps the date handed in, even where the picker below is set to today instead.
    dtmActionDate = args.dtmDateIn;
    vb::Variant shown = args.dtmDateIn;
    if (blnAmend) {
        if (lngNAID == 0) {
            picFeedDates->Visible(true);
            // The controls move right together to make room for the picture box with the two date
            // options.
            for (forms::Control* c : std::initializer_list<forms::Control*>{dtpStkDate, lblParamOne, cboType, lblFeed,
                                                                            cboParamOne})
                c->Left(c->Left() + 2650);
            // An empty or null date sets no lower limit; CDate raises an error on null.
            if (!args.dtmDateIn.IsEmpty() && !args.dtmDateIn.IsNull()) dtpStkDate->MinDate(vb::CDate(args.dtmDateIn));
            shown = vb::Variant(xavora::g->g_dtmToday);
        }
        optFeedStart->Value(true);
        // The handler is called directly, so the picker is blanked whether or not setting the
        // option raises a click. Running it twice changes nothing more.
        optFeedStart_Click();
    }
    dicFeedResults = args.dicFeedResultsIn;
    dicFeedItems = args.dicFeedItemsIn;
    lngFeedID = args.lngFeedIDIn;
    // Without a feed there is no name to show and nothing to load, so the set-up ends in an error
    // before it reaches the grid.
    if (args.lngFeedIDIn == 0) vb::Raise(94934, QStringLiteral("Feed Results SetUp Params"), QStringLiteral("Invalid Feed IDNo"));
    if (!shown.IsEmpty() && !shown.IsNull()) dtpStkDate->Value(shown);
    cboType->Text(QStringLiteral("Recorded"));
    cboType->Enabled(false);
    lblFeed->Visible(true);
    cboParamOne->Visible(true);
    cboParamOne->Text(vb::NzStr(xavora::pf->GetDSField(lngFeedID, QStringLiteral("DSDesc"))));
    // One button serves two purposes: deleting everything when amending, recalculating otherwise.
    cmdDelete->Caption(blnAmend ? QStringLiteral("&Delete ALL") : QStringLiteral("&Recalculate"));
    cmdDelete->Enabled(true);
    vntFeedCalc = args.vntFeedCalcIn;
    // If no usable recordset is handed in, the form keeps the one it has.
    if (xavora::DAO_ADO->RSExistsNew(args.rsFeedUsageIn)) rsFeedUsage = args.rsFeedUsageIn;
    LoadGrid(false, true);
    cmdCommit->Enabled(false);
    return false;
}

// The start option needs no date, so the picker is both blanked and disabled.
// optFeedSpecific_Click is its counterpart.
void frmDataEntry::optFeedStart_Click()
{
    ulvdtpStkDate->Enabled(false);
    ulvdtpStkDate->HideContents(true);
}

void frmDataEntry::optFeedSpecific_Click()
{
    ulvdtpStkDate->HideContents(false);
    // The date becomes visible in any case but can be changed only while lngNAID is 0.
    ulvdtpStkDate->Enabled(lngNAID == 0);
}

// Puts two grids side by side: the fields on the left and the list of maps on the right. The left
// frame gets its width first, because the grid in it and the whole right frame are measured from
// it.
bool frmDataEntry::SetUpFieldMapLinking(const frmDataEntryArgs&)
{
    cmdPrint->Caption(QStringLiteral("&Print"));
    fraStock->Width(5512);
    if (fobjResizer) {
        fobjResizer->setControlProperties(fraStock->Name(), false, false, true, true, false, false, 2, 1);
        fobjResizer->setControlProperties(fraGrid2->Name(), false, false, true, true, true, false, 2, 1);
        fobjResizer->setControlProperties(msgStock->Name(), false, false, true, true, false, false, 2, 1);
        fobjResizer->setControlProperties(mhgGrid2->Name(), false, false, true, true, false, false, 2, 1);
    }
    msgStock->Width(fraStock->Width() - 240);
    cmdPrint->Enabled(false);
    fraStock->Visible(true);
    fraSel3->Top(fraSel1->Top());
    fraSel3->Visible(true);
    lblStatus->Visible(false);
    cboStatus->Visible(false);
    LoadGrid(false, true);

    // The right frame starts 110 after the left one. With a form 12000 wide it gets 12000 - 5512 -
    // 350 = 6138; of the 350, the gap takes 110 and the other 240 are left for the outer margins.
    fraGrid2->Move(fraStock->Left() + fraStock->Width() + 110, fraStock->Top(), Width() - fraStock->Width() - 350,
                   fraStock->Height());
    fraGrid2->Visible(true);
    mhgGrid2->Visible(true);
    mhgGrid2->Width(fraGrid2->Width() - 240);
    mhgGrid2->Height(fraGrid2->Height() - 330);
    mhgGrid2->Top(msgStock->Top());
    // rsFieldMap comes back null from this call, as the names go directly into the grid.
    LoadFieldMapList(rsFieldMap);
    FormatMapGrid();
    return true;
}

// A map's number is its position in the list, counted from 1. ValidateMapNumbers depends on this:
// it takes the number of rows as the highest number allowed.
bool frmDataEntry::LoadFieldMapList(jet::RecordsetPtr& rs)
{
    // The maps are listed straight into the map grid: number and name.
    rs = nullptr;
    const QStringList names = DataEntryStock::LoadFieldMapList();
    mhgGrid2->FixedCols(0);
    // Going back to one row drops the names of an earlier load before the new ones are added.
    mhgGrid2->Rows(1);
    mhgGrid2->Cols(2);
    mhgGrid2->FixedRows(1);
    mhgGrid2->TextMatrix(0, 0, QStringLiteral("MapNo"));
    mhgGrid2->TextMatrix(0, 1, QStringLiteral("MapName"));
    for (int i = 0; i < names.size(); ++i) {
        mhgGrid2->Rows(mhgGrid2->Rows() + 1);
        mhgGrid2->TextMatrix(i + 1, 0, QString::number(i + 1));
        mhgGrid2->TextMatrix(i + 1, 1, names.at(i));
    }
    return true;
}

// The first letter of the enterprise type selects both the stock types and the status list. The
// three combos are filled and given a starting text before LoadGrid.
bool frmDataEntry::SetUpMROLines(const frmDataEntryArgs& args)
{
    cmdPrint->Caption(QStringLiteral("&Print"));
    fraStock->Visible(true);
    fraSel3->Visible(true);
    ulvcboEnterprise->Reset();
    const QString letter = strEnterpriseType.left(1);
    xavora::pf->LoadStockTypes(rsStockTypes, QStringLiteral("STName"), letter);
    ulvcboEnterprise->ListField(QStringLiteral("STName"));
    ulvcboEnterprise->EXTRA_FIRST_ITEM(QString());
    ulvcboEnterprise->DAORecordset(rsStockTypes);
    if (rsStockTypes && !rsStockTypes->EOF_()) {
        // A DAO recordset counts only the rows it has visited, so the count is right only after
        // MoveLast. With a single enterprise there is nothing to choose and the combo is disabled.
        rsStockTypes->MoveLast();
        cboEnterprise->Enabled(rsStockTypes->RecordCount() > 1);
        rsStockTypes->MoveFirst();
        if (!strEnterpriseType.isEmpty()) xavora::DAO_ADO->AlignDAORS(rsStockTypes, strEnterpriseType, QStringLiteral("STType"));
        // If the search for the type has run off the end, the first enterprise is shown, as
        // reading a field there would raise an error.
        if (rsStockTypes->EOF_()) rsStockTypes->MoveFirst();
        cboEnterprise->Text(vb::NzStr(rsStockTypes->Fields(QStringLiteral("STName")).Value()));
    }
    lblGroup->Caption(QStringLiteral("Lact No"));
    // The bands live in a recordset made in memory, so the combo can be fed in the same way as
    // from a database list.
    auto bands = std::make_shared<jet::ado::Recordset>();
    bands->Fields().Append(QStringLiteral("Text"), jet::ado::adChar, 10);
    bands->Open();
    for (const char* t : {"0", ">=1", "<10", "2:15"}) {
        bands->AddNew();
        bands->Fields(QStringLiteral("Text")).setValue(vb::Variant(QString::fromLatin1(t)));
        bands->Update();
    }
    ulvcboGroup->Reset();
    ulvcboGroup->ListField(QStringLiteral("Text"));
    ulvcboGroup->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
    ulvcboGroup->ADORecordset(bands);
    // The filter handed in is used only if AddRangeToQueryNew accepts it as a range; otherwise the
    // combo starts on "ANY".
    const bool range = !args.strFilterIn.isEmpty() && xavora::DAO_ADO->AddRangeToQueryNew(true, args.strFilterIn);
    cboGroup->Text(range ? args.strFilterIn : QStringLiteral("ANY"));
    lblStatus->Visible(true);
    cboStatus->Visible(true);
    // Without an enterprise there is no status list: "ANY".
    if (!letter.isEmpty()) Animal_Functions::LoadAniStatusListNew(adoStatus, letter);
    ulvcboStatus->ListField(QStringLiteral("FullDescription"));
    ulvcboStatus->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
    // The list can still be null here when there is no enterprise letter; the combo then has just
    // its extra item.
    if (adoStatus) ulvcboStatus->ADORecordset(adoStatus);
    QString status = QStringLiteral("ANY");
    if (adoStatus && adoStatus->RecordCount() > 0) {
        // Looks for the status with code 1 and leaves the list on that row, in step with the text
        // shown. If there is none, the list goes back to its first row and the text stays "ANY".
        for (adoStatus->MoveFirst(); !adoStatus->EOF_(); adoStatus->MoveNext())
            if (adoStatus->Fields(QStringLiteral("Code")).Value().ToLong() == 1) {
                status = vb::NzStr(adoStatus->Fields(QStringLiteral("FullDescription")).Value()).trimmed();
                break;
            }
        if (adoStatus->EOF_()) adoStatus->MoveFirst();
    }
    cboStatus->Text(status);
    LoadGrid(false, true);
    return true;
}

// ---------------------------------------------------------- row sources and layouts

jet::RecordsetPtr frmDataEntry::StockTakeRows(const QString& strType)
{
    // The loader hands back the location count through n, and the form keeps it beside the rows.
    // BuildStockTakeColumns sets the same field from its own fill, so the later of the two calls
    // counts.
    std::int32_t n = 0;
    jet::RecordsetPtr rs = DeadStockTest::LoadDSItemsRS(strType, n);
    lngLocationCount = n;
    return rs;
}

// A valuation covers all stock types, so no type is passed in; the count is kept as in
// StockTakeRows.
jet::RecordsetPtr frmDataEntry::ValuationRows()
{
    std::int32_t n = 0;
    jet::RecordsetPtr rs = DeadStockTest::LoadDSItemsRS(QStringLiteral("ALL"), n);
    lngLocationCount = n;
    return rs;
}

jet::RecordsetPtr frmDataEntry::RetailPriceRows(std::int32_t lngGroup)
{
    return DeadStockTest::LoadRetailStockItemsRS(lngGroup);
}

// An empty enterprise or "ANY" takes each type that begins with F; the star is Jet's wildcard for
// DAO queries. A named enterprise must match in full and is quoted for the SQL.
jet::RecordsetPtr frmDataEntry::FieldMapRows(const QString& strEnterprise, const QString& strGroup)
{
    QString sql = QStringLiteral("SELECT '0' AS Blanker, LSIDNo, LSNAme, LSAddInfo1 FROM Livestock WHERE ");
    if (strEnterprise.isEmpty() || strEnterprise == QLatin1String("ANY")) sql += QStringLiteral("LSIDType LIKE 'F*'");
    else sql += QStringLiteral("LSIDType = ") + ulvshared::SqlQuote(strEnterprise);
    // toInt gives 0 for a text that is not a number, so "ANY" or an empty group adds no condition,
    // while "12" adds "AND LSGroup = 12".
    const std::int32_t group = strGroup.toInt();
    if (group != 0) sql += QStringLiteral(" AND LSGroup = ") + QString::number(group);
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
}

// The chosen stock type code of the stock-take criteria ("ALL" for the extra item).
static QString ChosenTypeCode(forms::ComboBox& combo, const std::shared_ptr<jet::ado::Recordset>& list)
{
    // A missing list, an empty one and a text that is not found all lead to "ALL". On a match the
    // list is left on the chosen row, and the code is read from there.
    const QString text = combo.Text();
    if (text == QLatin1String("ALL") || !list || list->RecordCount() == 0) return QStringLiteral("ALL");
    if (!xavora::DAO_ADO->AlignADORS(list, text, QStringLiteral("FullDescription"))) return QStringLiteral("ALL");
    return vb::NzStr(list->Fields(QStringLiteral("Code")).Value()).trimmed();
}

// Fills the grid with columns and rows in one go, which is why FillStockTakeGrid only calls it;
// running both does the whole work twice. The valuation and retail price pairs below are built the
// same way.
void frmDataEntry::BuildStockTakeColumns()
{
    blnLoadingGrid = true;
    const vb::Date date = vb::CDate(dtpStkDate->Value());
    lngLocationCount = DataEntryStock::FillStockTakeGrid(*msgStock, ChosenTypeCode(*cboType, adoStockTypeCodes), date);
    // Printing needs at least one row under the heading.
    cmdPrint->Enabled(msgStock->Rows() > 1);
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    blnLoadingGrid = false;
}

void frmDataEntry::FillStockTakeGrid()
{
    BuildStockTakeColumns();
}

void frmDataEntry::BuildValuationColumns()
{
    blnLoadingGrid = true;
    DataEntryStock::ColumnMap cols;
    vb::Date date;
    bool special = false;
    // Without a current row the date keeps its default value and special stays false; reading a
    // field at the end of the list would raise an error.
    if (adoStkValDates && adoStkValDates->RecordCount() > 0 && !adoStkValDates->EOF_()) {
        date = vb::CDate(adoStkValDates->Fields(QStringLiteral("STDate")).Value());
        special = vb::CBool(adoStkValDates->Fields(QStringLiteral("STSpecial")).Value());
    }
    // The fill also writes the column map, so KeepColumns can only follow it.
    DataEntryStock::FillValuationGrid(*msgStock, cols, date, special, blnSpecialValuation);
    KeepColumns(dicCols, cols);
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    blnLoadingGrid = false;
}

void frmDataEntry::FillValuationGrid()
{
    BuildValuationColumns();
}

void frmDataEntry::BuildRetailPriceColumns()
{
    blnLoadingGrid = true;
    // Group 0 is passed on when "ALL" is chosen or the group is not found.
    std::int32_t group = 0;
    if (cboType->Text() != QLatin1String("ALL") && rsGroups
        && xavora::DAO_ADO->AlignDAORS(rsGroups, cboType->Text(), QStringLiteral("SLGDesc")))
        group = vb::NzLng(rsGroups->Fields(QStringLiteral("SLGNo")).Value());
    DataEntryStock::ColumnMap cols;
    DataEntryStock::FillRetailPriceGrid(*msgStock, cols, group);
    KeepColumns(dicCols, cols);
    // Printing asks for at least three rows here, one more than in the stock take.
    cmdPrint->Enabled(msgStock->Rows() > 2);
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    blnLoadingGrid = false;
}

void frmDataEntry::FillRetailPriceGrid()
{
    BuildRetailPriceColumns();
}

// Turns the two combo texts into an enterprise code and a group number, with "ANY" and 0 for no
// choice or no match, and fills the field grid for them.
void frmDataEntry::BuildFieldMapColumns()
{
    blnLoadingGrid = true;
    QString enterprise = QStringLiteral("ANY");
    if (cboEnterprise->Text() != QLatin1String("ANY") && rsStockTypes
        && xavora::DAO_ADO->AlignDAORS(rsStockTypes, cboEnterprise->Text(), QStringLiteral("STName")))
        enterprise = vb::NzStr(rsStockTypes->Fields(QStringLiteral("STType")).Value());
    std::int32_t group = 0;
    if (cboGroup->Text() != QLatin1String("ANY") && rsFieldGroups
        && xavora::DAO_ADO->AlignDAORS(rsFieldGroups, cboGroup->Text(), QStringLiteral("SLGDesc")))
        group = vb::NzLng(rsFieldGroups->Fields(QStringLiteral("SLGNo")).Value());
    DataEntryStock::ColumnMap cols;
    DataEntryStock::FillFieldMapGrid(*msgStock, cols, enterprise, group);
    // The name takes the width the grid leaves it.
    msgStock->ColWidth(cols.value(QStringLiteral("FieldName")), 0);
    xavora::pf->CalcFinalColWidth(*msgStock, cols.value(QStringLiteral("FieldName")));
    KeepColumns(dicCols, cols);
    blnLoadingGrid = false;
}

// In the FMLL mode a new enterprise brings its own groups, so the group combo is rebuilt. "ANY"
// loads the groups of type F, in line with the F* that FieldMapRows uses.
void frmDataEntry::cboEnterprise_Change()
{
    if (strMode != QLatin1String("FMLL")) return;
    QString type = QStringLiteral("F");
    if (cboEnterprise->Text() != QLatin1String("ANY")) {
        // If the text matches no enterprise, the group list stays as it was.
        if (!rsStockTypes || !xavora::DAO_ADO->AlignDAORS(rsStockTypes, cboEnterprise->Text(), QStringLiteral("STName")))
            return;
        type = vb::NzStr(rsStockTypes->Fields(QStringLiteral("STType")).Value());
    }
    xavora::pf->LoadLSGroups(rsFieldGroups, type);
    // A new wrapper is put on the same combo box, so nothing set for the earlier list carries
    // over; the old wrapper is destroyed by the assignment.
    ulvcboGroup = std::make_unique<ulvCombo>();
    ulvcboGroup->Client(cboGroup);
    ulvcboGroup->ListField(QStringLiteral("SLGDesc"));
    ulvcboGroup->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
    ulvcboGroup->DAORecordset(rsFieldGroups);
    // The group shown before may not belong to the new enterprise, so the choice starts over.
    cboGroup->Text(QStringLiteral("ANY"));
}

// Checks the typed map numbers against the list on the right. With five maps and one heading row
// the limit is 6 - 1 = 5. On the first bad row it beeps, makes that row current and returns false.
bool frmDataEntry::ValidateMapNumbers()
{
    const long maps = mhgGrid2->Rows() - mhgGrid2->FixedRows();
    const DataEntryStock::ColumnMap cols = ColumnsOf(dicCols, {QStringLiteral("MapNo")});
    const long bad = DataEntryStock::FirstRowWithUnknownMap(*msgStock, cols, maps);
    // A negative row number means that all map numbers are known.
    if (bad < 0) return true;
    forms::Beep();
    lngEditRow = bad;
    msgStock->Row(bad);
    // Setting the focus on a hidden or disabled control is an error in VB forms, hence the test.
    if (msgStock->Visible() && msgStock->Enabled()) msgStock->SetFocus();
    msgStock->TopRow(bad);
    return false;
}

// Both numbers are 16-bit, so neither can be above 32767.
bool frmDataEntry::SaveFieldMapNo(std::int16_t intMapNo, std::int16_t intLSIDNo)
{
    return DataEntryStock::SaveFieldMapNo(intMapNo, intLSIDNo);
}

// ---------------------------------------------------------- feed results

jet::RecordsetPtr frmDataEntry::FeedRows()
{
    // The cows handed in, in the order of their management codes.
    QStringList ids;
    // Each key passes through CLng, so only whole numbers get into the SQL text.
    if (dicFeedItems)
        for (const vb::Variant& k : dicFeedItems->Keys()) ids << QString::number(vb::CLng(k));
    // An empty IN () is a syntax error in Jet; the 0 keeps the query valid when no cows are handed
    // in.
    if (ids.isEmpty()) ids << QStringLiteral("0");
    // The left join keeps cows that have no entry in the sort table; Jet puts their null sort
    // value first. A cow without a name is listed by her ear tag.
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSIDType, Livestock.LSMgtCode, "
                       "IIf(Nz(Livestock.LSName, '') = '', Livestock.LSEarTag, Livestock.LSName) AS XLSName, "
                       "'' AS Feed FROM Livestock LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo "
                       "WHERE Livestock.LSIDNo IN (")
            + ids.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY MgtCodeSort.MgtCodeSort"),
        jet::dbOpenSnapshot);
}

// Dresses rows that are already in the grid and adds none. It relies on column 0 holding the
// animal's number, as in the field order of FeedRows, and looks up the feed result by it.
void frmDataEntry::BuildFeedColumns()
{
    blnLoadingGrid = true;
    forms::FlexGrid& g = *msgStock;
    DataEntryStock::ColumnMap cols;
    static const char* const keys[] = {"LSIDNo", "LSIDType", "LSMgtCode", "LSName", "FeedQty"};
    for (long c = 0; c < 5; ++c) cols.insert(QString::fromLatin1(keys[c]), c);
    KeepColumns(dicCols, cols);
    // The grid is only ever enlarged here, so rows and columns already loaded are kept.
    if (g.Cols() < 5) g.Cols(5);
    if (g.Rows() < 1) g.Rows(1);
    // The first two columns get a width of nought: the number and the type are needed for the
    // lookup and the column map but not shown.
    const long widths[] = {0, 0, 800, 1500, 900};
    const char* const headings[] = {nullptr, nullptr, "Code", "Cow Name", nullptr};
    for (long c = 0; c < 5; ++c) {
        g.ColWidth(c, widths[c]);
        if (headings[c]) g.TextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    // A heading the grid already has for the feed column is kept; "Feed" is just the default.
    if (g.TextMatrix(0, 4).isEmpty()) g.TextMatrix(0, 4, QStringLiteral("Feed"));
    for (long c = 0; c < 5; ++c) {
        g.Row(0);
        g.Col(c);
        g.CellFontBold(true);
        if (c == 4) g.CellAlignment(forms::flexAlignLeftCenter);
    }
    for (long r = 1; r < g.Rows(); ++r) {
        g.Row(r);
        g.Col(4);
        g.CellAlignment(forms::flexAlignRightCenter);
        // The key is built as a 32-bit integer for the lookup in the results; a cell without a
        // number gives 0.
        const vb::Variant id(std::int32_t(g.TextMatrix(r, 0).trimmed().toInt()));
        // A cow without a result reads "No" instead of an empty cell.
        g.TextMatrix(r, 4, dicFeedResults && dicFeedResults->Exists(id) ? dicFeedResults->Item(id).ToString()
                                                                         : QStringLiteral("No"));
        // Only the feed column can be edited.
        g.RowData(r, forms::EditableColumnsCode(4, 4));
    }
    g.FixedCols(4);
    g.Col(4);
    blnLoadingGrid = false;
}
