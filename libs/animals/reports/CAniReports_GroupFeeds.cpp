// The animals' shares of the feeds given to their management groups.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// A stay with this leave date is still open.
const double kOpenLeave = vb::DateSerial(1961, 1, 1).serial;

// Cuts off the time of day so that dates compare and subtract as whole days. A missing date
// becomes 0.
double dayOf(const vb::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? 0.0 : std::floor(vb::CDate(v).serial);
}

QString dayText(double day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

// An optional bound given as text: its day number, or 0.
double boundOf(const QString& text)
{
    // Blank text means no bound. Text that is no date raises error 13 with the text in its
    // message, so a mistyped bound is not silently ignored.
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    const vb::Variant v(t);
    if (!vb::IsDate(v)) vb::Raise(13, QStringLiteral("CAniReports.GetGroupFeedsRecords"), QStringLiteral("Not a date: ") + t);
    return std::floor(vb::CDate(v).serial);
}

// The usage field holding a group feed's kind (4 running, 5 for its days,
// 6 a season's share), checked to be a plain field name.
QString groupFeedHolder(const Declarations& g, const QString& source)
{
    // The field name is set by configuration and placed into SQL text, where a name cannot be
    // passed as a parameter; hence the check before any use.
    const QString holder = g.g_cnstFeedTypeHolder.IsEmpty() ? QStringLiteral("UseNAID") : g.g_cnstFeedTypeHolder.ToString();
    ulvshared::RequireSafeFieldName(holder, source);
    return holder;
}

// Whether the data set holds a feed given to a group (a feed usage of no
// animal, of one of the group feeds' kinds): without one no animal's group
// moves meet a group's feed.  Read through the usages' index by animal.
bool anyGroupFeed(Declarations& g, const QString& source)
{
    auto rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT TOP 1 UseID FROM Usage WHERE UseLSID = 0 AND UseType = 'U' "
                                                    "AND UseDSIDType = 'ZG' AND %1 IN (4, 5, 6)")
                                         .arg(groupFeedHolder(g, source)),
                                     jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

} // namespace

// Builds the SQL text only and runs nothing but a probe for the list's column. The result pairs
// each group move of an animal with each feed usage of that group, so two stays in one group give
// two rows per feed. Dates are not compared here: GetGroupFeedsRecords drops the pairs that do not
// overlap.
QString CAniReports::GroupFeedsQuery(std::int32_t lngLSIDNo, const QString& strAniQuery)
{
    const QString source = QStringLiteral("CAniReports.GroupFeedsQuery");
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source);
    const QString holder = groupFeedHolder(*g, source);
    QString animals = QStringLiteral("Livestock");
    if (!strAniQuery.trimmed().isEmpty()) {
        const QString name = strAniQuery.trimmed();
        // Brackets delimit the name in the SQL below, so a name that holds one would end the
        // quoting early.
        if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
            vb::Raise(5, source, QStringLiteral("Invalid animal list name: ") + name);
        // The condition is never true, so no rows are read; the probe serves to learn the name of
        // the first column, which must hold the animal number. The list should hold each animal
        // once, as the join repeats an animal's feeds, and so its costs, for each time it is
        // listed.
        auto probe = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM [") + name + QStringLiteral("] WHERE 1=0"),
                                             jet::dbOpenSnapshot);
        const QString column = probe->Fields(0).Name();
        probe->Close();
        animals = QStringLiteral("(Livestock INNER JOIN [%1] AS AQ ON AQ.[%2] = Livestock.LSIDNo)").arg(name, column);
    }
    // A season's totals: its quantities per day added up, and its groups'
    // animal-days, each group once.
    const QString seasons = QStringLiteral(
        "(SELECT SG.UseSeasonNo AS SeasonNo, Sum(SG.GroupQty) AS SeasonQtyPerDay, Sum(SG.GroupDays) AS SeasonLSSize, "
        "Sum(SG.GroupValue) AS SeasonValue FROM (SELECT UseSeasonNo, UseAddInfo1, Sum(UseQtyPerDay) AS GroupQty, "
        "Max(UseLSSize) AS GroupDays, Sum(UseValue) AS GroupValue FROM Usage "
        "WHERE UseType = 'U' AND UseDSIDType = 'ZG' AND UseLSID = 0 AND %1 = 6 GROUP BY UseSeasonNo, UseAddInfo1) AS SG "
        "GROUP BY SG.UseSeasonNo) AS Season").arg(holder);
    // Season figures are joined for kind 6 only and are null on other rows, which the reader turns
    // into 0. Left joins keep a usage whose feed or unit record is missing. The markers are filled
    // by one arg call, so text inserted for one is not searched for another.
    QString sql = QStringLiteral(
                      "SELECT Livestock.LSIDNo, Livestock.LSEarTag, Livestock.LSDOB, Usage.UseID, Usage.UseDSIDType, "
                      "Usage.UseDate, Usage.UseDays, Usage.UseQtyPerDay, Usage.UseQtyPerDayEst, Usage.UseLSSize, "
                      "Usage.UseValue, Usage.%1 AS FeedType, Deadstock.DSDesc, Deadstock.DSCost, UoM.UoMCode, "
                      "GroupMove.GPMDate, GroupMove.GPMLDate, Season.SeasonQtyPerDay, Season.SeasonLSSize, Season.SeasonValue "
                      "FROM (((((%2 INNER JOIN GroupMove ON GroupMove.GPMLSID = Livestock.LSIDNo) "
                      "INNER JOIN Usage ON Usage.UseAddInfo1 = GroupMove.GPMGroup) "
                      "LEFT JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID) "
                      "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM) "
                      "LEFT JOIN %3 ON Season.SeasonNo = Usage.UseSeasonNo AND Usage.%1 = 6) "
                      "WHERE Usage.UseType = 'U' AND Usage.UseDSIDType = 'ZG' AND Usage.UseLSID = 0 "
                      "AND Usage.%1 IN (4, 5, 6)")
                      .arg(holder, animals, seasons);
    // Zero stands for all animals. The condition can simply be appended because the SQL ends
    // inside its WHERE clause.
    if (lngLSIDNo != 0) sql += QStringLiteral(" AND Livestock.LSIDNo = ") + QString::number(lngLSIDNo);
    return sql;
}

// Lists, for each animal, the days on which a group's feed and the animal's stay in that group
// overlap, with its share of quantity and cost. The costs can also be summed per animal into the
// dictionary, with or without the detail rows.
std::shared_ptr<jet::ado::Recordset> CAniReports::GetGroupFeedsRecords(std::int32_t lngLSIDNo, const QString& strAniQuery,
                                                                       const QString& strDateFrom, const QString& strDateTo,
                                                                       std::shared_ptr<vb::Dictionary>* dicFeedCostByAnimal,
                                                                       bool blnSetCostsDictionaryOnly)
{
    using jet::JetType;
    const QString source = QStringLiteral("CAniReports.GetGroupFeedsRecords");
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source);
    const double from = boundOf(strDateFrom), to = boundOf(strDateTo);
    const double today = std::floor(g->g_dtmToday.serial);
    // Days per month for the age column, with a fallback when the setting is not positive. With
    // 30.4375, an age of 100 days gives 3.28, cut to 3 months.
    const double months = g->g_sngMonthsFactor > 0 ? g->g_sngMonthsFactor : 30.4375;
    const QString sql = GroupFeedsQuery(lngLSIDNo, strAniQuery);

    // Names, types and the values pushed for each row match by position, 18 of each. A new column
    // has to go into all three at the same place.
    const QStringList names{"LSIDNo", "LSEarTag", "LSEarTagSort", "FeedID", "FeedDesc", "UseDSIDType", "FeedStartDate",
                            "FeedStartDateSort", "FeedEndDate", "FeedEndDateSort", "FeedTypeMarker", "FeedMethod",
                            "FeedActiveStatus", "FeedQuantity", "FeedUoM", "FeedCost", "AgeAtFeedStartInDays",
                            "AgeAtFeedStartInMonths"};
    const std::vector<JetType> types{JetType::Long,   JetType::Text, JetType::Text,   JetType::Long,   JetType::Text,
                                     JetType::Text,   JetType::Text, JetType::Long,   JetType::Text,   JetType::Long,
                                     JetType::Long,   JetType::Text, JetType::Text,   JetType::Double, JetType::Text,
                                     JetType::Currency, JetType::Long, JetType::Long};
    // The caller gets a dictionary even when no feed is found. One that is passed in already
    // filled is kept, and the new costs are added to its totals.
    if (dicFeedCostByAnimal && !*dicFeedCostByAnimal) *dicFeedCostByAnimal = std::make_shared<vb::Dictionary>();

    std::vector<std::vector<vb::Variant>> rows;
    // Without a group's feed the query meets no row: the animals' group
    // moves (a table read whole) are not read for nothing.
    jet::RecordsetPtr rs = anyGroupFeed(*g, source) ? g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot) : nullptr;
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        // Reads a field of the current row, so its results change with MoveNext.
        auto f = [&](const char* n) { return rs->Fields(QString::fromLatin1(n)).Value(); };
        const std::int32_t method = vb::NzLng(f("FeedType"));
        const double start = dayOf(f("UseDate"));
        const double useDays = vb::NzDbl(f("UseDays"));
        const bool feedRuns = method == 4;
        // The last day counts as a feeding day: 10 days from day 100 end on day 109. A running
        // feed has no end yet and is taken up to today.
        const double feedEnd = feedRuns ? today : start + useDays - 1;
        const double left = dayOf(f("GPMLDate"));
        // A stay without a leave date, or with the marker date, is still open and also counts up
        // to today.
        const bool stayRuns = left == 0 || left == kOpenLeave;
        const double stayEnd = stayRuns ? today : left;
        // The overlap runs from the later start to the earlier end. For a feed on days 100 to 109
        // and a stay from day 105 to 120, it is days 105 to 109.
        const double first = std::max(start, dayOf(f("GPMDate")));
        const double last = std::min(feedEnd, stayEnd);
        // Feed and stay never met, for instance when the animal joined the group after the feed
        // had ended.
        if (first > last) continue;
        // The bounds choose which overlaps are reported but do not shorten them: an overlap that
        // reaches into the period counts with all its days.
        if (from > 0 && last < from) continue;
        if (to > 0 && first > to) continue;
        // Both end days count, so days 105 to 109 make 5.
        const double days = last - first + 1;
        const double groupDays = vb::NzDbl(f("UseLSSize"));
        double quantity = 0, cost = 0;
        if (feedRuns) {
            // A running daily feed: the head's daily estimate for its days.
            quantity = vb::NzDbl(f("UseQtyPerDayEst")) * days;
            // The cost comes from the feed's own unit cost, unlike the other kinds, which share
            // out a recorded value.
            cost = quantity * vb::NzDbl(f("DSCost"));
        } else if (method == 6) {
            // A season quantity is shared over the whole season's animal-days.
            const double seasonDays = vb::NzDbl(f("SeasonLSSize"));
            // Without animal-days there is nothing to divide by; quantity and cost then stay 0,
            // but the row is still listed.
            if (seasonDays > 0) {
                // With 5 days for this animal, a usage of 10 days, 60 per day for the season and
                // 300 animal-days, the share is 5 * 10 * 60 / 300 = 10. A season value of 900
                // gives a cost of 5 * 900 / 300 = 15.
                quantity = days * useDays * vb::NzDbl(f("SeasonQtyPerDay")) / seasonDays;
                cost = days * vb::NzDbl(f("SeasonValue")) / seasonDays;
            }
        } else if (groupDays > 0) {
            // UseLSSize acts as the group's animal-days. An animal with 5 of 100 has a share of
            // 0.05: of 40 a day over 10 days it gets 20, and of a value of 200 it bears 10.
            const double share = days / groupDays;
            quantity = vb::NzDbl(f("UseQtyPerDay")) * useDays * share;
            cost = vb::NzDbl(f("UseValue")) * share;
        }
        const std::int32_t lsid = vb::NzLng(f("LSIDNo"));
        if (dicFeedCostByAnimal) {
            vb::Dictionary& dic = **dicFeedCostByAnimal;
            const vb::Variant key(lsid);
            // An animal may have several feeds and stays, so each row's cost is added to the total
            // so far.
            const double before = dic.Exists(key) ? vb::CDbl(dic.Item(key)) : 0.0;
            dic.SetItem(key, vb::Variant(vb::Currency::FromDouble(before + cost)));
        }
        // This must come after the dictionary update. In this mode the returned recordset has its
        // columns but no rows.
        if (blnSetCostsDictionaryOnly) continue;
        const QString tag = vb::NzStr(f("LSEarTag"));
        const double dob = dayOf(f("LSDOB"));
        // Active means that both the feed and the stay are open. A running feed whose animal has
        // left the group gets the leave date as its end and counts as inactive.
        const bool runs = feedRuns && stayRuns;
        // Age on the first shared day, not on the day the feed began for the group. Without a
        // birth date it is 0.
        const long age = dob > 0 ? long(first - dob) : 0;
        // The sort tag is padded on the left to 20 characters, so that as text "9" comes before
        // "10". An active row has a blank end date and 0 as its sort value.
        rows.push_back({vb::Variant(lsid), vb::Variant(tag), vb::Variant(tag.trimmed().rightJustified(20)),
                        vb::Variant(std::int32_t(vb::NzLng(f("UseID")))), vb::Variant(vb::NzStr(f("DSDesc")).trimmed()),
                        vb::Variant(vb::NzStr(f("UseDSIDType"))), vb::Variant(dayText(first)),
                        vb::Variant(std::int32_t(first)), vb::Variant(runs ? QString() : dayText(last)),
                        vb::Variant(std::int32_t(runs ? 0 : last)), vb::Variant(method),
                        vb::Variant(method == 6 ? QStringLiteral("Q") : QStringLiteral("D")),
                        vb::Variant(runs ? QStringLiteral("A") : QStringLiteral("I")), vb::Variant(quantity),
                        vb::Variant(vb::NzStr(f("UoMCode"))), vb::Variant(vb::Currency::FromDouble(cost)),
                        vb::Variant(std::int32_t(age)), vb::Variant(std::int32_t(std::trunc(age / months)))});
    }
    if (rs) rs->Close();
    auto out = jet::ado::MakeReportRecordset(names, types, std::move(rows));
    // Sorts by the day number, since dd/mm/yy text would order by day of the month first.
    out->setSort(QStringLiteral("LSEarTagSort, LSIDNo, FeedStartDateSort"));
    return out;
}

// Fills the dictionary with each animal's total group feed cost. It reads from the kept selection
// table when that was made for the same query, and from the query itself otherwise.
void CAniReports::GetPerfGroupFeedCosts(const QString& strAniQuery, std::shared_ptr<vb::Dictionary>& dicFeedCosts)
{
    // Both conditions matter: a table kept for another query would give the costs of the wrong
    // animals.
    const bool kept = !m_perfSelectionTable.isEmpty() && strAniQuery.trimmed() == m_perfSelectionQuery;
    // The kept animal numbers go however the reading ends.
    struct Drop {
        // The destructor also runs when the reading raises an error. The object must therefore be
        // declared before the call, and it does nothing when no kept table was used.
        CAniReports& reports;
        bool kept;
        ~Drop()
        {
            if (kept) reports.DropPerfSelection();
        }
    } drop{*this, kept};
    // Animal 0 and blank dates mean all animals of the list over all time. The recordset returned
    // is ignored, as only the dictionary is wanted.
    GetGroupFeedsRecords(0, kept ? m_perfSelectionTable : strAniQuery, QString(), QString(), &dicFeedCosts, true);
}
