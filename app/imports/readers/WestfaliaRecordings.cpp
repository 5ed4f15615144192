// The parlour file's milk entities (test-day analyses, daily yields and
// single milkings) read side by side, animal by animal, staged as rows,
// combined into recording days and set on the imported animals.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/AdisReader.h"

#include "app/imports/driver/ImportFile.h"
#include "app/imports/driver/ImportTextFile.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// One milk entity of the file read record by record.
class MilkStream {
public:
    // Starts at the first definition line of the entity, with the record after it as the current
    // one; a later section of the same entity is not read. Without a definition the stream is
    // empty from the start. The lines are held by reference and must outlive the stream.
    MilkStream(cImport_Functions& fn, const QStringList& lines, const char* entity) : m_fn(fn), m_lines(lines)
    {
        const QString def = QStringLiteral("DN") + QLatin1String(entity);
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(def)) continue;
            m_map = adisreader::DefinitionMap(fn, lines, i);
            m_pos = i + 1;
            check();
            return;
        }
    }
    // Has to be true before Next or a read of a field: an empty stream has no current line, and
    // may have no field map.
    bool HasRecord() const { return m_pos >= 0; }
    void Next()
    {
        ++m_pos;
        check();
    }
    QString Text(const char* code) const { return m_fn.GetADIDDataElement(QLatin1String(code), m_lines[m_pos], *m_map); }
    double Number(const char* code) const
    {
        return m_fn.GetADIDDataElement(QLatin1String(code), m_lines[m_pos], *m_map, true).toDouble();
    }
    bool Date(const char* code, vb::Date& out) const { return adisreader::ReadDate(Text(code), out); }

    // Filled by the caller's identify step and not by Next, so after a move they still describe
    // the previous record.
    QString key, sortKey, mgtCode;

private:
    // A closing line or the end of the file empties the stream.
    void check()
    {
        // The size test must come first, as it guards the two reads of the line.
        if (m_pos >= m_lines.size() || m_lines[m_pos] == QLatin1String("TN") || m_lines[m_pos] == QLatin1String("ZN"))
            m_pos = -1;
        else
            adisreader::CheckNotCutShort(m_lines, m_pos, *m_map);
    }
    cImport_Functions& m_fn;
    const QStringList& m_lines;
    vb::DictionaryPtr m_map;
    int m_pos = -1;
};

struct Analysis {
    vb::Date date;
    double fat, protein, lactose, cells;
};
// Holds a day's yield as well as a single milking; for a milking the date also carries the time of
// day.
struct Yield {
    vb::Date date;
    double milk;
};

vb::Date monthStart(vb::Date d) { return vb::DateSerial(vb::Year(d), vb::Month(d), 1); }

} // namespace

// Each round takes one animal's records from the three streams, settles which dates each source
// covers and stages rows. Only after the last animal are the rows combined and written to the
// animals, which must have been imported before.
void CImportFile::ReadWestfaliaMilkRecordings(const vb::DictionaryPtr& dicInvalidTags, long lngSectionIn)
{
    const long s = lngSectionIn;
    RaiseReadingFileUpdated(s + 10, QStringLiteral("Reading Milk Recordings"));
    const bool full = !m_blnRecordingsLoad;
    cImport_Functions& fn = *m_ImportFunctions;
    const std::shared_ptr<CAnimals> imported = m_ImportedAnimals->Animals();
    const QStringList lines = ImportText::ReadLines(m_strImportFile);

    std::shared_ptr<jet::ado::Recordset> rsRecordings, rsMilk, rsAnalyses;
    ImportFile::CreateRecordingTables(rsRecordings, rsMilk, rsAnalyses);

    // The order matters, as the streams are used by index below: 0 the analyses, 1 the daily
    // yields, 2 the single milkings.
    std::array<MilkStream, 3> streams = {MilkStream(fn, lines, "786487"), MilkStream(fn, lines, "786488"),
                                         MilkStream(fn, lines, "786486")};
    auto identify = [&](MilkStream& st) {
        st.mgtCode = st.Text("00900070").toUpper();
        st.key = WestfaliaAnimalKey(st.Text("00900080").toUpper(), st.mgtCode, dicInvalidTags);
        // Padding makes a text comparison follow the numbers: 7 and 12 become 0000000007 and
        // 0000000012, while unpadded "12" would sort before "7".
        st.sortKey = st.mgtCode.rightJustified(10, QLatin1Char('0'));
    };
    // Identifies the record afresh on each call, because the stream has usually moved since the
    // last one.
    auto belongs = [&](MilkStream& st, const QString& key) {
        if (!st.HasRecord()) return false;
        identify(st);
        return st.key == key;
    };

    // The lowest management code among the current records goes next. For an animal's three
    // sources to meet in one round, each entity must list its animals in that order with their
    // records together.
    for (;;) {
        MilkStream* chosen = nullptr;
        for (MilkStream& st : streams) {
            if (!st.HasRecord()) continue;
            identify(st);
            if (!chosen || st.sortKey < chosen->sortKey) chosen = &st;
        }
        if (!chosen) break;
        const QString key = chosen->key;
        const qlonglong lineNo = chosen->mgtCode.toLongLong();

        // The records of an animal that was not imported are still consumed; otherwise the same
        // record would be chosen forever.
        if (!imported->Exists(key)) {
            for (MilkStream& st : streams)
                while (belongs(st, key)) st.Next();
            continue;
        }

        std::vector<Analysis> analyses;
        std::vector<Yield> yields, milkings;
        // A default date means "not set" in what follows.
        vb::Date cutOff, windowStart, lastMilking;
        for (MilkStream& st = streams[0]; belongs(st, key); st.Next()) {
            vb::Date date;
            if (!st.Date("00900032", date)) continue;
            const Analysis a{date, st.Number("00900077"), st.Number("00900031"), st.Number("00900048"),
                             st.Number("00900047")};
            if (a.fat + a.protein + a.lactose + a.cells > 0) {
                analyses.push_back(a);
                if (full) cutOff = std::max(cutOff, date);
            }
            // Overwritten by each dated line, so the last one read counts. With the newest listed
            // first, tests on 20 May and 18 April give 8 April.
            windowStart = date - 10.0;
        }
        bool pastCutOff = false;
        for (MilkStream& st = streams[2]; belongs(st, key); st.Next()) {
            vb::Date date;
            // Once past the cut-off the animal's remaining milkings are still stepped over, so
            // that the stream arrives at the next animal.
            if (pastCutOff || !st.Date("00201729", date)) continue;
            // Without usable analyses the first milking read sets the limit: 30 June keeps
            // milkings back to 1 June.
            if (full && cutOff == vb::Date() && analyses.empty()) cutOff = date - 29.0;
            if (date < cutOff) {
                pastCutOff = true;
                continue;
            }
            const QString time = st.Text("00900078");
            vb::Date when = date;
            // Hours are the first two characters and minutes the last two: "0630" adds 390/1440 of
            // a day. Without a known time the milking stays at midnight.
            if (!time.isEmpty() && time != QLatin1String("????"))
                when = date + (time.left(2).toDouble() * 60.0 + time.right(2).toDouble()) / 1440.0;
            milkings.push_back({when, st.Number("00900042")});
            lastMilking = when;
        }
        // From here on the cut-off is where the kept milkings begin, if there are some. Daily
        // yields are taken only before it, so the two sources do not overlap.
        cutOff = std::max(cutOff, lastMilking);
        for (MilkStream& st = streams[1]; belongs(st, key); st.Next()) {
            vb::Date date;
            if (!st.Date("00005108", date)) continue;
            if (cutOff != vb::Date() && !(date < cutOff)) continue;
            const double milk = st.Number("00005107");
            if (milk > 0) yields.push_back({date, milk});
        }
        if (analyses.empty() && yields.empty() && milkings.empty()) continue;

        // The averages flag tells rows drawn from daily yields from those of real milkings.
        auto milkRow = [&](vb::Date date, double milk, bool averages) {
            rsMilk->AddNew();
            rsMilk->Fields("LineNo") = vb::Variant(lineNo);
            rsMilk->Fields("RecDate") = vb::Variant(date);
            rsMilk->Fields("Milk") = vb::Variant(milk);
            rsMilk->Fields("AveragesRecording") = vb::Variant(averages);
            rsMilk->Fields("AnimalID") = vb::Variant(key);
            rsMilk->Update();
        };
        // Oldest first.
        std::reverse(analyses.begin(), analyses.end());
        std::reverse(yields.begin(), yields.end());
        std::reverse(milkings.begin(), milkings.end());
        for (const Yield& m : milkings)
            if (!(m.date < cutOff)) milkRow(m.date, m.milk, false);

        // Shared by the two loops below, so a yield used or passed over once is not looked at
        // again.
        std::size_t y = 0;
        auto earlyInMonth = [](vb::Date d) { return vb::Day(d) <= 10; };
        if (!analyses.empty()) {
            // Yields older than the window of the first analysis stand for their month: one of 7
            // March is staged under 1 March, one of 11 March is dropped.
            for (; y < yields.size() && (windowStart == vb::Date() || yields[y].date < windowStart); ++y)
                if (earlyInMonth(yields[y].date)) milkRow(monthStart(yields[y].date), yields[y].milk, true);
            for (const Analysis& a : analyses) {
                rsAnalyses->AddNew();
                rsAnalyses->Fields("LineNo") = vb::Variant(lineNo);
                rsAnalyses->Fields("RecDate") = vb::Variant(a.date);
                rsAnalyses->Fields("Fat") = vb::Variant(a.fat);
                rsAnalyses->Fields("Protein") = vb::Variant(a.protein);
                rsAnalyses->Fields("Lactose") = vb::Variant(a.lactose);
                rsAnalyses->Fields("CellBScan") = vb::Variant(a.cells);
                rsAnalyses->Fields("Processed") = vb::Variant(false);
                rsAnalyses->Fields("AnimalID") = vb::Variant(key);
                rsAnalyses->Update();
                // The analysis row is already staged; only the averaged milk row is left out.
                if (a.date == cutOff || y >= yields.size()) continue;
                const Yield* last = nullptr;
                // Takes the latest yield up to ten days after the analysis. For 18 April, with
                // yields on 12, 20 and 27 April, the one of the 27th is staged under the 18th, and
                // the next analysis starts after it.
                for (; y < yields.size() && !(a.date + 10.0 < yields[y].date); ++y) last = &yields[y];
                if (last) milkRow(a.date, last->milk, true);
            }
        } else {
            for (const Yield& d : yields) {
                if (!earlyInMonth(d.date)) continue;
                if (cutOff != vb::Date() && !(monthStart(d.date) < cutOff)) break;
                milkRow(monthStart(d.date), d.milk, true);
            }
        }
    }

    RaiseReadingFileUpdated(s + 11, QStringLiteral("Sorting Milk Recordings"));
    ImportFile::BuildDailyRecordings(*rsMilk, *rsRecordings, *rsAnalyses, false, nullptr, m_lngRecordingsPerDay, nullptr,
                                     true, true, false);
    RaiseReadingFileUpdated(s + 13, QStringLiteral("Setting Milk Recordings"));
    // In ADO, MoveFirst on an empty recordset raises an error, hence the count first.
    if (rsRecordings->RecordCount() > 0) {
        for (rsRecordings->MoveFirst(); !rsRecordings->EOF_(); rsRecordings->MoveNext()) {
            const auto animal = imported->Item(rsRecordings->Fields("AnimalID").Value().ToString());
            if (!animal) continue;
            auto num = [&](const char* f) { return float(vb::NzDbl(rsRecordings->Fields(f).Value())); };
            // Lactose goes before protein here, unlike in the staging above; the cell count is
            // rounded to a whole number.
            animal->MilkRecordings()->Recordings()->Create(vb::CDate(rsRecordings->Fields("RecDate").Value()), num("Rec1"),
                                                           num("Rec2"), num("Rec3"), num("Fat"), num("Lactose"),
                                                           num("Protein"),
                                                           std::int32_t(std::lround(num("CellBScan"))));
        }
    }
    RaiseReadingFileUpdated(s + 14, QString());
}
