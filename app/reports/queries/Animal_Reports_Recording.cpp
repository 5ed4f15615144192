// The milk-recording entry queries: the rows of the bulk entry grid for one
// recording date, and the latest recording date of a stock type.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>

namespace Animal_Reports {

namespace {

using ulvshared::SqlDate;
using ulvshared::SqlQuote;

// A stored yield or analysis of the recording MA formatted, empty without one.
QString maFormatted(const QString& field, const char* fmt)
{
    // The test is on the recording's key, not on the field: after a left join a missing MAID means
    // that the animal has no recording. With field MAFat and "#0.00" a stored 3.456 reads 3.46.
    return QStringLiteral("IIf(IsNull(MA.MAID),'',Format(MA.") + field + QStringLiteral(",'") + QLatin1String(fmt) +
           QStringLiteral("'))");
}

// The total yield of the animal's latest stored recording before the date,
// from the given date expression on (empty: no lower limit), "#0.0"; empty
// when there is none.
QString previousTotal(const QString& animal, const QString& date, const QString& fromExpr)
{
    // The comparison is strict, so the recording of the date itself is never its own predecessor.
    // Jet's TOP 1 also returns ties, so the subquery relies on one recording per animal and date.
    QString where = QStringLiteral("P.MALSID = ") + animal + QStringLiteral(" AND P.MADate < ") + date;
    // A lower limit that is no date, such as Null for an animal without one, falls back to 1900
    // instead of making the comparison Null and losing the earlier recordings.
    if (!fromExpr.isEmpty())
        where += QStringLiteral(" AND P.MADate >= IIf(IsDate(") + fromExpr + QStringLiteral("),") + fromExpr +
                 QStringLiteral(",#01/01/1900#)");
    return QStringLiteral("Format((SELECT TOP 1 P.MAQty1 + P.MAQty2 + P.MAQty3 FROM MilkAn AS P WHERE ") + where +
           QStringLiteral(" ORDER BY P.MADate DESC),'#0.0')");
}

QString yieldColumns()
{
    // Both halves of the union in RecordingFileCompareQuery take these columns from here, which
    // keeps their order the same. PDiff is an empty column at this stage.
    return QStringLiteral("IIf(IsNull(MA.MAID),'',Format(MA.MAQty1 + MA.MAQty2 + MA.MAQty3,'#0.0')) AS CQtyTot, '' AS PDiff, ") +
           maFormatted(QStringLiteral("MAQty1"), "#0.0") + QStringLiteral(" AS MAQty1, ") +
           maFormatted(QStringLiteral("MAQty2"), "#0.0") + QStringLiteral(" AS MAQty2, ") +
           maFormatted(QStringLiteral("MAQty3"), "#0.0") + QStringLiteral(" AS MAQty3, ") +
           maFormatted(QStringLiteral("MAFat"), "#0.00") + QStringLiteral(" AS MAFat, ") +
           maFormatted(QStringLiteral("MAProtein"), "#0.00") + QStringLiteral(" AS MAProtein, ") +
           maFormatted(QStringLiteral("MALactose"), "#0.00") + QStringLiteral(" AS MALactose");
}

// The recordings of one date, as a table to join.
QString recordingsOf(const QString& date)
{
    // The date is filtered inside the derived table. As a WHERE condition after the left join it
    // would drop the animals that have no recording on that date.
    return QStringLiteral("(SELECT * FROM MilkAn WHERE MilkAn.MADate = ") + date + QStringLiteral(") AS MA");
}

// A reading of the parlour or hand-held device as a number, Null when it is none.
QString reading(const QString& field)
{
    // Null rather than 0 lets the hand-held sums tell a missing reading from a real zero.
    return QStringLiteral("IIf(IsNumeric(") + field + QStringLiteral("),CDbl(") + field + QStringLiteral("),Null)");
}

} // namespace

// Picks one source, tested in the order parlour, hand-held, file, and otherwise the selection and
// the other animals. Each branch builds an inner select that must offer LSIDType and the columns
// named in nameColumn and codeSortColumn, as the shared ORDER BY at the end refers to them. The
// type filter counts for the parlour only, the match text for the file only, and the ID method and
// the two "others" flags for the last branch only.
jet::RecordsetPtr RecordingFileCompareQuery(const QString& strQueryName, vb::Date dtmDate, bool blnOthersOnly,
                                            bool blnNoOthers, bool blnHandHeld, bool blnParlour,
                                            const QString& strLSIDType, const QString& strIDMethod, bool blnFile,
                                            const QString& strProgType)
{
    auto& g = *xavora::g;
    const QString date = SqlDate(dtmDate);
    // The name is put between square brackets in the SQL, and a bracket inside it would end the
    // identifier early. Error 5 is VB's invalid procedure call or argument.
    if (strQueryName.contains(u'[') || strQueryName.contains(u']'))
        vb::Raise(5, QStringLiteral("RecordingFileCompareQuery"), QStringLiteral("Invalid animal list name: ") + strQueryName);
    const QString query = QLatin1Char('[') + strQueryName + QLatin1Char(']');
    QString inner;
    // These names suit the selection's own columns; a branch whose columns differ changes them.
    QString codeSortColumn = QStringLiteral("XLSMgtCodeSort");
    QString nameColumn = QStringLiteral("XLSName");

    // Device readings are text, so each is tested with IsNumeric before conversion. In the total a
    // reading that is no number counts as 0, while its own column stays empty.
    if (blnParlour) {
        codeSortColumn = QStringLiteral("LSMgtCode");
        inner = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, MA.MAID, Livestock.LSMgtCode, "
                               "IIf(IsNull(MCS.MgtCodeSort),'',MCS.MgtCodeSort) AS XLSMgtCodeSort, PL.PMLSName AS XLSName, "
                               "'0.0' AS PQtyTot, Format(IIf(IsNumeric(PL.PMRec1),CDbl(PL.PMRec1),0) + "
                               "IIf(IsNumeric(PL.PMRec2),CDbl(PL.PMRec2),0) + IIf(IsNumeric(PL.PMRec3),CDbl(PL.PMRec3),0),'#0.0') AS CQtyTot, "
                               "'' AS PDiff, ");
        // The sixth character of the field name is its digit, so PMRec2 becomes MAQty2.
        for (const char* f : {"PMRec1", "PMRec2", "PMRec3"}) {
            const QString pl = QStringLiteral("PL.") + QLatin1String(f);
            inner += QStringLiteral("IIf(IsNumeric(") + pl + QStringLiteral("),Format(CDbl(") + pl +
                     QStringLiteral("),'#0.0'),'') AS MAQty") + QLatin1Char(f[5]) + QStringLiteral(", ");
        }
        // A device value of zero, or one that is no number, gives way to the stored analysis:
        // '4.1' shows 4.10, while '0' with a stored 3.9 shows 3.90.
        for (const auto& [pl, ma] : {std::pair{"PMFat", "MAFat"}, std::pair{"PMProtein", "MAProtein"}}) {
            const QString p = QStringLiteral("PL.") + QLatin1String(pl);
            inner += QStringLiteral("IIf(IsNumeric(") + p + QStringLiteral("),IIf(CDbl(") + p +
                     QStringLiteral(")<>0,Format(CDbl(") + p + QStringLiteral("),'#0.00'),") +
                     maFormatted(QLatin1String(ma), "#0.00") + QStringLiteral("),") +
                     maFormatted(QLatin1String(ma), "#0.00") + QStringLiteral(") AS ") + QLatin1String(ma) +
                     QStringLiteral(", ");
        }
        inner += maFormatted(QStringLiteral("MALactose"), "#0.00") + QStringLiteral(" AS MALactose, ");
        // The left joins start from the device rows, so a row whose animal is not found still
        // appears. Only rows of the date that are not yet marked as processed are taken.
        inner += QStringLiteral("IIf(IsNumeric(PL.PMCellBScan),IIf(CDbl(PL.PMCellBScan)<>0,PL.PMCellBScan,"
                                "IIf(IsNumeric(MA.MATBC),MA.MATBC,0)),MA.MACellCount) AS MACellCount, MA.MASampleID "
                                "FROM ((PARLOUR_LINKS_MILK_IN_MAIN AS PL LEFT JOIN Livestock ON PL.PMLSIDNo = Livestock.LSIDNo) "
                                "LEFT JOIN MgtCodeSort AS MCS ON MCS.LSIDNo = Livestock.LSIDNo) LEFT JOIN ") +
                 recordingsOf(date) +
                 QStringLiteral(" ON MA.MALSID = Livestock.LSIDNo WHERE PL.PMRecDate = ") + date +
                 QStringLiteral(" AND PL.PMProcessed = False");
        // With a type given, device rows without a matching animal drop out, because their type is
        // Null and the comparison fails.
        if (!strLSIDType.isEmpty()) inner += QStringLiteral(" AND Livestock.LSIDType = ") + SqlQuote(strLSIDType);
    } else if (blnHandHeld) {
        codeSortColumn = QStringLiteral("LSMgtCode");
        // Every milk reading of the device is a row of its own.
        const QString pb = QStringLiteral("(SELECT UseLSID, MilkRec1 AS Rec1, MilkRec2 AS Rec2, MilkRec3 AS Rec3 "
                                          "FROM POCKET_BOV_IN_MAIN WHERE UseDSID = -3) AS PB");
        // The stored quantity and the new reading are added, and the result is empty only if both
        // are missing. A reading of 12.5 with 10 stored gives 22.5, the same reading with nothing
        // stored gives 12.5, and a zero reading alone gives 0.0.
        auto sumOf = [](const QString& rec, const QString& stored) {
            return QStringLiteral("IIf(IsNull(") + reading(rec) + QStringLiteral(") AND IsNull(") + stored +
                   QStringLiteral("),'',Format(Nz(") + reading(rec) + QStringLiteral(",0) + Nz(") + stored +
                   QStringLiteral(",0),'#0.0'))");
        };
        // The inner join limits the rows to the selected animals, and the left joins keep those
        // without a reading. Missing parts count as 0 in the total, so it reads 0.0 where the
        // single milkings are empty. PrevRecording is true when a recording is already stored for
        // the date and may therefore be part of the sums.
        inner = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, MA.MAID, Livestock.LSMgtCode, "
                               "IIf(IsNull(MCS.MgtCodeSort),'',MCS.MgtCodeSort) AS XLSMgtCodeSort, TQ.XLSName, ") +
                previousTotal(QStringLiteral("Livestock.LSIDNo"), date, {}) +
                QStringLiteral(" AS PQtyTot, Format(Nz(") + reading(QStringLiteral("PB.Rec1")) + QStringLiteral(",0) + Nz(") +
                reading(QStringLiteral("PB.Rec2")) + QStringLiteral(",0) + Nz(") + reading(QStringLiteral("PB.Rec3")) +
                QStringLiteral(",0) + Nz(MA.MAQty1,0) + Nz(MA.MAQty2,0) + Nz(MA.MAQty3,0),'#0.0') AS CQtyTot, '' AS PDiff, ") +
                sumOf(QStringLiteral("PB.Rec1"), QStringLiteral("MA.MAQty1")) + QStringLiteral(" AS MAQty1, ") +
                sumOf(QStringLiteral("PB.Rec2"), QStringLiteral("MA.MAQty2")) + QStringLiteral(" AS MAQty2, ") +
                sumOf(QStringLiteral("PB.Rec3"), QStringLiteral("MA.MAQty3")) + QStringLiteral(" AS MAQty3, ") +
                maFormatted(QStringLiteral("MAFat"), "#0.00") + QStringLiteral(" AS MAFat, ") +
                maFormatted(QStringLiteral("MAProtein"), "#0.00") + QStringLiteral(" AS MAProtein, ") +
                maFormatted(QStringLiteral("MALactose"), "#0.00") + QStringLiteral(" AS MALactose, ") +
                QStringLiteral("MA.MACellCount, MA.MASampleID, IIf(IsNull(MA.MAID),False,True) AS PrevRecording "
                               "FROM (((") + query +
                QStringLiteral(" AS TQ INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) "
                               "LEFT JOIN MgtCodeSort AS MCS ON MCS.LSIDNo = Livestock.LSIDNo) LEFT JOIN ") +
                recordingsOf(date) + QStringLiteral(" ON MA.MALSID = Livestock.LSIDNo) LEFT JOIN ") + pb +
                QStringLiteral(" ON PB.UseLSID = Livestock.LSIDNo");
    } else if (blnFile) {
        // The imported recordings of the date, one row per file line, with the
        // selected cow its line number or management code matched.  Match text
        // "N": lines matched by number only, without the selection's columns.
        const bool byLine = strProgType == QLatin1String("N");
        // Lines matched by number look for the previous total under the same line number.
        // Otherwise the animal is used, no further back than its calving date in the selection; a
        // line whose animal is not selected has no such date and so no real lower limit.
        const QString prev = byLine
            ? QStringLiteral("Format((SELECT TOP 1 P.XMAQty1 + P.XMAQty2 + P.XMAQty3 FROM XMilkAn AS P "
                             "WHERE P.XMALineNo = XMA.XMALineNo AND P.XMADate < ") + date +
                  QStringLiteral(" ORDER BY P.XMADate DESC),'#0.0')")
            : previousTotal(QStringLiteral("XMA.XMALSID"), date, QStringLiteral("TQ.MRecPrevCalvedDate"));
        // The file line's management code split as the code sort table splits it.
        const QString code = QStringLiteral("Trim(Nz(XMA.XMALineNo,''))");
        // The code is split at its first space: "12 A" gives "12" and "A", joined again as "12A".
        // A code without a space has an empty right part.
        const QString left = QStringLiteral("Trim(IIf(InStr(%1, ' ') > 0, Left(%1, InStr(%1, ' ') - 1), %1))").arg(code);
        const QString right = QStringLiteral("Trim(IIf(InStr(%1, ' ') > 0, Mid(%1, InStr(%1, ' ') + 1), ''))").arg(code);
        const QString stripped = QStringLiteral("(%1 & %2)").arg(left, right);
        // Padding makes numbers compare correctly as text: 9 becomes 000009@@ and comes before
        // 000010@@. "12A" is no number and becomes 12A@@. A number longer than six digits keeps
        // its last six.
        const QString sortKey = QStringLiteral("IIf(IsNumeric(%1), Right('000000' & %1, 6) & '@@', %1 & '@@')").arg(stripped);
        // Both forms return the same column names, with constants where the selection's values are
        // not wanted. The left joins keep file lines that match no selected animal, and the IIf
        // tests turn their missing values into empty strings or 0.
        inner = QStringLiteral("SELECT XMA.XMALSID AS LSIDNo, ") +
                (byLine ? QStringLiteral("'' AS LSIDType, ") : QStringLiteral("IIf(IsNull(TQ.XLSIDNo),'',Livestock.LSIDType) AS LSIDType, ")) +
                QStringLiteral("XMA.XMAID AS MAID, XMA.XMASampleID AS SeqNo1, XMA.XMALineNo AS LSMgtCode, ") +
                (byLine ? QStringLiteral("'' AS XLSMgtCodeSort, '' AS XLSName, ")
                        : QStringLiteral("IIf(IsNull(TQ.XLSMgtCodeSort),'',TQ.XLSMgtCodeSort) AS XLSMgtCodeSort, "
                                         "IIf(IsNull(TQ.XLSName),'',TQ.XLSName) AS XLSName, ")) +
                QStringLiteral("XMA.XMASampleID AS SeqNo2, ") +
                prev + QStringLiteral(" AS PQtyTot, Format(XMA.XMAQty1 + XMA.XMAQty2 + XMA.XMAQty3,'#0.0') AS CQtyTot, "
                                      "'' AS PDiff, Format(XMA.XMAQty1,'#0.0') AS MAQty1, Format(XMA.XMAQty2,'#0.0') AS MAQty2, "
                                      "Format(XMA.XMAQty3,'#0.0') AS MAQty3, Format(XMA.XMAFat,'#0.00') AS MAFat, "
                                      "Format(XMA.XMAProtein,'#0.00') AS MAProtein, Format(XMA.XMALactose,'#0.00') AS MALactose, "
                                      "XMA.XMACellCount AS MACellCount, XMA.XMASampleID AS MASampleID, ") +
                left + QStringLiteral(" AS MgtCodeLeft, ") + right + QStringLiteral(" AS MgtCodeRight, ") + stripped +
                QStringLiteral(" AS MgtCodeStripped, ") + sortKey + QStringLiteral(" AS MgtCodeSort, ") +
                (byLine ? QStringLiteral("'' AS MRecPrevCalvedDate, 0 AS MRecPrevCalvedDateSort ")
                        : QStringLiteral("TQ.MRecPrevCalvedDate, IIf(IsNull(TQ.MRecPrevCalvedDateSort),0,"
                                         "TQ.MRecPrevCalvedDateSort) AS MRecPrevCalvedDateSort ")) +
                QStringLiteral("FROM (XMilkAn AS XMA LEFT JOIN ") + query +
                QStringLiteral(" AS TQ ON TQ.XLSIDNo = XMA.XMALSID) LEFT JOIN Livestock ON "
                               "Livestock.LSIDNo = XMA.XMALSID WHERE XMA.XMADate = ") +
                date;
    } else {
        // UNION ALL pairs columns by position and takes the names from the first member, so both
        // selects must list the same columns in the same order.
        QStringList members;
        if (!blnOthersOnly) {
            // With "MGT" the code shown is the management code of the animal's own record,
            // otherwise the ID that the selection supplies.
            const QString code = strIDMethod == QLatin1String("MGT") ? QStringLiteral("Livestock.LSMgtCode")
                                                                     : QStringLiteral("TQ.XLSMROID");
            members << QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, MA.MAID, ") + code +
                           QStringLiteral(" AS LSMgtCode, TQ.XLSMgtCodeSort, TQ.XLSName, ") +
                           previousTotal(QStringLiteral("Livestock.LSIDNo"), date, QStringLiteral("TQ.MRecPrevCalvedDate")) +
                           QStringLiteral(" AS PQtyTot, ") + yieldColumns() +
                           QStringLiteral(", MA.MACellCount, MA.MASampleID FROM (") + query +
                           QStringLiteral(" AS TQ INNER JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) LEFT JOIN ") +
                           recordingsOf(date) + QStringLiteral(" ON MA.MALSID = Livestock.LSIDNo");
        }
        if (!blnNoOthers) {
            // Standing alone, this member names its own column, and the sort has to follow. Behind
            // the selection it uses XLSName like the first member.
            if (blnOthersOnly) nameColumn = QStringLiteral("LSName");
            members << QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, MA.MAID, '' AS LSMgtCode, "
                                      "'' AS XLSMgtCodeSort, Livestock.LSName AS ") + nameColumn + QStringLiteral(", ") +
                           previousTotal(QStringLiteral("Livestock.LSIDNo"), date, {}) + QStringLiteral(" AS PQtyTot, ") +
                           yieldColumns() + QStringLiteral(", MA.MATBC AS MACellCount, MA.MASampleID FROM Livestock LEFT JOIN ") +
                           recordingsOf(date) +
                           QStringLiteral(" ON MA.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE 'M*'");
        }
        // Both flags leave no member: no query (callers never ask so).
        if (members.isEmpty())
            vb::Raise(5, QStringLiteral("RecordingFileCompareQuery"), QStringLiteral("Neither the selection nor the others."));
        inner = members.join(QStringLiteral(" UNION ALL "));
    }
    // The outer select lets ORDER BY use the aliases of whichever branch was built. Rows are
    // grouped by the first letter of the type; within M they go by name, within other letters by
    // the code column. Types B1 and M1 therefore give the B1 animals by code, then the M1 animals
    // by name.
    const QString sql = QStringLiteral("SELECT * FROM (") + inner +
                        QStringLiteral(") AS CMP ORDER BY Left(CMP.LSIDType,1), IIf(Left(CMP.LSIDType,1) = 'M', CMP.") +
                        nameColumn + QStringLiteral(", CMP.") + codeSortColumn + QStringLiteral(")");
    return g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}

// Returns the latest recording date, strictly before dtmBefore if that is given. When nothing is
// found blnNoneOut becomes true and a substitute date is still returned, so the flag and not the
// date tells the two cases apart. For imported recordings the stock type and its letters play no
// part.
vb::Date GetPrevRecordingDate(const QString& strLSIDType, bool& blnNoneOut, vb::Date dtmDefault,
                              const QString& strTypeLetters, vb::Date dtmBefore, bool blnImported)
{
    auto& g = *xavora::g;
    blnNoneOut = false;
    QString sql;
    if (blnImported) {
        sql = QStringLiteral("SELECT Max(XMilkAn.XMADate) AS LastDate FROM XMilkAn");
        // A serial of 0 stands for no date given, here and for the default date below.
        if (dtmBefore.serial != 0) sql += QStringLiteral(" WHERE XMilkAn.XMADate < ") + SqlDate(dtmBefore);
    } else {
        // The type's first letter and one of the letters given; else a
        // one-letter code takes every type beginning with it.
        QString typeCondition;
        if (!strTypeLetters.isEmpty()) {
            // The letters end up inside a LIKE character class, where a bracket or a hyphen would
            // change the meaning of the pattern; hence letters and digits only.
            static const QRegularExpression letters(QStringLiteral("^[A-Za-z0-9]+$"));
            if (!letters.match(strTypeLetters).hasMatch())
                vb::Raise(5, QStringLiteral("GetPrevRecordingDate"), QStringLiteral("Invalid type letters: ") + strTypeLetters);
            // Type M1 with the letters 12 gives the pattern M[12], which matches M1 and M2 but not
            // M3 or M12. An opening bracket as the type's first character is wrapped so that LIKE
            // takes it literally.
            typeCondition = QStringLiteral("Livestock.LSIDType LIKE ") +
                            SqlQuote(ulvshared::SqlEscape(strLSIDType.left(1)).replace(u'[', QStringLiteral("[[]")) +
                                     u'[' + strTypeLetters + u']');
        } else if (strLSIDType.size() == 1) {
            // The code M becomes M*, the DAO wildcard form, and takes in M itself as well as M1
            // and M2.
            typeCondition = QStringLiteral("Livestock.LSIDType LIKE ") + SqlQuote(strLSIDType + QLatin1Char('*'));
        } else {
            // A longer code, and likewise an empty one, has to match exactly.
            typeCondition = QStringLiteral("Livestock.LSIDType = ") + SqlQuote(strLSIDType);
        }
        sql = QStringLiteral("SELECT Max(MilkAn.MADate) AS LastDate FROM MilkAn INNER JOIN Livestock ON "
                             "MilkAn.MALSID = Livestock.LSIDNo WHERE ") + typeCondition;
        if (dtmBefore.serial != 0) sql += QStringLiteral(" AND MilkAn.MADate < ") + SqlDate(dtmBefore);
    }
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    vb::Variant last;
    // Max returns a row even when no recording matches, with Null in it. It is therefore the
    // IsDate test below, not the end-of-file test, that detects the empty case.
    if (!rs->EOF_()) last = rs->Fields(QStringLiteral("LastDate")).Value();
    rs->Close();
    if (vb::IsDate(last)) return vb::CDate(last);
    blnNoneOut = true;
    // The caller's default comes first, then the date held in the globals if it is valid, and last
    // a default-constructed date.
    if (dtmDefault.serial != 0) return dtmDefault;
    return vb::IsDate(g.g_dtmPOTranDate) ? vb::CDate(g.g_dtmPOTranDate) : vb::Date();
}

// Opens the stored recordings of type M1 animals for the calendar month containing the given date
// and hands them over in rsOut, ordered by date and animal.
void GetMonthRecordingsRS(jet::RecordsetPtr& rsOut, vb::Date dtmDate)
{
    const vb::Date first = vb::DateSerial(vb::Year(dtmDate), vb::Month(dtmDate), 1);
    // For 15 February 2024 the first day is 1 February and the last 29 February. The query then
    // asks for dates before 1 March, so a recording with a time of day on the last day is still
    // included.
    const vb::Date last = vb::DateAdd(QStringLiteral("m"), 1, first) - 1.0;
    rsOut = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT MilkAn.* FROM MilkAn INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo "
                       "WHERE Livestock.LSIDType = 'M1' AND MilkAn.MADate >= %1 AND MilkAn.MADate < %2 "
                       "ORDER BY MilkAn.MADate, MilkAn.MALSID")
            .arg(SqlDate(first), SqlDate(last + 1.0)),
        jet::dbOpenSnapshot);
    // DAO knows the full RecordCount of a snapshot only after its last row has been visited. The
    // test comes first because moving in an empty recordset raises an error.
    if (!rsOut->EOF_()) {
        rsOut->MoveLast();
        rsOut->MoveFirst();
    }
}

} // namespace Animal_Reports
