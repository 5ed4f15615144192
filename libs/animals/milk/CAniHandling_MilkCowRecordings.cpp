// A cow object's milk recordings lactation by lactation: her own and the
// herd's valid recording days laid out in the recording table, completed,
// and written to her recordings with the days each stands for.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"

#include "libs/animals/model/CLivestock.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace {

using namespace milk;


float single(double x) { return static_cast<float>(Nz(x)); }

// A recording's fields as numbers, read without a Variant where the engine
// can give them so (as Num, NzDbl and CDate of the value give them).
double number(const jet::Field& f)
{
    double x = 0;
    return f.NumberValue(x) ? x : Num(f.Value());
}
// Differs from number only in the fallback, taken when the field gives no plain number; used for
// the animal number and the two flag columns.
double numberOrZero(const jet::Field& f)
{
    double x = 0;
    return f.NumberValue(x) ? x : vb::NzDbl(f.Value());
}
vb::Date dateOf(const jet::Field& f)
{
    double x = 0;
    return f.NumberValue(x) ? vb::Date(x) : vb::CDate(f.Value());
}

} // namespace

// Copies the dates out of the cursor once, so that one read can serve many cows. It throws nothing
// itself: a failure of the whole read goes into failure and a bad date into errors, and
// SetCowLactationMilkDetails rethrows them when it comes to them.
CAniHandling::HerdRecordingDays
CAniHandling::ReadHerdRecordingDays(const std::shared_ptr<jet::ado::Recordset>& rsOfficialRecordings)
{
    HerdRecordingDays out;
    try {
        const auto& dates = rsOfficialRecordings;
        if (!HoldsRows(dates)) return out;
        // A herd's dates are shared by all its cows: sort them once only.
        if (dates->Sort() != QLatin1String("MADate ASC")) dates->setSort(QStringLiteral("MADate ASC"));
        const jet::ado::Field day = dates->Fields(QStringLiteral("MADate"));
        for (dates->MoveFirst(); !dates->EOF_(); dates->MoveNext()) {
            try {
                out.days.push_back(vb::CDate(day.Value()));
            } catch (...) {
                // errors runs parallel to days but is grown only when a date fails. If the third
                // date is the first bad one, it is resized to 3 with two null entries before the
                // exception, and a blank date is pushed to keep the places in step.
                out.errors.resize(out.days.size() + 1);
                out.errors.back() = std::current_exception();
                out.days.push_back(vb::Date());
            }
        }
        // Good dates after the last bad one have no entry yet; padding lets herdDate index errors
        // at any place in days. An empty errors means that no date failed.
        if (!out.errors.empty()) out.errors.resize(out.days.size());
        dates->MoveFirst();
    } catch (...) {
        out.failure = std::current_exception();
    }
    return out;
}

// Tells whether the flags can be worked out from the row values in SetCowLactationMilkDetails
// instead of being read from the query's IORD and QORD columns. One unfit row is enough for false,
// and no rows give true. The cursor is left on the first row either way.
bool CAniHandling::RecordingValuesGiveFlags(jet::Recordset& rs)
{
    if (rs.BOF_() && rs.EOF_()) return true;
    const jet::Field* parts[] = {&rs.Fields(QStringLiteral("MAQty1")),    &rs.Fields(QStringLiteral("MAQty2")),
                                 &rs.Fields(QStringLiteral("MAQty3")),    &rs.Fields(QStringLiteral("MAFat")),
                                 &rs.Fields(QStringLiteral("MAProtein")), &rs.Fields(QStringLiteral("MALactose")),
                                 &rs.Fields(QStringLiteral("MACellCount"))};
    bool plain = true;
    for (rs.MoveFirst(); plain && !rs.EOF_(); rs.MoveNext()) {
        double v[7] = {};
        for (int i = 0; plain && i < 7; ++i) plain = parts[i]->NumberValue(v[i]);
        if (!plain) break;
        // A Single's value is read at its own precision, which may differ
        // from the stored value in its last places: a sum of the quantities
        // that near nought or 99 is left to the query's own test.
        const double q = (v[0] + v[1]) + v[2];
        // The margin grows with the size of the quantities, not of their sum, so that cancelling
        // values are caught too. 50 and 49.00005 give a margin of about 0.0001, and their sum,
        // 0.00005 from 99, is refused; 10, 12.5 and 8 give 30.5 and pass.
        const double margin = 1e-6 * (1 + std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]));
        // Three exact noughts have an exact sum, so they pass although the sum is within the
        // margin of nought; a row with no quantities is thus no reason to refuse the whole set.
        const bool none = v[0] == 0 && v[1] == 0 && v[2] == 0;
        plain = none || (std::fabs(q) > margin && std::fabs(q - 99) > margin);
    }
    rs.MoveFirst();
    return plain;
}

// Reads the herd's days for this one call and hands them to the overload below. A caller with many
// cows can read the days once and use that overload directly.
void CAniHandling::SetCowLactationMilkDetails(CLivestock& cCow, const jet::RecordsetPtr& rsAllCowsRecordings,
                                              const std::shared_ptr<jet::ado::Recordset>& rsOfficialRecordings,
                                              vb::Date dtmCurrentLactationToDate, bool blnQORDIn,
                                              bool bOfficialYieldOnly, bool bICARRecording)
{
    HerdRecordingDays herdDays;
    try {
        // Without dates from the caller, the valid ones of the cow's own enterprise are taken. The
        // first false must stay: true there would clear the kept dates and return null.
        herdDays = ReadHerdRecordingDays(rsOfficialRecordings ? rsOfficialRecordings
                                                              : GetMilkRecordingDatesRS(cCow.LSIDType, blnQORDIn, false, false));
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return;
    } catch (const std::exception& e) {
        ErrorHandling::ShowErrorBox(5, QStringLiteral("SetCowLactationMilkDetails"), QString::fromUtf8(e.what()));
        return;
    }
    SetCowLactationMilkDetails(cCow, rsAllCowsRecordings, herdDays, dtmCurrentLactationToDate, blnQORDIn,
                               bOfficialYieldOnly, bICARRecording);
}

// Merges two date-ordered walks for each lactation, the herd's days and the cow's recordings, into
// m_recordingTable, completes the table and writes its rows to the cow. The recordings' cursor is
// moved forward and not rewound, between lactations or on return, so shared rows must be ordered
// by animal and then date, and cows handed in that same order. Errors are shown in a box and not
// passed on; what was written before one stays.
void CAniHandling::SetCowLactationMilkDetails(CLivestock& cCow, const jet::RecordsetPtr& rsAllCowsRecordings,
                                              const HerdRecordingDays& herdDays, vb::Date dtmCurrentLactationToDate,
                                              bool blnQORDIn, bool bOfficialYieldOnly, bool bICARRecording,
                                              bool blnFlagsFromValuesIn, std::int32_t lngFirstLactationIn)
{
    try {
        auto g = ulvanimals::g;
        jet::Database& db = database("SetCowLactationMilkDetails");
        // Rethrown inside the try, so that a failed read of the days is shown by this method's own
        // handlers.
        if (herdDays.failure) std::rethrow_exception(herdDays.failure);
        const std::vector<vb::Date>& days = herdDays.days;
        if (days.empty()) return;
        // The days walked as the dates' cursor walks them: at = -1 before the
        // first, days.size() after the last.
        const long count = static_cast<long>(days.size());
        // Kept across lactations, so each one starts its search from where the last one stopped.
        long at = 0;
        auto herdDate = [&]() {
            // A date that failed to read raises its error only when the walk comes to it; a
            // lactation that never reaches it is not disturbed.
            if (!herdDays.errors.empty() && herdDays.errors[static_cast<std::size_t>(at)])
                std::rethrow_exception(herdDays.errors[static_cast<std::size_t>(at)]);
            return days[static_cast<std::size_t>(at)];
        };
        auto bof = [&] { return at < 0; };
        auto eof = [&] { return at >= count; };

        jet::RecordsetPtr recs = rsAllCowsRecordings;
        bool flagsFromValues = blnFlagsFromValuesIn;
        if (!OpenRecordset(recs)) {
            // Our own query brings the flags as columns, so they are read from there whatever the
            // caller said about its rows.
            flagsFromValues = false;
            recs = db.CreateQueryDef(QString(),
                                     QStringLiteral("SELECT *, ") + QString::fromLatin1(kRecordingFlags) +
                                         QStringLiteral(", Livestock.LSIDType FROM MilkAn LEFT JOIN Livestock ON "
                                                        "MilkAn.MALSID = Livestock.LSIDNo WHERE MilkAn.MALSID = ") +
                                         QString::number(cCow.LSIDNo) + QStringLiteral(" ORDER BY MilkAn.MADate"))
                       ->OpenRecordset(jet::dbOpenSnapshot);
            if (!recs->EOF_()) recs->MoveFirst();
        }
        auto recordings = cCow.MilkRecordings()->Recordings();
        // The recordings' fields, found when the first row is read.
        jet::Field *lsid = nullptr, *type = nullptr, *date = nullptr, *iord = nullptr, *qord = nullptr, *qty1 = nullptr,
                   *qty2 = nullptr, *qty3 = nullptr, *fat = nullptr, *protein = nullptr, *lactose = nullptr,
                   *cells = nullptr;

        for (std::int32_t k = 1; k <= cCow.LactNo; ++k) {
            std::int32_t n = 0;
            vb::Date start, end;
            cCow.GetLactationDetail(k, start, end);
            // A lactation without a start date ends the whole loop, so later ones are not looked
            // at either.
            if (start.serial == 0.0) break;
            // An open lactation runs to the date given by the caller or, without one, to today.
            if (end.serial == 0.0) end = dtmCurrentLactationToDate.serial > 0.0 ? dtmCurrentLactationToDate : g->g_dtmToday;
            // Clears the rows of the previous lactation; the rows written out below are counted
            // from 1.
            m_recordingTable.assign(41, RecordingTableRow{});

            // The previous lactation may have run off the end of the days. herdDate indexes days
            // directly, so the place must be valid again before it is asked.
            if (bof() || eof()) at = count - 1;
            if (herdDate() >= start) {
                while (!bof() && herdDate() > start) --at;
                if (bof()) at = 0;
                else ++at;
            } else {
                while (!eof() && herdDate() < start) ++at;
            }
            // A herd day without a recording of hers gets a row with its date alone, marked
            // official, before the table is completed.
            auto addHerdDay = [&](vb::Date d) {
                RecordingTableRow& row = AddRecordingRow(n);
                row.v[RecDateLong] = milk::DayNumber(d);
                row.official = true;
            };
            if (!recs->EOF_()) {
                if (!lsid) {
                    lsid = &recs->Fields(QStringLiteral("MALSID"));
                    type = &recs->Fields(QStringLiteral("LSIDType"));
                    date = &recs->Fields(QStringLiteral("MADate"));
                    if (!flagsFromValues) {
                        iord = &recs->Fields(QStringLiteral("IORD"));
                        qord = &recs->Fields(QStringLiteral("QORD"));
                    }
                    qty1 = &recs->Fields(QStringLiteral("MAQty1"));
                    qty2 = &recs->Fields(QStringLiteral("MAQty2"));
                    qty3 = &recs->Fields(QStringLiteral("MAQty3"));
                    fat = &recs->Fields(QStringLiteral("MAFat"));
                    protein = &recs->Fields(QStringLiteral("MAProtein"));
                    lactose = &recs->Fields(QStringLiteral("MALactose"));
                    cells = &recs->Fields(QStringLiteral("MACellCount"));
                }
                // Number and type must both match: a row with the same number but another type is
                // taken as another animal's.
                auto thisCow = [&] {
                    return static_cast<std::int32_t>(numberOrZero(*lsid)) == cCow.LSIDNo &&
                           vb::NzStr(type->Value()) == cCow.LSIDType;
                };
                // Rows of earlier animals, and hers before the lactation, are passed over.
                for (; !recs->EOF_(); recs->MoveNext()) {
                    const bool mine = thisCow();
                    if (mine && dateOf(*date) >= start) break;
                    // Stops with the other animal's row unread, so that a later cow sharing the
                    // recordset can still find it.
                    if (!mine && ulvanimals::pf->ThisOrNextAnimal(cCow.LSIDNo, cCow.LSIDType,
                                                                  static_cast<std::int32_t>(numberOrZero(*lsid)),
                                                                  vb::NzStr(type->Value())))
                        break;
                }
                for (; !recs->EOF_() && thisCow(); recs->MoveNext()) {
                    const vb::Date recDate = dateOf(*date);
                    // A recording after the end stays under the cursor, where the next lactation
                    // picks it up.
                    if (!(recDate <= end)) break;
                    // Herd days before this recording get rows of their own first, which keeps the
                    // table in date order. A herd day equal to it is stepped over without a row,
                    // since the recording brings its own: with herd days 10 and 40 and a recording
                    // on 40, only 10 is added here.
                    while (!eof() && herdDate() <= recDate) {
                        if (herdDate() < recDate) addHerdDay(herdDate());
                        ++at;
                    }
                    bool official = false;
                    double q1 = 0, q2 = 0, q3 = 0, fatValue = 0, proteinValue = 0, lactoseValue = 0, cellsValue = 0;
                    auto readValues = [&] {
                        q1 = number(*qty1);
                        q2 = number(*qty2);
                        q3 = number(*qty3);
                        fatValue = number(*fat);
                        proteinValue = number(*protein);
                        lactoseValue = number(*lactose);
                        cellsValue = number(*cells);
                    };
                    // iord stays null when the flags come from the values, so the pointer also
                    // serves as the switch between the two ways.
                    if (iord) {
                        official = numberOrZero(*iord) > 0 || (blnQORDIn && numberOrZero(*qord) > 0);
                        if (bOfficialYieldOnly && !official) continue;
                        readValues();
                    } else {
                        // The caller's rows hold plain numbers (RecordingValuesGiveFlags).
                        readValues();
                        const double q = (q1 + q2) + q3;
                        const bool goodFat = fatValue > 0, goodProtein = proteinValue > 0, goodLactose = lactoseValue > 0;
                        // Two good parts out of four make a recording official. A yield of 25 with
                        // fat of 4 counts two and is; a yield of 120 with the same fat counts one
                        // and is not, as the sum must be above 0 and at most 99. With blnQORDIn, a
                        // cell count without fat, protein and lactose is enough.
                        const int good = int(q > 0 && q <= 99) + int(goodFat) + int(goodProtein) + int(goodLactose);
                        official = good >= 2 || (blnQORDIn && !goodFat && !goodProtein && !goodLactose && cellsValue > 0);
                        if (bOfficialYieldOnly && !official) continue;
                    }
                    RecordingTableRow& row = AddRecordingRow(n);
                    const double yield = q1 + q2 + q3;
                    row.v[RecDateLong] = milk::DayNumber(recDate);
                    // A sum above 99 is kept as no yield, so 120 becomes 0, while the row and its
                    // other values stay.
                    row.v[CurrentYield] = yield > 99 ? 0.0 : yield;
                    row.v[CurrentFat] = fatValue;
                    row.v[CurrentProtein] = proteinValue;
                    row.v[CurrentLactose] = lactoseValue;
                    row.v[CurrentCellCount] = cellsValue;
                    row.official = official;
                }
                // Herd days after her last recording, up to the end of the lactation, still get
                // their rows.
                while (!eof() && herdDate() <= end) {
                    addHerdDay(herdDate());
                    ++at;
                }
            }
            if (n == 0) continue;
            std::array<double, 3> officialPercentages{};
            CompleteRecordingTable(n, {}, {}, officialPercentages, bOfficialYieldOnly);
            // Tested only after the table is laid out and completed, so earlier lactations still
            // move both walks on and only their writing is left out.
            if (k < lngFirstLactationIn) continue;

            // Each recording stands for the days since the previous row (the
            // first since the calving); with the ICAR rules from midway after
            // the previous row to midway before the next.
            long anchor = milk::DayNumber(start);
            auto write = [&](vb::Date d, const RecordingTableRow& row) {
                const auto& v = row.v;
                // Stored under its day in place of any there, as Create
                // stores it, without Create's look-up of the day first.
                auto stored = std::make_shared<CRecording>();
                // The whole yield goes in as the first quantity, with nought for the other two.
                // Lactose comes before protein here, unlike the order in which the rows are
                // filled.
                stored->Init(d, single(v[CurrentYield]), 0, 0, single(v[CurrentFat]), single(v[CurrentLactose]),
                             single(v[CurrentProtein]), RoundLong(v[CurrentCellCount]), QString(), 0);
                // A whole day is stored under the key it is looked up by (its
                // number, which rounding leaves as it is): the recording just
                // stored is the one under it.
                const bool whole = d.serial == std::floor(d.serial);
                // The size test keeps the cast to a whole number within range; a date with a time
                // of day, or a number beyond the limit, takes its key from DayNumber.
                recordings->Add(stored, whole && std::fabs(d.serial) < 1e15
                                            ? QString::number(static_cast<long long>(d.serial))
                                            : ulvanimals::DayNumber(d));
                if (whole) return stored;
                // A date with a time of day is looked up by its rounded day number, 44593.75 under
                // 44594. The callers below test the result for null before they set its days.
                return recordings->Item(vb::Variant(QString::number(milk::DayNumber(d))));
            };
            // With a start on day 100, rows on 130, 161 and 190 and an end on 200, the plain way
            // gives 30, 31 and 29 days and the closing entry 10. With the ICAR rules the halves
            // are 16 and 15, giving 46, 30 and 14, then 10 again. Both add up to the 100 days of
            // the lactation.
            for (long i = 1; i <= n; ++i) {
                const RecordingTableRow& row = m_recordingTable[i];
                const long day = static_cast<long>(row.v[RecDateLong]);
                auto recording = write(vb::Date(double(day)), row);
                long half = 0;
                if (bICARRecording && i < n) {
                    const long gap = static_cast<long>(m_recordingTable[i + 1].v[RecDateLong]) - day;
                    // An odd gap gives its extra day to the earlier recording: 31 gives 16, while
                    // 30 gives 15. The last row has no next one, so its half stays 0.
                    half = gap % 2 > 0 ? gap / 2 + 1 : static_cast<long>(vb::Round(gap / 2.0));
                }
                if (recording) recording->RecordedDays = static_cast<std::int32_t>(day - anchor + half);
                // The next recording counts from here, so a day given to this one is not counted
                // twice.
                anchor = day + half;
            }
            // The end of the lactation gets an entry with the last row's values, which takes the
            // days left since the anchor.
            auto closing = write(end, m_recordingTable[n]);
            if (closing) closing->RecordedDays = static_cast<std::int32_t>(milk::DayNumber(end) - anchor);
        }
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
    } catch (const std::exception& e) {
        ErrorHandling::ShowErrorBox(5, QStringLiteral("SetCowLactationMilkDetails"), QString::fromUtf8(e.what()));
    }
}
