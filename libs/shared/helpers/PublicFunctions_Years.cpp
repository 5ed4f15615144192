// Accounting years and month ends: the data set's year ends held in memory,
// the year of a date, year lists for screens, report month ends and the
// instalment dates of depreciation.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

using jet::ado::Recordset;

namespace {

QString shortDate(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); }

std::shared_ptr<Recordset> newListRecordset()
{
    return std::make_shared<Recordset>();
}

// Columns have to be appended before this call, because ADO fixes the field list of a recordset
// built in memory once it is open; rows can be added only afterwards. The client-side cursor lets
// it live without a connection.
void openList(Recordset& rs)
{
    rs.setCursorLocation(jet::ado::adUseClient);
    rs.Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
}

void addCodeRow(Recordset& rs, const vb::Variant& code, const QString& desc)
{
    rs.AddNew();
    rs.Fields(QStringLiteral("Code")) = code;
    rs.Fields(QStringLiteral("FullDescription")) = vb::Variant(desc);
    rs.Update();
}

// The last day of the month before d's month.
vb::Date endOfPreviousMonth(vb::Date d)
{
    // Day 0 is the day before the 1st, so any day in March 2011 gives 28/02/2011 and any day in
    // January gives 31 December of the year before.
    return vb::DateSerial(vb::Year(d), vb::Month(d), 0);
}

} // namespace

// Fills the list that the year functions here read. Slot 0 is unused, 1 is this year end, 2 the
// last one, and older ones follow from 3 in the order given. The readers count on newest first,
// and nothing here sorts or checks it.
void PublicFunctions::SetPreviousYEDates(vb::Date dtmThisYEIn, vb::Date dtmLastYEIn,
                                         const QString& strPreviousYEDatesIn)
{
    const QStringList parts = vb::Split(strPreviousYEDatesIn, QStringLiteral(","));
    m_vntYEDates.assign(size_t(parts.size()) + 3, vb::Date());
    m_vntYEDates[1] = dtmThisYEIn;
    m_vntYEDates[2] = dtmLastYEIn;
    for (int i = 0; i < parts.size(); ++i) m_vntYEDates[size_t(i) + 3] = vb::CDate(vb::Variant(parts[i]));
}

// Counts back from 1 for each year end on or after the date, so a year end belongs to the year it
// closes. With year ends 31/03/2011 and 31/03/2010, 01/06/2010 passes the first only and gives 0,
// "Current". A date after this year end gives 1 and leaves dtmYEDate untouched.
std::int32_t PublicFunctions::YearDateOrdinal(vb::Date dtmDateIn, QString* strDateTextOut, vb::Date* dtmYEDate)
{
    if (m_vntYEDates.size() < 2) vb::Raise(9);
    std::int32_t ordinal = 1;
    for (size_t i = 1; i < m_vntYEDates.size(); ++i) {
        if (dtmDateIn <= m_vntYEDates[i]) {
            --ordinal;
            if (dtmYEDate) *dtmYEDate = m_vntYEDates[i];
        } else {
            // Stopping at the first earlier year end relies on the newest-first order, and leaves
            // dtmYEDate at the end of the year that holds the date.
            break;
        }
    }
    if (strDateTextOut) {
        if (ordinal == 1) *strDateTextOut = QStringLiteral("Next");
        else if (ordinal == 0) *strDateTextOut = QStringLiteral("Current");
        else if (ordinal == -1) *strDateTextOut = QStringLiteral("Last");
        else *strDateTextOut = QStringLiteral("Previous");
    }
    return ordinal;
}

// The day before a year starts is the year end before it: ordinal 0 reads slot 2, ordinal -1 slot
// 3. Ordinals outside the list are held to its newest or oldest entry instead of raising.
vb::Date PublicFunctions::GetYearStartDateMinusOne(std::int32_t lngYearOrdinalIn)
{
    if (m_vntYEDates.size() < 2) vb::Raise(9);
    const std::int64_t last = std::int64_t(m_vntYEDates.size()) - 1;
    std::int64_t index = 2 - std::int64_t(lngYearOrdinalIn);
    if (index < 1) index = 1;
    if (index > last) index = last;
    return m_vntYEDates[size_t(index)];
}

// For ordinal 0 these are slots 1, 2 and 3. Near either end of the list the clamping can make
// neighbours equal: ordinal 1 gives this year end for both of the first two.
void PublicFunctions::GetYEDates(std::int32_t lngYearOrdinalIn, vb::Date& dtmThisYEOut,
                                 vb::Date& dtmLastYEOut, vb::Date& dtmPreviousYEOut)
{
    dtmThisYEOut = GetYearStartDateMinusOne(lngYearOrdinalIn + 1);
    dtmLastYEOut = GetYearStartDateMinusOne(lngYearOrdinalIn);
    dtmPreviousYEOut = GetYearStartDateMinusOne(lngYearOrdinalIn - 1);
}

std::shared_ptr<Recordset> PublicFunctions::MakePreviousYearEndDatesList()
{
    if (m_vntYEDates.size() < 2) vb::Raise(9);
    auto rs = newListRecordset();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 4);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adChar, 30);
    openList(*rs);
    const size_t last = m_vntYEDates.size() - 1;
    // The code is the ordinal YearDateOrdinal gives that year: slot 2 becomes -1. The oldest date
    // held is left out.
    for (size_t i = 2; i < last; ++i)
        addCodeRow(*rs, vb::Variant(QString::number(1 - std::int64_t(i))), shortDate(m_vntYEDates[i]));
    return rs;
}

std::shared_ptr<Recordset> PublicFunctions::LoadACCYearsList(std::vector<vb::Date>* vntYEListOut,
                                                             bool blnIncYEDates, bool blnExcludeCurYear,
                                                             bool blnExcludePreFirstYear)
{
    if (m_vntYEDates.size() < 2) vb::Raise(9);
    auto rs = newListRecordset();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adChar, 30);
    if (blnIncYEDates) rs->Fields().Append(QStringLiteral("YEDate"), jet::ado::adDate);
    openList(*rs);
    const std::int64_t last = std::int64_t(m_vntYEDates.size()) - 1;
    const std::int64_t first = blnExcludeCurYear ? 2 : 1;
    // The oldest slot is left out in both cases, and blnExcludePreFirstYear drops one more. With
    // slots 1 to 5 the codes run 0 to -3, or -1 to -2 when the current year is excluded too.
    const std::int64_t upTo = blnExcludePreFirstYear ? last - 2 : last - 1;
    for (std::int64_t i = first; i <= upTo; ++i) {
        const vb::Date d = m_vntYEDates[size_t(i)];
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(static_cast<int>(1 - i));
        rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(
            i == 1 ? QStringLiteral("Current (Ends ") + shortDate(d) + QStringLiteral(")")
                   : QStringLiteral("Ending ") + shortDate(d));
        if (blnIncYEDates) rs->Fields(QStringLiteral("YEDate")) = vb::Variant(d);
        rs->Update();
    }
    // The caller gets the whole list, unused slot 0 included, whatever years the flags left out of
    // the rows.
    if (vntYEListOut) *vntYEListOut = m_vntYEDates;
    return rs;
}

std::shared_ptr<Recordset> PublicFunctions::MakeYearStartDatesList(bool blnIncAllIn, bool blnIncNoneIn)
{
    if (m_vntYEDates.size() < 2) vb::Raise(9);
    auto rs = newListRecordset();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 4);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adChar, 30);
    openList(*rs);
    if (blnIncAllIn) addCodeRow(*rs, vb::Variant(QStringLiteral("ALL")), QStringLiteral("ALL"));
    if (blnIncNoneIn) addCodeRow(*rs, vb::Variant(QStringLiteral("NONE")), QStringLiteral("NONE"));
    const size_t last = m_vntYEDates.size() - 1;
    // A year starts the day after the year end before it, so slot 2 plus one day is the start of
    // the current year, code 0. Codes are therefore one higher than for the same slot in the year
    // end list.
    for (size_t i = 2; i < last; ++i)
        addCodeRow(*rs, vb::Variant(QString::number(2 - std::int64_t(i))), shortDate(m_vntYEDates[i] + 1.0));
    return rs;
}

vb::Date PublicFunctions::GetOpeningYearLYE()
{
    if (m_vntYEDates.size() < 3) vb::Raise(9);
    // The second oldest entry, where the lists above also stop when no year is excluded.
    return m_vntYEDates[m_vntYEDates.size() - 2];
}

// Works backwards from dtmStart, filling slots lngArrayBase to lngMonths inclusive: base 1 and 3
// months from 31/05/2011 give 31/05, 30/04 and 31/03. A null or empty array sends the dates to the
// global state instead. A caller's array is not resized, so a slot outside it raises error 9.
void PublicFunctions::CreateReportMonthEnds(vb::Date dtmStart, std::int32_t lngMonths,
                                            std::vector<vb::Date>* dtmMonthArray, std::int32_t lngArrayBase)
{
    const bool useArray = dtmMonthArray && !dtmMonthArray->empty();
    vb::Date running = dtmStart;
    for (std::int32_t i = lngArrayBase; i <= lngMonths; ++i) {
        if (useArray) {
            if (i < 0 || i >= static_cast<std::int32_t>(dtmMonthArray->size())) vb::Raise(9);
            (*dtmMonthArray)[size_t(i)] = running;
        } else {
            if (!g) vb::Raise(91);
            g->SetReportMonthEnd(i, running);
        }
        // When the start falls early in its month, the month before is skipped. If 10/05/2011 is
        // within the limit, the next slot is 31/03/2011, not 30/04/2011. Only the first step is
        // tested.
        if (i == lngArrayBase && vb::Day(running) <= cnstLastMonthFullFromDay)
            running = vb::DateAdd(QStringLiteral("m"), -1, running);
        running = endOfPreviousMonth(running);
    }
}

// Lists the monthly dates from this year end back towards the last one, from slot 1. The two
// counts are written only when blnOnePaymentOnly is set, and the list is then cut to this year end
// alone.
void PublicFunctions::CalcDepDates(std::vector<vb::Date>& vntDates, std::int32_t& lngNoOfPayments,
                                   bool blnOnePaymentOnly, vb::Date dtmToday,
                                   std::int32_t& lngSimulatedPayments)
{
    if (!g) vb::Raise(91);
    const vb::Date thisYE = g->g_dtmThisYE;
    // The margin keeps a date on or just after the last year end out of this year. With year ends
    // 31/03/2010 and 31/03/2011 the limit is 16/04/2010, so 30/04/2010 is the twelfth and last
    // date.
    const vb::Date limit = g->g_dtmLastYE + 16.0;
    vntDates.assign(2, vb::Date());
    vntDates[1] = thisYE;
    for (int k = 1;; ++k) {
        // Each date is counted from the year end itself. Stepping from the date before would lose
        // the month end: 31/03 to 28/02 to 28/01 instead of 31/01.
        const vb::Date candidate = vb::DateAdd(QStringLiteral("m"), -k, thisYE);
        if (!(candidate > limit)) break;
        vntDates.push_back(candidate);
    }
    if (!blnOnePaymentOnly) return;

    const std::int32_t count = static_cast<std::int32_t>(vntDates.size()) - 1;
    std::int32_t s = 0;
    // Slots run newest to oldest, so this finds the earliest date in a month after today's. With
    // those twelve dates and today 10/06/2010, slot 9 (31/07/2010) stops it and 12 - 9 = 3
    // payments are simulated. If no date is later, s stays 0 and all of them count.
    for (std::int32_t i = count; i >= 1; --i) {
        if (vb::DateDiff(QStringLiteral("m"), dtmToday, vntDates[size_t(i)]) > 0) {
            s = i;
            break;
        }
    }
    lngNoOfPayments = count;
    lngSimulatedPayments = count - s;
    vntDates.assign(2, vb::Date());
    vntDates[1] = thisYE;
}

void PublicFunctions::CalcDepDates(std::vector<vb::Date>& vntDates)
{
    // Placeholders only: without the one-payment flag the full version returns before it reads the
    // date or writes the counts.
    std::int32_t payments = -1, simulated = -1;
    CalcDepDates(vntDates, payments, false, vb::Date(), simulated);
}
