// The milk recordings of the selected cows, one row per cow per herd
// recording date from a chosen recording on; and the loading of cows with
// their lactation milk figures into an animal collection.  Each works from a
// fixed number of queries, merged with forward cursors.
#include "app/reports/summaries/RecordingData.h"

#include "app/Globals.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/reports/summaries/SummaryFields.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CUsages.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"


#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

namespace Xav_Functions_Vorlen {

namespace {

using Day = std::int32_t;

using summarydata::DayOf;

using summarydata::CheckQueryName;
using summarydata::ShortDate;

struct Stay {
    Day arrival = 0, departure = 0;
};

// The first day of the recordings that the cows' figures asked at days from
// yieldsFrom on read: their lactations at such days and the one before each
// (GetLactationAmounts), and the lactations with a day less than a year and
// a day before such a day (Get365Yield, the year to the day).  A cow's
// lactations walked before the first of those leave her cursors as they
// leave them with every recording read, with all their days before its
// calving and before the last of those years' first day: her other
// lactations' recordings and figures are the same without theirs.  Each cow
// has a recording on or after recordedFrom, so that none of the cursors
// runs out before the first lactation read.  Each cow with a lactation,
// with the day (no later than recordedFrom); none when every recording is
// to be read.  firstLactation: each such cow's first lactation read (the
// ones before it give no figure asked).
std::optional<std::vector<std::pair<std::int32_t, Day>>>
RecordingsNeededFrom(const std::vector<std::shared_ptr<CLivestock>>& cows, Day yieldsFrom, Day recordedFrom,
                     std::unordered_map<std::int32_t, std::int32_t>& firstLactation)
{
    const Day yearBefore = std::min(yieldsFrom - 366, recordedFrom);
    std::vector<std::pair<std::int32_t, Day>> from;
    std::vector<Day> calved, ended;
    for (const auto& cow : cows) {
        const std::int32_t n = cow->LactNo;
        if (n < 1) continue;   // no lactation: none of her recordings is walked
        calved.assign(std::size_t(n) + 1, 0);
        ended.assign(std::size_t(n) + 1, 0);
        for (std::int32_t k = 1; k <= n; ++k) {
            vb::Date start, end;
            cow->GetLactationDetail(k, start, end);
            calved[std::size_t(k)] = DayOf(start);
            ended[std::size_t(k)] = DayOf(end);
            // Calvings out of order or without a day: every recording.
            if (start.serial != std::floor(start.serial) || end.serial != std::floor(end.serial)
                || calved[std::size_t(k)] <= 0 || (k > 1 && calved[std::size_t(k)] < calved[std::size_t(k) - 1]))
                return std::nullopt;
        }
        // The lactation at yieldsFrom (as FindLactationAtDate finds it) and
        // the one before it, and the first that ends on or after the year.
        std::int32_t atFrom = 0;
        for (std::int32_t k = 1; k <= n; ++k)
            if (calved[std::size_t(k)] <= yieldsFrom) atFrom = k;
        std::int32_t first = std::max(atFrom, 1) - 1;
        for (std::int32_t k = 1; k <= n && k < first; ++k)
            if (ended[std::size_t(k)] == 0 || ended[std::size_t(k)] >= yearBefore) first = k;
        first = std::max(first, 1);
        if (first > 1) {
            for (std::int32_t k = 1; k < first; ++k) {
                const Day e = ended[std::size_t(k)];
                if (e == 0 || e >= yearBefore || e >= calved[std::size_t(first)]) first = 1;
            }
            if (first > 1 && calved[std::size_t(first) - 1] > ended[std::size_t(first) - 1]) first = 1;
        }
        from.emplace_back(cow->LSIDNo, std::min(recordedFrom, calved[std::size_t(first)]));
        firstLactation[cow->LSIDNo] = first;
    }
    return from;
}

} // namespace

void BuildRecordingData(const QString& strSelectionQuery, std::shared_ptr<jet::ado::Recordset>& rsRows,
                        vb::DictionaryPtr& dicAnimals, vb::Date dtmStartRecording,
                        const std::shared_ptr<jet::ado::Recordset>& rsRecordingDates, const QString& strLactRange,
                        jet::RecordsetPtr* rsAnimalsOut)
{
    using namespace jet::ado;
    dicAnimals = std::make_shared<vb::Dictionary>();
    rsRows = std::make_shared<jet::ado::Recordset>();
    const struct {
        const char* name;
        DataTypeEnum type;
        long size;
    } fields[] = {{"LSIDNo", adBigInt, 0},        {"LSMgtCode", adVarChar, 6},     {"RecordingPeriod", adBigInt, 0},
                  {"RecordingDate", adVarChar, 8}, {"RecordingDateSort", adBigInt, 0}, {"DiM", adBigInt, 0},
                  {"LactNoAtDate", adBigInt, 0},   {"Yield", adDouble, 0},          {"Fat", adDouble, 0},
                  {"Protein", adDouble, 0},        {"SCC", adDouble, 0},            {"RecordType", adVarChar, 2}};
    QStringList names;
    for (const auto& f : fields) {
        rsRows->Fields().Append(QString::fromLatin1(f.name), f.type, f.size, adFldIsNullable);
        names << QString::fromLatin1(f.name);
    }
    rsRows->setCursorLocation(adUseClient);
    rsRows->Open(adOpenStatic, adLockOptimistic);
    // Each row is added with every field, in the order above: by number,
    // which the recordset need not look up by name for each row.
    vb::VariantArray fieldNos;
    for (long i = 0; i < names.size(); ++i) fieldNos.emplace_back(i);
    const vb::Variant allFields(fieldNos);

    CheckQueryName(strSelectionQuery, "BuildRecordingData");
    jet::Database& db = *xavora::g->DBDll;
    PublicFunctions& pf = *xavora::pf;
    const QString tq = QStringLiteral("[") + strSelectionQuery + QStringLiteral("] AS TQ");
    jet::RecordsetPtr animals = db.OpenRecordset(
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSEarTag AS LSEarTag, TQ.XLSMgtCode AS LSMgtCode, "
                       "TQ.XLSMgtCodeSort AS LSMgtCodeSort, TQ.XLSIDType AS LSIDType, TQ.XLSDOB AS LSDOB, TQ.SexReal, "
                       "TQ.Sex AS LSSex, TQ.BrdOfficial AS LSBreed, TQ.XLSName AS LSName, TQ.XLSNameSort AS LSNameSort "
                       "FROM ")
            + tq + QStringLiteral(" ORDER BY TQ.XLSIDNo"),
        jet::dbOpenSnapshot);
    if (rsAnimalsOut) *rsAnimalsOut = animals;

    // The herd's recording dates, oldest first, from the chosen one.
    std::vector<Day> dates;
    const Day start = static_cast<Day>(std::floor(dtmStartRecording.serial));
    bool found = false;
    if (rsRecordingDates && rsRecordingDates->State() == adStateOpen && rsRecordingDates->RecordCount() > 0) {
        for (rsRecordingDates->MoveFirst(); !rsRecordingDates->EOF_(); rsRecordingDates->MoveNext()) {
            const Day d = DayOf(rsRecordingDates->Fields(QStringLiteral("MADate")).Value());
            if (d == start) found = true;
            dates.push_back(d);
        }
        // The list is left on the chosen date.
        for (rsRecordingDates->MoveFirst(); !rsRecordingDates->EOF_(); rsRecordingDates->MoveNext())
            if (DayOf(rsRecordingDates->Fields(QStringLiteral("MADate")).Value()) == start) break;
    }
    if (!found || animals->EOF_()) return;
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());

    // The selection is a query worked out each time it is read: its animals,
    // read once above, stand for it in the queries of their records.
    QStringList ids;
    for (animals->MoveFirst(); !animals->EOF_(); animals->MoveNext())
        ids << QString::number(vb::NzLng((*animals)(QStringLiteral("LSIDNo"))));
    animals->MoveFirst();
    const QString idList = ids.join(QLatin1Char(','));

    struct Move {
        std::int32_t id;
        Day date;
        QChar kind;
    };
    std::vector<Move> moves;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Movements.MoveDate, Movements.MoveLSID, Movements.MoveIDType FROM Movements WHERE "
                           "Movements.MoveLSID IN (")
                + idList
                + QStringLiteral(") AND Movements.MoveType = 'M' AND Left(Movements.MoveIDType, 1) IN ('B', 'P', 'Y', 'Z') "
                                 "ORDER BY Movements.MoveLSID, Movements.MoveDate, Left(Movements.MoveIDType, 1)"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            moves.push_back({static_cast<std::int32_t>(vb::NzLng((*rs)(QStringLiteral("MoveLSID")))),
                             DayOf((*rs)(QStringLiteral("MoveDate"))),
                             vb::NzStr((*rs)(QStringLiteral("MoveIDType"))).left(1).toUpper().at(0)});
        rs->Close();
    }
    std::vector<std::pair<std::int32_t, Day>> calvings;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Usage.UseDate, Usage.UseLSID FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                           "Deadstock.DSIDNo WHERE Usage.UseLSID + 0 IN (")
                + idList + QStringLiteral(") AND Deadstock.DSFixed = 'B' ORDER BY Usage.UseLSID, Usage.UseDate"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            calvings.emplace_back(static_cast<std::int32_t>(vb::NzLng((*rs)(QStringLiteral("UseLSID")))),
                                  DayOf((*rs)(QStringLiteral("UseDate"))));
        rs->Close();
    }
    jet::RecordsetPtr milk = db.OpenRecordset(
        QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, (Nz(MilkAn.MAQty1, 0) + Nz(MilkAn.MAQty2, 0) + "
                       "Nz(MilkAn.MAQty3, 0)) AS Yield, MilkAn.MAFat, MilkAn.MAProtein, MilkAn.MACellCount FROM MilkAn "
                       "WHERE MilkAn.MALSID IN (")
            + idList
            + QStringLiteral(") AND (Nz(MilkAn.MAQty1, 0) + "
                             "Nz(MilkAn.MAQty2, 0) + Nz(MilkAn.MAQty3, 0)) > 0 AND MilkAn.MAFat > 0 AND "
                             "MilkAn.MAProtein > 0 AND MilkAn.MADate >= #")
            + pf.DateToUSstr(vb::Date(start)) + QStringLiteral("# ORDER BY MilkAn.MALSID, MilkAn.MADate"),
        jet::dbOpenSnapshot);
    jet::Field& fMilkId = milk->Fields(QStringLiteral("MALSID"));
    jet::Field& fMilkDate = milk->Fields(QStringLiteral("MADate"));

    const size_t first = static_cast<size_t>(std::lower_bound(dates.begin(), dates.end(), start) - dates.begin());
    size_t movePos = 0, calvPos = 0;
    const bool ranged = !strLactRange.trimmed().isEmpty();
    // Whether the lactation range takes a lactation, worked out once for each.
    std::map<long, bool> lactInRange;
    auto inRange = [&](long lact) {
        auto it = lactInRange.find(lact);
        if (it == lactInRange.end())
            it = lactInRange.emplace(lact, xavora::pf->DoesRangeInclude(strLactRange, static_cast<float>(lact))).first;
        return it->second;
    };
    for (jet::Recordset& a = *animals; !a.EOF_(); a.MoveNext()) {
        const std::int32_t id = static_cast<std::int32_t>(vb::NzLng(a(QStringLiteral("LSIDNo"))));
        const QString code = vb::NzStr(a(QStringLiteral("LSMgtCode")));
        const Day dob = DayOf(a(QStringLiteral("LSDOB")));
        dicAnimals->SetItem(vb::Variant(id),
                            vb::Variant(vb::VariantArray{vb::Variant(), a(QStringLiteral("LSName")),
                                                         a(QStringLiteral("LSNameSort")), vb::Variant(code),
                                                         a(QStringLiteral("LSMgtCodeSort")), a(QStringLiteral("LSSex")),
                                                         a(QStringLiteral("LSBreed")), vb::Variant(0)}));
        // Her stays.
        std::vector<Stay> stays(1);
        while (movePos < moves.size() && moves[movePos].id < id) ++movePos;
        for (; movePos < moves.size() && moves[movePos].id == id; ++movePos) {
            const Move& mv = moves[movePos];
            if (mv.kind == QLatin1Char('B') || mv.kind == QLatin1Char('P')) {
                stays.back().arrival = mv.date;
            } else if (stays.back().arrival > 0) {
                stays.back().departure = mv.date;
                stays.push_back(Stay{});
            }
        }
        if (stays.size() > 1 && stays.back().arrival == 0) stays.pop_back();
        const bool noArrivals = stays.size() == 1 && stays[0].arrival == 0;
        while (calvPos < calvings.size() && calvings[calvPos].first < id) ++calvPos;
        while (!milk->EOF_() && vb::NzLng(fMilkId.Value()) < id) milk->MoveNext();

        Day lactStart = 0;
        long lactNo = 0;
        size_t stay = 0;
        for (size_t k = first; k < dates.size(); ++k) {
            if (milk->EOF_() || vb::NzLng(fMilkId.Value()) != id) break;
            const Day r = dates[k];
            const long period = static_cast<long>(k - first) + 1 <= 24 ? static_cast<long>(k - first) + 1 : 0;
            while (stay + 1 < stays.size() && stays[stay].departure > 0 && stays[stay].departure < r) ++stay;
            while (calvPos < calvings.size() && calvings[calvPos].first == id && calvings[calvPos].second <= r) {
                lactStart = calvings[calvPos].second;
                ++lactNo;
                ++calvPos;
            }
            const Stay& s = stays[stay];
            const bool onFarm = noArrivals || (r >= s.arrival && (s.departure == 0 || r <= s.departure));
            while (!milk->EOF_() && vb::NzLng(fMilkId.Value()) == id) {
                const Day d = DayOf(fMilkDate.Value());
                if (d > r) break;
                if (d == r && onFarm && (!ranged || inRange(lactNo))) {
                    const Day from = lactNo > 0 ? lactStart : dob;
                    rsRows->AddNew(allFields,
                                   vb::Variant(vb::VariantArray{vb::Variant(static_cast<long long>(id)), vb::Variant(code),
                                                    vb::Variant(static_cast<long long>(period)), vb::Variant(ShortDate(r)),
                                                    vb::Variant(static_cast<long long>(r)),
                                                    vb::Variant(static_cast<long long>(r - from + 1)),
                                                    vb::Variant(static_cast<long long>(lactNo)),
                                                    (*milk)(QStringLiteral("Yield")), (*milk)(QStringLiteral("MAFat")),
                                                    (*milk)(QStringLiteral("MAProtein")),
                                                    vb::Variant(vb::NzDbl((*milk)(QStringLiteral("MACellCount")))),
                                                    vb::Variant(period > 0 ? QStringLiteral("RQ") : QStringLiteral("R"))}));
                }
                milk->MoveNext();
            }
        }
    }
    milk->Close();
    rsRows->setSort(QStringLiteral("LSIDNo, RecordingDateSort"));
    if (rsRows->RecordCount() > 0) rsRows->MoveFirst();
    animals->MoveFirst();
}

void LoadCowLactationDetails(CAnimalsMain& holder, const QString& strSelectionQuery, vb::Date dtmLactationEnd,
                             bool blnQORD, bool blnOfficialYieldOnly, bool blnICAR, std::int32_t lngYieldsFrom,
                             std::int32_t lngRecordedFrom, std::optional<std::vector<summarydata::ItemUse>>* pCattleUsages)
{
    jet::Database& db = *xavora::g->DBDll;
    CAniHandling handling;
    QString animalsSql, movesSql, usagesSql, milkFrom;
    const QString firstType = ulvshared::SqlQuote(xavora::g_strFirstBovineType);
    if (!strSelectionQuery.isEmpty()) {
        CheckQueryName(strSelectionQuery, "LoadCowLactationDetails");
        const QString tq = QStringLiteral("[") + strSelectionQuery + QStringLiteral("] AS TQ");
        animalsSql = QStringLiteral("SELECT TQ.XLSIDNo, TQ.XLSEarTag, Nz(TQ.XLSEID, '') AS XLSEID, TQ.XLSIDType FROM ") + tq
                     + QStringLiteral(" ORDER BY TQ.XLSIDType, TQ.XLSIDNo");
        movesSql = QStringLiteral("SELECT Movements.MoveLSID, Movements.MoveDate, Movements.MoveIDType, TQ.XLSIDType AS "
                                  "LSIDType FROM ")
                   + tq + QStringLiteral(" INNER JOIN Movements ON TQ.XLSIDNo = Movements.MoveLSID");
        milkFrom = tq + QStringLiteral(" INNER JOIN MilkAn ON TQ.XLSIDNo = MilkAn.MALSID");
    } else {
        animalsSql = QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, Nz(LSEID, '') AS XLSEID, LSIDType AS "
                                    "XLSIDType FROM Livestock WHERE LSSex = 'C' AND LSIDType = ")
                     + firstType + QStringLiteral(" AND Nz(LSDeleteInd, '') <> 'R' ORDER BY LSIDType, LSIDNo");
        movesSql = QStringLiteral("SELECT Movements.MoveLSID, Movements.MoveDate, Movements.MoveIDType, Livestock.LSIDType "
                                  "FROM Movements INNER JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo");
        usagesSql = QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDSID, Livestock.LSIDType FROM Usage "
                                   "INNER JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo");
        milkFrom = QStringLiteral("MilkAn INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo");
    }
    jet::RecordsetPtr animals = db.OpenRecordset(animalsSql, jet::dbOpenSnapshot);
    if (animals->EOF_()) return;
    // The selection's animals all of one stock type: its recordings are in
    // animal and day order (an animal's days are unique), which the index
    // gives without sorting every row by the stock type first.
    bool oneType = !strSelectionQuery.isEmpty();
    vb::Variant soleType;
    if (oneType) {
        jet::Field& fType = animals->Fields(QStringLiteral("XLSIDType"));
        const vb::Variant first = fType.Value();
        soleType = first;
        for (; oneType && !animals->EOF_(); animals->MoveNext()) {
            const vb::Variant t = fType.Value();
            oneType = t.IsNull() ? first.IsNull() : !first.IsNull() && vb::CStr(t) == vb::CStr(first);
        }
        animals->MoveFirst();
    }
    const QString typeCol = strSelectionQuery.isEmpty() ? QStringLiteral("Livestock.LSIDType") : QStringLiteral("TQ.XLSIDType");
    jet::RecordsetPtr moves = db.OpenRecordset(
        movesSql
            + QStringLiteral(" WHERE Movements.MoveType = 'M' AND Left(Movements.MoveIDType, 1) IN ('B', 'P', 'Y', 'Z') "
                             "ORDER BY ")
            + typeCol
            + QStringLiteral(", Movements.MoveLSID, Movements.MoveDate, Left(Movements.MoveIDType, 1)"),
        jet::dbOpenSnapshot);
    if (moves->EOF_()) return;
    // The calvings and dryings-off: the items of those kinds are read first
    // and the usages picked by their numbers, where a join with the items
    // beside the selection costs the engine a scan of the items per row.
    struct Use {
        std::int32_t id;
        QString type;
        vb::Variant date;
        std::int32_t item;
        QString fixed;
    };
    std::vector<Use> uses;
    bool repeated = false;   // the selection lists an animal twice
    {
        std::map<std::int32_t, QString> kinds;
        QStringList itemNumbers;   // the items' numbers, written into the selection's read of the usages
        jet::RecordsetPtr items = db.OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock WHERE DSFixed IN ('B', 'D')"), jet::dbOpenSnapshot);
        {
            jet::Field& fNo = items->Fields(QStringLiteral("DSIDNo"));
            jet::Field& fFixed = items->Fields(QStringLiteral("DSFixed"));
            for (; !items->EOF_(); items->MoveNext()) {
                const vb::Variant no = fNo.Value();
                kinds[static_cast<std::int32_t>(vb::NzLng(no))] = vb::NzStr(fFixed.Value());
                if (!no.IsNull()) itemNumbers << QString::number(vb::NzLng(no));
            }
        }
        items->Close();
        std::vector<double> moments;
        // The entry numbers of the usages read in one pass over the calvings
        // and dryings-off (their order among usages alike in the keys below).
        std::vector<double> entries;
        if (!strSelectionQuery.isEmpty()) {
            // The selection's usages: every calving and drying-off of the file
            // is read once through the item numbers and those of the
            // selection's animals kept (once for each row the selection gives
            // the animal, with that row's stock type, as the join gave them),
            // where the join reads every usage of each animal to pick these.
            std::unordered_map<std::int32_t, std::vector<QString>> selected;
            {
                jet::Field& fNo = animals->Fields(QStringLiteral("XLSIDNo"));
                jet::Field& fType = animals->Fields(QStringLiteral("XLSIDType"));
                for (; !animals->EOF_(); animals->MoveNext()) {
                    const vb::Variant no = fNo.Value();
                    if (no.IsNull()) continue;
                    auto& types = selected[static_cast<std::int32_t>(vb::NzLng(no))];
                    types.push_back(vb::NzStr(fType.Value()));
                    repeated = repeated || types.size() > 1;
                }
                animals->MoveFirst();
            }
            // The items' numbers just read are written in, in place of the
            // items read again for the query (no item, no usage).
            if (itemNumbers.isEmpty()) return;
            // With the cattle's usages asked, the stock types are read
            // besides and those of the cattle kept as they are read.
            jet::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDSID, Usage.UseID")
                    + (pCattleUsages ? QStringLiteral(", Usage.UseLSIDType") : QString())
                    + QStringLiteral(" FROM Usage WHERE Usage.UseDSID IN (") + itemNumbers.join(QStringLiteral(", "))
                    + QLatin1Char(')'),
                jet::dbOpenSnapshot);
            jet::Field& fId = rs->Fields(QStringLiteral("UseLSID"));
            jet::Field& fDate = rs->Fields(QStringLiteral("UseDate"));
            jet::Field& fItem = rs->Fields(QStringLiteral("UseDSID"));
            jet::Field& fEntry = rs->Fields(QStringLiteral("UseID"));
            jet::Field* fType = pCattleUsages ? &rs->Fields(QStringLiteral("UseLSIDType")) : nullptr;
            std::vector<summarydata::ItemUse> cattle;
            bool plainTypes = fType != nullptr;
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Variant idValue = fId.Value();
                if (plainTypes) {
                    const vb::Variant t = fType->Value();
                    if (!t.IsNull()) {
                        const QString text = vb::CStr(t);
                        for (const QChar c : text) plainTypes = plainTypes && c.unicode() < 0x80;
                        if (plainTypes && !text.isEmpty()
                            && (text.at(0) == QLatin1Char('B') || text.at(0) == QLatin1Char('b'))) {
                            cattle.push_back({idValue, fDate.Value(), fItem.Value()});
                        }
                    }
                }
                if (idValue.IsNull()) continue;
                const auto animal = selected.find(static_cast<std::int32_t>(vb::NzLng(idValue)));
                if (animal == selected.end()) continue;
                const vb::Variant itemValue = fItem.Value();
                const std::int32_t item = static_cast<std::int32_t>(vb::NzLng(itemValue));
                const auto kind = kinds.find(item);
                if (itemValue.IsNull() || kind == kinds.end()) continue;
                const vb::Variant date = fDate.Value();
                const double entry = vb::NzDbl(fEntry.Value());
                for (const QString& type : animal->second) {
                    uses.push_back({animal->first, type, date, item, kind->second});
                    moments.push_back(summarydata::MomentOf(date));
                    entries.push_back(entry);
                }
            }
            rs->Close();
            if (plainTypes) *pCattleUsages = std::move(cattle);
        } else {
            jet::RecordsetPtr rs = db.OpenRecordset(
                usagesSql
                    + QStringLiteral(" WHERE Usage.UseDSID IN (SELECT DSIDNo FROM Deadstock WHERE DSFixed IN ('B', 'D'))"),
                jet::dbOpenSnapshot);
            jet::Field& fId = rs->Fields(QStringLiteral("UseLSID"));
            jet::Field& fDate = rs->Fields(QStringLiteral("UseDate"));
            jet::Field& fItem = rs->Fields(QStringLiteral("UseDSID"));
            jet::Field& fType = rs->Fields(QStringLiteral("LSIDType"));
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Variant itemValue = fItem.Value();
                const std::int32_t item = static_cast<std::int32_t>(vb::NzLng(itemValue));
                const auto kind = kinds.find(item);
                if (itemValue.IsNull() || kind == kinds.end()) continue;
                const vb::Variant date = fDate.Value();
                uses.push_back({static_cast<std::int32_t>(vb::NzLng(fId.Value())), vb::NzStr(fType.Value()), date, item,
                                kind->second});
                moments.push_back(summarydata::MomentOf(date));
            }
            rs->Close();
        }
        // Put in the animals' order here (stock type, animal, moment, a
        // calving before a drying-off): a query's sort costs many times more.
        // Usages alike in those keep the order the join read them in: an
        // animal's usages in the order they were entered.
        std::vector<size_t> order(uses.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
            const Use& a = uses[x];
            const Use& b = uses[y];
            if (const int c = a.type.compare(b.type, Qt::CaseInsensitive); c != 0) return c < 0;
            if (a.id != b.id) return a.id < b.id;
            if (moments[x] != moments[y]) return moments[x] < moments[y];
            const bool ac = a.fixed == QLatin1String("B"), bc = b.fixed == QLatin1String("B");
            if (ac != bc) return ac;
            return !entries.empty() && entries[x] < entries[y];
        });
        std::vector<Use> sorted;
        sorted.reserve(uses.size());
        for (size_t i : order) sorted.push_back(std::move(uses[i]));
        uses = std::move(sorted);
    }
    if (uses.empty()) return;
    const QString q = QStringLiteral("(Nz(MilkAn.MAQty1, 0) + Nz(MilkAn.MAQty2, 0) + Nz(MilkAn.MAQty3, 0))");
    const QString gy = QStringLiteral("IIf(") + q + QStringLiteral(" > 0 AND ") + q + QStringLiteral(" <= 99, 1, 0)");
    auto good = [](const char* f) { return QStringLiteral("IIf(Nz(MilkAn.%1, 0) > 0, 1, 0)").arg(QLatin1String(f)); };
    const QString gf = good("MAFat"), gp = good("MAProtein"), gl = good("MALactose"), gc = good("MACellCount");
    // The selection's animals all of one (known) stock type, none listed
    // twice: their recordings are picked by the selection's numbers with the
    // type written in, where a join looks the animal up again for each one.
    QString milkType = typeCol, milkSource = milkFrom;
    const bool picked = oneType && !repeated && !soleType.IsNull();
    if (picked) {
        milkType = ulvshared::SqlQuote(vb::CStr(soleType));
        milkSource = QStringLiteral("MilkAn WHERE MilkAn.MALSID IN (SELECT TQ.XLSIDNo FROM [") + strSelectionQuery
                     + QStringLiteral("] AS TQ)");
    }
    QString milkFromDay;   // the recordings' first day read, written into the picked ones' read
    // The recordings are read first without their official flags, which
    // the cows' walk works out from each row's values; should a row hold
    // values it cannot test as the query does, they are read again with
    // the query's flags.
    auto milkSql = [&](bool flags) {
        QString sql = QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, MilkAn.MAQty1, MilkAn.MAQty2, MilkAn.MAQty3, "
                                     "MilkAn.MAFat, MilkAn.MAProtein, MilkAn.MALactose, MilkAn.MACellCount, ");
        if (flags)
            sql += QStringLiteral("IIf(") + gy + QStringLiteral(" + ") + gf + QStringLiteral(" + ") + gp
                   + QStringLiteral(" + ") + gl + QStringLiteral(" >= 2, 1, 0) AS IORD, IIf(") + gf + QStringLiteral(" + ")
                   + gp + QStringLiteral(" + ") + gl + QStringLiteral(" = 0 AND ") + gc
                   + QStringLiteral(" = 1, 1, 0) AS QORD, ");
        return sql + milkType + QStringLiteral(" AS LSIDType FROM ") + milkSource + milkFromDay + QStringLiteral(" ORDER BY ")
               + (oneType ? QString() : typeCol + QStringLiteral(", ")) + QStringLiteral("MilkAn.MALSID, MilkAn.MADate");
    };
    PublicFunctions& pf = *xavora::pf;
    std::shared_ptr<CAnimals> collection = holder.Animals();
    auto idOf = [](jet::Recordset& rs, const char* f) { return static_cast<std::int32_t>(vb::NzLng(rs(QString::fromLatin1(f)))); };
    // The cows, with their calvings, dry-offs and movements.
    auto makeCows = [&] {
        size_t usePos = 0;
        for (jet::Recordset& a = *animals; !a.EOF_(); a.MoveNext()) {
            const std::int32_t id = idOf(a, "XLSIDNo");
            const QString type = vb::NzStr(a(QStringLiteral("XLSIDType")));
            auto atThisOrNext = [&](jet::Recordset& rs, const char* idField) {
                while (!rs.EOF_() && !pf.ThisOrNextAnimal(idOf(rs, idField), vb::NzStr(rs(QStringLiteral("LSIDType"))), id, type))
                    rs.MoveNext();
            };
            atThisOrNext(*moves, "MoveLSID");
            while (usePos < uses.size() && !pf.ThisOrNextAnimal(uses[usePos].id, uses[usePos].type, id, type)) ++usePos;
            QString tag = vb::NzStr(a(QStringLiteral("XLSEarTag")));
            QString mainId = QString::number(id);
            std::shared_ptr<CLivestock> cow = collection->Create(tag, vb::NzStr(a(QStringLiteral("XLSEID"))), mainId, id);
            if (!cow) continue;
            cow->LSIDType = type;
            cow->SetLactations = true;
            for (; usePos < uses.size() && uses[usePos].id == id; ++usePos) {
                const Use& u = uses[usePos];
                auto holderOf = u.fixed == QLatin1String("B") ? cow->Calvings() : cow->Usages();
                holderOf->Usages()->Create(vb::CDate(u.date), u.item, u.fixed);
            }
            for (; !moves->EOF_() && idOf(*moves, "MoveLSID") == id; moves->MoveNext())
                cow->Movements()->Movements()->Create(vb::CDate((*moves)(QStringLiteral("MoveDate"))),
                                                   vb::NzStr((*moves)(QStringLiteral("MoveIDType"))).left(1).toUpper(),
                                                   QString());
        }
    };
    // The herd's recording days are read once for each stock type, where the
    // cows would each walk the dates' cursor to their lactations.
    QString lastType;
    bool haveDays = false;
    CAniHandling::HerdRecordingDays days;
    jet::RecordsetPtr milk;
    bool flagsFromValues = true;
    // The recordings read, with their official flags when the values cannot
    // give them; none read: nothing is loaded.
    auto openMilk = [&]() -> bool {
        milk = db.OpenRecordset(milkSql(false), jet::dbOpenSnapshot);
        if (milk->EOF_()) return false;
        flagsFromValues = CAniHandling::RecordingValuesGiveFlags(*milk);
        if (!flagsFromValues) {
            milk->Close();
            milk = db.OpenRecordset(milkSql(true), jet::dbOpenSnapshot);
            if (milk->EOF_()) return false;
        }
        return true;
    };
    const bool cut = picked && lngYieldsFrom > 0 && lngRecordedFrom > 0;
    // With the cut, the cows' recordings are read in a few groups, each
    // from the first day of a quarter on for the cows whose first day read
    // is in it: each cow walks her group's recordings.
    std::vector<jet::RecordsetPtr> groupMilk;
    std::vector<bool> groupFlags;
    std::unordered_map<std::int32_t, std::size_t> groupOf;
    std::unordered_map<std::int32_t, std::int32_t> firstLactation;
    if (!cut) {
        if (!openMilk()) return;
        makeCows();
    } else {
        // The cows are made first, so that their lactations tell which of
        // their recordings the figures asked read; the herd's recording days
        // of their one stock type are read with them.
        makeCows();
        lastType = vb::CStr(soleType);
        days = CAniHandling::ReadHerdRecordingDays(handling.GetMilkRecordingDatesRS(lastType, blnQORD));
        haveDays = true;
        std::optional<std::vector<std::pair<std::int32_t, Day>>> from;
        if (!days.failure && days.errors.empty())
            from = RecordingsNeededFrom(collection->NewEnum(), lngYieldsFrom, lngRecordedFrom, firstLactation);
        if (from && !from->empty()) {
            auto quarterOf = [](Day d) {
                const vb::Date date{double(d)};
                return std::min(d, DayOf(vb::DateSerial(vb::Year(date), 1 + 3 * ((vb::Month(date) - 1) / 3), 1)));
            };
            for (auto& [id, day] : *from) day = quarterOf(day);
            std::sort(from->begin(), from->end(), [](const auto& x, const auto& y) {
                return x.second != y.second ? x.second < y.second : x.first < y.first;
            });
            const QString picks = milkSource;
            for (std::size_t i = 0; i < from->size();) {
                const Day day = (*from)[i].second;
                QStringList ids;
                for (; i < from->size() && (*from)[i].second == day; ++i) {
                    ids << QString::number((*from)[i].first);
                    groupOf[(*from)[i].first] = groupMilk.size();
                }
                milkSource = QStringLiteral("MilkAn WHERE MilkAn.MALSID IN (") + ids.join(QStringLiteral(", "))
                             + QLatin1Char(')');
                milkFromDay = QStringLiteral(" AND MilkAn.MADate >= ") + ulvshared::SqlDate(vb::Date(double(day)));
                // A group without a recording then (each of its cows has
                // one): every recording, as without the cut.
                if (!openMilk()) {
                    groupMilk.clear();
                    break;
                }
                groupMilk.push_back(milk);
                groupFlags.push_back(flagsFromValues);
            }
            milkSource = picks;
            milkFromDay.clear();
        }
        if (groupMilk.empty()) {
            groupOf.clear();
            if (!openMilk()) {
                collection->Clear();
                return;
            }
        }
    }
    for (const auto& cow : collection->NewEnum()) {
        if (!haveDays || cow->LSIDType != lastType) {
            days = CAniHandling::ReadHerdRecordingDays(handling.GetMilkRecordingDatesRS(cow->LSIDType, blnQORD));
            lastType = cow->LSIDType;
            haveDays = true;
        }
        if (!groupMilk.empty()) {
            // A cow without a lactation walks none of her recordings; the
            // others are given none of the lactations before the first read.
            const auto group = groupOf.find(cow->LSIDNo);
            const std::size_t g = group == groupOf.end() ? 0 : group->second;
            const auto first = firstLactation.find(cow->LSIDNo);
            handling.SetCowLactationMilkDetails(*cow, groupMilk[g], days, dtmLactationEnd, blnQORD, blnOfficialYieldOnly,
                                                blnICAR, groupFlags[g], first == firstLactation.end() ? 1 : first->second);
            continue;
        }
        handling.SetCowLactationMilkDetails(*cow, milk, days, dtmLactationEnd, blnQORD, blnOfficialYieldOnly, blnICAR,
                                            flagsFromValues);
    }
    for (const auto& rs : groupMilk) rs->Close();
    if (!groupMilk.empty()) return;
    milk->Close();
}

} // namespace Xav_Functions_Vorlen
