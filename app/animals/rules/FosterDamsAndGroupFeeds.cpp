// Foster dams of fostering events and the recount of group feed records.
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/Data_Handling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QHash>

#include <algorithm>
#include <unordered_set>

namespace Temp_Shared_Stuff {

namespace {

// A leave date of 01/01/1961 marks a stay that is still open.
const vb::Date kOpenLeaveDate = vb::DateSerial(1961, 1, 1);

// Feed types of group records (the field named by g_cnstFeedTypeHolder).
constexpr std::int32_t kDailyGroupFeedRunning = 4;
constexpr std::int32_t kDailyGroupFeedEnded = 5;
constexpr std::int32_t kDropGroupFeed = 6;

jet::Database& fosterDb() { return *xavora::g_dbDataSet; }

vb::Date DayOf(const vb::Variant& v) { return vb::DateOnly(vb::CDate(v)); }

QString FosterFeedTypeField() { return xavora::g->g_cnstFeedTypeHolder.ToString(); }

// Group feed records need the group moves and the estimate fields of Usage;
// an older data set has neither and so nothing to recount.
bool DataSetHasGroupFeeds()
{
    return animalrules::TableHasFields(QStringLiteral("GroupMove"), {"GPMLSID", "GPMGroup", "GPMDate", "GPMLDate"})
        && animalrules::TableHasFields(QStringLiteral("Usage"), {"UseQtyPerDayEst", "UseSeasonNo", "UseAddInfo1"})
        && animalrules::TableHasField(QStringLiteral("Usage"), FosterFeedTypeField());
}

// The groups a GroupFeedBatch knows to have group feed records (for its data
// set only), read when first asked.
struct FeedGroupMemory {
    const jet::Database* db = nullptr;
    bool read = false;
    std::unordered_set<std::int32_t> groups;
};
int g_feedBatchDepth = 0;
FeedGroupMemory g_feedGroups;

// The groups with group feed records of the feed types recounted.
const std::unordered_set<std::int32_t>& FeedGroups()
{
    if (g_feedGroups.db != xavora::g_dbDataSet.get()) {
        g_feedGroups = FeedGroupMemory();
        g_feedGroups.db = xavora::g_dbDataSet.get();
    }
    if (!g_feedGroups.read) {
        jet::RecordsetPtr rs = fosterDb().OpenRecordset(
            QStringLiteral("SELECT DISTINCT UseAddInfo1 FROM Usage WHERE UseType = 'U' AND UseDSIDType = 'ZG' AND "
                           "UseLSID = 0 AND %1 IN (%2, %3, %4)")
                .arg(FosterFeedTypeField())
                .arg(kDailyGroupFeedRunning)
                .arg(kDailyGroupFeedEnded)
                .arg(kDropGroupFeed),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant v = rs->Fields(0L).Value();
            if (!v.IsNull() && !v.IsEmpty()) g_feedGroups.groups.insert(vb::NzLng(v));
        }
        rs->Close();
        g_feedGroups.read = true;
    }
    return g_feedGroups.groups;
}

// The animal-days of a group over the period from dtmFrom for lngDays days:
// every stay in the group that overlaps the period (system-removed ones
// included), counted inclusively within the period.
double GroupAnimalDays(std::int32_t lngGroup, vb::Date dtmFrom, std::int32_t lngDays)
{
    const vb::Date dtmLast = dtmFrom + (lngDays - 1);
    jet::RecordsetPtr rs = fosterDb().OpenRecordset(
        QStringLiteral("SELECT GPMDate, GPMLDate FROM GroupMove WHERE GPMGroup = %1 AND GPMDate <= %2 AND "
                       "(GPMLDate >= %3 OR GPMLDate = %4)")
            .arg(lngGroup)
            .arg(ulvshared::SqlDate(dtmLast), ulvshared::SqlDate(dtmFrom), ulvshared::SqlDate(kOpenLeaveDate)),
        jet::dbOpenSnapshot);
    double days = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Date joined = DayOf((*rs)(QStringLiteral("GPMDate")));
        const vb::Date left = DayOf((*rs)(QStringLiteral("GPMLDate")));
        const vb::Date start = std::max(joined, dtmFrom);
        const vb::Date end = left == kOpenLeaveDate ? dtmLast : std::min(left, dtmLast);
        // A stay that ends before it starts adds nothing.
        days += std::max(0.0, (end - start) + 1);
    }
    return days;
}

AmendUsageRecordFn DefaultAmend()
{
    return [](std::vector<vb::Variant>& vntUsage, const jet::RecordsetPtr& rsUsage) {
        Data_Handling::AmendSimpleUsageRecord(vntUsage, rsUsage, false, false);
    };
}

} // namespace

AmendUsageRecordFn& AmendSimpleUsageRecord()
{
    static AmendUsageRecordFn fn = DefaultAmend();
    return fn;
}

void ResetAmendSimpleUsageRecord() { AmendSimpleUsageRecord() = DefaultAmend(); }

void RebuildFosterDams(std::int32_t lngLSIDNo)
{
    if (!animalrules::TableHasFields(QStringLiteral("Usage"), {"UseDSID", "UseDSLoc", "UseLSSize"})
        || !animalrules::TableHasFields(QStringLiteral("Livestock"), {"LSIDNo", "LSDamID", "LSGenDamID"})
        || !animalrules::TableHasFields(QStringLiteral("Deadstock"), {"DSIDNo", "DSFixed"}))
        return;
    // Without the fostering item there are no fostering events.
    const std::int32_t lngFosterItem = xavora::pf->GetDSFixedNo(QStringLiteral("F"), QString(), true);
    if (lngFosterItem <= 0) return;

    jet::Database& db = fosterDb();
    QString sql = QStringLiteral("SELECT Usage.UseID, Usage.UseLSID, Usage.UseDSLoc, Usage.UseLSSize, Livestock.LSDamID, "
                                 "Livestock.LSGenDamID FROM Usage INNER JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo "
                                 "WHERE Usage.UseDSID = %1")
                      .arg(lngFosterItem);
    if (lngLSIDNo > 0) sql += QStringLiteral(" AND Usage.UseLSID = %1").arg(lngLSIDNo);
    sql += QStringLiteral(" ORDER BY Usage.UseLSID, Usage.UseDate, Usage.UseID");
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);

    while (!rs->EOF_()) {
        const std::int32_t lsid = vb::NzLng((*rs)(QStringLiteral("UseLSID")));
        const std::int32_t genDam = vb::NzLng((*rs)(QStringLiteral("LSGenDamID")));
        const std::int32_t shownDam = vb::NzLng((*rs)(QStringLiteral("LSDamID")));
        std::int32_t runningDam = genDam > 0 ? genDam : shownDam;
        for (; !rs->EOF_() && vb::NzLng((*rs)(QStringLiteral("UseLSID"))) == lsid; rs->MoveNext()) {
            if (vb::NzLng((*rs)(QStringLiteral("UseDSLoc"))) != runningDam)
                db.Execute(QStringLiteral("UPDATE Usage SET UseDSLoc = %1 WHERE UseID = %2")
                               .arg(runningDam)
                               .arg(vb::NzLng((*rs)(QStringLiteral("UseID")))),
                           jet::dbFailOnError);
            runningDam = vb::CLng(vb::Nz((*rs)(QStringLiteral("UseLSSize")), 0));
        }
        if (shownDam != runningDam)
            db.Execute(QStringLiteral("UPDATE Livestock SET LSDamID = %1 WHERE LSIDNo = %2").arg(runningDam).arg(lsid),
                       jet::dbFailOnError);
    }
    rs->Close();
}

GroupFeedBatch::GroupFeedBatch()
{
    if (g_feedBatchDepth++ == 0) g_feedGroups = FeedGroupMemory();
}

GroupFeedBatch::~GroupFeedBatch()
{
    if (--g_feedBatchDepth == 0) g_feedGroups = FeedGroupMemory();
}

void CollectGroupFeedMarkers(std::int32_t lngLSIDNo, vb::Dictionary& dicMarkers)
{
    // Under a batch a data set without group feed records has nothing to mark.
    const std::unordered_set<std::int32_t>* feedGroups = g_feedBatchDepth > 0 ? &FeedGroups() : nullptr;
    if (feedGroups && feedGroups->empty()) return;
    jet::Database& db = fosterDb();
    jet::RecordsetPtr moves = db.OpenRecordset(
        QStringLiteral("SELECT GPMGroup, GPMDate, GPMLDate FROM GroupMove WHERE GPMLSID = %1 AND GPMSysDel = 0 "
                       "ORDER BY GPMLSID, GPMDate, GPMPrimary, GPMID")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    struct Move {
        std::int32_t group;
        vb::Date joined, left;
    };
    std::vector<Move> list;
    for (; !moves->EOF_(); moves->MoveNext())
        list.push_back({vb::NzLng(moves->Fields(QStringLiteral("GPMGroup")).Value()),
                        DayOf(moves->Fields(QStringLiteral("GPMDate")).Value()),
                        DayOf(moves->Fields(QStringLiteral("GPMLDate")).Value())});
    moves->Close();

    const QString feedType = FosterFeedTypeField();
    if (list.empty()) return;
    // Most groups have no group feed at all: one look-up over the animal's
    // groups spares a query for each of its moves.
    // (Under a batch the groups read once answer it.)
    bool anyFeed = false;
    if (feedGroups) {
        for (const Move& m : list)
            if (feedGroups->count(m.group)) anyFeed = true;
    } else {
        QStringList groups;
        for (const Move& m : list) groups << QString::number(m.group);
        jet::RecordsetPtr any = db.OpenRecordset(
            QStringLiteral("SELECT TOP 1 UseID FROM Usage WHERE UseType = 'U' AND UseDSIDType = 'ZG' AND UseLSID = 0 AND "
                           "UseAddInfo1 IN (%2) AND %1 IN (%3, %4, %5)")
                .arg(feedType, groups.join(QLatin1Char(',')))
                .arg(kDailyGroupFeedRunning)
                .arg(kDailyGroupFeedEnded)
                .arg(kDropGroupFeed),
            jet::dbOpenSnapshot);
        anyFeed = !any->EOF_();
        any->Close();
    }
    if (!anyFeed) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const Move& m = list[i];
        // The window of a move ends at the leave date of the move after it,
        // and is open when either has not been left or this is the last.
        const bool open = m.left == kOpenLeaveDate || i + 1 == list.size() || list[i + 1].left == kOpenLeaveDate;
        QString sql = QStringLiteral("SELECT UseID, UseSeasonNo, %1 AS FeedType FROM Usage WHERE UseType = 'U' AND "
                                     "UseDSIDType = 'ZG' AND UseLSID = 0 AND UseAddInfo1 = %2 AND %1 IN (%3, %4, %5) AND "
                                     "(UseDate >= %6 OR (UseDate <= %6 AND DateAdd('d', UseDays - 1, UseDate) >= %6))")
                          .arg(feedType)
                          .arg(m.group)
                          .arg(kDailyGroupFeedRunning)
                          .arg(kDailyGroupFeedEnded)
                          .arg(kDropGroupFeed)
                          .arg(ulvshared::SqlDate(m.joined));
        if (!open) sql += QStringLiteral(" AND UseDate <= ") + ulvshared::SqlDate(list[i + 1].left);
        sql += QStringLiteral(" ORDER BY UseDate, UseID");
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const bool drop = vb::NzLng((*rs)(QStringLiteral("FeedType"))) == kDropGroupFeed;
            const QString key = drop ? QStringLiteral("DR%1").arg(vb::NzLng((*rs)(QStringLiteral("UseSeasonNo"))))
                                     : QStringLiteral("DA%1").arg(vb::NzLng((*rs)(QStringLiteral("UseID"))));
            if (!dicMarkers.Exists(key)) dicMarkers.Add(key, 0);
        }
        rs->Close();
    }
}

void RecalcGroupFeedUsage(std::int32_t lngNumber, std::int32_t intMode)
{
    jet::Database& db = fosterDb();
    QString sql = QStringLiteral("SELECT * FROM Usage WHERE UseType = 'U' AND UseLSID = 0 AND UseLSIDType = ''");
    if (lngNumber != 0)
        sql += (intMode == 0 ? QStringLiteral(" AND UseID = %1") : QStringLiteral(" AND UseSeasonNo = %1")).arg(lngNumber);
    sql += intMode == 0 ? QStringLiteral(" ORDER BY UseQtyPerDay DESC, UseID")
                        : QStringLiteral(" ORDER BY UseSeasonNo, UseQtyPerDay DESC, UseID");
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenDynaset);

    // All records of one group and key take the animal-days of the first.
    QHash<QString, double> animalDaysByKey;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t group = vb::NzLng((*rs)(QStringLiteral("UseAddInfo1")));
        const std::int32_t useDays = vb::NzLng((*rs)(QStringLiteral("UseDays")));
        const QString key = QStringLiteral("%1|%2").arg(group).arg(
            vb::NzLng((*rs)(intMode == 0 ? QStringLiteral("UseID") : QStringLiteral("UseSeasonNo"))));
        auto found = animalDaysByKey.constFind(key);
        if (found == animalDaysByKey.constEnd())
            found = animalDaysByKey.insert(key, GroupAnimalDays(group, DayOf((*rs)(QStringLiteral("UseDate"))), useDays));
        const double animalDays = found.value();

        if (intMode == -1) {
            rs->Edit();
            rs->Fields(QStringLiteral("UseLSSize")).SetValue(static_cast<float>(animalDays));
            rs->Update();
            continue;
        }
        const float qty = useDays == 0
                              ? 0.0f
                              : static_cast<float>(animalDays * vb::NzDbl((*rs)(QStringLiteral("UseQtyPerDayEst"))) / useDays);
        if (qty != static_cast<float>(vb::NzDbl((*rs)(QStringLiteral("UseQtyPerDay"))))) {
            std::vector<vb::Variant> usage;
            xavora::pf->LoadUsageRecordToArray(rs, usage);
            usage[9] = qty;
            usage[22] = static_cast<float>(animalDays);
            AmendSimpleUsageRecord()(usage, rs);
        } else {
            rs->Edit();
            rs->Fields(QStringLiteral("UseLSSize")).SetValue(static_cast<float>(animalDays));
            rs->Fields(QStringLiteral("UseQtyPerDay")).SetValue(qty);
            rs->Update();
        }
    }
    rs->Close();
}

void RecalcAnimalGroupFeeds(std::int32_t lngLSIDNo, const vb::Dictionary* dicLSIDs)
{
    // Under a batch that has found no group fed, no animal has a marker:
    // nothing to recount, whatever the tables hold.
    if (g_feedBatchDepth > 0 && g_feedGroups.db == xavora::g_dbDataSet.get() && g_feedGroups.read
        && g_feedGroups.groups.empty())
        return;
    if (!DataSetHasGroupFeeds()) return;
    vb::Dictionary markers;
    if (lngLSIDNo != 0) {
        CollectGroupFeedMarkers(lngLSIDNo, markers);
    } else if (dicLSIDs) {
        for (const vb::Variant& key : dicLSIDs->Keys()) CollectGroupFeedMarkers(vb::CLng(key), markers);
    }
    for (const vb::Variant& key : markers.Keys()) {
        const QString marker = key.ToString();
        const std::int32_t number = marker.mid(2).toInt();
        RecalcGroupFeedUsage(number, marker.startsWith(QStringLiteral("DR")) ? -1 : 0);
    }
}

} // namespace Temp_Shared_Stuff

// ---- Small animal rules

namespace Temp_Shared_Stuff {

bool CheckDiaryAniExists(const BatchTable& vntRows, int intRow, std::int32_t& lngLSIDNo, bool blnCreate)
{
    auto cell = [&](int element) -> vb::Variant {
        if (element >= static_cast<int>(vntRows.size())) return {};
        const auto& col = vntRows[element];
        return intRow < static_cast<int>(col.size()) ? col[intRow] : vb::Variant();
    };
    jet::RecordsetPtr rs = fosterDb().OpenRecordset(
        QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = %1 AND LSSex = %2 AND LSBreed = %3")
            .arg(ulvshared::SqlQuote(vb::NzStr(cell(1))), ulvshared::SqlQuote(vb::NzStr(cell(14))),
                 ulvshared::SqlQuote(vb::NzStr(cell(15)))),
        jet::dbOpenSnapshot);
    long count = 0;
    if (!rs->EOF_()) {
        rs->MoveLast();
        count = rs->RecordCount();
        rs->MoveFirst();
    }
    if (count == 1) {
        lngLSIDNo = vb::NzLng(rs->Fields(0L).Value());
        return true;
    }
    if (count > 1)
        vb::Raise(33221, QStringLiteral("CheckDiaryAniExists"), QStringLiteral("Multiple LS Records found for same Diary Type"));
    if (!blnCreate) return false;
    IndividualAnimalStatusModule::LSFieldArray fields(25);
    for (int i = 1; i <= 22; ++i) fields[i] = cell(i);
    lngLSIDNo = IndividualAnimalStatusModule::CreateLSRecord(fields);
    return lngLSIDNo > 0;
}

bool IsNewGroupStay(std::int32_t lngCurrentGroup, std::int32_t lngNewGroup, vb::Date dtmLeft, vb::Date dtmNew,
                    bool blnNextDayContinues)
{
    if (lngCurrentGroup == 0 || lngCurrentGroup != lngNewGroup) return true;
    const vb::Date left = vb::DateOnly(dtmLeft);
    const vb::Date moved = vb::DateOnly(dtmNew);
    if (left == kOpenLeaveDate || moved <= left) return false;
    if (!blnNextDayContinues) return true;
    return moved != left + 1;
}

bool GetBovineTypesForDailyStats(QString& strTypes)
{
    jet::RecordsetPtr rs = fosterDb().OpenRecordset(
        QStringLiteral("SELECT STType FROM StockTypes WHERE STType LIKE 'B*' AND STNoLocs >= 1 AND STNoLocs <= 3"),
        jet::dbOpenSnapshot);
    QStringList types;
    for (; !rs->EOF_(); rs->MoveNext()) types << vb::NzStr(rs->Fields(0L).Value());
    strTypes = types.join(QLatin1Char('|'));
    return !types.isEmpty();
}

bool IsSheepOrGoatType(const QString& strStockType)
{
    return strStockType.startsWith(QLatin1Char('S')) || strStockType.startsWith(QLatin1Char('G'));
}

bool GetCropSeasonAtDate(std::int32_t lngFieldLSIDNo, vb::Date dtmDate, CropSeason& season)
{
    season = CropSeason();
    const vb::Date date = dtmDate.serial == 0 ? xavora::g->g_dtmToday : dtmDate;
    const std::int32_t lngMarker = xavora::pf->GetDSFixedNo(QStringLiteral("@"), QString(), true);
    if (lngMarker <= 0) return true;
    const QString base = QStringLiteral("SELECT UseID, UseDate, UseNAID, UseQuarterFL, UseQuarterFR, UseQuarterBL "
                                        "FROM Usage WHERE UseType = 'U' AND UseDSID = %1 AND UseLSID = %2 AND ")
                             .arg(lngMarker)
                             .arg(lngFieldLSIDNo);
    jet::RecordsetPtr rs = fosterDb().OpenRecordset(
        base + QStringLiteral("UseDate <= %1 ORDER BY UseDate DESC, UseID DESC").arg(ulvshared::SqlDate(date)),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        season.dtmStart = DayOf(rs->Fields(QStringLiteral("UseDate")).Value());
        season.lngNAID = vb::NzLng(rs->Fields(QStringLiteral("UseNAID")).Value());
        season.lngQuarterFL = vb::NzLng(rs->Fields(QStringLiteral("UseQuarterFL")).Value());
        season.lngQuarterFR = vb::NzLng(rs->Fields(QStringLiteral("UseQuarterFR")).Value());
        season.lngQuarterBL = vb::NzLng(rs->Fields(QStringLiteral("UseQuarterBL")).Value());
    }
    rs = fosterDb().OpenRecordset(base + QStringLiteral("UseDate > %1 ORDER BY UseDate, UseID").arg(ulvshared::SqlDate(date)),
                            jet::dbOpenSnapshot);
    if (!rs->EOF_()) season.dtmEnd = DayOf(rs->Fields(QStringLiteral("UseDate")).Value()) - 1;
    return true;
}

bool IsWithin28Days(vb::Date dtmFirst, vb::Date dtmSecond)
{
    return vb::DateOnly(dtmSecond) <= vb::DateOnly(dtmFirst) + 28;
}

QString GetXMLNodeText(const QString&, const QString&, const QString&, const QString&) { return QString(); }

} // namespace Temp_Shared_Stuff
