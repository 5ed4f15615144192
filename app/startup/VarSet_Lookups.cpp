// Single values looked up in the open data set: a field of a sex, colour,
// breed, stock type or group, year ends and accounting-year labels, and the
// closing texts of the program's mails.
#include "app/startup/VarSet.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/RegistryAccess.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

using ulvshared::SqlQuote;

namespace VarSet {

namespace {

// The rows of a query: the first row's first field and how many rows there
// were (0, 1, or 2 for several).
struct Answer {
    vb::Variant value;
    int rows = 0;
    QString second;   // the second field of the first row, when asked
};

// Runs the query as a snapshot and closes it before returning, so no caller is left with an open
// recordset. With no match rows stays 0 and value stays as constructed. Callers decide for
// themselves whether none or several is an error.
Answer ask(const QString& sql, bool withSecond = false)
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    Answer a;
    if (!rs->EOF_()) {
        a.value = rs->Fields(0L).Value();
        // Read on request only: a query that selects a single field has nothing at index 1.
        if (withSecond) a.second = vb::NzStr(rs->Fields(1L).Value());
        a.rows = 1;
        // One step past the first row is enough to tell one match from several without counting
        // them: forty matches are also reported as 2.
        rs->MoveNext();
        if (!rs->EOF_()) a.rows = 2;
    }
    rs->Close();
    return a;
}

// The program's error box for an error no caller can mend; the program ends.
void showAndEnd(const vb::Error& e)
{
    ErrorHandling::ShowErrorAndEnd(e.Number(), e.Description());
}

// Blank, "0" and "False" in any case count as off, after trimming; any other text counts as on, so
// "-1" and "True" both do.
bool parameterSet(const char* name)
{
    const QString v = xavora::pf->GetParameterField(QString::fromLatin1(name)).trimmed();
    return !v.isEmpty() && v != QLatin1String("0") && v.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

} // namespace

// A field name cannot be passed as a quoted literal, so it is checked before it is joined into the
// SQL. Only the first letter of the type is used: "BC" looks for SexAT 'B'. There is no handler
// here, so the error for none or several reaches the caller, unlike in GetColour.
vb::Variant GetSex(const QString& strTypeIn, const QString& strSexIn, const QString& strFieldIn)
{
    ulvshared::RequireSafeFieldName(strFieldIn, QStringLiteral("GetSex"));
    const Answer a = ask(QStringLiteral("SELECT ") + strFieldIn + QStringLiteral(" FROM Sex WHERE SexAT = ") +
                         SqlQuote(strTypeIn.left(1)) + QStringLiteral(" AND Sex = ") + SqlQuote(strSexIn));
    if (a.rows != 1)
        vb::Raise(33425, QStringLiteral("GetSex"),
                  QStringLiteral("Multiple or No Records returned for ") + strSexIn + QStringLiteral(" - Type ") + strTypeIn);
    return a.value;
}

// The error raised for a wrong number of rows is caught by this function's own handler and ends in
// showAndEnd. blnSilent covers that case alone: a refused field name or a failing query still goes
// to the error box.
vb::Variant GetColour(const QString& strTypeIn, const QString& strColourIn, const QString& strFieldIn, bool blnSilent)
{
    try {
        ulvshared::RequireSafeFieldName(strFieldIn, QStringLiteral("GetColour"));
        const Answer a = ask(QStringLiteral("SELECT ") + strFieldIn + QStringLiteral(" FROM Colour WHERE ClrLiveType = ") +
                             SqlQuote(strTypeIn.left(1)) + QStringLiteral(" AND ClrCode = ") + SqlQuote(strColourIn));
        if (a.rows == 1) return a.value;
        // The marker is text even when the field asked for holds a number, so a silent caller has
        // to test for it before using the value.
        if (blnSilent) return vb::Variant(QStringLiteral("Error!"));
        vb::Raise(33425, QStringLiteral("GetColour"),
                  QStringLiteral("Multiple or No Records returned for ") + strColourIn + QStringLiteral(" - Type ") +
                      strTypeIn);
    } catch (const vb::Error& e) {
        showAndEnd(e);
    }
    // Reached only if showAndEnd comes back.
    return vb::Variant();
}

// A non-zero lngNMRBreedIn wins over the breed code: with 12 and "HF" the condition is BrdNMREqu =
// 12, and "HF" appears only in an error text.
vb::Variant GetBreedField(const QString& strBreedIn, const QString& strFieldIn, const QString& strLSTypeIn,
                          bool blnSilent, std::int32_t lngNMRBreedIn)
{
    try {
        ulvshared::RequireSafeFieldName(strFieldIn, QStringLiteral("GetBreedField"));
        QString sql = QStringLiteral("SELECT ") + strFieldIn + QStringLiteral(" FROM Breed WHERE ") +
                      (lngNMRBreedIn != 0 ? QStringLiteral("BrdNMREqu = ") + QString::number(lngNMRBreedIn)
                                          : QStringLiteral("BrdCode = ") + SqlQuote(strBreedIn));
        // Without a livestock type the search runs over all types, so a code held by two of them
        // counts as several records.
        if (!strLSTypeIn.isEmpty()) sql += QStringLiteral(" AND BrdLiveType = ") + SqlQuote(strLSTypeIn.left(1));
        const Answer a = ask(sql);
        if (a.rows == 1) return a.value;
        if (a.rows == 0) {
            // Silence applies to a missing breed only; several matches are still an error below,
            // because they leave no single value to give.
            if (blnSilent) return vb::Variant(QStringLiteral("????"));
            vb::Raise(34410, QStringLiteral("GetBreedField"), QStringLiteral("No Record returned for Breed -  ") + strBreedIn);
        }
        vb::Raise(34411, QStringLiteral("GetBreedField"), QStringLiteral("Multiple Records returned for Breed - ") + strBreedIn);
    } catch (const vb::Error& e) {
        showAndEnd(e);
    }
    return vb::Variant();
}

QString GetBreedDesc(const QString& strLSTypeIn, const QString& strBreedIn, bool blnSilent)
{
    try {
        const Answer a = ask(QStringLiteral("SELECT BrdDesc FROM Breed WHERE BrdLiveType = ") + SqlQuote(strLSTypeIn.left(1)) +
                             QStringLiteral(" AND BrdCode = ") + SqlQuote(strBreedIn));
        if (a.rows == 1) return vb::NzStr(a.value);
        if (a.rows == 0) {
            // Either parameter has the same effect as blnSilent for a missing breed. They are read
            // only once the lookup has found nothing, and neither hides a duplicate.
            if (blnSilent || parameterSet("DuzBreedReplace") || parameterSet("DuzBrdRepSet"))
                return QStringLiteral("Unknown Breed");
            vb::Raise(33421, QStringLiteral("GetBreedDesc"), QStringLiteral("No Names returned for ") + strBreedIn);
        }
        vb::Raise(33421, QStringLiteral("GetBreedDesc"), QStringLiteral("Multiple Names returned for ") + strBreedIn);
    } catch (const vb::Error& e) {
        showAndEnd(e);
    }
    return {};
}

QString GetBreedCodeFromNMR(std::int32_t lngNMRBreedIn, std::int32_t* lngNMRBreedOut)
{
    // No fixed fall-backs are kept: a number without a breed of its own gives
    // no breed, and no number is handed back.
    if (lngNMRBreedOut) *lngNMRBreedOut = 0;
    // Several breeds may carry the same number. The sort makes the choice repeatable: if "BF" and
    // "HF" share it, "BF" is returned. Only breeds of live type 'B' are considered.
    const Answer a = ask(QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdLiveType = 'B' AND BrdNMREqu = ") +
                         QString::number(lngNMRBreedIn) + QStringLiteral(" ORDER BY BrdCode"));
    return a.rows > 0 ? vb::NzStr(a.value).trimmed() : QString();
}

// A type that is not exactly two characters long raises 33400 even when blnSilent is set; silence
// covers only the result of the lookup. Errors go to the caller.
QString GetSTName(const QString& strSTTypeIn, bool blnSilent)
{
    if (strSTTypeIn.size() != 2)
        vb::Raise(33400, QStringLiteral("GetSTName"), strSTTypeIn + QStringLiteral(" - is an Invalid StockType"));
    const Answer a = ask(QStringLiteral("SELECT STName FROM StockTypes WHERE STType = ") + SqlQuote(strSTTypeIn));
    if (a.rows == 1) return vb::NzStr(a.value);
    if (!blnSilent)
        vb::Raise(33401, QStringLiteral("GetSTName"),
                  (a.rows == 0 ? QStringLiteral("No Names returned for ") : QStringLiteral("Multiple Names returned for ")) +
                      strSTTypeIn);
    // Silent callers get empty text for none and for several alike, which SetAutoRunReportCriteria
    // takes as a reason to set no criteria.
    return {};
}

// The code is split over two key fields: "AB" looks for LDSType 'A' and LDSCode 'B', and further
// characters are ignored. The row count is not tested, so the first row serves when there are
// several.
QString GetLDName(const QString& strCodeIn)
{
    const Answer a = ask(QStringLiteral("SELECT LDSDesc FROM LDTypes WHERE LDSType = ") + SqlQuote(strCodeIn.left(1)) +
                         QStringLiteral(" AND LDSCode = ") + SqlQuote(strCodeIn.mid(1, 1)));
    return vb::NzStr(a.value);
}

// With blnAnyType the number alone has to identify the group, and strTypeOut tells the caller
// which type it turned out to have.
QString GetSLGName(std::int32_t lngSLGNoIn, const QString& strTypeIn, bool blnSilent, bool blnAnyType,
                   QString* strTypeOut)
{
    try {
        QString sql = QStringLiteral("SELECT SLGDesc, SLGType FROM StockLocGroup WHERE SLGNo = ") + QString::number(lngSLGNoIn);
        if (!blnAnyType) sql += QStringLiteral(" AND SLGType = ") + SqlQuote(strTypeIn);
        const Answer a = ask(sql, true);
        if (a.rows == 1) {
            // Written on a single match only; after a silent "Error!" the caller's variable keeps
            // what it held before.
            if (strTypeOut) *strTypeOut = a.second;
            return vb::NzStr(a.value);
        }
        if (blnSilent) return QStringLiteral("Error!");
        vb::Raise(33416, QStringLiteral("GetSLGName"),
                  (a.rows == 0 ? QStringLiteral("No Names returned for ") : QStringLiteral("Multiple Names returned for ")) +
                      QString::number(lngSLGNoIn) + QStringLiteral(" - Type ") + strTypeIn);
    } catch (const vb::Error& e) {
        showAndEnd(e);
    }
    return {};
}

QString GetClientComments(std::int32_t lngNAIDIn)
{
    const Answer a = ask(QStringLiteral("SELECT NAComment FROM Customers WHERE NAID = ") + QString::number(lngNAIDIn));
    // Only the part before the first bar is given: "Pays late|x|y" yields "Pays late". A comment
    // without a bar is given whole.
    return vb::NzStr(a.value).section(QLatin1Char('|'), 0, 0).trimmed();
}

// Gives a position counted from 1, so the order of the list must match the usage array. The
// repeated date keeps later positions in step: UseQtyPerDay is 9, and UseDate itself is always
// found at 7, never at 8.
std::int32_t GetFeedTypeFieldIndex()
{
    // The fields of the usage array in its order (the date twice).
    static const char* const fields[] = {
        "UseDSIDType", "UseDSID",     "UseLSIDType",  "UseLSID",   "UseType",      "UseSubType",  "UseDate",
        "UseDate",     "UseQtyPerDay", "UseDays",     "UseDesc",   "UseValue",     "UseNAID",     "UseBatchNo",
        "UseCCNo",     "UseAssetNom", "UseTradNom",   "UseNegAsset", "UseNegTrad", "UseNegCC",    "UseDSLoc",
        "UseLSSize",   "UseTrans",    "UseIDMark",    "UseSeasonNo", "UseAddInfo1", "UseAvValue", "UseDateEst",
        "UseQtyPerDayEst", "UseDaysEst", "UseSizeEst", "UseStatus", "UseQuarterFL", "UseQuarterFR", "UseQuarterBL",
        "UseQuarterBR", "UseChecked"};
    const QString holder = xavora::g->g_cnstFeedTypeHolder.ToString();
    for (int i = 0; i < int(std::size(fields)); ++i)
        if (holder.compare(QLatin1String(fields[i]), Qt::CaseInsensitive) == 0) return i + 1;
    // An unlisted holder gives 13, which is also the position of UseNAID, so a caller cannot tell
    // the two apart.
    return 13;
}

vb::Date GetLatestYearEnd()
{
    const Answer a = ask(QStringLiteral("SELECT Max(YEDate) FROM YearEnds"));
    // Max over an empty table still returns one row, holding Null, so the value is tested here and
    // not the row count.
    return a.value.IsNull() || a.value.IsEmpty() ? vb::Date() : vb::CDate(a.value);
}

// The latest year end is left out and the rest run from newest to oldest: with year ends in 2022,
// 2023 and 2024 the list holds 2023, then 2022. One year end or none gives empty text.
QString GetYearEndList()
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT YEDate FROM YearEnds ORDER BY YEDate DESC"),
                                                 jet::dbOpenSnapshot);
    QStringList dates;
    bool newest = true;
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (newest) {
            newest = false;
            continue;
        }
        dates << vb::Format(rs->Fields(0L).Value(), QStringLiteral("dd/mm/yyyy"));
    }
    rs->Close();
    return dates.join(QLatin1Char(','));
}

// The result is true for ordinal 0 alone, and the label is then empty. Ordinal 2 gives "*NEXT
// YR*", -1 gives "*LAST YR*" and -3 gives "*PREV YR*".
bool GetYearLabel(vb::Date dtmIn, QString& strLabelOut)
{
    const std::int32_t year = xavora::pf->YearDateOrdinal(dtmIn);
    strLabelOut = year == 0    ? QString()
                  : year > 0   ? QStringLiteral("*NEXT YR*")
                  : year == -1 ? QStringLiteral("*LAST YR*")
                               : QStringLiteral("*PREV YR*");
    return year == 0;
}

// Asks nothing itself: true means the two dates fall in different years and the caller should put
// strQuestionOut to the user. On false the question is empty. "Date" follows strTypeTextIn
// directly, so that text must bring its own trailing space.
bool ConfirmYearChange(vb::Date dtmOldIn, vb::Date dtmNewIn, QString& strQuestionOut, bool, const QString& strTypeTextIn)
{
    strQuestionOut.clear();
    QString oldName, newName;
    vb::Date oldYE, newYE;
    const std::int32_t oldYear = xavora::pf->YearDateOrdinal(dtmOldIn, &oldName, &oldYE);
    const std::int32_t newYear = xavora::pf->YearDateOrdinal(dtmNewIn, &newName, &newYE);
    if (oldYear == newYear) return false;
    // Two earlier years share the name "Previous".
    strQuestionOut = QStringLiteral("Confirm Moving ") + oldName + QStringLiteral(" Year ") + strTypeTextIn +
                     (oldName == newName ? QStringLiteral("Date to a different ") : QStringLiteral("Date to ")) + newName +
                     QStringLiteral(" Year?");
    return true;
}

QString GetReportEmailText()
{
    QString text = QStringLiteral("The attached report has been sent from ") + xavora::g->g_strProgName;
    const QString web = RegistryAccess::RegGetData(QStringLiteral("ProductWebAddress")).trimmed();
    // The line break is added together with the address, so a missing registry value leaves no
    // blank line at the end.
    if (!web.isEmpty()) text += QStringLiteral("\r\n") + web;
    return text;
}

QString GetDataEmailText()
{
    const QString prog = xavora::g->g_strProgName;
    return QStringLiteral("The attached file holds a ") + prog +
           QStringLiteral(" data set.\r\nTo use it, save the attachment to a folder on your computer, start ") + prog +
           QStringLiteral(" and bring it in through Maintenance, Transfer In.");
}

} // namespace VarSet
