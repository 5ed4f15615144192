// The parts of the herd health event query: the special text of an event
// (quarters, mastitis severity, lameness lesion) and the search over it, the
// range of recorded scores and the repeat periods of the lameness lesions.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace {

// The severities of a mastitis case by code, with their short forms.
struct Severity {
    int code;
    const char* full;
    const char* shortDesc;
};
constexpr Severity kSeverities[] = {{0, "Unknown", "UNK"},
                                    {1, "Mild", "MILD"},
                                    {2, "Moderate", "MOD"},
                                    {3, "Severe", "SEV"},
                                    {4, "Toxic", "TOX"}};

QString describe(const QString& full, const QString& shortDesc, bool bShortDesc, bool bBothDesc)
{
    if (bBothDesc) return shortDesc + QStringLiteral(" - ") + full;
    return bShortDesc ? shortDesc : full;
}

// Nested conditions turning the code in codeExpr into its text; '' for a
// code not in the list.
QString codeToText(const QString& codeExpr, const std::vector<std::pair<int, QString>>& texts)
{
    QString sql = QStringLiteral("''");
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        sql = QStringLiteral("IIf(%1 = %2, %3, %4)")
                  .arg(codeExpr, QString::number(it->first), ulvshared::SqlQuote(it->second), sql);
    return sql;
}

// A search word as a pattern body: the pattern characters of the engine's
// LIKE taken literally, apostrophes doubled.
QString likeLiteral(const QString& word)
{
    QString out;
    for (const QChar c : word) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return ulvshared::SqlEscape(out);
}

} // namespace

QString CAniReports::SetSpecialStringSQL(bool bIncludeQuarters, bool bIncludeSeverity, bool bIncludeLesion,
                                         QString& sSeverity, QString& sLesion)
{
    sSeverity = bIncludeSeverity ? GetSeveritySQL(sSeverity) : QString();
    sLesion = bIncludeLesion ? GetLesionSQL(QStringLiteral("ALL"), sLesion) : QString();
    QStringList parts;
    if (bIncludeQuarters)
        parts << QStringLiteral("IIf(Usage.UseQuarterFR, 'FR ', '') & IIf(Usage.UseQuarterFL, 'FL ', '') & "
                                "IIf(Usage.UseQuarterBR, 'BR ', '') & IIf(Usage.UseQuarterBL, 'BL ', '')");
    if (!sSeverity.isEmpty()) parts << sSeverity;
    if (!sLesion.isEmpty()) parts << sLesion;
    if (parts.isEmpty()) return QStringLiteral("''");
    return QStringLiteral("Trim(") + parts.join(QStringLiteral(" & ' ' & ")) + QLatin1Char(')');
}

QString CAniReports::SetSpecialSearch(const QString& sSpecialSQL, const QString& sSpecialSearch)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList words = sSpecialSearch.split(separators, Qt::SkipEmptyParts);
    if (words.isEmpty() || sSpecialSQL.trimmed().isEmpty()) return {};
    QStringList conditions;
    for (const QString& w : words)
        conditions << QStringLiteral("(%1) LIKE '*%2*'").arg(sSpecialSQL, likeLiteral(w));
    return QLatin1Char('(') + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

QString CAniReports::GetSeveritySQL(QString& sSeverity, bool bShortDesc, bool bBothDesc)
{
    std::vector<std::pair<int, QString>> texts;
    for (const Severity& s : kSeverities)
        texts.emplace_back(s.code, describe(QString::fromLatin1(s.full), QString::fromLatin1(s.shortDesc), bShortDesc,
                                            bBothDesc));
    sSeverity = QStringLiteral("IIf(Deadstock.DSFixed = 'Z' AND Nz(Usage.UseAddInfo1, 0) = 0, %1, '')")
                    .arg(codeToText(QStringLiteral("Usage.UseDSLoc"), texts));
    return sSeverity;
}

QString CAniReports::GetLesionSQL(const QString& strAniType, QString& sLesion, bool bShortDesc, bool bBothDesc)
{
    auto listFor = [&](const QString& type) {
        std::vector<std::pair<int, QString>> texts;
        auto rs = GetLameLesionTypeRS(type);
        for (; !rs->EOF_(); rs->MoveNext())
            texts.emplace_back(vb::CLng(rs->Fields(QStringLiteral("Code")).Value()),
                               describe(vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()),
                                        vb::NzStr(rs->Fields(QStringLiteral("ShortDescription")).Value()),
                                        bShortDesc, bBothDesc));
        return codeToText(QStringLiteral("Usage.UseDSLoc"), texts);
    };
    const QString type = strAniType.trimmed().toUpper();
    QString byType;
    if (type == QLatin1String("ALL") || type.isEmpty())
        byType = QStringLiteral("IIf(Left(Livestock.LSIDType, 1) = 'S', %1, %2)")
                     .arg(listFor(QStringLiteral("S")), listFor(QStringLiteral("B")));
    else
        byType = listFor(type);
    sLesion = QStringLiteral("IIf(Deadstock.DSFixed = 'L', %1, '')").arg(byType);
    return sLesion;
}

void CAniReports::GetMinMaxUseQtyPerDay(std::int32_t lngDSIDIn, float& sngMinOut, float& sngMaxOut,
                                        std::int32_t& lngMinOut, std::int32_t& lngMaxOut)
{
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, QStringLiteral("CAniReports.GetMinMaxUseQtyPerDay"));
    sngMinOut = sngMaxOut = 0;
    lngMinOut = lngMaxOut = 0;
    auto rs = g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Min(UseQtyPerDay) AS QMin, Max(UseQtyPerDay) AS QMax FROM Usage WHERE UseDSID = ") +
            QString::number(lngDSIDIn),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        const vb::Variant mn = rs->Fields(QStringLiteral("QMin")).Value();
        const vb::Variant mx = rs->Fields(QStringLiteral("QMax")).Value();
        if (!mn.IsNull() && !mn.IsEmpty()) {
            sngMinOut = vb::CSng(mn);
            lngMinOut = vb::CLng(vb::Variant(sngMinOut));
        }
        if (!mx.IsNull() && !mx.IsEmpty()) {
            sngMaxOut = vb::CSng(mx);
            lngMaxOut = vb::CLng(vb::Variant(sngMaxOut));
        }
    }
    rs->Close();
}

void CAniReports::GetLameLagPeriods(const QString& sLSIDType, std::shared_ptr<vb::Dictionary>& dicLag,
                                    std::shared_ptr<vb::Dictionary>& dicLastDate)
{
    dicLag = std::make_shared<vb::Dictionary>();
    dicLastDate = std::make_shared<vb::Dictionary>();
    auto rs = GetLameLesionTypeRS(sLSIDType.left(1));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t code = vb::CLng(rs->Fields(QStringLiteral("Code")).Value());
        dicLag->SetItem(vb::Variant(code), vb::Variant(vb::CLng(rs->Fields(QStringLiteral("Lag")).Value())));
        dicLastDate->SetItem(vb::Variant(code), vb::Variant(0));
    }
}
