// The smaller operations on usage rows beside the writers: opening a row or
// an ageing pair, merging an estimate with the actual use that fulfils it,
// reopening a follow-up, the vet-action rows that follow a treatment, the
// automatic group move, a bulk revaluation and the fostering records.
#include "app/records/Data_Handling.h"
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <vector>

namespace Data_Handling {

namespace {

jet::Database& UsageServicesDb() { return *xavora::g_dbDataSet; }

// A date as the data set's SQL writes it between "#" signs (month-day-year).
QString UsageServicesDate(vb::Date d) { return QLatin1Char('#') + xavora::pf->DateToUSstr(d) + QLatin1Char('#'); }

// VB's IsNumeric accepts Empty as a number, so Empty has to be ruled out first; otherwise an unset
// field would pass as 0.
bool UsageServicesNumber(const vb::Variant& v) { return !v.IsEmpty() && !v.IsNull() && vb::IsNumeric(v); }

// Copies the current row of the recordset into a usage array whose highest valid index is
// kUsageElements, so callers can write slots such as 28 to 32 or 37 without checking the size.
UsageArray UsageServicesArrayOf(const jet::RecordsetPtr& rs)
{
    UsageArray a;
    xavora::pf->LoadUsageRecordToArray(rs, a);
    if (a.size() < static_cast<std::size_t>(kUsageElements + 1)) a.resize(kUsageElements + 1);
    // Slot 38 holds the link to another usage row. The column may be absent from a data set, and
    // reading a missing field would raise an error, hence the test.
    if (rs->Fields().Contains(QStringLiteral("UseLink"))) a[38] = (*rs)(QStringLiteral("UseLink"));
    return a;
}

// The counterpart of a row in one window of 14 days: before the date (newest
// first) or from it on (oldest first).
jet::RecordsetPtr UsageCounterpart(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate, const QString& strField,
                                   bool blnBackward, std::int32_t lngStatus)
{
    // The two windows do not overlap: backward excludes the date itself, forward includes it. For
    // 20 March, backward covers 6 to 19 March with the newest first, and forward covers 20 March
    // to 3 April with the oldest first, so the first row is the nearest one in that direction.
    const QString sql = QStringLiteral("SELECT    * FROM    Usage WHERE    Usage.UseDSID = %1    AND    Usage.UseLSID = %2 "
                                       "   AND    %3%4%5#    AND    %3%6%7#AND    Usage.UseStatus = %8 ORDER BY    %3 %9")
                            .arg(lngDSID)
                            .arg(lngLSID)
                            .arg(strField, blnBackward ? QStringLiteral(" < #") : QStringLiteral(" >= #"),
                                 xavora::pf->DateToUSstr(dtmDate),
                                 blnBackward ? QStringLiteral(" >= #") : QStringLiteral(" <= #"),
                                 xavora::pf->DateToUSstr(blnBackward ? dtmDate - 14 : dtmDate + 14))
                            .arg(lngStatus)
                            .arg(blnBackward ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    return UsageServicesDb().OpenRecordset(sql, jet::dbOpenDynaset);
}

// Builds the tail of a vet-action text with its own leading blank, so the caller appends it
// directly to the description.
QString UsageServicesDays(std::int32_t lngDays)
{
    return QLatin1Char(' ') + QString::number(lngDays) + QLatin1Char(' ') + xavora::pf->DoPlural(lngDays, QStringLiteral("day"), true)
           + QStringLiteral(" ago");
}

} // namespace

// Opens one row, a whole event or an ageing pair, and leaves rsOut positioned on lngUseID. A false
// result means rsOut must not be used. Errors raised inside are caught here and passed to
// ShowErrorAndEnd. blnWholeEvent takes precedence over strMode, and a mode other than "+" or "-"
// loads the single row.
bool LoadUsageRecord(jet::RecordsetPtr& rsOut, std::int32_t lngUseID, bool blnWholeEvent, const QString& strMode)
{
    const bool ageing = !blnWholeEvent && (strMode == QLatin1String("+") || strMode == QLatin1String("-"));
    try {
        const QString head = QStringLiteral("    SELECT    * FROM     Usage WHERE ");
        QString sql;
        if (blnWholeEvent) {
            // An event has no key of its own: it is the set of rows sharing UseLSID, UseDate and
            // UseNAID with the given row, so those three values are looked up first.
            const vb::Variant lsid = xavora::pf->GetUseField(lngUseID, QStringLiteral("UseLSID"));
            const vb::Variant date = xavora::pf->GetUseField(lngUseID, QStringLiteral("UseDate"));
            const vb::Variant naid = xavora::pf->GetUseField(lngUseID, QStringLiteral("UseNAID"));
            sql = head + QStringLiteral("   UseLSID = %1 AND    UseDate = #%2# AND    UseNAID = %3 ORDER BY iif(UseDSIDType = 'ZZ','A',UseDSIDType)")
                             .arg(vb::NzLng(lsid))
                             .arg(xavora::pf->DateToUSstr(vb::CDate(date)))
                             .arg(vb::NzLng(naid));
        } else if (ageing) {
            // The two rows of an ageing movement have consecutive numbers, and the mode tells
            // which half was given. With UseID 101, "+" loads 100 and 101, while "-" loads 101 and
            // 102.
            sql = head + QStringLiteral("   (UseID = %1 OR    UseID = %2) ")
                             .arg(lngUseID)
                             .arg(strMode == QLatin1String("+") ? lngUseID - 1 : lngUseID + 1);
        } else {
            sql = head + QStringLiteral("   UseID = %1").arg(lngUseID);
        }
        rsOut = UsageServicesDb().OpenRecordset(sql, jet::dbOpenDynaset);
        // A dynaset's RecordCount covers only the rows visited so far, so the last row must be
        // reached before the count below means anything.
        if (!rsOut->EOF_()) rsOut->MoveLast();
        if (ageing) {
            if (rsOut->RecordCount() != 2)
                vb::Raise(21100, QStringLiteral("LoadUsageRecord"),
                          QStringLiteral("Error Loading Ageing Movements - <> 2 Records Found"));
        }
        // An ageing pair with no rows has already failed the count test above, so only a plain row
        // or a whole event can arrive here empty.
        if (rsOut->EOF_() && rsOut->BOF_()) {
            // A plain row gone meanwhile: the callers pass over it.
            if (!ageing && !blnWholeEvent) return false;
            vb::Raise(21100, QStringLiteral("LoadUsageRecord"), QStringLiteral("Unable to find Usage Record to Lock To"));
        }
        // MoveLast left the cursor on the last row, which in an event or a pair may be a different
        // one. Callers amend or delete the current row, so it has to be the requested one.
        rsOut->FindFirst(QStringLiteral("UseID = %1").arg(lngUseID));
        if (rsOut->NoMatch())
            vb::Raise(21100, QStringLiteral("LoadUsageRecord"), QStringLiteral("Unable to find Usage Record to Lock To"));
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }
}

// Pairs an estimate (status 1) with an actual use (status 2) of the same item and UseLSID,
// whichever of the two was just written. The actual row survives with the estimate's figures and
// status 3; the estimate row is deleted. Any other status, or no counterpart within 14 days either
// way, changes nothing.
void MatchUsageEstimate(std::int32_t lngUseID, std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate,
                        std::int32_t lngStatus)
{
    if (lngStatus != 1 && lngStatus != 2) return;
    const bool actual = lngStatus == 2;
    // The field searched belongs to the counterpart: an actual use looks for estimates by their
    // estimated date, an estimate looks for actual uses by their use date.
    const QString field = actual ? QStringLiteral("Usage.UseDateEst") : QStringLiteral("Usage.UseDate");
    const std::int32_t counterpartStatus = actual ? 1 : 2;
    // An actual use looks back for an earlier estimate first, and an estimate looks ahead for a
    // later use first. The opposite direction is tried only when the first finds nothing.
    jet::RecordsetPtr rsOther = UsageCounterpart(lngLSID, lngDSID, dtmDate, field, actual, counterpartStatus);
    if (rsOther->EOF_()) rsOther = UsageCounterpart(lngLSID, lngDSID, dtmDate, field, !actual, counterpartStatus);
    if (rsOther->EOF_()) return;
    jet::RecordsetPtr rsSelf;
    if (!LoadUsageRecord(rsSelf, lngUseID)) return;
    // From here the code no longer depends on which row started the match: rsActual is the one
    // kept and rsEstimate the one that goes.
    const jet::RecordsetPtr& rsActual = actual ? rsSelf : rsOther;
    const jet::RecordsetPtr& rsEstimate = actual ? rsOther : rsSelf;
    UsageArray a = UsageServicesArrayOf(rsActual);
    a[28] = (*rsEstimate)(QStringLiteral("UseDateEst"));
    a[29] = (*rsEstimate)(QStringLiteral("UseQtyPerDayEst"));
    a[30] = (*rsEstimate)(QStringLiteral("UseDaysEst"));
    a[31] = (*rsEstimate)(QStringLiteral("UseSizeEst"));
    a[32] = 3;
    // The merged row is written before the estimate is deleted, so an error raised by the
    // amendment leaves the estimate in place.
    AmendSimpleUsageRecord(a, rsActual, true);
    DeleteSimpleUsageRecord(rsEstimate, false, false);
}

// Clears the checked mark on the latest use of the item within the interval that ends on dtmDate,
// both ends included. With an interval of 21 and 30 June, rows from 9 to 30 June qualify.
void ReopenPreviousFollowUp(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate, std::int32_t lngInterval)
{
    // Zero means "use the interval stored on the item". If that is missing, zero or negative as
    // well, there is no follow-up to reopen.
    if (lngInterval == 0) lngInterval = vb::NzLng(xavora::pf->GetDSField(lngDSID, QStringLiteral("DSChkInterval")));
    if (lngInterval <= 0) return;
    jet::RecordsetPtr rs = UsageServicesDb().OpenRecordset(
        QStringLiteral("SELECT TOP 1    * FROM    Usage WHERE    UseLSID = %1 AND    UseDSID = %2 AND    UseDate <= %3 "
                       "AND    UseDate >= %4ORDER BY    Usage.UseDate DESC")
            .arg(lngLSID)
            .arg(lngDSID)
            .arg(UsageServicesDate(dtmDate), UsageServicesDate(dtmDate - lngInterval)),
        jet::dbOpenDynaset);
    // Only the newest row in the window is considered. If it is still unchecked nothing happens,
    // even when an older row in the window is checked.
    if (rs->EOF_() || !vb::CBool(vb::Nz((*rs)(QStringLiteral("UseChecked")), false))) return;
    UsageArray a = UsageServicesArrayOf(rs);
    a[37] = false;
    AmendSimpleUsageRecord(a, rs);
    xavora::g->g_blnSchUp = true;
}

// Writes a follow-up row dated lngDays after the treatment and linked to it by lngUseID. Nothing
// is written when the treatment has no date or the action day has already passed.
void AddVetActionRecord(std::int32_t lngUseID, std::int32_t lngDays, const QString& strText,
                        const UsageArray& vntTreatment, bool blnChecked, bool blnNoFertility)
{
    const vb::Variant treated = vntTreatment.size() > 7 ? vntTreatment[7] : vb::Variant();
    if (!vb::IsDate(treated) || treated.IsEmpty()) return;
    // The time of day is dropped so that whole days are compared. A treatment on 3 May at 14:30
    // with 5 days gives 8 May, which is still written on 8 May but not on 9 May.
    const vb::Date dtmAction = vb::DateOnly(vb::CDate(treated)) + lngDays;
    if (dtmAction < xavora::g->g_dtmToday) return;
    // The row is booked against the item fixed as "2", the same mark by which the redating and
    // removal below pick out vet-action rows.
    const std::int32_t lngItem = xavora::pf->GetDSFixedNo(QStringLiteral("2"));
    UsageArray a = NewUsageArray();
    a[1] = xavora::pf->GetDSField(lngItem, QStringLiteral("DSIDType"));
    a[2] = lngItem;
    a[3] = vntTreatment.size() > 3 ? vntTreatment[3] : vb::Variant();
    a[4] = vntTreatment.size() > 4 ? vntTreatment[4] : vb::Variant();
    a[5] = QStringLiteral("U");
    a[7] = dtmAction;
    a[8] = dtmAction;
    a[10] = 1;
    a[11] = strText + UsageServicesDays(lngDays);
    const vb::Variant cost = xavora::pf->GetDSField(lngItem, QStringLiteral("DSCost"));
    // A missing, non-numeric or negative cost is not copied, so slot 12 keeps the value
    // NewUsageArray gave it.
    if (UsageServicesNumber(cost) && vb::CDbl(cost) >= 0) a[12] = cost;
    a[13] = vntTreatment.size() > 13 ? vntTreatment[13] : vb::Variant();
    a[37] = blnChecked;
    // This link is the only tie to the treatment; without it later changes to the treatment could
    // not find this row.
    a[38] = lngUseID;
    CreateSimpleUsageRecord(a, nullptr, false, false, false, nullptr, false, nullptr, blnNoFertility);
}

// Moves the open vet-action rows of a treatment to a new date and rewrites their text. Checked
// rows are left as they were, and zero days leaves everything untouched.
void RedateVetActionRecords(std::int32_t lngUseID, std::int32_t lngDays, const QString& strDesc, vb::Date dtmDate,
                            bool blnNoFertility)
{
    if (lngDays == 0) return;
    jet::RecordsetPtr rs = UsageServicesDb().OpenRecordset(
        QStringLiteral("SELECT    Usage.* FROM    Usage    LEFT JOIN       Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                       "WHERE    Usage.UseLink = %1 AND    Deadstock.DSFixed = '2' AND    Not Usage.UseChecked")
            .arg(lngUseID),
        jet::dbOpenDynaset);
    // The numbers are collected and the recordset closed before any row is amended, so the loop
    // does not walk a result that its own writes are changing.
    std::vector<std::int32_t> ids;
    for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(vb::NzLng((*rs)(QStringLiteral("UseID"))));
    rs->Close();
    for (std::int32_t id : ids) {
        jet::RecordsetPtr row;
        if (!LoadUsageRecord(row, id)) continue;
        UsageArray a = UsageServicesArrayOf(row);
        const vb::Date dtmAction = vb::DateOnly(dtmDate) + lngDays;
        a[7] = dtmAction;
        a[8] = dtmAction;
        a[11] = strDesc + UsageServicesDays(lngDays);
        AmendSimpleUsageRecord(a, row, false, blnNoFertility);
    }
}

// Detaches a treatment from its vet-action rows: those already checked stay as records with their
// link cleared, and the open ones are deleted.
void RemoveVetActionRecords(std::int32_t lngUseID, bool blnNoFertility)
{
    // Without the UseLink column no row can be linked, and a query naming it would fail.
    if (!animalrules::TableHasField(QStringLiteral("Usage"), QStringLiteral("UseLink"))) return;
    jet::RecordsetPtr rs = UsageServicesDb().OpenRecordset(
        QStringLiteral("SELECT    Usage.* FROM    Usage    LEFT JOIN       Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                       "WHERE    Usage.UseLink = %1 AND    Deadstock.DSFixed = '2'")
            .arg(lngUseID),
        jet::dbOpenDynaset);
    std::vector<std::pair<std::int32_t, bool>> rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows.emplace_back(vb::NzLng((*rs)(QStringLiteral("UseID"))),
                          vb::CBool(vb::Nz((*rs)(QStringLiteral("UseChecked")), false)));
    rs->Close();
    for (const auto& [id, done] : rows) {
        if (done) {
            // Setting the link to 0 keeps the completed row from pointing at a treatment it no
            // longer belongs to.
            UsageServicesDb().Execute(QStringLiteral("UPDATE Usage SET UseLink = 0 WHERE UseID = %1").arg(id),
                                      jet::dbFailOnError);
            continue;
        }
        jet::RecordsetPtr row;
        if (LoadUsageRecord(row, id)) DeleteSimpleUsageRecord(row, false, blnNoFertility);
    }
}

// Moves the animal to lngGroup on the strength of a use of lngDSID, provided that use is not older
// than the latest one recorded.
void AutoMoveToGroup(std::int32_t lngLSID, std::int32_t lngGroup, vb::Date dtmDate, std::int32_t lngDSID)
{
    jet::RecordsetPtr rs = UsageServicesDb().OpenRecordset(
        QStringLiteral("SELECT TOP 1 UseDate FROM USAGE WHERE UseLSID = %1 AND UseDSID = %2 ORDER BY UseDate DESC ")
            .arg(lngLSID)
            .arg(lngDSID),
        jet::dbOpenSnapshot);
    // The use itself must already be stored: with no row for this animal and item, no move is
    // made.
    if (rs->EOF_()) return;
    const vb::Variant latest = (*rs)(QStringLiteral("UseDate"));
    rs->Close();
    // A use entered late must not override a newer one. If the latest is 12 June, an entry for 10
    // June moves nothing, while one for 12 June does, since only the days are compared.
    if (vb::IsDate(latest) && !latest.IsNull() && vb::DateOnly(vb::CDate(latest)) > vb::DateOnly(dtmDate)) return;
    // Slots 1 to 8 carry the move and slot 0 stays unused, hence the size of 9.
    vb::VariantArray move(9);
    move[1] = lngLSID;
    move[2] = dtmDate;
    move[3] = vb::Variant();
    move[4] = false;
    move[5] = false;
    move[6] = lngGroup;
    move[7] = xavora::g->g_lngEffectiveUserNAID;
    move[8] = QStringLiteral("Auto move");
    QString strRefused;
    Temp_Shared_Stuff::AddGroupMove(move, nullptr, true, strRefused);
}

} // namespace Data_Handling

namespace DataBase_Update_Functions {

namespace {

// Returns true when the fostering must be stopped, after telling the user. An empty type is let
// through.
bool RefuseDiaryFoster(const QString& strLSType, const QString& strProc)
{
    if (strLSType.isEmpty() || !xavora::pf->IsAniTypeDiary(strLSType)) return false;
    modResize::MsgBoxCenterOnForm(
        QStringLiteral("Cannot Foster Diary Type Animals using this function '") + strProc + QLatin1Char('\''),
        forms::vbExclamation, xavora::g->g_strProgName);
    return true;
}

} // namespace

// Recalculates UseValue for an item's type 'U' rows from strFrom on, in one statement that
// bypasses the usage writers. At a unit value of 2.50, 3 days at 2 per day become 15. Rows whose
// UseLSIDType begins with F take part only from status 2 upwards.
void RevalueUsageRecords(std::int32_t lngDSID, const vb::Currency& curUnitValue, const QString& strFrom,
                         const QString& strTo)
{
    // The dates come as texts: read as dates, so that nothing but a date
    // reaches the statement (a text that is no date raises 13).
    QString sql = QStringLiteral("    UPDATE USAGE    SET UseValue = format(%1 * UseDays * UseQtyPerDay, %2) WHERE    "
                                 "UseType = 'U'    AND    iif(Usage.UseLSIDType LIKE 'F*' , Usage.UseStatus >= 2, True) "
                                 "   AND    UseDSID = %3   AND    UseDate >= %4 ")
                      .arg(QString::number(curUnitValue.ToDouble(), 'f', 4), ulvshared::SqlQuote(xavora::g->strCurFormat))
                      .arg(lngDSID)
                      .arg(ulvshared::SqlDate(vb::CDate(vb::Variant(strFrom))));
    // A blank end date leaves the period open; a given one is included in it.
    if (!strTo.trimmed().isEmpty())
        sql += QStringLiteral("   AND    UseDate <= %1 ").arg(ulvshared::SqlDate(vb::CDate(vb::Variant(strTo))));
    // With dbFailOnError a failure raises an error and rolls the update back, so the rows are not
    // left partly revalued.
    xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError);
}

// Stores a fostering event and then rebuilds the foster dams. blnDone becomes true only after both
// steps, so it stays false on a refusal or a raised error.
bool AddFosterRecord(vb::VariantArray& vntEvent, const QString& strLSType, bool& blnDone)
{
    blnDone = false;
    // The type given by the caller wins; slot 3 of the event is used only when that is empty.
    const QString type = strLSType.isEmpty() && vntEvent.size() > 3 ? vb::NzStr(vntEvent[3]) : strLSType;
    if (RefuseDiaryFoster(type, QStringLiteral("AddFosterRecord"))) return false;
    // This also guarantees that slot 4 exists when it is read for the rebuild.
    if (vntEvent.size() < static_cast<std::size_t>(Data_Handling::kUsageElements + 1))
        vntEvent.resize(Data_Handling::kUsageElements + 1);
    Data_Handling::CreateSimpleUsageRecord(vntEvent);
    Temp_Shared_Stuff::RebuildFosterDams(vb::NzLng(vntEvent[4]));
    blnDone = true;
    return true;
}

bool AmendFosterRecord(const jet::RecordsetPtr& rs, vb::VariantArray& vntEvent)
{
    if (RefuseDiaryFoster(vntEvent.size() > 3 ? vb::NzStr(vntEvent[3]) : QString(), QStringLiteral("AmendFosterRecord")))
        return false;
    // The rebuild must follow the write, because it has to work from the amended row.
    Data_Handling::AmendSimpleUsageRecord(vntEvent, rs);
    Temp_Shared_Stuff::RebuildFosterDams(vb::NzLng(vntEvent.size() > 4 ? vntEvent[4] : vb::Variant()));
    return true;
}

bool DeleteFosterRecord(const jet::RecordsetPtr& rs)
{
    // The number is read before the deletion, since the row's fields can no longer be read once it
    // is gone.
    const std::int32_t lngLSID = vb::NzLng((*rs)(QStringLiteral("UseLSID")));
    Data_Handling::DeleteSimpleUsageRecord(rs);
    Temp_Shared_Stuff::RebuildFosterDams(lngLSID);
    return true;
}

} // namespace DataBase_Update_Functions
