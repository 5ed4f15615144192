#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectSQL, clsAniSelectSQL)
XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectSelections, clsAniSelectSelections)
XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectReturns, clsAniSelectReturns)

namespace {

const QString kSource = QStringLiteral("clsAniSelectSQL: sql");

// A comma list of whole numbers, checked: anything else raises 5.
QString numberList(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = part.trimmed().toLongLong(&ok);
        if (!ok) vb::Raise(5, kSource, QStringLiteral("Invalid Animal List"));
        out << QString::number(n);
    }
    return out.join(QLatin1Char(','));
}

// One condition of a lactation range: "n", "n:m" (from n, m numbers),
// "<n", "<=n", ">n", ">=n"; several joined by commas.
QString lactCondition(const QString& column, const QString& range)
{
    QStringList any;
    static const QRegularExpression single(QStringLiteral("^\\s*(<=|>=|<>|<|>|=)?\\s*(\\d+)\\s*$"));
    static const QRegularExpression span(QStringLiteral("^\\s*(\\d+)\\s*:\\s*(\\d+)\\s*$"));
    for (const QString& part : range.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto s = span.match(part);
        if (s.hasMatch()) {
            const long from = s.captured(1).toLong();
            const long count = s.captured(2).toLong();
            any << QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(column).arg(from).arg(from + count - 1);
            continue;
        }
        const auto m = single.match(part);
        if (!m.hasMatch()) vb::Raise(5, kSource, QStringLiteral("Invalid Lactation Range"));
        const QString op = m.captured(1).isEmpty() ? QStringLiteral("=") : m.captured(1);
        any << QStringLiteral("(%1 %2 %3)").arg(column, op, m.captured(2));
    }
    return any.isEmpty() ? QString() : QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The latest use of a fixed system item by the animal up to the status date.
QString lastUseDate(const QString& fixed, const QString& before)
{
    return QStringLiteral("(SELECT Max(U.UseDate) FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                          "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = '%1' AND U.UseDate < %2)")
        .arg(fixed, before);
}

} // namespace

clsAniSelectSQL::clsAniSelectSQL() = default;
clsAniSelectSQL::~clsAniSelectSQL() = default;

QString clsAniSelectSQL::sql()
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(SubQueryName).hasMatch())
        vb::Raise(5, kSource, QStringLiteral("Invalid Sub Query Name"));
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, kSource);
    jet::Database& db = *g->DBDll;
    const clsAniSelectSelections& s = *Selection;
    const clsAniSelectReturns& r = *Returns;

    vb::Date at = g->g_dtmToday;
    if (!s.DateStatusAt.trimmed().isEmpty()) vb::TryParseDate(s.DateStatusAt, at);
    if (at.serial == 0.0) at = vb::Today();
    const QString before = ulvshared::SqlDate(vb::DateOnly(at) + 1.0);

    // The sub-query: one row per animal with what the status and the columns
    // asked for are worked out from.
    QStringList cols = {
        QStringLiteral("Livestock.LSIDNo AS XLSIDNo"),
        QStringLiteral("IIf(IsNumeric(Livestock.LSMgtCode), Right('0000000000' & Trim(Livestock.LSMgtCode), 10), "
                       "UCase(Trim(Livestock.LSMgtCode))) AS XLSMgtCodeSort"),
        QStringLiteral("(SELECT First(X.SexReal) FROM Sex AS X WHERE X.SexAT = Left(Livestock.LSIDType, 1) "
                       "AND X.Sex = Livestock.LSSex) AS SexReal"),
        QStringLiteral("DateDiff('m', Livestock.LSDOB, %1) AS AgeInMonths").arg(ulvshared::SqlDate(at)),
        QStringLiteral("Livestock.LSIDType AS XLSIDTypeKey"),
        QStringLiteral("Livestock.LSDeleteInd AS XLSDeleteInd"),
        QStringLiteral("Livestock.LSMgtCode AS XLSMgtCode"),
        QStringLiteral("(SELECT TOP 1 M.MoveSubType & '|' & M.MoveIDType FROM Movements AS M "
                       "WHERE M.MoveLSID = Livestock.LSIDNo AND M.MoveDate < %1 "
                       "ORDER BY M.MoveDate DESC, M.MoveID DESC) AS XLastMove")
            .arg(before),
    };
    const bool needMilk = r.MilkStatus || r.LactNo || s.Status == ASL_IN_MILK || s.Status == ASL_DRY ||
                          s.DUZRelevantCows || !s.LactRange().trimmed().isEmpty();
    if (needMilk) {
        cols << lastUseDate(QStringLiteral("B"), before) + QStringLiteral(" AS XLastCalving")
             << lastUseDate(QStringLiteral("D"), before) + QStringLiteral(" AS XLastDry")
             << QStringLiteral("(SELECT Count(*) FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                               "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = 'B' AND U.UseDate < %1) AS LactNo")
                    .arg(before);
    }
    if (r.EarTag)
        cols << QStringLiteral("Livestock.LSEarTag AS XLSEarTag")
             << QStringLiteral("Right(Space(14) & Trim(Livestock.LSEarTag), 14) AS XLSEarTagSort");
    if (r.EID) cols << QStringLiteral("Livestock.LSEID AS XLSEID");
    if (r.DOBDetail) cols << QStringLiteral("Livestock.LSDOB AS XLSDOB") << QStringLiteral("Livestock.LSSex AS XLSSex");
    if (r.LSType) cols << QStringLiteral("Livestock.LSIDType AS XLSIDType");
    if (r.PedDetail)
        cols << QStringLiteral("Livestock.LSName AS XLSPedName") << QStringLiteral("Livestock.LSPedNo AS XLSPedNo");
    if (r.FirstLWeight)
        cols << QStringLiteral("(SELECT TOP 1 U.UseQtyPerDay FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                               "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = 'V' AND U.UseSubType = 'L' "
                               "ORDER BY U.UseDate, U.UseID) AS FirstLWeight");
    if (r.ConditionScore)
        cols << QStringLiteral("(SELECT TOP 1 U.UseQtyPerDay FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo "
                               "WHERE U.UseLSID = Livestock.LSIDNo AND D.DSFixed = 'Q' AND U.UseDate < %1 "
                               "ORDER BY U.UseDate DESC, U.UseID DESC) AS LastConditionScore")
                    .arg(before);
    if (r.BSPSStatus) {
        // The highest claim state the animal reached: C, S, B, 2, 1, P;
        // a blank without one.
        QString expr = QStringLiteral("' '");
        for (const char* letter : {"P", "1", "2", "B", "S", "C"})
            expr = QStringLiteral("IIf((SELECT Count(*) FROM Usage AS U WHERE U.UseLSID = Livestock.LSIDNo "
                                  "AND U.UseType = 'S' AND U.UseSubType = '%1') > 0, '%1', %2)")
                       .arg(QString::fromLatin1(letter), expr);
        cols << expr + QStringLiteral(" AS BSPSStatus");
    }
    if (r.DestinationData)
        cols << QStringLiteral("(SELECT Max(M.MoveDate) FROM Movements AS M WHERE M.MoveLSID = Livestock.LSIDNo "
                               "AND M.MoveType = 'M' AND (M.MoveSubType = 'Y' OR M.MoveSubType = 'Z' OR M.MoveIDType = 'TE') "
                               "AND M.MoveDate < %1) AS XLSDateOffFarm")
                    .arg(before);

    QStringList where;
    const QString type = s.LSIDType.trimmed();
    if (type.size() == 1) where << QStringLiteral("Livestock.LSIDType LIKE ") + ulvshared::SqlQuote(type + QLatin1Char('*'));
    else if (!type.isEmpty()) where << QStringLiteral("Livestock.LSIDType = ") + ulvshared::SqlQuote(type);
    if (s.IncludeReference) where << QStringLiteral("(Livestock.LSDeleteInd IS NULL OR Livestock.LSDeleteInd <> 'D')");
    else where << QStringLiteral("(Livestock.LSDeleteInd IS NULL OR Livestock.LSDeleteInd = '' OR Livestock.LSDeleteInd = 'N')");
    if (!s.LSIDNoList.trimmed().isEmpty()) {
        const QString list = numberList(s.LSIDNoList);
        where << (list.isEmpty() ? QStringLiteral("False") : QStringLiteral("Livestock.LSIDNo IN (") + list + QLatin1Char(')'));
    }
    if (s.DairyOnly || s.DUZRelevantCows)
        where << QStringLiteral("Livestock.LSIDType IN (SELECT STType FROM StockTypes WHERE STType LIKE 'B*' AND STBNoFlag = False)");
    if (s.NoMgtCode) where << QStringLiteral("(Livestock.LSMgtCode IS NULL OR Trim(Livestock.LSMgtCode) = '')");

    QString subSql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM Livestock");
    if (!where.isEmpty()) subSql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    try {
        db.QueryDefs().Delete(SubQueryName);
    } catch (const vb::Error&) {
        // there was none of that name
    }
    db.CreateQueryDef(SubQueryName, subSql);

    // The SELECT over it: the status text and the criteria that read it.
    const QString q = QStringLiteral("[") + SubQueryName + QStringLiteral("]");
    const QString status =
        QStringLiteral("IIf(%1.XLSDeleteInd = 'R', 'REFERENCE', IIf(%1.XLastMove IS NULL, '', "
                       "IIf(Left(%1.XLastMove, 1) = 'Y', 'SOLD', IIf(Left(%1.XLastMove, 1) = 'Z', 'DEAD', "
                       "IIf(Mid(%1.XLastMove, 3) = 'TE', 'OFF FARM', 'ALIVE')))))")
            .arg(q);
    const QString milk = needMilk ? QStringLiteral("IIf(%1.XLastCalving IS NULL, '', IIf(%1.XLastDry IS NULL OR "
                                                   "%1.XLastDry < %1.XLastCalving, 'M', 'D'))")
                                        .arg(q)
                                  : QStringLiteral("''");
    QStringList outCols = {q + QStringLiteral(".*")};
    outCols << status + QStringLiteral(" AS CurrentStatus");
    if (needMilk) outCols << milk + QStringLiteral(" AS MilkStatus");

    QStringList outWhere;
    const QString alive = status + QStringLiteral(" = 'ALIVE'");
    switch (s.Status) {
    case 0: break;
    case ASL_ALIVE:
    case ASL_ON_FARM: outWhere << alive; break;
    case ASL_OFF_FARM: outWhere << status + QStringLiteral(" = 'OFF FARM'"); break;
    case ASL_SOLD: outWhere << status + QStringLiteral(" = 'SOLD'"); break;
    case ASL_DEAD: outWhere << status + QStringLiteral(" = 'DEAD'"); break;
    case ASL_IN_MILK: outWhere << alive << milk + QStringLiteral(" = 'M'"); break;
    case ASL_DRY: outWhere << alive << milk + QStringLiteral(" = 'D'"); break;
    default: outWhere << QStringLiteral("False"); break;   // states the fertility engine will give
    }
    if (!s.RealSex.trimmed().isEmpty())
        outWhere << q + QStringLiteral(".SexReal = ") + ulvshared::SqlQuote(s.RealSex.trimmed().left(1));
    if (!s.LactRange().trimmed().isEmpty()) outWhere << lactCondition(q + QStringLiteral(".LactNo"), s.LactRange());
    if (s.DUZRelevantCows) outWhere << q + QStringLiteral(".LactNo > 0");
    QString condition = outWhere.join(QStringLiteral(" AND "));
    if (!s.LSIDNoMustReturnList.trimmed().isEmpty()) {
        const QString must = numberList(s.LSIDNoMustReturnList);
        if (!must.isEmpty())
            condition = condition.isEmpty() ? QString()
                                            : QStringLiteral("(") + condition + QStringLiteral(") OR ") + q +
                                                  QStringLiteral(".XLSIDNo IN (") + must + QLatin1Char(')');
    }
    QString sqlText = QStringLiteral("SELECT ") + outCols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + q;
    if (!condition.isEmpty()) sqlText += QStringLiteral(" WHERE ") + condition;
    return sqlText;
}
