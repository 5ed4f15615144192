// Read-only questions about animals and their records: one field of an
// animal, the top of a dam line, calvings, the last milk recording, Johne's
// test dates, movement links of a customer and the animal group and stock
// location pick lists.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QSet>
#include <QStringList>
#include <cmath>
#include <set>

using ulvshared::SqlQuote;

namespace {

// The recordset has no connection or query behind it, so its fields must be appended before this
// call: ADO takes no new fields once a recordset is open. The client cursor is what lets such a
// recordset hold its rows in memory.
void openInMemory(jet::ado::Recordset& rs)
{
    rs.setCursorLocation(jet::ado::adUseClient);
    rs.Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
}

} // namespace

// Any vb::Error raised here, including the two below, ends in an error box and an Empty result, so
// callers need no handler of their own. A field that holds Null comes back as Null, which is how a
// blank value differs from a failed lookup.
vb::Variant PublicFunctions::GetLSField(std::int32_t lngLSIDNoIn, const QString& strFieldRqdIn)
{
    const QString source = QStringLiteral("GetLSField");
    try {
        // The field name is joined into the SQL as it stands, so it has to be checked before the
        // query text is built.
        ulvshared::RequireSafeFieldName(strFieldRqdIn, source);
        auto rs = db().OpenRecordset(QStringLiteral("SELECT ") + strFieldRqdIn
                                         + QStringLiteral(" FROM Livestock WHERE LSIDNo = ") + QString::number(lngLSIDNoIn),
                                     jet::dbOpenSnapshot);
        if (rs->EOF_())
            vb::Raise(33510, source, QStringLiteral("No Record returned for LSIDNo ") + QString::number(lngLSIDNoIn));
        // No row and several rows raise separate numbers. The read that follows needs the count to
        // leave the recordset on a row.
        if (stocksql::CountRows(*rs) != 1)
            vb::Raise(33511, source, QStringLiteral("Multiple Records returned for LSIDNo ") + QString::number(lngLSIDNoIn));
        return rs->Fields(0).Value();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return vb::Variant();
    }
}

// An animal without a dam is its own answer. With 12 out of 7, 7 out of 3 and no dam for 3, the
// walk makes three lookups and returns 3.
std::int32_t PublicFunctions::GetMostAncientDam(std::int32_t lngIDIn, const jet::RecordsetPtr& varrsIn)
{
    // The walk up the dam line stops at an animal without a dam (0 or no value
    // recorded) and at a dam link that leads back to an animal already on the
    // line, so damaged dam links can neither loop nor fail.
    DAO_ADO_Functions dao;
    std::set<std::int32_t> onLine;
    std::int32_t current = lngIDIn;
    for (;;) {
        // A recordset passed in is moved at each step and is not put back, so a caller looping
        // over it loses its place. Without one, each step runs its own query for a single animal.
        jet::RecordsetPtr rs = varrsIn;
        if (!rs)
            rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Livestock WHERE LSIDNo = ") + QString::number(current),
                                    jet::dbOpenSnapshot);
        // This applies to the starting animal and to each dam reached: a number that cannot be
        // aligned to a row raises 2099 instead of ending the walk.
        if (!dao.AlignDAORS(rs, QString::number(current), QStringLiteral("LSIDNo")))
            vb::Raise(2099, QStringLiteral("GetMostAncientDam"),
                      QString::number(current) + QStringLiteral(" I can't find my Mummy!"));
        const vb::Variant dam = (*rs)(QStringLiteral("LSDamID"));
        if (dam.IsNull() || dam.IsEmpty() || dam.ToLong() == 0) return current;
        // The animal goes on the line before its dam is tested, so one recorded as its own dam
        // also stops here. If 12 has dam 7 and 7 has dam 12, the second step finds 12 already on
        // the line and returns 7.
        onLine.insert(current);
        const std::int32_t next = dam.ToLong();
        if (onLine.count(next)) return current;
        current = next;
    }
}

// A calving of the animal on the day of the date (whatever time of day it
// or the calving carries).
bool PublicFunctions::DoesCalvingRecordExist(std::int32_t lLSID, vb::Date dtmCalved)
{
    // Dropping the time gives a range from midnight up to, but not including, the next midnight. A
    // date of 3 March 14:30 thus finds a calving stored at 08:00 that day and none from 4 March.
    const vb::Date day = vb::DateSerial(vb::Year(dtmCalved), vb::Month(dtmCalved), vb::Day(dtmCalved));
    // Jet reads a date between # signs month first, hence DateToUSstr. The DSFixed test also drops
    // usage rows that have no Deadstock match, although the join is a LEFT JOIN.
    auto rs = db().OpenRecordset(
        QStringLiteral("SELECT * FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE UseLSID = ")
            + QString::number(lLSID) + QStringLiteral(" AND UseDate >= #") + DateToUSstr(day)
            + QStringLiteral("# AND UseDate < #") + DateToUSstr(day + 1.0) + QStringLiteral("# AND Deadstock.DSFixed = 'B'"),
        jet::dbOpenSnapshot);
    return !rs->EOF_();
}

// An animal number of 0 or less takes the latest recording of any animal. No recording gives 0 and
// an empty date, so the date tells that case apart from a recording whose yields add up to 0.
float PublicFunctions::GetLastMilkRecording(std::int32_t lngLSID, vb::Date* dtmRecDateOut)
{
    QString sql = QStringLiteral("SELECT TOP 1 MilkAn.MADate, MilkAn.MAQty1, MilkAn.MAQty2, MilkAn.MAQty3 FROM MilkAn");
    if (lngLSID > 0) sql += QStringLiteral(" WHERE MilkAn.MALSID = ") + QString::number(lngLSID);
    sql += QStringLiteral(" ORDER BY MilkAn.MADate DESC");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        if (dtmRecDateOut) *dtmRecDateOut = vb::Date();
        return 0.0f;
    }
    float total = 0.0f;
    for (const char* f : {"MAQty1", "MAQty2", "MAQty3"}) {
        const vb::Variant v = (*rs)(QString::fromLatin1(f));
        if (v.IsNull()) vb::Raise(94);   // a missing yield: invalid use of Null
        total += vb::CSng(v);
    }
    // The date is written only after all three yields have been added, so a missing yield raises
    // with the caller's date untouched.
    if (dtmRecDateOut) *dtmRecDateOut = vb::CDate((*rs)(QStringLiteral("MADate")));
    return total;
}

// Code holds the day number, used for sorting and matching, and FullDescription the text. The
// caller's pointer is replaced only once the list is complete, so an error on the way leaves it as
// it was.
void PublicFunctions::LoadJohnesTestDates(std::shared_ptr<jet::ado::Recordset>& rsDates, const QString& sIncludeDates)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 8);
    openInMemory(*rs);
    QSet<qint64> seen;
    auto add = [&](vb::Date d) {
        // The whole part of a date serial is the day and the fraction is the time: 45292.75, 18:00
        // on 1 January 2024, gives Code 45292 and the text 01/01/24.
        const qint64 day = static_cast<qint64>(std::floor(d.serial));
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(static_cast<double>(day));
        rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")));
        rs->Update();
        // Extra dates are recorded here too, so one given twice in sIncludeDates is listed once.
        seen.insert(day);
    };
    auto dates = db().OpenRecordset(QStringLiteral("SELECT DISTINCT JADate FROM JohnesAn ORDER BY JADate DESC"),
                                    jet::dbOpenSnapshot);
    for (; !dates->EOF_(); dates->MoveNext()) {
        const vb::Variant v = (*dates)(QStringLiteral("JADate"));
        if (!v.IsNull()) add(vb::CDate(v));
    }
    if (!sIncludeDates.isEmpty()) {
        for (const QString& part : sIncludeDates.split(QLatin1Char('|'))) {
            // Parts between the bars that are not dates are passed over without an error.
            if (!vb::IsDate(vb::Variant(part))) continue;
            const vb::Date d = vb::CDate(vb::Variant(part));
            if (!seen.contains(static_cast<qint64>(std::floor(d.serial)))) add(d);
        }
        // Extra dates are added after the query's rows, so the order must be made again. It has to
        // use Code, as the dd/mm/yy text would sort by day of the month.
        rs->setSort(QStringLiteral("Code DESC"));
    }
    // Adding rows leaves the last one current, and ADO raises an error on MoveFirst when there are
    // no rows.
    if (rs->RecordCount() > 0) rs->MoveFirst();
    rsDates = rs;
}

void PublicFunctions::LoadJohnesResultsBy(std::shared_ptr<jet::ado::Recordset>& rsResultsBy)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adVarChar, 1);
    // Six characters is the length of "Result", so a longer description needs a larger field.
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 6);
    openInMemory(*rs);
    for (const auto& [code, desc] : {std::pair{"C", "Code"}, std::pair{"R", "Result"}}) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(QString::fromLatin1(code));
        rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(QString::fromLatin1(desc));
        rs->Update();
    }
    rs->MoveFirst();
    rsResultsBy = rs;
}

bool PublicFunctions::MovementsLinkedToNAID(std::int32_t lngNAIDIn)
{
    QString kinds = g ? g->g_cnstValidAniLSTypes.ToString() : QStringLiteral("B,G,P,D,S,V,O");
    // Without its commas the list fits a Jet character class: "B,G,P" becomes [BGP]*, any type
    // starting with one of those letters.
    kinds.remove(QLatin1Char(','));
    const QString naid = QString::number(lngNAIDIn);
    // Types starting with B count whatever their STBNoFlag, the others only when it is True. The
    // brackets around each OR matter because AND binds tighter. The LEFT JOINs keep movements
    // without an invoice, which can still match on their destination.
    const QString sql =
        QStringLiteral("SELECT * FROM ((((Movements LEFT JOIN Livestock ON Livestock.LSIDNo = Movements.MoveLSID) "
                       "LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType) "
                       "LEFT JOIN Invoice ON Invoice.InvID = Movements.MoveInvID) "
                       "LEFT JOIN Customers AS CustSrc ON CustSrc.NAID = Invoice.InvSorDestID) "
                       "LEFT JOIN Customers AS CustDest ON CustDest.NAID = Movements.MoveDestination "
                       "WHERE (Livestock.LSIDType LIKE 'B*' OR (Livestock.LSIDType LIKE '[")
        + kinds + QStringLiteral("]*' AND StockTypes.STBNoFlag = True)) AND Movements.MoveType LIKE '[YMN]' "
                                 "AND (Invoice.InvSorDestID = ") + naid
        + QStringLiteral(" OR Movements.MoveDestination = ") + naid + QStringLiteral(")");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    return !rs->EOF_();
}

// strType is also an output: it comes back in upper case. Errors are raised to the caller, with no
// box shown.
void PublicFunctions::LoadLSGroups(jet::RecordsetPtr& rsOut, QString& strType, bool blnLocations, bool blnDynaset,
                                   const QString& strOrderClauseIn, bool blnIncFixedHeadings,
                                   const QString& strSLGNosToExclude, bool blnExcludeDiary,
                                   bool blnReverseSLGNoAndSLGDesc, const QString& strSLGNosToInclude,
                                   bool blnReturnRB209CropGroup, bool blnDairyOnly,
                                   const QString& strSLGTypesToExclude)
{
    const QString source = QStringLiteral("UlvShared:PublicFunctions:LoadLSGroups");
    auto invalid = [&]() {
        vb::Raise(-2147220503, source, QStringLiteral("Invalid Call on Loading Livestock Groups"));
    };
    const QString upper = strType.toUpper();
    const bool special = upper == QStringLiteral("**") || upper == QStringLiteral("NR") || upper.startsWith(QLatin1Char('Z'));
    // Apart from the special types, only one character, or one followed by a digit, passes: "b1"
    // is taken as "B1", while "BX" is refused.
    const bool shaped = special || upper.size() == 1 || (upper.size() == 2 && upper.at(1).isDigit());
    if (!shaped) invalid();
    strType = upper;
    if (!special) {
        // Without the global state the list is empty, so only the special types can be loaded.
        const QString valid = g ? g->g_cnstValidLSTypes.ToString() : QString();
        if (!valid.contains(strType.at(0))) invalid();
    }

    QString sql;
    // The dynaset reads StockLocGroup alone, and the reversed columns and crop group text apply
    // only to the snapshot.
    if (blnDynaset) {
        sql = QStringLiteral("SELECT SLGNo, SLGDesc, SLGDFalt, SLGType, SLGNAID, SLGCC, SLGRevNom FROM StockLocGroup ");
    } else {
        sql = blnReverseSLGNoAndSLGDesc ? QStringLiteral("SELECT SLGDesc, SLGNo, ") : QStringLiteral("SELECT SLGNo, SLGDesc, ");
        sql += QStringLiteral("SLGDFalt, SLGType, SLGNAID, SLGCC, STName, SLGRevNom ");
        if (blnReturnRB209CropGroup)
            sql += QStringLiteral(", iif(SLGType = 'ZS', iif(isNull(RB209CropGroup.RBCGID), '', RB209CropGroup.RBCGDesc), '') AS RBCGDesc ");
        sql += QStringLiteral("FROM ( StockLocGroup LEFT JOIN StockTypes on StockTypes.STType = StockLocGroup.SLGType) ");
        if (blnReturnRB209CropGroup)
            sql += QStringLiteral("LEFT JOIN RB209CropGroup ON StockLocGroup.SLGNAID = RB209CropGroup.RBCGID ");
    }
    // Two characters must match exactly. Other lengths are prefixes, so "B" finds B, B1 and B2,
    // and "**" finds every type that is not Null.
    if (strType.size() == 2 && strType != QStringLiteral("**"))
        sql += QStringLiteral("WHERE (SLGType = ") + SqlQuote(strType) + QStringLiteral(") ");
    else
        sql += QStringLiteral("WHERE (SLGType LIKE ") + SqlQuote(strType == QStringLiteral("**") ? QStringLiteral("*")
                                                                                            : stocksql::LikeLiteral(strType) + QStringLiteral("*"))
               + QStringLiteral(") ");
    // SLGNo separates locations from groups. Number 85 is neither a location nor an ordinary
    // group, and appears only with blnIncFixedHeadings, which has no effect on locations.
    if (blnLocations)
        sql += (strType == QStringLiteral("ZR") || strType == QStringLiteral("**")) ? QStringLiteral("AND (SLGNO <= 79) ")
                                                                                  : QStringLiteral("AND (SLGNO <= 9) ");
    else
        sql += blnIncFixedHeadings ? QStringLiteral("AND (SLGNo > 79) ") : QStringLiteral("AND (SLGNo > 100) ");
    if (!strSLGNosToExclude.isEmpty())
        sql += QStringLiteral("AND (SLGNo NOT IN (") + stocksql::NumberList(strSLGNosToExclude, source) + QStringLiteral(")) ");
    // Both lists apply together, so a number in each of them is left out.
    if (!strSLGNosToInclude.isEmpty())
        sql += QStringLiteral("AND (SLGNo IN (") + stocksql::NumberList(strSLGNosToInclude, source) + QStringLiteral(")) ");
    // The "**" type does not start with B, so blnExcludeDiary filters its rows, B types included,
    // while blnDairyOnly does nothing for it.
    if (blnExcludeDiary && !strType.startsWith(QLatin1Char('B'))) sql += QStringLiteral("AND (STBNoFlag) = True ");
    if (blnDairyOnly && strType.startsWith(QLatin1Char('B'))) sql += QStringLiteral("AND Not STBNoFlag ");
    if (!strSLGTypesToExclude.isEmpty())
        sql += QStringLiteral("AND (SLGType NOT IN (") + stocksql::QuotedList(strSLGTypesToExclude) + QStringLiteral(")) ");
    if (strOrderClauseIn.isEmpty()) {
        sql += QStringLiteral("ORDER BY SLGDesc");
    } else {
        // The caller's order text goes into the SQL unquoted, so the check must come before it is
        // appended.
        stocksql::RequireSafeOrder(strOrderClauseIn, source);
        sql += QStringLiteral("ORDER BY ") + strOrderClauseIn;
    }
    auto rs = db().OpenRecordset(sql, blnDynaset ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
    stocksql::CountRows(*rs);
    rsOut = rs;
}
