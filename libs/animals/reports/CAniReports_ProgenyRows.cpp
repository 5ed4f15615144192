// Progeny summary: finishing a calf's row, the still-birth rows, the lambing
// average rows, and the closing average row or line.
#include "libs/animals/reports/CAniReports_ProgenyRun.h"

namespace ulvanimals::progeny {

namespace {

// Completes the open calf row and writes the still-birth, lambing and closing average rows from
// totals kept in Run. finishCalfRow adds each calf to two sets of totals: those of the whole
// summary and those in lamb, which lambingAverageRow writes out and clears. closingSteps fixes the
// final order, ending with averageRow for a dam or averageText for calves at foot.
const QString kRowsShortDate = QStringLiteral("dd/mm/yy");
const QString kOneDecimal = QStringLiteral("###0.0");
const QString kWhole = QStringLiteral("0");

QString Fmt(double v, const QString& pattern) { return vb::Format(vb::Variant(v), pattern); }

// An average in the pattern, or empty text when nothing was counted.
QString AvgOrEmpty(const Acc& a, const QString& pattern, double factor = 1.0)
{
    // The count test avoids dividing by zero. The factor turns a ratio into a percentage, so an
    // average of 0.52 with factor 100 prints as 52.
    return a.count >= 1 ? Fmt(a.avg() * factor, pattern) : QString();
}

} // namespace

void Run::finishCalfRow()
{
    // No calf has been opened yet, so there is no row to complete.
    if (curCalf < 1) return;
    if (sheep) {
        // Brackets mark the weight of a fostered-on lamb, which is displayed but kept out of the
        // birth-weight averages.
        const QString bwText = Fmt(birthWeight, kOneDecimal);
        set("BirthWeight", fosterOn ? QStringLiteral("(") + bwText + QStringLiteral(")") : bwText);
        set("LWWeight", Fmt(prevWeight, kOneDecimal));
        set("LWDate", vb::Format(vb::Variant(DateOf(prevWeighDate)), kRowsShortDate));
        set("LWGrade", lastGrade);
        // The lambing's average last weight covers the lambs its birth-weight
        // average covers: weighed and not fostered on.
        if (weighed && !fosterOn) lamb.lw.amount += prevWeight;
    } else {
        set("BirthWeight", birthWeight);
        set("CurWeight", formatWeights ? vb::Variant(Fmt(prevWeight, kWhole)) : vb::Variant(prevWeight));
    }
    set("DWtGrade", deadGrade);
    long span = prevWeighDate - firstWeighDate;
    if (span > 730) span = 730;
    double gain = 0.0;
    // With fewer than two weighing days the row shows a gain of zero, but nothing enters the
    // averages. From 40 to 240 over 200 days the gain is 1.0.
    if (span >= 1) {
        gain = (prevWeight - birthWeight) / static_cast<double>(span);
        dlwg.add(gain);
        lamb.dlwg.add(gain);
    }
    set("DLWG", Fmt(gain, curFormat));
    if (sheep) set("CurWeight", QString());
    // Both weights must be present. 260 dead against 500 live gives 0.52, shown as 52 and averaged
    // as 0.52; a dead weight above the live one shows 999 and is not averaged.
    if (prevWeight > 0.0 && deadWeight > 0.0) {
        const double ratio = deadWeight / prevWeight;
        if (ratio > 1.0) {
            set("KO", 999);
        } else {
            set("KO", Fmt(ratio * 100.0, curFormat));
            ko.add(ratio);
            lamb.ko.add(ratio);
        }
    }
    // These two counts are the divisors for the CI averages, so they rise for every finished calf,
    // fostered or not.
    ++calfCount;
    ++litterCount;
    set("LCNo", static_cast<std::int32_t>(curLact));
    if (atFoot) {
        set("CowLSIDNo", static_cast<std::int32_t>(cowNo));
        set("CowCode", cowTag);
        set("CowCodeSort", cowTagSort);
    }
    // Must run before the fields below are set, since it supplies the previous calving, first
    // service, serve count, weaning date and comment. It relies on calvingDate still being this
    // calf's.
    scanForCalf();
    const long ci = calvingDate - prevCalvingDate;
    set("CI", static_cast<std::int32_t>(ci));
    // With no service found firstServiceDate is 0, the difference is negative and the column stays
    // blank.
    const long toService = firstServiceDate - prevCalvingDate;
    if (toService < 1) {
        set("DaysToService", QString());
    } else {
        set("DaysToService", static_cast<std::int32_t>(toService));
        dts.add(static_cast<double>(toService));
        lamb.dts.add(static_cast<double>(toService));
    }
    if (!fosterOn) {
        set("NoServes", static_cast<std::int32_t>(serveCount));
        // A calf with no recorded service shows 0 but does not pull the average down.
        if (serveCount >= 1) {
            serves.add(static_cast<double>(serveCount));
            lamb.serves.add(static_cast<double>(serveCount));
        }
    }
    const long toWean = weaningDate - calvingDate;
    if (toWean < 1) {
        set("DaysToWean", QString());
    } else {
        set("DaysToWean", static_cast<std::int32_t>(toWean));
        dtw.add(static_cast<double>(toWean));
        lamb.dtw.add(static_cast<double>(toWean));
    }
    if (!fosterOn) set("CalvingComment", calvingComment);
    // Stores the row opened in mainLoop. The averages below read fields back from it, so it has to
    // remain the current record.
    out->Update();

    ciAmount += static_cast<double>(ci);
    lamb.ciAmount += static_cast<double>(ci);
    // bw.count doubles as the divisor for cwAmount, so both must be added under the same
    // condition.
    if (weighed && !fosterOn) {
        bw.add(birthWeight);
        lamb.bw.add(birthWeight);
        if (!sheep) cwAmount += prevWeight;
    }
    if (!sheep) {
        // The averages use the stored text, hence weights already rounded to whole numbers.
        for (std::size_t n = 1; n <= 5; ++n)
            if (band[n])
                bands[n].add(vb::Val(vb::NzStr(out->Fields(QStringLiteral("Wt%1").arg(n * 100)).Value())));
    } else if (band[1]) {
        // Sheep use slot 1 for the last live weight, and fostered lambs are included in it.
        bands[1].add(vb::Val(vb::NzStr(out->Fields(QStringLiteral("LWWeight")).Value())));
    }
    if (sheep && !deathDate.IsNull() && !deathDate.IsEmpty() && vb::IsDate(deathDate)) {
        const vb::Date died = vb::CDate(deathDate);
        // For a lamb that died within 14 days, the gain and grade columns are overwritten with the
        // death: day 13 qualifies, day 14 does not. The second Update edits the row just stored,
        // after its figures have entered the averages.
        if (vb::DateDiff(QStringLiteral("d"), DateOf(calvingDate), died) < 14) {
            set("DLWG", QStringLiteral("Died:"));
            set("DWtGrade", vb::Format(vb::Variant(died), kRowsShortDate));
            out->Update();
        }
    }
}

// Writes one row for the still births of the current calving, with the calving event's number in
// LSIDNo instead of an animal's. For cattle scanForCalf leaves stillCount alone, so the count
// comes from walkCalvings.
void Run::stillBirthRow()
{
    if (!atFoot && stillCount > 0) {
        out->AddNew();
        set("LSIDNo", static_cast<std::int32_t>(calvEventNo));
        set("LCNo", static_cast<std::int32_t>(curLact));
        set("CalfDate", vb::Format(vb::Variant(DateOf(calvingDate)), kRowsShortDate));
        set("CalfDateSort", static_cast<std::int32_t>(calvingDate));
        set("CI", 0);
        set("BirthWeight", static_cast<std::int32_t>(stillCount));
        set("CurWeight", QString());
        set("Sex", sheep ? QStringLiteral("Still Births:") : QString());
        set("CalfEarTag", sheep ? QString() : QStringLiteral("Still Births:"));
        if (sheep)
            for (const char* f : {"LWDate", "LWWeight", "LWGrade"}) set(f, QString());
        else
            for (const char* f : {"Wt100", "Wt200", "Wt300", "Wt400", "Wt500"}) set(f, QString());
        for (const char* f : {"DLWG", "KO", "Sire", "DaysToService", "NoServes", "DaysToWean", "PedNo", "CalvingComment"})
            set(f, QString());
        out->Update();
    }
    // Cleared even when no row was written, so that a count cannot carry over to the next calving.
    stillCount = 0;
    calvEventNo = -1;
}

void Run::lambingAverageRow()
{
    if (!sheep) return;
    if (litterCount > 0) {
        out->AddNew();
        set("LSIDNo", 0);
        set("LCNo", QString());
        // curLact must still be the lambing being closed, which is why mainLoop calls this before
        // taking over the new number. For 3 the label reads SN 3 Av:.
        const QString label = QStringLiteral("SN ") + QString::number(curLact) + QStringLiteral(" Av:");
        if (atFoot) {
            // Calf-at-foot rows keep the birth date under DoB.
            set("CowCode", QString());
            set("DoB", label);
            set("DoBSort", static_cast<std::int32_t>(calvingDate));
        } else {
            set("CalfDate", label);
            set("CalfDateSort", static_cast<std::int32_t>(calvingDate));
        }
        set("CI", lamb.ciAmount / static_cast<double>(litterCount));
        set("Sex", QString());
        set("BirthWeight", AvgOrEmpty(lamb.bw, kOneDecimal));
        set("CurWeight", QString());
        set("LWWeight", lamb.bw.count >= 1 ? Fmt(lamb.lw.amount / static_cast<double>(lamb.bw.count), kOneDecimal)
                                           : QString());
        for (const char* f : {"CalfEarTag", "LWDate", "LWGrade", "Sire", "PedNo", "CalvingComment"}) set(f, QString());
        set("DLWG", AvgOrEmpty(lamb.dlwg, curFormat));
        set("KO", AvgOrEmpty(lamb.ko, kWhole, 100.0));
        set("DaysToService", AvgOrEmpty(lamb.dts, kWhole));
        set("NoServes", AvgOrEmpty(lamb.serves, kWhole));
        set("DaysToWean", AvgOrEmpty(lamb.dtw, kWhole));
        out->Update();
    }
    // Reset outside the test, so the next lambing starts empty whether or not a row was written.
    lamb = LambingAcc{};
    litterCount = 0;
}

void Run::closingSteps()
{
    // mainLoop ends with the last calf's row still open.
    finishCalfRow();
    // averageRow and averageText divide by calfCount, so they must not run without a calf.
    if (calfCount > 0) {
        stillBirthRow();
        lambingAverageRow();
        // Has to follow the two calls above, because it overwrites the still-birth count, calving
        // date and curLact they read.
        walkCalvings();
        if (!atFoot)
            averageRow();
        else if (averageLine)
            *averageLine = averageText();
    }
    prog->Close();
    // scanForCalf and walkCalvings both read this list, so it is closed only once they are done.
    events->Close();
}

void Run::averageRow()
{
    out->AddNew();
    set("LSIDNo", 0);
    set("LCNo", QString());
    set("CalfDate", QStringLiteral("Av:"));
    set("CalfDateSort", QStringLiteral("ZZZZZZZZZZZZZ"));
    set("CI", ciAmount / static_cast<double>(calfCount));
    set("Sex", QString());
    set("BirthWeight", AvgOrEmpty(bw, sheep ? kOneDecimal : kWhole));
    set("CurWeight", bw.count >= 1 && !sheep ? Fmt(cwAmount / static_cast<double>(bw.count), kWhole) : QString());
    set("CalfEarTag", QString());
    if (!sheep) {
        // A band no calf reached is left unset in the row.
        for (std::size_t n = 1; n <= 5; ++n)
            if (bands[n].count >= 1) set(QStringLiteral("Wt%1").arg(n * 100), Fmt(bands[n].avg(), kWhole));
    } else if (bands[1].count >= 1) {
        set("LWWeight", Fmt(bands[1].avg(), kOneDecimal));
    }
    set("DLWG", AvgOrEmpty(dlwg, curFormat));
    set("KO", AvgOrEmpty(ko, kWhole, 100.0));
    set("Sire", QString());
    set("DaysToService", AvgOrEmpty(dts, kWhole));
    set("NoServes", AvgOrEmpty(serves, kWhole));
    set("DaysToWean", AvgOrEmpty(dtw, kWhole));
    set("PedNo", QString());
    set("CalvingComment", QString());
    out->Update();
}

// The averages as the calf-at-foot grid's footer: every cell followed by a tab.
QString Run::averageText() const
{
    QStringList cells;
    cells << QStringLiteral("0") << QString() << QString()
          << QStringLiteral("Av. over ") + QString::number(calfCount) + (calfCount == 1 ? QStringLiteral(" calf:")
                                                                                      : QStringLiteral(" calves:"))
          << QString() << QString::number(vb::CLng(vb::Variant(ciAmount / static_cast<double>(calfCount))));
    // These blanks place the birth weight in the fourteenth cell. The line has 29 cells for cattle
    // and 25 for sheep, which have one weight average in place of five.
    for (int i = 0; i < 7; ++i) cells << QString();
    cells << (bw.count >= 1 ? Fmt(bw.avg(), sheep ? kOneDecimal : kWhole) : QStringLiteral("0"));
    if (!sheep)
        for (std::size_t n = 1; n <= 5; ++n) cells << AvgOrEmpty(bands[n], kWhole);
    else
        cells << AvgOrEmpty(bands[1], kOneDecimal);
    // Sheep get an empty cell here once a birth weight was counted, as their last weight is
    // already in the cell before.
    cells << (bw.count < 1 ? QStringLiteral("0") : sheep ? QString() : Fmt(cwAmount / static_cast<double>(bw.count), kWhole));
    cells << AvgOrEmpty(dlwg, curFormat) << QString() << AvgOrEmpty(ko, kWhole, 100.0) << QString()
          << AvgOrEmpty(dts, kWhole) << AvgOrEmpty(serves, kWhole) << AvgOrEmpty(dtw, kWhole) << QString() << QString();
    QString line;
    for (const QString& c : cells) line += c + QLatin1Char('\t');
    return line;
}

} // namespace ulvanimals::progeny
