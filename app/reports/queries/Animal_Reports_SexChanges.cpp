// The query of recorded sex changes.
#include "app/reports/queries/Animal_Reports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace Animal_Reports {

// Returns only the SQL text, which the caller opens. Readers that follow an animal row by row
// depend on its final sort order.
QString SexChangeQuery(const QString& strHolding, const QString& strDateTo, const QString& strDateFrom,
                       bool blnSexChangesOnly, std::int32_t lngLSIDNo)
{
    const QString holding = strHolding.trimmed().toUpper();
    // Upper-case letters, digits, spaces, slashes, dots and hyphens pass, up to 20 characters.
    // Anything else raises error 5 with the text as it was given, and a blank holding skips the
    // check.
    static const QRegularExpression holdingForm(QStringLiteral("^[A-Z0-9 /.\\-]{1,20}$"));
    if (!holding.isEmpty() && !holdingForm.match(holding).hasMatch())
        vb::Raise(5, QStringLiteral("SexChangeQuery"), QStringLiteral("Invalid Holding Number: ") + strHolding);
    QString factor;
    if (!holding.isEmpty()) {
        // Onto and off the holding, as the herd's reconciliation counts them.
        const QString h = ulvshared::SqlQuote(holding);
        // Compares the movement's destination with that of the previous movement: arriving at the
        // holding gives 1, leaving it gives -1, and staying on it gives 0 unless the subtype is
        // 'Z', which gives -1. Nz turns a missing previous movement into an empty text, so a first
        // movement to the holding counts as an arrival.
        factor = QStringLiteral("IIf(UCase(Trim(Dest.NAMAFFHold)) = %1 AND UCase(Trim(Nz(PrevDest.NAMAFFHold, ''))) <> %1, 1, "
                                "IIf(UCase(Trim(Nz(PrevDest.NAMAFFHold, ''))) = %1 AND (UCase(Trim(Nz(Dest.NAMAFFHold, ''))) "
                                "<> %1 OR Movements.MoveSubType = 'Z'), -1, 0))")
                     .arg(h);
    } else if (blnSexChangesOnly) {
        factor = QStringLiteral("1");
    } else {
        // The tests run in order, so a sex change, MoveType 'Y', gives 1 even if its MoveIDType
        // starts with Y or Z.
        factor = QStringLiteral("IIf(Left(Movements.MoveIDType, 1) IN ('B', 'R', 'T') OR Movements.MoveIDType = 'PE' OR "
                                "Movements.MoveType = 'Y', 1, IIf(Left(Movements.MoveIDType, 1) IN ('Y', 'Z'), -1, 0))");
    }
    QString from = QStringLiteral("((Movements LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) LEFT JOIN Sex ON "
                                  "(Left(Livestock.LSIDType, 1) = Sex.SexAT AND Livestock.LSSex = Sex.Sex)) LEFT JOIN "
                                  "StockTypes ON Livestock.LSIDType = StockTypes.STType");
    // The previous destination is reached through MovePrevID, and only the holding factor reads
    // it, so these joins are added for that case alone. The three opening brackets nest the
    // existing joins inside the new ones.
    if (!holding.isEmpty())
        from = QStringLiteral("(((") + from +
               QStringLiteral(") LEFT JOIN Customers AS Dest ON Movements.MoveDestination = Dest.NAID) LEFT JOIN Movements "
                              "AS PrevMove ON Movements.MovePrevID = PrevMove.MoveID) LEFT JOIN Customers AS PrevDest ON "
                              "PrevMove.MoveDestination = PrevDest.NAID");
    // NewSex and OldSex carry a sex only on 'Y' rows; on 'M' rows the same columns hold the
    // movement's own subtype and document number.
    QString sql =
        QStringLiteral("SELECT Movements.MoveDate, Movements.MoveType, Movements.MoveIDType, Movements.MoveSubType AS "
                       "NewSex, Movements.MoveDocNo AS OldSex, Livestock.LSIDNo, Livestock.LSEarTag, "
                       "Livestock.LSMgtCode, Livestock.LSSex, Sex.SexOff, Sex.SexDesc, Livestock.LSDOB, %1 AS Factor, "
                       "StockTypes.STBNoFlag AS NonDiaryFlock FROM %2 WHERE Movements.MoveLSIDType LIKE 'S*' AND "
                       "StockTypes.STBNoFlag = True")
            .arg(factor, from);
    sql += blnSexChangesOnly ? QStringLiteral(" AND Movements.MoveType = 'Y'")
                             : QStringLiteral(" AND Movements.MoveType IN ('M', 'Y')");
    // A blank date leaves that end of the period open.
    if (!strDateTo.trimmed().isEmpty())
        sql += QStringLiteral(" AND Movements.MoveDate <= ") + ulvshared::SqlDate(vb::CDate(vb::Variant(strDateTo)));
    if (!strDateFrom.trimmed().isEmpty())
        sql += QStringLiteral(" AND Movements.MoveDate >= ") + ulvshared::SqlDate(vb::CDate(vb::Variant(strDateFrom)));
    if (lngLSIDNo > 0) sql += QStringLiteral(" AND Livestock.LSIDNo = %1").arg(lngLSIDNo);
    // On the same day 'M' sorts before 'Y', so an animal's movements come ahead of its sex change
    // and are counted under the old sex. Several changes on one day follow MoveID.
    sql += QStringLiteral(" ORDER BY Livestock.LSIDNo, Movements.MoveDate, Movements.MoveType, "
                          "IIf(Movements.MoveType = 'Y', Movements.MoveID, 0), "
                          "IIf(Movements.MoveType = 'Y', '', Movements.MoveSubType)");
    return sql;
}

} // namespace Animal_Reports
