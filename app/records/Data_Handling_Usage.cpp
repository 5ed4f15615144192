// The record layer's fixed-item lookup, next numbers and small text helpers.
#include "app/records/Data_Handling.h"
#include "app/records/ControlNumberBatch.h"
#include "app/records/Stock_Valuation.h"
#include "app/records/UsageBatch.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/LivestockAmendBatch.h"
#include "app/animals/rules/LivestockRecords.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>

#include <array>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

namespace Data_Handling {

namespace {
jet::Database& Db() { return *xavora::g_dbDataSet; }
} // namespace

std::int32_t LookUpDSFixed(const QString& strFixed)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock WHERE DSFixed = %1").arg(ulvshared::SqlQuote(strFixed)),
        jet::dbOpenSnapshot);
    // Codes differing only in case ("M", "m") are different items.
    std::int32_t found = 0;
    int count = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (vb::NzStr(rs->Fields(QStringLiteral("DSFixed")).Value()) != strFixed) continue;
        found = vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value());
        ++count;
    }
    if (count != 1)
        vb::Raise(44320, QStringLiteral("LookUpDSFixed"),
                  QStringLiteral("No or Multiple ID Nos returned for Type '") + strFixed + QStringLiteral("'"));
    return found;
}

void RefreshNextACCHash()
{
    std::int32_t counted = 0;
    if (DataBase_Update_Functions::CountedControlNumber(QStringLiteral("CFNextInv"), counted)) {
        xavora::g->g_lngNextACCHash = counted;
        return;
    }
    jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT CFNextInv FROM Control"), jet::dbOpenSnapshot);
    if (!rs->EOF_()) xavora::g->g_lngNextACCHash = vb::NzLng(rs->Fields(0L).Value());
}

namespace {
QString& currentNominal()
{
    static QString code;
    return code;
}
} // namespace

bool OpenNominalCode(jet::RecordsetPtr& rsOut, const QString& strCode, bool blnLocked)
{
    const QString code = strCode.trimmed();
    bool numeric = false;
    const long number = code.mid(1).trimmed().toLong(&numeric);
    currentNominal().clear();
    if (code.size() < 2 || !numeric) return false;
    rsOut = Db().OpenRecordset(QStringLiteral("SELECT * FROM NominalCodes WHERE NomType = %1 AND NomNo = %2")
                                   .arg(ulvshared::SqlQuote(code.left(1)))
                                   .arg(number),
                               blnLocked ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
    long rows = 0;
    while (!rsOut->EOF_() && rows < 2) {
        ++rows;
        rsOut->MoveNext();
    }
    if (rows != 1) return false;
    rsOut->MoveFirst();
    currentNominal() = code.left(1) + QString::number(number);
    return true;
}

QString CurrentNominalCode() { return currentNominal(); }

QString RemoveQuotedCommas(const QString& strLine)
{
    QString line = strLine;
    for (const QChar quote : {QLatin1Char('\''), QLatin1Char('"')}) {
        if (line.count(quote) % 2 != 0) continue;
        QString out;
        bool inside = false;
        for (const QChar c : line) {
            if (c == quote) inside = !inside;
            if (inside && c == QLatin1Char(',')) continue;
            out += c;
        }
        line = out;
    }
    line.remove(QLatin1Char('|'));
    return line;
}

QString GetNextDocumentNo(const QString& strRef, const QString& strNominal, const QString& strKind, bool)
{
    static const QRegularExpression bank(QStringLiteral("^B([1-9][0-9]?)$"));
    const QRegularExpressionMatch m = bank.match(strNominal.trimmed().toUpper());
    if (strKind.toUpper() != QLatin1String("P") || !m.hasMatch()) return strRef;
    bool numeric = false;
    const qlonglong ref = strRef.trimmed().toLongLong(&numeric);
    if (!numeric || ref < 0 || ref >= 2147483647LL) return strRef;
    const QString field = QStringLiteral("CFB%1NextPayRef").arg(m.captured(1));
    jet::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    if (rs->EOF_() || !rs->Fields().Contains(field)) return strRef;
    if (vb::NzLng(rs->Fields(field).Value()) <= ref)
        Db().Execute(QStringLiteral("UPDATE Control SET %1 = %2").arg(field).arg(ref + 1), jet::dbFailOnError);
    return strRef;
}

} // namespace Data_Handling
