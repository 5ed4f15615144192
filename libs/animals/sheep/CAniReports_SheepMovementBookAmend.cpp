// The movements behind one line of the sheep and goat movement book, opened
// as an editable recordset for amending the line: by the movement numbers the
// book listed for the line, or by the line's own values.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Collections.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// GetMerivoAmendMovementsRS and GetMerivoAmendMovementsRS2 both start from this text, so the
// recordset has the same columns however the line was found. The LEFT JOINs keep a movement that
// has no animal, invoice or previous movement. The alias MoveFrom is a second reading of
// Movements, reached through MovePrevID, and the source condition in GetMerivoAmendMovementWhere
// depends on it. The text ends in a blank so that WHERE can follow directly.
QString MoveAmendSelect()
{
    return QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEID, Livestock.LSBreed, Livestock.LSDOB, Movements.*, "
        "Invoice.InvSOrDestID AS PurchNAID, Invoice.InvID, Invoice.InvNAID, Invoice.InvDate, Invoice.InvRef, "
        "Invoice.InvType, MoveFrom.MoveDestination AS FromNAID "
        "FROM ((Movements LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
        "LEFT JOIN Invoice ON Invoice.InvID = Movements.MoveInvID) "
        "LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = Movements.MovePrevID ");
}

// The caller's pointer is set last, so it keeps its former value if opening the query raises an
// error.
void MoveAmendOpen(jet::RecordsetPtr& rsAmendMoves, const QString& sql, const QString& source)
{
    jet::Database& db = ulvanimals::sheep::SheepDataSet(source);
    jet::RecordsetPtr rs = db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenDynaset);
    // A DAO dynaset counts only the rows visited so far. Going to the last row makes RecordCount
    // complete, and MoveFirst puts the cursor back. An empty recordset is left alone, since
    // MoveLast fails without rows.
    if (rs->RecordCount() != 0) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    rsAmendMoves = rs;
}

// Joining A and B gives " A AND  B ", with two blanks after AND. MoveAmendConditionIsOurs matches
// these blanks exactly, so the two must change together.
void MoveAmendAppend(QString& where, const QString& condition)
{
    if (!where.isEmpty()) where += QStringLiteral("AND ");
    where += QLatin1Char(' ') + condition + QLatin1Char(' ');
}

// A condition as GetMerivoAmendMovementWhere writes it: its conditions, each
// between blanks, joined by "AND ", numbers as digits and texts as quoted
// literals.  Nothing else may reach the statement.
bool MoveAmendConditionIsOurs(const QString& sWhere)
{
    // Being static, the pattern is built on the first call and reused afterwards.
    static const QRegularExpression condition([] {
        // A quote inside a text is accepted only when doubled, as in 'O''Brien'.
        const QString text = QStringLiteral("'(?:[^']|'')*'");
        const QString whole = QStringLiteral("-?[0-9]+");
        // There is one form for each condition that GetMerivoAmendMovementWhere can append. A
        // condition altered there but not here makes GetMerivoAmendMovementsRS2 raise error 5. The
        // hours form admits an exponent because the number formatting used there can write 1e-05.
        const QStringList forms = {
            QStringLiteral("Movements\\.MoveLSID = ") + whole,
            QStringLiteral("Movements\\.MoveLSIDType = ") + text,
            QStringLiteral("Clng\\(Movements\\.MoveDate\\) = ") + whole,
            QStringLiteral("Instr\\(1, 'BPATEIRDYZ', Left\\$\\(Movements\\.MoveIDType, 1\\)\\) = ") + whole,
            QStringLiteral("iif\\(Movements\\.MoveIDType LIKE 'P\\*', Invoice\\.InvSOrDestID, MoveFrom\\.MoveDestination\\) = ")
                + whole,
            QStringLiteral("Movements\\.MoveTrans = ") + text,
            QStringLiteral("Movements\\.MoveTransReg = ") + text,
            QStringLiteral("Movements\\.MoveTransHours = [0-9]+(?:\\.[0-9]+)?(?:[eE][-+]?[0-9]+)?"),
            QStringLiteral("Movements\\.MoveDesc = ") + text,
            QStringLiteral("Movements\\.MoveDocNo = ") + text,
        };
        // At least one condition is required, so an empty text does not match; the caller deals
        // with that case first.
        const QString one = QStringLiteral(" (?:") + forms.join(QLatin1Char('|')) + QStringLiteral(") ");
        return QStringLiteral("^") + one + QStringLiteral("(?:AND ") + one + QStringLiteral(")*$");
    }());
    return condition.match(sWhere).hasMatch();
}

} // namespace

// Cells 1 and 2 of the line's entry are parallel lists parted by '|'. With "7|9" and "101|102" the
// result is "101,102". An ordinal that is not in the dictionary leaves the result empty.
void CAniReports::GetMerivoMoveIDList(const vb::Dictionary& dicMoveDetail, std::int32_t lMoveOrdinal, QString& sMoveIDs)
{
    sMoveIDs.clear();
    const vb::Variant* item = dicMoveDetail.Find(vb::Variant(lMoveOrdinal));
    if (!item) return;
    const vb::VariantArray& cells = item->ArrayRef();
    const QStringList animals = vb::NzStr(cells.at(1)).split(QLatin1Char('|'));
    const QStringList moves = vb::NzStr(cells.at(2)).split(QLatin1Char('|'));
    // The animal list sets the number of entries, so surplus movement numbers are ignored. An
    // empty animal cell still splits into one empty piece, and the first movement number is then
    // taken.
    for (qsizetype i = 0; i < animals.size(); ++i) {
        if (!sMoveIDs.isEmpty()) sMoveIDs += QLatin1Char(',');
        sMoveIDs += i < moves.size() ? moves.at(i) : QString();
    }
}

// A number of zero or less, or an empty text, means that the value sets no condition. If no value
// sets one, the result is empty and GetMerivoAmendMovementsRS2 opens the movements without a
// WHERE.
QString CAniReports::GetMerivoAmendMovementWhere(std::int32_t lMoveLSID, const QString& sMoveLSIDType,
                                                 std::int32_t lMoveDateSort, std::int32_t lEventType,
                                                 std::int32_t lSourceNAID, const QString& sMoveTrans,
                                                 const QString& sMoveTransReg, float sngMoveTransHours,
                                                 const QString& sMoveDesc, const QString& sMoveDocNo)
{
    using ulvshared::SqlQuote;
    QString where;
    if (lMoveLSID > 0) MoveAmendAppend(where, QStringLiteral("Movements.MoveLSID = ") + QString::number(lMoveLSID));
    if (!sMoveLSIDType.isEmpty())
        MoveAmendAppend(where, QStringLiteral("Movements.MoveLSIDType = ") + SqlQuote(sMoveLSIDType));
    // Clng rounds the stored date and time to a whole day number, the same rounding that yields
    // MovementDateSort in SheepMoveMainPart.
    if (lMoveDateSort > 0)
        MoveAmendAppend(where, QStringLiteral("Clng(Movements.MoveDate) = ") + QString::number(lMoveDateSort));
    // The event type is the position of the first letter of MoveIDType in this string, counted
    // from 1: B is 1, P is 2 and Z is 10. Reordering the letters changes the meaning of the
    // numbers callers pass.
    if (lEventType > 0)
        MoveAmendAppend(where, QStringLiteral("Instr(1, 'BPATEIRDYZ', Left$(Movements.MoveIDType, 1)) = ")
                                   + QString::number(lEventType));
    // For types beginning with P the source comes from the invoice; for the others it is where the
    // previous movement ended. These are the values selected as PurchNAID and FromNAID.
    if (lSourceNAID > 0)
        MoveAmendAppend(where, QStringLiteral("iif(Movements.MoveIDType LIKE 'P*', Invoice.InvSOrDestID, "
                                              "MoveFrom.MoveDestination) = ")
                                   + QString::number(lSourceNAID));
    if (!sMoveTrans.isEmpty()) MoveAmendAppend(where, QStringLiteral("Movements.MoveTrans = ") + SqlQuote(sMoveTrans));
    if (!sMoveTransReg.isEmpty())
        MoveAmendAppend(where, QStringLiteral("Movements.MoveTransReg = ") + SqlQuote(sMoveTransReg));
    // Seven digits hide the noise of widening a float: 0.1 would otherwise appear as
    // 0.10000000149.
    if (sngMoveTransHours > 0)
        MoveAmendAppend(where, QStringLiteral("Movements.MoveTransHours = ")
                                   + QString::number(static_cast<double>(sngMoveTransHours), 'g', 7));
    if (!sMoveDesc.isEmpty()) MoveAmendAppend(where, QStringLiteral("Movements.MoveDesc = ") + SqlQuote(sMoveDesc));
    if (!sMoveDocNo.isEmpty()) MoveAmendAppend(where, QStringLiteral("Movements.MoveDocNo = ") + SqlQuote(sMoveDocNo));
    return where;
}

void CAniReports::GetMerivoAmendMovementsRS(jet::RecordsetPtr& rsAmendMoves, const QString& sMoveIDs)
{
    const QString source = QStringLiteral("GetMerivoAmendMovementsRS");
    QString sql = MoveAmendSelect();
    // IN () with nothing inside is not valid SQL, so a blank list looks for the number -1 instead.
    // The caller still gets an opened recordset with the usual columns.
    if (sMoveIDs.trimmed().isEmpty())
        sql += QStringLiteral("WHERE Movements.MoveID = -1");
    else
        sql += QStringLiteral("WHERE Movements.MoveID IN (") + ulvanimals::sheep::SheepCheckedIdList(sMoveIDs, source)
               + QStringLiteral(")");
    MoveAmendOpen(rsAmendMoves, sql, source);
}

void CAniReports::GetMerivoAmendMovementsRS2(jet::RecordsetPtr& rsAmendMoves, const QString& sWhere)
{
    const QString source = QStringLiteral("GetMerivoAmendMovementsRS2");
    QString sql = MoveAmendSelect();
    if (!sWhere.isEmpty()) {
        // The condition enters the statement as plain text, so it must have the exact written
        // form: " Movements.MoveLSID = 42 " passes, while the same text without its outer blanks
        // raises error 5. The check comes before the database is used, and rsAmendMoves is then
        // unchanged.
        if (!MoveAmendConditionIsOurs(sWhere)) vb::Raise(5, source, QStringLiteral("Invalid Movement Condition: ") + sWhere);
        sql += QStringLiteral("WHERE ") + sWhere;
    }
    MoveAmendOpen(rsAmendMoves, sql, source);
}
