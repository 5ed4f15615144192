// The two short selection texts for stock the individual base query does not
// serve: stock recorded as groups (returned directly) and the sheep mix of
// both recording styles labelled by breed and sex (saved as the base query).
#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/selection/SelectionServices.h"

// Builds one SELECT over Livestock in two shapes chosen by DiaryStyle: grouped display columns
// with breed and colour joined in, or plain Livestock columns without grouping. Nothing is saved
// here; the text goes back to the caller. strConditions must not be empty, because it is written
// straight after an "AND ".
QString clsAniSelectSQL::GroupRecordedSQL(const QString& strConditions) const
{
    const QString F = aniselect::pf().BreedShortCodeField();
    QString t;
    if (DiaryStyle) {
        t += QStringLiteral("    SELECT ") + QStringLiteral("    Livestock.LSIDNo AS XLSIDNo, ");
        // The text is grouped, so values outside the GROUP BY list go through First. A breed "SUF"
        // with the sex description "Ewe" reads "SUF Ewes".
        if (Returns->DiaryEarTag)
            t += QStringLiteral("    first(Livestock.LSBreed) & ' ' & first(Sex.SexDesc) & 's' AS XLSEarTag, ");
        // LSET is the alias that the EarTagSortJoin text has to supply further down. The breed is
        // an outer join, so a Livestock row without a matching Breed row gets an empty BrdOfficial
        // instead of Null.
        t += QStringLiteral("   First(LSET.EarTagSort) AS XLSEarTagSort, ") + QStringLiteral("    first(iif(isnull(Breed.") + F +
             QStringLiteral("),'',Breed.") + F + QStringLiteral(")) AS BrdOfficial, ") +
             QStringLiteral("    'D' AS AnimalType ");
    } else {
        t += QStringLiteral("    SELECT ") + QStringLiteral("    Livestock.LSIDNo, ") + QStringLiteral("    Livestock.LSEarTag, ") +
             QStringLiteral("    Livestock.LSMgtCode, ") + QStringLiteral("    Livestock.LSBreed, ") +
             QStringLiteral("    Livestock.LSName ");
    }
    t += QStringLiteral("FROM ");
    // Jet wants chained joins nested in brackets. These three are closed one by one further down:
    // the innermost after the Breed join, the next after Colour, the last after the ear tag sort
    // join. Adding or dropping a join means changing this count as well.
    if (DiaryStyle) t += QStringLiteral("    ( ") + QStringLiteral("    ( ") + QStringLiteral("   (");
    // Sex codes are kept per kind of animal, so the join compares two letters together: a stock
    // type beginning with "S" and sex "E" gives "SE", which meets the Sex row with SexAT "S" and
    // Sex "E".
    t += QStringLiteral("    ( ") + QStringLiteral("        ( ") + QStringLiteral("            Livestock ") +
         QStringLiteral("            LEFT JOIN ") + QStringLiteral("               Sex ") + QStringLiteral("               ON ") +
         QStringLiteral("                ( ") +
         QStringLiteral("                    (left(Livestock.LSIDType, 1) & Livestock.LSSex) ") +
         QStringLiteral("                    = ") + QStringLiteral("                    (Sex.SexAT &  Sex.Sex) ") +
         QStringLiteral("                ) ") + QStringLiteral("        ) ") + QStringLiteral("        LEFT JOIN ") +
         QStringLiteral("            StockTypes ") + QStringLiteral("        ON ") +
         QStringLiteral("            (Livestock.LSIDType = StockTypes.STType) ") + QStringLiteral("    ) ");
    if (DiaryStyle) {
        t += QStringLiteral("       LEFT JOIN ") + QStringLiteral("           Breed ") +
             QStringLiteral("           ON (Livestock.LSBreed = Breed.BrdCode ") + QStringLiteral("               AND") +
             QStringLiteral("               Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) ") +
             QStringLiteral("           LEFT JOIN ") + QStringLiteral("               Colour ") +
             QStringLiteral("               ON (Livestock.LSColour = Colour.ClrCode ") + QStringLiteral("                   AND") +
             QStringLiteral("                   Left(Livestock.LSIDType,1) = Colour.ClrLiveType)) ") +
             aniselect::pf().EarTagSortJoin(QStringLiteral("Livestock"), Selection->LSIDType, true) + QStringLiteral(") ");
    }
    // StockTypes is an outer join, but this test drops animals whose type has no StockTypes row,
    // since Null is not equal to false.
    t += QStringLiteral("WHERE ") + QStringLiteral("   (StockTypes.STBNoFlag = false) ") + QStringLiteral("   AND ") + strConditions;
    if (DiaryStyle) {
        // Grouping starts with the animal number, so repeated rows from the joins fold into one as
        // long as breed field and colour code agree. Columns selected without First must be in
        // this list, or the engine rejects the query.
        t += QStringLiteral(" GROUP BY ") + QStringLiteral("    Livestock.LSIDNo, ") + QStringLiteral("    Livestock.LSIDType, ") +
             QStringLiteral("    Livestock.LSEarTag, ") + QStringLiteral("    Livestock.LSMgtCode, ") +
             QStringLiteral("    Livestock.LSDoB, ") + QStringLiteral("    ") + F + QStringLiteral(", ") +
             QStringLiteral("    ClrCode, ") + QStringLiteral("    Livestock.LSName, ") + QStringLiteral("    Livestock.LSSex");
    }
    return t;
}

// Fills both arguments afresh and overwrites what they held. The condition text ends in "AND ", so
// the caller must add at least one more condition before using it.
void clsAniSelectSQL::DiarySelectSQL(QString& strSelectFrom, QString& strConditions)
{
    // The sort text is the breed cut or padded to five characters, then the place of the sex code
    // in "LMGERU": breed "SUF" with sex "E" gives "SUF  4". Sexes therefore sort in that order
    // within a breed, and a code outside the list gives 0 and comes first.
    strSelectFrom =
        QStringLiteral("SELECT ") + QStringLiteral("   LSIDNo AS XLSIDNo, ") + QStringLiteral("   Livestock.LSIDNo, ") +
        QStringLiteral("   Livestock.LSEarTag, ") + QStringLiteral("   Livestock.LSMgtCode, ") +
        QStringLiteral("   Livestock.LSBreed, ") + QStringLiteral("   Livestock.LSName, ") +
        QStringLiteral("   Livestock.LSBreed & ' ' & Sex.SexDesc & 's' AS XLSEarTag, ") +
        QStringLiteral("   left(Livestock.LSBreed & '     ',5) & instr('LMGERU',Livestock.LSSex) AS XLSEarTagSort ") +
        QStringLiteral("FROM ") + QStringLiteral("   (( ") + QStringLiteral("   Livestock ") + QStringLiteral("      LEFT JOIN ") +
        QStringLiteral("         Sex ON ((left(Livestock.LSIDType, 1) & Livestock.LSSex) = (Sex.SexAT &  Sex.Sex))") +
        QStringLiteral("      ) ") + QStringLiteral("         LEFT JOIN ") +
        QStringLiteral("            StockTypes ON (Livestock.LSIDType = StockTypes.STType)") + QStringLiteral("         ) ");
    // One call covers one side of the flag: True types with IndividualStyle set, False types
    // without it. Types absent from StockTypes meet neither.
    strConditions = QStringLiteral("   (StockTypes.STBNoFlag = ") +
                    (IndividualStyle ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(") ") +
                    QStringLiteral("   AND ");
}
