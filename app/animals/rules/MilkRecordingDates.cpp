#include "app/animals/rules/MilkRecordingDates.h"

#include "app/Globals.h"
#include "app/animals/rules/CowLists.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace Animal_Functions {

namespace {

jet::Database& db() { return *xavora::g_dbDataSet; }

DateListPtr newDateList(long textSize)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, textSize);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

void addDate(jet::ado::Recordset& rs, long day, const QString& text)
{
    rs.AddNew();
    rs.Fields(QStringLiteral("Code")) = vb::Variant(static_cast<double>(day));
    rs.Fields(QStringLiteral("FullDescription")) = vb::Variant(text);
    rs.Update();
}

long codeOf(jet::ado::Recordset& rs) { return static_cast<long>(vb::NzDbl(rs.Fields(QStringLiteral("Code")).Value())); }

bool parsedDate(const QString& text, vb::Date& out) { return !text.trimmed().isEmpty() && vb::TryParseDate(text, out); }

std::shared_ptr<CAniHandling> newHandling()
{
    auto made = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    if (!made) vb::Raise(429, QStringLiteral("GetRecordingDatesRS"), QStringLiteral("ActiveX component can't create object"));
    return made;
}

} // namespace

void GetRecordingDatesRS(const QString& strLSType, DateListPtr& rsThisHerd, DateListPtr& rsAllDates, bool blnUseMonths,
                         bool blnOnlyLastDateInFinalMonth, std::int32_t lngTopN, const QString& strDateFrom,
                         const QString& strDateTo, bool blnDateOnlyAsText, bool blnCellCountRecordings,
                         bool blnAllDatesWhenNoIndividualRecordings)
{
    auto handling = newHandling();
    handling->GetRecordingDatesRS1(strLSType, rsThisHerd, rsAllDates, blnUseMonths, blnOnlyLastDateInFinalMonth, lngTopN,
                                   strDateFrom, strDateTo, blnDateOnlyAsText, blnCellCountRecordings,
                                   blnAllDatesWhenNoIndividualRecordings);
}

vb::Date GetLastRecordingDate(const QString& strLSType, bool blnCellCountRecordings)
{
    DateListPtr thisHerd, all;
    GetRecordingDatesRS(strLSType, thisHerd, all, false, false, 0, QString(), QString(), false, blnCellCountRecordings,
                        false);
    vb::Date last;
    if (thisHerd && thisHerd->RecordCount() > 0) {
        thisHerd->MoveFirst();
        last = vb::Date(static_cast<double>(codeOf(*thisHerd)));
    }
    if (thisHerd) thisHerd->Close();
    if (all) all->Close();
    return last;
}

bool MilkRecordingsExist(const QString& strLSType, bool blnUseValidDates)
{
    if (blnUseValidDates) {
        DateListPtr thisHerd, all;
        GetRecordingDatesRS(strLSType, thisHerd, all, false, false, 0, QString(), QString(), false, true, false);
        return thisHerd && thisHerd->RecordCount() > 0;
    }
    QString sql = QStringLiteral("SELECT DISTINCT MilkAn.MADate FROM MilkAn");
    if (!strLSType.trimmed().isEmpty())
        sql += QStringLiteral(" INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType = ") +
               ulvshared::SqlQuote(strLSType.trimmed());
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

DateListPtr LoadMilkYieldDatesRS(const QString& strLatestDate)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT Int(MilkAn.MADate) AS Day FROM MilkAn "
        "WHERE Nz(MilkAn.MAQty1,0) + Nz(MilkAn.MAQty2,0) + Nz(MilkAn.MAQty3,0) > 0 "
        "AND Int(MilkAn.MADate) >= (SELECT Int(Min(M.MoveDate)) FROM Movements AS M WHERE M.MoveLSID = MilkAn.MALSID)");
    vb::Date latest;
    if (parsedDate(strLatestDate, latest))
        sql += QStringLiteral(" AND MilkAn.MADate < ") + ulvshared::SqlDate(vb::DateOnly(latest) + 1.0);
    sql += QStringLiteral(" ORDER BY Int(MilkAn.MADate) DESC");
    auto list = newDateList(8);
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long day = static_cast<long>(vb::NzDbl(rs->Fields(0L).Value()));
        addDate(*list, day, vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")));
    }
    rs->Close();
    if (list->RecordCount() > 0) {
        list->MoveLast();
        list->MoveFirst();
    }
    return list;
}

QString GetRecordingDateInterval(const DateListPtr& rsDates, const QString& strChosenDate)
{
    QString result = QStringLiteral("A");
    DateListPtr list = rsDates ? rsDates : LoadMilkYieldDatesRS(strChosenDate);
    const long count = list->RecordCount();
    if (count == 0) return result;
    // A list handed in is put back where it was.
    const long position = rsDates ? rsDates->AbsolutePosition() : 0;
    list->MoveFirst();
    vb::Date chosen;
    bool found = true;
    if (parsedDate(strChosenDate, chosen)) {
        const long day = static_cast<long>(vb::DateOnly(chosen).serial);
        while (!list->EOF_() && codeOf(*list) != day) list->MoveNext();
        found = !list->EOF_();
    }
    if (found) {
        const long first = codeOf(*list);
        list->MoveNext();
        if (!list->EOF_()) {
            const long gap = first - codeOf(*list);
            if (gap < 5) result = QStringLiteral("WW");
            else if (gap < 20) result = QStringLiteral("M");
        }
    }
    if (rsDates && position > 0) rsDates->setAbsolutePosition(position);
    return result;
}

DateListPtr ThinRecordingDates(const DateListPtr& rsDates, const QString& strLatestDate, const QString& strInterval)
{
    DateListPtr list = rsDates ? rsDates : LoadMilkYieldDatesRS(strLatestDate);
    const QString interval = strInterval.toLower();
    if (interval != QStringLiteral("ww") && interval != QStringLiteral("m")) return list;
    auto thinned = newDateList(8);
    if (list->RecordCount() == 0) return thinned;
    list->MoveFirst();
    vb::Date threshold(static_cast<double>(codeOf(*list)));
    for (; !list->EOF_(); list->MoveNext()) {
        const vb::Date d(static_cast<double>(codeOf(*list)));
        if (d > threshold) continue;
        addDate(*thinned, static_cast<long>(d.serial), vb::NzStr(list->Fields(QStringLiteral("FullDescription")).Value()));
        while (threshold >= d)
            threshold = interval == QStringLiteral("ww") ? threshold - 7.0 : vb::DateAdd(QStringLiteral("m"), -1, threshold);
    }
    if (thinned->RecordCount() > 0) thinned->MoveFirst();
    return thinned;
}

vb::Date GetLastMilkAnalysisDate(const QString& strQueryName, const vb::Date& dtmEarliest)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    QString sql = QStringLiteral("SELECT Max(MilkAn.MADate) FROM MilkAn");
    if (!strQueryName.isEmpty()) {
        if (!plainName.match(strQueryName).hasMatch())
            vb::Raise(5, QStringLiteral("GetLastMilkAnalysisDate"), QStringLiteral("Invalid Query Name"));
        sql += QStringLiteral(" INNER JOIN [") + strQueryName + QStringLiteral("] AS Q ON MilkAn.MALSID = Q.XLSIDNo");
    }
    sql += QStringLiteral(" WHERE Nz(MilkAn.MAFat,0) + Nz(MilkAn.MAProtein,0) + Nz(MilkAn.MACellCount,0) > 0");
    if (dtmEarliest.serial != 0.0) sql += QStringLiteral(" AND MilkAn.MADate >= ") + ulvshared::SqlDate(dtmEarliest);
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::DateOnly(vb::CDate(v));
}

std::int32_t GetNoCowsForValidRecording(const QString& strLSType)
{
    auto& pf = *xavora::pf;
    const QString stored = pf.GetParameterField(QStringLiteral("BMHdForValidRec"), true);
    const auto value = static_cast<std::int32_t>(vb::Val(stored));
    if (value != 0) return value;
    auto sel = NewAnimalSelection();
    sel->SubQueryName = xavora::g->g_strPCID + QStringLiteral("TEMP_ANI_CONV_SUBQ");
    sel->Selection->Status = ASL_IN_MILK;
    sel->Selection->DateStatusAt = xavora::g->g_dtmToday;
    sel->Selection->DairyOnly = true;
    sel->Selection->LSIDType = strLSType.trimmed().isEmpty() ? QStringLiteral("B") : strLSType.trimmed();
    long inMilk = 0;
    auto rs = db().OpenRecordset(sel->sql(), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) ++inMilk;
    rs->Close();
    // 15 per cent, halves to the even number, at least 10 (2 in a demonstration data set).
    auto count = static_cast<std::int32_t>(std::nearbyint(inMilk * 0.15));
    const std::int32_t least = xavora::g->g_blnDemo ? 2 : 10;
    if (count < least) count = least;
    pf.Add_Amend_Parameter_Field(QStringLiteral("BMHdForValidRec"), QString::number(count));
    return count;
}

} // namespace Animal_Functions
