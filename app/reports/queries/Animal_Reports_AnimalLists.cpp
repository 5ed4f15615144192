// One-row-per-animal lists over an animal selection: recording sheets, the
// animals of unknown status or with their last use, the diary's animal list
// and the entry-level herd list.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <cmath>

namespace Animal_Reports {

namespace {

// Builds a prefix test: "B" gives the pattern B*, which also matches longer types beginning with
// B. The star is added after LikeLiteral has handled the letter, so it stays a wildcard.
QString typeLike(const QString& column, const QString& strTypeLetter)
{
    return column + QStringLiteral(" LIKE ") +
           ulvshared::SqlQuote(stocksql::LikeLiteral(strTypeLetter.trimmed()) + QLatin1Char('*'));
}

// Checks a query name before it is pasted between square brackets in the SQL. A dot raises error
// 5, as it would mean a qualified column and not a query. Callers must go on with the returned,
// trimmed name and not with their own argument.
QString plainName(const QString& name, const char* member)
{
    ulvshared::RequireSafeFieldName(name.trimmed(), QString::fromLatin1(member));
    if (name.contains(QLatin1Char('.')))
        vb::Raise(5, QString::fromLatin1(member), QStringLiteral("\"") + name + QStringLiteral("\" is not a query name."));
    return name.trimmed();
}

// Empty, Null and blank text all count as no value, so an untouched date field on a form adds no
// condition.
bool given(const vb::Variant& v) { return !v.IsEmpty() && !v.IsNull() && !vb::NzStr(v).trimmed().isEmpty(); }

// Puts the marker in front of the error's source and keeps its number and description, so the
// source grows into a trail of the routines passed through. Being noreturn, it lets the catch
// blocks end without a return value.
[[noreturn]] void raiseAgain(const vb::Error& e, const QString& marker)
{
    vb::Raise(e.Number(), marker + e.Source(), e.Description());
}

} // namespace

// Builds an SQL expression, not a value; both arguments are column expressions pasted in as they
// are. The tag is right-aligned to 14 characters, then its ninth character is moved behind the
// last five: ABCDEFGHIJKLMN becomes ABCDEFGH, JKLMN, I. Shorter tags are filled with spaces on the
// left, longer ones lose their leading characters, and a Null tag counts as 14 spaces, so the key
// is never Null.
QString SheetEarTagSortSQL(const QString& strEarTagColumn, const QString& strTypeColumn)
{
    const QString padded = QStringLiteral("Right(Space(14) & ") + strEarTagColumn + QStringLiteral(", 14)");
    return QStringLiteral("'A' & Mid(") + padded + QStringLiteral(", 1, 8) & Mid(") + padded +
           QStringLiteral(", 10, 5) & Mid(") + padded + QStringLiteral(", 9, 1) & Left(") + strTypeColumn +
           QStringLiteral(" & ' ', 3) & 'Z'");
}

// Stores the selection's SQL under strQueryName and reads it back joined to Livestock, one row per
// animal. The stored query is still there after the call. GetUnknownAniRS and GetDiaryAnimalsRS
// differ in that they only read a query by name and expect it to exist.
jet::RecordsetPtr GetRecordingSheetRS(const QString& strQueryName, clsAniSelectSQL& clsAniSelect,
                                      const QString& strTypeLetter, const QString& strSheet)
{
    try {
        const QString name = plainName(strQueryName, "GetRecordingSheetRS");
        xavora::DAO_ADO->DBDeleteTempQuery(name);
        xavora::DAO_ADO->CreateQueryDefX(name, clsAniSelect.sql());
        const bool cattle = strTypeLetter.trimmed().toUpper() == QLatin1String("B");
        // The statement groups by LSIDNo, and Jet then wants every other output column inside an
        // aggregate. First() serves for that, so a column added here needs it too.
        QString sql = QStringLiteral(
                          "SELECT First(Livestock.LSIDNo) AS LSIDNo, First(Livestock.LSIDType) AS LSIDType, "
                          "First(Livestock.LSIDType) AS LSIDTypeSort, First(Livestock.LSEarTag) AS LSEarTag, First(") +
                      SheetEarTagSortSQL(QStringLiteral("Livestock.LSEarTag"), QStringLiteral("Livestock.LSIDType")) +
                      QStringLiteral(") AS LSEarTagSort, First(Livestock.LSMgtCode) AS LSMgtCode, ");
        // This column exists only for type B and pushes the later ones along by one position, so
        // fields of this recordset are better read by name than by index.
        if (cattle) sql += QStringLiteral("First(TQ.XLSMROID) AS LineNo, ");
        sql += QStringLiteral("First(TQ.XLSMgtCodeSort) AS LSMgtCodeSort");
        // The sheet kind is compared exactly, so a lower-case "s" or a trailing space ends in the
        // error branch. Format turns the weight into text: 612.4 becomes 612 for type B and 612.40
        // for the others.
        if (strSheet == QLatin1String("S")) {
            sql += QStringLiteral(", First(TQ.BrdOfficial) AS BrdOfficial, First(TQ.BrdOfficial) AS BrdOfficialSort, "
                                  "First(Livestock.LSSex) AS LSSex, First(Livestock.LSSex) AS LSSexSort, "
                                  "First(TQ.SLGDesc) AS LSGroup, '' AS Feed, First(Format(TQ.LWeight, ") +
                   (cattle ? QStringLiteral("'###0'") : QStringLiteral("'###0.00'")) +
                   QStringLiteral(")) AS LastWeight, First(TQ.LWeightComment) AS LastWeightComment, "
                                  "First(TQ.AgeInDays) AS AgeInDays, First(TQ.AgeInMonths) AS AgeInMonths");
        } else if (strSheet == QLatin1String("M")) {
            sql += QStringLiteral(", First(TQ.MilkQuarantine) AS MilkQ, First(TQ.MeatQuarantine) AS MeatQ, "
                                  "First(TQ.TreatmentNeeded) AS Treat, First(TQ.MilkStatus) AS MilkStatus");
        } else {
            // This error is raised inside the try block, so the catch below adds its marker to it
            // like to any other. The selection query has already been stored by then.
            vb::Raise(5, QStringLiteral("GetRecordingSheetRS"),
                      QStringLiteral("\"") + strSheet + QStringLiteral("\" is not a kind of recording sheet."));
        }
        // Although this is a LEFT JOIN, the LIKE test on Livestock.LSIDType is not true for Null,
        // so selected rows without a Livestock record drop out. A delete indicator that is Null,
        // blank or N keeps the animal; any other value removes it.
        sql += QStringLiteral(" FROM [") + name +
               QStringLiteral("] AS TQ LEFT JOIN Livestock ON Livestock.LSIDNo = TQ.XLSIDNo WHERE ") +
               typeLike(QStringLiteral("Livestock.LSIDType"), strTypeLetter) +
               QStringLiteral(" AND (Trim(Nz(Livestock.LSDeleteInd, '')) = '' OR Trim(Livestock.LSDeleteInd) = 'N') "
                              "GROUP BY Livestock.LSIDNo");
        return xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    } catch (const vb::Error& e) {
        raiseAgain(e, QStringLiteral("<3>AnimalReports: GetRecordingSheetRS|"));
    }
}

// Reads the stored query strQueryName, which must exist already and is not deleted here.
// blnUnknownOnly and blnLastUse choose the delete-indicator test and whether usage is joined;
// lngDSIDNo with the two dates removes animals that have such usage.
jet::RecordsetPtr GetUnknownAniRS(const QString& strQueryName, const QString& strTypeLetter, bool blnUnknownOnly,
                                  bool blnLastUse, const vb::Variant& dtmFrom, const vb::Variant& dtmTo,
                                  std::int32_t lngDSIDNo)
{
    try {
        const QString name = plainName(strQueryName, "GetUnknownAniRS");
        const bool cattle = strTypeLetter.trimmed().toUpper() == QLatin1String("B");
        // Max(UseMax.UseDate) may appear only when the UseMax join is added further down, which
        // depends on blnLastUse. In the other cases an empty text keeps the LastUseDate column in
        // place, so the recordset has the same columns in every mode. The date is day-first text
        // and does not sort by time.
        const QString lastUse = blnLastUse && !blnUnknownOnly
                                    ? QStringLiteral("Format(Max(UseMax.UseDate), 'dd/mm/yy')")
                                    : QStringLiteral("''");
        QString sql =
            QStringLiteral("SELECT First(Livestock.LSIDNo) AS LSIDNo, First(Livestock.LSIDType) AS LSIDType, "
                           "First(Livestock.LSIDType) AS LSIDTypeSort, First(Livestock.LSEarTag) AS LSEarTag, First(") +
            SheetEarTagSortSQL(QStringLiteral("Livestock.LSEarTag"), QStringLiteral("Livestock.LSIDType")) +
            QStringLiteral(") AS LSEarTagSort, First(Livestock.LSMgtCode) AS LSMgtCode, First(TQ.BrdOfficial) AS "
                           "BrdOfficial, First(TQ.BrdOfficial) AS BrdOfficialSort, First(Livestock.LSSex) AS LSSex, "
                           "First(Livestock.LSSex) AS LSSexSort, First(StockLocGroup.SLGDesc) AS LSGroup, '' AS Feed, "
                           "First(") +
            (cattle ? QStringLiteral("TQ.LWeight") : QStringLiteral("Format(TQ.LWeight, '###0.00')")) +
            QStringLiteral(") AS LastWeight, First(LW.UseDesc) AS LastWeightComment, First(TQ.AgeInDays) AS AgeInDays, "
                           "First(TQ.AgeInMonths) AS AgeInMonths, First(TQ.MilkQuarantine) AS MilkQ, "
                           "First(TQ.MeatQuarantine) AS MeatQ, First(TQ.TreatmentNeeded) AS Treat, First(TQ.MilkStatus) "
                           "AS MilkStatus, Format(First(TQ.DateOnFarm), 'dd/mm/yy') AS DateFound, "
                           "Format(First(TQ.DateOffFarm), 'dd/mm/yy') AS DateOff, First(IIf(SaleInv.InvType = 'S', "
                           "'Sale', IIf(SaleInv.InvType = 'D', 'Death', ''))) AS OffType, ") +
            lastUse + QStringLiteral(" AS LastUseDate FROM ((((");
        // Jet wants several joins nested in parentheses. The four opened after FROM are closed
        // after Livestock, after StockLocGroup, after Invoice and just before the LW join, so the
        // count is right with or without UseMax.
        sql += QStringLiteral("[") + name +
               QStringLiteral("] AS TQ LEFT JOIN Livestock ON Livestock.LSIDNo = TQ.XLSIDNo) LEFT JOIN StockLocGroup ON "
                              "StockLocGroup.SLGNo = Livestock.LSGroup) LEFT JOIN Invoice AS SaleInv ON TQ.SaleInvID = "
                              "SaleInv.InvID)");
        // This join repeats the animal for each of its usage rows. The GROUP BY folds them into
        // one again, and Max picks the latest date.
        if (blnLastUse) sql += QStringLiteral(" LEFT JOIN Usage AS UseMax ON UseMax.UseLSID = Livestock.LSIDNo");
        // Finds the usage row behind the last weight by animal, date and quantity together, so
        // that its description can be shown as the weight's comment. A Null UseSubType fails the
        // <> test and is left out. If several rows match, First() takes one of them.
        sql += QStringLiteral(") LEFT JOIN (SELECT Usage.UseLSID, Usage.UseQtyPerDay, Usage.UseDate, Usage.UseDesc FROM "
                              "Usage INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID WHERE Deadstock.DSFixed = "
                              "'V' AND Usage.UseSubType <> 'D') AS LW ON (LW.UseLSID = Livestock.LSIDNo AND LW.UseDate = "
                              "TQ.LWeightDate AND LW.UseQtyPerDay = TQ.LWeight)");
        // The type condition is always in the list, so the WHERE text can never be empty.
        QStringList where{typeLike(QStringLiteral("Livestock.LSIDType"), strTypeLetter)};
        // Unknown-only wants exactly N in the delete indicator, while last-use wants anything but
        // N, with Nz letting Null through. With both flags set the first rule wins, and with
        // neither the indicator is not tested.
        if (blnUnknownOnly) where << QStringLiteral("Trim(Livestock.LSDeleteInd) = 'N'");
        else if (blnLastUse) where << QStringLiteral("Trim(Nz(Livestock.LSDeleteInd, '')) <> 'N'");
        // The IsNull part keeps animals that have no usage at all, for which the LEFT JOIN
        // supplies Nulls. Testing the type alone would lose them.
        if (blnLastUse) where << QStringLiteral("(UseMax.UseType = 'U' OR IsNull(UseMax.UseID))");
        // Zero means no such filter, and then the two dates have no effect either. Otherwise
        // animals with usage of this DSIDNo in the period are excluded; a missing date leaves that
        // end of the period open.
        if (lngDSIDNo != 0) {
            QString notSeen = QStringLiteral("Livestock.LSIDNo NOT IN (SELECT UseNotSeen.UseLSID FROM Usage AS UseNotSeen "
                                             "WHERE UseNotSeen.UseDSID = %1")
                                  .arg(lngDSIDNo);
            if (given(dtmFrom))
                notSeen += QStringLiteral(" AND UseNotSeen.UseDate >= ") + ulvshared::SqlDate(vb::CDate(dtmFrom));
            // The end date counts in full: for 31 March the test is before 1 April, so usage
            // recorded with a time of day on the 31st is still included.
            if (given(dtmTo))
                notSeen += QStringLiteral(" AND UseNotSeen.UseDate < ") + ulvshared::SqlDate(vb::CDate(dtmTo) + 1.0);
            where << notSeen + QLatin1Char(')');
        }
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) +
               QStringLiteral(" GROUP BY Livestock.LSIDNo");
        return xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    } catch (const vb::Error& e) {
        raiseAgain(e, QStringLiteral("<3> GetUnknownAniRS|"));
    }
}

namespace {

// An order text of the list: its own columns, each optionally ASC or DESC.
void RequireListOrder(const QString& strOrder, const QStringList& columns)
{
    // Anchored at both ends, the pattern accepts one column name, optionally in brackets, and an
    // optional direction. Anything else, such as a function call or an operator, fails, which
    // matters because the order text is pasted into the SQL.
    static const QRegularExpression item(QStringLiteral("^\\s*\\[?([A-Za-z0-9_.]+)\\]?(\\s+(ASC|DESC))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Every part must pass: "RLSDOB DESC, TQ.XLSEarTagSort" is checked as RLSDOB and
    // XLSEarTagSort. A trailing comma leaves an empty part, which raises the error.
    for (const QString& part : strOrder.split(QLatin1Char(','))) {
        const auto m = item.match(part);
        QString col = m.hasMatch() ? m.captured(1) : QString();
        if (col.contains(QLatin1Char('.'))) col = col.section(QLatin1Char('.'), -1);
        if (col.isEmpty() || !columns.contains(col, Qt::CaseInsensitive))
            vb::Raise(5, QStringLiteral("GetDiaryAnimalsRS"),
                      QStringLiteral("\"") + strOrder + QStringLiteral("\" is not an order of the animal list."));
    }
}

} // namespace

// Gives one row per sex and breed when blnGroupRecorded is set, else one row per animal from the
// stored query strQueryName. dicColumns is replaced by a new dictionary from column name to
// zero-based field position, so callers can use the same names although the SQL aliases differ.
jet::RecordsetPtr GetDiaryAnimalsRS(const QString& strQueryName, bool blnGroupRecorded, int intListingMode,
                                    const QString& strOrder, std::shared_ptr<vb::Dictionary>& dicColumns,
                                    bool blnMgtCodeFallback)
{
    const QString name = plainName(strQueryName, "GetDiaryAnimalsRS");
    jet::Database& db = *xavora::g->DBDll;
    const QString pc = xavora::g->g_strPCID;
    const QString nosQuery = QStringLiteral("TEMP_DIARY_ANIS_NOS_QUERY") + pc;
    const QString moveQuery = QStringLiteral("TEMP_DIARY_ANIS_MOVE_QUERY") + pc;
    dicColumns = std::make_shared<vb::Dictionary>();
    QStringList columns;
    jet::RecordsetPtr rs;
    if (blnGroupRecorded) {
        CAniReports ani;
        // nosQuery reads from moveQuery, so moveQuery is created first. The computer's ID in both
        // names keeps different computers from overwriting each other's queries.
        xavora::DAO_ADO->DBDeleteTempQuery(nosQuery);
        xavora::DAO_ADO->DBDeleteTempQuery(moveQuery);
        xavora::DAO_ADO->CreateQueryDefX(moveQuery, ani.SDMovementDataQuery(name, vb::Date(), vb::Date(), QString(),
                                                                            QString(), 0, 0, QString(), false, false,
                                                                            false, QString(), false, QString()));
        // Nets the movements per sex and breed. First(LSIDNo) only picks a representative animal,
        // through which the next statement reaches the Livestock type for the Sex table.
        xavora::DAO_ADO->CreateQueryDefX(
            nosQuery, QStringLiteral("SELECT Sum(NetOn) AS TotNo, First(LSIDNo) AS LSIDNo, First(LSSex) AS LSSex, "
                                     "First(LSBreed) AS LSBreed FROM [") +
                          moveQuery + QStringLiteral("] GROUP BY LSSex, LSBreed ORDER BY LSBreed, LSSex"));
        // With 12 animals of breed LIM and the description Cow, Type reads "12 LIM Cows". TypeSort
        // pads the breed to five characters so that the digit from InStr always lands in the sixth
        // place.
        QString sql = QStringLiteral(
                          "SELECT N.LSIDNo, ' ' AS TagCol, N.TotNo & ' ' & N.LSBreed & ' ' & Sex.SexDesc & 's' AS Type, "
                          "Left(N.LSBreed & Space(5), 5) & InStr('LMGER', N.LSSex) AS TypeSort, N.TotNo, N.TotNo AS "
                          "ActiveTot, Sex.SexReal, Sex.Sex, ' ' AS TagText, N.LSBreed & ' ' & Sex.SexDesc & 's' AS "
                          "TypeDesc FROM ([") +
                      nosQuery +
                      QStringLiteral("] AS N LEFT JOIN Livestock ON Livestock.LSIDNo = N.LSIDNo) LEFT JOIN Sex ON "
                                     "(Sex.SexAT = Left(Livestock.LSIDType, 1) AND Sex.Sex = N.LSSex)");
        // Modes below 3 hide the groups whose movements cancel out. A negative total is not zero
        // and stays in the list.
        if (intListingMode < 3) sql += QStringLiteral(" WHERE N.TotNo <> 0");
        sql += QStringLiteral(" ORDER BY InStr('LMGER', N.LSSex)");
        columns = QStringList{QStringLiteral("LSIDNo"),  QStringLiteral("TagCol"),  QStringLiteral("Type"),
                              QStringLiteral("TypeSort"), QStringLiteral("TotNo"),  QStringLiteral("ActiveTot"),
                              QStringLiteral("SexReal"), QStringLiteral("Sex"),     QStringLiteral("TagText"),
                              QStringLiteral("TypeDesc")};
        if (!strOrder.trimmed().isEmpty()) RequireListOrder(strOrder, columns);
        rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    } else {
        // These are the names an order text may use: the aliases of the SELECT below, plus
        // XLSEarTagSort, which is a column of the stored query and the default order. They are not
        // the names handed out in dicColumns.
        const QStringList own{QStringLiteral("RLSIDNo"),      QStringLiteral("TagCol"),
                              QStringLiteral("RLSEarTag"),    QStringLiteral("RLSEarTagSort"),
                              QStringLiteral("RLSMgtCode"),   QStringLiteral("RLSDOB"),
                              QStringLiteral("RLSDOBSort"),   QStringLiteral("RSexDesc"),
                              QStringLiteral("RBrdOfficial"), QStringLiteral("TagText"),
                              QStringLiteral("RSexReal"),     QStringLiteral("RSex"),
                              QStringLiteral("DiM"),          QStringLiteral("XLSMgtCodeSort"),
                              QStringLiteral("TBLatestMDDateLong"), QStringLiteral("TBLatestMDDateDisp"),
                              QStringLiteral("TBRestrict"),   QStringLiteral("TBLastTestDateLong"),
                              QStringLiteral("TBLastTestDateDisp"), QStringLiteral("TBLastTestResult"),
                              QStringLiteral("XLSEarTagSort")};
        if (!strOrder.trimmed().isEmpty()) RequireListOrder(strOrder, own);
        // With the fallback on, an animal whose code is Null or blank is shown by its number, so
        // animal 1234 appears as #1234.
        const QString code = blnMgtCodeFallback
                                 ? QStringLiteral("IIf(Trim(Nz(Livestock.LSMgtCode, '')) = '', '#' & Livestock.LSIDNo, "
                                                  "Livestock.LSMgtCode)")
                                 : QStringLiteral("Livestock.LSMgtCode");
        // RLSDOBSort counts days from 30 December 1899, day zero of Jet's dates, so 1 January 1900
        // gives 2 and birth dates sort as numbers. DiM becomes 0 when the days since calving are
        // missing or not numeric.
        const QString sql =
            QStringLiteral("SELECT Livestock.LSIDNo AS RLSIDNo, ' ' AS TagCol, Livestock.LSEarTag AS RLSEarTag, "
                           "TQ.XLSEarTagSort AS RLSEarTagSort, ") +
            code +
            QStringLiteral(" AS RLSMgtCode, Livestock.LSDOB AS RLSDOB, DateDiff('d', #12/30/1899#, Livestock.LSDOB) AS "
                           "RLSDOBSort, TQ.SexDesc AS RSexDesc, TQ.BrdOfficial AS RBrdOfficial, ' ' AS TagText, "
                           "TQ.SexReal AS RSexReal, TQ.Sex AS RSex, IIf(IsNumeric(TQ.DaysFromLastCalve), "
                           "TQ.DaysFromLastCalve, 0) AS DiM, TQ.XLSMgtCodeSort, TQ.TBLatestMDDateLong, "
                           "TQ.TBLatestMDDateDisp, TQ.TBRestrict, TQ.TBLastTestDateLong, TQ.TBLastTestDateDisp, "
                           "TQ.TBLastTestResult FROM [") +
            name + QStringLiteral("] AS TQ LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo ORDER BY ") +
            (strOrder.trimmed().isEmpty() ? QStringLiteral("TQ.XLSEarTagSort") : strOrder.trimmed());
        // The positions come from this list alone, so it must follow the SELECT above column by
        // column: LSMgtCode is fifth in both and gets index 4. A column added or moved in one has
        // to be changed in the other.
        columns = QStringList{QStringLiteral("LSIDNo"),          QStringLiteral("TagCol"),
                              QStringLiteral("LSEarTag"),        QStringLiteral("LSEarTagSort"),
                              QStringLiteral("LSMgtCode"),       QStringLiteral("LSDOB"),
                              QStringLiteral("LSDOBSort"),       QStringLiteral("SexDesc"),
                              QStringLiteral("BrdOfficial"),     QStringLiteral("TagText"),
                              QStringLiteral("SexReal"),         QStringLiteral("Sex"),
                              QStringLiteral("DiM"),             QStringLiteral("LSMgtCodeSort"),
                              QStringLiteral("TBLatestMDDateLong"), QStringLiteral("TBLatestMDDateDisp"),
                              QStringLiteral("TBRestrict"),      QStringLiteral("TBLastTestDateLong"),
                              QStringLiteral("TBLastTestDateDisp"), QStringLiteral("TBLastTestResult")};
        rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    }
    for (int i = 0; i < columns.size(); ++i) dicColumns->SetItem(vb::Variant(columns[i]), vb::Variant(i));
    // Deleted only after the snapshot is open, since its SQL reads through both queries. This also
    // runs for the per-animal list, which creates neither of them.
    xavora::DAO_ADO->DBDeleteTempQuery(nosQuery);
    xavora::DAO_ADO->DBDeleteTempQuery(moveQuery);
    return rs;
}

// Builds a stored base query from the filters and selects the herd list columns from it, adding
// the days since calving. Both temporary queries carry the computer's ID and last only for this
// call.
jet::RecordsetPtr GetPembleHerdListRS(const QString& strLSType, const QString& strOnFarmFrom,
                                      const QString& strOnFarmTo, std::int32_t lngSourceID, std::int32_t lngGroup,
                                      const QString& strBreedCode, const vb::Variant&, const vb::Variant&,
                                      const vb::Variant&, const vb::Variant&, const QString& strSex,
                                      const QString& strRealSex, std::int32_t lngStatus, const QString& strWeightRange,
                                      const QString& strAgeRange, const vb::Variant&, const QString& strLactRange,
                                      const QString& strPartGroupName, const QString& strEarTag, bool blnExactEarTag,
                                      const vb::Variant&, const QString& strLSIDNoList)
{
    const Declarations& g = *xavora::g;
    const QString subName = QStringLiteral("TEMP_PEMBLE_HERDLIST_SUBBASE2") + g.g_strPCID;
    const QString baseName = QStringLiteral("TEMP_PEMBLE_HERDLIST_BASE2") + g.g_strPCID;
    xavora::DAO_ADO->DBDeleteTempQuery(subName);
    xavora::DAO_ADO->DBDeleteTempQuery(baseName);
    clsAniSelectSQL sel;
    // The selection object has to know its subquery's name before sql() is called.
    sel.SubQueryName = subName;
    clsAniSelectSelections& c = *sel.Selection;
    c.LSIDType = strLSType;
    // An explicit list of animals replaces all the other filters; only the type set above still
    // applies beside it.
    if (!strLSIDNoList.trimmed().isEmpty()) {
        c.LSIDNoList = strLSIDNoList.trimmed();
    } else {
        c.IndividualOnly = true;
        c.Group = lngGroup;
        c.PartGroupName = strPartGroupName;
        c.BreedCode = strBreedCode;
        c.Sex = strSex;
        c.RealSex = strRealSex;
        c.DateOnFarmFrom = strOnFarmFrom;
        c.DateOnFarmTo(strOnFarmTo);
        c.Status = lngStatus;
        c.WeightRange(strWeightRange);
        c.AgeRange(strAgeRange);
        c.SourceID = lngSourceID;
        c.LactRange(strLactRange);
        c.EarTag = strEarTag;
        c.ExactEarTagMatch = blnExactEarTag;
    }
    // The SELECT below reads the lactation, fertility, due date and calving columns, so these have
    // to be requested before sql() builds the text.
    sel.Returns->LactNo = true;
    sel.Returns->LastFertilityDate = true;
    sel.Returns->DueDate = true;
    sel.Returns->LastCalved = true;
    xavora::DAO_ADO->CreateQueryDefX(baseName, sel.sql());
    // The day number without its time part, so 45352.6 becomes 45352. Written as a plain integer
    // it needs no date literal and can be subtracted from directly.
    const QString today = QString::number(static_cast<std::int32_t>(std::floor(g.g_dtmToday.serial)));
    // With today at 45352 and a last calving at 45300, DaysFromCalving is the text 52 and its Sort
    // twin the number 52. A missing or zero calving date gives an empty text and 0.
    // LastFertDateDiplay is spelled as the stored query's column is addressed, so it cannot be
    // corrected here alone.
    const QString sql =
        QStringLiteral("SELECT Livestock.LSIDNo, '' AS Tag, '' AS TagText, Livestock.LSMgtCode, TQ.XLSMgtCodeSort AS "
                       "LSMgtCodeSort, Livestock.LSEarTag, TQ.XLSEarTagSort, TQ.XLSName, TQ.XLSNameSort, TQ.AgeInDays, "
                       "TQ.AgeInMonths, TQ.LactNo, TQ.LastCalvedDate, TQ.LastCalvedDateSort, "
                       "IIf(Nz(TQ.LastCalvedDateSort, 0) <> 0, CStr(") +
        today +
        QStringLiteral(" - TQ.LastCalvedDateSort), '') AS DaysFromCalving, IIf(Nz(TQ.LastCalvedDateSort, 0) <> 0, ") +
        today +
        QStringLiteral(" - TQ.LastCalvedDateSort, 0) AS DaysFromCalvingSort, IIf(Nz(TQ.LastFertDateDiplay, '') <> '', "
                       "TQ.LastFertDateDiplay & ' - ' & TQ.LastFertAction, '') AS LastFert, TQ.LastFertDateSort AS "
                       "LastFertSort, TQ.DueDate, TQ.DueDateSort, TQ.CalvingIndexDisp, Livestock.LSSex FROM [") +
        baseName + QStringLiteral("] AS TQ LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo");
    // The statement has no ORDER BY, so the row order is not defined; the Sort columns are there
    // for ordering the rows afterwards.
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    xavora::DAO_ADO->DBDeleteTempQuery(subName);
    xavora::DAO_ADO->DBDeleteTempQuery(baseName);
    return rs;
}

} // namespace Animal_Reports
