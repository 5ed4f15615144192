#pragma once
// The budget report object.  Its members read budgets (the twelve-month
// planner and the budget lines) and set them against the actual invoices and
// payments month by month: SQL text of budgets laid out by month, the lists
// of nominal codes the cash-flow reports are built from, the queries of the
// actual money flows, and the budget-against-actual report as an in-memory
// recordset.
//
// Month numbers count whole calendar months from g.g_dtmPOTranDate (January
// 1961 is month 0).  Members trap no error: an error of the engine reaches the
// caller.  They read the data set and never write to it.
#include "libs/accounts/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace forms {
class FlexGrid;
} // namespace forms
namespace vb {
class Dictionary;
} // namespace vb

class Declarations;
class PublicFunctions;
class DAO_ADO_Functions;

class clsBudgetReports : public vb::Object, public ulvaccounts::HasIdentify {
public:
    // ---- Planner queries.  The SQL of one budget (planner name strName,
    // lines of kind "B") over every nominal code: months in accounting-year
    // order from lngFirstMonthIn (1 to 12), or calendar months of each year
    // from lngYearStartIn to lngYearEndIn side by side.  Zero or missing
    // figures read as empty text, others through strFormat.
    QString BudgetQueryBasic(const QString& strName, bool blnValues, const QString& strFormat, bool blnComments,
                             std::int32_t& lngFirstMonthIn);
    QString BudgetQueryMain(const QString& strName, std::int32_t lngYearStartIn, std::int32_t lngYearEndIn,
                            bool blnValues, const QString& strFormat, bool blnComments);
    // The planner lines of one name and kind as an updatable recordset; the
    // result is always empty.
    vb::Variant LoadPlannerLines(jet::RecordsetPtr& rsOut, const QString& strNameIn, const QString& strTypeIn);

    // ---- Nominal lists (snapshots).  The cash-flow list in report order
    // (NomType, NomNo, NomCode, NomDesc, FullNomCode, OF) with the VAT
    // payments line "W0" and, when asked, the transfers line "T0" last; the
    // revenue and expense codes, or the profit and loss layout.
    jet::RecordsetPtr BU_GetCFNoms(bool blnIncInterPayments = false, bool blnAllNominals = false);
    jet::RecordsetPtr BU_GetPLNoms(const bool& blnNomDetailOnly = false);

    // ---- Actual flows: the SQL of the money flows by budget nominal (NewNom),
    // value (ToBUValue), VAT (ToBUVATValue), month number (PayMonth) and kind
    // (BUInvType); as invoiced, or as paid.  strCCIn "M"n one cost centre,
    // "G"n a group; strTranTypeIn "A" purchases, "D" sales.
    QString BudgetActualInvoiceFlowQuery(vb::Date dtmStartIn, vb::Date dtmEndIn, bool blnNetIn,
                                         const QString& strCCIn = {}, const QString& strNewNomIn = {},
                                         const QString& strTranTypeIn = {}, bool blnStockValueIn = false,
                                         bool blnForDisplay = false);
    QString BudgetActualQuery(vb::Date dtmStartIn, vb::Date dtmEndIn, bool blnNetIn, const QString& strCCIn = {},
                              const QString& strPayNomIn = {}, const QString& strNewNomIn = {},
                              const QString& strTranTypeIn = {}, bool blnStockValueIn = false,
                              bool blnForDisplay = false, std::int32_t lngDSIDNoIn = 0);

    // ---- Budget against actual.  One row per nominal line, section total and
    // summary line; one field per month number of the report, then YTD (when
    // inside the report) and Total.  Dates equal to the zero date take their
    // defaults.  strMonthClipOut receives the value headings, tab-separated.
    std::shared_ptr<jet::ado::Recordset>
    BudgetActual(std::int32_t lngBUIDIn, vb::Date dtmReportStartIn = vb::Date(), vb::Date dtmReportEndIn = vb::Date(),
                 vb::Date dtmCashDateToIn = vb::Date(), vb::Date dtmYTDColToIn = vb::Date(),
                 const QString& strCCIn = {}, const QString& strPayNomIn = {}, bool blnNetIn = false,
                 bool blnSupressZerosIn = false, double curOpeningBankIn = 0, bool blnComparisonIn = false,
                 bool blnForecastIn = false, QString* strMonthClipOut = nullptr,
                 jet::RecordsetPtr* rsBUDataIn = nullptr, bool blnUseInvoiceFiguresIn = false,
                 bool blnAllNominalsIn = false);
    // Appends the total row of one section (three in comparison mode: Actual,
    // Budget, Variance) and a separator row.
    void BudActAddTotalLine(std::shared_ptr<jet::ado::Recordset>& adorsInOut, std::int32_t lngTotalIndexIn,
                            bool blnComparisonIn = false, const QString& strFullNomCodeIn = {},
                            const QString& strTypeIn = {});

    // ---- Simple comparison: for every line of the cash-flow list the actual,
    // budget and variance of the report month (fields 1 to 3) and of the
    // period (4 to 6), with section totals, margin, total flow and the
    // transfers of the chosen payment account.
    std::shared_ptr<jet::ado::Recordset>
    BudgetActualComparisonSimple(std::int32_t lngBUIDIn, vb::Date dtmReportStartIn = vb::Date(),
                                 vb::Date dtmReportEndIn = vb::Date(), const QString& strCCIn = {},
                                 const QString& strPayNomIn = {}, bool blnNetIn = false,
                                 bool blnSupressZerosIn = false);
    void BudActAddTotalLineComparisonSimple(std::shared_ptr<jet::ado::Recordset>& adorsInOut,
                                            std::int32_t lngTotalIndexIn, const QString& strFullNomCodeIn = {},
                                            const QString& strTypeIn = {});

    // ---- Stock value flow: the money that flowed through the stock nominals
    // month by month, income and expenditure per nominal and stock item.
    // lngYTDColOut receives the YTD field's position, 0 for none.
    std::shared_ptr<jet::ado::Recordset>
    BudgetActualStockValue(vb::Date dtmReportStartIn = vb::Date(), vb::Date dtmReportEndIn = vb::Date(),
                           vb::Date dtmCashDateToIn = vb::Date(), vb::Date dtmYTDColToIn = vb::Date(),
                           bool blnNetIn = false, QString* strMonthClipOut = nullptr,
                           std::int32_t* lngYTDColOut = nullptr);
    // The flows of a saved stock-value flow query totalled by section, stock
    // nominal and stock item (and month).  The name must be one of this
    // computer's temporary queries ("TEMP_" ... g_strPCID): error 5 otherwise.
    QString StockValueGroupQuery(const QString& strQueryNameIn, bool blnByMonthIn);

    // ---- Profit and loss detail: the SQL of the lines behind the profit and
    // loss figures of a period (invoice lines, usage on both its nominals,
    // stock-take gains and losses, year-end revaluations), each with its
    // share of the cost centre or group strCCIn.
    QString PLReportQuery(vb::Date dtmFrom, vb::Date dtmTo, const QString& strCCIn = {},
                          const QString& strNewNomIn = {}, const QString& strTranTypeIn = {});

    // ---- Cash-flow grid: lays out the host's grid loaded with BudgetActual's
    // or BudgetActualStockValue's rows (one heading row above them, two in
    // forecast mode).  dicDefInOut receives the column roles, lngYTDColOut
    // the year-to-date column (left as passed when there is none) and
    // dicColumnDatesOut the first and last date of each figure column.
    void FormatCashFlowGrid(forms::FlexGrid& flexGridIn, bool blnComparisonIn, bool blnForecastIn,
                            bool blnStockFlowIn, vb::Date dtmFromIn, vb::Date dtmActualsToIn, vb::Date dtmToIn,
                            std::shared_ptr<vb::Dictionary>& dicDefInOut, std::int32_t& lngYTDColOut,
                            std::shared_ptr<vb::Dictionary>* dicColumnDatesOut = nullptr);

    // The detailed profit and loss budget grid the caller has filled: month
    // columns from column 4, the year-to-date pair at lngYTDColIn and the
    // closing pair last.
    void FormatPLDetailed(forms::FlexGrid& flexGridIn, bool blnComparisonIn, bool blnForecastIn, bool blnStockFlowIn,
                          vb::Date dtmFromIn, vb::Date dtmActualsToIn, vb::Date dtmToIn,
                          std::shared_ptr<vb::Dictionary>& dicDefInOut, std::int32_t lngYTDColIn,
                          std::shared_ptr<vb::Dictionary>* dicColumnDatesOut = nullptr);

    static Declarations& G();
    static PublicFunctions& PF();
    static DAO_ADO_Functions& DAO();
};
