// The fertility list table: its source rows, which animals each list code
// takes, the vets' action list's four passes, the total lines and the driver
// that walks the animals and writes the listed ones.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/CAniReports_FertListRun.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace ulvanimals::fertlist {

// Uses the shared instance when there is one. Otherwise a single fallback is made on first use and
// given the current shared state on every call, so it does not hold on to an older one.
PublicFunctions& Functions()
{
    if (ulvanimals::pf) return *ulvanimals::pf;
    static const auto own = std::make_shared<PublicFunctions>();
    own->Setg(ulvanimals::g);
    return *own;
}

namespace {

// A serial of zero stands for a date not given, which the list rules treat as an open or missing
// limit.
bool isFertListSet(vb::Date d) { return d.serial != 0.0; }

// Joins the cells of a total line with tabs. Empty cells keep their tab, so the position in the
// list decides the grid column.
QString cells(const std::vector<QString>& values) { return QStringList(values.begin(), values.end()).join(QLatin1Char('\t')); }

// Accepts a real date, a number or text. Text is tried as a date first and as a day number second,
// so "45000" works as a serial when it does not pass as a date. Anything else gives the default
// date.
vb::Date asDate(const vb::Variant& v)
{
    if (v.IsDateType()) return vb::CDate(v);
    if (v.IsNumericType()) return vb::Date(v.ToDouble());
    if (v.IsString()) {
        // A date, or its day number as the working table keeps it.
        if (vb::IsDate(v)) return vb::CDate(v);
        double serial = 0;
        if (vb::TryParseNumber(v.StringRef(), serial)) return vb::Date(serial);
    }
    return vb::Date();
}

void deleteQuery(jet::Database& db, const QString& name)
{
    // An empty name or a query that does not exist is no error. Names are compared without case,
    // and the walk ends at the deletion because the collection has changed by then.
    if (name.isEmpty()) return;
    jet::QueryDefs& defs = db.QueryDefs();
    for (long i = 0; i < defs.Count(); ++i)
        if (defs.Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) {
            defs.Delete(defs.Item(i)->Name());
            return;
        }
}

// False when the table exists and cannot be deleted.
bool deleteTable(jet::Database& db, const QString& name)
{
    // The first Refresh brings in tables made by SQL statements since the collection was last
    // read. A table that does not exist counts as success, so the result tells whether the name is
    // free.
    try {
        jet::TableDefs& defs = db.TableDefs();
        defs.Refresh();
        for (long i = 0; i < defs.Count(); ++i)
            if (defs.Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) {
                defs.Delete(defs.Item(i)->Name());
                break;
            }
        defs.Refresh();
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// The row is the number Noun returns and the column is 0 for cattle, 1 otherwise. DoPlural works
// on the marked ending.
const char* const kNouns[][2] = {{" Animal%\\s%", " Animal%\\s%"},
                                 {" Female%\\s%", " Female%\\s%"},
                                 {" Cow%\\s%", " Ewe%\\s%"},
                                 {" Heifer%\\s%", " Gimmer%\\s%"}};

} // namespace

// Decides whether the current pass takes the animal. It reads values that Complete has to settle
// first, and pass must be set beforehand.
bool Run::Listed(const Animal& a) const
{
    const int kind = pass.kind;
    // Tested before the sex check, so an animal that is not female can be listed for a vet action.
    if (kind == 14) return a.vetActionInWindow;
    if (a.sexReal != QLatin1String("F")) return false;
    // These kinds skip the stage range and the slot window and rely on the tests further down.
    const bool ownRules = kind == 7 || kind == 10 || kind == 11 || kind == 12 || kind == 13;
    if (!ownRules) {
        // The stage range of the kind: the highest and the lowest stage, as text.
        static const QString highest = QStringLiteral("2344590050");
        // The character at position kind - 1 belongs to the kind, in both strings. Kind 1 takes
        // stages 0 to 2, and kind 4 takes stage 4 only. A space sorts before the digits, so it
        // sets no lower limit.
        static const QString lowest = QStringLiteral("003444  0 ");
        const QString stage = QString::number(a.stage);
        // Only kinds 1 to 10 have a place in the two strings; anything else raises error 5 here,
        // before the range is read.
        if (kind < 1 || kind > highest.size()) throw vb::Error(5, QStringLiteral("CAniReports.GetFertilityReportData"));
        if (stage > highest.mid(kind - 1, 1) || stage < lowest.mid(kind - 1, 1)) return false;
        // Kind 5 takes slots on or before the first date and ignores the second; the slot must be
        // set and the calving must differ from the birth date. The other kinds need the slot
        // between the two dates, where a second date not given leaves the end open.
        if (kind == 5) {
            if (a.calving == a.dob || !isFertListSet(a.slot) || a.slot > pass.from) return false;
        } else if ((isFertListSet(pass.to) && a.slot > pass.to) || a.slot < pass.from) {
            return false;
        }
    }
    const bool barrenText = a.dueText == QLatin1String("*BARREN*");
    if ((kind == 2 || kind == 6) && barrenText) return false;
    if (kind == 10) {
        // An animal without services is never on this list. With neither date given, one service
        // is enough.
        if (a.services == 0) return false;
        if ((isFertListSet(pass.from) || isFertListSet(pass.to)) && (a.lastServe < pass.from || a.lastServe > pass.to)) return false;
    }
    // When one or both dates are missing there is no full window to rely on, so the animal must
    // have a due date of its own.
    if (kind == 6 && !(isFertListSet(pass.from) && isFertListSet(pass.to)) && !isFertListSet(a.due)) return false;
    // Kind 12 keeps animals served before the report date that have a due date and no PD since
    // their last service.
    if (kind == 12 && (!isFertListSet(a.lastServe) || !isFertListSet(a.due) || a.pdSinceLastService || a.lastServe >= reportDate))
        return false;
    // Kind 13 needs at least one calving, no due date and no barren mark. After that, a "P-"
    // result, an abortion or a calving before the report date is enough by itself.
    if (kind == 13) {
        if (a.calving.serial <= 0 || isFertListSet(a.due) || barrenText || a.calvings == 0) return false;
        if (a.pdResult != QLatin1String("P-") && a.abortion.isEmpty() && a.calving >= reportDate) return false;
    }
    return true;
}

// Adds a listed animal to the table, or marks its existing row when an earlier pass of a merging
// list wrote it. It keeps the counts and averages for the total lines in the same step.
void Run::Write(Animal& a)
{
    // Element 0 is the total, 1 counts C and E, 2 counts H, L, U, G and, for sheep, S, and 3 takes
    // the rest. Elements 1 to 3 thus add up to element 0.
    auto count = [&](Counts& c) {
        ++c[0];
        const QString& s = a.lsSex;
        if (s == QLatin1String("C") || s == QLatin1String("E"))
            ++c[1];
        else if (s == QLatin1String("H") || s == QLatin1String("L") || s == QLatin1String("U") || s == QLatin1String("G")
                 || (s == QLatin1String("S") && sheepType))
            ++c[2];
        else
            ++c[3];
    };
    // The pass code and letter are appended to what the row already has. An animal written by the
    // NB pass and met again by the NS pass ends with VACode "NBNS" and flag "BS".
    if (mergeListed) {
        if (auto found = written.find(a.id); found != written.end()) {
            found->second.first += pass.code;
            found->second.second += pass.letter;
            db->Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET VACode = ") +
                            ulvshared::SqlQuote(found->second.first) + QStringLiteral(", VetActionFlag = ") +
                            ulvshared::SqlQuote(found->second.second) + QStringLiteral(" WHERE trim(T00) = ") +
                            ulvshared::SqlQuote(QString::number(a.id)),
                        jet::dbFailOnError);
            // The animal belongs in this pass's line but must not be counted twice in the report,
            // so it goes into both counts. Leaving here also keeps its services and intervals from
            // being summed again.
            count(passCounts);
            count(duplicateCounts);
            return;
        }
    }
    count(passCounts);
    totalServices += a.services;
    totalFirstServes += a.firstServed;
    totalDaysFirstServe += a.daysToFirstServe;
    totalPDPlusPending += a.pdPlusPending;
    totalDryPending += a.dryPending;
    if (a.hasDueDate) ++totalWithDue;
    if (a.hasInterval) {
        totalIntervalDays += a.intervalDays;
        ++totalIntervals;
    }
    // The days since calving are text. Only those that read as a number enter the sum and its
    // divisor, so blanks do not pull the average down.
    double sinceCalving = 0;
    if (vb::TryParseNumber(a.daysSinceCalving, sinceCalving)) {
        totalDaysFromCalving += std::lround(sinceCalving);
        ++countDaysFromCalving;
    }
    db->Execute(InsertSql(a), jet::dbFailOnError);
    // Noted after the insert, so that later passes find the row and update it.
    written.emplace(a.id, std::make_pair(pass.code, pass.letter));
}

// Turns the rows into animals by watching for a change of id, so the rows of an animal must stand
// together and in date order, as sourceSql sorts them. The vets' list runs it over the same rows
// for each pass.
void Run::ReadPass(const std::vector<SourceRow>& rows)
{
    // The dates come first because the cutoffs are worked out from them. A report date or breeding
    // start not given becomes today.
    reportDate = isFertListSet(reportDateIn) ? reportDateIn : today;
    // With a report date of 30 June and 21 days, the cutoff is 9 June.
    nonReturnCutoff = reportDate - double(numDaysNoReturn);
    breedStart = isFertListSet(breedStartIn) ? breedStartIn : today;
    periods = SubmissionPeriods(waitPeriod, breedStart, 21);
    calvingCutoff = periods[1] - 20.0;

    Animal a;
    bool open = false;
    for (const SourceRow& r : rows) {
        // The open flag marks that an animal has been started, so the first row starts one
        // whatever its id is and nothing is completed before it.
        if (!open || r.id != a.id) {
            if (open) {
                Complete(a);
                if (Listed(a)) Write(a);
            }
            Start(a, r);
            open = true;
        }
        Apply(a, r);
    }
    // No later row closes the last animal, so it is completed here. With no rows, nothing is
    // written.
    if (open) {
        Complete(a);
        if (Listed(a)) Write(a);
    }
}

// Picks the row of kNouns. Counts of 5 with 3 cows and 2 heifers give 1, females; 3 cows alone
// give 2; 2 heifers alone give 3. One animal in element 3 gives 0 when that is allowed, and an
// empty count gives 1.
int Run::Noun(const Counts& c, bool allowAnimal) const
{
    if (allowAnimal && c[3] >= 1) return 0;
    if ((c[1] >= 1 && c[2] >= 1) || c[0] == 0) return 1;
    return c[2] < 1 ? 2 : 3;
}

QString Run::CountText(const Counts& c, bool allowAnimal) const
{
    const QString noun = QString::fromLatin1(kNouns[Noun(c, allowAnimal)][cattle ? 0 : 1]);
    return QString::number(c[0]) + Functions().DoPlural(static_cast<std::int32_t>(c[0]), noun);
}

QString Run::PassLine(const QString& line) const
{
    // The same text fills columns 4 to 7, after three blank ones.
    return cells({QString(), QString(), QString(), line, line, line, line});
}

QString Run::TotalLine1(const Counts& c) const
{
    // The vector counts from 0 and the grid from 1, so v[11] is column 12 and the loops subtract
    // one. A text repeated over neighbouring columns belongs to all of them.
    std::vector<QString> v(26);
    const QString all = CountText(c, true);
    for (int i = 4; i <= 7; ++i) v[i - 1] = all;
    const long f = totalFirstServes, s = totalServices;
    v[11] = QString::number(f);
    const QString first = Functions().DoPlural(static_cast<std::int32_t>(f), QStringLiteral("First Service%\\s%"));
    for (int i = 13; i <= 15; ++i) v[i - 1] = first;
    // Services beyond the first ones are the repeats: 30 services with 18 first services give 12.
    v[15] = QString::number(s - f) +
            Functions().DoPlural(static_cast<std::int32_t>(s - f), QStringLiteral(" Repeat Service%\\s%"));
    v[18] = QString::number(totalDryPending);
    v[20] = QString::number(totalPDPlusPending);
    // Taken from the report code, because the vets' list has changed pass.kind with each pass.
    const int kind = ListKind(code);
    const QString d = (kind == 5 || kind == 9) ? QStringLiteral("Dry") : QStringLiteral("Due");
    const QString due = QString::number(totalWithDue) +
                        Functions().DoPlural(static_cast<std::int32_t>(totalWithDue),
                                             QStringLiteral(" with ") + d + QStringLiteral(" Date%\\s%"));
    for (int i = 23; i <= 26; ++i) v[i - 1] = due;
    return cells(v);
}

QString Run::TotalLine2(const Counts&) const
{
    std::vector<QString> v(25);
    // With no first services the divisor is 1, so the average shows as 0 and there is no division
    // by zero.
    const double firstServes = totalFirstServes == 0 ? 1.0 : double(totalFirstServes);
    // Without a usable sum, the average days from calving and its label both stay blank. A sum of
    // 900 over 12 animals shows 75.
    if (totalDaysFromCalving >= 1 && countDaysFromCalving >= 1) {
        v[8] = vb::Format(vb::Variant(double(totalDaysFromCalving) / double(countDaysFromCalving)),
                          QStringLiteral("###0"));
        v[10] = QStringLiteral("Av. DfC");
    }
    v[11] = vb::Format(vb::Variant(double(totalDaysFirstServe) / firstServes), QStringLiteral("0"));
    for (int i = 13; i <= 15; ++i) v[i - 1] = QStringLiteral("Av. Days");
    // The average interval over the intervals counted.
    const double intervals = totalIntervals == 0 ? 1.0 : double(totalIntervals);
    // Divides by the number of intervals, not of animals: 3900 days over 10 intervals give 390.
    v[21] = vb::Format(vb::Variant(double(totalIntervalDays) / intervals), QStringLiteral("0"));
    const QString av = QStringLiteral("Av. ") + (cattle ? QStringLiteral("Calving") : QStringLiteral("Lambing")) +
                       QStringLiteral(" Int.");
    for (int i = 23; i <= 25; ++i) v[i - 1] = av;
    return cells(v);
}

} // namespace ulvanimals::fertlist

using namespace ulvanimals::fertlist;

namespace {

// The source rows: each selected animal's events of its current season (its
// latest calving and everything after, or all its events when it never
// calved) and its unchecked vet actions, by animal, date and kind of event
// (calving, PD, heat, services, then the other codes and vet actions last).
// The selected animals and their latest calvings are read once into working
// tables, so that each animal's events are found through its own index.
QString sourceSql(const QString& selected, const QString& lastCalving, const QString& codeSort, bool vets)
{
    // Animals with no matching event give no rows, since the tests on Deadstock fail for them. A
    // missing latest calving lets all events through, and with vets set an unchecked '2' line is
    // taken even from before the calving. The space in the sort string holds position 4 for the
    // 'ZI' services, after B, P and H. Sorting by animal first is what ReadPass depends on.
    return QStringLiteral(
               "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSDoB, Livestock.LSEarTag, Livestock.LSMgtCode, "
               "iif(isnull(MgtCodeSort.LSIDNo), '', MgtCodeSort.MgtCodeSort) AS LSMgtCodeSort, TA.XLSName, "
               "Livestock.LSSex, TA.SexReal, TA.SexDesc, Usage.UseDate, Usage.UseSubType, Usage.UseDSID, "
               "Usage.UseDSLoc, Usage.UseDesc, iif(((Deadstock.DSIDType = 'ZI') OR (Deadstock.DSFixed = 'U')), 'S', "
               "Deadstock.DSFixed) AS LineType, Deadstock.DSDesc, Deadstock.DSIDType, TA.DueDate, Usage.UseChecked "
               "FROM ((((") +
           selected +
           QStringLiteral(" AS TA LEFT JOIN Livestock ON Livestock.LSIDNo = TA.XLSIDNo) "
                          "LEFT JOIN Usage ON TA.XLSIDNo = Usage.UseLSID) "
                          "LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) "
                          "LEFT JOIN ") +
           lastCalving +
           QStringLiteral(" AS LC ON LC.LCLSID = TA.XLSIDNo) "
                          "LEFT JOIN ") +
           codeSort +
           QStringLiteral(" AS MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo "
                          "WHERE ((Deadstock.DSFixed LIKE '[") +
           (vets ? QStringLiteral("BPHURDWAO2") : QStringLiteral("BPHURDWAO")) +
           QStringLiteral("]') OR (Deadstock.DSIDType = 'ZI' AND Usage.UseLSID <> 0)) "
                          "AND ((isnull(LC.LastCalved) OR Usage.UseDate >= LC.LastCalved) "
                          "OR (Deadstock.DSFixed = '2' AND Not Usage.UseChecked)) "
                          "ORDER BY Livestock.LSIDNo, Usage.UseDate, iif(Usage.UseDSIDType = 'ZI', 4, instr('") +
           (vets ? QStringLiteral("BPH URDWAO2") : QStringLiteral("BPH URDWAO")) +
           QStringLiteral("', Deadstock.DSFixed))");
}

// The management code sort keys of the selected animals (the saved query
// MgtCodeSort works them out for every animal of the file).
QString codeSortSql(const QString& selected, const QString& into)
{
    // SELECT INTO creates the target table, so a table of that name has to be deleted beforehand.
    return QStringLiteral("SELECT MgtCodeSort.LSIDNo, MgtCodeSort.MgtCodeSort INTO ") + into +
           QStringLiteral(" FROM MgtCodeSort WHERE MgtCodeSort.LSIDNo IN (SELECT XLSIDNo FROM ") + selected +
           QStringLiteral(")");
}

// The latest calving of each selected animal.
QString lastCalvingSql(const QString& selected, const QString& into)
{
    // An animal without a 'B' event gets no row here. The LEFT JOIN in sourceSql then finds a null
    // date, which is how it knows an animal that never calved.
    return QStringLiteral("SELECT Usage.UseLSID AS LCLSID, Max(Usage.UseDate) AS LastCalved INTO ") + into +
           QStringLiteral(" FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                          "WHERE Deadstock.DSFixed = 'B' AND Usage.UseLSID IN (SELECT XLSIDNo FROM ") +
           selected + QStringLiteral(") GROUP BY Usage.UseLSID");
}

QString textOf(const vb::Variant& v) { return vb::NzStr(v); }

// Copies all rows into memory, so the recordset can be closed and the passes can walk them again
// without another query.
std::vector<SourceRow> readRows(jet::Recordset& rs)
{
    std::vector<SourceRow> rows;
    // An empty result returns before the fields are fetched.
    if (rs.EOF_()) return rows;
    jet::Field& id = rs.Fields(QStringLiteral("LSIDNo"));
    jet::Field& dob = rs.Fields(QStringLiteral("LSDoB"));
    jet::Field& tag = rs.Fields(QStringLiteral("LSEarTag"));
    jet::Field& mgt = rs.Fields(QStringLiteral("LSMgtCode"));
    jet::Field& mgtSort = rs.Fields(QStringLiteral("LSMgtCodeSort"));
    jet::Field& name = rs.Fields(QStringLiteral("XLSName"));
    jet::Field& sex = rs.Fields(QStringLiteral("LSSex"));
    jet::Field& sexReal = rs.Fields(QStringLiteral("SexReal"));
    jet::Field& sexDesc = rs.Fields(QStringLiteral("SexDesc"));
    jet::Field& date = rs.Fields(QStringLiteral("UseDate"));
    jet::Field& subType = rs.Fields(QStringLiteral("UseSubType"));
    jet::Field& dsID = rs.Fields(QStringLiteral("UseDSID"));
    jet::Field& dsLoc = rs.Fields(QStringLiteral("UseDSLoc"));
    jet::Field& desc = rs.Fields(QStringLiteral("UseDesc"));
    jet::Field& lineType = rs.Fields(QStringLiteral("LineType"));
    jet::Field& dsDesc = rs.Fields(QStringLiteral("DSDesc"));
    jet::Field& dsIDType = rs.Fields(QStringLiteral("DSIDType"));
    jet::Field& due = rs.Fields(QStringLiteral("DueDate"));
    jet::Field& checked = rs.Fields(QStringLiteral("UseChecked"));
    for (; !rs.EOF_(); rs.MoveNext()) {
        SourceRow r;
        r.id = vb::NzLng(id.Value());
        r.dob = asDate(dob.Value());
        r.earTag = textOf(tag.Value());
        r.mgtCode = textOf(mgt.Value());
        r.mgtCodeSort = textOf(mgtSort.Value());
        r.name = textOf(name.Value());
        r.lsSex = textOf(sex.Value());
        r.sexReal = textOf(sexReal.Value());
        r.sexDesc = textOf(sexDesc.Value());
        const vb::Variant when = date.Value();
        // A missing date is kept as a flag, and the conversion is skipped for it.
        r.hasDate = !when.IsNull() && !when.IsEmpty();
        if (r.hasDate) r.date = vb::CDate(when);
        r.subType = textOf(subType.Value());
        r.dsID = vb::NzLng(dsID.Value());
        r.dsLoc = vb::NzLng(dsLoc.Value());
        r.desc = textOf(desc.Value());
        r.lineType = textOf(lineType.Value());
        r.dsDesc = textOf(dsDesc.Value());
        r.dsIDType = textOf(dsIDType.Value());
        // Goes through asDate because the value may arrive as a date, a number or text.
        r.due = asDate(due.Value());
        const vb::Variant tick = checked.Value();
        // A null or empty tick counts as unchecked.
        r.checked = !tick.IsNull() && !tick.IsEmpty() && vb::CBool(tick);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace

// Makes the working tables, reads the source rows into memory, runs one pass or the vets' four,
// and returns a snapshot of the finished table. The total lines are built from the sums the passes
// leave in run. On an error the working objects are removed and the error is passed on.
jet::RecordsetPtr CAniReports::GetFertilityReportData(
    const QString& strRptIn, vb::Date dtm1In, vb::Date dtm2In, std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
    QString& strTotalLineOut, QString& strTotalLine2Out, const QString& strLSTypeIn, vb::Date dtmReportDate,
    std::int32_t lngNumDaysNoReturn, std::int32_t lngWaitPeriodIn, std::int32_t lngPeriodDays, vb::Date dtmBreedStart,
    std::int32_t lngInCalfRateDays, std::int32_t lngDaysInMilk, vb::Date dtmVA3In, vb::Date dtmVA4In,
    vb::Date dtmVA5In, vb::Date dtmVA6In, QString* strTotalLine3Out, QString* strTotalLine4Out,
    QString* strTotalLine5Out, std::int32_t lngDryDaysIn, QString* strFertilityTableNameOut, vb::Date dtmVA7In,
    vb::Date dtmVA8In, QString* strTotalLine6Out)
{
    const QString source = QStringLiteral("CAniReports.GetFertilityReportData");
    auto gp = ulvanimals::g;
    if (!gp || !gp->DBDll) throw vb::Error(91, source);
    // The call's own reference: the caller's selection stays usable.
    std::shared_ptr<clsAniSelectSQL> selection = clsAniSelectIn;
    if (!selection) throw vb::Error(91, source);
    Declarations& g = *gp;
    jet::Database& db = *g.DBDll;

    Run run;
    run.db = &db;
    run.code = strRptIn;
    // The working names end in g_strPCID, so runs with different values of it do not use each
    // other's tables.
    run.table = QStringLiteral("TEMP_FERTILITY") + g.g_strPCID;
    run.cattle = strLSTypeIn.left(1) == QLatin1String("B");
    run.sheepType = strLSTypeIn.left(1) == QLatin1String("S");
    run.today = g.g_dtmToday;
    run.reportDateIn = dtmReportDate;
    run.breedStartIn = dtmBreedStart;
    run.numDaysNoReturn = lngNumDaysNoReturn;
    run.waitPeriod = lngWaitPeriodIn;
    run.periodDays = lngPeriodDays;
    run.inCalfRateDays = lngInCalfRateDays;
    run.daysInMilk = lngDaysInMilk;
    run.dryDays = lngDryDaysIn;
    const bool vets = strRptIn == QLatin1String("FTVA");
    // A merging list keeps one row per animal however many passes take it.
    run.mergeListed = vets || strRptIn == QLatin1String("FNTR");

    strTotalLineOut.clear();
    strTotalLine2Out.clear();
    for (QString* line : {strTotalLine3Out, strTotalLine4Out, strTotalLine5Out})
        if (line) line->clear();

    const QString selectionQuery = QStringLiteral("TEMP_ANI_SELECT_BASE") + g.g_strPCID;
    const QString lastCalvingTable = QStringLiteral("TEMP_ANI_LAST_CALVING") + g.g_strPCID;
    const QString selectedTable = QStringLiteral("TEMP_ANI_SELECTED") + g.g_strPCID;
    const QString codeSortTable = QStringLiteral("TEMP_ANI_CODE_SORT") + g.g_strPCID;
    // Declared outside the try block so that the handler can see both. An empty query name is
    // ignored by deleteQuery, should the error come before it is known.
    QString subQuery;
    bool inTransaction = false;
    try {
        // Set before the SQL is asked for, since DueDate is among the columns copied into the
        // selected table.
        selection->Returns->DueDate = true;
        const QString selectionSql = selection->sql();
        subQuery = selection->SubQueryName;
        // A query left over under this name would make the creation fail.
        deleteQuery(db, selectionQuery);
        db.CreateQueryDef(selectionQuery, selectionSql);
        // The selected animals read once, kept with the columns the list uses.
        deleteTable(db, selectedTable);
        db.Execute(QStringLiteral("SELECT XLSIDNo, XLSName, SexReal, SexDesc, DueDate INTO ") + selectedTable +
                       QStringLiteral(" FROM ") + selectionQuery,
                   jet::dbFailOnError);
        // Later statements look animals up by this number, so the index is made before they run.
        db.Execute(QStringLiteral("CREATE INDEX IX_") + selectedTable + QStringLiteral(" ON ") + selectedTable + QStringLiteral(" (XLSIDNo)"),
                   jet::dbFailOnError);
        deleteTable(db, lastCalvingTable);
        // Reads the selected table, which therefore has to be filled first.
        db.Execute(lastCalvingSql(selectedTable, lastCalvingTable), jet::dbFailOnError);
        db.Execute(QStringLiteral("CREATE INDEX IX_") + lastCalvingTable + QStringLiteral(" ON ") + lastCalvingTable + QStringLiteral(" (LCLSID)"),
                   jet::dbFailOnError);

        // The sort keys of the selected animals into their own table, as
        // long as each animal has one row of them (else the saved query is
        // joined as it is).
        QString codeSort = QStringLiteral("MgtCodeSort");
        deleteTable(db, codeSortTable);
        db.Execute(codeSortSql(selectedTable, codeSortTable), jet::dbFailOnError);
        {
            // Lists the animals with more than one sort key. When there are none, the table gets
            // its index and takes the place of the saved query in the join.
            auto twice = db.OpenRecordset(QStringLiteral("SELECT LSIDNo FROM ") + codeSortTable +
                                              QStringLiteral(" GROUP BY LSIDNo HAVING Count(*) > 1"),
                                          jet::dbOpenSnapshot);
            if (twice->EOF_()) {
                db.Execute(QStringLiteral("CREATE INDEX IX_") + codeSortTable + QStringLiteral(" ON ") + codeSortTable +
                               QStringLiteral(" (LSIDNo)"),
                           jet::dbFailOnError);
                codeSort = codeSortTable;
            }
            twice->Close();
        }
        std::vector<SourceRow> rows;
        {
            // The second condition lets the FVAR list read vet action lines too, though it runs as
            // a single pass.
            auto rs = db.CreateQueryDef(QString(), sourceSql(selectedTable, lastCalvingTable, codeSort, vets || strRptIn == QLatin1String("FVAR")))
                          ->OpenRecordset(jet::dbOpenSnapshot);
            rows = readRows(*rs);
            rs->Close();
        }
        // The rows are in memory by now, so both queries can go. Resetting the pointer drops this
        // call's reference only.
        deleteQuery(db, selectionQuery);
        deleteQuery(db, subQuery);
        selection.reset();

        if (strFertilityTableNameOut) *strFertilityTableNameOut = run.table;
        // If the old table cannot be deleted, it is emptied and used again with the layout it has.
        if (deleteTable(db, run.table)) {
            db.Execute(CreateTableSql(run.table), jet::dbFailOnError);
            db.TableDefs().Refresh();
        } else {
            db.Execute(QStringLiteral("DELETE FROM ") + run.table, jet::dbFailOnError);
        }
        db.TableDefs().Refresh();

        // The rows go in as one unit of work.
        db.BeginTrans();
        // Set after the transaction has begun, so the handler does not roll back one that never
        // started.
        inTransaction = true;
        Counts net{};
        if (vets) {
            // The order of the passes is also the order in which codes and letters are joined for
            // an animal taken by several of them. Each pass has its own date window and its own
            // line.
            const struct {
                int kind;
                vb::Date from, to;
                const char *letter, *code, *text;
                QString* line;
            } passes[] = {
                {1, dtm1In, dtm2In, "B", "NB", " Not Seen Bulling", strTotalLine3Out},
                {2, dtmVA3In, dtmVA4In, "S", "NS", " Not Been Served", strTotalLine4Out},
                {4, dtmVA5In, dtmVA6In, "P", "PD", " Due for PD", strTotalLine5Out},
                {14, dtmVA7In, dtmVA8In, "A", "VA", "  with Vet Action Required", strTotalLine6Out},
            };
            for (const auto& p : passes) {
                run.pass = Pass{p.kind, p.from, p.to, QString::fromLatin1(p.letter), QString::fromLatin1(p.code)};
                run.passCounts = Counts{};
                // With neither date given the pass is skipped, and its counts stay at zero.
                if (isFertListSet(p.from) || isFertListSet(p.to)) run.ReadPass(rows);
                for (int i = 0; i < 4; ++i) run.reportCounts[i] += run.passCounts[i];
                // The vet action line is written even when its pass was skipped, and it may say
                // animals, since that pass takes any sex. The other three write their line only
                // when both dates are given.
                if (p.kind == 14) {
                    const bool female = run.Noun(run.passCounts, true) == 1;
                    const QString text = female ? QStringLiteral(" with Vet Action Required") : QString::fromLatin1(p.text);
                    if (p.line) *p.line = run.PassLine(run.CountText(run.passCounts, true) + text);
                } else if (isFertListSet(p.from) && isFertListSet(p.to) && p.line) {
                    *p.line = run.PassLine(run.CountText(run.passCounts, false) + QString::fromLatin1(p.text));
                }
            }
            // Takes off the repeats so that an animal counts once: passes of 10, 8, 5 and 4 make
            // 27, and 6 repeats leave 21.
            for (int i = 0; i < 4; ++i) net[i] = run.reportCounts[i] - run.duplicateCounts[i];
        } else {
            // The other lists have one pass, its kind taken from the report code, and they add no
            // letter or code to the row.
            run.pass = Pass{ListKind(strRptIn), dtm1In, dtm2In, QString(), QString()};
            run.ReadPass(rows);
            net = run.passCounts;
        }

        db.CommitTrans();
        // Cleared right after the commit, because an error in a later step must not try to roll
        // back finished work.
        inTransaction = false;
        auto result = db.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM ") + run.table)
                          ->OpenRecordset(jet::dbOpenSnapshot);
        // Going to the last row makes the snapshot load fully, so its record count is right; then
        // it returns to the start. An empty result has no row to move to.
        if (!result->EOF_()) {
            result->MoveLast();
            result->MoveFirst();
        }
        strTotalLineOut = run.TotalLine1(net);
        strTotalLine2Out = run.TotalLine2(net);
        // The fertility table itself stays, as the returned recordset was opened on it.
        deleteTable(db, lastCalvingTable);
        deleteTable(db, selectedTable);
        deleteTable(db, codeSortTable);
        return result;
    } catch (...) {
        // Leave nothing half-made behind: the working queries and the table go.
        if (inTransaction) {
            // The rollback comes before the tables are dropped, so no open transaction holds them.
            try {
                db.Rollback();
            } catch (const vb::Error&) {
                // nothing more to undo; the original error matters
            }
        }
        // deleteQuery lets errors through, unlike deleteTable, so each call has its own handler
        // and one failure does not keep the other query from being removed.
        for (const QString& name : {selectionQuery, subQuery}) {
            try {
                deleteQuery(db, name);
            } catch (const vb::Error&) {
                // already gone or not removable; the original error matters
            }
        }
        deleteTable(db, selectedTable);
        deleteTable(db, lastCalvingTable);
        deleteTable(db, codeSortTable);
        // This also removes rows already committed, when the error came after the commit.
        deleteTable(db, run.table);
        throw;
    }
}
