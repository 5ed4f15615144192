// Stand-ins of two configuration look-ups of the record layer, built on
// another branch; this file goes when those land.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace Data_Handling {

// Answers two look-ups on the open data set: one field of one cost centre, and the number of
// livestock types in use for a letter. Each builds its SQL from the caller's text, so that text is
// checked or quoted before it is joined in. The cost-centre look-up catches its own vb::Error and
// hands it to ShowErrorAndEnd, while the livestock count lets errors reach its caller.
vb::Variant GetCostCentreField(const QString& strCode, const QString& strField)
{
    try {
        const QString code = strCode.trimmed();
        bool ok = false;
        // "A12" gives type A and number 12; "A" or "A1x" leaves ok false, so no query runs and the
        // code ends as not found.
        const long number = code.mid(1).toLong(&ok);
        bool plainField = !strField.isEmpty();
        for (QChar c : strField)
            if (!c.isLetterOrNumber()) plainField = false;
        if (!plainField) vb::Raise(3265, QStringLiteral("GetCostCentreField"));
        long count = 0;
        vb::Variant value;
        if (ok && !code.isEmpty()) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT ") + strField + QStringLiteral(" FROM CostCentre WHERE CCType = ") +
                    ulvshared::SqlQuote(code.left(1)) + QStringLiteral(" AND CCNo = ") + QString::number(number),
                jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext())
                if (++count == 1) value = rs->Fields(0L).Value();
            rs->Close();
        }
        if (count == 0)
            vb::Raise(34410, QStringLiteral("GetCostCentreField"),
                      QStringLiteral("No Record returned for Cost Centre -  ") + code);
        if (count > 1)
            vb::Raise(34411, QStringLiteral("GetCostCentreField"),
                      QStringLiteral("Multiple Records returned for Cost Centre - ") + code);
        return value;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return vb::Variant();
}

std::int32_t GetNoLSTypes(const QString& strLetter, bool blnRefreshOnly)
{
    if (blnRefreshOnly) return 0;
    const QString letter = strLetter.trimmed().toUpper();
    const QStringList valid = vb::NzStr(xavora::g->g_cnstValidLSTypes).split(QLatin1Char(','));
    // An empty list splits into one empty entry, so the length test is what refuses an empty
    // letter.
    if (letter.size() != 1 || !valid.contains(letter))
        vb::Raise(25301, QStringLiteral("GetNoLSTypes"), QStringLiteral("Invalid Livestock Type - ") + strLetter);
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Sum(LDSNoUsed) AS Used FROM LDTypes WHERE LDSType = 'L' AND LDSCode = ") +
            ulvshared::SqlQuote(letter),
        jet::dbOpenSnapshot);
    // A Sum without GROUP BY gives one row even when no record matches, holding Null, hence NzLng.
    const std::int32_t n = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
    rs->Close();
    return n;
}

} // namespace Data_Handling
