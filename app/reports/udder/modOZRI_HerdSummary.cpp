// The herd summary's block of figures from the udder-health engine: infection
// dynamics, butterfat, protein and cell count with the cell-count chart and
// the NTI ratios; yield, 305-day yields, lactation length, herd structure and
// fertility now and a year ago; clinical-mastitis incidence and the year's
// losses.  One engine run in herd-summary mode, then a few passes over the
// cows' monthly slots.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/reports/udder/modOZRI_HerdEventLoop.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <set>
#include <vector>

namespace modOZRI_Indices {

namespace {

QString Fmt(double x, const char* pattern) { return vb::Format(vb::Variant(x), QString::fromLatin1(pattern)); }
// A figure formatted "###0" and read back as a whole number.
long Whole(double x) { return Fmt(x, "###0").toLong(); }
// Halves to the even number.
double SummaryRoundEven(double x) { return std::nearbyint(x); }
double RoundEven2(double x) { return std::nearbyint(x * 100) / 100; }

// The number a slot holds, read as the text's own number (blank-padded
// digits, the usual slot, without a text conversion); false when the slot
// holds none.
bool SummarySlotNumber(QStringView slot, double& out)
{
    qsizetype i = 0, e = slot.size();
    while (i < e && slot[i] == QLatin1Char(' ')) ++i;
    while (e > i && slot[e - 1] == QLatin1Char(' ')) --e;
    if (i == e) return false;
    // Slots are at most fifteen characters: the digits fit a whole number exactly.
    if (e - i <= 15) {
        std::int64_t whole = 0;
        qsizetype j = i;
        // (The zeros a number is padded with add nothing to it.)
        while (j < e && slot[j] == QLatin1Char('0')) ++j;
        for (; j < e; ++j) {
            const char16_t ch = slot[j].unicode();
            if (ch < u'0' || ch > u'9') break;
            whole = whole * 10 + (ch - u'0');
        }
        if (j == e) {
            out = double(whole);
            return true;
        }
    }
    bool ok = false;
    out = slot.mid(i, e - i).trimmed().toDouble(&ok);
    return ok;
}

// Where a field's run of slots lies in a cow's array, and how wide each slot is.
struct SummarySlotPlace {
    int pos = 0;
    int width = 0;
};
using SummarySlotPlaces = QHash<QString, SummarySlotPlace>;

// Where each field the cow pass reads lies, looked up once for the run.
struct SummaryFieldPlaces {
    SummarySlotPlace CI;
    SummarySlotPlace CMCowCase;
    SummarySlotPlace CMCowCaseD;
    SummarySlotPlace CMCowCaseDR;
    SummarySlotPlace CMCowCaseLR;
    SummarySlotPlace CMCowFatal;
    SummarySlotPlace CMCowMild;
    SummarySlotPlace CMCowModerate;
    SummarySlotPlace CMCowSevere;
    SummarySlotPlace CMCowToxic;
    SummarySlotPlace CMCowUnknown;
    SummarySlotPlace CalvedDate;
    SummarySlotPlace CowInHerd;
    SummarySlotPlace CowInHerdAtRec;
    SummarySlotPlace CowInMilk;
    SummarySlotPlace CowInMilkAtRec;
    SummarySlotPlace CurrentCellCount;
    SummarySlotPlace CurrentDP;
    SummarySlotPlace CurrentFat;
    SummarySlotPlace CurrentINF;
    SummarySlotPlace CurrentLIMI;
    SummarySlotPlace CurrentProtein;
    SummarySlotPlace CurrentYield;
    SummarySlotPlace DaysAtRiskDry;
    SummarySlotPlace DaysAtRiskLactation;
    SummarySlotPlace DiM;
    SummarySlotPlace DryDays;
    SummarySlotPlace DueDate;
    SummarySlotPlace FirstServeDate;
    SummarySlotPlace LactationNo;
    SummarySlotPlace LastComplete305LactNo;
    SummarySlotPlace LastComplete305Yield;
    SummarySlotPlace LastFullLactDiM;
    SummarySlotPlace LastServeDate;
    SummarySlotPlace MastitisDaysAtRisk;
    SummarySlotPlace NoServes;
    SummarySlotPlace PDDate;
    SummarySlotPlace PDResult;
    SummarySlotPlace PregnancyDate;
    SummarySlotPlace PrevCellCount;
    SummarySlotPlace PrevSCCThresh;
    SummarySlotPlace RecordingDate;
    SummarySlotPlace SCCOver200;
    SummarySlotPlace ThirtyDay;
    SummarySlotPlace ThisSCCThresh;
    SummarySlotPlace YieldToDate;

    explicit SummaryFieldPlaces(const SummarySlotPlaces& places)
    {
        auto place = [&places](QStringView name) { return places.value(name.toString()); };
        CI = place(u"CI");
        CMCowCase = place(u"CMCowCase");
        CMCowCaseD = place(u"CMCowCaseD");
        CMCowCaseDR = place(u"CMCowCaseDR");
        CMCowCaseLR = place(u"CMCowCaseLR");
        CMCowFatal = place(u"CMCowFatal");
        CMCowMild = place(u"CMCowMild");
        CMCowModerate = place(u"CMCowModerate");
        CMCowSevere = place(u"CMCowSevere");
        CMCowToxic = place(u"CMCowToxic");
        CMCowUnknown = place(u"CMCowUnknown");
        CalvedDate = place(u"CalvedDate");
        CowInHerd = place(u"CowInHerd");
        CowInHerdAtRec = place(u"CowInHerdAtRec");
        CowInMilk = place(u"CowInMilk");
        CowInMilkAtRec = place(u"CowInMilkAtRec");
        CurrentCellCount = place(u"CurrentCellCount");
        CurrentDP = place(u"CurrentDP");
        CurrentFat = place(u"CurrentFat");
        CurrentINF = place(u"CurrentINF");
        CurrentLIMI = place(u"CurrentLIMI");
        CurrentProtein = place(u"CurrentProtein");
        CurrentYield = place(u"CurrentYield");
        DaysAtRiskDry = place(u"DaysAtRiskDry");
        DaysAtRiskLactation = place(u"DaysAtRiskLactation");
        DiM = place(u"DiM");
        DryDays = place(u"DryDays");
        DueDate = place(u"DueDate");
        FirstServeDate = place(u"FirstServeDate");
        LactationNo = place(u"LactationNo");
        LastComplete305LactNo = place(u"LastComplete305LactNo");
        LastComplete305Yield = place(u"LastComplete305Yield");
        LastFullLactDiM = place(u"LastFullLactDiM");
        LastServeDate = place(u"LastServeDate");
        MastitisDaysAtRisk = place(u"MastitisDaysAtRisk");
        NoServes = place(u"NoServes");
        PDDate = place(u"PDDate");
        PDResult = place(u"PDResult");
        PregnancyDate = place(u"PregnancyDate");
        PrevCellCount = place(u"PrevCellCount");
        PrevSCCThresh = place(u"PrevSCCThresh");
        RecordingDate = place(u"RecordingDate");
        SCCOver200 = place(u"SCCOver200");
        ThirtyDay = place(u"ThirtyDay");
        ThisSCCThresh = place(u"ThisSCCThresh");
        YieldToDate = place(u"YieldToDate");
    }
};

// A mastitis case total of the year, by its field.
struct SummaryCaseField {
    QString name;
    SummarySlotPlace place;
};

// The slots of one cow's monthly details: each field a run of fixed-width slots,
// month 0 first.  Numbers are read from the slot in place; each field's run
// is found once for the cow, not again for every slot read.
class CowSlots {
public:
    explicit CowSlots(const vb::VariantArray& fields) : m_runs(fields.size())
    {
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const vb::Variant& v = fields[i];
            if (v.IsString()) {
                m_runs[i] = v.StringRef();
            } else {
                // A run held as anything but text is read as its text.
                m_texts.push_back(vb::NzStr(v));
                m_runs[i] = m_texts.back();
            }
        }
    }
    CowSlots(const CowSlots&) = delete;
    CowSlots& operator=(const CowSlots&) = delete;
    // The slot's text without its blanks (in place: the view lasts as long
    // as the cow's details).
    QStringView Code(const SummarySlotPlace& field, int m) const
    {
        // The engine pads its codes with blanks: those are cut here, and any
        // other white space about the code as trimming any text cuts it.
        QStringView s = Slot(field, m);
        qsizetype i = 0, e = s.size();
        while (i < e && s[i] == QLatin1Char(' ')) ++i;
        while (e > i && s[e - 1] == QLatin1Char(' ')) --e;
        s = s.sliced(i, e - i);
        if (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace())) return s.trimmed();
        return s;
    }
    bool Blank(const SummarySlotPlace& field, int m) const { return Code(field, m).isEmpty(); }
    double Num(const SummarySlotPlace& field, int m) const
    {
        double v = 0;
        return SummarySlotNumber(Slot(field, m), v) ? v : 0;
    }
    bool Flag(const SummarySlotPlace& field, int m) const { return Num(field, m) > 0; }

private:
    // Month m's slot of the field's run; empty when the cow has no such field.
    QStringView Slot(const SummarySlotPlace& place, int m) const
    {
        if (place.pos <= 0 || place.pos >= int(m_runs.size())) return {};
        const QStringView run = m_runs[std::size_t(place.pos)];
        const qsizetype at = qsizetype(m) * place.width;
        // The usual slot lies wholly inside its run.
        if (m >= 0 && place.width > 0 && at + place.width <= run.size()) return QStringView(run.data() + at, place.width);
        return run.mid(at, place.width);
    }

    std::vector<QStringView> m_runs;
    // The texts of runs not held as text (a list: its texts never move).
    std::list<QString> m_texts;
};

// The totals of one recording slot.
struct Recording {
    double RecDate = 0, RecTotYield = 0, RecTotTestedYield = 0, RecTotTestedFat = 0, RecTotTestedProtein = 0,
           RecTotSCC = 0, RecAvSCC = 0, LIMI = 0, COLIMI = 0, CODPNEW = 0, CODPUNINF = 0, CODPCUR = 0, CODPNOCU = 0,
           COCHRON = 0, InMilkCount = 0, InMilk30DCount = 0, SCCOver200Count = 0;
};

// Named totals of the two status columns (now, a year ago); a total no cow
// added to is empty.
class StatusTotals {
public:
    void Add(int k, const QString& name, double v)
    {
        m_values[k - 1][name] += v;
    }
    double operator()(int k, const QString& name) const { return m_values[k - 1].value(name, 0); }
    bool Set(int k, const QString& name) const { return m_values[k - 1].contains(name); }

private:
    std::array<QHash<QString, double>, 2> m_values;
};

// The mastitis totals of one slot (rows 1 to 12, row 4 from the case set).
using MastitisTotals = std::array<double, 13>;

// The due dates the figures read (a cow's calving interval projected from
// her due date: the cows in the herd at the latest recording with a calving)
// put into those cows' monthly details, when the run's selection did not give
// them: one selection of those cows alone works them out, not a selection of
// every cow the summary walks.  A cow whose due date is none keeps the
// slot's nought, as the run leaves it.
// Whether the run's notes of each cow's latest calving and service
// (CowLatestEvents) tell the cows the due-date selection can give a date: the
// events the run reads hold every product the selection takes for a calving
// (code "B"), a service (type "ZI") or an implant (code "U"), and each is
// told by its code alone (a service's product has none).
bool LatestEventsTellServices(jet::Database& db)
{
    jet::RecordsetPtr rs =
        db.OpenRecordset(QStringLiteral("SELECT DSIDNo, DSFixed, DSIDType, DSLTypeUse FROM Deadstock"), jet::dbOpenSnapshot);
    jet::Field& id = rs->Fields(QStringLiteral("DSIDNo"));
    jet::Field& code = rs->Fields(QStringLiteral("DSFixed"));
    jet::Field& kind = rs->Fields(QStringLiteral("DSIDType"));
    jet::Field& use = rs->Fields(QStringLiteral("DSLTypeUse"));
    std::set<std::int32_t> numbers;
    bool tell = true;
    for (; tell && !rs->EOF_(); rs->MoveNext()) {
        const QString fixed = vb::NzStr(code.Value()), type = vb::NzStr(kind.Value());
        // (A number given twice is read joined: its events are not told so.)
        if (id.Value().IsNull() || !numbers.insert(vb::CLng(id.Value())).second) tell = false;
        const bool service = type.trimmed().compare(QLatin1String("ZI"), Qt::CaseInsensitive) == 0;
        const QString trimmed = fixed.trimmed();
        const bool calvingOrImplant = trimmed.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ||
                                      trimmed.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
        if (!service && !calvingOrImplant) continue;
        if (!vb::NzStr(use.Value()).contains(QLatin1Char('B'))) tell = false;
        if (service && (type != QLatin1String("ZI") || !trimmed.isEmpty())) tell = false;
        if (!service && fixed != QLatin1String("B") && fixed != QLatin1String("U")) tell = false;
    }
    rs->Close();
    return tell;
}

} // namespace

namespace detail {

bool DueDatesFromEvents(jet::Database& db, const QString& strEnterprise, const std::vector<std::int32_t>& cows,
                        const CowLatestEventsMap& latestEvents,
                        std::vector<std::pair<std::int32_t, vb::Variant>>& dueDates)
{
    dueDates.clear();
    // (None are handed back unless all are told.)
    struct NoneUnlessTold {
        std::vector<std::pair<std::int32_t, vb::Variant>>& dates;
        bool told = false;
        ~NoneUnlessTold()
        {
            if (!told) dates.clear();
        }
    } result{dueDates};
    if (cows.empty()) return result.told = true;
    // Cattle read one by one (a stock type recorded as groups gives no due
    // dates), due on the service or implant day plus the days the service
    // or the sire carries and the species' gestation days, and no date held
    // back until the days to predict have passed.
    if (!strEnterprise.startsWith(QLatin1Char('B'))) return false;
    if (xavora::pf->IsAniTypeDiary(xavora::pf->GetLSField(cows.front(), QStringLiteral("LSIDType")).ToString()))
        return false;
    const QString species = strEnterprise.left(1);
    auto setting = [&species](const vb::DictionaryPtr& d) {
        const vb::Variant* item = d ? d->Find(vb::Variant(species)) : nullptr;
        return !item || item->IsNull() || item->IsEmpty() ? QString() : vb::CStr(*item);
    };
    const QString predict = setting(xavora::g->g_dicPredictDue), gestation = setting(xavora::g->g_dicGest);
    if (!predict.isEmpty() && predict != QLatin1String("0")) return false;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!gestation.isEmpty() && !digits.match(gestation).hasMatch()) return false;
    const double gestationDays = gestation.isEmpty() ? 0 : gestation.toDouble();

    // The products: each number once, and every product the statement takes
    // for a calving, service, implant, diagnosis or abortion among the
    // events the run reads, told by its exact code; the days each carries.
    std::unordered_map<std::int32_t, vb::Variant> days;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSFixed, DSIDType, DSLTypeUse, DSMilkQDays FROM Deadstock"), jet::dbOpenSnapshot);
        jet::Field& id = rs->Fields(QStringLiteral("DSIDNo"));
        jet::Field& code = rs->Fields(QStringLiteral("DSFixed"));
        jet::Field& kind = rs->Fields(QStringLiteral("DSIDType"));
        jet::Field& use = rs->Fields(QStringLiteral("DSLTypeUse"));
        jet::Field& milk = rs->Fields(QStringLiteral("DSMilkQDays"));
        bool tell = true;
        for (; tell && !rs->EOF_(); rs->MoveNext()) {
            if (id.Value().IsNull() || !days.emplace(vb::CLng(id.Value()), milk.Value()).second) tell = false;
            const QString fixed = vb::NzStr(code.Value()), type = vb::NzStr(kind.Value());
            const QString trimmed = fixed.trimmed();
            const bool service = type.trimmed().compare(QLatin1String("ZI"), Qt::CaseInsensitive) == 0;
            bool coded = false;
            for (const char* c : {"B", "U", "P", "A"})
                if (trimmed.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) coded = true;
            if (!service && !coded) continue;
            if (!vb::NzStr(use.Value()).contains(QLatin1Char('B'))) tell = false;
            if (service && (type != QLatin1String("ZI") || !trimmed.isEmpty())) tell = false;
            if (coded && fixed != trimmed.toUpper()) tell = false;
        }
        rs->Close();
        if (!tell) return false;
    }
    auto daysOf = [&days](const vb::Variant& product, double& out) {
        if (product.IsNull() || product.IsEmpty() || product.IsString()) return false;
        const double n = product.ToDouble();
        if (n != std::floor(n) || std::fabs(n) > 2147483647.0) return false;
        const auto it = days.find(std::int32_t(n));
        if (it == days.end() || it->second.IsNull() || it->second.IsEmpty() || it->second.IsString()) return false;
        out = it->second.ToDouble();
        return true;
    };

    QStringList numbers;
    for (const std::int32_t id : cows) numbers << QString::number(id);
    const QString list = numbers.join(QLatin1Char(','));
    // The cows the selection gives (the others of the list are none of its
    // rows), and which of them have a final departure (one statement: the
    // list costs more to read than the departures to count).
    std::set<std::int32_t> given, off;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Livestock.LSIDNo, (SELECT Count(*) FROM Movements WHERE Movements.MoveLSID = "
                           "Livestock.LSIDNo AND Movements.MoveLastType LIKE '*S*') AS Departures FROM Livestock "
                           "WHERE Livestock.LSDeleteInd <> 'R' AND Livestock.LSIDNo IN (") +
                list + QStringLiteral(")"),
            jet::dbOpenSnapshot);
        jet::Field& id = rs->Fields(QStringLiteral("LSIDNo"));
        jet::Field& departures = rs->Fields(QStringLiteral("Departures"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t cow = vb::CLng(id.Value());
            given.insert(cow);
            if (vb::CLng(departures.Value()) > 0) off.insert(cow);
        }
        rs->Close();
    }

    for (const std::int32_t id : given) {
        const auto it = latestEvents.find(id);
        if (it == latestEvents.end() || it->second.unsure) return false;
        const auto& events = it->second.fertility;
        // The lactation: from her latest calving counted as one.
        bool calved = false;
        double lastCalved = 0;
        for (const auto& e : events)
            if (e.kind == 'B' && e.counted && (!calved || e.day > lastCalved)) {
                lastCalved = e.day;
                calved = true;
            }
        const double from = calved ? lastCalved : 0;
        double pdPlus = 0, served = 0, out = 0, due = 0;
        for (const auto& e : events) {
            if (e.day < 0) return false;
            if (e.day < from) continue;
            if (e.kind == 'P' && e.result == '+') pdPlus = std::max(pdPlus, e.day);
            if ((e.kind == 'P' && e.result == '-') || e.kind == 'A') out = std::max(out, e.day);
            if (e.kind == 'S' || e.kind == 'U') {
                served = std::max(served, e.day);
                double carried = 0;
                if (!daysOf(e.kind == 'S' ? vb::Variant(e.product) : e.sire, carried)) return false;
                const double day = e.day + carried + gestationDays;
                if (day < 0) return false;
                due = std::max(due, day);
            }
        }
        // A cow off the farm is in calf by no service or diagnosis.
        if (off.count(id)) pdPlus = served = 0;
        const double inFert = pdPlus > served ? pdPlus : served;
        const bool inCalf = inFert > out && inFert > from;
        dueDates.emplace_back(id, vb::Variant(vb::CLng(vb::Variant(inCalf ? due : 0.0))));
    }
    return result.told = true;
}

} // namespace detail

namespace {

void PutDueDatesOfCowsInHerd(const QString& strHerdEnterprise, const vb::DictionaryPtr& dicMonthlyDetails,
                             const vb::DictionaryPtr& dicMDMap, const CowLatestEventsMap* latestEvents)
{
    if (!dicMonthlyDetails || !dicMDMap) return;
    auto place = [&dicMDMap](const char* name) {
        const QString field = QString::fromLatin1(name);
        const vb::Variant* pos = dicMDMap->Find(vb::Variant(field));
        return pos ? SummarySlotPlace{int(vb::CLng(*pos)), clsOZRIReports::FieldWidth(field)} : SummarySlotPlace{};
    };
    const SummarySlotPlace inHerd = place("CowInHerd"), calved = place("CalvedDate"), due = place("DueDate");
    if (due.pos <= 0 || due.width <= 0) return;
    // A cow whose latest calving of a lactation came after her every service
    // and implant (her events after the recording date too) has no due date
    // from the selection (it dates only a service or implant on or after that
    // calving): she is not asked for.
    if (latestEvents && !LatestEventsTellServices(*xavora::g->DBDll)) latestEvents = nullptr;
    auto cannotBeDue = [latestEvents](std::int32_t id) {
        if (!latestEvents) return false;
        const auto it = latestEvents->find(id);
        if (it == latestEvents->end()) return false;
        const CowLatestEvents& e = it->second;
        return e.hasCalved && (!e.hasServed || e.served < e.calved);
    };
    QStringList cows;
    std::vector<std::int32_t> ids;
    for (const vb::Variant& key : dicMonthlyDetails->Keys()) {
        // (The selection takes a list of animal numbers, each above nought.)
        const std::int32_t id = vb::CLng(key);
        const CowSlots cow(dicMonthlyDetails->Item(key).ArrayRef());
        if (id > 0 && cow.Flag(inHerd, 1) && cow.Num(calved, 1) > 0 && !cannotBeDue(id)) {
            cows << QString::number(id);
            ids.push_back(id);
        }
    }
    if (cows.isEmpty()) return;

    std::vector<std::pair<std::int32_t, vb::Variant>> dueDates;
    // The run's own events give the dates the selection would, where they
    // can be told from them; otherwise the selection works them out.
    if (!latestEvents || !detail::DueDatesFromEvents(*xavora::g->DBDll, strHerdEnterprise, ids, *latestEvents, dueDates)) {
        detail::ReadDueDateSelection(
            strHerdEnterprise, cows.join(QLatin1Char(',')), QStringLiteral("TEMP_HERD_SUMMARY_DUE"),
            [&dueDates](jet::Database& db, const QString& query) {
                // (A selection of animals recorded as groups gives no due dates.)
                if (!detail::SelectionGivesDueDates(db, query)) return;
                // (Without the columns and joins the due dates do not read; the
                // whole selection when that statement cannot be read.)
                jet::RecordsetPtr rs;
                const QString due =
                    detail::SelectionColumnsSQL(db, query, {QStringLiteral("XLSIDNo"), QStringLiteral("DueDateSort")});
                if (!due.isEmpty()) {
                    try {
                        rs = db.OpenRecordset(QStringLiteral("SELECT XLSIDNo, DueDateSort FROM (") + due +
                                                  QStringLiteral(") AS TQ"),
                                              jet::dbOpenSnapshot);
                    } catch (const vb::Error&) {
                        rs.reset();
                    }
                }
                if (!rs)
                    rs = db.OpenRecordset(QStringLiteral("SELECT XLSIDNo, DueDateSort FROM [") + query + QStringLiteral("]"),
                                          jet::dbOpenSnapshot);
                jet::Field& id = rs->Fields(QStringLiteral("XLSIDNo"));
                jet::Field& date = rs->Fields(QStringLiteral("DueDateSort"));
                for (; !rs->EOF_(); rs->MoveNext()) dueDates.emplace_back(vb::CLng(id.Value()), date.Value());
                rs->Close();
            });
    }

    // Month 1's slot as the run writes a day: its whole number zero-padded
    // to the width (the last digits of a longer one).
    for (const auto& [cow, date] : dueDates) {
        if (date.IsNull() || date.IsEmpty()) continue;
        const vb::Variant key(cow);
        const vb::Variant* item = dicMonthlyDetails->Find(key);
        if (!item || !item->IsArray()) continue;
        vb::VariantArray months = item->ArrayRef();
        if (due.pos >= int(months.size()) || !months[std::size_t(due.pos)].IsString()) continue;
        QString run = months[std::size_t(due.pos)].StringRef();
        if (run.size() < 2 * due.width) continue;
        const double day = std::floor(vb::Date(date.ToDouble()).serial);
        const QString digits = QString(due.width, QLatin1Char('0')) + QString::number(std::llround(day));
        run.replace(due.width, due.width, digits.right(due.width));
        months[std::size_t(due.pos)] = vb::Variant(run);
        dicMonthlyDetails->SetItem(key, vb::Variant(std::move(months)));
    }
}

OZRIReportTable NewTable(int rows, int cols, const vb::Variant& initial)
{
    OZRIReportTable t(std::size_t(rows) + 1);
    for (int r = 1; r <= rows; ++r) t[std::size_t(r)].assign(std::size_t(cols) + 1, initial);
    return t;
}

} // namespace

namespace detail {

QString SelectionNumbersSQL(const QString& strSelectionSQL)
{
    return SelectionColumnsSQL(strSelectionSQL, {QStringLiteral("XLSIDNo")});
}

QString SelectionNumbersSQL(jet::Database& db, const QString& strAniSelectQuery)
{
    return SelectionColumnsSQL(db, strAniSelectQuery, {QStringLiteral("XLSIDNo")});
}

QString SaveSelectionNumbers(jet::Database& db, const QString& strAniSelectQuery, const QString& strQueryName)
{
    const QString sql = SelectionNumbersSQL(db, strAniSelectQuery);
    if (sql.isEmpty()) return strAniSelectQuery;
    xavora::DAO_ADO->DBDeleteTempQuery(strQueryName);
    try {
        db.CreateQueryDef(strQueryName, sql);
    } catch (const vb::Error&) {
        // A name the conditions read without its table's (one of the joins
        // left out): the selection is read whole.
        xavora::DAO_ADO->DBDeleteTempQuery(strQueryName);
        return strAniSelectQuery;
    }
    return strQueryName;
}

void ReadDueDateSelection(const QString& strEnterprise, const QString& strCowList, const QString& strPrefix,
                          const std::function<void(jet::Database&, const QString&)>& read)
{
    auto sel = std::dynamic_pointer_cast<clsAniSelectSQL>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
    if (!sel) vb::Raise(91, QStringLiteral("modOZRI_Indices"), QStringLiteral("Object variable or With block variable not set"));
    const QString pcid = xavora::g->g_strPCID;
    const QString query = strPrefix + QStringLiteral("_Q") + pcid;
    const QString subQuery = strPrefix + QStringLiteral("_SUBQ") + pcid;
    sel->SubQueryName = subQuery;
    sel->Selection->LSIDType = strEnterprise;
    sel->Selection->LSIDNoList = strCowList;
    sel->Returns->DueDate = true;
    // The selection's working queries are made, read and taken away in one
    // transaction: one commit, not one for each of them.
    jet::Database& db = *xavora::g->DBDll;
    db.BeginTrans();
    try {
        xavora::DAO_ADO->DBDeleteTempQuery(query);
        db.CreateQueryDef(query, sel->sql());
        read(db, query);
        xavora::DAO_ADO->DBDeleteTempQuery(query);
        xavora::DAO_ADO->DBDeleteTempQuery(subQuery);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace detail

void BuildHerdSummaryFigures(const vb::DictionaryPtr& dicMonthlyDetails, const vb::DictionaryPtr& dicMDMap,
                             const HerdSummaryInputs& in, OZRIReportTable& vntFigures, OZRIReportTable& vntHerdCounts,
                             OZRIReportTable& vntInfection, OZRIReportTable& vntSCCChart, double& dblNTILact,
                             double& dblNTIDry, const std::function<void()>& incrementProgress)
{
    auto progress = [&] {
        if (incrementProgress) incrementProgress();
    };
    const int N = in.lngLastYearsMonth;
    const int Q = N <= 3 ? N - 1 : 3;
    const int lastSlot = N + 22;

    vntFigures = NewTable(19, 4, vb::Variant(0));
    for (int r : {1, 7}) vntFigures[std::size_t(r)].assign(5, vb::Variant(QStringLiteral("0.0")));
    for (int r : {12, 13}) vntFigures[std::size_t(r)].assign(5, vb::Variant(QStringLiteral("0.00")));
    vntHerdCounts = NewTable(7, 2, vb::Variant(0));
    vntInfection = NewTable(6, 4, vb::Variant(QStringLiteral("0.0")));
    vntSCCChart = NewTable(3, 18, vb::Variant(0));
    vntSCCChart[1].assign(19, vb::Variant(QString()));
    dblNTILact = 0;
    dblNTIDry = 0;
    // No recording within the year leaves no room for a figure: the initial values stand.
    if (N < 2) return;

    SummarySlotPlaces positions;
    if (dicMDMap)
        for (const vb::Variant& key : dicMDMap->Keys()) {
            const QString name = key.ToString();
            positions.insert(name, SummarySlotPlace{int(vb::CLng(dicMDMap->Item(key))), clsOZRIReports::FieldWidth(name)});
        }

    std::vector<Recording> rec(std::size_t(lastSlot) + 1);
    StatusTotals st;
    std::vector<MastitisTotals> mast(std::size_t(N) + 1, MastitisTotals{});
    std::vector<std::set<long>> caseSets(std::size_t(N) + 1);

    const SummaryFieldPlaces at(positions);
    std::vector<SummaryCaseField> caseFields;
    for (const char* f : {"CMCowMild", "CMCowModerate", "CMCowSevere", "CMCowToxic", "CMCowFatal", "CMCowUnknown"}) {
        const QString name = QString::fromLatin1(f);
        caseFields.push_back({name, positions.value(name)});
    }

    // The year's cases by severity, added up here and taken into the totals
    // after the cow pass (a total by name for every cow and month cost more
    // than the rest of the pass).
    std::array<double, 6> caseTotals{};
    bool caseAdded = false;

    // A cow's services since her last calving (every cow's, in the herd or
    // not).  The totals are whole numbers of days and services, the same
    // whichever order the cows are added in.
    auto services = [&st](int k, double FS, double LS, double CD, double S) {
        if (FS > 0) {
            if (CD > 0) {
                st.Add(k, QStringLiteral("DaysToFirstServe"), (FS - CD) + 1);
                st.Add(k, QStringLiteral("DaysToFirstServeCows"), 1);
            }
            if (LS > 0 && S > 0) {
                st.Add(k, QStringLiteral("DaysBetweenServes"), LS - FS);
                st.Add(k, QStringLiteral("DaysBetweenServesCows"), 1);
            }
        }
        st.Add(k, QStringLiteral("TotalServes"), S);
        if (S > 0) st.Add(k, QStringLiteral("TotalServesCows"), 1);
    };

    // ---- The cow pass.
    bool firstCow = true;
    const std::vector<vb::Variant> keys = dicMonthlyDetails ? dicMonthlyDetails->Keys() : std::vector<vb::Variant>{};
    for (const vb::Variant& key : keys) {
        const vb::Variant& item = dicMonthlyDetails->Item(key);
        const CowSlots cow(item.ArrayRef());
        for (int m = 1; m <= lastSlot; ++m) {
            const double c = cow.Num(at.CurrentCellCount, m);
            const double y = cow.Num(at.CurrentYield, m) / 1000;

            if (m < N) {
                if (c > 0 && c != 99999) {
                    const double f = cow.Num(at.CurrentFat, m) / 1000;
                    const double p = cow.Num(at.CurrentProtein, m) / 1000;
                    rec[std::size_t(m)].RecTotTestedYield += y;
                    rec[std::size_t(m)].RecTotTestedFat += f * y;
                    rec[std::size_t(m)].RecTotTestedProtein += p * y;
                }
                // The year's milk lost to high cell counts: 5 per cent of the
                // yield for each further 200 above 200.
                if (c > 199 && c != 99999) st.Add(1, QStringLiteral("YieldLoss"), ((c - 200) / 200 * 0.05) * y);
                for (std::size_t i = 0; i < caseFields.size(); ++i) caseTotals[i] += cow.Num(caseFields[i].place, m);
                caseAdded = true;
            }

            if (m == 1 || m == N) {
                const int k = m == 1 ? 1 : 2;
                const long L = long(cow.Num(at.LactationNo, m));
                const bool inHerd = cow.Flag(at.CowInHerd, m);
                const bool inMilk = cow.Flag(at.CowInMilk, m);
                const QString heiferOrCow = L == 1 ? QStringLiteral("Heifer") : L >= 2 ? QStringLiteral("Cow") : QString();
                // Yield to date and days in milk.
                if (inHerd && !cow.Blank(at.DiM, m)) {
                    const double ytd = cow.Num(at.YieldToDate, m);
                    const double dim = cow.Num(at.DiM, m);
                    st.Add(k, QStringLiteral("YldToDate"), ytd / 1000);
                    if (inMilk) st.Add(k, QStringLiteral("DiMToDate"), dim);
                    if (ytd > 0) st.Add(k, QStringLiteral("DiMToDateWithYield"), dim);
                }
                if (inMilk && !heiferOrCow.isEmpty()) st.Add(k, QStringLiteral("InMilk") + heiferOrCow + QStringLiteral("Count"), 1);
                if (!heiferOrCow.isEmpty()) {
                    if (cow.Flag(at.CowInMilkAtRec, m))
                        st.Add(k, QStringLiteral("InMilkAtRec") + heiferOrCow + QStringLiteral("Count"), 1);
                    else if (cow.Flag(at.CowInHerdAtRec, m))
                        st.Add(k, QStringLiteral("Dry") + heiferOrCow + QStringLiteral("Count"), 1);
                }
                // Cows rising over their cell-count threshold, and falling back under it.
                {
                    const double t = cow.Num(at.ThisSCCThresh, m);
                    const double pc = cow.Num(at.PrevCellCount, m);
                    const double pt = cow.Num(at.PrevSCCThresh, m);
                    const QString kind = cow.Blank(at.ThirtyDay, m) ? QStringLiteral("Lact") : QStringLiteral("Dry");
                    if (c > t && pc <= pt) st.Add(k, QStringLiteral("NTI") + kind + QStringLiteral("Inc"), 1);
                    if (c <= t && pc > pt) st.Add(k, QStringLiteral("NTI") + kind + QStringLiteral("Dec"), 1);
                }
                if (L == 0 && cow.Flag(at.CowInHerdAtRec, m) && cow.Num(at.PregnancyDate, m) > 0)
                    st.Add(k, QStringLiteral("InCalfReplacements"), 1);
                if (inHerd) {
                    const long K = long(cow.Num(at.LastComplete305LactNo, m));
                    const double y305 = cow.Num(at.LastComplete305Yield, m);
                    QString who;
                    if (K == 1 && (L == 1 || L == 2)) who = QStringLiteral("Heifer");
                    else if (K >= 2 && (L == K || L == K + 1)) who = QStringLiteral("Cow");
                    if (!who.isEmpty()) {
                        st.Add(k, QStringLiteral("305") + who + QStringLiteral("YieldTot"), y305 / 1000);
                        if (y305 > 0) st.Add(k, QStringLiteral("305") + who + QStringLiteral("s"), 1);
                    }
                    const double lactLength = cow.Num(at.LastFullLactDiM, m);
                    if (lactLength > 0) {
                        st.Add(k, QStringLiteral("HdInHerdCount"), 1);
                        st.Add(k, QStringLiteral("LastFullLactDiM"), lactLength);
                    }
                }
                // Services.
                const double FS = cow.Num(at.FirstServeDate, m);
                const double LS = cow.Num(at.LastServeDate, m);
                const double CD = cow.Num(at.CalvedDate, m);
                const double S = cow.Num(at.NoServes, m);
                services(k, FS, LS, CD, S);
                if (inHerd && CD > 0) {
                    // Calving interval: projected from the due date now, as recorded a year ago.
                    const double DD = cow.Num(at.DueDate, m);
                    if (k == 1 && DD > 0 && DD <= std::floor(in.dtmThisRecDate.serial) + 200) {
                        st.Add(k, QStringLiteral("CI"), (DD - CD) + 1);
                        st.Add(k, QStringLiteral("CICows"), 1);
                    } else if (cow.Num(at.CI, m) > 0) {
                        st.Add(k, QStringLiteral("CI"), cow.Num(at.CI, m));
                        st.Add(k, QStringLiteral("CICows"), 1);
                    }
                    // Conception.
                    const double PG = cow.Num(at.PregnancyDate, m);
                    const double R = cow.Num(at.RecordingDate, m);
                    double E = 0;
                    if (LS > 0 || PG > 0) {
                        E = PG;
                        if (LS > 0 && PG > 0) {
                            E = std::min(LS, PG);
                        } else if (LS > 0) {
                            const double pd = cow.Num(at.PDDate, m);
                            const bool diagnosedOrNot = pd == 0 || cow.Flag(at.PDResult, m);
                            if (diagnosedOrNot && R - LS >= 50) E = LS;
                        } else {
                            E = PG - in.lngSrv2PD;
                        }
                    }
                    if (R - CD >= 200) {
                        st.Add(k, QStringLiteral("Empty200DCows"), 1);
                        if (E == 0 || E - CD >= 200) st.Add(k, QStringLiteral("Empty200D"), 1);
                    }
                    if (R - CD >= 100) {
                        st.Add(k, QStringLiteral("Pregnant100DCows"), 1);
                        if (E > 0 && E - CD <= 100) st.Add(k, QStringLiteral("Pregnant100D"), 1);
                    }
                }
            }

            Recording& r = rec[std::size_t(m)];
            if (firstCow) r.RecDate = cow.Num(at.RecordingDate, m);
            r.RecTotYield += y;
            if (c != 99999) r.RecTotSCC += c * y;
            const QStringView inf = cow.Code(at.CurrentINF, m);
            if (inf == QLatin1String("COUNINF") || inf == QLatin1String("CORECV")) r.LIMI += 1;
            if (inf == QLatin1String("COCHRON")) r.COCHRON += 1;
            if (cow.Code(at.CurrentLIMI, m) == QLatin1String("COLIMI")) {
                r.COLIMI += 1;
                r.LIMI += 1;
            }
            if (!cow.Blank(at.ThirtyDay, m)) {
                r.InMilk30DCount += 1;
                const QStringView dp = cow.Code(at.CurrentDP, m);
                if (dp == QLatin1String("CODPNEW")) r.CODPNEW += 1;
                else if (dp == QLatin1String("CODPUNINF")) r.CODPUNINF += 1;
                else if (dp == QLatin1String("CODPCUR")) r.CODPCUR += 1;
                else if (dp == QLatin1String("CODPNOCU")) r.CODPNOCU += 1;
            }
            r.InMilkCount += cow.Flag(at.CowInMilkAtRec, m) ? 1 : 0;
            r.SCCOver200Count += cow.Flag(at.SCCOver200, m) ? 1 : 0;

            if (m <= N && cow.Flag(at.CowInHerd, m) && cow.Num(at.LactationNo, m) > 0) {
                MastitisTotals& t = mast[std::size_t(m)];
                t[1] += 1;
                // Each slot read once, the sums taken in the same order.
                const double cases = cow.Num(at.CMCowCase, m), casesD = cow.Num(at.CMCowCaseD, m);
                const double ci = cow.Num(at.CI, m), dryDays = cow.Num(at.DryDays, m);
                t[2] += cow.Num(at.MastitisDaysAtRisk, m);
                t[3] += cases;
                if (cases > 0) caseSets[std::size_t(m)].insert(vb::CLng(key));
                t[5] += casesD - cow.Num(at.CMCowCaseDR, m);
                t[6] += cow.Num(at.DaysAtRiskDry, m);
                t[7] += cases - casesD - cow.Num(at.CMCowCaseLR, m);
                t[8] += cow.Num(at.DaysAtRiskLactation, m);
                t[9] += ci;
                if (ci > 0) t[10] += 1;
                t[11] += dryDays;
                if (dryDays > 0) t[12] += 1;
            }
        }
        firstCow = false;
        progress();
    }

    // The cows the run passed over: off the farm before the first month end,
    // the same in every month, and read by no other figure.
    for (const OZRIPassedOverCow& c : in.passedOverCows)
        for (int k = 1; k <= 2; ++k)
            services(k, c.dblFirstServeDate, c.dblLastServeDate, c.dblCalvedDate, c.dblNoServes);

    if (caseAdded)
        for (std::size_t i = 0; i < caseFields.size(); ++i) st.Add(1, caseFields[i].name, caseTotals[i]);

    // ---- The yield-weighted average cell count of each slot.
    for (int m = 1; m <= lastSlot; ++m) {
        Recording& r = rec[std::size_t(m)];
        r.RecAvSCC = r.RecTotYield == 0 ? 0 : SummaryRoundEven(r.RecTotSCC / r.RecTotYield);
        progress();
    }

    // ---- The year's losses.
    vntHerdCounts[6][1] = Fmt(in.dblMilkPrice * st(1, QStringLiteral("YieldLoss")), "###0.00");
    vntHerdCounts[7][1] = Fmt(in.dblCostFatal * st(1, QStringLiteral("CMCowFatal"))
                                  + in.dblCostSevere * (st(1, QStringLiteral("CMCowSevere")) + st(1, QStringLiteral("CMCowToxic")))
                                  + in.dblCostMild
                                        * (st(1, QStringLiteral("CMCowMild")) + st(1, QStringLiteral("CMCowModerate"))
                                           + st(1, QStringLiteral("CMCowUnknown"))),
                              "###0.00");

    // ---- Infection dynamics and the cell-count chart: the current pass, then the year before.
    for (int pass = 1; pass <= 2; ++pass) {
        long w1 = 0, w2 = 0, w3 = 0;
        // Per position: the denominators and numerators of the six rates.
        std::vector<std::array<double, 7>> den(static_cast<std::size_t>(N)), num(static_cast<std::size_t>(N));
        for (int m = lastSlot; m >= 1; --m) {
            const Recording& r = rec[std::size_t(m)];
            const bool takesPart = r.RecDate > 0 && m != N && (pass == 1 || m > N);
            if (takesPart) {
                const int p = pass == 1 ? (m < N ? m : m - 1) : m - N;
                if (p == 20) w1 = Whole(r.RecAvSCC);
                if (p == 19) w2 = Whole(r.RecAvSCC);
                if (p >= 1 && p <= N - 1) {
                    auto& d = den[std::size_t(p)];
                    auto& u = num[std::size_t(p)];
                    d = {0, r.LIMI, r.CODPNEW + r.CODPUNINF, r.CODPCUR + r.CODPNOCU, r.InMilk30DCount, r.InMilkCount, r.InMilkCount};
                    u = {0, r.COLIMI, r.CODPNEW, r.CODPCUR, r.CODPNEW + r.CODPNOCU, r.COCHRON, r.SCCOver200Count};
                }
                if (p == 1) {
                    auto rates = [&](int col, int from, int to) {
                        for (int row = 1; row <= 6; ++row) {
                            double dd = 0, nn = 0;
                            for (int q = from; q <= to; ++q) {
                                dd += den[std::size_t(q)][std::size_t(row)];
                                nn += num[std::size_t(q)][std::size_t(row)];
                            }
                            if (dd != 0) vntInfection[std::size_t(row)][std::size_t(col)] = Fmt(nn / dd * 100, "###0.0");
                        }
                    };
                    if (pass == 1) {
                        rates(1, 1, 1);
                        rates(2, 1, Q);
                        rates(3, 1, N - 1);
                    } else {
                        rates(4, 1, 1);
                    }
                }
                if (pass == 1 && p >= 1 && p <= 18) {
                    const std::size_t col = std::size_t(19 - p);
                    if (p != 18) {
                        w1 = w2;
                        w2 = w3;
                    }
                    w3 = Whole(r.RecAvSCC);
                    vntSCCChart[1][col] = vb::Format(vb::Variant(vb::Date(r.RecDate)), QStringLiteral("dd-mmm-yy"));
                    vntSCCChart[2][col] = Fmt(double(w1 + w2 + w3) / 3, "###0");
                    vntSCCChart[3][col] = Fmt(r.RecAvSCC, "###0");
                }
            }
            progress();
        }
    }

    // ---- Clinical-mastitis incidence: columns 1 and 4, then 2 and 3.
    auto incidence = [&](int col, int from, int to) {
        MastitisTotals T{};
        for (int m = from; m <= to; ++m) {
            for (std::size_t i = 1; i <= 12; ++i) T[i] += mast[std::size_t(m)][i];
            T[4] += double(caseSets[std::size_t(m)].size());
        }
        const std::size_t c = std::size_t(col);
        if (T[2] > 0) vntFigures[16][c] = Fmt(T[3] * 100 / (T[2] / 365), "###0");
        if (T[1] > 0) vntFigures[17][c] = Fmt(T[4] / T[1] * 100, "###0.0");
        if (T[6] > 0) vntFigures[18][c] = Fmt(T[5] / (T[6] / 365), "###0.00");
        if (T[8] > 0) {
            const long A = T[10] != 0 ? Whole(T[9] / T[10]) : 0;
            const long D = T[12] != 0 ? Whole(T[11] / T[12]) : 0;
            long span = A - D - 30;
            if (span < 1) span = 420;
            vntFigures[19][c] = Fmt(T[7] / (T[8] / double(span)), "###0.00");
        }
    };
    incidence(1, 1, 1);
    incidence(4, N, N);
    incidence(2, 1, Q);
    incidence(3, 1, N - 1);

    // ---- Yield per cow per day and the herd at the recording.
    for (int k = 1; k <= 2; ++k) {
        const std::size_t c = std::size_t(k);
        if (st(k, QStringLiteral("DiMToDateWithYield")) != 0)
            vntFigures[1][c] = Fmt(st(k, QStringLiteral("YldToDate")) / st(k, QStringLiteral("DiMToDateWithYield")), "###0.0");
        const char* counts[] = {"InMilkAtRecHeiferCount", "InMilkAtRecCowCount", "DryHeiferCount", "DryCowCount"};
        for (std::size_t row = 1; row <= 4; ++row) {
            const QString name = QString::fromLatin1(counts[row - 1]);
            vntHerdCounts[row][c] = st.Set(k, name) ? vb::Variant(long(st(k, name))) : vb::Variant();
        }
    }
    progress();
    progress();

    // ---- NTI: cows rising over their threshold against cows falling back.
    auto nti = [&](const char* kind) {
        const double inc = st(1, QStringLiteral("NTI%1Inc").arg(QLatin1String(kind)));
        const double dec = st(1, QStringLiteral("NTI%1Dec").arg(QLatin1String(kind)));
        if (dec != 0) return RoundEven2(inc / dec);
        const double v = RoundEven2(inc);
        return v == 1 ? 1.1 : v;
    };
    dblNTILact = nti("Lact");
    dblNTIDry = nti("Dry");
    progress();

    // ---- In-calf replacements, 305-day yields, days in milk and lactation length.
    for (int k = 1; k <= 2; ++k) {
        const std::size_t c = std::size_t(k);
        vntHerdCounts[5][c] = vb::Variant(long(st(k, QStringLiteral("InCalfReplacements"))));
        if (st(k, QStringLiteral("305Cows")) > 0)
            vntFigures[2][c] = Fmt(st(k, QStringLiteral("305CowYieldTot")) / st(k, QStringLiteral("305Cows")), "###0");
        if (st(k, QStringLiteral("305Heifers")) > 0)
            vntFigures[3][c] = Fmt(st(k, QStringLiteral("305HeiferYieldTot")) / st(k, QStringLiteral("305Heifers")), "###0");
        const double inMilk = st(k, QStringLiteral("InMilkCowCount")) + st(k, QStringLiteral("InMilkHeiferCount"));
        if (inMilk > 0) vntFigures[15][c] = Fmt(st(k, QStringLiteral("DiMToDate")) / inMilk, "###0");
        if (st(k, QStringLiteral("HdInHerdCount")) > 0)
            vntFigures[4][c] = Fmt(st(k, QStringLiteral("LastFullLactDiM")) / st(k, QStringLiteral("HdInHerdCount")), "###0");
    }
    progress();
    progress();

    // ---- Butterfat, protein and cell count: the latest and the previous
    // recording, the last three and the year.
    {
        double F = 0, P = 0, S = 0, Y = 0;
        bool threeDone = false;
        auto put = [&](std::size_t col, double fat, double prot, double scc, double yield) {
            vntFigures[12][col] = Fmt(fat / yield, "###0.00");
            vntFigures[13][col] = Fmt(prot / yield, "###0.00");
            vntFigures[14][col] = Fmt(scc / yield, "###0");
        };
        for (int m = 1; m <= N - 1; ++m) {
            const Recording& r = rec[std::size_t(m)];
            F += r.RecTotTestedFat;
            P += r.RecTotTestedProtein;
            S = SummaryRoundEven(S + r.RecTotSCC);
            Y += r.RecTotTestedYield;
            if ((m == 1 || m == 2) && r.RecTotTestedYield != 0)
                put(m == 1 ? 2 : 1, r.RecTotTestedFat, r.RecTotTestedProtein, r.RecTotSCC, r.RecTotTestedYield);
            if (m == 3) {
                if (Y != 0) put(3, F, P, S, Y);
                threeDone = true;
            }
            progress();
        }
        if (Y != 0) {
            if (!threeDone) put(3, F, P, S, Y);
            put(4, F, P, S, Y);
        }
        progress();
    }

    // ---- Fertility: services, calving interval, pregnancy and empty rates.
    for (int k = 1; k <= 2; ++k) {
        const std::size_t c = std::size_t(k);
        auto ratio = [&](std::size_t row, const char* top, const char* bottom, const char* pattern, double factor = 1) {
            const double d = st(k, QString::fromLatin1(bottom));
            if (d != 0) vntFigures[row][c] = Fmt(factor * st(k, QString::fromLatin1(top)) / d, pattern);
            return d != 0;
        };
        ratio(5, "DaysToFirstServe", "DaysToFirstServeCows", "###0");
        ratio(6, "DaysBetweenServes", "DaysBetweenServesCows", "###0");
        ratio(7, "TotalServes", "TotalServesCows", "###0.0");
        if (ratio(8, "CI", "CICows", "###0")) vntFigures[9][c] = vb::Variant(vb::NzStr(vntFigures[8][c]).toDouble() - 283);
        ratio(10, "Pregnant100D", "Pregnant100DCows", "###0", 100);
        ratio(11, "Empty200D", "Empty200DCows", "###0", 100);
    }
    progress();
}

void GetHerdSummaryUdderHealth(const QString& strHerdEnterprise, vb::Date dtmThisRecDate, vb::Date dtmLastYearDate,
                               const QString& strAnimalQuery, vb::Variant& vntFigures, vb::Variant& vntHerdCounts,
                               vb::Variant& vntInfection, vb::Variant& vntSCCChart, double& dblNTILact,
                               double& dblNTIDry, vb::Currency curMilkPrice, CShowProgress* objProgress)
{
    HerdSummaryInputs in;
    in.dtmThisRecDate = dtmThisRecDate;
    in.dblMilkPrice = curMilkPrice.ToDouble();
    in.lngSrv2PD = vb::CLng(vb::Variant(
        xavora::pf->GetParameterField(QStringLiteral("BMSrv2PD"), true, false, QStringLiteral("35")).toDouble()));

    // The recordings of the last year: the first date on or before the year-ago date gives its number.
    std::int32_t N = 0;
    {
        Animal_Functions::DateListPtr rsDates, rsAll;
        Animal_Functions::GetRecordingDatesRS(strHerdEnterprise, rsDates, rsAll, false, false, 0, QString(), QString(),
                                              false, true, false);
        const double yearAgo = std::floor(dtmLastYearDate.serial);
        std::int32_t count = 0;
        if (rsDates && rsDates->State() == jet::ado::adStateOpen) {
            if (!(rsDates->BOF_() && rsDates->EOF_())) rsDates->MoveFirst();
            for (; !rsDates->EOF_(); rsDates->MoveNext()) {
                ++count;
                if (N == 0 && vb::NzDbl(rsDates->Fields(QStringLiteral("Code")).Value()) <= yearAgo) N = count;
            }
            rsDates->Close();
        }
        if (N == 0) N = count + 2;
    }

    std::int32_t lngLast3Month = 0;
    vb::DictionaryPtr dicMonthlyDetails, dicMDMap;
    bool blnNoRecordings = false;
    // The run reads only the numbers of the selection's cows (their due
    // dates too, when it gives them): a selection that gives no due dates is
    // read through a query of its numbers alone, without the joins that only
    // give its other columns.
    jet::Database& db = *xavora::g->DBDll;
    const bool selectionDueDates = detail::SelectionGivesDueDates(db, strAnimalQuery);
    const QString numbersQuery = QStringLiteral("TEMP_HERD_SUMMARY_COWS_Q") + xavora::g->g_strPCID;
    const QString cows = selectionDueDates || strAnimalQuery.trimmed().isEmpty()
                             ? strAnimalQuery
                             : detail::SaveSelectionNumbers(db, strAnimalQuery, numbersQuery);
    const bool ownCows = cows != strAnimalQuery;
    // (Each cow's latest calving and service, for the due dates read below.)
    CowLatestEventsMap latestEvents;
    try {
        ProcessUdderHealthIndices(QStringLiteral("HDSUM"), dtmThisRecDate, strHerdEnterprise, cows, false, false, false,
                                  QString(), QString(), N + 21, true, true, N, lngLast3Month, false, true,
                                  dicMonthlyDetails, dicMDMap, objProgress, blnNoRecordings, {}, &in.passedOverCows,
                                  selectionDueDates ? nullptr : &latestEvents);
    } catch (...) {
        if (ownCows) xavora::DAO_ADO->DBDeleteTempQuery(numbersQuery);
        throw;
    }
    if (ownCows) xavora::DAO_ADO->DBDeleteTempQuery(numbersQuery);
    in.lngLastYearsMonth = N;
    if (!selectionDueDates) PutDueDatesOfCowsInHerd(strHerdEnterprise, dicMonthlyDetails, dicMDMap, &latestEvents);
    // A passed-over cow takes the two steps her finishing and her figures
    // would have taken: the progress ends where it always did.
    if (objProgress && !in.passedOverCows.empty()) objProgress->IncrementProgress(long(2 * in.passedOverCows.size()));

    // What a clinical case costs by severity (a missing parameter costs nothing).
    auto cost = [](const char* name) {
        return vb::Currency::FromDouble(xavora::pf->GetParameterField(QString::fromLatin1(name), true).toDouble()).ToDouble();
    };
    in.dblCostMild = cost("CMCostMild");
    in.dblCostSevere = cost("CMCostSevere");
    in.dblCostFatal = cost("CMCostFatal");

    OZRIReportTable figures, herdCounts, infection, chart;
    BuildHerdSummaryFigures(dicMonthlyDetails, dicMDMap, in, figures, herdCounts, infection, chart, dblNTILact, dblNTIDry,
                            objProgress ? std::function<void()>([objProgress] { objProgress->IncrementProgress(1); })
                                        : std::function<void()>());
    vntFigures = ReportTableVariant(figures);
    vntHerdCounts = ReportTableVariant(herdCounts);
    vntInfection = ReportTableVariant(infection);
    vntSCCChart = ReportTableVariant(chart);
}

} // namespace modOZRI_Indices
