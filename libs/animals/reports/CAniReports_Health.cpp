// The usage rows (events and treatments) of a set of animals, as the health
// reports and the vet-action lines of the fertility lists read them.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace {

// The name of the first column of a saved table or query (its animal numbers).
QString firstColumn(jet::Database& db, const QString& strName)
{
    // The condition is false for every row, so the recordset brings back the column definitions
    // without reading any data.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + strName + QStringLiteral("] WHERE 1=0"),
                               jet::dbOpenSnapshot);
    const QString name = rs->Fields(0).Name();
    rs->Close();
    return name;
}

} // namespace

namespace {

// The feed method texts, ten characters a slot, by the feed record's method code.
const char* const kFeedMethodSlots = "IP Feed   IP Feed   Old Drop  Old Drop  Daily FeedDaily FeedDrop Feed ";

// HealthQuery must ask this before it calls firstColumn, because firstColumn already puts the name
// between brackets in a statement of its own.
bool unsafeName(const QString& name)
{
    return name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('['));
}

// The full usage list of the report form: the event's words, its operator,
// cost, quantity, stock group and, for feeds, the feed's method and dates.
QString reportColumns(const Declarations& g, const QString& holder)
{
    // Days in a month, used to turn an age in days into whole months. Without a positive setting
    // it is 30.4375 (365.25 / 12), so 400 days give 13.14, which Fix cuts to 13. QString::number
    // writes a decimal point whatever the locale, as SQL needs.
    const QString months = QString::number(double(g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375f), 'g', 7);
    const QString fixed = QStringLiteral("Nz(Deadstock.DSFixed,'')");
    // The days left of a feed are counted from the program's own current date in the shared state,
    // not from the database's clock.
    const QString today = ulvshared::SqlDate(g.g_dtmToday);
    // The quarters (or feet) marked on a lameness, mastitis or CMT case; a CMT
    // gives each quarter's reading in brackets.
    QString quarters;
    // Each pass adds one piece that starts with an ampersand, so the result can only follow
    // another text expression. A marked FL gives 'FL ', or 'FL(2) ' on a CMT with a reading of 2;
    // a null or zero quarter gives nothing.
    for (const char* q : {"FL", "FR", "BL", "BR"}) {
        const QString f = QStringLiteral("Nz(Usage.UseQuarter") + QLatin1String(q) + QStringLiteral(",0)");
        quarters += QStringLiteral(" & IIf(") + f + QStringLiteral(" <> 0, '") + QLatin1String(q) +
                    QStringLiteral("' & IIf(") + fixed + QStringLiteral(" = 'X', '(' & ") + f +
                    QStringLiteral(" & ')', '') & ' ', '')");
    }
    // The empty text before %2 gives the first quarter's ampersand something to join to, and Trim
    // takes off the last quarter's blank. A lameness item described as 'Lame' with FL and BR
    // marked reads 'Lame: FL BR'. For 'P' any subtype other than '+' reads as Negative, while 'N'
    // tells '-' from the rest, which are Inconclusive.
    const QString action =
        QStringLiteral("IIf(%1 = 'X', 'CMT', Nz(Deadstock.DSDesc,''))"
                       " & IIf(%1 IN ('L','X','Z'), ': ' & Trim(''%2), '')"
                       " & IIf(%1 = 'P', ' (' & IIf(Usage.UseSubType = '+', 'Positive', 'Negative') & ')', '')"
                       " & IIf(%1 = 'N', ' (' & IIf(Usage.UseSubType = '+', 'Positive', IIf(Usage.UseSubType = '-', "
                       "'Negative', 'Inconclusive')) & ')', '')")
            .arg(fixed, quarters);
    const QString feed = QStringLiteral("Usage.UseDSIDType = 'ZG'");
    // On a feed row this column holds the method code, with null read as 0. It may be the same
    // column that holds the operator's number on other rows, which is why the operator's name is
    // left blank for feeds.
    const QString code = QStringLiteral("Nz(Usage.") + holder + QStringLiteral(",0)");
    // Running feeds (the open-ended methods 0, 2 and 4) have no end; the
    // others end after their days.
    const QString open = code + QStringLiteral(" IN (0,2,4)");
    // The start day counts as the first day, hence the - 1: a feed of 5 days from day 45000 ends
    // on day 45004.
    const QString endDay = QStringLiteral("(CLng(Usage.UseDate) + Nz(Usage.UseDays,0) - 1)");
    // With the end on day 45004 and today 45002 this gives 2. On the last day it gives 0, which
    // the tests for more than 0 below treat as complete with no days left to show.
    const QString left = QStringLiteral("(") + endDay + QStringLiteral(" - CLng(") + today + QStringLiteral("))");
    // The list has no SELECT before it and no comma after it, so what the caller appends must
    // bring its own comma. Dates come twice, as text to show and as a number to sort by, since
    // 'dd/mm/yy' text would sort by day first. Qty multiplies the daily quantity by the days when
    // there is more than one (2 a day for 3 days is 6), but a feed keeps its daily quantity. The
    // method text is cut from the slots by position: code 4 starts at character 4 * 10 + 1 = 41,
    // 'Daily Feed'.
    return QStringLiteral(
               "Livestock.LSIDNo, Livestock.LSIDNo AS XLSIDNo, Livestock.LSEarTag, DateDiff('d', Livestock.LSDOB, Usage.UseDate) AS AgeAtTreatmentInDays, "
               "Fix(DateDiff('d', Livestock.LSDOB, Usage.UseDate) / %1) AS AgeAtTreatmentInMonths, "
               "Format(Usage.UseDate, 'dd/mm/yy') AS UseDate, CLng(Usage.UseDate) AS UseDateSort, Usage.UseDays, "
               "Usage.UseID, Usage.UseDSID, Usage.UseDSIDType, Usage.UseDSLoc, Usage.UseLSSize, Usage.UseQtyPerDay, "
               "Nz(Usage.UseBatchNo,'') AS UseBatchNo, Nz(Usage.UseSubType,'') AS UseSubType, "
               "Nz(Usage.UseDesc,'') AS UseDesc, Usage.UseChecked, Usage.UseAddInfo1, ")
               .arg(months) +
           QStringLiteral("IIf(%1, '', IIf(IsNull(Customers.NAID), 'Unknown', Customers.NABusName)) AS OPName, ").arg(feed) +
           action + QStringLiteral(" AS ActionDesc, Nz(Deadstock.DSDesc,'') AS DeadstockDescription, ") +
           // Stocked items are costed at their average value.
           QStringLiteral("Format(IIf(Nz(Deadstock.DSStkFlag, False), Nz(Usage.UseAvValue,0), Nz(Usage.UseValue,0)), ") +
           ulvshared::SqlQuote(g.strCurFormat) + QStringLiteral(") AS Cost, ") +
           fixed + QStringLiteral(" AS DSFixed, Deadstock.DSIDType, Deadstock.DSGroup, Deadstock.DSQtyFlag, ") +
           QStringLiteral("IIf(Nz(Usage.UseDays,0) > 1 AND NOT (%1), Usage.UseQtyPerDay * Usage.UseDays, Usage.UseQtyPerDay) AS Qty, ")
               .arg(feed) +
           QStringLiteral("Nz(UoM.UoMCode,'') AS UOM, Nz(StockLocGroup.SLGDesc,'') AS SLGDesc, ") +
           QStringLiteral("IIf(%1, Trim(Mid('%2', %3 * 10 + 1, 10)), '') AS FeedMethodDesc, ")
               .arg(feed, QLatin1String(kFeedMethodSlots), code) +
           QStringLiteral("IIf(%1, IIf(%2 IN (2,3,6), 'Q', 'D'), '') AS FeedMethod, ").arg(feed, code) +
           QStringLiteral("IIf(%1, IIf(%2, 'A', 'I'), '') AS FeedActiveStatus, ").arg(feed, open) +
           QStringLiteral("IIf(%1, IIf(NOT (%2) AND %3 > 0, 'I', 'C'), '') AS FeedCompleteStatus, ").arg(feed, open, left) +
           QStringLiteral("IIf(%1, Format(Usage.UseDate, 'dd/mm/yy'), '') AS FeedStartDate, "
                          "IIf(%1, CLng(Usage.UseDate), 0) AS FeedStartDateSort, ").arg(feed) +
           QStringLiteral("IIf(%1 AND NOT (%2), Format(%3, 'dd/mm/yy'), '') AS FeedEndDate, "
                          "IIf(%1 AND NOT (%2), %3, 0) AS FeedEndDateSort, ").arg(feed, open, endDay) +
           QStringLiteral("IIf(%1 AND NOT (%2) AND %3 > 0, CStr(%3), '') AS FeedDaysLeft").arg(feed, open, left);
}

} // namespace

// Builds the SQL and returns it for the caller to open; the only queries run here are small
// lookups, for the list's first column and the severity and lesion codes. All filters gather in
// one WHERE text joined by AND, so each one given narrows the result. The list for animal events
// leaves early with a shorter set of columns, and everything after that point serves the report
// form.
QString CAniReports::HealthQuery(bool blnFormatReport, const vb::Variant& dtmFrom, const vb::Variant& dtmTo,
                                 std::int32_t lngLSIDNo, const QString& strLSIDQueryNameIn, bool blnIncludeWeights,
                                 const QString& strItemType, std::int32_t lngStockGroup, std::int32_t lngItem,
                                 const QString& strBatch, const QString& strComment, std::int32_t lngOperator,
                                 bool blnMedicineBook, bool blnDiary, bool blnFeedDetail, bool blnFeedReportOnly,
                                 vb::Dictionary* dicOutFields, bool blnFertilityTable, bool blnForAnimalEvents,
                                 bool blnAdditionalFields, const QString& strSpecialSearch)
{
    using ulvshared::SqlEscape;
    using ulvshared::SqlQuote;
    const QString source = QStringLiteral("CAniReports.HealthQuery");
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source);
    const bool report = !blnForAnimalEvents;

    QString from = QStringLiteral("Livestock");
    // Starting with a condition that always applies lets each later filter begin with AND without
    // asking whether it is the first.
    QString where = QStringLiteral("Usage.UseType = 'U'");
    if (!strLSIDQueryNameIn.isEmpty()) {
        // A table or query name of the program's own making; brackets would end the name.
        if (unsafeName(strLSIDQueryNameIn))
            vb::Raise(5, source, QStringLiteral("Invalid animal list name: ") + strLSIDQueryNameIn);
        // The list's first column must hold the animal numbers, whatever it is called; the other
        // columns play no part in the join.
        const QString column = firstColumn(*g->DBDll, strLSIDQueryNameIn);
        // The fertility table keeps the animal number as text.
        const QString key = blnFertilityTable
                                ? QStringLiteral("CLng([%1].[%2])").arg(strLSIDQueryNameIn, column)
                                : QStringLiteral("[%1].[%2]").arg(strLSIDQueryNameIn, column);
        from = QStringLiteral("(Livestock INNER JOIN [%1] ON Livestock.LSIDNo = %2)").arg(strLSIDQueryNameIn, key);
    }
    // Zero or a negative number means no single animal was asked for.
    if (lngLSIDNo > 0) where += QStringLiteral(" AND Livestock.LSIDNo = ") + QString::number(lngLSIDNo);
    // Nz is needed because a null compared with 'V' gives null, and the WHERE would then drop
    // every item whose DSFixed is not filled in.
    if (!blnIncludeWeights) where += QStringLiteral(" AND Nz(Deadstock.DSFixed,'') <> 'V'");
    // Empty and Null are ruled out before the conversion, and a date with serial 0 also counts as
    // no limit. Each end of the range works alone and includes its own date.
    if (!dtmFrom.IsEmpty() && !dtmFrom.IsNull() && vb::CDate(dtmFrom).serial > 0)
        where += QStringLiteral(" AND Usage.UseDate >= ") + ulvshared::SqlDate(vb::CDate(dtmFrom));
    if (!dtmTo.IsEmpty() && !dtmTo.IsNull() && vb::CDate(dtmTo).serial > 0)
        where += QStringLiteral(" AND Usage.UseDate <= ") + ulvshared::SqlDate(vb::CDate(dtmTo));

    if (!report) {
        // An option that this list cannot honour raises error 5 instead of being ignored, so a
        // caller does not mistake an unfiltered list for a filtered one.
        if (blnFormatReport || !strItemType.isEmpty() || lngStockGroup != 0 || lngItem != 0 || !strBatch.isEmpty() ||
            !strComment.isEmpty() || lngOperator != 0 || blnMedicineBook || blnDiary || blnFeedDetail ||
            blnFeedReportOnly || dicOutFields || blnAdditionalFields || !strSpecialSearch.trimmed().isEmpty())
            vb::Raise(5, source, QStringLiteral("The animal events list takes no report options."));
        // Only the list, animal, weight and date conditions gathered so far apply here. The sort
        // names Usage.UseDate in full to order by the stored date and not by the text column of
        // the same name; for equal dates, items marked 'B' come first.
        return QStringLiteral(
                   "SELECT Livestock.LSIDNo, Usage.UseID, Format(Usage.UseDate, 'dd/mm/yyyy') AS UseDate, "
                   "CLng(Usage.UseDate) AS UseDateSort, Usage.UseDesc, Usage.UseChecked, Usage.UseLink, "
                   "Deadstock.DSFixed, Deadstock.DSIDType, Deadstock.DSGroup, "
                   "Deadstock.DSDesc AS DeadstockDescription, "
                   "IIf(Deadstock.DSFixed = 'X', 'CMT', Deadstock.DSDesc) AS ActionDesc "
                   "FROM (%1 INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
                   "INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID "
                   "WHERE %2 "
                   "ORDER BY Livestock.LSIDNo, Livestock.LSEarTag, Usage.UseDate, IIf(Deadstock.DSFixed = 'B', 0, 1)")
            .arg(from, where);
    }

    // The report form's filters.  Texts go in quoted; the item and group by number.
    if (!strItemType.trimmed().isEmpty()) where += QStringLiteral(" AND Usage.UseDSIDType = ") + SqlQuote(strItemType.trimmed());
    // Zero stands for no filter, here and for the item and operator numbers.
    if (lngStockGroup != 0) where += QStringLiteral(" AND Deadstock.DSGroup = ") + QString::number(lngStockGroup);
    if (lngItem != 0) where += QStringLiteral(" AND Usage.UseDSID = ") + QString::number(lngItem);
    // The text may occur anywhere in the batch number. A usage with a null batch number does not
    // match and drops out.
    if (!strBatch.trimmed().isEmpty())
        where += QStringLiteral(" AND Usage.UseBatchNo LIKE '*") + SqlEscape(vb::LikeLiteral(strBatch.trimmed())) + QStringLiteral("*'");
    if (!strComment.trimmed().isEmpty())
        where += QStringLiteral(" AND Usage.UseDesc LIKE '*") + SqlEscape(vb::LikeLiteral(strComment.trimmed())) + QStringLiteral("*'");
    // Feeds are shut out because UseNAID can hold their method code: a search for operator 4 would
    // otherwise also find feeds of method 4.
    if (lngOperator != 0)
        where += QStringLiteral(" AND Usage.UseDSIDType <> 'ZG' AND Usage.UseNAID = ") + QString::number(lngOperator);
    // The medicine book: medicines given (items with a withdrawal period or of the medicine type).
    if (blnMedicineBook)
        where += QStringLiteral(" AND (Usage.UseDSIDType = 'ZM' OR Nz(Deadstock.DSMilkQDays,0) > 0 OR "
                                "Nz(Deadstock.DSMeatQDays,0) > 0) AND Nz(Deadstock.DSFixed,'') = ''");
    // The diary: events and tasks of the system's own items only.
    if (blnDiary) where += QStringLiteral(" AND Usage.UseDSIDType = 'ZZ'");
    // Blank text must be skipped here, because SetSpecialSearch returns an empty string for it and
    // the WHERE would be left with a dangling AND.
    if (!strSpecialSearch.trimmed().isEmpty()) {
        // The words searched for in the event's quarters, severity, lesion and comment.
        QString severity, lesion;
        // The severity and lesion formulas handed back are not used here; only the joined text is
        // searched. Typing 'FL,swollen' makes two conditions, and an event must meet both.
        const QString special = SetSpecialStringSQL(true, true, true, severity, lesion);
        where += QStringLiteral(" AND ") + SetSpecialSearch(special, strSpecialSearch);
    }
    // Feeds alone, no feeds, or both when only blnFeedDetail is set. The condition is added to the
    // earlier ones, so feeds alone together with an operator or the diary gives no rows.
    if (blnFeedReportOnly) where += QStringLiteral(" AND Usage.UseDSIDType = 'ZG'");
    else if (!blnFeedDetail) where += QStringLiteral(" AND Usage.UseDSIDType <> 'ZG'");

    const QString holder = g->g_cnstFeedTypeHolder.IsEmpty() ? QStringLiteral("UseNAID") : g->g_cnstFeedTypeHolder.ToString();
    // The name goes into the SQL unquoted as part of a column reference, so it has to pass this
    // check before reportColumns uses it.
    ulvshared::RequireSafeFieldName(holder, source);
    QString extra;
    if (blnAdditionalFields) {
        // The particulars of an event: its quarters, a test's result, the
        // sub-clinical mark of a mastitis case and its severity or lesion.
        QString severityCodes, lesionCodes;
        QString severity = GetSeveritySQL(severityCodes);
        QString lesion = GetLesionSQL(QStringLiteral("ALL"), lesionCodes);
        // An empty code list gives an empty formula, and an empty text literal in its place keeps
        // the expression below valid SQL.
        if (severity.isEmpty()) severity = QStringLiteral("''");
        if (lesion.isEmpty()) lesion = QStringLiteral("''");
        // Starts with a comma because it follows the last report column. The severity formula
        // gives text only for 'Z' items and the lesion formula only for 'L' items, so at most one
        // is filled and Trim removes the blank between them.
        extra = QStringLiteral(", Nz(Usage.UseQuarterFL,0) AS UseQuarterFL, Nz(Usage.UseQuarterFR,0) AS UseQuarterFR, "
                               "Nz(Usage.UseQuarterBL,0) AS UseQuarterBL, Nz(Usage.UseQuarterBR,0) AS UseQuarterBR, "
                               "IIf(Nz(Deadstock.DSFixed,'') IN ('P','N'), IIf(Usage.UseSubType = '+', 'Positive', "
                               "IIf(Usage.UseSubType = '-', 'Negative', 'Inconclusive')), '') AS Result, "
                               "IIf(Nz(Deadstock.DSFixed,'') = 'Z' AND Nz(Usage.UseAddInfo1,0) <> 0, True, False) AS "
                               "SubClinicalMastitis, Trim(%1 & ' ' & %2) AS SeverityLesion")
                    .arg(severity, lesion);
    }
    // The left joins keep a usage whose customer, unit or stock group is not found. For equal
    // dates 'B' items come first and 'V' items last, and UseID settles ties so the order is
    // stable. The arg call covers only the last literal and fills both places in one pass, so a
    // '%1' typed into a search text is not replaced.
    QString sql = QStringLiteral("SELECT ") + reportColumns(*g, holder) + extra +
                  QStringLiteral(" FROM ((((%1 INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
                                 "INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID) "
                                 "LEFT JOIN Customers ON Customers.NAID = Usage.UseNAID) "
                                 "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM) "
                                 "LEFT JOIN StockLocGroup ON (StockLocGroup.SLGType = Deadstock.DSIDType AND "
                                 "StockLocGroup.SLGNo = Deadstock.DSGroup) "
                                 "WHERE %2 ORDER BY Livestock.LSIDNo, Usage.UseDate, "
                                 "IIf(Nz(Deadstock.DSFixed,'') = 'B', 0, IIf(Nz(Deadstock.DSFixed,'') = 'V', 2, 1)), "
                                 "IIf(Nz(Deadstock.DSFixed,'') = 'V' AND Usage.UseSubType <> 'L', 1, 0), Usage.UseID")
                      .arg(from, where);
    if (dicOutFields) {
        // These names must match the column names in reportColumns; a column renamed there has to
        // be renamed here too. LSIDNo, LSEarTag and UseAddInfo1 are selected but not listed.
        static const char* const kFields[] = {
            "XLSIDNo", "AgeAtTreatmentInDays", "AgeAtTreatmentInMonths", "UseDate", "UseDateSort", "UseDays", "UseID", "UseDSID",
            "UseDSIDType", "UseDSLoc", "UseLSSize", "UseQtyPerDay", "UseBatchNo", "UseSubType", "UseDesc",
            "UseChecked", "OPName", "ActionDesc", "DeadstockDescription", "Cost", "DSFixed", "DSIDType", "DSGroup", "DSQtyFlag", "Qty", "UOM",
            "SLGDesc", "FeedMethodDesc", "FeedMethod", "FeedActiveStatus", "FeedCompleteStatus", "FeedStartDate",
            "FeedStartDateSort", "FeedEndDate", "FeedEndDateSort", "FeedDaysLeft"};
        // The names given to the columns in extra, offered only when those columns are in the
        // SELECT.
        static const char* const kExtraFields[] = {"UseQuarterFL", "UseQuarterFR", "UseQuarterBL", "UseQuarterBR",
                                                   "Result", "SubClinicalMastitis", "SeverityLesion"};
        // The name serves as both key and item. One already in the dictionary is skipped, so the
        // caller's own entry stays as it was.
        auto addField = [&](const char* f) {
            if (!dicOutFields->Exists(vb::Variant(QString::fromLatin1(f))))
                dicOutFields->Add(vb::Variant(QString::fromLatin1(f)), vb::Variant(QString::fromLatin1(f)));
        };
        for (const char* f : kFields) addField(f);
        if (blnAdditionalFields)
            for (const char* f : kExtraFields) addField(f);
    }
    (void)blnFormatReport;
    return sql;
}
