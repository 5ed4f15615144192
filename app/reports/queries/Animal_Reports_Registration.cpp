// The cows that can stand as a calf's dam on a date (surrogate dams), and the
// calves of the last 30 days that have no herd-book number yet, laid out as
// registration records with their dam, genetic dam and sire.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Animal_Reports {

namespace {

// Returns one join clause with a leading space, ready to be chained. Breed is matched on the first
// letter of the animal's LSIDType as well as on the breed code, so the same code under two type
// letters finds two different rows. The alias lets one query join Breed once for the calf, once
// for its dam and once for its sire.
QString breedJoin(const QString& alias, const QString& animal)
{
    return QStringLiteral(" LEFT JOIN Breed AS ") + alias + QStringLiteral(" ON (") + alias +
           QStringLiteral(".BrdLiveType = Left(") + animal + QStringLiteral(".LSIDType, 1) AND ") + alias +
           QStringLiteral(".BrdCode = ") + animal + QStringLiteral(".LSBreed)");
}

} // namespace

// Each condition on the dam is worked out as it stood at the end of dtmDate: a grouped subquery
// counts her calvings, and two more find her last move of each kind. The result replaces whatever
// rsOut held, and it may be an empty recordset.
void GetSurrogateDamsRS(jet::RecordsetPtr& rsOut, vb::Date dtmDate, const QString& strLSType,
                        std::int32_t lngLeaveOut1, std::int32_t lngLeaveOut2)
{
    PublicFunctions& pf = *xavora::pf;
    // Midnight after the given day, used with a strict less-than so that events carrying a time on
    // that day still count. A serial of 45000.6 gives 45001, and a move stored at 45000.9 is
    // included.
    const QString before = ulvshared::SqlDate(vb::Date(std::floor(dtmDate.serial) + 1));
    // Builds a derived table with one row per animal, so joining it cannot multiply the outer
    // rows. Either letter may stand anywhere in MoveIDType, since Jet's * matches text of any
    // length on both sides. The arg call binds to the last literal alone, so the date text is not
    // searched for place markers.
    auto lastMove = [&before](const char* a, const char* b, const char* alias) {
        return QStringLiteral("(SELECT MoveLSID, Max(MoveDate) AS LastDate FROM Movements WHERE MoveDate < ") + before +
               QStringLiteral(" AND (MoveIDType LIKE '*%1*' OR MoveIDType LIKE '*%2*') GROUP BY MoveLSID) AS %3")
                   .arg(QLatin1String(a), QLatin1String(b), QLatin1String(alias));
    };
    // Jet wants chained joins nested in brackets, so the four opening brackets before Livestock
    // match the joins that follow; one more join needs one more bracket. Cows without a calving
    // have a Null LactNo and fail the >= 1 test. The last on-move must be strictly later than the
    // last off-move: on and off with the same date leaves the animal out, while an animal with an
    // on-move and no off-move stays in.
    QString sql =
        QStringLiteral("SELECT Livestock.LSIDNo AS SDamLSIDNo, Livestock.LSEarTag AS SDamEarTag, "
                       "IIf(Trim(Nz(Livestock.LSMgtCode, '')) <> '', Livestock.LSEarTag & ' (' & Livestock.LSMgtCode & "
                       "')', Livestock.LSEarTag) AS SDamDisplay, Livestock.LSSex AS SDamSex FROM ((((Livestock ") +
        pf.EarTagSortJoin() +
        QStringLiteral(") LEFT JOIN Sex ON (Sex.SexAT = Left(Livestock.LSIDType, 1) AND Sex.Sex = Livestock.LSSex)) "
                       "LEFT JOIN (SELECT Usage.UseLSID, Count(Usage.UseID) AS LactNo FROM Usage INNER JOIN Deadstock "
                       "ON Deadstock.DSIDNo = Usage.UseDSID WHERE Deadstock.DSFixed = 'B' AND Usage.UseDate < ") +
        before +
        QStringLiteral(" GROUP BY Usage.UseLSID) AS Calvings ON Calvings.UseLSID = Livestock.LSIDNo) LEFT JOIN ") +
        lastMove("Y", "Z", "OffMove") + QStringLiteral(" ON OffMove.MoveLSID = Livestock.LSIDNo) LEFT JOIN ") +
        lastMove("P", "B", "OnMove") +
        QStringLiteral(" ON OnMove.MoveLSID = Livestock.LSIDNo WHERE Livestock.LSIDType = ") +
        ulvshared::SqlQuote(strLSType.trimmed()) +
        QStringLiteral(" AND Nz(Livestock.LSDeleteInd, '') <> 'R' AND Sex.SexReal = 'F' AND Calvings.LactNo >= 1 AND "
                       "NOT IsNull(OnMove.LastDate) AND (IsNull(OffMove.LastDate) OR OnMove.LastDate > "
                       "OffMove.LastDate)");
    // Zero or a negative number means there is nobody to leave out, so callers with one exclusion
    // or none can pass 0.
    if (lngLeaveOut1 > 0) sql += QStringLiteral(" AND Livestock.LSIDNo <> %1").arg(lngLeaveOut1);
    if (lngLeaveOut2 > 0) sql += QStringLiteral(" AND Livestock.LSIDNo <> %1").arg(lngLeaveOut2);
    // LSET is the alias that comes with EarTagSortJoin when it is called without arguments, so
    // this line depends on that join being in the FROM part.
    sql += QStringLiteral(" ORDER BY LSET.EarTagSort");
    rsOut = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenDynaset);
}

// The statement is put together from lists: name and expression pairs become the SELECT columns,
// and the join clauses are nested afterwards. A new column that reads another table needs its
// alias among the joins below.
jet::RecordsetPtr GetUnregisteredCalvesRS(vb::Date dtmDate)
{
    PublicFunctions& pf = *xavora::pf;
    // True only for a calf whose genetic dam is known and is not the cow that bore it. Genetic dam
    // 12 with dam 40 gives true; 12 with 12, or a Null genetic dam, gives false. Nz is needed
    // because a comparison with Null would yield Null instead of a plain yes or no.
    const QString genDiffers = QStringLiteral("(Nz(Livestock.LSGenDamID, 0) > 0 AND Nz(Livestock.LSGenDamID, 0) <> "
                                              "Nz(Livestock.LSDamID, 0))");
    // Chooses between two SQL expressions by the test above. For genetic dam 12 and dam 40,
    // LSGenDamID is 12, HService is 'ET' and HETEarMark is the ear tag of cow 40. For any other
    // calf they are 0, an empty text for the ear mark, and 'AI' or 'NS' depending on whether the
    // sire's LSDeleteInd is 'R'.
    auto ifGen = [&genDiffers](const QString& then, const QString& otherwise) {
        return QStringLiteral("IIf(") + genDiffers + QStringLiteral(", ") + then + QStringLiteral(", ") + otherwise +
               QLatin1Char(')');
    };
    // Each pair holds the column name and then its SQL expression, and the vector's order is the
    // column order of the result. LSDoBSort is a day count padded to twelve digits so that sorting
    // it as text follows the dates: 1 January 2024 becomes 000000045292. SireLSEarTag shows the
    // sire's name when he has one and falls back to his ear tag.
    const std::vector<std::pair<QString, QString>> head{
        {QStringLiteral("LSIDNo"), QStringLiteral("Livestock.LSIDNo")},
        {QStringLiteral("LSIDType"), QStringLiteral("Livestock.LSIDType")},
        {QStringLiteral("LSEarTag"), QStringLiteral("Livestock.LSEarTag")},
        {QStringLiteral("LSEarTagSort"), QStringLiteral("LSET.EarTagSort")},
        {QStringLiteral("LSMgtCode"), QStringLiteral("Livestock.LSMgtCode")},
        {QStringLiteral("LSSex"), QStringLiteral("Livestock.LSSex")},
        {QStringLiteral("BrdOfficial"), QStringLiteral("Breed.") + pf.BreedShortCodeField()},
        {QStringLiteral("LSDoB"), QStringLiteral("Format(Livestock.LSDOB, 'dd/mm/yy')")},
        {QStringLiteral("LSDoBSort"), QStringLiteral("Format(DateDiff('d', #12/30/1899#, Livestock.LSDOB), '000000000000')")},
        {QStringLiteral("TagCol"), QStringLiteral("''")},
        {QStringLiteral("TagTextCol"), QStringLiteral("'N'")},
        {QStringLiteral("LSDamID"), QStringLiteral("Livestock.LSDamID")},
        {QStringLiteral("DamLSMgtCode"), QStringLiteral("LivestockDam.LSMgtCode")},
        {QStringLiteral("DamLSEarTag"), QStringLiteral("LivestockDam.LSEarTag")},
        {QStringLiteral("DamLSEarTagSort"), QStringLiteral("LSETD.EarTagSort")},
        {QStringLiteral("LSGenDamID"), ifGen(QStringLiteral("Livestock.LSGenDamID"), QStringLiteral("0"))},
        {QStringLiteral("GenDamLSMgtCode"), ifGen(QStringLiteral("LivestockGenDam.LSMgtCode"), QStringLiteral("''"))},
        {QStringLiteral("DonorDamLSEarTag"), ifGen(QStringLiteral("LivestockGenDam.LSEarTag"), QStringLiteral("''"))},
        {QStringLiteral("DonorDamLSEarTagSort"), ifGen(QStringLiteral("LSETDD.EarTagSort"), QStringLiteral("''"))},
        {QStringLiteral("LSSireID"), QStringLiteral("Livestock.LSSireID")},
        {QStringLiteral("SireLSMgtCode"), QStringLiteral("LivestockSire.LSMgtCode")},
        {QStringLiteral("SireLSEarTag"), QStringLiteral("IIf(Trim(Nz(LivestockSire.LSName, '')) <> '', "
                                                        "Trim(LivestockSire.LSName), LivestockSire.LSEarTag)")},
        {QStringLiteral("SireLSEarTagSort"), QStringLiteral("LSETS.EarTagSort")}};
    // The registration fields, each followed by its empty error companion.
    const std::vector<std::pair<QString, QString>> fields{
        {QStringLiteral("HDOB"), QStringLiteral("Format(Livestock.LSDOB, 'yyyymmdd')")},
        {QStringLiteral("HEarTagPrefix"), QStringLiteral("Left(Livestock.LSEarTag, 8)")},
        {QStringLiteral("HEarTagSuffix"), QStringLiteral("Trim(Right(Livestock.LSEarTag, 6))")},
        {QStringLiteral("HSex"), QStringLiteral("Sex.SexReal")},
        {QStringLiteral("HBatch_Country"), QStringLiteral("''")},
        {QStringLiteral("HName"), QStringLiteral("Livestock.LSName")},
        {QStringLiteral("HSerialNo"), QStringLiteral("''")},
        {QStringLiteral("HService"),
         ifGen(QStringLiteral("'ET'"), QStringLiteral("IIf(Nz(LivestockSire.LSDeleteInd, '') = 'R', 'AI', 'NS')"))},
        {QStringLiteral("HAIDate"), QStringLiteral("''")},
        {QStringLiteral("HETNO"), QStringLiteral("''")},
        {QStringLiteral("HETEarMark"), ifGen(QStringLiteral("LivestockDam.LSEarTag"), QStringLiteral("''"))},
        {QStringLiteral("HTwin"), QStringLiteral("''")},
        {QStringLiteral("HSirePrefix"), QStringLiteral("''")},
        {QStringLiteral("HSireName"), QStringLiteral("LivestockSire.LSName")},
        {QStringLiteral("HSireSerialNo"), QStringLiteral("''")},
        {QStringLiteral("HSireBreed"), QStringLiteral("Format(BreedSire.BrdNMREqu, '00')")},
        {QStringLiteral("HSireHBN"), QStringLiteral("Trim(LivestockSire.LSPedNo)")},
        {QStringLiteral("HSireEarMark"), QStringLiteral("LivestockSire.LSEarTag")},
        {QStringLiteral("HDamPrefix"), QStringLiteral("''")},
        {QStringLiteral("HDamName"), QStringLiteral("LivestockGenDam.LSName")},
        {QStringLiteral("HDamSerialNo"), QStringLiteral("''")},
        {QStringLiteral("HDamBreed"), QStringLiteral("Format(BreedGenDam.BrdNMREqu, '00')")},
        {QStringLiteral("HDamHBN"), QStringLiteral("Trim(LivestockGenDam.LSPedNo)")},
        {QStringLiteral("HDamEarMark"), QStringLiteral("LivestockGenDam.LSEarTag")},
        {QStringLiteral("HIgnoreErrors"), QStringLiteral("'0'")},
        {QStringLiteral("HPassport"), QStringLiteral("'N'")},
        {QStringLiteral("HPedigree"), QStringLiteral("'Y'")},
        {QStringLiteral("HRed"), QStringLiteral("IIf(UsageDam.UseDesc LIKE 'red *' OR UsageDam.UseDesc LIKE '* red *', "
                                                "'R', '')")},
        {QStringLiteral("HElectronicID"), QStringLiteral("Livestock.LSEID")}};
    QStringList cols;
    for (const auto& [name, expr] : head) cols << expr + QStringLiteral(" AS ") + name;
    // Two columns come from each pair: HSex yields Sex.SexReal AS HSex and then an empty HSexErr.
    // The companion's name is always the field's name plus Err, so renaming a field renames both.
    for (const auto& [name, expr] : fields)
        cols << expr + QStringLiteral(" AS ") + name << QStringLiteral("'' AS ") + name + QStringLiteral("Err");
    // DamComment is read from the genetic dam, as the HDam fields are, and not from the cow that
    // bore the calf.
    cols << QStringLiteral("'' AS AcceptCode") << QStringLiteral("'' AS Valid")
         << QStringLiteral("Livestock.LSComment AS LSComment") << QStringLiteral("LivestockGenDam.LSComment AS DamComment")
         << QStringLiteral("LivestockSire.LSComment AS SireComment");

    // The order of the clauses matters, because a join may refer only to tables joined before it:
    // BreedDam needs LivestockDam, DeadstockDam needs UsageDam, and the ear tag joins need the
    // animal they sort.
    QStringList clauses;
    auto join = [&clauses](const QString& clause) { clauses << clause; };
    join(breedJoin(QStringLiteral("Breed"), QStringLiteral("Livestock")));
    join(QStringLiteral(" LEFT JOIN Sex ON (Sex.SexAT = Left(Livestock.LSIDType, 1) AND Sex.Sex = Livestock.LSSex)"));
    join(QStringLiteral(" LEFT JOIN Livestock AS LivestockDam ON LivestockDam.LSIDNo = Livestock.LSDamID"));
    join(breedJoin(QStringLiteral("BreedDam"), QStringLiteral("LivestockDam")));
    join(QStringLiteral(" LEFT JOIN Livestock AS LivestockSire ON LivestockSire.LSIDNo = Livestock.LSSireID"));
    join(breedJoin(QStringLiteral("BreedSire"), QStringLiteral("LivestockSire")));
    // This brings in one row for every usage of the dam, of whatever kind. The WHERE clause later
    // cuts them down to the calving on the calf's birthday, so loosening that filter would repeat
    // calves.
    join(QStringLiteral(" LEFT JOIN Usage AS UsageDam ON UsageDam.UseLSID = Livestock.LSDamID"));
    join(QStringLiteral(" LEFT JOIN Deadstock AS DeadstockDam ON DeadstockDam.DSIDNo = UsageDam.UseDSID"));
    join(QStringLiteral(" LEFT JOIN Livestock AS LivestockGenDam ON LivestockGenDam.LSIDNo = Livestock.LSGenDamID"));
    join(breedJoin(QStringLiteral("BreedGenDam"), QStringLiteral("LivestockGenDam")));
    join(QLatin1Char(' ') + pf.EarTagSortJoin());
    // The ear tag source is joined four times, for the calf, dam, genetic dam and sire. The
    // aliases LSETD, LSETDD and LSETS must stay in step with the sort columns in the head list.
    join(QLatin1Char(' ') + pf.EarTagSortJoin(QStringLiteral("LivestockDam"), QString(), false, QStringLiteral("LSETD")));
    join(QLatin1Char(' ') +
         pf.EarTagSortJoin(QStringLiteral("LivestockGenDam"), QString(), false, QStringLiteral("LSETDD")));
    join(QLatin1Char(' ') + pf.EarTagSortJoin(QStringLiteral("LivestockSire"), QString(), false, QStringLiteral("LSETS")));

    // "((Livestock j1) j2) ... jn": every join but the last closed.
    const QString from = QString(clauses.size() - 1, QLatin1Char('(')) + QStringLiteral("Livestock") +
                         clauses.join(QLatin1Char(')'));
    // A calf with no dam record is dropped, because comparing her Null LSDeleteInd with an empty
    // text is not true. A calf born 30 days before the date passes and one born 31 days before
    // does not. If the dam has usages, one of them must be a calving dated on the calf's birthday;
    // if she has none at all, the calf is still listed.
    const QString sql =
        QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
        QStringLiteral(" WHERE Livestock.LSIDType LIKE 'B*' AND Trim(Nz(Livestock.LSDeleteInd, '')) = '' AND "
                       "Trim(LivestockDam.LSDeleteInd) = '' AND Trim(Nz(Livestock.LSPedNo, '')) = '' AND "
                       "DateDiff('d', Livestock.LSDOB, ") +
        ulvshared::SqlDate(dtmDate) +
        QStringLiteral(") <= 30 AND (IsNull(UsageDam.UseID) OR (DeadstockDam.DSFixed = 'B' AND "
                       "DateDiff('d', UsageDam.UseDate, Livestock.LSDOB) = 0))");
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    // DAO knows the full RecordCount only after the last row has been visited, so the cursor runs
    // to the end and back. BOF and EOF together mean an empty recordset, where either move would
    // raise an error.
    if (!(rs->BOF_() && rs->EOF_())) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

} // namespace Animal_Reports
