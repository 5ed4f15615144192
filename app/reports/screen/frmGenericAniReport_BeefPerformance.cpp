// The beef performance reports on the report screen: cost ("COST"), sales
// ("SALE"), buy and sell margin ("MARG"), profit ("PPR") and weight gain
// ("WEIG").  The criteria on the screen become the records' arguments, the
// records are laid into the plain grid and the report object lays the grid
// out; after a switch between days and months only the age columns change.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/forms/Label.h"
#include "platform/vb/Error.h"

namespace {

// The box shows a chosen row, not its wrapper's all item, and the list
// stands on that row.
template <class Rs>
bool beefChosen(const ulvCombo* wrapper, const forms::ComboBox* box, const std::shared_ptr<Rs>& rs)
{
    if (!box || !rs || rs->EOF_() || rs->BOF_()) return false;
    if (box->Text().trimmed().isEmpty()) return false;
    return !(wrapper && box->Text() == wrapper->EXTRA_FIRST_ITEM());
}

template <class Rs> bool beefHasField(const std::shared_ptr<Rs>& rs, const QString& name)
{
    const auto& fields = rs->Fields();
    for (long i = 0; i < fields.Count(); ++i)
        if (fields[int(i)].Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

template <class Rs>
std::int32_t beefClientOf(const ulvCombo* wrapper, const forms::ComboBox* box, const std::shared_ptr<Rs>& rs)
{
    if (!beefChosen(wrapper, box, rs) || !beefHasField(rs, QStringLiteral("NAID"))) return 0;
    return vb::NzLng(rs->Fields(QStringLiteral("NAID")).Value());
}

// A range box's text: empty when it shows its all item ("ANY").
QString beefRangeText(const ulvCombo* wrapper, const forms::ComboBox* box)
{
    if (!box) return {};
    const QString t = box->Text().trimmed();
    if (wrapper && box->Text() == wrapper->EXTRA_FIRST_ITEM()) return {};
    if (t.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0)
        return {};
    return t;
}

// A list of choices of one text field (FullDescription, Code).
std::shared_ptr<jet::ado::Recordset> beefChoices(const std::vector<std::pair<const char*, const char*>>& rows)
{
    std::vector<std::vector<vb::Variant>> data;
    for (const auto& [text, code] : rows)
        data.push_back({vb::Variant(QString::fromLatin1(text)), vb::Variant(QString::fromLatin1(code))});
    return jet::ado::MakeReportRecordset({QStringLiteral("FullDescription"), QStringLiteral("Code")},
                                         {jet::JetType::Text, jet::JetType::Text}, std::move(data));
}

} // namespace

bool frmGenericAniReport::SetUpBeefPerformance()
{
    const QString code = m_Reports->m_strRpt;
    if (!screenlists::IsOneOf(code, {"COST", "SALE", "MARG", "PPR", "WEIG"})) return false;
    const bool sales = screenlists::IsOneOf(code, {"SALE", "MARG", "PPR"});
    SetTitleWhenEmpty(code == QLatin1String("COST")   ? QStringLiteral("Cost Performance")
                      : code == QLatin1String("SALE") ? QStringLiteral("Beef Animal Sale Performance")
                      : code == QLatin1String("PPR")  ? QStringLiteral("Beef Animal Profit Performance")
                      : code == QLatin1String("MARG") ? QStringLiteral("Animal (Buy / Sell) Margin")
                                                      : QStringLiteral("Animal Weight Gain"));
    SetEventsSelection(sales ? QStringLiteral("1D,2CD,2CA")
                             : code == QLatin1String("COST") ? QStringLiteral("1CD,1CA") : QStringLiteral("1CD"));
    // Animals sold and dead as well as those on the farm.
    screenlists::SetText(cboStatus, QStringLiteral("ANY"));
    // The businesses the animals came from and went to.
    const QString businesses = QStringLiteral("SELECT NAID, NABusName FROM Customers WHERE NABusName <> '' ORDER BY NABusName");
    m_rsEvents = xavora::g_dbDataSet->OpenRecordset(businesses, jet::dbOpenSnapshot);
    screenlists::SetCaption(lblcboEvent[1], QStringLiteral("Source"));
    screenlists::BindDAO(ulvcboEvent1.get(), m_rsEvents, QStringLiteral("NABusName"), QStringLiteral("ALL"));
    screenlists::SetText(cboEvent1, QStringLiteral("ALL"));
    if (sales) {
        m_rsEvents2 = xavora::g_dbDataSet->OpenRecordset(businesses, jet::dbOpenSnapshot);
        screenlists::SetCaption(lblcboEvent[2], QStringLiteral("Destination"));
        screenlists::BindDAO(ulvcboEvent2.get(), m_rsEvents2, QStringLiteral("NABusName"), QStringLiteral("ALL"));
        screenlists::SetText(cboEvent2, QStringLiteral("ALL"));
        // Which invoice the dates bound, and a range on the profit or margin.
        screenlists::SetCaption(lblcboADOEvent[1], QStringLiteral("Dates Of"));
        m_rsADOEvent1 = beefChoices({{"Sale", "S"}, {"Purchase", "P"}});
        screenlists::BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QString());
        screenlists::SetText(cboADOEvent1, QStringLiteral("Sale"));
        m_rsADOEvent1->MoveFirst();
        screenlists::SetCaption(lblcboADOEvent[2], code == QLatin1String("MARG") ? QStringLiteral("Margin Range")
                                                                    : QStringLiteral("Profit Range"));
        m_rsADOEvent2 = beefChoices({});
        screenlists::BindADO(ulvcboADOEvent2.get(), m_rsADOEvent2, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
        screenlists::SetText(cboADOEvent2, QStringLiteral("ANY"));
        if (chkUseDate) {
            chkUseDate->Caption(QStringLiteral("Sale Date"));
            chkUseDate->Value(0);
        }
    } else if (code == QLatin1String("COST")) {
        screenlists::SetCaption(lblcboADOEvent[1], QStringLiteral("Cost Range"));
        m_rsADOEvent1 = beefChoices({});
        screenlists::BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
        screenlists::SetText(cboADOEvent1, QStringLiteral("ANY"));
    }
    // The stores bought in are of a beef enterprise, not the dairy herd the
    // criteria stand on: the report starts on every cattle type of the farm
    // (shown at once or from its criteria alike), and the user may choose one.
    if (m_rsStockTypes && screenlists::RecordCount(m_rsStockTypes) > 1) screenlists::SetText(cboType, QStringLiteral("ALL"));
    if (cboType) cboType->Enabled(true);
    return true;
}

void frmGenericAniReport::LoadBeefPerformance(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    const QString query = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
    const std::int32_t source = beefClientOf(ulvcboEvent1.get(), cboEvent1, m_rsEvents);
    const std::int32_t dest = beefClientOf(ulvcboEvent2.get(), cboEvent2, m_rsEvents2);
    // The dates bound the invoice the chosen date kind names.
    QString dateType;
    if (m_rsADOEvent1 && !m_rsADOEvent1->EOF_() && !m_rsADOEvent1->BOF_() &&
        beefHasField(m_rsADOEvent1, QStringLiteral("Code")))
        dateType = vb::NzStr(m_rsADOEvent1->Fields(QStringLiteral("Code")).Value()).trimmed();
    const bool useDates = chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo;
    const vb::Variant from = useDates ? dtpFrom->Value() : vb::Variant();
    const vb::Variant to = useDates ? dtpTo->Value() : vb::Variant();
    forms::FlexGrid& grid = *msgReport;
    std::shared_ptr<vb::Dictionary> feedCosts;

    auto lay = [&]() {
        if (r.m_rsRptData) r.FormatPlainGrid();
        else grid.Rows(grid.FixedRows());
        return std::int32_t(grid.Rows() - grid.FixedRows());
    };
    if (code == QLatin1String("COST")) {
        r.GetCostPerformanceData(query, clsAniSelect, feedCosts, beefRangeText(ulvcboADOEvent1.get(), cboADOEvent1),
                                 vb::Variant(), vb::Variant(), source);
        const std::int32_t n = lay();
        r.FormatCostPerfGrid(false, &feedCosts, n);
    } else if (code == QLatin1String("SALE")) {
        r.GetSalePerformanceData(query, clsAniSelect, feedCosts, from, to, dest,
                                 beefRangeText(ulvcboADOEvent2.get(), cboADOEvent2), source, dateType);
        const std::int32_t n = lay();
        r.FormatSalesPerfGrid(false, &feedCosts, n);
    } else if (code == QLatin1String("MARG")) {
        r.GetBuySellMarginReportData(query, clsAniSelect, feedCosts, beefRangeText(ulvcboADOEvent2.get(), cboADOEvent2),
                                     from, to, dateType, source, dest);
        const std::int32_t n = lay();
        r.FormatMarginGrid(&feedCosts, n);
    } else if (code == QLatin1String("PPR")) {
        // The profit records take the cost records' arguments: the
        // destination goes onto the selection, a sale date window onto its
        // departure dates and a purchase date window onto its arrival dates.
        if (dest > 0) clsAniSelect.Selection->DestinationID = dest;
        const bool purchase = dateType == QLatin1String("P");
        if (useDates && !purchase) {
            clsAniSelect.Selection->DateOffFarmFrom = vb::NzStr(from);
            clsAniSelect.Selection->DateOffFarmTo(vb::NzStr(to));
        }
        CAniReports service;
        r.m_rsRptData = service.GetProfitPerfRecords(query, clsAniSelect,
                                                     beefRangeText(ulvcboADOEvent2.get(), cboADOEvent2),
                                                     useDates && purchase ? from : vb::Variant(),
                                                     useDates && purchase ? to : vb::Variant(), source);
        feedCosts = std::make_shared<vb::Dictionary>();
        service.GetPerfGroupFeedCosts(query, feedCosts);
        lay();
        r.FormatProfitPerformance(feedCosts);
    } else {
        const forms::Tab* tab = tabRptView ? tabRptView->SelectedItem() : nullptr;
        const bool lastTwo = tab && tab->Key() == QLatin1String("WLAST");
        CAniReports service;
        QString totals;
        r.m_rsRptData = service.GetWeightReportData(query, clsAniSelect, &totals, lastTwo, vb::Variant(), vb::Variant(),
                                                    source);
        r.m_strTotalLine = totals;
        lay();
        r.FormatWeightGain();
    }
    // The layout's widths are a minimum: a text the screen's font draws
    // wider (a long source or destination name) widens its column.
    forms::FlexWidenColumnsToTexts(grid);
    xavora::DAO_ADO->DBDeleteTempQuery(query);
}

void frmGenericAniReport::ReshowBeefPerformanceAges()
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    if (code == QLatin1String("COST")) r.FormatCostPerfGrid3();
    else if (code == QLatin1String("SALE")) r.FormatSalesPerfGrid3();
    else if (code == QLatin1String("PPR")) r.FormatProfitPerformance2();
    else if (code == QLatin1String("WEIG")) r.FormatWeightGain2();
}
