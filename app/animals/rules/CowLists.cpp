/*
 * Answers questions about the animals in the open data set and hands back lists of them. Most
 * functions make a selection object, give it a subquery name carrying the PC's id, set criteria
 * and the columns wanted, and run the SELECT that sql() builds against the shared database. Where
 * a further filter or join is needed on the result, that SELECT is first saved as a temporary
 * query and dropped again afterwards. The treatment and ear-tag functions write their own SQL
 * instead. Functions that return a recordset leave it open for the caller; those that return a
 * single fact close theirs.
 */
#include "app/animals/rules/CowLists.h"

#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Format.h"
#include "platform/vb/Error.h"

namespace Animal_Functions {

namespace {

// The global is read again at each call, so the data set open at that moment is the one used. It
// must be set before anything here runs.
jet::Database& cowListsDb() { return *xavora::g_dbDataSet; }

// Temporary queries are stored in the database itself, so the PC's id keeps two machines on one
// data set from replacing each other's. With an id of "03", TEMP_CPP12_Q becomes TEMP_CPP12_Q03.
QString pcName(const char* name) { return QString::fromLatin1(name) + xavora::g->g_strPCID; }

void dropQuery(const QString& name)
{
    // Deleting a missing query raises, which is the normal case before a first use. Swallowing it
    // lets the same call serve both to make room for a name and to clear up.
    try {
        cowListsDb().QueryDefs().Delete(name);
    } catch (const vb::Error&) {
        // there was none of that name
    }
}

// Whether the SELECT gives at least one row.
bool hasRows(const QString& sql)
{
    auto rs = cowListsDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

} // namespace

std::shared_ptr<clsAniSelectSQL> NewAnimalSelection()
{
    // The cast gives null both when nothing was made and when the object is of another class, so
    // one test covers both.
    auto made = std::dynamic_pointer_cast<clsAniSelectSQL>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
    if (!made) vb::Raise(429, QStringLiteral("NewAnimalSelection"), QStringLiteral("ActiveX component can't create object"));
    return made;
}

// Criteria left at their defaults are not set on the selection at all, so they do not narrow the
// list. The caller closes the recordset.
jet::RecordsetPtr OpenCowListRS(const QString& strLSType, const QString& strRealSex, std::int32_t lngStatus,
                                const QString& strStatusDate, std::int32_t lngMustList, const QString& strLactRange)
{
    auto sel = NewAnimalSelection();
    sel->SubQueryName = pcName("TEMP_GET_COW_LIST_SUBQ");
    auto& s = *sel->Selection;
    s.LSIDType = strLSType;
    if (lngMustList > 0) s.LSIDNoMustReturnList = QString::number(lngMustList);
    if (!strRealSex.isEmpty()) s.RealSex = strRealSex;
    if (lngStatus != 0) {
        s.Status = lngStatus;
        // Only this status takes a date. A blank or unreadable date falls back to the working
        // date, written day first like the texts callers pass.
        if (lngStatus == ASL_IN_MILK) {
            vb::Date at;
            s.DateStatusAt = (!strStatusDate.trimmed().isEmpty() && vb::TryParseDate(strStatusDate, at))
                                 ? strStatusDate
                                 : vb::Format(vb::Variant(xavora::g->g_dtmToday), QStringLiteral("dd/mm/yyyy"));
        }
    }
    if (!strLactRange.isEmpty()) s.LactRange(strLactRange);
    sel->Returns->MgtCode = sel->Returns->DOBDetail = sel->Returns->LSType = true;
    return cowListsDb().OpenRecordset(sel->sql() + QStringLiteral(" ORDER BY XLSMgtCodeSort"), jet::dbOpenSnapshot);
}

// No row, or a null milk status, counts as not in milk.
bool IsCowInMilk(std::int32_t lngLSIDNo)
{
    auto sel = NewAnimalSelection();
    sel->SubQueryName = pcName("TEMP_IN_MILK_Q");
    sel->Selection->LSIDNoList = QString::number(lngLSIDNo);
    sel->Returns->MilkStatus = true;
    auto rs = cowListsDb().OpenRecordset(sel->sql(), jet::dbOpenSnapshot);
    const bool inMilk = !rs->EOF_() && vb::NzStr(rs->Fields(QStringLiteral("MilkStatus")).Value()) == QStringLiteral("M");
    rs->Close();
    return inMilk;
}

QString GetAnimalCurrentStatus(std::int32_t lngLSIDNo)
{
    auto sel = NewAnimalSelection();
    sel->SubQueryName = pcName("TEMP_ANI_STATUS_SUBQ");
    sel->Selection->IncludeReference = true;
    sel->Selection->LSIDNoList = QString::number(lngLSIDNo);
    sel->Returns->CurrentStatus = true;
    auto rs = cowListsDb().OpenRecordset(sel->sql(), jet::dbOpenSnapshot);
    const QString status = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(QStringLiteral("CurrentStatus")).Value());
    rs->Close();
    return status;
}

// The selection is saved as a query so that an outer SELECT can filter on BSPSStatus, a column
// that exists there only because the selection was told to return it. The live-animal criterion is
// applied inside, the "C" test outside.
void OpenCPP12AnimalsRS(jet::RecordsetPtr& rsOut)
{
    auto sel = NewAnimalSelection();
    const QString sub = pcName("TEMP_CPP12_SUBQ");
    const QString query = pcName("TEMP_CPP12_Q");
    sel->SubQueryName = sub;
    sel->Selection->Status = ASL_ALIVE;
    sel->Returns->BSPSStatus = true;
    dropQuery(query);
    // A query of that name left from an earlier run would make the creation fail, hence the drop
    // just before.
    cowListsDb().CreateQueryDef(query, sel->sql());
    rsOut = cowListsDb().OpenRecordset(QStringLiteral("SELECT * FROM [") + query + QStringLiteral("] WHERE BSPSStatus = 'C'"),
                               jet::dbOpenSnapshot);
    // The rows are read; the temporary queries go.
    rsOut->MoveLast();
    if (rsOut->RecordCount() > 0) rsOut->MoveFirst();
    dropQuery(query);
    dropQuery(sub);
}

// While CFSetup is false the result tells how far the data has got: "N" no animals of type B, "B"
// some but none with a MilkAn row, "R" when live females meet the DUZRelevantCows and NoMgtCode
// criteria, "H" when none do. Once CFSetup is true, only "M" or an empty text can come back.
QString GetExportSetupState()
{
    const QString sub = pcName("TEMP_DUZ_SETUP_SUB_Q");
    const QString query = pcName("TEMP_DUZ_SETUP_Q");
    auto control = cowListsDb().OpenRecordset(QStringLiteral("SELECT CFSetup FROM Control"), jet::dbOpenSnapshot);
    // A Control table without rows counts as set up, so the first set of tests is then skipped.
    const bool setupDone = control->EOF_() || vb::CBool(control->Fields(0L).Value());
    control->Close();
    QString state;
    // Saves the selection under the one temporary name, replacing what was there, so the tests
    // that follow can filter or join it by name.
    auto save = [&](const std::shared_ptr<clsAniSelectSQL>& sel) {
        const QString sql = sel->sql();
        dropQuery(query);
        cowListsDb().CreateQueryDef(query, sql);
    };
    if (!setupDone) {
        auto sel = NewAnimalSelection();
        sel->SubQueryName = sub;
        sel->Selection->LSIDType = QStringLiteral("B");
        save(sel);
        if (!hasRows(QStringLiteral("SELECT * FROM [") + query + QLatin1Char(']'))) {
            state = QStringLiteral("N");
        } else if (!hasRows(QStringLiteral("SELECT Q.XLSIDNo FROM [") + query +
                            QStringLiteral("] AS Q INNER JOIN MilkAn ON Q.XLSIDNo = MilkAn.MALSID"))) {
            state = QStringLiteral("B");
        } else {
            // This selection is run directly and not saved. It may reuse the subquery name because
            // the saved query is not read again after this point.
            auto cows = NewAnimalSelection();
            cows->SubQueryName = sub;
            auto& s = *cows->Selection;
            s.DUZRelevantCows = true;
            s.LSIDType = QStringLiteral("B");
            s.NoMgtCode = true;
            s.RealSex = QStringLiteral("F");
            s.Status = ASL_ALIVE;
            cows->Returns->LactNo = true;
            state = hasRows(cows->sql()) ? QStringLiteral("R") : QStringLiteral("H");
        }
    } else {
        auto sel = NewAnimalSelection();
        sel->SubQueryName = sub;
        sel->Selection->LSIDType = QStringLiteral("B");
        sel->Selection->NoMgtCode = true;
        sel->Selection->Status = ASL_ALIVE;
        save(sel);
        // Both limits are exclusive: a female of 12 months or a male of 29 does not count, one of
        // 13 or 30 does.
        if (hasRows(QStringLiteral("SELECT * FROM [") + query +
                    QStringLiteral("] WHERE (SexReal = 'F' AND AgeInMonths > 12) OR (SexReal = 'M' AND AgeInMonths > 29)")))
            state = QStringLiteral("M");
    }
    // Every branch ends here, so neither temporary query outlasts the call when nothing raises.
    dropQuery(query);
    dropQuery(sub);
    return state;
}

std::shared_ptr<jet::ado::Recordset> OpenTreatmentChecksDueRS(const QString& strLSType, const QString& strFromDate,
                                                              const QString& strCheckBy, std::int32_t lngDSIDNo,
                                                              bool blnCheckDueByToday)
{
    auto& pf = *xavora::pf;
    vb::Date from, checkBy;
    const bool hasFrom = vb::TryParseDate(strFromDate, from);
    bool hasCheckBy = vb::TryParseDate(strCheckBy, checkBy);
    // A readable check-by date wins over the flag. With neither, there is no upper limit and
    // checks due in the future are listed too.
    if (!hasCheckBy && blnCheckDueByToday) {
        checkBy = xavora::g->g_dtmToday;
        hasCheckBy = true;
    }
    // Dates are day counts in Jet, so adding the interval gives the due day: used on 1 March with
    // an interval of 14, the check falls on 15 March.
    const QString checkDate = QStringLiteral("(Usage.UseDate + Deadstock.DSChkInterval)");
    // Each date comes twice, as dd/mm/yy text to show and as a whole number to sort by, since the
    // text does not sort in date order. The alias LSET must come from EarTagSortJoin. The interval
    // test also drops usages without a Deadstock row, because a null never compares as greater
    // than 0.
    QString sql = QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, LSET.EarTagSort, Livestock.LSMgtCode, "
        "MgtCodeSort.MgtCodeSort AS LSMgtCodeSort, Livestock.LSBreed, Livestock.LSSex, Usage.UseID, Usage.UseDSID, "
        "Format(Usage.UseDate, 'dd/mm/yy') AS UseDate, CLng(Int(Usage.UseDate)) AS UseDateSort, Deadstock.DSDesc, "
        "Format(") + checkDate + QStringLiteral(", 'dd/mm/yy') AS CheckDate, CLng(Int(") + checkDate +
                  QStringLiteral(")) AS CheckDateSort, '' AS Tag, '' AS TagText "
                                 "FROM (((Usage LEFT JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo) ") +
                  pf.EarTagSortJoin(QStringLiteral("Livestock"), strLSType) +
                  QStringLiteral(") LEFT JOIN MgtCodeSort ON Livestock.LSIDNo = MgtCodeSort.LSIDNo) "
                                 "LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                 "WHERE Usage.UseChecked = False AND Deadstock.DSChkInterval > 0");
    // One letter means a whole kind, so "B" matches every type beginning with B; a longer type
    // must match exactly, and a blank one sets no limit.
    const QString type = strLSType.trimmed();
    if (type.size() == 1) sql += QStringLiteral(" AND Usage.UseLSIDType LIKE ") + ulvshared::SqlQuote(type + QLatin1Char('*'));
    else if (!type.isEmpty()) sql += QStringLiteral(" AND Usage.UseLSIDType = ") + ulvshared::SqlQuote(type);
    if (hasFrom) sql += QStringLiteral(" AND Usage.UseDate >= ") + ulvshared::SqlDate(from);
    // Comparing with the start of the next day keeps checks whose use date has a time: for 15
    // March, anything before 16 March 00:00 is in.
    if (hasCheckBy) sql += QStringLiteral(" AND ") + checkDate + QStringLiteral(" < ") + ulvshared::SqlDate(vb::DateOnly(checkBy) + 1.0);
    if (lngDSIDNo != 0) sql += QStringLiteral(" AND Usage.UseDSID = ") + QString::number(lngDSIDNo);
    sql += QStringLiteral(" ORDER BY LSET.EarTagSort, MgtCodeSort.MgtCodeSort, Livestock.LSIDNo, Usage.UseDate, Deadstock.DSDesc");
    std::shared_ptr<jet::ado::Recordset> rs;
    // The text uses the DAO wildcard *, so it goes through SetSQLForADOQuery before ADO opens it.
    xavora::DAO_ADO->OpenReportADORecordset(rs, xavora::DAO_ADO->SetSQLForADOQuery(sql));
    return rs;
}

// The dictionary is not emptied first, so tags already in it keep their animal. Only the first
// letter of the stock type is used; an empty type therefore matches all kinds.
void FillEarTagDictionary(vb::Dictionary& dic, const QString& strLSType, std::int32_t lngLeaveOut1,
                          std::int32_t lngLeaveOut2)
{
    auto rs = cowListsDb().OpenRecordset(QStringLiteral("SELECT LSIDNo, LSEarTag FROM Livestock WHERE LSIDType LIKE ") +
                                     ulvshared::SqlQuote(strLSType.left(1) + QLatin1Char('*')) +
                                     QStringLiteral(" AND LSIDNo <> ") + QString::number(lngLeaveOut1) +
                                     QStringLiteral(" AND LSIDNo <> ") + QString::number(lngLeaveOut2),
                                 jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        // A null tag becomes an empty key, so animals without a tag share one entry.
        const vb::Variant key(vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value()).trimmed());
        if (!dic.Exists(key)) dic.Add(key, rs->Fields(QStringLiteral("LSIDNo")).Value());
    }
    rs->Close();
}

// Cattle win as soon as there are more than ten: 11 cattle and 500 sheep give "B", 10 cattle and
// one sheep give "S". With no sheep the answer is "B", even for an empty data set.
QString GetMainAnimalKind()
{
    auto reports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    if (!reports) vb::Raise(429, QStringLiteral("GetMainAnimalKind"), QStringLiteral("ActiveX component can't create object"));
    auto count = [&](const char* kind) {
        auto rs = reports->LoadAniSelectGridRecords2(QString::fromLatin1(kind));
        long n = 0;
        for (; !rs->EOF_(); rs->MoveNext()) ++n;
        rs->Close();
        return n;
    };
    // Sheep are counted only when the cattle have not already decided it, which saves loading the
    // second list.
    if (count("B") > 10) return QStringLiteral("B");
    if (count("S") > 0) return QStringLiteral("S");
    return QStringLiteral("B");
}

} // namespace Animal_Functions
