// The herd event stream of the fertility and production summaries read into
// plain values, and what both summaries share around their walks.
#include "app/reports/summaries/SummaryEvents.h"

#include "app/animals/rules/MilkRecordingDates.h"
#include "app/reports/summaries/FertilityEventTable.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "app/Globals.h"
#include "libs/animals/selection/MgtCodeSortSql.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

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

AnimalYields ProgramAnimalYields(std::shared_ptr<CAnimalsMain> holder)
{
    // The walks ask of one animal at several days in a row: the animal last
    // found is kept with the collection it was found in, and found again
    // only for another animal or another collection.
    struct Last {
        std::shared_ptr<CAnimals> animals;
        std::int32_t lsid = 0;
        std::shared_ptr<CLivestock> animal;
    };
    auto last = std::make_shared<Last>();
    auto heldAnimal = [last](const std::shared_ptr<CAnimalsMain>& given, std::int32_t lsid) -> std::shared_ptr<CLivestock> {
        auto holder = given ? given : std::dynamic_pointer_cast<CAnimalsMain>(modDLLCore::g_objAnimalsMain);
        if (!holder) return nullptr;
        std::shared_ptr<CAnimals> animals = holder->Animals();
        if (!animals) return nullptr;
        if (last->animals != animals || last->lsid != lsid) {
            last->animal = animals->Item(QString::number(lsid));
            last->animals = std::move(animals);
            last->lsid = lsid;
        }
        return last->animal;
    };
    AnimalYields y;
    y.Lactation305 = [holder, heldAnimal](std::int32_t lsid, vb::Date at, double& kg305, std::int32_t& lact305) {
        auto a = heldAnimal(holder, lsid);
        if (!a) return false;
        double kg = 0;
        std::int32_t lact = 0;
        a->GetLactationAmounts(kg, kg305, at, &lact, &lact305, true);
        return true;
    };
    y.LactationAmounts = [holder, heldAnimal](std::int32_t lsid, vb::Date at, double& kgLact, std::int32_t& lactNo, double& kg305,
                            std::int32_t& lact305) {
        auto a = heldAnimal(holder, lsid);
        if (!a) return false;
        a->GetLactationAmounts(kgLact, kg305, at, &lactNo, &lact305, true);
        return true;
    };
    y.Yield365 = [holder, heldAnimal](std::int32_t lsid, vb::Date end, double& kg365, std::int32_t& days, std::int32_t& lactNo) {
        auto a = heldAnimal(holder, lsid);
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

std::vector<std::int32_t> RecordingDays(const QString& strEnterprise, std::shared_ptr<jet::ado::Recordset>* rsDates)
{
    std::vector<std::int32_t> days;
    Animal_Functions::DateListPtr thisHerd, allDates;
    Animal_Functions::GetRecordingDatesRS(strEnterprise, thisHerd, allDates, false, false, 0, QString(), QString(),
                                          false, true, false);
    const auto& rs = allDates ? allDates : thisHerd;
    if (rsDates) *rsDates = rs;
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
    const QString sql = sel->sql();
    if (sql.trimmed() == QStringLiteral("SELECT * FROM ") + sel->SubQueryName) {
        jet::Database& db = *xavora::g->DBDll;
        const QString base = db.QueryDefs(sel->SubQueryName)->SQL();
        QString lean = WithoutAgeAtDeparture(base);
        if (lean.isEmpty()) lean = base;
        if (const QString keyed = WithCodeSortKeysOfTheirOwn(db, lean); !keyed.isEmpty()) lean = keyed;
        if (const QString read = WithTheColumnsTheSummariesRead(lean); !read.isEmpty()) lean = read;
        if (lean != base) {
            db.QueryDefs().Delete(sel->SubQueryName);
            db.CreateQueryDef(sel->SubQueryName, lean);
        }
    }
    return sql;
}

// The departure the base query joins (the animal's last move off the
// holding) is read by its two age columns alone, which the summaries never
// read: both go, with the join.  The join is the last of the base query's
// and left, so that every animal keeps her one row with the values of the
// other columns (the base query groups each animal's rows as it reads them).
QString WithoutAgeAtDeparture(const QString& base)
{
    static const QString join =
        QStringLiteral(" LEFT JOIN Movements AS MoveOff ON Livestock.LSIDNo = MoveOff.MoveLSID AND "
                       "(MoveOff.MoveLastType LIKE '*S*') = (Livestock.LSIDNo = Livestock.LSIDNo)");
    static const QRegularExpression ages(QStringLiteral(
        "\\(datediff\\('d', Livestock\\.LSDoB, iif\\(not isnull\\(MoveOff\\.MoveDate\\), MoveOff\\.MoveDate, #[^#]*#\\)\\)\\) "
        "AS AgeInDays, \\(FIX\\(datediff\\('d', Livestock\\.LSDoB, iif\\(not isnull\\(MoveOff\\.MoveDate\\), "
        "MoveOff\\.MoveDate, #[^#]*#\\)\\) / [0-9.]+\\)\\) AS AgeInMonths, "));
    if (base.count(join) != 1) return QString();
    const int at = base.indexOf(join);
    // Nothing joined after it but the closing brackets of the nesting.
    const QString after = base.mid(at + join.size());
    static const QRegularExpression tail(QStringLiteral("^\\)* WHERE "));
    if (!tail.match(after).hasMatch()) return QString();
    QString lean = base;
    lean.remove(at, join.size());
    if (lean.count(ages) != 1) return QString();
    lean.remove(ages);
    if (lean.contains(QStringLiteral("MoveOff"), Qt::CaseInsensitive) || lean.contains(QStringLiteral("AgeIn"), Qt::CaseInsensitive))
        return QString();
    return lean;
}

// The base query's columns the summaries read: the fertility event table
// reads the animals' numbers, ear tags, management codes, stock types, dates
// of birth, real sexes and breeds, and the yields' cows are found by number
// (the electronic identification, when asked, is kept besides).  The others
// (the sort keys, names, colours, groups, pedigree numbers) are worked out
// for every row and read by no one: they go.  The joins and the grouping stay
// as written, so that every animal keeps her one row with the same values.
QString WithTheColumnsTheSummariesRead(const QString& base)
{
    static const QStringList read = {QStringLiteral("XLSIDNo"),   QStringLiteral("XLSEarTag"), QStringLiteral("XLSMgtCode"),
                                     QStringLiteral("XLSIDType"), QStringLiteral("XLSDOB"),    QStringLiteral("SexReal"),
                                     QStringLiteral("BrdOfficial")};
    static const QString besides = QStringLiteral("XLSEID");
    static const QRegularExpression alias(QStringLiteral(" AS ([A-Za-z0-9_]+)$"));
    if (!base.startsWith(QLatin1String("SELECT "))) return QString();
    // The select list, split at its commas outside brackets and quotes, up
    // to the FROM that closes it.
    QStringList columns;
    qsizetype from = -1;
    {
        int depth = 0;
        QChar quote;
        qsizetype start = 7;
        for (qsizetype i = start; i < base.size(); ++i) {
            const QChar c = base.at(i);
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
                quote = c;
            } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
                if (--depth < 0) return QString();
            } else if (depth == 0 && c == QLatin1Char(',')) {
                columns << base.mid(start, i - start).trimmed();
                start = i + 1;
            } else if (depth == 0 && c == QLatin1Char(' ') && base.mid(i, 6).compare(QLatin1String(" FROM "), Qt::CaseInsensitive) == 0) {
                columns << base.mid(start, i - start).trimmed();
                from = i;
                break;
            }
        }
    }
    if (from < 0) return QString();
    QStringList kept;
    QStringList found;
    for (const QString& column : columns) {
        const QRegularExpressionMatch m = alias.match(column);
        if (!m.hasMatch()) return QString();
        const QString name = m.captured(1);
        if (found.contains(name, Qt::CaseInsensitive)) return QString();
        found << name;
        if (read.contains(name) || name == besides) kept << column;
    }
    for (const QString& name : read)
        if (!found.contains(name)) return QString();
    if (kept.size() == columns.size()) return QString();
    return QStringLiteral("SELECT ") + kept.join(QStringLiteral(", ")) + base.mid(from);
}

// The management-code sort key of a code of one to fifteen digits alone is
// the code padded to six places and "@@", as the standard saved query
// MgtCodeSort works it out; for any other code it is read from the saved
// query for the animal alone (all its rows of one animal carry the same
// key, and every animal has one).  That is the key the join of the saved
// query with the selection's candidates gives, without the join, which is
// the base query's first: the animal's other joins, below it, give her the
// same last row in the group.
QString WithCodeSortKeysOfTheirOwn(jet::Database& db, const QString& base)
{
    static const QRegularExpression join(QStringLiteral(
        " LEFT JOIN \\(SELECT MgtCodeSort\\.LSIDNo, MgtCodeSort\\.MgtCodeSort FROM [A-Za-z0-9_]+ AS MgtCodeSortCand "
        "INNER JOIN MgtCodeSort ON MgtCodeSort\\.LSIDNo = MgtCodeSortCand\\.CandLSID\\) AS MgtCodeSort ON "
        "MgtCodeSort\\.LSIDNo = Livestock\\.LSIDNo"));
    static const QString column = QStringLiteral("iif(isnull(MgtCodeSort),'',MgtCodeSort) AS XLSMgtCodeSort");
    if (base.count(join) != 1 || base.count(column) != 1) return QString();
    try {
        const QString saved = db.QueryDefs(QStringLiteral("MgtCodeSort"))->SQL();
        if (saved != aniselect::StandardMgtCodeSortSql(true) && saved != aniselect::StandardMgtCodeSortSql(false))
            return QString();
    } catch (const vb::Error&) {
        return QString();
    }
    QString keyed = base;
    keyed.remove(join);
    keyed.replace(column, aniselect::OwnRowMgtCodeSortColumnSql());
    // The joined query read nowhere else.
    return keyed.count(QStringLiteral("MgtCodeSort")) == 5 ? keyed : QString();
}

EventTable HerdFertilityEventTable(const EventTableRequest& req)
{
    EventTable out;
    vb::DictionaryPtr animals;   // nothing here reads the animals' details
    jet::RecordsetPtr rsAnimals;
    out.plain = true;
    Xav_Functions_Vorlen::BuildFertilityEventRows(
        req.queryName, out.rolling, animals, vb::Format(vb::Variant(DateOfDay(req.cutOff)), QStringLiteral("dd/mm/yyyy")),
        QString(), true, rsAnimals, out.rows, DateOfDay(req.reportDay), req.recordingDates, DateOfDay(req.earliest),
        req.extraUsage, req.projectedCalvings, &out.recorded, false, req.cattleMoves ? &out.cattleMoves : nullptr,
        req.rolling);
    if (rsAnimals) {
        jet::Field& id = rsAnimals->Fields(QStringLiteral("LSIDNo"));
        if (!(rsAnimals->BOF_() && rsAnimals->EOF_()))
            for (rsAnimals->MoveFirst(); !rsAnimals->EOF_(); rsAnimals->MoveNext())
                out.animals.push_back(static_cast<std::int32_t>(vb::NzLng(id.Value())));
        out.haveAnimals = true;
    }
    return out;
}

std::vector<SummaryEvent> SummaryEventsOf(const EventTable& table)
{
    return table.plain ? table.rows : ReadSummaryEvents(table.events);
}

std::vector<SummaryEvent> TakeSummaryEvents(EventTable& table)
{
    if (!table.plain) return ReadSummaryEvents(table.events);
    std::vector<SummaryEvent> rows = std::move(table.rows);
    table.rows.clear();
    return rows;
}

} // namespace summarydata
