// One animal's scheme claims, movements and group entries as its record shows
// them, and the claim records of one animal or of a selection.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

#include <cmath>

namespace Animal_Reports {

namespace {

using jet::JetType;
using Row = std::vector<vb::Variant>;

// The claim type texts, fifteen characters a slot, by the claim's subtype.
const char* const kClaimSlots = "Not Telling    Passport       First Claim    Second Claim   Bull Claim     "
                                "Suckler PremiumCPP12          HCLA           UTMS           OTMS           ";
// A subtype's place in this string picks its slot: B is fourth, so characters 61 to 75 of the
// slots, Bull Claim. The first slot is for codes not found. Both strings have to change together.
const char* const kClaimCodes = "P12BSC.DE";

QString movementDayText(double day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }
// Rounds to the nearest whole number before storing; a plain cast would turn 13.9999 into 13.
vb::Variant whole(double v) { return vb::Variant(static_cast<std::int32_t>(std::lround(v))); }

// "A", the day number in six digits ("999999" past that), and the closing letter.
QString dateKey(double day, const QString& letter)
{
    const long n = long(day);
    // The fixed width makes text order equal date order: day 36526 with letter B gives A036526B.
    // The letter ranks entries of one day, and an empty one leaves a shorter key that sorts first.
    const QString digits = n >= 1000000 ? QStringLiteral("999999") : QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    return QStringLiteral("A") + digits + letter.left(1);
}

// The movement's kind as the movement list words it.
QString movementType(const QString& moveType, const QString& idType, const QString& docNo, const QString& subType)
{
    // The movement type is tested before the id type, because a re-tag or an ageing would
    // otherwise be worded by whatever id type it carries.
    if (moveType == QLatin1String("R")) return QStringLiteral("Re-Tag");
    if (moveType == QLatin1String("Y")) return QStringLiteral("Ageing ") + docNo + QStringLiteral(" -> ") + subType;
    const QString k = idType.trimmed();
    if (k == QLatin1String("A")) return QStringLiteral("Found with No Eartag");
    if (k == QLatin1String("B")) return QStringLiteral("Birth");
    if (k == QLatin1String("PE")) return QStringLiteral("Purchase");
    if (k == QLatin1String("PI")) return QStringLiteral("Purch (Int)");
    // Here the first letter decides, whatever follows it. A code that fits no line, an empty one
    // included, ends as External.
    if (k.startsWith(u'Y')) return QStringLiteral("Sold");
    if (k.startsWith(u'Z')) return QStringLiteral("Died");
    if (k.startsWith(u'I')) return QStringLiteral("Internal");
    if (k == QLatin1String("TE")) return QStringLiteral("Ext (Out)");
    if (k == QLatin1String("RE")) return QStringLiteral("Ext (Return)");
    return QStringLiteral("External");
}

} // namespace

// Builds and opens the list of claim rows for one animal, for the animals of a named query, or
// with both limits at once. strSQLOut gets the statement before it is opened, so a caller has the
// text even if opening fails. An animal id of 0, an empty subtype list and a limit that is no date
// each lift their condition.
jet::RecordsetPtr GetDisplayBSPSRecs(const QString& strAniQuery, std::int32_t lngLSIDNo, const QString& strSubTypes,
                                     const vb::Variant& dtmFrom, const vb::Variant& dtmTo, QString& strSQLOut)
{
    using ulvshared::SqlDate;
    try {
        auto& g = *xavora::g;
        const QString query = strAniQuery.trimmed();
        // The name is put between brackets below, so a bracket inside it would end the name early.
        if (query.contains(u'[') || query.contains(u']'))
            vb::Raise(5, QStringLiteral("GetDisplayBSPSRecs"), QStringLiteral("Invalid animal list name: ") + query);
        // QString::number writes a decimal point whatever the locale; a comma would split the
        // value in the SQL.
        const QString months = QString::number(double(g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375f), 'g', 7);
        const QString today = SqlDate(g.g_dtmToday);
        // With a query given, ids and breed come from its columns XLSIDNo and BrdOfficial, so it
        // has to supply both.
        const QString idColumn = query.isEmpty() ? QStringLiteral("Livestock.LSIDNo") : QStringLiteral("TQ.XLSIDNo");
        const QString breed = query.isEmpty()
                                  ? QStringLiteral("Livestock.LSBreed, Livestock.LSBreed AS LSBreedSort, '' AS DLSBreed")
                                  : QStringLiteral("TQ.BrdOfficial, TQ.BrdOfficial AS BrdOfficialSort, '' AS DBrdOfficial");
        QString from = query.isEmpty()
                           ? QStringLiteral("Livestock")
                           : QStringLiteral("([%1] AS TQ INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo)").arg(query);
        // Padding on the left to 14 characters puts the tag's characters at fixed positions for
        // the sort key.
        const QString tag = QStringLiteral("Right(Space(14) & Livestock.LSEarTag, 14)");
        // The sort key moves the ninth character of the tag behind the last five: ABCDEFGHIJKLMN
        // of type B becomes A, ABCDEFGH, JKLMN, I, B with two spaces, and Z.
        QString sql =
            QStringLiteral("SELECT %1 AS XLSIDNo, Livestock.LSIDType, Livestock.LSIDType AS LSIDTypeSort, '' AS DLSIDType, "
                           "Livestock.LSEarTag, 'A' & Left(%2, 8) & Mid(%2, 10, 5) & Mid(%2, 9, 1) & "
                           "Left(Livestock.LSIDType & '   ', 3) & 'Z' AS LSEarTagSort, '' AS DLSEarTag, "
                           "Livestock.LSMgtCode, MgtCodeSort.MgtCodeSort AS LSMgtCodeSort, '' AS DLSMgtCode, "
                           "Format(Livestock.LSDOB, 'dd/mm/yy') AS LSDoB, 'A' & Format(CLng(Livestock.LSDOB), '0000000000') "
                           "AS LSDoBSort, '' AS DLSDoB, Right(Space(4) & DateDiff('d', Livestock.LSDOB, %3), 4) AS AgeInDays, "
                           "DateDiff('d', Livestock.LSDOB, %3) AS AgeInDaysSort, '' AS DAgeInDays, "
                           "Right(Space(4) & Fix(DateDiff('d', Livestock.LSDOB, %3) / %4), 4) AS AgeInMonths, "
                           "Fix(DateDiff('d', Livestock.LSDOB, %3) / %4) AS AgeInMonthsSort, '' AS DAgeInMonths, "
                           "Livestock.LSSex, Livestock.LSSex AS LSSexSort, '' AS DLSSex, %5, ")
                .arg(idColumn, tag, today, months, breed);
        // The claim's words and date, then the rest of the usage row.
        QString usageColumns;
        for (const char* f : {"UseDSIDType", "UseDSID", "UseLSIDType", "UseLSID", "UseType", "UseQtyPerDay", "UseDays",
                              "UseDesc", "UseValue", "UseNAID", "UseBatchNo", "UseCCNo", "UseAssetNom", "UseTradNom",
                              "UseNegAsset", "UseNegTrad", "UseNegCC", "UseDSLoc", "UseLSSize", "UseID", "UseTrans",
                              "UseIDMark", "UseSeasonNo", "UseAddInfo1", "UseAvValue", "UseDateEst", "UseQtyPerDayEst",
                              "UseDaysEst", "UseSizeEst", "UseStatus"})
            usageColumns += QStringLiteral(", Usage.") + QLatin1String(f);
        // InStr gives 0 for an unknown subtype, and ~ stands in for Null, so both show Not
        // Telling. A subtype outside the six listed for Premium has that column left blank.
        sql += QStringLiteral("Usage.UseSubType, Trim(Mid('%1', InStr('%2', Nz(Usage.UseSubType, '~')) * 15 + 1, 15)) "
                              "AS ClaimType, Format(Usage.UseDate, 'dd/mm/yy') AS UseDate, "
                              "'A' & Format(CLng(Usage.UseDate), '000000') AS UseDateSort, "
                              "IIf(Usage.UseSubType IN ('1','2','B','S','D','E'), Format(Usage.UseValue, %3), '') AS Premium")
                   .arg(QLatin1String(kClaimSlots), QLatin1String(kClaimCodes), ulvshared::SqlQuote(g.strCurFormat));
        sql += usageColumns + u' ';
        // The inner join drops animals without usage rows, while the left join keeps those without
        // a MgtCodeSort row. The type pattern limits the list to types starting with B, so other
        // stock yields no claims.
        sql += QStringLiteral("FROM (%1 INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
                              "LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo "
                              "WHERE Trim(Nz(Livestock.LSDeleteInd, '')) = '' AND Livestock.LSIDType LIKE 'B*' "
                              "AND Nz(Usage.UseType, '') = 'S'")
                   .arg(from);
        if (!strSubTypes.trimmed().isEmpty())
            sql += xavora::pf->QueryAndLikeCommaString(QStringLiteral("Usage.UseSubType"), strSubTypes.trimmed());
        if (lngLSIDNo != 0) sql += QStringLiteral(" AND %1 = %2").arg(idColumn).arg(lngLSIDNo);
        if (vb::IsDate(dtmFrom)) sql += QStringLiteral(" AND Usage.UseDate >= ") + SqlDate(vb::CDate(dtmFrom));
        if (vb::IsDate(dtmTo)) sql += QStringLiteral(" AND Usage.UseDate <= ") + SqlDate(vb::CDate(dtmTo));
        // Column 6 is LSEarTagSort; a column added ahead of it in the select list would change the
        // order without an error.
        sql += QStringLiteral(" ORDER BY 6, Usage.UseDate");
        strSQLOut = sql;
        return g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    } catch (vb::Error& e) {
        // Number and text stay as raised; the source gains this method's name in front, so the
        // path of the error can be read.
        vb::Raise(e.Number(), QStringLiteral("<3> AnimalReports: GetDisplayBSPSRecs|") + e.Source(), e.Description());
    }
}

// Collects the animal's history from three sources into rows of one shape: claims, then movements,
// then group entries. The order of the blocks matters, since the group wording uses the birth day
// found among the movements. Without blnSort the rows stay in that block order.
void GetAniMovements(HistoryRecordsetPtr& rsOut, std::int32_t lngLSIDNo, const vb::Variant& dtmDOB, bool blnSort)
{
    auto& g = *xavora::g;
    const double today = std::floor(g.g_dtmToday.serial);
    // Without a date of birth the ages of claims and movements are 0, not blank; group entries
    // bring their ages from their own query.
    const bool hasDOB = !dtmDOB.IsNull() && !dtmDOB.IsEmpty() && vb::IsDate(dtmDOB);
    const double dob = hasDOB ? std::floor(vb::CDate(dtmDOB).serial) : 0;
    const double months = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4375;
    std::vector<Row> rows;
    // Cell positions, in the same order as the column names, types and sizes at the end; cCount is
    // the width of a row.
    enum { cAgeDays, cAgeMonths, cSort, cDate, cType, cEvent, cFromPrev, cToday, cValue, cBatch, cUseType, cIDType,
           cSource, cUseID, cCount };

    // The scheme claims.
    {
        QString sql;
        auto rs = GetDisplayBSPSRecs(QString(), lngLSIDNo, QString(), vb::Variant(), vb::Variant(), sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // The sort text is A and the day number, so cutting the first character gives the day:
            // A036526 is 36526.
            const double day = vb::CDbl(vb::Variant(vb::NzStr(rs->Fields(QStringLiteral("UseDateSort")).Value()).mid(1)));
            Row r(cCount);
            r[cAgeDays] = whole(hasDOB ? day - dob : 0);
            // DateDiff counts month boundaries, so 31 January to 1 February is 1, whereas the
            // movement rows divide days by the month length.
            r[cAgeMonths] = whole(hasDOB ? vb::DateDiff(QStringLiteral("m"), vb::Date(dob), vb::Date(day)) : 0);
            r[cSort] = vb::Variant(dateKey(day, QStringLiteral("B")));
            r[cDate] = vb::Variant(movementDayText(day));
            r[cType] = vb::Variant(QStringLiteral("BSPS"));
            r[cEvent] = vb::Variant(vb::NzStr(rs->Fields(QStringLiteral("ClaimType")).Value()));
            r[cToday] = whole(today - day);
            r[cValue] = vb::Variant(vb::NzStr(rs->Fields(QStringLiteral("Premium")).Value()));
            r[cUseType] = vb::Variant(QStringLiteral("S"));
            r[cUseID] = vb::Variant(std::int32_t(vb::NzLng(rs->Fields(QStringLiteral("UseID")).Value())));
            rows.push_back(std::move(r));
        }
        rs->Close();
    }

    // The movements: by date; births, found animals and purchases first on a
    // day, re-tags next, the rest last.
    double birthDay = -1;
    {
        // Int drops the time of day, so entries of one day are ranked by kind and then by id. The
        // gaps between movements are worked out in this order. The left join keeps movements
        // without an invoice.
        auto rs = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT Movements.MoveID, Movements.MoveDate, Movements.MoveType, Movements.MoveSubType, "
                           "Movements.MoveIDType, Movements.MoveIDMark, Movements.MoveDocNo, Movements.MoveSource, "
                           "Invoice.InvNet FROM (Movements INNER JOIN Livestock ON Livestock.LSIDNo = Movements.MoveLSID) "
                           "LEFT JOIN Invoice ON Invoice.InvID = Movements.MoveInvID "
                           "WHERE Movements.MoveLSID = %1 AND Movements.MoveType IN ('M','N','R','Y') "
                           "AND Trim(Nz(Livestock.LSDeleteInd, '')) <> 'D' "
                           "ORDER BY Int(Movements.MoveDate), IIf(Left(Nz(Movements.MoveIDType,''),1) IN ('B','A','P'), 0, "
                           "IIf(Movements.MoveType = 'R', 1, 2)), Movements.MoveID")
                .arg(lngLSIDNo),
            jet::dbOpenSnapshot);
        double previous = -1;
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto s = [&](const char* n) { return vb::NzStr(rs->Fields(QString::fromLatin1(n)).Value()).trimmed(); };
            const double day = std::floor(vb::CDate(rs->Fields(QStringLiteral("MoveDate")).Value()).serial);
            const QString moveType = s("MoveType"), idType = s("MoveIDType"), docNo = s("MoveDocNo"),
                          subType = s("MoveSubType");
            const bool retag = moveType == QLatin1String("R");
            Row r(cCount);
            r[cAgeDays] = whole(hasDOB ? day - dob : 0);
            // Part months are cut off: 100 days / 30.4375 is 3.28 and shows 3.
            r[cAgeMonths] = whole(hasDOB ? std::trunc((day - dob) / months) : 0);
            // X puts a re-tag behind the claims (B) of its day and ahead of the group entries (Z).
            r[cSort] = vb::Variant(dateKey(day, retag ? QStringLiteral("X") : subType));
            r[cDate] = vb::Variant(movementDayText(day));
            r[cToday] = whole(today - day);
            r[cBatch] = vb::Variant(docNo);
            r[cUseType] = vb::Variant(moveType);
            r[cIDType] = vb::Variant(idType);
            r[cUseID] = vb::Variant(std::int32_t(vb::NzLng(rs->Fields(QStringLiteral("MoveID")).Value())));
            if (retag) {
                r[cType] = vb::Variant(QStringLiteral("Re-Tag"));
                r[cEvent] = vb::Variant(docNo + QStringLiteral("->") + s("MoveIDMark"));
            } else {
                r[cType] = vb::Variant(QStringLiteral("Movement"));
                r[cEvent] = vb::Variant(movementType(moveType, idType, docNo, subType));
                r[cSource] = vb::Variant(std::int32_t(vb::NzLng(rs->Fields(QStringLiteral("MoveSource")).Value())));
                // The first movement has no gap and its cell stays empty. Re-tags don't touch
                // previous: movements on days 100 and 114 with a re-tag on 110 show 14.
                if (previous >= 0) r[cFromPrev] = whole(day - previous);
                previous = day;
            }
            // Purchases, sales and deaths show a value; without an invoice it is 0 in the currency
            // format.
            if (idType.startsWith(u'P') || idType.startsWith(u'Y') || idType.startsWith(u'Z'))
                r[cValue] = vb::Variant(vb::Format(vb::Variant(vb::NzDbl(rs->Fields(QStringLiteral("InvNet")).Value())),
                                                   g.strCurFormat));
            // Kept for the group entries below; it stays -1 when no birth is met.
            if (idType.startsWith(u'B')) birthDay = day;
            rows.push_back(std::move(r));
        }
        rs->Close();
    }

    // The group entries.
    {
        CAniReports reports;
        auto rs = reports.GetGroupMoveRecords(QString(), QString(), lngLSIDNo);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const double day = vb::NzDbl(rs->Fields(QStringLiteral("DateInSort")).Value());
            // A Null flag counts as not primary.
            const bool primary = vb::CBool(vb::Nz(rs->Fields(QStringLiteral("GPMPrimary")).Value(), false));
            const QString group = vb::NzStr(rs->Fields(QStringLiteral("SLGDesc")).Value()).trimmed();
            Row r(cCount);
            r[cAgeDays] = whole(vb::NzDbl(rs->Fields(QStringLiteral("AgeInDaysAtGroupMove")).Value()));
            r[cAgeMonths] = whole(vb::NzDbl(rs->Fields(QStringLiteral("AgeInMonthsAtGroupMove")).Value()));
            r[cSort] = vb::Variant(dateKey(day, QStringLiteral("Z")));
            r[cDate] = vb::Variant(movementDayText(day));
            r[cType] = vb::Variant(primary ? QStringLiteral("Join Group") : QStringLiteral("Change Group"));
            // A primary entry on the birth day reads Born into; one on another day, or for an
            // animal with no birth movement, reads Purchased into.
            r[cEvent] = vb::Variant((primary ? (day == birthDay ? QStringLiteral("Born into ") : QStringLiteral("Purchased into "))
                                             : QStringLiteral("Moved to ")) + group);
            r[cToday] = whole(today - day);
            r[cUseType] = vb::Variant(primary ? QStringLiteral("P") : QStringLiteral("G"));
            r[cUseID] = vb::Variant(std::int32_t(vb::NzLng(rs->Fields(QStringLiteral("GPMID")).Value())));
            rows.push_back(std::move(r));
        }
        rs->Close();
    }

    // The sort has to be stable: a movement of subtype Z and a group entry on one day have equal
    // keys and keep the order in which they were added, movement first.
    if (blnSort)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a[cSort].ToString() < b[cSort].ToString(); });
    // The sizes belong to the text columns, with 0 for the numbers; UseDateSort needs 8 for A, six
    // digits and a letter.
    rsOut = jet::ado::MakeReportRecordset(
        {"AgeDays", "AgeMonths", "UseDateSort", "UseDate", "Type", "Event", "DaysFromPrevM", "DaysPrevToday", "PValue",
         "UseBatchNo", "UseType", "MoveIDType", "MoveSource", "UseID"},
        {JetType::Long, JetType::Long, JetType::Text, JetType::Text, JetType::Text, JetType::Text, JetType::Long,
         JetType::Long, JetType::Text, JetType::Text, JetType::Text, JetType::Text, JetType::Long, JetType::Long},
        std::move(rows), {0, 0, 8, 255, 255, 255, 0, 0, 255, 18, 1, 2, 0, 0});
}

} // namespace Animal_Reports
