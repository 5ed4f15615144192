#pragma once
// The report module's shared services: chart set-up, reset and data
// scrubbing; the outgoing mail transfer file of the spool folder and the
// mail hand-off that writes it; report recordsets, report groups, the
// "Searching..." row of a grid, and money amounts in words.
#include "app/utilities/SpoolMessages.h"
#include "platform/jet/Database.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace chart { class MSChart; class ChartModel; }
namespace forms { class Form; class FlexGridModel; class FlexGrid; }
namespace jet::ado { class Recordset; }
namespace vb { class Dictionary; }

namespace Report_Functions {

// ---- Charts ----------------------------------------------------------------
// A data array: rows from 1, column 1 the row's label and each further column
// one series (index 0 of either dimension unused).
using ChartArray = std::vector<std::vector<vb::Variant>>;

// The platform's true (-1): "exactly true" below means this value.
constexpr int vbTrue = -1;

// Everything SetUpChart takes, in the order of its arguments; the report
// screen's graph request names each by its key ("CHART" ... "CHARTDONTSETGRAPHDATA").
struct ChartSetUp {
    ChartArray ChartData;                  // 2  "CHARTDATA"
    int ChartType = 1;                     // 3  "CHARTTYPE"
    QString Title;                         // 4  "CHARTTITLE"
    QString XAxisTitle;                    // 5  "CHARTXAXISTITLE"
    QString YAxisTitle;                    // 6  "CHARTYAXISTITLE"
    int ForReport = 0;                     // 7  "CHARTFORREPORT" (not read)
    int ShowLegend = 0;                    // 8  "CHARTSHOWLEGEND"
    QString LegendText1;                   // 9  "CHARTLEGENDTEXT1"
    QString LegendText2;                   // 10 "CHARTLEGENDTEXT2"
    int ValueScaleAuto = vbTrue;           // 11 "CHARTVALUESCALEAUTO"
    double ValueScaleMin = 0;              // 12 "CHARTVALUESCALEMIN"
    double ValueScaleMax = 0;              // 13 "CHARTVALUESCALEMAX"
    int ValueScaleMinor = 0;               // 14 "CHARTVALUESCALEMINOR"
    int ValueScaleMajor = 0;               // 15 "CHARTVALUESCALEMAJOR"
    int XAxisOrientation = 0;              // 16 "CHARTXAXISORIENTATION"
    int YAxisOrientation = 2;              // 17 "CHARTYAXISORIENTATION"
    QString LegendText3;                   // 18 "CHARTLEGENDTEXT3"
    QString LegendText4;                   // 19 "CHARTLEGENDTEXT4"
    QString LegendText5;                   // 20 "CHARTLEGENDTEXT5"
    int LegendLocation = 4;                // 21 "CHARTLEGENDLOCATION"
    int ShowY2Axis = 0;                    // 22 "CHARTSHOWY2AXIS"
    QString Y2AxisTitle;                   // 23 "CHARTY2AXISTITLE"
    int ValueScaleAutoY2 = vbTrue;         // 24 "CHARTVALUESCALEAUTOY2"
    double ValueScaleMinY2 = 0;            // 25 "CHARTVALUESCALEMINY2"
    double ValueScaleMaxY2 = 0;            // 26 "CHARTVALUESCALEMAXY2"
    int ValueScaleMinorY2 = 0;             // 27 "CHARTVALUESCALEMINORY2"
    int ValueScaleMajorY2 = 0;             // 28 "CHARTVALUESCALEMAJORY2"
    int Y2AxisOrientation = 2;             // 29 "CHARTAXISORIENTATIONY2"
    QString LegendText6;                   // 30 "CHARTLEGENDTEXT6"
    QString NoScrubSeries;                 // 31 "CHARTNOSCRUBSERIES"
    int DontSetGraphData = 0;              // 32 "CHARTDONTSETGRAPHDATA"
};
// The set-up a graph request's dictionary asks for (missing keys keep the defaults).
ChartSetUp ChartSetUpFromDictionary(const vb::Dictionary& dic);

// Lays titles, axes, scales, legend and data onto the chart, then scrubs it.
void SetUpChart(chart::MSChart& chart, const ChartSetUp& s);
// The positional form, argument for argument.
void SetUpChart(chart::MSChart& chart, const ChartArray& ChartData, int ChartType, const QString& Title,
                const QString& XAxisTitle, const QString& YAxisTitle, int ForReport, int ShowLegend,
                const QString& LegendText1, const QString& LegendText2, int ValueScaleAuto, double ValueScaleMin,
                double ValueScaleMax, int ValueScaleMinor, int ValueScaleMajor, int XAxisOrientation,
                int YAxisOrientation, const QString& LegendText3, const QString& LegendText4,
                const QString& LegendText5, int LegendLocation, int ShowY2Axis, const QString& Y2AxisTitle,
                int ValueScaleAutoY2, double ValueScaleMinY2, double ValueScaleMaxY2, int ValueScaleMinorY2,
                int ValueScaleMajorY2, int Y2AxisOrientation, const QString& LegendText6,
                const QString& NoScrubSeries, int DontSetGraphData);

// Returns the chart to a neutral state: the flags and title as given, the
// width and left when their texts are numeric, every series plain again.
void ResetChart(chart::MSChart& chart, bool blnFlagA, bool blnEnabled, bool blnVisible, bool blnStacking,
                const QString& strTitle, const QString& strWidth, const QString& strLeft);

// Cleans the data grid: in line series empty cells become 0, in other series
// zero cells become empty; the array columns listed (comma list) are left alone.
void ScrubChartData(chart::MSChart& chart, const QString& strNoScrubSeries = QString());

// ---- The mail transfer file -----------------------------------------------
// One outgoing message for the spool folder.
struct TransferMessage {
    QString To, From, Cc, Subject;
    QString Attachment;       // full path of the file sent
    QString Attachment2;      // a second file, "" for none
    QString Body;             // the message text
};
// Writes the message as a new transfer file of the spool folder, under a name
// of its own made exclusively (waiting ".OUT" files are left alone), and
// gives it, locked for this session's send (EmailPMain::NewSpoolMessage).  A
// header value holding a carriage return or line feed is refused with error
// 5 and nothing is written.
EmailPMain::SpoolMessageFile WriteTransferFile(const TransferMessage& msg);

// The mail hand-off: asks for the addresses, subject and message on the
// e-mail details form (unless sent directly), writes the transfer file and
// starts one mail run.  True when the run reports success; False when the
// form or the question is abandoned (nothing written).
bool EmailFileTransfer(const QString& strAttachment, long lngRecipientNAID, forms::Form* owner,
                       const QString& strAttachment2, const QString& strSubject, int intDirect,
                       const QString& strMode, bool blnAnyAddress, const QString& strQuestion,
                       const QString& strTo, const QString& strFrom, const QString& strCc, const QString& strBody);
// The address with which the confirmation question is never asked.
QString SupportMailbox();

// What a send from the e-mail details form came to: sent; failed (the form
// stays with what was typed, the failure told); given up (the user answered
// Cancel to the question: the form closes, nothing sent).
enum class EmailSendOutcome { Sent, Failed, GivenUp };

// What the e-mail details form gives back.
struct EmailDetails {
    QString To, From, Subject, Body, Mode;
    long RecipientNAID = 0;
    bool AnyAddress = false;
    bool Abandoned = false;
    // The send, given by the hand-off: a form that runs it on its Send, with
    // what was typed and itself as the owner of the send's messages, closes
    // unless it failed, and puts its outcome back.  An asker that does not
    // run it leaves the send to the hand-off.
    std::function<EmailSendOutcome(const EmailDetails& typed, forms::Form* over)> Send;
    std::optional<EmailSendOutcome> Outcome;
};
// The e-mail details form as the hand-off asks it; the form registers itself.
// Without one the details pass unchanged.
using EmailDetailsAsker = bool (*)(EmailDetails& details, forms::Form* owner);
void SetEmailDetailsAsker(EmailDetailsAsker asker);
EmailDetailsAsker GetEmailDetailsAsker();

// ---- Report utilities ------------------------------------------------------
// Opens a report query's recordset; on failure, unless silent, the program's
// error box, after which the program goes on.  True when open.
bool OpenReportRS(std::shared_ptr<jet::ado::Recordset>& rs, const QString& strSQL, bool blnSort = false,
                  bool blnWaitForCache = false, bool blnSilent = false, QString* strError = nullptr);
// The accounts report groups (of the kind when not empty), by title.
jet::RecordsetPtr GetReportGroupsRS(const QString& strKind);
// The contents of a report group, in order; left on the last row.
jet::RecordsetPtr GetReportGroupContentsRS(long lngGroup);
// One merged "Searching..." row under the fixed rows of a grid.
void ShowSearchingRow(forms::FlexGridModel& grid, long lngTextColour, bool blnBackground);
// Splits the whole quotient off the amount (the remainder stays in it).
long SplitOffQuotient(vb::Currency& curAmount, long lngDivisor);
// The amount in words in pounds and pence ("One Hundred Pounds Only").
QString AmountInWords(vb::Currency curAmount);


// ---- Nominal transactions and stock quantities
// (Report_Functions_Nominal.cpp, Report_Functions_Stock.cpp)
// SQL of every posting to the nominal accounts, one row per posting with a
// signed net, VAT and gross amount (money format), a date and a description:
// invoice and transfer lines, usage postings (stock items by month, dated to
// the usage cut-off when given), stock-take gains and losses, year-end
// revaluations and payments, after the report criteria of
// PublicFunctions::WhereCreator.  A VAT claim number of 0 or more selects
// only the claim's invoice lines (claim 0: those up to dtmPeriodEnd, with
// intCashAccounting exactly -1 only the paid ones).  blnAudit adds InvNAID,
// AudNo, GTDir and InvCC; blnVATAndCC adds InvVATRate, TransID, CCType, CCNo,
// CCDesc and CustName.
QString NominalTransactionsQuery(std::int32_t lngVATClaim, vb::Date dtmPeriodEnd, const QString& strUsageCutOff,
                                 std::int16_t& intCashAccounting, bool blnAudit, bool blnVATAndCC);
// The quantities of the stocked items from the stock-quantity table: one
// column per stock location (crosstab) or one total per item.  strStockType
// "FM" items for fields, "AM" for animals, else one stock type (empty: all);
// lngGroup and lngItem limit when not 0; intRUse exactly -1 only items for
// "R" use; intLeaveOutEmpty not 0 leaves out items with nothing anywhere.
// The SQL run is copied into *strSQLOut when given.
jet::RecordsetPtr StockQtyByLocationQuery(const QString& strStockType, std::int32_t lngGroup, std::int32_t lngItem,
                                          QString* strSQLOut, int& intLeaveOutEmpty, int& intRUse);
jet::RecordsetPtr StockQtyTotalQuery(const QString& strStockType, std::int32_t lngGroup, std::int32_t lngItem,
                                     QString* strSQLOut, int& intLeaveOutEmpty, int& intRUse);
// Whether a stock item (its stock type and fixed code) may be chosen for the
// livestock type (a type of more than one letter decides itself whether it
// is recorded animal by animal and whether it is dairy).
bool IsItemUsableForLSType(const QString& strStockType, const QString& strFixed, const QString& strLSType,
                           bool blnIndividual, bool blnPurchaseEvents = false, bool blnGroup = false);
// The stock flow line types (TypeID, TypeDesc), by TypeID.
std::shared_ptr<jet::ado::Recordset> GetStockFlowTypesRS();
// Lays out the stock item chooser grid (filled with one row per item in the
// chooser's order): group headings, a "REVENUES" heading before the first
// revenue group, items the livestock type cannot use greyed and marked -1,
// chosen items tagged "Y".  dicColumnsOut: column name to column number.
void FormatStockItemGrid(forms::FlexGrid& grid, const QString& strLSType, bool blnShowUserRef, bool blnTagColumns,
                         const vb::Dictionary* dicChosen, std::shared_ptr<vb::Dictionary>& dicColumnsOut,
                         bool blnPurchaseEvents = false);
// Lays out a grid of VAT or invoice transactions (strMode "VAT", "VNC" or
// other) with group headings, subtotal rows and, for "VNC", the VAT not
// claimed in the period named.
void FormatVATGrid(forms::FlexGrid& grid, forms::FlexGrid* grid2, bool blnUseSecond, const QString& strMode,
                   const QString& strPeriod);


// ---- end of the nominal and stock queries

} // namespace Report_Functions
