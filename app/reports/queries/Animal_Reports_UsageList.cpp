// The usage listing of one stock type: the treatments, feeds, applications
// and other events of its animals (over an animal selection) or of its fields,
// filtered by period, item, batch, operator and planned or actual status, with
// the same Usage rows opened for amending.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace Animal_Reports {

namespace {

// Writes the number with a dot whatever the locale, as SQL needs. Seven digits also drop the noise
// of single precision, so 2.47110009 becomes 2.4711.
QString number(double v) { return QString::number(v, 'g', 7); }

// The listed date: the planned date of a planned usage, else the usage date.
const QString kListedDate = QStringLiteral("IIf(Usage.UseStatus = 1, Usage.UseDateEst, Usage.UseDate)");

// Whole days since 30 December 1899, a number that sorts by date where the dd/mm/yy text shown in
// the list would not.
QString dayNumber(const QString& expr)
{
    return QStringLiteral("DateDiff('d', #12/30/1899#, ") + expr + QLatin1Char(')');
}

// The result is already quoted and can be placed straight into a Format call; an unset format
// falls back to two decimals.
QString qtyFormat()
{
    const QString f = xavora::g->strQtyFormat;
    return ulvshared::SqlQuote(f.isEmpty() ? QStringLiteral("###0.00") : f);
}

// Closes three brackets that it does not open. The FROM part before it must therefore start with
// four, one for its own first join and three for these, and must already contain Livestock.
const QString kUsageJoins = QStringLiteral(
    " LEFT JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) LEFT JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID)"
    " LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM) LEFT JOIN Customers ON Usage.UseNAID = Customers.NAID");

// The filter is attached with AND, which binds tighter than OR, so a filter containing OR has to
// bring its own brackets.
QString withFilter(const QString& strFilter)
{
    return strFilter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + strFilter;
}

} // namespace

// Builds two statements on one shared FROM, WHERE and ORDER BY text: the listing, and through
// strUseIDSQL the UseIDs of exactly the same rows. A condition added to only one of them would let
// the list and the rows opened for amending drift apart.
QString AnimalUsageListSQL(const QString& strBaseQuery, bool blnGroupRecorded, QString& strUseIDSQL,
                           const QString& strFilter)
{
    // The name is pasted between square brackets below, so it is checked before any SQL is built.
    ulvshared::RequireSafeFieldName(strBaseQuery, QStringLiteral("AnimalUsageListSQL"));
    const Declarations& g = *xavora::g;
    const double monthsFactor = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4;
    const QString ageDays = QStringLiteral("DateDiff('d', Livestock.LSDOB, Usage.UseDate)");
    QString cols = QStringLiteral("SELECT TQ.XLSIDNo, Livestock.LSIDType, ");
    // A group-recorded row stands for a number of animals, so it shows UseLSSize and leaves out
    // the columns that describe a single animal, such as sex, management code and age.
    if (blnGroupRecorded) cols += QStringLiteral("Usage.UseLSSize AS LSNos, TQ.XLSEarTag AS LSDesc, ");
    else cols += QStringLiteral("Livestock.LSEarTag, ");
    cols += QStringLiteral("TQ.XLSEarTagSort AS LSEarTagSort, ");
    if (!blnGroupRecorded) cols += QStringLiteral("Livestock.LSMgtCode, TQ.BrdOfficial, Livestock.LSSex, ");
    // The quantity is the daily amount times the days: 2.5 over 4 days shows as 10.00 in the
    // default format. Items without DSQtyFlag show neither quantity nor unit. A missing usage date
    // sorts as 0, ahead of every date after 1899.
    cols += QStringLiteral("Deadstock.DSDesc, IIf(Deadstock.DSQtyFlag, Format(Usage.UseQtyPerDay * Usage.UseDays, ") +
            qtyFormat() +
            QStringLiteral("), '') AS Qty, IIf(Deadstock.DSQtyFlag, IIf(Deadstock.DSFixed = 'U', 'Eggs', UoM.UoMCode), "
                           "'') AS UoM, Format(Usage.UseDate, 'dd/mm/yy') AS UseDate, IIf(IsNull(Usage.UseDate), 0, ") +
            dayNumber(QStringLiteral("Usage.UseDate")) + QStringLiteral(") AS UseDateSort, ");
    // The @@@@ format pads on the left to four characters, so ages sort properly as text. An age
    // of 95 days at a factor of 30.4 is 3.125 months, cut to 3 and shown with three leading
    // spaces.
    if (!blnGroupRecorded)
        cols += QStringLiteral("Format(CStr(") + ageDays + QStringLiteral("), '@@@@') AS AgeAtTreatmentInDays, ") +
                QStringLiteral("Format(CStr(Int(") + ageDays + QStringLiteral(" / ") + number(monthsFactor) +
                QStringLiteral(")), '@@@@') AS AgeAtTreatmentInMonths, ");
    cols += QStringLiteral("Usage.UseDesc, Usage.UseBatchNo, IIf(Deadstock.DSIDType = 'ZG', '', "
                           "IIf(IsNull(Customers.NABusName) OR Customers.NABusName = '', 'Unknown', "
                           "Customers.NABusName)) AS OpName, Usage.UseID");
    // The joins are outer joins, so animals without any usage would appear as empty rows; the test
    // on UseLSID removes them.
    const QString rest = QStringLiteral(" FROM (((([") + strBaseQuery +
                         QStringLiteral("] AS TQ LEFT JOIN Livestock ON Livestock.LSIDNo = TQ.XLSIDNo)") + kUsageJoins +
                         QStringLiteral(" WHERE NOT IsNull(Usage.UseLSID) AND Usage.UseType = 'U'") +
                         withFilter(strFilter) + QStringLiteral(" ORDER BY TQ.XLSEarTagSort, IIf(IsNull(Usage.UseDate), 0, ") +
                         dayNumber(QStringLiteral("Usage.UseDate")) + QLatin1Char(')');
    strUseIDSQL = QStringLiteral("SELECT Usage.UseID") + rest;
    return cols + rest;
}

// Works like the animal listing but starts from Livestock directly, with no saved query.
// RecordType marks each row 'E' for planned or 'A' for actual, and planned rows take their
// estimated size, quantity and date.
QString FieldUsageListSQL(const QString& strFieldType, QString& strUseIDSQL, const QString& strFilter)
{
    const Declarations& g = *xavora::g;
    // Used when no positive factor is set. A size of 10 then shows as 24.71 in the acres column
    // with the default format.
    const double acres = g.g_sngAcresFactor > 0 ? g.g_sngAcresFactor : 2.4711;
    const QString fmt = qtyFormat();
    // The size and the quantity switch on the same UseStatus test as the listed date, so one row
    // never mixes estimated and actual figures in these columns.
    const QString area = QStringLiteral("IIf(Usage.UseStatus = 1, Usage.UseSizeEst, Usage.UseLSSize)");
    const QString qty = QStringLiteral("IIf(Usage.UseStatus = 1, Usage.UseQtyPerDayEst * Usage.UseDaysEst, "
                                       "Usage.UseQtyPerDay * Usage.UseDays)");
    const QString cols =
        QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, IIf(Usage.UseStatus = 1, 'E', 'A') AS RecordType, "
                       "Livestock.LSName, StockLocGroup.SLGDesc, Format(Livestock.LSSize, ") +
        fmt + QStringLiteral(") AS LSSize, Format(Livestock.LSSize * ") + number(acres) + QStringLiteral(", ") + fmt +
        QStringLiteral(") AS LSSizeAcres, Deadstock.DSDesc, Format(") + area + QStringLiteral(", ") + fmt +
        QStringLiteral(") AS UseSize, Format(") + area + QStringLiteral(" * ") + number(acres) + QStringLiteral(", ") +
        fmt + QStringLiteral(") AS UseSizeAcres, IIf(Deadstock.DSQtyFlag, Format(") + qty + QStringLiteral(", ") + fmt +
        QStringLiteral("), '') AS Qty, IIf(Deadstock.DSQtyFlag, UoM.UoMCode, '') AS UoM, Format(") + kListedDate +
        QStringLiteral(", 'dd/mm/yy') AS UseDate, IIf(IsNull(Usage.UseDate), 0, ") + dayNumber(kListedDate) +
        QStringLiteral(") AS UseDateSort, Usage.UseDesc, Usage.UseBatchNo, IIf(Deadstock.DSFixed = '@', '', "
                       "IIf(IsNull(Customers.NABusName) OR Customers.NABusName = '', 'Unknown', Customers.NABusName)) "
                       "AS OpName, Usage.UseID, (Usage.UseAddInfo1 <> 0) AS FEPA, Usage.UseAddInfo1");
    const QString rest =
        QStringLiteral(" FROM ((((Livestock LEFT JOIN StockLocGroup ON StockLocGroup.SLGNo = Livestock.LSGroup)") +
        kUsageJoins + QStringLiteral(" WHERE NOT IsNull(Usage.UseLSID) AND Usage.UseType = 'U' AND Livestock.LSIDType = ") +
        ulvshared::SqlQuote(strFieldType.trimmed()) + withFilter(strFilter) +
        QStringLiteral(" ORDER BY Livestock.LSName, IIf(IsNull(Usage.UseDate), 0, ") + dayNumber(kListedDate) +
        QLatin1Char(')');
    strUseIDSQL = QStringLiteral("SELECT Usage.UseID") + rest;
    return cols + rest;
}

// Returns the listing as a snapshot and hands back the matching Usage rows in rsUsageOut as an
// updatable dynaset. Both rest on the same filter. For animals, a temporary saved query supplies
// the selection and lives only for the length of this call.
jet::RecordsetPtr GetUsageListRS(const QString& strLSType, const vb::Variant& dtmStart, const vb::Variant& dtmEnd,
                                 std::int32_t lngDSIDNo, const QString& strBatchPattern, std::int32_t lngNAID,
                                 jet::RecordsetPtr& rsUsageOut, bool blnPlanned)
{
    using ulvshared::SqlDate;
    Declarations& g = *xavora::g;
    // Empty, Null and blank text all count as no limit, so the caller may pass an unfilled input
    // as it is.
    auto given = [](const vb::Variant& v) { return !v.IsEmpty() && !v.IsNull() && !vb::NzStr(v).trimmed().isEmpty(); };

    QStringList filter;
    if (given(dtmStart)) filter << kListedDate + QStringLiteral(" >= ") + SqlDate(vb::CDate(dtmStart));
    // Comparing with the start of the following day keeps usages that carry a time: an end of 31
    // March becomes earlier than 1 April.
    if (given(dtmEnd)) filter << kListedDate + QStringLiteral(" < ") + SqlDate(vb::CDate(dtmEnd) + 1.0);
    if (lngDSIDNo != 0) filter << QStringLiteral("Usage.UseDSID = %1").arg(lngDSIDNo);
    // The text is a LIKE pattern, so * stands for any run of characters and a plain batch number
    // matches only itself.
    if (!strBatchPattern.isEmpty()) filter << QStringLiteral("Usage.UseBatchNo LIKE ") + ulvshared::SqlQuote(strBatchPattern);
    if (lngNAID != 0) filter << QStringLiteral("Usage.UseNAID = %1").arg(lngNAID);
    // This condition is always added, so the joined filter is never empty.
    filter << (blnPlanned ? QStringLiteral("Usage.UseStatus = 1") : QStringLiteral("Usage.UseStatus <> 1"));
    const QString where = filter.join(QStringLiteral(" AND "));

    QString listSQL, useIDSQL;
    const QString baseName = QStringLiteral("TEMP_ANI_SELECT_BASE") + g.g_strPCID;
    const QString subName = QStringLiteral("TEMP_ANI_SELECT_SUBBASE") + g.g_strPCID;
    const bool field = strLSType.trimmed().startsWith(QLatin1Char('F'), Qt::CaseInsensitive);
    if (field) {
        listSQL = FieldUsageListSQL(strLSType, useIDSQL, where);
    } else {
        // Clears a query of this name that an earlier, interrupted run may have left, before the
        // name is created again below.
        xavora::DAO_ADO->DBDeleteTempQuery(baseName);
        clsAniSelectSQL sel;
        sel.SubQueryName = subName;
        // One flag drives both sides: the selection is built in diary style, and the listing then
        // treats its rows as group recorded. Changing one without the other would ask for columns
        // that do not fit the rows.
        const bool diary = xavora::pf->IsAniTypeDiary(strLSType.trimmed());
        if (diary) {
            sel.DiaryStyle = true;
            sel.Returns->DiaryEarTag = true;
        }
        sel.Selection->LSIDType = strLSType.trimmed();
        // The selection's settings must be complete before sql() is called, and the saved query
        // must exist before the listing is opened, because the listing refers to it by name.
        xavora::DAO_ADO->CreateQueryDefX(baseName, sel.sql());
        listSQL = AnimalUsageListSQL(baseName, diary, useIDSQL, where);
    }
    jet::Database& db = *g.DBDll;
    jet::RecordsetPtr list = db.OpenRecordset(listSQL, jet::dbOpenSnapshot);
    rsUsageOut = db.OpenRecordset(QStringLiteral("SELECT * FROM USAGE WHERE UseID In (") + useIDSQL + QLatin1Char(')'),
                                  jet::dbOpenDynaset);
    // The temporary queries go only after both recordsets are open, since the listing and the
    // UseID subquery both read from the base query. The field listing creates none.
    if (!field) {
        xavora::DAO_ADO->DBDeleteTempQuery(subName);
        xavora::DAO_ADO->DBDeleteTempQuery(baseName);
    }
    return list;
}

} // namespace Animal_Reports
