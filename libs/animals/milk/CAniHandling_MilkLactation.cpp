// One cow's milk figures over a lactation window: her recordings and the
// herd's recording days laid out as the recording table, the gaps filled
// between recordings, and the table turned into kilograms, value,
// percentages, cell counts and 305-day figures.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace milk {

// Builds a table of one cow's milk recordings and turns it into totals. GetCowLactationMilkDetails
// merges her recordings, in date order, with the herd's recording days into m_recordingTable, rows
// 1 to n. CompleteRecordingTable then fills the gaps from the nearest usable values, and a last
// pass multiplies each row's values by the days it stands for. ReadHerdRecordings and
// PlaceCowRecordings let a caller read many cows in one query and set the cursor for each cow
// before that call. The table stays in the object between calls, so each call overwrites rows of
// the last.
const char* const kRecordingFlags =
    "iif((MilkAn.MAQty1 + MilkAn.MAQty2 + MilkAn.MAQty3 > 0) AND (MilkAn.MAQty1 + MilkAn.MAQty2 + MilkAn.MAQty3 <= 99), "
    "1, 0) AS GoodYield, "
    "iif(MilkAn.MAFat > 0, 1, 0) AS GoodFat, "
    "iif(MilkAn.MAProtein > 0, 1, 0) AS GoodProtein, "
    "iif(MilkAn.MALactose > 0, 1, 0) AS GoodLactose, "
    "iif(MilkAn.MACellCount > 0, 1, 0) AS GoodCell, "
    "iif(GoodYield + GoodFat + GoodProtein + GoodLactose >= 2, 1, 0) AS IORD, "
    "iif(GoodFat + GoodProtein + GoodLactose = 0 And GoodCell > 0, 1, 0) As QORD";

// Null becomes NaN rather than nought, which keeps the two apart: NaN fails both > 0 and == 0, so
// a Null yield is neither used as a neighbour nor filled in, while a yield of 0 is filled.
double Num(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return std::numeric_limits<double>::quiet_NaN();
    return vb::CDbl(v);
}

std::int32_t RoundLong(double x)
{
    const double v = Nz(x);
    // Below a thousand million the value's 15-digit decimal text, which
    // Round reads, keeps six decimals: a part after the point clear of a
    // half by more than that text's error rounds to the nearer whole number
    // without the text being made.
    if (std::fabs(v) < 1e9) {
        // floor puts the part between 0 and 1 for negative values too: -2.3 gives whole -3 and
        // part 0.7, hence -2. A part such as 0.50005 is too near the half and goes on to
        // vb::Round.
        const double whole = std::floor(v), part = v - whole;
        if (std::fabs(part - 0.5) > 1e-4) return static_cast<std::int32_t>(part < 0.5 ? whole : whole + 1.0);
    }
    const double r = vb::Round(v);
    // Converting a double outside the 32-bit range is undefined in C++, so it is stopped here with
    // Overflow (6).
    if (r > 2147483647.0 || r < -2147483648.0) vb::Raise(6, QStringLiteral("CAniHandling"), QStringLiteral("Overflow"));
    return static_cast<std::int32_t>(r);
}

} // namespace milk

namespace {

using namespace milk;

// Rows are numbered from 1, so the table is made one longer than this.
constexpr long kTableRoom = 40;
constexpr long kTableGrowth = 20;

// One MilkAn row as the lactation members read it.
struct Recording {
    long lsid = 0;
    vb::Date date;
    double q1 = 0, q2 = 0, q3 = 0, fat = 0, protein = 0, lactose = 0, cells = 0;
    bool official = false;
};

// The field positions of a recordings recordset, looked up once.
struct RecordingFields {
    // The field pointers follow the recordset's cursor, so one RecordingFields serves all its rows
    // but must not outlive it. Unless flagsFromValues is set, the recordset must carry IORD and
    // QORD from kRecordingFlags.
    explicit RecordingFields(jet::Recordset& rs, bool flagsFromValues = false)
        : lsid(&rs.Fields(QStringLiteral("MALSID"))), date(&rs.Fields(QStringLiteral("MADate"))),
          q1(&rs.Fields(QStringLiteral("MAQty1"))), q2(&rs.Fields(QStringLiteral("MAQty2"))),
          q3(&rs.Fields(QStringLiteral("MAQty3"))), fat(&rs.Fields(QStringLiteral("MAFat"))),
          protein(&rs.Fields(QStringLiteral("MAProtein"))), lactose(&rs.Fields(QStringLiteral("MALactose"))),
          cells(&rs.Fields(QStringLiteral("MACellCount")))
    {
        // A caller's recordings may be read without the two flags: they are
        // then worked out here from the row's values (Null as nought).
        if (!flagsFromValues) {
            iord = &rs.Fields(QStringLiteral("IORD"));
            qord = &rs.Fields(QStringLiteral("QORD"));
        }
    }
    // The numbers are read without Variants where they can be.
    Recording read(bool blnQORDIn) const
    {
        auto number = [](const jet::Field* f) {
            double d = 0;
            return f->NumberValue(d) ? d : Num(f->Value());
        };
        auto nz = [](const jet::Field* f) {
            double d = 0;
            return f->NumberValue(d) ? d : vb::NzDbl(f->Value());
        };
        Recording r;
        r.lsid = static_cast<long>(nz(lsid));
        double day = 0;
        r.date = date->NumberValue(day) && day >= -657434.0 && day < 2958466.0 ? vb::Date(day)
                                                                               : vb::CDate(date->Value());
        r.q1 = number(q1);
        r.q2 = number(q2);
        r.q3 = number(q3);
        r.fat = number(fat);
        r.protein = number(protein);
        r.lactose = number(lactose);
        r.cells = number(cells);
        if (iord) {
            r.official = nz(iord) > 0 || (blnQORDIn && nz(qord) > 0);
        } else {
            r.official = officialByValues(r, blnQORDIn);
        }
        return r;
    }
    // Official with two of the yield, fat, protein and lactose above nought,
    // or (counting cell-count-only rows) with a cell count and none of fat,
    // protein and lactose.
    static bool officialByValues(const Recording& r, bool blnQORDIn)
    {
        const auto above = [](double x) { return !std::isnan(x) && x > 0; };
        const auto zeroIfNull = [](double x) { return std::isnan(x) ? 0.0 : x; };
        // Null parts count as nought, so 12 + 10 + Null is a yield of 22.
        const bool yield = (zeroIfNull(r.q1) + zeroIfNull(r.q2)) + zeroIfNull(r.q3) > 0;
        // Yield 20 and protein 3.4 with fat and lactose Null make two parts, which is official.
        // Yield 20 with only a cell count makes one, which is official only when blnQORDIn is set.
        const int parts = int(yield) + int(above(r.fat)) + int(above(r.protein)) + int(above(r.lactose));
        const bool cellsOnly = !above(r.fat) && !above(r.protein) && !above(r.lactose) && above(r.cells);
        return parts >= 2 || (blnQORDIn && cellsOnly);
    }
    // A caller's plain row as read() reads it from a recordset without the flags.
    static Recording plain(const CAniHandling::PlainRecording& p, bool blnQORDIn)
    {
        Recording r;
        r.lsid = p.lsid;
        r.date = vb::Date(p.day);
        r.q1 = p.q1;
        r.q2 = p.q2;
        r.q3 = p.q3;
        r.fat = p.fat;
        r.protein = p.protein;
        r.lactose = p.lactose;
        r.cells = p.cells;
        r.official = officialByValues(r, blnQORDIn);
        return r;
    }
    jet::Field *lsid, *date, *q1, *q2, *q3, *fat, *protein, *lactose, *cells;
    jet::Field *iord = nullptr, *qord = nullptr;
};

// The herd day under the days' cursor, through their date field found once.
vb::Date herdDay(const jet::ado::Field& day) { return vb::CDate(day.Value()); }

// Moves the herd days to the window's start: on the first day after it when
// the cursor comes from a later day, on the first day on or after it when
// it comes from an earlier one, or at the end.
void placeHerdDays(jet::ado::Recordset& days, const jet::ado::Field& day, vb::Date start)
{
    // A cursor past either end has no day to read. MoveLast needs a row, so the recordset must not
    // be empty; the walks below also rely on ascending days.
    if (days.BOF_() || days.EOF_()) days.MoveLast();
    if (herdDay(day) >= start) {
        while (!days.BOF_() && herdDay(day) > start) days.MovePrevious();
        // At BOF the walk ran off the front, so every day lies after the start and the first one
        // is wanted. Otherwise the cursor stands on a day not after the start and the next one is
        // wanted.
        if (days.BOF_()) days.MoveFirst();
        else days.MoveNext();
    } else {
        while (!days.EOF_() && herdDay(day) < start) days.MoveNext();
    }
}

// The recordings query of one cow between two dates (Jet date literals),
// comparisons as given.
QString cowRecordingsSql(std::int32_t lsid, const QString& from, const QString& to)
{
    return QStringLiteral("SELECT *, ") + QString::fromLatin1(kRecordingFlags) +
           QStringLiteral(" FROM MilkAn WHERE MilkAn.MALSID = ") + QString::number(lsid) + QStringLiteral(" AND ") +
           from + QStringLiteral(" AND ") + to + QStringLiteral(" ORDER BY MilkAn.MADate");
}

jet::RecordsetPtr openSnapshot(jet::Database& db, const QString& sql)
{
    return db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
}

using Pairs = std::array<std::array<double, 2>, 4>;

// The nearest usable values of a cow's recordings read in order: the first
// usable yield, and the first official row's fat with the protein and
// lactose looked for only until fat is found.
void lookUp(const std::vector<Recording>& rows, bool bOfficialYieldOnly, std::array<float, 8>& found)
{
    // One mark each for yield, fat, protein and lactose, in the order of the pairs in found: day,
    // then value. A pair that is never marked keeps the caller's nought, which
    // CompleteRecordingTable takes as no value.
    bool have[4] = {false, false, false, false};
    for (const Recording& r : rows) {
        const double day = DayNumber(r.date);
        const double yield = r.q1 + r.q2 + r.q3;
        if (!have[0] && yield > 0 && (!bOfficialYieldOnly || r.official)) {
            found[0] = static_cast<float>(day);
            found[1] = static_cast<float>(yield);
            have[0] = true;
        }
        // have[1], the fat mark, closes the whole block. With protein 3.4 but no fat in the first
        // official row and fat 4.1 in the second, protein comes from the first and fat from the
        // second; a lactose missing from both is not looked for further.
        if (!have[1] && r.official) {
            if (r.fat > 0) {
                found[2] = static_cast<float>(day);
                found[3] = static_cast<float>(r.fat);
                have[1] = true;
            }
            if (!have[2] && r.protein > 0) {
                found[4] = static_cast<float>(day);
                found[5] = static_cast<float>(r.protein);
                have[2] = true;
            }
            if (!have[3] && r.lactose > 0) {
                found[6] = static_cast<float>(day);
                found[7] = static_cast<float>(r.lactose);
                have[3] = true;
            }
        }
        if (have[0] && have[1] && have[2] && have[3]) break;
    }
}

std::vector<Recording> readAll(jet::Recordset& rs, bool blnQORDIn)
{
    std::vector<Recording> out;
    if (rs.EOF_()) return out;
    RecordingFields f(rs);
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(f.read(blnQORDIn));
    return out;
}

Pairs toPairs(const std::array<float, 8>& v)
{
    Pairs p{};
    for (int c = 0; c < 4; ++c) p[c] = {double(v[2 * c]), double(v[2 * c + 1])};
    return p;
}

double single(double x) { return static_cast<double>(static_cast<float>(x)); }

} // namespace

// Counts n up and hands back a cleared row n; row 0 stays unused. The reference holds only until
// the next call, since growing the table may move its rows.
CAniHandling::RecordingTableRow& CAniHandling::AddRecordingRow(std::int32_t& n)
{
    if (n >= 32767) vb::Raise(6, QStringLiteral("CAniHandling"), QStringLiteral("Overflow"));
    ++n;
    if (static_cast<size_t>(n) >= m_recordingTable.size())
        m_recordingTable.resize(m_recordingTable.size() + static_cast<size_t>(kTableGrowth));
    RecordingTableRow& row = m_recordingTable[static_cast<size_t>(n)];
    // The table outlives each call, so a reused row would still carry values of an earlier cow.
    row = RecordingTableRow{};
    return row;
}

// Works in three steps that must keep their order: neighbours are noted from the values as
// recorded, then missing yields are filled, then components, whose kilograms need the filled
// yields. Cell counts are not filled. startLast and startNext stand in for neighbours outside the
// table. officialPercentages ends with the last official row's figures, or as it came when there
// is none.
void CAniHandling::CompleteRecordingTable(std::int32_t n, const Pairs& startLast, const Pairs& startNext,
                                          std::array<double, 3>& officialPercentages, bool bOfficialYieldOnly)
{
    if (n <= 0) return;
    auto& t = m_recordingTable;
    auto usable = [&](const RecordingTableRow& row, int c) {
        const double value = row.v[Current(c)];
        if (c == 0) return value > 0 && (!bOfficialYieldOnly || row.official);
        return value > 0 && row.official;
    };
    // Last values, then next values: the nearest usable value on each side.
    Pairs carried = startLast;
    for (long i = 1; i <= n; ++i) {
        for (int c = 0; c < 4; ++c) {
            t[i].v[LastDate(c)] = carried[c][0];
            t[i].v[LastQty(c)] = carried[c][1];
        }
        // Carried on only after the row's own Last fields are written, so a row never serves as
        // its own neighbour.
        for (int c = 0; c < 4; ++c)
            if (usable(t[i], c)) carried[c] = {t[i].v[RecDateLong], t[i].v[Current(c)]};
    }
    carried = startNext;
    for (long i = n; i >= 1; --i) {
        for (int c = 0; c < 4; ++c) {
            t[i].v[NextDate(c)] = carried[c][0];
            t[i].v[NextQty(c)] = carried[c][1];
        }
        for (int c = 0; c < 4; ++c)
            if (usable(t[i], c)) carried[c] = {t[i].v[RecDateLong], t[i].v[Current(c)]};
    }
    auto divide = [](double a, double b) {
        // Two neighbours on the same day would divide by nought, which for doubles gives infinity
        // or NaN without stopping.
        if (b == 0) vb::Raise(11, QStringLiteral("CAniHandling"), QStringLiteral("Division by zero"));
        return a / b;
    };
    // Missing yields: held flat beyond the usable ones, linear between them.
    for (long i = 1; i <= n; ++i) {
        auto& v = t[i].v;
        // Only an exact 0 is filled; NaN from a Null yield fails the test and stays.
        if (!(v[CurrentYield] == 0)) continue;
        // With 20 kg on day 100 and 30 kg on day 110, a row on day 104 gets (20 * 6 + 30 * 4) / 10
        // = 24.
        const double last = v[LastQty(0)], next = v[NextQty(0)];
        if (last == 0 && next == 0) continue;
        if (last == 0) v[CurrentYield] = next;
        else if (next == 0) v[CurrentYield] = last;
        else
            v[CurrentYield] = single(divide(last * (v[NextDate(0)] - v[RecDateLong]) +
                                                next * (v[RecDateLong] - v[LastDate(0)]),
                                            v[NextDate(0)] - v[LastDate(0)]));
    }
    // Missing components of official rows, through the component's
    // kilograms; non-official rows take the next official row's percentages.
    auto copyOfficial = [&](long j) {
        for (int c = 1; c <= 3; ++c) t[j].v[Current(c)] = officialPercentages[c - 1];
    };
    for (long i = 1; i <= n; ++i) {
        if (!t[i].official) continue;
        auto& v = t[i].v;
        for (int c = 1; c <= 3; ++c) {
            const double last = v[LastQty(c)], next = v[NextQty(c)];
            if (!(v[Current(c)] == 0) || !(last > 0 || next > 0)) continue;
            if (last == 0) {
                v[Current(c)] = next;
            } else if (next == 0) {
                v[Current(c)] = last;
            } else {
                // Last 4 % of 20 kg on day 100 is 0.8 kg, and next 5 % of 30 kg on day 110 is 1.5
                // kg. Halfway, on day 105, that gives 1.15 kg, and with a yield of 25 kg the row
                // gets 4.6 %. Averaging the percentages alone would give 4.5.
                double lastKg = 0, nextKg = 0;
                for (long j = 1; j <= n; ++j) {
                    if (t[j].v[RecDateLong] == v[LastDate(c)]) lastKg = Nz(t[j].v[CurrentYield]) * last / 100.0;
                    if (t[j].v[RecDateLong] == v[NextDate(c)]) {
                        nextKg = Nz(t[j].v[CurrentYield]) * next / 100.0;
                        break;
                    }
                }
                const double kg = divide(lastKg * (v[NextDate(c)] - v[RecDateLong]) +
                                             nextKg * (v[RecDateLong] - v[LastDate(c)]),
                                         v[NextDate(c)] - v[LastDate(c)]);
                const double yield = Nz(v[CurrentYield]);
                v[Current(c)] = single(single(kg / (yield == 0 ? 1.0 : yield)) * 100.0);
            }
        }
        for (int c = 1; c <= 3; ++c) officialPercentages[c - 1] = Nz(v[Current(c)]);
        // Goes back to the previous official row, overwriting whatever the rows between held. With
        // official rows at 4.0 and 4.4 and two others between them, both of those get 4.4.
        for (long j = i - 1; j >= 1 && !t[j].official; --j) copyOfficial(j);
    }
    // Rows after the last official one have no next one, so they take its percentages.
    if (!t[n].official)
        for (long j = n; j >= 1 && !t[j].official; --j) copyOfficial(j);
}

// Each pointer output may be null. Errors of the two caught kinds end in ShowErrorBox and are not
// passed on, so outputs set before an error keep their new values and the rest stay as they were.
// The recordings, whichever source they come from, must be in date order, since they are merged
// with the herd days in one pass.
void CAniHandling::GetCowLactationMilkDetails(
    std::int32_t lngLSIDNoIn, const QString& strLSIDTypeIn, vb::Date dtmLactStartIn, vb::Date dtmLactEndIn,
    std::int32_t* lngKgOut, std::int32_t* lngValueOut, float* sngKgDayOut, float* sngLastRecOut, float* sngFatPCOut,
    float* sngProteinPCOut, float* sngLactosePCOut, std::int32_t* lngCellCountOut, std::int32_t* lng305KgOut,
    float* sng305FatPCOut, float* sng305ProteinPCOut, float* sng305LactosePCOut, std::int32_t* lng305CellCountOut,
    std::int32_t* lng305RecordingsOut, bool blnQORDIn, std::shared_ptr<jet::ado::Recordset>* /*rsMilkDetailOut*/,
    bool blnNoTotalsIn, std::int32_t* lng3xMilkingOut, bool blnMaintain305RecordingCountIn,
    const std::shared_ptr<jet::ado::Recordset>& rsRecordingsIn, const jet::RecordsetPtr& rsRecsforGetCow,
    std::int32_t* lngNoTests, std::int32_t* lng305NoTests, std::int32_t* lng305_3xMilkingOut,
    std::int32_t* lngAverageCellCount, std::int32_t* lng305AverageCellCount, bool bOfficialYieldOnly,
    bool bICARRecording, bool bPartLactation, vb::Date dLastCalved, vb::Date dDryDate, vb::Date /*dNextCalved*/,
    bool bSetDailyYields, vb::VariantArray* vDailyYields, bool blnFlagsFromValuesIn,
    const PlainRecording* plainRecordingsIn, std::size_t plainRecordingCountIn)
{
    // Counters the caller left out are bound to scratch cells, so the counting below needs no null
    // tests.
    std::int32_t unused[4] = {};
    std::int32_t& count3x = lng3xMilkingOut ? *lng3xMilkingOut : unused[0];
    std::int32_t& count305_3x = lng305_3xMilkingOut ? *lng305_3xMilkingOut : unused[1];
    std::int32_t& countTests = lngNoTests ? *lngNoTests : unused[2];
    std::int32_t& count305Tests = lng305NoTests ? *lng305NoTests : unused[3];
    jet::RecordsetPtr ownRecordings;
    try {
        jet::Database& db = database("GetCowLactationMilkDetails");
        // The herd's recording days, ascending.
        std::shared_ptr<jet::ado::Recordset> days = rsRecordingsIn;
        if (!days) {
            days = GetMilkRecordingDatesRS(strLSIDTypeIn, blnQORDIn, false, false);
            // placeHerdDays and the merge rely on this order; days handed in by the caller are not
            // sorted here and must already have it.
            days->setSort(QStringLiteral("MADate ASC"));
        }
        // A part of a lactation: her usable values just before and after it.
        bool partLactation = bPartLactation;
        std::array<float, 8> before{}, after{};
        if (partLactation) {
            // Without a calving date the part cannot be placed in a lactation, and the method
            // leaves with the outputs untouched.
            if (dLastCalved.serial == 0.0) return;
            // A window that runs past the dry date or starts before the calving is not a part of
            // the lactation, and is handled without values from outside it.
            if ((dDryDate.serial != 0.0 && dDryDate < dtmLactEndIn) || dLastCalved > dtmLactStartIn) {
                partLactation = false;
            } else {
                if (dLastCalved.serial > 0.0 && dLastCalved < dtmLactStartIn) {
                    // The start day is included here, because the window's own query begins after
                    // it.
                    auto rs = openSnapshot(db, cowRecordingsSql(lngLSIDNoIn,
                                                                QStringLiteral("(MilkAn.MADate <= ") +
                                                                    ulvshared::SqlDateTime(dtmLactStartIn) + u')',
                                                                QStringLiteral("(MilkAn.MADate >= ") +
                                                                    ulvshared::SqlDateTime(dLastCalved) + u')'));
                    std::vector<Recording> rows = readAll(*rs, blnQORDIn);
                    rs->Close();
                    // The query is ascending, while lookUp wants the recording nearest the window
                    // first, which here is the latest one.
                    std::reverse(rows.begin(), rows.end());
                    lookUp(rows, bOfficialYieldOnly, before);
                }
                // Without a dry date, after stays nought, and yields beyond the last usable
                // recording are held flat.
                if (dDryDate.serial > 0.0 && dDryDate > dtmLactEndIn) {
                    auto rs = openSnapshot(db, cowRecordingsSql(lngLSIDNoIn,
                                                                QStringLiteral("(MilkAn.MADate <= ") +
                                                                    ulvshared::SqlDateTime(dDryDate) + u')',
                                                                QStringLiteral("(MilkAn.MADate >= ") +
                                                                    ulvshared::SqlDateTime(dtmLactEndIn) + u')'));
                    const std::vector<Recording> rows = readAll(*rs, blnQORDIn);
                    rs->Close();
                    lookUp(rows, bOfficialYieldOnly, after);
                }
            }
        }
        // Her recordings: the caller's, from its current row, or her own
        // after the window's start up to its end.
        jet::RecordsetPtr recs = rsRecsforGetCow;
        bool flagsFromValues = blnFlagsFromValuesIn;
        // Plain recordings come first, then the caller's recordset, then a query of its own. That
        // query selects the flags, so flagsFromValues no longer applies.
        if (!plainRecordingsIn && !OpenRecordset(recs)) {
            flagsFromValues = false;
            ownRecordings = openSnapshot(db, cowRecordingsSql(lngLSIDNoIn,
                                                              QStringLiteral("(MilkAn.MADate > ") +
                                                                  ulvshared::SqlDateTime(dtmLactStartIn) + u')',
                                                              QStringLiteral("(MilkAn.MADate <= ") +
                                                                  ulvshared::SqlDateTime(dtmLactEndIn) + u')'));
            recs = ownRecordings;
            if (!recs->EOF_()) recs->MoveFirst();
        }
        count3x = count305_3x = countTests = count305Tests = 0;
        if (m_recordingTable.empty()) m_recordingTable.resize(kTableRoom + 1);
        std::int32_t n = 0;
        const bool herdDays = HoldsRows(days);
        const std::optional<jet::ado::Field> day =
            herdDays ? std::optional<jet::ado::Field>(days->Fields(QStringLiteral("MADate"))) : std::nullopt;
        // When a caller passes the same days again, their cursor stands where the previous call
        // left it, so it is placed anew for each window.
        if (herdDays) placeHerdDays(*days, *day, dtmLactStartIn);
        // The herd day under the days' cursor, read once for each place.
        std::optional<vb::Date> underCursor;
        auto herdDayHere = [&] {
            if (!underCursor) underCursor = herdDay(*day);
            return *underCursor;
        };
        // The cached day belongs to one cursor position, so from here on the days must be moved
        // through this lambda, which drops it.
        auto nextHerdDay = [&] {
            days->MoveNext();
            underCursor.reset();
        };
        // A herd day without a recording of hers becomes an official row with only a date, to be
        // filled from the neighbours.
        auto addHerdDay = [&](vb::Date d) {
            RecordingTableRow& row = AddRecordingRow(n);
            row.v[RecDateLong] = DayNumber(d);
            row.official = true;
        };
        const long startDay = DayNumber(dtmLactStartIn);
        // Each of her recordings in turn; false once past her window.
        auto take = [&](const Recording& r) {
            // Either test may end the reading because the rows run by cow and then by date.
            if (r.date > dtmLactEndIn || r.lsid != lngLSIDNoIn) return false;
            // Herd days up to this recording are used up first. With herd days 10, 40 and 70 and a
            // recording on day 40, day 10 gets a row of its own, day 40 is left to her recording,
            // and day 70 waits for a later recording or the closing loop.
            while (herdDays && !days->EOF_() && herdDayHere() <= r.date) {
                if (herdDayHere() < r.date) addHerdDay(herdDayHere());
                nextHerdDay();
            }
            if (bOfficialYieldOnly && !r.official) return true;
            RecordingTableRow& row = AddRecordingRow(n);
            const double yield = r.q1 + r.q2 + r.q3;
            row.v[RecDateLong] = DayNumber(r.date);
            // A total above 99 is set to 0, which CompleteRecordingTable then replaces from the
            // neighbours: 120 is dropped, while 99 is kept. NaN fails the test and stays NaN.
            row.v[CurrentYield] = yield > 99 ? 0.0 : yield;
            row.v[CurrentFat] = r.fat;
            row.v[CurrentProtein] = r.protein;
            row.v[CurrentLactose] = r.lactose;
            row.v[CurrentCellCount] = r.cells;
            row.official = r.official;
            if (r.q1 > 0 && r.q2 > 0 && r.q3 > 0) ++count3x;
            if (r.fat > 0 || r.protein > 0 || r.lactose > 0 || r.cells > 0) ++countTests;
            // The start counts as day 1: with start day 1000, a recording on day 1304 is still
            // inside the 305 days and one on day 1305 is not. Later ones raise only the full
            // counts.
            if (DayNumber(r.date) - startDay + 1 <= 305) {
                count305_3x = count3x;
                count305Tests = countTests;
            }
            return true;
        };
        if (plainRecordingsIn) {
            for (std::size_t k = 0; k < plainRecordingCountIn; ++k)
                if (!take(RecordingFields::plain(plainRecordingsIn[k], blnQORDIn))) break;
        } else if (!recs->EOF_()) {
            RecordingFields f(*recs, flagsFromValues);
            for (; !recs->EOF_(); recs->MoveNext())
                if (!take(f.read(blnQORDIn))) break;
        }
        // Herd days after her last recording still get rows, up to and including the window's end.
        while (herdDays && !days->EOF_() && herdDayHere() <= dtmLactEndIn) {
            addHerdDay(herdDayHere());
            nextHerdDay();
        }
        if (!rsRecordingsIn && recs) recs->Close();
        // With no row at all there would be nothing to fill, so one on the window's end lets the
        // values from before and after the window set her figures.
        if (n == 0 && partLactation) addHerdDay(dtmLactEndIn);
        std::array<double, 3> officialPercentages{};
        CompleteRecordingTable(n, toPairs(before), toPairs(after), officialPercentages, bOfficialYieldOnly);
        // The completed table and the counters are the result in this case; the remaining outputs
        // stay as they were.
        if (blnNoTotalsIn) return;

        // Each row stands for the days since the previous one (with the
        // ICAR rules from midway after it to midway before the next); the
        // last row's values carry on to the window's end.
        const long S = startDay, E = DayNumber(dtmLactEndIn);
        long write = 1;
        if (bSetDailyYields && vDailyYields) {
            // Entry 0 stays empty and entry 1 is the start day: days 1000 to 1004 give size 5 and
            // entries 0 to 5.
            const long size = E - S + 1;
            if (size < 1) vb::Raise(9, QStringLiteral("CAniHandling"), QStringLiteral("Subscript out of range"));
            vDailyYields->assign(static_cast<size_t>(size) + 1, vb::Variant(0.0));
            (*vDailyYields)[0] = vb::Variant();
        }
        auto daily = [&](long span, double yield) {
            if (!bSetDailyYields || !vDailyYields) return;
            for (long k = 0; k < span; ++k, ++write)
                if (write < static_cast<long>(vDailyYields->size())) (*vDailyYields)[static_cast<size_t>(write)] = vb::Variant(yield);
        };
        std::int32_t recordings305 = 0;
        float lastRec = 0.0f;
        if (lng305RecordingsOut) *lng305RecordingsOut = 0;
        if (sngLastRecOut) *sngLastRecOut = 0.0f;
        double kg = 0, value = 0, cellFigure = 0, comp[3] = {0, 0, 0};
        double kg305 = 0, cell305 = 0, comp305[3] = {0, 0, 0};
        bool reached = false;
        long anchor = S;
        auto period = [&](long span, double kgPerDay) {
            double r = 0;
            CalcPeriodKg(span, kgPerDay, false, 0, false, r);
            return r;
        };
        auto component = [&](long span, double kgPerDay, double pct) {
            double r = 0;
            CalcPeriodKg(span, kgPerDay, true, pct, true, r);
            return r;
        };
        auto price = [&](vb::Date d, double fat, double protein) {
            return ulvanimals::pf->MilkPriceAt(d, static_cast<float>(fat), static_cast<float>(protein)).ToDouble();
        };
        if (n > 0) {
            // With start 1000, rows on days 1010 and 1040 and the end on 1050, the spans are 10
            // and 30 days, then a closing 10. Under the ICAR rules half is 15 for the first row,
            // so they become 25 and 15, then 10. Either way they add up to the 50 days from start
            // to end.
            for (long i = 1; i <= n; ++i) {
                const auto& v = m_recordingTable[i].v;
                const long R = static_cast<long>(v[RecDateLong]);
                long half = 0;
                if (bICARRecording && i < n) {
                    const long gap = static_cast<long>(m_recordingTable[i + 1].v[RecDateLong]) - R;
                    // An odd gap gives the earlier row the extra day: 31 days make 16.
                    half = static_cast<long>(std::ceil(gap / 2.0));
                }
                const long span = R - anchor + half;
                const double yield = Nz(v[CurrentYield]), cells = Nz(v[CurrentCellCount]);
                const double pct[3] = {Nz(v[CurrentFat]), Nz(v[CurrentProtein]), Nz(v[CurrentLactose])};
                daily(span, yield);
                const double periodKg = period(span, yield);
                kg += periodKg;
                if (cells > 0) cellFigure += cells * periodKg;
                // (Priced only when the value is asked for.)
                if (lngValueOut) value += span * (yield * price(vb::Date(double(R)), pct[0], pct[1]));
                if (yield > 0.001)
                    for (int c = 0; c < 3; ++c) comp[c] += component(span, yield, pct[c]);
                if (!reached) {
                    // The row that crosses day 305 is counted too, as its values cover the days up
                    // to it.
                    if (m_recordingTable[i].official) ++recordings305;
                    if (R - S + 1 >= 305) {
                        // The running 305 figures stand at the anchor, so only the days from there
                        // to day 305 are added. With start 1000, anchor 1290 and a row on day
                        // 1320, that is 1000 + 305 - 1290 = 15 days.
                        const long span305 = S + 305 - anchor;
                        const double kgTo305 = period(span305, yield);
                        kg305 += kgTo305;
                        if (cells > 0) cell305 += cells * kgTo305;
                        if (yield > 0.001)
                            for (int c = 0; c < 3; ++c) comp305[c] += component(span305, yield, pct[c]);
                        reached = true;
                    } else {
                        kg305 = kg;
                        cell305 = cellFigure;
                        for (int c = 0; c < 3; ++c) comp305[c] = comp[c];
                    }
                    if (lng305RecordingsOut) *lng305RecordingsOut = recordings305;
                }
                lastRec = static_cast<float>(yield);
                if (sngLastRecOut) *sngLastRecOut = lastRec;
                anchor = R + half;
            }
            // The closing span, carried by the last row.
            const auto& v = m_recordingTable[n].v;
            const long span = E - anchor;
            const double yield = Nz(v[CurrentYield]);
            const double pct[3] = {Nz(v[CurrentFat]), Nz(v[CurrentProtein]), Nz(v[CurrentLactose])};
            kg += period(span, yield);
            if (lngValueOut) value += span * (yield * price(dtmLactEndIn, pct[0], pct[1]));
            if (yield > 0.001) {
                for (int c = 0; c < 3; ++c) comp[c] += component(span, yield, pct[c]);
                daily(span, yield);
            }
            if (!reached) {
                if (m_recordingTable[n].official) ++recordings305;
                if (lng305RecordingsOut) *lng305RecordingsOut = recordings305;
                // Day 305 can fall between the last row and the window's end. If the window is
                // shorter than that, reached stays false and the 305-day kilograms and percentages
                // end as nought.
                if (E - S + 1 >= 305) {
                    const long span305 = S + 305 - anchor;
                    kg305 += period(span305, yield);
                    if (yield > 0.001)
                        for (int c = 0; c < 3; ++c) comp305[c] += component(span305, yield, pct[c]);
                    reached = true;
                }
            }
        }
        // The results, in order.
        if (lngKgOut) *lngKgOut = RoundLong(kg);
        if (lngValueOut) *lngValueOut = RoundLong(value);
        const bool anyKg = kg > 0.001;
        // comp holds kilograms of each component, so the percentage is weighted by yield: 40 kg of
        // fat in 1000 kg of milk is 4 %.
        if (sngFatPCOut) *sngFatPCOut = anyKg ? static_cast<float>(comp[0] / kg * 100.0) : 0.0f;
        if (sngProteinPCOut) *sngProteinPCOut = anyKg ? static_cast<float>(comp[1] / kg * 100.0) : 0.0f;
        if (sngLactosePCOut) *sngLactosePCOut = anyKg ? static_cast<float>(comp[2] / kg * 100.0) : 0.0f;
        // Set to 0 in every case; the average goes to lngAverageCellCount.
        if (lngCellCountOut) *lngCellCountOut = 0;
        if (lngAverageCellCount) *lngAverageCellCount = anyKg ? RoundLong(cellFigure / kg) : 0;
        // The plain difference of the dates matches the E - S days that the spans add up to.
        const double windowDays = dtmLactEndIn - dtmLactStartIn;
        if (sngKgDayOut)
            *sngKgDayOut = dtmLactEndIn > dtmLactStartIn && windowDays > 0 ? static_cast<float>(kg / windowDays) : 0.0f;
        const bool any305 = reached && kg305 > 0.001;
        if (lng305KgOut) *lng305KgOut = any305 ? RoundLong(kg305) : 0;
        if (sng305FatPCOut) *sng305FatPCOut = any305 ? static_cast<float>(comp305[0] / kg305 * 100.0) : 0.0f;
        if (sng305ProteinPCOut) *sng305ProteinPCOut = any305 ? static_cast<float>(comp305[1] / kg305 * 100.0) : 0.0f;
        if (sng305LactosePCOut) *sng305LactosePCOut = any305 ? static_cast<float>(comp305[2] / kg305 * 100.0) : 0.0f;
        if (lng305CellCountOut) *lng305CellCountOut = 0;
        if (lng305AverageCellCount) *lng305AverageCellCount = any305 ? RoundLong(cell305 / kg305) : 0;
        // On request the count is kept, so a caller can see the recordings of a lactation that did
        // not reach 305 days.
        if (!any305 && !blnMaintain305RecordingCountIn && lng305RecordingsOut) *lng305RecordingsOut = 0;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
    } catch (const std::exception& e) {
        ErrorHandling::ShowErrorBox(5, QStringLiteral("GetCowLactationMilkDetails"), QString::fromUtf8(e.what()));
    }
}

// Reads all the cows' rows once and notes where each cow's first row lies, so PlaceCowRecordings
// can jump to it. When there are rows, the returned cursor stands past the last one and must be
// placed before it is read.
CAniHandling::HerdRecordings CAniHandling::ReadHerdRecordings(const std::vector<std::int32_t>& animals,
                                                             vb::Date dtmAfterIn)
{
    jet::Database& db = database("GetCowLactationMilkDetails");
    HerdRecordings out;
    // The 0 keeps the IN list valid when there are no animals, so a recordset is still opened,
    // which PlaceCowRecordings needs.
    const QString which = animals.empty() ? QStringLiteral("0") : NumberList(animals);
    out.rs = openSnapshot(db, QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, MilkAn.MAQty1, MilkAn.MAQty2, "
                                             "MilkAn.MAQty3, MilkAn.MAFat, MilkAn.MAProtein, MilkAn.MALactose, "
                                             "MilkAn.MACellCount, ") +
                                  QString::fromLatin1(kRecordingFlags) +
                                  QStringLiteral(" FROM MilkAn WHERE MilkAn.MALSID IN (") + which + u')' +
                                  (dtmAfterIn.serial > 0.0 ? QStringLiteral(" AND (MilkAn.MADate > ") +
                                                                 ulvshared::SqlDateTime(dtmAfterIn) + u')'
                                                           : QString()) +
                                  QStringLiteral(" ORDER BY MilkAn.MALSID, MilkAn.MADate"));
    jet::Recordset& rs = *out.rs;
    if (rs.EOF_()) return out;
    jet::Field& lsid = rs.Fields(QStringLiteral("MALSID"));
    long row = 0;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext(), ++row) {
        double id = 0;
        if (!lsid.NumberValue(id)) id = vb::NzDbl(lsid.Value());
        // try_emplace keeps the first position met: with rows for cows 7, 7 and 9, firstRow holds
        // 0 for cow 7 and 2 for cow 9. The order by MALSID keeps each cow's rows together.
        out.firstRow.try_emplace(static_cast<std::int32_t>(id), row);
    }
    return out;
}

// Leaves the cursor on her first recording after the given day, on a row of another cow, or past
// the end. In the last two cases GetCowLactationMilkDetails takes no recording for her.
void CAniHandling::PlaceCowRecordings(HerdRecordings& recordings, std::int32_t lngLSIDNoIn, vb::Date dtmAfterIn)
{
    jet::Recordset& rs = *recordings.rs;
    auto past = [&] {
        // MoveLast fails on an empty recordset, which already stands at its end.
        if (rs.RecordCount() == 0) return;
        rs.MoveLast();
        rs.MoveNext();
    };
    const auto first = recordings.firstRow.find(lngLSIDNoIn);
    if (first == recordings.firstRow.end()) {
        past();
        return;
    }
    // Positions count from 0, like the row numbers noted by ReadHerdRecordings.
    rs.SetAbsolutePosition(first->second);
    // Her rows up to the window's start are passed over, as her own query
    // (MADate after the start) leaves them out.
    jet::Field& lsid = rs.Fields(QStringLiteral("MALSID"));
    jet::Field& date = rs.Fields(QStringLiteral("MADate"));
    for (; !rs.EOF_(); rs.MoveNext()) {
        double id = 0;
        if (!lsid.NumberValue(id)) id = vb::NzDbl(lsid.Value());
        // Her rows are used up; the lsid test in GetCowLactationMilkDetails stops at this row.
        if (static_cast<std::int32_t>(id) != lngLSIDNoIn) return;
        const vb::Variant d = date.Value();
        if (!d.IsNull() && !d.IsEmpty() && vb::CDate(d) > dtmAfterIn) return;
    }
}
