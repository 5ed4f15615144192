#pragma once
// Small look-ups of the accounting settings and balances, the
// order-processing week, the progress bar of long tasks and text utilities.
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace forms { class ProgressBar; }

namespace Data_Handling {

// Read-only: the VAT return runs (InvDate, InvType, InvNet, InvVATClaim and
// the description VATPDesc), newest first.
void GetVATPeriodsRS(jet::RecordsetPtr& rsOut, bool blnShortDesc);
// The rate in per cent of a VAT code ("V" and the code's last character);
// none or several reach the program's error box (3001).
float GetVATRate(const QString& strCode);
// CFVatBasis followed by CFVATSplit.
QString GetVATBasis();
// The payment defaults of the Control row.
void GetPaymentDefaults(QString& strDefPay, std::int32_t& lngDefPayPeriod, bool& blnClockChq, bool& blnClockInv);
// The balance of a nominal: bank and cash from their payments (reconciled
// only unless blnAllPayments, up to the date when given), E, R, A, L and S
// from the monthly totals (a date raises -2147221404); other letters 0 with
// blnNotSupported set.
vb::Currency GetNominalBalance(const QString& strNominal, bool blnAllPayments, bool& blnNotSupported,
                               const QString& strDateTo = QString());
// The entry stored beside the key (upper-cased in place) in
// DocumentNumberFields; empty when absent.
QString LookUpDocumentNumberField(QString& strKey);

// The progress bar of a long task: attached with its range, and let go.
void StartProgressBar(forms::ProgressBar* prg, long lngMax, long lngStart);
void EndProgressBar();

// The text without a pair of enclosing double quotes or "#" signs.
QString StripEnclosingQuotes(const QString& strText);
// The items 0 to lngLast joined with the delimiter.
QString JoinArrayUpTo(const QStringList& arrItems, const QString& strDelimiter, long lngLast);
// The number of characters after the first ".", 0 without one.
std::int32_t CountDecimalPlaces(const QString& strText);

} // namespace Data_Handling

namespace DataBase_Update_Functions {

// Clears the locks of the PRControl row this module holds open, saves and
// closes it.
void UnlockPRControl();

// The order-processing week of Control.CFSOPParams, kept once loaded.
struct SOPWeek {
    std::int32_t intWeekStart = 0;
    bool blnSwitch1 = false, blnSwitch2 = false, blnSwitch3 = false;
    QString strText;
    std::int32_t intFirstDay = 1;    // 1 Sunday ... 7 Saturday
    vb::Date dtmDays[15];            // the seven dates twice, from 1
    vb::Date dtmWeekEnd;
    QString strDayNames[15];         // "Sun" ... "Sat" twice, from 1
    bool blnLoaded = false;
};
const SOPWeek& SOPWeekState();
void LoadSOPWeek();
// The order week holding the date: its start (midnight) and end (23:59:59);
// blnLastDay True when the date is the week's last day.
void GetSOPWeekRange(vb::Date dtmDate, vb::Date& dtmWeekStart, vb::Date& dtmWeekEnd, bool& blnLastDay);

} // namespace DataBase_Update_Functions
