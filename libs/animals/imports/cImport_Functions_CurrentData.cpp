// The quality of the data already in the open data set: the last 24 months of
// one herd are counted from its events, animals and milk recordings, rated and
// drawn on the data-refresh screen's gauges.  When the screen has taken over a
// whole data set instead of importing a file, it also runs the stage bars of
// an import over the same records.
#include "libs/animals/imports/cImport_Functions.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Form.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <array>

namespace {

constexpr int kColumns = 8; // 3-month periods, column 1 the latest

// A period table of the quality data: row 1 the first day of each period (a
// day number), row 2 the events counted in it.
struct PeriodTable {
    std::array<std::int32_t, kColumns + 1> firstDay{}, events{};

    // The event goes to the latest period that began before its date; one on
    // the window's first day or earlier goes nowhere.
    void add(vb::Date useDate)
    {
        for (int c = 1; c <= kColumns; ++c) {
            if (firstDay[c] < useDate.serial) {
                ++events[c];
                return;
            }
        }
    }

    vb::Variant toVariant() const
    {
        vb::VariantArray days(kColumns + 1), counts(kColumns + 1);
        for (int c = 1; c <= kColumns; ++c) {
            days[c] = firstDay[c];
            counts[c] = events[c];
        }
        return vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(std::move(days)), vb::Variant(std::move(counts))});
    }
};

struct Counts {
    std::array<double, 13> element{}; // 2 to 9 and 12 used
    PeriodTable mastitis, lameness;

    vb::Variant toVariant() const
    {
        vb::VariantArray a(13);
        for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 12}) a[i] = element[i];
        a[10] = mastitis.toVariant();
        a[11] = lameness.toVariant();
        return vb::Variant(std::move(a));
    }
};

QString text(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : v.ToString(); }

// A percentage of the rows read as a whole number ("#0").
int percentOf(double position, double total)
{
    return vb::CInt(vb::Variant(vb::Format(vb::Variant(position / total * 100.0), QStringLiteral("#0"))));
}

// Opens a read-only snapshot and moves it to its last row and back, so that
// its record count is exact.
jet::RecordsetPtr openCounted(const QString& sql)
{
    jet::RecordsetPtr rs = ulvanimals::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

struct Queries {
    jet::RecordsetPtr events, animals, recordings;
    ~Queries()
    {
        for (auto* rs : {&events, &animals, &recordings})
            if (*rs) (*rs)->Close();
    }
};

void openQueries(Queries& q, std::int32_t lHerdNo, vb::Date windowStart)
{
    const QString herd = ulvshared::SqlQuote(QStringLiteral("B") + QString::number(lHerdNo));
    const QString since = ulvshared::SqlDate(windowStart);
    q.events = openCounted(
        QStringLiteral("SELECT Usage.*, Deadstock.* FROM Usage LEFT JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID "
                       "WHERE Usage.UseType = 'U' AND Usage.UseLSIDType = %1 "
                       "AND (Deadstock.DSFixed LIKE '[BHDPZ1L]' OR Deadstock.DSIDType = 'ZI') "
                       "AND Usage.UseDate >= %2 ORDER BY Usage.UseLSID, Usage.UseDate")
            .arg(herd, since));
    q.animals = openCounted(
        QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSDoB, Livestock.LSSex, Movements.MoveIDType, "
                       "Movements.MoveDate, IIf(IsNull(Calved.LactNo), 0, Calved.LactNo) AS LactNo "
                       "FROM (Livestock LEFT JOIN (SELECT Usage.UseLSID, Count(Usage.UseLSID) AS LactNo "
                       "FROM Usage INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID "
                       "WHERE Usage.UseType = 'U' AND Deadstock.DSFixed = 'B' GROUP BY Usage.UseLSID) AS Calved "
                       "ON Livestock.LSIDNo = Calved.UseLSID) "
                       "LEFT JOIN Movements ON Movements.MoveLSID = Livestock.LSIDNo "
                       "WHERE Movements.MoveType = 'M' AND Movements.MoveLSIDType = %1 "
                       "ORDER BY Livestock.LSIDNo, Movements.MoveDate")
            .arg(herd));
    // One point for each measure present; a missing value is not present.
    const QString score = QStringLiteral(
        "(IIf(Nz(MilkAn.MAQty1, 0) + Nz(MilkAn.MAQty2, 0) + Nz(MilkAn.MAQty3, 0) > 0, 1, 0) "
        "+ IIf(Nz(MilkAn.MAFat, 0) > 0, 1, 0) + IIf(Nz(MilkAn.MAProtein, 0) > 0, 1, 0) "
        "+ IIf(Nz(MilkAn.MACellCount, 0) > 0, 1, 0))");
    q.recordings = openCounted(
        QStringLiteral("SELECT %1 AS Score FROM MilkAn LEFT JOIN Livestock ON Livestock.LSIDNo = MilkAn.MALSID "
                       "WHERE %1 >= 2 AND Livestock.LSIDType = %2 AND MilkAn.MADate >= %3 "
                       "ORDER BY MilkAn.MALSID, MilkAn.MADate")
            .arg(score, herd, since));
}

// One animal's rows read so far: what it is and when it last came and went.
struct AnimalSeen {
    vb::Variant id, dob, sex;
    std::int32_t lactations = 0;
    vb::Date on, off; // day 0: none
};

void judge(const AnimalSeen& a, vb::Date today, Counts& n)
{
    const vb::Date earliest = vb::DateSerial(1990, 1, 2);
    // A missing birth date or sex leaves out only the tests that need it.
    const bool hasDob = !a.dob.IsNull() && !a.dob.IsEmpty();
    const QString sex = text(a.sex);
    if (a.on > a.off) {
        if (hasDob) {
            const vb::Date dob = vb::CDate(a.dob);
            if (dob < earliest || dob > today) n.element[3] += 1;
        }
        if (a.on < earliest || a.on > today) n.element[3] += 1;
        if (hasDob) {
            const long months = vb::DateDiff(QStringLiteral("m"), vb::CDate(a.dob), today);
            if ((sex == QLatin1String("B") || sex == QLatin1String("S")) && months > 28) n.element[3] += 1;
            if ((sex == QLatin1String("H") || sex == QLatin1String("C")) && months > 30 && a.lactations == 0)
                n.element[2] += 1;
        }
    }
    if (a.off > today) n.element[3] += 1;
    if (a.off.serial > 0 && a.off < a.on) n.element[3] += 1;
}

} // namespace

namespace ulvanimals {

CurrentDataCounts CountQualityOfCurrentData(std::int32_t lHerdNo,
                                            const std::function<void(const vb::Variant&, int)>& onProgress)
{
    if (!g || !g->DBDll) vb::Raise(91, QStringLiteral("GetQualityOfCurrentData"));
    const vb::Date today = g->g_dtmToday;
    Counts n;
    for (int c = 1; c <= kColumns; ++c) {
        n.mastitis.firstDay[c] = vb::CLng(vb::Variant(vb::DateAdd(QStringLiteral("m"), -3 * c, today)));
        n.lameness.firstDay[c] = n.mastitis.firstDay[c];
    }
    Queries q;
    openQueries(q, lHerdNo, vb::DateAdd(QStringLiteral("m"), -24, today));
    CurrentDataCounts out;
    out.events = q.events->RecordCount();
    out.animals = q.animals->RecordCount();
    out.recordings = q.recordings->RecordCount();
    const double total = static_cast<double>(out.events + out.animals + out.recordings);

    int lastPercent = 0;
    auto point = [&](long before, long position) {
        if (position < 0 || !onProgress) return;
        const int percent = percentOf(static_cast<double>(before + position), total);
        if (percent <= lastPercent) return;
        lastPercent = percent;
        onProgress(n.toVariant(), percent);
    };

    // Events by the fixed code of their stock item; a service is any other
    // item given as a service.
    for (auto& rs = *q.events; !rs.EOF_(); ) {
        const QString fixed = text(rs(QStringLiteral("DSFixed")));
        const vb::Variant useDate = rs(QStringLiteral("UseDate"));
        if (fixed == QLatin1String("B")) n.element[4] += 1;
        else if (fixed == QLatin1String("H")) n.element[5] += 1;
        else if (fixed == QLatin1String("P")) n.element[7] += 1;
        else if (fixed == QLatin1String("D")) n.element[8] += 1;
        else if (fixed == QLatin1String("1")) n.element[12] += 1;
        else if (fixed == QLatin1String("Z")) { if (!useDate.IsNull()) n.mastitis.add(vb::CDate(useDate)); }
        else if (fixed == QLatin1String("L")) { if (!useDate.IsNull()) n.lameness.add(vb::CDate(useDate)); }
        else if (!fixed.isEmpty() && text(rs(QStringLiteral("UseDSIDType"))) == QLatin1String("ZI")) n.element[6] += 1;
        rs.MoveNext();
        point(0, rs.AbsolutePosition());
    }

    // Animals: the rows of one animal together, judged after its last row.
    auto& animals = *q.animals;
    while (!animals.EOF_()) {
        AnimalSeen a;
        a.id = animals(QStringLiteral("LSIDNo"));
        a.dob = animals(QStringLiteral("LSDoB"));
        a.sex = animals(QStringLiteral("LSSex"));
        const vb::Variant lact = animals(QStringLiteral("LactNo"));
        a.lactations = lact.IsNull() ? 0 : vb::CLng(lact);
        while (!animals.EOF_() && vb::CDbl(animals(QStringLiteral("LSIDNo"))) == vb::CDbl(a.id)) {
            const QString type = text(animals(QStringLiteral("MoveIDType"))).left(1);
            const vb::Variant moved = animals(QStringLiteral("MoveDate"));
            if (!moved.IsNull()) {
                const vb::Date when = vb::CDate(moved);
                if (type == QLatin1String("B") || type == QLatin1String("P")) a.on = std::max(a.on, when);
                else if (type == QLatin1String("Y") || type == QLatin1String("Z")) a.off = std::max(a.off, when);
            }
            animals.MoveNext();
        }
        judge(a, today, n);
        point(out.events, animals.AbsolutePosition());
    }

    // Milk recordings: the measures each holds.
    for (auto& rs = *q.recordings; !rs.EOF_(); rs.MoveNext()) {
        n.element[9] += vb::CDbl(rs(QStringLiteral("Score")));
        point(out.events + out.animals, rs.AbsolutePosition());
    }

    out.data = n.toVariant();
    return out;
}

} // namespace ulvanimals

void cImport_Functions::GetQualityOfCurrentData(
    forms::Form& frmOwner, std::int32_t lHerdNo, std::int32_t lStages, std::shared_ptr<clsSimpleGraphs>& sgPB2,
    std::shared_ptr<clsSimpleGraphs>& sgPB3, std::shared_ptr<clsSimpleGraphs>& sgPB4,
    std::shared_ptr<clsSimpleGraphs>& sgPB5, std::shared_ptr<clsSimpleGraphs>& sgPB6,
    std::shared_ptr<clsSimpleGraphs>& sgMain, std::shared_ptr<clsSimpleGraphs>& sg1,
    std::shared_ptr<clsSimpleGraphs>& sg2, std::shared_ptr<clsSimpleGraphs>& sg3,
    std::shared_ptr<clsSimpleGraphs>& sg4, std::shared_ptr<clsSimpleGraphs>& sg5,
    std::shared_ptr<clsSimpleGraphs>& sg6, bool bPretendImport)
{
    ulvanimals::ImportProgressOwner* progress = nullptr;
    if (bPretendImport) {
        progress = dynamic_cast<ulvanimals::ImportProgressOwner*>(&frmOwner);
        if (!progress) vb::Raise(438, QStringLiteral("GetQualityOfCurrentData"));
    }
    const QString major = QStringLiteral("Importing File...");
    auto stageLine = [&](int stage, const char* what) {
        return QStringLiteral("Stage %1 of %2: %3").arg(stage).arg(lStages).arg(QString::fromLatin1(what));
    };
    if (bPretendImport) {
        progress->UpdateProgress(major, stageLine(2, "Checking Quality."));
        updateQualityGraph(frmOwner, sgPB2, 0, true, false);
    }

    vb::Variant results(vb::VariantArray(7));
    std::function<void(const vb::Variant&, int)> onProgress;
    if (bPretendImport) {
        onProgress = [&](const vb::Variant& soFar, int percent) {
            updateQualityGraph(frmOwner, sgPB2, static_cast<std::int16_t>(percent), true, false);
            CalculateDataQuality(soFar, results);
            UpdateMainQuality(frmOwner, results, false, sgMain, sg1, sg2, sg3, sg4, sg5, sg6);
        };
    }
    const ulvanimals::CurrentDataCounts counts = ulvanimals::CountQualityOfCurrentData(lHerdNo, onProgress);
    if (bPretendImport && counts.recordings > 0) updateQualityGraph(frmOwner, sgPB2, 100, true, false);

    CalculateDataQuality(counts.data, results);
    if (bPretendImport) updateQualityGraph(frmOwner, sgPB2, 100, true, false);
    UpdateMainQuality(frmOwner, results, true, sgMain, sg1, sg2, sg3, sg4, sg5, sg6);
    if (!bPretendImport) return;

    // The bars of the later import stages run over the same rows again.
    const struct {
        int stage;
        const char* what;
        std::shared_ptr<clsSimpleGraphs>* bar;
        long rows;
    } stages[] = {{3, "Importing Animals.", &sgPB3, counts.animals},
                  {4, "Updating Genealogy.", &sgPB4, counts.animals},
                  {5, "Importing Events.", &sgPB5, counts.events},
                  {6, "Importing Recordings.", &sgPB6, counts.recordings}};
    for (const auto& s : stages) {
        progress->UpdateProgress(major, stageLine(s.stage, s.what));
        updateQualityGraph(frmOwner, *s.bar, 0, true, false);
        int last = 0;
        for (long position = 0; position < s.rows; ++position) {
            const int percent = percentOf(static_cast<double>(position), static_cast<double>(s.rows));
            if (percent > last) {
                last = percent;
                updateQualityGraph(frmOwner, *s.bar, static_cast<std::int16_t>(percent), true, false);
            }
        }
        updateQualityGraph(frmOwner, *s.bar, 100, true, false);
    }
}
