// The short individual base query the program has used so far: the columns
// its present callers read, worked out with sub-selects per animal.  The full
// base query replaces it: this definition is weak, so the full one wins once
// it is linked in, and this file is then deleted.
#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/selection/SelectionServices.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Date.h"

namespace {

// The latest use of a fixed system item by the animal before the day after
// the status date.
QString lastUseDate(const QString& fixed, const QString& before)
{
    // The subquery is tied to the outer Livestock row and gives Null when the animal has no such
    // use, which callers have to test for. The date goes in unquoted, so it must already be an SQL
    // literal.
    return QStringLiteral("(SELECT Max(U.UseDate) FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                          "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = '%1' AND U.UseDate < %2)")
        .arg(fixed, before);
}

} // namespace

// Overwrites both arguments: the first receives SELECT and FROM, the second the conditions, with
// neither WHERE nor GROUP BY. Columns read without First, such as LSIDNo, LSMgtCode, LSEarTag and
// LSDOB, have to be in the grouping the caller adds.
[[gnu::weak]] void clsAniSelectSQL::IndividualSelectSQL(QString& strSelectFrom, QString& strConditions)
{
    const clsAniSelectSelections& s = *Selection;
    const clsAniSelectReturns& r = *Returns;
    Declarations& g = aniselect::state();

    vb::Date at = g.g_dtmToday;
    if (!s.DateStatusAt.trimmed().isEmpty()) vb::TryParseDate(s.DateStatusAt, at);
    // A zero serial means no date has been set, so the system date is used as the last resort.
    if (at.serial == 0.0) at = vb::Today();
    // Comparing with "earlier than the next midnight" takes in the whole status day: for 10 May
    // 14:30 the bound is 11 May 00:00, and a movement at 18:00 on the 10th still counts.
    const QString before = ulvshared::SqlDate(vb::DateOnly(at) + 1.0);

    // Packs two fields into one value, such as 'Y|TE', because a subquery can return only one. The
    // readers take character 1 and the text from character 3, which relies on a one-letter
    // subtype. MoveID settles ties, since TOP 1 in Jet returns every tied row.
    const QString lastMove = QStringLiteral("(SELECT TOP 1 M.MoveSubType & '|' & M.MoveIDType FROM Movements AS M "
                                            "WHERE M.MoveLSID = Livestock.LSIDNo AND M.MoveDate < %1 "
                                            "ORDER BY M.MoveDate DESC, M.MoveID DESC)")
                                 .arg(before);
    // The order decides: 'Y|TE' is SOLD, because the subtype is tested before the type. An animal
    // with no movement by the date is blank and not ALIVE.
    const QString status = QStringLiteral("IIf(First(Livestock.LSDeleteInd) = 'R', 'REFERENCE', IIf(%1 IS NULL, '', "
                                          "IIf(Left(%1, 1) = 'Y', 'SOLD', IIf(Left(%1, 1) = 'Z', 'DEAD', "
                                          "IIf(Mid(%1, 3) = 'TE', 'OFF FARM', 'ALIVE')))))")
                               .arg(lastMove);
    const QString calving = lastUseDate(QStringLiteral("B"), before);
    const QString dry = lastUseDate(QStringLiteral("D"), before);
    // A cow is in milk from her last calving until a later drying off. Calved in March and last
    // dried off in December before gives 'M'; both on the same day gives 'D', and no calving a
    // blank.
    const QString milk =
        QStringLiteral("IIf(%1 IS NULL, '', IIf(%2 IS NULL OR %2 < %1, 'M', 'D'))").arg(calving, dry);

    // These columns are returned whatever the switches say. Numeric codes are padded with zeros so
    // that 7 sorts before 12 as text, and ear tags are right-aligned for the same reason. The age
    // counts month boundaries, so an animal born on 31 January is one month old on 1 February.
    QStringList cols = {
        QStringLiteral("Livestock.LSIDNo AS XLSIDNo"),
        QStringLiteral("IIf(IsNumeric(Livestock.LSMgtCode), Right('0000000000' & Trim(Livestock.LSMgtCode), 10), "
                       "UCase(Trim(Livestock.LSMgtCode))) AS XLSMgtCodeSort"),
        QStringLiteral("Livestock.LSMgtCode AS XLSMgtCode"),
        QStringLiteral("Right(Space(14) & Trim(Livestock.LSEarTag), 14) AS XLSEarTagSort"),
        QStringLiteral("First(Sex.SexReal) AS SexReal"),
        QStringLiteral("DateDiff('m', Livestock.LSDOB, %1) AS AgeInMonths").arg(ulvshared::SqlDate(at)),
    };
    if (r.MilkStatus) cols << milk + QStringLiteral(" AS MilkStatus");
    // The lactation filters also need this count, so it is added for them even when the caller did
    // not ask to see it.
    if (r.LactNo || !s.LactRange().isEmpty() || s.DUZRelevantCows)
        cols << QStringLiteral("(SELECT Count(*) FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                               "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = 'B' AND U.UseDate < %1) AS LactNo")
                    .arg(before);
    if (r.CurrentStatus) cols << status + QStringLiteral(" AS CurrentStatus");
    if (r.EarTag) cols << QStringLiteral("Livestock.LSEarTag AS XLSEarTag");
    if (r.EID) cols << QStringLiteral("First(Livestock.LSEID) AS XLSEID");
    if (r.DOBDetail) cols << QStringLiteral("Livestock.LSDOB AS XLSDOB") << QStringLiteral("Livestock.LSSex AS XLSSex");
    if (r.LSType) cols << QStringLiteral("Livestock.LSIDType AS XLSIDType");
    if (r.PedDetail)
        cols << QStringLiteral("Livestock.LSName AS XLSPedName") << QStringLiteral("First(Livestock.LSPedNo) AS XLSPedNo");
    if (r.FirstLWeight)
        cols << QStringLiteral("(SELECT TOP 1 U.UseQtyPerDay FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                               "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = 'V' AND U.UseSubType = 'L' "
                               "ORDER BY U.UseDate, U.UseID) AS FirstLWeight");
    // The latest score by the status date, with UseID deciding between scores of one day. An
    // unscored animal gives Null here, without a default.
    if (r.ConditionScore)
        cols << QStringLiteral("(SELECT TOP 1 U.UseQtyPerDay FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                               "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = 'Q' AND U.UseDate < %1 "
                               "ORDER BY U.UseDate DESC, U.UseID DESC) AS LastConditionScore")
                    .arg(before);
    if (r.BSPSStatus) {
        // The highest claim state the animal reached: C, S, B, 2, 1, P; a
        // blank without one.
        QString expr = QStringLiteral("''");
        // Each turn wraps the expression built so far, so the letter listed last is tested first.
        // An animal with both 'P' and 'B' claims reads 'B'.
        for (const char* letter : {"P", "1", "2", "B", "S", "C"})
            expr = QStringLiteral("IIf((SELECT Count(*) FROM Usage AS U WHERE U.UseLSID = Livestock.LSIDNo "
                                  "AND U.UseType = 'S' AND U.UseSubType = '%1') > 0, '%1', %2)")
                       .arg(QString::fromLatin1(letter), expr);
        cols << expr + QStringLiteral(" AS BSPSStatus");
    }
    // The latest sale, death or 'TE' movement by the status date; a later return does not clear
    // it.
    if (r.DestinationData)
        cols << QStringLiteral("(SELECT Max(M.MoveDate) FROM Movements AS M WHERE M.MoveLSID = Livestock.LSIDNo "
                               "AND M.MoveType = 'M' AND (M.MoveSubType = 'Y' OR M.MoveSubType = 'Z' OR M.MoveIDType = 'TE') "
                               "AND M.MoveDate < %1) AS DateOffFarm")
                    .arg(before);

    // Left joins keep animals whose breed, colour or sex has no match, and Jet needs the brackets
    // around nested joins. The first letter of the stock type is part of each key because the
    // codes are kept per kind of animal.
    strSelectFrom = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM ((Livestock LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND "
                                   "Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) LEFT JOIN Colour ON "
                                   "(Livestock.LSColour = Colour.ClrCode AND Left(Livestock.LSIDType,1) = "
                                   "Colour.ClrLiveType)) LEFT JOIN Sex ON (Left(Livestock.LSIDType,1) = Sex.SexAT AND "
                                   "Livestock.LSSex = Sex.Sex)");

    QStringList where;
    // Null is tested by itself because a comparison with Null is never true and would drop the
    // animal.
    if (s.IncludeReference) where << QStringLiteral("(Livestock.LSDeleteInd IS NULL OR Livestock.LSDeleteInd <> 'D')");
    else where << QStringLiteral("(Livestock.LSDeleteInd IS NULL OR Livestock.LSDeleteInd = '' OR Livestock.LSDeleteInd = 'N')");
    // The list is inserted as it stands, so it must hold comma-separated numbers.
    if (!s.LSIDNoList.isEmpty())
        where << QStringLiteral("Livestock.LSIDNo IN (") + s.LSIDNoList + QLatin1Char(')');
    if (s.DairyOnly)
        where << QStringLiteral("Livestock.LSIDType IN (SELECT STType FROM StockTypes WHERE STType LIKE 'B*' AND STBNoFlag = False)");
    // Repeats the movement part of the status without the First() test, since an aggregate may not
    // stand in a WHERE clause.
    const QString moveState = QStringLiteral("IIf(%1 IS NULL, '', IIf(Left(%1, 1) = 'Y', 'SOLD', IIf(Left(%1, 1) = 'Z', "
                                             "'DEAD', IIf(Mid(%1, 3) = 'TE', 'OFF FARM', 'ALIVE'))))")
                                  .arg(lastMove);
    // An explicit list of animals overrides the status choice unless the caller asks for both
    // together.
    if (s.LSIDNoList.isEmpty() || s.UseSelection_And_ID_List) {
        switch (s.Status) {
        case ASL_ALIVE:
        case ASL_ON_FARM:
        case ASL_IN_MILK:
        // All four choices come down to the same movement test here; milk or dry is not told
        // apart. An animal without movements has a blank state and fails it.
        case ASL_DRY: where << moveState + QStringLiteral(" = 'ALIVE'"); break;
        case ASL_OFF_FARM: where << moveState + QStringLiteral(" = 'OFF FARM'"); break;
        case ASL_SOLD: where << moveState + QStringLiteral(" = 'SOLD'"); break;
        case ASL_DEAD: where << moveState + QStringLiteral(" = 'DEAD'"); break;
        default:
            // This range depends on the order of the enum values: a status placed between the two
            // ends is treated as alive, and one outside adds no condition.
            if (s.Status >= ASL_NO_PASSPORT && s.Status <= ASL_ON_SUCKLER) where << moveState + QStringLiteral(" = 'ALIVE'");
            break;
        }
    }
    strConditions.clear();
    // Every condition ends in AND, the last one too, so the caller must add another condition or
    // cut the ending off.
    for (const QString& w : where) strConditions += w + QStringLiteral("   AND ");
}
