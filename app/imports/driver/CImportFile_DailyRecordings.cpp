// Daily milk recordings from parlour milkings: the milkings and samples a
// parlour reader staged become one row per cow and recording day, and the
// look-up of an animal by its milk-recorder line number.
#include "app/imports/driver/ImportFile.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <cmath>

using jet::ado::Recordset;

namespace {

// Rounds to the nearest whole number, halves away from zero (12.5 gives 13), so line numbers read
// as doubles compare exactly. A missing value gives 0.
long long wholeNumber(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<long long>(std::llround(v.ToDouble()));
}

double number(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return v.ToDouble();
}

QString dailyRecordingText(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return QString();
    return v.ToString();
}

// Floors the date serial to drop the time of day: 39000.25 and 39000.75 both give 39000, so a
// morning and an evening milking share one day. A missing date gives day 0.
long dayOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<long>(std::floor(vb::CDate(v).serial));
}

struct Milking {
    long long line = 0;
    QString cow;        // trimmed, for telling cows apart
    // Kept as read, untrimmed, because this is the text that reaches the daily row.
    QString animalID;
    long day = 0;
    double milk = 0;
    // On the last milking of a day this asks for a new row and makes the cow's next milkings
    // surplus, up to the following last-of-day milking.
    bool averages = false;
};

// A staged sample in memory. The bookmark leads back to its record once the rows are built, and
// the two processed flags differ only when this run took the sample, which tells which records
// need writing.
struct Sample {
    vb::Variant bookmark;
    long long line = 0;
    QString cow;
    QString animalID;
    long day = 0;
    double fat = 0, protein = 0, lactose = 0, cells = 0;
    QString sampleID;
    bool processed = false;
    bool wasProcessed = false;
};

struct DailyRow {
    long long line = 0;
    long day = 0;
    double rec[3] = {0, 0, 0};
    double fat = 0, protein = 0, lactose = 0, cells = 0;
    QString animalID;
    QString sampleID;
    // Counts the slots that hold milk. A milking of 0 leaves its slot free, so {12.4, 0, 0} counts
    // as one however many milkings were offered.
    int filled() const { return (rec[0] != 0) + (rec[1] != 0) + (rec[2] != 0); }
};

// Whether milking i is the last of its day for its line, and about the next row.
bool lastOfDay(const std::vector<Milking>& y, size_t i, bool& nextIsLaterDay, long& nextDay)
{
    // Only line and day are compared, not the cow. With rows sorted by animal, the next row of the
    // same line can carry an earlier day; the milking is then the last of its day while
    // nextIsLaterDay stays false. nextDay is filled even when the next row belongs to another
    // line.
    nextIsLaterDay = false;
    nextDay = 0;
    if (i + 1 >= y.size()) return true;
    const Milking& next = y[i + 1];
    nextDay = next.day;
    if (next.line != y[i].line) return true;
    nextIsLaterDay = next.day > y[i].day;
    return next.day != y[i].day;
}

// Sample order of the sort "LineNo, AnimalID" (texts ignore case).
int compareCow(long long lineA, const QString& cowA, long long lineB, const QString& cowB)
{
    if (lineA != lineB) return lineA < lineB ? -1 : 1;
    return QString::compare(cowA, cowB, Qt::CaseInsensitive);
}

} // namespace

namespace ImportFile {

// The same test on an open recordset: it steps one row ahead, compares and returns by bookmark, so
// the caller's position is kept, also when the step ran past the end. The recordset must stand on
// a row when this is called.
bool IsLastMilkingOfDay(Recordset& rsYields, bool& blnNextIsLaterDay, long& lngNextDay)
{
    blnNextIsLaterDay = false;
    lngNextDay = 0;
    const vb::Variant mark = rsYields.Bookmark();
    const long long line = wholeNumber(rsYields.Fields("LineNo").Value());
    const long day = dayOf(rsYields.Fields("RecDate").Value());
    rsYields.MoveNext();
    bool last = true;
    if (!rsYields.EOF_()) {
        const long long nextLine = wholeNumber(rsYields.Fields("LineNo").Value());
        lngNextDay = dayOf(rsYields.Fields("RecDate").Value());
        if (nextLine == line) {
            blnNextIsLaterDay = lngNextDay > day;
            last = lngNextDay != day;
        }
    }
    rsYields.setBookmark(mark);
    return last;
}

// Works in three phases: both recordsets are read into memory, the recording days are decided cow
// by cow in the daily list, and only then are rows written and samples marked. Changes to the
// decisions therefore never meet a half-moved recordset.
void BuildDailyRecordings(Recordset& rsYields, Recordset& rsDailyRecordings, Recordset& rsSamples,
                          bool blnLookUpAnimals, Recordset* rsAnimalList, long lngRecordingsPerDay,
                          vb::DictionaryPtr dicLineNos, bool blnFlushSamples, bool blnSortByAnimal,
                          bool blnKeepSurplus)
{
    // Both recordsets need the same order, because the samples are followed with one position that
    // only moves forward while the milkings are walked.
    const QString order = blnSortByAnimal ? QStringLiteral("LineNo ASC, AnimalID ASC, RecDate ASC")
                                          : QStringLiteral("LineNo ASC, RecDate ASC");
    rsSamples.setSort(order);
    rsYields.setSort(order);

    std::vector<Sample> samples;
    for (rsSamples.MoveFirst(); !rsSamples.EOF_(); rsSamples.MoveNext()) {
        Sample s;
        s.bookmark = rsSamples.Bookmark();
        s.line = wholeNumber(rsSamples.Fields("LineNo").Value());
        s.animalID = dailyRecordingText(rsSamples.Fields("AnimalID").Value());
        s.cow = s.animalID.trimmed();
        s.day = dayOf(rsSamples.Fields("RecDate").Value());
        s.fat = number(rsSamples.Fields("Fat").Value());
        s.protein = number(rsSamples.Fields("Protein").Value());
        s.lactose = number(rsSamples.Fields("Lactose").Value());
        s.cells = number(rsSamples.Fields("CellBScan").Value());
        s.sampleID = dailyRecordingText(rsSamples.Fields("SampleID").Value());
        const vb::Variant p = rsSamples.Fields("Processed").Value();
        // A missing flag counts as not processed. The value read is kept beside the working one
        // for the comparison at the end.
        s.processed = s.wasProcessed = !p.IsNull() && !p.IsEmpty() && p.ToBool();
        samples.push_back(std::move(s));
    }
    std::vector<Milking> yields;
    for (rsYields.MoveFirst(); !rsYields.EOF_(); rsYields.MoveNext()) {
        Milking m;
        m.line = wholeNumber(rsYields.Fields("LineNo").Value());
        m.animalID = dailyRecordingText(rsYields.Fields("AnimalID").Value());
        m.cow = m.animalID.trimmed();
        m.day = dayOf(rsYields.Fields("RecDate").Value());
        m.milk = number(rsYields.Fields("Milk").Value());
        const vb::Variant a = rsYields.Fields("AveragesRecording").Value();
        m.averages = !a.IsNull() && !a.IsEmpty() && a.ToBool();
        yields.push_back(std::move(m));
    }
    // Without milkings there is no cow to walk, so no row is written and no sample is marked, even
    // when blnFlushSamples is set.
    if (yields.empty()) return;

    std::vector<DailyRow> daily;
    // Leaves the three milk slots at 0, so a row made from a sample alone carries analysis results
    // and no yield.
    const auto fromSample = [](const Sample& s) {
        DailyRow r;
        r.line = s.line;
        r.day = s.day;
        r.fat = s.fat;
        r.protein = s.protein;
        r.lactose = s.lactose;
        r.cells = s.cells;
        r.animalID = s.animalID;
        r.sampleID = s.sampleID;
        return r;
    };
    const auto sameCow = [](const Sample& s, long long line, const QString& cow) {
        return s.line == line && QString::compare(s.cow, cow, Qt::CaseInsensitive) == 0;
    };
    // Every sample of a cow that no recording day took becomes a row of its
    // own, also those dated after the cow's last recording day.
    const auto flush = [&](long long line, const QString& cow) {
        if (!blnFlushSamples || samples.empty()) return;
        // The whole list is searched, not just from sPos on, because sPos may already have passed
        // samples dated before a recording day.
        for (auto& s : samples) {
            if (!sameCow(s, line, cow) || s.processed) continue;
            daily.push_back(fromSample(s));
            s.processed = true;
        }
    };

    const long perDay = lngRecordingsPerDay;
    // Runs on across all cows and is never set back.
    size_t sPos = 0;
    size_t start = 0;
    while (start < yields.size()) {
        const long long line = yields[start].line;
        const QString cow = yields[start].cow;
        size_t end = start;
        while (end < yields.size() && yields[end].line == line && yields[end].cow == cow) ++end;

        // The cow starts at the last milking of its first day.
        size_t first = start;
        while (first + 1 < end && yields[first + 1].day == yields[start].day) ++first;
        while (sPos < samples.size() && compareCow(samples[sPos].line, samples[sPos].cow, line, cow) < 0) ++sPos;

        // Day 0 makes the test D > lastAccepted + 1 hold for any ordinary date, so the cow's first
        // day can open a row.
        long lastAccepted = 0;
        bool averagesMode = false;
        // An index, not a pointer, since daily may move its rows when it grows. Starting at -1 for
        // each cow keeps milk from landing on the previous cow's row.
        long openRow = -1;
        for (size_t j = first; j < end; ++j) {
            const Milking& m = yields[j];
            const long D = m.day;
            enum { New, Add, Surplus, PassOver } decision = PassOver;
            bool accepted = false;
            // With two recordings a day, an open row {14, 0, 0} has room and gives Add, while {14,
            // 11, 0} gives Surplus. Without an open row the answer is Surplus, which then stores
            // nothing.
            const auto addOrSurplus = [&] {
                return (openRow >= 0 && daily[size_t(openRow)].filled() < perDay) ? Add : Surplus;
            };
            bool nextIsLaterDay = false;
            long nextDay = 0;
            // Example with perDay 2 and two milkings on each of days 100 and 101. The walk starts
            // at the evening of 100; the next day is 101, so it opens a row. The morning of 101 is
            // not the last of its day but follows day 100, so it fills the second slot. The
            // evening of 101 finds the row full and is surplus, unless milkings on day 102 follow,
            // in which case it opens the row for 101.
            if (lastOfDay(yields, j, nextIsLaterDay, nextDay)) {
                if (m.averages)
                    decision = New;
                else if (nextIsLaterDay)
                    decision = (nextDay == D + 1 || D > lastAccepted + 1) ? New : addOrSurplus();
                else
                    decision = D > lastAccepted + 1 ? New : addOrSurplus();
                accepted = true;
                averagesMode = m.averages;
            } else if (averagesMode) {
                decision = Surplus;
                accepted = true;
            } else if (D == lastAccepted || D == lastAccepted + 1) {
                // An earlier milking of a day joins only without a gap. After day 100, the first
                // of two milkings on day 103 is passed over, and the last one opens a new row.
                decision = addOrSurplus();
                accepted = true;
            }

            // With a count below 1 none of the storing branches is reached, so rows can come only
            // from flush.
            if (perDay < 1) {
                // No milking starts or fills a recording day.
                if (decision == New) accepted = false;
            } else if (decision == New) {
                while (sPos < samples.size() && sameCow(samples[sPos], line, cow) && samples[sPos].day < D) ++sPos;
                Sample* daySample = nullptr;
                // Only the first sample dated D is looked at, and only if still unprocessed. A
                // second one of that day stays open for flush.
                if (sPos < samples.size() && sameCow(samples[sPos], line, cow) && samples[sPos].day == D &&
                    !samples[sPos].processed)
                    daySample = &samples[sPos];
                // With neither milk nor a sample the day is refused: the earlier row stays open
                // and lastAccepted does not move.
                if (m.milk > 0 || daySample) {
                    DailyRow r;
                    if (daySample) {
                        r = fromSample(*daySample);
                        daySample->processed = true;
                    }
                    // Line, day and animal come from the milking even when a sample supplied the
                    // rest. If the milk is 0, the first slot stays free for the next milking.
                    r.line = m.line;
                    r.day = D;
                    r.rec[0] = m.milk;
                    r.rec[1] = r.rec[2] = 0;
                    r.animalID = m.animalID;
                    daily.push_back(std::move(r));
                    openRow = long(daily.size()) - 1;
                } else {
                    accepted = false;
                }
            } else if (decision == Add) {
                DailyRow& r = daily[size_t(openRow)];
                if (r.rec[0] == 0)
                    r.rec[0] = m.milk;
                else if (r.rec[1] == 0 && perDay >= 2)
                    r.rec[1] = m.milk;
                else if (r.rec[2] == 0 && perDay >= 3)
                    r.rec[2] = m.milk;
            } else if (decision == Surplus) {
                // Surplus milk goes onto the last slot in use: with perDay 2, {14, 11, 0} and 5
                // more give {14, 16, 0}. Otherwise the milk is dropped.
                if (blnKeepSurplus && openRow >= 0 && accepted) {
                    DailyRow& r = daily[size_t(openRow)];
                    r.rec[perDay == 1 ? 0 : perDay == 2 ? 1 : 2] += m.milk;
                }
            }
            // Surplus milkings move the day on as well, even when their milk is dropped, so they
            // keep a run of days unbroken.
            if (accepted && D > lastAccepted) lastAccepted = D;
        }
        // Must follow the cow's last milking, or samples that a later recording day would take
        // become rows of their own.
        flush(line, cow);
        start = end;
    }

    // Write the recording days and mark the samples they took.
    bool hasLSIDNo = false;
    for (long f = 0; f < rsDailyRecordings.Fields().Count(); ++f)
        if (rsDailyRecordings.Fields(int(f)).Name().compare(QLatin1String("LSIDNo"), Qt::CaseInsensitive) == 0)
            hasLSIDNo = true;
    // Numbers found go into the caller's dictionary when one is given, so later calls can reuse
    // them.
    vb::DictionaryPtr cache = dicLineNos ? dicLineNos : std::make_shared<vb::Dictionary>();
    for (const DailyRow& r : daily) {
        rsDailyRecordings.AddNew();
        rsDailyRecordings.Fields("LineNo") = vb::Variant(r.line);
        rsDailyRecordings.Fields("RecDate") = vb::Variant(vb::Date(double(r.day)));
        rsDailyRecordings.Fields("Rec1") = vb::Variant(r.rec[0]);
        rsDailyRecordings.Fields("Rec2") = vb::Variant(r.rec[1]);
        rsDailyRecordings.Fields("Rec3") = vb::Variant(r.rec[2]);
        rsDailyRecordings.Fields("Fat") = vb::Variant(r.fat);
        rsDailyRecordings.Fields("Protein") = vb::Variant(r.protein);
        rsDailyRecordings.Fields("Lactose") = vb::Variant(r.lactose);
        rsDailyRecordings.Fields("CellBScan") = vb::Variant(r.cells);
        rsDailyRecordings.Fields("AnimalID") = vb::Variant(r.animalID);
        rsDailyRecordings.Fields("SampleID") = vb::Variant(r.sampleID);
        if (blnLookUpAnimals && hasLSIDNo && rsAnimalList) {
            const QString key = QString::number(r.line);
            long id = 0;
            if (const vb::Variant* hit = cache->Find(vb::Variant(key))) {
                id = hit->ToLong();
            } else {
                // A copy, because the look-up rewrites its first argument with the animal's own
                // spelling of the number.
                QString lineText = key;
                long matches = 0;
                id = Animal_Functions::FindAnimalByLineNo(lineText, *rsAnimalList, false, true, false, false, matches);
                // Misses are not kept, so a line without an animal is searched again for each of
                // its rows, and LSIDNo is written as 0.
                if (id != 0) cache->SetItem(vb::Variant(key), vb::Variant(id));
            }
            rsDailyRecordings.Fields("LSIDNo") = vb::Variant(id);
        }
        rsDailyRecordings.Update();
    }
    for (const Sample& s : samples) {
        if (s.processed == s.wasProcessed) continue;
        rsSamples.setBookmark(s.bookmark);
        rsSamples.Fields("Processed") = vb::Variant(true);
        rsSamples.Update();
    }
}

} // namespace ImportFile

namespace Animal_Functions {

// Collects every match first, then chooses. lngMatches gets the count even when 0 is returned, and
// strLineNo changes only when an animal is taken.
long FindAnimalByLineNo(QString& strLineNo, Recordset& rsAnimals, bool blnInMilkOnly, bool blnPreferInMilk,
                        bool blnOldest, bool blnRefuseSeveral, long& lngMatches)
{
    struct Match {
        long id;
        QString line;
        double age;
        bool inMilk;
    };
    const QString wanted = strLineNo.trimmed();
    double wantedNumber = 0;
    const bool wantedNumeric = vb::TryParseNumber(wanted, wantedNumber);
    std::vector<Match> matches;
    if (!(rsAnimals.BOF_() && rsAnimals.EOF_())) {
        for (rsAnimals.MoveFirst(); !rsAnimals.EOF_(); rsAnimals.MoveNext()) {
            const QString line = dailyRecordingText(rsAnimals.Fields("XLSMROID").Value()).trimmed();
            double lineNumber = 0;
            // Numbers compare by value, so "007" finds "7". If either side is not a number, the
            // trimmed texts must be equal, including case.
            const bool same = (wantedNumeric && vb::TryParseNumber(line, lineNumber)) ? lineNumber == wantedNumber
                                                                                       : line == wanted;
            if (!same) continue;
            matches.push_back({long(wholeNumber(rsAnimals.Fields("XLSIDNo").Value())), line,
                               number(rsAnimals.Fields("AgeInDays").Value()),
                               dailyRecordingText(rsAnimals.Fields("MilkStatus").Value()).trimmed().toUpper() == QLatin1String("M")});
        }
    }
    lngMatches = long(matches.size());
    const auto take = [&](const Match& m) {
        strLineNo = m.line;
        return m.id;
    };
    // A single match is taken whatever its milk status, before blnInMilkOnly is applied.
    if (matches.size() == 1) return take(matches.front());
    if (matches.empty() || blnRefuseSeveral) return 0;

    const auto search = [&](bool inMilkOnly) -> const Match* {
        const Match* best = nullptr;
        for (const auto& m : matches) {
            if (inMilkOnly && !m.inMilk) continue;
            // Of ages 900 and 1500, blnOldest picks 1500 and otherwise 900 wins. The strict
            // comparison keeps the first of equal ages.
            if (!best || (blnOldest ? m.age > best->age : m.age < best->age)) best = &m;
        }
        return best;
    };
    const Match* found = search(blnInMilkOnly || blnPreferInMilk);
    // A mere preference falls back to all matches when none is in milk; blnInMilkOnly does not.
    if (!found && blnPreferInMilk && !blnInMilkOnly) found = search(false);
    return found ? take(*found) : 0;
}

// Compares the text exactly and adds a leading zero after each failed pass: "12" is tried as "12",
// "012" and so on up to "000012", then 0 is returned. strLineNo keeps the padded form.
long FindAnimalByMROID(QString& strLineNo, Recordset& rsAnimals, bool blnPreferInMilk, bool blnTakeFirst)
{
    for (;;) {
        std::vector<std::pair<long, bool>> rows;
        if (!(rsAnimals.BOF_() && rsAnimals.EOF_())) {
            for (rsAnimals.MoveFirst(); !rsAnimals.EOF_(); rsAnimals.MoveNext()) {
                if (dailyRecordingText(rsAnimals.Fields("XLSMROID").Value()) != strLineNo) continue;
                rows.push_back({long(wholeNumber(rsAnimals.Fields("XLSIDNo").Value())),
                                dailyRecordingText(rsAnimals.Fields("MilkStatus").Value()) == QLatin1String("M")});
            }
        }
        if (rows.size() == 1) return rows.front().first;
        if (rows.size() > 1) {
            if (blnPreferInMilk) {
                long found = 0;
                int inMilk = 0;
                for (const auto& r : rows)
                    if (r.second) {
                        ++inMilk;
                        found = r.first;
                    }
                // Several animals in milk, or none, settle nothing here, and the search goes on
                // with a longer number.
                if (inMilk == 1) return found;
            } else {
                return blnTakeFirst ? rows.front().first : 0;
            }
        }
        if (strLineNo.size() > 5) return 0;
        strLineNo.prepend(QLatin1Char('0'));
    }
}

} // namespace Animal_Functions
