// The report screen's view rules: tab sets, view groups, chart point
// selection, period steps, the days/months re-layout and the cautions.
#include "app/reports/analyses/ReportViewRules.h"
#include "app/utilities/CodeLists.h"

#include <initializer_list>

namespace reportviews {

namespace {

using xavora::isOneOf;

// Appends to what is already there, so a tab set can be built by several calls and keeps the order
// of those calls. An "&" in a caption marks the letter after it as the access key.
void add(std::vector<TabDef>& tabs, std::initializer_list<std::pair<const char*, const char*>> list)
{
    for (const auto& [key, caption] : list) tabs.push_back({QString::fromLatin1(key), QString::fromLatin1(caption)});
}

// A code letter by series (1-based) from a list; empty outside it.
QString bySeries(long series, std::initializer_list<const char*> list)
{
    // The bounds check makes an unexpected series number give an empty string; callers use that
    // either as "no letter" or as a reason to beep.
    if (series < 1 || series > static_cast<long>(list.size())) return QString();
    return QString::fromLatin1(*(list.begin() + (series - 1)));
}

} // namespace

// CautionText finds this text again by searching for it in the caution on display, so the wording
// put there and the wording searched for have to stay one and the same constant.
const char* const kDateCaution =
    "This graph may be misleading because the time-frame is too 'up-to-date' for correct analysis.";
const char* const kPregnancyCaution = "Please interpret with care - if assumed pregnant option is used then the "
                                      "graph will be impacted by heat detection efficiency.";

// Empties tabs before anything else, so a code without a tab set returns False and leaves no tabs
// of an earlier report behind. The keys written here are the ones that GroupOfKey,
// SelectChartPoint and StepChartPeriod compare against, so a renamed key has to change in all of
// them.
bool TabsForCode(const QString& code, const QString& animalType, const QString& lsType, std::vector<TabDef>& tabs)
{
    tabs.clear();
    if (code == QLatin1String("SVPF")) {
        add(tabs, {{"BULLPRF", "Bull Stats"}, {"CUSUM", "CuSum"}, {"SRVINT", "Service Intervals"},
                   {"SRVCOW", "No. Serves/Cow"}, {"CRITERIA", "&Criteria"}});
    } else if (isOneOf(code, {"ISCC", "MCPS", "SCCAL", "FTVA", "HLAL"})) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"REPORT", "&Report"}});
    } else if (code == QLatin1String("CALM")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"CALMDETAIL", "Pattern Detail"}, {"CALVPATTERN", "Calving Pattern"},
                   {"DUEDETAIL", "Due To Calve"}});
    } else if (code == QLatin1String("HPSCC")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"LNIR", "Lact. New Infection"}, {"HSCC", "High SCC Cows"},
                   {"DPIR", "Fresh Calf Infection"}, {"DPNIR", "Dry Period New Inf."}, {"DPCR", "Dry Period Cure"},
                   {"SCCDETAIL", "Detail"}});
    } else if (code == QLatin1String("HPMA")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"CMAC", "Monthly Cow Cases"}, {"MAS", "Severity and Origin"},
                   {"LOCM", "Lact. Origin Rates"}, {"DOCM", "Dry Origin Rates"}, {"OOCM", "Overall Rates"},
                   {"MADETAIL", "Detail"}});
    } else if (code == QLatin1String("STM")) {
        // Type "B" sets both flags and interleaves the sheep and goat tabs pair by pair: both
        // registers, then both movements, then both numbers. A type other than "S", "G" or "B"
        // gives no tabs, yet the function still returns True.
        const bool sheep = animalType == QLatin1String("S") || animalType == QLatin1String("B");
        const bool goats = animalType == QLatin1String("G") || animalType == QLatin1String("B");
        if (sheep) add(tabs, {{"STM_SREG", "Sheep Register"}});
        if (goats) add(tabs, {{"STM_GREG", "Goat Register"}});
        if (sheep) add(tabs, {{"STM_SMOV", "Sheep Movements"}});
        if (goats) add(tabs, {{"STM_GMOV", "Goat Movements"}});
        if (sheep) add(tabs, {{"STM_SNOS", "Sheep Nos"}});
        if (goats) add(tabs, {{"STM_GNOS", "Goat Nos"}});
    } else if (code == QLatin1String("HHA")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"INCIDENTS", "Incidence Plot"}, {"24MONTH", "Monthly Analysis"},
                   {"QUARTERLY", "Quarterly Analysis"}});
        // Only the caption follows the lactation or season setting. The key stays CLLACT, so
        // grouping and drill-down work the same for both.
        tabs.push_back({QStringLiteral("CLLACT"), lsType.startsWith(QLatin1Char('S')) ? QStringLiteral("Season Analysis")
                                                                                     : QStringLiteral("Lactation Analysis")});
        add(tabs, {{"30MONTH", "From Birth Analysis"}});
    } else if (code == QLatin1String("LCSR")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"GRAPH", "Graph"}, {"DETAILS", "&Details"}});
    } else if (code == QLatin1String("FTSH")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"HEAT", "&Overall Sub. Rate"}, {"SUBRATE", "1st Service &Sub. Rate"},
                   {"FAILED", "&Returns Sub. Rate"}, {"TIMING", "1st Service &Timing"},
                   {"INTERVALS", "Service &Intervals"}});
    } else if (code == QLatin1String("FTCO")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"EFFICIENCY", "Fertility &Efficiency"},
                   {"PERFORM", "&Fertility Performance"}, {"100D", "&100/200/300d Rates"},
                   {"REPRO", "Repr&o. Efficiency"}});
    } else if (code == QLatin1String("FTPR")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"CONCEPTION", "Preg&nancy Rates"}, {"RATESUMMARY", "&Rates Summary"},
                   {"SHCUSUM", "C&uSum"}});
    } else if (code == QLatin1String("DCPR")) {
        // Dairy margins: each cow, or the averages by month of calving.
        add(tabs, {{"PERF", "Cows"}, {"BRINK", "Months"}, {"CRITERIA", "&Criteria"}});
    } else if (code == QLatin1String("DYPR")) {
        // Milk yield performance: each cow's recordings, or the yields by month of calving.
        add(tabs, {{"PERF", "Cows"}, {"BRINK", "Months"}, {"CRITERIA", "&Criteria"}});
    } else if (code == QLatin1String("MHPS")) {
        add(tabs, {{"DETAIL", "&Report"}});
    } else if (code == QLatin1String("MMP")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"YIELDSUM", "Herd Yield Summary"}, {"COWYIELD", "Yield per Cow"},
                   {"QUALITY", "Quality Analysis"}, {"SCATTERPLOT", "Scatter Plot"}});
    } else if (code == QLatin1String("MBCS") || code == QLatin1String("HLMOB")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"SCOREPLOT", "Score &Plot"}, {"SCORETREND", "Score &Trend"},
                   {"SCOREMONTHLY", "&Monthly Analysis"}, {"SCOREQUARTERLY", "&Quarterly Analysis"},
                   {"SCORELACTATION", "&Lactation Analysis"}});
    } else if (code == QLatin1String("MACON")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"CLINICAL", "Clinical Contribution"},
                   {"SUBCLINICAL", "Sub-clinical Contribut."}, {"SCC", "SCC Legacy"}, {"MACONDETAIL", "&Detail"}});
    } else if (code == QLatin1String("MOLA")) {
        add(tabs, {{"CRITERIA", "&Criteria"}, {"DATAINTEGRITY", "Data &Integrity"},
                   {"MOBOVERVIEW", "Mobility &Overview"}, {"NEWLAME", "New &Lame Rates"}, {"LAMERATES", "Lame &Rates"},
                   {"SOUNDRATES", "&Sound Rates"}, {"CHRONICRATES", "C&hronic Rates"}, {"CURERATES", "C&ure Rates"}});
    } else {
        return false;
    }
    return true;
}

// A separate list, not derived from the tab sets. It holds keys that no tab set creates, such as
// CMAQ, CCCM and PREGNANCY, and leaves out the list views REPORT, PERF and BRINK as well as some
// drill-down keys, such as MADRILLDOWN.
bool IsAnalysisViewKey(const QString& key)
{
    return isOneOf(key, {"CRITERIA",     "STM_SMOV",     "STM_GMOV",      "STM_SREG",       "STM_GREG",
                         "STM_SNOS",     "STM_GNOS",     "BULLPRF",       "CUSUM",          "SRVINT",
                         "SRVCOW",       "DETAILS",      "24MONTH",       "30MONTH",        "CLLACT",
                         "INCIDENTS",    "QUARTERLY",    "LNIR",          "HSCC",           "DPIR",
                         "DPNIR",        "DPCR",         "SCCDETAIL",     "CMAC",           "CMAQ",
                         "MADETAIL",     "MAS",          "LOCM",          "DOCM",           "OOCM",
                         "CCCM",         "CALMDETAIL",   "CALVPATTERN",   "DUEDETAIL",      "GRAPH",
                         "MACONDETAIL",  "CLINICAL",     "SUBCLINICAL",   "SCC",            "SCOREPLOT",
                         "SCORETREND",   "SCOREMONTHLY", "SCOREQUARTERLY", "SCORELACTATION", "INTERVALS",
                         "SHCUSUM",      "TIMING",       "SUBRATE",       "FAILED",         "HEAT",
                         "PERFORM",      "CONCEPTION",   "RATESUMMARY",   "FTCODRILLDOWN",  "100D",
                         "PREGNANCY",    "REPRO",        "EFFICIENCY",    "QUALITY",        "MMPDRILLDOWN",
                         "YIELDSUM",     "COWYIELD",     "SCATTERPLOT",   "MOLADRILLDOWN",  "DATAINTEGRITY",
                         "MOBOVERVIEW",  "NEWLAME",      "LAMERATES",     "SOUNDRATES",     "CHRONICRATES",
                         "CURERATES"});
}

// Decides by key alone, without the report code, so a key shared by two reports lands in one group
// for both. DETAILS, for example, is HerdHealth even when DrillDownTabKey returned it for STM.
ViewGroup GroupOfKey(const QString& key)
{
    if (key == QLatin1String("CRITERIA")) return ViewGroup::Criteria;
    if (isOneOf(key, {"REPORT", "WLIFE", "WLT", "PERF", "BRINK"})) return ViewGroup::List;
    if (isOneOf(key, {"24MONTH", "30MONTH", "CLLACT", "INCIDENTS", "DETAILS", "GRAPH", "QUARTERLY", "LCSRDRILLDOWN"}))
        return ViewGroup::HerdHealth;
    if (isOneOf(key, {"LNIR", "HSCC", "DPIR", "DPNIR", "DPCR", "SCCDETAIL", "SCCDRILLDOWN"})) return ViewGroup::CellCount;
    if (isOneOf(key, {"CMAC", "CMAQ", "MADETAIL", "MAS", "LOCM", "DOCM", "CCCM", "OOCM", "MADRILLDOWN"}))
        return ViewGroup::Mastitis;
    if (isOneOf(key, {"CALMDETAIL", "CALVPATTERN", "DUEDETAIL", "CALMDRILLDOWN"})) return ViewGroup::CalvingMonitor;
    if (isOneOf(key, {"MACONDETAIL", "CLINICAL", "SUBCLINICAL", "SCC", "MACONDRILLDOWN"}))
        return ViewGroup::MastitisContribution;
    if (isOneOf(key, {"SCOREDETAIL", "SCOREPLOT", "SCOREMONTHLY", "SCOREQUARTERLY", "SCORELACTATION", "SCORETREND"}))
        return ViewGroup::Score;
    // The service performance views are drawn by the service analysis too.
    if (isOneOf(key, {"INTERVALS", "TIMING", "FTSHDRILLDOWN", "SUBRATE", "FAILED", "HEAT", "BULLPRF", "CUSUM",
                      "SRVINT", "SRVCOW", "SVPFDRILLDOWN"}))
        return ViewGroup::Service;
    if (isOneOf(key, {"PERFORM", "FTCODRILLDOWN", "100D", "PREGNANCY", "REPRO", "EFFICIENCY"}))
        return ViewGroup::Conception;
    if (isOneOf(key, {"CONCEPTION", "RATESUMMARY", "FTPRDRILLDOWN", "SHCUSUM"})) return ViewGroup::PregnancyRate;
    if (isOneOf(key, {"QUALITY", "MMPDRILLDOWN", "YIELDSUM", "COWYIELD", "SCATTERPLOT"})) return ViewGroup::Milk;
    if (isOneOf(key, {"MOLADRILLDOWN", "DATAINTEGRITY", "MOBOVERVIEW", "NEWLAME", "LAMERATES", "SOUNDRATES",
                      "CHRONICRATES", "CURERATES"}))
        return ViewGroup::Mobility;
    if (isOneOf(key, {"STM_SREG", "STM_GREG", "STM_SMOV", "STM_GMOV", "STM_SNOS", "STM_GNOS"}))
        return ViewGroup::MovementBook;
    // Reached by a key in none of the lists, for example the DETAIL tab of the MHPS report.
    return ViewGroup::None;
}

// An empty result means that the report has no drill-down tab. Most keys are the code with
// DRILLDOWN added, but the codes handled first have keys of their own that this pattern would not
// give: HPMA uses MADRILLDOWN, and HHA and STM share DETAILS.
QString DrillDownTabKey(const QString& code)
{
    if (code == QLatin1String("HHA") || code == QLatin1String("STM")) return QStringLiteral("DETAILS");
    if (code == QLatin1String("MBCS") || code == QLatin1String("HLMOB")) return QStringLiteral("SCOREDETAIL");
    if (code == QLatin1String("HPMA")) return QStringLiteral("MADRILLDOWN");
    if (code == QLatin1String("HPSCC")) return QStringLiteral("SCCDRILLDOWN");
    if (isOneOf(code, {"MACON", "FTSH", "CALM", "FTCO", "FTSU", "MMP", "LCSR", "SVPF", "MOLA", "FTPR"}))
        return code + QStringLiteral("DRILLDOWN");
    return QString();
}

// Names the same codes for which DrillDownTabKey gives a key; a code added to one list without the
// other would get a drill-down without a way back, or the reverse.
bool ReturnsFromDrillDown(const QString& code)
{
    return isOneOf(code, {"HHA", "STM", "LCSR", "HLMOB", "MBCS", "MACON", "HPMA", "HPSCC", "FTSH", "CALM", "FTCO",
                          "FTSU", "MMP", "SVPF", "MOLA", "FTPR"});
}

namespace {

// Translates a click on the main chart into the parameters of a drill-down. There are three
// outcomes: drill set with its parameters, beep set for a refused click, or neither, when the
// click is ignored without a sound. Each report block returns by itself, so a code is handled by
// one block only. The meaning of the parameters differs from block to block, and a field that a
// block does not set keeps its default.
DrillValues mainChart(const QString& code, const QString& tab, long series, long point, bool shift,
                      const DrillContext& ctx)
{
    DrillValues v;
    auto drill = [&](const QString& p1) {
        v.drill = true;
        v.strParameter1 = p1;
    };
    auto beep = [&] { v.beep = true; };

    if (isOneOf(code, {"HHA", "STM", "LCSR"})) {
        if (tab == QLatin1String("24MONTH")) {
            // By year, one run of 24 points covers the window and only series 1 can be drilled.
            // Otherwise the window is split into two series of 12 points, series 2 being the older
            // year.
            const bool byYear = ctx.listOrder5 == 2;
            if (series == 1 || (!byYear && series == 2)) {
                drill(QStringLiteral("M"));
                v.lngParameter1 = series;
                // Both forms give the same count of months back, with 0 for the newest. At offset
                // 1, point 3 of the single run gives 12 - 3 + 24 = 33; in the split form point 3
                // of series 2 gives 12 - 3 + 12 * 2 = 33, and of series 1 it gives 21.
                v.lngParameter2 = byYear ? ctx.lMonthStart1 * 12 - point + 24
                                         : 12 - point + 12 * (ctx.lMonthStart1 + (series == 2 ? 1 : 0));
            }
        } else if (tab == QLatin1String("QUARTERLY")) {
            if (series == 1 || series == 2) {
                drill(QStringLiteral("Q"));
                v.lngParameter1 = series;
                v.lngParameter2 = point;
                QString label;
                const vb::Variant k(static_cast<std::int32_t>(point));
                // The quarter's label is looked up under its point number. With no dictionary, or
                // no entry for the point, the drill still goes ahead with an empty label.
                if (ctx.dicDrillDown && ctx.dicDrillDown->Exists(k)) label = vb::NzStr(ctx.dicDrillDown->Item(k));
                v.strParameter2 = label;
            }
        } else if (tab == QLatin1String("30MONTH")) {
            if (series == 1) {
                drill(QStringLiteral("B"));
                v.lngParameter1 = series;
                // Counts forwards from 0, unlike the 24-month view: offset 2 and point 5 give 2 *
                // 12 + 5 - 1 = 28.
                v.lngParameter2 = ctx.lMonthStart2 * 12 + point - 1;
            }
        } else if (tab == QLatin1String("CLLACT")) {
            // Every series other than the first takes "PL"; the point is passed on counted from 0.
            drill(series == 1 ? QStringLiteral("TL") : QStringLiteral("PL"));
            v.lngParameter1 = series;
            v.lngParameter2 = point - 1;
        } else if (tab == QLatin1String("INCIDENTS")) {
            drill(QStringLiteral("I"));
            v.lngParameter1 = series;
            v.lngParameter2 = point;
        } else if (tab == QLatin1String("GRAPH")) {
            drill(QStringLiteral("G"));
            // Shift passes -1 in place of one series' value. Five series with the fixed "Q"
            // analysis go up in halves from 1, so series 3 gives 2.0; otherwise the series counts
            // on from the lowest one shown, so series 2 with a minimum of 3 gives 4.
            if (shift) v.sngParameter1 = -1.0f;
            else if (ctx.lngNumberOfSeries == 5 && ctx.analysedFixed == QLatin1String("Q"))
                v.sngParameter1 = series >= 1 && series <= 9 ? 1.0f + 0.5f * static_cast<float>(series - 1) : 0.0f;
            else v.sngParameter1 = static_cast<float>(series + ctx.lngSeriesMin - 1);
            v.lngParameter2 = point;
        }
        return v;
    }

    if (code == QLatin1String("MBCS") || code == QLatin1String("HLMOB")) {
        // Whole-number scores for HLMOB and for a scale up to 9; the other MBCS scale moves in
        // half points.
        const bool wideScale = code == QLatin1String("HLMOB") || ctx.scoreScaleMax == 9;
        if (tab == QLatin1String("SCOREPLOT")) {
            drill(QStringLiteral("P"));
            if (shift) v.sngParameter1 = -1.0f;
            else if (wideScale) v.sngParameter1 = static_cast<float>(series + ctx.lngSeriesMin - 1);
            else v.sngParameter1 = 1.0f + 0.5f * static_cast<float>(series - 1);
        } else if (tab == QLatin1String("SCOREMONTHLY") || tab == QLatin1String("SCOREQUARTERLY")) {
            // The first series of these charts has no score of its own behind it, so a click on it
            // is ignored. The scores start at series 2.
            if (series < 2) return v;
            drill(tab == QLatin1String("SCOREMONTHLY") ? QStringLiteral("MH") : QStringLiteral("QH"));
            // On the wide scale the last series is the top score and the others count down from
            // it: with a maximum of 9 and 5 series, series 5 gives 9 and series 2 gives 6. On the
            // half-point scale series 2 gives 4.0 and series 3 gives 4.5; the low scores are on
            // the second chart.
            if (shift) v.sngParameter1 = -1.0f;
            else if (wideScale)
                v.sngParameter1 = static_cast<float>(ctx.scoreScaleMax + series - ctx.chartSeriesCount);
            else v.sngParameter1 = 4.0f + 0.5f * static_cast<float>(series - 2);
        } else if (tab == QLatin1String("SCORELACTATION")) {
            if (series < 2) return v;
            drill(QStringLiteral("LH"));
            v.sngParameter1 = static_cast<float>(series - 1);
        } else if (tab == QLatin1String("SCORETREND")) {
            if (series != 3 && series != 4) return v;
            drill(QStringLiteral("ST"));
            // Shift gives 0 here and not the usual -1, because -1 already stands for series 4.
            v.sngParameter1 = shift ? 0.0f : (series == 3 ? 1.0f : -1.0f);
        } else {
            beep();
            return v;
        }
        v.lngParameter2 = point;
        return v;
    }

    // A code followed by a level letter pair by series; the code alone for
    // other series and with Shift.
    auto withLevel = [&](const char* base, std::initializer_list<const char*> levels) {
        // For MACON's CLINICAL tab series 2 gives "CL1", and with Shift just "C". As the base
        // letter is always present, a series outside the list still drills, without a level.
        const QString level = shift ? QString() : bySeries(series, levels);
        drill(QString::fromLatin1(base) + level);
    };

    if (code == QLatin1String("MACON")) {
        if (tab == QLatin1String("CLINICAL")) withLevel("C", {"D1", "L1"});
        else if (tab == QLatin1String("SUBCLINICAL")) withLevel("S", {"DO", "LO"});
        else if (tab == QLatin1String("SCC")) withLevel("L", {"LL", "CL"});
        else {
            beep();
            return v;
        }
        // The series is withheld in the same way as the level, so that both parameters agree when
        // Shift is held.
        v.lngParameter1 = shift ? -1 : series;
        v.lngParameter2 = point;
        return v;
    }

    if (code == QLatin1String("HPMA")) {
        if (tab == QLatin1String("CMAC")) {
            withLevel("C", {"D1", "DR", "L1", "LR"});
            v.lngParameter1 = shift ? -1 : series;
        } else if (tab == QLatin1String("MAS")) {
            // The severity and origin chart drills on points 1 to 6 only; secondChart applies the
            // same limit.
            if (point < 1 || point > 6) return v;
            withLevel("S", {"MI", "MO", "SE", "TO", "UN"});
            v.lngParameter1 = shift ? -1 : series;
        } else if (series == 1 && tab == QLatin1String("LOCM")) {
            drill(QStringLiteral("LL1"));
        } else if (series == 1 && tab == QLatin1String("DOCM")) {
            drill(QStringLiteral("LD1"));
        } else if (series == 1 && tab == QLatin1String("OOCM")) {
            drill(QStringLiteral("LL1D1"));
        } else {
            return v;
        }
        v.lngParameter2 = point;
        return v;
    }

    if (code == QLatin1String("HPSCC")) {
        if (tab == QLatin1String("LNIR")) {
            // Series 1 and 3 open the same "LL1" list and are told apart only by lngParameter1.
            if (series != 1 && series != 3) return v;
            drill(QStringLiteral("LL1"));
        } else {
            const char* letter = tab == QLatin1String("HSCC")    ? "H"
                                 : tab == QLatin1String("DPIR")  ? "F"
                                 : tab == QLatin1String("DPNIR") ? "N"
                                 : tab == QLatin1String("DPCR")  ? "C"
                                                                 : nullptr;
            if (!letter || series < 1 || series > 3) return v;
            // The tab's letter is written twice, then 1 for series 1 or 2 for series 2 and 3:
            // series 3 of DPIR gives "FF2".
            drill(QString::fromLatin1(letter) + QString::fromLatin1(letter) + (series == 1 ? QLatin1Char('1') : QLatin1Char('2')));
        }
        v.lngParameter1 = series;
        v.lngParameter2 = point;
        return v;
    }

    if (code == QLatin1String("FTSH") || code == QLatin1String("SVPF")) {
        if (tab == QLatin1String("TIMING")) {
            if (series < 1) return v;
            // The letters follow the column order of BuildTimingTable's bars: S, U, F. Its rows
            // start at 0 while chart points start at 1, hence the point less 1. Shift leaves the
            // outcome letter in place and only clears the series below.
            drill(QStringLiteral("S") + bySeries(series, {"S", "U", "F"}));
            v.lngParameter2 = point - 1;
        } else if (tab == QLatin1String("INTERVALS") || tab == QLatin1String("SRVINT")) {
            drill(QStringLiteral("I"));
            v.lngParameter2 = point;
        } else if (isOneOf(tab, {"SUBRATE", "FAILED", "HEAT"})) {
            // Series 1 of the submission rate charts is ignored, so a drill comes from series 2 or
            // later.
            if (series < 2) return v;
            drill(tab == QLatin1String("SUBRATE") ? QStringLiteral("V")
                  : tab == QLatin1String("FAILED") ? QStringLiteral("F")
                                                   : QStringLiteral("H"));
            v.lngParameter2 = point;
        } else {
            return v;
        }
        v.lngParameter1 = shift ? -1 : series;
        return v;
    }

    if (code == QLatin1String("CALM")) {
        if (tab != QLatin1String("CALVPATTERN")) return v;
        const QString kind = shift ? QString() : bySeries(series, {"CC", "CD", "HC", "HD"});
        // This report sends the word ALL where the others send a code without its level, since
        // there is no base letter here and an empty parameter would be turned into a beep.
        drill(kind.isEmpty() ? QStringLiteral("ALL") : kind);
        v.lngParameter1 = shift ? -1 : series;
        v.lngParameter2 = point;
        return v;
    }

    if (code == QLatin1String("FTCO") || code == QLatin1String("FTPR")) {
        QString p;
        // Keeps apart two kinds of refusal: a tab without drill-down is ignored silently, while a
        // series without a letter on a tab that has one ends in a beep.
        bool known = true;
        if (tab == QLatin1String("CONCEPTION")) {
            // Tested before the letters are looked up; otherwise series 3 would give an empty
            // string and beep. The same holds for the early returns of the two tabs below.
            if (series == 3) return v;
            p = bySeries(series, {"-", "+"});
        } else if (code == QLatin1String("FTCO") && tab == QLatin1String("100D")) {
            if (series == 1) return v;
            p = series == 2 ? QStringLiteral("R") : series == 3 ? QStringLiteral("C") : QString();
        } else if (code == QLatin1String("FTCO") && tab == QLatin1String("EFFICIENCY")) {
            if (series == 4 || series == 5) return v;
            p = bySeries(series, {"E", "S", "P"});
        } else {
            known = false;
        }
        if (!known) return v;
        // Reached, for example, by series 4 of the 100D tab, which has neither an early return nor
        // a letter.
        if (p.isEmpty()) {
            beep();
            return v;
        }
        drill(p);
        v.lngParameter1 = series;
        v.lngParameter2 = point;
        return v;
    }

    if (code == QLatin1String("MMP")) {
        if (tab == QLatin1String("QUALITY")) drill(QStringLiteral("Q"));
        else if (tab == QLatin1String("SCATTERPLOT") && ctx.scatterHit) drill(QStringLiteral("S"));
        else return v;
        v.lngParameter1 = series;
        v.lngParameter2 = point;
        return v;
    }

    if (code == QLatin1String("MOLA")) {
        if (tab == QLatin1String("DATAINTEGRITY")) {
            drill(QStringLiteral("I"));
            v.lngParameter1 = shift ? -1 : series;
        } else if (isOneOf(tab, {"NEWLAME", "LAMERATES", "SOUNDRATES", "CHRONICRATES", "CURERATES"})) {
            // Series 3 is the only one that drills, in line with the order of the mobility rate
            // rows: rolling rate, single rate, cows.
            if (series != 3) return v;
            // CHRONICRATES needs two letters because "C" alone is taken by CURERATES.
            drill(tab == QLatin1String("NEWLAME")        ? QStringLiteral("N")
                  : tab == QLatin1String("LAMERATES")    ? QStringLiteral("L")
                  : tab == QLatin1String("SOUNDRATES")   ? QStringLiteral("S")
                  : tab == QLatin1String("CHRONICRATES") ? QStringLiteral("CH")
                                                         : QStringLiteral("C"));
            v.lngParameter1 = series;
        } else {
            return v;
        }
        v.lngParameter2 = point;
        return v;
    }
    return v;
}

// Answers for the two reports whose views have a lower chart, MBCS and HPMA; for any other code
// the click is ignored. It needs no drill context, since none of its values depend on the scale or
// the period on show.
DrillValues secondChart(const QString& code, const QString& tab, long series, long point, bool shift)
{
    DrillValues v;
    if (code == QLatin1String("MBCS")) {
        if (tab == QLatin1String("SCOREMONTHLY") || tab == QLatin1String("SCOREQUARTERLY")) {
            if (series < 2) return v;
            v.drill = true;
            v.strParameter1 = tab == QLatin1String("SCOREMONTHLY") ? QStringLiteral("ML") : QStringLiteral("QL");
            // The low scores start at 1.0: series 2 gives 1.0 and series 4 gives 2.0. They
            // complete the main chart's scores, which start at 4.0 on the same half-point scale.
            v.sngParameter1 = shift ? -1.0f : 1.0f + 0.5f * static_cast<float>(series - 2);
        } else if (tab == QLatin1String("SCORELACTATION")) {
            if (series < 2) return v;
            v.drill = true;
            v.strParameter1 = QStringLiteral("LL");
            v.sngParameter1 = static_cast<float>(series - 1);
        } else {
            v.beep = true;
            return v;
        }
        v.lngParameter2 = point;
        return v;
    }
    if (code == QLatin1String("HPMA") && tab == QLatin1String("MAS")) {
        if (point < 1 || point > 6) return v;
        v.drill = true;
        // Series 3 gives "VL1"; with Shift the bare "V" is sent and the series becomes -1.
        v.strParameter1 = QStringLiteral("V") + (shift ? QString() : bySeries(series, {"D1", "DR", "L1", "LR"}));
        v.lngParameter1 = shift ? -1 : series;
        v.lngParameter2 = point;
    }
    return v;
}

} // namespace

DrillValues SelectChartPoint(const QString& code, const QString& tabKey, bool secondChart, long series, long point,
                             bool shift, const DrillContext& ctx)
{
    // A point whose number is 0 is never drilled.
    if (point == 0) return DrillValues{};
    // The qualified name is needed: the bool parameter secondChart hides the function of the same
    // name.
    DrillValues v = secondChart ? reportviews::secondChart(code, tabKey, series, point, shift)
                                : mainChart(code, tabKey, series, point, shift, ctx);
    // Keeps the rule that a drill always carries a non-empty first parameter, whichever chart it
    // came from; a result without one is turned into a refused click.
    if (v.drill && v.strParameter1.isEmpty()) {
        v.drill = false;
        v.beep = true;
    }
    return v;
}

// Moves one of the two offsets in place and reports what to redraw and which buttons stay enabled.
// Views share the offsets: SCOREMONTHLY and SCORETREND both use lMonthStart2, so a step on one
// shifts the other as well. For a key without periods both offsets stay as they are and handled
// keeps its default.
PeriodStep StepChartPeriod(const QString& key, bool back, long& lMonthStart1, long& lMonthStart2, long occasions)
{
    PeriodStep s;
    long before = 0;
    auto upTo4 = [&](long& offset, PeriodRedraw redraw, bool backIncreases, long limit = 4) {
        before = offset;
        // True when this button raises the offset. Where going back raises it, Back counts up; for
        // 30MONTH, which runs forwards from birth, Back counts down. The offset stays within 0 and
        // the limit, and a step stopped at either end asks for no redraw.
        const bool up = back == backIncreases;
        if (up && offset < limit) ++offset;
        else if (!up && offset > 0) --offset;
        s.handled = true;
        s.redraw = offset != before ? redraw : PeriodRedraw::None;
    };
    if (key == QLatin1String("24MONTH")) {
        upTo4(lMonthStart1, PeriodRedraw::HerdHealth, true);
        // Worked out after the step, from the new offset. Offset 0 is the newest window, so there
        // is nothing to go forward to.
        s.forwardEnabled = lMonthStart1 > 0;
        s.backEnabled = lMonthStart1 < 4;
    } else if (key == QLatin1String("30MONTH")) {
        upTo4(lMonthStart2, PeriodRedraw::HerdHealth, false);
        // The tests are the other way round from 24MONTH, because here a higher offset is a later
        // stretch of time.
        s.forwardEnabled = lMonthStart2 < 4;
        s.backEnabled = lMonthStart2 > 0;
    } else if (key == QLatin1String("SCOREPLOT")) {
        upTo4(lMonthStart1, PeriodRedraw::Score, true);
        s.forwardEnabled = lMonthStart1 > 0;
        s.backEnabled = lMonthStart1 < 4;
    } else if (key == QLatin1String("SCOREMONTHLY") || key == QLatin1String("SCORETREND")) {
        upTo4(lMonthStart2, PeriodRedraw::Score, true);
        s.forwardEnabled = lMonthStart2 > 0;
        s.backEnabled = lMonthStart2 < 4;
    } else if (key == QLatin1String("TIMING")) {
        // Two positions: 0 and 1.
        before = lMonthStart1;
        // The offset serves as the page of the timing chart, so Back goes from page 1 to page 0,
        // the opposite direction to the other service views.
        if (back && lMonthStart1 > 0) --lMonthStart1;
        else if (!back && lMonthStart1 <= 0) ++lMonthStart1;
        s.handled = true;
        s.redraw = lMonthStart1 != before ? PeriodRedraw::Service : PeriodRedraw::None;
        s.forwardEnabled = lMonthStart1 <= 0;
        s.backEnabled = lMonthStart1 > 0;
    } else if (isOneOf(key, {"SUBRATE", "FAILED", "HEAT"})) {
        // Nothing limits the offset here, and each step asks for a redraw. The offset stays within
        // 0 to 4 only as long as the caller obeys the two enabled flags set below.
        lMonthStart2 += back ? 1 : -1;
        s.handled = true;
        s.redraw = PeriodRedraw::Service;
        s.forwardEnabled = lMonthStart2 > 0;
        s.backEnabled = lMonthStart2 < 4;
    } else if (key == QLatin1String("PREGNANCY")) {
        // Also steps without a limit of its own; the flags allow one window more than elsewhere,
        // up to offset 5.
        lMonthStart1 += back ? 1 : -1;
        s.handled = true;
        s.redraw = PeriodRedraw::Conception;
        s.forwardEnabled = lMonthStart1 > 0;
        s.backEnabled = lMonthStart1 < 5;
    } else if (isOneOf(key, {"DATAINTEGRITY", "NEWLAME", "LAMERATES", "SOUNDRATES", "CHRONICRATES", "CURERATES"})) {
        upTo4(lMonthStart1, PeriodRedraw::Mobility, true);
        s.forwardEnabled = lMonthStart1 > 0;
        // The same condition as mobilityrates::CanGoBack: at offset 1, going back needs 25 known
        // occasions, the first of the window that starts there.
        s.backEnabled = lMonthStart1 < 4 && occasions >= lMonthStart1 * 12 + 13;
    }
    return s;
}

// Tells three cases apart: a layout to redo, a known report on which the switch between days and
// months has no effect, and Unknown for a code found in no list. The comparisons are exact, so a
// new report code ends as Unknown until it is entered here.
DaysRelayout RelayoutForDays(const QString& code)
{
    if (code == QLatin1String("FTVA")) return DaysRelayout::VetsActionList;
    if (code == QLatin1String("EMED")) return DaysRelayout::EventList;
    if (code == QLatin1String("HHA") || code == QLatin1String("LCSR")) return DaysRelayout::HerdHealth;
    if (code == QLatin1String("FTSH") || code == QLatin1String("SVPF")) return DaysRelayout::ServiceDrillDown;
    if (code == QLatin1String("MBCS") || code == QLatin1String("HLMOB")) return DaysRelayout::ScoreDetail;
    if (code == QLatin1String("MACON")) return DaysRelayout::MastitisContribution;
    if (code == QLatin1String("COST") || code == QLatin1String("SALE") || code == QLatin1String("PPR") ||
        code == QLatin1String("WEIG"))
        return DaysRelayout::BeefPerformance;
    if (code == QLatin1String("MED") || code == QLatin1String("FEED") || code == QLatin1String("SMED"))
        return DaysRelayout::HealthLists;
    static const char* const kNothing[] = {
        "LREC", "BCMS", "NIHL", "MARG", "FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD",
        "SFDL", "SFNS", "SFFL", "SFET", "FIND", "FAPD", "FNIC", "FVAR", "RECS", "SNET", "SNAE", "DMPR", "DYPR",
        "DMQ", "DLLS", "DLHS", "ANIR", "SREL", "SMVT", "SPRM", "SLAM", "SFIN", "SSAL", "SSVP", "SLDT", "SLDN",
        "SFGN", "SLSW", "SEHS", "XX", "NOAHH", "FDCD", "FDCL", "FDLC", "MMCD", "HPSCC", "HPMA", "ISCC", "MCPS",
        "SCCAL", "CALM", "DOLC", "DOLD", "HLAL", "JFTD", "JCSR", "JHSG", "JRBY", "JHSF", "EREC", "EPRO", "PPN",
        "SBN", "MMN", "FUEX", "FTAT", "FTSU", "FTCO", "MHPS", "MMP", "MOLA", "HHAZ", "HOV", "ALLSUM", "FTAC",
        "HDSUM", "FTSUM", "PRSUM", "FTPR"};
    for (const char* c : kNothing)
        if (code == QLatin1String(c)) return DaysRelayout::Nothing;
    // The numbered feed and condition lists.
    auto numbered = [&](const char* stem, int last) {
        // Builds each code from the stem and a number from 1 to last: FDSE8 is found, FDSE9 is not
        // and ends as Unknown.
        for (int i = 1; i <= last; ++i)
            if (code == QLatin1String(stem) + QString::number(i)) return true;
        return false;
    };
    if (numbered("FDSE", 8) || numbered("FDSS", 8) || numbered("FDCS", 5) || numbered("FDCN", 5))
        return DaysRelayout::Nothing;
    return DaysRelayout::Unknown;
}

// Returns the whole new text and leaves it to the caller to display it. The result is put together
// from the two constants, not edited, so other words in current are lost when a caution is added
// or removed. Whichever caution comes first in time, the date caution stands on top.
QString CautionText(const QString& current, bool show, const QString& kind)
{
    const QString date = QString::fromLatin1(kDateCaution);
    const QString pregnancy = QString::fromLatin1(kPregnancyCaution);
    const QString gap = QStringLiteral("\r\n\r\n");
    const bool hasDate = current.contains(date);
    const bool hasPregnancy = current.contains(pregnancy);
    if (kind == QLatin1String("D")) {
        if (show) {
            // Showing a caution that is already there changes nothing, so repeated calls do not
            // double it.
            if (hasDate) return current;
            return hasPregnancy ? date + gap + pregnancy : date;
        }
        // Hiding keeps the other caution: with both on display, removing "D" leaves the pregnancy
        // text alone, without the blank line between them.
        return hasPregnancy ? pregnancy : QString();
    }
    if (kind == QLatin1String("P")) {
        if (show) {
            if (hasPregnancy) return current;
            return hasDate ? date + gap + pregnancy : pregnancy;
        }
        return hasDate ? date : QString();
    }
    // A kind other than "D" or "P" leaves the text as it was.
    return current;
}

} // namespace reportviews
