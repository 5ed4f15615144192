// The generic amend screen's block amendment of usage records ("BAU"): the
// uses of one stock item by the animals, groups or fields of an enterprise
// over a date range, listed with their total; every listed row changed at
// once (date, total quantity shared in proportion, batch number, operator,
// comment) or deleted, in one transaction under the Control lock.  Rows
// cancelled by a counter-record are neither rescaled nor deleted.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/records/StockItemRecords.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QSet>

#include <cmath>

namespace {

// The format for every quantity here: the grid's Qty column, its total and the new total typed by
// the user. Sharing one format lets commitBlockUsage compare the typed total with the listed one
// as text. An empty setting falls back to three decimals.
QString blockQtyFormat()
{
    const QString& f = xavora::g->strQtyFormat;
    return f.isEmpty() ? QStringLiteral("0.000") : f;
}

// Reduces a date to its day as text, so two moments on the same day compare equal whatever their
// times. A value that is not a date gives an empty string, which differs from every real day.
QString blockDayText(const vb::Variant& v)
{
    return vb::IsDate(v) ? vb::Format(v, QStringLiteral("dd/mm/yyyy")) : QString();
}

// The row's date as the user sees it: an estimate's estimated date.
bool blockIsEstimate(jet::Recordset& rs) { return vb::NzLng(rs.Fields(QStringLiteral("UseStatus")).Value()) == 1; }

// One grid column. The field name is the key under which ColOf finds it, and a width of 0 keeps
// the column in the grid but out of sight.
struct BlockColumn {
    const char* field;
    long width;
    const char* heading;
};

} // namespace

// Prepares the controls for "BAU": today in both date pickers, the event types, the events and the
// operators. No usage is read here; loadBlockUsageGrid does that once an event is chosen.
void frmGenericAmendScreen::setUpBlockUsage()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    dtpSelDFrom->Value(vb::Variant(g.g_dtmToday));
    dtpSelDTo->Value(vb::Variant(g.g_dtmToday));
    m_ulvdtpSelDFrom = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDFrom->Client(dtpSelDFrom);
    m_ulvdtpSelDTo = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDTo->Client(dtpSelDTo);
    m_ulvdtpBlockActionDate = std::make_unique<UlvDTPicker>();
    m_ulvdtpBlockActionDate->Client(dtpBlockActionDate);
    // The event types of the enterprise, then their events.
    AdoRecordsetPtr types;
    DeadStockTest::LoadStockTypeGroupsRS(types, m_strEnterprise);
    SetBlockEventTypes(types);
    m_ulvcboBlockSelEventType = std::make_unique<ulvCombo>();
    m_ulvcboBlockSelEventType->Client(cboBlockSelEventType);
    m_ulvcboBlockSelEventType->ListField(QStringLiteral("FullDescription"));
    m_ulvcboBlockSelEventType->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
    m_ulvcboBlockSelEventType->ADORecordset(types);
    Public_Functions::SetTextQuiet(cboBlockSelEventType, QStringLiteral("ANY"));
    // Runs after the type combo has been filled and set to ANY, so the first list of events goes
    // with that choice.
    LoadBlockEvents(true);
    // The operators, "NO CHANGE" first.
    pf.LoadCustomers(m_rsOperators, QStringLiteral("O"));
    m_ulvcboOperator = std::make_unique<ulvCombo>();
    m_ulvcboOperator->Client(cboBlockOperator);
    m_ulvcboOperator->ListField(QStringLiteral("NABusName"));
    m_ulvcboOperator->EXTRA_FIRST_ITEM(QStringLiteral("NO CHANGE"));
    // The wrapper is given its client, list field and extra first item before the recordset, in
    // the same order as the event type combo above.
    m_ulvcboOperator->DAORecordset(m_rsOperators);
    Public_Functions::SetTextQuiet(cboBlockOperator, QString());
    m_ulvtxtBlockQty = std::make_unique<UlvTextBox>();
    m_ulvtxtBlockQty->Client(txtBlockQty);
    m_ulvtxtBlockBatchNo = std::make_unique<UlvTextBox>();
    m_ulvtxtBlockBatchNo->Client(txtBlockBatchNo);
    m_ulvtxtBlockComment = std::make_unique<UlvTextBox>();
    m_ulvtxtBlockComment->Client(txtBlockComment);
    // 3 gives both scroll bars and 2 the vertical one. The widths in kFields add up to 11640, more
    // than the 11280 that layOutBlockUsage gives the grid, so the field list needs sideways
    // scrolling.
    msgReport->ScrollBars(m_strEnterprise == QLatin1String("F") ? 3 : 2);
    // The event comes first because the grid stays empty until one is chosen.
    m_ctlFocus = cboBlockSelEvent;
}

// Places the selection frame on top, the grid frame under it and the hint at the bottom. The grid
// takes whatever height is left, so it follows the position of fraHint.
void frmGenericAmendScreen::layOutBlockUsage()
{
    fraEventSelection->Caption(QStringLiteral("Only Show Actions/Events With - "));
    fraEventSelection->Move(90, 90);
    fraEventSelection->Visible(true);
    fraBlockAmendSelect->Visible(true);
    chkBlockSet->Visible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblSelDFrom, dtpSelDFrom, lblSelDTo, dtpSelDTo})
        c->Visible(true);
    fraGridHolder->Caption(QStringLiteral("Usage"));
    const double top = 870, bottom = fraHint->Top() - 60;
    fraGridHolder->Move(90, top, 11520, bottom - top);
    // The 360 taken off the height is the 240 above the grid plus 120 below it; likewise 11280 is
    // the frame's 11520 less 120 on each side. Both grids get the same rectangle, so either can
    // stand in the other's place.
    msgReport->Move(120, 240, 11280, bottom - top - 360);
    flexReport->Move(120, 240, 11280, bottom - top - 360);
    fraBlockAmendDetails->Visible(true);
    fraHint->Visible(true);
    rtbHint->TextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                    "\\f0\\fs16\\cf2 Double Click the total line to activate 'Block' amend.\\par "
                                    "(Individual lines can also be amended by double clicking)\\par\\par }"));
}

// Tells whether the event box names a known event, and moves m_rsBlockEvents to that record on the
// way. Callers depend on this side effect: they read DSIDNo, DSQtyFlag, DSBNoFlag or DSIDType from
// the current record straight after a true answer.
bool frmGenericAmendScreen::blockEventChosen() const
{
    const QString text = cboBlockSelEvent->Text().trimmed();
    // The order of the tests matters: a missing recordset or an empty text is settled before
    // AlignDAORS is called.
    return m_rsBlockEvents && !text.isEmpty() && xavora::DAO_ADO->AlignDAORS(m_rsBlockEvents, text, QStringLiteral("DSDesc"));
}

// Builds one SELECT per layout (fields, diary, animals) over a shared FROM, WHERE and ORDER BY,
// and opens it twice: once for display and once for editing. The column order of each SELECT must
// match its table in FormatBlockUsageGrid, because headings, widths and ColOf go by position.
void frmGenericAmendScreen::loadBlockUsageGrid()
{
    using ulvshared::SqlDate;
    using ulvshared::SqlQuote;
    auto& g = *xavora::g;
    const QString qty = SqlQuote(blockQtyFormat());
    // An estimate (UseStatus 1) keeps its quantity and days in the Est fields, any other row in
    // the plain ones. The listed quantity is the product: 2 a day for 3 days shows as 6.
    const QString qtyExpr = QStringLiteral("IIf(Nz(Usage.UseStatus, 0) = 1, Nz(Usage.UseQtyPerDayEst, 0) * Nz(Usage.UseDaysEst, 0), "
                                           "Nz(Usage.UseQtyPerDay, 0) * Nz(Usage.UseDays, 0))");
    const QString dateExpr = QStringLiteral("IIf(Nz(Usage.UseStatus, 0) = 1, Usage.UseDateEst, Usage.UseDate)");
    // The multi-argument arg() fills all places in one pass, so a percent sign inside the inserted
    // text is not taken for another place. UseDateSort is the day number padded to six digits,
    // which makes text order equal date order: 1 January 2024 is day 45292 and becomes A045292.
    const QString common =
        QStringLiteral("Deadstock.DSDesc, Format(%1, %2) AS Qty, Nz(UoM.UoMCode, '') AS UoM, Format(%3, 'dd/mm/yy') AS UseDateText, "
                       "'A' & Format(CLng(%3), '000000') AS UseDateSort")
            .arg(qtyExpr, qty, dateExpr);
    const QString tail = QStringLiteral("Usage.UseDesc, Usage.UseBatchNo, Nz(Customers.NABusName, '') AS Operator, Usage.UseID");
    QString select;
    if (m_strEnterprise == QLatin1String("F")) {
        // The sizes are listed in hectares and again times 2.471 for acres, so 10.00 shows as
        // 24.71. Both pairs are always selected.
        select = QStringLiteral("Livestock.LSIDNo, Livestock.LSIDType, 'F' AS RecordType, Livestock.LSName, Livestock.LSGroup, "
                                "Format(Nz(Livestock.LSSize, 0), '0.00') AS LSSizeHa, Format(Nz(Livestock.LSSize, 0) * 2.471, '0.00') AS LSSizeAc, "
                                "Deadstock.DSDesc, Format(Nz(Usage.UseLSSize, 0), '0.00') AS UseSizeHa, "
                                "Format(Nz(Usage.UseLSSize, 0) * 2.471, '0.00') AS UseSizeAc, Format(%1, %2) AS Qty, "
                                "Nz(UoM.UoMCode, '') AS UoM, Format(%3, 'dd/mm/yy') AS UseDateText, 'A' & Format(CLng(%3), '000000') AS UseDateSort, ")
                     .arg(qtyExpr, qty, dateExpr) +
                 tail + QStringLiteral(", IIf(Nz(Usage.UseAddInfo1, 0) > 0, -1, 0) AS FEPA");
    } else if (m_blnDiary) {
        // An animal without a name (Null) is listed by its ear tag.
        select = QStringLiteral("Livestock.LSIDNo, Livestock.LSIDType, Nz(Usage.UseLSSize, 0) AS LSNos, "
                                "Nz(Livestock.LSName, Livestock.LSEarTag) AS LSDesc, Nz(Livestock.LSName, Livestock.LSEarTag) AS LSDescSort, ") +
                 common + QStringLiteral(", ") + tail;
    } else {
        // Pads the tag on the left to 14 characters, so the fixed cuts in LSEarTagSort also work
        // on short tags. The sort key moves the ninth character behind the last five:
        // ABCDEFGHIJKLMN becomes ABCDEFGHJKLMNI, so that character decides only between tags
        // otherwise alike.
        const QString tag = QStringLiteral("Right(Space(14) & Livestock.LSEarTag, 14)");
        // Days per month, 30.4375 unless a positive factor is set. QString::number writes a
        // decimal point in any locale, as the SQL text needs. An age of 100 days gives 100 /
        // 30.4375 = 3.28, which Fix cuts to 3 months.
        const QString months = QString::number(double(g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375f), 'g', 7);
        select = QStringLiteral("Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, "
                                "'A' & Left(%1, 8) & Mid(%1, 10, 5) & Mid(%1, 9, 1) & Left(Livestock.LSIDType & '   ', 3) & 'Z' AS LSEarTagSort, "
                                "Livestock.LSMgtCode, Livestock.LSBreed AS BrdOfficial, Livestock.LSSex, ")
                     .arg(tag) +
                 QStringLiteral("Deadstock.DSDesc, Format(%1, %2) AS Qty, Nz(UoM.UoMCode, '') AS UoM, Format(%3, 'dd/mm/yy') AS UseDateText, "
                                "'A' & Format(CLng(%3), '000000') AS UseDateSort, DateDiff('d', Livestock.LSDOB, %3) AS AgeTreatDays, "
                                "Fix(DateDiff('d', Livestock.LSDOB, %3) / %4) AS AgeTreatMonths, ")
                     .arg(qtyExpr, qty, dateExpr, months) +
                 tail;
    }
    QString where = QStringLiteral(" WHERE Usage.UseLSIDType LIKE ") + SqlQuote(m_strEnterprise + QStringLiteral("*"));
    // A stock type of two or more characters replaces the enterprise filter and must match
    // exactly; anything shorter leaves the whole enterprise listed.
    if (m_strStockType.size() >= 2) where = QStringLiteral(" WHERE Usage.UseLSIDType = ") + SqlQuote(m_strStockType);
    where += m_blnEstimates ? QStringLiteral(" AND Nz(Usage.UseStatus, 0) = 1") : QStringLiteral(" AND Nz(Usage.UseStatus, 0) <> 1");
    // With no event chosen the condition 1 = 0 returns no rows but still returns the columns, so
    // the grid can be bound and formatted as usual.
    if (blockEventChosen())
        where += QStringLiteral(" AND Usage.UseDSID = %1").arg(vb::NzLng(m_rsBlockEvents->Fields(QStringLiteral("DSIDNo")).Value()));
    else
        where += QStringLiteral(" AND 1 = 0");
    if (chkUseDate->Value() == 1) {
        if (vb::IsDate(dtpSelDFrom->Value()))
            where += QStringLiteral(" AND %1 >= ").arg(dateExpr) + SqlDate(vb::DateOnly(vb::CDate(dtpSelDFrom->Value())));
        // The upper limit is the start of the following day, exclusive. A use at 14:30 on the last
        // day is therefore kept, which a plain comparison with that day's midnight would drop.
        if (vb::IsDate(dtpSelDTo->Value()))
            where += QStringLiteral(" AND %1 < ").arg(dateExpr) + SqlDate(vb::DateOnly(vb::CDate(dtpSelDTo->Value())) + 1.0);
    }
    // A use needs its livestock and its stock item to be listed, but a missing unit or operator
    // only leaves those cells empty.
    const QString from = QStringLiteral(" FROM (((Usage INNER JOIN Livestock ON Livestock.LSIDNo = Usage.UseLSID) "
                                        "INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID) "
                                        "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM) "
                                        "LEFT JOIN Customers ON Customers.NAID = Usage.UseNAID");
    // UseID settles the order of uses with the same date, so both recordsets list them alike.
    const QString order = QStringLiteral(" ORDER BY %1, Usage.UseID").arg(dateExpr);
    m_rsGrid = g.DBDll->OpenRecordset(QStringLiteral("SELECT ") + select + from + where + order, jet::dbOpenSnapshot);
    // The rows themselves, in the same order, are what a block amendment changes.
    if (m_rsEdit && xavora::DAO_ADO->RSExistsNew(m_rsEdit)) m_rsEdit->Close();
    // A dynaset can be edited, the snapshot behind the grid cannot. Using the same FROM, WHERE and
    // ORDER BY keeps the rows to be changed the same as the rows on view; a filter added to one
    // query must be added to the other.
    m_rsEdit = g.DBDll->OpenRecordset(QStringLiteral("SELECT Usage.*") + from + where + order, jet::dbOpenDynaset);
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    // Formatting comes before AddTotalLine: it counts and sums the grid's rows as they stand and
    // prepares m_strTotalLine. A total row already in the grid would be counted as a use.
    FormatBlockUsageGrid();
    AddTotalLine();
}

// Gives the bound grid its headings, widths, alignments and sort columns from the table for the
// current layout, then fills m_dicCols, m_strTotalLine and m_blnFEPA. The amend and delete steps
// rely on those members, so this must run after every reload.
void frmGenericAmendScreen::FormatBlockUsageGrid()
{
    auto& pf = *xavora::pf;
    forms::FlexGrid& grid = *msgReport;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    // 1.
    grid.Row(0);
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // 2.
    static const BlockColumn kFields[] = {
        {"LSIDNo", 0, ""},        {"LSIDType", 0, ""},     {"RecordType", 0, ""},   {"LSName", 1800, "Name"},
        {"LSGroup", 1100, "Group"}, {"LSSizeHa", 0, ""},   {"LSSizeAc", 0, ""},     {"DSDesc", 1700, "Action"},
        {"UseSizeHa", 700, "Hctrs"}, {"UseSizeAc", 0, "Acres"}, {"Qty", 945, "Qty"}, {"UoM", 550, "U-o-M"},
        {"UseDate", 800, "Date"}, {"UseDateSort", 0, ""},  {"UseDesc", 2100, "Description"}, {"UseBatchNo", 1000, "Batch No"},
        {"Operator", 945, "Operator"}, {"UseID", 0, ""},   {"FEPA", 0, ""}};
    static const BlockColumn kDiary[] = {
        {"LSIDNo", 0, ""},    {"LSIDType", 0, ""},        {"LSNos", 500, "No."},       {"LSDesc", 1500, "Animal"},
        {"LSDescSort", 0, ""}, {"DSDesc", 1700, "Action"}, {"Qty", 945, "Qty"},         {"UoM", 550, "U-o-M"},
        {"UseDate", 800, "Date"}, {"UseDateSort", 0, ""}, {"UseDesc", 2100, "Description"}, {"UseBatchNo", 1000, "Batch No"},
        {"Operator", 945, "Operator"}, {"UseID", 0, ""}};
    static const BlockColumn kAnimals[] = {
        {"LSIDNo", 0, ""},      {"LSIDType", 0, ""},        {"LSEarTag", 1440, "EarTag"}, {"LSEarTagSort", 0, ""},
        {"LSMgtCode", 750, "Code"}, {"BrdOfficial", 650, "Breed"}, {"LSSex", 250, "S"},  {"DSDesc", 1700, "Action"},
        {"Qty", 945, "Qty"},    {"UoM", 550, "U-o-M"},      {"UseDate", 800, "Date"},     {"UseDateSort", 0, ""},
        {"AgeTreatDays", 0, ""}, {"AgeTreatMonths", 0, ""}, {"UseDesc", 2300, "Description"}, {"UseBatchNo", 1000, "Batch No"},
        {"Operator", 945, "Operator"}, {"UseID", 0, ""}};
    const bool fields = m_strEnterprise == QLatin1String("F");
    const BlockColumn* table = fields ? kFields : m_blnDiary ? kDiary : kAnimals;
    const long count = fields ? long(std::size(kFields)) : m_blnDiary ? long(std::size(kDiary)) : long(std::size(kAnimals));
    const QString firstDesc = fields ? QStringLiteral("LSName") : m_blnDiary ? QStringLiteral("LSDesc") : QStringLiteral("LSEarTag");
    // The chosen event's flags: quantities and batch numbers shown only when it asks for them.
    bool qtyFlag = true, batchFlag = true;
    if (blockEventChosen()) {
        qtyFlag = vb::CBool(m_rsBlockEvents->Fields(QStringLiteral("DSQtyFlag")).Value());
        batchFlag = vb::CBool(m_rsBlockEvents->Fields(QStringLiteral("DSBNoFlag")).Value());
    }
    // The keys are the table's names, not the query's: the column selected as UseDateText is found
    // as UseDate.
    m_dicCols.clear();
    grid.Cols(count);
    for (long c = 0; c < count; ++c) {
        const BlockColumn& col = table[c];
        const QString key = QString::fromLatin1(col.field);
        m_dicCols.insert(key, c);
        long width = col.width;
        // Hidden columns keep their place and their text, so the totals below and the lookups by
        // ColOf still work.
        if ((key == QLatin1String("Qty") || key == QLatin1String("UoM")) && !qtyFlag) width = 0;
        if (key == QLatin1String("UseBatchNo") && !batchFlag) width = 0;
        // The animals list gives its description 300 more, 2600 instead of 2300, out of the width
        // freed by the hidden batch column.
        if (key == QLatin1String("UseDesc") && !fields && !m_blnDiary && !batchFlag) width = 2600;
        grid.ColWidth(c, width);
        grid.TextMatrix(0, c, QString::fromLatin1(col.heading));
        grid.ColAlignmentFixed(c, key == QLatin1String("Qty") ? forms::flexAlignRightCenter
                                  : key == QLatin1String("LSSex") ? forms::flexAlignCenterCenter
                                                                  : forms::flexAlignLeftCenter);
    }
    // 3.
    m_ulvmsgReport->SortLinks(fields ? QStringLiteral("12,13") : m_blnDiary ? QStringLiteral("8,9") : QStringLiteral("2,3,10,11"));
    if (fields) SetSizeColumns();
    // 4.
    const long records = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_()) ? grid.Rows() - grid.FixedRows() : 0;
    const long qtyCol = ColOf(QStringLiteral("Qty"));
    // The tabs place the count in the first visible description column. In the animals list
    // LSEarTag is column 2, so the line starts with two tabs; it is built even when there are no
    // rows.
    m_strTotalLine = QString(ColOf(firstDesc), QLatin1Char('\t')) + QString::number(records) + QLatin1Char(' ') +
                     pf.DoPlural(std::int32_t(records), QStringLiteral("Action"), true);
    m_blnFEPA = false;
    if (records > 0) {
        // Adds up the displayed text, not the stored values, so the total agrees with the rows the
        // user sees. Two uses of 1.0004 show as 1.000 each and total 2.000, not 2.001.
        double total = 0;
        // The FEPA column exists only in the field layout, hence the test on its number before
        // each read.
        const long fepaCol = ColOf(QStringLiteral("FEPA"));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const vb::Variant v(grid.TextMatrix(r, qtyCol));
            if (vb::IsNumeric(v)) total += vb::CDbl(v);
            if (fepaCol >= 0 && grid.TextMatrix(r, fepaCol).trimmed() == QLatin1String("-1")) m_blnFEPA = true;
        }
        // As many tabs as there are columns between the description and Qty: in the animals list 8
        // - 2 = 6. The unit follows after one more tab because UoM stands directly right of Qty,
        // and it is taken from the first row since all rows are uses of one stock item.
        m_strTotalLine += QString(qtyCol - ColOf(firstDesc), QLatin1Char('\t')) + vb::Format(vb::Variant(total), blockQtyFormat()) +
                          QLatin1Char('\t') + grid.TextMatrix(grid.FixedRows(), ColOf(QStringLiteral("UoM")));
        const long saveRow = grid.Row(), saveCol = grid.Col();
        for (long c = 0; c < count; ++c) {
            const QString key = QString::fromLatin1(table[c].field);
            long align = -1;
            if (key == QLatin1String("Qty") || key == QLatin1String("UseSizeHa") || key == QLatin1String("UseSizeAc")) align = forms::flexAlignRightCenter;
            else if (key == QLatin1String("LSSex") || key == QLatin1String("RecordType")) align = forms::flexAlignCenterCenter;
            else if (key == QLatin1String("UoM") || key == QLatin1String("UseDesc") || key == firstDesc) align = forms::flexAlignLeftCenter;
            if (align >= 0) grid.ColAlignment(c, align);
        }
        grid.Row(saveRow);
        grid.Col(saveCol);
        grid.Enabled(true);
    } else if (Visible() && ActiveControl() == msgReport && cmdAbandon->Visible() && cmdAbandon->Enabled()) {
        // An empty list hands the focus to the abandon button, provided that button can take it.
        cmdAbandon->SetFocus();
    }
    grid.Redraw(redraw);
}

// Switches from choosing to block amending. Every detail box starts as NO CHANGE or disabled, the
// two states in which commitBlockUsage leaves a value alone, so a commit with nothing typed alters
// no quantity, batch number, operator or comment.
void frmGenericAmendScreen::openBlockUsage()
{
    forms::FlexGrid& grid = *msgReport;
    // blockEventChosen comes last in the test but is needed for more than its answer: it puts
    // m_rsBlockEvents on the event whose flags are read below.
    if (!m_rsEdit || (m_rsEdit->BOF_() && m_rsEdit->EOF_()) || !blockEventChosen()) {
        forms::Beep();
        return;
    }
    // 1.
    SetSelectionMode(false);
    SetDetailFields(true);
    m_blnAmending = true;
    // 2. One day shown: the rows may move to another; several: the date stays.
    dtpBlockActionDate->Value(dtpSelDFrom->Value());
    // True only when the date box is ticked and both pickers show the same day. commitBlockUsage
    // reads the enabled state of dtpBlockActionDate to decide whether dates may move.
    const bool oneDay = chkUseDate->Value() == 1 && blockDayText(dtpSelDTo->Value()) == blockDayText(dtpSelDFrom->Value());
    m_ulvdtpBlockActionDate->Enabled(oneDay);
    m_ulvdtpBlockActionDate->HideContents(!oneDay);
    if (!oneDay) dtpBlockActionDate->Visible(false);
    // 3.
    cboBlockAction->Text(cboBlockSelEvent->Text());
    // The event is shown for information only; a block amendment does not turn the uses into uses
    // of another item.
    cboBlockAction->Enabled(false);
    // 4.
    if (vb::CBool(m_rsBlockEvents->Fields(QStringLiteral("DSQtyFlag")).Value())) txtBlockQty->Text(QStringLiteral("NO CHANGE"));
    else txtBlockQty->Enabled(false);
    if (vb::CBool(m_rsBlockEvents->Fields(QStringLiteral("DSBNoFlag")).Value())) txtBlockBatchNo->Text(QStringLiteral("NO CHANGE"));
    else txtBlockBatchNo->Enabled(false);
    // 5.
    Public_Functions::SetTextQuiet(cboBlockOperator, QStringLiteral("NO CHANGE"));
    txtBlockComment->Text(QStringLiteral("NO CHANGE"));
    // 6.
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdCommit->Enabled(true);
    cmdDelete->Enabled(true);
    // 7.
    if (Visible()) {
        // The focus goes to the first box that is both visible and enabled, in the order date,
        // quantity, batch number, operator; the comment box is the fallback.
        forms::Control* focus = txtBlockComment;
        for (forms::Control* c : std::initializer_list<forms::Control*>{dtpBlockActionDate, txtBlockQty, txtBlockBatchNo, cboBlockOperator})
            if (c->Enabled() && c->Visible()) {
                focus = c;
                break;
            }
        focus->SetFocus();
    }
    // 8.
    grid.Row(grid.Rows() - 1);
    // The last row is the total line, highlighted to show that the amendment applies to the whole
    // list.
    highlightCurrentRow();
}

// Accepts NO CHANGE in any case, or a number above zero, and rewrites the number in the quantity
// format. On a refusal the focus returns to the box. commitBlockUsage converts the text without a
// check of its own, so this has to pass first.
bool frmGenericAmendScreen::validateBlockQty()
{
    QString text = txtBlockQty->Text().trimmed();
    if (text.toUpper() == QLatin1String("NO CHANGE")) return true;
    const vb::Variant v(text);
    if (!vb::IsNumeric(v)) {
        txtBlockQty->SetFocus();
        return false;
    }
    txtBlockQty->Text(vb::Format(vb::Variant(vb::CDbl(v)), blockQtyFormat()));
    // Tested after formatting, so a number that rounds to nothing is refused as well: with the
    // format 0.000 an entry of 0.0004 becomes 0.000.
    if (!(vb::CDbl(vb::Variant(txtBlockQty->Text())) > 0)) {
        txtBlockQty->SetFocus();
        return false;
    }
    return true;
}

// Writes the detail boxes to every listed use. The order is lock, transaction, checks and
// questions, then the row loop, commit, unlock and reload. Any exception or a refused question
// undoes the whole run, so the list is never left half changed.
void frmGenericAmendScreen::commitBlockUsage()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || (m_rsEdit->BOF_() && m_rsEdit->EOF_())) return;
    // 1.
    if (!lockForCommit(QStringLiteral("Block Amend Use"))) return;
    g.WSDll->BeginTrans();
    // Rolls back before giving up the Control lock, so the next holder of the lock does not meet
    // changes still pending.
    auto abandonCommit = [&] {
        g.WSDll->Rollback();
        pf.UnlockControl();
    };
    try {
        forms::FlexGrid& grid = *msgReport;
        const long last = grid.Rows() - 1;
        // 2. The new total shared in proportion to the old.
        const QString qtyText = txtBlockQty->Text().trimmed();
        const double oldTotal = vb::NzDbl(vb::Variant(grid.TextMatrix(last, ColOf(QStringLiteral("Qty"))).trimmed()));
        // The comparison is between texts. As validateBlockQty writes the entry in the total's own
        // format, 12 typed over 12.000 counts as unchanged and no row is rescaled.
        bool scale = txtBlockQty->Enabled() && qtyText.toUpper() != QLatin1String("NO CHANGE") &&
                     qtyText != grid.TextMatrix(last, ColOf(QStringLiteral("Qty"))).trimmed();
        double newTotal = 0, factor = 0;
        // Fills m_cancelledUsages, on which both the test below and the row loop depend.
        FindCancelledUsages();
        if (scale) {
            newTotal = vb::CDbl(vb::Variant(qtyText));
            // The extra 1 is the total line: five rows below the headings with four cancelled uses
            // means that nothing is left to rescale. Only the rescaling is dropped then; date,
            // batch number, operator and comment still go through.
            if (grid.Rows() - grid.FixedRows() == m_cancelledUsages.size() + 1) {
                QApplication::restoreOverrideCursor();
                modResize::MsgBoxCenterOnForm(QStringLiteral("There are no un-cancelled Usage records to amend.\rYou will need to manually add Usage Records!"),
                                              forms::vbExclamation, g.g_strProgName, this);
                QApplication::setOverrideCursor(Qt::WaitCursor);
                scale = false;
            } else if (oldTotal != 0) {
                // A percentage: from 10 to 15 gives 150. An old total of 0 leaves the factor at 0
                // and avoids the division.
                factor = newTotal / oldTotal * 100.0;
            }
        }
        // 3.
        m_rsEdit->MoveLast();
        const QString blockDate = blockDayText(dtpBlockActionDate->Value());
        const bool dateOn = dtpBlockActionDate->Enabled();
        // The last row can speak for all, because the date box is enabled only when the list
        // covers a single day.
        const bool dateChanged = dateOn && blockDate != blockDayText(m_rsEdit->Fields(blockIsEstimate(*m_rsEdit) ? QStringLiteral("UseDateEst")
                                                                                                                   : QStringLiteral("UseDate")).Value());
        const bool operatorChosen = cboBlockOperator->Text().trimmed().toUpper() != QLatin1String("NO CHANGE");
        // Stays 0 when the text matches no operator, as with an emptied box.
        long operatorID = 0;
        if (operatorChosen && m_rsOperators &&
            xavora::DAO_ADO->AlignDAORS(m_rsOperators, cboBlockOperator->Text().trimmed(), QStringLiteral("NABusName")))
            operatorID = vb::NzLng(m_rsOperators->Fields(QStringLiteral("NAID")).Value());
        // 4.
        bool fepa = false;
        if ((operatorChosen || dateChanged) && m_blnFEPA) {
            QApplication::restoreOverrideCursor();
            const int answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("One, or more, of the displayed records have FEPA records.\r\rDo you wish to update all FEPA linked "
                               "records with the new Date/Operator?"),
                forms::vbOKCancel | forms::vbQuestion, g.g_strProgName, this);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Cancel gives up the whole amendment, not just the linked records. Nothing has been
            // written at this point.
            if (answer != forms::vbOK) {
                abandonCommit();
                cmdAbandon->SetFocus();
                cmdDelete->Enabled(false);
                return;
            }
            fepa = true;
        }
        // 5.
        const vb::Date newDate = dateOn ? vb::DateOnly(vb::CDate(dtpBlockActionDate->Value())) : vb::Date();
        double running = 0;
        QSet<long> fepaDone;
        // The number of rows is needed before the main loop, which must recognise the last row to
        // give it the remainder.
        const long rows = [&] {
            long n = 0;
            for (m_rsEdit->MoveFirst(); !m_rsEdit->EOF_(); m_rsEdit->MoveNext()) ++n;
            return n;
        }();
        long index = 0;
        for (m_rsEdit->MoveFirst(); !m_rsEdit->EOF_(); m_rsEdit->MoveNext(), ++index) {
            jet::Recordset& rs = *m_rsEdit;
            auto f = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).Value(); };
            const long useID = vb::NzLng(f("UseID"));
            const bool estimate = blockIsEstimate(rs);
            // 5.1 The FEPA record and the other uses it holds.
            const long fepaID = vb::NzLng(f("UseAddInfo1"));
            // Several listed uses can hold the same FEID. The first one met updates the FEPA
            // record and all the other uses linked to it, and fepaDone keeps the rest from
            // repeating that.
            if (fepa && m_strEnterprise == QLatin1String("F") && fepaID > 0 && !fepaDone.contains(fepaID)) {
                jet::RecordsetPtr fe = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM FEPA WHERE FEID = %1").arg(fepaID), jet::dbOpenDynaset);
                for (; !fe->EOF_(); fe->MoveNext()) {
                    if (!dateOn) continue;
                    const vb::Variant in = fe->Fields(QStringLiteral("FETimeIn")).Value();
                    if (!vb::IsDate(in)) continue;
                    const vb::Date timeIn = vb::CDate(in);
                    // Whole days between the old and new start. Adding them to both times keeps
                    // the time of day and the duration: in on 3 May 22:00 and out on 4 May 02:00,
                    // moved to 10 May, becomes 10 May 22:00 to 11 May 02:00.
                    const double days = newDate.serial - vb::DateOnly(timeIn).serial;
                    fe->Edit();
                    fe->Fields(QStringLiteral("FETimeIn")).SetValue(vb::Variant(vb::Date(newDate.serial + (timeIn.serial - vb::DateOnly(timeIn).serial))));
                    const vb::Variant out = fe->Fields(QStringLiteral("FETimeOut")).Value();
                    if (vb::IsDate(out)) fe->Fields(QStringLiteral("FETimeOut")).SetValue(vb::Variant(vb::Date(vb::CDate(out).serial + days)));
                    fe->Update();
                }
                fe->Close();
                // The current use is left out because it is written through the usage array
                // further down. The linked uses may lie outside the list, for example uses of
                // other stock items.
                jet::RecordsetPtr others = g.DBDll->OpenRecordset(
                    QStringLiteral("SELECT * FROM Usage WHERE UseAddInfo1 = %1 AND UseID <> %2").arg(fepaID).arg(useID), jet::dbOpenDynaset);
                for (; !others->EOF_(); others->MoveNext()) {
                    const bool moveDate = dateOn && blockDayText(others->Fields(QStringLiteral("UseDate")).Value()) != blockDate;
                    // A linked use is touched only if its day differs or an operator was found;
                    // quantity, batch number and comment are not passed on to it.
                    if (!moveDate && operatorID == 0) continue;
                    others->Edit();
                    if (moveDate) others->Fields(QStringLiteral("UseDate")).SetValue(vb::Variant(newDate));
                    if (operatorID != 0) others->Fields(QStringLiteral("UseNAID")).SetValue(vb::Variant(std::int32_t(operatorID)));
                    others->Update();
                }
                others->Close();
                fepaDone.insert(fepaID);
            }
            // 5.2 The row as a usage array.
            Data_Handling::UsageArray u = Data_Handling::NewUsageArray();
            // Pairs of array position and field. The steps below address the array by these
            // numbers, so 9 and 10 are quantity and days, and 29 and 30 the same for an estimate.
            // Positions not in the list, such as 8 and 15 to 20, keep what NewUsageArray put
            // there.
            const std::pair<int, const char*> positions[] = {
                {1, "UseDSIDType"}, {2, "UseDSID"},      {3, "UseLSIDType"},  {4, "UseLSID"},      {5, "UseType"},
                {6, "UseSubType"},  {7, "UseDate"},      {9, "UseQtyPerDay"}, {10, "UseDays"},     {11, "UseDesc"},
                {12, "UseValue"},   {13, "UseNAID"},     {14, "UseBatchNo"},  {21, "UseDSLoc"},    {22, "UseLSSize"},
                {23, "UseTrans"},   {24, "UseIDMark"},   {25, "UseSeasonNo"}, {26, "UseAddInfo1"}, {27, "UseAvValue"},
                {28, "UseDateEst"}, {29, "UseQtyPerDayEst"}, {30, "UseDaysEst"}, {31, "UseSizeEst"}, {32, "UseStatus"}};
            for (const auto& p : positions) u[size_t(p.first)] = f(p.second);
            // 5.3 Quantities in proportion; the last row takes what is left.
            if (scale && !m_cancelledUsages.contains(QString::number(useID))) {
                // The estimate's own pair is rescaled, matching the fields that the listed
                // quantity was computed from.
                const size_t qtyAt = estimate ? 29 : 9, daysAt = estimate ? 30 : 10;
                const double days = vb::NzDbl(u[daysAt]);
                double perDay = vb::NzDbl(u[qtyAt]);
                if (index == rows - 1) {
                    // The last row takes the remainder, which absorbs the rounding of the others.
                    // Three one-day uses of 1 raised from 3 to 10 in the format 0.000 become
                    // 3.333, 3.333 and 10 - 6.666 = 3.334. With no days the quantity stays as it
                    // is, since there is nothing to divide by.
                    if (days != 0) u[qtyAt] = vb::Variant((newTotal - running) / days);
                } else {
                    if (perDay != 0) {
                        perDay = vb::CDbl(vb::Variant(vb::Format(vb::Variant(factor * perDay / 100.0), blockQtyFormat())));
                        u[qtyAt] = vb::Variant(perDay);
                    }
                    // Adds the rounded amount, the one that is really written, so the remainder is
                    // exact. A row with a quantity of 0 stays at 0 and adds nothing.
                    running += days * perDay;
                }
            }
            // 5.4 The rows moved to the block date; the reload shows that day.
            const QString rowDate = blockDayText(estimate ? f("UseDateEst") : f("UseDate"));
            // Compared by day, so a use already on the block date keeps its stored time of day,
            // while a moved one gets the date alone.
            if (dateOn && blockDate != rowDate) {
                u[estimate ? 28 : 7] = vb::Variant(newDate);
                dtpSelDFrom->Value(vb::Variant(newDate));
                dtpSelDTo->Value(vb::Variant(newDate));
            }
            // 5.5 - 5.7
            const QString batch = txtBlockBatchNo->Text().trimmed();
            // An emptied box is a change too and clears the batch number. Estimates keep theirs
            // whatever was typed.
            if (txtBlockBatchNo->Enabled() && batch.toUpper() != QLatin1String("NO CHANGE") && !estimate) u[14] = vb::Variant(batch);
            if (operatorChosen) u[13] = vb::Variant(std::int32_t(operatorID));
            const QString comment = txtBlockComment->Text();
            // Trimming serves only the comparison; the comment is stored exactly as typed. Like
            // the date, batch number and operator it also goes to cancelled rows, which are exempt
            // from the rescaling alone.
            if (comment.trimmed().toUpper() != QLatin1String("NO CHANGE")) u[11] = vb::Variant(comment);
            // 5.8
            Data_Handling::AmendSimpleUsageRecord(u, m_rsEdit);
        }
        // 6.
        g.WSDll->CommitTrans();
    } catch (...) {
        // The exception is passed on once the transaction and the lock are cleared, so the caller
        // still learns of the failure.
        abandonCommit();
        throw;
    }
    pf.UnlockControl();
    m_blnAmending = false;
    // Reloads with the pickers as the loop left them, so uses moved to a new day are still listed.
    LoadReportGrid(true);
    // Back on the total line, ready for another block amendment.
    msgReport->Row(msgReport->Rows() - 1);
    msgReport->TopRow(msgReport->Rows() - 1);
    SetSelectionMode(true);
    if (Visible() && msgReport->Visible() && msgReport->Enabled()) msgReport->SetFocus();
    SetDetailFields(false);
    cmdAbandon->Caption(QStringLiteral("&Exit"));
}

// Deletes every listed use that is not cancelled, after one or two confirmations. All questions
// come before the Control lock is taken, so others are not kept waiting while the user decides.
// The deletions share one transaction: all of them happen or none.
void frmGenericAmendScreen::deleteBlockUsage()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || (m_rsEdit->BOF_() && m_rsEdit->EOF_())) {
        cmdDelete->Enabled(false);
        return;
    }
    // 1.
    FindCancelledUsages();
    forms::FlexGrid& grid = *msgReport;
    // Again the extra 1 is the total line, so this is the case where every listed use is
    // cancelled.
    if (grid.Rows() - grid.FixedRows() == m_cancelledUsages.size() + 1) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("There are no Un-Cancelled Usage records to Delete."), forms::vbExclamation,
                                      g.g_strProgName, this);
        cmdAbandon->SetFocus();
        return;
    }
    // 2.
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Confirm Delete of ALL Displayed Records"),
                                      forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    // 3.
    const bool heldFEPA = blockEventChosen() && vb::NzStr(m_rsBlockEvents->Fields(QStringLiteral("DSIDType")).Value()) == QLatin1String("ZZ");
    // m_blnFEPA was set when the grid was last formatted. The second question defaults to Cancel
    // like the first, so pressing Enter deletes nothing.
    if (m_blnFEPA) {
        const QString first = heldFEPA ? QStringLiteral("One, or more, of the displayed records holds the FEPA record for other Usages!")
                                       : QStringLiteral("One, or more, of the displayed records is linked to a FEPA record!");
        if (modResize::MsgBoxCenterOnForm(first + QStringLiteral("\r\rAre you sure you wish to delete these records?"),
                                          forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                          this) != forms::vbOK) {
            cmdAbandon->SetFocus();
            return;
        }
    }
    // 4. Every row not cancelled, with the FEPA record a general item's row holds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool locked = pf.LockControl(QStringLiteral("Delete Usage"), QString());
    cmdDelete->Enabled(false);
    if (!locked) {
        QApplication::restoreOverrideCursor();
        cmdAbandon->SetFocus();
        return;
    }
    // The numbers are collected first and each use is then opened on its own. Deleting one use can
    // take another with it, so the loop below must not depend on a position in m_rsEdit.
    QList<long> ids;
    for (m_rsEdit->MoveFirst(); !m_rsEdit->EOF_(); m_rsEdit->MoveNext()) {
        const long id = vb::NzLng(m_rsEdit->Fields(QStringLiteral("UseID")).Value());
        if (!m_cancelledUsages.contains(QString::number(id))) ids << id;
    }
    g.WSDll->BeginTrans();
    try {
        for (long id : ids) {
            jet::RecordsetPtr row = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = %1").arg(id), jet::dbOpenDynaset);
            if (row->EOF_()) continue;   // gone with an earlier row
            const long fepaID = vb::NzLng(row->Fields(QStringLiteral("UseAddInfo1")).Value());
            const vb::Variant when = row->Fields(QStringLiteral("UseDate")).Value();
            // The fraction of the day in the serial date: 14:30 gives about 0.604, a date alone
            // gives 0.
            const double timeOfDay = vb::IsDate(when) ? vb::CDate(when).serial - vb::DateOnly(vb::CDate(when)).serial : 0;
            // Three conditions must hold before the FEPA record goes: the event has type ZZ, the
            // use refers to a record, and its date carries a time of day. The small tolerance
            // keeps floating-point residue from passing as a time. dbFailOnError turns a failed
            // delete into an error, which rolls everything back.
            if (heldFEPA && fepaID != 0 && std::fabs(timeOfDay) > 1e-9)
                g.DBDll->Execute(QStringLiteral("DELETE FROM FEPA WHERE FEID = %1").arg(fepaID), jet::dbFailOnError);
            Data_Handling::DeleteSimpleUsageRecord(row);
            row->Close();
        }
        g.WSDll->CommitTrans();
    } catch (...) {
        // Undone before unlocking, as in commitBlockUsage, and the wait cursor set above is taken
        // off before the error travels on.
        g.WSDll->Rollback();
        pf.UnlockControl();
        QApplication::restoreOverrideCursor();
        throw;
    }
    // 5.
    afterChangeRefresh();
    QApplication::restoreOverrideCursor();
}
