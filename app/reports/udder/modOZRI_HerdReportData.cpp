// What the herd udder-health reports share: the working table's name, the
// checks of their criteria and the conditions made of them, and the selected
// animals of the drill-downs.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/RangeText.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace modOZRI_Indices {

QString OZRIWorkingTableName()
{
    return QStringLiteral("TEMP_OZRI_TABLE") + xavora::g->g_strPCID;
}

QString CheckedInfectionCode(const QString& strCurrentINF)
{
    // The codes the engine writes into its status columns.
    static const QStringList codes = {
        QStringLiteral("COUNINF"),  QStringLiteral("COINF"),    QStringLiteral("COCHRON"),  QStringLiteral("CORECV"),
        QStringLiteral("COUNCERT"), QStringLiteral("COLIMI"),   QStringLiteral("CODPUNINF"), QStringLiteral("CODPNEW"),
        QStringLiteral("CODPCUR"),  QStringLiteral("CODPNOCU"), QStringLiteral("CODPSUC"),  QStringLiteral("CODPFAIL"),
        QStringLiteral("CODCTUNI"), QStringLiteral("CODCTINF"), QStringLiteral("DRY")};
    const QString code = strCurrentINF.trimmed();
    if (code.isEmpty()) return code;
    for (const QString& c : codes)
        if (c.compare(code, Qt::CaseInsensitive) == 0) return c;
    vb::Raise(5, QStringLiteral("modOZRI_Indices"), QStringLiteral("Unknown Infection Status: ") + code);
}

void CheckReportRanges(const QString& strLactNoRange, const QString& strDiMRange)
{
    for (const QString& range : {strLactNoRange, strDiMRange}) {
        if (range.isEmpty()) continue;
        if (ulvshared::ClassifyRange(range).kind == ulvshared::RangeKind::Invalid)
            vb::Raise(10000, QStringLiteral("modOZRI_Indices"),
                      QStringLiteral("Unknown Range Selector Type: ") + range);
    }
}

QString ReportConditions(const QString& strLactNoRange, const QString& strDiMRange, const QString& strCurrentINF,
                         bool blnCodeOnly)
{
    QString sql;
    if (!blnCodeOnly) {
        CheckReportRanges(strLactNoRange, strDiMRange);
        // The range reader writes numbers and fixed operators only.
        if (!strLactNoRange.isEmpty()) {
            sql += QStringLiteral("AND ");
            xavora::DAO_ADO->AddRangeToQueryNew(false, strLactNoRange, &sql, QStringLiteral("TT.LactationNo"));
            sql += QLatin1Char(' ');
        }
        if (!strDiMRange.isEmpty()) {
            sql += QStringLiteral("AND ");
            xavora::DAO_ADO->AddRangeToQueryNew(false, strDiMRange, &sql, QStringLiteral("TT.DiM"));
            sql += QLatin1Char(' ');
        }
    }
    const QString code = CheckedInfectionCode(strCurrentINF);
    if (!code.isEmpty())
        sql += QStringLiteral(" AND TT.CurrentINF = ") + ulvshared::SqlQuote(code) + QLatin1Char(' ');
    return sql;
}

void LoadSelectedAnimals(const QString& strAniSelectQuery, vb::DictionaryPtr& dicAnimals, jet::RecordsetPtr& rsAnimals)
{
    dicAnimals = std::make_shared<vb::Dictionary>();
    rsAnimals = xavora::g->DBDll->OpenRecordset(strAniSelectQuery, jet::dbOpenSnapshot);
    if (rsAnimals->EOF_()) return;
    static const char* const names[] = {"XLSName", "XLSNameSort", "XLSMgtCode", "XLSMgtCodeSort",
                                        "Sex",     "BrdOfficial", "LactNo"};
    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
        vb::VariantArray item(8);
        for (int i = 0; i < 7; ++i) item[std::size_t(i) + 1] = rsAnimals->Fields(QString::fromLatin1(names[i])).Value();
        dicAnimals->SetItem(vb::Variant(vb::CLng(rsAnimals->Fields(QStringLiteral("XLSIDNo")).Value())),
                            vb::Variant(std::move(item)));
    }
    rsAnimals->MoveFirst();
}

} // namespace modOZRI_Indices
