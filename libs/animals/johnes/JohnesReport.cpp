// A Johne's report call from its entry to its end: the per-mode switches, the
// output rows and their columns, the preparation of each mode's arrays and
// sample-line rows, and the finishing (order, rejected result lines, herd
// percentages, plate locations).
#include "libs/animals/johnes/JohnesReport.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <cmath>

namespace johnes {

using H = CAniHandling;

// A report run turns animals, their tests and sample lines into rows of a recordset, or into two
// summary arrays, depending on the mode. Run fixes the switches first, creates the columns, opens
// the sources and lets Prepare fill the arrays and the rows that come from sample lines alone; the
// main loop and Finish follow. The row being built lives in the member s, and AddJohnesReportRow
// decides whether it is written. The arrays count from 1, so row 0 and cell 0 are fillers. A
// value, result code or status sort of -1 stands for none.
long DayNumber(vb::Date d) { return static_cast<long>(std::llround(d.serial)); }
bool IsZero(vb::Date d) { return DayNumber(d) == 0 && d.serial < 1.0 && d.serial > -1.0; }
// The eight characters fit the date columns of CreateOutput, which are that wide. No date gives an
// empty text.
QString ShortDate(vb::Date d) { return IsZero(d) ? QString() : vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

namespace {

QString valueText(float v) { return vb::Format(vb::Variant(v), QStringLiteral("###0.00")); }

} // namespace

// The outputs are taken by reference and filled during the run, so the objects passed in must
// outlive the report.
Report::Report(CAniHandling& handling, Declarations& state, PublicFunctions& functions, Params params,
               std::shared_ptr<jet::ado::Recordset>& rsOut, CAniHandling::JohnesArray& d1,
               CAniHandling::JohnesArray& d2, QString& currentStatus, vb::DictionaryPtr& rejected)
    : h(handling), g(state), pf(functions), p(std::move(params)), rs(rsOut), data1(d1), data2(d2),
      sCurrentStatus(currentStatus), dicRejected(rejected)
{
    flavour = g.conOZRIM > 0;
    // progN can be true only together with flavour, so code that tests progN need not test both.
    progN = flavour && p.progType == QLatin1String("N");
}

// Blank text, or text that is no date, returns false and leaves out untouched; callers then apply
// no limit on that side. The time of day is removed, so limits compare as whole days.
bool Report::DateText(const QString& text, vb::Date& out) const
{
    if (text.trimmed().isEmpty() || !vb::IsDate(vb::Variant(text))) return false;
    out = vb::DateOnly(vb::CDate(vb::Variant(text)));
    return true;
}

QString Report::TagSort(const QString& tag, bool earTag) const { return pf.AnimalTagSort(tag, earTag); }

// The order matters: switches before columns, because the columns depend on the mode, and sources
// before Prepare, which reads the lines and test dates. Plate locations are written at the end on
// both paths, even when Prepare finds nothing to report.
void Report::Run(vb::DictionaryPtr& colours, vb::Date& testDateOut)
{
    // The status series lives in the handling object and survives between runs. Without this
    // reset, a run starting with the animal the last one ended on would continue the old series.
    h.JT_GetStatus(0, 0, vb::Date(), true);
    testDateOut = vb::Date();
    // The current-status variant runs as full test details with a flag. It must be folded in
    // before the switch, so that all later mode checks need only one value.
    if (p.mode == H::JR_FULL_TEST_DETAILS_CUR_STATUS) {
        p.mode = H::JR_FULL_TEST_DETAILS;
        p.curStatus = true;
    }
    // Each mode forces the switches it depends on and overrides what the caller passed.
    switch (p.mode) {
    case H::JR_CURRENT_STATUS:
        p.lastResultOnly = false;
        p.currentResult = p.onFarmAtDateTo = p.hasCalved = true;
        break;
    case H::JR_FULL_TEST_DETAILS:
        // Only a whole-herd request is limited to calved cows on the farm; a query or a single
        // animal keeps the caller's switches.
        if (p.aniQuery.isEmpty() && p.lsid == 0) p.onFarmAtDateTo = p.hasCalved = true;
        if (flavour && !dicRejected) dicRejected = std::make_shared<vb::Dictionary>();
        break;
    case H::JR_HERD_SUMMARY_GRAPHICAL:
        p.onFarmAtDateTo = true;
        p.hasCalved = p.lastResultOnly = false;
        break;
    case H::JR_HERD_SUMMARY:
        p.onFarmAtDateTo = p.hasCalved = p.lastResultOnly = true;
        break;
    case H::JR_RECORDING_EXCEPTIONS:
        if (!dicRejected) dicRejected = std::make_shared<vb::Dictionary>();
        p.lastResultOnly = true;
        break;
    default:
        break;
    }
    // These two modes give no rows, so the caller's recordset is left as it was.
    if (p.mode != H::JR_HERD_SUMMARY_GRAPHICAL && p.mode != H::JR_XMILKAN_UPDATE) CreateOutput();

    if (flavour) {
        FixSampleDate();
        GroupLineNumbers();
        if (progN) {
            // Only this variant reports a test date to the caller; otherwise it stays zero.
            testDateOut = dtmReportSampleDate;
            BuildPseudoAnimals();
        }
    }
    OpenSources();

    // Each status gets two entries of red, green and blue: one under its key and one with "_TEXT"
    // added for the text colour, for example "NEGATIVE" and "NEGATIVE_TEXT".
    colours = std::make_shared<vb::Dictionary>();
    const std::pair<const char*, const char*> keys[] = {
        {"", "UNKNOWN"}, {"-", "NEGATIVE"}, {"U", "UNCERTAIN"}, {"PP", "PROVISIONALLYPOSITIVE"}, {"P", "POSITIVE"}};
    for (const auto& [code, key] : keys) {
        // A fresh string each time, because JT_GetStatusString overwrites the code with its text.
        QString st = QString::fromLatin1(code);
        std::int32_t r = 0, gr = 0, b = 0, rt = 0, gt = 0, bt = 0;
        h.JT_GetStatusString(st, nullptr, nullptr, false, &r, &gr, &b, false, &rt, &gt, &bt);
        auto rgb = [](int x, int y, int z) { return vb::Variant(vb::VariantArray{vb::Variant(x), vb::Variant(y), vb::Variant(z)}); };
        colours->Add(vb::Variant(QString::fromLatin1(key)), rgb(r, gr, b));
        colours->Add(vb::Variant(QString::fromLatin1(key) + QStringLiteral("_TEXT")), rgb(rt, gt, bt));
    }

    // False means there is no test to report on. The main loop and the finishing are skipped, but
    // rows Prepare has already added remain.
    if (!Prepare()) {
        WritePlateLocations();
        return;
    }
    if (!animals.empty()) MainLoop();
    Finish();
}

// Builds the columns for the current mode. Each name added here must match one that
// AddJohnesReportRow or AddRejectedRows writes, so a column has to be changed in both places.
void Report::CreateOutput()
{
    using namespace jet::ado;
    rs = std::make_shared<Recordset>();
    Fields& f = rs->Fields();
    // Dates and results are stored as display text, which doesn't sort by meaning: "02/01/24"
    // comes before "31/12/23". The numeric twin with "Sort" added carries the day number or code
    // to sort by.
    auto text = [&](const char* name, long size, bool sortTwin = true) {
        f.Append(QString::fromLatin1(name), adVarWChar, size);
        if (sortTwin) f.Append(QString::fromLatin1(name) + QStringLiteral("Sort"), adBigInt);
    };
    // Measured values need a fractional sort twin, hence a single and not a whole number.
    auto value = [&](const char* name) {
        f.Append(QString::fromLatin1(name), adVarWChar, 15);
        f.Append(QString::fromLatin1(name) + QStringLiteral("Sort"), adSingle);
    };
    f.Append(QStringLiteral("LSIDNo"), adBigInt);
    f.Append(QStringLiteral("Code"), adVarWChar, 6);
    f.Append(QStringLiteral("CodeSort"), adVarWChar, 10);
    f.Append(QStringLiteral("EarTag"), adVarWChar, 21);
    f.Append(QStringLiteral("EarTagSort"), adVarWChar, 21);
    const int mode = p.mode;
    if (mode == H::JR_CURRENT_STATUS) text("DOB", 8);
    // For one animal's full details the lactation number is added further down, next to the days
    // in milk. The two conditions exclude each other, so the column is created just once.
    if (!(mode == H::JR_FULL_TEST_DETAILS && p.lsid >= 1)) f.Append(QStringLiteral("LactNo"), adVarWChar, 3);
    if (mode == H::JR_CURRENT_STATUS) {
        text("PrevTestDate", 8);
        value("PrevValue");
        text("PrevResult", 3);
        text("LastTestDate", 8);
        value("LastValue");
        text("LastResult", 3);
        text("TestDate", 8);
        text("DiM", 5);
        value("Value");
        text("Result", 3);
        text("Status", 25);
    } else if (mode == H::JR_HERD_SUMMARY) {
        // Runs from 7 down to 1 so that the oldest of the earlier tests comes first and the newest
        // test ends the row.
        for (int k = 7; k >= 1; --k) {
            const QByteArray n = "TestMinus" + QByteArray::number(k);
            text((n + "Date").constData(), 8);
            value((n + "Value").constData());
            text((n + "Result").constData(), 3);
        }
        text("TestDate", 8);
        value("Value");
        text("Result", 3);
        text("Status", 25);
    } else if (mode == H::JR_RECORDING_EXCEPTIONS) {
        text("SequenceNo", 10);
        text("Calved", 8);
        text("DiM", 5);
        text("TestDate", 8);
        value("Value");
        text("Result", 3);
        text("Status", 25);
        text("LastTestDate", 8);
        value("LastValue");
        text("LastResult", 3);
        text("LastStatus", 25);
        f.Append(QStringLiteral("TestNow"), adBoolean);
    } else {
        text("TestDate", 8);
        text("AgeD", 5);
        text("AgeM", 5);
        if (mode == H::JR_FULL_TEST_DETAILS && p.lsid >= 1) {
            f.Append(QStringLiteral("LactNo"), adVarWChar, 3);
            text("DiM", 5);
        }
        value("Value");
        text("Result", 3);
        text("Status", 25);
    }
    f.Append(QStringLiteral("RecordType"), adBigInt);
    f.Append(QStringLiteral("RecordTypeSort"), adBigInt);
    // The field list has to be complete before the recordset is opened.
    rs->Open();
}

// Returns false when the mode has no test date to work from. Modes without a branch here need no
// preparation and return true.
bool Report::Prepare()
{
    const int mode = p.mode;
    // Makes an array whose only used row is 1, with an empty cell 0 in front, so the first value
    // passed lands in cell 1.
    auto row1 = [](std::initializer_list<vb::Variant> cells) {
        CAniHandling::JohnesArray a = Table(2, {});
        a[1].push_back(vb::Variant());
        for (const vb::Variant& c : cells) a[1].push_back(c);
        return a;
    };
    auto longDate = [](vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); };
    if (mode == H::JR_FULL_TEST_DETAILS) {
        if (!flavour) return true;
        dtmReportTestDate = lines.empty() ? vb::Date() : lines.front().date;
        if (!p.curStatus) {
            lineGroupKeys.clear();
            lineGroups.clear();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].lineNo.trimmed().toUpper() == QLatin1String("BLANK")) continue;
                const QString key = TagSort(lines[i].lineNo);
                auto found = lineGroups.find(key);
                if (found == lineGroups.end()) {
                    // Keeps the groups in the order their line numbers first appear.
                    lineGroupKeys.push_back(key);
                    found = lineGroups.insert(key, LineGroup{0, lines[i].lineNo, {}});
                }
                ++found->count;
                found->lines.push_back(i);
            }
            for (const QString& key : lineGroupKeys) {
                const LineGroup& grp = lineGroups[key];
                const bool shared = grp.count > 1;
                for (std::size_t i : grp.lines) {
                    const SampleRow& line = lines[i];
                    // A single line with a known animal is an ordinary test and gets no row here.
                    if (line.lsid != 0 && !shared) continue;
                    ResetRowForLine(line);
                    s.lAniLSID = line.lsid;
                    // All lines of a group show the spelling of its first line, even when the
                    // spellings differ but share a sort key.
                    s.sCode = grp.firstLine;
                    s.sCodeSort = key;
                    if (shared) {
                        s.sEarTag.clear();
                        s.sEarTagSort.clear();
                    } else {
                        // AddJohnesReportRow looks for this very word to decide whether the row
                        // may take its value from the rejected results, so the text can't be
                        // changed here alone.
                        s.sEarTag = QStringLiteral("Unknown");
                        s.sEarTagSort = TagSort(s.sEarTag, true);
                    }
                    // An on-farm period that starts at the test and has no end lets the row pass
                    // the on-farm filter, although no cow stands behind it.
                    s.dtmOnFrom = line.date;
                    s.dtmOffDate = vb::Date();
                    s.lRecordType = shared ? 2 : 1;
                    AddJohnesReportRow();
                }
            }
        }
        return !IsZero(dtmReportTestDate);
    }
    if (mode == H::JR_HERD_SUMMARY_GRAPHICAL) {
        dtmReportTestDate = vb::Date();
        if (testDates.empty()) {
            data1 = Table(2, {});
            data1[1] = {vb::Variant(), vb::Variant(QStringLiteral("???")), vb::Variant(0), vb::Variant(0),
                        vb::Variant(0), vb::Variant(0), vb::Variant(0)};
            return false;
        }
        // Cell 3 takes the latest test date, cell 4 the number of animals counted and cells 5 to 9
        // the counts that Finish turns into percentages.
        data2 = row1({vb::Variant(QStringLiteral("No Sample")), vb::Variant(QStringLiteral("No Sample")),
                      vb::Variant(QString()), vb::Variant(0), vb::Variant(0), vb::Variant(0), vb::Variant(0),
                      vb::Variant(0), vb::Variant(0)});
        // At most the 18 latest dates are shown. The list is expected to run from oldest to
        // newest.
        const std::size_t n = std::min<std::size_t>(testDates.size(), 18);
        data1 = Table(n + 1, {});
        dtmReportTestDate = testDates.back();
        data2[1][3] = vb::Variant(longDate(testDates.back()));
        for (std::size_t k = n; k >= 1; --k) {
            // Fills the rows from newest to oldest. With 20 dates, row 18 takes index 19 and row 1
            // takes index 2, which is also the value windowStart gets below.
            const vb::Date d = testDates[testDates.size() - (n - k) - 1];
            data1[k] = {vb::Variant(), vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("MMM'YY"))),
                        vb::Variant(0), vb::Variant(0), vb::Variant(0), vb::Variant(0), vb::Variant(0)};
        }
        windowStart = testDates.size() - n;
        return true;
    }
    if (mode == H::JR_RESULTS_BY) {
        data2 = row1({vb::Variant(QStringLiteral("No Sample")), vb::Variant(QStringLiteral("No Sample")),
                      vb::Variant(testDates.empty() ? QString() : longDate(testDates.back()))});
        return true;
    }
    if (mode == H::JR_HERD_SUMMARY) {
        data1 = row1({QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()});
        data2 = row1({vb::Variant(QStringLiteral("No Sample")), vb::Variant(QStringLiteral("No Sample")),
                      vb::Variant(QString()), vb::Variant(0), vb::Variant(0), vb::Variant(0), vb::Variant(0)});
        // Column 1 is the newest date and column 8 the oldest, the reverse of the date list. The
        // day number leads back to the column.
        dateColumns.clear();
        const std::size_t m = std::min<std::size_t>(testDates.size(), 8);
        for (std::size_t j = 1; j <= m; ++j) {
            const vb::Date d = testDates[testDates.size() - j];
            data1[1][j] = vb::Variant(longDate(d));
            const auto key = static_cast<std::int32_t>(DayNumber(d));
            // If two dates fall on the same day, the first one met keeps the entry, which is the
            // column of the later test.
            if (!dateColumns.contains(key)) dateColumns.insert(key, static_cast<std::int32_t>(j));
            if (j == 1) data2[1][3] = vb::Variant(longDate(d));
        }
        return true;
    }
    if (mode == H::JR_RECORDING_EXCEPTIONS) {
        dtmReportTestDate = dtmPrevHerdTestDate = vb::Date();
        if (!lines.empty()) {
            dtmReportTestDate = lines.front().date;
            // Walks back from the newest date to the first one before the report's date, so dates
            // equal to or after it are passed over. If there is none, the previous herd test stays
            // zero.
            for (auto it = testDates.rbegin(); it != testDates.rend(); ++it)
                if (it->serial < dtmReportTestDate.serial) {
                    dtmPrevHerdTestDate = *it;
                    break;
                }
            multiSampleAnimals.clear();
            for (const SampleRow& line : lines) {
                ResetRowForLine(line);
                // A blank sample belongs to no line or cow, so its code is cleared and it is
                // listed as type 3.
                if (line.lineNo.toUpper() == QLatin1String("BLANK")) {
                    s.sCode.clear();
                    s.sCodeSort.clear();
                    s.lRecordType = 3;
                    AddJohnesReportRow();
                } else if (line.lsid == 0) {
                    s.sCode = line.lineNo;
                    s.sCodeSort = TagSort(line.lineNo);
                    if (progN) {
                        s.lRecordType = 4;
                    } else if (mgtCodeIndex.contains(s.sCodeSort)) {
                        s.lRecordType = mgtCodes[mgtCodeIndex.value(s.sCodeSort)].second.first == 1 ? 4 : 2;
                    } else {
                        // A line number the groups do not know is listed as a line without a cow.
                        s.lRecordType = 4;
                    }
                    AddJohnesReportRow();
                } else {
                    // Only whether an animal occurs more than once matters: the first line stores
                    // 1 and every further line stores 2.
                    multiSampleAnimals.insert(line.lsid, multiSampleAnimals.contains(line.lsid) ? 2 : 1);
                }
            }
            // Drops the animals with a single line, so from here on being in the map means having
            // several samples. This has to wait until all lines have been counted.
            for (auto it = multiSampleAnimals.begin(); it != multiSampleAnimals.end();)
                it = it.value() == 1 ? multiSampleAnimals.erase(it) : std::next(it);
            // A line whose animal has several samples is taken off the list of those not at the
            // last test. Blank lines and lines without an animal are left alone.
            if (notAtLastTestSet)
                for (const SampleRow& line : lines)
                    if (line.lineNo.toUpper() != QLatin1String("BLANK") && line.lsid > 0
                        && notAtLastTest.contains(line.lineNo) && multiSampleAnimals.contains(line.lsid))
                        notAtLastTest.remove(line.lineNo);
        }
        // These two cells hold real dates, unlike the formatted texts in the arrays of the other
        // modes.
        data1 = row1({vb::Variant(dtmReportTestDate), vb::Variant(dtmPrevHerdTestDate)});
        return !IsZero(dtmReportTestDate);
    }
    return true;
}

// Starts a row from a sample line alone. The ones for match class and calvings are there to pass
// the filters in AddJohnesReportRow, which would otherwise drop a row with no cow behind it.
// Callers set the codes, tags and record type afterwards, since everything in s is cleared here.
void Report::ResetRowForLine(const SampleRow& line)
{
    s = RowState();
    s.lAniLSID = 0;
    s.dtmTestDate = line.date;
    s.sSequenceNo = line.sampleId;
    s.lMatchClass = 1;
    s.lCalvings = 1;
    sCurrentStatus.clear();
}

// Completes the row in s, tests it against the filters and writes it. It may change s on the way,
// including the test date and the on-farm period, so s should not be relied on as unchanged
// afterwards.
void Report::AddJohnesReportRow()
{
    const int mode = p.mode;
    // The two modes without a recordset must leave here, before anything is added to it.
    if (mode < 1 || mode > 7 || mode == H::JR_HERD_SUMMARY_GRAPHICAL || mode == H::JR_XMILKAN_UPDATE) return;
    const bool exceptions = mode == H::JR_RECORDING_EXCEPTIONS;
    // A sample without a value of its own takes the result the caller matched to its sample identifier.
    if ((mode == H::JR_FULL_TEST_DETAILS || exceptions) && s.sngValue == -1.0f
        && ((mode == H::JR_FULL_TEST_DETAILS && s.sEarTag.toUpper() == QLatin1String("UNKNOWN")) || s.lRecordType == 2
            || (exceptions && s.lRecordType == 4))) {
        if (dicRejected) {
            // The entry is looked up by sample identifier and read as an array: cell 1 the value,
            // 2 the result text, 3 its code, 4 the status text and 5 the status sort. Short arrays
            // and cells that are not numeric leave the row's own figures as they are.
            if (const vb::Variant* item = dicRejected->Find(vb::Variant(s.sSequenceNo)); item && item->IsArray()) {
                const vb::VariantArray& a = item->ArrayRef();
                auto at = [&](std::size_t i) { return i < a.size() ? a[i] : vb::Variant(); };
                if (vb::IsNumeric(at(1))) s.sngValue = vb::CSng(at(1));
                s.sResult = vb::NzStr(at(2));
                if (vb::IsNumeric(at(3))) s.iResultCode = vb::CInt(at(3));
                s.sStatus = vb::NzStr(at(4));
                if (vb::IsNumeric(at(5))) s.lStatusSort = vb::CLng(at(5));
            }
        }
        // Such a row stands for a sample without a single known cow, so there can be no previous
        // test to show.
        if (exceptions) {
            s.dtmPrevTestDate = vb::Date();
            s.sngPrevValue = -1;
            s.sPrevResult.clear();
            s.sPrevStatus.clear();
            s.iPrevResultCode = -1;
            s.lPrevStatusSort = -1;
        }
    }
    // Record types 5 and 8 show no status for the present test. With no previous test date, the
    // status worked out so far moves to the previous-status columns first, otherwise it would be
    // lost.
    if (exceptions && (s.lRecordType == 5 || s.lRecordType == 8)) {
        if (IsZero(s.dtmPrevTestDate)) {
            s.sPrevStatus = s.sStatus;
            s.lPrevStatusSort = s.lStatusSort;
        }
        s.sStatus.clear();
        s.lStatusSort = -1;
    }
    vb::Date dateTo, dateFrom;
    const bool haveTo = DateText(p.dateTo, dateTo);
    const bool haveFrom = DateText(p.dateFrom, dateFrom);
    if (p.onFarmAtDateTo) {
        if (haveTo) {
            // Moves on to the first period that is still open or ends on or after the limit. Both
            // dates zero mean the periods have run out, and the filter below then drops the row.
            while (!IsZero(s.dtmOffDate) && s.dtmOffDate.serial < dateTo.serial) {
                NextOnFarmPeriod();
                if (IsZero(s.dtmOnFrom) && IsZero(s.dtmOffDate)) break;
            }
        } else if (s.dtmOffDate.serial > 0) {
            // Without a limit the last period counts. Reading past the end leaves both dates zero,
            // so the last real period is remembered and put back after the loop.
            vb::Date on = s.dtmOnFrom, off = s.dtmOffDate;
            for (;;) {
                NextOnFarmPeriod();
                if (IsZero(s.dtmOnFrom) && IsZero(s.dtmOffDate)) break;
                on = s.dtmOnFrom;
                off = s.dtmOffDate;
                if (IsZero(s.dtmOffDate)) break;
            }
            s.dtmOnFrom = on;
            s.dtmOffDate = off;
        }
        // An empty date in the summary means the herd has no test, so the row's test date is
        // cleared and only a forced row gets through.
        if (mode == H::JR_HERD_SUMMARY && vb::NzStr(data2[1][3]).isEmpty()) s.dtmTestDate = vb::Date();
    }
    bool include = !IsZero(s.dtmTestDate) || s.bForceRow;
    if (include && ((flavour && mode == H::JR_FULL_TEST_DETAILS) || exceptions)) include = s.lMatchClass > 0;
    // A current result is taken whatever its date. Otherwise both limits are inclusive, and the
    // time is cut off for the upper one so that a test at 14:00 on the last day still counts.
    if (include && !p.currentResult) {
        if (haveFrom) include = s.dtmTestDate.serial >= dateFrom.serial;
        if (include && haveTo) include = vb::DateOnly(s.dtmTestDate).serial <= dateTo.serial;
    }
    if (include && p.onFarmAtDateTo) {
        // With a limit, the cow must have arrived on or before that day and not left before it;
        // leaving on the day itself still counts as present. Without a limit she needs an arrival
        // date and no leaving date.
        if (haveTo)
            include = !IsZero(s.dtmOnFrom) && s.dtmOnFrom.serial <= dateTo.serial
                      && (IsZero(s.dtmOffDate) || s.dtmOffDate.serial >= dateTo.serial);
        else
            include = s.dtmOnFrom.serial > 0 && IsZero(s.dtmOffDate);
    }
    if (include && p.hasCalved) include = s.lCalvings > 0;
    if (!include) return;

    rs->AddNew();
    auto put = [&](const char* name, const vb::Variant& v) { rs->Fields(QString::fromLatin1(name)) = v; };
    auto dateSort = [](vb::Date d) { return vb::Variant(static_cast<long long>(IsZero(d) ? 0 : DayNumber(d))); };
    put("LSIDNo", vb::Variant(static_cast<long long>(s.lAniLSID)));
    put("Code", vb::Variant(s.sCode));
    put("CodeSort", vb::Variant(s.sCodeSort));
    put("EarTag", vb::Variant(s.sEarTag));
    put("EarTagSort", vb::Variant(s.sEarTagSort));
    if (mode == H::JR_CURRENT_STATUS) {
        put("DOB", vb::Variant(ShortDate(s.dtmDOB)));
        put("DOBSort", dateSort(s.dtmDOB));
    }
    // Where flavour is set, lines without an animal show no lactation number, and neither do rows
    // of the progN variant.
    const QString lactNo = flavour ? (!progN && s.lAniLSID != 0 ? QString::number(s.lCalvings) : QString())
                                   : QString::number(s.lCalvings);
    put("LactNo", vb::Variant(lactNo));
    // Writes one earlier test from a slot: cell 1 is the date, 2 the result text, 3 its code and 4
    // the value. A zero date marks an unused slot, whose date and value show as blank. The flag
    // picks the column name, "TestMinus1Date" as against "PrevTestDate".
    auto slot = [&](const char* prefix, std::size_t k, bool dateName) {
        const QString pre = QString::fromLatin1(prefix);
        const auto& sl = s.vntTestSlots[k];
        const bool empty = vb::CDbl(sl[1]) == 0.0;
        const vb::Date d = vb::CDate(sl[1]);
        auto name = [&](const char* what) { return (pre + QString::fromLatin1(what)).toLatin1(); };
        put(name(dateName ? "Date" : "TestDate").constData(), vb::Variant(empty ? QString() : ShortDate(d)));
        put(name(dateName ? "DateSort" : "TestDateSort").constData(), empty ? vb::Variant(0LL) : dateSort(d));
        put(name("Value").constData(), vb::Variant(empty ? QString() : valueText(vb::CSng(sl[4]))));
        put(name("ValueSort").constData(), vb::Variant(vb::CSng(sl[4])));
        put(name("Result").constData(), sl[2]);
        put(name("ResultSort").constData(), vb::Variant(static_cast<long long>(vb::CLng(sl[3]))));
    };
    // Days in milk and age are measured up to the test, or up to the end date of the report when
    // the row has no test.
    vb::Date end = s.dtmTestDate;
    const bool haveEnd = !IsZero(end) || haveTo;
    if (IsZero(end) && haveTo) end = dateTo;
    auto testBlock = [&] {
        put("TestDate", vb::Variant(ShortDate(s.dtmTestDate)));
        put("TestDateSort", dateSort(s.dtmTestDate));
        if (mode == H::JR_CURRENT_STATUS || exceptions || (mode == H::JR_FULL_TEST_DETAILS && p.lsid > 0)) {
            const vb::Date ref = IsZero(s.dtmLastCalving) ? s.dtmDOB : s.dtmLastCalving;
            if (haveEnd && !IsZero(ref)) {
                // Counts the starting day as day 1: calving on 1 March and a test on 10 March give
                // 10. A cow that has not calved is counted from her birth date.
                const long dim = DayNumber(end) - DayNumber(ref) + 1;
                put("DiM", vb::Variant(QString::number(dim)));
                put("DiMSort", vb::Variant(static_cast<long long>(dim)));
            } else {
                put("DiM", vb::Variant(QString()));
                put("DiMSort", vb::Variant(0LL));
            }
        }
        if (mode == H::JR_FULL_TEST_DETAILS || mode == H::JR_RESULTS_BY) {
            if (haveEnd) {
                // Unlike days in milk, age doesn't count the day of birth. Months are the days
                // divided by the shared month length and cut to whole months, or 0 when that
                // length is not set.
                const long age = DayNumber(end) - DayNumber(s.dtmDOB);
                const long months = g.g_sngMonthsFactor > 0
                                        ? static_cast<long>(vb::Fix(static_cast<float>(age) / g.g_sngMonthsFactor))
                                        : 0;
                put("AgeD", vb::Variant(QString::number(age)));
                put("AgeDSort", vb::Variant(static_cast<long long>(age)));
                put("AgeM", vb::Variant(QString::number(months)));
                put("AgeMSort", vb::Variant(static_cast<long long>(months)));
            } else {
                put("AgeD", vb::Variant(QString()));
                put("AgeDSort", vb::Variant(0LL));
                put("AgeM", vb::Variant(QString()));
                put("AgeMSort", vb::Variant(0LL));
            }
            if (mode == H::JR_FULL_TEST_DETAILS && p.lsid >= 1) put("LactNo", vb::Variant(lactNo));
        }
        // A missing value shows as blank, but its sort column keeps -1 and so lies below every
        // real value from 0 upwards.
        put("Value", vb::Variant(s.sngValue == -1.0f ? QString() : valueText(s.sngValue)));
        put("ValueSort", vb::Variant(s.sngValue));
        put("Result", vb::Variant(s.sResult));
        put("ResultSort", vb::Variant(static_cast<long long>(s.iResultCode)));
        put("Status", vb::Variant(s.sStatus));
        put("StatusSort", vb::Variant(static_cast<long long>(s.lStatusSort)));
    };
    if (mode == H::JR_CURRENT_STATUS) {
        // Slot 1 is the newest test, so the one before it is in slot 2 and the one before that in
        // slot 3.
        slot("Prev", 3, false);
        slot("Last", 2, false);
        testBlock();
    } else if (mode == H::JR_HERD_SUMMARY) {
        // The column number lags the slot by one: TestMinus1 reads slot 2 and TestMinus7 reads
        // slot 8. Slot 1 fills the columns without a prefix below.
        for (int k = 7; k >= 1; --k) slot(("TestMinus" + QByteArray::number(k)).constData(), static_cast<std::size_t>(k + 1), true);
        const auto& sl = s.vntTestSlots[1];
        const bool empty = vb::CDbl(sl[1]) == 0.0;
        const vb::Date d = vb::CDate(sl[1]);
        put("TestDate", vb::Variant(empty ? QString() : ShortDate(d)));
        put("TestDateSort", empty ? vb::Variant(0LL) : dateSort(d));
        put("Value", vb::Variant(empty ? QString() : valueText(vb::CSng(sl[4]))));
        put("ValueSort", vb::Variant(vb::CSng(sl[4])));
        put("Result", sl[2]);
        put("ResultSort", vb::Variant(static_cast<long long>(vb::CLng(sl[3]))));
        put("Status", sl[5]);
        put("StatusSort", vb::Variant(static_cast<long long>(vb::CLng(sl[6]))));
        if (!empty) {
            const std::int32_t code = vb::CLng(sl[3]);
            // Counts the newest result for the herd: positives in cell 5, uncertain in 6,
            // negatives in 7. Cell 4 counts every tested row, even one with another code, and is
            // the divisor in Finish. Since this comes after the filters, only rows in the report
            // are counted.
            const int cell = code == 0 ? 7 : code == 1 ? 6 : code == 2 ? 5 : 0;
            if (cell) data2[1][static_cast<std::size_t>(cell)] = vb::Variant(vb::CLng(data2[1][static_cast<std::size_t>(cell)]) + 1);
            data2[1][4] = vb::Variant(vb::CLng(data2[1][4]) + 1);
        }
    } else if (exceptions) {
        put("SequenceNo", vb::Variant(s.sSequenceNo));
        double seq = 0;
        // The identifier is text, so its number is used for sorting; one that is not a number
        // sorts as 0.
        put("SequenceNoSort", vb::Variant(static_cast<long long>(
                                  vb::TryParseNumber(s.sSequenceNo, seq) ? static_cast<long long>(std::llround(seq)) : 0)));
        put("Calved", vb::Variant(ShortDate(s.dtmLastCalving)));
        put("CalvedSort", dateSort(s.dtmLastCalving));
        const bool noPrev = IsZero(s.dtmPrevTestDate);
        put("LastTestDate", vb::Variant(ShortDate(s.dtmPrevTestDate)));
        put("LastTestDateSort", dateSort(s.dtmPrevTestDate));
        put("LastValue", vb::Variant(noPrev || s.sngPrevValue == -1.0f ? QString() : valueText(s.sngPrevValue)));
        put("LastValueSort", vb::Variant(s.sngPrevValue));
        put("LastResult", vb::Variant(noPrev ? QString() : s.sPrevResult));
        put("LastResultSort", vb::Variant(static_cast<long long>(s.iPrevResultCode)));
        put("LastStatus", vb::Variant(s.sPrevStatus));
        put("LastStatusSort", vb::Variant(static_cast<long long>(s.lPrevStatusSort)));
        put("TestNow", vb::Variant(s.bTestNow));
        testBlock();
    } else {
        testBlock();
    }
    put("RecordType", vb::Variant(static_cast<long long>(s.lRecordType)));
    if (exceptions) {
        // Maps the record type to its place in the list, indexed by type. Type 3, the blank
        // samples, goes to place 7, and type 4 moves up to 3. Types 7 and 9 share place 4 and are
        // then ordered by code.
        static const int order[] = {0, 1, 2, 7, 3, 6, 8, 4, 5, 4};
        if (s.lRecordType >= 1 && s.lRecordType <= 9) put("RecordTypeSort", vb::Variant(order[s.lRecordType]));
    } else {
        put("RecordTypeSort", vb::Variant(static_cast<long long>(s.lRecordType)));
    }
    // This variant hides ear tags, but the note "NOT AT LAST TEST" is carried in the same column
    // and has to stay.
    if (progN && mode == H::JR_FULL_TEST_DETAILS
        && vb::NzStr(rs->Fields(QStringLiteral("EarTag")).Value()).toUpper() != QLatin1String("NOT AT LAST TEST")) {
        put("EarTag", vb::Variant(QString()));
        put("EarTagSort", vb::Variant(QString()));
    }
    rs->Update();
}

// Sorts the rows or turns the counts into percentages, then writes the plate locations. It must
// run once only, after the last row, because the percentages replace the counts they are made
// from.
void Report::Finish()
{
    const int mode = p.mode;
    if (mode == H::JR_CURRENT_STATUS) {
        rs->setSort(QStringLiteral("StatusSort DESC, CodeSort"));
    } else if (mode == H::JR_FULL_TEST_DETAILS) {
        // Here the rejected entries are read as texts with parts split by "|", not as the arrays
        // AddJohnesReportRow looks up. The rows have to be added before the sort is set.
        if (!flavour && dicRejected) {
            AddRejectedRows();
            rs->setSort(QStringLiteral("RecordTypeSort, CodeSort"));
        } else if (flavour) {
            rs->setSort(p.curStatus ? QStringLiteral("StatusSort DESC, CodeSort") : QStringLiteral("RecordTypeSort, CodeSort"));
        }
    } else if (mode == H::JR_RECORDING_EXCEPTIONS) {
        rs->setSort(QStringLiteral("RecordTypeSort, CodeSort, SequenceNoSort"));
    } else if ((mode == H::JR_HERD_SUMMARY_GRAPHICAL || mode == H::JR_HERD_SUMMARY) && data2.size() > 1) {
        const std::int32_t counted = vb::CLng(data2[1][4]);
        const std::size_t last = mode == H::JR_HERD_SUMMARY_GRAPHICAL ? 9 : 7;
        // With nobody counted the zeros stay, which avoids dividing by zero. Otherwise 3 positives
        // among 40 animals become the text "7.5", while cell 4 keeps the number of animals.
        if (counted != 0)
            for (std::size_t k = 5; k <= last; ++k)
                data2[1][k] = vb::Variant(vb::Format(vb::Variant(vb::CDbl(data2[1][k]) / counted * 100.0),
                                                     QStringLiteral("###0.0")));
    }
    WritePlateLocations();
}

// Writes one row for each rejected result line. The key gives the kind of line, its code or tag
// and the test date; the entry stored under it gives the value and the result. A first pass over
// the keys finds out whether more than one test day occurs, since only then do rows need to show
// their date.
void Report::AddRejectedRows()
{
    // The test date of a key: its fifth part after three characters, digits
    // of day, month and year.  A key of fewer parts, or digits that are no
    // date, gives a line without a date.
    auto keyDate = [](const QStringList& parts) {
        if (parts.size() < 5) return vb::Date();
        const QString digits = parts[4].mid(3);
        QString masked;
        int i = 0;
        // Puts the digits into the mask one by one: 05032024 becomes 05/03/2024. With too few
        // digits the year part is not four characters long, and the check below gives no date.
        for (const QChar mark : QStringLiteral("##/##/####")) {
            if (mark == QLatin1Char('#')) {
                if (i < digits.size()) masked += digits[i++];
            } else {
                masked += mark;
            }
        }
        const QStringList dmy = masked.split(QLatin1Char('/'));
        if (dmy.size() != 3 || dmy[2].size() != 4) return vb::Date();
        bool okD = false, okM = false, okY = false;
        const int d = dmy[0].toInt(&okD), m = dmy[1].toInt(&okM), y = dmy[2].toInt(&okY);
        // The date is checked before it is built, so that a day such as 31 February is refused
        // instead of rolling over into March.
        if (!okD || !okM || !okY || !QDate(y, m, d).isValid()) return vb::Date();
        return vb::DateSerial(y, m, d);
    };
    const std::vector<vb::Variant> keys = dicRejected->Keys();
    QSet<long> dates;
    for (const vb::Variant& k : keys) {
        const vb::Date d = keyDate(vb::NzStr(k).split(QLatin1Char('|')));
        if (!IsZero(d)) dates.insert(DayNumber(d));
        // Two different days settle the question, so the rest of the keys need not be read.
        if (dates.size() > 1) break;
    }
    const bool several = dates.size() > 1;
    for (const vb::Variant& k : keys) {
        const QStringList parts = vb::NzStr(k).split(QLatin1Char('|'));
        const QStringList item = vb::NzStr(*dicRejected->Find(k)).split(QLatin1Char('|'));
        auto part = [](const QStringList& l, int i) { return i < l.size() ? l[i] : QString(); };
        rs->AddNew();
        auto put = [&](const char* name, const vb::Variant& v) { rs->Fields(QString::fromLatin1(name)) = v; };
        put("LSIDNo", vb::Variant(0LL));
        put("LactNo", vb::Variant(QString()));
        const QString kind = part(parts, 1).trimmed().toUpper();
        const vb::Date testDate = keyDate(parts);
        std::int32_t recordType = 0;
        bool haveType = true;
        if (kind == QLatin1String("N") || kind == QLatin1String("M")) {
            // For these kinds the fourth part holds the code and, after a comma, the ear tag. The
            // tag may be absent, and one starting with "INVALID" is shown as blank.
            const QStringList id = part(parts, 3).split(QLatin1Char(','));
            put("Code", vb::Variant(id.value(0)));
            put("CodeSort", vb::Variant(TagSort(id.value(0))));
            QString tag = id.size() > 1 ? id[1] : QString();
            if (tag.toUpper().startsWith(QLatin1String("INVALID"))) tag.clear();
            put("EarTag", vb::Variant(tag));
            put("EarTagSort", vb::Variant(TagSort(tag, true)));
            recordType = kind == QLatin1String("N") ? 4 : 6;
        } else if (kind == QLatin1String("D")) {
            // "L" means the fourth part is a line number and goes into the code; otherwise it is
            // an ear tag. The other pair of columns is blanked.
            if (part(parts, 2) == QLatin1String("L")) {
                put("Code", vb::Variant(part(parts, 3)));
                put("CodeSort", vb::Variant(TagSort(part(parts, 3))));
                put("EarTag", vb::Variant(QString()));
                put("EarTagSort", vb::Variant(QString()));
            } else {
                put("Code", vb::Variant(QString()));
                put("CodeSort", vb::Variant(QString()));
                put("EarTag", vb::Variant(part(parts, 3)));
                put("EarTagSort", vb::Variant(TagSort(part(parts, 3), true)));
            }
            recordType = 2;
        } else if (kind == QLatin1String("B")) {
            for (const char* f : {"Code", "CodeSort", "EarTag", "EarTagSort"}) put(f, vb::Variant(QString()));
            recordType = 3;
        } else {
            // A line of another kind still gets a row with its result, but no record type, code or
            // ear tag.
            haveType = false;
        }
        if (haveType) {
            put("RecordType", vb::Variant(static_cast<long long>(recordType)));
            // The types given above, 2, 3, 4 and 6, sort as 4, 5, 6 and 8, so the rejected lines
            // keep their own order among themselves.
            put("RecordTypeSort", vb::Variant(static_cast<long long>(
                                      recordType == 7 ? 2 : recordType == 8 ? 3 : recordType > 1 ? recordType + 2 : recordType)));
        }
        // The date goes into the ear tag column only when that is empty, so a real tag is not
        // overwritten.
        if (several && !IsZero(testDate) && vb::NzStr(rs->Fields(QStringLiteral("EarTag")).Value()).isEmpty()) {
            put("EarTag", vb::Variant(QStringLiteral("On ") + ShortDate(testDate)));
            put("EarTagSort", vb::Variant(QString()));
        }
        const QString valueText = part(item, 2), resultText = part(item, 3);
        double v = 0, r = 0;
        const float value = vb::TryParseNumber(valueText, v) ? static_cast<float>(v) : -1.0f;
        const std::int16_t result = vb::TryParseNumber(resultText, r) ? vb::CInt(vb::Variant(r)) : std::int16_t(-1);
        // Every line is judged alone, yet all use animal number 1. Without the reset, the second
        // line would continue the series of the first, and two positives from different lines
        // would give a full positive.
        h.JT_GetStatus(0, 0, vb::Date(), true);
        QString word;
        QString status = h.JT_GetStatus(1, result, testDate, false, &word, false);
        std::int32_t sort = 0;
        // Replaces the code in status with its text and fetches the sort number, so the status
        // column below receives words.
        h.JT_GetStatusString(status, &sort);
        put("TestDate", vb::Variant(ShortDate(testDate)));
        put("TestDateSort", vb::Variant(static_cast<long long>(DayNumber(testDate))));
        put("AgeD", vb::Variant(QString()));
        put("AgeDSort", vb::Variant(0LL));
        put("AgeM", vb::Variant(QString()));
        put("AgeMSort", vb::Variant(0LL));
        put("Value", vb::Variant(value == -1.0f ? QString() : vb::Format(vb::Variant(value), QStringLiteral("###0.00"))));
        put("ValueSort", vb::Variant(value));
        put("Result", vb::Variant(result == -1 ? QString() : word));
        put("ResultSort", vb::Variant(static_cast<long long>(result)));
        put("Status", vb::Variant(status));
        put("StatusSort", vb::Variant(static_cast<long long>(sort)));
        rs->Update();
    }
}

// Stores the collected plate locations in the sample table, all or none. Run calls it on both of
// its ways out, after the rows are done.
void Report::WritePlateLocations()
{
    // Most importantly for runs that collected nothing: no transaction is opened and the database
    // is not touched.
    if (plateMarks.empty()) return;
    jet::Database& db = *g.DBDll;
    db.BeginTrans();
    try {
        // A failing update raises an error because of dbFailOnError, which leads to the rollback
        // below instead of a partly written plate.
        for (const auto& [id, mark] : plateMarks)
            db.Execute(QStringLiteral("UPDATE XMilkAn SET XMAJAPlateLoc = ") + ulvshared::SqlQuote(mark)
                           + QStringLiteral(" WHERE XMAID = ") + QString::number(id),
                       jet::dbFailOnError);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        // The error is passed on after the rollback, and the marks are kept because they are
        // cleared only after a successful commit.
        throw;
    }
    plateMarks.clear();
}

} // namespace johnes
