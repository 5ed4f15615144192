// The feeds recorded in usages and the management-group memberships: the
// in-parlour feed rows of a day, the feed report of a day, head counts and an
// animal's group on a day.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace Animal_Reports {

namespace {

using jet::JetType;
using ulvshared::SqlDate;

// The feed method texts, fourteen characters a slot, by method code.
QString methodText(long code)
{
    // Each text is padded to the slot width, so a changed or added text must keep exactly fourteen
    // characters or the slots after it shift. Code 4 reads from character 56 and gives "Daily
    // Feed".
    static const QString kSlots = QStringLiteral(
        "In-Parlour (A)In-Parlour    Old Drop      Old Drop      Daily Feed    Daily Feed    Drop Feed     ");
    // A code outside the seven slots gives an empty text instead of a read past the table.
    if (code < 0 || code > 6) return QString();
    return kSlots.mid(int(code) * 14, 14).trimmed();
}

// A membership open on the day: joined on or before it, and left on or after
// it or not yet (the leave date 01/01/1961).
QString openOn(vb::Date day)
{
    // The time of day is dropped first: a day passed in with an afternoon time would otherwise
    // miss a membership whose leave date is stored as midnight of that same day.
    const QString d = SqlDate(vb::DateOnly(day));
    // Both ends are inclusive. With a leave date of the 10th the membership still counts on the
    // 10th and drops out on the 11th, so an animal that leaves one group and joins another on the
    // same day matches twice. The single argument fills both %1 places.
    return QStringLiteral("GroupMove.GPMDate <= %1 AND (GroupMove.GPMLDate >= %1 OR GroupMove.GPMLDate = #01/01/1961#)")
        .arg(d);
}

QString feedHolder()
{
    // A setting names the Usage column that holds the feed method; when it is empty, UseNAID is
    // read.
    const QString holder = xavora::g->g_cnstFeedTypeHolder.IsEmpty() ? QStringLiteral("UseNAID")
                                                                     : xavora::g->g_cnstFeedTypeHolder.ToString();
    // The name becomes part of the SQL text itself, so it has to pass this check before a query is
    // built from it.
    ulvshared::RequireSafeFieldName(holder, QStringLiteral("Animal_Reports.GetGroupFeedReportRS"));
    return holder;
}

} // namespace

// Hands back the day's rows of one feed item as an open dynaset, which the caller has to close. A
// list of animals narrows the result, and a blank list leaves the animal filter out altogether.
void GetGroupFeedUsageRS(std::int32_t lngDSIDNo, vb::Date dtmDay, const QString& strLSIDList, jet::RecordsetPtr& rsOut)
{
    // Accepts whole numbers with an optional minus, separated by commas: "12, 15,-3" matches,
    // "12," and "12;15" do not. It is anchored at both ends because the list is joined to the SQL
    // as it stands.
    static const QRegularExpression ids(QStringLiteral("^\\s*-?\\d+(\\s*,\\s*-?\\d+)*\\s*$"));
    const vb::Date day = vb::DateOnly(dtmDay);
    // The range is half open, from midnight up to but not including the next midnight, so a usage
    // stored with a time of day still falls on its day.
    QString sql = QStringLiteral("SELECT * FROM Usage WHERE UseDSIDType = 'ZG' AND UseDSID = %1 AND UseNAID IN (0, 1) "
                                 "AND UseDate >= %2 AND UseDate < %3")
                      .arg(lngDSIDNo)
                      .arg(SqlDate(day), SqlDate(day + 1.0));
    if (!strLSIDList.trimmed().isEmpty()) {
        // The check comes before anything is opened, so a bad list leaves rsOut as it was.
        if (!ids.match(strLSIDList).hasMatch())
            vb::Raise(5, QStringLiteral("GetGroupFeedUsageRS"), QStringLiteral("Invalid animal list: ") + strLSIDList);
        sql += QStringLiteral(" AND UseLSID IN (") + strLSIDList.trimmed() + u')';
    }
    rsOut = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenDynaset);
}

// Takes the first open membership the database returns. The result 0 means no group, which is also
// how GetGroupFeedReportRS marks an animal without one.
std::int32_t GetAnimalGroupAt(vb::Date dtmDay, std::int32_t lngLSIDNo)
{
    auto rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT GroupMove.GPMGroup FROM GroupMove WHERE GroupMove.GPMLSID = %1 AND ").arg(lngLSIDNo) +
            openOn(dtmDay),
        jet::dbOpenSnapshot);
    const std::int32_t group = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0).Value());
    rs->Close();
    return group;
}

// Counts membership rows, not distinct animals, under the same inclusive rule as GetAnimalGroupAt.
// The feed report uses the number as the head count of group feeds.
std::int32_t CountAnimalsInGroupAt(vb::Date dtmDay, std::int32_t lngGroup)
{
    auto rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Count(GroupMove.GPMID) AS NoAnimals FROM GroupMove WHERE GroupMove.GPMGroup = %1 AND ")
                .arg(lngGroup) +
            openOn(dtmDay),
        jet::dbOpenSnapshot);
    const std::int32_t n = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(QStringLiteral("NoAnimals")).Value());
    rs->Close();
    return n;
}

// Works in three passes: read the feeds running on the day and the open memberships, merge the
// feeds into one line per feed, method and group, then turn each line into a report row. Methods
// below 4 are recorded per animal and take their group from the memberships; methods 4 to 6 are
// recorded for a group and carry its number. A lngGroup of 0 and an empty strEnterprise switch
// those filters off.
void GetGroupFeedReportRS(std::shared_ptr<jet::ado::Recordset>& rsOut, vb::Date dtmDay, std::int32_t lngGroup,
                          const QString& strEnterprise)
{
    auto& g = *xavora::g;
    const vb::Date day = vb::DateOnly(dtmDay);
    const double dayNo = day.serial;
    const QString holder = feedHolder();
    // A missing method is read as 0 throughout the query, so such a row counts as a per-animal
    // feed without an end.
    const QString method = QStringLiteral("Nz(Usage.%1, 0)").arg(holder);

    struct Feed {
        std::int32_t lsid = 0, method = 0, dsid = 0, useID = 0, groupUsage = 0, group = 0;
        QString name, unit;
        double date = 0, qty = 0, days = 0, size = 0;
    };
    std::vector<Feed> feeds;
    {
        // Methods 0, 2 and 4 run on without an end, so it is enough that they have started. The
        // others must still be running: a feed that starts on day 100 for 5 days is included up to
        // day 104 and gone on day 105. The order by animal comes first because the membership walk
        // below depends on it.
        auto rs = g.DBDll->OpenRecordset(
            QStringLiteral(
                "SELECT Usage.UseLSID, %1 AS MethodCode, Usage.UseDSID, Usage.UseDesc, Deadstock.DSDesc, Usage.UseDate, "
                "Usage.UseQtyPerDay, UoM.UoMCode, Usage.UseDays, Usage.UseLSSize, Usage.UseID, Usage.UseSeasonNo, "
                "Usage.UseAddInfo1 FROM (Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) "
                "LEFT JOIN UoM ON Deadstock.DSUseUoM = UoM.UoMNo WHERE Usage.UseDSIDType = 'ZG' AND Usage.UseType = 'U' "
                "AND Usage.UseDate < %2 AND (%1 IN (0, 2, 4) OR Int(Usage.UseDate) + Nz(Usage.UseDays, 0) - 1 >= %3) "
                "ORDER BY Usage.UseLSID, IIf(%1 = 6, Usage.UseSeasonNo, 0), IIf(%1 >= 4, Usage.UseAddInfo1, 0), "
                "IIf(%1 = 6, 0, Usage.UseDSID), %1, Usage.UseQtyPerDay DESC, Usage.UseID")
                .arg(method, SqlDate(day + 1.0))
                .arg(dayNo, 0, 'f', 0),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto v = [&](const char* n) { return rs->Fields(QString::fromLatin1(n)).Value(); };
            Feed f;
            f.lsid = vb::NzLng(v("UseLSID"));
            f.method = vb::NzLng(v("MethodCode"));
            // A drop feed can consist of several items under one usage number, so its item number
            // is blanked and its own description used; otherwise the merge key would split it by
            // item.
            f.dsid = f.method == 6 ? 0 : vb::NzLng(v("UseDSID"));
            f.name = (f.method == 6 ? vb::NzStr(v("UseDesc")) : vb::NzStr(v("DSDesc"))).trimmed();
            f.date = std::floor(vb::CDate(v("UseDate")).serial);
            f.qty = vb::NzDbl(v("UseQtyPerDay"));
            f.unit = vb::NzStr(v("UoMCode"));
            f.days = vb::NzDbl(v("UseDays"));
            f.size = vb::NzDbl(v("UseLSSize"));
            f.useID = vb::NzLng(v("UseID"));
            f.groupUsage = vb::NzLng(v("UseSeasonNo"));
            f.group = vb::NzLng(v("UseAddInfo1"));
            feeds.push_back(f);
        }
        rs->Close();
    }
    // The memberships open on the day, by animal.
    std::vector<std::pair<std::int32_t, std::int32_t>> members;
    {
        // Sorted by animal like the feeds, so that both lists can be walked side by side.
        auto rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT GroupMove.GPMLSID, GroupMove.GPMGroup FROM GroupMove WHERE ") +
                                             openOn(day) + QStringLiteral(" ORDER BY GroupMove.GPMLSID"),
                                         jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            members.emplace_back(vb::NzLng(rs->Fields(0).Value()), vb::NzLng(rs->Fields(1).Value()));
        rs->Close();
    }
    // A drop feed's quantity over all its rows.
    QHash<std::int32_t, double> dropQty;
    // Summed before the filters and the merge, because a merged line keeps just the quantity of
    // its first row.
    for (const Feed& f : feeds)
        if (f.method == 6 && f.qty != 0) dropQty[f.groupUsage] += f.qty;

    struct GroupInfo {
        QString desc, type;
        std::int32_t head = 0;
    };
    QHash<std::int32_t, GroupInfo> groups;
    // Looks a group up once and keeps the answer for later feeds. Group 0 gives the "UNKNOWN"
    // placeholder with no head count; another number must match exactly one group, or the report
    // stops with an error.
    auto groupInfo = [&](std::int32_t group) {
        auto found = groups.constFind(group);
        if (found != groups.constEnd()) return found.value();
        GroupInfo info{QStringLiteral("UNKNOWN"), QStringLiteral("??"), 0};
        if (group != 0) {
            auto rs = g.DBDll->OpenRecordset(
                QStringLiteral("SELECT SLGDesc, SLGType FROM StockLocGroup WHERE SLGNo = %1").arg(group), jet::dbOpenSnapshot);
            // A Jet recordset knows its full count after it has been moved to the end, which is
            // also why the code moves back to the first row before reading.
            if (rs->RecordCount() != 1 && !rs->EOF_()) rs->MoveLast();
            const long count = rs->EOF_() ? 0 : rs->RecordCount();
            if (count != 1) {
                rs->Close();
                vb::Raise(33416, QStringLiteral("GetSLGName"),
                          QStringLiteral("Management group %1 is not in the list of groups").arg(group));
            }
            rs->MoveFirst();
            info.desc = vb::NzStr(rs->Fields(0).Value());
            info.type = vb::NzStr(rs->Fields(1).Value());
            rs->Close();
            info.head = CountAnimalsInGroupAt(day, group);
        }
        groups.insert(group, info);
        return info;
    };

    struct Merged {
        std::int32_t id = 0, method = 0, group = 0, groupUsage = 0;
        QString name, unit, groupDesc, groupType;
        double minQty = 0, maxQty = 0, head = 0, size = 0, days = 0, first = 0;
    };
    std::map<QString, Merged> merged;
    // The map is ordered by key text, so the keys are also kept here in the order in which the
    // feeds first appear.
    std::vector<QString> order;
    // Moves forward through the memberships and is not reset, which works because feeds and
    // members are both in animal order. If an animal has several open memberships, the first one
    // is used.
    std::size_t member = 0;
    for (const Feed& f : feeds) {
        std::int32_t group = 0;
        if (f.method >= 4) {
            group = f.group;
        } else {
            while (member < members.size() && members[member].first < f.lsid) ++member;
            if (member < members.size() && members[member].first == f.lsid) group = members[member].second;
        }
        if (lngGroup != 0 && group != lngGroup) continue;
        // Comes after the group filter, so a number missing from the list of groups raises an
        // error just for feeds that are wanted.
        const GroupInfo info = groupInfo(group);
        // A single letter selects the group types that begin with it; a longer text must equal the
        // type.
        if (strEnterprise.size() == 1 && !info.type.startsWith(strEnterprise)) continue;
        if (strEnterprise.size() > 1 && info.type != strEnterprise) continue;
        // Item 12 in group 3 gives "12|1|3|F12" for method 1, where the animals share a line, but
        // "12|4|3|DA900" for method 4 with usage 900, which keeps its own line. Drop usage 7 gives
        // "0|6|3|DR7".
        QString key = QStringLiteral("%1|%2|%3|").arg(f.dsid).arg(f.method).arg(group);
        if (f.method == 6) key += QStringLiteral("DR%1").arg(f.groupUsage);
        else if (f.method >= 4) key += QStringLiteral("DA%1").arg(f.useID);
        else key += QStringLiteral("F%1").arg(f.dsid);
        auto it = merged.find(key);
        if (it == merged.end()) {
            Merged m;
            m.id = f.method == 6 ? f.groupUsage : f.method >= 4 ? f.useID : f.dsid;
            m.name = f.name;
            m.method = f.method;
            m.minQty = m.maxQty = f.qty;
            m.unit = f.unit;
            // Per-animal feeds start from zero here because this same row is added to the line
            // further down; group feeds take their figures at once and are not added to.
            m.head = f.method >= 4 ? info.head : 0;
            m.size = f.method >= 4 ? f.size : 0;
            m.days = f.method >= 4 ? f.days : 0;
            m.first = f.date;
            m.group = group;
            m.groupUsage = f.groupUsage;
            m.groupDesc = info.desc;
            m.groupType = info.type;
            it = merged.emplace(key, m).first;
            order.push_back(key);
        }
        Merged& m = it->second;
        // Once set, the marker stays, since a later unit differs from it as well.
        if (f.unit != m.unit) m.unit = QStringLiteral("Mixed Units");
        if (f.method < 4) {
            // Zero quantities do not count towards the smallest: 0, 5 and 3 give a minimum of 3
            // and a maximum of 5.
            if (f.qty != 0 && (m.minQty == 0 || f.qty < m.minQty)) m.minQty = f.qty;
            if (f.qty > m.maxQty) m.maxQty = f.qty;
            m.head += 1;
            m.size += f.size;
            if (f.days > m.days) m.days = f.days;
        }
        if (f.date < m.first) m.first = f.date;
    }

    // Names, types, sizes and the values pushed below are matched by position, fourteen of each,
    // so a new column has to go into all four at the same place.
    const QStringList names{"FeedID", "FeedName", "AnimalEnterprise", "AnimalGroup", "AnimalGroupDesc", "FeedMethod",
                            "FeedMethodSort", "FeedStartDate", "FeedStartDateSort", "FeedEndDate", "FeedEndDateSort",
                            "FeedQty", "FeedQtySort", "FeedNoHead"};
    const std::vector<JetType> types{JetType::Double, JetType::Text, JetType::Text,   JetType::Double, JetType::Text,
                                     JetType::Text,   JetType::Text, JetType::Text,   JetType::Double, JetType::Text,
                                     JetType::Double, JetType::Text, JetType::Double, JetType::Double};
    const std::vector<int> sizes{0, 50, 2, 0, 25, 15, 1, 8, 0, 8, 0, 20, 0, 0};
    auto quantityText = [&](double q, const QString& unit) {
        return vb::Format(vb::Variant(q), g.strQtyFormat.isEmpty() ? QStringLiteral("#,##0.00") : g.strQtyFormat) + u' ' + unit;
    };
    // Rounds to three decimals by way of the text.
    auto sortValue = [](double q) { return vb::CDbl(vb::Variant(vb::Format(vb::Variant(q), QStringLiteral("###0.000")))); };
    std::vector<std::vector<vb::Variant>> rows;
    for (const QString& key : order) {
        const Merged& m = merged.at(key);
        const QString dayTextFirst = m.first > 0 ? vb::Format(vb::Variant(vb::Date(m.first)), QStringLiteral("dd/mm/yy"))
                                                 : QString();
        const bool limited = m.method == 1 || m.method == 3 || m.method == 5 || m.method == 6;
        QString endText;
        double endSort = 0;
        if (limited && m.first > 0) {
            // The first day counts as a feeding day, hence the minus one: a start on day 100 with
            // 5 days ends on day 104. For merged per-animal feeds this is the earliest start with
            // the longest duration.
            endSort = m.first + m.days - 1;
            endText = vb::Format(vb::Variant(vb::Date(endSort)), QStringLiteral("dd/mm/yy"));
        }
        // These values remain when the size or the head count is zero, which also keeps the
        // divisions below from being reached.
        vb::Variant qtyText{QString()}, qtySort{0.0};
        if (m.method == 4 || m.method == 5) {
            if (m.size != 0) {
                // Spreads the whole quantity over the recorded size: 2 a day for 30 days over 10
                // animals gives 6.
                const double q = m.maxQty * m.days / m.size;
                qtyText = vb::Variant(quantityText(q, m.unit));
                qtySort = vb::Variant(sortValue(q));
            }
        } else if (m.method == 6) {
            if (m.unit == QLatin1String("Mixed Units")) {
                qtyText = vb::Variant(QStringLiteral("Mixed Units"));
                qtySort = vb::Variant();
            } else if (m.head != 0) {
                // The total of all the drop's rows is shared over the group's head count on the
                // day, so 60 over 20 animals shows as 3.
                const double q = dropQty.value(m.groupUsage) / m.head;
                qtyText = vb::Variant(quantityText(q, m.unit));
                qtySort = vb::Variant(sortValue(q));
            }
        } else {
            // Per-animal feeds: one daily quantity when all agree, else "Various";
            // sorted by the largest.
            qtyText = vb::Variant(m.unit == QLatin1String("Mixed Units") || (m.minQty != 0 && m.minQty != m.maxQty)
                                      ? QStringLiteral("Various")
                                      : quantityText(m.maxQty, m.unit));
            qtySort = vb::Variant(sortValue(m.maxQty));
        }
        rows.push_back({vb::Variant(double(m.id)), vb::Variant(m.name.left(50)), vb::Variant(m.groupType),
                        vb::Variant(double(m.group)), vb::Variant(m.groupDesc), vb::Variant(methodText(m.method)),
                        vb::Variant(QString::number(m.method)), vb::Variant(dayTextFirst), vb::Variant(m.first),
                        vb::Variant(endText), vb::Variant(endSort), qtyText, qtySort, vb::Variant(m.head)});
    }
    rsOut = jet::ado::MakeReportRecordset(names, types, std::move(rows), sizes);
    // Sorts on the numeric start date, because the dd/mm/yy text would order by day of the month.
    rsOut->setSort(QStringLiteral("AnimalGroupDesc, FeedStartDateSort, FeedName "));
}

} // namespace Animal_Reports
