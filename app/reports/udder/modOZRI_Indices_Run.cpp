// The udder-health run driver and its herd event loop: one engine run for one
// report type, from set-up to the written working table or the handed-back
// herd monthly details.
#include "app/reports/udder/modOZRI_Indices.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_HerdEventLoop.h"
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Error.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace modOZRI_Indices {

namespace {

// The engine of the run in progress; empty between runs.
std::shared_ptr<clsOZRIReports> m_objOZRIReports;

const QString kUlvAnimals = QStringLiteral("UlvAnimals.dll");

// Clears the run's engine however the run ends, so that a failed run does
// not keep later runs out.
struct RunRelease {
    ~RunRelease() { m_objOZRIReports.reset(); }
};

} // namespace

namespace detail {

StreamKeyT StreamKey(std::int32_t lngLSID, vb::Date dtm)
{
    // Whole days, kept above 0 for any date the data set can hold.
    return static_cast<StreamKeyT>(lngLSID) * 10'000'000 +
           static_cast<StreamKeyT>(std::floor(dtm.serial)) + 5'000'000;
}

StreamKeyT StreamKey(std::int32_t lngLSID, const vb::Variant& vntDate)
{
    return StreamKey(lngLSID, (vntDate.IsNull() || vntDate.IsEmpty()) ? vb::Date() : vb::CDate(vntDate));
}

void SortGoneCows(const jet::RecordsetPtr& rsCows, const char* cowId, const jet::RecordsetPtr& rsOn, KeyFields& onKey,
                  const jet::RecordsetPtr& rsOff, KeyFields& offKey, vb::Date dtmRecordingDate,
                  vb::Date dtmFirstCounted, std::vector<std::int32_t>& gone, std::vector<std::int32_t>& others)
{
    gone.clear();
    others.clear();
    std::vector<std::pair<std::int32_t, bool>> cows;   // the cow, gone
    jet::Field& id = rsCows->Fields(QLatin1String(cowId));
    auto walk = [](const jet::RecordsetPtr& rs, KeyFields& key, StreamKeyT endKey, StreamKeyT from, StreamKeyT& last) {
        bool before = true;
        last = -1;
        for (StreamKeyT k = key(rs); k <= endKey; k = key(rs)) {
            if (k >= from) before = false;
            last = k;
            rs->MoveNext();
        }
        return before;
    };
    for (; !rsCows->EOF_(); rsCows->MoveNext()) {
        double cow = 0;
        const std::int32_t L = id.NumberValue(cow) && cow == static_cast<double>(static_cast<std::int32_t>(cow))
                                   ? static_cast<std::int32_t>(cow)
                                   : id.Value().ToLong();
        for (auto [rs, key] : {std::pair{&rsOn, &onKey}, std::pair{&rsOff, &offKey}})
            while (!(*rs)->EOF_() && key->Animal(*rs) < L) (*rs)->MoveNext();
        const StreamKeyT endKey = StreamKey(L, dtmRecordingDate), from = StreamKey(L, dtmFirstCounted);
        StreamKeyT lastOff = -1, lastOn = -1;
        const bool offBefore = walk(rsOff, offKey, endKey, from, lastOff);
        const bool onBefore = walk(rsOn, onKey, endKey, from, lastOn);
        cows.emplace_back(L, offBefore && onBefore && lastOff >= 0 && lastOn <= lastOff);
    }
    for (const jet::RecordsetPtr* rs : {&rsCows, &rsOn, &rsOff})
        if (!(*rs)->BOF_() || !(*rs)->EOF_()) (*rs)->MoveFirst();
    std::stable_sort(cows.begin(), cows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < cows.size();) {
        std::size_t j = i + 1;
        while (j < cows.size() && cows[j].first == cows[i].first) ++j;
        if (cows[i].first <= 0) {
            gone.clear();
            others.clear();
            return;
        }
        (j - i == 1 && cows[i].second ? gone : others).push_back(cows[i].first);
        i = j;
    }
    if (others.empty()) gone.clear();
}

QString AnimalsOrSinceSQL(const char* lsid, const char* date, std::int32_t lngFirst, std::int32_t lngLast,
                          vb::Date dtmSince)
{
    // "+ 0" keeps the rows read in their stored order, not through an index.
    const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(dtmSince.serial)));
    return QStringLiteral("(") + QLatin1String(lsid) + QStringLiteral(" + 0 BETWEEN ") + QString::number(lngFirst) +
           QStringLiteral(" AND ") + QString::number(lngLast) + QStringLiteral(" OR ") + QLatin1String(date) +
           QStringLiteral(" >= #") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("#)");
}

QString HerdCowsSQL(const QString& strAniSelectQuery, bool blnDueDates, bool blnLactNos)
{
    return QStringLiteral("SELECT   XLSIDNo AS LSIDNo") +
           (blnLactNos ? QStringLiteral(",   TQ.LactNo AS CurrentLactNo") : QString()) +
           (blnDueDates ? QStringLiteral(",   TQ.DueDateSort") : QString()) + QStringLiteral(" FROM   [") +
           PlainObjectName(strAniSelectQuery) + QStringLiteral("] AS TQ ORDER BY   XLSIDNo");
}

bool SelectionGivesDueDates(jet::Database& db, const QString& strAniSelectQuery)
{
    jet::QueryDefPtr q;
    try {
        q = db.QueryDefs(PlainObjectName(strAniSelectQuery));
    } catch (...) {
        // Not a saved query (a table, or no such name): read as it always was.
        return true;
    }
    const std::vector<jet::ColumnDef> columns = q ? q->Columns() : std::vector<jet::ColumnDef>{};
    if (columns.empty()) return true;
    return std::any_of(columns.begin(), columns.end(), [](const jet::ColumnDef& c) {
        return c.name.compare(QLatin1String("DueDateSort"), Qt::CaseInsensitive) == 0;
    });
}

QString HerdEventsSQL(jet::Database& db, const QString& strAlso, bool blnServicesWhole, bool blnUseType,
                      HerdEventCodes* codes)
{
    if (codes) *codes = HerdEventCodes{};
    // The products are few and the events many: the products the loop takes
    // are found first, so each event is tested by its product number alone.
    // The events are still read in the same order as they stand.  Each
    // product's fixed code and its place among the codes (as the events'
    // own statement would work them out) are read with it, so the events are
    // given them by their product number instead of by a join.
    QString fixed, zi, whole;
    struct Product {
        std::int32_t number;
        vb::Variant code, rank;
    };
    std::vector<Product> products;
    bool unique = true;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT   DSIDNo,   iif(DSFixed LIKE '[BPHURDZLA]', 1, 0) AS FixedUse,   "
                           "iif(DSIDType = 'ZI', 1, 0) AS ZIUse,   DSFixed,   "
                           "instr('BPH URWZLAD',DSFixed) AS FixedRank "
                           "FROM   Deadstock "
                           "WHERE   DSLTypeUse LIKE '*B*' AND   (DSFixed LIKE '[BPHURDZLA]' OR DSIDType = 'ZI')"),
            jet::dbOpenSnapshot);
        jet::Field& id = rs->Fields(QStringLiteral("DSIDNo"));
        jet::Field& fixedUse = rs->Fields(QStringLiteral("FixedUse"));
        jet::Field& ziUse = rs->Fields(QStringLiteral("ZIUse"));
        jet::Field& code = rs->Fields(QStringLiteral("DSFixed"));
        jet::Field& rank = rs->Fields(QStringLiteral("FixedRank"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t n = vb::CLng(id.Value());
            const QString number = QString::number(n);
            bool taken = true;
            if (vb::CLng(fixedUse.Value()) != 0) fixed += (fixed.isEmpty() ? QString() : QStringLiteral(",")) + number;
            else if (vb::CLng(ziUse.Value()) != 0) zi += (zi.isEmpty() ? QString() : QStringLiteral(",")) + number;
            else taken = false;
            if (!taken) continue;
            // The products of services, calvings and implants.
            const vb::Variant c = code.Value();
            const QString codeText = c.IsNull() ? QString() : c.ToString().trimmed();
            if (vb::CLng(fixedUse.Value()) == 0 || codeText == QLatin1String("B") || codeText == QLatin1String("U"))
                whole += (whole.isEmpty() ? QString() : QStringLiteral(",")) + number;
            for (const Product& p : products)
                if (p.number == n) unique = false;
            products.push_back({n, code.Value(), rank.Value()});
        }
        rs->Close();
    }
    QString where;
    // "+ 0" keeps the events read in their stored order, not by product.
    if (!fixed.isEmpty()) where = QStringLiteral("UseDSID + 0 IN (") + fixed + QStringLiteral(")");
    if (!zi.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(" OR ")) + QStringLiteral("(UseDSID + 0 IN (") + zi +
                 QStringLiteral(") AND UseLSID <> 0)");
    if (where.isEmpty()) where = QStringLiteral("1 = 0");
    // A further condition goes first: it is tested on every row, and leaves
    // out rows before the products are looked up.
    if (!strAlso.isEmpty()) {
        QString also = strAlso;
        if (blnServicesWhole) {
            // Any service: the products taken as services, and every
            // product, whatever its code, for an event typed "ZI" (blanks
            // about the type included).
            also = QStringLiteral("(") + strAlso + QStringLiteral(" OR UseDSIDType LIKE '*ZI*'") +
                   (whole.isEmpty() ? QString() : QStringLiteral(" OR UseDSID + 0 IN (") + whole + QStringLiteral(")")) +
                   QStringLiteral(")");
        }
        where = also + QStringLiteral(" AND (") + where + QStringLiteral(")");
    }
    // A product number given twice would join its event to each of its
    // products: those events are joined as they stand.
    if (!unique || products.empty())
        return QStringLiteral(
                   "SELECT   UseLSID,   UseDate,   UseDSIDType,   DSFixed,   UseQuarterFL,   UseQuarterFR,   UseQuarterBL,   "
                   "UseQuarterBR,   UseDSLoc,   UseAddInfo1,   UseSubType,   ") +
               (blnUseType ? QStringLiteral("UseType,   ") : QString()) +
               QStringLiteral("iif(Usage.UseDSIDType = 'ZI', 4, instr('BPH URWZLAD',Deadstock.DSFixed)) AS EventRank "
                              "FROM   Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                              "WHERE   ") +
               where;
    // The value of each product, chosen by the event's product number in a
    // few halving steps.
    std::sort(products.begin(), products.end(),
              [](const Product& a, const Product& b) { return a.number < b.number; });
    auto byProduct = [&products](auto literal) {
        auto pick = [&](auto& self, std::size_t from, std::size_t to) -> QString {
            if (to - from == 1)
                return QStringLiteral("iif(Usage.UseDSID = ") + QString::number(products[from].number) +
                       QStringLiteral(", ") + literal(products[from]) + QStringLiteral(", Null)");
            const std::size_t half = from + (to - from) / 2;
            return QStringLiteral("iif(Usage.UseDSID < ") + QString::number(products[half].number) +
                   QStringLiteral(", ") + self(self, from, half) + QStringLiteral(", ") + self(self, half, to) +
                   QStringLiteral(")");
        };
        return pick(pick, 0, products.size());
    };
    // With codes, each event's product number is read and its code found
    // by it (the code as the statement would give it, trimmed).
    QString code;
    if (codes) {
        codes->byNumber = true;
        codes->codes = std::make_shared<std::unordered_map<std::int32_t, QString>>();
        for (const Product& p : products)
            codes->codes->emplace(p.number, p.code.IsNull() ? QString() : p.code.ToString().trimmed());
        code = QStringLiteral("UseDSID");
    } else {
        code = byProduct([](const Product& p) {
            return p.code.IsNull() ? QStringLiteral("Null") : ulvshared::SqlQuote(p.code.ToString());
        }) + QStringLiteral(" AS DSFixed");
    }
    // The rank: every event read is of one of the products (the conditions
    // take no other), so neighbouring products of one rank are told apart
    // from the others by their numbers' range alone.
    auto rankText = [](const Product& p) {
        return p.rank.IsNull() ? QStringLiteral("Null") : QString::number(vb::CLng(p.rank));
    };
    std::vector<std::pair<std::int32_t, QString>> runs;   // the first number of each run, its rank
    for (const Product& p : products)
        if (runs.empty() || runs.back().second != rankText(p)) runs.emplace_back(p.number, rankText(p));
    auto pickRun = [&runs](auto& self, std::size_t from, std::size_t to) -> QString {
        if (to - from == 1) return runs[from].second;
        const std::size_t half = from + (to - from) / 2;
        return QStringLiteral("iif(Usage.UseDSID < ") + QString::number(runs[half].first) + QStringLiteral(", ") +
               self(self, from, half) + QStringLiteral(", ") + self(self, half, to) + QStringLiteral(")");
    };
    const QString rank = pickRun(pickRun, 0, runs.size());
    return QStringLiteral("SELECT   UseLSID,   UseDate,   UseDSIDType,   ") + code +
           QStringLiteral(",   UseQuarterFL,   UseQuarterFR,   UseQuarterBL,   "
                          "UseQuarterBR,   UseDSLoc,   UseAddInfo1,   UseSubType,   ") +
           (blnUseType ? QStringLiteral("UseType,   ") : QString()) + QStringLiteral("iif(Usage.UseDSIDType = 'ZI', 4, ") +
           rank + QStringLiteral(") AS EventRank FROM   Usage WHERE   ") + where;
}

QString HerdEventsSort()
{
    return QStringLiteral("UseLSID, UseDate, EventRank");
}

// The arrivals and departures carry the fields the loop and the engine's
// calving read (the animal and day, and a departure's sub-type and invoice
// comment), and are read in stored order and sorted as
// HerdMovesSort says: ordering them in the query walked the animal index and
// fetched every movement's row from it.  Movements of one animal and day
// keep their stored order, as the query's ordering left them.
// (The movement's kind is tested first: it leaves out most rows, and each
// pattern costs more than the rest of the test.)
QString HerdArrivalsSQL()
{
    return QStringLiteral("SELECT   MoveDate,   MoveLSID "
                          "FROM   Movements "
                          "WHERE   left(MoveIDType, 1) LIKE '[BP]' AND   MoveType = 'M' AND   MoveLSIDType LIKE 'B*'");
}

QString HerdDeparturesSQL(bool blnInvoices)
{
    // The invoice's number only when asked for: its comment is looked up
    // (HerdDepartureComment) for the one departure whose comment is read, a
    // death soon after a clinical case, not joined to every departure.
    if (!blnInvoices)
        return QStringLiteral(
            "SELECT   MoveDate,   MoveLSID,   MoveSubType "
            "FROM   Movements "
            "WHERE   left(MoveIDType, 1) LIKE '[YZ]' AND   MoveType = 'M' AND   MoveLSIDType LIKE 'B*'");
    return QStringLiteral(
        "SELECT   MoveDate,   MoveLSID,   MoveSubType,   MoveInvID "
        "FROM   Movements "
        "WHERE   left(MoveIDType, 1) LIKE '[YZ]' AND   MoveType = 'M' AND   MoveLSIDType LIKE 'B*'");
}

QString HerdDepartureComment(jet::Database& db, const vb::Variant& vntInvoice)
{
    if (vntInvoice.IsNull() || vntInvoice.IsEmpty()) return QString();
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT InvBatchNo FROM Invoice WHERE InvID = ") +
                                                QString::number(vb::CLng(vntInvoice)),
                                            jet::dbOpenSnapshot);
    QString comment;
    if (!rs->EOF_()) {
        const vb::Variant v = rs->Fields(QStringLiteral("InvBatchNo")).Value();
        if (!v.IsNull() && !v.IsEmpty()) comment = v.ToString().trimmed();
    }
    rs->Close();
    return comment;
}

QString HerdMovesSort()
{
    return QStringLiteral("MoveLSID, MoveDate");
}

QString HerdRecordingsSQL(bool blnWholeRows, const QString& strAlso)
{
    // The loop itself reads the cow, the day, the yield and the count it
    // hands the engine (the components only go into the lactation-to-date
    // figures, which read no other field of a recording).  Either is read
    // unordered and sorted as HerdRecordingsSort says: ordering the rows in
    // the query walked the animal index and fetched every recording's row
    // from it.  The lactation-to-date figures tell an official recording by
    // its values where they are plain numbers (HerdRecordingFlagsSQL where
    // they are not).
    const QString where = strAlso.isEmpty() ? QString() : QStringLiteral(" WHERE   ") + strAlso;
    if (!blnWholeRows)
        return QStringLiteral("SELECT   MALSID,   MADate,   MAQty1,   MAQty2,   MAQty3,   MACellCount FROM   MilkAn") +
               where;
    return QStringLiteral(
        "SELECT   MALSID,   MADate,   MAQty1,   MAQty2,   MAQty3,   MAFat,   MAProtein,   MALactose,   MACellCount "
        "FROM   MilkAn") + where;
}

QString HerdRecordingFlagsSQL(const QString& strAlso)
{
    const QString where = strAlso.isEmpty() ? QString() : QStringLiteral(" WHERE   ") + strAlso;
    return QStringLiteral(
        "SELECT   MALSID,   MADate,   MAQty1,   MAQty2,   MAQty3,   MAFat,   MAProtein,   MALactose,   MACellCount,   "
        "iif(MilkAn.MAQty1 + MilkAn.MAQty2 + MilkAn.MAQty3 > 0, 1, 0) AS GoodYield,   "
        "iif(MilkAn.MAFat > 0, 1, 0) AS GoodFat,   iif(MilkAn.MAProtein > 0, 1, 0) AS GoodProtein,   "
        "iif(MilkAn.MALactose > 0, 1, 0) AS GoodLactose,   iif(MilkAn.MACellCount > 0, 1, 0) AS GoodCell,   "
        "iif(GoodYield + GoodFat + GoodProtein + GoodLactose >= 2, 1, 0) AS IORD,   "
        "iif(GoodFat + GoodProtein + GoodLactose = 0 And GoodCell > 0, 1, 0) As QORD "
        "FROM   MilkAn") + where;
}

QString HerdRecordingsSort()
{
    return QStringLiteral("MALSID, MADate");
}

jet::RecordsetPtr OpenHerdStream(jet::Database& db, const QString& sql, const QString& sort)
{
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    if (!sort.isEmpty()) {
        // A stable sort: rows alike in every key keep the order they were read in.
        rs->SetSort(sort);
        rs = rs->OpenRecordset(jet::dbOpenSnapshot);
    }
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

} // namespace detail

bool UdderHealthRunActive()
{
    return m_objOZRIReports != nullptr;
}

void ProcessUdderHealthIndices(const QString& strRptType, vb::Date dtmRecordingDate, const QString& strEnterprise,
                               const QString& strAniSelectQuery, bool blnUseMonths, bool blnCurrentLactEventsOnly,
                               bool blnRecDateIsCurrent, const QString& strLactNoRange, const QString& strDiMRange,
                               std::int32_t lngMonthsToReturn, bool blnAddAllAnimals, bool blnAddLastYearsDate,
                               std::int32_t& lngLastYearsMonth, std::int32_t& lngLast3Month, bool blnUseActualRecDate,
                               bool blnPredictHighSCCFromCM, vb::DictionaryPtr& dicMonthlyDetails,
                               vb::DictionaryPtr& dicMDMap, CShowProgress* objProgress, bool& blnNoRecordings,
                               const WrittenRowFn& fnWrittenRow, std::vector<OZRIPassedOverCow>* passedOverCows,
                               CowLatestEventsMap* latestEvents)
{
    auto& g = *xavora::g;
    // One run at a time: a run whose progress lets the screens work must not
    // be joined by a second one on the same engine and working table.
    if (m_objOZRIReports || clsOZRIReports::RunInProgress())
        vb::Raise(clsOZRIReports::ErrRunInProgress, QStringLiteral("modOZRI_Indices"),
                  QStringLiteral("An udder-health report is already being worked out on this computer. Wait for it "
                                 "to finish and try again."));
    // The mastitis ranges are checked once, before anything is written: a
    // text that is no range refuses the run with one message.
    clsOZRIReports::CheckMastitisRanges(strLactNoRange, strDiMRange);

    // The animals a former run kept are not those of this one.
    KeepRunSelection(QString(), nullptr);
    m_objOZRIReports =
        std::dynamic_pointer_cast<clsOZRIReports>(modDLLCore::CreateDLLObject(kUlvAnimals, QStringLiteral("clsOZRIReports")));
    RunRelease release;
    auto aniHandling =
        std::dynamic_pointer_cast<CAniHandling>(modDLLCore::CreateDLLObject(kUlvAnimals, QStringLiteral("CAniHandling")));
    if (!m_objOZRIReports || !aniHandling)
        vb::Raise(91, QStringLiteral("modOZRI_Indices"), QStringLiteral("Object variable or With block variable not set"));
    clsOZRIReports& engine = *m_objOZRIReports;

    if (blnAddLastYearsDate) ++lngMonthsToReturn;

    // When the herd's recording dates are still to be worked out, that read
    // of every recording is also the herd loop's: the rows are read once.
    jet::RecordsetPtr rsRecordingsRead;
    if (!g.g_rsRecordingsByEnterprise) {
        rsRecordingsRead = g.DBDll->OpenRecordset(detail::HerdRecordingsSQL(true), jet::dbOpenSnapshot);
        aniHandling->ReadRecordingsFrom(rsRecordingsRead);
    }
    std::shared_ptr<jet::ado::Recordset> rsRecordings = aniHandling->GetMilkRecordingDatesRS(strEnterprise, false);
    aniHandling->ReadRecordingsFrom(nullptr);
    engine.SetReportDetail(strRptType, dtmRecordingDate, strEnterprise, lngMonthsToReturn, blnAddAllAnimals,
                           blnPredictHighSCCFromCM, blnCurrentLactEventsOnly, rsRecordings, &blnNoRecordings);

    const bool defaultSelection = strAniSelectQuery.trimmed().isEmpty();
    const QString strQueryName = QStringLiteral("TEMP_OZRI_INDICES_Q") + g.g_strPCID;
    const QString strSubQueryName = QStringLiteral("TEMP_OZRI_INDICES_SUBQ") + g.g_strPCID;
    QString selection = strAniSelectQuery;
    if (defaultSelection) {
        CreateIndicesSelectionQuery(strSubQueryName, strQueryName, strEnterprise);
        selection = strQueryName;
    }
    engine.AniSelectQuery(selection);

    std::shared_ptr<jet::ado::Recordset> rsMonthEnds;
    engine.CreateOZRIMonthEndDates(blnUseMonths, blnAddLastYearsDate, blnRecDateIsCurrent, blnUseActualRecDate,
                                   lngLastYearsMonth, lngLast3Month, &rsMonthEnds);
    std::int32_t lngFirstMonth = blnRecDateIsCurrent ? 0 : 1;
    engine.SetReportDataStructure();

    // The herd analyses read the selected animals again for their drill-down
    // lines: their run reads the selection whole once and keeps it for them.
    const bool keepSelection =
        !defaultSelection && (strRptType == QLatin1String("HPMA") || strRptType == QLatin1String("HPSCC"));
    jet::RecordsetPtr rsSelection;
    ProcessHerdEvents(strRptType, selection, dtmRecordingDate, rsMonthEnds, lngMonthsToReturn, lngFirstMonth,
                      blnAddLastYearsDate, strLactNoRange, strDiMRange, objProgress, lngLastYearsMonth,
                      keepSelection ? &rsSelection : nullptr, rsRecordingsRead, latestEvents);

    if (strRptType != QLatin1String("HDSUM") && strRptType != QLatin1String("BASEDETAIL")) {
        engine.OnWrittenRow(fnWrittenRow);
        engine.WriteOZRIDataToFile();
    } else {
        std::function<void()> step;
        if (objProgress) step = [objProgress] { objProgress->IncrementProgress(1); };
        engine.FinalizeArray(step);
        dicMonthlyDetails = engine.GetMonthlyDetails();
        dicMDMap = engine.GetMDMap();
        if (passedOverCows) *passedOverCows = engine.PassedOverCows();
    }
    m_objOZRIReports.reset();
    if (rsSelection) KeepRunSelection(selection, rsSelection);

    if (defaultSelection) {
        xavora::DAO_ADO->DBDeleteTempQuery(strQueryName);
        xavora::DAO_ADO->DBDeleteTempQuery(strSubQueryName);
    }
}

void CreateIndicesSelectionQuery(const QString& strQueryName, const QString& strSubQueryName,
                                 const QString& strLSIDType)
{
    auto sel =
        std::dynamic_pointer_cast<clsAniSelectSQL>(modDLLCore::CreateDLLObject(kUlvAnimals, QStringLiteral("clsAniSelectSQL")));
    if (!sel) vb::Raise(91, QStringLiteral("modOZRI_Indices"), QStringLiteral("Object variable or With block variable not set"));
    sel->SubQueryName = strSubQueryName;
    sel->Returns->DueDate = true;
    sel->Returns->EarTag = true;
    sel->Returns->MgtCode = true;
    sel->Returns->LactNo = true;
    sel->Returns->PedDetail = true;
    sel->Returns->DestinationData = true;
    sel->Returns->SaleData = true;
    sel->Selection->LSIDType = strLSIDType;
    sel->Selection->RealSex = QStringLiteral("F");
    const QString sql = sel->sql();
    xavora::DAO_ADO->DBDeleteTempQuery(strQueryName);
    xavora::g->DBDll->CreateQueryDef(strQueryName, sql);
}

void ProcessHerdEvents(const QString& strRptType, const QString& strAniSelectQuery, vb::Date dtmRecordingDate,
                       AdoRecordsetPtr& rsMonthEnds, std::int32_t lngMonthsToReturn, std::int32_t& lngFirstMonth,
                       bool blnAddLastYearsDate, const QString& strLactNoRange, const QString& strDiMRange,
                       CShowProgress* objProgress, std::int32_t lngLastYearsMonth, jet::RecordsetPtr* rsSelection,
                       const jet::RecordsetPtr& rsRecordingsRead, CowLatestEventsMap* latestEvents)
{
    if (!m_objOZRIReports)
        vb::Raise(91, QStringLiteral("modOZRI_Indices"), QStringLiteral("Object variable or With block variable not set"));
    detail::RunHerdEventLoop(*m_objOZRIReports, *xavora::g->DBDll, strRptType, strAniSelectQuery, dtmRecordingDate,
                             rsMonthEnds, lngMonthsToReturn, lngFirstMonth, blnAddLastYearsDate, strLactNoRange,
                             strDiMRange, objProgress, lngLastYearsMonth, rsSelection, rsRecordingsRead, latestEvents);
}

} // namespace modOZRI_Indices
