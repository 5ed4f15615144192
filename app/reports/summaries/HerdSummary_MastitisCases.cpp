// The mastitis contribution data: each selected cow's clinical mastitis cases
// by origin (dry period or lactation) and as first or recurrent case, and her
// counts over 200 on the herd's recording days by infection origin, over the
// eighteen months to the report date, with the month table of their counts.
#include "app/reports/summaries/HerdSummaryCases.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/helpers/RangeText.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Xav_Functions_Vorlen {

namespace {

// Stands for a recording day on which she has no usable count. The value lies far above the
// infection thresholds' fallback of 200, so the infection step takes it as a high count.
constexpr std::int32_t kAbsent = 99999;

std::int32_t casesDayOf(const vb::Variant& v)
{
    // A missing date becomes day 0, and the builder reads 0 as "no date", for instance for an
    // arrival or a departure. Otherwise the time of day is dropped, so that dates compare as whole
    // days.
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<std::int32_t>(std::floor(vb::CDate(v).serial));
}

double parameter(const char* name, double fallback)
{
    const QString text = xavora::pf->GetParameterField(QString::fromLatin1(name), false).trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : fallback;
}

// A fertility event of a cow: calving, service (with its sire's gestation
// adjustment), implant, pregnancy check, abortion or drying-off.
struct Fertility {
    std::int32_t day;
    QChar kind;          // B calving, S service, U implant, P check, A abortion, D drying-off
    bool negative = false;   // a check whose result is "-"
    // Days added to the gestation length: the service product's own factor for a service, the
    // factor of the implant's sire for an implant, and 0 for the other kinds.
    double adjustment = 0;
};
// Order of a day's fertility events: calving, service, implant, check,
// abortion, drying-off.
int fertilityRank(QChar kind)
{
    // The position in the string is the rank. A calving sorts first, so a service or drying-off on
    // the same day already belongs to the lactation that calving opens.
    static const QString order = QStringLiteral("BSUPAD");
    return int(order.indexOf(kind));
}
struct MastitisEvent {
    std::int32_t day;
    // An event that does not count makes no case, and it does not move the date from which the
    // next case's interval is measured either.
    bool counts;  // UseAddInfo1 0
    QString desc;
};
// A movement onto (arrival) or off (departure) the farm.
struct CaseMove {
    std::int32_t day;
    bool arrival;
};

// The month table's columns of each case level.
int levelColumn(const QString& level)
{
    // The position plus 2 is the table column: D1 goes to 2, LR to 5, DO to 7 and CL to 10. The
    // empty entry keeps column 6 out of the counting, because that column holds the recording
    // date's text. Reordering this list moves the counts to other columns.
    static const char* const levels[] = {"D1", "DR", "L1", "LR", "", "DO", "LO", "LL", "CL"};
    for (int i = 0; i < 9; ++i)
        if (level == QLatin1String(levels[i])) return i + 2;
    // An unknown level falls to column 0, which is not one of the counting columns.
    return 0;
}

} // namespace

// ---- The infection step ----------------------------------------------------------------------------

void UpdateSCCInfectionStatus(QString& strStatus, std::array<std::int32_t, 3>& h, std::int32_t T, double dblCount)
{
    // Rounds to a whole count with halves going to the even number in the default rounding mode:
    // 199.5 becomes 200, and so does 200.5.
    const std::int32_t x = static_cast<std::int32_t>(std::nearbyint(dblCount));
    const bool infected = strStatus == QLatin1String("COINF") || strStatus == QLatin1String("COCHRON") ||
                          strStatus == QLatin1String("COUNCERT");
    // Outside the three infected states a count below T changes nothing, so COUNINF and CORECV
    // stay as they are. The first count at or above T starts a new infection with that count as
    // its history. In h, -1 marks an empty place, and the places fill from the front.
    if (!infected) {
        if (x < T) return;
        h = {x, -1, -1};
        strStatus = QStringLiteral("COINF");
        return;
    }
    const bool wasUncertain = strStatus == QLatin1String("COUNCERT");
    // An infected status with an empty history arises when the status was carried in from an
    // earlier lactation. A count of at least 100 that also reaches T keeps that status; a lower
    // one makes it uncertain.
    if (h[0] < 0) {
        h[0] = x;
        if (!(x >= 100 && x >= T)) strStatus = QStringLiteral("COUNCERT");
        return;
    }
    if (h[1] < 0) {
        h[1] = x;
        const std::int32_t h1 = h[0], h2 = h[1];
        // With two counts, both must be under 100 for recovery, and the history is then cleared so
        // that a later infection starts afresh. With T at 200, 250 then 150 gives COUNCERT, 250
        // then 300 gives COCHRON, and 150 then 250 turns an uncertain status into COINF.
        if (h1 < 100 && h2 < 100) {
            h = {-1, -1, -1};
            strStatus = QStringLiteral("CORECV");
        } else if ((h1 < 200 && h2 < 200) || h2 < 100 || h2 < T) {
            strStatus = QStringLiteral("COUNCERT");
        } else if (h1 < T) {
            if (wasUncertain) strStatus = QStringLiteral("COINF");
        } else {
            strStatus = QStringLiteral("COCHRON");
        }
        return;
    }
    // Only the latest three counts are judged, so a full history drops its oldest before the new
    // one enters. Starting uninfected with T at 200, the counts 250, 150, 180, 190 give COINF,
    // COUNCERT, COUNCERT, and then CORECV, because the window has become 150, 180, 190.
    if (h[2] >= 0) h = {h[1], h[2], -1};
    h[2] = x;
    const std::int32_t h1 = h[0], h2 = h[1], h3 = h[2];
    // Recovery must be tested before uncertainty: three counts under 200 would also satisfy the
    // next branch, which asks only for the last two under 200.
    if ((h1 < 200 && h2 < 200 && h3 < 200) || (h2 < 100 && h3 < 100)) {
        h = {-1, -1, -1};
        strStatus = QStringLiteral("CORECV");
    } else if ((h2 < 200 && h3 < 200) || h3 < 100 || h3 < T) {
        // Here the newest count has already reached T, so one more high count among the two older
        // ones is enough. With T at 200, 250, 150, 300 is chronic, while 150, 150, 300 only brings
        // an uncertain status back to COINF.
        strStatus = QStringLiteral("COUNCERT");
    } else if ((h1 >= T) + (h2 >= T) + (h3 >= T) >= 2) {
        strStatus = QStringLiteral("COCHRON");
    } else if (wasUncertain) {
        strStatus = QStringLiteral("COINF");
    }
}

// ---- The builder -----------------------------------------------------------------------------------

void BuildMastitisCaseData(vb::Variant& vntMonths, std::shared_ptr<jet::ado::Recordset>& rsCases,
                           vb::DictionaryPtr& dicAnimals, std::shared_ptr<jet::ado::Recordset>& rsRecordingDates,
                           const QString& strSTType, vb::Date dtmReportDate, const QString& strAniSelectQuery,
                           const QString& strLactRange, const QString& strDiMRange, jet::RecordsetPtr& rsAnimals)
{
    // Both ranges are checked before any output is replaced, because the counted test below
    // applies them to every candidate row.
    for (const QString& range : {strLactRange, strDiMRange})
        if (ulvshared::ClassifyRange(range).kind == ulvshared::RangeKind::Invalid)
            vb::Raise(10000, QStringLiteral("BuildMastitisCaseData"), QStringLiteral("Unknown Range Selector Type"));
    PublicFunctions& pf = *xavora::pf;
    const double cmrElapse = parameter("CMRElapse", 7);
    // The early threshold applies up to the third day after calving, the main one from the fourth
    // day on.
    const double earlyThresh = parameter("SCCEarlyThresh", 200);
    const double mainThresh = parameter("SCCMainThresh", 200);
    const double dryPeriod = parameter("BMDryPLen", 60);
    // Without an entry for this key the gestation length is taken as 0.
    const vb::Variant* gest = xavora::g->g_dicGest->Find(vb::Variant(QStringLiteral("B")));
    const double gestation = gest ? vb::NzDbl(*gest) : 0;
    // The factor divides an age in days, so a value that is not positive is replaced by 365.25 /
    // 12. The result is cut to whole months: 700 days / 30.4375 is 22.99 and gives 22.
    const float monthsFactor = xavora::g->g_sngMonthsFactor > 0 ? xavora::g->g_sngMonthsFactor : 30.4375f;

    // Month ends 1..19 (1 the report date) and up to 19 recording dates.
    std::vector<vb::Date> ends(20);
    // Index 0 stays unused so that a slot number is also its index. Nineteen ends are needed for
    // eighteen months, as the nineteenth only marks where the oldest month begins.
    pf.CreateReportMonthEnds(dtmReportDate, 19, &ends, 1);
    std::vector<std::int32_t> monthEnd(20, 0);
    for (int i = 1; i <= 19; ++i) monthEnd[std::size_t(i)] = std::int32_t(std::floor(ends[std::size_t(i)].serial));
    std::vector<std::int32_t> herdDates;   // every herd recording date, oldest first
    if (rsRecordingDates && rsRecordingDates->State() == jet::ado::adStateOpen &&
        !(rsRecordingDates->BOF_() && rsRecordingDates->EOF_())) {
        for (rsRecordingDates->MoveFirst(); !rsRecordingDates->EOF_(); rsRecordingDates->MoveNext())
            herdDates.push_back(casesDayOf(rsRecordingDates->Fields(QStringLiteral("MADate")).Value()));
        // Leaves the caller's recordset on its first record again instead of at its end.
        rsRecordingDates->MoveFirst();
    }
    // The search for the report date and the forward cursor over these days both need ascending
    // order. A repeated date would take two slots and feed the same count twice into a cow's
    // infection status.
    std::sort(herdDates.begin(), herdDates.end());
    herdDates.erase(std::unique(herdDates.begin(), herdDates.end()), herdDates.end());
    std::vector<std::int32_t> recSlot(20, 0);   // recording slot s's date, 0 none
    {
        const std::int32_t report = std::int32_t(std::floor(dtmReportDate.serial));
        auto it = std::lower_bound(herdDates.begin(), herdDates.end(), report);   // first on or after
        // Slot 1 is the first recording on or after the report date, or the last one there is when
        // none follows. With recordings on days 5, 35 and 65 and the report on day 40, slots 1 to
        // 3 are 65, 35 and 5. Without recordings start is -1 and the slots stay 0.
        long start = it == herdDates.end() ? long(herdDates.size()) - 1 : long(it - herdDates.begin());
        for (int s = 1; s <= 19 && start >= 0; ++s, --start) recSlot[std::size_t(s)] = herdDates[std::size_t(start)];
    }
    // The ends run backwards in time, so the last one still on or after the day names its month.
    // If end 1 is 31 March and end 2 is 28 February, 10 March gets slot 1 and 28 February slot 2.
    // A day after the report date, or on or before end 19, gets 0, meaning outside the table.
    auto monthSlot = [&](std::int32_t day) {
        int s = 0;
        for (int i = 1; i <= 19; ++i)
            if (monthEnd[std::size_t(i)] >= day) s = i;
        return s >= 1 && s <= 18 ? s : 0;
    };
    // Needs an exact recording date. Slot 19 is not searched, so its date gets 0 like any older
    // one.
    auto recordingSlot = [&](std::int32_t day) {
        for (int s = 1; s <= 18; ++s)
            if (recSlot[std::size_t(s)] == day) return s;
        return 0;
    };

    // The month table, row i month 19 - i.
    std::vector<vb::VariantArray> table(19, vb::VariantArray(11, vb::Variant(0)));
    for (int i = 1; i <= 18; ++i) {
        // The table runs from the oldest month to the newest: row 1 is slot 18 and row 18 is slot
        // 1. The month and the recording date in a row share a slot number but are found
        // separately, so the date need not fall in that month.
        const int s = 19 - i;
        auto& row = table[std::size_t(i)];
        row[0] = vb::Variant();
        row[1] = vb::Variant(vb::Format(vb::Variant(vb::Date(double(monthEnd[std::size_t(s)]))), QStringLiteral("MMM-YY")));
        row[6] = vb::Variant(recSlot[std::size_t(s)]
                                 ? vb::Format(vb::Variant(vb::Date(double(recSlot[std::size_t(s)]))),
                                              QStringLiteral("DD-MMM-YY"))
                                 : QString());
    }

    using namespace jet::ado;
    rsCases = std::make_shared<Recordset>();
    {
        // The recordset has no table behind it, so its fields must be defined before it is opened.
        Fields& f = rsCases->Fields();
        f.Append(QStringLiteral("LSIDNo"), adInteger);
        f.Append(QStringLiteral("CaseType"), adVarWChar, 1);
        f.Append(QStringLiteral("CaseMonth"), adInteger);
        f.Append(QStringLiteral("CaseDate"), adVarWChar, 8);
        // A numeric twin of the date text, since dd/mm/yy text does not sort in date order.
        f.Append(QStringLiteral("CaseDateSort"), adInteger);
        f.Append(QStringLiteral("LactationNumber"), adInteger);
        f.Append(QStringLiteral("DaysCalved"), adVarWChar, 5);
        f.Append(QStringLiteral("DaysCalvedSort"), adInteger);
        f.Append(QStringLiteral("AgeDays"), adInteger);
        f.Append(QStringLiteral("AgeMonths"), adInteger);
        // The width matches the cut to 30 characters made when the mastitis events are read.
        f.Append(QStringLiteral("Comment"), adVarWChar, 30);
        f.Append(QStringLiteral("SCC"), adInteger);
        f.Append(QStringLiteral("CaseLevel"), adVarWChar, 2);
    }
    rsCases->Open();
    dicAnimals = std::make_shared<vb::Dictionary>();

    jet::Database& db = *xavora::g->DBDll;
    const QString letter = strSTType.trimmed().left(1);
    auto typeLike = [&](const char* column) {
        return QString::fromLatin1(column) + QStringLiteral(" LIKE ") +
               ulvshared::SqlQuote(stocksql::LikeLiteral(letter) + QLatin1Char('*'));
    };
    const QString selection = QStringLiteral("[") + modOZRI_Indices::detail::PlainObjectName(strAniSelectQuery) +
                              QStringLiteral("]");
    // A snapshot can be rewound, which the end of the builder relies on when it hands the
    // recordset to the caller. The inner join leaves out a selected animal that has no Livestock
    // row.
    rsAnimals = db.OpenRecordset(
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSName AS LSName, TQ.XLSNameSort AS LSNameSort, TQ.XLSMgtCode "
                       "AS LSMgtCode, TQ.XLSMgtCodeSort AS LSMgtCodeSort, TQ.Sex AS LSSex, TQ.BrdOfficial AS LSBreed, "
                       "Livestock.LSDoB AS LSDOB FROM ") +
            selection + QStringLiteral(" AS TQ INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo ORDER BY TQ.XLSIDNo"),
        jet::dbOpenSnapshot);

    // Each cow's fertility events, mastitis events, movements and counts.
    std::map<std::int32_t, std::vector<Fertility>> fertility;
    std::map<std::int32_t, std::vector<MastitisEvent>> mastitis;
    std::map<std::int32_t, std::vector<CaseMove>> moves;
    std::map<std::int32_t, std::map<std::int32_t, double>> counts;
    {
        // The products are read once: each one's fixed use and milk factor,
        // and whether its use is a fertility event (tested by the engine, as
        // the events' test was).  The events are then read in the table's
        // order with their products looked up here, not joined for each row.
        struct CaseProduct {
            vb::Variant fixed;
            vb::Variant factor;
            bool fertility = false;
        };
        std::map<double, CaseProduct> products;
        {
            jet::RecordsetPtr ds = db.OpenRecordset(
                QStringLiteral("SELECT DSIDNo, DSFixed, DSMilkQDays, iif(DSFixed IN ('B', 'D', 'P', 'A', 'U'), 1, 0) "
                               "AS FertilityUse FROM Deadstock"),
                jet::dbOpenSnapshot);
            jet::Field& fId = ds->Fields(0L);
            jet::Field& fFixed = ds->Fields(1L);
            jet::Field& fFactor = ds->Fields(2L);
            jet::Field& fUse = ds->Fields(3L);
            for (; !ds->EOF_(); ds->MoveNext()) {
                double id = 0;
                // A product without a numeric id cannot be looked up, so it is left out.
                if (!fId.NumberValue(id)) continue;
                products[id] = {fFixed.Value(), fFactor.Value(), vb::NzDbl(fUse.Value()) != 0};
            }
        }
        // Gives null for an empty or unknown product, which the callers handle as having no fixed
        // use and no factor. The pointers stay valid because the map no longer changes once it is
        // filled.
        auto productOf = [&products](jet::Field& f) -> const CaseProduct* {
            double id = 0;
            if (!f.NumberValue(id)) return nullptr;
            const auto found = products.find(id);
            return found == products.end() ? nullptr : &found->second;
        };
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT UseLSID, UseDate, UseDSIDType, UseSubType, UseDSID, UseDSLoc, iif(UseDSIDType = 'ZI' "
                           "AND UseLSID > 0, 1, 0) AS Served FROM Usage WHERE ") +
                typeLike("UseLSIDType"),
            jet::dbOpenForwardOnly);
        // Each field is looked up once, not once a row.
        jet::Field& fLsid = rs->Fields(0L);
        jet::Field& fDate = rs->Fields(1L);
        jet::Field& fDsidType = rs->Fields(2L);
        jet::Field& fSubType = rs->Fields(3L);
        jet::Field& fProduct = rs->Fields(4L);
        jet::Field& fImplantSire = rs->Fields(5L);
        jet::Field& fServed = rs->Fields(6L);
        const vb::Variant none = vb::Variant::Null();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const CaseProduct* product = productOf(fProduct);
            // A row is kept when its product's use is a fertility event or when it is a service by
            // its type, even if its product is not known.
            if (!(product && product->fertility) && vb::NzDbl(fServed.Value()) == 0) continue;
            const std::int32_t lsid = vb::CLng(fLsid.Value());
            const QString fixed = vb::NzStr(product ? product->fixed : none).trimmed().toUpper();
            Fertility f{casesDayOf(fDate.Value()), QChar()};
            // The service type outranks the product's fixed use, with the implant as the one
            // exception.
            if (vb::NzStr(fDsidType.Value()) == QLatin1String("ZI") && fixed != QLatin1String("U")) {
                f.kind = QLatin1Char('S');
                f.adjustment = product ? vb::NzDbl(product->factor) : 0;
            } else if (fixed == QLatin1String("U")) {
                f.kind = QLatin1Char('U');
                // An implant's own product is not the sire; the sire's id stands in UseDSLoc and
                // is looked up among the same products.
                const CaseProduct* sire = productOf(fImplantSire);
                f.adjustment = sire ? vb::NzDbl(sire->factor) : 0;
            } else if (!fixed.isEmpty()) {
                f.kind = fixed.at(0);
                f.negative = vb::NzStr(fSubType.Value()).trimmed() == QLatin1String("-");
            } else {
                continue;
            }
            fertility[lsid].push_back(f);
        }
        for (auto& [lsid, list] : fertility)
            std::stable_sort(list.begin(), list.end(), [](const Fertility& a, const Fertility& b) {
                return a.day != b.day ? a.day < b.day : fertilityRank(a.kind) < fertilityRank(b.kind);
            });
        jet::RecordsetPtr mr = db.OpenRecordset(
            QStringLiteral("SELECT UseLSID, UseDate, UseAddInfo1, UseDesc FROM Usage INNER JOIN Deadstock ON "
                           "Usage.UseDSID = Deadstock.DSIDNo WHERE Deadstock.DSFixed = 'Z' AND ") +
                typeLike("UseLSIDType") + QStringLiteral(" ORDER BY UseLSID, UseDate"),
            jet::dbOpenSnapshot);
        {
            jet::Field& fLsid = mr->Fields(0L);
            jet::Field& fDate = mr->Fields(1L);
            jet::Field& fInfo = mr->Fields(2L);
            jet::Field& fDesc = mr->Fields(3L);
            for (; !mr->EOF_(); mr->MoveNext())
                mastitis[vb::CLng(fLsid.Value())].push_back({casesDayOf(fDate.Value()), vb::NzDbl(fInfo.Value()) == 0,
                                                             vb::NzStr(fDesc.Value()).trimmed().left(30)});
        }
        // Moves dated after today are left out, so a planned departure does not end her period
        // yet.
        jet::RecordsetPtr mv = db.OpenRecordset(
            QStringLiteral("SELECT MoveLSID, MoveDate, MoveIDType FROM Movements WHERE MoveType = 'M' AND "
                           "(MoveIDType LIKE 'B*' OR MoveIDType LIKE 'P*' OR MoveIDType LIKE 'Y*' OR MoveIDType LIKE "
                           "'Z*') AND MoveDate <= ") +
                ulvshared::SqlDate(xavora::g->g_dtmToday) + QStringLiteral(" AND ") + typeLike("MoveLSIDType"),
            jet::dbOpenSnapshot);
        {
            jet::Field& fLsid = mv->Fields(0L);
            jet::Field& fDate = mv->Fields(1L);
            jet::Field& fType = mv->Fields(2L);
            for (; !mv->EOF_(); mv->MoveNext()) {
                const QString kind = vb::NzStr(fType.Value()).left(1).toUpper();
                moves[vb::CLng(fLsid.Value())].push_back(
                    {casesDayOf(fDate.Value()), kind == QLatin1String("B") || kind == QLatin1String("P")});
            }
        }
        // Each cow's movements by day (read in the table's order: a day's
        // moves of one kind are alike, so their order among themselves does
        // not show), a day's in the order of their letters (B, P, Y, Z).
        for (auto& [lsid, list] : moves)
            std::stable_sort(list.begin(), list.end(), [](const CaseMove& a, const CaseMove& b) {
                return a.day != b.day ? a.day < b.day : (a.arrival && !b.arrival);
            });
        // The recordings are read in the table's order (one a cow's day) and
        // kept for the animals of the stock type: one pass over the table
        // instead of a search of it for each animal.
        std::set<std::int32_t> ofType;
        {
            jet::RecordsetPtr ls = db.OpenRecordset(
                QStringLiteral("SELECT LSIDNo FROM Livestock WHERE ") + typeLike("LSIDType"), jet::dbOpenSnapshot);
            jet::Field& fLsid = ls->Fields(0L);
            for (; !ls->EOF_(); ls->MoveNext()) ofType.insert(vb::CLng(fLsid.Value()));
        }
        jet::RecordsetPtr milk = db.OpenRecordset(QStringLiteral("SELECT MALSID, MADate, MACellCount FROM MilkAn"),
                                                  jet::dbOpenForwardOnly);
        {
            jet::Field& fLsid = milk->Fields(0L);
            jet::Field& fDate = milk->Fields(1L);
            jet::Field& fCount = milk->Fields(2L);
            for (; !milk->EOF_(); milk->MoveNext()) {
                const vb::Variant animal = fLsid.Value();
                if (animal.IsNull()) continue;
                const std::int32_t lsid = vb::CLng(animal);
                if (!ofType.count(lsid)) continue;
                // An empty count is stored as 0, which still differs from having no entry for the
                // day: the day counts as recorded even in the first days after calving. If a cow's
                // day occurs twice, the last row read stands.
                counts[lsid][casesDayOf(fDate.Value())] = vb::NzDbl(fCount.Value());
            }
        }
    }

    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
        const std::int32_t lsid = vb::CLng((*rsAnimals)(QStringLiteral("LSIDNo")));
        const std::int32_t dob = casesDayOf((*rsAnimals)(QStringLiteral("LSDOB")));
        vb::VariantArray entry{vb::Variant(),
                               (*rsAnimals)(QStringLiteral("LSName")),
                               (*rsAnimals)(QStringLiteral("LSNameSort")),
                               (*rsAnimals)(QStringLiteral("LSMgtCode")),
                               (*rsAnimals)(QStringLiteral("LSMgtCodeSort")),
                               (*rsAnimals)(QStringLiteral("LSSex")),
                               (*rsAnimals)(QStringLiteral("LSBreed")),
                               vb::Variant(std::int32_t(0))};

        // Indexing adds an empty entry for a cow without rows, so the loops below need no special
        // case. Later insertions into a std::map leave these references valid.
        const std::vector<Fertility>& events = fertility[lsid];
        const std::vector<MastitisEvent>& cases = mastitis[lsid];
        const std::vector<CaseMove>& herMoves = moves[lsid];
        const auto& herCounts = counts[lsid];
        // Runs on through all her periods, so a cow who returns continues her lactation numbers.
        std::int32_t calvings = 0;
        // Entered before her events are read, so that a cow without a calving is listed too, with
        // 0 calvings.
        dicAnimals->SetItem(vb::Variant(lsid), vb::Variant(entry));

        // The on-farm period, the lactation's calving and number: whether a
        // line of hers is shown.
        std::int32_t arrival = 0, departure = 0;
        // Reads the current period through the captured variables. An arrival of 0 shows nothing,
        // and a departure of 0 means she is still there. The range test counts the calving day as
        // day 1, while the rows count it as 0: calved on day 1000, day 1010 is tested as 11 and
        // written as 10.
        auto counted = [&](std::int32_t day, std::int32_t lactNo, std::int32_t calved) {
            return arrival && day >= arrival && (departure == 0 || day <= departure) &&
                   pf.IsValueInRange(strLactRange, vb::Variant(double(lactNo))) &&
                   pf.IsValueInRange(strDiMRange, vb::Variant(double(day - calved + 1)));
        };
        auto addRow = [&](const char* type, int slot, std::int32_t day, std::int32_t lactNo, std::int32_t calved,
                          const QString& comment, std::int32_t scc, const QString& level) {
            // Writes the row and raises its month's count together, which keeps the table and the
            // rows in step. The slot must be 1 to 18: slot 0 would address row 19, past the end of
            // the table, so the callers test the slot first.
            rsCases->AddNew();
            auto set = [&](const char* field, const vb::Variant& v) { rsCases->Fields(QString::fromLatin1(field)) = v; };
            set("LSIDNo", vb::Variant(lsid));
            set("CaseType", vb::Variant(QString::fromLatin1(type)));
            set("CaseMonth", vb::Variant(std::int32_t(slot)));
            set("CaseDate", vb::Variant(vb::Format(vb::Variant(vb::Date(double(day))), QStringLiteral("dd/mm/yy"))));
            set("CaseDateSort", vb::Variant(day));
            set("LactationNumber", vb::Variant(lactNo));
            set("DaysCalved", vb::Variant(QString::number(day - calved)));
            set("DaysCalvedSort", vb::Variant(day - calved));
            set("AgeDays", vb::Variant(day - dob));
            set("AgeMonths", vb::Variant(std::int32_t((day - dob) / monthsFactor)));
            set("Comment", vb::Variant(comment));
            set("SCC", vb::Variant(scc));
            set("CaseLevel", vb::Variant(level));
            rsCases->Update();
            const int c = levelColumn(level);
            auto& cell = table[std::size_t(19 - slot)][std::size_t(c)];
            cell = vb::Variant(vb::CLng(cell) + 1);
        };

        // The cursors over her rows only move forward.
        std::size_t nextEvent = 0, nextCase = 0, nextMove = 0, nextHerdDate = 0;
        QString carried = QStringLiteral("COUNINF");
        for (;;) {
            // 1. The on-farm period.
            arrival = departure = 0;
            // Reads up to and including the next departure. With several arrivals in a row the
            // latest one counts. With no arrival before the departure, arrival stays 0: her
            // lactations are still walked and numbered, but none of their lines is shown.
            while (nextMove < herMoves.size()) {
                const CaseMove& m = herMoves[nextMove++];
                if (m.arrival) {
                    arrival = m.day;
                    departure = 0;
                } else {
                    departure = m.day;
                    break;
                }
            }
            // 2. Her lactations in the period, one pass each.
            for (;;) {
                std::int32_t calved = 0, lactEnd = 0, conception = 0;
                double adjustment = 0;
                bool ended = false;
                while (nextEvent < events.size()) {
                    const Fertility& f = events[nextEvent];
                    // The event is left unread for the period after her return.
                    if (departure && f.day > departure) break;
                    const QChar k = f.kind;
                    if (k == QLatin1Char('S') || k == QLatin1Char('U')) {
                        // A later service or implant replaces the earlier one, so the last one
                        // still standing dates the pregnancy. An abortion or a negative check
                        // cancels it.
                        conception = f.day;
                        adjustment = f.adjustment;
                    } else if (k == QLatin1Char('A') || (k == QLatin1Char('P') && f.negative)) {
                        conception = 0;
                        adjustment = 0;
                    } else if (k == QLatin1Char('B')) {
                        // A second calving without a drying-off between them means the end must be
                        // estimated. Conceived on day 1000, with a gestation of 280, an adjustment
                        // of 2 and a dry period of 60, the lactation ends on day 1222. Without a
                        // conception it ends the day before this calving. The event is not
                        // consumed, so the next pass reads it as its own calving.
                        if (calved) {
                            // The next calving opens the next pass; this
                            // lactation ended at the expected drying-off.
                            lactEnd = conception ? std::int32_t(conception + gestation + adjustment - dryPeriod) : f.day - 1;
                            ended = true;
                            break;
                        }
                        ++calvings;
                        calved = f.day;
                        entry[7] = vb::Variant(calvings);
                        dicAnimals->SetItem(vb::Variant(lsid), vb::Variant(entry));
                    } else if (k == QLatin1Char('D') && calvings > 0) {
                        lactEnd = f.day;
                        ended = true;
                        // The drying-off is used up here. Cases and recordings after it stay
                        // unread and fall to the pass of the next calving, which is how the dry
                        // period comes to be judged with the lactation that follows.
                        ++nextEvent;
                        break;
                    }
                    ++nextEvent;
                }
                // The events ran out, or the period ended, without a calving, so there is no
                // lactation to judge.
                if (!calved) break;
                const std::int32_t lactNo = calvings;

                // Clinical cases of the pass.
                std::optional<std::int32_t> lastCase;
                std::vector<std::int32_t> caseDates;
                int dry = 0, lact = 0;
                for (; nextCase < cases.size(); ++nextCase) {
                    const MastitisEvent& e = cases[nextCase];
                    if ((departure && e.day > departure) || (lactEnd && e.day > lactEnd)) break;
                    // The interval runs from the last counting event, not from the last new case.
                    // With 7 days, events on days 100, 105 and 112 are a single case, since 112 is
                    // not later than 105 + 7; day 113 would be a new one. Each pass starts without
                    // a last case, so its first counting event is new.
                    const bool isNew = !lastCase || e.day > *lastCase + cmrElapse;
                    if (!e.counts) continue;
                    lastCase = e.day;
                    if (!isNew) continue;
                    // Kept even when the case is not shown, because the recordings below look for
                    // a case shortly before them.
                    caseDates.push_back(e.day);
                    // Anything before the 31st day after calving, the preceding dry period
                    // included, has dry period origin. Calved on day 1000, a case on day 950 or
                    // 1030 is D and one on day 1031 is L.
                    const bool dryOrigin = e.day < calved + 31;
                    // Numbered before the month and range tests, so a first case outside the
                    // report still makes the next one of that origin recurrent.
                    const int n = dryOrigin ? ++dry : ++lact;
                    const QString level = QLatin1String(dryOrigin ? "D" : "L") + QLatin1String(n == 1 ? "1" : "R");
                    const int slot = monthSlot(e.day);
                    if (slot && counted(e.day, lactNo, calved)) addRow("C", slot, e.day, lactNo, calved, e.desc, 0, level);
                }

                // Her counts on the herd's recording days of the pass.
                if (!herdDates.empty()) {
                    // The history starts empty in each pass; only the status is carried over.
                    std::array<std::int32_t, 3> history{-1, -1, -1};
                    QString status = carried;
                    // Two entries precede the recordings: the status carried in and a fixed
                    // COUNINF. Index 2 is therefore the status at the pass's first recording, and
                    // a size above 3 means at least its second.
                    QStringList statuses{carried, QStringLiteral("COUNINF")};
                    bool recovered = false;
                    for (; nextHerdDate < herdDates.size(); ++nextHerdDate) {
                        const std::int32_t day = herdDates[nextHerdDate];
                        if ((departure && day > departure) || (lactEnd && day > lactEnd)) break;
                        double count = 0;
                        const auto found = herCounts.find(day);
                        if (found != herCounts.end()) {
                            count = found->second;
                        } else if (day >= calved && (!lactEnd || day <= lactEnd) && day > calved + 3) {
                            // A missing count matters only from the fourth day after calving.
                            // Calved on day 1000, a herd recording on day 1003 without her is
                            // passed over, while one on day 1004 is judged as absent.
                            count = kAbsent;
                        } else {
                            continue;
                        }
                        const std::int32_t threshold = std::int32_t(day < calved + 4 ? earlyThresh : mainThresh);
                        if (count == 0 || count == kAbsent) {
                            std::optional<std::int32_t> lastBefore;
                            // The dates ascend, so the last match is the latest case on or before
                            // this day.
                            for (std::int32_t d : caseDates)
                                if (d <= day) lastBefore = d;
                            // A zero or missing count within 7 days after a clinical case is
                            // treated as a high one. These 7 days are fixed and do not follow the
                            // case interval parameter.
                            if (lastBefore && day - *lastBefore <= 7) {
                                count = kAbsent;
                                UpdateSCCInfectionStatus(status, history, threshold, count);
                            } else {
                                // Without a recent case the gap enters the history as 0 and the
                                // status becomes uncertain, even for a cow who was not infected. A
                                // full history shifts first: 250, 300, 180 becomes 300, 180, 0.
                                // The count is set to 0, so no row follows.
                                auto empty = std::find(history.begin(), history.end(), -1);
                                if (empty == history.end()) {
                                    history = {history[1], history[2], -1};
                                    empty = history.begin() + 2;
                                }
                                *empty = 0;
                                status = QStringLiteral("COUNCERT");
                                count = 0;
                            }
                        } else {
                            UpdateSCCInfectionStatus(status, history, threshold, count);
                        }
                        statuses << status;
                        if (statuses.size() > 3 && status == QLatin1String("CORECV")) recovered = true;
                        const int slot = recordingSlot(day);
                        // The limit for a row is a fixed 200, whatever thresholds drive the
                        // status.
                        if (slot && count > 200 && counted(day, lactNo, calved)) {
                            const bool dryStart = statuses.value(2) == QLatin1String("COINF");
                            addRow("S", slot, day, lactNo, calved, QString(), std::int32_t(count),
                                   dryStart && !recovered ? QStringLiteral("DO") : QStringLiteral("LO"));
                            // The same count gets a second row, classed by what she carried in.
                            // With a threshold of 200 and a first recording of 300, a carried
                            // COINF gives DO and LL, and a carried COUNINF gives DO and CL. If she
                            // carries COUNINF and the first recording is 100, a second one of 300
                            // gives LO and CL.
                            const bool legacy = dryStart && (carried == QLatin1String("COINF") ||
                                                             carried == QLatin1String("COCHRON") ||
                                                             carried == QLatin1String("COUNCERT"));
                            addRow("L", slot, day, lactNo, calved, QString(), std::int32_t(count),
                                   legacy ? QStringLiteral("LL") : QStringLiteral("CL"));
                        }
                    }
                    // Must wait until the loop ends, as the rows above compare with the status she
                    // entered with. A pass without any recording hands on the COUNINF placeholder.
                    carried = statuses.last();
                }
                // A lactation with no end, or no further event of hers, ends
                // the period's lactations.
                if (!ended || !lactEnd || nextEvent >= events.size()) break;
            }
            // 3. A period with no departure ends the cow.
            if (!departure || nextMove >= herMoves.size()) break;
        }
    }
    // Rewinds for the caller. The test is needed because moving to the first record of an empty
    // recordset raises an error.
    if (!(rsAnimals->BOF_() && rsAnimals->EOF_())) rsAnimals->MoveFirst();

    // Built after the last cow, since the counts in the table grow until then. Row 0 stays empty,
    // so months are read from index 1.
    vb::VariantArray rows(19);
    for (int i = 1; i <= 18; ++i) rows[std::size_t(i)] = vb::Variant(table[std::size_t(i)]);
    vntMonths = vb::Variant(rows);
}

} // namespace Xav_Functions_Vorlen
