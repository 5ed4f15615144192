// The fertility data run: every animal of a stock type on the holding (or one
// animal) passed through the fertility engine in report mode, which keeps the
// shared fertility picture on g (the fertility recordset and lists) that the
// reports and the diary's fertility reminders read.  Days at risk follow.
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling_Queries.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <set>

namespace {

using fertility_queries::typeCondition;

// The animals of the run with what the engine is started with: those of
// the stock type (and sex) whose last movement keeps them on the holding.
const QString kLastMove = QStringLiteral("MoveLast.MoveLastType LIKE '*M*'");
const QString kStaysOnHolding = QStringLiteral("MoveLast.MoveIDType like '[!ZY]*'");

QString animalsStayingOnHolding();

QString animalQuery(std::int32_t lngLSIDNoIn, const QString& strLSTypeIn, const QString& strSexIn,
                    bool blnExcludeReferenceAnimals)
{
    QString sql = QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSEarTag, Livestock.LSMgtCode, Livestock.LSIDType, Livestock.LSDOB, "
        "Livestock.LSBreed, Sex.SexReal, "
        "iif(isnull(MoveLast.MoveIDType), '', MoveLast.MoveIDType) AS MoveIDType, "
        "Not StockTypes.STBNoFlag AS Dairy "
        "FROM ((Livestock "
        "LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType) "
        "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left$(Livestock.LSIDType, 1) = Sex.SexAT)) "
        "LEFT JOIN Movements As MoveLast ON MoveLast.MoveLSID = Livestock.LSIDNo AND (") +
                  kLastMove + QStringLiteral(") = (Livestock.LSIDNo = Livestock.LSIDNo) WHERE ");
    QStringList conditions;
    if (lngLSIDNoIn >= 1) {
        conditions << QStringLiteral("Livestock.LSIDNo = ") + QString::number(lngLSIDNoIn);
    } else {
        conditions << typeCondition(QStringLiteral("Livestock.LSIDType"), strLSTypeIn);
        if (blnExcludeReferenceAnimals) conditions << QStringLiteral("Livestock.LSDeleteInd <> 'R'");
        if (!strSexIn.isEmpty()) {
            if (strSexIn == QLatin1String("M") || strSexIn == QLatin1String("F"))
                conditions << QStringLiteral("Sex.SexReal = ") + ulvshared::SqlQuote(strSexIn);
            else
                conditions << QStringLiteral("Sex.Sex = ") + ulvshared::SqlQuote(strSexIn);
        }
        conditions << kStaysOnHolding;
        // The same animals again, found from their last movements: the few
        // on the holding are then read by their numbers, not every animal
        // of the file.
        conditions << QStringLiteral("Livestock.LSIDNo IN ") + animalsStayingOnHolding();
    }
    return sql + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY LSIDNo");
}

// The animals a whole-herd run may pass through the engine, for its event
// rows: every animal whose last movement keeps it on the holding (the run
// takes those of its stock type and sex among them).
QString animalsStayingOnHolding()
{
    return QStringLiteral("(SELECT MoveLast.MoveLSID FROM Movements As MoveLast WHERE ") + kLastMove +
           QStringLiteral(" AND ") + kStaysOnHolding + QLatin1Char(')');
}

std::set<std::int32_t> idsOf(jet::Database& db, const QString& sql)
{
    std::set<std::int32_t> out;
    auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) out.insert(vb::CLng(rs->Fields(0L).Value()));
    rs->Close();
    return out;
}

// Before a whole-herd run: takes off the fertility lists and out of the
// fertility recordset every animal of the run's stock type (and sex) that the
// run no longer selects (left the holding, made a reference animal, never
// moved on), and every animal no longer on file, so that the picture holds
// only what the run is about to write.
void clearUnselected(Declarations& g, jet::Database& db, const std::set<std::int32_t>& selected,
                     const QString& strLSTypeIn, const QString& strSexIn)
{
    QString scopeSql = QStringLiteral(
        "SELECT Livestock.LSIDNo FROM Livestock "
        "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left$(Livestock.LSIDType, 1) = Sex.SexAT) WHERE ") +
                       typeCondition(QStringLiteral("Livestock.LSIDType"), strLSTypeIn);
    if (strSexIn == QLatin1String("M") || strSexIn == QLatin1String("F"))
        scopeSql += QStringLiteral(" AND Sex.SexReal = ") + ulvshared::SqlQuote(strSexIn);
    else if (!strSexIn.isEmpty())
        scopeSql += QStringLiteral(" AND Sex.Sex = ") + ulvshared::SqlQuote(strSexIn);
    // The animals in scope and on file are read only once there is a listed
    // animal or a fertility row that the run did not select.
    std::set<std::int32_t> inScope, onFile;
    bool read = false;
    auto stale = [&](std::int32_t id) {
        if (selected.count(id)) return false;
        if (!read) {
            inScope = idsOf(db, scopeSql);
            onFile = idsOf(db, QStringLiteral("SELECT LSIDNo FROM Livestock"));
            read = true;
        }
        return inScope.count(id) || !onFile.count(id);
    };

    for (auto* list : {&g.g_dicNotSeenBulling, &g.g_dicNotServed, &g.g_dicReturnList, &g.g_dicDueForPD,
                       &g.g_dicDueToDryByDue, &g.g_dicDueToDryByCalved, &g.g_dicDueToCalve, &g.g_dicCalved,
                       &g.g_dicDue, &g.g_dicAssumedPDPlus, &g.g_dicNotInCalf, &g.g_dicFemaleBovines,
                       &g.g_dicVetActionRequired, &g.g_dicEventAfterPDPlus}) {
        if (!list->isSet()) continue;
        vb::Dictionary& dic = **list;
        for (const vb::Variant& key : dic.Keys())
            if (stale(vb::CLng(key))) dic.Remove(key);
    }

    if (!g.g_rsFertilityData) return;
    jet::ado::Recordset& rs = *g.g_rsFertilityData;
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        if (stale(vb::CLng(rs.Fields(QStringLiteral("LSIDNo")).Value()))) rs.Delete();
        rs.MoveNext();
    }
}

} // namespace

void CAniHandling::GatherFertilityData(const vb::Variant& dtmTodayIn, std::int32_t lngLSIDNoIn,
                                       const QString& strLSTypeIn, std::int32_t /*lngGroupIn*/,
                                       const QString& strSexIn, std::int32_t /*aslStatus*/,
                                       bool blnExcludeReferenceAnimals)
{
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, QStringLiteral("CAniHandling.GatherFertilityData"));
    if (g->g_NoFertility) return;
    jet::Database& db = *g->DBDll;

    CFertility fert;
    fert.Init_Class();
    vb::Date today;
    if (!dtmTodayIn.IsEmpty() && !dtmTodayIn.IsNull()) today = vb::CDate(dtmTodayIn);
    fert.DateToday(today.serial != 0.0 ? today : g->g_dtmToday);
    fert.FertilityReports(true);
    fert.SetUpReportsDictionaries();

    auto rsAnimals = db.OpenRecordset(animalQuery(lngLSIDNoIn, strLSTypeIn, strSexIn, blnExcludeReferenceAnimals),
                                      jet::dbOpenSnapshot);
    const bool noAnimals = rsAnimals->BOF_() && rsAnimals->EOF_();

    // A whole-herd run reads the events of the animals it may run over only:
    // those of animals that have left would be passed over.  When the run's
    // animals are a quarter or more of the file's, their events are found in
    // one pass over the usage rows.
    bool manyAnimals = false;
    if (lngLSIDNoIn < 1 && !noAnimals) {
        auto rsCount = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Livestock"), jet::dbOpenSnapshot);
        const double onFile = rsCount->EOF_() ? 0.0 : vb::NzDbl(rsCount->Fields(0L).Value());
        rsCount->Close();
        manyAnimals = 4.0 * double(rsAnimals->RecordCount()) >= onFile;
    }
    // The run's animals, all of them on the holding: their events may come
    // from the usage rows an import has just written (handed over as
    // written) rather than from the table; the walk below takes no other
    // animal's.
    std::set<std::int32_t> selected;
    std::vector<std::int32_t> run;
    if (lngLSIDNoIn < 1) {
        for (; !rsAnimals->EOF_(); rsAnimals->MoveNext())
            selected.insert(vb::CLng(rsAnimals->Fields(QStringLiteral("LSIDNo")).Value()));
        run.assign(selected.begin(), selected.end());
        if (!noAnimals) fert.FromWrittenRows(&run);
    }
    const std::vector<CFertility::EventRow>& events = fert.ReadFertilityEvents(
        lngLSIDNoIn, strLSTypeIn, lngLSIDNoIn < 1 ? animalsStayingOnHolding() : QString(), manyAnimals);
    if (lngLSIDNoIn < 1) clearUnselected(*g, db, selected, strLSTypeIn, strSexIn);
    if (noAnimals) {
        rsAnimals->Close();
        return;
    }
    rsAnimals->MoveFirst();

    // The fields, looked up once for all rows.
    jet::Recordset& animals = *rsAnimals;
    jet::Field& fID = animals.Fields(QStringLiteral("LSIDNo"));
    jet::Field& fDOB = animals.Fields(QStringLiteral("LSDOB"));
    jet::Field& fTag = animals.Fields(QStringLiteral("LSEarTag"));
    jet::Field& fCode = animals.Fields(QStringLiteral("LSMgtCode"));
    jet::Field& fSex = animals.Fields(QStringLiteral("SexReal"));
    jet::Field& fType = animals.Fields(QStringLiteral("LSIDType"));
    jet::Field& fBreed = animals.Fields(QStringLiteral("LSBreed"));
    jet::Field& fDairy = animals.Fields(QStringLiteral("Dairy"));
    jet::Field& fMoveType = animals.Fields(QStringLiteral("MoveIDType"));
    std::size_t ev = 0;
    for (; !animals.EOF_(); animals.MoveNext()) {
        const std::int32_t id = vb::CLng(fID.Value());
        fert.UpdateFemaleAnimals();
        const vb::Variant dob = fDOB.Value();
        fert.InitialiseAnimal(id, dob.IsNull() ? vb::Date() : vb::CDate(dob), vb::NzStr(fTag.Value()),
                              vb::NzStr(fCode.Value()), vb::NzStr(fSex.Value()), vb::NzStr(fType.Value()),
                              vb::NzStr(fBreed.Value()), vb::NzDbl(fDairy.Value()) != 0.0);
        while (ev < events.size() && events[ev].lsid < id)
            ++ev;
        for (; ev < events.size() && events[ev].lsid == id; ++ev) {
            fert.SetCurrentEvent(&events[ev]);
            fert.SetEventType();
            fert.ProcessFertilityRecord();
        }
        fert.SetCurrentEvent(nullptr);
        const QString moveType = vb::NzStr(fMoveType.Value());
        if (moveType.startsWith(QLatin1Char('Z')) || moveType.startsWith(QLatin1Char('Y')))
            fert.RemoveOffFarmAnimal();
        else
            fert.UpdateFertilityStatus(false);
    }
    fert.UpdateFemaleAnimals();
    rsAnimals->Close();
}

