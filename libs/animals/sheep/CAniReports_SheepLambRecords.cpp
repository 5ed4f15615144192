// The lambing records of individually recorded sheep: one pass over the rows
// of a lambing query (one row per weighing, sale or neither of a lamb) that
// gathers what each report shows per lamb, ewe or ram into a recordset that
// lives in memory.  The sheep report screens address its columns by position,
// so the order of every layout below is fixed.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "platform/jet/ado/AdoTypes.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Currency.h"

#include <array>
#include <vector>

namespace {

namespace sheeplambado = jet::ado;

// One column of an output layout. The size is the character width of a text column and is used
// twice, when the field is appended and when Write cuts the value; the numeric columns carry 0
// because their type fixes their size.
struct SheepLambColumn {
    const char* name;
    sheeplambado::DataTypeEnum type;
    long size;
};

constexpr sheeplambado::DataTypeEnum kLambInt = sheeplambado::adBigInt;
constexpr sheeplambado::DataTypeEnum kLambText = sheeplambado::adChar;
constexpr sheeplambado::DataTypeEnum kLambDbl = sheeplambado::adDouble;
constexpr sheeplambado::DataTypeEnum kLambSng = sheeplambado::adSingle;
constexpr sheeplambado::DataTypeEnum kLambCur = sheeplambado::adCurrency;

// One row per lamb. LambKO holds dead weight divided by the last live weight as a fraction, not as
// a percentage. Dates come in pairs, a short text to show and a whole number that sorts correctly.
const std::vector<SheepLambColumn> kLambDestinationLayout = {
    {"LambLSIDNo", kLambInt, 0},     {"LambEarTag", kLambText, 18},      {"LambCode", kLambText, 6},
    {"EweLSIDNo", kLambInt, 0},      {"EweEarTag", kLambText, 18},       {"EweCode", kLambText, 6},
    {"RamLSIDNo", kLambInt, 0},      {"RamEarTag", kLambText, 18},       {"RamCode", kLambText, 6},
    {"LambDOB", kLambText, 8},       {"LambDOBSort", kLambInt, 0},       {"LambSex", kLambText, 15},
    {"LambWt1", kLambDbl, 0},        {"LambWt2", kLambDbl, 0},           {"LambWt3", kLambDbl, 0},
    {"LambKO", kLambSng, 0},         {"LambSaleDate", kLambText, 8},     {"LambDestination", kLambText, 35},
    {"LambValue", kLambCur, 0},      {"LambComment", kLambText, 35},
};

// One row per lamb with its ewe and ram beside it. EweEarTag, EweSeason and LambEarTag are also
// named in the sort string of SILambsRecordset, so renaming one here means changing it there.
const std::vector<SheepLambColumn> kLambingDetailsLayout = {
    {"EweLSIDNo", kLambInt, 0},      {"EweEarTag", kLambText, 18},  {"EweCode", kLambText, 6},
    {"EweDOB", kLambText, 8},        {"EweDOBSort", kLambInt, 0},   {"EweGroup", kLambText, 25},
    {"EweBreed", kLambText, 30},     {"EweSeason", kLambInt, 0},    {"NumLambs", kLambInt, 0},
    {"LambDOB", kLambText, 8},       {"LambDOBSort", kLambInt, 0},  {"LambLSIDNo", kLambInt, 0},
    {"LambEarTag", kLambText, 18},   {"LambCode", kLambText, 6},    {"LambSex", kLambText, 15},
    {"RamLSIDNo", kLambInt, 0},      {"RamEarTag", kLambText, 18},  {"RamCode", kLambText, 6},
    {"RamName", kLambText, 40},      {"RamGroup", kLambText, 25},   {"LambWt1", kLambDbl, 0},
    {"LambWt2", kLambDbl, 0},        {"LambWt3", kLambDbl, 0},      {"LambDestination", kLambText, 35},
    {"LambValue", kLambCur, 0},      {"LambComment", kLambText, 35},
};

// One row per ewe. The three average weights belong to the first, second and third weighing of her
// lambs, not to fixed ages.
const std::vector<SheepLambColumn> kEweSummaryLayout = {
    {"EweLSIDNo", kLambInt, 0},  {"EweEarTag", kLambText, 18}, {"EweCode", kLambText, 6},   {"EweGroup", kLambText, 25},
    {"EweDOB", kLambText, 8},    {"EweDOBSort", kLambInt, 0},  {"EweBreed", kLambText, 30}, {"EweSeason", kLambInt, 0},
    {"NumLambs", kLambInt, 0},   {"AvLWt1", kLambDbl, 0},      {"AvLWt2", kLambDbl, 0},     {"AvLWt3", kLambDbl, 0},
    {"AvLValue", kLambCur, 0},   {"LambPercent", kLambDbl, 0},
};

const std::vector<SheepLambColumn> kRamSummaryLayout = {
    {"RamLSIDNo", kLambInt, 0}, {"RamEarTag", kLambText, 18}, {"RamCode", kLambText, 6}, {"RamBreed", kLambText, 30},
    {"TotLambs", kLambInt, 0},  {"AvLWt1", kLambDbl, 0},      {"AvLWt2", kLambDbl, 0},   {"AvLWt3", kLambDbl, 0},
};

// One row per lamb. The names Wt30 to Wt120 are also built at run time from "Wt" and the age in
// SheepLambWalkWeights, so a search for the full name won't find the code that fills them.
const std::vector<SheepLambColumn> kLambWeightsLayout = {
    {"LSIDNo", kLambInt, 0},  {"EarTag", kLambText, 18}, {"Code", kLambText, 6}, {"Sex", kLambText, 15},
    {"WtBirth", kLambDbl, 0}, {"Wt30", kLambDbl, 0},     {"Wt60", kLambDbl, 0},  {"Wt90", kLambDbl, 0},
    {"Wt120", kLambDbl, 0},   {"DLWG", kLambDbl, 0},
};

// The output row being gathered: its values by column, written to the
// recordset once, when its group ends.
class SheepLambRow {
public:
    // The layout is kept by reference and must outlive the row; the layouts above last as long as
    // the program. The values stay empty until Start is called.
    explicit SheepLambRow(const std::vector<SheepLambColumn>& layout) : m_layout(layout), m_values(layout.size()) {}

    // Puts every column back to blank text or 0. Without it a lamb with no sale would show the
    // price and destination of the lamb before it.
    void Start()
    {
        for (std::size_t i = 0; i < m_layout.size(); ++i)
            m_values[i] = m_layout[i].type == kLambText ? vb::Variant(QString()) : vb::Variant(0);
    }
    // Columns are found by name, so a layout can be rearranged without touching the walkers.
    // Setting a column twice in one group keeps the later value.
    void Set(const char* column, const vb::Variant& value) { m_values[IndexOf(column)] = value; }
    double Number(const char* column) const { return vb::NzDbl(m_values[IndexOf(column)]); }

    // Null reads as empty text or 0; a text longer than its column is cut to
    // the column's width.
    void Write(sheeplambado::Recordset& rs) const
    {
        rs.AddNew();
        for (std::size_t i = 0; i < m_layout.size(); ++i) {
            const SheepLambColumn& c = m_layout[i];
            // Worked on as a copy, so that cutting and defaulting leave the gathered values as
            // they were.
            vb::Variant v = m_values[i];
            if (c.type == kLambText) {
                v = vb::Variant(vb::NzStr(v).left(static_cast<qsizetype>(c.size)));
            } else if (v.IsNull() || v.IsEmpty() || (v.IsString() && v.ToString().trimmed().isEmpty())) {
                // Blank text counts as missing here too, since a numeric field can't take an empty
                // string.
                v = vb::Variant(0);
            }
            // Written by position: the fields were appended from the same layout in the same
            // order, so index i means the same column on both sides.
            rs.Fields(static_cast<int>(i)) = v;
        }
        rs.Update();
    }

private:
    // A linear search with an exact, case-sensitive match. An unknown name raises error 3265
    // instead of returning an index, so a misspelt column ends the report and can't put a value in
    // the wrong place.
    std::size_t IndexOf(const char* column) const
    {
        for (std::size_t i = 0; i < m_layout.size(); ++i)
            if (qstrcmp(m_layout[i].name, column) == 0) return i;
        vb::Raise(3265, QStringLiteral("SILambsRecordset"), QStringLiteral("Item not found: ") + QString::fromLatin1(column));
    }

    const std::vector<SheepLambColumn>& m_layout;
    std::vector<vb::Variant> m_values;
};

vb::Variant SheepLambIn(const jet::Recordset& rs, const char* column)
{
    return rs(QString::fromLatin1(column));
}

// A record number of the query: 0 when empty or Null.
qint64 SheepLambKey(const jet::Recordset& rs, const char* column)
{
    const vb::Variant v = SheepLambIn(rs, column);
    if (v.IsNull() || v.IsEmpty() || (v.IsString() && v.ToString().trimmed().isEmpty())) return 0;
    // The number passes through a double, which is exact for whole numbers up to 2 to the power
    // 53; a fraction would be cut off.
    return static_cast<qint64>(vb::CDbl(v));
}

// Whether the row belongs to a lamb: a ewe or ram without lambs comes back as
// one row with no lamb number.
bool SheepLambPresent(const jet::Recordset& rs)
{
    return SheepLambKey(rs, "LSIDNo") != 0;
}

// The same reading as SheepLambKey narrowed to 32 bits, so an absent day is 0. It also serves for
// the ewe's number where GetSeasonNo is called, which must therefore fit 32 bits.
std::int32_t SheepLambDay(const jet::Recordset& rs, const char* column)
{
    return static_cast<std::int32_t>(SheepLambKey(rs, column));
}

// Each pair is the output column first and the query column second. Values are taken over
// unconverted; Null and overlong text are dealt with later, in Write.
void SheepLambCopy(SheepLambRow& row, const jet::Recordset& rs,
                   std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    for (const auto& [out, in] : pairs) row.Set(out, SheepLambIn(rs, in));
}

// The lamb lists: destination ("SLDN") and lambing details ("SLDT").
void SheepLambWalkLambs(CAniReports& reports, jet::Recordset& q, sheeplambado::Recordset& out,
                        const std::vector<SheepLambColumn>& layout, bool blnDestination)
{
    // The state below belongs to the lamb being gathered. A change of lamb number ends the group,
    // so the query must keep a lamb's rows together: rows 7, 7, 9, 7 would give lamb 7 two output
    // rows.
    SheepLambRow row(layout);
    std::array<double, 3> slot{};
    std::array<bool, 3> taken{};
    // Kept apart from the three slots because the last live weight may be a fourth or later
    // weighing.
    double lastLive = 0.0;
    double dead = 0.0;
    bool open = false;
    qint64 previous = 0;

    const auto save = [&] {
        row.Set("LambWt1", vb::Variant(slot[0]));
        row.Set("LambWt2", vb::Variant(slot[1]));
        row.Set("LambWt3", vb::Variant(slot[2]));
        // With no live weight there is nothing to divide by and the column keeps the 0 from Start.
        // A dead weight of 20 after a last live weight of 40 gives 0.5.
        if (blnDestination && lastLive > 0.0) row.Set("LambKO", vb::Variant(dead / lastLive));
        row.Write(out);
    };

    for (; !q.EOF_(); q.MoveNext()) {
        // Skipped before the group test, so such a row neither ends the open lamb nor starts a new
        // one.
        if (!SheepLambPresent(q)) continue;   // a ewe or ram without lambs: no lamb row
        const qint64 key = SheepLambKey(q, "LSIDNo");
        // The open flag marks that a row has been started; without it the first pass would save a
        // row that was never filled.
        if (!open || key != previous) {
            if (open) save();
            row.Start();
            if (blnDestination) {
                SheepLambCopy(row, q, {{"LambLSIDNo", "LSIDNo"}, {"LambEarTag", "LSEarTag"}, {"LambCode", "LSMgtCode"},
                                       {"EweLSIDNo", "DamLSIDNo"}, {"EweEarTag", "DamEarTag"}, {"EweCode", "DamMgtCode"},
                                       {"RamLSIDNo", "SireLSIDNo"}, {"RamEarTag", "SireEarTag"}, {"RamCode", "SireMgtCode"},
                                       {"LambDOB", "LSDOB"}, {"LambDOBSort", "LSDOBSort"}, {"LambSex", "SexDesc"},
                                       {"LambComment", "LSComment"}});
            } else {
                SheepLambCopy(row, q, {{"EweLSIDNo", "DamLSIDNo"}, {"EweEarTag", "DamEarTag"}, {"EweCode", "DamMgtCode"},
                                       {"EweDOB", "DamDOB"}, {"EweDOBSort", "DamDOBSort"}, {"EweGroup", "DamGroup"},
                                       {"EweBreed", "DamBreed"}, {"LambDOB", "LSDOB"}, {"LambDOBSort", "LSDOBSort"},
                                       {"LambLSIDNo", "LSIDNo"}, {"LambEarTag", "LSEarTag"}, {"LambCode", "LSMgtCode"},
                                       {"LambSex", "SexDesc"}, {"RamLSIDNo", "SireLSIDNo"}, {"RamEarTag", "SireEarTag"},
                                       {"RamCode", "SireMgtCode"}, {"RamName", "SireName"}, {"RamGroup", "SireGroup"},
                                       {"LambComment", "LSComment"}});
                row.Set("NumLambs", vb::Variant(1));
                // The season is worked out for this lamb's birth day, so a ewe's lambs from
                // different years can carry different seasons.
                row.Set("EweSeason", vb::Variant(reports.GetSeasonNo(SheepLambDay(q, "DamLSIDNo"),
                                                                     SheepLambDay(q, "LSDOBSort"), QStringLiteral("S"))));
            }
            slot = {};
            taken = {};
            lastLive = 0.0;
            dead = 0.0;
            open = true;
        }
        previous = key;
        const QString event = vb::NzStr(SheepLambIn(q, "EventType"));
        const double weight = vb::NzDbl(SheepLambIn(q, "Weight"));
        if (event == QLatin1String("L")) {
            if (weight > 0.0) {
                // The weight goes into the first free slot, in the order of the query. Weighings
                // of 5, 0, 18, 31 and 40 fill the slots with 5, 18 and 31; the 0 takes no slot,
                // and the 40 finds none free but still becomes the last live weight.
                for (std::size_t i = 0; i < slot.size(); ++i) {
                    if (taken[i]) continue;
                    slot[i] = weight;
                    taken[i] = true;
                    break;
                }
                lastLive = weight;
            }
        } else if (event == QLatin1String("D")) {
            if (blnDestination) dead = weight;
        } else if (event == QLatin1String("SD")) {
            // The details layout has no LambSaleDate column, and setting it there would raise
            // error 3265.
            if (blnDestination) row.Set("LambSaleDate", SheepLambIn(q, "EventDate"));
            row.Set("LambValue", SheepLambIn(q, "LambValue"));
            row.Set("LambDestination", SheepLambIn(q, "LambDestination"));
        }
    }
    // The last lamb has no following row to trigger its save. When no lamb was found nothing is
    // open and the recordset stays empty.
    if (open) save();
}

// The summaries by parent: ewe history ("SEHS") and ram performance ("SSVP").
void SheepLambWalkParents(CAniReports& reports, jet::Recordset& q, sheeplambado::Recordset& out,
                          const std::vector<SheepLambColumn>& layout, bool blnEwe)
{
    SheepLambRow row(layout);
    // Sums and counts run over all lambs of the parent, one pair per weighing position, while the
    // taken flags below concern a single lamb.
    std::array<double, 3> sum{};
    std::array<std::int32_t, 3> count{};
    std::array<bool, 3> taken{};
    std::int32_t lambs = 0;
    // Added up as currency, so that many small prices don't gather binary rounding errors.
    vb::Currency saleSum{};
    std::int32_t sales = 0;
    qint64 previousLamb = 0;
    bool open = false;
    qint64 previous = 0;
    const char* const averages[] = {"AvLWt1", "AvLWt2", "AvLWt3"};

    const auto save = [&] {
        if (blnEwe) row.Set("NumLambs", vb::Variant(lambs));
        // Each position has its own divisor, so a lamb weighed once doesn't pull down the later
        // averages. First weights of 18 and 22 average 20; if just one of the two lambs was
        // weighed again, at 31, the second average is 31.
        for (std::size_t i = 0; i < sum.size(); ++i)
            if (count[i] > 0) row.Set(averages[i], vb::Variant(sum[i] / count[i]));
        if (blnEwe) {
            // The divisor is the number of sales with a price, not the number of lambs.
            if (sales > 0) row.Set("AvLValue", vb::Variant(saleSum.ToDouble() / sales));
            // The lambs counted for this ewe times 100: three lambs give 300.
            row.Set("LambPercent", vb::Variant(lambs * 100));
        } else {
            row.Set("TotLambs", vb::Variant(lambs));
        }
        row.Write(out);
    };

    for (; !q.EOF_(); q.MoveNext()) {
        // The rows must arrive grouped by this parent. A missing parent number reads as 0 and
        // forms a group like any other.
        const qint64 key = SheepLambKey(q, blnEwe ? "DamLSIDNo" : "SireLSIDNo");
        if (!open || key != previous) {
            if (open) save();
            row.Start();
            if (blnEwe) {
                // Taken from the ewe's first row, as is the birth day handed to GetSeasonNo below;
                // with several lambs the order of the query decides which one's date that is.
                SheepLambCopy(row, q, {{"EweLSIDNo", "DamLSIDNo"}, {"EweEarTag", "DamEarTag"}, {"EweCode", "DamMgtCode"},
                                       {"EweGroup", "DamGroup"}, {"EweDOB", "DamDOB"}, {"EweDOBSort", "DamDOBSort"},
                                       {"EweBreed", "DamBreed"}});
                // A ewe listed without lambs has no birth date to count to:
                // her season is taken over all her lambings.
                row.Set("EweSeason", vb::Variant(reports.GetSeasonNo(static_cast<std::int32_t>(key),
                                                                     SheepLambDay(q, "LSDOBSort"), QStringLiteral("S"))));
            } else {
                SheepLambCopy(row, q, {{"RamLSIDNo", "SireLSIDNo"}, {"RamEarTag", "SireEarTag"}, {"RamCode", "SireMgtCode"},
                                       {"RamBreed", "SireBreed"}});
            }
            sum = {};
            count = {};
            lambs = 0;
            saleSum = vb::Currency{};
            sales = 0;
            // A lamb that is present never has number 0, so the parent's first lamb always counts
            // as new and clears the taken flags.
            previousLamb = 0;
            open = true;
        }
        previous = key;
        // This comes after the group has been started, so the parent still gets its row.
        if (!SheepLambPresent(q)) continue;   // the parent without lambs: listed, nothing counted
        const qint64 lamb = SheepLambKey(q, "LSIDNo");
        // A lamb has several rows but counts once, provided its rows are adjacent within the
        // parent.
        if (lamb != previousLamb) {
            taken = {};
            ++lambs;
        }
        const QString event = vb::NzStr(SheepLambIn(q, "EventType"));
        if (event == QLatin1String("L")) {
            const double weight = vb::NzDbl(SheepLambIn(q, "Weight"));
            if (weight > 0.0) {
                for (std::size_t i = 0; i < taken.size(); ++i) {
                    if (taken[i]) continue;
                    sum[i] += weight;
                    ++count[i];
                    taken[i] = true;
                    break;
                }
            }
        } else if (event == QLatin1String("SD") && blnEwe) {
            const vb::Variant value = SheepLambIn(q, "LambValue");
            // A sale without a price, or priced at 0, is left out of both the sum and the divisor.
            if (vb::NzDbl(value) > 0.0) {
                saleSum += vb::CCur(value);
                ++sales;
            }
        }
        previousLamb = lamb;
    }
    if (open) save();
}

// The lamb weights at 30, 60, 90 and 120 days from the first weighing ("SLSW").
void SheepLambWalkWeights(jet::Recordset& q, sheeplambado::Recordset& out)
{
    SheepLambRow row(kLambWeightsLayout);
    // True until the lamb's first live weighing has been seen. The first and previous day need no
    // reset per lamb, because that weighing sets them before they are read.
    bool pending = true;
    std::int32_t firstDay = 0;
    double firstWeight = 0.0;
    std::int32_t previousDay = 0;
    double previousWeight = 0.0;
    bool open = false;
    qint64 previous = 0;

    const auto save = [&] {
        double gain = 0.0;
        // Searched from the oldest age down, so the gain covers the longest period known. With a
        // first weight of 4 and Wt90 at 31 but no Wt120, it is (31 - 4) / 90 = 0.3 a day. With no
        // standard weight at all it stays 0.
        for (const int age : {120, 90, 60, 30}) {
            // The array must stay a named local, since constData points into it.
            const QByteArray column = "Wt" + QByteArray::number(age);
            const double value = row.Number(column.constData());
            if (value != 0.0) {
                gain = (value - firstWeight) / age;
                break;
            }
        }
        row.Set("DLWG", vb::Variant(gain));
        row.Write(out);
    };

    for (; !q.EOF_(); q.MoveNext()) {
        if (!SheepLambPresent(q)) continue;   // no lamb, no row
        const qint64 key = SheepLambKey(q, "LSIDNo");
        if (!open || key != previous) {
            if (open) save();
            row.Start();
            SheepLambCopy(row, q, {{"LSIDNo", "LSIDNo"}, {"EarTag", "LSEarTag"}, {"Code", "LSMgtCode"}, {"Sex", "SexDesc"}});
            pending = true;
            firstWeight = 0.0;
            open = true;
        }
        previous = key;
        // Other events are passed over only after the row has been started, so a lamb without live
        // weighings is still listed, with zeros.
        if (vb::NzStr(SheepLambIn(q, "EventType")) != QLatin1String("L")) continue;
        const std::int32_t day = SheepLambDay(q, "EventDateSort");
        const double weight = vb::NzDbl(SheepLambIn(q, "Weight"));
        // The first live weighing is day 0 for the ages below, whatever the lamb's true age, and
        // fills WtBirth.
        if (pending) {
            firstDay = day;
            firstWeight = weight;
            row.Set("WtBirth", vb::Variant(weight));
            pending = false;
        } else {
            const std::int32_t age = day - firstDay;
            // Each weighing serves the nearest standard age: 18 to 47 days count for 30, 48 to 77
            // for 60, 78 to 107 for 90, and anything from 108 for 120. Below 18 days it fills no
            // column.
            const int standard = age < 18 ? 0 : age < 48 ? 30 : age < 78 ? 60 : age < 108 ? 90 : 120;
            // Days from the previous weighing to the standard age, whereas the span below runs
            // from the previous weighing to this one.
            const std::int32_t gap = standard - (previousDay - firstDay);
            const std::int32_t span = day - previousDay;
            // A previous weighing five days or less before the standard age, or past it, leaves
            // the column as it is. The test on span avoids dividing by zero when a lamb is weighed
            // twice on one day.
            if (standard > 0 && gap > 5 && span > 0) {
                const QByteArray column = "Wt" + QByteArray::number(standard);
                // A straight line through the last two weighings, read at the standard age. With 4
                // on day 0 and 16 on day 40, Wt30 is 4 + 12 / 40 * 30 = 13. The line also runs
                // forward: 19 on day 50 then gives Wt60 as 16 + 3 / 10 * 20 = 22. A later weighing
                // in the same window can overwrite the value.
                row.Set(column.constData(),
                        vb::Variant(previousWeight + (weight - previousWeight) / span * gap));
            }
        }
        // Moved on even when no column was filled, because the next line starts from this
        // weighing.
        previousDay = day;
        previousWeight = weight;
    }
    if (open) save();
}

} // namespace

// Runs the query, builds an in-memory recordset from the layout that the report code selects, and
// lets the matching walker fill it. The query has to supply the columns that walker reads, in the
// row order it needs. An unknown code still runs the query and returns a recordset without fields
// that was never opened.
std::shared_ptr<jet::ado::Recordset> CAniReports::SILambsRecordset(const QString& strReportType,
                                                                   const QString& strQueryStringIn)
{
    namespace sh = ulvanimals::sheep;
    jet::Database& db = sh::SheepDataSet(QStringLiteral("SILambsRecordset"));
    // Opened first, whatever the code.
    jet::RecordsetPtr q = db.CreateQueryDef(QString(), strQueryStringIn)->OpenRecordset(jet::dbOpenSnapshot);
    auto out = std::make_shared<sheeplambado::Recordset>();
    // From here on the query is open, so an error while filling closes it before being passed on
    // to the caller.
    try {
        const std::vector<SheepLambColumn>* layout = nullptr;
        if (strReportType == QLatin1String("SLDN")) layout = &kLambDestinationLayout;
        else if (strReportType == QLatin1String("SLDT")) layout = &kLambingDetailsLayout;
        else if (strReportType == QLatin1String("SEHS")) layout = &kEweSummaryLayout;
        else if (strReportType == QLatin1String("SSVP")) layout = &kRamSummaryLayout;
        else if (strReportType == QLatin1String("SLSW")) layout = &kLambWeightsLayout;
        if (layout) {
            // Fields can be appended only while the recordset is closed, so this comes before
            // Open.
            for (const SheepLambColumn& c : *layout)
                out->Fields().Append(QString::fromLatin1(c.name), c.type, c.size);
            // The client cursor is set before opening; a recordset without a data source needs it,
            // and so does the Sort used below.
            out->setCursorLocation(sheeplambado::adUseClient);
            out->Open(sheeplambado::adOpenStatic, sheeplambado::adLockOptimistic);
            if (layout == &kLambDestinationLayout || layout == &kLambingDetailsLayout)
                SheepLambWalkLambs(*this, *q, *out, *layout, layout == &kLambDestinationLayout);
            else if (layout == &kEweSummaryLayout || layout == &kRamSummaryLayout)
                SheepLambWalkParents(*this, *q, *out, *layout, layout == &kEweSummaryLayout);
            else
                SheepLambWalkWeights(*q, *out);
            // Sorted once all rows are in, since the walker needs the query's own order to group
            // by lamb.
            if (layout == &kLambingDetailsLayout) out->setSort(QStringLiteral("EweEarTag, EweSeason, LambEarTag"));
        }
    } catch (...) {
        q->Close();
        throw;
    }
    q->Close();
    return out;
}
