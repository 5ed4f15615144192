// The individual base query's FROM clause and its own conditions on the
// animals.  The FROM clause opens a fixed run of parentheses and every join
// slot closes its share of them whether it joins or not, so that only the
// sources the columns and criteria read are joined.  The grouped tables are
// worked out once for the herd; where their conditions ask for an item of a
// kind, the item is an inner join, so that the engine can start from the
// few items of that kind and read only their usage rows.  Those tables group
// on the animal number plus 0: grouping on the bare number lets the engine
// prefer reading every usage row in animal order through the animal index,
// far slower than reading the items' rows and sorting them.
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/SelectionServices.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"


#include <map>

namespace {

// The parentheses opened after FROM; the slots below close as many.
constexpr int kOpenParentheses = 47;

QString closes(int n)
{
    return QString(n, QLatin1Char(')'));
}

// The movement status on a date: B birth, P purchase, Y sale, Z death.
const char* const kMoveCode = "iif(Movements.MoveIDType = 'B', 'B', iif(Movements.MoveIDType LIKE '*P*', 'P', "
                              "iif(Movements.MoveIDType LIKE '*Y*', 'Y', iif(Movements.MoveIDType LIKE '*Z*', 'Z', ''))))";

// The key of a TB test: its day number x 100 + the code of its result letter
// (A clear, B inconclusive, C positive).
const char* const kTBKey = "Clng(Usage.UseDate) * 100 + Asc(iif(Usage.UseSubType = '+', 'C', iif(Usage.UseSubType = 'I', "
                           "'B', 'A')))";

} // namespace

bool clsAniSelectSQL::IndividualReportGroupsUsed()
{
    const auto g = ulvanimals::g;
    const clsAniSelectSelections& s = *Selection;
    if (!g || g->conXavora <= 0) return false;
    if (!(s.ReportGroupA || s.ReportGroupB || s.ReportGroupC)) return false;
    return ulvanimals::DAO_ADO->TempTableExists(QStringLiteral("TEMP_XavRG_") + g->g_strPCID);
}

QString clsAniSelectSQL::IndividualFromClause(const IndividualBuild& v)
{
    const auto g = ulvanimals::g;
    const auto pf = ulvanimals::pf;
    const clsAniSelectSelections& s = *Selection;
    const clsAniSelectReturns& r = *Returns;
    const QString pcid = g->g_strPCID;
    const QChar species = s.LSIDType.isEmpty() ? QChar() : s.LSIDType.at(0);
    QString f = QStringLiteral("FROM ") + QString(kOpenParentheses, QLatin1Char('(')) + QStringLiteral("Livestock");
    // A slot joins its text when asked for, else closes its parentheses alone.
    auto slot = [&f](bool wanted, const QString& join, int closing) { f += wanted ? join : closes(closing); };
    // The per-animal tables that the usage rows' formulas read go into the
    // usage table (see below) when there is one; the outer query reads their
    // values from it.
    QStringList usageTableJoins;
    auto usageSlot = [&](bool wanted, const QString& join, int closing) {
        if (!v.usageJoin) return slot(wanted, join, closing);
        if (wanted) usageTableJoins << join;
        f += closes(closing);
    };

    // The animal's own look-ups and its arrival and final departure.  They
    // are joined after the per-animal tables: the engine then searches each
    // per-animal table by the animal (once it is counted on for every
    // animal) rather than reading it whole for each animal, which its
    // estimate of the animals selected after the look-ups could lead it to.
    const qsizetype lookupsFrom = f.size();
    const QStringList several = aniselect::LookupsOfSeveralRows();
    f += several.at(0);
    f += QStringLiteral(" LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = "
                        "Breed.BrdLiveType))");
    f += QStringLiteral(" LEFT JOIN Colour ON (Livestock.LSColour = Colour.ClrCode AND Left(Livestock.LSIDType,1) = "
                        "Colour.ClrLiveType))");
    f += several.at(1);
    f += several.at(2);
    slot(r.PurchaseData || r.SourceData,
         QStringLiteral(" LEFT JOIN Invoice AS InvoicePurch ON MoveOn.MoveInvID = InvoicePurch.InvID)"), 1);
    slot(r.SourceData,
         QStringLiteral(" LEFT JOIN Customers AS CustomersPurch ON InvoicePurch.InvSorDestID = CustomersPurch.NAID)"), 1);
    f += several.at(3);
    slot(r.DestinationData,
         QStringLiteral(" LEFT JOIN Customers AS CustomersOff ON MoveOff.MoveDestination = CustomersOff.NAID)"), 1);
    slot(s.Status == ASL_ON_FARM || s.Status == ASL_OFF_FARM || r.CurrentLocationData || r.CurrentStatus,
         several.at(4) + QStringLiteral(" LEFT JOIN Customers AS CustomersLast ON MoveLast.MoveDestination = CustomersLast.NAID)"),
         2);
    slot(r.TBTesting || s.LSIDTypeTB || s.IndividualOnly || (s.DairyOnly && species == QLatin1Char('B'))
             || (IndividualStyle && species == QLatin1Char('S')),
         QStringLiteral(" LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType)"), 1);
    const QString lookups = f.mid(lookupsFrom);
    f.truncate(lookupsFrom);

    // Calvings: all of them, to a date, and before the arrival.
    const QString calvingsFrom = QStringLiteral(" LEFT JOIN (SELECT First(Usage.UseLSID) AS XLSID, Max(Usage.UseDate) AS "
                                                "LastCalved, Min(Usage.UseDate) AS FirstCalved, Count(Usage.UseID) as Lacts");
    const QString calvingsRows =
        QStringLiteral(" FROM Usage INNER JOIN Deadstock AS LCDS on Usage.UseDSID = LCDS.DSIDNo");
    const QString lactsUpTo =
        r.LactNoToDate ? (vb::IsDate(vb::Variant(s.LactNoAtDate)) ? pf->DateToUSstr(s.LactNoAtDate) : v.today) : QString();
    // With the calvings joined, the calvings to a date are counted in the
    // same pass over the calving rows (a calving without a date, or after
    // it, counts none), in place of a pass of their own.
    const bool lactsToDateInCalvings = r.LactNoToDate && v.calvingsJoin;
    // The items of a kind, read once for the build (see ItemNumbersIn).
    std::map<QString, QString> itemLists;
    const auto items = [&itemLists](const QString& column, const char* condition) {
        const QString key = QString::fromLatin1(condition);
        auto it = itemLists.find(key);
        if (it == itemLists.end()) it = itemLists.emplace(key, aniselect::ItemNumbersIn(key)).first;
        return QString(it->second).replace(QStringLiteral("{column}"), column);
    };
    usageSlot(v.calvingsJoin,
         calvingsFrom
             + (lactsToDateInCalvings ? QStringLiteral(", Count(iif(Usage.UseDate <= #") + lactsUpTo
                                            + QStringLiteral("#, Usage.UseID, Null)) AS LactsToDate")
                                      : QString())
             + calvingsRows + QStringLiteral(" WHERE Usage.UseType = 'U' AND LCDS.DSFixed = 'B'")
             + (v.calvingsJoin ? items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'B'") : QString())
             + QStringLiteral(" GROUP BY Usage.UseLSID + 0) AS "
                                       "Calvings ON Livestock.LSIDNo = Calvings.XLSID)"),
         1);
    if (r.LactNoToDate && !lactsToDateInCalvings) {
        f += calvingsFrom + calvingsRows + QStringLiteral(" WHERE Usage.UseType = 'U' AND LCDS.DSFixed = 'B'")
             + items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'B'") + QStringLiteral(" AND Usage.UseDate <= #")
             + lactsUpTo + QStringLiteral("# GROUP BY Usage.UseLSID + 0) AS CalvingsToDate ON Livestock.LSIDNo = CalvingsToDate.XLSID)");
    } else {
        f += closes(1);
    }
    slot(r.LactNoAtOnFarm,
         QStringLiteral(" LEFT JOIN (SELECT First(Usage.UseLSID) AS XLSID, Count(Usage.UseID) as Lacts"
                        " FROM (Usage INNER JOIN Deadstock AS LCDS on Usage.UseDSID = LCDS.DSIDNo)"
                        " LEFT JOIN Movements ON Movements.MoveLSID = Usage.UseLSID"
                        " AND (Movements.MoveLastType LIKE '*P*') = (Usage.UseLSID = Usage.UseLSID)"
                        " WHERE Usage.UseType = 'U' AND LCDS.DSFixed = 'B'")
             + (r.LactNoAtOnFarm ? items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'B'") : QString())
             + QStringLiteral(" AND Usage.UseDate <= Movements.MoveDate"
                        " GROUP BY Usage.UseLSID + 0) AS LactNoToOnFarm ON Livestock.LSIDNo = LactNoToOnFarm.XLSID)"),
         1);
    if (r.MRecPrevCalvedDate) {
        // The status date is used as given: without a valid one the date
        // conversion fails and its error reaches the caller.
        f += QStringLiteral(" LEFT JOIN (SELECT First(UseLSID) AS XLSID, Max(UseDate) AS MRecLastCalvedDate"
                            " FROM Usage INNER JOIN Deadstock AS MPCDS on Usage.UseDSID = MPCDS.DSIDNo"
                            " WHERE UseType = 'U' AND MPCDS.DSFixed = 'B'")
             + items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'B'") + QStringLiteral(" AND UseDate <=#")
             + pf->DateToUSstr(s.DateStatusAt)
             + QStringLiteral("# GROUP BY UseLSID + 0) AS MPC ON Livestock.LSIDNo = MPC.XLSID)");
    } else {
        f += closes(1);
    }

    // Weighing dates: the first and last live and the last dead weighing
    // (with the first live weight, only from the arrival on).
    if (r.FirstLWeight || r.LastLWeight || r.LastDWeight || !s.WeightRange().isEmpty()) {
        QString lw = QStringLiteral(" LEFT JOIN (SELECT First(UseLSID) AS XLSID, ");
        if (r.FirstLWeight) lw += QStringLiteral("Min(iif(UseSubType <>'D',UseDate,1000000)) AS FirstLWDate, ");
        lw += QStringLiteral("Max(iif(UseSubType <>'D',UseDate,0)) AS LastLWDate, Max(iif(UseSubType ='D',UseDate,0)) AS "
                             "LastDWDate FROM (Usage INNER JOIN Deadstock AS WDS ON Usage.UseDSID = WDS.DSIDNo)");
        if (r.FirstLWeight)
            lw += QStringLiteral(" LEFT JOIN Movements AS OnDate ON OnDate.MoveLSID = Usage.UseLSID AND "
                                 "(OnDate.MoveLastType LIKE '*P*') = (Usage.UseLSID = Usage.UseLSID)");
        lw += QStringLiteral(" WHERE WDS.DSFixed = 'V'") + items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'V'");
        if (r.FirstLWeight) lw += QStringLiteral(" AND UseDate >= OnDate.MoveDate");
        lw += QStringLiteral(" GROUP BY UseLSID + 0) AS LW ON LW.XLSID = Livestock.LSIDNo)");
        usageSlot(true, lw, 1);
    } else {
        f += closes(1);
    }

    // Drying off and calvings read through the helper queries.
    const QString lastCalvedQ = QStringLiteral("TEMP_LAST_CALVED_Q") + pcid;
    // The last drying off from the latest calving on, the calving before the
    // latest one, and the last drying off between those two calvings: the
    // first two in one pass over the usage rows, the third (when asked for)
    // in one pass over each animal's rows.
    if ((r.LastDry || r.PrevDry || r.PrevCalved) && !v.dryInEvents) {
        const QString dates =
            QStringLiteral("SELECT First(DCU.UseLSID) AS XLSID, First(TQ.LastCalved) AS LastCalved, Max(iif(DCDS.DSFixed = 'D' AND "
                           "DCU.UseDate >= TQ.LastCalved, DCU.UseDate, Null)) AS LastDry, Max(iif(DCDS.DSFixed = 'B' AND "
                           "DCU.UseDate < TQ.LastCalved, DCU.UseDate, Null)) AS PrevCalved FROM (Usage AS DCU INNER JOIN "
                           "Deadstock AS DCDS ON DCU.UseDSID = DCDS.DSIDNo) LEFT JOIN ")
            + lastCalvedQ
            + QStringLiteral(" AS TQ ON DCU.UseLSID = TQ.XLSID WHERE DCU.UseType = 'U' AND (DCDS.DSFixed = 'D' OR "
                             "DCDS.DSFixed = 'B')")
            + items(QStringLiteral("DCU.UseDSID"), "(DS.DSFixed = 'D' OR DS.DSFixed = 'B')")
            + QStringLiteral(" GROUP BY DCU.UseLSID + 0");
        // The third, with the usage table, is worked out there from the
        // animal's rows.
        const QString table =
            r.PrevDry && !v.usageJoin ? QStringLiteral("SELECT DCA.XLSID AS XLSID, First(DCA.LastDry) AS LastDry, First(DCA.PrevCalved) AS "
                                       "PrevCalved, Max(iif(DCU2.UseType = 'U' AND DCDS2.DSFixed = 'D' AND DCU2.UseDate >= "
                                       "DCA.PrevCalved AND DCU2.UseDate < DCA.LastCalved, DCU2.UseDate, Null)) AS PrevDry "
                                       "FROM ((")
                            + dates
                            + QStringLiteral(") AS DCA LEFT JOIN Usage AS DCU2 ON DCU2.UseLSID = DCA.XLSID) LEFT JOIN "
                                             "Deadstock AS DCDS2 ON DCU2.UseDSID = DCDS2.DSIDNo GROUP BY DCA.XLSID")
                      : dates;
        usageSlot(true, QStringLiteral(" LEFT JOIN (") + table + QStringLiteral(") AS LDC ON Livestock.LSIDNo = LDC.XLSID)"), 1);
    } else {
        f += closes(1);
    }
    // The last fertility event, service, heat and diagnosis of the current
    // lactation (from the latest calving on), each with the largest usage
    // number of such events on its date, in one pass over the event rows:
    // the pass keeps the largest key of day x 2^31 + usage number, which
    // gives the latest day and its largest usage number exactly while every
    // event of the lactation falls on a whole day within the engine's date
    // range and has a usage number from 0 up.  For an animal with any other
    // event, the date and the usage number are read from its own rows.
    {
        struct Kind {
            bool wanted;
            const char* stem;
            const char* condition;   // on the usage row U and its item DS
        };
        const Kind kinds[] = {
            {r.LastFertilityDate, "LF", "(DS.DSFixed LIKE '[ABDHPU]' or DS.DSIDType = 'ZI')"},
            {r.LastServe, "LZI", "U.UseDSIDType = 'ZI'"},
            {r.LastHeat, "LHT", "DS.DSFixed = 'H'"},
            {r.LastPD || r.LastPDResult, "LPD", "DS.DSFixed = 'P'"},
        };
        QStringList dates, outer, itemConditions;
        bool services = false;
        // The latest calving, the last drying off from it on and the calving
        // before it, when they come with the events (their rows read too).
        if (v.dryInEvents) {
            itemConditions << QStringLiteral("(DS.DSFixed = 'D' OR DS.DSFixed = 'B')");
            dates << QStringLiteral("Max(iif(LEDS.DSFixed = 'D' AND LEU.UseDate >= TQ.LastCalved, LEU.UseDate, Null)) AS LastDry")
                  << QStringLiteral("Max(iif(LEDS.DSFixed = 'B' AND LEU.UseDate < TQ.LastCalved, LEU.UseDate, Null)) AS PrevCalved");
            outer << QStringLiteral("LED.LastCalved AS LastCalved, LED.LastDry AS LastDry, LED.PrevCalved AS PrevCalved");
        }
        for (const Kind& k : kinds) {
            if (!k.wanted) continue;
            if (QString::fromLatin1(k.stem) == QLatin1String("LZI")) services = true;
            else itemConditions << QString::fromLatin1(k.condition);
            const QString stem = QString::fromLatin1(k.stem);
            const auto on = [&](const QString& u, const QString& ds) {
                return QString::fromLatin1(k.condition).replace(QStringLiteral("U."), u + QLatin1Char('.'))
                    .replace(QStringLiteral("DS."), ds + QLatin1Char('.'));
            };
            const QString event = on(QStringLiteral("LEU"), QStringLiteral("LEDS"))
                                  + QStringLiteral(" AND (isnull(TQ.LastCalved) OR LEU.UseDate >= TQ.LastCalved)");
            dates << QStringLiteral("Max(iif(%1, LEU.UseDate * 2147483648 + LEU.UseID, Null)) AS %2Key").arg(event, stem);
            // An animal with an event off a whole day: its date and usage
            // number read from its rows.
            const QString rowsOf = QStringLiteral("FROM Usage AS %1 LEFT JOIN Deadstock AS %2 ON %1.UseDSID = %2.DSIDNo WHERE "
                                                  "%1.UseLSID = LED.XLSID AND %1.UseType = 'U' AND %3");
            const QString dateOf = QStringLiteral("(SELECT Max(LEU3.UseDate) ")
                                   + rowsOf.arg(QStringLiteral("LEU3"), QStringLiteral("LEDS3"),
                                                on(QStringLiteral("LEU3"), QStringLiteral("LEDS3")))
                                   + QStringLiteral(" AND (isnull(LED.LastCalved) OR LEU3.UseDate >= LED.LastCalved))");
            outer << QStringLiteral("iif(LED.Odd = 1, %2, Int(LED.%1Key / 2147483648)) AS %1Date, iif(LED.Odd = 1, "
                                    "(SELECT Max(LEU2.UseID) %3 AND LEU2.UseDate = %2), CLng(LED.%1Key - Int(LED.%1Key / "
                                    "2147483648) * 2147483648)) AS %1UseID")
                         .arg(stem, dateOf,
                              rowsOf.arg(QStringLiteral("LEU2"), QStringLiteral("LEDS2"),
                                         on(QStringLiteral("LEU2"), QStringLiteral("LEDS2"))));
        }
        // Only the usage rows of the events asked for: the others count no
        // date and no usage number.  Their items are most of a breeding
        // herd's rows, read in stored order with the item number tested on
        // each row, rather than each row of the items looked up through the
        // item index, which costs more for so many rows: without the
        // services' usage type (which no index serves) the test is on the
        // value "UseDSID + 0", which the item index does not give.
        QString events;
        if (!dates.isEmpty()) {
            events = itemConditions.isEmpty()
                         ? QStringLiteral("1 = 0")
                         : items(services ? QStringLiteral("{usage}.UseDSID") : QStringLiteral("{usage}.UseDSID + 0"),
                                 qPrintable(itemConditions.join(QStringLiteral(" OR "))))
                               .mid(5);
            if (services) events = QLatin1Char('(') + events + QStringLiteral(" OR {usage}.UseDSIDType = 'ZI')");
        }
        const auto eventsOf = [&events](const char* usage) {
            return QString(events).replace(QStringLiteral("{usage}"), QString::fromLatin1(usage));
        };
        // Every value of the pass reads the current lactation's rows only,
        // but for the calving before the latest: the earlier lactations'
        // events are left out before they are grouped.  An animal keeps its
        // latest calving's row, so it keeps its row of the pass.
        const QString lactation = v.dryInEvents
                                      ? QStringLiteral(" AND (isnull(TQ.LastCalved) OR LEU.UseDate >= TQ.LastCalved OR "
                                                       "LEDS.DSFixed = 'B')")
                                      : QStringLiteral(" AND (isnull(TQ.LastCalved) OR LEU.UseDate >= TQ.LastCalved)");
        // The row's items are tested before its usage type.  The pass's
        // table is worked out once, one row an animal (DISTINCT removes
        // nothing: each animal's row is the only one with its number), so
        // that its dates and usage numbers are worked out once for her
        // rather than again for each of her usage rows that reads them
        // (the engine would otherwise merge the outer query into the join).
        usageSlot(!dates.isEmpty(),
             QStringLiteral(" LEFT JOIN (SELECT DISTINCT LED.XLSID AS XLSID, ") + outer.join(QStringLiteral(", "))
                 + QStringLiteral(" FROM (SELECT First(LEU.UseLSID) AS XLSID, First(TQ.LastCalved) AS LastCalved, "
                                  "Max(iif(isnull(TQ.LastCalved) OR LEU.UseDate >= TQ.LastCalved, iif(LEU.UseDate = "
                                  "Int(LEU.UseDate) AND LEU.UseDate > -4000000 AND LEU.UseDate < 4000000 AND LEU.UseID >= 0, "
                                  "0, 1), 0)) AS Odd, ")
                 + dates.join(QStringLiteral(", "))
                 + QStringLiteral(" FROM (Usage AS LEU LEFT JOIN Deadstock AS LEDS ON LEU.UseDSID = LEDS.DSIDNo) LEFT JOIN ")
                 + lastCalvedQ + QStringLiteral(" AS TQ ON LEU.UseLSID = TQ.XLSID WHERE ") + eventsOf("LEU")
                 + QStringLiteral(" AND LEU.UseType = 'U'") + lactation
                 + QStringLiteral(" GROUP BY LEU.UseLSID + 0) AS LED) AS LE ON Livestock.LSIDNo = LE.XLSID)"),
             1);
    }

    // Milk: the last recording with a cell count, the last recording, the
    // last recording date.  The cell-count recording is found first and only
    // that recording of the animal is joined: joining all of them would count
    // every usage row of the animal once per recording (its services too).
    // Its date is each calved animal's latest such recording from her latest
    // calving on (as the saved last cell-count query has it), read through
    // the recordings' animal and date index rather than from every recording
    // of the herd; an animal without one has no date and joins no recording.
    // The date is the key of the recordings read for the animal, so that it
    // is looked up once for her (given a name of its own in an inner query,
    // the engine would look it up again for each use of the name).
    slot(r.LastSCCRec,
         QStringLiteral(" LEFT JOIN (SELECT TQ.XLSID AS XLSID, first(MilkAn.MADate) AS LSCCDate, first(MilkAn.MACellCount) "
                        "AS LSCCCellCount, Max(MilkAn.MAID) AS LSCCMAID FROM ")
             + lastCalvedQ
             + QStringLiteral(" AS TQ INNER JOIN MilkAn ON MilkAn.MALSID = TQ.XLSID WHERE MilkAn.MADate = (SELECT "
                              "Max(SCCLast.MADate) FROM MilkAn AS SCCLast WHERE SCCLast.MALSID = TQ.XLSID AND "
                              "SCCLast.MACellCount > 0 AND SCCLast.MADate >= TQ.LastCalved) AND MilkAn.MACellCount > 0 "
                              "GROUP BY TQ.XLSID) AS LSCC ON Livestock.LSIDNo = LSCC.XLSID)"
                              " LEFT JOIN MilkAn AS SCCMilkAn ON Livestock.LSIDNo = SCCMilkAn.MALSID AND SCCMilkAn.MAID = "
                              "LSCC.LSCCMAID)"),
         2);
    // Each cow's last recording: her recordings joined with her latest
    // recording date, worked out once for the herd rather than once a row.
    // The latest date is looked up for each animal through the recordings'
    // animal and date index (its last entry), rather than by grouping every
    // recording of the herd: the recordings of a number no animal has are
    // joined to no animal in any case.  They are grouped on the animal's
    // number as the animals are read, in its order, so that the groups need
    // no sort.
    slot(r.MilkDetail,
         QStringLiteral(" LEFT JOIN (SELECT A.MALSID AS XMALSID, Last(A.MADate) AS LRecDate, (Last(A.MAQty1) + "
                        "Last(A.MAQty2) + Last(A.MAQty3)) AS LRecYield, Last(A.MAFat) AS LRecFat, Last(A.MAProtein) AS "
                        "LRecProtein, Last(A.MACellCount) AS LRecCellCount FROM MilkAn AS A INNER JOIN (SELECT "
                        "LBA.LSIDNo AS BMALSID, (SELECT Max(B.MADate) FROM MilkAn AS B WHERE B.MALSID = LBA.LSIDNo) AS "
                        "BLastDate FROM Livestock AS LBA) AS LB ON (A.MALSID = LB.BMALSID AND A.MADate = LB.BLastDate) "
                        "GROUP BY LB.BMALSID) AS LREC ON Livestock.LSIDNo = LREC.XMALSID)"),
         1);
    // The last recording date of each cow (one row a cow) is read by no
    // column or criterion of the base query: it is not worked out.
    f += closes(2);

    // The milking state on the status date, worked out once for the herd:
    // each animal's latest calving, drying off and milking suspension up to
    // it (a suspension from the latest calving on) and the least mark of the
    // suspensions of that day.
    const bool milkState = r.MilkStatus || r.MilkingSuspended;
    slot(milkState,
         v.fill(QStringLiteral(
             " LEFT JOIN (SELECT MSX.XLSID AS XLSID, MSX.LastCalvedAt AS LastCalvedAt, MSX.LastDriedAt AS LastDriedAt, "
             "iif(MSX.LastSuspendedAt >= MSX.LastCalvedAt, MSX.LastSuspendedAt, Null) AS SuspendedOn, MSM.SuspendedMark AS "
             "SuspendedMark FROM (SELECT First(MSU.UseLSID) AS XLSID, Max(iif(MSDS.DSFixed = 'B', MSU.UseDate, Null)) AS "
             "LastCalvedAt, Max(iif(MSDS.DSFixed = 'D', MSU.UseDate, Null)) AS LastDriedAt, Max(iif(MSDS.DSFixed = 'G', "
             "MSU.UseDate, Null)) AS LastSuspendedAt FROM Usage AS MSU INNER JOIN Deadstock AS MSDS ON MSU.UseDSID = "
             "MSDS.DSIDNo WHERE MSU.UseDate <= #{status date}# AND (MSDS.DSFixed = 'B' OR MSDS.DSFixed = 'D' OR "
             "MSDS.DSFixed = 'G')"))
             + (milkState ? items(QStringLiteral("MSU.UseDSID"), "(DS.DSFixed = 'B' OR DS.DSFixed = 'D' OR DS.DSFixed = 'G')")
                          : QString())
             + QStringLiteral(
                 " GROUP BY MSU.UseLSID + 0) AS MSX LEFT JOIN (SELECT First(MSG.UseLSID) AS XLSID, First(MSG.UseDate) AS SuspendedAt, "
                 "Min(MSG.UseAddInfo1) AS SuspendedMark FROM Usage AS MSG INNER JOIN Deadstock AS MSGDS ON MSG.UseDSID = "
                 "MSGDS.DSIDNo WHERE MSGDS.DSFixed = 'G'")
             + (milkState ? items(QStringLiteral("MSG.UseDSID"), "DS.DSFixed = 'G'") : QString())
             + QStringLiteral(" GROUP BY MSG.UseLSID + 0, MSG.UseDate) AS MSM ON (MSM.XLSID = MSX.XLSID AND MSM.SuspendedAt = "
                              "MSX.LastSuspendedAt)) AS MST ON Livestock.LSIDNo = MST.XLSID)"),
         1);

    // Parents with their breeds.  The genetic dam's columns are blank where
    // she is the dam, so her row (and her breed's) is looked up only where
    // she is not: in most herds every animal's genetic dam is her dam.  The
    // test lets a Null dam through, as the columns' own test (Null, not true)
    // shows the genetic dam then.
    for (const auto& [wanted, alias, field, only] :
         {std::tuple{r.DamDetail, "Dam", "LSDamID", ""},
          std::tuple{r.GenDamDetail, "GenDam", "LSGenDamID",
                     " AND (Livestock.LSDamID IS NULL OR Livestock.LSGenDamID <> Livestock.LSDamID)"},
          std::tuple{r.SireDetail, "Sire", "LSSireID", ""}}) {
        const QString a = QString::fromLatin1(alias);
        slot(wanted,
             QStringLiteral(" LEFT JOIN Livestock AS %1 ON (Livestock.%2 = %1.LSIDNo%3)) LEFT JOIN Breed AS %1Breed ON "
                            "(%1.LSBreed = %1Breed.BrdCode AND Left(%1.LSIDType,1) = %1Breed.BrdLiveType))")
                 .arg(a, QString::fromLatin1(field), QString::fromLatin1(only)),
             2);
    }

    // The last weaning after the last calving (day number 0 when the animal
    // never calved).  The latest calving is looked up for each weaning row
    // through the animal's own rows (its item tested on the row, not through
    // the item index), so that a herd with few weanings does not work it out
    // for every animal.
    const QString lastCalving =
        QStringLiteral("(SELECT Max(UsageGB.UseDate) FROM Usage AS UsageGB INNER JOIN Deadstock AS DeadstockGB ON "
                       "(UsageGB.UseDSID + 0 = DeadstockGB.DSIDNo) WHERE UsageGB.UseLSID = WNUSE.UseLSID AND "
                       "DeadstockGB.DSFixed = 'B')");
    slot(r.LastWeaned,
         QStringLiteral(" LEFT JOIN (SELECT first(WNUSE.UseLSID) AS XLSID, max(WNUSE.UseDate) AS LastWeaned FROM Usage AS "
                        "WNUSE INNER JOIN Deadstock AS WNDS ON WNUSE.UseDSID = WNDS.DSIDNo WHERE WNUSE.UseType = 'U' "
                        "AND WNDS.DSFixed = 'W'")
             + (r.LastWeaned ? items(QStringLiteral("WNUSE.UseDSID"), "DS.DSFixed = 'W'") : QString())
             + QStringLiteral(" AND (WNUSE.UseDate > iif(isnull(%1), 0, %1)) GROUP BY WNUSE.UseLSID + 0) AS WN ON "
                              "Livestock.LSIDNo = WN.XLSID)")
                   .arg(lastCalving),
         1);
    // The breeding values: the animal's first row of them, as one row per
    // animal, so that the outer query reads them as they stand.
    slot(r.EBVs,
         QStringLiteral(" LEFT JOIN (SELECT LSALSID, First(LSABWEBV) AS LSABWEBV, First(LSAGLEBV) AS LSAGLEBV, "
                        "First(LSACEEBV) AS LSACEEBV, First(LSACV) AS LSACV, First(LSA2DMEBV) AS LSA2DMEBV, "
                        "First(LSA2DGEBV) AS LSA2DGEBV, First(LSA4DGEBV) AS LSA4DGEBV, First(LSAMSEBV) AS LSAMSEBV, "
                        "First(LSAMDEBV) AS LSAMDEBV, First(LSABFEBV) AS LSABFEBV, First(LSABV) AS LSABV, "
                        "First(LSAPV) AS LSAPV FROM LSAddInfo GROUP BY LSALSID) AS LSAddInfo ON (Livestock.LSIDNo = "
                        "LSAddInfo.LSALSID))"),
         1);
    if (r.NoOfOffspring) {
        // On a calving the usage's location carries the number of still births.
        const std::int32_t calving = pf->GetDSFixedNo(QStringLiteral("B"), species.isNull() ? QString() : QString(species));
        f += QStringLiteral(" LEFT JOIN (SELECT First(SBU.UseLSID) As XLSID, Sum(SBU.UseDSLoc) As NoStillBirths FROM Usage "
                            "AS SBU WHERE SBU.UseDSID = ")
             + QString::number(calving)
             + QStringLiteral(" GROUP BY SBU.UseLSID + 0) AS SB ON Livestock.LSIDNo = SB.XLSID)");
        // The offspring of each sire and of each genetic dam by their own
        // real sex, counted once for the herd.  The sires are read through
        // the sire index, only those that are an animal of the herd (no other
        // joins an animal), so that the offspring of no such sire are not
        // read; the genetic dams, without an index, from every animal.
        for (const auto& [alias, parent, offspring] :
             {std::tuple{"OffspringBySire", "LSSireID", "(Livestock AS FP INNER JOIN Livestock AS FO ON FO.LSSireID = FP.LSIDNo)"},
              std::tuple{"OffspringByDam", "LSGenDamID", "Livestock AS FO"}})
            f += QStringLiteral(" LEFT JOIN (SELECT FO.%2 AS XLSID, Count(iif(FS.SexReal = 'F', FO.LSIDNo, Null)) AS Heifers, "
                                "Count(iif(FS.SexReal = 'M', FO.LSIDNo, Null)) AS Bulls FROM %3 LEFT JOIN Sex AS FS ON "
                                "(left(FO.LSIDType,1) = FS.SexAT AND FO.LSSex = FS.Sex) GROUP BY FO.%2) AS %1 ON "
                                "Livestock.LSIDNo = %1.XLSID)")
                     .arg(QString::fromLatin1(alias), QString::fromLatin1(parent), QString::fromLatin1(offspring));
    } else {
        f += closes(3);
    }
    slot(r.MROID != MRO_NONE, QStringLiteral(" LEFT JOIN MROLineNos ON (Livestock.LSIDNo = MROLineNos.MROLSID))"), 1);
    // The ear-tag key is joined only where it is worked out in steps of its
    // own (the cattle of a Northern Ireland data set); elsewhere the select
    // list works it out on the animal's own row.
    const bool earTagKeyJoined =
        (s.LSIDType.isEmpty() || s.LSIDType.startsWith(QLatin1Char('B'))) && g->g_strHomeCountry == QStringLiteral("I");
    slot(earTagKeyJoined, QLatin1Char(' ') + pf->EarTagSortJoin(QStringLiteral("Livestock"), s.LSIDType) + QLatin1Char(')'), 1);

    // The movement status on the status date: of the main movements up to it
    // that are a birth, purchase, sale or death, the latest date and on one
    // date the highest letter.
    if (v.statusDateValid) {
        const QString code = QString::fromUtf8(kMoveCode);
        const QString at = QStringLiteral("#") + v.statusDate + QStringLiteral("#");
        QString where = QStringLiteral(" WHERE Movements.MoveDate <= ") + at
                        + QStringLiteral(" AND Movements.MoveType = 'M' AND Movements.MoveIDType LIKE '*[BPYZ]*'");
        // A list of animals keeps only its own: their movements alone are read.
        if (const QString list = s.LSIDNoList.trimmed(); ulvshared::IsNumberList(list))
            where += QStringLiteral(" AND Movements.MoveLSID IN (") + list + QLatin1Char(')');
        f += QStringLiteral(" LEFT JOIN (SELECT First(Movements.MoveLSID) AS XLSID, Last(Movements.MoveDate) AS XMoveDate, "
                            "Max(iif(CLng(Movements.MoveDate) * 100 + Asc(")
             + code + QStringLiteral(") = MoveFlag.MaxFlag, ") + code
             + QStringLiteral(", '')) AS XMoveStatus FROM (Movements LEFT JOIN (SELECT Movements.MoveLSID AS XLSID, "
                              "Max(CLng(Movements.MoveDate) * 100 + Asc(")
             + code + QStringLiteral(")) As MaxFlag FROM Movements") + where
             + QStringLiteral(" GROUP BY Movements.MoveLSID) AS MoveFlag ON Movements.MoveLSID = MoveFlag.XLSID)") + where
             + QStringLiteral(" GROUP BY Movements.MoveLSID) AS MoveStatusAtDate ON Livestock.LSIDNo = "
                              "MoveStatusAtDate.XLSID)");
    } else {
        f += closes(1);
    }
    slot(!DiaryStyle, QStringLiteral(" LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo)"), 1);

    // The latest TB test: on the latest date the gravest result, with its
    // operator and comment.
    if (r.TBTesting) {
        const QString key = QString::fromUtf8(kTBKey);
        f += QStringLiteral(" LEFT JOIN (SELECT First(Usage.UseLSID) AS XLSID, Max(Usage.UseDate) AS LastTBTestDate, "
                            "Max(iif(")
             + key + QStringLiteral(" = TBFlag.MaxFlag, Customers.NABusName, '')) AS LastTestOperatorName, Max(iif(") + key
             + QStringLiteral(" = TBFlag.MaxFlag, Usage.UseNAID, 0)) AS LastTestOperatorNAID, Max(iif(") + key
             + QStringLiteral(" = TBFlag.MaxFlag, Usage.UseDesc, '')) AS LastTestComment, Max(iif(") + key
             + QStringLiteral(" = TBFlag.MaxFlag, iif(Usage.UseSubType = '+', 3, iif(Usage.UseSubType = 'I', 2, 1)), 0)) AS "
                              "LastTestResultLong, iif(LastTestResultLong = 3, '+', iif(LastTestResultLong = 2, 'I', '-')) "
                              "AS LastTestResult FROM (((Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) "
                              "LEFT JOIN Customers ON Usage.UseNAID = Customers.NAID) LEFT JOIN (SELECT First(Usage.UseLSID) AS "
                              "XUseLSID, Max(Usage.UseDate) AS XUseDate, Max(")
             + key
             + QStringLiteral(") AS MaxFlag FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE "
                              "Usage.UseType = 'U' AND Deadstock.DSFixed = 'N'")
             + items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'N'")
             + QStringLiteral(" GROUP BY Usage.UseLSID + 0) AS TBFlag ON Usage.UseLSID = TBFlag.XUseLSID AND Usage.UseDate = "
                              "TBFlag.XUseDate) WHERE Usage.UseType = 'U' AND Deadstock.DSFixed = 'N'")
             + items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'N'")
             + QStringLiteral(" GROUP BY Usage.UseLSID + 0) AS TBTest ON Livestock.LSIDNo = TBTest.XLSID)");
    } else {
        f += closes(1);
    }
    usageSlot(r.ConditionScore,
         QStringLiteral(" LEFT JOIN (SELECT First(Usage.UseLSID) AS XLSID, Max(Usage.UseDate) AS LastBodyConditionScoreDate FROM "
                        "(Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) WHERE Deadstock.DSFixed = 'Q'")
             + (r.ConditionScore ? items(QStringLiteral("Usage.UseDSID"), "DS.DSFixed = 'Q'") : QString())
             + QStringLiteral(" GROUP BY Usage.UseLSID + 0) AS ConditionScore ON Livestock.LSIDNo = ConditionScore.XLSID)"),
         1);
    // The group on a date: memberships begun by it and not left before it
    // (a leaving date of 1 January 1961 is an open membership).
    if (v.groupDateValid) {
        const QString at = QStringLiteral("#") + pf->DateToUSstr(s.DateGroupAt) + QStringLiteral("#");
        f += QStringLiteral(" LEFT JOIN (SELECT First(GroupMove.GPMLSID) AS XLSID, Last(GroupMove.GPMGroup) AS XGroup FROM "
                            "GroupMove WHERE GroupMove.GPMDate <= ")
             + at + QStringLiteral(" AND (GroupMove.GPMLDate >= ") + at + QStringLiteral(" OR GroupMove.GPMLDate = #")
             + pf->DateToUSstr(vb::DateSerial(1961, 1, 1))
             + QStringLiteral("#) GROUP BY GroupMove.GPMLSID) AS GRPAtDate ON Livestock.LSIDNo = GRPAtDate.XLSID)");
    } else {
        f += closes(1);
    }
    slot(IndividualReportGroupsUsed(),
         QStringLiteral(" LEFT JOIN TEMP_XavRG_") + pcid
             + QStringLiteral(" AS XavRG ON XavRG.XavRGLSID = Livestock.LSIDNo)"),
         1);

    // The usage tables: one row per animal with the formulas over its usage
    // rows (and their items, and an implant's sire item), each table over the
    // usage rows of the kinds its formulas read, so that the outer query
    // reads one row per animal.  The caller writes them in ({usage tables})
    // from the per-animal tables their formulas read (kept here, each with
    // its join), and closes the three parentheses of the slot.
    if (v.usageJoin) {
        v.usageJoins = usageTableJoins;
        f += QStringLiteral("{usage tables}");
    } else {
        f += closes(3);
    }
    return f + lookups;
}

QString clsAniSelectSQL::IndividualConditions(const IndividualBuild& v)
{
    const clsAniSelectSelections& s = *Selection;
    const QString separator = QStringLiteral("   AND ");
    const QChar species = s.LSIDType.isEmpty() ? QChar() : s.LSIDType.at(0);
    QStringList terms;

    if (!s.IncludeReference) terms << QStringLiteral("Livestock.LSDeleteInd <> 'R'");
    if (species == QLatin1Char('S') && IndividualStyle) terms << QStringLiteral("(StockTypes.STBNoFlag = TRUE)");
    if (s.LSIDTypeTB) terms << QStringLiteral("(StockTypes.STNoLocs > 0 AND StockTypes.STNoLocs <= 3)");
    if (s.DairyOnly && species == QLatin1Char('B')) terms << QStringLiteral("NOT StockTypes.STBNoFlag");
    if (s.IndividualOnly) terms << QStringLiteral("iif(left(Livestock.LSIDType,1) = 'B',TRUE,StockTypes.STBNoFlag) = TRUE");

    const QString idList = s.LSIDNoList.trimmed();
    if (idList.isEmpty() || s.UseSelection_And_ID_List) {
        switch (s.Status) {
        case ASL_ALIVE:
        case ASL_NO_PASSPORT:
        case ASL_ON_PASSPORT:
        case ASL_ON_FIRST:
        case ASL_ON_SECOND:
        case ASL_ON_BULL:
        case ASL_ON_SUCKLER: terms << QStringLiteral("isnull(MoveOff.MoveID)"); break;
        case ASL_ON_FARM:
            terms << QStringLiteral("(CustomersLast.NARecType like '*[^@]*')") << QStringLiteral("(isnull(MoveOff.MoveID))");
            break;
        case ASL_OFF_FARM:
            terms << QStringLiteral("(not(CustomersLast.NARecType like '*[^@]*'))")
                  << QStringLiteral("(isnull(MoveOff.MoveID))");
            break;
        case ASL_SOLD: terms << QStringLiteral("(MoveOff.MoveSubType = 'Y')"); break;
        case ASL_DEAD: terms << QStringLiteral("(MoveOff.MoveSubType = 'Z')"); break;
        case ASL_SOLD_DEAD: terms << QStringLiteral("((MoveOff.MoveSubType = 'Y') OR (MoveOff.MoveSubType = 'Z'))"); break;
        default: break;
        }
    }
    if (!idList.isEmpty()) {
        // Animal numbers only: the list is written into the text.
        if (!ulvshared::IsNumberList(idList))
            vb::Raise(5, QStringLiteral("IndividualSelectSQL"), QStringLiteral("Invalid Animal List"));
        terms << QStringLiteral("Livestock.LSIDNo IN (") + idList + QLatin1Char(')');
    }
    if (s.NumericLineNo) terms << QStringLiteral("isnumeric(Livestock.LSMgtCode)");
    if (v.statusDateValid) {
        switch (s.StatusAtDate()) {
        case ASL_SOLD: terms << QStringLiteral("(MoveStatusAtDate.XMoveStatus = 'Y')"); break;
        case ASL_DEAD: terms << QStringLiteral("(MoveStatusAtDate.XMoveStatus = 'Z')"); break;
        case ASL_UNKNOWN: break;
        default:
            terms << QStringLiteral("(MoveStatusAtDate.XMoveStatus = 'B' OR MoveStatusAtDate.XMoveStatus = 'P')");
            break;
        }
    }
    if (IndividualReportGroupsUsed()) {
        QStringList groups;
        if (s.ReportGroupA) groups << QStringLiteral("XavRG.XavRGA = True");
        if (s.ReportGroupB) groups << QStringLiteral("XavRG.XavRGB = True");
        if (s.ReportGroupC) groups << QStringLiteral("XavRG.XavRGC = True");
        terms << QLatin1Char('(') + groups.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (terms.isEmpty()) return {};
    return terms.join(separator) + separator;
}

QStringList aniselect::LookupsOfSeveralRows()
{
    return {QStringLiteral(" LEFT JOIN Sex ON (Livestock.LSIDType LIKE Sex.SexAT & '*' AND Livestock.LSSex = Sex.Sex))"),
            QStringLiteral(" LEFT JOIN StockLocGroup ON Livestock.LSGroup = StockLocGroup.SLGNo)"),
            QStringLiteral(" LEFT JOIN Movements AS MoveOn ON MoveOn.MoveLSID = Livestock.LSIDNo AND "
                           "(MoveOn.MoveLastType LIKE '*P*') = (Livestock.LSIDNo = Livestock.LSIDNo))"),
            QStringLiteral(" LEFT JOIN Movements AS MoveOff ON Livestock.LSIDNo = MoveOff.MoveLSID AND "
                           "(MoveOff.MoveLastType LIKE '*S*') = (Livestock.LSIDNo = Livestock.LSIDNo))"),
            QStringLiteral(" LEFT JOIN Movements AS MoveLast ON Livestock.LSIDNo = MoveLast.MoveLSID AND "
                           "(MoveLast.MoveLastType LIKE '*M*') = (Livestock.LSIDNo = Livestock.LSIDNo))")};
}
