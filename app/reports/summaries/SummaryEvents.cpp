// The herd event stream of the fertility and production summaries read into
// plain values, and what both summaries share around their walks.
#include "app/reports/summaries/SummaryEvents.h"

#include "app/animals/rules/MilkRecordingDates.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "app/Globals.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace summarydata {

namespace {

std::int32_t dayValue(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.Type() == vb::VarType::Date) return static_cast<std::int32_t>(std::floor(vb::CDate(v).serial));
    return static_cast<std::int32_t>(std::floor(vb::NzDbl(v)));
}

std::shared_ptr<CLivestock> heldAnimal(std::int32_t lsid)
{
    auto holder = std::dynamic_pointer_cast<CAnimalsMain>(modDLLCore::g_objAnimalsMain);
    if (!holder || !holder->Animals()) return nullptr;
    return holder->Animals()->Item(QString::number(lsid));
}

} // namespace

int EventTypeSort(QChar type)
{
    static const QString order = QStringLiteral("ABRLMSDZ");
    const int i = static_cast<int>(order.indexOf(type));
    return i < 0 ? 9 : i + 1;
}

std::vector<SummaryEvent> ReadSummaryEvents(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<SummaryEvent> out;
    if (!rs || rs->State() != jet::ado::adStateOpen || (rs->BOF_() && rs->EOF_())) return out;
    jet::ado::Fields& f = rs->Fields();
    auto idx = [&](const char* name) { return f.Item(QString::fromLatin1(name)); };
    const jet::ado::Field lsid = idx("LSIDNo");
    const jet::ado::Field day = idx("EventDateSort");
    const jet::ado::Field type = idx("EventType");
    const jet::ado::Field lact = idx("LactNo");
    const jet::ado::Field dim = idx("DaysInMilk");
    const jet::ado::Field serveNo = idx("ServeNo");
    const jet::ado::Field preg = idx("ServePregnant");
    const jet::ado::Field due = idx("ServeDueLong");
    const jet::ado::Field yield = idx("RecordingYield");
    const jet::ado::Field fat = idx("RecordingFat");
    const jet::ado::Field prot = idx("RecordingProtein");
    const jet::ado::Field lactose = idx("RecordingLactose");
    const jet::ado::Field scc = idx("RecordingSCC");
    const jet::ado::Field cull = idx("CullDate");
    const jet::ado::Field dueDate = idx("DueDate");
    out.reserve(static_cast<std::size_t>(std::max<long>(0, rs->RecordCount())));
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        SummaryEvent e;
        e.lsid = static_cast<std::int32_t>(vb::NzDbl(lsid.Value()));
        e.day = dayValue(day.Value());
        const QString t = vb::NzStr(type.Value());
        e.type = t.isEmpty() ? QChar() : t.at(0).toUpper();
        e.lactNo = static_cast<std::int32_t>(vb::NzDbl(lact.Value()));
        e.daysInMilk = static_cast<std::int32_t>(vb::NzDbl(dim.Value()));
        e.serveNo = static_cast<std::int32_t>(vb::NzDbl(serveNo.Value()));
        e.servePregnant = vb::NzDbl(preg.Value()) != 0;
        e.serveDue = static_cast<std::int32_t>(vb::NzDbl(due.Value()));
        e.yield = vb::NzDbl(yield.Value());
        e.fat = vb::NzDbl(fat.Value());
        e.protein = vb::NzDbl(prot.Value());
        e.lactose = vb::NzDbl(lactose.Value());
        e.scc = vb::NzDbl(scc.Value());
        e.cullDay = dayValue(cull.Value());
        e.dueDate = vb::NzDbl(dueDate.Value()) != 0;
        out.push_back(e);
    }
    rs->MoveFirst();
    return out;
}

std::shared_ptr<jet::ado::Recordset> NewSummaryEventRecordset()
{
    using namespace jet::ado;
    auto rs = std::make_shared<Recordset>();
    Fields& f = rs->Fields();
    f.Append(QStringLiteral("LSIDNo"), adInteger);
    f.Append(QStringLiteral("EventDate"), adVarWChar, 8);
    f.Append(QStringLiteral("EventDateSort"), adInteger);
    f.Append(QStringLiteral("EventType"), adVarWChar, 1);
    f.Append(QStringLiteral("EventTypeSort"), adInteger);
    f.Append(QStringLiteral("LactNo"), adInteger);
    f.Append(QStringLiteral("DaysInMilk"), adInteger);
    f.Append(QStringLiteral("LameLesion"), adInteger);
    f.Append(QStringLiteral("LameLastOccurence"), adDate);
    f.Append(QStringLiteral("ServeNo"), adInteger);
    f.Append(QStringLiteral("ServePregnant"), adBoolean);
    f.Append(QStringLiteral("ServeDueLong"), adInteger);
    f.Append(QStringLiteral("RecordingYield"), adDouble);
    f.Append(QStringLiteral("RecordingFat"), adDouble);
    f.Append(QStringLiteral("RecordingProtein"), adDouble);
    f.Append(QStringLiteral("RecordingLactose"), adDouble);
    f.Append(QStringLiteral("RecordingSCC"), adDouble);
    f.Append(QStringLiteral("CullDate"), adDate);
    f.Append(QStringLiteral("LastMastitisOccurence"), adDate);
    f.Append(QStringLiteral("DueDate"), adBoolean);
    rs->Open();
    return rs;
}

void AddSummaryEvent(jet::ado::Recordset& rs, const SummaryEvent& e)
{
    rs.AddNew();
    auto set = [&](const char* name, const vb::Variant& v) { rs.Fields(QString::fromLatin1(name)) = v; };
    set("LSIDNo", vb::Variant(e.lsid));
    set("EventDate", vb::Variant(vb::Format(vb::Variant(DateOfDay(e.day)), QStringLiteral("dd/mm/yy"))));
    set("EventDateSort", vb::Variant(e.day));
    set("EventType", vb::Variant(QString(e.type)));
    set("EventTypeSort", vb::Variant(std::int32_t(EventTypeSort(e.type))));
    set("LactNo", vb::Variant(e.lactNo));
    set("DaysInMilk", vb::Variant(e.daysInMilk));
    set("LameLesion", vb::Variant(std::int32_t(0)));
    set("LameLastOccurence", vb::Variant(vb::Date()));
    set("ServeNo", vb::Variant(e.serveNo));
    set("ServePregnant", vb::Variant(e.servePregnant));
    set("ServeDueLong", vb::Variant(e.serveDue));
    set("RecordingYield", vb::Variant(e.yield));
    set("RecordingFat", vb::Variant(e.fat));
    set("RecordingProtein", vb::Variant(e.protein));
    set("RecordingLactose", vb::Variant(e.lactose));
    set("RecordingSCC", vb::Variant(e.scc));
    set("CullDate", vb::Variant(DateOfDay(e.cullDay)));
    set("LastMastitisOccurence", vb::Variant(vb::Date()));
    set("DueDate", vb::Variant(e.dueDate));
    rs.Update();
}

AnimalYields ProgramAnimalYields()
{
    AnimalYields y;
    y.Lactation305 = [](std::int32_t lsid, vb::Date at, double& kg305, std::int32_t& lact305) {
        auto a = heldAnimal(lsid);
        if (!a) return false;
        double kg = 0;
        std::int32_t lact = 0;
        a->GetLactationAmounts(kg, kg305, at, &lact, &lact305, true);
        return true;
    };
    y.LactationAmounts = [](std::int32_t lsid, vb::Date at, double& kgLact, std::int32_t& lactNo, double& kg305,
                            std::int32_t& lact305) {
        auto a = heldAnimal(lsid);
        if (!a) return false;
        a->GetLactationAmounts(kgLact, kg305, at, &lactNo, &lact305, true);
        return true;
    };
    y.Yield365 = [](std::int32_t lsid, vb::Date end, double& kg365, std::int32_t& days, std::int32_t& lactNo) {
        auto a = heldAnimal(lsid);
        if (!a) return false;
        a->Get365Yield(end, kg365, &days, vb::Date(), true, &lactNo);
        return true;
    };
    return y;
}

QString FormatNumber(double value, const char* format)
{
    return vb::Format(vb::Variant(value), QString::fromLatin1(format));
}

QString Figure(double numerator, double divisor, const char* format)
{
    if (!(divisor > 0)) return QString();
    return FormatNumber(numerator / divisor, format);
}

std::int32_t DayOf(vb::Date d) { return static_cast<std::int32_t>(std::floor(d.serial)); }
vb::Date DateOfDay(std::int32_t day) { return vb::Date(double(day)); }

QString FigureDate(std::int32_t day)
{
    if (day == 0) return QString();
    return vb::Format(vb::Variant(DateOfDay(day)), QStringLiteral("dd mmm 'yy"));
}

std::int32_t AddMonths(std::int32_t day, int months)
{
    return DayOf(vb::DateAdd(QStringLiteral("m"), months, DateOfDay(day)));
}

std::int32_t AddYears(std::int32_t day, int years)
{
    return DayOf(vb::DateAdd(QStringLiteral("yyyy"), years, DateOfDay(day)));
}

std::int32_t FirstOfMonth(std::int32_t day)
{
    const vb::Date d = DateOfDay(day);
    return DayOf(vb::DateSerial(vb::Year(d), vb::Month(d), 1));
}

std::vector<std::int32_t> RecordingDays(const QString& strEnterprise)
{
    std::vector<std::int32_t> days;
    Animal_Functions::DateListPtr thisHerd, allDates;
    Animal_Functions::GetRecordingDatesRS(strEnterprise, thisHerd, allDates, false, false, 0, QString(), QString(),
                                          false, true, false);
    const auto& rs = allDates ? allDates : thisHerd;
    if (!rs || rs->State() != jet::ado::adStateOpen || (rs->BOF_() && rs->EOF_())) return days;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        days.push_back(dayValue(rs->Fields(QStringLiteral("MADate")).Value()));
    return days;
}

} // namespace summarydata

// ---- The selection and the plain event table ---------------------------------------------------

namespace summarydata {

QString SummarySelectionSQL(const QString& strEnterprise, bool withEID)
{
    auto sel = std::dynamic_pointer_cast<clsAniSelectSQL>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
    if (!sel) vb::Raise(91, QStringLiteral("rptFertilitySummary"), QStringLiteral("Object variable or With block variable not set"));
    sel->SubQueryName = QStringLiteral("TEMP_FERT_SUM_SUBQ") + xavora::g->g_strPCID;
    sel->Selection->LSIDType = strEnterprise;
    sel->Selection->RealSex = QStringLiteral("F");
    sel->Returns->DOBDetail = true;
    sel->Returns->EarTag = true;
    sel->Returns->LSType = true;
    sel->Returns->MgtCode = true;
    sel->Returns->PedDetail = true;
    if (withEID) sel->Returns->EID = true;
    return sel->sql();
}

namespace {

struct RawEvent {
    std::int32_t day;
    QChar kind;       // A Z B D S P(+/-) R L M
    bool positive = false;
    double yield = 0, fat = 0, protein = 0, lactose = 0, scc = 0;
};

} // namespace

EventTable PlainFertilityEventTable(const EventTableRequest& req)
{
    EventTable out;
    out.events = NewSummaryEventRecordset();
    {
        using namespace jet::ado;
        out.rolling = std::make_shared<Recordset>();
        Fields& f = out.rolling->Fields();
        f.Append(QStringLiteral("LSIDNo"), adInteger);
        f.Append(QStringLiteral("ServePeriod"), adInteger);
        f.Append(QStringLiteral("FirstServeDateSort"), adInteger);
        f.Append(QStringLiteral("PDPlusDateSort"), adInteger);
        f.Append(QStringLiteral("LastCalvedLong"), adInteger);
        out.rolling->Open();
    }
    jet::Database& db = *xavora::g->DBDll;
    const QString animals = QStringLiteral(" IN (SELECT XLSIDNo FROM [") + req.queryName + QStringLiteral("])");
    std::map<std::int32_t, std::vector<RawEvent>> raw;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT XLSIDNo FROM [") + req.queryName + QStringLiteral("]"),
                                   jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) raw[static_cast<std::int32_t>(vb::NzDbl(rs->Fields(0L).Value()))];
    }
    auto day = [](const vb::Variant& v) { return dayValue(v); };
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT MoveLSID, MoveDate, MoveIDType FROM Movements WHERE "
                                                  "MoveType = 'M' AND MoveLSID") + animals,
                                   jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString t = vb::NzStr(rs->Fields(2L).Value()).left(1).toUpper();
            QChar k;
            if (t == QLatin1String("B") || t == QLatin1String("P")) k = QLatin1Char('A');
            else if (t == QLatin1String("Y") || t == QLatin1String("Z")) k = QLatin1Char('Z');
            else continue;
            raw[static_cast<std::int32_t>(vb::NzDbl(rs->Fields(0L).Value()))].push_back({day(rs->Fields(1L).Value()), k});
        }
    }
    {
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT UseLSID, UseDate, Deadstock.DSFixed, UseSubType, UseDSIDType FROM Usage INNER JOIN "
                           "Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE UseLSID") +
                animals +
                QStringLiteral(" AND (Deadstock.DSFixed IN ('B', 'D', 'P', 'R', 'U', 'L', 'Z') OR UseDSIDType = 'ZI')"),
            jet::dbOpenSnapshot);
        const bool lame = req.extraUsage.contains(QLatin1Char('L'));
        const bool mast = req.extraUsage.contains(QLatin1Char('Z'));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString fixed = vb::NzStr(rs->Fields(2L).Value()).trimmed().toUpper();
            const bool semen = vb::NzStr(rs->Fields(4L).Value()) == QLatin1String("ZI");
            RawEvent e{day(rs->Fields(1L).Value()), QChar()};
            if (semen || fixed == QLatin1String("R") || fixed == QLatin1String("U")) e.kind = QLatin1Char('S');
            else if (fixed == QLatin1String("B") || fixed == QLatin1String("D")) e.kind = fixed.at(0);
            else if (fixed == QLatin1String("P")) {
                e.kind = QLatin1Char('P');
                e.positive = vb::NzStr(rs->Fields(3L).Value()).trimmed() != QLatin1String("-");
            } else if (fixed == QLatin1String("L") && lame) e.kind = QLatin1Char('L');
            else if (fixed == QLatin1String("Z") && mast) e.kind = QLatin1Char('M');
            else continue;
            raw[static_cast<std::int32_t>(vb::NzDbl(rs->Fields(0L).Value()))].push_back(e);
        }
    }
    {
        QString sql = QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, "
                                     "MACellCount FROM MilkAn WHERE MALSID") + animals +
                      QStringLiteral(" AND MADate < ") + ulvshared::SqlDate(DateOfDay(req.reportDay + 1));
        if (req.earliest > 0) sql += QStringLiteral(" AND MADate >= ") + ulvshared::SqlDate(DateOfDay(req.earliest));
        auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            RawEvent e{day(rs->Fields(1L).Value()), QLatin1Char('R')};
            e.yield = vb::NzDbl(rs->Fields(2L).Value()) + vb::NzDbl(rs->Fields(3L).Value()) +
                      vb::NzDbl(rs->Fields(4L).Value());
            e.fat = vb::NzDbl(rs->Fields(5L).Value());
            e.protein = vb::NzDbl(rs->Fields(6L).Value());
            e.lactose = vb::NzDbl(rs->Fields(7L).Value());
            e.scc = vb::NzDbl(rs->Fields(8L).Value());
            raw[static_cast<std::int32_t>(vb::NzDbl(rs->Fields(0L).Value()))].push_back(e);
        }
    }

    double gestation = 283;
    if (xavora::g->g_dicGest->Exists(QStringLiteral("B")))
        gestation = vb::NzDbl(xavora::g->g_dicGest->Item(QStringLiteral("B")), 283);
    const std::int32_t today = DayOf(xavora::g->g_dtmToday);
    auto rank = [](QChar k) { return k == QLatin1Char('P') ? EventTypeSort(QLatin1Char('S')) : EventTypeSort(k); };
    for (auto& [lsid, list] : raw) {
        std::stable_sort(list.begin(), list.end(), [&](const RawEvent& a, const RawEvent& b) {
            return a.day != b.day ? a.day < b.day : rank(a.kind) < rank(b.kind);
        });
        // Which services made her pregnant: the last of each lactation,
        // unless a negative diagnosis follows or it is too young to tell.
        std::vector<bool> pregnant(list.size(), false);
        {
            std::ptrdiff_t last = -1;
            bool positive = false, negative = false;
            auto close = [&] {
                if (last >= 0 && !negative && (positive || list[std::size_t(last)].day + 50 <= today))
                    pregnant[std::size_t(last)] = true;
                last = -1;
                positive = negative = false;
            };
            for (std::size_t i = 0; i < list.size(); ++i) {
                const QChar k = list[i].kind;
                if (k == QLatin1Char('B')) close();
                else if (k == QLatin1Char('S')) {
                    last = std::ptrdiff_t(i);
                    positive = negative = false;
                } else if (k == QLatin1Char('P') && last >= 0) {
                    (list[i].positive ? positive : negative) = true;
                }
            }
            close();
        }
        std::int32_t lact = 0, calved = 0, serveNo = 0, firstServe = 0, pdPlus = 0, lastDue = 0;
        bool calvedSinceDue = true;
        auto rollingRow = [&] {
            if (!calved && !firstServe) return;
            out.rolling->AddNew();
            out.rolling->Fields(QStringLiteral("LSIDNo")) = vb::Variant(lsid);
            out.rolling->Fields(QStringLiteral("ServePeriod")) = vb::Variant(std::int32_t(0));
            out.rolling->Fields(QStringLiteral("FirstServeDateSort")) = vb::Variant(firstServe);
            out.rolling->Fields(QStringLiteral("PDPlusDateSort")) = vb::Variant(pdPlus);
            out.rolling->Fields(QStringLiteral("LastCalvedLong")) = vb::Variant(calved);
            out.rolling->Update();
        };
        for (std::size_t i = 0; i < list.size(); ++i) {
            const RawEvent& r = list[i];
            SummaryEvent e;
            e.lsid = lsid;
            e.day = r.day;
            e.type = r.kind;
            if (r.kind == QLatin1Char('P')) continue;
            if (r.kind == QLatin1Char('B')) {
                rollingRow();
                ++lact;
                calved = r.day;
                serveNo = firstServe = pdPlus = 0;
                calvedSinceDue = true;
            }
            if (r.kind == QLatin1Char('R') && (r.day > req.reportDay || (req.earliest > 0 && r.day < req.earliest)))
                continue;
            e.lactNo = lact;
            e.daysInMilk = calved ? r.day - calved + 1 : 0;
            if (r.kind == QLatin1Char('S')) {
                e.serveNo = ++serveNo;
                if (!firstServe) firstServe = r.day;
                e.servePregnant = pregnant[i];
                if (pregnant[i]) {
                    e.serveDue = r.day + std::int32_t(gestation);
                    pdPlus = r.day;
                    lastDue = e.serveDue;
                    calvedSinceDue = false;
                }
            }
            e.yield = r.yield;
            e.fat = r.fat;
            e.protein = r.protein;
            e.lactose = r.lactose;
            e.scc = r.scc;
            AddSummaryEvent(*out.events, e);
        }
        rollingRow();
        if (req.projectedCalvings && !calvedSinceDue && lastDue > 0) {
            SummaryEvent e;
            e.lsid = lsid;
            e.day = lastDue;
            e.type = QLatin1Char('B');
            e.lactNo = lact;
            e.daysInMilk = calved ? lastDue - calved + 1 : 0;
            e.dueDate = true;
            AddSummaryEvent(*out.events, e);
        }
    }
    // The projected calvings come after the animal's other events; the
    // stream is ordered again by animal, day and type.
    out.events->setSort(QStringLiteral("LSIDNo, EventDateSort, EventTypeSort"));
    if (!(out.events->BOF_() && out.events->EOF_())) out.events->MoveFirst();
    return out;
}

} // namespace summarydata
