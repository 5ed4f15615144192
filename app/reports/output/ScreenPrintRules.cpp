/*
 * Holds the tables that decide how each report code's grid is printed. WidthAdjustFor turns column
 * names into a comma-separated list of width changes, one for each grid column. GridPlanFor turns
 * a code, with its tab, view and other facts, into a designer, a grid and an ordered list of
 * settings; it takes the computed widths ready-made from its facts, so they have to be worked out
 * first. IsPrintableCode has a separate list of codes. The branches of the two tables belong
 * together: a row that asks for computed widths relies on rules under the same code and
 * conditions.
 */
#include "app/reports/output/ScreenPrintRules.h"

#include <initializer_list>

namespace screenprint {

namespace {

// Compares exactly, upper and lower case included.
bool oneOf(const QString& s, std::initializer_list<const char*> list)
{
    for (const char* c : list)
        if (s == QLatin1String(c)) return true;
    return false;
}

// One width rule: named columns (or the columns from one named column to
// another, both included) and the adjustment they take; minusWidth takes the
// column's present width off instead.
struct Rule {
    // Used when from is empty. Names the grid does not have simply match nothing, so one rule can
    // serve several layouts.
    QStringList names;
    // A filled from makes this a span rule, and names is then not looked at.
    QString from, to;
    long value = 0;
    // When set, value is ignored and the entry becomes the negative of the column's present width.
    bool minusWidth = false;
};

Rule named(std::initializer_list<const char*> names, long value)
{
    Rule r;
    for (const char* n : names) r.names << QString::fromLatin1(n);
    r.value = value;
    return r;
}

Rule span(const char* from, const char* to, long value)
{
    Rule r;
    r.from = QString::fromLatin1(from);
    r.to = QString::fromLatin1(to);
    r.value = value;
    return r;
}

// Collects the width rules for one report code, in order of precedence, because WidthAdjustFor
// stops at the first rule that hits a column. lastColumn comes in as the last grid column, and a
// branch may change it to end the list elsewhere. A code without a branch gives no rules.
std::vector<Rule> rulesFor(const WidthFacts& f, long& lastColumn)
{
    const QString& c = f.code;
    const bool lt = f.longTags;
    std::vector<Rule> r;
    if (c == QLatin1String("STM")) {
        r.push_back(named({"BreedDesc", "SourceDestName", "SourceName", "DestName", "HaullierName"}, 1000));
    } else if (oneOf(c, {"LREC", "BCMS", "NIHL"})) {
        if (c == QLatin1String("LREC") && f.lrecCode3) {
            r.push_back(named({"LSEarTag"}, lt ? 100 : 300));
            r.push_back(named({"LSMgtCode"}, 100));
        } else {
            const bool nihl = c == QLatin1String("NIHL");
            Rule tag = named({"Tag"}, 0);
            // Takes the whole width off the column: a Tag column 900 wide gets the entry -900.
            tag.minusWidth = true;
            r.push_back(tag);
            // The extra width depends on both the code and the tag length: for "NIHL" it is 0 with
            // long tags and 175 without, for the other codes 200 and 400. An entry of 0 leaves the
            // column the same as if no rule named it.
            r.push_back(named({"LSEarTag"}, nihl ? (lt ? 0 : 175) : (lt ? 200 : 400)));
            r.push_back(named({"GenDamID", "DamID", "SireID"}, nihl ? (lt ? 0 : 210) : (lt ? 300 : 450)));
            r.push_back(named({"BSPSStatus"}, 250));
        }
    } else if (c == QLatin1String("FTVA")) {
        r.push_back(named({"LastCalved", "ActionDate"}, -135));
        r.push_back(named({"NoServes"}, -50));
        r.push_back(named({"DiM"}, -85));
        r.push_back(named({"Status"}, -110));
        r.push_back(named({"Group"}, -200));
        r.push_back(named({"Basis"}, -80));
    } else if (oneOf(c, {"FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD", "SFDL", "SFNS",
                         "SFFL", "SFET", "FAPD", "FNIC", "FVAR"})) {
        // The larger amount needs both conditions, short tags and a type starting with "B". Long
        // tags give 800 whatever the type is.
        r.push_back(named({"Name"}, !lt && f.lsType.startsWith(QLatin1Char('B')) ? 1000 : 800));
        r.push_back(named({"CalvedDate", "FirstServe", "LastServedDate"}, -150));
        r.push_back(named({"Heat"}, -500));
        r.push_back(named({"ServiceDays"}, -100));
        r.push_back(named({"FirstSire"}, 50));
        r.push_back(named({"OtherSires"}, 200));
        r.push_back(named({"NS"}, -100));
        r.push_back(named({"Dry", "PD", "CI", "DueDays", "PrevDays"}, -150));
    } else if (c == QLatin1String("DCPR")) {
        r.push_back(named({"LSMgtCode"}, -115));
        r.push_back(named({"NameOrTag"}, 100));
        r.push_back(named({"CalvedDate"}, -80));
        r.push_back(named({"LactNo", "CS"}, -120));
        r.push_back(named({"MilkTotKg", "MilkValue", "MilkKgDay", "MilkLastRec", "FeedTotKg", "FeedValue", "FeedAKg",
                           "FeedBKg", "KgKg", "LactPounds", "PoundsPerDay"},
                          130));
    } else if (c == QLatin1String("DMPR")) {
        r.push_back(named({"LSMgtCode"}, -300));
        r.push_back(named({"LSName"}, -400));
        r.push_back(named({"LCDate"}, -200));
        r.push_back(named({"CRYield", "CRFat", "CRProtein", "CRLactose", "CRCellCount", "LRYield", "LRFat",
                           "LRProtein", "LRLactose", "LRCellCount", "PRYield", "PRFat", "PRProtein", "PRLactose",
                           "PRCellCount"},
                          -80));
        r.push_back(named({"Status", "ConScore", "LactNo"}, -95));
    } else if (c == QLatin1String("DYPR")) {
        r.push_back(named({"LSMgtCode"}, -300));
        r.push_back(named({"LSName"}, -400));
        r.push_back(named({"LCDate"}, -200));
        r.push_back(named({"Status", "ConScore", "LactNo"}, -24));
    } else if (c == QLatin1String("SSAL")) {
        r.push_back(named({"BrdDesc"}, -50));
        r.push_back(named({"InvDate"}, -170));
        r.push_back(named({"Price", "PoundsPerKg", "Commission", "MLC", "MeatInsp", "Luck", "TotalCostCur",
                           "AvNetPrice", "AvNetPricePerKg"},
                          -50));
    } else if (oneOf(c, {"DLLS", "DLHS"})) {
        // The two codes share their columns but not all their amounts; CDate, for example, loses
        // 200 for "DLLS" and nothing for "DLHS".
        const bool lls = c == QLatin1String("DLLS");
        r.push_back(named({"Yield", "DIM"}, lls ? -250 : -200));
        r.push_back(named({"LSMgtCode"}, lls ? -300 : -200));
        r.push_back(named({"CDate"}, lls ? -200 : 0));
        r.push_back(named({"LCNo"}, 100));
        if (f.column) {
            // Ends the list at the DIM column. In a grid of 12 columns with DIM at index 7 the
            // list has 8 entries, for columns 0 to 7. If DIM is not found the list covers the
            // whole grid.
            if (const auto dim = f.column(QStringLiteral("DIM"))) lastColumn = *dim;
        }
    } else if (c == QLatin1String("CAF")) {
        r.push_back(named({"LCNo"}, -50));
        r.push_back(named({"CowCode", "CalfEarTag"}, -150));
        r.push_back(named({"CI"}, -100));
        r.push_back(named({"Sex"}, -250));
        r.push_back(named({"DoB"}, -200));
        r.push_back(named({"AgeInDays", "AgeInMonths"}, -275));
        r.push_back(named({"BirthWeight"}, -250));
        // A span takes in each column lying between the two, whatever its name, so a column
        // inserted there is narrowed too.
        r.push_back(span("Wt100", "Wt300", -250));
        r.push_back(named({"CurWeight"}, -250));
        r.push_back(named({"DLWG"}, -100));
        r.push_back(named({"Sire"}, lt ? -150 : 150));
        r.push_back(named({"DS", "NS", "DW"}, -200));
        r.push_back(named({"PedNo"}, -100));
        // This amount stays only when tags are short and the FosterCol column is present with a
        // width other than zero.
        long comment = -680;
        if (lt) {
            comment = -625;
        } else {
            const auto foster = f.column ? f.column(QStringLiteral("FosterCol")) : std::nullopt;
            // A foster column that is absent, has zero width or can't be measured leaves more
            // room, so the comment gives up 325 instead of 680. The width is asked for only after
            // the column and the callback are known to exist.
            if (!foster || !f.width || f.width(*foster) == 0) comment = -325;
        }
        r.push_back(named({"Comment"}, comment));
    } else if (c == QLatin1String("HHA")) {
        // The same columns get different amounts for the other-event layout: Comment gains 1385
        // there against 135, while Quarter gains nothing instead of 250.
        const bool other = f.hhaOtherEvent;
        r.push_back(named({"XLSName"}, other ? 300 : 100));
        r.push_back(named({"XLSMgtCode", "Breed", "Sex", "LSIDType", "Cost"}, 0));
        r.push_back(named({"Comment"}, other ? 1385 : 135));
        r.push_back(named({"Quarter"}, other ? 0 : 250));
        r.push_back(named({"Operator"}, other ? 200 : 0));
        r.push_back(named({"DayOfWeek"}, -50));
    } else if (oneOf(c, {"HPSCC", "HPMA", "CALM", "MACON", "HLMOB", "MBCS", "MOLA"})) {
        // For these codes the open tab decides, not the code. The four tabs are the ones for which
        // GridPlanFor asks for computed widths; another tab leaves the rules empty.
        const QString& t = f.tabKey;
        if (t == QLatin1String("SCCDETAIL")) {
            r.push_back(named({"Item"}, -400));
            // The span runs from Month18 to Month1 because it needs its left-hand column first.
            // With Month18 at index 3 and Month1 at 20, columns 3 to 20 each lose 205.
            r.push_back(span("Month18", "Month1", -205));
        } else if (t == QLatin1String("MADETAIL")) {
            r.push_back(named({"Item"}, -50));
            r.push_back(span("Month18", "Month1", -225));
        } else if (t == QLatin1String("CALMDETAIL")) {
            r.push_back(named({"Item"}, -412));
            r.push_back(span("Month18", "Month1", -111));
        } else if (t == QLatin1String("MACONDETAIL")) {
            r.push_back(named({"Description"}, -10));
            // Here Month1 is named first, the other way round from the three tabs above. A span
            // whose first column lies to the right of its second matches nothing.
            r.push_back(span("Month1", "Month18", -188));
        }
    } else if (c == QLatin1String("ISCC")) {
        r.push_back(named({"AnimalID"}, 600));
        r.push_back(named({"PreviousStatus", "CalvingStatus", "CurrentStatus"}, 100));
        r.push_back(named({"Notes"}, 500));
    } else if (c == QLatin1String("MCPS")) {
        r.push_back(named({"AnimalID"}, 400));
        r.push_back(named({"DiM"}, -450));
        r.push_back(named({"LactationNo"}, -150));
        r.push_back(named({"YieldToDate", "FatToDate", "ProteinToDate", "FatKgsToDate", "ProteinKgsToDate",
                           "CurrentYield", "CurrentFat", "CurrentProtein"},
                          -200));
        r.push_back(named({"LSMgtCode", "CMCasesToDate"}, -250));
    } else if (c == QLatin1String("SCCAL")) {
        r.push_back(named({"AnimalID"}, 400));
        r.push_back(named({"DiM"}, -450));
        r.push_back(named({"CalvingStatus", "CurrentStatus", "PreviousStatus", "LactationNo", "RecentEvents"}, -150));
        r.push_back(named({"SCCMinus3", "SCCMinus2", "SCCMinus1", "SCCCurrent", "LSMgtCode"}, -295));
        r.push_back(named({"Over200Count", "CMCases"}, -225));
        r.push_back(named({"CMQuarters"}, -100));
        r.push_back(named({"ContribnToHerd", "PDStatus"}, -200));
        r.push_back(named({"LastLame", "DryDate"}, -75));
    } else if (oneOf(c, {"DOLD", "DOLC"})) {
        r.push_back(named({"AnimalID"}, 595));
        r.push_back(named({"Notes", "LactationNo", "PDStatus", "DryDate", "DueDate", "CMLastDate"}, -100));
    } else if (c == QLatin1String("EMED")) {
        r.push_back(named({"Event", "Comment"}, -245));
    } else if (c == QLatin1String("MMN")) {
        // The home country is tested before the comment view, so the view makes no difference for
        // "I". When neither applies there are no rules, and GridPlanFor uses a fixed inset in that
        // case instead of computed widths.
        if (f.homeCountry == QLatin1String("I")) {
            r.push_back(named({"LSMgtCode", "DoD", "MannerOfDisposal", "PlaceOfDisposal"}, -100));
            r.push_back(named({"Status"}, -125));
            r.push_back(named({"TransactionID", "ReceiptID"}, -320));
        } else if (f.viewComment) {
            r.push_back(named({"LSEarTag", "LSMgtCode"}, -100));
            r.push_back(named({"Date", "SubmissionDate"}, -225));
            r.push_back(named({"AcceptDateTime"}, -150));
            r.push_back(named({"Holding"}, -160));
            r.push_back(named({"ReceiptID"}, -300));
            r.push_back(named({"Moved"}, -150));
        }
    } else if (c == QLatin1String("SBN")) {
        r.push_back(named({"LSEarTag"}, 100));
        r.push_back(named({"Comment"}, 500));
    }
    return r;
}

} // namespace

// Walks the columns from 0 and writes one number for each, so position in the text is the column
// index. For "EMED" with four columns, Event at 1 and Comment at 3, the result is "0,-245,0,-245".
// No rules gives an empty text and not a row of zeros, and so does a grid without columns.
QString WidthAdjustFor(const WidthFacts& f)
{
    long last = f.columnCount - 1;
    const std::vector<Rule> rules = rulesFor(f, last);
    if (rules.empty()) return {};
    // Without a lookup callback no name is found, so each entry stays 0.
    auto at = [&](const QString& name) -> std::optional<long> {
        if (!f.column) return std::nullopt;
        return f.column(name);
    };
    QStringList out;
    for (long i = 0; i <= last; ++i) {
        long entry = 0;
        for (const Rule& r : rules) {
            bool hit = false;
            if (!r.from.isEmpty()) {
                const auto a = at(r.from), b = at(r.to);
                // Both ends must be found, and both are included in the span.
                hit = a && b && *a <= i && i <= *b;
            } else {
                for (const QString& n : r.names) {
                    const auto c = at(n);
                    if (c && *c == i) {
                        hit = true;
                        break;
                    }
                }
            }
            if (hit) {
                entry = r.minusWidth ? -(f.width ? f.width(i) : 0) : r.value;
                // The first matching rule settles the column; later rules are neither added to it
                // nor allowed to replace it.
                break;
            }
        }
        out << QString::number(entry);
    }
    return out.join(QLatin1Char(','));
}

// Gives the settings as readable text in the order they are made, with the bare name for a setting
// that has no value, as in "FormToReturnTo=frmGenericAniReport; OrientationLandscape".
QString GridPlan::describe() const
{
    QStringList parts;
    for (const Setting& s : settings) {
        if (s.value.IsEmpty())
            parts << s.name;
        else
            parts << s.name + QLatin1Char('=') + s.text();
    }
    return parts.join(QLatin1String("; "));
}

namespace {

// Builds a row's settings in order.
struct Row {
    GridPlan plan;
    // A reference, so the facts must outlive the row. Rows are built and used up inside
    // GridPlanFor, where the facts are its own parameter.
    const GridFacts& f;
    Row(const GridFacts& facts, const char* designer, const char* grid, bool hides) : f(facts)
    {
        plan.designer = QString::fromLatin1(designer);
        plan.grid = QString::fromLatin1(grid);
        plan.hides = hides;
    }
    // The calls from here on each append one setting and return the row, so the order of a chain
    // is the order in which the designer receives its settings.
    Row& ret() { return add("FormToReturnTo", QStringLiteral("frmGenericAniReport")); }
    Row& land() { return add("OrientationLandscape"); }
    Row& port() { return add("OrientationPortrait"); }
    // The value is only a marker; the lines themselves are filled in when the job is run.
    Row& head() { return add("HeaderLines", QStringLiteral("HeaderLines")); }
    // The cast fixes the stored number at 32 bits, whatever size long has on the platform.
    Row& inset(long v) { return add("Inset", vb::Variant(static_cast<std::int32_t>(v))); }
    Row& font(long v) { return add("FontSize", vb::Variant(static_cast<std::int32_t>(v))); }
    Row& left(long v) { return add("PgLeftMargin", vb::Variant(static_cast<std::int32_t>(v))); }
    // A fixed list for grids whose columns are known beforehand. Its entries go by position from
    // column 0, so a change to the grid's columns means changing the list too.
    Row& widths(const char* list) { return add("WidthAdjust", QString::fromLatin1(list)); }
    // Uses the widths already present in the facts; nothing is calculated here.
    Row& computed() { return add("WidthAdjust", f.computedWidths); }
    Row& add(const char* name, const vb::Variant& v = vb::Variant())
    {
        // Appends without looking for an earlier setting of the same name, so naming one twice
        // would make it twice.
        plan.settings.push_back({QString::fromLatin1(name), v});
        return *this;
    }
};

} // namespace

// Picks the print plan by code first and by tab, view or other facts after that. An empty plan
// means there is nothing to print for the combination, and ShowGridDesigner then makes no
// designer. Each plan is copied out of its temporary row within the return statement, before the
// row is destroyed.
GridPlan GridPlanFor(const GridFacts& f)
{
    const QString& c = f.code;
    const QString& t = f.tabKey;
    const QString& v = f.view;
    // Grid and designer go in pairs throughout: the message grid with the generic report, the flex
    // grid with the flex report.
    const char* msg = "msgReport";
    const char* flex = "flexReport";
    const char* gen = "rptGenericReport";
    const char* flx = "rptGenericFlexReport";

    if (c == QLatin1String("STM")) {
        if (oneOf(t, {"STM_SREG", "STM_GREG", "STM_SMOV", "STM_GMOV"}))
            return Row(f, flx, flex, true).ret().land().head().left(300).computed().plan;
        return {};
    }
    if (oneOf(c, {"LREC", "BCMS", "NIHL"})) {
        // Follows the same test as the width rules, so the portrait page goes with the short rule
        // set for this layout.
        if (c == QLatin1String("LREC") && f.lrecCode3)
            return Row(f, flx, flex, false).ret().port().head().inset(0).computed().plan;
        // "NIHL" starts with no inset; the other two codes take 847.
        return Row(f, flx, flex, false).ret().land().head().inset(c == QLatin1String("NIHL") ? 0 : 847).computed().plan;
    }
    if (c == QLatin1String("WEIG")) return Row(f, gen, msg, true).ret().land().head().inset(272).plan;
    if (c == QLatin1String("COST"))
        return Row(f, gen, msg, false).ret().head().land().inset(222).widths("0,0,0,0,0,0,0,0,0,1000").plan;
    if (c == QLatin1String("SALE"))
        return Row(f, gen, msg, false).ret().head().land().widths("0,0,0,0,0,0,0,0,0,225").plan;
    if (c == QLatin1String("PPR"))
        return Row(f, gen, msg, false)
            .head()
            .ret()
            .land()
            .widths("0,0,-110,0,0,0,-50,-100,-300,0,0,0,0,-300,-300,-300,-300,-300,-150,-350,-200,-300,-300,0,0,0")
            .plan;
    if (c == QLatin1String("MARG"))
        return Row(f, gen, msg, false)
            .head()
            .ret()
            .port()
            .widths("0,-150,0,50,0,-100,0,-100,0,-89,0,-89,0,-89,0,-89,0,-89,0,-89,0,-89,0,-89")
            .plan;
    if (c == QLatin1String("ANIR")) return Row(f, gen, msg, false).ret().head().inset(920).plan;
    if (c == QLatin1String("SREL")) return Row(f, gen, msg, false).ret().head().inset(120).plan;
    if (c == QLatin1String("FTVA"))
        return Row(f, flx, flex, false).head().ret().port().add("SplitCriteriaItems", true).computed().plan;
    if (c == QLatin1String("FUEX")) return Row(f, gen, msg, false).head().ret().port().inset(1255).plan;
    if (oneOf(c, {"FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD", "SFDL", "SFNS", "SFFL",
                  "SFET", "FAPD", "FNIC", "FVAR"}))
        return Row(f, gen, msg, false).head().ret().land().computed().plan;
    if (c == QLatin1String("DCPR"))
        return Row(f, gen, msg, false).ret().land().font(10).head().inset(0).computed().plan;
    if (c == QLatin1String("DMPR"))
        return Row(f, flx, flex, false).ret().land().head().left(300).font(8).computed().plan;
    if (c == QLatin1String("DYPR")) {
        // This tab prints with its columns as they are: no computed widths and no font size, only
        // an inset.
        if (t == QLatin1String("BRINK")) return Row(f, flx, flex, false).ret().land().head().inset(400).plan;
        return Row(f, flx, flex, false).ret().land().head().font(8).computed().plan;
    }
    if (c == QLatin1String("SMVT"))
        return Row(f, gen, msg, false)
            .ret()
            .land()
            .font(9)
            .head()
            .widths("0,0,0,0,0,0,0,0,0,0,0,0,0,0,-73,-72")
            .inset(0)
            .plan;
    if (c == QLatin1String("SPRM")) return Row(f, gen, msg, false).ret().port().font(10).head().inset(400).plan;
    if (c == QLatin1String("SMED")) {
        // The wide layout has its own long width list and leaves out the font size and inset that
        // the normal layout sets. It is also the only one of the two that marks the plan as
        // hiding.
        if (f.smedWide)
            return Row(f, gen, msg, true)
                .ret()
                .land()
                .head()
                .widths("0,0,200,0,200,200,0,200,200,0,0,0,0,0,0,0,0,1000,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                        "0,0,0,0,0,1200")
                .plan;
        return Row(f, gen, msg, false).ret().land().font(10).head().widths("0,0,0,0,100,0,0,500,100").inset(450).plan;
    }
    if (c == QLatin1String("SLAM"))
        return Row(f, gen, msg, false).ret().port().font(10).head().widths("-200,-77,-77,-7,-200,-77,-77,-35,-35").plan;
    if (c == QLatin1String("SFIN"))
        return Row(f, gen, msg, false)
            .ret()
            .land()
            .font(10)
            .head()
            .widths("300,300,300,300,300,300,300,300,300")
            .inset(472)
            .plan;
    if (c == QLatin1String("SSAL")) return Row(f, gen, msg, false).ret().land().font(10).head().computed().inset(0).plan;
    if (c == QLatin1String("SLDT"))
        return Row(f, flx, flex, false)
            .ret()
            .inset(0)
            .land()
            .head()
            .widths("0,50,-105,-270,0,-500,-350,-150,-80,-270,0,0,50,-600,-50,0,50,-100,-1500,-1000,-640,-640,-640,-2000,"
                    "-300,-1050")
            .plan;
    if (c == QLatin1String("SLDN"))
        return Row(f, flx, flex, false)
            .ret()
            .inset(0)
            .land()
            .head()
            .widths("0,50,-100,0,50,-100,0,50,-100,-270,0,-50,-600,-600,-600,-600,-270,-1000,-300,-1000")
            .plan;
    if (c == QLatin1String("SFGN")) {
        Row r(f, gen, msg, false);
        r.ret();
        // Two columns are left out of the count, and more than seven others need the wide page: 10
        // columns leave 8 and print landscape, 9 leave 7 and print portrait.
        if (f.msgReportCols - 2 > 7)
            r.land();
        else
            r.port();
        return r.head().plan;
    }
    if (c == QLatin1String("SLSW"))
        return Row(f, flx, flex, false).ret().port().head().widths("0,0,-20,0,-175,-175,-175,-175,-175,-175").plan;
    if (c == QLatin1String("SSVP"))
        return Row(f, flx, flex, false).ret().port().head().widths("0,100,100,100,250,100,100,100").plan;
    if (c == QLatin1String("SEHS"))
        return Row(f, flx, flex, false)
            .ret()
            .port()
            .head()
            .widths("0,0,-200,-300,-25,0,0,-200,-300,-125,-125,-125,-80,-125")
            .plan;
    // The view decides here and the code plays no further part; views not named give an empty
    // plan.
    if (oneOf(c, {"SVPF", "FTSH"})) {
        if (oneOf(v, {"FTSHDRILLDOWN", "SVPFDRILLDOWN"}))
            return Row(f, gen, msg, false).ret().port().font(8).head().plan;
        if (v == QLatin1String("BULLPRF")) return Row(f, gen, msg, false).ret().port().font(10).head().inset(1132).plan;
        return {};
    }
    if (oneOf(c, {"DLLS", "DLHS"})) return Row(f, flx, flex, false).ret().port().head().computed().plan;
    // The length test comes first so that the fifth character exists before it is read. "FDSE8"
    // and "FDCS5" match, while "FDSE9" and "FDCS6" go on to the later tests and end with an empty
    // plan.
    if (oneOf(c, {"FDCD", "FDCL", "FDLC"}) ||
        (c.size() == 5 && (c.startsWith(QLatin1String("FDSE")) || c.startsWith(QLatin1String("FDSS"))) &&
         c.at(4) >= QLatin1Char('1') && c.at(4) <= QLatin1Char('8')) ||
        (c.size() == 5 && (c.startsWith(QLatin1String("FDCS")) || c.startsWith(QLatin1String("FDCN"))) &&
         c.at(4) >= QLatin1Char('1') && c.at(4) <= QLatin1Char('5')))
        return Row(f, gen, msg, false).ret().port().font(9).head().inset(2000).plan;
    if (c == QLatin1String("CAF")) return Row(f, flx, flex, false).ret().land().head().computed().font(8).plan;
    // The health treatment list and the medicine record book, like the feed
    // report, are laid out on the hierarchical grid.
    if (oneOf(c, {"FEED", "MED", "NOAHH"})) return Row(f, flx, flex, false).ret().land().head().plan;
    if (c == QLatin1String("LCSR")) {
        if (t == QLatin1String("DETAILS")) return Row(f, gen, msg, true).ret().port().head().inset(0).plan;
        return {};
    }
    if (c == QLatin1String("HHA")) {
        if (t != QLatin1String("DETAILS")) return {};
        Row r(f, gen, msg, true);
        r.ret().land().head().computed();
        // The inset is added last and only for the other-event layout, the same fact that changes
        // this code's width rules.
        if (f.hhaOtherEvent) r.inset(532);
        return r.plan;
    }
    if (oneOf(c, {"HPSCC", "HPMA", "CALM", "MACON", "HLMOB", "MBCS", "MOLA"})) {
        // Both tabs share one row and differ only in the inset, 1925 for the drill-down and 292
        // for the other.
        if (oneOf(t, {"DUEDETAIL", "CALMDRILLDOWN"}))
            return Row(f, gen, msg, true).ret().port().inset(t == QLatin1String("CALMDRILLDOWN") ? 1925 : 292).head().plan;
        if (oneOf(t, {"MACONDRILLDOWN", "MADRILLDOWN", "SCCDRILLDOWN", "SCOREDETAIL", "MOLADRILLDOWN"})) {
            Row r(f, gen, msg, true);
            r.ret();
            // The score detail always takes the wide page, the MACON drill-down only in its C
            // case, and the other drill-downs stay portrait.
            const bool land = t == QLatin1String("SCOREDETAIL") || (t == QLatin1String("MACONDRILLDOWN") && f.maconCaseC);
            if (land)
                r.land();
            else
                r.port();
            // This tests the report code and not the tab, so each tab in the group gets the inset
            // when the code is "MACON" and the C case holds.
            if (c == QLatin1String("MACON") && f.maconCaseC) r.inset(1247);
            return r.font(8).head().plan;
        }
        // The month columns of these tabs are narrowed through the computed widths, so a tab added
        // here needs rules in rulesFor as well.
        if (oneOf(t, {"SCCDETAIL", "MADETAIL", "CALMDETAIL", "MACONDETAIL"}))
            return Row(f, gen, msg, true).ret().land().computed().font(t == QLatin1String("MACONDETAIL") ? 7 : 8).head().plan;
        return {};
    }
    if (c == QLatin1String("ISCC")) return Row(f, gen, msg, true).ret().land().computed().inset(557).head().plan;
    if (c == QLatin1String("MCPS")) return Row(f, gen, msg, true).ret().land().computed().inset(232).font(8).head().plan;
    if (c == QLatin1String("SCCAL")) return Row(f, gen, msg, true).ret().land().computed().font(8).head().plan;
    if (oneOf(c, {"DOLD", "DOLC"})) return Row(f, gen, msg, true).ret().land().computed().head().plan;
    if (c == QLatin1String("EMED")) return Row(f, flx, flex, false).ret().port().computed().head().plan;
    if (c == QLatin1String("EREC")) return Row(f, flx, flex, false).ret().land().head().inset(0).plan;
    if (c == QLatin1String("EPRO")) return Row(f, flx, flex, false).ret().port().head().inset(1490).plan;
    if (c == QLatin1String("PPN")) {
        Row r(f, flx, flex, false);
        r.ret();
        const bool irl = f.homeCountry == QLatin1String("I");
        // Three insets for two page directions: 425 goes with portrait for home country "I", and
        // 870 with the comment view or 1670 without it go with landscape.
        r.inset(irl ? 425 : (f.viewComment ? 870 : 1670));
        if (irl)
            r.port();
        else
            r.land();
        return r.head().plan;
    }
    if (c == QLatin1String("MMN")) {
        // The three cases repeat the order of tests in rulesFor. The first two have width rules;
        // the last has none and is placed by its inset instead.
        if (f.homeCountry == QLatin1String("I")) return Row(f, flx, flex, false).ret().port().computed().head().plan;
        if (f.viewComment) return Row(f, flx, flex, false).ret().port().font(8).computed().head().plan;
        return Row(f, flx, flex, false).ret().port().inset(105).head().plan;
    }
    if (c == QLatin1String("SBN")) return Row(f, flx, flex, false).ret().inset(1577).computed().land().head().plan;
    if (c == QLatin1String("TBMS")) return Row(f, flx, flex, false).ret().inset(520).port().head().plan;
    if (c == QLatin1String("GPM")) {
        Row r(f, gen, msg, false);
        r.ret().port().head();
        // Section headings are wanted only when all groups are listed together. The two column
        // numbers come from the facts because they depend on how the grid was filled.
        if (f.gpmAllGroups) {
            r.add("ShowSectionHdr", true);
            r.add("SectionHdrCol", vb::Variant(static_cast<std::int32_t>(f.groupSortCol)));
            r.add("SectionHdrMarkerCol", vb::Variant(static_cast<std::int32_t>(f.headerIndCol)));
            r.add("SuppressLineAfterTitle", false);
        }
        return r.plan;
    }
    if (oneOf(c, {"FTCO", "FTSU", "MMP", "FTPR"})) {
        // The view is compared with all three names whichever of the four codes is open, so
        // "FTPR", which has no drill-down name of its own, prints only under one of these.
        if (oneOf(v, {"FTCODRILLDOWN", "FTSUDRILLDOWN", "MMPDRILLDOWN"}))
            return Row(f, gen, msg, true).ret().port().font(8).head().plan;
        return {};
    }
    if (c == QLatin1String("HLAL")) return Row(f, flx, flex, true).ret().land().font(8).head().plan;
    // The fertility action table prints as it stands in its grid.
    if (c == QLatin1String("FTAT")) return Row(f, flx, flex, false).ret().land().font(8).head().computed().plan;
    return {};
}

// Tells whether a code counts as printable at all, with no regard to tab or view. A true answer
// does not promise a grid plan: "RECS", "FIND" and "JHSG", for example, are listed here but have
// no row in GridPlanFor. The two lists are separate, so a code added to GridPlanFor has to be
// added here as well.
bool IsPrintableCode(const QString& c)
{
    static const char* const codes[] = {
        "STM",  "LREC", "BCMS", "NIHL", "WEIG", "COST", "SALE", "PPR",   "MARG",  "ANIR", "SREL", "FTVA", "FTNB",
        "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD",  "SFDL",  "SFNS", "SFFL", "SFET", "FAPD",
        "FNIC", "FVAR", "FUEX", "RECS", "SNET", "SNAE", "DCPR", "DMPR",  "DYPR",  "SMVT", "SPRM", "SMED", "SLAM",
        "SFIN", "SSAL", "SLDT", "SLDN", "SFGN", "SLSW", "SSVP", "SEHS",  "SVPF",  "FTSH", "DLLS", "DLHS", "FIND",
        "FDCD", "FDCL", "FDLC", "CAF",  "FEED", "LCSR", "HHA",  "HPSCC", "HPMA",  "CALM", "MACON", "HLMOB", "MBCS",
        "MOLA", "ISCC", "MCPS", "SCCAL", "DOLD", "DOLC", "EMED", "EREC", "EPRO",  "PPN",  "SBN",  "MMN",  "TBMS",
        "GPM",  "FTCO", "FTSU", "MMP",  "FTPR", "HLAL", "JFTD", "JCSR", "JRBY",  "JHSF",  "JHSG", "FTAT",
        "MED",  "NOAHH"};
    for (const char* x : codes)
        if (c == QLatin1String(x)) return true;
    // The numbered codes are checked by stem and digit instead of being listed one by one. The
    // ranges repeat those in GridPlanFor, 1 to 8 for the first two stems and 1 to 5 for the
    // others, and must change together with them.
    if (c.size() == 5) {
        const QString stem = c.left(4);
        const QChar d = c.at(4);
        if ((stem == QLatin1String("FDSE") || stem == QLatin1String("FDSS")) && d >= QLatin1Char('1') &&
            d <= QLatin1Char('8'))
            return true;
        if ((stem == QLatin1String("FDCS") || stem == QLatin1String("FDCN")) && d >= QLatin1Char('1') &&
            d <= QLatin1Char('5'))
            return true;
    }
    return false;
}

} // namespace screenprint
