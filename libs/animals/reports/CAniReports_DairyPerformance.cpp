// The dairy performance report data: each cow's calving and drying-off events
// for the dairy cost (margin over concentrates) report, the herd's latest
// milk-recording date, and the milk performance records of the last three
// recordings with the bulk tanks after the cows.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {
namespace dairyperf {

// Together with the member name this forms the source of a passed-on error. A failure in
// GetCurMRecDate reads "<3> CAniReports (UlvAnimals): GetCurMRecDate|" followed by the source the
// error already had.
const char* const kDairyPerfPrefix = "<3> CAniReports (UlvAnimals): ";

// Checks the two globals that the recordset builders need and returns the declarations by
// reference. Callers dereference DBDll and DAO_ADO without a test of their own, so this call has
// to stay ahead of those lines. A missing object becomes error 91 with the member as its source.
Declarations& dairyPerfState(const char* member)
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll)
        vb::Raise(91, QString::fromLatin1(member), QStringLiteral("No data set is open"));
    if (!ulvanimals::DAO_ADO)
        vb::Raise(91, QString::fromLatin1(member), QStringLiteral("Object variable or With block variable not set"));
    return *ulvanimals::g;
}

// Runs a member's body; an error goes on with the class and member before its source.
template <class Fn>
auto dairyPerfWithSource(const char* member, Fn fn) -> decltype(fn())
{
    // Only vb::Error gets the longer source; an exception of another type passes through
    // unchanged. Number and description are kept, so a caller can still branch on the number.
    try {
        return fn();
    } catch (vb::Error& e) {
        throw vb::Error(e.Number(), QString::fromLatin1(kDairyPerfPrefix) + QString::fromLatin1(member) + QLatin1Char('|') + e.Source(),
                        e.Description());
    }
}

// The three recordings of the milk performance report, by key prefix.
const char* const kRecordingPrefixes[] = {"CR", "LR", "PR"};

// Builds the field names in the order they are appended to the recordset: 34 of them, or 35 with
// LSEarTag. Recording fields are a prefix plus a suffix, such as CRYield or LRCellCountSort.
// MilkPerformanceRS writes by the same names and tests the same flag before LSEarTag, so a change
// here needs the matching change there.
QStringList milkPerformanceFields(bool blnForPemble)
{
    QStringList f{QStringLiteral("LSIDNo"), QStringLiteral("LSIDType"), QStringLiteral("LSMgtCode"),
                  QStringLiteral("LSMgtCodeSort")};
    if (blnForPemble) f << QStringLiteral("LSEarTag");
    f << QStringLiteral("LSName") << QStringLiteral("LactNo") << QStringLiteral("LCDate") << QStringLiteral("Status")
      << QStringLiteral("ConScore");
    for (const char* p : kRecordingPrefixes)
        for (const char* s : {"DateLong", "Yield", "Fat", "Protein", "Lactose", "CellCount"})
            f << QString::fromLatin1(p) + QString::fromLatin1(s);
    f << QStringLiteral("LCDateSort");
    for (const char* p : kRecordingPrefixes)
        for (const char* s : {"YieldSort", "CellCountSort"}) f << QString::fromLatin1(p) + QString::fromLatin1(s);
    return f;
}

// One MilkAn row's figures as the report shows them.
struct DairyPerfRecording {
    // A null database figure is read as 0, so a zero here can mean "not measured" as well as a
    // true zero. The row writer leaves out zero fat, protein, lactose and cells for that reason.
    double yield = 0, fat = 0, protein = 0, lactose = 0, cells = 0;
};

QString dairyPerfOneDecimal(double v) { return vb::Format(vb::Variant(v), QStringLiteral("0.0")); }
QString dairyPerfTwoDecimals(double v) { return vb::Format(vb::Variant(v), QStringLiteral("0.00")); }

// The selection's cows in management-code order (bulk tanks among them left
// out), then the herd's bulk tanks, each handed to addRow with whether it is
// a tank.
void dairyPerfEachCowThenTank(jet::Database& db, const QString& base,
                              const std::function<void(jet::Recordset&, bool)>& addRow)
{
    // The caller must have created the query named by base and must keep it until this function
    // returns. The left join keeps a selected animal that has no Livestock row; its type then
    // reads as empty text and it counts as a cow. The id breaks ties between equal management
    // codes, which keeps the order stable.
    auto animals = db.OpenRecordset(
        QStringLiteral("SELECT LS.XLSIDNo AS LSIDNo, Livestock.LSIDType, Livestock.LSMgtCode, "
                       "LS.XLSMgtCodeSort AS LSMgtCodeSort, Livestock.LSEarTag, Livestock.LSName, LS.LactNo, "
                       "LS.LastCalvedDate, LS.MilkStatus, LS.LastConditionScore FROM %1 AS LS "
                       "LEFT JOIN Livestock ON LS.XLSIDNo = Livestock.LSIDNo ORDER BY LS.XLSMgtCodeSort, LS.XLSIDNo")
            .arg(base),
        jet::dbOpenSnapshot);
    for (; !animals->EOF_(); animals->MoveNext()) {
        // Types starting with M are the bulk tanks. They are skipped here because the second query
        // brings them all, and a tank in the selection would otherwise be listed twice.
        if (vb::NzStr(animals->Fields(QStringLiteral("LSIDType")).Value()).startsWith(QLatin1Char('M'))) continue;
        addRow(*animals, false);
    }
    // Tanks come from the whole Livestock table, whatever the selection holds. This query has no
    // LactNo, LastCalvedDate, MilkStatus or LastConditionScore, so addRow must not read those
    // fields when its second argument is true.
    auto tanks = db.OpenRecordset(
        QStringLiteral("SELECT LSIDNo, LSIDType, LSMgtCode, LSMgtCode AS LSMgtCodeSort, LSEarTag, LSName "
                       "FROM Livestock WHERE LSIDType LIKE 'M*' ORDER BY LSMgtCode, LSIDNo"),
        jet::dbOpenSnapshot);
    for (; !tanks->EOF_(); tanks->MoveNext()) addRow(*tanks, true);
}

} // namespace dairyperf
} // namespace

// Returns a snapshot with one row per event, so a cow can fill several rows. With calvings on 1
// March 2023 and 10 February 2024 and a drying-off on 15 December 2023, only the 2024 calving is
// left, as the other two have a calving after them. A cow whose usages include no calving or
// drying-off gets no row. On success the caller's selection pointer is emptied.
jet::RecordsetPtr CAniReports::GetDairyCostPeformanceData(std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn)
{
    return dairyperf::dairyPerfWithSource("GetDairyCostPeformanceData", [&]() -> jet::RecordsetPtr {
        Declarations& g = dairyperf::dairyPerfState("GetDairyCostPeformanceData");
        if (!clsAniSelectIn) vb::Raise(91, QStringLiteral("GetDairyCostPeformanceData"));
        DAO_ADO_Functions& dao = *ulvanimals::DAO_ADO;
        jet::Database& db = *g.DBDll;

        // These four must be set before sql() is called, because the report's query reads LactNo,
        // LastCalvedDate, MilkStatus and LastConditionScore as columns of the selection.
        clsAniSelectIn->Returns->LactNo = true;
        clsAniSelectIn->Returns->LastCalved = true;
        clsAniSelectIn->Returns->MilkStatus = true;
        clsAniSelectIn->Returns->ConditionScore = true;
        // The selection is saved as a named query so that the report's SQL can join to it like a
        // table. The g_strPCID suffix keeps the names apart for users whose value differs.
        const QString base = QStringLiteral("TEMP_ANI_SELECT_BASE") + g.g_strPCID;
        const QString selection = clsAniSelectIn->sql();
        // A query of this name may be left from an earlier run, and creating one under a name in
        // use fails, so the old one goes first.
        dao.DBDeleteTempQuery(base);
        db.CreateQueryDef(base, selection);

        // Each cow's rows: one per calving or drying-off of her current
        // lactation (no calving after it), or one bare row when she has no
        // usage at all.
        const QString sql = QStringLiteral(
            "SELECT LS.XLSIDNo AS LSIDNo, Livestock.LSIDType, Livestock.LSMgtCode, LS.XLSMgtCodeSort AS LSMgtCodeSort, "
            "LS.XLSEarTagSort AS LSEarTagSort, Livestock.LSName, Livestock.LSName AS LSNameSort, "
            "IIf(Trim(Nz(Livestock.LSName,''))='', Livestock.LSEarTag, Livestock.LSName) AS NameTag, "
            "IIf(Trim(Nz(Livestock.LSName,''))='', LS.XLSEarTagSort, Livestock.LSName) AS NameTagSort, "
            "Format(LS.LastConditionScore,'###0.0') AS LSDepType, Usage.UseDate, Usage.UseDSIDType, Deadstock.DSFixed, "
            "LS.LactNo, LS.MilkStatus, LS.LastCalvedDate "
            "FROM ((%1 AS LS LEFT JOIN Livestock ON LS.XLSIDNo = Livestock.LSIDNo) "
            "LEFT JOIN Usage ON LS.XLSIDNo = Usage.UseLSID) LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
            "WHERE Usage.UseDate Is Null OR (Usage.UseType = 'U' AND Deadstock.DSFixed IN ('B','D') AND NOT EXISTS "
            "(SELECT U2.UseID FROM Usage AS U2 INNER JOIN Deadstock AS D2 ON U2.UseDSID = D2.DSIDNo "
            "WHERE U2.UseLSID = LS.XLSIDNo AND U2.UseType = 'U' AND D2.DSFixed = 'B' AND U2.UseDate > Usage.UseDate)) "
            "ORDER BY LS.XLSMgtCodeSort, IIf(LS.LactNo > 1, 0, 1), LS.LastCalvedDate, LS.XLSIDNo, Usage.UseDate")
                                  .arg(base);
        jet::RecordsetPtr rs;
        // The temporary query is dropped on failure too, and the error then goes on unchanged to
        // the wrapper, which adds the member name.
        try {
            rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        } catch (...) {
            dao.DBDeleteTempQuery(base);
            throw;
        }
        // The queries can go only now, after the snapshot has been opened from them. The
        // selection's own sub-query is dropped when it has a name.
        dao.DBDeleteTempQuery(base);
        if (!clsAniSelectIn->SubQueryName.isEmpty()) dao.DBDeleteTempQuery(clsAniSelectIn->SubQueryName);
        // The pointer came in by reference, so this clears the caller's variable as well. A caller
        // that needs the selection again must hold another shared_ptr to it. When an error is
        // thrown earlier the pointer is left as it was.
        clsAniSelectIn.reset();
        return rs;
    });
}

// Finds the latest date by sorting the recording dates of the given type newest first and reading
// the top row. Without any recordings the result is a default-constructed date, not an error, so
// callers have to expect it.
vb::Date CAniReports::GetCurMRecDate(const QString& strLSIDTypeIn, bool blnQORDIn)
{
    return dairyperf::dairyPerfWithSource("GetCurMRecDate", [&]() -> vb::Date {
        CAniHandling handling;
        std::shared_ptr<jet::ado::Recordset> dates = handling.GetMilkRecordingDatesRS(strLSIDTypeIn, blnQORDIn);
        if (!dates || dates->RecordCount() == 0) return vb::Date();
        dates->setSort(QStringLiteral("MADate DESC"));
        // Puts the cursor on the first row of the new order, which is the newest date.
        dates->MoveFirst();
        return vb::CDate(dates->Fields(QStringLiteral("MADate")).Value());
    });
}

// Builds its result in memory rather than returning a database recordset: one row per animal with
// a recording on at least one of the chosen days, cows first and tanks after. The recordset
// returned is open even when it has no rows. Unlike GetDairyCostPeformanceData it leaves the
// caller's selection pointer set.
std::shared_ptr<jet::ado::Recordset> CAniReports::MilkPerformanceRS(vb::Date dtmCurRecDateIn, const QString& strLSIDTypeIn,
                                                                   std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                                                   vb::Variant& vntDatesOut, bool blnForPemble,
                                                                   bool blnQORDIn)
{
    using namespace dairyperf;
    return dairyPerfWithSource("MilkPerformanceRS", [&]() -> std::shared_ptr<jet::ado::Recordset> {
        Declarations& g = dairyPerfState("MilkPerformanceRS");
        if (!clsAniSelectIn) vb::Raise(91, QStringLiteral("MilkPerformanceRS"));
        DAO_ADO_Functions& dao = *ulvanimals::DAO_ADO;
        jet::Database& db = *g.DBDll;

        // The type's latest recording on or before the date and the two before it.
        std::vector<vb::Date> days;
        {
            CAniHandling handling;
            auto dates = handling.GetMilkRecordingDatesRS(strLSIDTypeIn, blnQORDIn);
            if (dates && dates->RecordCount() > 0) {
                dates->setSort(QStringLiteral("MADate DESC"));
                // Walks from the newest date back and stops once three have been taken. With
                // recordings on 10 March, 10 February, 10 January and 10 December and a date of 15
                // February, March is passed over and the other three are kept in that order.
                for (dates->MoveFirst(); !dates->EOF_() && days.size() < 3; dates->MoveNext()) {
                    const vb::Date d = vb::CDate(dates->Fields(QStringLiteral("MADate")).Value());
                    // Both sides are cut to whole days, so a recording stamped 14:30 on the given
                    // date still counts as on or before it.
                    if (vb::Int(d.serial) <= vb::Int(dtmCurRecDateIn.serial)) days.push_back(d);
                }
            }
        }
        // Slot 0 stays an empty Variant and the days start at 1, newest first. Slots without a day
        // keep an empty string: two recordings give texts in slots 1 and 2 and "" in 3. The size
        // of 4 matches the limit of three days above.
        vb::VariantArray out(4, vb::Variant(QString()));
        out[0] = vb::Variant();
        for (std::size_t i = 0; i < days.size(); ++i)
            out[i + 1] = vb::Variant(vb::Format(vb::Variant(days[i]), QStringLiteral("dd/mm/yy")));
        // Handed out before any query runs, so the caller has the dates even when the recordset
        // turns out empty.
        vntDatesOut = vb::Variant(std::move(out));

        auto rs = std::make_shared<jet::ado::Recordset>();
        const QStringList fields = milkPerformanceFields(blnForPemble);
        // An ADO recordset built by hand needs its fields appended before it is opened; they can't
        // be added afterwards.
        for (const QString& f : fields) rs->Fields().Append(f, jet::ado::adVariant, 0, jet::ado::adFldUnspecified);
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);

        clsAniSelectIn->Returns->LactNo = true;
        clsAniSelectIn->Returns->LastCalved = true;
        clsAniSelectIn->Returns->MilkStatus = true;
        clsAniSelectIn->Returns->ConditionScore = true;
        const QString base = QStringLiteral("TEMP_ANI_SELECT_BASE") + g.g_strPCID;
        const QString selection = clsAniSelectIn->sql();
        dao.DBDeleteTempQuery(base);
        db.CreateQueryDef(base, selection);
        // Shared by the exits below. It reads SubQueryName when it is called, which is after sql()
        // has run.
        auto dropQueries = [&] {
            dao.DBDeleteTempQuery(base);
            if (!clsAniSelectIn->SubQueryName.isEmpty()) dao.DBDeleteTempQuery(clsAniSelectIn->SubQueryName);
        };
        // With no days there is nothing to look up, and an empty IN () list would be a syntax
        // error. The caller gets the open recordset with its fields and no rows.
        if (days.empty()) {
            dropQueries();
            return rs;
        }

        // The recordings of the three days, by animal.
        QStringList dayList;
        // Each day is written as its whole serial number to match Int(CDbl(MADate)) in the query.
        // For example, 10 February 2024 at 14:30 becomes 45332.
        for (vb::Date d : days) dayList << QString::number(vb::Int(d.serial), 'f', 0);
        // Keyed by animal id, then by day serial. Reading the recordings once here lets addRow
        // find its figures without a query per animal.
        std::map<std::int32_t, std::map<long, DairyPerfRecording>> recordings;
        {
            auto r = db.OpenRecordset(
                QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount "
                               "FROM MilkAn WHERE Int(CDbl(MADate)) IN (%1)")
                    .arg(dayList.join(u',')),
                jet::dbOpenSnapshot);
            for (; !r->EOF_(); r->MoveNext()) {
                DairyPerfRecording m;
                // The day's yield is the sum of up to three quantities, with a null counted as 0:
                // 12.5, null and 9.0 give 21.5.
                m.yield = vb::NzDbl(r->Fields(QStringLiteral("MAQty1")).Value()) +
                          vb::NzDbl(r->Fields(QStringLiteral("MAQty2")).Value()) +
                          vb::NzDbl(r->Fields(QStringLiteral("MAQty3")).Value());
                m.fat = vb::NzDbl(r->Fields(QStringLiteral("MAFat")).Value());
                m.protein = vb::NzDbl(r->Fields(QStringLiteral("MAProtein")).Value());
                m.lactose = vb::NzDbl(r->Fields(QStringLiteral("MALactose")).Value());
                m.cells = vb::NzDbl(r->Fields(QStringLiteral("MACellCount")).Value());
                // The time of day is dropped so that the key equals the day numbers looked up in
                // addRow. A further row for the same animal and day replaces the earlier one; the
                // two are not added.
                const long day = static_cast<long>(vb::Int(vb::CDate(r->Fields(QStringLiteral("MADate")).Value()).serial));
                recordings[vb::NzLng(r->Fields(QStringLiteral("MALSID")).Value())][day] = m;
            }
        }

        // Called by dairyPerfEachCowThenTank for each animal, with its cursor on that animal's
        // row. It reads from that row and from the recordings map and writes to the result.
        auto addRow = [&](jet::Recordset& a, bool bulkTank) {
            const std::int32_t id = vb::NzLng(a.Fields(QStringLiteral("LSIDNo")).Value());
            auto found = recordings.find(id);
            // Leaves before AddNew, so an animal without a recording on these days adds no row at
            // all.
            if (found == recordings.end()) return;
            rs->AddNew();
            auto set = [&](const QString& f, const vb::Variant& v) { rs->Fields(f) = v; };
            set(QStringLiteral("LSIDNo"), vb::Variant(id));
            set(QStringLiteral("LSIDType"), vb::Variant(vb::NzStr(a.Fields(QStringLiteral("LSIDType")).Value())));
            set(QStringLiteral("LSMgtCode"), vb::Variant(vb::NzStr(a.Fields(QStringLiteral("LSMgtCode")).Value())));
            set(QStringLiteral("LSMgtCodeSort"), vb::Variant(vb::NzStr(a.Fields(QStringLiteral("LSMgtCodeSort")).Value())));
            if (blnForPemble) set(QStringLiteral("LSEarTag"), vb::Variant(vb::NzStr(a.Fields(QStringLiteral("LSEarTag")).Value())));
            set(QStringLiteral("LSName"), vb::Variant(vb::NzStr(a.Fields(QStringLiteral("LSName")).Value())));
            // The tank query does not select these columns, so reading them for a tank would fail.
            // The fields stay unset on tank rows.
            if (!bulkTank) {
                set(QStringLiteral("LactNo"), vb::Variant(vb::NzStr(a.Fields(QStringLiteral("LactNo")).Value())));
                const vb::Variant calved = a.Fields(QStringLiteral("LastCalvedDate")).Value();
                // A cow without a calving date leaves both fields unset. LCDateSort is the day
                // serial padded to six digits, so sorting it as text gives date order: 10 February
                // 2024 is "045332".
                if (vb::IsDate(calved)) {
                    const vb::Date d = vb::CDate(calved);
                    set(QStringLiteral("LCDate"), vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy"))));
                    set(QStringLiteral("LCDateSort"), vb::Variant(vb::Format(vb::Variant(vb::Int(d.serial)), QStringLiteral("000000"))));
                }
                set(QStringLiteral("Status"), vb::Variant(vb::NzStr(a.Fields(QStringLiteral("MilkStatus")).Value())));
                const vb::Variant score = a.Fields(QStringLiteral("LastConditionScore")).Value();
                // Null and Empty are ruled out before the numeric test, since VB's IsNumeric
                // accepts Empty and the score would then show as 0.0.
                if (!score.IsNull() && !score.IsEmpty() && vb::IsNumeric(score))
                    set(QStringLiteral("ConScore"), vb::Variant(dairyPerfOneDecimal(vb::CDbl(score))));
            }
            // The same index picks the day and its prefix, which holds because there are at most
            // three days. With fewer recordings, the fields of the remaining prefixes stay unset.
            for (std::size_t k = 0; k < days.size(); ++k) {
                const QString p = QString::fromLatin1(kRecordingPrefixes[k]);
                const long day = static_cast<long>(vb::Int(days[k].serial));
                set(p + QStringLiteral("DateLong"), vb::Variant(QString::number(day)));
                auto m = found->second.find(day);
                // The date has already been written, so a day on which this animal was not
                // recorded shows its date but no figures.
                if (m == found->second.end()) continue;
                // Sort texts are padded with zeros so that text order equals number order: a yield
                // of 21.5 sorts as "00021.5" and 182 cells as "0000182". Yield is written even
                // when it is zero.
                const DairyPerfRecording& x = m->second;
                set(p + QStringLiteral("Yield"), vb::Variant(dairyPerfOneDecimal(x.yield)));
                set(p + QStringLiteral("YieldSort"), vb::Variant(vb::Format(vb::Variant(x.yield), QStringLiteral("00000.0"))));
                if (x.fat > 0) set(p + QStringLiteral("Fat"), vb::Variant(dairyPerfTwoDecimals(x.fat)));
                if (x.protein > 0) set(p + QStringLiteral("Protein"), vb::Variant(dairyPerfTwoDecimals(x.protein)));
                if (x.lactose > 0) set(p + QStringLiteral("Lactose"), vb::Variant(dairyPerfTwoDecimals(x.lactose)));
                if (x.cells > 0) {
                    set(p + QStringLiteral("CellCount"), vb::Variant(vb::Format(vb::Variant(x.cells), QStringLiteral("0"))));
                    set(p + QStringLiteral("CellCountSort"), vb::Variant(vb::Format(vb::Variant(x.cells), QStringLiteral("0000000"))));
                }
            }
            rs->Update();
        };

        // The base query has to exist while the rows are read, so it is dropped afterwards, on
        // failure as well as on success.
        try {
            dairyperf::dairyPerfEachCowThenTank(db, base, addRow);
        } catch (...) {
            dropQueries();
            throw;
        }
        dropQueries();
        // ADO raises an error when MoveFirst is called on an empty recordset, hence the test.
        if (rs->RecordCount() > 0) rs->MoveFirst();
        return rs;
    });
}

namespace {
namespace dairyperf {

// The yield performance report's fields: the cow, then seven recordings
// (the seventh without its change).
QStringList yieldPerformanceFields(bool blnForPemble)
{
    QStringList f{QStringLiteral("LSIDNo"), QStringLiteral("LSIDType"), QStringLiteral("LSMgtCode"),
                  QStringLiteral("LSMgtCodeSort")};
    if (blnForPemble) f << QStringLiteral("LSEarTag");
    f << QStringLiteral("LSName") << QStringLiteral("LactNo") << QStringLiteral("LCDate") << QStringLiteral("LCDateSort")
      << QStringLiteral("Status") << QStringLiteral("ConScore");
    // Gives R1DateLong to R7YieldSort, 49 fields in all, or 50 with LSEarTag.
    for (int k = 1; k <= 7; ++k) {
        const QString p = QStringLiteral("R%1").arg(k);
        f << p + QStringLiteral("DateLong") << p + QStringLiteral("Yield") << p + QStringLiteral("YieldSort");
        // The seventh recording has no older one to compare with. The row writer's withChange test
        // must agree with this limit, or it would write to a field that does not exist.
        if (k < 7)
            f << p + QStringLiteral("PctDiff") << p + QStringLiteral("PctDiffSort") << p + QStringLiteral("DaysFromLast");
    }
    return f;
}

} // namespace dairyperf
} // namespace

// Works like MilkPerformanceRS, but the caller chooses the days and each yield is compared with
// the one before it. The days are used in the order given and are not sorted here, so the caller
// must pass them newest first for the changes and day gaps to come out right.
// MilkYieldBrinkmanshipRS builds its month lines from this result.
std::shared_ptr<jet::ado::Recordset> CAniReports::MilkYieldPerformanceRS(const std::vector<vb::Date>& dtmRecordingsIn,
                                                                        std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                                                        vb::Variant& vntDatesOut, bool blnForPemble)
{
    using namespace dairyperf;
    return dairyPerfWithSource("MilkYieldPerformanceRS", [&]() -> std::shared_ptr<jet::ado::Recordset> {
        Declarations& g = dairyPerfState("MilkYieldPerformanceRS");
        if (!clsAniSelectIn) vb::Raise(91, QStringLiteral("MilkYieldPerformanceRS"));
        DAO_ADO_Functions& dao = *ulvanimals::DAO_ADO;
        jet::Database& db = *g.DBDll;

        // The days reported on, newest first, at most seven.
        std::vector<long> days;
        for (vb::Date d : dtmRecordingsIn) {
            if (days.size() == 7) break;
            days.push_back(static_cast<long>(vb::Int(d.serial)));
        }
        // Eight slots: an empty Variant in slot 0, then up to seven day texts, with "" where no
        // day was given.
        vb::VariantArray out(8, vb::Variant(QString()));
        out[0] = vb::Variant();
        for (std::size_t i = 0; i < days.size(); ++i)
            out[i + 1] = vb::Variant(vb::Format(vb::Variant(vb::Date(double(days[i]))), QStringLiteral("dd/mm/yy")));
        vntDatesOut = vb::Variant(std::move(out));

        auto rs = std::make_shared<jet::ado::Recordset>();
        for (const QString& f : yieldPerformanceFields(blnForPemble))
            rs->Fields().Append(f, jet::ado::adVariant, 0, jet::ado::adFldUnspecified);
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);

        clsAniSelectIn->Returns->LactNo = true;
        clsAniSelectIn->Returns->LastCalved = true;
        clsAniSelectIn->Returns->MilkStatus = true;
        clsAniSelectIn->Returns->ConditionScore = true;
        const QString base = QStringLiteral("TEMP_ANI_SELECT_BASE") + g.g_strPCID;
        const QString selection = clsAniSelectIn->sql();
        dao.DBDeleteTempQuery(base);
        db.CreateQueryDef(base, selection);
        auto dropQueries = [&] {
            dao.DBDeleteTempQuery(base);
            if (!clsAniSelectIn->SubQueryName.isEmpty()) dao.DBDeleteTempQuery(clsAniSelectIn->SubQueryName);
        };
        // This return also protects the span below, which dereferences the smallest and largest
        // day and so needs at least one.
        if (days.empty()) {
            dropQueries();
            return rs;
        }

        // Each animal's yield on each of the days.
        QStringList dayList;
        for (long d : days) dayList << QString::number(d);
        std::map<std::int32_t, std::map<long, double>> yields;
        try {
            // The days' span bounds the search by date; the list picks the days.
            const auto [first, last] = std::minmax_element(days.begin(), days.end());
            // The upper bound is the day after the last one and is excluded, so a recording late
            // on the last day is still found. Days 45300 and 45332 search from 45300 up to but not
            // including 45333, and the IN list then drops the days between.
            auto r = db.OpenRecordset(QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3 FROM MilkAn "
                                                     "WHERE MADate >= %2 AND MADate < %3 AND Int(CDbl(MADate)) IN (%1)")
                                          .arg(dayList.join(u','), ulvshared::SqlDate(vb::Date(double(*first))),
                                               ulvshared::SqlDate(vb::Date(double(*last + 1)))),
                                      jet::dbOpenSnapshot);
            for (; !r->EOF_(); r->MoveNext()) {
                const double yield = vb::NzDbl(r->Fields(QStringLiteral("MAQty1")).Value()) +
                                     vb::NzDbl(r->Fields(QStringLiteral("MAQty2")).Value()) +
                                     vb::NzDbl(r->Fields(QStringLiteral("MAQty3")).Value());
                const long day = static_cast<long>(vb::Int(vb::CDate(r->Fields(QStringLiteral("MADate")).Value()).serial));
                // Stored by whole day, so addRow can look up each reported day directly. A later
                // row for the same animal and day replaces the earlier one.
                yields[vb::NzLng(r->Fields(QStringLiteral("MALSID")).Value())][day] = yield;
            }
        } catch (...) {
            dropQueries();
            throw;
        }

        auto addRow = [&](jet::Recordset& a, bool bulkTank) {
            const std::int32_t id = vb::NzLng(a.Fields(QStringLiteral("LSIDNo")).Value());
            const auto found = yields.find(id);
            // An animal with no recording on any of the days gets no row.
            if (found == yields.end()) return;
            const std::map<long, double>& mine = found->second;
            rs->AddNew();
            auto set = [&](const QString& f, const QString& v) { rs->Fields(f) = vb::Variant(v); };
            auto text = [&](const char* f) { return vb::NzStr(a.Fields(QString::fromLatin1(f)).Value()); };
            // The id is stored as a number; the set helper would store it as text, as it does for
            // the other fields.
            rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(id);
            set(QStringLiteral("LSIDType"), text("LSIDType"));
            set(QStringLiteral("LSMgtCode"), text("LSMgtCode"));
            set(QStringLiteral("LSMgtCodeSort"), text("LSMgtCodeSort"));
            if (blnForPemble) set(QStringLiteral("LSEarTag"), text("LSEarTag"));
            set(QStringLiteral("LSName"), text("LSName"));
            if (!bulkTank) {
                set(QStringLiteral("LactNo"), text("LactNo"));
                const vb::Variant calved = a.Fields(QStringLiteral("LastCalvedDate")).Value();
                if (vb::IsDate(calved)) {
                    const vb::Date d = vb::CDate(calved);
                    set(QStringLiteral("LCDate"), vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")));
                    set(QStringLiteral("LCDateSort"), vb::Format(vb::Variant(vb::Int(d.serial)), QStringLiteral("000000")));
                }
                set(QStringLiteral("Status"), text("MilkStatus"));
                const vb::Variant score = a.Fields(QStringLiteral("LastConditionScore")).Value();
                if (!score.IsNull() && !score.IsEmpty() && vb::IsNumeric(score))
                    set(QStringLiteral("ConScore"), dairyPerfOneDecimal(vb::CDbl(score)));
            }
            for (std::size_t k = 0; k < days.size(); ++k) {
                const QString p = QStringLiteral("R%1").arg(k + 1);
                const auto here = mine.find(days[k]);
                const bool withChange = k < 6;
                // Written before the early exits below, so a recording without a change carries
                // "0" as its sort value instead of being unset.
                if (withChange) set(p + QStringLiteral("PctDiffSort"), QStringLiteral("0"));
                // An animal not recorded on this day gets "0" for the date and no yield.
                // MilkPerformanceRS differs here: it writes the day itself in that case.
                if (here == mine.end()) {
                    set(p + QStringLiteral("DateLong"), QStringLiteral("0"));
                    continue;
                }
                const double y = here->second;
                set(p + QStringLiteral("DateLong"), QString::number(days[k]));
                // A recording without milk shows no yield and gives the next no change.
                if (y != 0) set(p + QStringLiteral("Yield"), vb::Format(vb::Variant(y), QStringLiteral("#0.0")));
                set(p + QStringLiteral("YieldSort"), vb::Format(vb::Variant(y), QStringLiteral("00000.0")));
                // The last day in the list has no older day to compare with, and without this test
                // days[k + 1] would run past the end.
                if (!withChange || k + 1 >= days.size()) continue;
                // Only the next older day in the list is tried. If the animal missed it, no change
                // is shown, even when she has a still older recording.
                const auto before = mine.find(days[k + 1]);
                if (before == mine.end()) continue;
                set(p + QStringLiteral("DaysFromLast"), QString::number(days[k] - days[k + 1]));
                // Avoids dividing by zero. The number of days has been written by now, so the gap
                // shows without a percentage.
                if (before->second == 0) continue;
                // The change is relative to the older yield and rounded to a whole percent, halves
                // away from zero: 27.0 after 24.0 is 12.5 and shows as "13%", while 21.0 after
                // 24.0 shows as "-13%".
                const long change = std::lround(100.0 * (y - before->second) / before->second);
                set(p + QStringLiteral("PctDiff"), QString::number(change) + QLatin1Char('%'));
                set(p + QStringLiteral("PctDiffSort"), QString::number(change));
            }
            rs->Update();
        };

        try {
            dairyperf::dairyPerfEachCowThenTank(db, base, addRow);
        } catch (...) {
            dropQueries();
            throw;
        }
        dropQueries();
        if (rs->RecordCount() > 0) rs->MoveFirst();
        return rs;
    });
}

namespace {
namespace dairyperf {

// The month layout's fields, in the order the grid's columns key them.
QStringList yieldMonthFields()
{
    QStringList f{QStringLiteral("LineDesc"),    QStringLiteral("Number"),         QStringLiteral("AniType"),
                  QStringLiteral("MonthCalved"), QStringLiteral("AniTypeSort"),    QStringLiteral("MonthCalvedSort")};
    // Adds four fields for each of four recordings, R1Number to R4TotalPct. The loops over
    // recordings below and the arrays in YieldMonthLine rely on the same limit of four.
    for (int k = 1; k <= 4; ++k)
        for (const char* s : {"Number", "Average", "Total", "TotalPct"})
            f << QStringLiteral("R%1").arg(k) + QString::fromLatin1(s);
    return f;
}

// One line of the month view: its animals, and per recording those that gave
// milk and their kilograms.
struct YieldMonthLine {
    QString month, monthSort;
    // Counts the animals that gave milk on at least one of the days, so it can be higher than any
    // single recorded count.
    long animals = 0;
    long recorded[4] = {0, 0, 0, 0};
    double kilos[4] = {0, 0, 0, 0};
    // Adds the figures only and leaves month and monthSort alone. A new month line gets its texts
    // separately, and total lines have theirs passed to the writer.
    void add(const YieldMonthLine& o)
    {
        animals += o.animals;
        for (int k = 0; k < 4; ++k) {
            recorded[k] += o.recorded[k];
            kilos[k] += o.kilos[k];
        }
    }
};

} // namespace dairyperf
} // namespace

// Turns the cow rows of MilkYieldPerformanceRS into one line per calving month, cows and heifers
// apart, each group followed by its total and then a total of both. At most the first four days
// are used; any further ones are ignored.
std::shared_ptr<jet::ado::Recordset> CAniReports::MilkYieldBrinkmanshipRS(const std::vector<vb::Date>& dtmRecordingsIn,
                                                                         std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                                                         vb::Variant& vntDatesOut)
{
    using namespace dairyperf;
    // Each cow's yields on the four days, as the cow view builds them.
    std::vector<vb::Date> days(dtmRecordingsIn.begin(),
                               dtmRecordingsIn.begin() + std::min<std::size_t>(dtmRecordingsIn.size(), 4));
    // This call stands outside the wrapper, so an error in it names MilkYieldPerformanceRS alone.
    // It also fills vntDatesOut, which therefore has eight slots with at most four days in them.
    auto cows = MilkYieldPerformanceRS(days, clsAniSelectIn, vntDatesOut);
    return dairyPerfWithSource("MilkYieldBrinkmanshipRS", [&]() -> std::shared_ptr<jet::ado::Recordset> {
        auto rs = std::make_shared<jet::ado::Recordset>();
        const QStringList fields = yieldMonthFields();
        for (const QString& f : fields) rs->Fields().Append(f, jet::ado::adVariant, 0, jet::ado::adFldUnspecified);
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        // Without cow rows the caller gets an open recordset with the fields and no lines.
        if (!cows || cows->RecordCount() == 0) return rs;

        // The cows' and the heifers' calving months, in date order.
        std::map<QString, YieldMonthLine> cowMonths, heiferMonths;
        for (cows->MoveFirst(); !cows->EOF_(); cows->MoveNext()) {
            auto text = [&](const QString& f) { return vb::NzStr(cows->Fields(f).Value()).trimmed(); };
            // The cow view lists the bulk tanks after the cows; their milk must not be added to
            // the herd's.
            if (text(QStringLiteral("LSIDType")).startsWith(QLatin1Char('M'))) continue;
            YieldMonthLine mine;
            bool gaveMilk = false;
            for (std::size_t k = 0; k < days.size(); ++k) {
                // Reads the yield back as the cow view shows it, rounded to one decimal. A
                // recording without milk has an empty text there, so it is left out of both the
                // count and the kilograms and does not lower the average.
                const QString y = text(QStringLiteral("R%1Yield").arg(k + 1));
                if (y.isEmpty() || !vb::IsNumeric(vb::Variant(y))) continue;
                mine.recorded[k] = 1;
                mine.kilos[k] = vb::CDbl(vb::Variant(y));
                gaveMilk = true;
            }
            // A cow without milk on any of the days is not counted, not even in the number of
            // animals.
            if (!gaveMilk) continue;
            mine.animals = 1;
            // A cow without a calving date stands on a month line of its own, with no month shown.
            const QString calvedSort = text(QStringLiteral("LCDateSort"));
            // Turns the padded serial back into a date: "045332" is 10 February 2024, which gives
            // the key "202402".
            if (!calvedSort.isEmpty()) {
                const vb::Date calved(vb::CDbl(vb::Variant(calvedSort)));
                mine.month = vb::Format(vb::Variant(calved), QStringLiteral("mmm yy"));
                mine.monthSort = vb::Format(vb::Variant(calved), QStringLiteral("yyyymm"));
            } else {
                // Sorts ahead of every real month, so this line comes first in its group.
                mine.monthSort = QStringLiteral("000000");
            }
            const QString lact = text(QStringLiteral("LactNo"));
            // An animal counts as a cow from her second lactation. One with a first lactation, or
            // with no usable number, goes to the heifers. The numeric test comes first because
            // CDbl fails on text that is no number.
            const bool cow = vb::IsNumeric(vb::Variant(lact)) && vb::CDbl(vb::Variant(lact)) > 1;
            std::map<QString, YieldMonthLine>& months = cow ? cowMonths : heiferMonths;
            // Gives the month's existing line or makes an empty one. The month texts are set once,
            // on the first animal; after that only the figures grow.
            auto [at, added] = months.try_emplace(mine.monthSort, YieldMonthLine{});
            if (added) {
                at->second.month = mine.month;
                at->second.monthSort = mine.monthSort;
            }
            at->second.add(mine);
        }
        // The totals must be complete before any line is written, because each line's percentage
        // divides by the total of both groups.
        YieldMonthLine allCows, allHeifers, both;
        for (const auto& [key, line] : cowMonths) allCows.add(line);
        for (const auto& [key, line] : heiferMonths) allHeifers.add(line);
        both.add(allCows);
        both.add(allHeifers);

        auto write = [&](const YieldMonthLine& line, const QString& desc, const QString& type, const char* kind,
                         const QString& month, const QString& monthSort) {
            rs->AddNew();
            auto set = [&](const QString& f, const QString& v) { rs->Fields(f) = vb::Variant(v); };
            set(QStringLiteral("LineDesc"), desc);
            set(QStringLiteral("Number"), QString::number(line.animals));
            set(QStringLiteral("AniType"), type);
            set(QStringLiteral("MonthCalved"), month);
            set(QStringLiteral("AniTypeSort"), QString::fromLatin1(kind));
            set(QStringLiteral("MonthCalvedSort"), monthSort);
            // A recording that was not asked for gets an empty number, while one on which nobody
            // in the line gave milk gets "0".
            for (std::size_t k = 0; k < 4; ++k) {
                const QString p = QStringLiteral("R%1").arg(k + 1);
                set(p + QStringLiteral("Number"), k < days.size() ? QString::number(line.recorded[k]) : QString());
                // Avoids dividing by zero and leaves average, total and percentage unset. Two cows
                // with 21.0 and 24.0 give an average of 22.5 and a total of 45; if the herd gave
                // 180 that day, the percentage is 25.0.
                if (line.recorded[k] == 0) continue;
                set(p + QStringLiteral("Average"),
                    vb::Format(vb::Variant(line.kilos[k] / double(line.recorded[k])), QStringLiteral("#0.0")));
                set(p + QStringLiteral("Total"), vb::Format(vb::Variant(line.kilos[k]), QStringLiteral("#0")));
                if (both.kilos[k] > 0)
                    set(p + QStringLiteral("TotalPct"),
                        vb::Format(vb::Variant(100.0 * line.kilos[k] / both.kilos[k]), QStringLiteral("#0.0")));
            }
            rs->Update();
        };
        const QString cowsText = QStringLiteral("Cows"), heifersText = QStringLiteral("Heifers");
        // Lines are added in the same order that the sort keys give, so the result reads correctly
        // without being sorted.
        for (const auto& [key, line] : cowMonths) write(line, QString(), cowsText, "C", line.month, line.monthSort);
        if (!cowMonths.empty()) write(allCows, QStringLiteral("All Cows"), cowsText, "D", QStringLiteral("All"), QStringLiteral("999999"));
        for (const auto& [key, line] : heiferMonths)
            write(line, QString(), heifersText, "H", line.month, line.monthSort);
        // A group without months gets no total line.
        if (!heiferMonths.empty())
            write(allHeifers, QStringLiteral("All Heifers"), heifersText, "I", QStringLiteral("All"), QStringLiteral("999999"));
        // Written even when only one of the two groups has animals; it then repeats that group's
        // figures.
        if (both.animals > 0)
            write(both, QStringLiteral("Cows + Heifers"), QStringLiteral("Both"), "Z", QStringLiteral("All"), QStringLiteral("999999"));
        rs->MoveFirst();
        return rs;
    });
}
