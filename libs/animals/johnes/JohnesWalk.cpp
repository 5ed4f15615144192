// The walk of a Johne's report over its animals in animal-number order: each
// animal's sample line, her results in date order with her status after
// each, her calvings and on-farm periods brought up to each date, the herd
// test-date counts, her summary rows and the single-cow chart.
#include "libs/animals/johnes/JohnesReport.h"

#include "libs/shared/state/Declarations.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace johnes {

using H = CAniHandling;

namespace {

// What MainLoop does with one animal: walk her results, pass on to the next animal, or end the
// whole loop.
enum class Turn { Walk, Next, Stop };

bool bulkTank(const QString& idType) { return idType.startsWith(QLatin1Char('M')); }

// Builds count + 1 slots so that callers can index from 1; slot 0 is never filled. Cells 1 to 4
// hold date, result word, result code and value, with code -1 meaning no result. With 6
// attributes, cells 5 and 6 are added for the status and its sort number, so freshSlots(8, 6)
// gives 9 slots of 7 cells.
std::vector<std::vector<vb::Variant>> freshSlots(std::size_t count, std::size_t attributes)
{
    std::vector<vb::Variant> slot{vb::Variant(), vb::Variant(vb::Date()), vb::Variant(QString()),
                                  vb::Variant(std::int16_t(-1)), vb::Variant(0.0f)};
    if (attributes == 6) {
        slot.push_back(vb::Variant(QString()));
        slot.push_back(vb::Variant(0));
    }
    std::vector<std::vector<vb::Variant>> table;
    for (std::size_t i = 0; i <= count; ++i) table.push_back(slot);
    return table;
}

vb::Date monthStart(vb::Date d) { return vb::DateSerial(vb::Year(d), vb::Month(d), 1); }

// Last day of the three months that begin at start: three months on, less one day, so 1 January
// gives 31 March.
vb::Date stretchEnd(vb::Date start) { return vb::Date{vb::DateAdd(QStringLiteral("m"), 3, start).serial - 1.0}; }

bool within(vb::Date d, vb::Date from, vb::Date to) { return d.serial >= from.serial && d.serial <= to.serial; }

} // namespace

// The four cursors set to 0 here run forward through lists shared by all animals and are not
// rewound between them. The lists must therefore be in the same ascending LSID order as the
// animals. An animal that is passed over leaves its records behind, and the next one steps past
// them.
void Report::MainLoop()
{
    iUse = iMove = iTest = iLine = 0;
    for (const AnimalRow& a : animals) {
        const Turn turn = [&] {
            const bool walk = StartAnimal(a);
            if (walk) return Turn::Walk;
            // Mode 5 ends the loop once the sample lines have run out.
            if (p.mode == H::JR_XMILKAN_UPDATE && iLine >= lines.size()) return Turn::Stop;
            return Turn::Next;
        }();
        if (turn == Turn::Stop) break;
        if (turn == Turn::Next) continue;
        Walk();
        FinishCow();
    }
    // FinishCow may have set this for the last animal, and no StartAnimal follows to replace the
    // row state.
    s.bForceRow = false;
}

// Resets the row state, takes the animal's first sample line where the mode uses one, and returns
// whether she is to be walked. On false, neither Walk nor FinishCow runs for her, so anything she
// needs must be done here.
bool Report::StartAnimal(const AnimalRow& a)
{
    const int mode = p.mode;
    s = RowState();
    s.lAniLSID = a.lsid;
    s.sCode = a.mgtCode;
    s.sCodeSort = a.mgtCodeSort;
    s.lRecordType = 1;
    if (mode == H::JR_FULL_TEST_DETAILS && flavour) {
        // More than one line under the same sort code makes this type 2, which later has FinishCow
        // write a row for each further line.
        auto grp = lineGroups.constFind(s.sCodeSort);
        if (grp != lineGroups.constEnd() && grp->count > 1) s.lRecordType = 2;
    }
    if (mode == H::JR_RECORDING_EXCEPTIONS) s.lRecordType = multiSampleAnimals.contains(a.lsid) ? 2 : 1;
    s.sEarTag = a.earTag;
    s.sEarTagSort = a.earTagSort;
    s.dtmDOB = a.dob;
    const QString sex = bulkTank(a.idType) ? QStringLiteral("F") : a.sexReal;
    // These two are kept outside the row state, so the fresh RowState above does not clear them.
    sCurrentStatus.clear();
    lChartPoints = 0;
    // Males are left out only of a whole-herd run; an animal query or a single LSID lets them
    // through.
    if (p.aniQuery.isEmpty() && p.lsid == 0 && sex != QLatin1String("F") && !bulkTank(a.idType)) return false;

    // True means carry on with the walk. A bulk tank's result is looked up only while the herd
    // cell is blank or reads NO SAMPLE, so a value already there is not overwritten.
    auto bulkRule = [&] {
        if (!bulkTank(a.idType)) return true;
        const QString cell = vb::NzStr(data2[1][1]).trimmed().toUpper();
        if (cell == QLatin1String("NO SAMPLE") || cell.isEmpty()) {
            FindBulkTankTestResult();
            return false;
        }
        return true;
    };
    switch (mode) {
    case H::JR_CURRENT_STATUS:
        s.vntTestSlots = freshSlots(3, 4);
        return true;
    case H::JR_FULL_TEST_DETAILS:
        if (!flavour) return true;
        // Lines of lower animals are stepped over and one line of this animal is consumed. Further
        // lines of hers stay at iLine for FinishCow; a line of a higher animal is left for its
        // owner.
        while (iLine < lines.size()) {
            const SampleRow& line = lines[iLine];
            if (line.lsid < s.lAniLSID) {
                ++iLine;
                continue;
            }
            if (line.lsid > s.lAniLSID) break;
            s.lMatchClass = line.matchClass;
            static const char* const texts[] = {nullptr, nullptr, "No EarTag", "Identity not Verified", "Unknown Cow",
                                                "Uncertain Identity"};
            // The range test also guards the table: entries 0 and 1 are null and there is none
            // above 5.
            if (line.matchClass >= 2 && line.matchClass <= 5) s.sEarTag = QString::fromLatin1(texts[line.matchClass]);
            // Comes after the match text so that it replaces it, and before the sort tag, which is
            // built from the final text.
            if (progN && notAtLastTestSet && notAtLastTest.contains(s.sCode)) s.sEarTag = QStringLiteral("Not at Last Test");
            if (s.sEarTagSort.isEmpty() && !s.sEarTag.isEmpty()) s.sEarTagSort = TagSort(s.sEarTag, true);
            // A numeric plate id of 0 overrides type 2 as well, so FinishCow gives her one row
            // without a result and adds no rows for further lines.
            if (vb::IsNumeric(line.plateId) && vb::CLng(line.plateId) == 0) s.lRecordType = 5;
            s.sSequenceNo = line.sampleId;
            ++iLine;
            break;
        }
        return true;
    case H::JR_HERD_SUMMARY_GRAPHICAL:
        // Each animal is counted against the full run of herd test dates, so both positions go
        // back to the start for her.
        herdColumn = 1;
        iDate = windowStart;
        return bulkRule();
    case H::JR_RESULTS_BY:
        if (!bulkTank(a.idType)) return true;
        bulkRule();
        return false;
    case H::JR_XMILKAN_UPDATE:
        // With the lines used up, this false is what MainLoop turns into Stop.
        if (iLine >= lines.size()) return false;
        while (iLine < lines.size()) {
            const SampleRow& line = lines[iLine];
            if (line.lsid < s.lAniLSID) {
                // A line still below the current LSID was not claimed by a walked animal. It is
                // marked TST unless it is a BLANK or its match class is 2 or less.
                if (line.lineNo.toUpper() != QLatin1String("BLANK") && line.matchClass > 2)
                    MarkPlate(iLine, QStringLiteral("TST"));
                ++iLine;
                continue;
            }
            // She has no line of her own; iLine stays put because this line belongs to a later
            // animal.
            if (line.lsid > s.lAniLSID) return false;
            if (bulkTank(a.idType) || (line.matchClass != 1 && line.matchClass != 2)) {
                // These lines get no walk, so the mark is settled here. It goes on the first line,
                // and her other lines are skipped so that the next animal does not meet them.
                MarkPlate(iLine, QStringLiteral("TST"));
                while (iLine < lines.size() && lines[iLine].lsid == s.lAniLSID) ++iLine;
                return false;
            }
            // iLine is deliberately not advanced: Walk and FinishCow both read lines[iLine] for
            // the sample date, and FinishCow moves past it.
            return true;
        }
        return false;
    case H::JR_HERD_SUMMARY:
        s.vntTestSlots = freshSlots(8, 6);
        return bulkRule();
    case H::JR_RECORDING_EXCEPTIONS:
        while (iLine < lines.size()) {
            const SampleRow& line = lines[iLine];
            if (line.lsid < s.lAniLSID) {
                ++iLine;
                continue;
            }
            if (line.lsid > s.lAniLSID) break;
            s.dtmSampleDate = line.date;
            s.lMatchClass = line.matchClass;
            s.sSequenceNo = line.sampleId;
            s.sPlateLoc = line.plateLoc;
            // Set after the multi-sample choice, so type 4 replaces type 2 and the further lines
            // then get no rows of their own.
            if (notAtLastTestSet && notAtLastTest.contains(line.lineNo)) s.lRecordType = 4;
            ++iLine;
            break;
        }
        return true;
    default:
        return true;
    }
}

// Keeps the mark in the line and in plateMarks under its xmaid; both must change together to
// agree.
void Report::MarkPlate(std::size_t line, const QString& mark)
{
    lines[line].plateLoc = mark;
    plateMarks[lines[line].xmaid] = mark;
}

// Looks for the tank's test on the herd date held as text in data2[1][3], and fills cells 1 and 2
// with the value and status word. The search ends at the next animal or at the first test after
// the herd date; without a match the cells stay as they were.
void Report::FindBulkTankTestResult()
{
    for (; iTest < tests.size(); ++iTest) {
        const TestRow& t = tests[iTest];
        if (t.lsid < s.lAniLSID) continue;
        if (t.lsid > s.lAniLSID) return;
        const QString herdDate = vb::NzStr(data2[1][3]);
        const QString testDate = vb::Format(vb::Variant(vb::DateOnly(t.date)), QStringLiteral("dd/mm/yyyy"));
        if (testDate == herdDate) {
            data2[1][1] = vb::Variant(vb::Format(vb::Variant(t.value), QStringLiteral("###0.00")));
            QString word;
            h.JT_GetStatus(s.lAniLSID, t.result, t.date, false, &word, true);
            data2[1][2] = vb::Variant(word);
            return;
        }
        vb::Date herd;
        if (DateText(herdDate, herd) && vb::DateOnly(t.date).serial > herd.serial) return;
    }
}

// Applies calvings up to calvingLimit, which the caller must set first. It can be called again
// with a later limit and goes on from where it stopped, so no calving is counted twice.
void Report::AdvanceCalvings()
{
    for (; iUse < usages.size(); ++iUse) {
        const UsageRow& u = usages[iUse];
        if (u.lsid == s.lAniLSID) {
            if (u.fixed == QLatin1String("B")) {
                // Returns without moving iUse, so this calving is met again once the limit has
                // reached its date.
                if (u.date.serial > calvingLimit.serial) return;
                s.dtmLastCalving = u.date;
                // A new calving starts a new lactation, so the earlier drying-off no longer
                // applies. After that, the first D record counts and later ones are ignored until
                // she calves again.
                s.dtmDryOff = vb::Date();
                if (IsZero(s.dtmFirstCalving)) s.dtmFirstCalving = u.date;
                ++s.lCalvings;
            } else if (u.fixed == QLatin1String("D")) {
                if (!IsZero(s.dtmLastCalving) && IsZero(s.dtmDryOff)) s.dtmDryOff = u.date;
            }
        } else if (u.lsid > s.lAniLSID) {
            return;
        }
    }
}

// Reads moves until one period is complete: B or P opens it, Y or Z closes it. If several openings
// come in a row the last one holds. An opening with a zero off date means she is still on the
// farm; both dates zero means no period was found.
void Report::NextOnFarmPeriod()
{
    if (!p.onFarmAtDateTo && p.mode != H::JR_RECORDING_EXCEPTIONS) return;
    s.dtmOnFrom = s.dtmOffDate = vb::Date();
    while (iMove < moves.size()) {
        const MoveRow& m = moves[iMove];
        if (m.lsid == s.lAniLSID) {
            ++iMove;
            if (m.type == QLatin1String("B") || m.type == QLatin1String("P")) {
                s.dtmOnFrom = m.date;
                s.dtmOffDate = vb::Date();
            } else if (m.type == QLatin1String("Y") || m.type == QLatin1String("Z")) {
                s.dtmOffDate = m.date;
                return;
            }
        } else if (m.lsid > s.lAniLSID) {
            return;
        } else {
            ++iMove;
        }
    }
}

// Moves on to the first period that has not ended before d. With periods 2019 to 2020 and 2021
// onwards, a date in 2022 passes the first and stops at the second, whose off date is zero.
void Report::CatchUpPeriod(vb::Date d)
{
    while (s.dtmOffDate.serial > 0 && d.serial > s.dtmOffDate.serial) {
        NextOnFarmPeriod();
        if (IsZero(s.dtmOnFrom)) break;
    }
}

// Counts the animal at herd test dates around her current test. Called with before set, it takes
// dates earlier than the test, while lStatusSort is still that of her previous result; called
// again without it, it takes dates up to and including the test with the new status. For a test on
// 10 May, a herd date of 1 March gets the old status and 10 May the new one.
void Report::HerdDateStep(bool before)
{
    if (p.mode != H::JR_HERD_SUMMARY_GRAPHICAL) return;
    const std::size_t lastRow = data1.size() - 1;
    while (herdColumn <= lastRow) {
        if (iDate >= testDates.size()) return;
        const vb::Date d = testDates[iDate];
        if (before ? d.serial >= s.dtmTestDate.serial : d.serial > s.dtmTestDate.serial) return;
        while (!IsZero(s.dtmOffDate) && d.serial > s.dtmOffDate.serial) {
            NextOnFarmPeriod();
            if (IsZero(s.dtmOnFrom) && IsZero(s.dtmOffDate)) break;
        }
        if (IsZero(s.dtmOnFrom) && IsZero(s.dtmOffDate)) return;
        // Calvings are brought up to the herd date rather than the test date, so a cow does not
        // count before she has calved.
        calvingLimit = d;
        AdvanceCalvings();
        const bool counts = s.lCalvings >= 1 && d.serial >= s.dtmOnFrom.serial
                            && (IsZero(s.dtmOffDate) || d.serial <= s.dtmOffDate.serial)
                            && !(progN && s.lStatusSort == -1);
        if (counts) {
            auto& row = data1[herdColumn];
            // Maps status sort 4, 3, 2, 1 and -1 to columns 2 to 6. Any other value gives 0 and is
            // not counted.
            const int cell = s.lStatusSort == 4 ? 2 : s.lStatusSort == 3 ? 3 : s.lStatusSort == 2 ? 4
                             : s.lStatusSort == 1 ? 5 : s.lStatusSort == -1 ? 6 : 0;
            if (cell) row[static_cast<std::size_t>(cell)] = vb::Variant(vb::CLng(row[static_cast<std::size_t>(cell)]) + 1);
            // The last date's counts are copied to data2 cells 5 to 9, with their sum in cell 4.
            // This is redone at each animal counted there, so the last one leaves the final
            // figures.
            if (herdColumn == lastRow) {
                std::int32_t total = 0;
                for (std::size_t c = 2; c <= 6; ++c) {
                    total += vb::CLng(row[c]);
                    data2[1][c + 3] = row[c];
                }
                data2[1][4] = vb::Variant(total);
            }
        }
        ++iDate;
        ++herdColumn;
    }
}

void Report::Walk()
{
    const int mode = p.mode;
    while (iUse < usages.size() && usages[iUse].lsid < s.lAniLSID) ++iUse;
    NextOnFarmPeriod();
    if (p.lsid > 0 && mode == H::JR_FULL_TEST_DETAILS) {
        chartValues = Table(11, Blank(6));
        chartStatuses = Table(11, Blank(6));
        lChartPoints = 0;
        dtmChartPeriodStart = dtmChartPeriodEnd = vb::Date();
    }
    for (; iTest < tests.size(); ++iTest) {
        const TestRow& t = tests[iTest];
        if (t.lsid > s.lAniLSID) break;
        if (t.lsid < s.lAniLSID) continue;
        ++s.iTestCount;
        if (mode != H::JR_HERD_SUMMARY_GRAPHICAL) {
            calvingLimit = t.date;
            // Calvings after the sample date must not count for the sample, so the earlier of the
            // two dates is the limit.
            if (mode == H::JR_XMILKAN_UPDATE && lines[iLine].date.serial < t.date.serial) calvingLimit = lines[iLine].date;
            AdvanceCalvings();
        }
        // Stops with dtmTestDate still at her last test before the sample, which FinishCow hands
        // to JT_TestNow.
        if (mode == H::JR_XMILKAN_UPDATE && t.date.serial >= lines[iLine].date.serial) break;
        if (mode == H::JR_RECORDING_EXCEPTIONS && t.date.serial > dtmReportTestDate.serial) break;
        s.dtmTestDate = t.date;
        // Must stand between setting dtmTestDate and working out the new status, because it counts
        // with the status she had until now.
        HerdDateStep(true);
        s.sngValue = t.value;
        s.iResultCode = t.result;
        s.sngThresholdP = t.threshold;
        const QString code = h.JT_GetStatus(s.lAniLSID, s.iResultCode, s.dtmTestDate, false, &s.sResult, false);
        s.sStatus = code;
        sCurrentStatus = code;
        h.JT_GetStatusString(s.sStatus, &s.lStatusSort);
        if (mode == H::JR_CURRENT_STATUS) {
            // Pushes the older results down one slot, so slot 1 holds the newest and slot 3 the
            // third newest; the older ones drop out.
            s.vntTestSlots[3] = s.vntTestSlots[2];
            s.vntTestSlots[2] = s.vntTestSlots[1];
            s.vntTestSlots[1] = {vb::Variant(), vb::Variant(s.dtmTestDate), vb::Variant(s.sResult),
                                 vb::Variant(s.iResultCode), vb::Variant(s.sngValue)};
        } else if (mode == H::JR_HERD_SUMMARY) {
            // A test on a date without a column fills no result slot, yet it still moves her
            // status, kept in cells 5 and 6 of slot 1 whichever column the result went to.
            const auto found = dateColumns.constFind(static_cast<std::int32_t>(DayNumber(s.dtmTestDate)));
            if (found != dateColumns.constEnd()) {
                auto& slot = s.vntTestSlots[static_cast<std::size_t>(*found)];
                slot[1] = vb::Variant(s.dtmTestDate);
                slot[2] = vb::Variant(s.sResult);
                slot[3] = vb::Variant(s.iResultCode);
                slot[4] = vb::Variant(s.sngValue);
            }
            s.vntTestSlots[1][5] = vb::Variant(s.sStatus);
            s.vntTestSlots[1][6] = vb::Variant(s.lStatusSort);
        } else if (mode == H::JR_RECORDING_EXCEPTIONS) {
            if (dtmPrevHerdTestDate.serial > 0 && s.dtmTestDate.serial == dtmPrevHerdTestDate.serial) {
                s.dtmPrevTestDate = s.dtmTestDate;
                s.sngPrevValue = s.sngValue;
                s.sPrevResult = s.sResult;
                s.iPrevResultCode = s.iResultCode;
                s.sPrevStatus = s.sStatus;
                s.lPrevStatusSort = s.lStatusSort;
            }
        }
        HerdDateStep(false);
        // When just the last or current result is wanted, FinishCow writes the row after the loop,
        // from the values the final test left behind.
        if (!p.lastResultOnly && !p.currentResult) AddJohnesReportRow();
        if (p.lsid > 0 && mode == H::JR_FULL_TEST_DETAILS) ChartResult();
        // Set after ChartResult, which compares this test with the one before it.
        s.dtmLastWalkedTest = s.dtmTestDate;
        if (mode == H::JR_RECORDING_EXCEPTIONS && s.dtmTestDate.serial >= dtmReportTestDate.serial) {
            ++iTest;
            break;
        }
    }
}

// Settles what the walk left open for each mode, writes the rows that depend on the whole history,
// and moves iLine past her lines where the mode needs it. It relies on the row state still holding
// the values of her last walked test.
void Report::FinishCow()
{
    const int mode = p.mode;
    auto noResult = [&] {
        s.sngValue = -1;
        s.iResultCode = -1;
        s.sResult.clear();
        s.sngThresholdP = 0;
    };
    if (mode == H::JR_FULL_TEST_DETAILS && s.lRecordType == 5) {
        s.dtmTestDate = dtmReportTestDate;
        noResult();
    } else if (mode == H::JR_XMILKAN_UPDATE) {
        const bool due = h.JT_TestNow(s.lCalvings, s.dtmTestDate, lines[iLine].date, sCurrentStatus,
                                      static_cast<std::int16_t>(s.iTestCount), s.dtmDOB);
        MarkPlate(iLine, due ? QStringLiteral("TST") : QStringLiteral("NT"));
    } else if (mode == H::JR_RECORDING_EXCEPTIONS) {
        const vb::Date hDate = dtmReportTestDate, pDate = s.dtmPrevTestDate, sDate = s.dtmSampleDate;
        // A reference, so each assignment to t below changes the date of the row itself.
        vb::Date& t = s.dtmTestDate;
        auto onFarm = [&](vb::Date d) {
            return s.dtmOnFrom.serial > 0 && s.dtmOnFrom.serial <= d.serial
                   && (IsZero(s.dtmOffDate) || s.dtmOffDate.serial >= d.serial);
        };
        auto inMilk = [&](vb::Date d) {
            return s.dtmLastCalving.serial > 0 && s.dtmLastCalving.serial <= d.serial
                   && !(s.dtmDryOff.serial > 0 && d.serial > s.dtmDryOff.serial);
        };
        // Her last walked test falls short of the sample, or of the herd test if she has no
        // sample, so calvings must be brought on from there. With a sample, the older result is
        // blanked as well, since it is not the result of that sample.
        if ((sDate.serial > 0 && t.serial < sDate.serial) || (IsZero(sDate) && t.serial < hDate.serial)) {
            if (sDate.serial > 0) {
                s.lMatchClass = 1;
                noResult();
                calvingLimit = sDate;
            } else {
                calvingLimit = hDate;
            }
            AdvanceCalvings();
            CatchUpPeriod(IsZero(sDate) ? hDate : t);
        }
        if (IsZero(t) && IsZero(sDate)) t = hDate;
        bool toStep5 = false;
        if (!onFarm(t)) {
            t = vb::Date();
            // Off the farm at that date, she skips the choices below, but the record type is still
            // settled after them.
            toStep5 = true;
        }
        if (!toStep5) {
            // She has a sequence number but no result on the herd test date: the row takes that
            // date and shows no result.
            if (!s.sSequenceNo.isEmpty() && t.serial != hDate.serial) {
                t = hDate;
                noResult();
            } else if (!s.sSequenceNo.isEmpty() || s.lRecordType == 2 || IsZero(pDate)) {
                if (s.sSequenceNo.isEmpty() && IsZero(pDate)) {
                    t = hDate;
                    calvingLimit = hDate;
                    AdvanceCalvings();
                    CatchUpPeriod(t);
                }
                if (s.dtmLastCalving.serial > 0 && t.serial > 0 && s.dtmOnFrom.serial > 0 && inMilk(t) && onFarm(t)) {
                    s.lMatchClass = 1;
                    noResult();
                    if (!progN) s.lRecordType = 8;
                } else {
                    t = vb::Date();
                }
            } else {
                // No sequence number now, though she has a result from the previous herd test: the
                // row becomes type 5 without a result, and bTestNow records whether she is due,
                // judged from her last walked test.
                s.lMatchClass = 1;
                t = hDate;
                noResult();
                s.lRecordType = 5;
                s.bTestNow = h.JT_TestNow(s.lCalvings, s.dtmLastWalkedTest, t, sCurrentStatus,
                                          static_cast<std::int16_t>(s.iTestCount), s.dtmDOB);
            }
        }
        if (!progN) {
            // A sampled cow who is not in milk becomes type 9 if her plate was marked NT,
            // otherwise 7. A type 5 cow becomes 8 if she is in milk; if not, her date is cleared.
            // A zero t never counts as in milk.
            if (s.lRecordType == 1 && !inMilk(t)) s.lRecordType = s.sPlateLoc == QLatin1String("NT") ? 9 : 7;
            else if (s.lRecordType == 5) {
                if (!inMilk(t)) t = vb::Date();
                else s.lRecordType = 8;
            }
        }
        // For a type outside this list, such as 1, a row with a sequence number loses its date
        // here. Type 1 gets this far when she is in milk, or when progN is set.
        static const int kept[] = {2, 4, 5, 7, 8, 9};
        if (std::find(std::begin(kept), std::end(kept), s.lRecordType) == std::end(kept) && !IsZero(t)
            && !s.sSequenceNo.isEmpty())
            t = vb::Date();
    }

    if (p.lastResultOnly || p.currentResult) AddJohnesReportRow();
    // StartAnimal has already consumed her first line, so these are the further ones. Result and
    // status are emptied each time so that the first line's result is not repeated against them.
    if (s.lRecordType == 2 && ((flavour && mode == H::JR_FULL_TEST_DETAILS) || mode == H::JR_RECORDING_EXCEPTIONS)) {
        while (iLine < lines.size()) {
            const SampleRow& line = lines[iLine];
            if (line.lsid > s.lAniLSID) break;
            if (line.lsid == s.lAniLSID) {
                s.sSequenceNo = line.sampleId;
                s.sngValue = -1;
                s.sResult.clear();
                s.iResultCode = -1;
                s.sStatus.clear();
                s.lStatusSort = -1;
                AddJohnesReportRow();
            }
            ++iLine;
        }
    }
    if (p.lsid > 0 && mode == H::JR_FULL_TEST_DETAILS) FinishChart();

    if (mode == H::JR_CURRENT_STATUS || mode == H::JR_HERD_SUMMARY) {
        // An animal with both a test and a calving needs nothing more. One lacking either gets a
        // forced row, with calvings brought up to the end date, or to today if that date cannot be
        // read.
        if (!IsZero(s.dtmTestDate) && !IsZero(s.dtmFirstCalving)) return;
        if (IsZero(s.dtmTestDate)) {
            s.sStatus.clear();
            h.JT_GetStatusString(s.sStatus, &s.lStatusSort);
            sCurrentStatus = s.sStatus;
            if (mode == H::JR_HERD_SUMMARY) {
                s.vntTestSlots[1][5] = vb::Variant(s.sStatus);
                s.vntTestSlots[1][6] = vb::Variant(s.lStatusSort);
            }
        }
        s.bForceRow = true;
        vb::Date to;
        calvingLimit = DateText(p.dateTo, to) ? to : g.g_dtmToday;
        AdvanceCalvings();
        AddJohnesReportRow();
    } else if (mode == H::JR_HERD_SUMMARY_GRAPHICAL) {
        if (herdColumn <= data1.size() - 1) {
            // Herd dates after her last test have not been reached yet. Moving the test date to
            // the report's test date lets HerdDateStep count them with her last status.
            s.dtmTestDate = dtmReportTestDate;
            HerdDateStep(false);
        }
    } else if (mode == H::JR_XMILKAN_UPDATE) {
        while (iLine < lines.size() && lines[iLine].lsid <= s.lAniLSID) ++iLine;
    }
}

// Chooses the chart column for the current result. Months with results get a column each, and a
// longer gap is filled with empty columns, one per three-month stretch.
void Report::ChartResult()
{
    if (!p.currentResult) {
        vb::Date from, to;
        if (DateText(p.dateFrom, from) && vb::DateOnly(s.dtmTestDate).serial < from.serial) return;
        if (DateText(p.dateTo, to) && vb::DateOnly(s.dtmTestDate).serial > to.serial) return;
    }
    const vb::Date t = s.dtmTestDate;
    if (IsZero(s.dtmLastWalkedTest) || IsZero(dtmChartPeriodStart)) {
        // Her first charted result starts the first stretch, whatever came before it.
        dtmChartPeriodStart = monthStart(t);
        ++lChartPoints;
    } else if (monthStart(s.dtmLastWalkedTest).serial == monthStart(t).serial) {
        // The same column: the later result of the month is shown.
    } else {
        dtmChartPeriodEnd = stretchEnd(dtmChartPeriodStart);
        if (within(t, dtmChartPeriodStart, dtmChartPeriodEnd)
            && within(s.dtmLastWalkedTest, dtmChartPeriodStart, dtmChartPeriodEnd)) {
            // The stretch restarts at this month. With results on 10 January and 5 March, March
            // takes the next column and the stretch becomes 1 March to 31 May.
            dtmChartPeriodStart = monthStart(t);
            ++lChartPoints;
        } else if (within(t, dtmChartPeriodStart, dtmChartPeriodEnd)) {
            ++lChartPoints;
        } else if (t.serial > dtmChartPeriodEnd.serial) {
            const std::int16_t keptCode = s.iResultCode;
            const std::int32_t keptSort = s.lStatusSort;
            // With code and sort at -1, StoreChartColumn draws neither value nor status bar. Both
            // are put back after the loop because later steps still use them.
            s.iResultCode = -1;
            s.lStatusSort = -1;
            for (;;) {
                // Steps on a stretch at a time until one contains t. From a start of 1 January and
                // a result on 20 August, April to June gives one empty column labelled April; July
                // to September contains the result, which then takes the column after it.
                dtmChartPeriodStart = vb::Date{dtmChartPeriodEnd.serial + 1.0};
                dtmChartPeriodEnd = stretchEnd(dtmChartPeriodStart);
                if (within(t, dtmChartPeriodStart, dtmChartPeriodEnd)) break;
                ++lChartPoints;
                s.dtmTestDate = dtmChartPeriodStart;
                StoreChartColumn();
            }
            s.iResultCode = keptCode;
            s.lStatusSort = keptSort;
            s.dtmTestDate = t;
            ++lChartPoints;
        }
    }
    StoreChartColumn();
}

// Writes the current result and status into column lChartPoints, counted from 1. A second call for
// the same column overwrites it.
void Report::StoreChartColumn()
{
    const auto c = static_cast<std::size_t>(lChartPoints);
    if (c < 1) return;
    while (c >= chartValues.size())
        for (int i = 0; i < 5; ++i) chartValues.push_back(Blank(6));
    // A threshold of 0 gives no chart value: the cell is left empty.
    vb::Variant shown;
    if (s.sngThresholdP != 0.0f) {
        // The value as a percentage above or below the threshold: 45 against 30 gives 50.
        const float v = (s.sngValue - s.sngThresholdP) / s.sngThresholdP * 100.0f;
        const double whole = vb::Val(vb::Format(vb::Variant(v), QStringLiteral("###0")));
        // Figures near zero are widened to 8 on their own side and high ones capped at 200: 3
        // becomes 8, -5 becomes -8, 320 becomes 200, while -40 stays.
        const double display = whole < -8 ? whole : whole < 0 ? -8 : whole < 8 ? 8 : whole > 200 ? 200 : whole;
        shown = vb::Variant(display);
    }
    const vb::Variant label(vb::Format(vb::Variant(s.dtmTestDate), QStringLiteral("mmm-yy")));
    auto& values = chartValues[c];
    values[1] = label;
    // The figure goes in the cell of its result code, 0, 1 or 2, and the other two hold 0, so each
    // column shows one series.
    values[3] = s.iResultCode == 0 ? shown : vb::Variant(0);
    values[4] = s.iResultCode == 1 ? shown : vb::Variant(0);
    values[5] = s.iResultCode == 2 ? shown : vb::Variant(0);
    while (c >= chartStatuses.size())
        for (int i = 0; i < 5; ++i) chartStatuses.push_back(Blank(6));
    auto& bars = chartStatuses[c];
    bars[1] = label;
    bars[2] = vb::Variant(s.lStatusSort == 1 ? 4 : 0);
    bars[3] = vb::Variant(s.lStatusSort == 2 ? 4 : 0);
    bars[4] = vb::Variant(s.lStatusSort == 3 ? 4 : 0);
    bars[5] = vb::Variant(s.lStatusSort == 4 ? 5 : 0);
}

// Copies the columns right-aligned into data1 for the status bars and data2 for the values,
// replacing what those tables held.
void Report::FinishChart()
{
    constexpr std::size_t kShown = 16;
    const std::vector<vb::Variant> empty{vb::Variant(), vb::Variant(QStringLiteral(" ")), vb::Variant(0), vb::Variant(0),
                                         vb::Variant(0), vb::Variant(0)};
    const auto points = static_cast<std::size_t>(lChartPoints);
    // There are at least 16 rows, and more if she has more columns, so none is dropped.
    const std::size_t m = std::max(kShown, points);
    data1 = Table(m + 1, empty);
    data2 = Table(m + 1, empty);
    data1[0].clear();
    data2[0].clear();
    std::size_t c = points;
    // Fills from the last row backwards. With 3 columns they land in rows 14 to 16, and rows 1 to
    // 13 keep the blank label and zeros.
    for (std::size_t row = m; row >= 1 && c >= 1; --row, --c) {
        const auto& v = chartValues[c];
        data2[row] = {vb::Variant(), v[1], vb::Variant(0), v[3], v[4], v[5]};
        const auto& b = chartStatuses[c];
        data1[row] = {vb::Variant(), b[1], b[2], b[3], b[4], b[5]};
    }
}

} // namespace johnes
