// Registration fields of movements.
#include "app/animals/rules/MovementRegistration.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/DaoConstants.h"

#include <QStringList>

namespace Temp_Shared_Stuff {

namespace {

// The SET list of one registration set ("" or "2").
QStringList SetList(const std::optional<MoveRegValues>& values, bool blnReady, const QString& suffix)
{
    QStringList set;
    if (!values) {
        set << QStringLiteral("MoveRegStatus") + suffix + QStringLiteral(" = ") + QString::number(blnReady ? MRS_READY : MRS_CONFIRMED_CLEARDOWN_OR_USER);
        return set;
    }
    if (values->blnSetRow) set << QStringLiteral("MoveRegRow") + suffix + QStringLiteral(" = ") + QString::number(values->lngRow);
    if (values->blnSetTID) set << QStringLiteral("MoveRegTID") + suffix + QStringLiteral(" = ") + ulvshared::SqlQuote(values->strTID);
    if (values->blnSetStatus) set << QStringLiteral("MoveRegStatus") + suffix + QStringLiteral(" = ") + QString::number(values->lngStatus);
    return set;
}

const QString kNoN = QStringLiteral("InStr(Nz(%1.NARecType, ''), 'N') = 0");
QString HasOwnOrHired(const QString& alias)
{
    return QStringLiteral("(InStr(Nz(%1.NARecType, ''), 'H') > 0 OR InStr(Nz(%1.NARecType, ''), '@') > 0 "
                          "OR InStr(Nz(%1.NARecType, ''), '^') > 0)").arg(alias);
}

// The movements the rules of a set choose, as a subquery of MoveIDs.
QString ChosenMovements(bool blnFirstSet)
{
    const QString from = QStringLiteral(
        "((((Movements AS M LEFT JOIN Livestock AS L ON M.MoveLSID = L.LSIDNo) "
        "LEFT JOIN Customers AS Dest ON M.MoveDestination = Dest.NAID) "
        "LEFT JOIN Movements AS Prev ON M.MovePrevID = Prev.MoveID) "
        "LEFT JOIN Customers AS Src ON Prev.MoveDestination = Src.NAID) "
        "INNER JOIN Sex ON Sex.SexAT = Left(L.LSIDType, 1)");
    const QString srcOpen = QStringLiteral("(Nz(Src.NAMAFFHold, '') = '' OR ") + kNoN.arg(QStringLiteral("Src")) + QStringLiteral(")");
    QString where;
    if (blnFirstSet)
        where = QStringLiteral("Sex.Sex = 'B' AND Nz(M.MoveSubType, '') NOT IN ('Y', 'Z') AND ") + srcOpen + QStringLiteral(" AND ")
                + HasOwnOrHired(QStringLiteral("Dest")) + QStringLiteral(" AND ") + kNoN.arg(QStringLiteral("Dest"));
    else
        where = QStringLiteral("Sex.Sex = 'S' AND ") + kNoN.arg(QStringLiteral("Dest")) + QStringLiteral(" AND ")
                + HasOwnOrHired(QStringLiteral("Src")) + QStringLiteral(" AND ") + srcOpen;
    return QStringLiteral("SELECT M.MoveID FROM ") + from + QStringLiteral(" WHERE ") + where;
}

// Cattle's first movements with no departure and no claim event.
QString FirstRegistrations()
{
    return QStringLiteral(
        "SELECT M.MoveID FROM Movements AS M INNER JOIN Livestock AS L ON M.MoveLSID = L.LSIDNo "
        "WHERE M.MoveType = 'M' AND Nz(M.MovePrevID, 0) = 0 AND InStr(L.LSIDType, 'B') > 0 "
        "AND Nz(L.LSDeleteInd, '') = '' "
        "AND NOT EXISTS (SELECT D.MoveID FROM Movements AS D WHERE D.MoveLSID = L.LSIDNo AND D.MoveType = 'M' "
        "AND (Nz(D.MoveIDType, '') LIKE 'Y*' OR Nz(D.MoveIDType, '') LIKE 'Z*')) "
        "AND NOT EXISTS (SELECT U.UseID FROM Usage AS U WHERE U.UseLSID = L.LSIDNo AND U.UseType = 'S')");
}

} // namespace

void UpdateMoveRegStatus(std::int32_t lngMoveID, bool blnAll, bool blnFirstReg, bool blnReady,
                         const std::optional<MoveRegValues>& regValues, const QString& strCriteria,
                         std::int32_t lngStateLimit, bool blnSkipSecondSet, bool blnSkipFirstSet)
{
    // The records chosen.
    QStringList record;
    if (!strCriteria.trimmed().isEmpty()) record << QStringLiteral("(") + strCriteria + QStringLiteral(")");
    if (lngMoveID >= 1) {
        record << QStringLiteral("Movements.MoveID = %1").arg(lngMoveID);
    } else if (!blnAll) {
        if (!xavora::DAO_ADO->TempTableExists(QStringLiteral("TEMP_MoveRegMoveIDs"))) return;
        record << QStringLiteral("Movements.MoveID IN (SELECT MRMID FROM TEMP_MoveRegMoveIDs)");
    } else if (record.isEmpty()) {
        // All records needs a criterion of its own; without one nothing is changed.
        return;
    }

    auto run = [&](bool firstSet, const QString& chosen) {
        const QString suffix = firstSet ? QString() : QStringLiteral("2");
        const QStringList set = SetList(regValues, blnReady, suffix);
        if (set.isEmpty()) return;
        QStringList where = record;
        where << QStringLiteral("Movements.MoveID IN (") + chosen + QStringLiteral(")");
        if (lngStateLimit != MRS_NONE_SET)
            where << QStringLiteral("Movements.MoveRegStatus") + suffix + QStringLiteral(" <= ") + QString::number(lngStateLimit);
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Movements SET ") + set.join(QStringLiteral(", "))
                                         + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                     jet::dbFailOnError);
    };

    if (blnFirstReg) {
        run(true, FirstRegistrations());
        return;
    }
    if (!blnSkipFirstSet) run(true, ChosenMovements(true));
    if (!blnSkipSecondSet) run(false, ChosenMovements(false));
}

} // namespace Temp_Shared_Stuff
