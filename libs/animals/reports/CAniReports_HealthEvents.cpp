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
#include "platform/vb/Strings.h"

#include <algorithm>

namespace {

// A code list's text by the description asked for: the full one, the short
// one (the full one where a code has none), or both.
QString describeHealthCode(const QString& full, const QString& shortDesc, bool bShortDesc, bool bBothDesc)
{
    if (bBothDesc) return shortDesc.isEmpty() ? full : shortDesc + QStringLiteral(" - ") + full;
    return bShortDesc && !shortDesc.isEmpty() ? shortDesc : full;
}

// Nested conditions turning the code in codeExpr into its text; '' for a
// code not in the list.
QString healthCodeToText(const QString& codeExpr, const std::vector<std::pair<int, QString>>& texts)
{
    QString sql = QStringLiteral("''");
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        sql = QStringLiteral("IIf(%1 = %2, %3, %4)")
                  .arg(codeExpr, QString::number(it->first), ulvshared::SqlQuote(it->second), sql);
    return sql;
}

// A short code in its three-character slot of a code list.
QString healthCodeSlot(const QString& shortDesc) { return shortDesc.left(3).leftJustified(3, QLatin1Char(' ')); }

// The rows of a code list (Code, FullDescription, ShortDescription) in code order.
struct HealthCodeRow {
    int code;
    QString full;
    QString shortDesc;
};
std::vector<HealthCodeRow> healthCodeRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<HealthCodeRow> rows;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        rows.push_back({static_cast<int>(vb::CLng(rs->Fields(QStringLiteral("Code")).Value())),
                        vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()),
                        vb::NzStr(rs->Fields(QStringLiteral("ShortDescription")).Value())});
    std::stable_sort(rows.begin(), rows.end(), [](const HealthCodeRow& a, const HealthCodeRow& b) { return a.code < b.code; });
    return rows;
}

} // namespace

QString CAniReports::SetSpecialStringSQL(bool bIncludeQuarters, bool bIncludeSeverity, bool bIncludeLesion,
                                         QString& sSeverity, QString& sLesion)
{
    sSeverity.clear();
    sLesion.clear();
    QStringList parts;
    if (bIncludeQuarters)
        parts << QStringLiteral("IIf(Deadstock.DSFixed LIKE '[ZLX]' OR (Deadstock.DSIDType = 'ZZ' AND "
                                "Deadstock.DSAddInfo1 > 0), "
                                "IIf(Nz(Usage.UseQuarterFR,0) <> 0, ' Q2 FR RF', '') & "
                                "IIf(Nz(Usage.UseQuarterFL,0) <> 0, ' Q1 FL LF', '') & "
                                "IIf(Nz(Usage.UseQuarterBR,0) <> 0, ' Q3 BR RB HR RH', '') & "
                                "IIf(Nz(Usage.UseQuarterBL,0) <> 0, ' Q4 BL LB HL LH', ''), '')");
    if (bIncludeSeverity) {
        QString codes;
        const QString formula = GetSeveritySQL(codes);
        if (!formula.isEmpty()) {
            sSeverity = formula;
            // A blank before it, as before each quarter's words, so that a
            // piece searched for with a blank in front finds it.
            parts << QStringLiteral("' ' & ") + formula;
        }
    }
    if (bIncludeLesion) {
        QString codes;
        const QString formula = GetLesionSQL(QStringLiteral("ALL"), codes);
        if (!formula.isEmpty()) {
            sLesion = formula;
            parts << QStringLiteral("' ' & ") + formula;
        }
    }
    // The comment always, a blank either side so that whole words can be found.
    parts << QStringLiteral("' ' & Usage.UseDesc & ' '");
    return QLatin1Char('(') + parts.join(QStringLiteral(" & ")) + QStringLiteral(") ");
}

QString CAniReports::SetSpecialSearch(const QString& sSpecialSQL, const QString& sSpecialSearch)
{
    if (sSpecialSearch.trimmed().isEmpty()) return {};
    // Each comma-separated piece, as typed, must occur in the text.
    QStringList conditions;
    for (const QString& piece : sSpecialSearch.split(QLatin1Char(',')))
        conditions << sSpecialSQL + QStringLiteral(" LIKE '*") + ulvshared::SqlEscape(vb::LikeLiteral(piece)) +
                      QStringLiteral("*' ");
    return QLatin1Char('(') + conditions.join(QStringLiteral("AND ")) + QStringLiteral(") ");
}

QString CAniReports::GetSeveritySQL(QString& sSeverity, bool bShortDesc, bool bBothDesc)
{
    sSeverity.clear();
    std::vector<std::pair<int, QString>> texts;
    for (const HealthCodeRow& r : healthCodeRows(GetMastitisSeverityRS())) {
        sSeverity += healthCodeSlot(r.shortDesc);
        texts.emplace_back(r.code, describeHealthCode(r.full, r.shortDesc, bShortDesc, bBothDesc));
    }
    if (texts.empty()) return {};
    return QStringLiteral("IIf(Deadstock.DSFixed = 'Z' AND Nz(Usage.UseAddInfo1, 0) = 0, %1, '')")
        .arg(healthCodeToText(QStringLiteral("Usage.UseDSLoc"), texts));
}

CAniReports::HealthCodeTexts CAniReports::GetSeverityTexts(bool bShortDesc, bool bBothDesc)
{
    HealthCodeTexts texts;
    for (const HealthCodeRow& r : healthCodeRows(GetMastitisSeverityRS()))
        texts.emplace_back(r.code, describeHealthCode(r.full, r.shortDesc, bShortDesc, bBothDesc));
    return texts;
}

namespace {

// The lesion list of an animal type ("ALL": every kind's lesions; their
// codes differ but for "Other" (0), kept once), in code order.
std::vector<HealthCodeRow> lesionRows(CAniReports& reports, const QString& strAniType)
{
    const QString type = strAniType.trimmed().toUpper();
    std::vector<HealthCodeRow> rows;
    if (type == QLatin1String("ALL") || type.isEmpty()) {
        rows = healthCodeRows(reports.GetLameLesionTypeRS(QStringLiteral("B")));
        for (const HealthCodeRow& r : healthCodeRows(reports.GetLameLesionTypeRS(QStringLiteral("S"))))
            if (std::none_of(rows.begin(), rows.end(), [&](const HealthCodeRow& x) { return x.code == r.code; }))
                rows.push_back(r);
        std::stable_sort(rows.begin(), rows.end(), [](const HealthCodeRow& a, const HealthCodeRow& b) { return a.code < b.code; });
    } else {
        rows = healthCodeRows(reports.GetLameLesionTypeRS(type));
    }
    return rows;
}

} // namespace

CAniReports::HealthCodeTexts CAniReports::GetLesionTexts(const QString& strAniType, bool bShortDesc, bool bBothDesc)
{
    HealthCodeTexts texts;
    for (const HealthCodeRow& r : lesionRows(*this, strAniType))
        texts.emplace_back(r.code, describeHealthCode(r.full, r.shortDesc, bShortDesc, bBothDesc));
    return texts;
}

QString CAniReports::GetLesionSQL(const QString& strAniType, QString& sLesion, bool bShortDesc, bool bBothDesc)
{
    sLesion.clear();
    std::vector<std::pair<int, QString>> texts;
    for (const HealthCodeRow& r : lesionRows(*this, strAniType)) {
        sLesion += healthCodeSlot(r.shortDesc);
        texts.emplace_back(r.code, describeHealthCode(r.full, r.shortDesc, bShortDesc, bBothDesc));
    }
    if (texts.empty()) return {};
    return QStringLiteral("IIf(Deadstock.DSFixed = 'L', %1, '')").arg(healthCodeToText(QStringLiteral("Usage.UseDSLoc"), texts));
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
