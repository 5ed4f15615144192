// One animal's progeny: the summary of a breeding female's calves or lambs,
// or of the calves at foot of a selection of cows.  The run reads one query
// of every calf with its events, in birth order, and the dam's breeding
// events once; a single forward pass writes the rows.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CAniReports_ProgenyRun.h"

#include "libs/shared/state/ErrorBox.h"
#include "platform/vb/Error.h"

namespace ulvanimals::progeny {

namespace {

QString Dec(std::int64_t n) { return QString::number(n); }

} // namespace

// A query name a caller hands in goes into the SQL between brackets, so it
// must be a plain name.
QString CheckedQueryName(const QString& name)
{
    // The loop can only clear the flag, so one bad character anywhere rejects the name. The
    // closing bracket matters most, since it would end the bracketed name early and let the rest
    // be read as SQL. Spaces inside are allowed, and the name is returned untrimmed: Spring Cows
    // becomes [Spring Cows].
    bool ok = !name.trimmed().isEmpty() && name.size() <= 64;
    for (const QChar c : name)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('\'') || c == QLatin1Char('"')
            || c == QLatin1Char(';') || c == QLatin1Char('`') || c.unicode() < 32)
            ok = false;
    if (!ok)
        vb::Raise(5, QStringLiteral("GetProgenySummary"), QStringLiteral("Invalid Query Name: ") + name);
    return QStringLiteral("[") + name + QStringLiteral("]");
}

// Null and empty both become 0, so a caller can't tell a missing date from serial day 0 and has to
// treat 0 as no date.
long DayNo(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<long>(vb::CLng(vb::Variant(vb::CDbl(v))));
}

vb::Date DateOf(long day) { return vb::Date(static_cast<double>(day)); }

void Run::createOutput()
{
    using namespace jet::ado;
    // The caller's pointer is replaced before any column exists. If a later step raises, the
    // caller holds this new recordset, not the one it passed in.
    out = std::make_shared<Recordset>();
    *rsOut = out;
    auto add = [this](const char* name, DataTypeEnum type) { out->Fields().Append(QString::fromLatin1(name), type, 0); };
    add("LSIDNo", adInteger);
    add("LCNo", adVariant);
    if (!atFoot) {
        add("CalfDate", adVariant);
        add("CalfDateSort", adVariant);
    } else {
        add("CowLSIDNo", adInteger);
        add("CowCode", adVariant);
        add("CowCodeSort", adVariant);
    }
    add("CI", adInteger);
    add("Sex", adVariant);
    if (atFoot) {
        add("DoB", adVariant);
        add("DoBSort", adVariant);
        add("AgeD", adInteger);
        add("AgeM", adInteger);
        add("AgeSort", adInteger);
    }
    add("CalfEarTag", adVariant);
    if (atFoot) add("CalfEarTagSort", adVariant);
    add("BirthWeight", adVariant);
    // Both branches add five columns, so every later column keeps the same position for sheep and
    // cattle. Only atFoot shifts positions.
    if (sheep) {
        for (const char* n : {"LWDate", "LWWeight", "LWGrade", "Blank1", "Blank2"}) add(n, adVariant);
    } else {
        for (const char* n : {"Wt100", "Wt200", "Wt300", "Wt400", "Wt500"}) add(n, adVariant);
    }
    for (const char* n : {"CurWeight", "DLWG", "DWtGrade", "KO", "Sire", "DaysToService", "NoServes", "DaysToWean",
                          "FosterCol", "PedNo", "CalvingComment"})
        add(n, adVariant);
    // ADO accepts appended fields, the cursor type and the lock type only while the recordset is
    // closed, so all of them come before Open.
    out->setCursorType(adOpenStatic);
    out->setLockType(adLockOptimistic);
    out->Open();
}

// The progeny query: one row per calf and event of the calf.
QString Run::progenyQuery() const
{
    const QString damNo = Dec(damId);
    // At foot, each row has its own cow, so the foster test compares against a column of the
    // calves query instead of one fixed number.
    const QString damRef = atFoot ? calvesQ + QStringLiteral(".CowLSID") : damNo;
    QString s = QStringLiteral("SELECT ");
    if (atFoot)
        for (const char* c : {"CowLSID", "CowEarTag", "CowEarTagSort", "CowCode", "CowCodeSort", "CowDOB", "AgeInDays",
                              "AgeInMonths", "XLSEarTagSort"})
            s += calvesQ + QStringLiteral(".") + QString::fromLatin1(c) + QStringLiteral(", ");
    s += QStringLiteral("Livestock.LSIDNo, Livestock.LSDOB, clng(Livestock.LSDOB) AS [LSDOBSort], "
                        "Livestock.LSEarTag, Livestock.LSPedNo, Sex.SexDesc, "
                        "iif( isnull(DeadStock.DSDesc), iif( isnull(LivestockSire.LSSireID), 'UNKNOWN', "
                        "LivestockSire.LSEarTag ), DeadStock.DSDesc ) AS [Sire], "
                        "Usage.UseDate, Usage.UseSubType, Usage.UseQtyPerDay, Usage.UseBatchNo, ");
    // The dam's calvings up to the calf's birth, less one; a lamb fostered
    // onto the dam counts the lambings of the ewe that reared it.
    const QString fosteredOn = QStringLiteral("(Livestock.LSGenDamID <> Livestock.LSDamID) And (Livestock.LSGenDamID <> 0) "
                                              "And (Livestock.LSGenDamID <> ") + damRef + QStringLiteral(")");
    // For dam 12, a lamb with LSDamID 12 and LSGenDamID 40 is fostered on: the lambings of 12 are
    // counted, up to 14 days after the birth, so a ewe that lambed slightly later still has that
    // lambing included. With the two numbers swapped the third test fails, and the lambings of 12
    // are counted again, now as genetic dam and only up to the birth.
    QString damCond, dateCond;
    if (sheep) {
        damCond = QStringLiteral("(UsageTemp.UseLSID = iif(") + fosteredOn
                  + QStringLiteral(",Livestock.LSDamID,Livestock.LSGenDamID))");
        dateCond = QStringLiteral("(UsageTemp.UseDate <= dateadd('d',iif(") + fosteredOn
                   + QStringLiteral(",14,0),Livestock.LSDoB))");
    } else {
        damCond = QStringLiteral("(UsageTemp.UseLSID = LiveStock.LSDamID)");
        dateCond = QStringLiteral("(UsageTemp.UseDate <= Livestock.LSDoB)");
    }
    // Three matching events give 2, a first calving gives 0, and a dam with none recorded gives
    // -1. The alias UsageTemp keeps these events apart from the calf's own events in the outer
    // Usage.
    s += QStringLiteral("( SELECT count(UsageTemp.UseID) - 1 FROM Usage AS UsageTemp LEFT JOIN Deadstock AS DeadstockTemp "
                        "ON (UsageTemp.UseDSID = DeadstockTemp.DSIDNo) WHERE ")
         + damCond + QStringLiteral(" AND (DeadstockTemp.DSFixed = 'B') AND ") + dateCond + QStringLiteral(" ) AS LactNo, ");
    // Here Usage means the subquery's own table, so all the calf's events are searched and each of
    // its rows carries the same value. Without an 'F' event the column is blank, whatever the two
    // dam numbers say.
    s += QStringLiteral("iif( ( SELECT Count(Usage.UseID) FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                        "WHERE Deadstock.DSFixed = 'F' AND Usage.UseLSID = Livestock.LSIDNo ) = 0, '', iif(")
         + fosteredOn + QStringLiteral(", 'ON', 'OFF') ) AS Foster ");
    if (sheep) {
        s += QStringLiteral(", ( SELECT First(Movements.MoveDate) FROM Movements WHERE Movements.MoveLSID = Livestock.LSIDNo "
                            "AND Movements.MoveType = 'M' AND Movements.MoveSubType = 'Z' ) As DeadDate, ");
        // The comment of the genetic dam's lambing on the lamb's birth day.
        s += QStringLiteral("( SELECT First(U.UseDesc) FROM Usage As U LEFT JOIN Deadstock As D ON (U.UseDSID = D.DSIDNo) "
                            "WHERE (U.UseLSID = Livestock.LSGenDamID) AND (D.DSFixed = 'B') "
                            "AND (DateValue(U.UseDate) = DateValue(Livestock.LSDOB)) )  AS LambingComment ");
    }
    // Jet needs chained joins nested in parentheses. This text closes three, matching the three
    // opened for a single dam; the at-foot branch opens a fourth and closes it after joining
    // Livestock. Sire 57 builds the key AZI57, while sire 0 starts with Z and can never match a
    // key starting with A. The last join keeps a calf without events as one row with null Usage
    // columns.
    const QString joins = QStringLiteral(
        " LEFT JOIN Sex ON (Left(Livestock.LSIDType,1) & Livestock.LSSex) = (Sex.SexAT & Sex.Sex) ) "
        "LEFT JOIN Deadstock ON (iif(Livestock.LSSireID = 0, 'Z', 'A') & 'ZI' & Livestock.LSSireID) = "
        "('A' & DeadStock.DSIDType & DSAddInfo1) ) "
        "LEFT JOIN Livestock AS LivestockSire ON LivestockSire.LSIDNo = Livestock.LSSireID ) "
        "LEFT JOIN Usage ON (Livestock.LSIDNo = Usage.UseLSID) ");
    if (atFoot)
        s += QStringLiteral("FROM ( ( ( ( ") + calvesQ + QStringLiteral(" LEFT JOIN Livestock ON (") + calvesQ
             + QStringLiteral(".XLSIDNo = Livestock.LSIDNo)) ") + joins;
    else
        s += QStringLiteral("FROM ( ( ( Livestock") + joins;
    // At foot there is no WHERE, because the calves query already limits the rows, and
    // includeFoster has no effect on this SQL.
    if (!atFoot) {
        s += QStringLiteral("WHERE Livestock.LSDamID = ") + damNo;
        if (includeFoster) s += QStringLiteral(" OR Livestock.LSGenDamID = ") + damNo;
        s += QStringLiteral(" ");
    }
    // LSIDNo separates twins: with equal birth dates, sorting by event date alone would interleave
    // their events, and a forward pass needs each calf's rows together.
    s += QStringLiteral("ORDER BY ");
    if (atFoot) s += calvesQ + QStringLiteral(".CowEarTag, ");
    s += QStringLiteral("Livestock.LSDOB ASC, Livestock.LSIDNo, Usage.UseDate ASC ");
    return s;
}

void Run::run()
{
    openEventList();
    createOutput();
    // This check follows createOutput, so an unknown type still leaves the caller an open, empty
    // recordset.
    if (typeLetter != QLatin1Char('B') && typeLetter != QLatin1Char('S'))
        vb::Raise(98541, QStringLiteral("GetProgenySummary"), QStringLiteral("Unknown Animal Type"));
    // DAO treats a QueryDef with an empty name as temporary, so nothing is saved in the database.
    prog = db->CreateQueryDef(QString(), progenyQuery())->OpenRecordset(jet::dbOpenSnapshot);
    // With no progeny at all, walkCalvings still runs, with curLact at -1, and the main loop and
    // closing steps are skipped.
    if (prog->EOF_() && prog->BOF_()) {
        curLact = -1;
        walkCalvings();
        return;
    }
    prog->MoveFirst();
    mainLoop();
    closingSteps();
}

} // namespace ulvanimals::progeny

vb::Variant CAniReports::GetProgenySummary(std::shared_ptr<jet::ado::Recordset>& rsadoOut, std::int32_t lngLSIDNoIn,
                                           const QString& strTypeIn, const vb::Variant& dtmDamDoBIn,
                                           bool blnIncludeFoster, bool blnCalfAtFoot,
                                           const QString& strCalfAtFootCowsQ, const QString& strCalfAtFootCalvesQ,
                                           QString* strAverageLineOut, bool blnFormatWeights,
                                           std::int32_t lngFosterColStyle)
{
    using namespace ulvanimals::progeny;
    // Run keeps raw pointers to the caller's output arguments, so it must not outlive this call.
    Run r;
    r.rsOut = &rsadoOut;
    r.averageLine = strAverageLineOut;
    r.damId = lngLSIDNoIn;
    // Only the first letter counts, and its case matters. An empty type gives a null character,
    // which run() rejects as unknown.
    r.typeLetter = strTypeIn.isEmpty() ? QChar() : strTypeIn.at(0);
    r.sheep = r.typeLetter == QLatin1Char('S');
    r.includeFoster = blnIncludeFoster;
    r.atFoot = blnCalfAtFoot;
    r.formatWeights = blnFormatWeights;
    r.fosterStyle = lngFosterColStyle;
    try {
        const auto& g = ulvanimals::g;
        if (!g || !g->DBDll)
            vb::Raise(91, QStringLiteral("GetProgenySummary"), QStringLiteral("No data set is open"));
        r.db = g->DBDll;
        r.curFormat = g->strCurFormat;
        // The names are checked before run() can put them into SQL. The dam's birth date is read
        // only for a single dam.
        if (r.atFoot) {
            r.cowsQ = CheckedQueryName(strCalfAtFootCowsQ);
            r.calvesQ = CheckedQueryName(strCalfAtFootCalvesQ);
        } else {
            r.damDob = DayNo(dtmDamDoBIn);
        }
        r.run();
    } catch (const vb::Error& e) {
        // The error keeps its own number here, while other standard exceptions are shown as 5.
        // Either way the caller sees only False, after the message box.
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return vb::Variant(false);
    } catch (const std::exception& e) {
        ErrorHandling::ShowErrorBox(5, QStringLiteral("GetProgenySummary"), QString::fromUtf8(e.what()));
        return vb::Variant(false);
    }
    return vb::Variant(true);
}
