/*
 * Builds Jet SQL over the nominal codes and the planner table, and opens the recordsets that the
 * budget reports start from. The two budget queries return text for the caller to run, while the
 * planner lines and the nominal lists are opened here through the database held by the global
 * state object. Names and formats passed in go through SqlQuote before they enter the SQL. The
 * shared objects are looked up on every call, so a binding made later is picked up.
 */
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"

#include <QStringList>

XAVORA_REGISTER_CLASS(UlvAccounts, clsBudgetReports, clsBudgetReports)

// The library's own references when the program has bound it; else those of
// the shared library (the same objects in one run).
Declarations& clsBudgetReports::G()
{
    if (ulvaccounts::g) return *ulvaccounts::g;
    return ulvshared::G();
}

PublicFunctions& clsBudgetReports::PF()
{
    if (ulvaccounts::pf) return *ulvaccounts::pf;
    return ulvshared::PF();
}

DAO_ADO_Functions& clsBudgetReports::DAO()
{
    if (ulvaccounts::DAO_ADO) return *ulvaccounts::DAO_ADO;
    if (ulvshared::DAO_ADO) return *ulvshared::DAO_ADO;
    // Last resort when neither library has a helper: made on first use, then kept and shared by
    // later calls.
    static DAO_ADO_Functions ownBudgetsHelper;
    return ownBudgetsHelper;
}

namespace {

// These names also form the planner's field names, such as PLNJan, so they must not be translated.
const char* const budgetMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One month's figure of a planner copy: empty for none or 0, else formatted.
QString budgetMonthValue(const QString& field, const QString& quotedFormat)
{
    // quotedFormat must already be an SQL literal. For PLNJan and '0.00' the result is
    // IIf(IsNull(PLNJan) Or PLNJan = 0, '', Format(PLNJan, '0.00')). Both values are filled in by
    // one arg call, so a percent sign in the format is not taken for a placeholder.
    return QStringLiteral("IIf(IsNull(%1) Or %1 = 0, '', Format(%1, %2))").arg(field, quotedFormat);
}

jet::RecordsetPtr budgetSnapshot(const QString& sql)
{
    // The empty name makes a temporary query that is not saved in the database, as in DAO.
    jet::QueryDefPtr qd = clsBudgetReports::G().DBDll->CreateQueryDef(QString(), sql);
    return qd->OpenRecordset(jet::dbOpenSnapshot);
}

} // namespace

QString clsBudgetReports::BudgetQueryBasic(const QString& strName, bool blnValues, const QString& strFormat,
                                           bool blnComments, std::int32_t& lngFirstMonthIn)
{
    const QString format = ulvshared::SqlQuote(strFormat);
    QStringList months;
    // Rotates the calendar to the accounting year: with first month 4, i = 0 gives index 3 (Apr)
    // and i = 9 gives 12 % 12 = 0 (Jan). A first month below 1 would index before the table.
    for (int i = 0; i < 12; ++i) months << QLatin1String(budgetMonthNames[(lngFirstMonthIn - 1 + i) % 12]);
    QString sql = QStringLiteral("SELECT NomType & CStr(NomNo) AS Code, NomType & CStr(NomNo) & \" - \" & NomDesc AS FullNomCode");
    if (blnValues)
        for (const QString& m : months)
            sql += QStringLiteral(", ") + budgetMonthValue(QStringLiteral("PLN") + m, format) + QStringLiteral(" AS ") + m;
    if (blnComments)
        for (const QString& m : months) sql += QStringLiteral(", PLN") + m + QStringLiteral("Comment");
    // The left join keeps nominal codes that have no budget. PLNIndex is not compared, so a code
    // with several matching planner lines appears once for each.
    sql += QStringLiteral(" FROM NominalCodes LEFT JOIN Planner ON NomType + CStr(NomNo) + %1 + 'B' = "
                          "PLNKey + PLNName + PLNType")
               .arg(ulvshared::SqlQuote(strName));
    return sql;
}

QString clsBudgetReports::BudgetQueryMain(const QString& strName, std::int32_t lngYearStartIn,
                                          std::int32_t lngYearEndIn, bool blnValues, const QString& strFormat,
                                          bool blnComments)
{
    const QString format = ulvshared::SqlQuote(strFormat);
    // Both end years count: 2023 to 2025 gives 3. An end before the start gives 0, and then no
    // planner table is joined.
    const int years = std::max(0, lngYearEndIn - lngYearStartIn + 1);
    QString sql = QStringLiteral("SELECT NominalCodes.NomType & CStr(NominalCodes.NomNo) AS Code, "
                                 "NominalCodes.NomType & CStr(NominalCodes.NomNo) & \" - \" & NominalCodes.NomDesc "
                                 "AS FullNomCode");
    if (blnValues)
        for (int k = 1; k <= years; ++k) {
            // The label is the year's last two digits, so 2009 gives the column [Jan '09]. The
            // brackets are needed for the space and the apostrophe.
            const QString label = QString::number((lngYearStartIn + k - 1) % 100).rightJustified(2, QLatin1Char('0'));
            for (const char* m : budgetMonthNames)
                sql += QStringLiteral(", ")
                       + budgetMonthValue(QStringLiteral("Planner%1.PLN%2").arg(k).arg(QLatin1String(m)), format)
                       + QStringLiteral(" AS [%1 '%2]").arg(QLatin1String(m), label);
        }
    if (blnComments)
        for (int k = 1; k <= years; ++k)
            for (const char* m : budgetMonthNames)
                sql += QStringLiteral(", Planner%1.PLN%2Comment").arg(k).arg(QLatin1String(m));
    // Jet wants chained joins nested in parentheses. One is opened here for each year and each
    // pass of the loop below closes one, so both must use the same count.
    QString from = QString(years, QLatin1Char('('))
                   + QStringLiteral("NominalCodes LEFT JOIN StockTypes ON StockTypes.STType = NominalCodes.NomStkType");
    // Planner k is matched on PLNIndex k, the position of the year within the budget and not the
    // calendar year. The name is filled in last, so a percent sign in it is left alone.
    for (int k = 1; k <= years; ++k)
        from += QStringLiteral(") LEFT JOIN Planner AS Planner%1 ON NominalCodes.NomType & NominalCodes.NomNo & %2 & "
                               "'B' & '%1' = Planner%1.PLNKey & Planner%1.PLNName & Planner%1.PLNType & "
                               "Planner%1.PLNIndex")
                    .arg(k)
                    .arg(ulvshared::SqlQuote(strName));
    return sql + QStringLiteral(" FROM ") + from;
}

vb::Variant clsBudgetReports::LoadPlannerLines(jet::RecordsetPtr& rsOut, const QString& strNameIn,
                                               const QString& strTypeIn)
{
    const QString sql = QStringLiteral("SELECT * FROM Planner WHERE PLNName = %1 AND PLNType = %2")
                            .arg(ulvshared::SqlQuote(strNameIn), ulvshared::SqlQuote(strTypeIn));
    jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(QString(), sql);
    // rsOut is assigned only after the open succeeds; if an error is thrown, the caller keeps the
    // recordset it had.
    rsOut = qd->OpenRecordset(jet::dbOpenDynaset);
    return vb::Variant();
}

jet::RecordsetPtr clsBudgetReports::BU_GetCFNoms(bool blnIncInterPayments, bool blnAllNominals)
{
    QString sql;
    // UNION removes duplicates, so a fixed line appears once however many rows Control has, but
    // not at all if Control is empty. The first SELECT names the columns, which is why both fixed
    // lines carry the aliases.
    if (blnIncInterPayments)
        sql = QStringLiteral("SELECT 'T' AS NomType, 0 AS NomNo, 'T0' AS NomCode, 'Inter Pay A/c Transfers' AS NomDesc, "
                             "'T0 - Inter Pay A/c Transfers' AS FullNomCode, 'Z' AS [OF] FROM Control UNION ");
    sql += QStringLiteral("SELECT 'W' AS NomType, 0 AS NomNo, 'W0' AS NomCode, 'VAT Payments' AS NomDesc, "
                          "'W0 - VAT Payments' AS FullNomCode, 'D' AS [OF] FROM Control UNION ");
    // A stock type never written reads as none, so such codes are listed.
    const QString desc = QStringLiteral("IIf(NomType = 'V', 'VAT Refunds', NomDesc)");
    // The Mid and InStr pair turns the type into a sort letter: R is at 1 and gives A, V gives B,
    // E gives C, then S, A and L give E, F and G. D is left free for the fixed "W0" line, and Z
    // puts "T0" at the end.
    sql += QStringLiteral("SELECT NomType, NomNo, NomType & CStr(NomNo), %1, NomType & CStr(NomNo) & ' - ' & %1, "
                          "Mid('ZABCDEFG', InStr('RVEWSAL', NomType) + 1) FROM NominalCodes "
                          "WHERE NomType LIKE '[RESALV]' AND Nz(NomStkType, '') NOT LIKE 'Z*'")
               .arg(desc);
    // Must come before ORDER BY; it narrows only the last SELECT, so the fixed lines stay.
    if (!blnAllNominals) sql += QStringLiteral(" AND NomDesc <> '@Empty'");
    sql += QStringLiteral(" ORDER BY [OF], NomNo");
    return budgetSnapshot(sql);
}

// The short list sorts types in descending order to put revenue (R) before expenses (E). In the
// full layout the left joins keep a heading that has no group, with an empty FullNomCode, while a
// described group without a usable nominal code is dropped by the WHERE clause.
jet::RecordsetPtr clsBudgetReports::BU_GetPLNoms(const bool& blnNomDetailOnly)
{
    QString sql;
    if (blnNomDetailOnly)
        sql = QStringLiteral("SELECT NomType, NomNo, NomType & CStr(NomNo) AS NomCode, NomDesc, "
                             "NomType & CStr(NomNo) & ' - ' & NomDesc AS FullNomCode FROM NominalCodes "
                             "WHERE NomDesc <> '@Empty' AND NomType LIKE '[RE]' ORDER BY NomType DESC, NomNo");
    else
        sql = QStringLiteral(
            "SELECT PLBSRptHeadings.RHDesc, PLGroups.PLDesc, PLBSRptHeadings.RHType, PLBSRptHeadings.RHPrint, "
            "PLGroups.PLNomTypes, NominalCodes.NomType + CStr(NominalCodes.NomNo) AS NomCode, "
            "IIf(IsNull(NominalCodes.NomType), '', NominalCodes.NomType & CStr(NominalCodes.NomNo) & ' - ' & "
            "NominalCodes.NomDesc) AS FullNomCode "
            "FROM (PLBSRptHeadings LEFT JOIN PLGroups ON PLBSRptHeadings.RHNo = PLGroups.PLRptHeadNo) "
            "LEFT JOIN NominalCodes ON PLGroups.PLGroupNo = NominalCodes.NomPLGroup "
            "WHERE PLBSRptHeadings.RHRptType = 'P' "
            "AND ((NominalCodes.NomNo > 0 AND NominalCodes.NomDesc <> '@Empty') OR PLGroups.PLDesc IS NULL) "
            "AND (NominalCodes.NomType IS NULL OR NominalCodes.NomType LIKE '[ER]') "
            "ORDER BY PLBSRptHeadings.RHSeq, PLGroups.PLSeq, PLGroups.PLGroupNo, NominalCodes.NomType DESC, "
            "NominalCodes.NomNo");
    return budgetSnapshot(sql);
}
