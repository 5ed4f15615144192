// Look-ups of the accounting settings and balances, the order-processing
// week, the progress bar of long tasks, the diary's recordsets and small
// text utilities.
#include "app/records/AccountsLookups.h"
#include "app/records/OpeningBalances.h"

#include "app/Globals.h"
#include "app/ui/CProgressBar.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <memory>

namespace {

// Each look-up here goes through this one program-wide database, which must be open before any of
// them is called.
jet::Database& accountsLookupsDb() { return *xavora::g_dbDataSet; }

// The column name is pasted into the SQL unquoted, so pass only fixed column names. An empty
// Control table gives an empty Variant, which callers turn into text with NzStr.
vb::Variant accountsLookupsControl(const char* field)
{
    jet::RecordsetPtr rs = accountsLookupsDb().OpenRecordset(
        QStringLiteral("SELECT %1 FROM Control").arg(QLatin1String(field)), jet::dbOpenSnapshot);
    // The value is taken out before Close, since the field can't be read from a closed recordset.
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v;
}

// A Sum over no matching rows still returns one row holding Null, so NzDbl, rather than the EOF
// test, is what normally makes an empty total 0.
double accountsLookupsSum(const QString& sql)
{
    jet::RecordsetPtr rs = accountsLookupsDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    const double v = rs->EOF_() ? 0.0 : vb::NzDbl(rs->Fields(0L).Value());
    rs->Close();
    return v;
}

// The holder is returned by reference so that StartProgressBar and EndProgressBar work on the same
// pointer; it is null while no task is running.
std::unique_ptr<CProgressBar>& accountsLookupsProgress()
{
    static std::unique_ptr<CProgressBar> bar;
    return bar;
}

DataBase_Update_Functions::SOPWeek& accountsLookupsWeek()
{
    static DataBase_Update_Functions::SOPWeek week;
    return week;
}

// A null pointer here means that no row is held, which UnlockPRControl relies on.
jet::RecordsetPtr& accountsLookupsPRControl()
{
    static jet::RecordsetPtr rs;
    return rs;
}

} // namespace

namespace Data_Handling {

void GetVATPeriodsRS(jet::RecordsetPtr& rsOut, bool blnShortDesc)
{
    // The long form pads the amount on the left so that the list lines up: "250.00" after eight
    // spaces is 14 characters, and Right keeps the last 10, four spaces and the amount. Both
    // quoted settings go in through one arg call, so a "%1" inside either is not replaced again.
    const QString desc =
        blnShortDesc
            ? QStringLiteral("Format(InvDate, 'dd/mm/yy') & ' - Run No. ' & InvVATClaim")
            : QStringLiteral("Format(InvDate, 'dd/mm/yy') & IIf(InvType = 'S', ' Refund:  ', ' Payment: ') & %1 & "
                             "Right('        ' & Format(InvNet, %2), 10)")
                  .arg(ulvshared::SqlQuote(xavora::g->g_strCurSymbol.trimmed()),
                       ulvshared::SqlQuote(xavora::g->strCurFormat));
    // InvVATClaim > 0 keeps out unclaimed lines and the negative marks that WriteAccountsTransfer
    // sets. The recordset is handed over open, for the caller to close.
    rsOut = accountsLookupsDb().OpenRecordset(
        QStringLiteral("SELECT InvDate, InvType, InvNet, InvVATClaim, %1 AS VATPDesc FROM Invoice WHERE InvNom = 'V0' "
                       "AND (InvType = 'S' OR InvType = 'P') AND InvVATClaim > 0 ORDER BY InvDate DESC, InvVATClaim DESC")
            .arg(desc),
        jet::dbOpenSnapshot);
}

float GetVATRate(const QString& strCode)
{
    try {
        // Only the last character counts, so "1", "V1" and " V1 " all look up "V1".
        const QString code = QStringLiteral("V") + strCode.trimmed().right(1);
        jet::RecordsetPtr rs = accountsLookupsDb().OpenRecordset(
            QStringLiteral("SELECT VATPerCent FROM VATCodes WHERE VatCode = %1").arg(ulvshared::SqlQuote(code)),
            jet::dbOpenSnapshot);
        long rows = 0;
        float rate = 0;
        // The loop runs through all rows though only the first rate is kept, because the count is
        // what tells a missing or duplicate code from a good one. A Null rate counts as 0.
        for (; !rs->EOF_(); rs->MoveNext())
            if (++rows == 1) rate = float(vb::NzDbl(rs->Fields(0L).Value()));
        rs->Close();
        if (rows == 0) vb::Raise(3001, QStringLiteral("VAT Rate Function"), QStringLiteral("VAT Code Not Found"));
        if (rows > 1) vb::Raise(3001, QStringLiteral("VAT Rate Function"), QStringLiteral("Multiple VAT Codes Returned"));
        return rate;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return 0;
}

QString GetVATBasis()
{
    return vb::NzStr(vb::Concat(accountsLookupsControl("CFVatBasis"), accountsLookupsControl("CFVATSplit")));
}

// Without a Control row the four outputs keep what the caller put in them, so set them beforehand.
// Null columns become an empty text, 0 and False.
void GetPaymentDefaults(QString& strDefPay, std::int32_t& lngDefPayPeriod, bool& blnClockChq, bool& blnClockInv)
{
    jet::RecordsetPtr rs = accountsLookupsDb().OpenRecordset(
        QStringLiteral("SELECT CFDefPay, CFDefPayPeriod, CFClockChq, CFClockInv FROM Control"), jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        strDefPay = vb::NzStr(rs->Fields(0L).Value());
        lngDefPayPeriod = vb::NzLng(rs->Fields(1L).Value());
        blnClockChq = vb::CBool(vb::Nz(rs->Fields(2L).Value(), false));
        blnClockInv = vb::CBool(vb::Nz(rs->Fields(3L).Value(), false));
    }
    rs->Close();
}

vb::Currency GetNominalBalance(const QString& strNominal, bool blnAllPayments, bool& blnNotSupported,
                               const QString& strDateTo)
{
    const QString code = strNominal.trimmed().toUpper();
    const QString letter = code.left(1);
    vb::Date dateTo;
    const bool dated = !strDateTo.trimmed().isEmpty();
    // The date is checked before the kind of nominal, so an unreadable one raises 13 for every
    // letter.
    if (dated && !vb::TryParseDate(strDateTo.trimmed(), dateTo))
        vb::Raise(13, QStringLiteral("strDateToIn"), QStringLiteral("Type mismatch"));
    if (letter == QLatin1String("B") || letter == QLatin1String("C")) {
        // This condition is shared by the three sums below, so that they cover the same payments;
        // a change to it changes all of them.
        QString payments = QStringLiteral(" Payments.PayNom = ") + ulvshared::SqlQuote(code);
        if (!blnAllPayments) payments += QStringLiteral(" AND Payments.PayBRec > 0");
        if (dated) payments += QStringLiteral(" AND Payments.PayDate <= ") + ulvshared::SqlDate(dateTo);
        // Payments on lines of type P or F count as money out: 100 on a P line and 250 on an S
        // line give 150.
        double total = accountsLookupsSum(
            QStringLiteral("SELECT Sum(IIf(Invoice.InvType = 'P' OR Invoice.InvType = 'F', -Payments.PayAmnt, "
                           "Payments.PayAmnt)) FROM Payments INNER JOIN Invoice ON Invoice.InvID = Payments.PayInvID "
                           "WHERE")
            + payments);
        // The temporary table may not exist, and a query naming it would then fail, so both
        // corrections depend on this test. With 500 so far, 80 matched through LMSPaid and 30
        // through LMStatus, the balance is 500 - 80 + 30 = 450.
        if (Shared_Functions::TempTableExists(QStringLiteral("LMInvoices"))) {
            total -= accountsLookupsSum(QStringLiteral("SELECT Sum(Payments.PayAmnt) FROM Payments INNER JOIN LMInvoices "
                                                       "ON LMInvoices.LMSPaid = Payments.PayID AND LMInvoices.LMID = "
                                                       "Payments.PayLMInvID WHERE")
                                        + payments);
            total += accountsLookupsSum(QStringLiteral("SELECT Sum(Payments.PayAmnt) FROM Payments INNER JOIN LMInvoices "
                                                       "ON LMInvoices.LMStatus = Payments.PayID WHERE")
                                        + payments);
        }
        return vb::Currency::FromDouble(total);
    }
    static const QString totalled = QStringLiteral("ERALS");
    // The size test is needed because contains() is true for an empty text, so a blank nominal
    // would otherwise pass as a totalled account. blnAllPayments has no effect in this branch.
    if (letter.size() == 1 && totalled.contains(letter)) {
        if (dated)
            vb::Raise(-2147221404, QStringLiteral("strDateToIn"),
                      QStringLiteral("You cannot use this function for E, R, A, L or S accounts with a date"));
        // This runs before the query below so that the figure read includes what it writes for
        // this nominal.
        DataBase_Update_Functions::UpdateNomTotsMonthly(true, letter == QLatin1String("L"), true, false, code,
                                                        vb::Variant(), vb::Variant(), vb::Variant(), 0, 0, 0, false);
        // Descending month order with TOP 1 picks the latest month's row; no row gives 0.
        jet::RecordsetPtr rs = accountsLookupsDb().OpenRecordset(
            QStringLiteral("SELECT TOP 1 NomTotVal FROM NomTotsMonthly WHERE NomTotNom = %1 AND NomTotType = 'C' AND "
                           "NomTotYearID = 2 ORDER BY NomTotMonth DESC")
                .arg(ulvshared::SqlQuote(code)),
            jet::dbOpenSnapshot);
        const vb::Currency value = rs->EOF_() ? vb::Currency() : vb::CCur(vb::Nz(rs->Fields(0L).Value(), 0));
        rs->Close();
        return value;
    }
    // The flag is only ever set here and never cleared, so the caller must start it at False.
    blnNotSupported = true;
    return vb::Currency();
}

QString LookUpDocumentNumberField(QString& strKey)
{
    // The caller's key is upper-cased but keeps its spaces; these are dropped only in the
    // comparison, so " inv " comes back as " INV " and still finds "INV".
    strKey = strKey.toUpper();
    jet::RecordsetPtr rs = accountsLookupsDb().OpenRecordset(QStringLiteral("SELECT * FROM DocumentNumberFields"),
                                                             jet::dbOpenSnapshot);
    QString value;
    // The table's first column holds the key, the second the entry.
    for (; !rs->EOF_(); rs->MoveNext())
        if (vb::NzStr(rs->Fields(0L).Value()).trimmed().toUpper() == strKey.trimmed()) {
            value = vb::NzStr(rs->Fields(1L).Value());
            break;
        }
    rs->Close();
    return value;
}

void StartProgressBar(forms::ProgressBar* prg, long lngMax, long lngStart)
{
    auto& bar = accountsLookupsProgress();
    // Assigning a new bar destroys one left from an earlier task, so a missed EndProgressBar does
    // not block the next start.
    bar = std::make_unique<CProgressBar>();
    bar->prgProgressBar(prg);
    bar->lngMax(lngMax);
    bar->lngMin(lngStart);
    bar->lngUpdate(lngStart);
}

void EndProgressBar() { accountsLookupsProgress().reset(); }

QString StripEnclosingQuotes(const QString& strText)
{
    // The length test stops a single quote mark from counting as both the opening and the closing
    // one. Only one matching pair is removed, and mixed marks such as "abc# are left alone.
    if (strText.size() >= 2
        && ((strText.startsWith(QLatin1Char('"')) && strText.endsWith(QLatin1Char('"')))
            || (strText.startsWith(QLatin1Char('#')) && strText.endsWith(QLatin1Char('#')))))
        return strText.mid(1, strText.size() - 2);
    return strText;
}

QString JoinArrayUpTo(const QStringList& arrItems, const QString& strDelimiter, long lngLast)
{
    // lngLast is an index, hence the + 1: 2 joins three items, -1 gives an empty text, and an
    // index past the end joins the whole list.
    return arrItems.mid(0, int(lngLast + 1)).join(strDelimiter);
}

std::int32_t CountDecimalPlaces(const QString& strText)
{
    // All characters after the first point count, digits or not: "12.50" gives 2, "12." gives 0
    // and "1.2.3" gives 3.
    const qsizetype at = strText.indexOf(QLatin1Char('.'));
    return at < 0 ? 0 : std::int32_t(strText.size() - at - 1);
}

} // namespace Data_Handling

namespace DataBase_Update_Functions {

void UnlockPRControl()
{
    jet::RecordsetPtr& rs = accountsLookupsPRControl();
    if (!rs) return;
    // Fields can be set only between Edit and Update, and Close without Update would lose both
    // changes.
    rs->Edit();
    rs->Fields(QStringLiteral("PRCFUserLock")).SetValue(QString());
    rs->Fields(QStringLiteral("PRCFProcessLock")).SetValue(QString());
    rs->Update();
    rs->Close();
    // Letting go of the recordset makes a second call return at once instead of editing a closed
    // one.
    rs = nullptr;
}

// This does not load the week itself: until blnLoaded is True the members hold their defaults. The
// reference shows later reloads too.
const SOPWeek& SOPWeekState() { return accountsLookupsWeek(); }

// Each call reads the setting again, whatever blnLoaded says, so call it after CFSOPParams
// changes.
void LoadSOPWeek()
{
    SOPWeek& w = accountsLookupsWeek();
    const QStringList parts = vb::NzStr(accountsLookupsControl("CFSOPParams")).split(QLatin1Char(','));
    // Missing trailing parts read as empty, so a short or blank setting gives 0, False and an
    // empty text instead of an index error.
    auto part = [&parts](int i) { return i < parts.size() ? parts[i].trimmed() : QString(); };
    w.intWeekStart = std::int32_t(vb::Val(part(0)));
    // Accepts "True" in any case or any non-zero number, such as "-1".
    auto flag = [](const QString& s) {
        return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (vb::Val(s) != 0);
    };
    w.blnSwitch1 = flag(part(1));
    w.blnSwitch2 = flag(part(2));
    w.blnSwitch3 = flag(part(3));
    w.strText = part(4);
    // The stored day is one behind the weekday number: 0 gives 1 (Sunday), 6 gives 7 (Saturday),
    // and 7 wraps round to 1.
    w.intFirstDay = w.intWeekStart + 1;
    if (w.intFirstDay > 7) w.intFirstDay = 1;
    // The order week holding the date standard orders carry (a Sunday).
    const vb::Date marker = vb::CDate(xavora::g->g_dtmPOTranDate);
    // Steps back from the Sunday to the week's first day: none for 1, six days to Monday for 2,
    // one day to Saturday for 7.
    const vb::Date first = marker - double(w.intFirstDay == 1 ? 0 : 8 - w.intFirstDay);
    static const char* const names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Dates run from the order week's first day but names from Sunday, so the name of dtmDays[i]
    // is strDayNames[intFirstDay + i - 1]. The second round of names keeps that index in range: at
    // most 7 + 7 - 1 = 13.
    for (int i = 1; i <= 14; ++i) {
        w.dtmDays[i] = first + double((i - 1) % 7);
        w.strDayNames[i] = QString::fromLatin1(names[(i - 1) % 7]);
    }
    w.dtmWeekEnd = w.dtmDays[7];
    // Set last, so a load broken off by an error is tried again by GetSOPWeekRange.
    w.blnLoaded = true;
}

void GetSOPWeekRange(vb::Date dtmDate, vb::Date& dtmWeekStart, vb::Date& dtmWeekEnd, bool& blnLastDay)
{
    SOPWeek& w = accountsLookupsWeek();
    if (!w.blnLoaded) LoadSOPWeek();
    // Counts from the week's own first day, so 7 is its last day whatever weekday that is.
    const int weekday = vb::Weekday(dtmDate, w.intFirstDay);
    blnLastDay = weekday == 7;
    // With Monday first, a Wednesday is day 3: adding 4 days gives Sunday, and the fraction takes
    // it to 23:59:59. DateOnly drops the time first, so an afternoon time can't push the end into
    // the next day.
    dtmWeekEnd = vb::DateOnly(dtmDate) + double(7 - weekday) + (23.0 * 3600 + 59 * 60 + 59) / 86400.0;
    dtmWeekStart = vb::DateOnly(dtmWeekEnd) - 6.0;
}

} // namespace DataBase_Update_Functions
